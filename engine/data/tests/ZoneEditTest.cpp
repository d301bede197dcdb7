// Zone and variable editing of the current data set: adding zones (checked
// on the calls the zone-change hooks receive and on the frame stand-in's
// styles), the size refusals, resizing and single-value writes. Deleting
// zones is the frame layer's (engine/frame/tests/ZoneDeleteTest.cpp).
#include "engine/data/ZoneVarEdit.h"

#include "DataFileKit.h"
#include "MessageRecorder.h"
#include "ZoneHooksRecorder.h"
#include "engine/data/Lock.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

using datakit::Ordered;

// Edits the data set of the current frame, Shown, which starts with the variables X and Y and no
// zones. A second frame, Other, has a data set of its own, and the hooks recorder is given both
// frames. Most tests add a zone through AddZone, apply one operation and then compare the arrays,
// the recorded hook calls and the message texts. Array pointers have to be fetched again after an
// operation that reallocates the zone.
class ZoneEditTest : public ::testing::Test {
protected:
  void SetUp() override {
    InstallFrameCoreAccess();
    Shown.FrameMode = Frame_TwoD;
    Shown.DataSet = AllocDataSet("edit", false);
    Shown.ActiveFieldZones = AllocSet(false);
    Other.FrameMode = Frame_TwoD;
    Other.DataSet = AllocDataSet("other", false);
    ASSERT_TRUE(AddVarToDataSet(Shown.DataSet, 0, "X", false));
    ASSERT_TRUE(AddVarToDataSet(Shown.DataSet, 1, "Y", false));
    CurFrame = &Shown;
  }
  void TearDown() override {
    CurFrame = nullptr;
    DeallocDataSet(&Shown.DataSet);
    DeallocDataSet(&Other.DataSet);
    DeallocSet(&Shown.ActiveFieldZones);
    ResetLockAndCurZone();
  }
  DataSet_s *Data() { return Shown.DataSet; }
  // Adds one ordered 2 x 2 zone for each name, with no types given.
  void AddZones(std::initializer_list<const char *> Names) {
    for (const char *name : Names) {
      ZoneSpec_t spec = Ordered(name, 2, 2, 1);
      ASSERT_TRUE(AddZone(&spec, nullptr));
    }
  }

  Frame_s Shown, Other;
  ZoneHooksRecorder Hooks{{&Shown, &Other}};
  MessageRecorder Messages;
};

TEST_F(ZoneEditTest, AddZoneSizeRefusalsLeaveTheOldZones) {
  AddZones({"a"});
  const struct {
    int32_t IMax, JMax;
    FieldDataType_e Type;
    // The first size, 2.5e9 points, breaks the limit on the number of points. The second, 9e8
    // points, is within it but needs 7.2e9 bytes for each double variable, so it is refused for
    // its memory.
    const char *Message;
  } cases[] = {
      {50000, 50000, FieldDataType_Float, "Total Number of points for a zone exceeds 2147483646"},
      {30000, 30000, FieldDataType_Double,
       "Cannot allocate memory for field data.  If possible, try reducing precision for the "
       "field data type."},
  };
  for (const auto &c : cases) {
    ZoneSpec_t spec = Ordered("big", c.IMax, c.JMax, 1);
    const FieldDataType_e types[] = {c.Type, c.Type};
    Messages.Boxes.clear();
    EXPECT_FALSE(AddZone(&spec, types));
    EXPECT_EQ(Messages.Texts(), Strings{c.Message});
    EXPECT_EQ(Data()->NumZones, 1);
  }
}

TEST_F(ZoneEditTest, NewZoneTakesTheTypesOfTheLowestZone) {
  ZoneSpec_t spec = Ordered("a", 3, 1, 1);
  const FieldDataType_e types[] = {FieldDataType_Float, FieldDataType_Double};
  ASSERT_TRUE(AddZone(&spec, types));
  // Without a type list the new zone takes the type of each variable from the existing zone, so X
  // is float and Y is double again. The new values start at 0.
  ASSERT_TRUE(AddZone(&spec, nullptr));
  EXPECT_EQ(GetFieldDataType(GetFieldDataPtr(Data(), 1, 1)), FieldDataType_Double);
  EXPECT_EQ(GetFieldDataType(GetFieldDataPtr(Data(), 1, 0)), FieldDataType_Float);
  EXPECT_EQ(GetFieldDataValue(GetFieldDataPtr(Data(), 1, 1), 2), 0.0);
  EXPECT_EQ(Hooks.Calls.back(), "Invalidate");

  // The size check knows variable 1 will be double: 4e8 doubles are too many.
  ZoneSpec_t big = Ordered("big", 20000, 20000, 1);
  // At 4e8 points a double array takes 3.2e9 bytes and a float array 1.6e9. The refusal therefore
  // depends on looking up the inherited type before the size is checked.
  EXPECT_FALSE(AddZone(&big, nullptr));
  EXPECT_EQ(Messages.Texts(), Strings{"Cannot allocate memory for field data.  If possible, try "
                                      "reducing precision for the field data type."});
  EXPECT_EQ(Data()->NumZones, 2);
}

TEST_F(ZoneEditTest, AFailedZoneIsRemovedEvenWhenItWasTheFirst) {
  Shown.FrameMode = Frame_ThreeD;
  // Makes the hook report failure, so that AddZone has to undo a zone it has already begun.
  Hooks.WorkArraysSucceed = false;
  ZoneSpec_t spec = Ordered("a", 2, 2, 2);
  EXPECT_FALSE(AddZone(&spec, nullptr));
  EXPECT_EQ(Data()->NumZones, 0);
  // The zone count alone is not enough: the set of enabled zones must lose the failed zone too.
  EXPECT_TRUE(IsEmpty(Data()->EnabledZones));

  Hooks.WorkArraysSucceed = true;
  ASSERT_TRUE(AddZone(&spec, nullptr));
  Hooks.WorkArraysSucceed = false;
  EXPECT_FALSE(AddZone(&spec, nullptr));
  EXPECT_EQ(Data()->NumZones, 1);
  // Undoing the second zone must leave the arrays of the first in place.
  EXPECT_NE(GetFieldDataPtr(Data(), 0, 0), nullptr);
}

TEST_F(ZoneEditTest, ReallocZoneKeepsTheCommonIndices) {
  ZoneSpec_t spec = Ordered("a", 3, 3, 1);
  ASSERT_TRUE(AddZone(&spec, nullptr));
  FieldData_pa x = GetFieldDataPtr(Data(), 0, 0);
  for (int32_t n = 0; n < 9; ++n)
    SetFieldDataValue(x, n, 10 + n); // value 10 + i + 3 j

  ASSERT_TRUE(ReallocZone(Data(), 0, 4, 2, 1));
  // The old pointer must not be used after the reallocation, so the array is looked up again.
  x = GetFieldDataPtr(Data(), 0, 0);
  ASSERT_EQ(x->Count, 8);
  // Indices I = 0 to 2 and J = 0 to 1 exist in both sizes. The value 13, at I = 0 and J = 1, moves
  // from offset 3 to offset 4 because a row is now four long. The new column I = 3 is filled with
  // 0, and the old row J = 2 is dropped.
  const double expected[] = {10, 11, 12, 0, 13, 14, 15, 0};
  for (int32_t n = 0; n < 8; ++n)
    EXPECT_EQ(GetFieldDataValue(x, n), expected[n]) << n;
  int32_t iMax, jMax;
  GetZoneIndicies(Data(), 0, &iMax, &jMax, nullptr);
  EXPECT_EQ(iMax, 4);
  EXPECT_EQ(jMax, 2);

  // 65536 x 65536 wraps to 0 in 32 bits.
  EXPECT_FALSE(ReallocZone(Data(), 0, 65536, 65536, 1));
  EXPECT_EQ(Messages.Texts(), Strings{"Total Number of points for a zone exceeds 2147483646"});
  EXPECT_EQ(GetFieldDataPtr(Data(), 0, 0)->Count, 8);
  EXPECT_EQ(Hooks.Calls.back(), "RemoveZonePicks 0");
}

TEST_F(ZoneEditTest, ReallocOfAFiniteElementZoneClearsNodesThatNoLongerExist) {
  // Four nodes, two elements and three nodes per element, so the map below has six entries.
  ZoneSpec_t spec = Ordered("tri", 4, 2, 3);
  spec.Type = ZoneType_FETriangle;
  ASSERT_TRUE(AddZone(&spec, nullptr));
  int32_t *nodes;
  ASSERT_TRUE(GetZoneNodeMapRawPtr(Data(), 0, &nodes));
  const int32_t map[] = {0, 1, 2, 1, 2, 3};
  std::copy(std::begin(map), std::end(map), nodes);

  // The zone shrinks to three nodes and grows to three elements. Node 3 is gone, so its map entry
  // becomes 0, and the added element is filled with 0. The 99 has no effect, because the element
  // type fixes KMax at 3.
  ASSERT_TRUE(ReallocZone(Data(), 0, 3, 3, 99));
  ASSERT_TRUE(GetZoneNodeMapRawPtr(Data(), 0, &nodes));
  EXPECT_EQ(std::vector<int32_t>(nodes, nodes + 9),
            (std::vector<int32_t>{0, 1, 2, 1, 2, 0, 0, 0, 0}));
  int32_t kMax;
  GetZoneIndicies(Data(), 0, nullptr, nullptr, &kMax);
  EXPECT_EQ(kMax, 3);
}

TEST_F(ZoneEditTest, SetFieldValue) {
  ZoneSpec_t spec = Ordered("a", 3, 1, 1);
  ASSERT_TRUE(AddZone(&spec, nullptr));
  Boolean_t changed = true;
  ASSERT_TRUE(SetFieldValue(0, 0, 1, 1.0, &changed));
  EXPECT_TRUE(changed);
  // In single precision 1.00000001 rounds to 1, since floats just above 1 are about 1.2e-7 apart.
  // The write succeeds but reports no change, and the flag is overwritten with false.
  ASSERT_TRUE(SetFieldValue(0, 0, 1, 1.00000001, &changed));
  EXPECT_FALSE(changed);
  // Offsets count from 0, so 3 is one past the end of a zone with three nodes.
  EXPECT_FALSE(SetFieldValue(0, 0, 3, 1.0, &changed));
  EXPECT_FALSE(SetFieldValue(0, 5, 0, 1.0, &changed));
  EXPECT_EQ(Messages.Texts(), (Strings{"Invalid offset in SetFieldValue command",
                                       "Invalid zone or var in SetFieldValue command"}));
}

TEST_F(ZoneEditTest, AddNewVarTypesPerZone) {
  ZoneSpec_t spec = Ordered("a", 2, 1, 1);
  const FieldDataType_e doubles[] = {FieldDataType_Double, FieldDataType_Float};
  ASSERT_TRUE(AddZone(&spec, doubles));
  // With no types given P becomes double like X, the first variable, and not float like Y.
  ASSERT_TRUE(AddNewVar(Data(), "P", nullptr));
  EXPECT_EQ(GetFieldDataType(GetFieldDataPtr(Data(), 0, 2)), FieldDataType_Double);
  // The list has one type for each zone, not for each variable, so a single entry is enough here.
  const FieldDataType_e bytes[] = {FieldDataType_Byte};
  ASSERT_TRUE(AddNewVar(Data(), "Q", bytes));
  EXPECT_EQ(GetFieldDataType(GetFieldDataPtr(Data(), 0, 3)), FieldDataType_Byte);
  EXPECT_EQ(Data()->NumVars, 4);
}

TEST_F(ZoneEditTest, CopyZoneVarOverRanges) {
  ZoneSpec_t spec = Ordered("a", 3, 2, 1);
  ASSERT_TRUE(AddZone(&spec, nullptr));
  FieldData_pa x = GetFieldDataPtr(Data(), 0, 0), y = GetFieldDataPtr(Data(), 0, 1);
  for (int32_t n = 0; n < 6; ++n)
    SetFieldDataValue(x, n, n + 1);
  const IndexRange_t iRange = {1, -1, 0}, jRange = {1, 1, 0};
  CopyZoneVar(0, y, x, &iRange, &jRange, nullptr);
  const double expected[] = {0, 0, 0, 0, 5, 6};
  for (int32_t n = 0; n < 6; ++n)
    EXPECT_EQ(GetFieldDataValue(y, n), expected[n]) << n;

  // Five values do not fit the six nodes of the zone, so the copy is refused. The array was never
  // attached to the data set, so the test frees it itself.
  FieldData_pa shorter = AllocFieldData(5, FieldDataType_Float, false);
  CopyZoneVar(0, shorter, x, nullptr, nullptr, nullptr);
  DeallocPtr(&shorter);
  EXPECT_EQ(Messages.Texts(), Strings{"Internal Error: Incompatible field data in CopyZoneVar"});
}

TEST(FrameModeForDataTest, ZoneShapesChooseTheMode) {
  const struct {
    int32_t IMax, JMax, KMax;
    ZoneType_e Type;
    // For ordered zones the number of directions longer than 1 decides, whichever they are: 10 x 1
    // x 10 is 2D. For finite elements the type decides, since their sizes count nodes and
    // elements: bricks give 3D and triangles 2D.
    FrameMode_e Mode;
  } cases[] = {
      {10, 1, 1, ZoneType_Ordered, Frame_XY},    {10, 10, 1, ZoneType_Ordered, Frame_TwoD},
      {10, 1, 10, ZoneType_Ordered, Frame_TwoD}, {10, 10, 10, ZoneType_Ordered, Frame_ThreeD},
      {8, 1, 8, ZoneType_FEBrick, Frame_ThreeD}, {3, 1, 3, ZoneType_FETriangle, Frame_TwoD}};
  for (const auto &c : cases) {
    ZoneSpec_t spec = Ordered("z", c.IMax, c.JMax, c.KMax);
    spec.Type = c.Type;
    EXPECT_EQ(GetFrameModeForData(&spec, 1), c.Mode) << c.IMax << " " << c.JMax << " " << c.KMax;
  }
  EXPECT_EQ(GetFrameModeForData(nullptr, 0), Frame_Sketch);
  ZoneSpec_t empty = Ordered("z", 0, 5, 5);
  EXPECT_EQ(GetFrameModeForData(&empty, 1), Frame_XY);
}

} // namespace
