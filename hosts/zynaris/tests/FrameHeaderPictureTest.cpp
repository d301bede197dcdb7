// The frame header from a plain macro: on a raster export (the headless
// display) a bar in the frame's header colour with the header text in its
// contrast colour inside the top edge of the frame; in an EPS export (batch)
// the bar outlined in black with black text.
#include "BuiltPrograms.h"
#include "PictureFiles.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/gdi/Png.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace fs = std::filesystem;

namespace {

constexpr std::chrono::seconds HeaderRunLimit{120};

const char *const HeaderPlot = "#!MC 750\n"
                               "$!GLOBALFRAME FRAMEHEADERFORMAT = 'Header &(FrameName)'\n"
                               "$!CREATERECTANGULARZONE IMAX = 3 JMAX = 3 X2 = 1 Y2 = 1\n";

// Counts of the pixels of rows Top..Bottom-1 by colour.
struct BandCounts {
  int Red = 0, White = 0, Dark = 0, Width = 0;
};

BandCounts CountBand(const gdi::Surface &Picture, int Top, int Bottom) {
  BandCounts c;
  c.Width = Picture.Width();
  for (int y = Top; y < Bottom; ++y)
    for (int x = 0; x < Picture.Width(); ++x) {
      const auto p = Picture.Pixel(x, y);
      const int r = gdi::GetRValue(p), g = gdi::GetGValue(p), b = gdi::GetBValue(p);
      c.Red += r > 150 && g < 80 && b < 80;
      c.White += r > 200 && g > 200 && b > 200;
      c.Dark += r < 80 && g < 80 && b < 80;
    }
  return c;
}

class FrameHeaderPicture : public zynaristest::BatchFolderTest {
protected:
  FrameHeaderPicture() : BatchFolderTest("zyn_frameheaderpicture") {}
};

TEST_F(FrameHeaderPicture, RasterShowsTheFilledBarWithItsText) {
  std::ofstream(Root / "raster.mcr") << HeaderPlot
                                     << "$!REDRAW\n"
                                        "$!EXPORTSETUP EXPORTFORMAT = TIFF\n"
                                        "$!EXPORTSETUP PALETTE = COLOR\n"
                                        "$!EXPORTSETUP EXPORTFNAME = 'header.tif'\n"
                                        "$!EXPORT\n$!QUIT\n";
  ASSERT_EQ(testsupport::RunChild({zynaristest::BuildDir() + "/bin/zynaris", "-p", "raster.mcr"},
                                  {.WorkingDirectory = Root.string(),
                                   .Set = {"PLATFORM_DISPLAY=headless"}},
                                  HeaderRunLimit),
            0);
  const std::optional<gdi::Surface> picture = plottest::ReadPaletteTiff(Root / "header.tif");
  ASSERT_TRUE(picture.has_value()) << "no colour TIFF";
  std::string error;
  EXPECT_TRUE(plottest::KeepScreenshot(*picture, "frame-header.png", &error)) << error;
  // The bar is red (the first frame's header colour) across the frame, with
  // the white letters in it; under it the frame is white.
  const BandCounts bar = CountBand(*picture, 2, 9);
  EXPECT_GT(bar.Red, 7 * bar.Width * 3 / 4);
  EXPECT_GT(bar.White, 40);
  const BandCounts below = CountBand(*picture, 20, 27);
  EXPECT_EQ(below.Red, 0);
}

TEST_F(FrameHeaderPicture, EpsOutlinesTheBarAndWritesTheTextInBlack) {
  ASSERT_EQ(RunBatch("eps.mcr",
                     std::string(HeaderPlot) +
                         "$!EXPORTSETUP EXPORTFORMAT = EPS\n"
                         "$!EXPORTSETUP EPSPREVIEWIMAGE {IMAGETYPE = NONE}\n"
                         "$!EXPORTSETUP EXPORTFNAME = 'header.eps'\n$!EXPORT\n",
                     HeaderRunLimit),
            0)
      << BatchLog();
  ASSERT_EQ(testsupport::RunChild({"gs", "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-dEPSCrop",
                                   "-r72", "-sDEVICE=png16m",
                                   "-sOutputFile=" + (Root / "header.png").string(),
                                   (Root / "header.eps").string()},
                                  {}, HeaderRunLimit),
            0);
  const std::optional<gdi::Surface> picture = plottest::ReadPngPicture(Root / "header.png");
  ASSERT_TRUE(picture.has_value());
  // No fill on paper: the band is white with the black letters, the frame's
  // top edge and the bar's lower edge black lines across it.
  const BandCounts text = CountBand(*picture, 2, 5);
  EXPECT_EQ(text.Red, 0);
  EXPECT_GT(text.White, text.Width);
  EXPECT_GT(text.Dark, 20);
  const BandCounts edges = CountBand(*picture, 0, 9);
  EXPECT_GT(edges.Dark, 2 * edges.Width);
}

} // namespace
