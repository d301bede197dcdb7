// Tests of the zone vector loop (finite-element skipping, the sub-blocks
// of ordered zones, planes) and of the reference vector, on the calls the
// frame drawing services receive.
#include "engine/framedraw/ZoneVectors.h"

#include "PlotFixture.h"
#include "engine/data/DataSet.h"
#include "engine/data/Lock.h"
#include "engine/data/PlotClip.h"

#include <algorithm>
#include <numeric>

namespace {

using plottest::PlotTest;

class ZoneVectorsTest : public PlotTest {
protected:
  void SetUp() override {
    PlotTest::SetUp();
    if (IsSkipped())
      return;
    InstallFrameCoreAccess();
    FrameDrawServices_s s;
    s.DrawVectorAtPoint = [this](int32_t Point, int16_t) { Points.push_back(Point); };
    s.DrawVectorArrow = [this](double X, double Y, double U, double V, ColorIndex_t, double) {
      Arrows.push_back({X, Y, U, V});
    };
    InstallFrameDrawServices(s);
    Frame.GlobalTwoDVector.UseRelative = false;
    Frame.GlobalTwoDVector.UniformLength = 0.05;
    Frame.FieldLayers.ShowVector = true;
    Frame.GlobalTwoDVector.RefVector.Show = true;
    SetClipLimits(-1e10, -1e10, 1e10, 1e10);
  }
  void TearDown() override {
    if (!IsSkipped()) {
      Frame.DataSet = nullptr;
      DeallocDataSet(&Data);
      ResetClipLimits();
      ResetLockAndCurZone();
    }
    PlotTest::TearDown();
  }
  // One zone of the given size and type, made current.
  void MakeZone(int32_t IMax, int32_t JMax, int32_t KMax, ZoneType_e Type) {
    Data = AllocDataSet(nullptr, false);
    ASSERT_TRUE(AllocDataSetArrays(Data, 1, 1, false));
    ASSERT_TRUE(AddVarToDataSet(Data, 0, "X", false));
    ZoneSpec_t spec;
    spec.IMax = IMax;
    spec.JMax = JMax;
    spec.KMax = KMax;
    ASSERT_TRUE(AddZoneToDataSet(Data, 0, &spec, false));
    Data->Zones[0].Type = Type;
    Frame.DataSet = Data;
    Frame.FieldAttributes.push_back(std::make_unique<FieldAttributes_s>());
    CurIMax = IMax;
    CurJMax = JMax;
    CurKMax = KMax;
    CurNumPoints = Type == ZoneType_Ordered ? IMax * JMax * KMax : IMax;
  }
  // Every block absent but those given, each covering the cells I0..I1,
  // J0..J1, K0..K1.
  void SetBlocks(std::vector<std::pair<int32_t, std::vector<int32_t>>> Blocks) {
    ZoneBlockInfo_t &t = Data->ZoneBlocks[0];
    for (int32_t b = 0; b < MaxZoneBlocks; b++) {
      t.IStart[b] = -1;
      t.XMin[b] = t.YMin[b] = 0;
      t.XMax[b] = t.YMax[b] = 1;
    }
    for (auto &[b, r] : Blocks) {
      t.IStart[b] = r[0], t.IEnd[b] = r[1], t.JStart[b] = r[2], t.JEnd[b] = r[3];
      t.KStart[b] = r[4], t.KEnd[b] = r[5];
    }
  }
  FieldAttributes_s &Style() { return *Frame.FieldAttributes[0]; }

  DataSet_s *Data = nullptr;
  std::vector<int32_t> Points;
  std::vector<std::vector<double>> Arrows;
};

TEST_F(ZoneVectorsTest, FiniteElementNodesFollowTheISkip) {
  MakeZone(1000, 500, 3, ZoneType_FETriangle);
  Style().Vector.IJKSkip[0] = 3;
  DrawZoneVectors(0, VectorPlane_All, 0);
  std::vector<int32_t> want(334);
  for (int32_t i = 0; i < 334; i++)
    want[i] = 3 * i;
  EXPECT_EQ(Points, want);
}

TEST_F(ZoneVectorsTest, A2DOrderedZoneVisitsOnlyTheFirstNineSubBlocks) {
  MakeZone(4, 3, 1, ZoneType_Ordered);
  // Block 0 holds every cell; block 9 repeats it and must not be visited.
  SetBlocks({{0, {0, 2, 0, 1, 0, 0}}, {9, {0, 2, 0, 1, 0, 0}}});
  DrawZoneVectors(0, VectorPlane_All, 0);
  std::vector<int32_t> all(12);
  std::iota(all.begin(), all.end(), 0);
  EXPECT_EQ(Points, all);
}

TEST_F(ZoneVectorsTest, OrderedZonesHonourSkipsPlanesAndBlockEnds) {
  MakeZone(4, 3, 2, ZoneType_Ordered);
  // Two blocks split in I at cell 1: block 0 cells 0..0, block 2 cells 1..2.
  // A block's points end before its last cell's far points unless it
  // reaches the zone's far side: block 0 takes I point 0, block 2 points 1
  // to 3, and both take every J and K point. Block 1 holds no cell.
  SetBlocks({{0, {0, 0, 0, 1, 0, 0}}, {1, {1, 0, 0, 0, 0, 0}}, {2, {1, 2, 0, 1, 0, 0}}});
  struct Case {
    int32_t PlaneKind, PlaneIndex, ISkip;
    std::vector<int32_t> Points;
  };
  const Case cases[] = {
      {VectorPlane_K, 0, 1, {0, 4, 8, 1, 2, 3, 5, 6, 7, 9, 10, 11}},
      {VectorPlane_K, 0, 2, {0, 4, 8, 2, 6, 10}},
      {VectorPlane_I, 3, 1, {3, 7, 11, 15, 19, 23}},
  };
  for (const Case &c : cases) {
    Style().Vector.IJKSkip[0] = c.ISkip;
    Points.clear();
    DrawZoneVectors(0, c.PlaneKind, c.PlaneIndex);
    EXPECT_EQ(Points, c.Points) << c.PlaneKind << " " << c.PlaneIndex << " " << c.ISkip;
  }
}

// The blocks a zone is cut into draw each point once, the last row and
// column included: three rows of many points (the last J block holds no
// cell), and few K planes (every K layer of blocks has the same ranges).
TEST_F(ZoneVectorsTest, BlocksOfARealPartitionDrawEveryPointOnce) {
  struct Case {
    int32_t IMax, JMax, KMax;
  };
  for (const Case &c : {Case{30, 3, 1}, Case{9, 9, 6}, Case{2, 50, 1}, Case{12, 4, 3}}) {
    MakeZone(c.IMax, c.JMax, c.KMax, ZoneType_Ordered);
    Points.clear();
    DrawZoneVectors(0, VectorPlane_All, 0);
    std::vector<int32_t> all(size_t(c.IMax) * c.JMax * c.KMax);
    std::iota(all.begin(), all.end(), 0);
    std::sort(Points.begin(), Points.end());
    EXPECT_EQ(Points, all) << c.IMax << " x " << c.JMax << " x " << c.KMax;
    Frame.DataSet = nullptr;
    Frame.FieldAttributes.clear();
    DeallocDataSet(&Data);
  }
}

TEST_F(ZoneVectorsTest, AZeroLengthDrawsNothing) {
  MakeZone(10, 1, 1, ZoneType_FETriangle);
  Frame.GlobalTwoDVector.UniformLength = 0;
  DrawZoneVectors(0, VectorPlane_All, 0);
  EXPECT_FALSE(DrawReferenceVector(true));
  EXPECT_TRUE(Points.empty());
  EXPECT_TRUE(Arrows.empty());
  Frame.GlobalTwoDVector.UniformLength = 0.05;
  EXPECT_TRUE(DrawReferenceVector(true));
  EXPECT_EQ(Arrows.size(), 1u);
}

TEST_F(ZoneVectorsTest, APaperLengthReferenceVectorMirrorsOnAReversedAxis) {
  Frame.GlobalTwoDVector.UseRelative = true;
  Frame.GlobalTwoDVector.RelativeLength = 2.54; // one inch per unit of magnitude
  Frame.GlobalTwoDVector.RelativeLengthInGridUnits = false;
  Frame.GlobalTwoDVector.RefVector.Magnitude = 1;
  double x1, x2, y1, y2;
  ASSERT_TRUE(DrawReferenceVectorExt(true, true, &x1, &x2, &y1, &y2));
  const double pixelsPerInch = std::fabs(GetXScaleFactor(CoordSys_Paper, CoordSys_Screen));
  EXPECT_NEAR(x2 - x1, pixelsPerInch, 1e-9);
  EXPECT_NEAR(y2 - y1, 0, 1e-9);
  Frame.TwoDAxes.XDetail[0].IsReversed = true;
  ASSERT_TRUE(DrawReferenceVectorExt(true, true, &x1, &x2, &y1, &y2));
  EXPECT_NEAR(x2 - x1, -pixelsPerInch, 1e-9);
  Frame.FieldLayers.ShowVector = false;
  EXPECT_FALSE(DrawReferenceVectorExt(true, true, &x1, &x2, &y1, &y2));
}

} // namespace
