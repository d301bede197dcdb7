// The feature conflict checks on a 10 x 10 site of 100 ft cells: river and
// lake cells, wells in features, constant-concentration cells, and which
// points may be edited.
#include "app/edit/FeatureConflicts.h"
#include "app/edit/tests/EditTestSupport.h"

#include "app/document/ShellServices.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// Checks where features, wells, constant-concentration cells and no-flow cells collide, on a grid
// whose cell n spans 100(n-1) to 100n along each axis. A test fills the document through the
// helpers or directly, calls a check, then compares its return value and the text it showed. The
// return values do not share one meaning: checkFeatureOverlap gives 1 when there is no overlap,
// while the other conflict checks give 1 when there is a conflict. Messages gather in one list, so
// a test must take an expected one before it can assert that the next call was silent.
class FeatureConflictsTest : public EditTest {
protected:
  void SetUp() override {
    EditTest::SetUp();
    MakeGrid(10, 10, 0, 1000, 0, 1000);
  }
  // Returns a reference into the document's list. Tests go on using it after adding more features,
  // so the list's container must not move its elements when it grows.
  CSiteFeature &Add(int Kind, const std::string &Name, std::vector<int32_t> Cols,
                    std::vector<int32_t> Rows) {
    CSiteFeature &F = Doc.m_featureList.emplace_back();
    F.kind = Kind;
    F.name = Name;
    F.colPerimeter = std::move(Cols);
    F.rowPerimeter = std::move(Rows);
    return F;
  }
  // The sign of Rate matters to the constant-cell checks: a positive rate counts as extraction, a
  // negative one as injection.
  CWellRecord &AddWell(const std::string &Name, int32_t Col, int32_t Row, float Rate) {
    CWellRecord &W = Doc.m_wellList.emplace_back();
    W.name = Name;
    // The well stands at the centre of its cell.
    W.x = 100.0f * Col - 50, W.y = 100.0f * Row - 50;
    W.rate = Rate;
    return W;
  }
  // The one message shown since the last look.
  std::string TakeOnlyMessage() {
    // Taking the messages also empties the list, so the next look sees new ones alone. The count
    // is checked with EXPECT because gtest's ASSERT macros cannot be used in a function that
    // returns a value; with no message the result is an empty string, which then fails the
    // caller's comparison.
    const std::vector<std::string> Shown = std::exchange(Messages, {});
    EXPECT_EQ(Shown.size(), 1u);
    return Shown.empty() ? std::string() : Shown[0];
  }
  // The logical point at the centre of a cell.
  std::pair<int32_t, int32_t> CellCentre(int32_t Col, int32_t Row) {
    return {worldToLogical(Doc, 100.0 * Col - 50, 0), worldToLogical(Doc, 100.0 * Row - 50, 1)};
  }
};

TEST_F(FeatureConflictsTest, RiverSharingALakeCellIsRefused) {
  CSiteFeature &River = Add(FeatureRiver, "River 1", {2, 3, 4}, {7, 7, 7});
  EXPECT_EQ(checkFeatureOverlap(Doc, River), 1);
  // A cell listed twice in one feature is no overlap.
  River.colPerimeter.push_back(2);
  River.rowPerimeter.push_back(7);
  EXPECT_EQ(checkFeatureOverlap(Doc, River), 1);
  EXPECT_TRUE(Messages.empty());

  // The lake's first cell is the river's third, column 4 of row 7. The message gives the column
  // first.
  Add(FeatureLake, "Lake 1", {4, 5}, {7, 7});
  EXPECT_EQ(checkFeatureOverlap(Doc, River), 0);
  EXPECT_EQ(TakeOnlyMessage(),
            "River/lake 'River 1' intersects another river/lake at (col,row) = "
            "(4,7)\r\n\r\nYou cannot do an analysis until you eliminate the overlap.");
}

TEST_F(FeatureConflictsTest, LakeInteriorCellsCountAndPlumeLinesNever) {
  CSiteFeature &Lake = Add(FeatureLake, "Lake 1", {5}, {5});
  Lake.colInterior = {6};
  Lake.rowInterior = {6};
  CSiteFeature &River = Add(FeatureRiver, "River 1", {6}, {6});
  CSiteFeature &Plume = Add(FeatureCenterPlume, "Plume", {6}, {6});
  // The lake's interior cell (6,6) is what conflicts with the river here. The plume line lies in
  // the same cell as both, yet asking on its behalf finds nothing.
  EXPECT_EQ(cellInOtherFeature(Doc, 6, 6, River), 1);
  EXPECT_EQ(cellInOtherFeature(Doc, 6, 6, Plume), 0);
  EXPECT_EQ(checkFeatureOverlap(Doc, Plume), 1);
  EXPECT_EQ(cellInRiverOrLake(Doc, 6, 6), 1);
  EXPECT_EQ(cellInRiverOrLake(Doc, 7, 6), 0);
  const auto [X, Y] = CellCentre(6, 6);
  EXPECT_EQ(pointCellInOtherFeature(Doc, X, Y, River), 1);
  EXPECT_EQ(pointCellInOtherFeature(Doc, X, Y, Plume), 0);
  EXPECT_TRUE(Messages.empty());

  // The lake's interior cell holds the river's only cell: the lake's second
  // list is checked after its perimeter.
  EXPECT_EQ(checkFeatureOverlap(Doc, Lake), 0);
  EXPECT_EQ(TakeOnlyMessage(),
            "River/lake 'Lake 1' intersects another river/lake at (col,row) = "
            "(6,6)\r\n\r\nYou cannot do an analysis until you eliminate the overlap.");

  // The well stands at (550, 550), the centre of the lake's interior cell, so interior cells count
  // for wells as well.
  AddWell("Well A", 6, 6, 100);
  EXPECT_EQ(checkWellsAgainstFeature(Doc, Lake), 1);
  EXPECT_EQ(checkWellsAgainstFeature(Doc, Plume), 0);
  // Taken after both calls: the count of one also shows that the plume check added no message.
  EXPECT_EQ(TakeOnlyMessage(),
            "Well 'Well A' and river/lake 'Lake 1' intersect at (col,row) = "
            "(6,6)\r\n\r\nYou cannot do an analysis until you move the river/lake "
            "or the well.");
}

TEST_F(FeatureConflictsTest, PointsOffTheGridAreInNoCellAndShowNothing) {
  CSiteFeature &River = Add(FeatureRiver, "River 1", {1}, {1});
  AddWell("Extractor", 1, 1, 50);
  const int32_t *R = Doc.m_visibleGridRect;
  // Each point leaves the grid along one axis: 10 logical units before the edge R[0], or 10 past
  // the edge R[1]. The other coordinate stays on an edge.
  for (const auto &[X, Y] : {std::pair{R[0] - 10, R[3]}, std::pair{R[0], R[1] + 10}}) {
    EXPECT_EQ(pointCellInOtherFeature(Doc, X, Y, River), 0);
  }
  EXPECT_TRUE(Messages.empty());
}

TEST_F(FeatureConflictsTest, ConstantCellsConflictWithExtractionWellsOnly) {
  // The injection well shares cell (3,3) with the constant cell at (250, 250), since 250 lies
  // between 200 and 300. That pair must give no conflict.
  AddWell("Injector", 3, 3, -50);
  AddWell("Extractor", 8, 8, 50);
  Doc.m_transportOption = 1;
  Doc.m_boundaryConc[0].X = {250};
  Doc.m_boundaryConc[0].Y = {250};
  EXPECT_EQ(findConstantCellConflict(Doc), 0);
  EXPECT_TRUE(Messages.empty());

  // 750 lies between 700 and 800, so this second point falls in cell (8,8), where the extraction
  // well stands. X and Y are parallel lists and must grow together.
  Doc.m_boundaryConc[0].X.push_back(750);
  Doc.m_boundaryConc[0].Y.push_back(750);
  const std::string Overlap = "Constant concentration boundary condition cell overlaps a river "
                              "or lake or extraction well at (col,row) = (8,8)\r\n\r\nYou "
                              "cannot do a transport analysis until you eliminate the overlap.";
  EXPECT_EQ(findConstantCellConflict(Doc), 1);
  EXPECT_EQ(TakeOnlyMessage(), Overlap);
  // The last argument is the report flag: the result is 1 either way, but the message appears only
  // when it is 1.
  EXPECT_EQ(cellIsConstantConflict(Doc, 8, 8, 0), 1);
  EXPECT_TRUE(Messages.empty()) << "no message without the report flag";
  EXPECT_EQ(cellIsConstantConflict(Doc, 8, 8, 1), 1);
  EXPECT_EQ(TakeOnlyMessage(), Overlap);
  EXPECT_EQ(cellIsConstantConflict(Doc, 3, 3, 1), 0) << "an injection well";
}

TEST_F(FeatureConflictsTest, ConstantCellsInAFeatureOfTheCurrentOption) {
  CSiteFeature &River = Add(FeatureRiver, "River 1", {2, 3}, {4, 4});
  CSiteFeature &Plume = Add(FeatureLeftPlume, "Plume", {3}, {4});
  Doc.m_transportOption = 2;
  // Option 2 reads entry 1 of m_boundaryConc, one below the option number. This point in entry 0
  // lies in the river's cell (3,4) and must still be ignored.
  Doc.m_boundaryConc[0].X = {250};
  Doc.m_boundaryConc[0].Y = {350};
  EXPECT_EQ(constantCellsOverlapFeature(Doc, River), 0) << "option 1's cells do not count";
  Doc.m_boundaryConc[1].X = {250};
  Doc.m_boundaryConc[1].Y = {350};
  // The plume is asked first, in the same cell; had it reported anything, the single-message check
  // below would fail.
  EXPECT_EQ(constantCellsOverlapFeature(Doc, Plume), 0);
  EXPECT_EQ(constantCellsOverlapFeature(Doc, River), 1);
  EXPECT_EQ(TakeOnlyMessage(),
            "Constant concentration boundary condition cell overlaps river or lake "
            "'River 1' at (col,row) = (3,4)\r\n\r\nYou cannot do a transport "
            "analysis until you eliminate the overlap.");
}

TEST_F(FeatureConflictsTest, PointsOutsideTheGridOrInNoFlowCellsAreNotEditable) {
  const int32_t *R = Doc.m_visibleGridRect;
  const auto [InX, InY] = CellCentre(5, 5);
  EXPECT_EQ(isPointEditable(Doc, State, InX, InY), 1);
  EXPECT_EQ(isPointEditable(Doc, State, R[0] - 1, InY), 0);
  EXPECT_EQ(isPointEditable(Doc, State, InX, R[1] + 1), 0);

  // Two kinds of no-flow cell are set up: an inactive one at row 5, column 5, and one of the
  // no-flow line at row 2, column 7. CellCentre takes the column first, hence (7, 2) for the
  // second.
  Doc.m_inactiveRow = {5};
  Doc.m_inactiveCol = {5};
  Doc.m_noFlowLineRow = {2};
  Doc.m_noFlowLineCol = {7};
  Doc.m_noFlowDefined = 2;
  Doc.m_noFlowComplete = 1;
  const auto [LineX, LineY] = CellCentre(7, 2);
  // Only the zoom and drill sub-modes may point into the region's cells.
  const struct {
    int32_t SubMode;
    int Editable;
  } Cases[] = {{ModeAddWell, 0}, {ModeZoom, 1},      {ModeDrill, 1},
               {ModeZoomOut, 0}, {ModeZoomReset, 0}, {ModeNone, 0}};
  for (const auto &Case : Cases) {
    State.subMode = Case.SubMode;
    EXPECT_EQ(isPointEditable(Doc, State, InX, InY), Case.Editable) << Case.SubMode;
    EXPECT_EQ(isPointEditable(Doc, State, LineX, LineY), Case.Editable) << Case.SubMode;
  }
  State.subMode = ModeAddWell;
  // While the no-flow region is not complete its cells block nothing, so even the add-well mode
  // may point into cell (5,5).
  Doc.m_noFlowComplete = 0;
  EXPECT_EQ(isPointEditable(Doc, State, InX, InY), 1);
  EXPECT_TRUE(Messages.empty());
}

} // namespace
