// Probing on small frames whose variable P is a linear field, so that
// interpolated values are exact: rakes, nearest nodes, index probes, XY
// probes (with map sets naming maps the frame lacks) and the volume probe
// through the depth-sorted cells of a 3D frame.
#include "engine/interact/Probe.h"

#include "engine/base/ErrorReport.h"
#include "engine/base/Set.h"
#include "engine/base/testing/MessageRecorder.h"
#include "engine/data/DataSet.h"
#include "engine/data/FieldData.h"
#include "engine/data/FieldView.h"
#include "engine/data/Lock.h"
#include "engine/data/PlotClip.h"
#include "engine/data/PointLocate.h"
#include "engine/framecore/FrameCore.h"
#include "engine/frame/Redraw.h"
#include "engine/view/ThreeDView.h"
#include "engine/frame/Transform.h"
#include "engine/gui/MouseDispatch.h"
#include "engine/render/FrameRendering.h"
#include "engine/render/PlotDrawServices.h"
#include "engine/render/ThreeDSort.h"
#include "engine/render/XYCurves.h"
#include "engine/settings/StyleCore.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

// The coefficients 2, 3 and -1 all differ, so mixing up two coordinates gives a different value in
// general. Linear interpolation inside a unit cell reproduces the function up to rounding, which
// lets a test compute its expected value at a position between nodes: Linear(1.5, 0.5, 0) = 3 +
// 1.5 - 0 + 1 = 5.5.
double Linear(double X, double Y, double Z) {
  return 2 * X + 3 * Y - Z + 1;
}

// The callback is a plain function with no object to write to, so its results live at file scope.
// SetUp resets both variables, otherwise one test's count would run on into the next.
int CallbackCount = 0;
const ProbeInfo_t *CallbackRecord = nullptr;
void CountingCallback(ArbParam_t Record) {
  ++CallbackCount;
  // The pointer is kept for comparing with the address of CurrentProbeInfo, which shows that the
  // callback gets the global record itself and not a copy.
  CallbackRecord = reinterpret_cast<const ProbeInfo_t *>(Record);
}

// Grid units to pixels: ten pixels per unit, Y running down from 100.
class ProbeTest : public ::testing::Test {
protected:
  void SetUp() override {
    InstallFrameCoreAccess();
    GlobalStyle.Interface.EnableWarnings = true;
    PlotDrawServices_s services;
    services.GetAxisTransforms = [](AxisTransform_s *X, AxisTransform_s *Y) {
      *X = {10, 0, false};
      *Y = {-10, 100, false};
    };
    // Maps the unit square onto 100 by 100 drawing units and turns Y over: (0, 1) becomes (0, 0)
    // and (1, 0) becomes (100, 100).
    services.FrameToDrawing = [](double X, double Y, double *DX, double *DY) {
      *DX = 100 * X;
      *DY = 100 * (1 - Y);
    };
    InstallPlotDrawServices(services);
    Frame.FrameMode = Frame_TwoD;
    Frame.DataSet = AllocDataSet("probe", false);
    Frame.ActiveFieldZones = AllocSet(false);
    Frame.TwoDAxis = {0, 1};
    Frame.ThreeDAxis = {.XVar = 0, .YVar = 1, .ZVar = 2};
    // Variable numbers follow the letters, so P is variable 3 and is read as ProbeValues[...][3].
    // The one-letter string is a temporary that lives until the call returns.
    for (int32_t v = 0; v < 4; ++v)
      AddVarToDataSet(Frame.DataSet, v, std::string(1, "XYZP"[v]).c_str(), false);
    // CurFrame borrows the fixture's member, it does not own it. TearDown must set it back to null
    // because the frame dies with the fixture.
    CurFrame = &Frame;
    InstallProbeCallback(CountingCallback);
    CallbackCount = 0;
    CallbackRecord = nullptr;
  }
  // Much of what the tests touch is process-wide: the callback's record, installed access
  // functions, caches, transforms and style. It is put back here so that a test doesn't depend on
  // the ones run before it.
  void TearDown() override {
    FreeProbeInfo();
    ResetMouseDispatch();
    InstallFieldViewAccess(nullptr);
    InstallFrameRenderer(nullptr);
    ResetThreeDSort();
    ResetLockAndCurZone();
    ResetPointLocateIndex();
    // Has to come before DeallocDataSet, because it still needs the data set to find the arrays.
    FreeThreeDWorkArrays(Frame.DataSet, true, true);
    DeallocDataSet(&Frame.DataSet);
    DeallocSet(&Frame.ActiveFieldZones);
    DisposeXYMaps(&Frame);
    CurFrame = nullptr;
    ResetPlotDrawServices();
    ResetThreeDView();
    ResetTransform();
    ResetXYCurves();
    ResetClipLimits();
    ResetStyleCore();
    InstallFrameAccess(nullptr);
  }
  // An ordered zone of unit cells from the origin, P linear.
  FieldAttributes_s &MakeZone(int32_t Zone, int32_t IMax, int32_t JMax, int32_t KMax) {
    ZoneSpec_t spec;
    spec.IMax = IMax, spec.JMax = JMax, spec.KMax = KMax;
    // EXPECT rather than ASSERT, since an ASSERT macro returns without a value and this method
    // returns a reference.
    EXPECT_TRUE(AddZoneToDataSet(Frame.DataSet, Zone, &spec, false));
    const int32_t count = IMax * JMax * KMax;
    FieldData_pa arrays[4];
    for (int32_t v = 0; v < 4; ++v) {
      arrays[v] = AllocFieldData(count, FieldDataType_Double, false);
      SetFieldDataPtr(Frame.DataSet, Zone, v, arrays[v]);
    }
    for (int32_t n = 0; n < count; ++n) {
      const double x = n % IMax, y = (n / IMax) % JMax, z = n / (IMax * JMax);
      SetFieldDataValue(arrays[0], n, x);
      SetFieldDataValue(arrays[1], n, y);
      SetFieldDataValue(arrays[2], n, z);
      SetFieldDataValue(arrays[3], n, Linear(x, y, z));
    }
    AddToSet(Frame.ActiveFieldZones, Zone, false);
    // The attributes are indexed by zone number, so the list must reach at least Zone + 1 entries.
    // The entries are held by pointer, so a returned reference stays good when the list grows for
    // a later zone.
    while (int32_t(Frame.FieldAttributes.size()) <= Zone)
      Frame.FieldAttributes.push_back(std::make_unique<FieldAttributes_s>());
    Frame.DataSet->RangesStale = true;
    return *Frame.FieldAttributes[size_t(Zone)];
  }
  // One brick element, the unit cube.
  void MakeBrickZone(int32_t Zone) {
    ZoneSpec_t spec;
    // For this zone type the sizes are not grid dimensions: the 8 in IMax matches the eight values
    // allocated per variable, the 1 in JMax the single element of the node map.
    spec.IMax = 8, spec.JMax = 1, spec.KMax = 8;
    spec.Type = ZoneType_FEBrick;
    ASSERT_TRUE(AddZoneToDataSet(Frame.DataSet, Zone, &spec, false));
    const double corners[8][3] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0},
                                  {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}};
    // The first three variables take the corner coordinates; P is simply the node number, so it is
    // not the linear field here.
    for (int32_t v = 0; v < 4; ++v) {
      FieldData_pa values = AllocFieldData(8, FieldDataType_Double, false);
      for (int32_t n = 0; n < 8; ++n)
        SetFieldDataValue(values, n, v < 3 ? corners[n][v] : n);
      SetFieldDataPtr(Frame.DataSet, Zone, v, values);
    }
    // The single element uses the nodes in their stored order: the ring at z = 0 first, then the
    // same ring at z = 1.
    NodeMap_pa map = AllocNodeMap(1, ZoneType_FEBrick, NodeMapStorageKind, false);
    for (int32_t n = 0; n < 8; ++n)
      GetNodeMapNodesPtr(map)[n] = n;
    SetZoneNodeMap(Frame.DataSet, Zone, map);
    AddToSet(Frame.ActiveFieldZones, Zone, false);
  }
  XYMapAttributes_s &AddMap(int32_t XVar, int32_t YVar) {
    if (!Frame.ActiveXYMaps)
      Frame.ActiveXYMaps = AllocSet(false);
    Frame.XYMapAttributes.push_back(std::make_unique<XYMapAttributes_s>());
    XYMapAttributes_s &m = *Frame.XYMapAttributes.back();
    m.Assign.XAxisVar = int16_t(XVar);
    m.Assign.YAxisVar = int16_t(YVar);
    // The new map's number is the count before the increment. It equals the map's position in
    // XYMapAttributes as long as maps are added through this method alone.
    AddToSet(Frame.ActiveXYMaps, Frame.NumXYMaps++, false);
    return m;
  }
  // An XY frame of one I-line zone, x = 0..4, P linear in x, one map x-P.
  void MakeXYFrame() {
    Frame.FrameMode = Frame_XY;
    for (AxisDetail_s *a : {&Frame.XYAxes.XDetail[0], &Frame.XYAxes.YDetail[0]})
      *a = AxisDetail_s{0, 10, 0, 10};
    // With JMax and KMax of 1, y and z stay 0, so P = 2x + 1 and the five points carry 1, 3, 5, 7
    // and 9.
    MakeZone(0, 5, 1, 1);
    AddMap(0, 3);
  }
  // Both ends lie on the same position, which makes a single-point probe. A test that wants a rake
  // moves X2 and sets NumPoints afterwards.
  static ProbeRequest_s At(double X, double Y) {
    ProbeRequest_s r;
    r.X1 = r.X2 = X;
    r.Y1 = r.Y2 = Y;
    return r;
  }

  Frame_s Frame;
  MessageRecorder Messages;
};

// Nine intervals span 0 to 9, so point u lies at x = u and P is 2u + 1. The last point sits on the
// zone's outer edge and must still count as inside a cell.
TEST_F(ProbeTest, ARakeProbesEvenlyFromEndToEnd) {
  MakeZone(0, 10, 2, 1);
  ProbeRequest_s r;
  r.X2 = 9;
  r.NumPoints = 10;
  ASSERT_TRUE(ProbeAtPoint(r));
  const auto &f = CurrentProbeInfo.Field;
  ASSERT_EQ(f.NumPoints, 10);
  for (int32_t u = 0; u < 10; ++u) {
    EXPECT_TRUE(f.CellIsValid[u]) << u;
    EXPECT_NEAR(f.ProbeValues[u][0], u, 1e-12);
    EXPECT_NEAR(f.ProbeValues[u][3], Linear(u, 0, 0), 1e-12);
  }
  EXPECT_FALSE(f.NodesAreValid);
  EXPECT_TRUE(f.NodeIndex.empty());
  EXPECT_EQ(CallbackCount, 1);
  EXPECT_EQ(CallbackRecord, &CurrentProbeInfo);
  EXPECT_TRUE(Messages.Boxes.empty());
}

TEST_F(ProbeTest, RakePointsOutsideTheDataAreLeftOutWithAWarning) {
  MakeZone(0, 3, 3, 1);
  ProbeRequest_s r = At(1.5, 0.5);
  r.X2 = 5.5;
  // The zone covers 0 to 2 in both directions and the step is (5.5 - 1.5) / 2 = 2, so the first
  // point alone is inside. One hit is enough for the probe to succeed.
  r.NumPoints = 3; // x = 1.5, 3.5, 5.5
  ASSERT_TRUE(ProbeAtPoint(r));
  const auto &f = CurrentProbeInfo.Field;
  EXPECT_EQ((std::vector<int>{f.CellIsValid[0], f.CellIsValid[1], f.CellIsValid[2]}),
            (std::vector<int>{1, 0, 0}));
  EXPECT_NEAR(f.ProbeValues[0][3], Linear(1.5, 0.5, 0), 1e-12);
  // A missed point has an empty value list, so code must look at CellIsValid before it indexes
  // into the values.
  EXPECT_TRUE(f.ProbeValues[1].empty());
  EXPECT_EQ(Messages.Texts(),
            std::vector<std::string>{"Not all points along the rake were within the data field."});

  // A single point outside finds nothing and keeps the previous record.
  Messages.Boxes.clear();
  // Cleared because the rake above ran the callback. A lone miss returns false with neither
  // callback nor warning, unlike a rake that misses in part.
  CallbackCount = 0;
  EXPECT_FALSE(ProbeAtPoint(At(7, 7)));
  EXPECT_EQ(CallbackCount, 0);
  EXPECT_TRUE(Messages.Boxes.empty());
}

TEST_F(ProbeTest, NearestPointProbesTakeTheNodeNearestOnScreen) {
  MakeZone(0, 4, 3, 1);
  // The position falls on pixel (13, 82). Node (1, 2) is at pixel (10, 80), about 3.6 pixels away,
  // while the next one, (2, 2), is over 7 away.
  ProbeRequest_s r = At(1.3, 1.8);
  r.NearestPoint = true;
  ASSERT_TRUE(ProbeAtPoint(r));
  const auto &f = CurrentProbeInfo.Field;
  ASSERT_TRUE(f.NodesAreValid);
  EXPECT_EQ(f.NodeIndex[0], 1 + 2 * 4);
  EXPECT_EQ(f.X, 1.0);
  EXPECT_EQ(f.Y, 2.0);
  EXPECT_TRUE(f.CellIsValid[0]);
  EXPECT_EQ(f.ProbeValues[0][3], Linear(1, 2, 0)) << "the node's own value";

  // Off the data, the nearest node is still found, with no cell.
  r = At(-2, 0.2);
  // The assignment from At replaced the whole request, so the flag has to be set again. The
  // reference f still sees the new result because it refers to the global record.
  r.NearestPoint = true;
  ASSERT_TRUE(ProbeAtPoint(r));
  EXPECT_EQ(f.NodeIndex[0], 0);
  EXPECT_FALSE(f.CellIsValid[0]);
}

TEST_F(ProbeTest, TwoDProbesOfVolumeElementsAdviseThreeDOnce) {
  MakeBrickZone(0);
  // The rake runs from x = 0.9 to x = 0.1. Seen in X and Y, nodes 1 and 5 coincide, as do 0 and 4;
  // the expected results are the lower numbers. Two points are probed, yet the advice must appear
  // a single time.
  ProbeRequest_s r = At(0.9, 0.1);
  r.NearestPoint = true;
  r.FEAdvice = true;
  r.X2 = 0.1;
  r.NumPoints = 2;
  ASSERT_TRUE(ProbeAtPoint(r));
  EXPECT_EQ(Messages.Texts(),
            std::vector<std::string>{"Data is FE Brick or Tetrahedron.  It is best to use 3D."});
  EXPECT_EQ(CurrentProbeInfo.Field.NodeIndex[0], 1);
  EXPECT_EQ(CurrentProbeInfo.Field.NodeIndex[1], 0);
}

// Indexes start at 0, and a negative one counts from the end, so -1 is the last. In the 4 x 3 x 2
// zone, (-1, -1, -1) becomes (3, 2, 1), hence 3 + 2 * 4 + 1 * 12 = 23. I = 4 and I = -5 are one
// step too far at either end and give -1 with a message.
TEST_F(ProbeTest, IndexProbesCountBackFromTheEnd) {
  MakeZone(0, 4, 3, 2);
  struct Case {
    int32_t I, J, K, Index;
  } cases[] = {{0, 0, 0, 0},    {-1, 0, 0, 3},         {-1, -1, -1, 23},
               {-4, -3, -2, 0}, {2, 1, 1, 2 + 4 + 12}, {4, 0, 0, -1},
               {0, 3, 0, -1},   {0, 0, -3, -1},        {-5, 0, 0, -1}};
  for (const Case &c : cases) {
    Messages.Boxes.clear();
    EXPECT_EQ(ZoneIJKToPointIndex(0, c.I, c.J, c.K), c.Index) << c.I << " " << c.J << " " << c.K;
    EXPECT_EQ(Messages.Texts(),
              c.Index < 0 ? std::vector<std::string>{"Invalid Index"} : std::vector<std::string>{});
  }
  Messages.Boxes.clear();
  // I = -1 stands for 3, so the node is 3 + 1 * 4 = 7 and P is 6 + 3 - 0 + 1 = 10. The probe names
  // a node, not a position in a cell, so the values are filled while CellIsValid stays false.
  ASSERT_TRUE(ProbeAtIndex(0, -1, 1, 0, false, true));
  const auto &f = CurrentProbeInfo.Field;
  EXPECT_EQ(f.NodeIndex[0], 3 + 4);
  EXPECT_FALSE(f.CellIsValid[0]);
  EXPECT_EQ(f.ProbeValues[0][3], Linear(3, 1, 0));
  EXPECT_EQ(CallbackCount, 1);

  // The zone still exists but is no longer active, which is enough to refuse the probe. The two
  // calls differ in their last argument alone, and together they leave one message.
  RemoveFromSet(Frame.ActiveFieldZones, 0);
  EXPECT_FALSE(ProbeAtIndex(0, 0, 0, 0, false, true));
  EXPECT_FALSE(ProbeAtIndex(0, 0, 0, 0, false, false));
  EXPECT_EQ(Messages.Texts(), std::vector<std::string>{"Zone for index probe is not active"});
}

TEST_F(ProbeTest, FiniteElementIndexesAreNodes) {
  MakeBrickZone(0);
  struct Case {
    int32_t I, J, K, Index;
  } cases[] = {{0, 5, 5, 0},  {3, 0, 0, 3},  {-1, 0, 0, 7},
               {-8, 0, 0, 0}, {8, 0, 0, -1}, {-9, 0, 0, -1}};
  for (const Case &c : cases) {
    Messages.Boxes.clear();
    EXPECT_EQ(ZoneIJKToPointIndex(0, c.I, c.J, c.K), c.Index) << c.I;
    EXPECT_EQ(Messages.Texts(),
              c.Index < 0 ? std::vector<std::string>{"Invalid Index"} : std::vector<std::string>{});
  }
}

TEST_F(ProbeTest, AnIndexProbeInAnXYFrameLeavesRecordAndCallbackAlone) {
  MakeXYFrame();
  ASSERT_TRUE(ProbeXYMapAtIndex(0, 2, 0, 0));
  EXPECT_EQ(CallbackCount, 1);
  const auto &xy = CurrentProbeInfo.XY;
  EXPECT_TRUE(CurrentProbeInfo.IsXYProbe);
  EXPECT_TRUE(xy.NodeIsValid);
  EXPECT_EQ(xy.PointIndex, 2);
  EXPECT_EQ(xy.IndValue, 2.0);
  EXPECT_EQ(xy.DepValues, std::vector<double>{Linear(2, 0, 0)});

  // The call reports success but does nothing: had it probed, the point index would be 4 and the
  // callback count 2.
  EXPECT_TRUE(ProbeAtIndex(0, 4, 0, 0, false, true));
  EXPECT_EQ(CallbackCount, 1);
  EXPECT_TRUE(CurrentProbeInfo.IsXYProbe);
  EXPECT_EQ(xy.PointIndex, 2);
}

TEST_F(ProbeTest, XYProbesPassOverMapNumbersTheFrameLacks) {
  MakeXYFrame();
  Set_pa maps = AllocSet(false);
  for (int32_t m : {0, 7, 40})
    AddToSet(maps, m, false);
  ASSERT_TRUE(ProbeXYAtPoint(2.5, 0, maps, true, true, false, false));
  const auto &xy = CurrentProbeInfo.XY;
  // Maps 7 and 40 don't exist, so the result has one entry, for map 0, and not three. At x = 2.5
  // it lies between P = 5 and P = 7, giving 6.
  ASSERT_EQ(xy.DepValueValid.size(), 1u);
  EXPECT_TRUE(xy.DepValueValid[0]);
  EXPECT_DOUBLE_EQ(xy.DepValues[0], Linear(2.5, 0, 0));
  EXPECT_EQ(xy.IndValue, 2.5);
  EXPECT_FALSE(xy.NodeIsValid);
  EXPECT_EQ(CallbackCount, 1);

  // Nearest point: screen distance picks point 3 of map 0.
  ASSERT_TRUE(ProbeXYAtPoint(3.2, 7.5, maps, false, true, true, false));
  // Point 3 lies at (3, 7), close to the probed (3.2, 7.5). The independent value becomes the
  // point's own 3.0 and not the 3.2 asked for.
  EXPECT_TRUE(xy.NodeIsValid);
  EXPECT_EQ(xy.MapNum, 0);
  EXPECT_EQ(xy.PointIndex, 3);
  EXPECT_EQ(xy.IndValue, 3.0);

  // Along Y the X-independent map gives no value.
  ASSERT_TRUE(ProbeXYAtPoint(2.5, 5, nullptr, false, false, false, false));
  // The probe as a whole succeeds even so, which means a caller must check each map's flag before
  // it uses the value.
  EXPECT_FALSE(xy.DepValueValid[0]);

  CallbackCount = 0;
  // A map named directly must exist: these calls fail without running the callback, where a probe
  // through a set passes over the unknown numbers.
  EXPECT_FALSE(ProbeXYMapAtIndex(7, 0, 0, 0));
  EXPECT_FALSE(ProbeXYMapAtIndex(-1, 0, 0, 0));
  EXPECT_EQ(CallbackCount, 0);
  DeallocSet(&maps);
}

TEST_F(ProbeTest, VolumeProbesFindOnlyCellsOfVolumeZones) {
  Frame.FrameMode = Frame_ThreeD;
  // The probe looks through the depth-sorted cells, so the sort list must be marked for building.
  // The rotation matrix and clip limits are set before the first probe too; the limits are wide
  // enough to cut nothing off.
  Frame.Marks.ThreeDSortNeeded = true;
  Frame.Marks.ThreeDScratchNeeded = true;
  InstallPlotRendering();
  ComputeViewRotationMatrix();
  SetClipLimits(-1e9, -1e9, 1e9, 1e9);

  // No zones: the sort list is empty.
  EXPECT_FALSE(ProbeInVolume(1.5, 1.5, 0.5, nullptr, false));

  FieldAttributes_s &style = MakeZone(0, 4, 4, 4);
  style.IJKMode.CellType = IJKCellType_Planes; // the surfaces only
  // The probe above left an empty sort list behind. Without this mark the new zone would not be
  // taken up, and the same goes for the change of cell type further down.
  Frame.Marks.ThreeDSortNeeded = true;
  // The position is well inside the block, which spans 0 to 3. It is missed because the zone
  // offers no volume cells in this mode.
  EXPECT_FALSE(ProbeInVolume(2.5, 1.25, 0.75, nullptr, false));
  EXPECT_EQ(CallbackCount, 0);

  style.IJKMode.CellType = IJKCellType_Volume;
  Frame.Marks.ThreeDSortNeeded = true;
  ASSERT_TRUE(ProbeInVolume(2.5, 1.25, 0.75, nullptr, false));
  const auto &f = CurrentProbeInfo.Field;
  EXPECT_EQ(f.ProbePlane[0], Planes_Volume);
  EXPECT_TRUE(f.CellIsValid[0]);
  // A cell goes by the number of its lowest corner node: (2.5, 1.25, 0.75) lies in cell (2, 1, 0),
  // so 2 + 1 * 4 + 0 * 16 = 6. P there is 5 + 3.75 - 0.75 + 1 = 9.
  EXPECT_EQ(f.CellIndex[0], 2 + 1 * 4);
  EXPECT_NEAR(f.ProbeValues[0][3], Linear(2.5, 1.25, 0.75), 1e-9);
  EXPECT_EQ(CallbackCount, 1);
  EXPECT_FALSE(ProbeInVolume(5.5, 1, 1, nullptr, false));
  EXPECT_TRUE(Messages.Boxes.empty());
}

} // namespace
