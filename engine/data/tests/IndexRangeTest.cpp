// Tests of index ranges, plane choices and cell faces: range normalisation,
// the plane tables, the face nodes of ordered zones (whole and collapsed)
// and of finite-element elements, and the zone shape tests.
#include "engine/data/IndexRange.h"

#include "MessageRecorder.h"
#include "engine/data/DataSet.h"
#include "engine/data/Lock.h"
#include "engine/frame/FrameCore.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

using Nodes = std::array<int32_t, 4>;

class IndexRangeTest : public ::testing::Test {
protected:
  void TearDown() override {
    DeallocPtr(&CurNodeMap);
    ResetLockAndCurZone();
    ResetFrameCore();
  }

  // The current zone: an ordered zone of the given sizes.
  static void SetOrderedZone(int32_t I, int32_t J, int32_t K) {
    CurIMax = I;
    CurJMax = J;
    CurKMax = K;
    CurIJMax = I * J;
    CurNodeMap = nullptr;
  }

  // The current zone: one element of the given type with corner nodes
  // 10, 11, ... (0-based).
  static void SetFEElement(int32_t ElementType) {
    CurNodeMap = AllocNodeMap(1, ElementType, NodeMapStorageKind, false);
    ASSERT_NE(CurNodeMap, nullptr);
    CurKMax = GetPtsPerElement(ElementType);
    for (int n = 0; n < CurKMax; ++n)
      GetNodeMapNodesPtr(CurNodeMap)[n] = 10 + n;
  }

  static Nodes Face(bool IsFE, int32_t Plane, int32_t Cell) {
    Nodes n = {-1, -1, -1, -1};
    GetCellIndicies(IsFE, Plane, Cell, &n[0], &n[1], &n[2], &n[3]);
    return n;
  }
};

TEST_F(IndexRangeTest, NormalizeCountsFromTheEndAndClamps) {
  struct Case {
    IndexRange_t Range;
    IndexRange_t Expected;
  };
  const Case cases[] = {
      {{0, -1, 0}, {0, 9, 1}},  {{-3, -1, 1}, {7, 9, 2}}, {{5, 2, -1}, {5, 5, 10}},
      {{12, 20, 0}, {9, 9, 1}}, {{-20, 3, 0}, {0, 3, 1}}, {{2, 6, -11}, {2, 6, 1}},
  };
  for (const Case &c : cases) {
    IndexRange_t result;
    EXPECT_TRUE(NormalizeIndexRange(&c.Range, &result, 10));
    EXPECT_EQ(result.Start, c.Expected.Start) << c.Range.Start << "," << c.Range.End;
    EXPECT_EQ(result.End, c.Expected.End) << c.Range.Start << "," << c.Range.End;
    EXPECT_EQ(result.Skip, c.Expected.Skip) << c.Range.Start << "," << c.Range.End;
  }
  IndexRange_t whole;
  EXPECT_TRUE(NormalizeIndexRange(nullptr, &whole, 10));
  EXPECT_EQ(whole.Start, 0);
  EXPECT_EQ(whole.End, 9);
  EXPECT_EQ(whole.Skip, 1);
}

TEST_F(IndexRangeTest, PlaneTables) {
  // Planes value -> I, J, K included (outside a 3D frame) and the walk.
  struct Case {
    int32_t Planes;
    bool I, J, K;
    int32_t First, Last, Step;
  };
  const Case cases[] = {
      {Planes_I, true, false, false, 0, 0, 1}, {Planes_J, false, true, false, 1, 1, 1},
      {Planes_K, false, false, true, 2, 2, 1}, {Planes_IJ, true, true, false, 0, 1, 1},
      {Planes_JK, false, true, true, 1, 2, 1}, {Planes_IK, true, false, true, 0, 2, 2},
      {Planes_IJK, true, true, true, 0, 2, 1}, {Planes_Volume, false, false, true, 2, 2, 1}};
  for (const Case &c : cases) {
    EXPECT_EQ(PlanesIncludeI(c.Planes), c.I) << c.Planes;
    EXPECT_EQ(PlanesIncludeJ(c.Planes), c.J) << c.Planes;
    EXPECT_EQ(PlanesIncludeK(c.Planes), c.K) << c.Planes;
    int32_t first = -1, last = -1, step = -1;
    SetupPlanesToUse(c.Planes, &first, &last, &step);
    EXPECT_EQ(first, c.First) << c.Planes;
    EXPECT_EQ(last, c.Last) << c.Planes;
    EXPECT_EQ(step, c.Step) << c.Planes;
  }
  Frame_s frame;
  frame.FrameMode = Frame_ThreeD;
  CurFrame = &frame;
  EXPECT_FALSE(PlanesIncludeK(Planes_Volume));

  MessageRecorder recorder;
  int32_t first = -1, last = -1, step = -1;
  SetupPlanesToUse(7, &first, &last, &step);
  EXPECT_EQ(first, -1);
  EXPECT_EQ(recorder.Texts(),
            std::vector<std::string>{"INTERNAL ERROR: Bad arg to SetupPlanesToUse"});
}

TEST_F(IndexRangeTest, OrderedCellFaces) {
  struct Case {
    int32_t I, J, K, Plane, Cell;
    Nodes Expected;
  };
  const Case cases[] = {
      {4, 3, 1, Planes_K, 5, {5, 6, 10, 9}},
      {4, 3, 1, Planes_Volume, 5, {5, 6, 10, 9}}, // volume outside 3D frames is the K-plane
      {4, 3, 2, Planes_J, 1, {1, 2, 14, 13}},
      {4, 3, 2, Planes_I, 1, {1, 13, 17, 5}},
      // one point in a spanning direction collapses the face
      {4, 1, 1, Planes_K, 2, {2, 3, 3, 2}},
      {1, 3, 1, Planes_K, 1, {1, 2, 2, 1}},
      {4, 3, 1, Planes_I, 1, {1, 5, 5, 1}},
      {1, 1, 1, Planes_K, 0, {0, 0, 0, 0}},
  };
  for (const Case &c : cases) {
    SetOrderedZone(c.I, c.J, c.K);
    EXPECT_EQ(Face(false, c.Plane, c.Cell), c.Expected)
        << c.I << "x" << c.J << "x" << c.K << " plane " << c.Plane;
  }

  MessageRecorder recorder;
  EXPECT_EQ(Face(false, 3, 0), (Nodes{-1, -1, -1, -1}));
  EXPECT_EQ(recorder.Texts(), std::vector<std::string>{"Internal Err: BAD Arg to GetCellIndicies"});
}

TEST_F(IndexRangeTest, FiniteElementFaces) {
  struct Case {
    int32_t ElementType, Plane;
    Nodes Expected;
  };
  const Case cases[] = {
      {ZoneType_FEBrick, 0, {10, 13, 17, 14}}, {ZoneType_FEBrick, 3, {13, 12, 16, 17}},
      {ZoneType_FEBrick, 5, {14, 15, 16, 17}}, {ZoneType_FEBrick, 6, {-1, -1, -1, -1}},
      {ZoneType_FETetra, 1, {10, 11, 13, 10}}, {ZoneType_FETetra, 3, {11, 12, 13, 11}},
      {ZoneType_FEQuad, 8, {10, 11, 12, 13}},  {ZoneType_FETriangle, 5, {10, 11, 12, 10}},
  };
  for (const Case &c : cases) {
    SetFEElement(c.ElementType);
    EXPECT_EQ(Face(true, c.Plane, 0), c.Expected) << c.ElementType << " face " << c.Plane;
    DeallocPtr(&CurNodeMap);
  }
}

TEST_F(IndexRangeTest, ZoneShapes) {
  UniqueDataSet dataSet(AllocDataSet("shapes", false));
  ASSERT_TRUE(ExpandDataSet(dataSet.get(), 4, 1, false));
  const ZoneSpec_t zones[] = {{nullptr, 4, 3, 2, ZoneType_Ordered},
                              {nullptr, 4, 3, 1, ZoneType_Ordered},
                              {nullptr, 8, 2, 4, ZoneType_FETetra},
                              {nullptr, 8, 2, 8, ZoneType_FEBrick}};
  for (int32_t z = 0; z < 4; ++z)
    ASSERT_TRUE(AddZoneToDataSet(dataSet.get(), z, &zones[z], false));
  EXPECT_TRUE(ZoneIsOrderedVolume(dataSet.get(), 0));
  EXPECT_FALSE(ZoneIsOrderedVolume(dataSet.get(), 1));
  EXPECT_FALSE(ZoneIsOrderedVolume(dataSet.get(), 3));
  EXPECT_EQ(GetFEVolumeFaceCount(dataSet.get(), 2), 4);
  EXPECT_EQ(GetFEVolumeFaceCount(dataSet.get(), 3), 6);
  MessageRecorder recorder;
  EXPECT_EQ(GetFEVolumeFaceCount(dataSet.get(), 1), 0);
  EXPECT_EQ(recorder.Texts(),
            std::vector<std::string>{
                "INTERNAL ERROR: REQUEST FOR FE VOLUME FACES ON NON-VOLUME FE CELL"});

  SetOrderedZone(1, 7, 1);
  EXPECT_TRUE(CurZoneIsLinear());
  SetOrderedZone(3, 7, 1);
  EXPECT_FALSE(CurZoneIsLinear());
  SetFEElement(ZoneType_FETriangle);
  CurIMax = 1;
  CurJMax = 1;
  EXPECT_FALSE(CurZoneIsLinear());
}

} // namespace
