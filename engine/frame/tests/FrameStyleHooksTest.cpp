// Tests that the style commands reach the frame layer's implementations.
#include "engine/frame/FrameStyleHooks.h"

#include "MessageRecorder.h"
#include "engine/base/Set.h"
#include "engine/data/DataSet.h"
#include "engine/style/StyleCommandHooks.h"

#include <gtest/gtest.h>

namespace {

// Builds a data set of two variables and two one-dimensional zones, hangs it on a local frame made
// current, and calls three operations of the frame layer through the style command hook table,
// checking the frame after each. The mode and data set are assigned before the hooks run, and the
// cleanup empties the table and the frame before the data set goes.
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
  ClearSet(Frame.ActiveFieldZones);
  // With the active set emptied, this call activates zone 0 and returns true; the repeat finds it
  // active and returns false.
  EXPECT_TRUE(Hooks.VerifyActiveZones(&Frame)); // a zone had to be activated
  EXPECT_EQ(GetNextMember(Frame.ActiveFieldZones, BAD_SET_VALUE), 0);
  EXPECT_FALSE(Hooks.VerifyActiveZones(&Frame));
  EXPECT_EQ(Recorder.Texts().size(), 1u);

  InstallStyleCommandHooks({});
  DisposeFrameContents(&Frame);
  // The pointer is dropped before the data set it names is freed.
  Frame.DataSet = nullptr;
  DeallocDataSet(&Data);
  ResetFrameCore();
}

} // namespace
