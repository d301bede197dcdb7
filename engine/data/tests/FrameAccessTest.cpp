// Tests of the data model's view of frames: with the frame module's
// implementation installed it reads the current frame; with none installed
// it behaves as when there is no current frame, and a loaded data set handed
// to it is freed, not attached. A data set that a load replaces is freed
// only when no other frame on the stack shares it.
#include "engine/data/FrameAccess.h"

#include "MessageRecorder.h"
#include "engine/data/ColorIndex.h"
#include "engine/data/DataLoadFrame.h"
#include "engine/data/DataSet.h"
#include "engine/data/IndexRange.h"
#include "engine/framecore/FrameCore.h"
#include "engine/settings/StyleCore.h"

#include <gtest/gtest.h>

namespace {

class FrameAccessTest : public ::testing::Test {
protected:
  void SetUp() override {
    InstallFrameCoreAccess();
    Frame.FrameMode = Frame_TwoD;
    Frame.DataSet = AllocDataSet("frame data", false);
    ASSERT_NE(Frame.DataSet, nullptr);
    Frame.FrameLayout.BackgroundColor = Red_C;
    CurFrame = &Frame;
  }
  void TearDown() override {
    CurFrame = nullptr;
    DeallocDataSet(&Frame.DataSet);
    ResetStyleCore();
  }

  Frame_s Frame;
};

TEST_F(FrameAccessTest, TheFrameModuleServesTheCurrentFrame) {
  EXPECT_EQ(CurrentFrame(), &Frame);
  EXPECT_EQ(CurrentFrameDataSet(), Frame.DataSet);
  EXPECT_EQ(GetPlotBackgroundColor(), Red_C);

  DataSet_s *loaded = AllocDataSet("loaded", false);
  ASSERT_TRUE(AttachLoadedDataSet(&loaded, ReadDataOption_NewData, true, Frame_XY));
  EXPECT_EQ(loaded, nullptr);
  EXPECT_EQ(CurrentFrameDataSet(), Frame.DataSet);
  EXPECT_EQ(Frame.FrameMode, Frame_XY);
}

TEST_F(FrameAccessTest, ALoadFreesTheDataSetItReplacesOnlyWhenNoOtherFrameUsesIt) {
  // Two frames on the stack share the data set; a load into the top frame
  // leaves the other frame's data set alive, and a load into that frame
  // then frees it.
  Frame_s other;
  DataSet_s *shared = Frame.DataSet;
  other.DataSet = shared;
  FrameStack[0] = &other;
  FrameStack[1] = &Frame;
  FrameStackTop = 1;

  DataSet_s *loaded = AllocDataSet("first load", false);
  ASSERT_TRUE(AttachLoadedDataSet(&loaded, ReadDataOption_NewData, true, Frame_Empty));
  ASSERT_NE(Frame.DataSet, shared);
  ASSERT_EQ(other.DataSet, shared);
  EXPECT_STREQ(other.DataSet->Title, "frame data");

  CurFrame = &other;
  loaded = AllocDataSet("second load", false);
  ASSERT_TRUE(AttachLoadedDataSet(&loaded, ReadDataOption_ReplaceData, true, Frame_Empty));
  EXPECT_STREQ(other.DataSet->Title, "second load");
  EXPECT_STREQ(Frame.DataSet->Title, "first load");

  FrameStack[0] = FrameStack[1] = nullptr;
  FrameStackTop = -1;
  DeallocDataSet(&other.DataSet);
}

TEST_F(FrameAccessTest, WithoutFramesThereIsNoCurrentFrame) {
  const FrameAccess *installed = InstallFrameAccess(nullptr);
  ASSERT_NE(installed, nullptr);
  GlobalStyle.Paper.BackgroundColor = Blue_C;

  EXPECT_EQ(CurrentFrame(), nullptr);
  EXPECT_EQ(CurrentFrameDataSet(), nullptr);
  EXPECT_EQ(GetPlotBackgroundColor(), Blue_C);
  EXPECT_FALSE(AnyActiveZoneIsVolume(true));
  EXPECT_EQ(CountTraceCells(1), 0);

  DataSet_s *loaded = AllocDataSet("loaded", false);
  EXPECT_FALSE(AttachLoadedDataSet(&loaded, ReadDataOption_NewData, true, Frame_XY));
  EXPECT_EQ(loaded, nullptr);
  EXPECT_EQ(Frame.FrameMode, Frame_TwoD);

  EXPECT_EQ(InstallFrameAccess(installed), nullptr);
  EXPECT_EQ(CurrentFrame(), &Frame);
}

} // namespace
