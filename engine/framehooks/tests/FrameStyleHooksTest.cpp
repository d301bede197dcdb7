// Tests that the style commands reach the frame layer's implementations.
#include "engine/framehooks/FrameStyleHooks.h"

#include "MessageRecorder.h"
#include "engine/base/Set.h"
#include "engine/data/DataSet.h"
#include "engine/style/StyleCommandHooks.h"

#include <gtest/gtest.h>

namespace {

// Installs the frame layer's hooks and calls them through the table that GetStyleCommandHooks
// returns, so a hook that is unset or wired to another function shows in its effect on a frame.
// The first test follows map creation, zone styles and the active-zone check; the second goes
// through the refusals of a data set attachment. Both work on globals (CurFrame, the hook table,
// in the second test also FrameStack) that point at local frames, so they end by installing an
// empty table and calling ResetFrameCore.
TEST(FrameStyleHooksTest, HooksReachTheFrameLayer) {
  DataSet_s *Data = AllocDataSet(nullptr, false);
  ASSERT_TRUE(AllocDataSetArrays(Data, 2, 2, false));
  for (int32_t V = 0; V < 2; V++)
    ASSERT_TRUE(AddVarToDataSet(Data, V, V ? "Y" : "X", false));
  for (int32_t Z = 0; Z < 2; Z++) {
    ZoneSpec_t Spec;
    Spec.IMax = 2;
    Spec.JMax = Spec.KMax = 1;
    ASSERT_TRUE(AddZoneToDataSet(Data, Z, &Spec, false));
  }
  Frame_s Frame;
  Frame.DataSet = Data;
  Frame.FrameMode = Frame_TwoD;
  CurFrame = &Frame;
  InstallFrameStyleHooks();
  const StyleCommandHooks_s &Hooks = GetStyleCommandHooks();

  EXPECT_TRUE(Hooks.AddXYMapToFrame(&Frame));
  EXPECT_EQ(Frame.XYMapAttributes.size(), 10u);
  EXPECT_EQ(Frame.XYMapAttributes[0]->Lines.Color, 1);

  EXPECT_TRUE(Hooks.BuildZoneStyles(&Frame));
  EXPECT_EQ(Frame.FieldAttributes.size(), 2u);
  EXPECT_EQ(Frame.FieldAttributes[1]->Mesh.Color, 2);

  MessageRecorder Recorder;
  // An empty set takes the WasEmpty path of RepairActiveZones, and zone 0 comes back from the
  // enabled zones. The second call finds the set filled, so it answers FALSE and the message count
  // stays at one.
  ClearSet(Frame.ActiveFieldZones);
  EXPECT_TRUE(Hooks.VerifyActiveZones(&Frame)); // a zone had to be activated
  EXPECT_EQ(GetNextMember(Frame.ActiveFieldZones, BAD_SET_VALUE), 0);
  EXPECT_FALSE(Hooks.VerifyActiveZones(&Frame));
  EXPECT_EQ(Recorder.Texts().size(), 1u);

  InstallStyleCommandHooks({});
  DisposeFrameContents(&Frame);
  // The pointer is cleared before the data set is freed, so the frame never holds a dangling one.
  Frame.DataSet = nullptr;
  DeallocDataSet(&Data);
  ResetFrameCore();
}

TEST(FrameStyleHooksTest, AttachingADataSetRefusesInItsOrderAndChangesNothing) {
  DataSet_s *Data = AllocDataSet(nullptr, false);
  Frame_s Source, Current;
  FrameStack[0] = &Source;
  FrameStackTop = 0;
  CurFrame = &Current;
  InstallFrameStyleHooks();
  struct Case {
    Boolean_t CurrentHasData;
    int32_t Position;
    const char *Message;
  };
  // The stack holds one frame at position 0, so 5 lies above the top and -1 below the bottom.
  // Position 0 passes the number check and fails only because Source has no data set.
  const Case cases[] = {
      // A frame with data is refused before the frame number is looked at.
      {true, 5, "Cannot attach new DataSet to frame that already has data attached"},
      {false, 5, "Invalid reference to a frame number in ATTACHDATASETTOFRAME command"},
      {false, -1, "Invalid reference to a frame number in ATTACHDATASETTOFRAME command"},
      {false, 0, "Frame to attach data from is not attached to a DataSet"},
  };
  for (const Case &c : cases) {
    MessageRecorder Recorder;
    Current.DataSet = c.CurrentHasData ? Data : nullptr;
    EXPECT_FALSE(GetStyleCommandHooks().AttachDataSetToFrame(c.Position));
    EXPECT_EQ(Recorder.Texts(), std::vector<std::string>{c.Message});
    EXPECT_EQ(Current.DataSet, c.CurrentHasData ? Data : nullptr);
  }
  Current.DataSet = nullptr;
  InstallStyleCommandHooks({});
  FrameStack[0] = nullptr;
  FrameStackTop = -1;
  CurFrame = nullptr;
  DeallocDataSet(&Data);
  ResetFrameCore();
}

} // namespace
