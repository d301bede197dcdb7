// Tests of the colour indices: RGB values, contrast colours, the converter
// limits kept beside them, and the colour behind the current frame's data.
#include "engine/data/ColorIndex.h"

#include "MessageRecorder.h"
#include "engine/data/ValueLimits.h"
#include "engine/framecore/FrameCore.h"
#include "engine/settings/StyleCore.h"

#include <gtest/gtest.h>

namespace {

// Each test compares colour lookups or limits with tables of expected values. The first two call
// lookups with fixed arguments, while the last two steer the result through GlobalStyle and
// CurFrame, which the whole process shares. Those two therefore end with the reset functions, so
// that their settings do not reach a later test.
TEST(ColorIndexTest, RgbSkipsGrayEntriesForCustomColors) {
  struct Case {
    ColorIndex_t Index;
    RGB_s Expected;
  } cases[] = {
      {Black_C, {0, 0, 0}},      {Blue_C, {45, 45, 255}},    {White_C, {255, 255, 255}},
      {Custom1_C, {85, 85, 85}}, {Custom8_C, {255, 0, 127}},
  };
  for (const auto &c : cases) {
    // The -1 in each channel makes a lookup that returns true without writing its result fail.
    RGB_s rgb{-1, -1, -1};
    ASSERT_TRUE(GetColorRGB(c.Index, &rgb)) << c.Index;
    EXPECT_EQ(rgb.R, c.Expected.R) << c.Index;
    EXPECT_EQ(rgb.G, c.Expected.G) << c.Index;
    EXPECT_EQ(rgb.B, c.Expected.B) << c.Index;
  }
  // A refused index must leave the caller's colour alone. Both sides of the range are tried, 16
  // and -1.
  RGB_s untouched{1, 2, 3};
  EXPECT_FALSE(GetColorRGB(16, &untouched));
  EXPECT_FALSE(GetColorRGB(-1, &untouched));
  EXPECT_EQ(untouched.R, 1);
}

TEST(ColorIndexTest, ContrastColorIsBlackOnLightColors) {
  EXPECT_EQ(GetContrastColor(White_C), Black_C);
  EXPECT_EQ(GetContrastColor(Yellow_C), Black_C);
  EXPECT_EQ(GetContrastColor(Black_C), White_C);
  EXPECT_EQ(GetContrastColor(Blue_C), White_C); // 0.3*45 + 0.59*45 + 0.11*255 = 68.1
}

TEST(ColorIndexTest, KelvoLimitsFollowTheGlobalStyle) {
  int vars = 0, zones = 0;
  GetKelvoLimits(&vars, &zones);
  EXPECT_EQ(vars, 2048);
  EXPECT_EQ(zones, 5000);
  // Changing one limit between two calls shows that the style is read on each call and not kept
  // from the first.
  GlobalStyle.Limits.MaxKelvoVars = 10;
  GetKelvoLimits(&vars, &zones);
  EXPECT_EQ(vars, 10);
  ResetStyleCore();
}

TEST(ColorIndexTest, PlotBackgroundColor) {
  struct Case {
    const char *Name;
    FrameMode_e Mode;
    bool Filled;
    ColorIndex_t FillColor;
    bool Transparent;
    ColorIndex_t FrameColor, PaperColor, Expected;
  };
  InstallFrameCoreAccess();
  // Index 16 turns white wherever it comes from: fill, paper or frame. Index 254 turns white as a
  // 3D fill but passes unchanged in 2D.
  const Case cases[] = {
      {"filled grid area", Frame_TwoD, true, Blue_C, false, Red_C, Green_C, Blue_C},
      {"3D fill 254", Frame_ThreeD, true, 254, false, Red_C, Green_C, White_C},
      {"254 outside 3D", Frame_TwoD, true, 254, false, Red_C, Green_C, 254},
      {"gray fill", Frame_XY, true, 16, false, Red_C, Green_C, White_C},
      {"unfilled: frame background", Frame_TwoD, false, Blue_C, false, Red_C, Green_C, Red_C},
      {"transparent frame: paper", Frame_Sketch, false, Blue_C, true, Red_C, Green_C, Green_C},
      {"gray paper", Frame_XY, false, Blue_C, true, Red_C, 16, White_C},
      {"gray frame", Frame_ThreeD, false, Blue_C, false, 16, Green_C, White_C},
      {"frame without a plot", Frame_Empty, true, Blue_C, false, Cyan_C, Green_C, Cyan_C},
  };
  for (const Case &c : cases) {
    Frame_s frame;
    frame.FrameMode = c.Mode;
    // All four axis blocks get the same fill, so a row need not know which block its mode uses.
    for (AxisBlock_s *block :
         {&frame.ThreeDAxes, &frame.TwoDAxes, &frame.XYAxes, &frame.SketchAxes}) {
      block->GridArea.IsFilled = c.Filled;
      block->GridArea.FillColor = c.FillColor;
    }
    frame.FrameLayout.IsTransparent = c.Transparent;
    frame.FrameLayout.BackgroundColor = c.FrameColor;
    GlobalStyle.Paper.BackgroundColor = c.PaperColor;
    CurFrame = &frame;
    MessageRecorder recorder;
    EXPECT_EQ(GetPlotBackgroundColor(), c.Expected) << c.Name;
    EXPECT_TRUE(recorder.Texts().empty()) << c.Name;
  }
  // Without a current frame the paper is behind everything.
  CurFrame = nullptr;
  // CurFrame pointed at a frame local to the loop, so it is cleared before the next lookup.
  GlobalStyle.Paper.BackgroundColor = Yellow_C;
  EXPECT_EQ(GetPlotBackgroundColor(), Yellow_C);
  ResetStyleCore();
  ResetFrameCore();
}

} // namespace
