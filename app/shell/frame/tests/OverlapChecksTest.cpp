// The feature overlap checks on a 10 x 10 site of 100 ft cells: river and
// lake cells, wells in features, constant-concentration cells, and which
// points may be edited.
#include "app/shell/frame/OverlapChecks.h"

#include "app/analysis/tests/FlowProjectFixture.h"
#include "app/document/tests/DocTestSupport.h"

#include <gtest/gtest.h>

namespace {

// Places features, wells and constant-concentration cells by hand on a plane flow project and asks
// the overlap checks about them. SetUp gives each test a project without wells; Add and AddWell
// then append records that the tests go on changing through the returned references. The result 1
// does not mean the same everywhere: checkFeatureOverlap gives 1 for no overlap, while the well
// and constant-cell checks give 1 for a conflict. What a check reports to the user is read from
// Messages.
class OverlapChecksTest : public DocTest {
protected:
  void SetUp() override {
    DocTest::SetUp();
    flowfixture::MakePlaneFlowProject(Doc);
    // The project starts with no wells, so a well conflict can come from a test's own AddWell
    // calls alone.
    Doc.m_wellList.clear();
  }
  CSiteFeature &Add(int Kind, const std::string &Name, std::vector<int32_t> Cols,
                    std::vector<int32_t> Rows) {
    // Callers hold this reference while they add more features, so the list must not move its
    // elements as it grows. Entry i of the two vectors together names one cell.
    CSiteFeature &F = Doc.m_featureList.emplace_back();
    F.kind = Kind;
    F.name = Name;
    F.colPerimeter = std::move(Cols);
    F.rowPerimeter = std::move(Rows);
    return F;
  }
  CWellRecord &AddWell(const std::string &Name, int32_t Col, int32_t Row, float Rate) {
    // The sign of Rate matters to the checks: positive extracts, negative injects.
    CWellRecord &W = Doc.m_wellList.emplace_back();
    W.name = Name;
    W.col = Col;
    W.row = Row;
    W.rate = Rate;
    return W;
  }
  CPluvexDoc Doc;
};

TEST_F(OverlapChecksTest, RiverSharingALakeCellIsRefused) {
  CSiteFeature &River = Add(FeatureRiver, "River 1", {2, 3, 4}, {7, 7, 7});
  EXPECT_EQ(checkFeatureOverlap(Doc, River), 1);
  // A cell listed twice in one feature is no overlap.
  River.colPerimeter.push_back(2);
  River.rowPerimeter.push_back(7);
  EXPECT_EQ(checkFeatureOverlap(Doc, River), 1);
  EXPECT_TRUE(Messages.empty());

  Add(FeatureLake, "Lake 1", {4, 5}, {7, 7});
  // The lake brings (4,7) and (5,7); the river already has (4,7), so the result falls from 1 to 0
  // and that cell goes into the message.
  EXPECT_EQ(checkFeatureOverlap(Doc, River), 0);
  ASSERT_EQ(Messages.size(), 1u);
  EXPECT_EQ(Messages[0], "River/lake 'River 1' intersects another river/lake at (col,row) = "
                         "(4,7)\r\n\r\nYou cannot do an analysis until you eliminate the overlap.");
}

TEST_F(OverlapChecksTest, LakeInteriorCellsCountAndPlumeLinesNever) {
  CSiteFeature &Lake = Add(FeatureLake, "Lake 1", {5}, {5});
  Lake.colInterior = {6};
  Lake.rowInterior = {6};
  CSiteFeature &River = Add(FeatureRiver, "River 1", {6}, {6});
  CSiteFeature &Plume = Add(FeatureCenterPlume, "Plume", {6}, {6});
  EXPECT_EQ(cellInOtherFeature(Doc, 6, 6, River), 1);
  // The lake's interior and the river both cover (6,6), but a plume asking gets 0.
  EXPECT_EQ(cellInOtherFeature(Doc, 6, 6, Plume), 0);
  EXPECT_EQ(checkFeatureOverlap(Doc, Plume), 1);
  EXPECT_EQ(cellInRiverOrLake(Doc, 6, 6), 1);
  EXPECT_EQ(cellInRiverOrLake(Doc, 7, 6), 0);

  AddWell("Well A", 6, 6, 100);
  // The well is in the lake's interior cell, not in its perimeter cell (5,5), and still counts.
  EXPECT_EQ(checkWellsAgainstFeature(Doc, Lake), 1);
  EXPECT_EQ(checkWellsAgainstFeature(Doc, Plume), 0);
  ASSERT_EQ(Messages.size(), 1u);
  EXPECT_EQ(Messages[0], "Well 'Well A' and river/lake 'Lake 1' intersect at (col,row) = "
                         "(6,6)\r\n\r\nYou cannot do an analysis until you move the river/lake "
                         "or the well.");
}

TEST_F(OverlapChecksTest, ConstantCellsConflictWithExtractionWellsOnly) {
  AddWell("Injector", 3, 3, -50);
  AddWell("Extractor", 8, 8, 50);
  Doc.m_transportOption = 1;
  Doc.m_boundaryConc[0].col = {3};
  Doc.m_boundaryConc[0].row = {3};
  // The injecting well shares (3,3) with the constant cell, and that is allowed.
  EXPECT_EQ(findConstantCellConflict(Doc), 0);
  EXPECT_TRUE(Messages.empty());

  Doc.m_boundaryConc[0].col.push_back(8);
  Doc.m_boundaryConc[0].row.push_back(8);
  EXPECT_EQ(findConstantCellConflict(Doc), 1);
  ASSERT_EQ(Messages.size(), 1u);
  EXPECT_EQ(Messages[0], "Constant concentration boundary condition cell overlaps a river or "
                         "lake or extraction well at (col,row) = (8,8)\r\n\r\nYou cannot do a "
                         "transport analysis until you eliminate the overlap.");
  EXPECT_EQ(cellIsConstantConflict(Doc, 8, 8, 0), 1);
  EXPECT_EQ(Messages.size(), 1u) << "no message without the report flag";
}

TEST_F(OverlapChecksTest, ConstantCellsInAFeatureOfTheCurrentOption) {
  CSiteFeature &River = Add(FeatureRiver, "River 1", {2, 3}, {4, 4});
  Doc.m_transportOption = 2;
  Doc.m_boundaryConc[0].col = {3};
  Doc.m_boundaryConc[0].row = {4};
  EXPECT_EQ(constantCellsOverlapFeature(Doc, River), 0) << "option 1's cells do not count";
  Doc.m_boundaryConc[1].col = {3};
  Doc.m_boundaryConc[1].row = {4};
  EXPECT_EQ(constantCellsOverlapFeature(Doc, River), 1);
  ASSERT_EQ(Messages.size(), 1u);
  EXPECT_EQ(Messages[0], "Constant concentration boundary condition cell overlaps river or lake "
                         "'River 1' at (col,row) = (3,4)\r\n\r\nYou cannot do a transport "
                         "analysis until you eliminate the overlap.");
}

TEST_F(OverlapChecksTest, PointsOutsideTheGridOrInNoFlowCellsAreNotEditable) {
  const int32_t *R = Doc.m_visibleGridRect;
  const int32_t InX = (R[0] + R[2]) / 2, InY = (R[1] + R[3]) / 2;
  EXPECT_EQ(isPointEditable(Doc, InX, InY), 1);
  EXPECT_EQ(isPointEditable(Doc, R[0] - 1, InY), 0);
  // R[1] is the upper edge and y grows upwards here, so one more than R[1] is off the grid.
  EXPECT_EQ(isPointEditable(Doc, InX, R[1] + 1), 0);

  int32_t Row = 0, Col = 0;
  ASSERT_EQ(findCellOfPoint(Doc, InX, InY, Row, Col), 1);
  Doc.m_inactiveRow = {Row};
  Doc.m_inactiveCol = {Col};
  Doc.m_noFlowDefined = 2;
  Doc.m_noFlowComplete = 1;
  Doc.m_mouseCommand = 101;
  // The refusal takes three things together: the cell is inactive, the no-flow region is complete
  // and the mouse command is 101. Changing the command to 5 or the completion flag to 0 makes the
  // same point editable again.
  EXPECT_EQ(isPointEditable(Doc, InX, InY), 0);
  Doc.m_mouseCommand = 5;
  EXPECT_EQ(isPointEditable(Doc, InX, InY), 1);
  Doc.m_mouseCommand = 101;
  Doc.m_noFlowComplete = 0;
  EXPECT_EQ(isPointEditable(Doc, InX, InY), 1);
}

} // namespace
