// Point location: the 2D search (highest zone first, triangles of a face,
// misses, the nearest node, a local start) on small grids whose variable is
// a linear field, which the barycentric weights must reproduce exactly; and
// the 3D volume search on a stand-in depth-sorted list.
#include "engine/data/PointLocate.h"

#include "MessageRecorder.h"
#include "engine/data/DataSet.h"
#include "engine/data/FieldView.h"
#include "engine/data/Lock.h"
#include "engine/framecore/FrameCore.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using Field = std::function<double(double, double, double)>;

// Runs point searches against small grids built in memory. SetUp makes an empty data set with four
// variables and installs it through the global CurFrame, MakeZone adds zones whose fourth variable
// is a function of position, and Locate starts a search and returns its results in a Probe. Since
// the searches read the global frame, a test changes Frame first and probes afterwards.
class PointLocateTest : public ::testing::Test {
protected:
  void SetUp() override {
    InstallFrameCoreAccess();
    Frame.FrameMode = Frame_TwoD;
    Frame.DataSet = AllocDataSet("probe", false);
    Frame.ActiveFieldZones = AllocSet(false);
    Frame.TwoDAxis = {0, 1};
    Frame.ThreeDAxis = {.XVar = 0, .YVar = 1, .ZVar = 2};
    // Each name is one letter of the string, so variables 0 to 2 are the coordinates and variable
    // 3 is P. They must exist before MakeZone attaches arrays under the same numbers.
    for (int32_t v = 0; v < 4; ++v)
      AddVarToDataSet(Frame.DataSet, v, std::string(1, "XYZP"[v]).c_str(), false);
    CurFrame = &Frame;
  }
  void TearDown() override {
    // The global pointer is cleared first, so it does not refer to a frame whose data set is
    // already released.
    CurFrame = nullptr;
    DeallocDataSet(&Frame.DataSet);
    DeallocSet(&Frame.ActiveFieldZones);
    ResetLockAndCurZone();
    ResetPointLocateIndex();
  }
  // An ordered zone of unit cells from (X0, Y0, 0), with P = Fn(x, y, z).
  void MakeZone(int32_t Zone, int32_t IMax, int32_t JMax, int32_t KMax, double X0, double Y0,
                const Field &Fn) {
    ZoneSpec_t spec;
    spec.IMax = IMax;
    spec.JMax = JMax;
    spec.KMax = KMax;
    // The ASSERT macros return from the enclosing function without a value, so this helper has to
    // return void.
    ASSERT_TRUE(AddZoneToDataSet(Frame.DataSet, Zone, &spec, false));
    const int32_t count = IMax * JMax * KMax;
    FieldData_pa arrays[4];
    for (int32_t v = 0; v < 4; ++v) {
      arrays[v] = AllocFieldData(count, FieldDataType_Double, false);
      SetFieldDataPtr(Frame.DataSet, Zone, v, arrays[v]);
    }
    for (int32_t n = 0; n < count; ++n) {
      const double x = X0 + n % IMax, y = Y0 + (n / IMax) % JMax, z = n / (IMax * JMax);
      SetFieldDataValue(arrays[0], n, x);
      SetFieldDataValue(arrays[1], n, y);
      SetFieldDataValue(arrays[2], n, z);
      SetFieldDataValue(arrays[3], n, Fn(x, y, z));
    }
    AddToSet(Frame.ActiveFieldZones, Zone, false);
    // The coordinates were written straight into the arrays, so the ranges have to be marked as
    // out of date by hand.
    Frame.DataSet->RangesStale = true;
  }
  // Holds both the input and the output of a search: Values[0] to Values[2] carry the point in and
  // may be overwritten, and Values[3] receives P. Zone starts at -1, which is no zone number.
  struct Probe {
    bool Found;
    int32_t I = 0, J = 0, K = 0, Plane = Planes_K;
    int16_t Zone = -1;
    double Values[4];
  };
  Probe Locate(double X, double Y, double Z = 0, bool Nearest = false, bool Volume = false,
               bool ZoneOnly = false) {
    Probe p{};
    // P starts at -1 so that a test can tell a value left alone (-1) from one cleared by the
    // search (0).
    p.Values[0] = X, p.Values[1] = Y, p.Values[2] = Z, p.Values[3] = -1;
    p.Found = LocatePointInField(&p.I, &p.J, &p.K, &p.Plane, &p.Zone, false, p.Values, nullptr,
                                 Volume, true, ZoneOnly, Nearest);
    return p;
  }

  Frame_s Frame;
  MessageRecorder Messages;
};

// The three coordinates have different factors, so exchanging two axes changes the result. At
// (1.5, 1.2, 0) the value is 3 + 3.6 + 1 = 7.6.
const Field Linear = [](double x, double y, double z) { return 2 * x + 3 * y - z + 1; };

TEST_F(PointLocateTest, WeightsReproduceALinearField) {
  MakeZone(0, 4, 3, 1, 0, 0, Linear);
  // The list includes the corners (0, 0) and (3, 2) of the 4 x 3 grid, so a point on the outer
  // boundary has to count as found.
  for (const auto &xy :
       std::vector<std::pair<double, double>>{{0.3, 0.7}, {1.5, 1.2}, {2.9, 0.1}, {3, 2}, {0, 0}}) {
    const Probe p = Locate(xy.first, xy.second);
    ASSERT_TRUE(p.Found) << xy.first << ", " << xy.second;
    EXPECT_NEAR(p.Values[3], Linear(xy.first, xy.second, 0), 1e-12);
    EXPECT_NEAR(p.Values[0], xy.first, 1e-12);
  }
  const Probe p = Locate(1.5, 1.2);
  // Cell indices are zero-based and name the lower corner: 1.5 and 1.2 both lie between nodes 1
  // and 2.
  EXPECT_EQ(p.I, 1);
  EXPECT_EQ(p.J, 1);
  EXPECT_EQ(p.Zone, 0);
  EXPECT_EQ(p.Plane, Planes_K);
}

TEST_F(PointLocateTest, ThePointOnTheSharedDiagonalIsInTheFirstTriangle) {
  MakeZone(0, 2, 2, 1, 0, 0, Linear);
  // PointInCellFace takes no zone argument, so the current zone has to be set up before it is
  // called.
  SetupCurZone(&Frame, 0, false);
  int32_t nodes[4];
  double w[4];
  ASSERT_TRUE(PointInCellFace(0.5, 0.5, 0, 0, false, 0, 0, Planes_K, nodes, w));
  // The diagonal joins corners 0 and 2, and (0.5, 0.5) is half of (0, 0) plus half of (1, 1). A
  // zero weight for corner 3 means that the triangle of corners 0, 1 and 2 was used.
  EXPECT_EQ(w[3], 0.0);
  EXPECT_DOUBLE_EQ(w[0], 0.5);
  EXPECT_DOUBLE_EQ(w[2], 0.5);
  // This point lies above the diagonal, in the triangle without corner 1: 0.25 of (0, 0), 0.25 of
  // (1, 1) and 0.5 of (0, 1) give (0.25, 0.75).
  ASSERT_TRUE(PointInCellFace(0.25, 0.75, 0, 0, false, 0, 0, Planes_K, nodes, w));
  EXPECT_EQ(w[1], 0.0);
  EXPECT_GT(w[3], 0.0);
}

TEST_F(PointLocateTest, TheHighestActiveZoneWins) {
  MakeZone(0, 3, 3, 1, 0, 0, Linear);
  // Zone 1 covers 1 to 3 on both axes and zone 0 covers 0 to 2, so (1.5, 1.5) lies in both. The
  // constant 100 cannot be mistaken for the linear value there, 8.5.
  MakeZone(1, 3, 3, 1, 1, 1, [](double, double, double) { return 100.0; });
  Probe p = Locate(1.5, 1.5);
  ASSERT_TRUE(p.Found);
  EXPECT_EQ(p.Zone, 1);
  EXPECT_EQ(p.Values[3], 100.0);
  // The zone stays in the data set and merely leaves the active set, which is enough for the
  // search to fall through to zone 0.
  RemoveFromSet(Frame.ActiveFieldZones, 1);
  p = Locate(1.5, 1.5);
  ASSERT_TRUE(p.Found);
  EXPECT_EQ(p.Zone, 0);
  EXPECT_NEAR(p.Values[3], Linear(1.5, 1.5, 0), 1e-12);
}

TEST_F(PointLocateTest, AMissClearsTheValuesAfterTheCoordinates) {
  MakeZone(0, 3, 3, 1, 0, 0, Linear);
  Probe p = Locate(5, 0.5);
  EXPECT_FALSE(p.Found);
  EXPECT_EQ(p.Values[0], 5.0);
  EXPECT_EQ(p.Values[1], 0.5);
  EXPECT_EQ(p.Values[2], 0.0);
  EXPECT_EQ(p.Values[3], 0.0);
  EXPECT_EQ(Messages.Texts(), std::vector<std::string>{"Point is outside of data field"});

  Messages.Boxes.clear();
  // With ZoneOnly set, a miss is silent and P keeps its starting -1.
  p = Locate(5, 0.5, 0, false, false, true);
  EXPECT_FALSE(p.Found);
  EXPECT_EQ(p.Values[3], -1.0);
  EXPECT_TRUE(Messages.Texts().empty());
}

TEST_F(PointLocateTest, LargeZonesKeepTheScanOrderAndFollowEditedCoordinates) {
  MakeZone(0, 20, 20, 1, 0, 0, Linear); // nine sub-blocks; cells 0..5 of I in the first
  Probe p = Locate(6.0, 0.5);           // on the edge of cells 5 and 6, in two blocks
  ASSERT_TRUE(p.Found);
  EXPECT_EQ(p.I, 5);
  p = Locate(3.0, 6.0); // on the corner of four cells of one block
  ASSERT_TRUE(p.Found);
  EXPECT_EQ(p.I, 2);
  EXPECT_EQ(p.J, 5);

  FieldData_pa x = GetFieldDataPtr(Frame.DataSet, 0, 0);
  for (int32_t n = 0; n < 400; ++n)
    SetFieldDataValue(x, n, GetFieldDataValue(x, n) + 100);
  // Editing the array does not announce itself. After this mark x runs from 100 to 119, so the old
  // point must miss and 106.5 must fall in cell 6.
  Frame.DataSet->RangesStale = true;
  EXPECT_FALSE(Locate(6.0, 0.5).Found);
  p = Locate(106.5, 0.5);
  ASSERT_TRUE(p.Found);
  EXPECT_EQ(p.I, 6);
}

TEST_F(PointLocateTest, NearestPointGivesOneNodeExactly) {
  MakeZone(0, 3, 3, 1, 0, 0, Linear);
  // Node (2, 1) is 0.2 and 0.3 away from the point. The coordinates passed in are replaced by
  // those of the node, and P is its stored value, 4 + 3 + 1 = 8, without interpolation.
  const Probe p = Locate(1.8, 1.3, 0, true);
  ASSERT_TRUE(p.Found);
  EXPECT_EQ(p.I, 2);
  EXPECT_EQ(p.J, 1);
  EXPECT_EQ(p.Values[0], 2.0);
  EXPECT_EQ(p.Values[3], Linear(2, 1, 0));
}

TEST_F(PointLocateTest, LocalStartFindsTheNeighbouringCell) {
  MakeZone(0, 6, 6, 1, 0, 0, Linear);
  Probe p{};
  p.Values[0] = 3.5, p.Values[1] = 2.5;
  // The search starts from cell (1, 1) of zone 0, while the point lies in cell (3, 2).
  // LocatePointInField is called directly because Locate passes false for the local start.
  p.I = 1, p.J = 1, p.Zone = 0, p.Plane = Planes_K;
  ASSERT_TRUE(LocatePointInField(&p.I, &p.J, &p.K, &p.Plane, &p.Zone, true, p.Values, nullptr,
                                 false, false, false, false));
  EXPECT_EQ(p.I, 3);
  EXPECT_EQ(p.J, 2);
  EXPECT_NEAR(p.Values[3], Linear(3.5, 2.5, 0), 1e-12);
}

// A 3D view whose eye space is data space, with a sort list of every cell
// of the zones given, by the depth of the cell's centre.
class SortedView : public FieldViewAccess {
public:
  // The view installs itself and remembers its predecessor, which the destructor puts back. It
  // must therefore stay in scope for as long as searches need it.
  SortedView() { Old = InstallFieldViewAccess(this); }
  ~SortedView() override { InstallFieldViewAccess(Old); }
  // Nothing is sorted here: Items is handed out in the order in which the test pushed it, so the
  // test has to supply the depth order.
  Boolean_t PerformThreeDSort() override { return true; }
  // The list points into Items, so Items must not grow while a returned list is in use.
  SortList_s GetThreeDSortList(const Frame_s *) override {
    return {int32_t(Items.size()), Items.data()};
  }
  ThreeDView_s GetThreeDView(const Frame_s *) override { return View; }
  // A cell is numbered by its lowest corner node, and the last index of each direction starts no
  // cell. In a 4 x 3 x 3 zone cell (2, 0, 1) is number 2 + 0 + 12 = 14 at depth 1.5. With k in the
  // outer loop the depths never decrease.
  void AddCells(int16_t Zone, int32_t IMax, int32_t JMax, int32_t KMax) {
    for (int32_t k = 0; k + 1 < KMax; ++k)
      for (int32_t j = 0; j + 1 < JMax; ++j)
        for (int32_t i = 0; i + 1 < IMax; ++i)
          Items.push_back({float(k + 0.5), i + j * IMax + k * IMax * JMax, SortItemKind_Cell,
                           int8_t(Planes_Volume), Zone});
  }
  std::vector<SortItem_s> Items;
  ThreeDView_s View;

private:
  FieldViewAccess *Old;
};

TEST_F(PointLocateTest, VolumeSearchInTheDepthSortedList) {
  Frame.FrameMode = Frame_ThreeD;
  const Field field = [](double x, double y, double z) { return x + 2 * y + 3 * z; };
  MakeZone(0, 4, 3, 3, 0, 0, field);
  Frame.FieldAttributes.push_back(std::make_unique<FieldAttributes_s>());
  Frame.FieldAttributes[0]->IJKMode.CellType = IJKCellType_Volume;
  SortedView view;
  // The depth extent equals the z range of the zone, 0 to 2, so the later probe at z = 2.5 lies
  // beyond it.
  view.View.DataDepthMin = 0, view.View.DataDepthMax = 2;
  view.AddCells(0, 4, 3, 3);

  Probe p = Locate(2.25, 0.5, 1.75, false, true);
  ASSERT_TRUE(p.Found);
  EXPECT_EQ(p.I, 2);
  EXPECT_EQ(p.J, 0);
  EXPECT_EQ(p.K, 1);
  // The expected value is 2.25 + 1 + 5.25 = 8.5.
  EXPECT_NEAR(p.Values[3], field(2.25, 0.5, 1.75), 1e-12);
  EXPECT_FALSE(Locate(2.25, 0.5, 2.5, false, true).Found);

  // A surface search outside the eye extent fails before any item is tried.
  view.View.EyeXMax = 2;
  EXPECT_FALSE(Locate(2.1, 0.5, 0, false, false).Found);
}

TEST_F(PointLocateTest, SurfaceSearchSkipsOneDimensionalZones) {
  Frame.FrameMode = Frame_ThreeD;
  MakeZone(0, 3, 1, 1, 0, 0, Linear); // a line along X
  MakeZone(1, 3, 3, 1, 0, 0, Linear);
  // Eye space is data space: the work arrays are copies of X, Y and Z.
  for (int32_t z = 0; z < 2; ++z)
    for (int32_t w = 0; w < 3; ++w) {
      const FieldData_s *data = GetFieldDataPtr(Frame.DataSet, z, w);
      FieldData_pa work = AllocFieldData(data->Count, FieldDataType_Double, false);
      CopyFieldDataRange(work, 0, 1, data, 0, -1, 1);
      SetZoneWorkArray(Frame.DataSet, z, w, work);
    }
  SortedView view;
  view.View.EyeXMax = view.View.EyeYMax = 2;
  view.Items.push_back({0.0f, 0, SortItemKind_Cell, int8_t(Planes_K), 0});
  // These are the lower corner nodes of the four cells of a 3 x 3 grid. Node 2 ends its row, so it
  // starts no cell.
  for (int32_t cell : {0, 1, 3, 4})
    view.Items.push_back({0.0f, cell, SortItemKind_Cell, int8_t(Planes_K), 1});

  // The point lies on the line of zone 0 and also on the lower edge of zone 1, and the answer has
  // to be zone 1.
  Probe p = Locate(1.25, 0.0);
  ASSERT_TRUE(p.Found);
  EXPECT_EQ(p.Zone, 1);
  EXPECT_EQ(p.I, 1);
  p = Locate(1.5, 1.5);
  ASSERT_TRUE(p.Found);
  EXPECT_EQ(p.J, 1);
  EXPECT_NEAR(p.Values[3], Linear(1.5, 1.5, 0), 1e-12);
}

TEST_F(PointLocateTest, FaceDepthOrderPutsTheFacesAwayFromTheNearestCornerFirst) {
  Frame.FrameMode = Frame_ThreeD;
  MakeZone(0, 3, 3, 3, 0, 0, Linear);
  SetupCurZone(&Frame, 0, false); // eye depth is Z: corner c0 of a cell is nearest
  int32_t faces[6];
  GetCellFaceDepthOrder(false, 4, faces);
  EXPECT_EQ(std::vector<int32_t>(faces, faces + 6), (std::vector<int32_t>{13, 7, 5, 4, 4, 4}));
  // Turned over in Z, corner c4 is nearest: the lower K face comes first.
  FieldData_pa z = GetFieldDataPtr(Frame.DataSet, 0, 2);
  for (int32_t n = 0; n < 27; ++n)
    SetFieldDataValue(z, n, -GetFieldDataValue(z, n));
  GetCellFaceDepthOrder(false, 4, faces);
  EXPECT_EQ(std::vector<int32_t>(faces, faces + 6), (std::vector<int32_t>{4, 7, 5, 13, 4, 4}));
}

TEST_F(PointLocateTest, VolumeCellOfATetrahedronZone) {
  Frame.FrameMode = Frame_ThreeD;
  ZoneSpec_t spec;
  // For a finite element zone IMax is the number of nodes, JMax the number of elements and KMax
  // the nodes per element.
  spec.IMax = 4;
  spec.JMax = 1;
  spec.KMax = 4;
  spec.Type = ZoneType_FETetra;
  ASSERT_TRUE(AddZoneToDataSet(Frame.DataSet, 0, &spec, false));
  const double xyz[4][3] = {{0, 0, 0}, {2, 0, 0}, {0, 2, 0}, {0, 0, 2}};
  for (int32_t v = 0; v < 4; ++v) {
    FieldData_pa values = AllocFieldData(4, FieldDataType_Double, false);
    for (int32_t n = 0; n < 4; ++n)
      SetFieldDataValue(values, n, v < 3 ? xyz[n][v] : 10.0 * n);
    SetFieldDataPtr(Frame.DataSet, 0, v, values);
  }
  NodeMap_pa map = AllocNodeMap(1, ZoneType_FETetra, NodeMapStorageKind, false);
  for (int32_t n = 0; n < 4; ++n)
    GetNodeMapNodesPtr(map)[n] = n;
  SetZoneNodeMap(Frame.DataSet, 0, map);
  AddToSet(Frame.ActiveFieldZones, 0, false);
  SortedView view;
  view.View.DataDepthMax = 2;
  view.Items.push_back({1.0f, 0, SortItemKind_Cell, int8_t(Planes_Volume), 0});

  Probe p = Locate(0.5, 0.5, 0.5, false, true);
  ASSERT_TRUE(p.Found);
  EXPECT_EQ(p.J, 0); // the element
  // The point has weight 0.25 at each of the four nodes, whose P values are 0, 10, 20 and 30,
  // giving 15.
  EXPECT_NEAR(p.Values[3], 10 * 0.25 + 20 * 0.25 + 30 * 0.25, 1e-12);
  EXPECT_FALSE(Locate(1.5, 1.5, 0.5, false, true).Found);
}

TEST(TetrahedronTest, WeightsAndTheVolumeTolerance) {
  const Vec3_s q0{0, 0, 0}, q1{1, 0, 0}, q2{0, 1, 0}, q3{0, 0, 1};
  double w[4];
  ASSERT_TRUE(PointInTetrahedron({0.25, 0.25, 0.25}, q0, q1, q2, q3, w));
  for (double weight : w)
    EXPECT_DOUBLE_EQ(weight, 0.25);
  // The coordinates add up to 1.5, which would leave a weight of -0.5 for q0.
  EXPECT_FALSE(PointInTetrahedron({0.5, 0.5, 0.5}, q0, q1, q2, q3, w));
  // The four corners lie in one plane, so there is no volume to divide by. The point is refused
  // although it coincides with q0.
  EXPECT_FALSE(PointInTetrahedron({0, 0, 0}, q0, q1, q2, {1, 1, 0}, w)); // flat
}

} // namespace
