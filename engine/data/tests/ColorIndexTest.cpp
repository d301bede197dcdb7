#include "engine/data/ColorIndex.h"
#include "engine/data/ValueLimits.h"
#include "engine/style/StyleCore.h"

#include <gtest/gtest.h>

namespace {

TEST(ColorIndexTest, RgbSkipsGrayEntriesForCustomColors) {
  struct Case {
    ColorIndex_t Index;
    RGB_s Expected;
  } cases[] = {
      {Black_C, {0, 0, 0}},         {Blue_C, {45, 45, 255}},    {White_C, {255, 255, 255}},
      {Custom1_C, {85, 85, 85}},    {Custom8_C, {255, 0, 127}},
  };
  for (const auto &c : cases) {
    RGB_s rgb{-1, -1, -1};
    ASSERT_TRUE(GetColorRGB(c.Index, &rgb)) << c.Index;
    EXPECT_EQ(rgb.R, c.Expected.R) << c.Index;
    EXPECT_EQ(rgb.G, c.Expected.G) << c.Index;
    EXPECT_EQ(rgb.B, c.Expected.B) << c.Index;
  }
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
  GlobalStyle.Limits.MaxKelvoVars = 10;
  GetKelvoLimits(&vars, &zones);
  EXPECT_EQ(vars, 10);
  ResetStyleCore();
}

} // namespace
