// The axis editing sheet as a user drives it: Axis > Edit..., the chooser
// buttons, typed range ends and the Range page's spinners, in 2D, 3D and XY
// frames; and the spinner's step rule as a table.
#include "EngineDialogFixture.h"

#include "engine/action/MacroRecord.h"
#include "engine/action/MacroRunActions.h"
#include "engine/dialogs/axis/AxisEditSheet.h"
#include "engine/dialogs/plotattr/PlotAttrSheet.h"
#include "engine/gui/CustomControls.h"
#include "engine/gui/StateChange.h"
#include "platform/win/CommonControls.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>

namespace {

constexpr unsigned AxisEditCommand = 3204;
constexpr int ShowAxis = 947, XYChooser = 948, TwoDChooser = 959, ThreeDChooser = 962;

struct SpinCase_s {
  double Min, Max, Value, Spacing;
  int32_t MinorTicks;
  int32_t Scale;
  Boolean_t Up;
  double Expected;
};

TEST(AxisRangeSpinValueTest, StepsToTheNextMinorTickOrByHalfTheSpacing) {
  const SpinCase_s cases[] = {
      // Linear 0 to 10, spacing 2, one minor tick: the minor ticks 1 apart.
      {0, 10, 0, 2, 1, 0, true, 1},
      {0.5, 10, 0.5, 2, 1, 0, true, 1},
      {1, 10, 1, 2, 1, 0, true, 2},
      {1, 10, 1, 2, 1, 0, false, 0},
      // 0 to 1000: the minor interval is too small for the range.
      {0, 1000, 0, 2, 1, 0, true, 1},
      // A log axis steps in value.
      {1, 10, 1, 2, 1, 1, true, 2},
      // Nothing to walk: no spacing, or no range.
      {0, 10, 3, 0, 1, 0, true, 3},
      {5, 5, 5, 2, 1, 0, true, 6},
  };
  for (const SpinCase_s &c : cases) {
    AxisDetail_s axis;
    axis.RangeMin = c.Min;
    axis.RangeMax = c.Max;
    axis.GrSpacing = c.Spacing;
    axis.GrAnchor = 0;
    axis.NumMinorTicks = c.MinorTicks;
    axis.CoordScale = c.Scale;
    const double step = c.Spacing * 0.5;
    EXPECT_DOUBLE_EQ(AxisRangeSpinValue(c.Value, step == 0 ? 0 : step, c.Up, axis), c.Expected)
        << "from " << c.Value << (c.Up ? " up" : " down") << " on " << c.Min << " to " << c.Max;
  }
}

class AxisEditSheetTest : public EngineDialogTest {
protected:
  void TearDown() override {
    ResetAxisEditSheet();
    ResetPlotAttrSheet(); // the remembered page
    EngineDialogTest::TearDown();
  }

  void Run(const std::string &Text) {
    // The redraw carries out the fits a mode change leaves pending, as the
    // screen does before a user gets to the sheet.
    RunMacroText("#!MC 750\n" + Text + "$!REDRAW\n");
  }

  static win::HWND SheetWindow() { return DlgIdToWindow(MakeControlId(29, 0, 0)); }
  static win::testing::Driver Sheet() { return win::testing::Driver(SheetWindow()); }
  static win::testing::Driver RangePage() {
    return win::testing::Driver(DlgIdToWindow(MakeControlId(30, 0, 0)));
  }
  // A chooser button as the toolbar sends it.
  static void Choose(int Command) {
    win::SendMessage(SheetWindow(), win::WM_COMMAND, static_cast<win::WPARAM>(Command), 0);
  }
  static bool ButtonState(int Box, int Command, win::UINT Query) {
    return win::SendMessage(DlgIdToWindow(MakeControlId(29, 0, static_cast<uint32_t>(Box))), Query,
                            static_cast<win::WPARAM>(Command), 0) != 0;
  }
  static int ActivePage() {
    RegisteredWindow_c *sheet = DialogRegistry.Window[29];
    const win::HWND page = sheet ? sheet->ActivePageWindow() : win::HWND();
    const ControlId_t id = WindowToDlgId(page);
    return id ? static_cast<int>(DialogNumberOfId(id)) : 0;
  }
  // The focus moves on to Max, which commits the field it leaves.
  static void LeaveField() {
    win::SetFocus(RangePage().Item(972));
    win::PumpPending();
  }
  std::string Recorded() {
    EndMacroRecording(false);
    const std::string text = RecordedText();
    const size_t start = text.find('\n', text.find("$!VarSet")) + 1;
    return text.substr(start, text.find("$!RemoveVar") - start);
  }
};

// Tab walks the whole sheet and comes back where it began: the Range
// page's fields, buttons and boxes are stops among the sheet's own (Show
// X-Axis, the tabs, Close, Help), each a shown, enabled control; Shift+Tab
// walks the same stops the other way.
TEST_F(AxisEditSheetTest, TabVisitsTheSheetAndTheRangePagesControls) {
  Run("$!FRAMEMODE = TWOD\n");
  ChooseMenuCommand(AxisEditCommand);
  ASSERT_TRUE(DlgIsUp(MakeControlId(29, 0, 0)));
  const win::HWND start = Sheet().Item(ShowAxis);
  win::SetFocus(start);
  auto walk = [&](bool back) {
    std::vector<win::HWND> stops;
    for (int step = 0; step < 60; ++step) {
      Sheet().PressKey(win::VK_TAB, back);
      const win::HWND focus = win::GetFocus();
      if (!focus || focus == start)
        break;
      stops.push_back(focus);
    }
    return stops;
  };
  const std::vector<win::HWND> forth = walk(false);
  ASSERT_EQ(win::GetFocus(), start) << "Tab did not come back to Show X-Axis";
  std::string ids;
  for (win::HWND stop : forth) {
    ids += " " + std::to_string(win::GetDlgCtrlID(stop));
    EXPECT_TRUE(win::IsWindowVisible(stop) && win::IsWindowEnabled(stop)) << ids;
  }
  auto has = [&](win::HWND control) {
    return std::find(forth.begin(), forth.end(), control) != forth.end();
  };
  for (int field : {969, 972, 974, 975, 976, 979})
    EXPECT_TRUE(has(RangePage().Item(field))) << field << " is no stop of:" << ids;
  // In the order the sheet reads: the axis chooser shown, the tabs, the
  // page, Close, Help.
  ASSERT_GE(forth.size(), 5u) << ids;
  EXPECT_EQ(forth.front(), Sheet().Item(TwoDChooser)) << ids;
  EXPECT_EQ(forth[1], Sheet().Item(0x3020)) << ids;
  EXPECT_EQ(forth[2], RangePage().Item(969)) << ids;
  EXPECT_EQ(forth[forth.size() - 2], Sheet().Item(win::IDOK)) << ids;
  EXPECT_EQ(forth.back(), Sheet().Item(57670)) << ids;
  std::vector<win::HWND> back = walk(true);
  std::reverse(back.begin(), back.end());
  EXPECT_EQ(back, forth);
}

TEST_F(AxisEditSheetTest, OpensOnTheRangePageOfTheXAxisThenWhereItWasClosed) {
  Run("$!FRAMEMODE = TWOD\n");
  ChooseMenuCommand(AxisEditCommand);
  ASSERT_TRUE(DlgIsUp(MakeControlId(29, 0, 0)));
  EXPECT_EQ(Sheet().Caption(), "Edit Axis");
  EXPECT_EQ(ActivePage(), 30);
  EXPECT_EQ(CurrentAxisEditChoice().Letter, 'X');
  EXPECT_EQ(Sheet().Text(ShowAxis), "Show X-Axis");
  EXPECT_TRUE(Sheet().Visible(TwoDChooser));
  EXPECT_FALSE(Sheet().Visible(ThreeDChooser));
  EXPECT_TRUE(ButtonState(TwoDChooser, 960, win::TB_ISBUTTONPRESSED));
  // The 2D group shows, the 3D group is hidden.
  EXPECT_TRUE(RangePage().Visible(982));
  EXPECT_FALSE(RangePage().Visible(997));
  EXPECT_FALSE(RangePage().Enabled(977)); // log scale: XY frames only
  Sheet().Screenshot("axis-sheet-range-2d");
  SelectAxisEditPage(1);
  EXPECT_EQ(ActivePage(), 31);
  Sheet().Screenshot("axis-sheet-grid-2d");
  SelectAxisEditPage(4);
  EXPECT_EQ(ActivePage(), 34);
  Sheet().Screenshot("axis-sheet-title-2d");
  Sheet().Click(win::IDOK);
  EXPECT_FALSE(DlgIsUp(MakeControlId(29, 0, 0)));
  // The closed sheet deleted itself with its pages.
  EXPECT_EQ(DialogRegistry.Window[29], nullptr);
  EXPECT_EQ(DialogRegistry.Window[34], nullptr);
  ChooseMenuCommand(AxisEditCommand);
  EXPECT_EQ(ActivePage(), 34);
}

TEST_F(AxisEditSheetTest, QuittingWithTheSheetUpDeletesIt) {
  Run("$!FRAMEMODE = TWOD\n");
  ChooseMenuCommand(AxisEditCommand);
  ASSERT_TRUE(DlgIsUp(MakeControlId(29, 0, 0)));
  BroadcastStateChange(StateChange_Quitting, 0);
  EXPECT_EQ(DialogRegistry.Window[29], nullptr);
  EXPECT_EQ(DialogRegistry.Window[30], nullptr);
}

// No command makes a frame empty (a new frame is a sketch frame), so the
// mode is set as the frame code leaves it before a mode is chosen.
TEST_F(AxisEditSheetTest, AnEmptyFrameOpensNoSheetAndDropsAnOpenOne) {
  Run("$!FRAMEMODE = TWOD\n");
  ChooseMenuCommand(AxisEditCommand);
  ASSERT_TRUE(DlgIsUp(MakeControlId(29, 0, 0)));
  CurFrame->FrameMode = Frame_Empty;
  BroadcastStateChange(StateChange_Style, 0);
  EXPECT_FALSE(DlgIsUp(MakeControlId(29, 0, 0)));
  ChooseMenuCommand(AxisEditCommand);
  EXPECT_FALSE(DlgIsUp(MakeControlId(29, 0, 0)));
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{});
  CurFrame->FrameMode = Frame_TwoD;
}

TEST_F(AxisEditSheetTest, ATypedMinimumIsOneRecordedCommandAndAMacroRefillsThePage) {
  Run("$!FRAMEMODE = TWOD\n$!TWODAXIS AXISMODE = INDEPENDENT\n");
  Run("$!TWODAXIS XDETAIL{RANGEMIN = 0 RANGEMAX = 2}\n");
  ChooseMenuCommand(AxisEditCommand);
  ASSERT_TRUE(StartMacroRecording(RecordFile.c_str()));
  Choose(961); // the Y axis
  EXPECT_EQ(Sheet().Text(ShowAxis), "Show Y-Axis");
  Choose(960);
  RangePage().Type(969, "0.5");
  LeaveField(); // leaving the field commits it
  EXPECT_DOUBLE_EQ(CurFrame->TwoDAxes.XDetail[0].RangeMin, 0.5);
  Run("$!TWODAXIS XDETAIL{RANGEMAX = 1.75}\n");
  EXPECT_EQ(RangePage().Text(972), "1.75");
  // A refused entry gets SetValue's message and the stored value back.
  Recorder->Answer({true});
  RangePage().Type(969, "abc");
  LeaveField();
  EXPECT_EQ(RangePage().Text(969), "0.5");
  EXPECT_EQ(BoxTexts().size(), 1u);
  const std::string recorded = Recorded();
  EXPECT_EQ(recorded.find("$!TWODAXIS XDETAIL{RANGEMIN = 0.5}\n"), 0u) << recorded;
}

// Range ends of many digits far from the origin show every digit, and Tab
// through their fields, with no key typed, keeps them to the bit and
// records nothing.
TEST_F(AxisEditSheetTest, TabThroughTheRangeFieldsKeepsEveryDigit) {
  Run("$!FRAMEMODE = TWOD\n$!TWODAXIS AXISMODE = INDEPENDENT\n");
  Run("$!TWODAXIS XDETAIL{RANGEMIN = 500012.34567890123 RANGEMAX = 501095.8887987009}\n");
  const AxisDetail_s &x = CurFrame->TwoDAxes.XDetail[0];
  const double min = x.RangeMin, max = x.RangeMax;
  ASSERT_EQ(max, 501095.8887987009);
  ChooseMenuCommand(AxisEditCommand);
  ASSERT_TRUE(StartMacroRecording(RecordFile.c_str()));
  EXPECT_EQ(RangePage().Text(972), "501095.8887987009");
  EXPECT_EQ(std::strtod(RangePage().Text(969).c_str(), nullptr), min) << RangePage().Text(969);
  win::SetFocus(RangePage().Item(969));
  win::PumpPending();
  for (int stop = 0; stop < 6; ++stop)
    RangePage().PressKey(win::VK_TAB);
  EXPECT_EQ(x.RangeMin, min);
  EXPECT_EQ(x.RangeMax, max);
  EXPECT_TRUE(BoxTexts().empty()) << testing::PrintToString(BoxTexts());
  EXPECT_EQ(Recorded(), "");
}

// A range end typed a hair from the other, at map coordinates: refused as
// too narrow to draw, with one message that never calls the range empty,
// and the range kept; also where the typed end and the other read as one
// double (at 4500000 a double's step is 2^-30).
TEST_F(AxisEditSheetTest, ARangeEndTypedAHairFromTheOtherIsRefusedAsTooNarrow) {
  struct Case_s {
    const char *Min, *Max; // the range before
    int Field;             // 969 Min, 972 Max
    const char *Typed;
    const char *Says;
  } cases[] = {
      {"4500000", "4500001", 972, "4500000.0000000001",
       "The X-axis range would be 4500000 to 4500000.0000000001, narrower than 1E-14 of its "
       "magnitude."},
      {"4500000", "4500001", 969, "4500000.9999999999",
       "The X-axis range would be 4500000.9999999999 to 4500001, narrower than 1E-14 of its "
       "magnitude."},
      {"500000", "500001", 972, "500000.0000000001", ""},
  };
  Run("$!FRAMEMODE = TWOD\n$!TWODAXIS AXISMODE = INDEPENDENT\n");
  for (const Case_s &c : cases) {
    SCOPED_TRACE(std::string(c.Typed) + " into " + std::to_string(c.Field));
    Run(std::string("$!TWODAXIS XDETAIL{RANGEMIN = ") + c.Min + " RANGEMAX = " + c.Max + "}\n");
    const AxisDetail_s &x = CurFrame->TwoDAxes.XDetail[0];
    const double min = x.RangeMin, max = x.RangeMax;
    ChooseMenuCommand(AxisEditCommand);
    Recorder->Boxes.clear();
    Recorder->Answer({true});
    RangePage().Type(c.Field, c.Typed);
    win::SetFocus(RangePage().Item(c.Field == 969 ? 972 : 969)); // commits the field left
    win::PumpPending();
    EXPECT_EQ(x.RangeMin, min);
    EXPECT_EQ(x.RangeMax, max);
    ASSERT_EQ(BoxTexts().size(), 1u) << testing::PrintToString(BoxTexts());
    const std::string said = BoxTexts()[0];
    EXPECT_EQ(said.find("empty"), std::string::npos) << said;
    if (*c.Says)
      EXPECT_EQ(said, c.Says);
    EXPECT_EQ(RangePage().Text(c.Field), c.Field == 969 ? c.Min : c.Max);
    win::SendMessage(SheetWindow(), win::WM_CLOSE, 0, 0);
    win::PumpPending();
  }
}

// The spacing typed into the Ticks page is refused beyond its range (a
// ten-thousandth to ten times the axis's width) with a message whose
// limits, typed into the field as it names them, are taken: on an axis far
// from the origin, wide and narrow.
TEST_F(AxisEditSheetTest, ASpacingRefusedNamesLimitsTheFieldTakes) {
  Run("$!FRAMEMODE = TWOD\n$!TWODAXIS AXISMODE = INDEPENDENT\n");
  for (const char *max : {"500410.985", "500000.0004"}) {
    SCOPED_TRACE(max);
    Run(std::string("$!TWODAXIS XDETAIL{RANGEMIN = 500000 RANGEMAX = ") + max + "}\n");
    const AxisDetail_s &x = CurFrame->TwoDAxes.XDetail[0];
    SelectAxisEditPage(2);
    ChooseMenuCommand(AxisEditCommand);
    win::testing::Driver ticks(DlgIdToWindow(MakeControlId(32, 0, 0)));
    ASSERT_TRUE(ticks.Window());
    if (x.AutoGrid)
      ticks.Click(1121);
    ASSERT_TRUE(ticks.Enabled(1123));
    const auto commit = [&](const std::string &Text) {
      Recorder->Boxes.clear();
      Recorder->Answer({true});
      ticks.Type(1123, Text);
      win::SetFocus(ticks.Item(1125));
      win::PumpPending();
    };
    commit("1e-10");
    ASSERT_EQ(BoxTexts().size(), 1u) << testing::PrintToString(BoxTexts());
    const std::string said = BoxTexts()[0];
    const std::string head = "within the range:  ";
    ASSERT_NE(said.find(head), std::string::npos) << said;
    const std::string range = said.substr(said.find(head) + head.size());
    ASSERT_NE(range.find(" to "), std::string::npos) << said;
    for (const std::string &limit :
         {range.substr(0, range.find(" to ")), range.substr(range.find(" to ") + 4)}) {
      commit(limit);
      EXPECT_TRUE(BoxTexts().empty())
          << limit << " of \"" << said << "\" is refused: " << testing::PrintToString(BoxTexts());
      EXPECT_EQ(x.GrSpacing, std::strtod(limit.c_str(), nullptr)) << limit;
    }
    win::SendMessage(SheetWindow(), win::WM_CLOSE, 0, 0);
    win::PumpPending();
  }
}

TEST_F(AxisEditSheetTest, TheMinimumSpinnerMovesToTheNextMinorTick) {
  Run("$!FRAMEMODE = TWOD\n$!TWODAXIS AXISMODE = INDEPENDENT\n");
  Run("$!TWODAXIS XDETAIL{RANGEMIN = 0 RANGEMAX = 10 GRSPACING = 2 "
      "GRANCHOR = 0 NUMMINORTICKS = 1 AUTOGRID = NO}\n");
  ChooseMenuCommand(AxisEditCommand);
  AxisEditSheetCallback(15260); // Min up
  ASSERT_DOUBLE_EQ(CurFrame->TwoDAxes.XDetail[0].RangeMax, 10);
  EXPECT_DOUBLE_EQ(CurFrame->TwoDAxes.XDetail[0].RangeMin, 1);
  EXPECT_EQ(RangePage().Text(969), "1");
  AxisEditSheetCallback(15260); // and on from the tick it sits on
  EXPECT_DOUBLE_EQ(CurFrame->TwoDAxes.XDetail[0].RangeMin, 2);
  AxisEditSheetCallback(15252);
  AxisEditSheetCallback(15252); // Min down
  EXPECT_DOUBLE_EQ(CurFrame->TwoDAxes.XDetail[0].RangeMin, 0);
}

TEST_F(AxisEditSheetTest, AThreeDFrameShowsTheSizeFactorsAndTheZAxis) {
  Run("$!FRAMEMODE = THREED\n");
  ChooseMenuCommand(AxisEditCommand);
  ASSERT_TRUE(DlgIsUp(MakeControlId(29, 0, 0)));
  EXPECT_EQ(ActivePage(), 30);
  EXPECT_TRUE(Sheet().Visible(ThreeDChooser));
  EXPECT_FALSE(Sheet().Visible(TwoDChooser));
  Choose(965);
  EXPECT_EQ(CurrentAxisEditChoice().Letter, 'Z');
  EXPECT_EQ(Sheet().Text(ShowAxis), "Show Z-Axis");
  EXPECT_TRUE(RangePage().Visible(997));
  EXPECT_FALSE(RangePage().Visible(982));
  EXPECT_FALSE(RangePage().Enabled(976));
  EXPECT_FALSE(RangePage().Enabled(979));
  Sheet().Screenshot("axis-sheet-range-3d");
  // Back in 2D the Z axis becomes the X axis.
  Run("$!FRAMEMODE = TWOD\n");
  EXPECT_EQ(CurrentAxisEditChoice().Letter, 'X');
  EXPECT_EQ(Sheet().Text(ShowAxis), "Show X-Axis");
  EXPECT_TRUE(RangePage().Visible(982));
}

TEST_F(AxisEditSheetTest, AnXYFrameEnablesOnlyTheAxesItsActiveMappingsUse) {
  Run("$!FRAMEMODE = XY\n$!XYMAP [1] ASSIGN{XAXIS = 2 YAXIS = 1}\n$!ACTIVEXYMAPS = [1]\n");
  SelectAxisEditSheetAxis(false, -1, 'X', 3);
  ChooseMenuCommand(AxisEditCommand);
  ASSERT_TRUE(DlgIsUp(MakeControlId(29, 0, 0)));
  EXPECT_TRUE(Sheet().Visible(XYChooser));
  std::vector<int> enabled;
  for (int command = 949; command <= 958; command++)
    if (ButtonState(XYChooser, command, win::TB_ISBUTTONENABLED))
      enabled.push_back(command);
  EXPECT_EQ(enabled, (std::vector<int>{950, 951})); // Y1 and X2
  EXPECT_EQ(CurrentAxisEditChoice().Letter, 'X');
  EXPECT_EQ(CurrentAxisEditChoice().Number, 1);
  EXPECT_EQ(Sheet().Text(ShowAxis), "Show X2-Axis");
  EXPECT_TRUE(RangePage().Enabled(977));
  EXPECT_EQ(RangePage().Text(993), "X1 to Y1 Ratio");
  Sheet().Screenshot("axis-sheet-range-xy");
  Run("$!XYMAP [1] ASSIGN{YAXIS = 3}\n");
  Choose(954); // Y3
  EXPECT_EQ(Sheet().Text(ShowAxis), "Show Y3-Axis");
  // Without active mappings the dot grid has no axes to follow.
  Run("$!ACTIVEXYMAPS = []\n");
  SelectAxisEditPage(1);
  win::testing::Driver grid(DlgIdToWindow(MakeControlId(31, 0, 0)));
  for (int control : {1063, 1065, 1083})
    EXPECT_FALSE(grid.Enabled(control)) << control;
}

// Each frame mode's axis chooser shows the axes it chooses, every button a
// picture of its own.
TEST_F(AxisEditSheetTest, EachChooserButtonShowsItsAxis) {
  struct Case {
    const char *Mode;
    int Chooser;
    size_t Buttons;
  };
  for (const Case &c : {Case{"TWOD", TwoDChooser, 2}, Case{"THREED", ThreeDChooser, 3},
                        Case{"XY", XYChooser, 10}}) {
    Run(std::string("$!FRAMEMODE = ") + c.Mode + "\n");
    ChooseMenuCommand(AxisEditCommand);
    ASSERT_TRUE(Sheet().Visible(c.Chooser)) << c.Mode;
    const auto faces = win::testing::ToolButtonFaces(Sheet().Item(c.Chooser));
    EXPECT_EQ(faces.size(), c.Buttons) << c.Mode;
    EXPECT_EQ(win::testing::AlikeFaces(faces), std::vector<std::string>{}) << c.Mode;
    EXPECT_EQ(win::testing::ToolButtonsWithoutPicture(Sheet().Item(c.Chooser)), std::vector<int>{})
        << c.Mode;
    Sheet().Click(win::IDOK);
  }
}

TEST_F(AxisEditSheetTest, TheGridPageShowsAndSetsTheGridlines) {
  Run("$!FRAMEMODE = TWOD\n");
  SelectAxisEditPage(1);
  ChooseMenuCommand(AxisEditCommand);
  win::testing::Driver grid(DlgIdToWindow(MakeControlId(31, 0, 0)));
  ASSERT_TRUE(grid.Window());
  grid.Click(1022);
  EXPECT_TRUE(CurFrame->TwoDAxes.XDetail[0].GridLines.Show);
  EXPECT_TRUE(grid.Checked(1022));
  grid.SelectEntry(1048, 1); // Dashed
  EXPECT_EQ(CurFrame->TwoDAxes.XDetail[0].GridLines.LinePattern, 1);
  EXPECT_EQ(grid.Selection(1048), 1);
  // A preset, named as its list opens, is stored and shown in percent.
  grid.SelectEntry(1036, 3);
  EXPECT_EQ(grid.Entries(1036).size(), 5u);
  EXPECT_DOUBLE_EQ(CurFrame->TwoDAxes.XDetail[0].GridLines.LineThickness, 0.008);
  EXPECT_EQ(grid.Text(1036), "0.8");
  EXPECT_TRUE(grid.Enabled(1063)); // linear axes take the dot grid
  EXPECT_FALSE(grid.Enabled(1083)); // until it is shown
  grid.Click(1063);
  EXPECT_TRUE(grid.Enabled(1083));
}

TEST_F(AxisEditSheetTest, TheTitlePageSetsATypedTitleAndItsPosition) {
  Run("$!FRAMEMODE = TWOD\n");
  SelectAxisEditPage(4);
  ChooseMenuCommand(AxisEditCommand);
  ASSERT_TRUE(StartMacroRecording(RecordFile.c_str()));
  win::testing::Driver title(DlgIdToWindow(MakeControlId(34, 0, 0)));
  ASSERT_TRUE(title.Window());
  EXPECT_TRUE(title.Checked(1210)); // the variable's name at first
  title.Click(1211);
  title.Type(1212, "Distance (m)");
  win::SetFocus(title.Item(1252));
  win::PumpPending();
  title.Click(1256);
  const AxisDetail_s &x = CurFrame->TwoDAxes.XDetail[0];
  EXPECT_EQ(x.Title.TitleMode, 2);
  EXPECT_STREQ(x.Title.Text, "Distance (m)");
  EXPECT_EQ(x.Title.TitlePosition, 2);
  // The offset takes -100 to 100 percent.
  Recorder->Answer({true});
  title.Type(1252, "150");
  win::SetFocus(title.Item(1212));
  win::PumpPending();
  EXPECT_EQ(title.Text(1252), "4");
  EXPECT_EQ(BoxTexts().size(), 1u);
  EXPECT_EQ(Recorded(), "$!TWODAXIS XDETAIL{TITLE{TITLEMODE = USETEXT}}\n"
                        "$!TWODAXIS XDETAIL{TITLE{TEXT = 'Distance (m)'}}\n"
                        "$!TWODAXIS XDETAIL{TITLE{TITLEPOSITION = RIGHT}}\n");
}

TEST_F(AxisEditSheetTest, TicksAndLabelPagesShareTheSpacingAndCheckTheirFields) {
  Run("$!FRAMEMODE = THREED\n");
  SelectAxisEditPage(2);
  ChooseMenuCommand(AxisEditCommand);
  win::testing::Driver ticks(DlgIdToWindow(MakeControlId(32, 0, 0)));
  ASSERT_TRUE(ticks.Window());
  const AxisDetail_s &x = CurFrame->ThreeDAxes.XDetail[0];
  if (x.AutoGrid)
    ticks.Click(1121);
  EXPECT_FALSE(ticks.Checked(1121));
  EXPECT_TRUE(ticks.Enabled(1123));
  ticks.Type(1123, "0.5"); // a typed spacing keeps automatic spacing off
  win::SetFocus(ticks.Item(1125));
  win::PumpPending();
  EXPECT_DOUBLE_EQ(x.GrSpacing, 0.5);
  EXPECT_FALSE(x.AutoGrid);
  ticks.Click(1121);
  EXPECT_TRUE(x.AutoGrid);
  EXPECT_FALSE(ticks.Enabled(1123));
  Sheet().Screenshot("axis-sheet-ticks-3d");
  SelectAxisEditPage(3);
  win::testing::Driver label(DlgIdToWindow(MakeControlId(33, 0, 0)));
  ASSERT_TRUE(label.Window());
  EXPECT_TRUE(label.Checked(1202));
  EXPECT_FALSE(label.Enabled(1204));
  EXPECT_FALSE(label.Enabled(1206));
  EXPECT_EQ(label.Text(1170), "1"); // the first custom label set
  label.SelectEntry(1186, 9);       // "-45"
  EXPECT_NEAR(x.TickLabel.Angle, -0.7853981633974483, 1e-12);
  EXPECT_EQ(label.Text(1186), "-45");
  label.SelectEntry(1172, 2); // Perp to Axis
  EXPECT_FALSE(label.Enabled(1186));
  label.SelectEntry(1172, 0); // At Angle
  EXPECT_TRUE(label.Enabled(1186));
  label.SelectEntry(1160, 1); // Float: the precision applies
  EXPECT_TRUE(label.Enabled(1168));
  Sheet().Screenshot("axis-sheet-label-3d");
  // Precision takes 1 to 18: a refused entry shows the stored value again.
  for (const char *typed : {"0", "19"}) {
    Recorder->Answer({true});
    label.Type(1168, typed);
    win::SetFocus(label.Item(1184));
    win::PumpPending();
    EXPECT_EQ(label.Text(1168), "4") << typed;
    EXPECT_EQ(x.TickLabel.NumFormat.Precision, 4) << typed;
  }
  EXPECT_EQ(BoxTexts().size(), 2u);
}

TEST_F(AxisEditSheetTest, TheLinePageAssignsBoxEdgesInThreeDOnly) {
  Run("$!FRAMEMODE = TWOD\n");
  SelectAxisEditPage(5);
  ChooseMenuCommand(AxisEditCommand);
  win::testing::Driver line(DlgIdToWindow(MakeControlId(35, 0, 0)));
  ASSERT_TRUE(line.Window());
  const std::vector<std::string> plain{"Min, Min", "Max, Min", "Min, Max", "Max, Max"};
  for (int k = 0; k < 4; k++) {
    EXPECT_EQ(line.Text(1287 + k), plain[static_cast<size_t>(k)]);
    EXPECT_FALSE(line.Enabled(1287 + k));
  }
  Sheet().Screenshot("axis-sheet-line-2d");
  Run("$!FRAMEMODE = THREED\n$!THREEDAXIS EDGEAUTORESET = NO\n");
  Choose(964); // Y
  EXPECT_EQ(line.Text(1287), "Z-Min, X-Min");
  EXPECT_EQ(line.Text(1290), "Z-Max, X-Max");
  EXPECT_TRUE(line.Checked(1287 + CurFrame->ThreeDAxis.YEdge));
  Choose(963); // X: the third button
  line.Click(1289);
  EXPECT_EQ(CurFrame->ThreeDAxis.XEdge, 2);
  EXPECT_TRUE(line.Checked(1289));
  line.Click(1286); // automatic edges: the buttons go grey
  EXPECT_TRUE(CurFrame->ThreeDAxis.EdgeAutoReset);
  EXPECT_FALSE(line.Enabled(1289));
  Sheet().Screenshot("axis-sheet-line-3d");
}

TEST_F(AxisEditSheetTest, TheAreaPageHidesTheChooserAndFollowsTheBorder) {
  Run("$!FRAMEMODE = TWOD\n");
  SelectAxisEditPage(6);
  ChooseMenuCommand(AxisEditCommand);
  win::testing::Driver area(DlgIdToWindow(MakeControlId(36, 0, 0)));
  ASSERT_TRUE(area.Window());
  EXPECT_FALSE(Sheet().Visible(ShowAxis));
  EXPECT_FALSE(Sheet().Visible(TwoDChooser));
  // A chosen axis on this page changes nothing.
  Choose(961);
  EXPECT_EQ(CurrentAxisEditChoice().Letter, 'X');
  if (!CurFrame->TwoDAxes.GridArea.DrawBorder)
    area.Click(1312);
  EXPECT_TRUE(area.Enabled(1313));
  area.Click(1312); // no border: its five controls go grey
  for (int control : {1313, 1331, 1332, 1339, 1340})
    EXPECT_FALSE(area.Enabled(control)) << control;
  Sheet().Screenshot("axis-sheet-area-2d");
  Run("$!FRAMEMODE = THREED\n");
  EXPECT_EQ(area.Text(1312), "&Show Box");
  EXPECT_TRUE(area.Enabled(1339));
  EXPECT_FALSE(area.Enabled(1313));
  Sheet().Screenshot("axis-sheet-area-3d");
}

TEST_F(AxisEditSheetTest, AxisLimitsKeepEachResetWithinItsLimitAndApplyOnOK) {
  Run("$!FRAMEMODE = THREED\n$!THREEDAXIS ASPECTRATIOLIMIT = 25 ASPECTRATIORESET = 20\n");
  CurFrame->ThreeDAxis.AspectRatioReset = 30; // a reset above its limit, as an old file holds
  ChooseMenuCommand(3209);
  ASSERT_TRUE(DlgIsUp(MakeControlId(37, 0, 0)));
  win::testing::Driver limits(DlgIdToWindow(MakeControlId(37, 0, 0)));
  EXPECT_EQ(limits.Text(1353), "25");
  limits.Type(1351, "12");
  win::SetFocus(limits.Item(1356));
  win::PumpPending();
  EXPECT_EQ(limits.Text(1353), "12"); // lowered with the limit at once
  Recorder->Answer({true});
  limits.Type(1353, "15");
  win::SetFocus(limits.Item(1356));
  win::PumpPending();
  EXPECT_EQ(BoxTexts(),
            std::vector<std::string>{"Value Out of Range.  Value must be within the range:  1 to 12"});
  EXPECT_EQ(limits.Text(1353), "12");
  limits.Screenshot("axis-limits");
  limits.Click(win::IDCANCEL); // nothing applied
  EXPECT_DOUBLE_EQ(CurFrame->ThreeDAxis.AspectRatioLimit, 25);
  ChooseMenuCommand(3209);
  win::testing::Driver again(DlgIdToWindow(MakeControlId(37, 0, 0)));
  EXPECT_EQ(again.Text(1351), "25");
  again.Type(1351, "12");
  win::SetFocus(again.Item(1356));
  win::PumpPending();
  again.Click(win::IDOK);
  EXPECT_DOUBLE_EQ(CurFrame->ThreeDAxis.AspectRatioLimit, 12);
  EXPECT_DOUBLE_EQ(CurFrame->ThreeDAxis.AspectRatioReset, 12);
}

TEST_F(AxisEditSheetTest, TheOrientationAxisDialogGreysWithoutTheAxisAndLeavesTwoDFrames) {
  Run("$!FRAMEMODE = THREED\n$!THREEDAXIS FRAMEAXIS{SHOW = YES SIZE = 99.5}\n");
  ChooseMenuCommand(3207);
  ASSERT_TRUE(DlgIsUp(MakeControlId(38, 0, 0)));
  win::testing::Driver axis(DlgIdToWindow(MakeControlId(38, 0, 0)));
  for (int i = 0; i < 2; i++)
    win::SendMessage(axis.Window(), SpinnerUpMessage, 1384, 0);
  EXPECT_DOUBLE_EQ(CurFrame->ThreeDAxis.FrameAxis.Size, 1.0);
  EXPECT_EQ(axis.Text(1383), "100");
  axis.Screenshot("orientation-axis");
  axis.Click(1363);
  EXPECT_FALSE(CurFrame->ThreeDAxis.FrameAxis.Show);
  for (int control : {1365, 1383, 1386, 1394, 1396})
    EXPECT_FALSE(axis.Enabled(control)) << control;
  EXPECT_TRUE(axis.Enabled(1363));
  Run("$!FRAMEMODE = TWOD\n");
  EXPECT_FALSE(DlgIsUp(MakeControlId(38, 0, 0)));
}

// The thickness box's list shows the presets in percent as it opens; a
// preset picked goes into its field and to the orientation axis.
TEST_F(AxisEditSheetTest, TheOrientationAxisThicknessListOffersThePresets) {
  Run("$!FRAMEMODE = THREED\n");
  ChooseMenuCommand(3207);
  ASSERT_TRUE(DlgIsUp(MakeControlId(38, 0, 0)));
  win::testing::Driver axis(DlgIdToWindow(MakeControlId(38, 0, 0)));
  axis.SelectEntry(1386, 3);
  EXPECT_EQ(axis.Entries(1386),
            (std::vector<std::string>{"0.02 ", "0.1 ", "0.4 ", "0.8 ", "1.5 "}));
  EXPECT_DOUBLE_EQ(CurFrame->ThreeDAxis.FrameAxis.LineThickness, 0.008);
  EXPECT_EQ(axis.Text(1386), "0.8");
}

} // namespace
