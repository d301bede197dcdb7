// The engine lock (nesting, the verbose trace, an unbalanced release) and
// the current-zone context: the sizes of ordered and finite-element zones,
// and the arrays a 2D or 3D frame selects for a zone.
#include "engine/data/Lock.h"

#include "MessageRecorder.h"
#include "engine/data/DataSet.h"
#include "engine/framecore/FrameCore.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Checks the nested engine lock and the globals that describe the current zone. LockOn and LockOff
// move one shared count, and the lock is held while that count is above zero. The zone tests, in a
// fixture derived from this one, build a data set, give each variable its own array and make a
// zone current. They then compare pointers to see which array was selected. Because all this state
// is global, it is reset both before and after each test.
class LockTest : public ::testing::Test {
protected:
  void SetUp() override { ResetLockAndCurZone(); }
  void TearDown() override {
    ResetLockAndCurZone();
    ResetErrorReport();
  }
};

TEST_F(LockTest, LockNests) {
  EXPECT_FALSE(IsZynarisLocked());
  LockOn();
  EXPECT_TRUE(IsZynarisLocked());
  LockOn();
  LockOff();
  // The inner release only takes the count from 2 to 1, so the lock is still held.
  EXPECT_TRUE(IsZynarisLocked());
  LockOff();
  EXPECT_FALSE(IsZynarisLocked());
  EXPECT_EQ(LockCount, 0);
}

TEST_F(LockTest, AnUnbalancedReleaseMakesTheCountNegative) {
  LockOff();
  EXPECT_EQ(LockCount, -1);
  EXPECT_FALSE(IsZynarisLocked());
  // This brings the count from -1 back to 0, which is not above zero, so the lock is still not
  // held. A surplus release thus cancels the next LockOn.
  LockOn();
  EXPECT_FALSE(IsZynarisLocked());
}

TEST_F(LockTest, VerboseModeTracesTheCountBeforeEachChange) {
  FILE *log = std::tmpfile();
  ASSERT_TRUE(log);
  DebugLog = log;
  VerboseFlag = true;
  LockOn();
  LockOn();
  LockOff();
  // The last release balances the two locks but must add no fourth line to the expected text.
  VerboseFlag = false;
  LockOff(); // not traced
  // Cleared before the file is closed, so that the global does not keep a dead stream.
  DebugLog = nullptr;
  // C requires repositioning between writing to a stream and reading from it.
  std::rewind(log);
  std::string text;
  char buffer[256];
  while (std::fgets(buffer, sizeof buffer, log))
    text += buffer;
  std::fclose(log);
  EXPECT_EQ(text, "Lock,  Lock Count = 0\n"
                  "Lock,  Lock Count = 1\n"
                  "UnLock Requested, Lock Count = 2\n");
}

// ---- Current-zone context --------------------------------------------------------

ZoneSpec_t Spec(ZoneType_e type, int32_t iMax, int32_t jMax, int32_t kMax) {
  ZoneSpec_t spec;
  spec.Type = type;
  spec.IMax = iMax;
  spec.JMax = jMax;
  spec.KMax = kMax;
  return spec;
}

class CurZoneTest : public LockTest {
protected:
  void SetUp() override {
    // The base class resets the context first; the data set is built on that clean state.
    LockTest::SetUp();
    InstallFrameCoreAccess();
    DataSet.reset(AllocDataSet("t", true));
    // Eight variables let the tests give each role, such as an axis, a vector component or
    // blanking, its own number from 0 to 7.
    for (int32_t v = 0; v < 8; ++v)
      ASSERT_TRUE(AddVarToDataSet(DataSet.get(), v, "v", true));
  }

  void AddZone(int32_t zone, const ZoneSpec_t &spec) {
    ASSERT_TRUE(AddZoneToDataSet(DataSet.get(), zone, &spec, true));
  }

  // Gives variable Var of Zone an array of Points values.
  FieldData_pa AddArray(int32_t zone, int32_t var, int32_t points) {
    FieldData_pa values = AllocFieldData(points, FieldDataType_Float, true);
    SetFieldDataPtr(DataSet.get(), zone, var, values);
    return values;
  }

  FieldData_pa AddWorkArray(int32_t zone, int32_t n, int32_t points) {
    FieldData_pa values = AllocFieldData(points, FieldDataType_Float, true);
    // Slots 0 to 5 stand in for the coordinates and vector components, X first and W last, and
    // slot 6 is the work scalar.
    SetZoneWorkArray(DataSet.get(), zone, n, values);
    return values;
  }

  UniqueDataSet DataSet;
};

TEST_F(CurZoneTest, OrderedZoneSizes) {
  AddZone(0, Spec(ZoneType_Ordered, 10, 5, 1));
  SetupCurZoneDimensions(DataSet.get(), 0);
  EXPECT_EQ(CurIMax, 10);
  EXPECT_EQ(CurJMax, 5);
  EXPECT_EQ(CurKMax, 1);
  EXPECT_EQ(CurIJMax, 50);
  EXPECT_EQ(CurIJKMax, 50);
  EXPECT_EQ(CurNumPoints, 50);
  EXPECT_EQ(CurIMaxM1, 9);
  EXPECT_EQ(CurJMaxM1, 4);
  EXPECT_EQ(CurKMaxM1, 0);
  EXPECT_EQ(CurIMaxM2, 8);
  EXPECT_EQ(CurJMaxM2, 3);
  // The reduced sizes are plain subtractions with no floor at zero, so a single K layer gives 1 -
  // 2 = -1.
  EXPECT_EQ(CurKMaxM2, -1);
  EXPECT_EQ(CurNodeMap, nullptr);
}

TEST_F(CurZoneTest, FiniteElementZoneSizes) {
  AddZone(0, Spec(ZoneType_FETriangle, 100, 150, 3));
  NodeMap_pa nodeMap = AllocNodeMap(150, ZoneType_FETriangle, NodeMapStorageKind, true);
  SetZoneNodeMap(DataSet.get(), 0, nodeMap);
  SetupCurZoneDimensions(DataSet.get(), 0);
  EXPECT_EQ(CurNumPoints, 100);
  EXPECT_EQ(CurJMax, 150);
  EXPECT_EQ(CurKMax, 3);
  EXPECT_EQ(CurNodeMap, nodeMap);

  // The products mean nothing for such zones; large ones stop at the limit
  // instead of wrapping.
  AddZone(1, Spec(ZoneType_FEQuad, 100000, 200000, 4));
  SetupCurZoneDimensions(DataSet.get(), 1);
  // 100000 x 200000 is 2 x 10^10, too large for an int32, so both products are held at the limit
  // while the point count stays exact.
  EXPECT_EQ(CurNumPoints, 100000);
  EXPECT_EQ(CurIJMax, 2147483646);
  EXPECT_EQ(CurIJKMax, 2147483646);
  // Zone 1 was given no node map, and the pointer must not still be that of zone 0.
  EXPECT_EQ(CurNodeMap, nullptr);
}

TEST_F(CurZoneTest, AMissingZoneLeavesTheContextAsItWas) {
  AddZone(0, Spec(ZoneType_Ordered, 10, 5, 1));
  SetupCurZoneDimensions(DataSet.get(), 0);
  MessageRecorder recorder;
  // The zone is checked before anything is written, so the sizes of zone 0 remain after the
  // message.
  SetupCurZoneDimensions(DataSet.get(), 3);
  EXPECT_EQ(recorder.Texts(), std::vector<std::string>{"GetZoneIndicies() for invalid zone"});
  EXPECT_EQ(CurIMax, 10);
  EXPECT_EQ(CurNumPoints, 50);
}

TEST_F(CurZoneTest, TwoDFrameSelectsTheTwoDVariablesAndNoZ) {
  AddZone(0, Spec(ZoneType_Ordered, 4, 1, 1));
  FieldData_pa arrays[8];
  for (int32_t v = 0; v < 8; ++v)
    arrays[v] = AddArray(0, v, 4);
  // Present so that the null CurWorkScalar below comes from the frame mode and not from a missing
  // array.
  AddWorkArray(0, 6, 4);
  Frame_s frame;
  frame.FrameMode = Frame_TwoD;
  frame.DataSet = DataSet.get();
  // X and Y are swapped compared with ThreeDAxis, so reading the wrong assignment would select a
  // different array.
  frame.TwoDAxis = {1, 0};
  frame.ThreeDAxis = {.XVar = 0, .YVar = 1, .ZVar = 2}; // a third coordinate exists but is not used
  frame.GlobalTwoDVector = {.UVar = 3, .VVar = 4, .WVar = 5};
  frame.GlobalThreeDVector = {.UVar = 3, .VVar = 4, .WVar = 5};
  frame.Blanking.Value.Var = 6;
  frame.GlobalContour.Var = 7;
  // A variable number of -1 means none and gives a null pointer.
  frame.GlobalScatter.Var = -1;

  SetupCurZone(&frame, 0, false);
  EXPECT_EQ(CurX, arrays[1]);
  EXPECT_EQ(CurY, arrays[0]);
  EXPECT_EQ(CurZ, nullptr);
  EXPECT_EQ(CurU, arrays[3]);
  EXPECT_EQ(CurV, arrays[4]);
  EXPECT_EQ(CurW, nullptr);
  EXPECT_EQ(CurDataX, nullptr);
  EXPECT_EQ(CurWorkScalar, nullptr);
  EXPECT_EQ(CurBlankVar, arrays[6]);
  EXPECT_EQ(CurContourVar, arrays[7]);
  EXPECT_EQ(CurScatterSizeVar, nullptr);
  EXPECT_EQ(CurNumPoints, 4);

  // An XY frame reads the 2D assignments too.
  frame.FrameMode = Frame_XY;
  // Even with work arrays requested by the last argument, X comes from the data outside a 3D
  // frame.
  SetupCurZone(&frame, 0, true);
  EXPECT_EQ(CurX, arrays[1]);
  EXPECT_EQ(CurZ, nullptr);
}

TEST_F(CurZoneTest, ThreeDFrameSelectsDataOrWorkArrays) {
  AddZone(0, Spec(ZoneType_Ordered, 2, 2, 2));
  FieldData_pa arrays[8];
  for (int32_t v = 0; v < 8; ++v)
    arrays[v] = AddArray(0, v, 8);
  FieldData_pa work[7];
  for (int32_t n = 0; n < 7; ++n)
    work[n] = AddWorkArray(0, n, 8);
  Frame_s frame;
  frame.FrameMode = Frame_ThreeD;
  frame.DataSet = DataSet.get();
  frame.ThreeDAxis = {.XVar = 2, .YVar = 1, .ZVar = 0};
  frame.GlobalThreeDVector = {.UVar = 3, .VVar = 4, .WVar = 5};
  frame.GlobalScatter.Var = 7;

  SetupCurZone(&frame, 0, false);
  EXPECT_EQ(CurX, arrays[2]);
  EXPECT_EQ(CurY, arrays[1]);
  EXPECT_EQ(CurZ, arrays[0]);
  EXPECT_EQ(CurU, arrays[3]);
  EXPECT_EQ(CurW, arrays[5]);
  EXPECT_EQ(CurDataX, arrays[2]);
  EXPECT_EQ(CurWorkScalar, work[6]);
  EXPECT_EQ(CurBlankVar, nullptr);
  EXPECT_EQ(CurScatterSizeVar, arrays[7]);

  // With true, the coordinates and vectors come from the work arrays, while CurDataX and CurDataZ
  // still give the original data. The work scalar is the same either way.
  SetupCurZone(&frame, 0, true);
  EXPECT_EQ(CurX, work[0]);
  EXPECT_EQ(CurZ, work[2]);
  EXPECT_EQ(CurU, work[3]);
  EXPECT_EQ(CurW, work[5]);
  EXPECT_EQ(CurDataX, arrays[2]);
  EXPECT_EQ(CurDataZ, arrays[0]);
  EXPECT_EQ(CurWorkScalar, work[6]);
}

TEST_F(CurZoneTest, ZoneStyleIsTakenOnlyFromFramesThatHaveZoneStyles) {
  AddZone(0, Spec(ZoneType_Ordered, 2, 1, 1));
  AddZone(1, Spec(ZoneType_Ordered, 3, 1, 1));
  Frame_s frame;
  frame.FrameMode = Frame_TwoD;
  frame.DataSet = DataSet.get();
  frame.FieldAttributes.push_back(std::make_unique<FieldAttributes_s>());
  frame.FieldAttributes.push_back(nullptr); // zone 1 has no style yet

  SetupCurZone(&frame, 0, false);
  EXPECT_EQ(CurZoneStyle, frame.FieldAttributes[0].get());
  SetupCurZone(&frame, 1, false);
  EXPECT_EQ(CurZoneStyle, nullptr);

  // Makes the style of zone 0 current again, so that a pointer left unchanged by the next call can
  // be told from a null one.
  SetupCurZone(&frame, 0, false);
  Frame_s bare;
  bare.FrameMode = Frame_TwoD;
  bare.DataSet = DataSet.get();
  // This frame has no zone styles at all, so the earlier style pointer stays while the sizes
  // change to those of zone 1. A null entry in an existing list, as above, clears the pointer
  // instead.
  SetupCurZone(&bare, 1, false);
  EXPECT_EQ(CurZoneStyle, frame.FieldAttributes[0].get());
  EXPECT_EQ(CurIMax, 3);
}

TEST_F(CurZoneTest, AddingAZoneMakesItCurrent) {
  AddZone(0, Spec(ZoneType_Ordered, 7, 3, 2));
  // No setup call is made here: adding the zone has already filled the sizes, with 7 x 3 x 2 = 42
  // points.
  EXPECT_EQ(CurIMax, 7);
  EXPECT_EQ(CurIJKMax, 42);
}

} // namespace
