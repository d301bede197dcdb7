// The engine started in the test process as the host starts it (the same
// installers, the layers above the framework among them), on the headless
// display: every member of every service and hook table holds its real
// function unless the one table of deliberate stand-ins names it; a
// stand-in reached after the start reports itself; and the parts of the
// engine that reach the user through those tables do what they should.
// Batch runs of the executable show the same through zynaris -b.
#include "BuiltPrograms.h"
#include "EngineDialogFixture.h"

#include "engine/base/ServiceCensus.h"
#include "engine/data/DataSet.h"
#include "engine/data/NumberFormat.h"
#include "engine/frame/Transform.h"
#include "engine/framedraw/FrameDrawServices.h"
#include "engine/graphics/GraphicsLayer.h"
#include "engine/gui/DialogRegistry.h"
#include "engine/gui/MainWindow.h"
#include "engine/gui/MouseDispatch.h"
#include "engine/gui/MouseModeServices.h"
#include "engine/gui/StatusLine.h"
#include "engine/gui/WorkArea.h"
#include "engine/libzyn/EngineLayers.h"
#include "engine/style/StyleCommandHooks.h"
#include "engine/text/RichText.h"
#include "engine/workarea/WorkAreaDrawing.h"
#include "platform/win/Cursor.h"
#include "platform/win/Win.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

class StartedEngine : public EngineDialogTest {
protected:
  Installer_pf UpperLayerInstaller() const override { return InstallUpperLayers; }

  // Runs Text as a macro and returns the boxes it showed, each without the
  // place in the macro that an error box adds after a blank line.
  std::vector<std::string> Play(const std::string &Text) {
    const size_t before = BoxTexts().size();
    WriteText(Root / "step.mcr", Text);
    Action_RunMacro((Root / "step.mcr").string().c_str());
    const std::vector<std::string> all = BoxTexts();
    std::vector<std::string> shown(all.begin() + long(before), all.end());
    for (std::string &text : shown)
      text = text.substr(0, text.find("\n\n"));
    return shown;
  }

  // The text that dynamic text makes of Form, or "(none)".
  static std::string Expanded(const char *Form) {
    const char *end = nullptr;
    char *text = ExpandDynamicText(Form, &end);
    const std::string result = text ? text : "(none)";
    std::free(text);
    return result;
  }
};

// A 5 x 5 grid over 0..4 in X and Y with P = X + Y.
std::string GridData() {
  std::string data = "VARIABLES = X Y P\nZONE I=5, J=5, F=POINT\n";
  for (int j = 0; j < 5; j++)
    for (int i = 0; i < 5; i++)
      data += std::to_string(i) + " " + std::to_string(j) + " " + std::to_string(i + j) + "\n";
  return data;
}

std::string Row(const MemberState_s &M) {
  return M.Table + "::" + M.Member;
}

// What the census of a start (Batch: the batch start) finds wrong: members
// still on their stand-ins that the deliberate table does not name for that
// mode, and rows of that table whose member holds a real function in it (a
// row for batch mode counts only in the batch start). Members: the names of
// all members.
struct CensusFindings {
  std::vector<std::string> UnexpectedStandIns;
  std::vector<std::string> RowsNoLongerStandIns;
};
CensusFindings TakeCensus(Boolean_t Batch, std::set<std::string> *Members) {
  CensusFindings findings;
  std::set<std::string> realMembers;
  for (const MemberState_s &m : TakeServiceCensus()) {
    Members->insert(Row(m));
    if (!m.StandIn)
      realMembers.insert(Row(m));
    const DeliberateStandIn_s *row = FindDeliberateStandIn(m.Table.c_str(), m.Member.c_str());
    if (m.StandIn && (!row || (row->Mode == StandInMode_e::Batch && !Batch)))
      findings.UnexpectedStandIns.push_back(Row(m));
  }
  for (const DeliberateStandIn_s &row : DeliberateStandIns()) {
    const std::string name = std::string(row.Table) + "::" + row.Member;
    if ((row.Mode != StandInMode_e::Batch || Batch) && realMembers.count(name))
      findings.RowsNoLongerStandIns.push_back(name);
  }
  return findings;
}

TEST_F(StartedEngine, EveryMemberOutsideTheDeliberateTableHoldsItsRealFunction) {
  std::set<std::string> members;
  const CensusFindings findings = TakeCensus(false, &members);
  EXPECT_EQ(findings.UnexpectedStandIns, std::vector<std::string>{});
  EXPECT_EQ(findings.RowsNoLongerStandIns, std::vector<std::string>{});
  // The tables the census reads are the engine's, from the lowest layer to
  // the add-on interface, the renderer and the single hooks among them; the
  // deliberate table names only members of them. (A member a table declares
  // that its census does not name stops the build, or for a class with
  // virtual members shows as a row of its own above.)
  for (const char *table : {"ErrorReportServices_s",
                            "StyleServices_s",
                            "StyleCommandHooks_s",
                            "FrameDrawServices_s",
                            "GuiServices_s",
                            "ActionServices_s",
                            "PickEditHooks_s",
                            "ZoneChangeHooks",
                            "FieldViewAccess",
                            "FrameAccess",
                            "FrameRenderer",
                            "LayoutFileNameSource",
                            "FrameObjectWriters_s",
                            "GraphicsFrameServices_s",
                            "ProbeModeHooks_s",
                            "AnnotationExtentsFunction",
                            "AttachTextActionFunction",
                            "ContourColorMapBuilder",
                            "DataSetAttacher",
                            "DynamicTextClock",
                            "MacroActionDispatcher",
                            "PickListReader",
                            "RemovePickedObjectsFunction",
                            "StreamDeltaTimeProc",
                            "TextBeingEnteredFunction",
                            "ThreeDExtentsFunction",
                            "ThreeDTickLimitsFunction",
                            "TickDigitWidthFunction",
                            "ViewPushFunction",
                            "WorkAreaPageFunction",
                            "XYMapCurveExtentsFunction",
                            "AddOnSummaries",
                            "AddOnErrorMessageRelease"})
    EXPECT_NE(std::find(ServiceTableNames().begin(), ServiceTableNames().end(), table),
              ServiceTableNames().end())
        << table;
  for (const DeliberateStandIn_s &row : DeliberateStandIns())
    EXPECT_TRUE(members.count(std::string(row.Table) + "::" + row.Member))
        << row.Table << "::" << row.Member << " is no member of the engine's tables";
}

// The same start in batch mode (-b after the macro).
class StartedBatchEngine : public StartedEngine {
protected:
  std::vector<std::string> ExtraArguments() const override { return {"-b"}; }
};

TEST_F(StartedBatchEngine, EveryMemberOutsideTheDeliberateTableHoldsItsRealFunction) {
  ASSERT_TRUE(BatchModeFlag);
  std::set<std::string> members;
  const CensusFindings findings = TakeCensus(true, &members);
  EXPECT_EQ(findings.UnexpectedStandIns, std::vector<std::string>{});
  EXPECT_EQ(findings.RowsNoLongerStandIns, std::vector<std::string>{});
}

TEST_F(StartedEngine, AStandInReachedAfterTheStartReportsItsTableAndMember) {
  StyleCommandHooks_s hooks = GetStyleCommandHooks();
  const StyleCommandHooks_s installed = hooks;
  hooks.Refresh = nullptr;
  InstallStyleCommandHooks(hooks);
  const std::vector<std::string> boxes = Play("#!MC 750\n$!GLOBALFRAME SNAPTOGRID = YES\n");
  InstallStyleCommandHooks(installed);
  EXPECT_EQ(boxes,
            std::vector<std::string>{
                "Internal Error: StyleCommandHooks_s member Refresh has no function installed"});
}

// A layer switched on for a zone while the layer is off: the window program
// asks, and only a Yes shows the layer.
TEST_F(StartedEngine, ZoneLayerOfAnInactiveLayerAsksToActivateIt) {
  for (bool yes : {false, true}) {
    SCOPED_TRACE(yes);
    ASSERT_TRUE(Play("#!MC 750\n$!FIELDLAYERS SHOWCONTOUR = NO\n").empty());
    Recorder->Answer({yes});
    EXPECT_EQ(Play("#!MC 750\n$!FIELD [1] CONTOUR{SHOW = YES}\n"),
              std::vector<std::string>{"The Contour layer is not active.  Activate?"});
    EXPECT_EQ(CurFrame->FieldLayers.ShowContour, Boolean_t(yes));
  }
}

// Axis ranges go through the view layer's checks: a range below the scale
// limits of the data is refused and leaves the axis as it was; a log axis
// keeps a positive minimum.
TEST_F(StartedEngine, AxisRangesAreCheckedAgainstTheData) {
  const AxisDetail_s &x2D = CurFrame->TwoDAxes.XDetail[0];
  ASSERT_TRUE(Play("#!MC 750\n$!TWODAXIS XDETAIL{RANGEMIN = 0 RANGEMAX = 2}\n").empty());
  EXPECT_EQ(Play("#!MC 750\n$!TWODAXIS XDETAIL{RANGEMIN = 0 RANGEMAX = 1e-20}\n"),
            std::vector<std::string>{"Axis Range exceeds scale factor limits"});
  EXPECT_EQ(x2D.RangeMin, 0.0);
  EXPECT_EQ(x2D.RangeMax, 2.0);

  ASSERT_TRUE(Play("#!MC 750\n$!FRAMEMODE = XY\n$!XYAXIS XDETAIL 1 {COORDSCALE = LOG}\n"
                   "$!XYAXIS XDETAIL 1 {RANGEMAX = 2}\n$!XYAXIS XDETAIL 1 {RANGEMIN = -5}\n")
                  .empty());
  const AxisDetail_s &xXY = CurFrame->XYAxes.XDetail[0];
  EXPECT_DOUBLE_EQ(xXY.RangeMin, 0.002);
  EXPECT_EQ(xXY.RangeMax, 2.0);
}

// A warning raised while a macro's style command is carried out is not
// shown; the command's adjustment stands.
TEST_F(StartedEngine, StyleCommandsOfAMacroShowNoWarnings) {
  WriteText(Root / "box.dat", "VARIABLES = \"X\" \"Y\" \"Z\"\nZONE I=2, J=2, K=2, F=POINT\n"
                              "0 0 0\n1 0 0\n0 1 0\n1 1 0\n0 0 1\n1 0 1\n0 1 1\n1 1 1\n");
  ASSERT_TRUE(Play("#!MC 750\n$!READDATASET '\"box.dat\"'\n$!FRAMEMODE = THREED\n"
                   "$!THREEDAXIS AXISMODE = INDEPENDENT\n")
                  .empty());
  EXPECT_EQ(Play("#!MC 750\n$!GLOBALTHREED AXISSCALEFACT{X = 1000000}\n"),
            std::vector<std::string>{});
  EXPECT_LT(CurFrame->GlobalThreeD.AxisScaleFact.X, 1000000.0);
}

// The work area answers to its own control id (the main window's number
// with the window's control id); the status help of that id is the hint of
// the current mouse mode.
TEST_F(StartedEngine, WorkAreaHasItsOwnControlId) {
  ASSERT_TRUE(WorkAreaWindow());
  const ControlId_t id = WindowToDlgId(WorkAreaWindow());
  EXPECT_EQ(id, ControlId_t(0x01000001));
  const int32_t mode = CurrentMouseMode;
  CurrentMouseMode = 1;
  ShowStatusHelpForId(id);
  CurrentMouseMode = mode;
  ASSERT_TRUE(GetMainWnd());
  EXPECT_EQ(GetMainWnd()->StatusPaneText(0), "Click to Select, Drag to Select Group");
}

// While the engine is busy the wait cursor shows over every window of the
// main window, the sidebar's controls among them, until the outermost end.
TEST_F(StartedEngine, BusyWorkShowsTheWaitCursorOverTheMainWindow) {
  // The cursor the window system asks for with the pointer over Control.
  const auto cursorOver = [](win::HWND Control) {
    win::SendMessage(Control, win::WM_SETCURSOR, static_cast<win::WPARAM>(Control.Id),
                     win::MAKELPARAM(win::HTCLIENT, win::WM_MOUSEMOVE));
    return win::CursorId(win::GetCursor());
  };
  // A control of the sidebar that shows a cursor of its own.
  const win::HWND sidebar = DlgIdToWindow(ControlId_t(108) << 24);
  ASSERT_TRUE(sidebar);
  win::HWND control = win::GetWindow(sidebar, win::GW_CHILD);
  for (; control; control = win::GetWindow(control, win::GW_HWNDNEXT)) {
    win::SetCursor(win::LoadCursor(win::HINSTANCE(), win::IDC_CROSS));
    if (cursorOver(control) != win::IDC_CROSS)
      break;
  }
  ASSERT_TRUE(control);
  const auto cursorOverControl = [&] { return cursorOver(control); };
  ASSERT_NE(cursorOverControl(), win::IDC_WAIT);
  ShowWorkingStatus("Reading", true);
  ShowWorkingStatus("Sorting", true);
  EXPECT_EQ(cursorOverControl(), win::IDC_WAIT);
  ShowWorkingStatus(nullptr, false);
  EXPECT_EQ(cursorOverControl(), win::IDC_WAIT);
  ShowWorkingStatus(nullptr, false);
  EXPECT_NE(cursorOverControl(), win::IDC_WAIT);
}

// The rulers' marks follow the pointer over the work area while PAPER
// SHOWRULER is on, and stay where they are while it is off.
TEST_F(StartedEngine, RulerMarksFollowThePointer) {
  ASSERT_TRUE(GlobalStyle.Paper.ShowRuler);
  DispatchWorkAreaEvent(100, 50, 0, Event_Motion, false, false, false);
  EXPECT_EQ(RulerMarkerX, 100);
  EXPECT_EQ(RulerMarkerY, 50);
  DispatchWorkAreaEvent(120, 60, 0, Event_Motion, false, false, false);
  EXPECT_EQ(RulerMarkerX, 120);
  EXPECT_EQ(RulerMarkerY, 60);
  ASSERT_TRUE(Play("#!MC 750\n$!PAPER SHOWRULER = NO\n").empty());
  DispatchWorkAreaEvent(130, 70, 0, Event_Motion, false, false, false);
  EXPECT_EQ(RulerMarkerX, 120);
  EXPECT_EQ(RulerMarkerY, 60);
}

// Tick labels formatted as custom labels take the data set's labels.
TEST_F(StartedEngine, CustomTickLabelsAreTheDataSetsLabels) {
  WriteText(Root / "days.dat", "VARIABLES = \"X\" \"Y\"\nCUSTOMLABELS \"Mon\" \"Tue\" \"Wed\"\n"
                               "ZONE I=3, J=2, F=POINT\n1 1\n2 1\n3 1\n1 2\n2 2\n3 2\n");
  ASSERT_TRUE(Play("#!MC 750\n$!READDATASET '\"days.dat\"'\n$!FRAMEMODE = TWOD\n"
                   "$!TWODAXIS XDETAIL{TICKLABEL{NUMFORMAT{FORMATTING = CUSTOMLABEL "
                   "CUSTOMLABEL = 1}}}\n")
                  .empty());
  const NumberFormat_s &format = CurFrame->TwoDAxes.XDetail[0].TickLabel.NumFormat;
  EXPECT_EQ(FrameDrawServices().FormatValueLabel(2.0, format, BestFloatDigits, nullptr), "Tue");
  EXPECT_EQ(FrameDrawServices().FormatValueLabel(3.0, format, BestFloatDigits, nullptr), "Wed");
}

// Dynamic text shows the name of the layout saved last, whole or shortened.
TEST_F(StartedEngine, LayoutFileNameInDynamicText) {
  EXPECT_EQ(Expanded("&(LAYOUTFNAME)"), "(none)");
  const std::string name = (Root / "site-results.lay").string();
  ASSERT_TRUE(Play("#!MC 750\n$!SAVELAYOUT '" + name + "'\n").empty());
  const std::string tail = name.substr(name.size() - 10);
  const std::string head = name.substr(0, 10);
  const struct {
    const char *Form;
    std::string Text;
  } cases[] = {{"&(LAYOUTFNAME)", name},
               {"&(LAYOUTFNAME:-10)", "..." + tail},
               {"&(LAYOUTFNAME-10)", "..." + tail},
               {"&(LAYOUTFNAME:10)", head + "..."},
               {"&(LAYOUTFNAME:0)", name}};
  for (const auto &c : cases)
    EXPECT_EQ(Expanded(c.Form), c.Text) << c.Form;
}

// The sub-block extents that point location reads follow the frame's
// variables: the contour variable's exactly, the axis variables' widened
// by a ten-thousandth of the block's range, or by the room a vector may take
// once vectors are assigned; a changed contour variable is taken up by the
// next location (here an extraction along a line).
TEST_F(StartedEngine, ZoneBlockExtentsFollowThePlotVariables) {
  // X 0..4, Y 0..2, P = 10 X, Q = -Y, U = 1, V = 0.5.
  std::string data = "VARIABLES = \"X\" \"Y\" \"P\" \"Q\" \"U\" \"V\"\nZONE I=5, J=3, F=POINT\n";
  for (int j = 0; j < 3; j++)
    for (int i = 0; i < 5; i++)
      data += std::to_string(i) + " " + std::to_string(j) + " " + std::to_string(10 * i) + " " +
              std::to_string(-j) + " 1 0.5\n";
  WriteText(Root / "field.dat", data);
  const std::string extract = "$!EXTRACTFROMPOLYLINE EXTRACTLINEPOINTSONLY = NO NUMPTS = 3 "
                              "EXTRACTTOFILE = YES FNAME = 'line.txt' RAWDATA\n2\n1 1 0\n3 1 0\n";
  ASSERT_TRUE(Play("#!MC 750\n$!READDATASET '\"field.dat\"'\n$!FRAMEMODE = TWOD\n"
                   "$!FIELDLAYERS SHOWCONTOUR = YES\n$!GLOBALCONTOUR VAR = 3\n" +
                   extract)
                  .empty());
  const ZoneBlockInfo_t &blocks = CurFrame->DataSet->ZoneBlocks[0];
  ASSERT_NE(blocks.IStart[0], -1);
  // The union over the used blocks of one extent.
  using Range = std::pair<double, double>;
  const auto extent = [&](const double *Min, const double *Max) {
    Range range{1e150, -1e150};
    for (int32_t b = 0; b < MaxZoneBlocks; b++)
      if (blocks.IStart[b] != -1)
        range = {std::min(range.first, Min[b]), std::max(range.second, Max[b])};
    return range;
  };
  EXPECT_EQ(extent(blocks.Slot0Min, blocks.Slot0Max), (Range{0.0, 40.0}));
  const Range x = extent(blocks.XMin, blocks.XMax);
  EXPECT_DOUBLE_EQ(x.first, -0.0004);
  EXPECT_DOUBLE_EQ(x.second, 4.0004);

  ASSERT_TRUE(Play("#!MC 750\n$!GLOBALCONTOUR VAR = 4\n" + extract).empty());
  EXPECT_EQ(extent(blocks.Slot0Min, blocks.Slot0Max), (Range{-2.0, 0.0}));

  // Relative vectors of 0.1 grid units per unit of magnitude: the largest
  // component is 1, so every axis extent grows by 0.1.
  ASSERT_TRUE(Play("#!MC 750\n$!GLOBALTWODVECTOR UVAR = 5 VVAR = 6\n"
                   "$!GLOBALTWODVECTOR RELATIVELENGTH = 0.1\n"
                   "$!FIELDLAYERS SHOWVECTOR = YES\n$!REDRAWALL\n" +
                   extract)
                  .empty());
  const Range xWithVectors = extent(blocks.XMin, blocks.XMax);
  EXPECT_DOUBLE_EQ(xWithVectors.first, -0.1);
  EXPECT_DOUBLE_EQ(xWithVectors.second, 4.1);
  const Range yWithVectors = extent(blocks.YMin, blocks.YMax);
  EXPECT_DOUBLE_EQ(yWithVectors.first, -0.1);
  EXPECT_DOUBLE_EQ(yWithVectors.second, 2.1);
}

// The reset vector length makes the longest arrow span the set fraction of
// the height of the Y axis the frame shows, in grid units or in centimetres
// on paper, also when no redraw has fitted the view to the new data yet.
TEST_F(StartedEngine, ResetVectorLengthSpansAFractionOfTheYAxis) {
  // A 5 x 5 grid over 0..4 with U = 1 and V = 0.5 J: the longest vector is
  // sqrt(1 + 2 x 2) long.
  std::string data = "VARIABLES = \"X\" \"Y\" \"U\" \"V\"\nZONE I=5, J=5, F=POINT\n";
  for (int j = 0; j < 5; j++)
    for (int i = 0; i < 5; i++)
      data += std::to_string(i) + " " + std::to_string(j) + " 1 " + std::to_string(0.5 * j) + "\n";
  WriteText(Root / "uv.dat", data);
  const double longest = std::sqrt(5.0);
  for (const bool gridUnits : {true, false}) {
    SCOPED_TRACE(gridUnits ? "grid units" : "centimetres");
    ASSERT_TRUE(Play(std::string("#!MC 750\n$!READDATASET '\"uv.dat\"'\n$!FRAMEMODE = TWOD\n"
                                 "$!GLOBALTWODVECTOR UVAR = 3 VVAR = 4\n"
                                 "$!GLOBALTWODVECTOR RELATIVELENGTHINGRIDUNITS = ") +
                     (gridUnits ? "YES" : "NO") + "\n$!RESETVECTORLENGTH\n")
                    .empty());
    const AxisDetail_s &y = CurFrame->TwoDAxes.YDetail[0];
    ASSERT_GE(y.RangeMax - y.RangeMin, 4.0) << "the view shows the data";
    SetupFrameTransform();
    const double height =
        gridUnits ? y.RangeMax - y.RangeMin
                  : 2.54 * std::fabs(TransformYCoord(CoordSys_Grid, CoordSys_Paper, y.RangeMax) -
                                     TransformYCoord(CoordSys_Grid, CoordSys_Paper, y.RangeMin));
    EXPECT_NEAR(CurFrame->GlobalTwoDVector.RelativeLength * longest,
                GlobalStyle.FrameSetup.VectDefLen * height, 1e-9 * height);
  }
}

// Every check of the vector variables is the frame's: a variable number the
// data set does not have (as a style made for other data leaves it) is
// unassigned (-1), and the vector length is not reset from it.
TEST_F(StartedEngine, VectorVariableTheDataSetLacksIsUnassignedWhenChecked) {
  WriteText(Root / "uv.dat", "VARIABLES = \"X\" \"Y\" \"U\" \"V\"\nZONE I=2, J=2, F=POINT\n"
                             "0 0 1 0\n1 0 1 0\n0 1 1 0\n1 1 1 0\n");
  ASSERT_TRUE(Play("#!MC 750\n$!READDATASET '\"uv.dat\"'\n$!FRAMEMODE = TWOD\n"
                   "$!GLOBALTWODVECTOR UVAR = 3 VVAR = 4 RELATIVELENGTH = 0.5\n")
                  .empty());
  CurFrame->GlobalTwoDVector.VVar = 7;
  EXPECT_EQ(
      Play("#!MC 750\n$!RESETVECTORLENGTH\n"),
      std::vector<std::string>{"Cannot Reset vector length.  Vector variables not assigned."});
  EXPECT_EQ(CurFrame->GlobalTwoDVector.RelativeLength, 0.5);
  EXPECT_EQ(CurFrame->GlobalTwoDVector.UVar, 2);
  EXPECT_EQ(CurFrame->GlobalTwoDVector.VVar, -1);
}

// A click of the probe mode marks the probed spot on the work area's
// window with a plus, drawn with the inverting pen over the plot.
TEST_F(StartedEngine, AProbeClickLeavesItsPlusOnTheWorkArea) {
  WriteText(Root / "grid.dat", GridData());
  ASSERT_TRUE(
      Play("#!MC 750\n$!READDATASET '\"grid.dat\"'\n$!FRAMEMODE = TWOD\n$!REDRAWALL\n").empty());
  SetupFrameTransform();
  const int32_t px = int32_t(std::lround(TransformXCoord(CoordSys_Grid, CoordSys_Screen, 2.5)));
  const int32_t py = int32_t(std::lround(TransformYCoord(CoordSys_Grid, CoordSys_Screen, 1.5)));
  const win::HWND area = WorkAreaWindow();
  ASSERT_TRUE(area);
  const int32_t r = 20;
  const auto around = [&] {
    std::vector<gdi::COLORREF> pixels;
    win::POINT origin{};
    const std::shared_ptr<gdi::Surface> shown = win::GetWindowSurface(area, &origin);
    for (int32_t y = py - r; y <= py + r; ++y)
      for (int32_t x = px - r; x <= px + r; ++x)
        pixels.push_back(shown->Pixel(origin.x + x, origin.y + y));
    return pixels;
  };
  // The window shows the plot, as it does once the message loop has run.
  ProcessPaintMessages(true);
  const std::vector<gdi::COLORREF> before = around();
  SetMouseMode(Mouse_Probe);
  DispatchWorkAreaEvent(px, py, 1, Event_ButtonPress, false, false, false);
  DispatchWorkAreaEvent(px, py, 1, Event_ButtonRelease, false, false, false);
  ProcessPaintMessages(true);
  const std::vector<gdi::COLORREF> after = around();
  int32_t changed = 0, off = 0;
  size_t n = 0;
  for (int32_t y = py - r; y <= py + r; ++y)
    for (int32_t x = px - r; x <= px + r; ++x, ++n)
      if (after[n] != before[n]) {
        ++changed;
        if (std::abs(x - px) > 1 && std::abs(y - py) > 1)
          ++off;
      }
  EXPECT_GT(changed, 8) << "a plus around the probed spot";
  EXPECT_EQ(off, 0) << "only on the plus's two arms";
}

// A zone made in an XY frame takes its coordinates in the first active XY
// map's variables: a frame whose maps were all deleted refuses the zone
// with the message and keeps its data as it was.
constexpr const char *ZoneCommands[] = {
    "$!CREATERECTANGULARZONE IMAX = 3 JMAX = 1 KMAX = 1 X1 = 0 X2 = 1",
    "$!CREATECIRCULARZONE IMAX = 3 JMAX = 4 KMAX = 1 X = 0 Y = 0 RADIUS = 1"};
constexpr const char *XYFrameWithoutMaps = "#!MC 750\n$!READDATASET '\"xy.dat\"'\n"
                                           "$!FRAMEMODE = XY\n$!DELETEXYMAPS [1-2]\n";
constexpr const char *XYData = "VARIABLES = \"X\" \"Y\"\nZONE I=3\n1 4\n2 5\n3 6\n";

TEST_F(StartedEngine, ZoneIntoAnXYFrameWithoutMapsIsRefused) {
  WriteText(Root / "xy.dat", XYData);
  for (const char *command : ZoneCommands) {
    SCOPED_TRACE(command);
    ASSERT_TRUE(Play(XYFrameWithoutMaps).empty());
    ASSERT_EQ(CurFrame->NumXYMaps, 0);
    EXPECT_EQ(Play(std::string("#!MC 750\n") + command + "\n"),
              std::vector<std::string>{"No XY Maps are active."});
    EXPECT_EQ(CurFrame->DataSet->NumZones, 1);
  }
}

// ---- zynaris -b ------------------------------------------------------------------

constexpr std::chrono::seconds RunLimit{60};

class StartedBatch : public zynaristest::BatchFolderTest {
protected:
  StartedBatch() : BatchFolderTest("zyn_startedbatch") {}

  // zynaris -b on Macro with the installed engine home (the in-process
  // tests of this program point ZYN75HOME at their own folders).
  std::optional<int> Run(const std::string &Macro) {
    std::ofstream(Root / "run.mcr") << Macro;
    return testsupport::RunChild({testsupport::BuildDir() + "/bin/zynaris", "-b", "run.mcr"},
                                 {.WorkingDirectory = Root.string(), .Unset = {"ZYN75HOME"}},
                                 RunLimit);
  }
};

// The intrinsic variables read the frame stack, the maps and the axes.
TEST_F(StartedBatch, IntrinsicVariablesReadTheFramesMapsAndAxes) {
  std::ofstream(Root / "xy.dat") << "VARIABLES = \"X\" \"Y\"\nZONE I=3\n1 4\n2 5\n3 6\n"
                                    "ZONE I=2\n1 1\n2 2\n";
  const std::string macro = "#!MC 750\n"
                            "$!READDATASET '\"xy.dat\"'\n"
                            "$!FRAMEMODE = XY\n"
                            "$!XYAXIS XDETAIL 1 {RANGEMIN = 0 RANGEMAX = 10}\n"
                            "$!VARSET |MAPS| = |NUMXYMAPS|\n"
                            "$!VARSET |XMAX| = |AXISMAXX|\n"
                            "$!CREATENEWFRAME\n"
                            "$!CREATENEWFRAME\n"
                            "$!SYSTEM 'echo |NUMFRAMES| |MAPS| |XMAX| > values.txt'\n";
  ASSERT_EQ(Run(macro), 0) << BatchLog();
  EXPECT_EQ(testsupport::ReadFile((Root / "values.txt").string()), "3 2 10\n");
}

// The ranges of the intrinsic variables leave out the points that value
// blanking hides; blanking that hides every point leaves the whole range.
TEST_F(StartedBatch, IntrinsicRangesHonourValueBlanking) {
  std::ofstream(Root / "grid.dat") << GridData(); // P from 0 to 8
  const struct {
    const char *Blanking;
    const char *Values; // MINC MAXC MINV3 MAXV3 MINX MAXY
  } cases[] = {
      {"INCLUDE = NO", "0 8 0 8 0 4\n"},
      {"INCLUDE = YES VAR = 3 CUTBELOW = YES VALUECUTOFF = 1.5", "2 8 2 8 0 4\n"},
      {"INCLUDE = YES VAR = 3 CUTBELOW = NO VALUECUTOFF = 2", "0 1 0 1 0 1\n"},
      {"INCLUDE = YES VAR = 3 CUTBELOW = YES VALUECUTOFF = 100", "0 8 0 8 0 4\n"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.Blanking);
    const std::string macro = std::string("#!MC 750\n"
                                          "$!READDATASET '\"grid.dat\"'\n"
                                          "$!FRAMEMODE = TWOD\n"
                                          "$!GLOBALCONTOUR VAR = 3\n"
                                          "$!BLANKING VALUE{") +
                              c.Blanking +
                              "}\n"
                              "$!SYSTEM 'echo |MINC| |MAXC| |MINV3| |MAXV3| |MINX| |MAXY| > "
                              "values.txt'\n";
    ASSERT_EQ(Run(macro), 0) << BatchLog();
    EXPECT_EQ(testsupport::ReadFile((Root / "values.txt").string()), c.Values);
  }
}

// A dynamic text's date is the system's: "&(DATE)" on the exported page
// reads today (the EPS page shows one "(c) sh" per character drawn).
TEST_F(StartedBatch, DynamicTextShowsTheDateOfTheSystemClock) {
  auto today = [] {
    char text[32];
    const std::time_t now = std::time(nullptr);
    std::strftime(text, sizeof text, "%e%b%Y", std::localtime(&now));
    std::string date = text;
    date.erase(std::remove(date.begin(), date.end(), ' '), date.end());
    return date;
  };
  const std::string before = today();
  ASSERT_EQ(Run("#!MC 750\n"
                "$!GLOBALFRAME FRAMEHEADERFORMAT = '&(FrameName)'\n"
                "$!ATTACHTEXT XYPOS{X=20 Y=50} TEXT = 'on &(DATE)'\n"
                "$!EXPORTSETUP EXPORTFORMAT = EPS\n"
                "$!EXPORTSETUP EXPORTFNAME = 'date.eps'\n"
                "$!EXPORTSETUP EPSPREVIEWIMAGE {IMAGETYPE = NONE}\n"
                "$!EXPORT\n"),
            0)
      << BatchLog();
  const std::string after = today();
  const std::string eps = testsupport::ReadFile((Root / "date.eps").string());
  std::string drawn;
  const std::regex character(R"(\((\\?.)\) sh)");
  for (auto m = std::sregex_iterator(eps.begin(), eps.end(), character);
       m != std::sregex_iterator(); ++m)
    drawn += m->str(1).back();
  EXPECT_TRUE(drawn.find("on" + before) != std::string::npos ||
              drawn.find("on" + after) != std::string::npos)
      << drawn << " (today: " << before << ")";
}

// $!STREAMTRACE RESETDELTATIME sets the delta time the stream animation
// also recommends: 0.1 x the X axis range over the largest vector.
TEST_F(StartedBatch, ResetDeltaTimeTakesATenthOfTheAxisOverTheLargestVector) {
  std::ofstream(Root / "grid.dat") << GridData(); // U = X, V = Y: largest |(4, 4)|
  ASSERT_EQ(Run("#!MC 750\n"
                "$!READDATASET '\"grid.dat\"'\n"
                "$!FRAMEMODE = TWOD\n"
                "$!GLOBALTWODVECTOR UVAR = 1\n"
                "$!GLOBALTWODVECTOR VVAR = 2\n"
                "$!STREAMTRACE RESETDELTATIME\n"
                "$!SYSTEM 'echo |AXISMINX| |AXISMAXX| > axis.txt'\n"
                "$!WRITESTYLESHEET 'streams.sty'\n"),
            0)
      << BatchLog();
  double minX = 0, maxX = 0;
  std::istringstream(testsupport::ReadFile((Root / "axis.txt").string())) >> minX >> maxX;
  ASSERT_GT(maxX, minX);
  const std::string style = testsupport::ReadFile((Root / "streams.sty").string());
  std::smatch m;
  ASSERT_TRUE(std::regex_search(style, m, std::regex(R"(DELTATIME = ([-+.0-9eE]+))"))) << style;
  const double expected = 0.1 * (maxX - minX) / std::sqrt(32.0);
  EXPECT_NEAR(std::stod(m.str(1)), expected, 1e-6 * expected);
}

TEST_F(StartedBatch, ZoneIntoAnXYFrameWithoutMapsFailsTheRunWithItsMessage) {
  std::ofstream(Root / "xy.dat") << XYData;
  for (const char *command : ZoneCommands) {
    SCOPED_TRACE(command);
    EXPECT_EQ(Run(std::string(XYFrameWithoutMaps) + command + "\n"), 1);
    EXPECT_NE(BatchLog().find("Err: No XY Maps are active."), std::string::npos) << BatchLog();
  }
}

} // namespace
