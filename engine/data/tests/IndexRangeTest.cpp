// Tests of index ranges, plane choices and cell faces: range normalisation,
// the plane tables, the face nodes of ordered zones (whole and collapsed)
// and of finite-element elements, the zone shape tests, the final ranges of
// a frame's zones and the trace step.
#include "engine/data/IndexRange.h"

#include "MessageRecorder.h"
#include "engine/data/DataSet.h"
#include "engine/data/Lock.h"
#include "engine/framecore/FrameCore.h"
#include "engine/settings/StyleCore.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

using Nodes = std::array<int32_t, 4>;

// Runs tables of worked cases through index arithmetic, cell-face lookup, zone shape tests and the
// choice of a trace step. Much of the code under test takes its input from global state such as
// CurIMax, CurNodeMap and CurFrame. A test therefore first fills that state, by hand through
// SetOrderedZone and SetFEElement or through a TestFrame and SetupCurZone, and only then makes the
// call. Outputs start at impossible marker values, so a refused call shows as markers left in
// place, and MessageRecorder captures the text it reports. TearDown clears the shared state for
// the next test.
class IndexRangeTest : public ::testing::Test {
protected:
  void SetUp() override { InstallFrameCoreAccess(); }
  void TearDown() override {
    // Frees a node map that a test leaves current, as ZoneShapes does with its triangle. This
    // comes before the context that holds the pointer is reset.
    DeallocPtr(&CurNodeMap);
    ResetLockAndCurZone();
    ResetFrameCore();
  }

  // The current zone: an ordered zone of the given sizes.
  static void SetOrderedZone(int32_t I, int32_t J, int32_t K) {
    CurIMax = I;
    CurJMax = J;
    CurKMax = K;
    // Set by hand because SetupCurZoneDimensions does not run here. It is the distance between a
    // point and the one above it in K: in a 4 x 3 zone, point 1 lies below point 13.
    CurIJMax = I * J;
    // A null node map marks the zone as ordered. The pointer is only dropped, not freed, so a map
    // made by SetFEElement has to be released before this call.
    CurNodeMap = nullptr;
  }

  // The current zone: one element of the given type with corner nodes
  // 10, 11, ... (0-based).
  static void SetFEElement(int32_t ElementType) {
    CurNodeMap = AllocNodeMap(1, ElementType, NodeMapStorageKind, false);
    ASSERT_NE(CurNodeMap, nullptr);
    // In a finite-element zone the K size holds the number of nodes per element.
    CurKMax = GetPtsPerElement(ElementType);
    // Numbering from 10 keeps node numbers distinct from corner numbers. A brick face expected as
    // 10, 13, 17, 14 is corners 0, 3, 7, 4.
    for (int n = 0; n < CurKMax; ++n)
      GetNodeMapNodesPtr(CurNodeMap)[n] = 10 + n;
  }

  static Nodes Face(bool IsFE, int32_t Plane, int32_t Cell) {
    // No real node is -1, so a call that refuses its arguments returns four untouched marks.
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
  // All cases use a dimension of 10. A negative entry has 10 added, then the result is clamped to
  // 0..9, so -3 becomes 7 and -20 becomes 0. Skip goes through the same steps and then gains one:
  // 1 gives step 2, -1 gives 9 + 1 = 10, and -11 gives -1, clamped to 0, hence step 1. An end
  // before the start is raised to it, as 5..2 becomes 5..5.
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
  // A null range means the whole dimension.
  EXPECT_TRUE(NormalizeIndexRange(nullptr, &whole, 10));
  EXPECT_EQ(whole.Start, 0);
  EXPECT_EQ(whole.End, 9);
  EXPECT_EQ(whole.Skip, 1);
}

// The indices a walk visits, and its count, for steps up to the largest an
// int32 holds: the walk ends after the last index, never wrapping round.
TEST_F(IndexRangeTest, WalksVisitEachStepAndEndWithoutWrapping) {
  // One below INT32_MAX. A step of Big - 1 from 1 lands exactly on Big, and one more such step
  // would overflow an int32.
  constexpr int32_t Big = 2147483646;
  using Indices = std::vector<int32_t>;
  struct Case {
    IndexSteps Walk;
    Indices Expected;
  };
  // ThroughLast adds the end index only when the steps miss it: 0..10 by 3 ends 9, 10, while 0..9
  // by 3 does not repeat 9. A step of 0 counts as 1, and a start past the end gives an empty walk
  // in both modes. A step taken from an IndexRange_t is used as it is, so {2, 6, 2} visits 2, 4,
  // 6. Toward takes its direction from the two ends.
  const Case cases[] = {
      {IndexSteps(0, 9, 3), {0, 3, 6, 9}},
      {IndexSteps(0, 10, 3), {0, 3, 6, 9}},
      {IndexSteps(0, 10, 3, IndexWalkEnd::ThroughLast), {0, 3, 6, 9, 10}},
      {IndexSteps(0, 9, 3, IndexWalkEnd::ThroughLast), {0, 3, 6, 9}},
      {IndexSteps(IndexRange_t{2, 6, 2}), {2, 4, 6}},
      {IndexSteps(0, 3, 0), {0, 1, 2, 3}},
      {IndexSteps(5, 4, 1), {}},
      {IndexSteps(5, 4, 1, IndexWalkEnd::ThroughLast), {}},
      {IndexSteps(3, 3, INT32_MAX), {3}},
      {IndexSteps(1, 3, Big - 1), {1}},
      {IndexSteps(1, 3, Big - 1, IndexWalkEnd::ThroughLast), {1, 3}},
      {IndexSteps(1, Big, Big - 1), {1, Big}},
      {IndexSteps(2, INT32_MAX, INT32_MAX), {2}},
      {IndexSteps(INT32_MAX - 1, INT32_MAX, 1), {INT32_MAX - 1, INT32_MAX}},
      {IndexSteps::Toward(5, 0, 2), {5, 3, 1}},
      {IndexSteps::Toward(0, 5, 2), {0, 2, 4}},
      {IndexSteps::Toward(4, 4, 0), {4}},
      {IndexSteps::Toward(INT32_MAX - 5, INT32_MAX, 4), {INT32_MAX - 5, INT32_MAX - 1}},
      {IndexSteps::Toward(INT32_MIN + 5, INT32_MIN, 4), {INT32_MIN + 5, INT32_MIN + 1}},
  };
  for (size_t n = 0; n < std::size(cases); ++n) {
    const Case &c = cases[n];
    Indices visited;
    for (int32_t i : c.Walk) {
      visited.push_back(i);
      // Stops one index beyond the expected number, so a walk that wraps round cannot loop for
      // ever. The surplus index is already stored, which makes the comparison below fail.
      if (visited.size() > c.Expected.size())
        break;
    }
    EXPECT_EQ(visited, c.Expected) << "case " << n;
    // Count has to agree with the walk itself, including the end index that ThroughLast may add.
    EXPECT_EQ(c.Walk.Count(), int64_t(c.Expected.size())) << "case " << n;
  }
}

TEST_F(IndexRangeTest, PlaneTables) {
  // Planes value -> I, J, K included (outside a 3D frame) and the walk.
  struct Case {
    int32_t Planes;
    bool I, J, K;
    int32_t First, Last, Step;
  };
  // First, Last and Step walk the plane numbers 0 for I, 1 for J and 2 for K. The IK pair needs
  // step 2 to pass over J. With no 3D frame current, Planes_Volume behaves like the K-plane alone.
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
  // Planes_Volume depends on the mode of the current frame: in 3D it no longer includes the
  // K-plane.
  frame.FrameMode = Frame_ThreeD;
  CurFrame = &frame;
  EXPECT_FALSE(PlanesIncludeK(Planes_Volume));

  MessageRecorder recorder;
  int32_t first = -1, last = -1, step = -1;
  // A value outside the table is reported and leaves the output at its mark.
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
  // A cell is named by the index of its lowest point, and its nodes run round the face. In a 4 x 3
  // zone cell 5 has the neighbours 5 + 1 = 6, 6 + 4 = 10 and 5 + 4 = 9. The I-plane steps in K
  // first: 1, 1 + 12 = 13, 13 + 4 = 17, 5. On a collapsed face the remaining direction takes the
  // first step, so the 1 x 3 zone gives 1, 2, 2, 1 and not 1, 1, 2, 2.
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
  // Plane 3 is refused, so the marks set by Face survive and one message is recorded.
  EXPECT_EQ(Face(false, 3, 0), (Nodes{-1, -1, -1, -1}));
  EXPECT_EQ(recorder.Texts(), std::vector<std::string>{"Internal Err: BAD Arg to GetCellIndicies"});
}

TEST_F(IndexRangeTest, FiniteElementFaces) {
  struct Case {
    int32_t ElementType, Plane;
    Nodes Expected;
  };
  // A brick has faces 0 to 5, so face 6 leaves the marks alone. A tetrahedron's face has three
  // nodes and repeats its first as the fourth. For a quadrilateral or triangle the element is
  // itself the face and the plane number has no effect, which is why 8 and 5 are accepted.
  const Case cases[] = {
      {ZoneType_FEBrick, 0, {10, 13, 17, 14}}, {ZoneType_FEBrick, 3, {13, 12, 16, 17}},
      {ZoneType_FEBrick, 5, {14, 15, 16, 17}}, {ZoneType_FEBrick, 6, {-1, -1, -1, -1}},
      {ZoneType_FETetra, 1, {10, 11, 13, 10}}, {ZoneType_FETetra, 3, {11, 12, 13, 11}},
      {ZoneType_FEQuad, 8, {10, 11, 12, 13}},  {ZoneType_FETriangle, 5, {10, 11, 12, 10}},
  };
  for (const Case &c : cases) {
    SetFEElement(c.ElementType);
    EXPECT_EQ(Face(true, c.Plane, 0), c.Expected) << c.ElementType << " face " << c.Plane;
    // SetFEElement overwrites the pointer on the next pass, so each map is freed here.
    DeallocPtr(&CurNodeMap);
  }
}

TEST_F(IndexRangeTest, ZoneShapes) {
  UniqueDataSet dataSet(AllocDataSet("shapes", false));
  ASSERT_TRUE(ExpandDataSet(dataSet.get(), 4, 1, false));
  // For the finite-element zones the three sizes are points, elements and nodes per element, not
  // extents in I, J and K.
  const ZoneSpec_t zones[] = {{nullptr, 4, 3, 2, ZoneType_Ordered},
                              {nullptr, 4, 3, 1, ZoneType_Ordered},
                              {nullptr, 8, 2, 4, ZoneType_FETetra},
                              {nullptr, 8, 2, 8, ZoneType_FEBrick}};
  for (int32_t z = 0; z < 4; ++z)
    ASSERT_TRUE(AddZoneToDataSet(dataSet.get(), z, &zones[z], false));
  // An ordered volume needs more than one point in every direction, which zone 1 lacks in K. Zone
  // 3 has three sizes above 1 but is made of elements, so it does not qualify either.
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

  // From here the context set by hand replaces the one left by adding the zones. A linear zone
  // extends in a single direction.
  SetOrderedZone(1, 7, 1);
  EXPECT_TRUE(CurZoneIsLinear());
  SetOrderedZone(3, 7, 1);
  EXPECT_FALSE(CurZoneIsLinear());
  SetFEElement(ZoneType_FETriangle);
  // With these sizes only K exceeds 1, which would pass for a line in an ordered zone. The node
  // map is what makes the answer false.
  CurIMax = 1;
  CurJMax = 1;
  EXPECT_FALSE(CurZoneIsLinear());
}

// ---- Frames with zones ------------------------------------------------------

// One zone of a test frame: its sizes and type, the IJK mode of its style
// and whether it is active.
struct ZoneDesc {
  // For a finite-element zone these are points, elements and nodes per element.
  int32_t IMax, JMax, KMax;
  ZoneType_e Type;
  IJKMode_s Mode;
  bool Active;
};

IJKMode_s CellMode(int32_t CellType) {
  IJKMode_s mode;
  mode.CellType = CellType;
  return mode;
}

// The ranges are in the form a style stores, before normalisation: negative entries count from the
// end and a skip of 1 means every second index.
IJKMode_s PlaneMode(int32_t Planes, IndexRange_t I, IndexRange_t J, IndexRange_t K) {
  return {IJKCellType_Planes, Planes, I, J, K};
}

ZoneDesc OrderedDesc(int32_t I, int32_t J, int32_t K, IJKMode_s Mode, bool Active = true) {
  return {I, J, K, ZoneType_Ordered, Mode, Active};
}

// A finite-element zone of Elements elements (4 nodes per element for a
// tetrahedron, 8 for a brick, ...).
ZoneDesc FiniteElementDesc(ZoneType_e Type, int32_t Elements, bool Active = true) {
  // The point count is arbitrary. The trace counts expected below use only elements and nodes per
  // element, so 7 bricks give (8 - 1) x 7 = 49.
  return {Elements * 2, Elements, GetPtsPerElement(Type), Type, IJKMode_s{}, Active};
}

// A frame of Mode on a data set of the given zones, each with a style; the
// current frame while it lives.
class TestFrame {
public:
  TestFrame(FrameMode_e Mode, const std::vector<ZoneDesc> &Zones)
      : DataSet(AllocDataSet("frame", false)) {
    // The zone slots are made before the loop fills them by number. The checks are EXPECT ones
    // because GoogleTest's fatal ASSERT macros cannot be used in a constructor.
    EXPECT_TRUE(ExpandDataSet(DataSet.get(), int32_t(Zones.size()), 1, false));
    Frame.FrameMode = Mode;
    Frame.DataSet = DataSet.get();
    Frame.ActiveFieldZones = AllocSet(false);
    for (int32_t z = 0; z < int32_t(Zones.size()); ++z) {
      const ZoneDesc &d = Zones[size_t(z)];
      ZoneSpec_t spec;
      spec.IMax = d.IMax;
      spec.JMax = d.JMax;
      spec.KMax = d.KMax;
      spec.Type = d.Type;
      EXPECT_TRUE(AddZoneToDataSet(DataSet.get(), z, &spec, false));
      // Each zone gets a style, active or not, so that an index into FieldAttributes is also the
      // zone number.
      Frame.FieldAttributes.push_back(
          std::make_unique<FieldAttributes_s>(FieldAttributes_s{.IJKMode = d.Mode}));
      if (d.Active)
        AddToSet(Frame.ActiveFieldZones, z, false);
    }
    // The global points into this object, so just one TestFrame should live at a time: destroying
    // either of two would clear CurFrame for both.
    CurFrame = &Frame;
  }
  ~TestFrame() {
    // The active set is released by hand here, whereas the data set goes with its owning member
    // after this body.
    DeallocSet(&Frame.ActiveFieldZones);
    CurFrame = nullptr;
  }

  // Declared before Frame so that it is destroyed after it, as the frame holds a plain pointer to
  // this data set.
  UniqueDataSet DataSet;
  Frame_s Frame;
};

// Lets a single comparison cover all three fields and print both ranges in full on failure.
std::string RangeText(const IndexRange_t &R) {
  return std::to_string(R.Start) + ".." + std::to_string(R.End) + " step " + std::to_string(R.Skip);
}

TEST_F(IndexRangeTest, FinalIndexRangeOfFrameZones) {
  TestFrame frame(Frame_TwoD,
                  {OrderedDesc(10, 6, 4, PlaneMode(Planes_K, {2, -2, 1}, {0, -1, 0}, {-1, -1, 0})),
                   FiniteElementDesc(ZoneType_FEBrick, 3),
                   OrderedDesc(10, 6, 4, IJKMode_s{}, false), OrderedDesc(10, 6, 4, IJKMode_s{})});
  frame.Frame.FieldAttributes[3].reset(); // zone 3 has no style yet
  struct Case {
    int32_t Zone, Direction;
    bool Ok;
    IndexRange_t Expected;
  };
  // Zone 0 normalises its style ranges: {2, -2, 1} over 10 points gives 2..8 step 2, and K {-1,
  // -1, 0} over 4 gives 3..3. A finite-element zone gives 0..0 in every direction, and zone 3,
  // without a style, its full extents. The inactive zone 2 and the absent zone 5 fail and leave
  // the result as it was.
  const Case cases[] = {
      {0, 0, true, {2, 8, 2}},     {0, 1, true, {0, 5, 1}}, {0, 2, true, {3, 3, 1}},
      {1, 0, true, {0, 0, 1}},     {1, 1, true, {0, 0, 1}}, {1, 2, true, {0, 0, 1}},
      {3, 0, true, {0, 9, 1}},     {3, 2, true, {0, 3, 1}}, {2, 0, false, {-7, -7, -7}},
      {5, 0, false, {-7, -7, -7}},
  };
  for (const Case &c : cases) {
    // Zone 5 does not exist, so zone 0 is made current in its place and only the call under test
    // receives the bad number.
    SetupCurZone(&frame.Frame, c.Zone < 4 ? c.Zone : 0, false);
    IndexRange_t result = {-7, -7, -7};
    EXPECT_EQ(GetFinalIndexRange2(&frame.Frame, c.Zone, c.Direction, &result), c.Ok)
        << "zone " << c.Zone << " direction " << c.Direction;
    EXPECT_EQ(RangeText(result), RangeText(c.Expected))
        << "zone " << c.Zone << " direction " << c.Direction;
  }

  MessageRecorder recorder;
  SetupCurZone(&frame.Frame, 0, false);
  IndexRange_t result = {-7, -7, -7};
  // Directions run from 0 to 2; 3 is refused with a message even for a valid zone.
  EXPECT_FALSE(GetFinalIndexRange2(&frame.Frame, 0, 3, &result));
  EXPECT_EQ(recorder.Texts(),
            std::vector<std::string>{"INTERNAL ERR: Bad call to GetFinalIndexRange2"});
}

TEST_F(IndexRangeTest, ZoneIsVolumeByTypeCellTypeAndFrameMode) {
  const std::vector<ZoneDesc> zones = {FiniteElementDesc(ZoneType_FETetra, 2),
                                       FiniteElementDesc(ZoneType_FEBrick, 2),
                                       FiniteElementDesc(ZoneType_FEQuad, 2),
                                       OrderedDesc(5, 5, 5, CellMode(IJKCellType_Volume)),
                                       OrderedDesc(5, 5, 5, CellMode(IJKCellType_Planes)),
                                       OrderedDesc(5, 5, 5, CellMode(IJKCellType_FacePlanes)),
                                       OrderedDesc(5, 5, 1, CellMode(IJKCellType_Volume))};
  // Per frame mode, the answer for each zone above.
  struct Case {
    FrameMode_e Mode;
    std::vector<bool> Expected;
  };
  // Finite-element zones are judged by element type and ordered ones by cell type alone. The flat
  // 5 x 5 x 1 zone therefore counts as a volume, while the 5 x 5 x 5 zone drawn as planes does
  // not. Only 2D and 3D frames have volume zones.
  const Case cases[] = {
      {Frame_ThreeD, {true, true, false, true, false, false, true}},
      {Frame_TwoD, {true, true, false, true, false, false, true}},
      {Frame_XY, {false, false, false, false, false, false, false}},
      {Frame_Sketch, {false, false, false, false, false, false, false}},
      {Frame_Empty, {false, false, false, false, false, false, false}},
  };
  for (const Case &c : cases) {
    TestFrame frame(c.Mode, zones);
    for (int32_t z = 0; z < int32_t(zones.size()); ++z)
      EXPECT_EQ(ZoneIsVolume(&frame.Frame, z), c.Expected[size_t(z)])
          << "mode " << c.Mode << " zone " << z;
    EXPECT_FALSE(ZoneIsVolume(&frame.Frame, 7)); // no such zone
    // Only the frame's link is cut; the TestFrame still owns the data set and frees it.
    frame.Frame.DataSet = nullptr;
    EXPECT_FALSE(ZoneIsVolume(&frame.Frame, 0));
  }
  EXPECT_FALSE(ZoneIsVolume(nullptr, 0));
}

TEST_F(IndexRangeTest, AnyActiveZoneIsVolume) {
  struct Case {
    const char *Name;
    std::vector<ZoneDesc> Zones;
    bool WithCellType, WithoutCellType;
  };
  // With the argument true an ordered zone is judged by its cell type, with false by its sizes.
  // The first two cases are built so that the two answers are opposite. Element type decides for
  // finite-element zones either way.
  const Case cases[] = {
      {"ordered IJK zone drawn as planes",
       {OrderedDesc(5, 5, 5, CellMode(IJKCellType_Planes))},
       false,
       true},
      {"flat zone with cell type volume",
       {OrderedDesc(5, 5, 1, CellMode(IJKCellType_Volume))},
       true,
       false},
      {"active tetrahedra",
       {OrderedDesc(5, 5, 1, IJKMode_s{}), FiniteElementDesc(ZoneType_FETetra, 2)},
       true,
       true},
      {"inactive volumes only",
       {FiniteElementDesc(ZoneType_FEBrick, 2, false),
        OrderedDesc(5, 5, 5, CellMode(IJKCellType_Volume), false),
        OrderedDesc(5, 5, 1, IJKMode_s{})},
       false,
       false},
      {"triangles and quadrilaterals",
       {FiniteElementDesc(ZoneType_FETriangle, 2), FiniteElementDesc(ZoneType_FEQuad, 2)},
       false,
       false},
  };
  for (const Case &c : cases) {
    TestFrame frame(Frame_ThreeD, c.Zones);
    EXPECT_EQ(AnyActiveZoneIsVolume(true), c.WithCellType) << c.Name;
    EXPECT_EQ(AnyActiveZoneIsVolume(false), c.WithoutCellType) << c.Name;
    // The function takes no frame and reads CurFrame, which is this one, so cutting its data set
    // must give false.
    frame.Frame.DataSet = nullptr;
    EXPECT_FALSE(AnyActiveZoneIsVolume(false)) << c.Name;
  }
}

TEST_F(IndexRangeTest, CountTraceCells) {
  // Selects every second I-plane, every J-plane and the single K-plane 0.
  const IJKMode_s ijk = PlaneMode(Planes_IJK, {0, -1, 1}, {0, -1, 0}, {0, 0, 0});
  struct Case {
    const char *Name;
    std::vector<ZoneDesc> Zones;
    int32_t Skip;
    int64_t Expected;
  };
  // Each N in the sums below is the size divided by Skip, truncated, plus 2. With skip 3 a size of
  // 10 gives 10 / 3 + 2 = 5. The planes themselves are counted from the style's ranges.
  const Case cases[] = {
      // Ni 12, Nj 10, Nk 8: 2 (120 + 8 (10 + 12))
      {"face planes", {OrderedDesc(10, 8, 6, CellMode(IJKCellType_FacePlanes))}, 1, 592},
      // Ni 5, Nj 4, Nk 4: 2 (20 + 4 (4 + 5))
      {"volume, skip 3", {OrderedDesc(10, 8, 6, CellMode(IJKCellType_Volume))}, 3, 112},
      // I planes 0, 2 .. 8: 5 x 8 x 10; J planes: 8 x 8 x 12; one K plane: 10 x 12
      {"IJK planes", {OrderedDesc(10, 8, 6, ijk)}, 1, 400 + 768 + 120},
      {"IK planes",
       {OrderedDesc(10, 8, 6, PlaneMode(Planes_IK, ijk.IRange, ijk.JRange, ijk.KRange))},
       1,
       400 + 120},
      // (8 - 1) x 7 / Skip, truncated
      {"bricks", {FiniteElementDesc(ZoneType_FEBrick, 7)}, 1, 49},
      {"bricks, skip 2", {FiniteElementDesc(ZoneType_FEBrick, 7)}, 2, 24},
      {"only active zones count",
       {FiniteElementDesc(ZoneType_FEBrick, 7), OrderedDesc(10, 8, 6, ijk, false),
        OrderedDesc(10, 8, 6, CellMode(IJKCellType_FacePlanes))},
       1,
       49 + 592},
  };
  for (const Case &c : cases) {
    TestFrame frame(Frame_ThreeD, c.Zones);
    EXPECT_EQ(CountTraceCells(c.Skip), c.Expected) << c.Name;
  }
}

TEST_F(IndexRangeTest, TraceIndexSkipFitsTheCellCountToTheDataWidth) {
  // A 2D zone of 100 x 100 drawn as one K-plane counts (100 / Skip + 2)^2:
  // 10404, 2704, 1225, 729, 484, 324, 256, 196, 169, 144, 121, 100 ...
  const ZoneDesc square = OrderedDesc(100, 100, 1, IJKMode_s{});
  // 200 K-planes of 4 x 4: 7200, 3200, 1800, 1800: the count stops falling
  // before it reaches the target.
  const ZoneDesc stack =
      OrderedDesc(4, 4, 200, PlaneMode(Planes_K, {0, -1, 0}, {0, -1, 0}, {0, -1, 0}));
  struct Case {
    const char *Name;
    FrameMode_e Mode;
    double DataMin, DataMax, RangeMin, RangeMax; // 2D X axis, or 3D eye X
    int32_t Density;
    ZoneDesc Zone;
    int32_t Expected;
  };
  // The target is the density times the share of the axis that the data covers, held between 100
  // and 10000. The answer is the first step whose count is no more than the target. Half the axis
  // at density 300 gives 150: step 9 counts 169, step 10 counts 144, so 10 is chosen. The stack
  // never reaches 100 and stops at step 4, where the count repeats 1800. A zero axis range or
  // window gives 100 outright.
  const Case cases[] = {
      {"data on half the axis: target 150", Frame_TwoD, 0, 5, 0, 10, 300, square, 10},
      {"denser trace: target 1000", Frame_TwoD, 0, 5, 0, 10, 2000, square, 4},
      {"target at most 10000", Frame_TwoD, 0, 10, 0, 10, 100000, square, 2},
      {"no data width: target 100", Frame_TwoD, 5, 5, 0, 10, 300, square, 12},
      {"ranges never computed: target 100", Frame_TwoD, 1e150, -1e150, 0, 10, 300, square, 12},
      {"zero axis range", Frame_TwoD, 0, 5, 3, 3, 300, square, 100},
      {"3D eye window twice the data", Frame_ThreeD, -1, 0, -1, 1, 300, square, 10},
      {"zero 3D window", Frame_ThreeD, 0, 1, 2, 2, 300, square, 100},
      {"count stops falling", Frame_TwoD, 0, 0, 0, 1, 300, stack, 4},
  };
  for (const Case &c : cases) {
    TestFrame frame(c.Mode, {c.Zone});
    GlobalStyle.Interface.Rotation.MaxRotateLines = c.Density;
    // The ratio comes from the first X axis in 2D, but from the data limits and the transformed
    // window in 3D, so each mode needs its own fields filled.
    if (c.Mode == Frame_TwoD) {
      AxisDetail_s &x = frame.Frame.TwoDAxes.XDetail[0];
      x = {.RangeMin = c.RangeMin,
           .RangeMax = c.RangeMax,
           .DataMin = c.DataMin,
           .DataMax = c.DataMax};
    } else {
      frame.Frame.ThreeDDataMin.X = c.DataMin;
      frame.Frame.ThreeDDataMax.X = c.DataMax;
      frame.Frame.GlobalThreeD.TransformMin.X = c.RangeMin;
      frame.Frame.GlobalThreeD.TransformMax.X = c.RangeMax;
    }
    MessageRecorder recorder;
    EXPECT_EQ(GetTraceIndexSkip(), c.Expected) << c.Name;
    // Degenerate ranges are ordinary input and must not produce a message.
    EXPECT_TRUE(recorder.Texts().empty()) << c.Name;
  }
  // The density lives in the global style, which TearDown does not reset, so it is restored here
  // for later tests.
  ResetStyleCore();
}

TEST_F(IndexRangeTest, TraceIndexSkipOutsideFieldFrames) {
  // An XY frame is not traced this way: the ratio 1 gives the target 300.
  TestFrame frame(Frame_XY, {OrderedDesc(100, 100, 1, IJKMode_s{})});
  MessageRecorder recorder;
  // The call is reported but still answered. Step 6 counts 324, above the target, and step 7
  // counts 256. The density is not set here, so the result rests on the style's default.
  EXPECT_EQ(GetTraceIndexSkip(), 7);
  EXPECT_EQ(recorder.Texts(), std::vector<std::string>{"Invalid call to GetTraceIndexSkip"});
}

} // namespace
