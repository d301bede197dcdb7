// Quick visibility tests against the clip limits, zone extents from
// sub-blocks, the probe marker's colour and the vector magnitude helpers.
#include "engine/data/PlotClip.h"

#include "MessageRecorder.h"
#include "engine/data/ColorIndex.h"
#include "engine/data/DataSet.h"
#include "engine/data/Lock.h"
#include "engine/framecore/FrameCore.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

TEST(ClipLimitsTest, QuadrilateralsAgainstTheLimits) {
  // The corners are given high first, yet the cases below expect limits of 0 to 1 both ways, so
  // either order of opposite corners must work.
  SetClipLimits(1, 1, 0, 0);
  // Corners go around the cell. Two visible cells have no corner within the limits, so testing
  // corners alone would miss them, while a cell shrunk to a point counts as hidden even inside.
  const struct {
    double X[4], Y[4];
    bool Visible;
  } cases[] = {
      {{0.5, 0.6, 0.6, 0.5}, {0.5, 0.5, 0.6, 0.6}, true},  // inside
      {{-1, 2, 2, -1}, {-1, -1, 2, 2}, true},              // straddles, no corner inside
      {{-3, -2, -2, -3}, {0, 0, 1, 1}, false},             // wholly left
      {{0.2, 0.2, 0.2, 0.2}, {0.2, 0.2, 0.2, 0.2}, false}, // degenerate
      {{-1, 0.5, 2, 0.5}, {0.5, 2, 0.5, -1}, true},        // diamond around the limits
      {{-1, 3, 3, -1}, {2, 2, 3, 3}, false},               // wholly above
  };
  for (const auto &c : cases)
    EXPECT_EQ(
        CellIntersectsClipRect(c.X[0], c.Y[0], c.X[1], c.Y[1], c.X[2], c.Y[2], c.X[3], c.Y[3]),
        c.Visible)
        << c.X[0] << ", " << c.Y[0];
  EXPECT_TRUE(OverlapsClipLimits(1, 0, 2, 1)); // touching
  EXPECT_FALSE(OverlapsClipLimits(1.1, 0, 2, 1));
  // The limits outlive the test, so they are put back for those that follow.
  ResetClipLimits();
}

// Gives each test a two-dimensional frame with one active 3x2 zone. The functions under test take
// no frame, so the fixture makes its own the current one.
class PlotClipTest : public ::testing::Test {
protected:
  void SetUp() override {
    InstallFrameCoreAccess();
    Frame.FrameMode = Frame_TwoD;
    Frame.DataSet = AllocDataSet("clip", false);
    Frame.ActiveFieldZones = AllocSet(false);
    Frame.TwoDAxis = {0, 1};
    for (int32_t v = 0; v < 4; ++v)
      AddVarToDataSet(Frame.DataSet, v, "V", false);
    ZoneSpec_t spec;
    spec.IMax = 3;
    spec.JMax = 2;
    spec.KMax = 1;
    AddZoneToDataSet(Frame.DataSet, 0, &spec, false);
    for (int32_t v = 0; v < 4; ++v) {
      FieldData_pa values = AllocFieldData(6, FieldDataType_Double, false);
      for (int32_t n = 0; n < 6; ++n)
        SetFieldDataValue(values, n, v == 0 ? 10 + n % 3 : v == 1 ? 20 + n / 3 : v == 2 ? 3 : -n);
      SetFieldDataPtr(Frame.DataSet, 0, v, values);
    }
    AddToSet(Frame.ActiveFieldZones, 0, false);
    CurFrame = &Frame;
  }
  void TearDown() override {
    // The current frame is cleared first, so it never points to a frame whose data set is already
    // gone.
    CurFrame = nullptr;
    DeallocDataSet(&Frame.DataSet);
    DeallocSet(&Frame.ActiveFieldZones);
    ResetLockAndCurZone();
    ResetClipLimits();
  }
  Frame_s Frame;
  MessageRecorder Messages;
};

TEST_F(PlotClipTest, ZoneExtentsAndBlockVisibility) {
  double xMin, xMax, yMin, yMax, zMin, zMax;
  GetZoneExtentsFromBlocks(0, &xMin, &xMax, &yMin, &yMax, &zMin, &zMax);
  // Each block's extent is widened by a ten-thousandth of its range.
  EXPECT_DOUBLE_EQ(xMin, 10 - 0.0002);
  EXPECT_DOUBLE_EQ(xMax, 12 + 0.0002);
  EXPECT_NEAR(yMax, 21, 1e-3);
  EXPECT_EQ(zMin, 1e150); // not a 3D frame
  SetClipLimits(0, 0, 5, 5);
  EXPECT_FALSE(BlockIsVisible(0, 0));
  // These limits reach into the zone's corner, which spans 10 to 12 and 20 to 21. They stay in
  // force for the first visibility check in 3D below.
  SetClipLimits(11, 20.5, 30, 30);
  EXPECT_TRUE(BlockIsVisible(0, 0));

  // In 3D the faces of the block's box are projected (here eye space is
  // data space).
  Frame.FrameMode = Frame_ThreeD;
  Frame.ThreeDAxis = {.XVar = 0, .YVar = 1, .ZVar = 2};
  GetZoneExtentsFromBlocks(0, &xMin, &xMax, &yMin, &yMax, &zMin, &zMax);
  EXPECT_NEAR(zMin, 3, 1e-4);
  EXPECT_TRUE(BlockIsVisible(0, 0));
  SetClipLimits(0, 0, 5, 5);
  EXPECT_FALSE(BlockIsVisible(0, 0));
}

TEST_F(PlotClipTest, VectorMagnitudeAndItsReset) {
  Frame.GlobalTwoDVector = {.UVar = 2, .VVar = 3, .WVar = -1};
  EXPECT_DOUBLE_EQ(CalcMaxVectorMagnitude(), std::sqrt(34.0)); // (3, -5) at the last point
  EXPECT_TRUE(ResetVectorLength());
  // Without vector variables the magnitude is 0 and the reset is refused with a message. The list
  // is compared whole, so the successful reset before must have reported nothing.
  Frame.GlobalTwoDVector = {};
  EXPECT_EQ(CalcMaxVectorMagnitude(), 0.0);
  EXPECT_FALSE(ResetVectorLength());
  EXPECT_EQ(Messages.Texts(), std::vector<std::string>{
                                  "Cannot Reset vector length.  Vector variables not assigned."});
}

TEST_F(PlotClipTest, ProbeMarkerIsBlackOnlyOnWhite) {
  Frame.FrameLayout.BackgroundColor = White_C;
  EXPECT_EQ(ProbeMarkerColor(), Black_C);
  // Red stands for the backgrounds other than white, where the marker has to be white.
  Frame.FrameLayout.BackgroundColor = Red_C;
  EXPECT_EQ(ProbeMarkerColor(), White_C);
}

} // namespace
