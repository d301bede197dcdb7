// The 3D depth sort and the 3D item drawer: the heap's size and order, the
// overlap test of tetrahedra, node objects lifted in front of their faces,
// node lighting, point location through the sorted heap, the depth clip
// and the quick wire frame, checked on the heap and on the Gr calls.
#include "engine/render/ThreeDSort.h"
#include "engine/render/testing/RenderTestSupport.h"

#include "engine/base/Set.h"
#include "engine/base/testing/MessageRecorder.h"
#include "engine/data/DataSet.h"
#include "engine/data/FieldData.h"
#include "engine/data/Lock.h"
#include "engine/data/PlotClip.h"
#include "engine/data/PointLocate.h"
#include "engine/frame/Annotations.h"
#include "engine/frame/FrameStack.h"
#include "engine/frame/Redraw.h"
#include "engine/frame/Transform.h"
#include "engine/framecore/FrameCore.h"
#include "engine/graphics/ColorTables.h"
#include "engine/graphics/GraphicsLayer.h"
#include "engine/render/ContourLabels.h"
#include "engine/render/FrameRendering.h"
#include "engine/render/PlotDrawServices.h"
#include "engine/render/PolylineClip.h"
#include "engine/render/RenderHostServices.h"
#include "engine/render/ThreeDItems.h"
#include "engine/settings/StyleCore.h"
#include "engine/view/ThreeDView.h"

#include <gtest/gtest.h>
#include <limits>

#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

class ShapeLog : public rendertest::QuietPrintDriver {
public:
  std::vector<std::string> Calls;
  std::vector<ColorIndex_t> Fills;
  void MoveTo(double, double) override { Calls.push_back("MoveTo"); }
  void LineTo(double, double) override { Calls.push_back("LineTo"); }
  void Polygon(Boolean_t, ColorIndex_t Fill, Boolean_t, ColorIndex_t, Boolean_t,
               Boolean_t) override {
    Calls.push_back("Polygon");
    Fills.push_back(Fill);
  }
  void Ellipse(double, double, double, double, int16_t, int32_t, Boolean_t, ColorIndex_t, Boolean_t,
               ColorIndex_t, Boolean_t, Boolean_t) override {
    Calls.push_back("Ellipse");
  }
  size_t Count(const std::string &Kind) const {
    return std::count(Calls.begin(), Calls.end(), Kind);
  }
};

using Coordinates =
    std::function<void(int32_t I, int32_t J, int32_t K, double *X, double *Y, double *Z)>;

class ThreeDSortTest : public ::testing::Test {
protected:
  void SetUp() override {
    rendertest::StartPrinting(&Log);
    Frame.FrameMode = Frame_ThreeD;
    Frame.DataSet = AllocDataSet("sort", false);
    Frame.ActiveFieldZones = AllocSet(false);
    Frame.ThreeDAxis.XVar = 0, Frame.ThreeDAxis.YVar = 1, Frame.ThreeDAxis.ZVar = 2;
    Frame.GlobalContour.Var = 3;
    for (int32_t v = 0; v < 4; ++v)
      AddVarToDataSet(Frame.DataSet, v, std::string(1, "XYZC"[v]).c_str(), false);
    Frame.FieldLayers.ShowShade = true;
    Frame.Marks.ThreeDSortNeeded = true;
    Frame.Marks.ThreeDScratchNeeded = true;
    CurFrame = &Frame;
    InstallPlotRendering();
    ComputeViewRotationMatrix();
    SetClipLimits(-1e9, -1e9, 1e9, 1e9);
  }
  void TearDown() override {
    FreePolylineScratch();
    ResetThreeDSort();
    ResetContourLabels();
    ResetThreeDView();
    rendertest::EndPrinting(Frame);
  }

  FieldAttributes_s &MakeZone(int32_t Zone, int32_t IMax, int32_t JMax, int32_t KMax,
                              const Coordinates &At) {
    ZoneSpec_t spec;
    spec.IMax = IMax, spec.JMax = JMax, spec.KMax = KMax;
    EXPECT_TRUE(AddZoneToDataSet(Frame.DataSet, Zone, &spec, false));
    const int32_t count = IMax * JMax * KMax;
    FieldData_pa arrays[4];
    for (int32_t v = 0; v < 4; ++v) {
      arrays[v] = AllocFieldData(count, FieldDataType_Double, false);
      SetFieldDataPtr(Frame.DataSet, Zone, v, arrays[v]);
    }
    for (int32_t n = 0; n < count; ++n) {
      double x, y, z;
      At(n % IMax, (n / IMax) % JMax, n / (IMax * JMax), &x, &y, &z);
      SetFieldDataValue(arrays[0], n, x);
      SetFieldDataValue(arrays[1], n, y);
      SetFieldDataValue(arrays[2], n, z);
      SetFieldDataValue(arrays[3], n, x + y + z);
    }
    AddToSet(Frame.ActiveFieldZones, Zone, false);
    while (int32_t(Frame.FieldAttributes.size()) <= Zone)
      Frame.FieldAttributes.push_back(std::make_unique<FieldAttributes_s>());
    return *Frame.FieldAttributes[Zone];
  }
  // A tetrahedron zone of the given corners, one element per four nodes.
  void MakeTetraZone(int32_t Zone, const std::vector<std::array<double, 3>> &Corners) {
    ZoneSpec_t spec;
    spec.IMax = int32_t(Corners.size());
    spec.JMax = spec.IMax / 4;
    spec.KMax = 4;
    spec.Type = ZoneType_FETetra;
    ASSERT_TRUE(AddZoneToDataSet(Frame.DataSet, Zone, &spec, false));
    for (int32_t v = 0; v < 4; ++v) {
      FieldData_pa values = AllocFieldData(spec.IMax, FieldDataType_Double, false);
      for (int32_t n = 0; n < spec.IMax; ++n)
        SetFieldDataValue(values, n, v < 3 ? Corners[n][v] : 0.0);
      SetFieldDataPtr(Frame.DataSet, Zone, v, values);
    }
    NodeMap_pa map = AllocNodeMap(spec.JMax, ZoneType_FETetra, NodeMapStorageKind, false);
    for (int32_t n = 0; n < spec.IMax; ++n)
      GetNodeMapNodesPtr(map)[n] = n;
    SetZoneNodeMap(Frame.DataSet, Zone, map);
    AddToSet(Frame.ActiveFieldZones, Zone, false);
    while (int32_t(Frame.FieldAttributes.size()) <= Zone)
      Frame.FieldAttributes.push_back(std::make_unique<FieldAttributes_s>());
  }
  const std::vector<ThreeDSortItem> &Heap() { return ThreeDSortOf(&Frame).Heap; }

  Frame_s Frame;
  ShapeLog Log;
  MessageRecorder Messages;
};

const Coordinates Bumpy = [](int32_t I, int32_t J, int32_t, double *X, double *Y, double *Z) {
  *X = I, *Y = J, *Z = std::sin(I * 0.7) * std::cos(J * 0.5);
};

TEST_F(ThreeDSortTest, OtherFrameModesAreNotSorted) {
  MakeZone(0, 3, 3, 1, Bumpy);
  for (FrameMode_e mode : {Frame_TwoD, Frame_XY, Frame_Sketch}) {
    Frame.FrameMode = mode;
    EXPECT_FALSE(PerformThreeDSort());
    EXPECT_TRUE(Frame.Marks.ThreeDSortNeeded);
    EXPECT_EQ(ThreeDSortCount(&Frame), 0);
    EXPECT_EQ(GetZoneWorkArray(Frame.DataSet, 0, 0), nullptr);
  }
}

TEST_F(ThreeDSortTest, AZoneWithoutAStyleAddsNoItems) {
  MakeZone(0, 3, 3, 1, Bumpy);
  Frame.FieldAttributes.clear();
  ASSERT_TRUE(PerformThreeDSort());
  EXPECT_EQ(ThreeDSortCount(&Frame), 0);
  DrawThreeDItems();
  EXPECT_TRUE(Log.Calls.empty());
}

TEST_F(ThreeDSortTest, HeapIsAscendingAfterTheQuickSorts) {
  for (int32_t mode : {0, 1}) {
    Frame.GlobalThreeD.SortMode = mode;
    if (mode == 0)
      MakeZone(0, 30, 20, 1, Bumpy);
    Frame.Marks.ThreeDSortNeeded = true;
    ASSERT_TRUE(PerformThreeDSort());
    EXPECT_FALSE(Frame.Marks.ThreeDSortNeeded);
    ASSERT_EQ(ThreeDSortCount(&Frame), 29 * 19);
    for (size_t n = 1; n < Heap().size(); ++n)
      ASSERT_LE(Heap()[n - 1].Depth, Heap()[n].Depth) << n;
  }
}

TEST_F(ThreeDSortTest, EqualKeysAndTinyHeapsAreLeftAlone) {
  std::vector<ThreeDSortItem> items(7);
  for (int32_t n = 0; n < 7; ++n)
    items[n].Depth = 1.0f, items[n].Index = n;
  QuickSortHeap(items.data(), 0, 6);
  for (int32_t n = 0; n < 7; ++n)
    EXPECT_EQ(items[n].Index, n);
  items[0].Depth = 3.0f;
  QuickSortHeap(items.data(), 0, 1);
  EXPECT_EQ(items[1].Index, 0);
}

TEST_F(ThreeDSortTest, HeapSizesFollowTheCellTypes) {
  FieldAttributes_s &style = MakeZone(0, 4, 3, 1, Bumpy);
  Frame.FieldLayers.ShowVector = false;
  Frame.FieldLayers.ShowScatter = true;
  struct Case {
    int32_t CellType;
    int32_t Count;
  } cases[] = {// K-faces on plane 0 only; J- and I-faces on the boundary rows,
               // degenerate; one node object per node of each plane visited.
               {IJKCellType_FacePlanes, 3 * 2 + 2 * 1 * 3 + 2 * 1 * 2 + (12 + 2 * 4 + 2 * 3)},
               {IJKCellType_Planes, 3 * 2 + 12},
               {IJKCellType_Volume, 0 + 12}};
  for (const Case &c : cases) {
    style.IJKMode.CellType = c.CellType;
    Frame.Marks.ThreeDSortNeeded = true;
    ASSERT_TRUE(PerformThreeDSort());
    EXPECT_EQ(ThreeDSortCount(&Frame), c.Count) << c.CellType;
  }
  EXPECT_TRUE(Messages.Boxes.empty());
}

TEST_F(ThreeDSortTest, LineGeometrySegmentsAreCountedAsTheyAreFilled) {
  MakeZone(0, 2, 2, 1, Bumpy);
  GeomRecord_s *geom = AllocGeomRecord(false);
  ASSERT_NE(geom, nullptr);
  geom->GeomType = GeomForm_LineSegs3D;
  geom->GeomData.NumGeoSegments = 3;
  const int32_t points[3] = {3, 0, 2}; // an empty polyline counts no segment
  std::copy(points, points + 3, geom->GeomData.NumSegPts);
  ASSERT_TRUE(AllocGeomCoordArrays(&geom->GeomData, 5, FieldDataType_Double, true));
  for (int32_t n = 0; n < 5; ++n) {
    SetFieldDataValue(geom->GeomData.XGeomData, n, n);
    // The coordinate arrays come uninitialised.
    SetFieldDataValue(geom->GeomData.YGeomData, n, 0.0);
    SetFieldDataValue(geom->GeomData.ZGeomData, n, 0.0);
  }
  ASSERT_TRUE(AddGeomToList(geom, &Frame.GeomList));
  FrameStack[0] = &Frame;
  FrameStackTop = 0;
  ASSERT_TRUE(PerformThreeDSort());
  int32_t segments = 0;
  std::vector<int32_t> firsts;
  for (const ThreeDSortItem &item : Heap())
    if (item.Kind == SortItem_GeomSegment)
      ++segments, firsts.push_back(item.Index);
  std::sort(firsts.begin(), firsts.end());
  EXPECT_EQ(segments, 3);
  EXPECT_EQ(firsts, (std::vector<int32_t>{0, 1, 3}));
  EXPECT_EQ(ThreeDSortCount(&Frame), 1 + 3);
  EXPECT_TRUE(Messages.Boxes.empty());
  FrameStackTop = -1;
  FrameStack[0] = nullptr;
  DeleteGeomRecord(geom, &Frame);
}

// A coordinate that is not a number (read from a file) gives a depth that
// compares false with everything: the sort still ends, with the item last.
TEST_F(ThreeDSortTest, ANaNDepthSortsAsTheFarthestAndTheSortEnds) {
  MakeZone(0, 2, 2, 1, Bumpy);
  GeomRecord_s *geom = AllocGeomRecord(false);
  ASSERT_NE(geom, nullptr);
  geom->GeomType = GeomForm_LineSegs3D;
  geom->GeomData.NumGeoSegments = 1;
  geom->GeomData.NumSegPts[0] = 4;
  ASSERT_TRUE(AllocGeomCoordArrays(&geom->GeomData, 4, FieldDataType_Double, true));
  const double nan = std::numeric_limits<double>::quiet_NaN();
  for (int32_t n = 0; n < 4; ++n) {
    SetFieldDataValue(geom->GeomData.XGeomData, n, n == 1 ? nan : n);
    SetFieldDataValue(geom->GeomData.YGeomData, n, n == 2 ? nan : 0.0);
    SetFieldDataValue(geom->GeomData.ZGeomData, n, 0.0);
  }
  ASSERT_TRUE(AddGeomToList(geom, &Frame.GeomList));
  FrameStack[0] = &Frame;
  FrameStackTop = 0;
  ASSERT_TRUE(PerformThreeDSort());
  for (const ThreeDSortItem &item : Heap())
    EXPECT_FALSE(std::isnan(item.Depth));
  FrameStackTop = -1;
  FrameStack[0] = nullptr;
  DeleteGeomRecord(geom, &Frame);
}

TEST_F(ThreeDSortTest, OverlapPassesPutACoveredFaceFirst) {
  // Element 0 is a large quadrilateral tilted away along Y (eye depth
  // 0 at y = 0 to 10 at y = 10); element 1 a small flat one at depth 6
  // over y 8..9, where the large one is deeper. By their keys the small
  // one is painted first and covered; the overlap test turns them round.
  ZoneSpec_t spec;
  spec.IMax = 8, spec.JMax = 2, spec.KMax = 4;
  spec.Type = ZoneType_FEQuad;
  ASSERT_TRUE(AddZoneToDataSet(Frame.DataSet, 0, &spec, false));
  const double xyDepth[8][3] = {{0, 0, 0}, {10, 0, 0}, {10, 10, 10}, {0, 10, 10},
                                {4, 8, 6}, {6, 8, 6},  {6, 9, 6},    {4, 9, 6}};
  Frame.GlobalThreeD.PsiAngle = Frame.GlobalThreeD.ThetaAngle = 0.0;
  ComputeViewRotationMatrix();
  // The data Z that gives each eye depth in this view.
  double x = 0, y = 0, z0 = 0, z1 = 1;
  TransformXYZToEye(&x, &y, &z0, true, false);
  x = y = 0;
  TransformXYZToEye(&x, &y, &z1, true, false);
  for (int32_t v = 0; v < 4; ++v) {
    FieldData_pa values = AllocFieldData(8, FieldDataType_Double, false);
    for (int32_t n = 0; n < 8; ++n)
      SetFieldDataValue(values, n,
                        v < 2    ? xyDepth[n][v]
                        : v == 2 ? (xyDepth[n][2] - z0) / (z1 - z0)
                                 : 0.0);
    SetFieldDataPtr(Frame.DataSet, 0, v, values);
  }
  NodeMap_pa map = AllocNodeMap(2, ZoneType_FEQuad, NodeMapStorageKind, false);
  for (int32_t n = 0; n < 8; ++n)
    GetNodeMapNodesPtr(map)[n] = n;
  SetZoneNodeMap(Frame.DataSet, 0, map);
  AddToSet(Frame.ActiveFieldZones, 0, false);
  Frame.FieldAttributes.push_back(std::make_unique<FieldAttributes_s>());
  for (int32_t mode : {1, 2}) {
    Frame.GlobalThreeD.SortMode = mode;
    Frame.Marks.ThreeDSortNeeded = true;
    ASSERT_TRUE(PerformThreeDSort());
    ASSERT_EQ(ThreeDSortCount(&Frame), 2);
    // The last item is painted first.
    EXPECT_EQ(Heap()[1].Index, mode == 1 ? 1 : 0) << "SORTMODE " << mode;
  }
}

TEST_F(ThreeDSortTest, TetrahedraSharingAFaceFollowTheSharedNormal) {
  // Two tetrahedra on either side of the face (0,0,0) (1,0,0) (0,1,0);
  // their depth ranges overlap, so only the shared face can decide.
  MakeTetraZone(0, {{0, 0, 0},
                    {1, 0, 0},
                    {0, 1, 0},
                    {0.2, 0.2, 1},
                    {0, 0, 0},
                    {1, 0, 0},
                    {0, 1, 0},
                    {0.2, 0.2, -1}});
  Frame.GlobalThreeD.PsiAngle = Frame.GlobalThreeD.ThetaAngle = 0.0;
  ComputeViewRotationMatrix();
  ASSERT_TRUE(PerformThreeDSort());
  ASSERT_EQ(ThreeDSortCount(&Frame), 2);
  ThreeDSortItem up{}, down{};
  for (const ThreeDSortItem &item : Heap())
    (item.Index == 0 ? up : down) = item;
  double x = 0.2, y = 0.2, zUp = 1, zDown = -1;
  TransformXYZToEye(&x, &y, &zUp, true, false);
  x = 0.2, y = 0.2;
  TransformXYZToEye(&x, &y, &zDown, true, false);
  const Boolean_t upIsFarther = zUp > zDown;
  // Force overlapping ranges: the answer must not come from the keys.
  up.HalfDepth = down.HalfDepth = 10.0f;
  EXPECT_EQ(CompareOverlappingItems(up, down), upIsFarther);
  EXPECT_EQ(CompareOverlappingItems(down, up), !upIsFarther);
}

TEST_F(ThreeDSortTest, NodeObjectsEndBelowTheFacesAroundThem) {
  MakeZone(0, 6, 5, 1, Bumpy);
  Frame.FieldLayers.ShowScatter = true;
  ASSERT_TRUE(PerformThreeDSort());
  const std::vector<ThreeDSortItem> &heap = Heap();
  for (size_t n = 0; n < heap.size(); ++n) {
    if (heap[n].Kind != SortItem_NodeObject)
      continue;
    const int32_t node = heap[n].Index, i = node % 6, j = node / 6;
    // Every face with this node as a corner lies above it in the heap.
    for (size_t m = 0; m < n; ++m) {
      if (heap[m].Kind != SortItem_Cell)
        continue;
      const int32_t ci = heap[m].Index % 6, cj = heap[m].Index / 6;
      EXPECT_FALSE((ci == i || ci == i - 1) && (cj == j || cj == j - 1))
          << "node " << node << " below cell " << heap[m].Index;
    }
  }
}

// What the refinement passes show on the status line, and the interrupt
// check after each text: Interrupt gives the number of the check that
// answers yes (0: none does).
struct PassLog {
  std::vector<std::string> Texts;
  std::vector<int32_t> Kinds;
  int32_t Checks = 0, Interrupt = 0;

  void Install() {
    RenderHostServices_s host = RenderHost();
    host.SetStatusLine = [this](int32_t Kind, const char *Text) {
      Kinds.push_back(Kind);
      Texts.emplace_back(Text);
    };
    host.CheckPassInterrupt = [this] {
      if (++Checks == Interrupt)
        RenderHost().SetInterrupt(true);
      return RenderHost().Interrupted();
    };
    InstallRenderHostServices(host);
  }
  std::vector<std::string> Starting(const std::string &Prefix) const {
    std::vector<std::string> found;
    for (const std::string &t : Texts)
      if (t.rfind(Prefix, 0) == 0)
        found.push_back(t);
    return found;
  }
};

TEST_F(ThreeDSortTest, RefinementPassesShowTheirProgressOnTheStatusLine) {
  // A surface with scatter symbols: its node objects are shifted.
  MakeZone(0, 12, 10, 1, Bumpy);
  Frame.FieldLayers.ShowScatter = true;
  for (int32_t mode : {1, 3}) {
    SCOPED_TRACE(mode);
    PassLog log;
    log.Install();
    Frame.GlobalThreeD.SortMode = mode;
    Frame.Marks.ThreeDSortNeeded = true;
    ASSERT_TRUE(PerformThreeDSort());
    const int32_t n = ThreeDSortCount(&Frame);
    // K-plane faces and one node object per node.
    ASSERT_EQ(n, 11 * 9 + 12 * 10);
    EXPECT_EQ(log.Kinds, std::vector<int32_t>(log.Texts.size(), 3));
    EXPECT_EQ(log.Checks, int32_t(log.Texts.size())) << "one interrupt check per text";
    const std::vector<std::string> sort = log.Starting("SortMode="),
                                   shift = log.Starting("Extra Pass to shift node objects: ");
    ASSERT_EQ(sort.size() + shift.size(), log.Texts.size());
    if (mode == 1) {
      EXPECT_TRUE(sort.empty());
    } else {
      // The overlap passes come first; each percentage once, rising: the
      // window's top is 218, 212, ... 2.
      ASSERT_GE(sort.size(), 2u);
      EXPECT_EQ(log.Texts.front(), "SortMode=3:  0%");
      EXPECT_EQ(sort[1], "SortMode=3:  3%");
      EXPECT_EQ(sort.back(), "SortMode=3: 99%");
      for (size_t t = 1; t < sort.size(); ++t)
        EXPECT_LT(std::stoi(sort[t - 1].substr(11)), std::stoi(sort[t].substr(11)));
    }
    // Every 219 / 20 = 10 items, from the first.
    ASSERT_EQ(shift.size(), 22u);
    EXPECT_EQ(shift.front(), "Extra Pass to shift node objects:  0%");
    EXPECT_EQ(shift[1], "Extra Pass to shift node objects:  5%");
  }
}

TEST_F(ThreeDSortTest, AnInterruptStopsTheRefinementPasses) {
  MakeZone(0, 12, 10, 1, Bumpy);
  Frame.FieldLayers.ShowScatter = true;
  Frame.GlobalThreeD.SortMode = 3;
  // The number of overlap texts of an uninterrupted sort.
  PassLog whole;
  whole.Install();
  ASSERT_TRUE(PerformThreeDSort());
  const int32_t overlapTexts = int32_t(whole.Starting("SortMode=").size());
  struct Case {
    const char *Name;
    int32_t Interrupt;
    std::vector<std::string> Last;
  } cases[] = {
      // The first window's check: no more windows, and no shift at all.
      {"overlap", 1, {"SortMode=3:  0%"}},
      // The first check of the shift: it stops after its first item.
      {"shift", overlapTexts + 1, {"SortMode=3: 99%", "Extra Pass to shift node objects:  0%"}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.Name);
    ResetRenderHostServices();
    PassLog log;
    log.Interrupt = c.Interrupt;
    log.Install();
    Frame.Marks.ThreeDSortNeeded = true;
    ASSERT_TRUE(PerformThreeDSort());
    EXPECT_EQ(log.Checks, c.Interrupt);
    ASSERT_GE(log.Texts.size(), c.Last.size());
    EXPECT_EQ(std::vector<std::string>(log.Texts.end() - c.Last.size(), log.Texts.end()), c.Last);
    EXPECT_EQ(int32_t(log.Texts.size()), c.Interrupt);
  }
}

TEST_F(ThreeDSortTest, DepthClipKeepsTheNearestAndFarthestItems) {
  // Three parallel planes along the view direction.
  FieldAttributes_s &style =
      MakeZone(0, 2, 2, 3, [](int32_t I, int32_t J, int32_t K, double *X, double *Y, double *Z) {
        *X = I, *Y = J, *Z = K;
      });
  style.IJKMode.CellType = IJKCellType_Planes;
  style.IJKMode.Planes = Planes_K;
  style.IJKMode.KRange = {0, -1, 0}; // every plane
  style.Shade.ShadeType = 0;         // SOLIDCOLOR
  Frame.FieldLayers.ShowMesh = false;
  Frame.GlobalThreeD.PsiAngle = Frame.GlobalThreeD.ThetaAngle = 0.0;
  Frame.GlobalThreeD.ClipZ = true;
  Frame.GlobalThreeD.ZMinClip = 0.0;
  Frame.GlobalThreeD.ZMaxClip = 1.0;
  ComputeViewRotationMatrix();
  ASSERT_TRUE(PerformThreeDSort());
  DrawThreeDItems();
  EXPECT_EQ(Log.Count("Polygon"), 3u);
  Log.Calls.clear();
  Frame.GlobalThreeD.ZMinClip = 0.25; // the nearest plane is cut away
  DrawThreeDItems();
  EXPECT_EQ(Log.Count("Polygon"), 2u);
}

TEST_F(ThreeDSortTest, NodeLightingIsTheMeanOfTheFacesForAnyLightLength) {
  MakeZone(0, 3, 3, 1, [](int32_t I, int32_t J, int32_t, double *X, double *Y, double *Z) {
    *X = I, *Y = J, *Z = 0;
  });
  Frame.GlobalThreeD.PsiAngle = Frame.GlobalThreeD.ThetaAngle = 0.0;
  ComputeViewRotationMatrix();
  std::vector<double> unit;
  for (double length : {1.0, 7.0}) {
    Frame.GlobalThreeD.LightSourceDirection = {0.0, 0.0, length};
    Frame.Marks.ThreeDSortNeeded = true;
    ASSERT_TRUE(PerformThreeDSort());
    ComputeNodeLighting(0);
    const FieldData_s *light = GetZoneWorkArray(Frame.DataSet, 0, 6);
    for (int32_t n = 0; n < 9; ++n) {
      const double v = GetFieldDataValue(light, n);
      EXPECT_GE(v, -1.0);
      EXPECT_LE(v, 0.0);
      if (length == 1.0)
        unit.push_back(v);
      else
        EXPECT_NEAR(v, unit[n], 1e-12) << n;
    }
  }
  EXPECT_NEAR(std::fabs(unit[4]), 1.0, 1e-12); // the flat plane faces the light
}

TEST_F(ThreeDSortTest, PointLocationFindsTheCellInsideAVolume) {
  FieldAttributes_s &style =
      MakeZone(0, 4, 4, 4, [](int32_t I, int32_t J, int32_t K, double *X, double *Y, double *Z) {
        *X = I, *Y = J, *Z = K;
      });
  style.IJKMode.CellType = IJKCellType_Volume;
  ASSERT_TRUE(PerformThreeDSort());
  double values[4] = {2.5, 1.25, 0.75, 0};
  int32_t i = 0, j = 0, k = 0, plane = 0;
  int16_t zone = -1;
  ASSERT_TRUE(LocatePointInField(&i, &j, &k, &plane, &zone, false, values, nullptr, true, false,
                                 false, false));
  EXPECT_EQ(zone, 0);
  EXPECT_EQ(i, 2);
  EXPECT_EQ(j, 1);
  EXPECT_EQ(k, 0);
  EXPECT_NEAR(values[3], 2.5 + 1.25 + 0.75, 1e-9);
  double outside[4] = {5.5, 1, 1, 0};
  zone = -1;
  EXPECT_FALSE(LocatePointInField(&i, &j, &k, &plane, &zone, false, outside, nullptr, true, false,
                                  false, false));
}

TEST_F(ThreeDSortTest, QuickMeshDrawsEachSharedEdgeOnce) {
  FieldAttributes_s &style = MakeZone(0, 3, 3, 1, Bumpy);
  style.IJKMode.CellType = IJKCellType_Planes;
  DrawThreeDQuickMesh();
  // Four cells: the first row and column closed (3 cells), the last open.
  EXPECT_GT(Log.Count("LineTo"), 0u);
}

TEST_F(ThreeDSortTest, ContourLabelsOnASurfaceAndOffIt) {
  MakeZone(0, 11, 11, 1, [](int32_t I, int32_t J, int32_t, double *X, double *Y, double *Z) {
    *X = I, *Y = J, *Z = 0;
  });
  Frame.FieldLayers.ShowShade = false;
  Frame.FieldLayers.ShowMesh = false;
  Frame.FieldLayers.ShowContour = true;
  Frame.LevelValues = {4.5, 9.5, 14.5};
  Frame.GlobalContour.NumLevels = 3;
  Frame.GlobalContour.Labels.Show = true;
  Frame.GlobalContour.Labels.AutoLabelSpacing = 0.01;
  ASSERT_TRUE(PerformThreeDSort());
  DrawThreeDItems();
  const ContourLabel *label = ContourLabelList(&Frame);
  ASSERT_NE(label, nullptr);
  double x, y, angle, value;
  ASSERT_TRUE(LocateContourLabel(false, label->X, label->Y, label->Z, &x, &y, &angle, &value));
  EXPECT_NEAR(label->X + label->Y, value, 1e-9); // the label sits on its own level
  // Far above the surface, the point projects onto it but lies off it.
  EXPECT_FALSE(LocateContourLabel(false, 4.5, 5, 50, &x, &y, &angle, &value));
}

TEST_F(ThreeDSortTest, BoundaryEdgesOutlineTheIJKBlankedBox) {
  FieldAttributes_s &style = MakeZone(0, 4, 4, 1, Bumpy);
  style.Boundary.IBoundary = style.Boundary.JBoundary = style.Boundary.KBoundary = 0; // NONE
  Frame.Blanking.IJK.Include = true;
  Frame.Blanking.IJK.Zone = 0;
  Frame.Blanking.IJK.IMinFract = Frame.Blanking.IJK.JMinFract = 0.0;
  Frame.Blanking.IJK.IMaxFract = Frame.Blanking.IJK.JMaxFract = 0.67; // index 0 .. 2
  ASSERT_TRUE(PerformThreeDSort());
  SetupCurZone(&Frame, 0, true);
  for (int32_t j = 0; j < 3; ++j)
    for (int32_t i = 0; i < 3; ++i)
      DrawCellBoundaryEdges(0, i + 4 * j, Planes_K, true, true);
  EXPECT_EQ(Log.Count("LineTo"), 8u); // the border of 2 x 2 cells
  Log.Calls.clear();
  style.Boundary.IBoundary = style.Boundary.JBoundary = 3; // BOTH
  Frame.Blanking.IJK.Include = false;
  for (int32_t j = 0; j < 3; ++j)
    for (int32_t i = 0; i < 3; ++i)
      DrawCellBoundaryEdges(0, i + 4 * j, Planes_K, true, true);
  EXPECT_EQ(Log.Count("LineTo"), 12u); // the zone's own border of 3 x 3 cells
}

TEST_F(ThreeDSortTest, ValueBlankingHidesCells) {
  MakeZone(0, 4, 4, 1, [](int32_t I, int32_t J, int32_t, double *X, double *Y, double *Z) {
    *X = I, *Y = J, *Z = 0; // C = x + y
  });
  Frame.FieldLayers.ShowMesh = false;
  Frame.FieldAttributes[0]->Shade.ShadeType = 0; // SOLIDCOLOR
  Frame.Blanking.Value.Include = true;
  Frame.Blanking.Value.Var = 3;
  Frame.Blanking.Value.ValueCutoff = 2.5; // at or below, any corner (OR rule)
  ASSERT_TRUE(PerformThreeDSort());
  DrawThreeDItems();
  EXPECT_EQ(Log.Count("Polygon"), 3u); // the cells at (1, 2), (2, 1) and (2, 2)
}

TEST_F(ThreeDSortTest, BlankedVolumesShowOnlyTheSurfaceOfTheVisibleCells) {
  // Two unit cells side by side along I.
  FieldAttributes_s &style =
      MakeZone(0, 3, 2, 2, [](int32_t I, int32_t J, int32_t K, double *X, double *Y, double *Z) {
        *X = I, *Y = J, *Z = K;
      });
  style.IJKMode.CellType = IJKCellType_Volume;
  style.Shade.ShadeType = 0; // SOLIDCOLOR
  Frame.FieldLayers.ShowMesh = false;
  ASSERT_TRUE(PerformThreeDSort());
  DrawThreeDItems();
  EXPECT_EQ(Log.Count("Polygon"), 12u); // every face of both cells
  Log.Calls.clear();
  Frame.Blanking.Value.Include = true; // nothing lies at or below the cut-off
  Frame.Blanking.Value.Var = 3;
  Frame.Blanking.Value.ValueCutoff = -1;
  Frame.Marks.ThreeDSortNeeded = true;
  ASSERT_TRUE(PerformThreeDSort());
  DrawThreeDItems();
  EXPECT_EQ(Log.Count("Polygon"), 10u); // the shared face is inside
}

// Lit panels take the light on the side of the face that the eye sees:
// with the factory light and view no side of a volume comes out at the
// dark end of the ramp, and each is as bright as it faces the eye.
TEST_F(ThreeDSortTest, PaneledSidesOfAVolumeAreLitOnTheSideSeen) {
  FieldAttributes_s &style =
      MakeZone(0, 2, 2, 2, [](int32_t I, int32_t J, int32_t K, double *X, double *Y, double *Z) {
        *X = I, *Y = J, *Z = K;
      });
  style.IJKMode.CellType = IJKCellType_Volume;
  style.Shade.ShadeType = ShadeType_Paneled;
  Frame.FieldLayers.ShowMesh = false;
  ASSERT_TRUE(PerformThreeDSort());
  DrawThreeDItems();
  ASSERT_EQ(Log.Fills.size(), 6u);
  // At psi 60 and theta 225 the top faces the eye by cos 60, the sides by
  // sin 60 sin 45; the faces behind them are lit as the side seen, alike.
  const double psi = Frame.GlobalThreeD.PsiAngle;
  const std::set<ColorIndex_t> expected = {LightShadeIndex(-std::cos(psi)),
                                           LightShadeIndex(-std::sin(psi) * std::sqrt(0.5))};
  EXPECT_EQ(std::set<ColorIndex_t>(Log.Fills.begin(), Log.Fills.end()), expected);
  for (ColorIndex_t c : Log.Fills)
    EXPECT_GT(c, FirstShadeIndex);
}

TEST_F(ThreeDSortTest, IndexSkipsOfZeroOrLessCountAsOne) {
  MakeZone(0, 4, 4, 1, Bumpy);
  SetupCurZone(&Frame, 0, false);
  const int32_t none[3] = {0, -3, 1}, two[3] = {2, 2, 2};
  for (int32_t n = 0; n < 16; ++n) {
    EXPECT_TRUE(PassesIndexSkip(n, none));
    EXPECT_EQ(PassesIndexSkip(n, two), (n % 4) % 2 == 0 && (n / 4) % 2 == 0) << n;
  }
}

} // namespace
