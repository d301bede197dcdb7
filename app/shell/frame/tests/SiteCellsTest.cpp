// A site item's cell is the cell that holds its stored position, on every
// road that sets the position (a click on the map, zoomed or not, the
// dialog, a grid change, a project read) and for everything that reads the
// cell: the flow input, the reports, the filled cell of the map. Wells,
// constant-concentration cells, monitor points, the points of rivers, lakes
// and plume lines (also while a line is being drawn) with the cells the map
// fills, the reports print and a flow run takes in for them, and the
// no-flow region's side of a point; the dialogs refuse a well or a monitor
// point off the grid, and a renamed well is labelled at once. The program
// runs in process on the example project, with grids laid through the grid
// dialog at the origin and at map (UTM) coordinates; the positions are
// drawn at random (seeded) inside the grid and near its edges and lines.
#include "app/shell/frame/MainFrame.h"
#include "app/shell/frame/PluvexApp.h"
#include "app/shell/frame/PluvexView.h"

#include "app/analysis/FlowDialog.h"
#include "app/analysis/FlowGather.h"
#include "app/analysis/TransportDialog.h"
#include "app/document/PluvexDoc.h"
#include "app/edit/NoFlowRegion.h"
#include "app/reports/ReportDlg.h"
#include "app/shell/frame/ShellResources.h"

#include "platform/gdi/Gdi.h"
#include "platform/grid/GridTestDriver.h"
#include "platform/win/TestDriver.h"

#include "SiteProgramTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace {

using win::testing::Driver;

constexpr unsigned CommandWellParameters = 32901;
constexpr unsigned CommandMonitorParameters = 33024;
constexpr unsigned CommandGridParameters = 32907;
constexpr unsigned CommandFlowReport = 32829;
constexpr unsigned CommandBoundariesReport = 32962;
constexpr unsigned CommandConstantConcentration = 32952;
constexpr int IDC_WELL_NAME = 1098, IDC_WELL_X = 1101, IDC_WELL_Y = 1102;
constexpr int IDC_MONITOR_X = 1576, IDC_MONITOR_Y = 1577;
constexpr int IDC_FINISH = 1211;
// The fill of a well's cell.
constexpr gdi::COLORREF WellFill = gdi::RGB(0xBD, 0x39, 0x0D);
// The fill of a constant-concentration cell.
constexpr gdi::COLORREF ConstantFill = gdi::RGB(0, 0x80, 0x80);

struct Cell {
  int Row = 0, Col = 0;
  bool operator==(const Cell &) const = default;
};
void PrintTo(const Cell &C, std::ostream *Out) {
  *Out << "(row " << C.Row << ", col " << C.Col << ")";
}

// A grid of Cols x Rows over X0..X1, Y0..Y1.
struct GridCase {
  const char *Name;
  int Cols, Rows;
  double X0, X1, Y0, Y1;
};

class SiteCellsTest : public SiteProgramTest {
protected:
  SiteCellsTest() : SiteProgramTest("site-cells") {}

  void SetUp() override {
    SiteProgramTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(StartOnExample());
  }

  void Command(unsigned Id) { EXPECT_TRUE(Frame->SendCommand(Id)) << Id; }
  void Click(double X, double Y) {
    SendMouse(win::WM_MOUSEMOVE, X, Y);
    SendMouse(win::WM_LBUTTONDOWN, X, Y);
    SendMouse(win::WM_LBUTTONUP, X, Y);
  }
  void EmptySite() {
    ClearSiteItems(*Doc);
    for (BoundaryConcPoints &Points : Doc->m_boundaryConc)
      Points.clear();
    Doc->m_noFlowDefined = 0;
    Doc->m_refHeadOn = 0;
  }
  // The grid laid through the grid dialog (the site must hold nothing
  // outside it).
  void LayGrid(const GridCase &G) {
    auto Text = [](double V) {
      char Buffer[64];
      std::snprintf(Buffer, sizeof Buffer, "%.10g", V);
      return std::string(Buffer);
    };
    // The flow parameter point goes along to the grid's middle.
    Doc->m_refHeadX = (G.X0 + G.X1) / 2;
    Doc->m_refHeadY = (G.Y0 + G.Y1) / 2;
    Answers = {afx::IDYES, afx::IDYES};
    Session.OnModal([&](Driver &D) {
      EXPECT_EQ(D.Caption(), "Grid specification");
      D.Type(1003, std::to_string(G.Cols));
      D.Type(1004, Text(G.X0));
      D.Type(1005, Text(G.X1));
      D.Type(1006, std::to_string(G.Rows));
      D.Type(1007, Text(G.Y0));
      D.Type(1008, Text(G.Y1));
      D.Click(IDC_FINISH);
    });
    Messages.clear();
    Command(CommandGridParameters);
    Answers.clear();
    ASSERT_EQ(Doc->m_colLineX1.size(), size_t(G.Cols + 1)) << testing::PrintToString(Messages);
    ASSERT_EQ(Doc->m_rowLineY1.size(), size_t(G.Rows + 1));
    ASSERT_EQ(Doc->m_colLineX1.front(), G.X0) << testing::PrintToString(Messages);
    ASSERT_EQ(Doc->m_rowLineY1.back(), G.Y1);
    Messages.clear(); // the question about the refinement
  }

  // The map zoomed to the box from the fractions (FX0, FY0) to (FX1, FY1)
  // of grid G and scrolled right by a key: the world extent it shows.
  void ZoomInto(const GridCase &G, double FX0, double FY0, double FX1, double FY1) {
    const double Width = G.X1 - G.X0, Height = G.Y1 - G.Y0;
    Command(32859);
    SendMouse(win::WM_MOUSEMOVE, G.X0 + FX0 * Width, G.Y0 + FY0 * Height);
    SendMouse(win::WM_LBUTTONDOWN, G.X0 + FX0 * Width, G.Y0 + FY0 * Height);
    SendMouse(win::WM_MOUSEMOVE, G.X0 + FX1 * Width, G.Y0 + FY1 * Height);
    SendMouse(win::WM_LBUTTONUP, G.X0 + FX1 * Width, G.Y0 + FY1 * Height);
    const auto &E = Doc->m_viewExtent;
    ASSERT_LT(E[1][2] - E[0][2], 0.9 * Width) << "not zoomed";
    win::PostMessage(View->m_hWnd, win::WM_KEYDOWN, win::VK_RIGHT, 1);
    win::PumpPending();
  }

  // The cell that holds (X, Y) by the grid lines: a point on line i
  // (i >= 1) lies in cell i, one on line 0 in cell 1; (0, 0) off the grid.
  Cell Holding(double X, double Y) {
    auto Along = [](const std::vector<double> &Lines, double V) {
      if (V < Lines.front() || V > Lines.back())
        return 0;
      for (size_t i = 1; i < Lines.size(); ++i)
        if (V <= Lines[i])
          return int(i);
      return 0;
    };
    const int Row = Along(Doc->m_rowLineY1, Y), Col = Along(Doc->m_colLineX1, X);
    return Row && Col ? Cell{Row, Col} : Cell{};
  }

  // The cells the flow input gives the wells, in list order.
  std::vector<Cell> FlowInputCells() {
    FlowAnalysisArrays A;
    gatherAnalysisArrays(*Doc, kAnalysisFlow, A);
    std::vector<Cell> Cells;
    for (size_t k = 0; k < Doc->m_wellList.size(); ++k)
      Cells.push_back({Doc->JW.at(k), Doc->IW.at(k)});
    return Cells;
  }
  // The cells the Flow report prints beside the wells.
  std::vector<Cell> ReportCells() {
    std::vector<std::string> Lines;
    Session.OnModal([&](Driver &D) {
      Lines = D.Entries(IDC_REPORT_LIST);
      D.Click(win::IDOK);
    });
    EXPECT_TRUE(win::ChooseMenuCommand(Frame->m_hWnd, CommandFlowReport));
    const auto Header = std::find_if(
        Lines.begin(), Lines.end(), [](const std::string &L) { return L.rfind("RWELL(", 0) == 0; });
    std::vector<Cell> Cells;
    if (Header == Lines.end())
      return Cells;
    // Radius, rate, column, row, X, Y.
    for (auto Line = Header + 1; Line != Lines.end() && Cells.size() < Doc->m_wellList.size();
         ++Line) {
      std::istringstream Fields(*Line);
      double Radius = 0, Rate = 0;
      Cell C;
      if (!(Fields >> Radius >> Rate >> C.Col >> C.Row))
        break;
      Cells.push_back(C);
    }
    return Cells;
  }
  // The cells of the map holding pixels of the Fill colour, among
  // Candidates.
  std::vector<Cell> FilledCells(const std::vector<Cell> &Candidates,
                                gdi::COLORREF Fill = WellFill) {
    win::InvalidateRect(View->m_hWnd, nullptr, true);
    win::UpdateWindow(View->m_hWnd);
    win::PumpPending();
    win::POINT Origin{};
    const auto Pixels = win::GetWindowSurface(View->m_hWnd, &Origin);
    std::vector<Cell> Filled;
    if (!Pixels)
      return Filled;
    for (const Cell &C : Candidates) {
      if (!C.Row || std::find(Filled.begin(), Filled.end(), C) != Filled.end())
        continue;
      const win::POINT A =
          DevicePoint(Doc->m_colLineX1[size_t(C.Col - 1)], Doc->m_rowLineY1[size_t(C.Row - 1)]);
      const win::POINT B =
          DevicePoint(Doc->m_colLineX1[size_t(C.Col)], Doc->m_rowLineY1[size_t(C.Row)]);
      // The part of the cell inside the view.
      win::RECT Client{};
      win::GetClientRect(View->m_hWnd, &Client);
      const int Top = std::max<int>(std::min(A.y, B.y) + 1, 0);
      const int Bottom = std::min<int>(std::max(A.y, B.y), Client.bottom);
      const int Left = std::max<int>(std::min(A.x, B.x) + 1, 0);
      const int Right = std::min<int>(std::max(A.x, B.x), Client.right);
      int Count = 0;
      for (int Y = Top; Y < Bottom; ++Y)
        for (int X = Left; X < Right; ++X)
          Count += Pixels->Pixel(Origin.x + X, Origin.y + Y) == Fill;
      if (Count > 0)
        Filled.push_back(C);
    }
    return Filled;
  }

  // The map fills exactly the Expected cells with Fill among them and
  // Others.
  void ExpectFilled(const std::vector<Cell> &Expected, const std::vector<Cell> &Others,
                    gdi::COLORREF Fill) {
    const auto Sorted = [](std::vector<Cell> Cells) {
      std::sort(Cells.begin(), Cells.end(), [](const Cell &L, const Cell &R) {
        return std::tie(L.Row, L.Col) < std::tie(R.Row, R.Col);
      });
      Cells.erase(std::unique(Cells.begin(), Cells.end()), Cells.end());
      return Cells;
    };
    std::vector<Cell> Candidates = Expected;
    Candidates.insert(Candidates.end(), Others.begin(), Others.end());
    EXPECT_EQ(Sorted(FilledCells(Candidates, Fill)), Sorted(Expected)) << "map fill";
  }

  // Every reader of the wells' cells gives the cell holding each well's
  // stored position; Others are cells that must show no well's fill.
  void ExpectWellCellsFollowPositions(const std::vector<Cell> &Others = {}) {
    std::vector<Cell> Expected;
    for (const CWellRecord &Well : Doc->m_wellList)
      Expected.push_back(Holding(Well.x, Well.y));
    EXPECT_EQ(FlowInputCells(), Expected) << "flow input";
    EXPECT_EQ(ReportCells(), Expected) << "Flow report";
    ExpectFilled(Expected, Others, WellFill);
  }

  // The cells the Boundaries report prints for the constant-concentration
  // points of option 1, in list order.
  std::vector<Cell> BoundaryReportCells() {
    std::vector<std::string> Lines;
    Session.OnModal([&](Driver &D) {
      Lines = D.Entries(IDC_REPORT_LIST);
      D.Click(win::IDOK);
    });
    EXPECT_TRUE(win::ChooseMenuCommand(Frame->m_hWnd, CommandBoundariesReport));
    auto Line = std::find_if(Lines.begin(), Lines.end(), [](const std::string &L) {
      return L.find(" Option 1 ") != std::string::npos;
    });
    std::vector<Cell> Cells;
    // X, Y, row, column, concentration.
    for (Line = Line == Lines.end() ? Line : Line + 2; Line != Lines.end(); ++Line) {
      std::istringstream Fields(*Line);
      double X = 0, Y = 0;
      Cell C;
      if (!(Fields >> X >> Y >> C.Row >> C.Col))
        break;
      Cells.push_back(C);
    }
    return Cells;
  }
  // The readers of the constant-concentration cells of option 1 give the
  // cell holding each point's position.
  void ExpectConstantCellsFollowPositions(const std::vector<Cell> &Others = {}) {
    const BoundaryConcPoints &Points = Doc->m_boundaryConc[0];
    std::vector<Cell> Expected;
    for (size_t i = 0; i < Points.X.size(); ++i)
      Expected.push_back(Holding(Points.X[i], Points.Y[i]));
    EXPECT_EQ(BoundaryReportCells(), Expected) << "Boundaries report";
    ExpectFilled(Expected, Others, ConstantFill);
  }

  // The well dialog over every well: well Index (0-based) given the
  // position typed, the others left as they are; the messages it showed.
  std::vector<std::string> TypeWellPosition(size_t Index, const std::string &X,
                                            const std::string &Y, const std::string &Name = "") {
    Messages.clear();
    Session.OnModal([&](Driver &D) {
      for (size_t i = 0; i < Index; ++i)
        D.Click(1214); // Next
      D.Type(IDC_WELL_X, X);
      D.Type(IDC_WELL_Y, Y);
      if (!Name.empty())
        D.Type(IDC_WELL_NAME, Name);
      D.Click(IDC_FINISH);
      // A refused position keeps the dialog up.
      if (!Messages.empty())
        D.Click(win::IDCANCEL);
    });
    Command(CommandWellParameters);
    return Messages;
  }
};

const GridCase Origin{"origin", 50, 5, 0, 1000, 0, 100};
const GridCase Utm{"utm", 50, 5, 500000, 501000, 4500000, 4500100};
// Square cells, and rows far thinner than a unit of the map's logical
// plane, at the origin and at map coordinates.
const GridCase Square{"origin", 30, 30, 0, 1000, 0, 1000};
const GridCase SquareUtm{"utm", 30, 30, 500000, 501000, 4500000, 4501000};
const GridCase Thin{"thin", 50, 40, 0, 1000, 0, 10};
const GridCase ThinUtm{"thin utm", 50, 40, 500000, 501000, 4500000, 4500010};

// The case and then positions drawn at random, on both grids, by
// the dialog, by a click, after a grid change and after a save and a read.
TEST_F(SiteCellsTest, WellsTakeTheCellOfTheirPositionOnEveryRoad) {
  std::mt19937 Random(120);
  for (const GridCase &G : {Origin, Utm}) {
    SCOPED_TRACE(G.Name);
    EmptySite();
    ASSERT_NO_FATAL_FAILURE(LayGrid(G));
    // A well clicked at (510, 50) and typed to X = 590: it pumps at 590.
    Command(32794);
    Command(32784);
    Click(G.X0 + 510, G.Y0 + 50);
    ASSERT_EQ(Doc->m_wellList.size(), 1u);
    const Cell Clicked = Holding(Doc->m_wellList.front().x, Doc->m_wellList.front().y);
    EXPECT_EQ(Clicked, (Cell{3, 26}));
    ASSERT_TRUE(TypeWellPosition(0, std::to_string(G.X0 + 590), std::to_string(G.Y0 + 50)).empty());
    EXPECT_EQ(Doc->m_wellList.front().x, float(G.X0 + 590));
    ExpectWellCellsFollowPositions({Clicked});

    // Positions drawn inside the grid, on its lines and at its edges.
    const double Width = G.X1 - G.X0, Height = G.Y1 - G.Y0;
    std::uniform_real_distribution<double> Fraction(0, 1);
    std::uniform_int_distribution<int> Line(0, G.Cols);
    for (int Case = 0; Case < 12; ++Case) {
      double X = G.X0 + Width * Fraction(Random), Y = G.Y0 + Height * Fraction(Random);
      if (Case % 3 == 1)
        X = G.X0 + Width * Line(Random) / G.Cols; // on a column line
      if (Case % 4 == 2)
        Y = Case % 8 == 2 ? G.Y0 : G.Y1; // on an edge
      if (Case == 11)
        X = G.X1, Y = G.Y0 + Height * 0.999;
      char XText[64], YText[64];
      std::snprintf(XText, sizeof XText, "%.9g", X);
      std::snprintf(YText, sizeof YText, "%.9g", Y);
      SCOPED_TRACE(std::string("typed ") + XText + ", " + YText);
      const Cell Before = Holding(Doc->m_wellList.front().x, Doc->m_wellList.front().y);
      ASSERT_TRUE(TypeWellPosition(0, XText, YText).empty()) << Messages.front();
      ExpectWellCellsFollowPositions({Before});
    }

    // Back inside: the grid dialog wants a well's radius on the grid too.
    ASSERT_TRUE(TypeWellPosition(0, std::to_string(G.X0 + 590), std::to_string(G.Y0 + 50)).empty());

    // Clicks at random positions, each a new well (a cell holds one well).
    for (int Case = 0; Case < 6; ++Case) {
      const double X = G.X0 + Width * (0.02 + 0.96 * Fraction(Random));
      const double Y = G.Y0 + Height * (0.02 + 0.96 * Fraction(Random));
      Command(32784);
      Click(X, Y);
    }
    EXPECT_GE(Doc->m_wellList.size(), 5u);
    ExpectWellCellsFollowPositions();

    // A grid of other cells, then the grid again; then a save and a read
    // of a project whose stored cells are not the cells of the positions.
    std::vector<Cell> OldCells;
    for (const CWellRecord &Well : Doc->m_wellList)
      OldCells.push_back(Holding(Well.x, Well.y));
    GridCase Coarser = G;
    Coarser.Cols = 20;
    ASSERT_NO_FATAL_FAILURE(LayGrid(Coarser));
    ExpectWellCellsFollowPositions();
    ASSERT_NO_FATAL_FAILURE(LayGrid(G));
    ExpectWellCellsFollowPositions();
    for (CWellRecord &Well : Doc->m_wellList)
      Well.row = 1, Well.col = 1;
    const std::string Saved = Site + "/cells-" + G.Name + ".pvx";
    ASSERT_TRUE(Doc->OnSaveDocument(Saved));
    ASSERT_TRUE(Doc->OnOpenDocument(Saved));
    for (const CWellRecord &Well : Doc->m_wellList)
      EXPECT_EQ((Cell{Well.row, Well.col}), Holding(Well.x, Well.y)) << "stored with " << Well.name;
    for (CWellRecord &Well : Doc->m_wellList)
      Well.row = 1, Well.col = 1; // as a file written with stale cells reads
    ExpectWellCellsFollowPositions({Cell{1, 1}});
  }
}

// Wells clicked on a map zoomed to a box and scrolled by a key: the cells
// the flow input, the report and the map give are the cells that hold them.
TEST_F(SiteCellsTest, WellsClickedOnAZoomedMapTakeTheCellOfTheirPosition) {
  std::mt19937 Random(1204);
  std::uniform_real_distribution<double> Fraction(0.05, 0.95);
  for (const GridCase &G : {Origin, Utm}) {
    SCOPED_TRACE(G.Name);
    EmptySite();
    ASSERT_NO_FATAL_FAILURE(LayGrid(G));
    ASSERT_NO_FATAL_FAILURE(ZoomInto(G, 0.3, 0.2, 0.45, 0.8));
    const auto &E = Doc->m_viewExtent;
    Command(32794);
    for (int Case = 0; Case < 6; ++Case) {
      Command(32784);
      Click(E[0][2] + (E[1][2] - E[0][2]) * Fraction(Random),
            std::max(G.Y0, E[2][2]) +
                (std::min(G.Y1, E[3][2]) - std::max(G.Y0, E[2][2])) * Fraction(Random));
    }
    EXPECT_GE(Doc->m_wellList.size(), 3u);
    ExpectWellCellsFollowPositions();
  }
}

// Constant-concentration cells clicked at random positions, after a grid
// change and after a read of a file with stale cells: the Boundaries report
// and the map give the cell that holds each point's position.
TEST_F(SiteCellsTest, ConstantCellsTakeTheCellOfTheirPosition) {
  std::mt19937 Random(1201);
  std::uniform_real_distribution<double> Fraction(0.01, 0.99);
  for (const GridCase &G : {Origin, Utm}) {
    SCOPED_TRACE(G.Name);
    EmptySite();
    ASSERT_NO_FATAL_FAILURE(LayGrid(G));
    Doc->m_transportOption = 1;
    Command(CommandConstantConcentration);
    Driver(Frame->m_palettes[PaletteConstantConc].m_hWnd).Type(1341, "12");
    for (int Case = 0; Case < 8; ++Case)
      Click(G.X0 + (G.X1 - G.X0) * Fraction(Random), G.Y0 + (G.Y1 - G.Y0) * Fraction(Random));
    EXPECT_TRUE(Messages.empty()) << testing::PrintToString(Messages);
    ASSERT_GE(Doc->m_boundaryConc[0].X.size(), 5u);
    ExpectConstantCellsFollowPositions();

    GridCase Coarser = G;
    Coarser.Cols = 20;
    ASSERT_NO_FATAL_FAILURE(LayGrid(Coarser));
    ExpectConstantCellsFollowPositions();
    ASSERT_NO_FATAL_FAILURE(LayGrid(G));
    const std::string Saved = Site + "/constant-" + G.Name + ".pvx";
    ASSERT_TRUE(Doc->OnSaveDocument(Saved));
    ASSERT_TRUE(Doc->OnOpenDocument(Saved));
    BoundaryConcPoints &Points = Doc->m_boundaryConc[0];
    for (size_t i = 0; i < Points.X.size(); ++i)
      Points.row[i] = 1, Points.col[i] = 1; // as a file with stale cells reads
    ExpectConstantCellsFollowPositions({Cell{1, 1}});
  }
}

// A river drawn with the mouse and its points typed in the river dialog
// close to grid lines (a fraction of a logical unit of the map away): the
// cell of each point, and the river's cells, hold the point typed.
TEST_F(SiteCellsTest, RiverPointsTypedNearLinesTakeTheCellOfTheirPosition) {
  for (const GridCase &G : {Origin, Utm}) {
    SCOPED_TRACE(G.Name);
    EmptySite();
    ASSERT_NO_FATAL_FAILURE(LayGrid(G));
    Command(32893);
    Command(1008);
    const double Xs[] = {100, 300, 700}, Ys[] = {50, 50, 50};
    for (int P = 0; P < 3; ++P) {
      const double X = G.X0 + Xs[P], Y = G.Y0 + Ys[P];
      SendMouse(win::WM_MOUSEMOVE, X, Y);
      SendMouse(P < 2 ? win::WM_LBUTTONDOWN : win::WM_RBUTTONDOWN, X, Y);
      SendMouse(P < 2 ? win::WM_LBUTTONUP : win::WM_RBUTTONUP, X, Y);
    }
    ASSERT_EQ(Doc->m_featureList.size(), 1u);
    // Just past a column line, just short of one, just past a row line.
    const char *Typed[3][2] = {{"110.2", "50"}, {"519.8", "59.8"}, {"700.3", "60.2"}};
    Session.OnModal([&](Driver &D) {
      for (int P = 0; P < 3; ++P) {
        char X[32], Y[32];
        std::snprintf(X, sizeof X, "%.10g", G.X0 + std::atof(Typed[P][0]));
        std::snprintf(Y, sizeof Y, "%.10g", G.Y0 + std::atof(Typed[P][1]));
        grid::testing::TypeInCell(D, 1295, P + 1, 1, X);
        grid::testing::TypeInCell(D, 1295, P + 1, 2, Y);
        grid::testing::TypeInCell(D, 1295, P + 1, 3, "1");
        grid::testing::TypeInCell(D, 1295, P + 1, 4, "10");
      }
      D.Click(1194); // Finish
    });
    Command(32884);
    const CSiteFeature &River = Doc->m_featureList.front();
    ASSERT_EQ(River.xSegmentPt.size(), 3u);
    EXPECT_EQ(River.xSegmentPt[1], G.X0 + 519.8);
    for (size_t i = 0; i < 3; ++i) {
      const Cell Held = Holding(River.xSegmentPt[i], River.ySegmentPt[i]);
      EXPECT_EQ((Cell{River.rowSegmentPt.at(i), River.colSegmentPt.at(i)}), Held) << "point " << i;
      bool Listed = false;
      for (size_t k = 0; k < River.rowPerimeter.size(); ++k)
        Listed = Listed || Cell{River.rowPerimeter[k], River.colPerimeter[k]} == Held;
      EXPECT_TRUE(Listed) << "point " << i << " is in no cell of the river";
    }
  }
}

// Monitor points typed at random positions between the centres of the
// outer cells, clicked, moved to a grid of other cells and read back from a
// file that holds stale cells: the cell kept with each is the one holding
// it.
TEST_F(SiteCellsTest, MonitorPointsKeepTheCellOfTheirPosition) {
  std::mt19937 Random(1203);
  std::uniform_real_distribution<double> Fraction(0, 1);
  for (const GridCase &G : {Origin, Utm}) {
    SCOPED_TRACE(G.Name);
    EmptySite();
    ASSERT_NO_FATAL_FAILURE(LayGrid(G));
    const double HalfX = (G.X1 - G.X0) / G.Cols / 2, HalfY = (G.Y1 - G.Y0) / G.Rows / 2;
    auto ExpectKept = [&](const char *Road) {
      for (const CMonitorPoint &Point : Doc->m_pointList)
        EXPECT_EQ((Cell{Point.row, Point.col}), Holding(Point.x, Point.y))
            << Road << ": " << Point.name;
    };
    Command(32794);
    Command(1571); // monitor palette: Add
    Click(G.X0 + 510, G.Y0 + 50);
    ASSERT_EQ(Doc->m_pointList.size(), 1u);
    for (int Case = 0; Case < 8; ++Case) {
      char X[64], Y[64];
      std::snprintf(X, sizeof X, "%.9g",
                    G.X0 + HalfX + (G.X1 - G.X0 - 2 * HalfX) * Fraction(Random));
      std::snprintf(Y, sizeof Y, "%.9g",
                    G.Y0 + HalfY + (G.Y1 - G.Y0 - 2 * HalfY) * Fraction(Random));
      Messages.clear();
      Session.OnModal([&](Driver &D) {
        D.Type(IDC_MONITOR_X, X);
        D.Type(IDC_MONITOR_Y, Y);
        D.Click(IDC_FINISH);
      });
      EXPECT_TRUE(win::ChooseMenuCommand(Frame->m_hWnd, CommandMonitorParameters));
      EXPECT_TRUE(Messages.empty()) << testing::PrintToString(Messages);
      ExpectKept("dialog");
    }
    for (int Case = 0; Case < 4; ++Case) {
      Command(1571);
      Click(G.X0 + (G.X1 - G.X0) * (0.1 + 0.8 * Fraction(Random)),
            G.Y0 + (G.Y1 - G.Y0) * (0.1 + 0.8 * Fraction(Random)));
    }
    ExpectKept("click");
    GridCase Coarser = G;
    Coarser.Cols = 20;
    ASSERT_NO_FATAL_FAILURE(LayGrid(Coarser));
    ExpectKept("grid change");
    ASSERT_NO_FATAL_FAILURE(LayGrid(G));
    for (CMonitorPoint &Point : Doc->m_pointList)
      Point.row = 1, Point.col = 1;
    const std::string Saved = Site + "/points-" + G.Name + ".pvx";
    ASSERT_TRUE(Doc->OnSaveDocument(Saved));
    ASSERT_TRUE(Doc->OnOpenDocument(Saved));
    ExpectKept("saved and read");
  }
}

// Lakes drawn with the mouse around random points, on grids at the origin,
// at map coordinates and on a long thin grid whose rows are narrower than a
// unit of the map's logical plane, then moved to a grid of other cells: the
// interior cells that the flow input reads are the cells, not on the lake's
// shore, whose centre lies inside the lake's world outline.
TEST_F(SiteCellsTest, LakeInteriorIsTheCellsInsideItsWorldOutline) {
  std::mt19937 Random(1205);
  std::uniform_real_distribution<double> Fraction(0, 1);
  // Even-odd crossing of a ray to +X from (X, Y).
  auto Inside = [](const CSiteFeature &F, double X, double Y) {
    bool In = false;
    const size_t n = std::min(F.xSegmentPt.size(), F.ySegmentPt.size());
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
      const double XI = F.xSegmentPt[i], YI = F.ySegmentPt[i];
      const double XJ = F.xSegmentPt[j], YJ = F.ySegmentPt[j];
      if ((YI > Y) != (YJ > Y) && X < XI + (Y - YI) * (XJ - XI) / (YJ - YI))
        In = !In;
    }
    return In;
  };
  auto ExpectInterior = [&](const char *Road) {
    ASSERT_EQ(Doc->m_featureList.size(), 1u) << Road << testing::PrintToString(Messages);
    const CSiteFeature &Lake = Doc->m_featureList.front();
    std::vector<Cell> Expected, Listed;
    for (int Row = 1; Row < int(Doc->m_rowLineY1.size()); ++Row)
      for (int Col = 1; Col < int(Doc->m_colLineX1.size()); ++Col) {
        bool Shore = false;
        for (size_t k = 0; k < Lake.rowPerimeter.size(); ++k)
          Shore = Shore || (Lake.rowPerimeter[k] == Row && Lake.colPerimeter[k] == Col);
        const double X = (Doc->m_colLineX1[size_t(Col - 1)] + Doc->m_colLineX1[size_t(Col)]) / 2;
        const double Y = (Doc->m_rowLineY1[size_t(Row - 1)] + Doc->m_rowLineY1[size_t(Row)]) / 2;
        if (!Shore && Inside(Lake, X, Y))
          Expected.push_back({Row, Col});
      }
    for (size_t i = 0; i < Lake.xSegmentPt.size(); ++i)
      EXPECT_EQ((Cell{Lake.rowSegmentPt.at(i), Lake.colSegmentPt.at(i)}),
                Holding(Lake.xSegmentPt[i], Lake.ySegmentPt[i]))
          << Road << ": point " << i;
    for (size_t k = 0; k < Lake.rowInterior.size(); ++k)
      Listed.push_back({Lake.rowInterior[k], Lake.colInterior[k]});
    std::sort(Listed.begin(), Listed.end(), [](const Cell &L, const Cell &R) {
      return std::tie(L.Row, L.Col) < std::tie(R.Row, R.Col);
    });
    EXPECT_EQ(Listed, Expected) << Road;
  };
  int Lakes = 0;
  for (const GridCase &G : {Square, SquareUtm, Thin, ThinUtm}) {
    for (int Case = 0; Case < 3; ++Case) {
      SCOPED_TRACE(std::string(G.Name) + " lake " + std::to_string(Case));
      EmptySite();
      ASSERT_NO_FATAL_FAILURE(LayGrid(G));
      Command(32894);
      Command(32863);
      // Four corners around a point, one in each quarter.
      const double Width = G.X1 - G.X0, Height = G.Y1 - G.Y0;
      const double CX = G.X0 + Width * (0.3 + 0.4 * Fraction(Random));
      const double CY = G.Y0 + Height * (0.3 + 0.4 * Fraction(Random));
      const double Signs[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
      for (int P = 0; P < 4; ++P) {
        const double X = CX + Signs[P][0] * Width * (0.05 + 0.2 * Fraction(Random));
        const double Y = CY + Signs[P][1] * Height * (0.1 + 0.15 * Fraction(Random));
        SendMouse(win::WM_MOUSEMOVE, X, Y);
        SendMouse(P < 3 ? win::WM_LBUTTONDOWN : win::WM_RBUTTONDOWN, X, Y);
        SendMouse(P < 3 ? win::WM_LBUTTONUP : win::WM_RBUTTONUP, X, Y);
      }
      // Clicks a pixel apart on the thin grids may make a lake of two
      // points, which is refused.
      ASSERT_EQ(Doc->m_featureList.size(), 1u);
      if (!Doc->m_featureList.front().complete)
        continue;
      ++Lakes;
      ASSERT_NO_FATAL_FAILURE(ExpectInterior("drawn"));
      // (A sharp corner may pass a cell twice: the lake is told so and kept.)
      Messages.clear();
      GridCase Coarser = G;
      Coarser.Cols = 20;
      ASSERT_NO_FATAL_FAILURE(LayGrid(Coarser));
      ASSERT_NO_FATAL_FAILURE(ExpectInterior("grid change"));
      // A file holding the cells of the other grid.
      ASSERT_NO_FATAL_FAILURE(LayGrid(G));
      const std::string Saved = Site + "/lake.pvx";
      CSiteFeature &Lake = Doc->m_featureList.front();
      for (size_t i = 0; i < Lake.rowSegmentPt.size(); ++i)
        Lake.rowSegmentPt[i] = Lake.colSegmentPt[i] = 1;
      Lake.rowInterior.assign(1, 1);
      Lake.colInterior.assign(1, 1);
      ASSERT_TRUE(Doc->OnSaveDocument(Saved));
      ASSERT_TRUE(Doc->OnOpenDocument(Saved));
      ASSERT_NO_FATAL_FAILURE(ExpectInterior("saved and read"));
      Messages.clear();
    }
  }
  EXPECT_GE(Lakes, 8);
}

// A no-flow line and an inactive point clicked at random, on grids at the
// origin, at map coordinates and on a long thin grid, over wells and the
// reference head placed before them: the region is refused exactly when one
// of them lies on the inactive side of the line or in a cell the line
// crosses, and an accepted region leaves their cells active in the flow
// input's inactive-cell array while the inactive point's cell is inactive.
TEST_F(SiteCellsTest, NoFlowRegionRefusesExactlyTheItemsOnItsSide) {
  std::mt19937 Random(1206);
  std::uniform_real_distribution<double> Fraction(0, 1);
  auto Press = [&](double X, double Y, bool Left) {
    SendMouse(win::WM_MOUSEMOVE, X, Y);
    SendMouse(Left ? win::WM_LBUTTONDOWN : win::WM_RBUTTONDOWN, X, Y);
    SendMouse(Left ? win::WM_LBUTTONUP : win::WM_RBUTTONUP, X, Y);
  };
  int Accepted = 0, Refused = 0;
  for (const GridCase &G : {Square, SquareUtm, Thin, ThinUtm}) {
    for (int Case = 0; Case < 10; ++Case) {
      SCOPED_TRACE(std::string(G.Name) + " region " + std::to_string(Case));
      EmptySite();
      Doc->m_noFlowComplete = Doc->m_noFlowRegionValid = 0;
      ASSERT_NO_FATAL_FAILURE(LayGrid(G));
      Doc->m_refHeadOn = 1;
      const double Width = G.X1 - G.X0, Height = G.Y1 - G.Y0;
      Messages.clear();
      Command(32811);
      Command(32844);
      Press(G.X0 + Width * (0.05 + 0.3 * Fraction(Random)), G.Y0 + Height * Fraction(Random), true);
      Press(G.X0 + Width * (0.65 + 0.3 * Fraction(Random)), G.Y0 + Height * Fraction(Random),
            false);
      ASSERT_EQ(Doc->m_noFlowDefined, 2) << testing::PrintToString(Messages);
      // Wells a row or two off the line on either side.
      Command(32794);
      const double RowHeight = Height / G.Rows;
      std::uniform_real_distribution<double> Off(-2.5 * RowHeight, 2.5 * RowHeight);
      for (int W = 0; W < 4; ++W) {
        const double X = G.X0 + Width * (0.1 + 0.8 * Fraction(Random));
        const double Y = Doc->m_noFlowY1 +
                         (Doc->m_noFlowY2 - Doc->m_noFlowY1) * (X - Doc->m_noFlowX1) /
                             (Doc->m_noFlowX2 - Doc->m_noFlowX1) +
                         Off(Random);
        if (Y > G.Y0 && Y < G.Y1) {
          Command(32784);
          Click(X, Y);
        }
      }
      Messages.clear();
      Command(32811);
      Command(32843);
      Press(G.X0 + Width * Fraction(Random), G.Y0 + Height * (0.02 + 0.96 * Fraction(Random)),
            true);
      // The side of a point: the sign of its offset from the clicked line.
      const double AX = Doc->m_noFlowX1, AY = Doc->m_noFlowY1;
      const double BX = Doc->m_noFlowX2, BY = Doc->m_noFlowY2;
      const double Length = std::hypot(BX - AX, BY - AY);
      auto Offset = [&](double X, double Y) {
        return ((BX - AX) * (Y - AY) - (BY - AY) * (X - AX)) / Length;
      };
      const double InactiveSide = Offset(Doc->m_inactiveX, Doc->m_inactiveY);
      // A cell the line passes within Reach of (the line's clicks are
      // whole units of the map's logical plane, two of which it may miss a
      // grid corner by).
      const double Reach = 2.5 / std::fabs(Doc->m_viewTransform[0][2]);
      auto CellNearLine = [&](const Cell &C, double Within) {
        const double L = Doc->m_colLineX1[size_t(C.Col - 1)], R = Doc->m_colLineX1[size_t(C.Col)];
        const double B = Doc->m_rowLineY1[size_t(C.Row - 1)], T = Doc->m_rowLineY1[size_t(C.Row)];
        const double Corners[4] = {Offset(L, B), Offset(L, T), Offset(R, B), Offset(R, T)};
        const double Low = *std::min_element(Corners, Corners + 4);
        const double High = *std::max_element(Corners, Corners + 4);
        return Low <= Within && High >= -Within;
      };
      std::vector<std::pair<double, double>> Items;
      for (const CWellRecord &Well : Doc->m_wellList)
        Items.push_back({Well.x, Well.y});
      Items.push_back({Doc->m_refHeadX, Doc->m_refHeadY});
      bool SurelyIn = false, MaybeIn = false;
      for (const auto &[X, Y] : Items) {
        const Cell C = Holding(X, Y);
        const bool Side = Offset(X, Y) * InactiveSide > 0;
        SurelyIn = SurelyIn || (Side && !CellNearLine(C, Reach)) || CellNearLine(C, -Reach);
        MaybeIn = MaybeIn || Side || CellNearLine(C, Reach);
      }
      if (std::fabs(InactiveSide) < Reach)
        continue; // a point on the line
      if (Doc->m_noFlowRegionValid) {
        ++Accepted;
        EXPECT_FALSE(SurelyIn) << "a region over a well or the reference head was accepted";
        const auto Inactive = [&](const Cell &C) {
          return Doc->INACT.at(size_t((C.Row - 1) * G.Cols + C.Col - 1));
        };
        for (const auto &[X, Y] : Items)
          EXPECT_EQ(Inactive(Holding(X, Y)), 0) << "item at " << X << ", " << Y;
        EXPECT_EQ(Inactive(Holding(Doc->m_inactiveX, Doc->m_inactiveY)), 1);
      } else {
        ++Refused;
        EXPECT_TRUE(MaybeIn) << "a region clear of the wells was refused: "
                             << testing::PrintToString(Messages);
      }
    }
  }
  EXPECT_GT(Accepted, 0);
  EXPECT_GT(Refused, 0);
}

// Rivers clicked at random and a plume line laid at random positions, on
// grids at the origin, at map coordinates and on a long thin grid, then
// moved to a grid of other cells and back and read from a saved project:
// the cell kept with each point is the cell holding it, and a river's cells
// run from cell to neighbouring cell through the cell of each of its points.
TEST_F(SiteCellsTest, RiverAndPlumeLinePointsTakeTheCellOfTheirPosition) {
  std::mt19937 Random(1207);
  std::uniform_real_distribution<double> Fraction(0, 1);
  auto ExpectLines = [&](const char *Road, size_t Count = 2) {
    ASSERT_EQ(Doc->m_featureList.size(), Count) << Road << testing::PrintToString(Messages);
    for (const CSiteFeature &F : Doc->m_featureList) {
      ASSERT_EQ(F.rowSegmentPt.size(), F.xSegmentPt.size()) << Road << ": " << F.name;
      for (size_t i = 0; i < F.xSegmentPt.size(); ++i) {
        const Cell Held = Holding(F.xSegmentPt[i], F.ySegmentPt[i]);
        EXPECT_EQ((Cell{F.rowSegmentPt[i], F.colSegmentPt[i]}), Held)
            << Road << ": " << F.name << " point " << i;
        if (F.kind != FeatureRiver)
          continue;
        bool Listed = false;
        for (size_t k = 0; k < F.rowPerimeter.size(); ++k)
          Listed = Listed || Cell{F.rowPerimeter[k], F.colPerimeter[k]} == Held;
        EXPECT_TRUE(Listed) << Road << ": point " << i << " is in no cell of the river";
      }
      for (size_t k = 1; F.kind == FeatureRiver && k < F.rowPerimeter.size(); ++k)
        EXPECT_EQ(std::abs(F.rowPerimeter[k] - F.rowPerimeter[k - 1]) +
                      std::abs(F.colPerimeter[k] - F.colPerimeter[k - 1]),
                  1)
            << Road << ": the river's cells " << k - 1 << " and " << k << " are not neighbours";
    }
  };
  for (const GridCase &G : {Square, SquareUtm, Thin, ThinUtm}) {
    for (int Case = 0; Case < 3; ++Case) {
      SCOPED_TRACE(std::string(G.Name) + " line " + std::to_string(Case));
      EmptySite();
      ASSERT_NO_FATAL_FAILURE(LayGrid(G));
      const double Width = G.X1 - G.X0, Height = G.Y1 - G.Y0;
      Command(32893);
      Command(1008);
      // Left to right, each point in a column band of its own.
      for (int P = 0; P < 4; ++P) {
        const double X = G.X0 + Width * (0.02 + 0.24 * P + 0.2 * Fraction(Random));
        const double Y = G.Y0 + Height * (0.02 + 0.96 * Fraction(Random));
        SendMouse(win::WM_MOUSEMOVE, X, Y);
        SendMouse(P < 3 ? win::WM_LBUTTONDOWN : win::WM_RBUTTONDOWN, X, Y);
        SendMouse(P < 3 ? win::WM_LBUTTONUP : win::WM_RBUTTONUP, X, Y);
      }
      ASSERT_NO_FATAL_FAILURE(ExpectLines("clicked", 1));
      CSiteFeature &Plume = Doc->m_featureList.emplace_back();
      Plume.kind = FeatureCenterPlume;
      Plume.name = "Plume";
      Plume.complete = 1;
      for (int P = 0; P < 3; ++P) {
        Plume.xSegmentPt.push_back(G.X0 + Width * Fraction(Random));
        Plume.ySegmentPt.push_back(P == 1 ? G.Y1 : G.Y0 + Height * Fraction(Random));
      }
      GridCase Coarser = G;
      Coarser.Cols = 20;
      ASSERT_NO_FATAL_FAILURE(LayGrid(Coarser));
      ASSERT_NO_FATAL_FAILURE(ExpectLines("grid change"));
      ASSERT_NO_FATAL_FAILURE(LayGrid(G));
      ASSERT_NO_FATAL_FAILURE(ExpectLines("grid back"));
      // A file whose river keeps stale cells (a plume line's point cells
      // are not written: it keeps the cells it was saved with).
      Doc->m_featureList.pop_back();
      for (CSiteFeature &F : Doc->m_featureList)
        for (size_t i = 0; i < F.rowSegmentPt.size(); ++i)
          F.rowSegmentPt[i] = F.colSegmentPt[i] = 1;
      const std::string Saved = Site + "/lines.pvx";
      ASSERT_TRUE(Doc->OnSaveDocument(Saved));
      ASSERT_TRUE(Doc->OnOpenDocument(Saved));
      ASSERT_NO_FATAL_FAILURE(ExpectLines("saved and read", 1));
      Messages.clear();
    }
  }
}

// A position typed off the grid is refused with a message naming it, the
// well stays where it was; a position inside is taken.
TEST_F(SiteCellsTest, WellDialogRefusesPositionsOffTheGrid) {
  EmptySite();
  ASSERT_NO_FATAL_FAILURE(LayGrid({"origin", 10, 10, 0, 1000, 0, 1000}));
  Command(32794);
  Command(32784);
  Click(450, 450);
  ASSERT_EQ(Doc->m_wellList.size(), 1u);
  const CWellRecord &Well = Doc->m_wellList.front();
  const float X = Well.x;
  EXPECT_EQ(TypeWellPosition(0, "1500", "450"),
            std::vector<std::string>{Well.name +
                                     " lies outside the grid at X = 1500, Y = 450 "
                                     "feet.\r\n\r\nA well must lie on the grid: X from 0 to "
                                     "1000, Y from 0 to 1000."});
  EXPECT_EQ(Well.x, X);
  EXPECT_EQ(TypeWellPosition(0, "450", "-0.5").size(), 1u);
  EXPECT_EQ(Well.x, X);
  // The grid's edges are on the grid.
  EXPECT_TRUE(TypeWellPosition(0, "1000", "0").empty());
  EXPECT_EQ(FlowInputCells(), (std::vector<Cell>{{1, 10}}));
  // At map coordinates every number is in plain digits, the fewest that
  // read back as the value.
  EmptySite();
  ASSERT_NO_FATAL_FAILURE(LayGrid({"map", 22, 20, 1639900, 1642100, 14760000, 14762000}));
  Command(32794);
  Command(32784);
  Click(1641000, 14761000);
  ASSERT_EQ(Doc->m_wellList.size(), 1u);
  EXPECT_EQ(TypeWellPosition(0, "1642100.5", "14761000"),
            std::vector<std::string>{Doc->m_wellList.front().name +
                                     " lies outside the grid at X = 1642100.5, Y = 14761000 "
                                     "feet.\r\n\r\nA well must lie on the grid: X from 1639900 to "
                                     "1642100, Y from 14760000 to 14762000."});
}

// A well typed into the cell of another is refused as a click there is:
// a cell holds one well. A move within its own cell is taken.
TEST_F(SiteCellsTest, WellDialogRefusesTheCellOfAnotherWell) {
  EmptySite();
  ASSERT_NO_FATAL_FAILURE(LayGrid({"origin", 10, 10, 0, 1000, 0, 1000}));
  Command(32794);
  Command(32784);
  Click(450, 450);
  Click(650, 650);
  ASSERT_EQ(Doc->m_wellList.size(), 2u);
  // A click in the first well's cell places no third well.
  Click(420, 480);
  ASSERT_EQ(Doc->m_wellList.size(), 2u);
  const std::string First = Doc->m_wellList.front().name, Second = Doc->m_wellList.back().name;
  EXPECT_EQ(TypeWellPosition(1, "460", "440"),
            std::vector<std::string>{Second +
                                     " cannot be placed at X = 460, Y = 440 feet: its "
                                     "cell (row 5, column 5) holds " +
                                     First + ".\r\n\r\nA cell holds one well."});
  EXPECT_EQ(Doc->m_wellList.back().x, 650);
  EXPECT_TRUE(TypeWellPosition(0, "460", "440").empty());
  EXPECT_EQ(Doc->m_wellList.front().x, 460);
}

// A well named in the dialog that opens as it is placed is labelled with
// that name at once: the map shows what a repaint of it shows.
TEST_F(SiteCellsTest, ANamedWellIsLabelledAtOnce) {
  EmptySite();
  Doc->m_noWellDlgPrompt = 0;
  Command(32794);
  Command(32784);
  Session.OnModal([](Driver &D) {
    D.Type(IDC_WELL_NAME, "Extractor");
    D.Click(IDC_FINISH);
  });
  const double X = (Doc->m_colLineX1[1] + Doc->m_colLineX1[2]) / 2;
  const double Y = (Doc->m_rowLineY1[1] + Doc->m_rowLineY1[2]) / 2;
  Click(X, Y);
  ASSERT_EQ(Doc->m_wellList.size(), 1u);
  EXPECT_EQ(Doc->m_wellList.front().name, "Extractor");
  auto Shown = [&] {
    win::UpdateWindow(View->m_hWnd);
    win::PumpPending();
    win::RECT Client{};
    win::GetClientRect(View->m_hWnd, &Client);
    win::POINT Origin{};
    const auto Pixels = win::GetWindowSurface(View->m_hWnd, &Origin);
    std::vector<gdi::COLORREF> Picture;
    for (int Y = 0; Pixels && Y < Client.bottom; ++Y)
      for (int X = 0; X < Client.right; ++X)
        Picture.push_back(Pixels->Pixel(Origin.x + X, Origin.y + Y));
    return Picture;
  };
  const std::vector<gdi::COLORREF> Before = Shown();
  win::InvalidateRect(View->m_hWnd, nullptr, true);
  const std::vector<gdi::COLORREF> Repainted = Shown();
  ASSERT_FALSE(Before.empty());
  EXPECT_TRUE(Before == Repainted) << "the map shows another label than a repaint draws";
}

// A monitor point typed outside the band between the centres of the outer
// cells is refused in its dialog (a project that holds one there is refused
// before a transport run: BadInputTest in SiteApplicationTest.cpp).
TEST_F(SiteCellsTest, MonitorPointsOutsideTheGridAreRefused) {
  EmptySite();
  ASSERT_NO_FATAL_FAILURE(LayGrid({"origin", 10, 10, 0, 1000, 0, 1000}));
  CMonitorPoint &Point = Doc->m_pointList.emplace_back();
  Point.name = "Mpt 1";
  Point.x = 450, Point.y = 450;
  auto Type = [&](const std::string &X, const std::string &Y) {
    Messages.clear();
    Session.OnModal([&](Driver &D) {
      D.Type(IDC_MONITOR_X, X);
      D.Type(IDC_MONITOR_Y, Y);
      D.Click(IDC_FINISH);
      if (!Messages.empty())
        D.Click(win::IDCANCEL);
    });
    EXPECT_TRUE(win::ChooseMenuCommand(Frame->m_hWnd, CommandMonitorParameters));
    return Messages;
  };
  // Inside the grid but in its outer half-cell band: the message names the
  // rule, not the grid.
  const std::string Left = "Monitor point Mpt 1 at X = 40, Y = 450 feet does not lie between the "
                           "centres of the grid's outer cells.\r\n\r\nA monitor point must lie "
                           "between the centres of the grid's outer cells: X from 50 to 950, Y "
                           "from 50 to 950.";
  EXPECT_EQ(Type("40", "450"), std::vector<std::string>{Left});
  EXPECT_EQ(Point.x, 450);
  EXPECT_EQ(Type("-1000", "450").size(), 1u);
  EXPECT_EQ(Point.x, 450);
  EXPECT_EQ(Type("450", "960").size(), 1u);
  EXPECT_TRUE(Type("950", "50").empty());
  EXPECT_EQ(Point.x, 950);
}

// The cells a report section lists: the lines after the one holding Marker,
// from the first that starts with a digit to the last in a run; fields are
// parted by commas and blanks and counted from 0.
std::vector<Cell> ReportSection(const std::vector<std::string> &Lines, const std::string &Marker,
                                size_t RowField, size_t ColField) {
  auto Line = std::find_if(Lines.begin(), Lines.end(), [&](const std::string &L) {
    return L.find(Marker) != std::string::npos;
  });
  std::vector<Cell> Cells;
  if (Line == Lines.end())
    return Cells;
  auto StartsWithDigit = [](const std::string &L) {
    const size_t First = L.find_first_not_of(' ');
    return First != std::string::npos && std::isdigit(static_cast<unsigned char>(L[First]));
  };
  ++Line;
  while (Line != Lines.end() && !StartsWithDigit(*Line))
    ++Line;
  for (; Line != Lines.end() && StartsWithDigit(*Line); ++Line) {
    std::string Text = *Line;
    std::replace(Text.begin(), Text.end(), ',', ' ');
    std::istringstream Fields(Text);
    std::vector<std::string> Words{std::istream_iterator<std::string>(Fields),
                                   std::istream_iterator<std::string>()};
    if (Words.size() <= std::max(RowField, ColField))
      break;
    Cells.push_back({std::atoi(Words[RowField].c_str()), std::atoi(Words[ColField].c_str())});
  }
  return Cells;
}

// Rivers, lakes and plume lines clicked on a map zoomed into a box and
// scrolled by a key, at the origin and at map coordinates: the cell kept
// with each point is the cell holding the world point the click stored;
// the cells the map fills, the river and lake reports print and the flow
// input writes (and, after a flow run, the cells of its inflow) are the
// cells of the river and the lake; a file whose lines keep other cells is
// read with the cells of their points.
TEST_F(SiteCellsTest, LinesClickedOnAZoomedMapTakeTheCellsOfTheirPositions) {
  std::mt19937 Random(1208);
  std::uniform_real_distribution<double> Fraction(0, 1);
  auto Report = [&](unsigned Command) {
    std::vector<std::string> Lines;
    Session.OnModal([&](Driver &D) {
      Lines = D.Entries(IDC_REPORT_LIST);
      D.Click(win::IDOK);
    });
    EXPECT_TRUE(win::ChooseMenuCommand(Frame->m_hWnd, Command)) << Command;
    return Lines;
  };
  auto PointCells = [&](const CSiteFeature &F) {
    std::vector<Cell> Cells;
    for (size_t i = 0; i < F.xSegmentPt.size(); ++i)
      Cells.push_back(Holding(F.xSegmentPt[i], F.ySegmentPt[i]));
    return Cells;
  };
  auto Listed = [](const std::vector<int32_t> &Rows, const std::vector<int32_t> &Cols) {
    std::vector<Cell> Cells;
    for (size_t k = 0; k < Rows.size() && k < Cols.size(); ++k)
      Cells.push_back({Rows[k], Cols[k]});
    return Cells;
  };
  auto Has = [](const std::vector<Cell> &Cells, const Cell &C) {
    return std::find(Cells.begin(), Cells.end(), C) != Cells.end();
  };
  auto Find = [&](int Kind) -> CSiteFeature * {
    for (CSiteFeature &F : Doc->m_featureList)
      if (F.kind == Kind)
        return &F;
    return nullptr;
  };
  // Every reader of the lines' cells.
  auto ExpectReaders = [&](const char *Road) {
    SCOPED_TRACE(Road);
    for (const CSiteFeature &F : Doc->m_featureList) {
      ASSERT_EQ(F.rowSegmentPt.size(), F.xSegmentPt.size()) << F.name;
      EXPECT_EQ(Listed(F.rowSegmentPt, F.colSegmentPt), PointCells(F)) << F.name;
      // The cell box: over a plume line's points, a river's or lake's cells.
      const bool Plume = F.kind != FeatureRiver && F.kind != FeatureLake;
      const std::vector<Cell> BoxOf =
          Plume ? PointCells(F) : Listed(F.rowPerimeter, F.colPerimeter);
      ASSERT_FALSE(BoxOf.empty()) << F.name;
      Cell Low = BoxOf.front(), High = BoxOf.front();
      for (const Cell &C : BoxOf) {
        Low = {std::min(Low.Row, C.Row), std::min(Low.Col, C.Col)};
        High = {std::max(High.Row, C.Row), std::max(High.Col, C.Col)};
      }
      EXPECT_EQ((Cell{F.rowFirst, F.colFirst}), Low) << F.name << " cell box";
      EXPECT_EQ((Cell{F.rowLast, F.colLast}), High) << F.name << " cell box";
      if (Plume)
        continue;
      for (const Cell &C : PointCells(F)) {
        EXPECT_TRUE(Has(Listed(F.rowPerimeter, F.colPerimeter), C))
            << F.name << ": a point's cell is no cell of it";
      }
    }
    const CSiteFeature *River = Find(FeatureRiver), *Lake = Find(FeatureLake);
    ASSERT_TRUE(River && Lake);
    const std::vector<Cell> RiverCells = Listed(River->rowPerimeter, River->colPerimeter);
    std::vector<Cell> LakeCells = Listed(Lake->rowPerimeter, Lake->colPerimeter);
    const std::vector<Cell> Interior = Listed(Lake->rowInterior, Lake->colInterior);
    // The reports.
    const std::vector<std::string> RiverReport = Report(32963), LakeReport = Report(32964);
    EXPECT_EQ(ReportSection(RiverReport, "** River segment data **", 1, 2), PointCells(*River));
    EXPECT_EQ(ReportSection(RiverReport, "** River perimeter data **", 2, 3), RiverCells);
    EXPECT_EQ(ReportSection(LakeReport, "** Lake segment data **", 1, 2), PointCells(*Lake));
    EXPECT_EQ(ReportSection(LakeReport, "** Lake perimeter data **", 2, 3), LakeCells);
    EXPECT_EQ(ReportSection(LakeReport, "** Lake interior data **", 1, 2), Interior);
    LakeCells.insert(LakeCells.end(), Interior.begin(), Interior.end());
    // The flow input's river and lake cells.
    FlowAnalysisArrays A;
    gatherAnalysisArrays(*Doc, kAnalysisFlow, A);
    std::vector<Cell> Boundary = RiverCells;
    Boundary.insert(Boundary.end(), LakeCells.begin(), LakeCells.end());
    EXPECT_EQ(Listed(A.JRIV, A.IRIV), Boundary) << "flow input";
    // The map fills the cells of the river and the lake: every cell
    // filled is one of them, every one of them whose centre is shown is
    // filled.
    win::RECT Client{};
    win::GetClientRect(View->m_hWnd, &Client);
    const auto &E = Doc->m_viewExtent;
    std::vector<Cell> Shown, Candidates;
    for (int Row = 1; Row < int(Doc->m_rowLineY1.size()); ++Row)
      for (int Col = 1; Col < int(Doc->m_colLineX1.size()); ++Col) {
        const double X = (Doc->m_colLineX1[size_t(Col - 1)] + Doc->m_colLineX1[size_t(Col)]) / 2;
        const double Y = (Doc->m_rowLineY1[size_t(Row - 1)] + Doc->m_rowLineY1[size_t(Row)]) / 2;
        // (The map's title and labels lie beyond the extent it shows.)
        if (X < E[0][2] || X > E[1][2] || Y < E[2][2] || Y > E[3][2])
          continue;
        Candidates.push_back({Row, Col});
        const win::POINT P = DevicePoint(X, Y);
        if (P.x > 2 && P.x < Client.right - 2 && P.y > 2 && P.y < Client.bottom - 2)
          Shown.push_back({Row, Col});
      }
    const std::vector<Cell> Filled = FilledCells(Candidates, Doc->m_colorRiverLakeB);
    for (const Cell &C : Filled)
      EXPECT_TRUE(Has(Boundary, C)) << testing::PrintToString(C) << " is filled";
    for (const Cell &C : Boundary) {
      if (Has(Shown, C)) {
        EXPECT_TRUE(Has(Filled, C)) << testing::PrintToString(C) << " is not filled";
      }
    }
  };
  for (const GridCase &G : {Square, SquareUtm}) {
    for (int Case = 0; Case < 2; ++Case) {
      SCOPED_TRACE(std::string(G.Name) + " map " + std::to_string(Case));
      EmptySite();
      ASSERT_NO_FATAL_FAILURE(LayGrid(G));
      Doc->m_showBoundaryNames = 0;
      // The flow parameter point in a corner the lines keep off.
      Doc->m_refHeadX = G.X0 + 0.99 * (G.X1 - G.X0);
      Doc->m_refHeadY = G.Y0 + 0.99 * (G.Y1 - G.Y0);
      const double FX = 0.05 + 0.3 * Fraction(Random), FY = 0.05 + 0.3 * Fraction(Random);
      ASSERT_NO_FATAL_FAILURE(ZoomInto(G, FX, FY, FX + 0.35, FY + 0.5));
      const auto &E = Doc->m_viewExtent;
      // The part of the grid the map shows.
      const double VX0 = std::max(G.X0, E[0][2]), VX1 = std::min(G.X1, E[1][2]);
      const double VY0 = std::max(G.Y0, E[2][2]), VY1 = std::min(G.Y1, E[3][2]);
      ASSERT_LT(VX0, VX1);
      ASSERT_LT(VY0, VY1);
      // Clicks at fractions of the part shown; the last with the right
      // button ends the line.
      // The world points clicked for each line.
      std::map<int, std::vector<std::pair<double, double>>> Clicked;
      auto Draw = [&](std::vector<std::pair<double, double>> Points) {
        std::vector<std::pair<double, double>> &Into = Clicked[int(Clicked.size())];
        for (size_t P = 0; P < Points.size(); ++P) {
          const double X = VX0 + (VX1 - VX0) * Points[P].first;
          const double Y = VY0 + (VY1 - VY0) * Points[P].second;
          const bool Last = P + 1 == Points.size();
          SendMouse(win::WM_MOUSEMOVE, X, Y);
          SendMouse(Last ? win::WM_RBUTTONDOWN : win::WM_LBUTTONDOWN, X, Y);
          SendMouse(Last ? win::WM_RBUTTONUP : win::WM_LBUTTONUP, X, Y);
          Into.push_back({X, Y});
        }
      };
      auto Near = [&](double Centre, double Spread) {
        return Centre + Spread * (2 * Fraction(Random) - 1);
      };
      // Plume lines across the middle band: left, centre, right.
      Command(32982);
      for (unsigned Side : {1264u, 1265u, 1266u}) {
        Command(Side);
        Command(32917);
        const double Y = 0.34 + 0.05 * (Side - 1264);
        Draw({{Near(0.1, 0.05), Near(Y, 0.015)},
              {Near(0.5, 0.05), Near(Y, 0.015)},
              {Near(0.9, 0.05), Near(Y, 0.015)}});
      }
      // A river in the lower band, a lake in the upper one.
      Command(32893);
      Command(1008);
      Draw({{Near(0.12, 0.08), Near(0.13, 0.1)},
            {Near(0.5, 0.1), Near(0.13, 0.1)},
            {Near(0.85, 0.1), Near(0.13, 0.1)}});
      Command(32894);
      Command(32863);
      // (A sharp corner may pass a cell twice, which a flow run refuses:
      // the lake's sides run along the grid.)
      const double L = Near(0.25, 0.1), R = Near(0.75, 0.1);
      const double B = Near(0.63, 0.05), T = Near(0.9, 0.05);
      Draw({{L, B}, {R, B}, {R, T}, {L, T}, {L, B}});
      ASSERT_EQ(Doc->m_featureList.size(), 5u) << testing::PrintToString(Messages);
      // Each point stored lies on the pixel clicked (a lake's last click
      // closes it on its first point).
      size_t Line = 0;
      for (const CSiteFeature &F : Doc->m_featureList) {
        ASSERT_TRUE(F.complete) << F.name;
        const std::vector<std::pair<double, double>> &Points = Clicked[int(Line++)];
        ASSERT_EQ(F.xSegmentPt.size(), Points.size()) << F.name;
        for (size_t i = 0; i < Points.size(); ++i) {
          const double X =
              F.kind == FeatureLake && i + 1 == Points.size() ? Points[0].first : Points[i].first;
          const double Y =
              F.kind == FeatureLake && i + 1 == Points.size() ? Points[0].second : Points[i].second;
          const win::POINT Stored = DevicePoint(F.xSegmentPt[i], F.ySegmentPt[i]);
          const win::POINT Meant = DevicePoint(X, Y);
          EXPECT_LE(std::abs(Stored.x - Meant.x) + std::abs(Stored.y - Meant.y), 1)
              << F.name << " point " << i << " stored at " << F.xSegmentPt[i] << ", "
              << F.ySegmentPt[i] << " for a click at " << X << ", " << Y;
        }
      }
      CSiteFeature &River = *Find(FeatureRiver);
      CSiteFeature &Lake = *Find(FeatureLake);
      River.goodData.assign(River.xSegmentPt.size(), 1);
      River.pointConductance.assign(River.xSegmentPt.size(), 5);
      River.pointStage.assign(River.xSegmentPt.size(), 95);
      Lake.value1 = 96;
      Lake.value2 = 5;
      Messages.clear();
      ASSERT_NO_FATAL_FAILURE(ExpectReaders("clicked"));

      // A file whose lines keep cells of another grid.
      for (CSiteFeature &F : Doc->m_featureList) {
        for (size_t i = 0; i < F.rowSegmentPt.size(); ++i)
          F.rowSegmentPt[i] = F.colSegmentPt[i] = 1;
        F.rowFirst = F.rowLast = F.colFirst = F.colLast = 1;
        for (size_t k = 0; k < F.rowPerimeter.size(); ++k)
          F.rowPerimeter[k] = F.colPerimeter[k] = 1;
      }
      const std::string Saved = Site + "/zoomed-lines-" + G.Name + ".pvx";
      ASSERT_TRUE(Doc->OnSaveDocument(Saved));
      ASSERT_TRUE(Doc->OnOpenDocument(Saved));
      ASSERT_EQ(Doc->m_featureList.size(), 5u);
      ASSERT_NO_FATAL_FAILURE(ExpectReaders("saved and read"));

      // A flow run: the cells it gives the rivers and lakes, and their
      // inflow, are the cells of the river and the lake.
      Answers = {afx::IDNO, afx::IDNO, afx::IDNO};
      Session.OnModal([](Driver &D) {
        D.Click(IDC_START_ANALYSIS);
        D.Click(win::IDOK);
      });
      Messages.clear();
      EXPECT_TRUE(win::ChooseMenuCommand(Frame->m_hWnd, ID_ANALYZE_FLOW));
      Answers.clear();
      ASSERT_EQ(Doc->m_needRepaint, 1) << testing::PrintToString(Messages);
      const CSiteFeature &RiverRead = *Find(FeatureRiver), &LakeRead = *Find(FeatureLake);
      std::vector<Cell> RiverCells = Listed(RiverRead.rowPerimeter, RiverRead.colPerimeter);
      std::vector<Cell> LakeCells = Listed(LakeRead.rowPerimeter, LakeRead.colPerimeter);
      for (const Cell &C : Listed(LakeRead.rowInterior, LakeRead.colInterior))
        LakeCells.push_back(C);
      std::vector<Cell> Used;
      for (int r = 0; r < Doc->NRIV; ++r)
        Used.push_back({Doc->JW.at(size_t(Doc->NWELL + r)), Doc->IW.at(size_t(Doc->NWELL + r))});
      std::vector<Cell> Boundary = RiverCells;
      Boundary.insert(Boundary.end(), LakeCells.begin(), LakeCells.end());
      EXPECT_EQ(Used, Boundary) << "the flow run's river and lake cells";
      const int Cols = G.Cols;
      for (int Row = 1; Row <= G.Rows; ++Row)
        for (int Col = 1; Col <= Cols; ++Col) {
          const size_t k = size_t((Row - 1) * Cols + Col - 1);
          const int Kind = Doc->m_pCellInflowKind.at(k);
          const int Expected = Has(RiverCells, {Row, Col}) ? 1 : Has(LakeCells, {Row, Col}) ? 2 : 0;
          EXPECT_EQ(Kind, Expected) << "inflow of row " << Row << ", col " << Col;
          if (Doc->KINFIL.at(k)) {
            EXPECT_NE(Expected, 0) << "inflow cell row " << Row << ", col " << Col;
          }
        }

      // The transport takes these flow results, after a save and a read
      // too; it refuses those of a file whose river kept other cells when
      // the flow ran (its cells are traced again on reading it).
      // (Stale flow results are refused by either message.)
      const auto Refused = [&] {
        return std::any_of(Messages.begin(), Messages.end(), [](const std::string &M) {
          return M.rfind("Unable to continue:  Flow analysis must be completed", 0) == 0 ||
                 M.rfind("Flow analysis not calculated", 0) == 0;
        });
      };
      auto TransportMessages = [&] {
        ASSERT_TRUE(Doc->OnSaveDocument(Saved));
        ASSERT_TRUE(Doc->OnOpenDocument(Saved));
        Messages.clear();
        Answers = {afx::IDNO, afx::IDNO, afx::IDNO};
        Session.OnModal([](Driver &D) {
          D.Click(IDC_TR_START);
          D.Click(win::IDCANCEL);
        });
        EXPECT_TRUE(win::ChooseMenuCommand(Frame->m_hWnd, ID_ANALYZE_TRANSPORT));
        Answers.clear();
      };
      ASSERT_NO_FATAL_FAILURE(TransportMessages());
      EXPECT_FALSE(Refused()) << "current flow results refused";
      CSiteFeature &Shifted = *Find(FeatureRiver);
      for (int32_t &Row : Shifted.rowPerimeter)
        ++Row;
      for (int32_t &Row : Shifted.rowSegmentPt)
        ++Row;
      Answers = {afx::IDNO, afx::IDNO, afx::IDNO};
      Session.OnModal([](Driver &D) {
        D.Click(IDC_START_ANALYSIS);
        D.Click(win::IDOK);
      });
      Messages.clear();
      EXPECT_TRUE(win::ChooseMenuCommand(Frame->m_hWnd, ID_ANALYZE_FLOW));
      Answers.clear();
      ASSERT_EQ(Doc->m_needRepaint, 1) << testing::PrintToString(Messages);
      ASSERT_NO_FATAL_FAILURE(TransportMessages());
      EXPECT_EQ(Doc->m_pCellInflowKind.size(), size_t(G.Rows * G.Cols));
      EXPECT_TRUE(Refused()) << "flow results of other river cells taken: "
                             << testing::PrintToString(Messages);
      Messages.clear();
    }
  }
}

// The no-flow region on grids whose rows are narrower than a unit of the
// map's logical plane, at the origin and at map coordinates, on the map as
// the region was made and zoomed after it, and a region clicked on a zoomed
// map: a world point lies in the region exactly when it lies on the
// inactive point's side of the line, however near the line.
TEST_F(SiteCellsTest, NoFlowRegionHoldsThePointsOnTheInactiveSide) {
  std::mt19937 Random(1209);
  std::uniform_real_distribution<double> Fraction(0, 1);
  auto Press = [&](double X, double Y, bool Left) {
    SendMouse(win::WM_MOUSEMOVE, X, Y);
    SendMouse(Left ? win::WM_LBUTTONDOWN : win::WM_RBUTTONDOWN, X, Y);
    SendMouse(Left ? win::WM_LBUTTONUP : win::WM_RBUTTONUP, X, Y);
  };
  int Regions = 0, Near = 0;
  for (const GridCase &G : {Thin, ThinUtm, Square}) {
    for (int Case = 0; Case < 6; ++Case) {
      SCOPED_TRACE(std::string(G.Name) + " region " + std::to_string(Case));
      EmptySite();
      Doc->m_noFlowComplete = Doc->m_noFlowRegionValid = 0;
      ASSERT_NO_FATAL_FAILURE(LayGrid(G));
      const double Width = G.X1 - G.X0, Height = G.Y1 - G.Y0;
      // The region clicked on the map as it opens or (the square grid)
      // zoomed into a box: at fractions of the part of the grid shown.
      double X0 = G.X0, X1 = G.X1, Y0 = G.Y0, Y1 = G.Y1;
      if (Case >= 4) {
        if (&G != &Square)
          continue;
        ASSERT_NO_FATAL_FAILURE(ZoomInto(G, 0.1, 0.1, 0.7, 0.7));
        const auto &E = Doc->m_viewExtent;
        X0 = std::max(G.X0, E[0][2]), X1 = std::min(G.X1, E[1][2]);
        Y0 = std::max(G.Y0, E[2][2]), Y1 = std::min(G.Y1, E[3][2]);
      }
      Messages.clear();
      Command(32811);
      Command(32844);
      Press(X0 + (X1 - X0) * (0.05 + 0.3 * Fraction(Random)),
            Y0 + (Y1 - Y0) * (0.1 + 0.8 * Fraction(Random)), true);
      Press(X0 + (X1 - X0) * (0.65 + 0.3 * Fraction(Random)),
            Y0 + (Y1 - Y0) * (0.1 + 0.8 * Fraction(Random)), false);
      ASSERT_EQ(Doc->m_noFlowDefined, 2) << testing::PrintToString(Messages);
      Command(32843);
      Press(X0 + (X1 - X0) * (0.1 + 0.8 * Fraction(Random)),
            Y0 + (Y1 - Y0) * (Case % 4 < 2 ? 0.03 : 0.97), true);
      if (!Doc->m_noFlowRegionValid)
        continue; // the inactive point was clicked on the line
      ++Regions;
      // The map zoomed after the region was made.
      if (Case == 1 || Case == 3) {
        ASSERT_NO_FATAL_FAILURE(ZoomInto(G, 0.2, 0.1, 0.5, 0.9));
      }
      const double AX = Doc->m_noFlowX1, AY = Doc->m_noFlowY1;
      const double BX = Doc->m_noFlowX2, BY = Doc->m_noFlowY2;
      const double Length = std::hypot(BX - AX, BY - AY);
      auto Offset = [&](double X, double Y) {
        return ((BX - AX) * (Y - AY) - (BY - AY) * (X - AX)) / Length;
      };
      const double InactiveSide = Offset(Doc->m_inactiveX, Doc->m_inactiveY);
      // Points across the grid and points a small part of a row off the
      // line, on either side.
      for (int P = 0; P < 200; ++P) {
        double X = G.X0 + Width * Fraction(Random), Y = G.Y0 + Height * Fraction(Random);
        if (P % 2) {
          const double LineY = AY + (BY - AY) * (X - AX) / (BX - AX);
          Y = LineY + Height / G.Rows * (Fraction(Random) - 0.5) * 0.4;
          if (Y <= G.Y0 || Y >= G.Y1)
            continue;
          ++Near;
        }
        const double Side = Offset(X, Y);
        if (std::fabs(Side) < 1e-9 * Width)
          continue;
        EXPECT_EQ(pointInNoFlowRegion(*Doc, X, Y), Side * InactiveSide > 0)
            << "X " << X << ", Y " << Y << ", " << Side << " off the line";
      }
    }
  }
  EXPECT_GE(Regions, 8);
  EXPECT_GT(Near, 500);
}

// A river, a lake and a plume line being drawn, on grids whose rows are
// narrower than a unit of the map's logical plane (a logical row line may
// stand for several world ones) and on a zoomed map: each point clicked so
// far keeps the cell holding it while the line is still open (a save or a
// report may read it then), and after it is finished.
TEST_F(SiteCellsTest, ALineBeingDrawnKeepsTheCellsOfItsPoints) {
  std::mt19937 Random(1210);
  std::uniform_real_distribution<double> Fraction(0, 1);
  int Points = 0;
  for (const GridCase &G : {Thin, ThinUtm, Square}) {
    for (int Case = 0; Case < 3; ++Case) {
      SCOPED_TRACE(std::string(G.Name) + " line " + std::to_string(Case));
      EmptySite();
      ASSERT_NO_FATAL_FAILURE(LayGrid(G));
      double X0 = G.X0, X1 = G.X1, Y0 = G.Y0, Y1 = G.Y1;
      if (&G == &Square) {
        ASSERT_NO_FATAL_FAILURE(ZoomInto(G, 0.1, 0.1, 0.5, 0.6));
        const auto &E = Doc->m_viewExtent;
        X0 = std::max(G.X0, E[0][2]), X1 = std::min(G.X1, E[1][2]);
        Y0 = std::max(G.Y0, E[2][2]), Y1 = std::min(G.Y1, E[3][2]);
      }
      // River (Case 0), lake (1) or centre plume line (2).
      if (Case == 0) {
        Command(32893);
        Command(1008);
      } else if (Case == 1) {
        Command(32894);
        Command(32863);
      } else {
        Command(32982);
        Command(1265);
        Command(32917);
      }
      auto ExpectCells = [&](const char *Road) {
        ASSERT_EQ(Doc->m_featureList.size(), 1u) << Road << testing::PrintToString(Messages);
        const CSiteFeature &F = Doc->m_featureList.front();
        ASSERT_EQ(F.rowSegmentPt.size(), F.xSegmentPt.size()) << Road;
        for (size_t i = 0; i < F.xSegmentPt.size(); ++i, ++Points)
          EXPECT_EQ((Cell{F.rowSegmentPt[i], F.colSegmentPt[i]}),
                    Holding(F.xSegmentPt[i], F.ySegmentPt[i]))
              << Road << ": point " << i;
      };
      // Four points left to right, each in a band of columns of its own,
      // rising and falling.
      for (int P = 0; P < 4; ++P) {
        const double X = X0 + (X1 - X0) * (0.03 + 0.24 * P + 0.18 * Fraction(Random));
        const double Y = Y0 + (Y1 - Y0) * (P % 2 ? 0.6 + 0.35 * Fraction(Random)
                                                 : 0.05 + 0.35 * Fraction(Random));
        SendMouse(win::WM_MOUSEMOVE, X, Y);
        SendMouse(win::WM_LBUTTONDOWN, X, Y);
        SendMouse(win::WM_LBUTTONUP, X, Y);
      }
      ASSERT_NO_FATAL_FAILURE(ExpectCells("being drawn"));
      ASSERT_FALSE(Doc->m_featureList.front().complete);
      const std::string Saved = Site + "/drawing.pvx";
      ASSERT_TRUE(Doc->OnSaveDocument(Saved));
      ASSERT_NO_FATAL_FAILURE(ExpectCells("saved while drawn"));
      GridCase Coarser = G;
      Coarser.Cols = 20;
      ASSERT_NO_FATAL_FAILURE(LayGrid(Coarser));
      ASSERT_NO_FATAL_FAILURE(ExpectCells("grid changed while drawn"));
      ASSERT_FALSE(Doc->m_featureList.front().complete);
      const double X = X0 + (X1 - X0) * 0.97, Y = Y0 + (Y1 - Y0) * 0.5;
      SendMouse(win::WM_MOUSEMOVE, X, Y);
      SendMouse(win::WM_RBUTTONDOWN, X, Y);
      SendMouse(win::WM_RBUTTONUP, X, Y);
      ASSERT_NO_FATAL_FAILURE(ExpectCells("finished"));
      Messages.clear();
    }
  }
  EXPECT_GT(Points, 40);
}

} // namespace
