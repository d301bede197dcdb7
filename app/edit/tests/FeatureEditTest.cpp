// Drawing rivers, lakes and plume lines with the mouse and editing their
// points: the cells walked, the removal that deletes a too-short feature,
// the lake ring kept closed, the segment foot, the move target, and the
// self-intersection test.
#include "app/edit/FeatureCellWalk.h"
#include "app/edit/FeatureConflicts.h"
#include "app/edit/FeaturePointEdit.h"
#include "app/edit/NewFeature.h"
#include "app/edit/tests/EditTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Points = std::vector<std::pair<double, double>>;

class FeatureEditTest : public EditTest {
protected:
  void SetUp() override {
    EditTest::SetUp();
    MakeGrid(10, 10, 0, 1000, 0, 1000); // cells of 100, centres at 50, 150 ...
  }
  // Draws a feature: a click at each point; an open line ends with the
  // right button at its last point, a lake with a click near its first.
  CSiteFeature &Draw(int Kind, const Points &P) {
    startNewFeature(C, Kind);
    const size_t Clicks = Kind == FeatureLake ? P.size() : P.size() - 1;
    for (size_t i = 0; i < Clicks; ++i) {
      MouseAt(P[i].first, P[i].second);
      trackFeatureLine(C);
      addFeaturePoint(C);
    }
    if (Kind == FeatureLake) {
      MouseAt(P[0].first + 20, P[0].second + 10);
      addFeaturePoint(C);
    } else {
      MouseAt(P.back().first, P.back().second);
      trackFeatureLine(C);
      finishFeatureLine(C);
    }
    return Doc.m_featureList.back();
  }
  static std::vector<std::pair<int, int>> Cells(const CSiteFeature &F) {
    std::vector<std::pair<int, int>> Out;
    for (size_t i = 0; i < F.rowPerimeter.size(); ++i)
      Out.emplace_back(F.rowPerimeter[i], F.colPerimeter[i]);
    return Out;
  }
  void RemovePointAt(double X, double Y, int K) {
    enterFeatureEditMode(C, K == FeatureLake    ? ModeRemoveLakePoint
                            : K == FeatureRiver ? ModeRemoveRiverPoint
                                                : ModeRemovePlumePoint);
    MouseAt(X, Y);
    removeNearestFeaturePoint(C, K);
  }
};

TEST_F(FeatureEditTest, DrawnRiverWalksItsCells) {
  CSiteFeature &River = Draw(FeatureRiver, {{50, 50}, {50, 350}, {250, 350}});
  EXPECT_EQ(River.complete, 1);
  EXPECT_EQ(River.xSegmentPt.size(), 3u);
  const std::vector<std::pair<int, int>> Expected = {{1, 1}, {2, 1}, {3, 1},
                                                     {4, 1}, {4, 2}, {4, 3}};
  EXPECT_EQ(Cells(River), Expected);
  EXPECT_EQ(River.flagPerimeter, (std::vector<int32_t>{1, 0, 0, 1, 0, 1}));
  EXPECT_EQ(River.startSegmentPt, (std::vector<int32_t>{0, 3, 5}));
  EXPECT_DOUBLE_EQ(River.xCellCentrodPerimeter[5], 250);
  EXPECT_EQ(River.goodData.size(), 3u);
  EXPECT_EQ(Surface.DataDialogs, 1); // the river data entry
  // Recomputing gives the same lists.
  computeFeatureCells(Doc, River);
  EXPECT_EQ(Cells(River), Expected);
  EXPECT_TRUE(Messages.empty());
}

TEST_F(FeatureEditTest, ClosedLakeDoesNotRepeatItsFirstCell) {
  CSiteFeature &Lake = Draw(FeatureLake, {{150, 150}, {450, 150}, {420, 450}});
  EXPECT_TRUE(Messages.empty());
  EXPECT_EQ(Lake.complete, 1);
  ASSERT_EQ(Lake.xSegmentPt.size(), 4u);
  EXPECT_EQ(Lake.xSegmentPt.back(), Lake.xSegmentPt.front());
  EXPECT_EQ(Cells(Lake).front(), (std::pair<int, int>{2, 2}));
  EXPECT_NE(Cells(Lake).back(), Cells(Lake).front());
  EXPECT_EQ(checkFeatureSelfIntersection(Lake, 0), 1);
}

TEST_F(FeatureEditTest, RemovingAPointOfAShortFeatureDeletesIt) {
  Doc.m_noRiverDlgPrompt = Doc.m_noLakeDlgPrompt = Doc.m_noPlumeDlgPrompt = 1;
  Draw(FeatureRiver, {{50, 50}, {350, 50}});
  RemovePointAt(350, 50, FeatureRiver);
  EXPECT_TRUE(Doc.m_featureList.empty());
  EXPECT_EQ(State.subMode, ModeNone);

  Draw(FeatureLake, {{150, 150}, {450, 150}, {420, 450}});
  RemovePointAt(450, 150, FeatureLake);
  EXPECT_TRUE(Doc.m_featureList.empty());

  static const char *const Texts[3] = {"Add Left Plume", "Add Center Plume", "Add Right Plume"};
  for (int Side = 0; Side < 3; ++Side) {
    State.plumeSide = Side;
    CSiteFeature &Line = Draw(FeatureLeftPlume + Side, {{50, 650}, {650, 650}});
    EXPECT_EQ(Doc.m_plumeLines[Side][0][0], &Line);
    EXPECT_EQ(State.boundaryPresent[Side], 1);
    RemovePointAt(650, 650, FeatureLeftPlume + Side);
    EXPECT_TRUE(Doc.m_featureList.empty()) << Side;
    EXPECT_EQ(Surface.Text(PalettePlume, 32917), Texts[Side]);
    EXPECT_EQ(State.boundaryPresent[Side], 0);
    // Nothing points at the removed record.
    EXPECT_EQ(Doc.m_plumeLines[Side][0][0], nullptr);
    EXPECT_EQ(Doc.m_pCurrentFeature, nullptr);
  }
  EXPECT_TRUE(Messages.empty());
}

TEST_F(FeatureEditTest, RemovalUsesTheCurrentSpeciesLikeTheTrackers) {
  Doc.m_noPlumeDlgPrompt = 1;
  State.plumeSide = 0;
  Draw(FeatureLeftPlume, {{50, 650}, {350, 650}, {650, 650}});
  Doc.m_currentSpecies = 2;
  RemovePointAt(350, 650, FeatureLeftPlume);
  EXPECT_EQ(Doc.m_featureList.front().xSegmentPt.size(), 3u);
  Doc.m_currentSpecies = 1;
  RemovePointAt(350, 650, FeatureLeftPlume);
  EXPECT_EQ(Doc.m_featureList.front().xSegmentPt.size(), 2u);
}

TEST_F(FeatureEditTest, RemovingALakesFirstPointKeepsTheRingClosed) {
  Doc.m_noLakeDlgPrompt = 1;
  CSiteFeature &Lake = Draw(FeatureLake, {{150, 150}, {450, 150}, {450, 450}, {150, 450}});
  RemovePointAt(150, 150, FeatureLake);
  ASSERT_EQ(Lake.xSegmentPt.size(), 4u);
  EXPECT_EQ(Lake.xSegmentPt.front(), 450);
  EXPECT_EQ(Lake.ySegmentPt.front(), 150);
  EXPECT_EQ(Lake.xSegmentPt.back(), Lake.xSegmentPt.front());
  EXPECT_EQ(Lake.ySegmentPt.back(), Lake.ySegmentPt.front());
}

TEST_F(FeatureEditTest, SegmentFootIsTheClampedProjection) {
  CSiteFeature Line;
  Line.kind = FeatureRiver;
  Line.xSegmentPt = {0, 100, 100};
  Line.ySegmentPt = {0, 0, 0}; // a segment without length at the end
  struct Case {
    int32_t Near;
    double MX, MY, FX, FY, Distance;
    int32_t Insert;
  };
  const Case Cases[] = {
      {0, 0, 0, 0, 0, 0, 1},     // on the point: distance 0
      {0, -30, 40, 0, 0, 50, 1}, // beyond the start: the start
      {1, 60, 30, 60, 0, 30, 1}, // over the first segment
      {2, 100, 0, 100, 0, 0, 2}, // on the zero-length segment's point
  };
  for (const Case &K : Cases) {
    const SegmentFoot Foot = findNearestSegmentFoot(Line, K.Near, K.MX, K.MY);
    EXPECT_DOUBLE_EQ(Foot.X, K.FX) << K.MX;
    EXPECT_DOUBLE_EQ(Foot.Y, K.FY) << K.MX;
    EXPECT_DOUBLE_EQ(Foot.Distance, K.Distance) << K.MX;
    EXPECT_EQ(Foot.InsertIndex, K.Insert) << K.MX;
  }
}

TEST_F(FeatureEditTest, PointInsertedOnALakesClosingSegmentKeepsTheRing) {
  Doc.m_noLakeDlgPrompt = 1;
  CSiteFeature &Lake = Draw(FeatureLake, {{150, 150}, {450, 150}, {420, 450}});
  enterFeatureEditMode(C, ModeAddLakePoint);
  MouseAt(280, 300); // near the closing segment from (420, 450) to (150, 150)
  trackAddPoint(C, FeatureLake);
  EXPECT_EQ(State.dragState, 1);
  insertFeaturePoint(C, FeatureLake);
  ASSERT_EQ(Lake.xSegmentPt.size(), 5u);
  EXPECT_EQ(Lake.xSegmentPt.front(), 150);
  EXPECT_EQ(Lake.xSegmentPt.back(), 150);
  EXPECT_NEAR(Lake.xSegmentPt[3], 283, 2);
  EXPECT_NEAR(Lake.ySegmentPt[3], 298, 2);
  EXPECT_EQ(State.subMode, ModeNone);
  EXPECT_GT(Surface.Modified, 0);
}

TEST_F(FeatureEditTest, DraggedPointStopsAtItsLastAcceptedPlace) {
  Doc.m_noRiverDlgPrompt = 1;
  CSiteFeature &River = Draw(FeatureRiver, {{50, 50}, {350, 50}, {650, 50}});
  enterFeatureEditMode(C, ModeMoveRiverPoint);
  MouseAt(352, 52);
  trackMovePoint(C, FeatureRiver);
  ASSERT_EQ(State.dragState, 1);
  pickOrDropPoint(C);
  ASSERT_EQ(State.dragState, 2);
  // Within its own cell, then to a free cell: accepted.
  MouseAt(380, 60);
  trackMovePoint(C, FeatureRiver);
  EXPECT_EQ(River.xSegmentPt[1], 380);
  MouseAt(350, 250);
  trackMovePoint(C, FeatureRiver);
  EXPECT_EQ(River.ySegmentPt[1], 250);
  // Onto the cell of another point of the river: refused.
  MouseAt(640, 60);
  trackMovePoint(C, FeatureRiver);
  EXPECT_EQ(River.xSegmentPt[1], 350);
  EXPECT_EQ(River.ySegmentPt[1], 250);
  // Dropped where it was last accepted, wherever the mouse is.
  dropMovedPoint(C);
  EXPECT_EQ(River.xSegmentPt[1], 350);
  EXPECT_EQ(River.ySegmentPt[1], 250);
  EXPECT_EQ(State.subMode, ModeNone);
  EXPECT_EQ(River.rowSegmentPt[1], 3);
  // A drop without a drag changes nothing.
  const int Modified = Surface.Modified;
  dropMovedPoint(C);
  EXPECT_EQ(Surface.Modified, Modified);
}

TEST_F(FeatureEditTest, MovingALakesFirstPointMovesBothEnds) {
  Doc.m_noLakeDlgPrompt = 1;
  CSiteFeature &Lake = Draw(FeatureLake, {{150, 150}, {450, 150}, {420, 450}});
  enterFeatureEditMode(C, ModeMoveLakePoint);
  MouseAt(150, 150);
  trackMovePoint(C, FeatureLake);
  pickOrDropPoint(C);
  MouseAt(50, 150);
  trackMovePoint(C, FeatureLake);
  dropMovedPoint(C);
  EXPECT_EQ(Lake.xSegmentPt.front(), 50);
  EXPECT_EQ(Lake.xSegmentPt.back(), 50);
}

TEST_F(FeatureEditTest, RevisitedCellIsASelfIntersectionUnlessTheLineTurnsAtAPoint) {
  CSiteFeature River;
  River.kind = FeatureRiver;
  River.name = "River";
  River.xSegmentPt.assign(4, 0);
  // Cells in walk order with their point flags: a return after one point
  // cell (the turn at point 2) is accepted ...
  River.rowPerimeter = {1, 1, 1, 1, 1};
  River.colPerimeter = {1, 2, 3, 2, 4};
  River.flagPerimeter = {1, 0, 1, 0, 1};
  EXPECT_EQ(checkFeatureSelfIntersection(River, 1), 1);
  EXPECT_EQ(River.flagPerimeter[3], -1);
  EXPECT_TRUE(Messages.empty());
  // ... after two it is not.
  River.colPerimeter = {1, 2, 3, 4, 2};
  River.flagPerimeter = {1, 0, 1, 1, 0};
  EXPECT_EQ(checkFeatureSelfIntersection(River, 1), 0);
  ASSERT_EQ(Messages.size(), 1u);
  EXPECT_EQ(Messages[0], "River intersects itself at row 1, col 2.\r\n\r\nYou MUST remove this "
                         "conflict before analysis.");
}

TEST_F(FeatureEditTest, RiverIntoAnotherRiverIsTerminated) {
  Doc.m_noRiverDlgPrompt = 1;
  Draw(FeatureRiver, {{550, 50}, {550, 950}});
  startNewFeature(C, FeatureRiver);
  MouseAt(150, 450);
  addFeaturePoint(C);
  MouseAt(550, 450);
  trackFeatureLine(C);
  ASSERT_FALSE(Messages.empty());
  EXPECT_EQ(Messages[0],
            "River segments cannot intersect rivers or lakes.\r\nRiver segment terminated.");
  EXPECT_EQ(Doc.m_featureList.back().complete, 1);
}

// A lake drawn corner by corner: only the messages its shape calls for. A
// square whose last corner lies on a river is cut short there and closed
// into a triangle, whose closing side runs through the corners of the grid
// cells: it touches the cells of its first side only at a corner, which is
// no crossing of itself. The same shapes away from the river, and a right
// triangle drawn as such, give no message; a lake that does cross itself
// is told so.
TEST_F(FeatureEditTest, LakesAreToldOnlyTheConflictsTheyHave) {
  const std::string Terminated =
      "Lake segments cannot intersect rivers or lakes.\r\nLake segment terminated.";
  struct Case {
    const char *Name;
    Points River; // none: no river
    Points Lake;
    std::vector<std::string> Expected; // the beginnings of the messages
  };
  const Case Cases[] = {
      {"square", {}, {{150, 150}, {550, 150}, {550, 550}, {150, 550}}, {}},
      {"square whose last corner is on a river",
       {{150, 450}, {150, 950}},
       {{150, 150}, {550, 150}, {550, 550}, {150, 550}},
       {Terminated}},
      {"right triangle", {}, {{150, 150}, {550, 150}, {550, 550}}, {}},
      {"right triangle the other way round", {}, {{550, 550}, {150, 550}, {150, 150}}, {}},
      {"bow tie",
       {},
       {{150, 150}, {550, 550}, {550, 150}, {150, 550}},
       {"Lake intersects itself at row "}},
  };
  Doc.m_noRiverDlgPrompt = Doc.m_noLakeDlgPrompt = 1;
  for (const Case &C : Cases) {
    SCOPED_TRACE(C.Name);
    Doc.m_featureList.clear();
    Doc.m_pCurrentFeature = nullptr;
    if (!C.River.empty())
      Draw(FeatureRiver, C.River);
    Messages.clear();
    CSiteFeature &Lake = Draw(FeatureLake, C.Lake);
    EXPECT_EQ(Lake.kind, FeatureLake);
    EXPECT_EQ(Lake.complete, 1);
    ASSERT_EQ(Messages.size(), C.Expected.size()) << (Messages.empty() ? "" : Messages.back());
    for (size_t i = 0; i < Messages.size(); ++i)
      EXPECT_EQ(Messages[i].rfind(C.Expected[i], 0), 0u) << Messages[i];
  }
}

TEST_F(FeatureEditTest, FinishingInTheLastPointsCellMovesThatPoint) {
  Doc.m_noRiverDlgPrompt = 1;
  startNewFeature(C, FeatureRiver);
  MouseAt(50, 50);
  addFeaturePoint(C);
  MouseAt(350, 50);
  addFeaturePoint(C);
  MouseAt(380, 70);
  trackFeatureLine(C);
  finishFeatureLine(C);
  ASSERT_EQ(Messages.size(), 1u);
  EXPECT_EQ(Messages[0],
            "Point is in same cell as previous selection.\r\n\r\nPrevious selection ignored.");
  const CSiteFeature &River = Doc.m_featureList.back();
  ASSERT_EQ(River.xSegmentPt.size(), 2u);
  EXPECT_EQ(River.xSegmentPt[1], 380);
  EXPECT_EQ(River.complete, 1);
  // Clicks within 10 logical units of the last point add nothing.
  startNewFeature(C, FeatureRiver);
  MouseAt(550, 550);
  addFeaturePoint(C);
  State.lastMouse.x += 9;
  State.lastMouse.y -= 9;
  addFeaturePoint(C);
  EXPECT_EQ(Doc.m_featureList.back().xSegmentPt.size(), 1u);
}

TEST_F(FeatureEditTest, LakeNeedsThreeCorners) {
  startNewFeature(C, FeatureLake);
  MouseAt(150, 150);
  addFeaturePoint(C);
  finishFeatureLine(C);
  ASSERT_EQ(Messages.size(), 1u);
  EXPECT_EQ(Messages[0], "Invalid specification: Two point lake invalid.");
  EXPECT_EQ(Doc.m_featureList.back().complete, 0);
}

// A lake of one corner cannot end on a river the pointer moves onto: that
// is told once while the pointer stays on the river, not at every move; off
// the river and back it is told again.
TEST_F(FeatureEditTest, ALakeThatCannotEndOnARiverIsToldOncePerVisit) {
  const std::vector<std::string> Told = {
      "Lake segments cannot intersect rivers or lakes.\r\nLake segment terminated.",
      "Invalid specification: Two point lake invalid."};
  Doc.m_noRiverDlgPrompt = Doc.m_noLakeDlgPrompt = 1;
  Draw(FeatureRiver, {{150, 450}, {150, 950}});
  startNewFeature(C, FeatureLake);
  MouseAt(550, 150);
  addFeaturePoint(C);
  Messages.clear();
  for (int Y : {690, 700, 710}) {
    MouseAt(150, Y);
    trackFeatureLine(C);
  }
  EXPECT_EQ(Messages, Told);
  MouseAt(550, 450);
  trackFeatureLine(C);
  MouseAt(150, 700);
  trackFeatureLine(C);
  std::vector<std::string> Twice = Told;
  Twice.insert(Twice.end(), Told.begin(), Told.end());
  EXPECT_EQ(Messages, Twice);
  EXPECT_EQ(Doc.m_featureList.back().complete, 0);
}

} // namespace
