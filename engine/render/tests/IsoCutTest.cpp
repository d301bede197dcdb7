// The cell cutter on single cells: corner triangles, the hexagon split at
// the shortest edge, corner values on the level, a tetrahedron's
// quadrilateral, and which contour levels the iso-surface cutter cuts.
#include "engine/render/IsoCut.h"

#include "engine/data/FieldData.h"
#include "engine/data/Lock.h"
#include "engine/framecore/FrameCore.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace {

using Polygons = std::vector<std::vector<int32_t>>;

// One ordered brick cell (corners 0..7 as the nodes of a 2 x 2 x 2 zone)
// of size SX x SY x SZ as the current zone, with contour values.
class IsoCutTest : public ::testing::Test {
protected:
  void SetUp() override {
    ResetLockAndCurZone();
    CurIMax = 2, CurJMax = 2, CurKMax = 2, CurIJMax = 4, CurNumPoints = 8;
    CurFrame = &Frame;
  }
  void TearDown() override {
    SetIsoPolygonWriter(nullptr);
    for (FieldData_pa *a : {&X, &Y, &Z, &C})
      DeallocPtr(a);
    ResetLockAndCurZone();
    CurFrame = nullptr;
  }
  void Brick(double SX, double SY, double SZ, const std::vector<double> &Values) {
    X = AllocFieldData(8, FieldDataType_Double, false);
    Y = AllocFieldData(8, FieldDataType_Double, false);
    Z = AllocFieldData(8, FieldDataType_Double, false);
    C = AllocFieldData(8, FieldDataType_Double, false);
    for (int32_t n = 0; n < 8; ++n) {
      SetFieldDataValue(X, n, SX * (n % 2));
      SetFieldDataValue(Y, n, SY * (n / 2 % 2));
      SetFieldDataValue(Z, n, SZ * (n / 4));
      SetFieldDataValue(C, n, Values[size_t(n)]);
    }
    CurX = X, CurY = Y, CurZ = Z, CurContourVar = C;
  }
  // Node n of the zone is corner c of the cell based at 0.
  static std::vector<double> ByCorner(const double (&V)[8]) {
    const int32_t node[8] = {0, 1, 3, 2, 4, 5, 7, 6};
    std::vector<double> out(8);
    for (int32_t c = 0; c < 8; ++c)
      out[size_t(node[c])] = V[c];
    return out;
  }
  Polygons Cut(CutRule_e Rule, double Level, std::vector<CutEdge_s> *Points = nullptr) {
    int32_t corners[8];
    CollectCellCorners(0, false, corners);
    double values[8];
    for (int32_t c = 0; c < 8; ++c)
      values[c] = GetFieldDataValue(C, corners[c]);
    Polygons out;
    CutCellAtLevel(corners, 8, values, Level, 1e-4, Rule,
                   [&](const CutEdge_s *E, const int32_t *O, int32_t N) {
                     out.emplace_back(O, O + N);
                     for (int32_t p = 0; Points && p < N; ++p)
                       Points->push_back(E[O[p]]);
                     return true;
                   });
    return out;
  }

  Frame_s Frame;
  FieldData_pa X = nullptr, Y = nullptr, Z = nullptr, C = nullptr;
};

TEST_F(IsoCutTest, OppositeCornersAboveTheLevelGiveTwoCornerTriangles) {
  const double v[8] = {1, 0, 0, 0, 0, 0, 1, 0};
  Brick(1, 1, 1, ByCorner(v));
  EXPECT_EQ(Cut(CutRule_IsoSurface, 0.5), (Polygons{{0, 3, 4}, {9, 6, 10}}));
}

TEST_F(IsoCutTest, HexagonSplitsIntoTwoQuadsAtThePointOnTheShortestEdge) {
  // u + v + w = 1.5 on a 1 x 2 x 3 brick: the hexagon crosses edges 1, 2,
  // 7, 11, 8, 5 in chain order; edges 2 and 8 run along X, the shortest.
  double v[8];
  for (int32_t c = 0; c < 8; ++c) {
    const int32_t u = (c == 1 || c == 2 || c == 5 || c == 6), w = c >= 4,
                  y = (c == 2 || c == 3 || c == 6 || c == 7);
    v[c] = u + y + w - 1.5;
  }
  Brick(1, 2, 3, ByCorner(v));
  EXPECT_EQ(Cut(CutRule_Slice, 0.0), (Polygons{{2, 7, 11, 8}, {8, 5, 1, 2}}));
  EXPECT_EQ(Cut(CutRule_IsoSurface, 0.0), (Polygons{{2, 7, 11, 8}, {8, 5, 1, 2}}));
}

TEST_F(IsoCutTest, CornersOnTheLevelAreNudgedOffThemIntoTheEdges) {
  const double v[8] = {0, 0, 0, 0, -1, -1, -1, -1};
  Brick(1, 1, 1, ByCorner(v));
  std::vector<CutEdge_s> points;
  EXPECT_EQ(Cut(CutRule_IsoSurface, 0.0, &points), (Polygons{{4, 5, 6, 7}}));
  for (const CutEdge_s &p : points) {
    EXPECT_GT(p.T, 0.0);
    EXPECT_LT(p.T, 1e-3);
  }
}

TEST_F(IsoCutTest, TetrahedronWithTwoNodesEachSideGivesAFaceAdjacentQuad) {
  Brick(1, 1, 1, std::vector<double>(8, 0.0));
  const int32_t corners[4] = {0, 1, 2, 4};
  const double values[4] = {1, 1, 0, 0};
  Polygons out;
  std::vector<CutEdge_s> points;
  CutCellAtLevel(corners, 4, values, 0.5, 1e-4, CutRule_IsoSurface,
                 [&](const CutEdge_s *E, const int32_t *O, int32_t N) {
                   out.emplace_back(O, O + N);
                   points.assign(E, E + TetraCutEdges);
                   return true;
                 });
  ASSERT_EQ(out, (Polygons{{4, 2, 1, 3}}));
  // Consecutive points share a node: they lie on one face.
  for (size_t p = 0; p < 4; ++p) {
    const CutEdge_s &a = points[size_t(out[0][p])], &b = points[size_t(out[0][(p + 1) % 4])];
    EXPECT_TRUE(a.Node1 == b.Node1 || a.Node1 == b.Node2 || a.Node2 == b.Node1 ||
                a.Node2 == b.Node2);
  }
}

TEST_F(IsoCutTest, IsoCutterSkipsLevelsWithoutBandColourAndMissingLevels) {
  // Values 0 .. 1 along X: every level cuts the cell in one quadrilateral.
  const double v[8] = {0, 1, 1, 0, 0, 1, 1, 0};
  Brick(1, 1, 1, ByCorner(v));
  std::vector<int32_t> slots;
  SetIsoPolygonWriter([&](const CutEdge_s *, const int32_t *, int32_t Slot, int32_t, int32_t) {
    slots.push_back(Slot);
    return true;
  });
  struct Case {
    std::vector<double> Levels;
    int16_t NumLevels;
    Boolean_t TransparentZebra;
    std::vector<int32_t> Slots;
  };
  const Case cases[] = {
      {{0.25, 0.5, 0.75}, 3, false, {0, 1, 2}},
      // Even bands have no colour: their levels are not cut.
      {{0.25, 0.5, 0.75}, 3, true, {1}},
      // A count of levels that are not there: none is read.
      {{}, 3, false, {}},
      {{0.25, 0.5}, 3, false, {0, 1}},
  };
  for (const Case &c : cases) {
    Frame.LevelValues = c.Levels;
    Frame.GlobalContour.NumLevels = c.NumLevels;
    Frame.GlobalContour.ColorMapFilter.Zebra.Include = c.TransparentZebra;
    Frame.GlobalContour.ColorMapFilter.Zebra.IsTransparent = c.TransparentZebra;
    slots.clear();
    EXPECT_TRUE(IsoCutCell(0, 0, false, true, 0, false));
    EXPECT_EQ(slots, c.Slots);
  }
}

TEST_F(IsoCutTest, NoCornerPatternGivesAPolygonOfMoreThanFourPoints) {
  // The scratch file's records hold three or four points.
  for (int32_t pattern = 1; pattern < 255; ++pattern) {
    double v[8];
    for (int32_t c = 0; c < 8; ++c)
      v[c] = (pattern >> c) & 1;
    Brick(1, 1, 1, ByCorner(v));
    for (const CutRule_e rule : {CutRule_IsoSurface, CutRule_Slice})
      for (const std::vector<int32_t> &polygon : Cut(rule, 0.5))
        EXPECT_LE(polygon.size(), 4u) << "corners " << pattern;
    for (FieldData_pa *a : {&X, &Y, &Z, &C})
      DeallocPtr(a);
  }
}

TEST_F(IsoCutTest, CellsOutsideTheViewWindowAreCutOnlyBeforeTheViewIsFitted) {
  const double v[8] = {0, 1, 1, 0, 0, 1, 1, 0};
  Brick(1, 1, 1, ByCorner(v));
  Frame.LevelValues = {0.5};
  Frame.GlobalContour.NumLevels = 1;
  Frame.GlobalThreeD.TransformMin = {5, 5};
  Frame.GlobalThreeD.TransformMax = {6, 6};
  int32_t polygons = 0;
  SetIsoPolygonWriter([&](const CutEdge_s *, const int32_t *, int32_t, int32_t, int32_t) {
    ++polygons;
    return true;
  });
  for (const Boolean_t fitPending : {false, true}) {
    Frame.Marks.ThreeDViewFitNeeded = fitPending;
    polygons = 0;
    EXPECT_TRUE(IsoCutCell(0, 0, false, true, 0, false));
    EXPECT_EQ(polygons, fitPending ? 1 : 0);
  }
}

} // namespace
