// Editing the site map as a user does, through mouse and key messages sent
// to the view under the headless display: the palettes and their modes,
// the zoom drag and the scrolling keys, and a whole session drawn on the
// example grid, saved, reopened and analysed.
#include "app/shell/frame/MainFrame.h"
#include "app/shell/frame/PluvexApp.h"
#include "app/shell/frame/PluvexView.h"

#include "app/analysis/FlowDialog.h"
#include "app/document/PluvexDoc.h"
#include "app/document/tests/DocTestSupport.h"

#include "app/document/dialogs/TransportSheet.h"
#include "app/reports/ReportDlg.h"

#include "platform/afx/SheetTestDriver.h"
#include "platform/gdi/Gdi.h"
#include "platform/os/Os.h"
#include "platform/profile/Profile.h"
#include "platform/win/CommonControls.h"
#include "platform/win/TestDriver.h"

#include "testsupport/TestSupport.h"

#include "SiteProgramTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <tuple>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;
using win::testing::Driver;

class SiteEditingTest : public SiteProgramTest {
protected:
  SiteEditingTest() : SiteProgramTest("site-edit") {}

  void SetUp() override {
    SiteProgramTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(StartOnExample());
  }

  win::POINT Device(double X, double Y) { return DevicePoint(X, Y); }
  void Send(win::UINT Message, double X, double Y) { SendMouse(Message, X, Y); }
  void Move(double X, double Y) { Send(win::WM_MOUSEMOVE, X, Y); }
  void Click(double X, double Y, bool Left = true) {
    Move(X, Y);
    Send(Left ? win::WM_LBUTTONDOWN : win::WM_RBUTTONDOWN, X, Y);
    Send(Left ? win::WM_LBUTTONUP : win::WM_RBUTTONUP, X, Y);
  }
  void Command(unsigned Id) { EXPECT_TRUE(Frame->SendCommand(Id)) << Id; }
  std::string PaletteText(int Palette, int Id) {
    return win::GetWindowTextString(Frame->m_palettes[size_t(Palette)].GetDlgItem(Id));
  }
  // The centre of cell (Row, Col) in world units.
  std::pair<double, double> Cell(int Row, int Col) {
    return {(Doc->m_colLineX1[size_t(Col - 1)] + Doc->m_colLineX1[size_t(Col)]) / 2,
            (Doc->m_rowLineY1[size_t(Row - 1)] + Doc->m_rowLineY1[size_t(Row)]) / 2};
  }
  void ClickCell(int Row, int Col, bool Left = true) {
    const auto [X, Y] = Cell(Row, Col);
    Click(X, Y, Left);
  }
  // A river drawn from the river palette through the centres of Cells, the
  // last one with the right button; the one feature of an empty site.
  CSiteFeature &DrawRiver(const std::vector<std::pair<int, int>> &Cells) {
    Command(32893);
    Command(1008);
    for (size_t I = 0; I < Cells.size(); ++I)
      ClickCell(Cells[I].first, Cells[I].second, I + 1 < Cells.size());
    EXPECT_EQ(Doc->m_featureList.size(), 1u);
    return Doc->m_featureList.front();
  }
  // A project on the example grid without its wells, features and points.
  void EmptySite() { ClearSiteItems(*Doc); }
};

// The x axis's numbers are centred under their ticks, whatever their
// count of digits, in the full and in a zoomed map.
TEST_F(SiteEditingTest, AxisNumbersSitUnderTheirTicks) {
  auto Check = [&](const char *Name) {
    win::PumpPending();
    win::POINT Origin;
    auto Surface = win::GetWindowSurface(View->m_hWnd, &Origin);
    const double X0 = Doc->m_viewExtent[0][2], X1 = Doc->m_viewExtent[1][2];
    const double Y0 = Doc->m_viewExtent[2][2];
    const int Axis = Device(X0, Y0).y;
    // A label's height: 80 logical units, drawn half a height below the
    // axis; the model's title lies further down.
    const gdi::HDC Dc = win::GetDC(View->m_hWnd);
    afx::CDC Prepared;
    Prepared.Attach(Dc);
    View->OnPrepareDC(&Prepared);
    gdi::POINT Span[2] = {{0, 0}, {0, 80}};
    gdi::LPtoDP(Dc, Span, 2);
    Prepared.Detach();
    win::ReleaseDC(View->m_hWnd, Dc);
    const int Height = std::abs(Span[1].y - Span[0].y);
    win::RECT Client;
    View->GetClientRect(&Client);
    std::vector<int> Ink;
    for (int X = 0; X < Client.right; ++X)
      for (int Y = Axis + 1; Y <= Axis + 3 * Height / 2 + 1 && Y < Client.bottom; ++Y)
        if (Surface->Pixel(Origin.x + X, Origin.y + Y) == gdi::RGB(0, 0, 0)) {
          Ink.push_back(X);
          break;
        }
    // The labels: runs of inked columns apart by more than half a letter's
    // height; the y axis's lowest number, left of the axis, is none of them.
    const int Left = Device(X0, Y0).x;
    std::vector<std::pair<int, int>> Labels;
    for (int X : Ink)
      if (Labels.empty() || X - Labels.back().second > Height / 2)
        Labels.push_back({X, X});
      else
        Labels.back().second = X;
    Labels.erase(std::remove_if(Labels.begin(), Labels.end(),
                                [&](const std::pair<int, int> &L) { return L.second < Left; }),
                 Labels.end());
    const int Step = Doc->m_tickCountX == 10 ? 2 : 1;
    size_t Label = 0;
    for (int k = 0; k <= Doc->m_tickCountX && Label < Labels.size(); k += Step, ++Label) {
      const double Value = X0 + k * Doc->m_tickStepX;
      if (k > 0 && Value > X1 - Doc->m_tickStepX / 2)
        break; // the last label carries the unit
      const int Tick = Device(Value, Y0).x;
      const double Centre = (Labels[Label].first + Labels[Label].second) / 2.0;
      EXPECT_NEAR(Centre, Tick, 2) << Name << ": the label of " << Value;
    }
    EXPECT_GE(Label, 3u) << Name;
    Driver(Frame->m_hWnd).Screenshot(std::string("pluvex-axis-") + Name);
  };
  Check("full");
  // A zoomed metric map: numbers of one to three digits.
  Doc->m_lengthUnit = 1;
  setUnitLabelsAndFactors(*Doc);
  Command(ID_ZOOM_INTO_GRID);
  const auto [XA, YA] = Cell(1, 1);
  const auto [XB, YB] = Cell(4, 4);
  Move(XA - 40, YA - 40);
  Send(win::WM_LBUTTONDOWN, XA - 40, YA - 40);
  Move(XB, YB);
  Send(win::WM_LBUTTONUP, XB, YB);
  ASSERT_LT(Doc->m_viewExtent[1][2] - Doc->m_viewExtent[0][2],
            Doc->m_viewExtent[1][0] - Doc->m_viewExtent[0][0]);
  Check("zoomed");
}

TEST_F(SiteEditingTest, WellsArePlacedAndRemovedWithTheMouse) {
  EmptySite();
  Command(32794);
  Command(32784);
  ClickCell(5, 5);
  ClickCell(5, 5);
  ClickCell(8, 12);
  ASSERT_EQ(Doc->m_wellList.size(), 2u);
  // The names go on from the project's counter.
  const std::string First = Doc->m_wellList.front().name;
  EXPECT_EQ(First, "Well " + std::to_string(Doc->m_wellCounter - 1));
  EXPECT_TRUE(Doc->IsModified());
  // The read-out of the wells palette follows the mouse.
  const auto [X, Y] = Cell(8, 12);
  Move(X, Y);
  EXPECT_EQ(PaletteText(PaletteWells, 1096), "8");
  EXPECT_EQ(PaletteText(PaletteWells, 1097), "12");
  Command(32814);
  Move(X + 5, Y);
  Click(X + 5, Y);
  ASSERT_EQ(Doc->m_wellList.size(), 1u);
  EXPECT_EQ(Doc->m_wellList.front().name, First);
  Driver(Frame->m_hWnd).Screenshot("pluvex-edit-wells");
}

TEST_F(SiteEditingTest, GridPaletteIsLockedByARiver) {
  Command(32793);
  ASSERT_FALSE(Messages.empty());
  EXPECT_EQ(Messages[0].substr(0, 73),
            "You can no longer refine your grid by adding/removing rows and columns.\r\n");
  // Without features the grid palette adds a row where the mouse clicks.
  EmptySite();
  Doc->m_noFlowDefined = Doc->m_noFlowComplete = 0;
  for (auto &Cells : Doc->m_boundaryConc)
    Cells.clear();
  Messages.clear();
  Command(32793);
  EXPECT_TRUE(Messages.empty());
  const size_t Rows = Doc->m_rowLineY1.size();
  Command(32779);
  const auto [X, Y] = Cell(3, 3);
  Move(X, Y);
  Driver(Frame->m_hWnd).Screenshot("pluvex-edit-add-row");
  // Results of the grid before (as a flow run leaves them) and nothing to
  // save: the new row is a change to save, and the results are stale.
  Doc->m_needRepaint = Doc->m_needRepaint2 = Doc->m_needRepaint3 = 1;
  Doc->SetModifiedFlag(false);
  Click(X, Y);
  ASSERT_EQ(Doc->m_rowLineY1.size(), Rows + 1);
  EXPECT_TRUE(std::is_sorted(Doc->m_rowLineY1.begin(), Doc->m_rowLineY1.end()));
  EXPECT_TRUE(Doc->IsModified());
  EXPECT_EQ(Doc->m_needRepaint, 0);
  EXPECT_EQ(Doc->m_needRepaint2, 0);
  Command(32781);
  Move(X, Y + 1);
  Click(X, Y + 1);
  EXPECT_EQ(Doc->m_rowLineY1.size(), Rows);
}

// Edit Grid > Numeric grid edit > Finished: the grid palette closes, the
// coordinates palette shows, the map is in edit mode 1 and a click on it
// no longer adds a row.
TEST_F(SiteEditingTest, NumericGridEditFinishesIntoTheCoordinatesPalette) {
  EmptySite();
  Doc->m_noFlowDefined = Doc->m_noFlowComplete = 0;
  for (auto &Cells : Doc->m_boundaryConc)
    Cells.clear();
  Command(32793);
  Command(32779);
  const win::HWND Grid = Frame->m_palettes[PaletteGrid].m_hWnd;
  ASSERT_TRUE(win::IsWindowVisible(Grid));
  Session.OnModal([](Driver &D) {
    EXPECT_EQ(D.Caption(), "Row / Column numeric editting");
    D.Click(win::IDOK);
  });
  Command(ID_NUMERIC_GRID_EDIT);
  EXPECT_FALSE(win::IsWindowVisible(Grid));
  EXPECT_TRUE(win::IsWindowVisible(Frame->m_palettes[PaletteCoordinates].m_hWnd));
  EXPECT_EQ(View->m_edit.paletteOpen[PaletteCoordinates], 1);
  EXPECT_EQ(View->m_edit.paletteOpen[PaletteGrid], 0);
  EXPECT_EQ(Doc->m_editMode, 1);
  EXPECT_EQ(View->m_edit.subMode, ModeNone);
  EXPECT_TRUE(Doc->IsModified());
  const size_t Rows = Doc->m_rowLineY1.size();
  ClickCell(3, 3);
  EXPECT_EQ(Doc->m_rowLineY1.size(), Rows);
}

// A row or a column removed by a double click in the numeric grid editor
// leaves the map at once, while the dialog is still open: the map then is
// what Redraw All draws.
TEST_F(SiteEditingTest, NumericGridEditRemovesLinesFromTheMapAtOnce) {
  EmptySite();
  Doc->m_noFlowDefined = Doc->m_noFlowComplete = 0;
  for (auto &Cells : Doc->m_boundaryConc)
    Cells.clear();
  Command(32793);
  Command(32779);
  auto Picture = [&] {
    win::PumpPending();
    win::POINT Origin;
    auto Surface = win::GetWindowSurface(View->m_hWnd, &Origin);
    win::RECT Client;
    View->GetClientRect(&Client);
    std::vector<gdi::COLORREF> Pixels;
    for (int Y = 0; Y < Client.bottom; ++Y)
      for (int X = 0; X < Client.right; ++X)
        Pixels.push_back(Surface->Pixel(Origin.x + X, Origin.y + Y));
    return Pixels;
  };
  auto RedrawAll = [&] {
    View->Invalidate(true);
    return Picture();
  };
  const size_t Rows = Doc->m_rowLineY1.size(), Columns = Doc->m_colLineX1.size();
  struct {
    const char *Name;
    int List; // the editor's list of interior lines
  } const Lists[] = {{"row", 1052}, {"column", 1050}};
  Session.OnModal([&](Driver &D) {
    for (const auto &L : Lists) {
      SCOPED_TRACE(L.Name);
      const std::vector<gdi::COLORREF> Before = RedrawAll();
      D.SelectEntry(L.List, 3, true);
      const std::vector<gdi::COLORREF> Shown = Picture();
      EXPECT_TRUE(Shown != Before) << "the line is still on the map";
      EXPECT_TRUE(Shown == RedrawAll()) << "the map is not what Redraw All draws";
    }
    D.Click(win::IDOK);
  });
  Command(ID_NUMERIC_GRID_EDIT);
  EXPECT_EQ(Doc->m_rowLineY1.size(), Rows - 1);
  EXPECT_EQ(Doc->m_colLineX1.size(), Columns - 1);
}

// A river changed by its data dialog, or dragged by a point, is drawn again
// over the grid lines around its cells and 100 logical units more, not
// over the whole map.
TEST_F(SiteEditingTest, AChangedRiverRepaintsItsOwnArea) {
  EmptySite();
  Doc->m_needRepaint = 0; // no current flow results to repaint for
  CSiteFeature &River = DrawRiver({{4, 5}, {4, 8}, {6, 8}});
  // The device rectangle of the logical one (left, top, right, bottom).
  auto DeviceRect = [&](int Left, int Top, int Right, int Bottom) {
    const gdi::HDC Dc = win::GetDC(View->m_hWnd);
    afx::CDC Prepared;
    Prepared.Attach(Dc);
    View->OnPrepareDC(&Prepared);
    gdi::POINT P[2] = {{Left, Top}, {Right, Bottom}};
    gdi::LPtoDP(Dc, P, 2);
    Prepared.Detach();
    win::ReleaseDC(View->m_hWnd, Dc);
    return win::RECT{std::min(P[0].x, P[1].x), std::min(P[0].y, P[1].y), std::max(P[0].x, P[1].x),
                     std::max(P[0].y, P[1].y)};
  };
  auto Updated = [&] {
    win::RECT R{};
    win::GetUpdateRect(View->m_hWnd, &R, false);
    return R;
  };
  auto Area = [&](int Row0, int Row1, int Col0, int Col1) {
    return DeviceRect(Doc->m_colLineLX1[size_t(Col0 - 1)] - 100,
                      Doc->m_rowLineLY1[size_t(Row1)] + 100, Doc->m_colLineLX1[size_t(Col1)] + 100,
                      Doc->m_rowLineLY1[size_t(Row0 - 1)] - 100);
  };
  win::PumpPending();
  win::ValidateRect(View->m_hWnd, nullptr);
  invalidateFeatureRect(Doc->m_pView, *Doc, River);
  const win::RECT Own = Area(4, 6, 5, 8);
  win::RECT Got = Updated();
  EXPECT_EQ(std::tuple(Got.left, Got.top, Got.right, Got.bottom),
            std::tuple(Own.left, Own.top, Own.right, Own.bottom));

  // Its last point dragged two rows up: the area before and after.
  Command(32873);
  const auto [MX, MY] = Cell(6, 8);
  Move(MX, MY);
  Click(MX, MY);
  ASSERT_EQ(View->m_edit.dragState, 2);
  win::PumpPending();
  win::ValidateRect(View->m_hWnd, nullptr);
  const win::POINT To = Device(Cell(8, 8).first, Cell(8, 8).second);
  win::SendMessage(View->m_hWnd, win::WM_MOUSEMOVE, 0,
                   win::MAKELPARAM(static_cast<unsigned>(To.x), static_cast<unsigned>(To.y)));
  EXPECT_EQ(River.rowSegmentPt.back(), 8);
  const win::RECT Before = Area(4, 6, 5, 8), After = Area(4, 8, 5, 8);
  Got = Updated();
  EXPECT_EQ(std::tuple(Got.left, Got.top, Got.right, Got.bottom),
            std::tuple(std::min(Before.left, After.left), std::min(Before.top, After.top),
                       std::max(Before.right, After.right), std::max(Before.bottom, After.bottom)));
}

TEST_F(SiteEditingTest, PlumePaletteIndicatorStartsNoRiver) {
  Command(32982);
  const size_t Features = Doc->m_featureList.size();
  Command(1008); // the centre-line picture of the plume palette
  EXPECT_EQ(Doc->m_featureList.size(), Features);
  EXPECT_NE(View->m_edit.subMode, ModeDrawFeature);
}

// The zoom box, then the scrolling keys as the display delivers them, to
// the window with the keyboard focus: the map has it from the start and
// takes it back when clicked. Each key moves the zoomed window its way.
TEST_F(SiteEditingTest, ZoomBoxAndScrollKeys) {
  EXPECT_EQ(win::GetFocus(), View->m_hWnd);
  Command(ID_ZOOM_INTO_GRID);
  const auto [X0, Y0] = Cell(2, 2);
  // A box 9 logical units wide is refused.
  const double Unit = 1 / Doc->m_viewTransform[0][2];
  Move(X0, Y0);
  Send(win::WM_LBUTTONDOWN, X0, Y0);
  Move(X0 + 9 * Unit, Y0 + 500);
  Send(win::WM_LBUTTONUP, X0 + 9 * Unit, Y0 + 500);
  ASSERT_EQ(Messages.size(), 1u);
  EXPECT_EQ(Messages[0].substr(0, 42), "Zoom box too small.  Zoom request ignored.");
  // A proper box in the middle of the grid zooms, whatever had the focus.
  win::SetFocus(Frame->m_palettes[PaletteCoordinates].m_hWnd);
  const auto [X1, Y1] = Cell(8, 8);
  const auto [X2, Y2] = Cell(13, 13);
  Move(X1, Y1);
  Send(win::WM_LBUTTONDOWN, X1, Y1);
  Move(X2, Y2);
  Send(win::WM_LBUTTONUP, X2, Y2);
  EXPECT_EQ(Messages.size(), 1u);
  EXPECT_EQ(win::GetFocus(), View->m_hWnd);
  const auto &E = Doc->m_viewExtent;
  EXPECT_LT(E[1][2] - E[0][2], E[1][0] - E[0][0]);
  struct KeyCase {
    unsigned Key;
    const char *Name;
    double DX, DY; // steps of the window's move: right, up
  };
  const double SX = (E[1][2] - E[0][2]) / Doc->m_tickCountX;
  const double SY = (E[3][2] - E[2][2]) / Doc->m_tickCountY;
  const KeyCase Keys[] = {{win::VK_RIGHT, "Right", 1, 0},     {win::VK_LEFT, "Left", -1, 0},
                          {win::VK_DOWN, "Down", 0, -1},      {win::VK_UP, "Up", 0, 1},
                          {win::VK_NEXT, "Page Down", 0, -5}, {win::VK_PRIOR, "Page Up", 0, 5},
                          {win::VK_HOME, "Home", 5, 0},       {win::VK_END, "End", -5, 0}};
  for (const KeyCase &K : Keys) {
    SCOPED_TRACE(K.Name);
    const double Left = E[0][2], Bottom = E[2][2];
    const double Width = E[1][2] - Left, Height = E[3][2] - Bottom;
    win::PostMessage(win::GetFocus(), win::WM_KEYDOWN, K.Key, 1);
    win::PumpPending();
    // Clamped at the full view's edges, the width kept.
    EXPECT_DOUBLE_EQ(E[0][2], std::clamp(Left + K.DX * SX, E[0][0], E[1][0] - Width));
    EXPECT_DOUBLE_EQ(E[2][2], std::clamp(Bottom + K.DY * SY, E[2][0], E[3][0] - Height));
    EXPECT_DOUBLE_EQ(E[1][2] - E[0][2], Width);
  }
  win::PostMessage(View->m_hWnd, win::WM_HSCROLL, win::MAKEWPARAM(win::SB_THUMBTRACK, 99), 0);
  win::PumpPending();
  EXPECT_DOUBLE_EQ(E[1][2], E[1][0]);
  Driver(Frame->m_hWnd).Screenshot("pluvex-edit-zoomed");
}

// The view's scroll bars are up exactly while the map is zoomed: a zoom box
// brings them, and a new project (File New with its defaults) or a project
// opened again shows the map at full scale without them; File Close leaves
// no map and no scroll bars.
TEST_F(SiteEditingTest, ScrollBarsLeaveWithTheZoom) {
  auto BarsShown = [&] {
    int Shown = 0;
    for (int Bar : {win::SB_HORZ, win::SB_VERT}) {
      int Min = 0, Max = 0;
      win::GetScrollRange(View->m_hWnd, Bar, &Min, &Max);
      Shown += Max > Min;
    }
    const auto Style = win::GetWindowLongPtr(View->m_hWnd, win::GWL_STYLE);
    EXPECT_EQ(Shown == 2, (Style & win::WS_HSCROLL) && (Style & win::WS_VSCROLL));
    return Shown;
  };
  auto Zoom = [&] {
    Command(ID_ZOOM_INTO_GRID);
    const auto [X1, Y1] = Cell(8, 8);
    const auto [X2, Y2] = Cell(13, 13);
    Move(X1, Y1);
    Send(win::WM_LBUTTONDOWN, X1, Y1);
    Move(X2, Y2);
    Send(win::WM_LBUTTONUP, X2, Y2);
    win::PumpPending();
    ASSERT_EQ(BarsShown(), 2) << "the zoomed map has no scroll bars";
  };
  struct Case {
    const char *Name;
    std::function<void()> Leave;
  };
  const Case Cases[] = {
      {"File New", [&] { NewProjectWithDefaults(); }},
      {"File Open",
       [&] {
         Doc->SetModifiedFlag(false);
         DialogChoices = {Site + "/site1.pvx"};
         EXPECT_TRUE(win::ChooseMenuCommand(Frame->m_hWnd, afx::ID_FILE_OPEN));
       }},
      {"File Close", [&] { EXPECT_TRUE(win::ChooseMenuCommand(Frame->m_hWnd, 32805)); }},
  };
  for (const Case &C : Cases) {
    SCOPED_TRACE(C.Name);
    if (Doc->m_colLineX1.size() != 21) {
      Doc->SetModifiedFlag(false);
      DialogChoices = {Site + "/site1.pvx"};
      ASSERT_TRUE(win::ChooseMenuCommand(Frame->m_hWnd, afx::ID_FILE_OPEN));
    }
    Zoom();
    C.Leave();
    win::PumpPending();
    const auto &E = Doc->m_viewExtent;
    if (View->gridExists()) {
      EXPECT_DOUBLE_EQ(E[1][2] - E[0][2], E[1][0] - E[0][0]) << "the map is still zoomed";
    }
    EXPECT_EQ(BarsShown(), 0);
  }
  Driver(Frame->m_hWnd).Screenshot("pluvex-edit-unzoomed");
}

// Dragging the zoom box draws it inverted: each move takes the last box
// away before the new one is drawn, and releasing the button leaves none.
TEST_F(SiteEditingTest, ZoomBoxLeavesNoTrail) {
  Command(ID_ZOOM_INTO_GRID);
  win::PumpPending();
  win::POINT Origin;
  auto Picture = [&] {
    auto Surface = win::GetWindowSurface(View->m_hWnd, &Origin);
    win::RECT Client;
    View->GetClientRect(&Client);
    std::vector<gdi::COLORREF> Pixels;
    for (int Y = 0; Y < Client.bottom; ++Y)
      for (int X = 0; X < Client.right; ++X)
        Pixels.push_back(Surface->Pixel(Origin.x + X, Origin.y + Y));
    return Pixels;
  };
  const std::vector<gdi::COLORREF> Before = Picture();
  const auto [X0, Y0] = Cell(3, 3);
  // A box released too small to zoom leaves the map as it was.
  Move(X0, Y0);
  Send(win::WM_LBUTTONDOWN, X0, Y0);
  Move(X0 + 1, Y0);
  Send(win::WM_LBUTTONUP, X0 + 1, Y0);
  ASSERT_EQ(Messages.size(), 1u);
  EXPECT_EQ(Picture(), Before);

  Move(X0, Y0);
  Send(win::WM_LBUTTONDOWN, X0, Y0);
  for (int Step : {12, 9, 6}) {
    const auto [X, Y] = Cell(Step, Step);
    Move(X, Y);
  }
  // Only the last box differs from the map: its outline is far shorter
  // than the three boxes together.
  const std::vector<gdi::COLORREF> Dragging = Picture();
  size_t Changed = 0;
  for (size_t i = 0; i < Before.size(); ++i)
    Changed += Dragging[i] != Before[i];
  const auto [X6, Y6] = Cell(6, 6);
  const win::POINT A = Device(X0, Y0), B = Device(X6, Y6);
  const size_t Outline = size_t(2 * (std::abs(B.x - A.x) + std::abs(B.y - A.y)) + 4);
  EXPECT_GT(Changed, Outline / 2);
  EXPECT_LE(Changed, Outline);
  Driver(Frame->m_hWnd).Screenshot("pluvex-edit-zoom-drag");
}

TEST_F(SiteEditingTest, DrillSquareCentresOnTheAnchor) {
  Command(ID_DRILL_INTO_GRID);
  const auto [X, Y] = Cell(10, 10);
  const double Unit = 1 / Doc->m_viewTransform[0][2];
  Move(X, Y);
  Send(win::WM_LBUTTONDOWN, X, Y);
  Move(X + 100 * Unit, Y);
  const int32_t AX = View->m_zoomMarks.anchorX, AY = View->m_zoomMarks.anchorY;
  const int32_t Half = View->m_zoomMarks.cornerX - AX;
  EXPECT_NEAR(Half, 100, 1);
  EXPECT_EQ(View->m_edit.drillSquare[0], AX - Half);
  EXPECT_EQ(View->m_edit.drillSquare[1], AY + Half);
  EXPECT_EQ(View->m_edit.drillSquare[2], AX + Half);
  EXPECT_EQ(View->m_edit.drillSquare[3], AY - Half);
  Send(win::WM_LBUTTONUP, X + 100 * Unit, Y);
  EXPECT_TRUE(Messages.empty());
  EXPECT_NEAR(Doc->m_viewExtent[0][2] + Doc->m_viewExtent[1][2], 2 * X, 200);
  // Closing a palette keeps the zoom of the window shown.
  Command(32794);
  Command(32892);
  EXPECT_EQ(View->m_zoomActive, 1);
  Command(ID_RESET_ZOOM);
  Command(32794);
  Command(32892);
  EXPECT_EQ(View->m_zoomActive, 0);
}

TEST_F(SiteEditingTest, DrawnSessionIsSavedReopenedAndAnalysed) {
  EmptySite();
  // Two wells.
  Command(32794);
  Command(32784);
  ClickCell(4, 4);
  ClickCell(15, 16);
  // A river along column 10 and a lake, drawn point by point.
  Command(32893);
  Command(1008);
  ClickCell(2, 10);
  ClickCell(10, 10);
  ClickCell(18, 11, false);
  Command(32894);
  Command(32863);
  ClickCell(3, 14);
  ClickCell(3, 18);
  ClickCell(7, 17);
  ClickCell(3, 14);
  // A left plume line.
  Command(32982);
  Command(32917);
  ClickCell(12, 3);
  ClickCell(12, 7, false);
  EXPECT_TRUE(Messages.empty()) << Messages.front();
  ASSERT_EQ(Doc->m_featureList.size(), 3u);
  ASSERT_EQ(Doc->m_wellList.size(), 2u);
  auto Feature = Doc->m_featureList.begin();
  CSiteFeature &River = *Feature++;
  CSiteFeature &Lake = *Feature++;
  CSiteFeature &Plume = *Feature;
  EXPECT_EQ(River.kind, FeatureRiver);
  EXPECT_EQ(River.xSegmentPt.size(), 3u);
  EXPECT_EQ(River.rowPerimeter.size(), 18u);
  EXPECT_EQ(Lake.kind, FeatureLake);
  EXPECT_EQ(Lake.xSegmentPt.size(), 4u);
  EXPECT_EQ(Plume.kind, FeatureLeftPlume);
  EXPECT_EQ(PaletteText(PalettePlume, 32917), "Delete Left Plume");
  Driver(Frame->m_hWnd).Screenshot("pluvex-edit-session");
  // The values the data dialogs take.
  River.goodData.assign(3, 1);
  River.pointConductance = {5, 5, 5};
  River.pointStage = {95, 94, 93};
  Lake.value1 = 96;
  Lake.value2 = 5;
  const std::string Saved = Site + "/drawn.pvx";
  ASSERT_TRUE(Doc->OnSaveDocument(Saved));
  ASSERT_TRUE(Doc->OnOpenDocument(Saved));
  ASSERT_EQ(Doc->m_featureList.size(), 3u);
  EXPECT_EQ(Doc->m_wellList.size(), 2u);
  EXPECT_EQ(Doc->m_featureList.front().rowPerimeter.size(), 18u);

  fs::remove(Site + "/HEAD.PLT");
  Answers = {afx::IDNO, afx::IDNO, afx::IDNO};
  Session.OnModal([](Driver &D) {
    EXPECT_EQ(D.Caption(), "Analyse");
    D.Click(IDC_START_ANALYSIS);
    D.Click(win::IDOK);
  });
  EXPECT_TRUE(win::ChooseMenuCommand(Frame->m_hWnd, ID_ANALYZE_FLOW));
  EXPECT_TRUE(fs::exists(Site + "/HEAD.PLT"));
  EXPECT_EQ(Doc->m_needRepaint, 1);
}

TEST_F(SiteEditingTest, PlumePaletteFollowsTheOptionAndTheSide) {
  EmptySite();
  Doc->m_transportOption = 3;
  // A left line for each species of the option.
  for (int Species : {1, 2}) {
    CSiteFeature Line;
    Line.kind = FeatureLeftPlume;
    Line.complete = 1;
    Line.option = 3;
    Line.species = Species;
    Line.xSegmentPt = {100, 500};
    Line.ySegmentPt = {100, 100};
    Doc->m_featureList.push_back(Line);
  }
  Command(32982);
  Driver Palette(Frame->m_palettes[PalettePlume].m_hWnd);
  EXPECT_EQ(Palette.Text(1304), "Option 3 Plume Generator");
  for (int Id : {1372, 1371, 1374, 1375})
    EXPECT_FALSE(Palette.Visible(Id)) << Id;
  EXPECT_TRUE(Palette.Visible(1373));
  EXPECT_EQ(Palette.Selection(1373), 0);
  EXPECT_EQ(Palette.Text(32917), "Delete Left Boundary");
  EXPECT_TRUE(Palette.Visible(32918));
  Command(32917);
  EXPECT_EQ(Palette.Text(32917), "Add Left Boundary");
  ASSERT_EQ(Doc->m_featureList.size(), 1u);
  EXPECT_EQ(Doc->m_featureList.front().species, 2);
  Command(1266);
  EXPECT_EQ(Palette.Text(32917), "Add Right Boundary");
  EXPECT_EQ(Palette.Text(1270), "Edit Right Boundary Points");
  EXPECT_FALSE(Palette.Visible(32918));
  EXPECT_TRUE(Palette.Visible(1009));
  EXPECT_FALSE(Palette.Visible(1012));
  // No Surfer plume to delete.
  Command(1617);
  ASSERT_FALSE(Messages.empty());
  EXPECT_EQ(Messages.back(), "Surfer file plume does not exist.");
  EXPECT_EQ(Doc->m_featureList.size(), 1u);
}

// Options > Turn Plume Lines On/Off... and the plume palette's Show/Activate
// button open the activation dialog; each click switches a plume at once,
// so Cancel keeps what was switched.
TEST_F(SiteEditingTest, PlumesAreSwitchedFromTheMenuAndThePalette) {
  Doc->m_plumeActivate[0][0] = 1;
  Doc->m_plumeActivate[1][2] = 1;
  std::string Caption;
  bool Shown = false;
  Session.OnModal([&](Driver &D) {
    Caption = D.Caption();
    Shown = D.Checked(1468);
    D.Click(1468);
    D.Click(win::IDCANCEL);
  });
  EXPECT_TRUE(win::ChooseMenuCommand(Frame->m_hWnd, 32967));
  EXPECT_EQ(Caption, "Select plume ACTIVATE and DISPLAY Options");
  EXPECT_TRUE(Shown);
  EXPECT_EQ(Doc->m_plumeActivate[0][0], 0);

  Command(32982); // the plume palette
  Session.OnModal([&](Driver &D) {
    Shown = D.Checked(1468);
    D.Click(1468);
    D.Click(1482); // option 2, DCE
    D.Click(win::IDOK);
  });
  Driver(Frame->m_palettes[PalettePlume].m_hWnd).Click(32967);
  EXPECT_FALSE(Shown);
  EXPECT_EQ(Doc->m_plumeActivate[0][0], 1);
  EXPECT_EQ(Doc->m_plumeActivate[1][2], 0);
}

TEST_F(SiteEditingTest, NoFlowRegionIsDrawnFromThePalette) {
  EmptySite();
  Doc->m_refHeadOn = 0;
  Doc->m_noFlowDefined = Doc->m_noFlowComplete = 0;
  Command(32811);
  EXPECT_EQ(PaletteText(PaletteNoFlow, 32844), "Add Boundary Line");
  EXPECT_EQ(PaletteText(PaletteNoFlow, 32843), "Add Inactive Point");
  Command(32844);
  ClickCell(5, 2);
  ClickCell(5, 18, false);
  EXPECT_EQ(Doc->m_noFlowDefined, 2);
  EXPECT_EQ(PaletteText(PaletteNoFlow, 32844), "Delete Boundary Line");
  Command(32843);
  ClickCell(2, 10);
  EXPECT_TRUE(Messages.empty()) << Messages.front();
  EXPECT_EQ(Doc->m_noFlowComplete, 1);
  EXPECT_EQ(PaletteText(PaletteNoFlow, 32843), "Delete Inactive Point");
  EXPECT_TRUE(fs::exists(ProjectDirectory + "/INACT.DAT"));
  EXPECT_FALSE(Doc->m_inactiveRow.empty());
  Driver(Frame->m_hWnd).Screenshot("pluvex-edit-noflow");
  // A cell of the region takes no well.
  Command(32794);
  Command(32784);
  ClickCell(2, 3);
  EXPECT_TRUE(Doc->m_wellList.empty());
  ClickCell(15, 3);
  EXPECT_EQ(Doc->m_wellList.size(), 1u);
  // The line button deletes the line and starts a new one.
  Command(32811);
  Command(32844);
  EXPECT_EQ(Doc->m_noFlowDefined, 0);
  EXPECT_EQ(PaletteText(PaletteNoFlow, 32844), "Add Boundary Line");
  EXPECT_EQ(View->m_edit.subMode, ModeBoundaryLine);
}

// A new grid extent moves the ends of the drawn no-flow line to where the
// line, extended, meets the new grid's edge.
TEST_F(SiteEditingTest, NoFlowLineEndsFollowANewGridExtent) {
  EmptySite();
  Doc->m_refHeadOn = 0;
  Doc->m_noFlowDefined = Doc->m_noFlowComplete = 0;
  Command(32811);
  Command(32844);
  ClickCell(5, 2);
  ClickCell(6, 18, false);
  Command(32843);
  ClickCell(2, 10);
  ASSERT_EQ(Doc->m_noFlowComplete, 1);
  const double StartX = Doc->m_gridStartX, StopX = std::round(Doc->m_gridStopX) + 500;
  Answers = {afx::IDYES};
  Session.OnModal([&](Driver &D) {
    EXPECT_EQ(D.Caption(), "Grid specification");
    D.Type(1005, std::to_string(static_cast<int>(StopX)));
    D.Click(1211);
  });
  Command(32907);
  ASSERT_DOUBLE_EQ(Doc->m_gridStopX, StopX);
  // The line is nearly level, so it meets the grid's left and right edges.
  auto LineY = [&](double X) {
    return Doc->m_noFlowY1 + (Doc->m_noFlowY2 - Doc->m_noFlowY1) * (X - Doc->m_noFlowX1) /
                                 (Doc->m_noFlowX2 - Doc->m_noFlowX1);
  };
  EXPECT_NEAR(Doc->m_noFlowEnds[0], StartX, 1e-6);
  EXPECT_NEAR(Doc->m_noFlowEnds[1], LineY(StartX), 1e-6);
  EXPECT_NEAR(Doc->m_noFlowEnds[2], StopX, 1e-6);
  EXPECT_NEAR(Doc->m_noFlowEnds[3], LineY(StopX), 1e-6);
  EXPECT_EQ(Doc->m_noFlowEndsLogical[2], worldToLogical(*Doc, StopX, 0));
}

// The lines of Reports > All...
std::vector<std::string> AllReportLines(win::testing::HeadlessSession &Session, CMainFrame &Frame) {
  std::vector<std::string> Lines;
  Session.OnModal([&](Driver &D) {
    Lines = D.Entries(IDC_REPORT_LIST);
    D.Click(win::IDOK);
  });
  EXPECT_TRUE(win::ChooseMenuCommand(Frame.m_hWnd, 32831));
  return Lines;
}

// The no-flow region in the report: its line, inactive point and angle,
// which is also the flow direction.
void ExpectNoFlowRegionReported(const std::vector<std::string> &Lines) {
  auto Has = [&](const std::string &Start) {
    return std::any_of(Lines.begin(), Lines.end(),
                       [&](const std::string &L) { return L.rfind(Start, 0) == 0; });
  };
  EXPECT_FALSE(Has("No Noflow data specified"));
  EXPECT_TRUE(Has("No. NO-FLOW BOUNDARIES = 1"));
  EXPECT_TRUE(Has("THETD         = 45.0 degrees"));
  EXPECT_FALSE(Has("THETD         = 10.0 degrees"));
  const auto Header = std::find(Lines.begin(), Lines.end(),
                                "X1(feet)  Y1(feet)  X2(feet)  Y2(feet)  Xinact(feet)  "
                                "Yinact(feet)  Angle(Deg.) ");
  ASSERT_NE(Header, Lines.end()) << testing::PrintToString(Lines);
  ASSERT_NE(Header + 1, Lines.end());
  EXPECT_EQ(Header[1], "151.0     151.0     1751.0    1751.0    249.0         1650.0        45.0 ");
}

// Reports > All... lists the region drawn and accepted on the map, and
// again once the project was saved and opened with File > Open, before
// any analysis; the program started on the saved project shows the
// region's cells.
TEST_F(SiteEditingTest, AllReportsListTheNoFlowRegionDrawnOnTheMap) {
  EmptySite();
  Doc->m_refHeadOn = 0;
  Doc->m_noFlowDefined = Doc->m_noFlowComplete = 0;
  Doc->m_gradient = 0.001;
  Doc->m_flowDirection = 10;
  Command(32811);
  Command(32844);
  ClickCell(2, 2);
  ClickCell(18, 18, false);
  Command(32843);
  ClickCell(17, 3);
  ASSERT_EQ(Doc->m_noFlowComplete, 1);
  ASSERT_TRUE(Messages.empty()) << Messages.front();
  const std::vector<int32_t> RegionRows = Doc->m_inactiveRow;
  ASSERT_FALSE(RegionRows.empty());
  {
    SCOPED_TRACE("drawn");
    ExpectNoFlowRegionReported(AllReportLines(Session, *Frame));
  }
  const std::string Saved = Site + "/noflow.pvx";
  ASSERT_TRUE(Doc->OnSaveDocument(Saved));
  Answers = {afx::IDNO}; // the open project is not saved again
  DialogChoices = {Saved};
  EXPECT_TRUE(win::ChooseMenuCommand(Frame->m_hWnd, afx::ID_FILE_OPEN));
  ASSERT_EQ(Doc->m_projectPathName, Saved);
  {
    SCOPED_TRACE("reopened");
    ExpectNoFlowRegionReported(AllReportLines(Session, *Frame));
  }
  App.reset();
  ASSERT_TRUE(Start({Saved}));
  win::PumpPending();
  EXPECT_EQ(App->document()->m_inactiveRow, RegionRows);
}

TEST_F(SiteEditingTest, NoFlowRegionOverARiverIsRefusedAfterItsProgress) {
  os::UseManualClock(true); // the progress dialog's closing pause
  EmptySite();
  Doc->m_refHeadOn = 0;
  Doc->m_noFlowDefined = Doc->m_noFlowComplete = 0;
  Command(32893);
  Command(1008);
  ClickCell(3, 2);
  ClickCell(8, 2, false);
  Command(32811);
  Command(32843);
  ClickCell(2, 10);
  Command(32844);
  ClickCell(5, 1);
  ClickCell(5, 18, false);
  os::UseManualClock(false);
  ASSERT_EQ(Messages.size(), 1u);
  // The river's first cell lies inside the region below the line.
  EXPECT_EQ(Messages[0], "No Flow boundary internal region includes row 3, col 2 of River.\r\n\r\n"
                         "No Flow boundary ignored.\r\n\r\nChoose non conflicting No Flow region.");
  EXPECT_EQ(Doc->m_noFlowDefined, 0);
  EXPECT_EQ(Doc->m_noFlowComplete, 0);
  EXPECT_EQ(PaletteText(PaletteNoFlow, 32843), "Add Inactive Point");
}

TEST_F(SiteEditingTest, TransportRatesShowInTheRateUnitAndStoreBack) {
  Doc->m_timeUnit = 4; // years: rates per year
  setUnitLabelsAndFactors(*Doc);
  Doc->m_transportOption = 1;
  Doc->m_sorptionMass[0] = 0.01; // per day
  Doc->m_sorptionModel[0] = 1;   // two-site: the rate is used
  Doc->SetModifiedFlag(false);
  auto Sorption = [](Driver &Sheet) {
    afx::testing::ClickTab(Sheet, 1);
    for (win::HWND Child = win::GetWindow(Sheet.Window(), win::GW_CHILD); Child;
         Child = win::GetWindow(Child, win::GW_HWNDNEXT))
      if (win::IsWindowVisible(Child) && win::GetClassName(Child) == "#32770")
        return Driver(Child);
    return Driver(Sheet.Window());
  };
  Session.OnModal([&](Driver &Sheet) {
    Driver Page = Sorption(Sheet);
    EXPECT_EQ(Page.Text(IDC_MASS_TRANSFER_RATE), "3.65");
    Page.Type(IDC_MASS_TRANSFER_RATE, "7.3");
    Sheet.Click(win::IDCANCEL);
  });
  Command(32934);
  EXPECT_EQ(Doc->m_sorptionMass[0], 0.01);
  EXPECT_FALSE(Doc->IsModified());
  Session.OnModal([&](Driver &Sheet) {
    Sorption(Sheet);
    Sheet.Click(win::IDOK);
  });
  Command(32934);
  EXPECT_NEAR(Doc->m_sorptionMass[0], 0.01, 1e-9);
  EXPECT_TRUE(Doc->IsModified());
}

TEST_F(SiteEditingTest, GridParametersAskBeforeTheRefinementIsLost) {
  const auto Rows = Doc->m_rowLineY1;
  Doc->SetModifiedFlag(false);
  Answers = {afx::IDNO};
  Command(32907);
  ASSERT_EQ(Messages.size(), 1u);
  EXPECT_EQ(Messages[0], "All grid refining (rows and columns added and deleted) will be "
                         "lost.\r\nContinue anyway???");
  EXPECT_EQ(Doc->m_rowLineY1, Rows);
  EXPECT_FALSE(Doc->IsModified());
}

// New grid parameters rebuild the grid: every well and river takes its cell
// of the new grid, which the flow report lists.
TEST_F(SiteEditingTest, GridParametersMoveEverySiteItemToItsNewCell) {
  EmptySite();
  Command(32794);
  Command(32784);
  ClickCell(5, 13);
  ASSERT_EQ(Doc->m_wellList.size(), 1u);
  const CWellRecord &Well = Doc->m_wellList.front();
  ASSERT_EQ(Well.col, 13);
  Command(32893);
  Command(1008);
  ClickCell(15, 4);
  ClickCell(15, 16, false);
  ASSERT_EQ(Doc->m_featureList.size(), 1u);
  CSiteFeature &Drawn = Doc->m_featureList.front();
  Drawn.goodData.assign(2, 1);
  Drawn.pointConductance = {5, 5};
  Drawn.pointStage = {95, 94};
  const double X = Well.x;
  Answers = {afx::IDYES};
  Session.OnModal([](Driver &D) {
    EXPECT_EQ(D.Caption(), "Grid specification");
    D.Type(1003, "10");
    D.Click(1211);
  });
  Command(32907);
  ASSERT_EQ(Doc->m_colLineX1.size(), 11u);
  // The cell of the new grid that holds the well's position.
  const auto Upper = std::upper_bound(Doc->m_colLineX1.begin(), Doc->m_colLineX1.end(), X);
  const int Col = static_cast<int>(Upper - Doc->m_colLineX1.begin());
  EXPECT_EQ(Col, 7);
  EXPECT_EQ(Well.col, Col);
  EXPECT_EQ(Well.row, 5);
  const CSiteFeature &River = Doc->m_featureList.front();
  ASSERT_FALSE(River.colSegmentPt.empty());
  EXPECT_EQ(River.colSegmentPt.front(), 2);
  for (int32_t C : River.colPerimeter)
    EXPECT_LE(C, 10);

  Messages.clear();
  std::vector<std::string> Lines;
  Session.OnModal([&](Driver &D) {
    Lines = D.Entries(IDC_REPORT_LIST);
    D.Click(win::IDOK);
  });
  EXPECT_TRUE(win::ChooseMenuCommand(Frame->m_hWnd, 32829));
  EXPECT_TRUE(Messages.empty()) << testing::PrintToString(Messages);
  const auto Header = std::find_if(Lines.begin(), Lines.end(),
                                   [](const std::string &L) { return L.rfind("RWELL(", 0) == 0; });
  ASSERT_NE(Header, Lines.end());
  ASSERT_NE(Header + 1, Lines.end());
  EXPECT_EQ(Header[1], "0.10           200.00         7    5    1249.00   451.00 ");
}

TEST_F(SiteEditingTest, ReferenceHeadIsDroppedAndPlacedAgain) {
  Doc->m_refHeadOn = 1;
  Command(1256);
  EXPECT_EQ(Doc->m_refHeadOn, 0);
  EXPECT_EQ(View->m_edit.subMode, ModeReferenceHead);
  EXPECT_EQ(PaletteText(PaletteReferenceHead, 1256), "Add Reference Head");
  Session.OnModal([](Driver &D) { D.Click(1211); }); // OK
  const auto [X, Y] = Cell(6, 6);
  Click(X, Y);
  EXPECT_EQ(Doc->m_refHeadOn, 1);
  EXPECT_NEAR(Doc->m_refHeadX, X, 5);
  EXPECT_EQ(PaletteText(PaletteReferenceHead, 1256), "Delete Reference Head");
}

TEST_F(SiteEditingTest, RiverPointsAreMovedAndRemovedWithTheMouse) {
  EmptySite();
  CSiteFeature &River = DrawRiver({{2, 3}, {2, 8}, {2, 13}});
  ASSERT_EQ(River.xSegmentPt.size(), 3u);
  // Move the middle point up four rows.
  Command(32873);
  const auto [MX, MY] = Cell(2, 8);
  Move(MX, MY);
  EXPECT_EQ(View->m_edit.dragState, 1);
  Click(MX, MY);
  EXPECT_EQ(View->m_edit.dragState, 2);
  const auto [TX, TY] = Cell(6, 8);
  Move(TX, TY);
  Click(TX, TY, false);
  EXPECT_NEAR(River.ySegmentPt[1], TY, 5);
  EXPECT_EQ(River.rowSegmentPt[1], 6);
  EXPECT_EQ(View->m_edit.subMode, ModeNone);
  // Insert a point on the first segment, then remove the last point.
  Command(1150);
  const auto [AX, AY] = Cell(4, 5);
  Move(AX, AY);
  Click(AX, AY);
  EXPECT_EQ(River.xSegmentPt.size(), 4u);
  Command(32872);
  const auto [LX, LY] = Cell(2, 13);
  Move(LX, LY);
  Click(LX, LY);
  EXPECT_EQ(River.xSegmentPt.size(), 3u);
  // Removing the first point twice: with two points left the river goes.
  for (size_t Left : {2u, 0u}) {
    Command(32872);
    const double X = River.xSegmentPt[0], Y = River.ySegmentPt[0];
    Move(X, Y);
    Click(X, Y);
    if (Left == 0)
      EXPECT_TRUE(Doc->m_featureList.empty());
    else
      EXPECT_EQ(River.xSegmentPt.size(), Left);
  }
}

TEST_F(SiteEditingTest, ConstantConcentrationPaletteEntersCells) {
  EmptySite();
  Doc->m_transportOption = 2;
  Command(32952);
  EXPECT_EQ(PaletteText(PaletteConstantConc, 1354), "TCE");
  EXPECT_EQ(PaletteText(PaletteConstantConc, 1350), "VC  = none");
  Driver Palette(Frame->m_palettes[PaletteConstantConc].m_hWnd);
  Palette.Type(1341, "12");
  ClickCell(5, 5);
  ASSERT_EQ(Messages.size(), 1u);
  EXPECT_EQ(Messages[0], "Fill in TCE data field");
  Palette.Type(1342, "1");
  Palette.Type(1343, "1");
  Palette.Type(1344, "2 mg");
  ClickCell(5, 5);
  EXPECT_EQ(Messages.back(), "Invalid VC data value");
  Palette.Type(1344, "2");
  ClickCell(5, 5);
  ASSERT_EQ(Doc->m_boundaryConc[1].row.size(), 1u);
  EXPECT_EQ(PaletteText(PaletteConstantConc, 1347), "PCE = 12");
  // The read-out shows the concentrations of the cell under the mouse.
  const auto [X, Y] = Cell(6, 6);
  Move(X, Y);
  EXPECT_EQ(PaletteText(PaletteConstantConc, 1350), "VC    = none");
  const auto [CX, CY] = Cell(5, 5);
  Move(CX, CY);
  EXPECT_EQ(PaletteText(PaletteConstantConc, 1348), "TCE  = 1");
  EXPECT_EQ(PaletteText(PaletteConstantConc, 1351), " ");
}

// File New of a 20 x 20 grid of 50 ft cells over 0 .. 1000 ft, with a river
// down the column at x 775 (column 16). Lakes drawn by the mouse get only
// the messages their shapes call for: a square whose last side runs onto
// the river is cut short there and closed into a triangle, whose closing
// side runs through the grid corners at (800, 500) and (750, 450), where the
// clicks miss them by a fraction of a cell; its sides do not cross, and it
// overlaps the river. A bow tie does cross itself.
TEST_F(SiteEditingTest, LakesDrawnOverARiverGetTheMessagesOfTheirShapes) {
  Doc->SetModifiedFlag(false);
  Session.OnModal([](Driver &D) { D.Click(win::IDOK); });
  Session.OnModal([](Driver &D) {
    D.Click(1076);
    D.Click(win::IDOK);
  });
  Session.OnModal([](Driver &D) {
    for (const auto &[Id, Text] : {std::pair{1003, "20"},
                                   {1006, "20"},
                                   {1004, "0"},
                                   {1005, "1000"},
                                   {1007, "0"},
                                   {1008, "1000"}})
      D.Type(Id, Text);
    D.Click(1211);
  });
  Session.OnModal([](Driver &D) { D.Click(win::IDOK); });
  Command(afx::ID_FILE_NEW);
  ASSERT_EQ(Doc->m_colLineX1.size(), 21u);
  ASSERT_EQ(Doc->m_rowLineY1.size(), 21u);
  Doc->m_noRiverDlgPrompt = Doc->m_noLakeDlgPrompt = 1;
  Command(32893);
  Command(1008);
  Click(775, 25);
  Click(775, 975, false);
  ASSERT_EQ(Doc->m_featureList.size(), 1u);

  const std::string Terminated =
      "Lake segments cannot intersect rivers or lakes.\r\nLake segment terminated.";
  auto Overlap = [](int Col, int Row) {
    return "River/lake 'Lake' intersects another river/lake at (col,row) = (" +
           std::to_string(Col) + "," + std::to_string(Row) +
           ")\r\n\r\nYou cannot do an analysis until you eliminate the overlap.";
  };
  using Points = std::vector<std::pair<double, double>>;
  struct Case {
    const char *Name;
    Points Clicks;  // the lake's corners, the last one moved to only
    Points MovesTo; // then the pointer moves there
    std::vector<std::string> Expected;
  } const Cases[] = {
      {"square across the river",
       {{725, 425}, {825, 425}, {825, 525}},
       {{775, 525}},
       {Terminated, Overlap(16, 9)}},
      {"the same square the other way round",
       {{825, 525}, {725, 525}, {725, 425}},
       {{775, 425}},
       {Terminated, Overlap(16, 11)}},
      {"square beside the river",
       {{825, 425}, {925, 425}, {925, 525}, {825, 525}, {825, 425}},
       {},
       {}},
      {"bow tie beside the river",
       {{825, 425}, {925, 525}, {925, 425}, {825, 525}, {825, 425}},
       {},
       {"Lake intersects itself at row 10, col 17.\r\n\r\nYou MUST remove this conflict "
        "before analysis."}},
  };
  Command(32894);
  for (const Case &C : Cases) {
    SCOPED_TRACE(C.Name);
    while (Doc->m_featureList.size() > 1)
      Doc->m_featureList.pop_back();
    Doc->m_pCurrentFeature = nullptr;
    Messages.clear();
    Command(32863);
    for (const auto &[X, Y] : C.Clicks)
      Click(X, Y);
    for (const auto &[X, Y] : C.MovesTo)
      Move(X, Y);
    ASSERT_EQ(Doc->m_featureList.size(), 2u);
    EXPECT_EQ(Doc->m_featureList.back().complete, 1);
    EXPECT_EQ(Messages, C.Expected);
  }
}

} // namespace
