// Tests of the grid area and axis records of the current frame's mode.
#include "engine/framecore/FrameAxes.h"

#include "MessageRecorder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Checks that the grid area and axis record lookups return the address of the member belonging to
// the current frame's mode, not merely equal contents. Both lookups read the global CurFrame,
// which SetUp points at the fixture's own Frame, so a test selects a case just by changing
// Frame.FrameMode. TearDown resets the core while Frame still exists.
class FrameAxesTest : public ::testing::Test {
protected:
  void SetUp() override { CurFrame = &Frame; }
  void TearDown() override { ResetFrameCore(); }

  Frame_s Frame;
};

TEST_F(FrameAxesTest, GridAreaOfEachMode) {
  struct Case {
    FrameMode_e Mode;
    GridArea_s *Expected;
  };
  const Case cases[] = {{Frame_ThreeD, &Frame.ThreeDAxes.GridArea},
                        {Frame_TwoD, &Frame.TwoDAxes.GridArea},
                        {Frame_XY, &Frame.XYAxes.GridArea},
                        {Frame_Sketch, &Frame.SketchAxes.GridArea}};
  // Created before the first lookup, so the check after the loop shows that the four valid modes
  // report nothing.
  MessageRecorder recorder;
  for (const Case &c : cases) {
    Frame.FrameMode = c.Mode;
    EXPECT_EQ(GetCurrentGridArea(), c.Expected) << c.Mode;
  }
  EXPECT_TRUE(recorder.Texts().empty());

  Frame.FrameMode = Frame_Empty;
  EXPECT_EQ(GetCurrentGridArea(), nullptr);
  CurFrame = nullptr;
  EXPECT_EQ(GetCurrentGridArea(), nullptr);
  // One message comes from the empty mode and one from the null frame, hence two identical texts.
  EXPECT_EQ(recorder.Texts(),
            std::vector<std::string>(2, "Internal Err: Bad call to GetCurrentGridArea()"));
}

TEST_F(FrameAxesTest, AxisRecordByLetterAndNumber) {
  struct Case {
    FrameMode_e Mode;
    char Letter;
    int32_t Number;
    AxisDetail_s *Expected;
  };
  // In XY frames the number is an index that must be in range: 4 gives YDetail[4], while 5 and -1
  // give null.
  const Case cases[] = {
      {Frame_ThreeD, 'X', 0, &Frame.ThreeDAxes.XDetail[0]},
      {Frame_ThreeD, 'Z', 3, &Frame.ThreeDAxes.ZDetail}, // the number counts only in XY frames
      {Frame_TwoD, 'Y', 0, &Frame.TwoDAxes.YDetail[0]},
      {Frame_TwoD, 'Z', 0, nullptr},
      {Frame_Sketch, 'X', 0, &Frame.SketchAxes.XDetail[0]},
      {Frame_XY, 'Y', 4, &Frame.XYAxes.YDetail[4]},
      {Frame_XY, 'X', 5, nullptr},
      {Frame_XY, 'X', -1, nullptr},
      {Frame_XY, 'Z', 0, nullptr},
      {Frame_TwoD, 'Q', 0, nullptr},
      {Frame_Empty, 'X', 0, nullptr},
  };
  for (const Case &c : cases) {
    Frame.FrameMode = c.Mode;
    EXPECT_EQ(GetAxisRecord(c.Letter, c.Number), c.Expected)
        << c.Mode << " " << c.Letter << c.Number;
  }
  CurFrame = nullptr;
  EXPECT_EQ(GetAxisRecord('X', 0), nullptr);
}

} // namespace
