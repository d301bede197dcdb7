// The factory global style record: the paper table's order, the raw colour
// map, the colours outside the keyword range, the default file names.
#include "StyleTestSupport.h"

#include <cstring>
#include <string>

namespace {

using GlobalStyleTest = StyleTest;

TEST_F(GlobalStyleTest, PaperSizeValuesSelectTheirTableEntries) {
  struct Case {
    int32_t Size;
    double Width, Height;
  } cases[] = {{Paper_Letter, 8.5, 11.0},           {Paper_Double, 11.0, 17.0},
               {Paper_A4, 8.26771654, 11.69291339}, {Paper_A3, 11.69291339, 16.53543307},
               {Paper_Custom1, 8.5, 14.0},          {Paper_Custom2, 8.0, 10.0}};
  for (const Case &c : cases) {
    // The stored size selects an entry of the paper table, so reordering the table would silently
    // change the sheet that an existing value means. Each pair here ties a value to its
    // dimensions.
    GlobalStyle.Paper.PaperSize = c.Size;
    GlobalStyle.Paper.OrientPortrait = true;
    // Both results start at zero on each pass, so dimensions left from the previous size cannot
    // satisfy the checks.
    double width = 0, height = 0;
    ASSERT_TRUE(GetPaperDimensions(GlobalStyle.Paper, &width, &height)) << c.Size;
    EXPECT_EQ(c.Width, width) << c.Size;
    EXPECT_EQ(c.Height, height) << c.Size;
  }
  // A size with no table entry makes the lookup return false, so callers have to test the result
  // before using the dimensions.
  GlobalStyle.Paper.PaperSize = 6;
  double width = 0, height = 0;
  EXPECT_FALSE(GetPaperDimensions(GlobalStyle.Paper, &width, &height));
}

TEST_F(GlobalStyleTest, FactoryPaperIsLandscapeLetterWithItsRegion) {
  const PaperStyle_s &paper = FactoryGlobalStyle.Paper;
  EXPECT_EQ(Paper_Letter, paper.PaperSize);
  EXPECT_FALSE(paper.OrientPortrait);
  // The region is the 11 by 8.5 landscape sheet with 0.05 added on each side, hence -0.05 to 11.05
  // across and -0.05 to 8.55 up.
  EXPECT_EQ(-0.05, paper.RegionInWorkArea.X1);
  EXPECT_EQ(-0.05, paper.RegionInWorkArea.Y1);
  EXPECT_EQ(11.05, paper.RegionInWorkArea.X2);
  EXPECT_EQ(8.55, paper.RegionInWorkArea.Y2);
}

TEST_F(GlobalStyleTest, RawColorMapIsATruncatedGreyRamp) {
  // The values follow index * 255 / 799 with the fraction dropped: 3 gives 0.96 and so 0, 4 gives
  // 1.28 and so 1, and 400 gives 127.66 and so 127. Rounding would turn the 3 and 400 entries into
  // 1 and 128.
  const int32_t entries[][2] = {{0, 0}, {3, 0}, {4, 1}, {400, 127}, {799, 255}};
  for (const auto &entry : entries) {
    const RGB_s &rgb = RawColorMap[entry[0]];
    EXPECT_EQ(entry[1], rgb.R) << entry[0];
    EXPECT_EQ(rgb.R, rgb.G);
    EXPECT_EQ(rgb.R, rgb.B);
  }
}

TEST_F(GlobalStyleTest, ScreenAndBannerBackgroundsLieOutsideTheKeywordColours) {
  EXPECT_EQ(16, FactoryGlobalStyle.Interface.ScrBackgroundColor);
  EXPECT_EQ(18, FactoryGlobalStyle.Interface.BannerBackground);
  const RGB_s gray = FactoryGlobalStyle.BasicColor.Entry[8];
  EXPECT_EQ(140, gray.R);
  EXPECT_EQ(140, gray.B);
}

TEST_F(GlobalStyleTest, FactoryColourMapsSpaceTheirPointsEvenly) {
  const ColorSpectrumStyle_s &spectrum = FactoryGlobalStyle.ColorSpectrum;
  EXPECT_EQ(5, spectrum.SmRainbow.NumControlPoints);
  // Five points leave four gaps, so the step is 1 / 4 = 0.25. These fractions are exact in binary,
  // which allows an exact comparison.
  EXPECT_EQ(0.25, spectrum.SmRainbow.ControlPoint[1].ColorMapFraction);
  EXPECT_EQ(1.0, spectrum.SmRainbow.ControlPoint[4].ColorMapFraction);
  // A control point has separate lead and trail colours, and here they differ, so the two cannot
  // be treated as one value.
  const ControlPoint_s &modern = spectrum.Modern.ControlPoint[1];
  EXPECT_EQ(35, modern.LeadRGB.R);
  EXPECT_EQ(255, modern.TrailRGB.R);
  // The user-defined map starts out as an exact copy of the small rainbow map.
  EXPECT_EQ(0, std::memcmp(&spectrum.SmRainbow, &spectrum.UserDefined, sizeof(ColorMap_s)));
}

TEST_F(GlobalStyleTest, DefaultFileNamesAreSeparateCopiesInBothRecords) {
  // The start directory has to be set first, because the default print file name is built from it.
  ASSERT_TRUE(SetStartDirectories());
  Boolean_t ok = true;
  SetDefaultFileNames(&ok);
  ASSERT_TRUE(ok);
  const std::string expected = std::string(StartDirectory) + "/print.out";
  EXPECT_EQ(expected, GlobalStyle.PrintSetup.PrintFName);
  EXPECT_EQ(expected, FactoryGlobalStyle.PrintSetup.PrintFName);
  // This compares pointers, while the two checks above compare text. Each record needs its own
  // string, so that replacing a name in one leaves the other intact.
  EXPECT_NE(GlobalStyle.PrintSetup.PrintFName, FactoryGlobalStyle.PrintSetup.PrintFName);
  EXPECT_STREQ("*.dat;*.plt", GlobalStyle.FileConfig.FNameExtension[Filter_InputDataFile]);
  EXPECT_STREQ("*.map", FactoryGlobalStyle.FileConfig.FNameExtension[Filter_ColorMapFile]);
  EXPECT_STREQ("&(FrameName) ~= &(Date) ~= &(DataSetTitle)",
               GlobalStyle.GlobalFrame.FrameHeaderFormat);
}

} // namespace
