// The no-flow boundary: the line's ends on the grid boundary, the region
// polygon on the inactive point's side, INACT.DAT, and the check that
// refuses a region holding a well and undoes it completely.
#include "app/edit/NoFlowRegion.h"
#include "app/edit/tests/EditTestSupport.h"

#include "testsupport/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

namespace {

// SetUp gives a grid of 10 by 10 cells, 100 units on a side, and an existing directory for the
// output file. The geometry tests put the line and the inactive point straight into Doc, then call
// findPt4AndPt5 before the steps that need the line's ends. The last two tests go through the
// mouse handlers under State.subMode, once with the point first and once with the line first.
// Results are read back from Doc, Messages, the captions in Surface and the file.
class NoFlowRegionTest : public EditTest {
protected:
  void SetUp() override {
    EditTest::SetUp();
    MakeGrid(10, 10, 0, 1000, 0, 1000);
    ProjectDirectory = testsupport::ScratchPath("project");
    std::filesystem::create_directories(ProjectDirectory);
  }
  void Line(double AX, double AY, double BX, double BY) {
    Doc.m_noFlowX1 = AX, Doc.m_noFlowY1 = AY, Doc.m_noFlowX2 = BX, Doc.m_noFlowY2 = BY;
  }
  // m_noFlowPolyCount says how many entries of the two coordinate arrays belong to the polygon, so
  // it bounds the loop.
  std::vector<std::pair<double, double>> Polygon() const {
    std::vector<std::pair<double, double>> Out;
    for (int i = 0; i < Doc.m_noFlowPolyCount; ++i)
      Out.emplace_back(Doc.m_noFlowPolyX[i], Doc.m_noFlowPolyY[i]);
    return Out;
  }
  // The number of values on each line of INACT.DAT after the header.
  static std::vector<size_t> ValuesPerLine() {
    std::istringstream File(testsupport::ReadFile(ProjectDirectory + "/INACT.DAT"));
    std::string Text;
    std::getline(File, Text);
    EXPECT_EQ(Text, " INACTIVE CELLS");
    std::vector<size_t> Counts;
    while (std::getline(File, Text)) {
      std::istringstream Values(Text);
      size_t Count = 0;
      for (int V; Values >> V;)
        ++Count;
      Counts.push_back(Count);
    }
    return Counts;
  }
};

TEST_F(NoFlowRegionTest, LineEndsOnTheGridBoundary) {
  struct Case {
    double AX, AY, BX, BY;
    double E[4];
    double Angle;
  };
  // The third line is drawn down and to the left, yet its left end is expected first; only the
  // angle keeps the drawn direction. On y = x + 400 it meets x = 0 at y = 400 and y = 1000 at x =
  // 600, and the direction (-200, -200) gives -135 degrees, not 45.
  const Case Cases[] = {
      {200, 450, 700, 450, {0, 450, 1000, 450}, 0},    // horizontal
      {300, 100, 300, 800, {300, 0, 300, 1000}, 90},   // vertical
      {300, 700, 100, 500, {0, 400, 600, 1000}, -135}, // left edge to top edge
      {100, 100, 200, 200, {0, 0, 1000, 1000}, 45},    // through two corners
  };
  for (const Case &L : Cases) {
    Line(L.AX, L.AY, L.BX, L.BY);
    ASSERT_EQ(findPt4AndPt5(Doc), 1) << L.AX;
    for (int i = 0; i < 4; ++i)
      EXPECT_DOUBLE_EQ(Doc.m_noFlowEnds[i], L.E[i]) << L.AX << " end " << i;
    EXPECT_NEAR(Doc.m_noFlowAngle, L.Angle, 1e-9);
  }
  EXPECT_TRUE(Messages.empty());
}

TEST_F(NoFlowRegionTest, RegionLiesOnTheInactivePointsSide) {
  Line(100, 500, 300, 700); // from the left edge (0, 400) to the top edge (600, 1000)
  Doc.m_inactiveX = 800, Doc.m_inactiveY = 200;
  ASSERT_EQ(findPt4AndPt5(Doc), 1);
  EXPECT_EQ(buildNoFlowPolygon(Doc), 1);
  const std::vector<std::pair<double, double>> Below = {{0, 400},  {600, 1000}, {1000, 1000},
                                                        {1000, 0}, {0, 0},      {0, 400}};
  EXPECT_EQ(Polygon(), Below);
  // At x = 100 the line is at y = 500, so (100, 900) lies above it. The ends found earlier still
  // hold, as only the inactive point moved. Both expected polygons start at the left end and
  // repeat it to close.
  Doc.m_inactiveX = 100, Doc.m_inactiveY = 900;
  EXPECT_EQ(buildNoFlowPolygon(Doc), 1);
  const std::vector<std::pair<double, double>> Above = {{0, 400}, {600, 1000}, {0, 1000}, {0, 400}};
  EXPECT_EQ(Polygon(), Above);
}

TEST_F(NoFlowRegionTest, InactiveCellFileWritesFortyValuesALine) {
  for (int Columns : {100, 40}) {
    MakeGrid(Columns, 2, 0, 1000, 0, 100);
    Line(0, 50, 1000, 50);
    Doc.m_inactiveX = 500, Doc.m_inactiveY = 80;
    ASSERT_EQ(findPt4AndPt5(Doc), 1);
    computeBoundaryLineCells(Doc);
    ASSERT_TRUE(writeInactiveCellFile(Doc));
    // A grid row starts on a new line of the file: 100 columns give 40 + 40 + 20 twice, not 200
    // values run together. With 40 columns a row fills its line exactly, and an empty line after
    // it would show up as a count of 0.
    const std::vector<size_t> Expected =
        Columns == 100 ? std::vector<size_t>{40, 40, 20, 40, 40, 20} : std::vector<size_t>{40, 40};
    EXPECT_EQ(ValuesPerLine(), Expected) << Columns;
    // The line at y = 50 runs on the edge of rows 1 and 2: row 2 is
    // inactive whole.
    ASSERT_EQ(Doc.INACT.size(), size_t(2 * Columns));
    EXPECT_EQ(Doc.INACT[size_t(Columns)], 1);
  }
}

TEST_F(NoFlowRegionTest, WellInACrossedCellRefusesTheRegionAndResetsIt) {
  CWellRecord Well;
  Well.name = "Well 1";
  Well.x = 450, Well.y = 450, Well.row = 5, Well.col = 5;
  Doc.m_wellList.push_back(Well);
  // The inactive point first, then the line through the well's cell.
  State.subMode = ModeInactivePoint;
  MouseAt(900, 900);
  placeInactivePoint(C);
  EXPECT_EQ(Doc.m_noFlowComplete, 1);
  State.subMode = ModeBoundaryLine;
  Doc.m_noFlowLineOn = 1;
  MouseAt(150, 450);
  placeBoundaryLineStart(C);
  EXPECT_EQ(Doc.m_noFlowDefined, 1);
  // At x = 450 the line is at about y = 452, so the well at y = 450 is on the side away from the
  // inactive point. The region is refused because the line crosses the well's cell, not because
  // the well lies beyond it.
  MouseAt(850, 455);
  placeBoundaryLineEnd(C);
  ASSERT_EQ(Messages.size(), 1u);
  EXPECT_EQ(Messages[0], "No Flow boundary region includes well Well 1.\r\n\r\nNo Flow boundary "
                         "ignored.\r\n\r\nChoose non conflicting No Flow region.");
  EXPECT_EQ(Doc.m_noFlowDefined, 0);
  EXPECT_EQ(Doc.m_noFlowComplete, 0);
  EXPECT_EQ(Doc.m_noFlowLineOn, 0);
  EXPECT_EQ(Doc.m_noFlowPointOn, 0);
  EXPECT_TRUE(Doc.m_noFlowLineRow.empty());
  EXPECT_EQ(Surface.Text(PaletteNoFlow, 32844), "Add Boundary Line");
  EXPECT_EQ(Surface.Text(PaletteNoFlow, 32843), "Add Inactive Point");
  // Nothing of the refused region was written.
  EXPECT_FALSE(std::filesystem::exists(ProjectDirectory + "/INACT.DAT"));
  EXPECT_TRUE(Doc.INACT.empty());
}

TEST_F(NoFlowRegionTest, AcceptedRegionMarksItsCells) {
  State.subMode = ModeBoundaryLine;
  Doc.m_noFlowLineOn = 1;
  MouseAt(150, 250);
  placeBoundaryLineStart(C);
  MouseAt(850, 255);
  placeBoundaryLineEnd(C);
  EXPECT_EQ(Doc.m_noFlowDefined, 2);
  EXPECT_EQ(Surface.Text(PaletteNoFlow, 32844), "Delete Boundary Line");
  State.subMode = ModeInactivePoint;
  MouseAt(500, 50);
  placeInactivePoint(C);
  EXPECT_TRUE(Messages.empty());
  EXPECT_EQ(Doc.m_noFlowComplete, 1);
  EXPECT_EQ(Surface.Text(PaletteNoFlow, 32843), "Delete Inactive Point");
  // Cells are stored row by row with the column running fastest, so index 0 is row 1, column 1 and
  // index 99 is row 10, column 10.
  ASSERT_EQ(Doc.INACT.size(), 100u);
  EXPECT_EQ(Doc.INACT[0], 1);  // row 1, below the line
  EXPECT_EQ(Doc.INACT[99], 0); // row 10
  EXPECT_TRUE(std::filesystem::exists(ProjectDirectory + "/INACT.DAT"));
  EXPECT_GT(Surface.Modified, 0);
}

} // namespace
