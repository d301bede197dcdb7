// The frame header from a plain macro: on a raster export (the headless
// display) a bar in the frame's header colour with the header text in its
// contrast colour inside the top edge of the frame; in an EPS export (batch)
// the bar outlined in black with black text.
#include "BuiltPrograms.h"
#include "PictureFiles.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/gdi/Png.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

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

// The default TIFF export is one bit deep: whatever the header colour, the
// bar and its text come out on opposite sides, so the text stays readable
// (each a good number of pixels of the bar's rows).
TEST_F(FrameHeaderPicture, OneBitTiffKeepsTheHeaderTextApartFromItsBar) {
  const char *const Colors[] = {"BLACK",   "RED",     "GREEN",   "BLUE",    "CYAN",    "YELLOW",
                                "PURPLE",  "WHITE",   "CUSTOM1", "CUSTOM2", "CUSTOM3", "CUSTOM4",
                                "CUSTOM5", "CUSTOM6", "CUSTOM7", "CUSTOM8"};
  std::string macro = "#!MC 750\n$!EXPORTSETUP EXPORTFORMAT = TIFF\n";
  for (const char *color : Colors)
    macro += std::string("$!NEWLAYOUT\n"
                         "$!GLOBALFRAME FRAMEHEADERFORMAT = 'Header &(FrameName)'\n"
                         "$!CREATERECTANGULARZONE IMAX = 3 JMAX = 3 X2 = 1 Y2 = 1\n"
                         "$!FRAMELAYOUT HEADERCOLOR = ") +
             color + "\n$!REDRAW\n$!EXPORTSETUP EXPORTFNAME = 'mono-" + color + ".tif'\n$!EXPORT\n";
  std::ofstream(Root / "mono.mcr") << macro << "$!QUIT\n";
  ASSERT_EQ(testsupport::RunChild(
                {zynaristest::BuildDir() + "/bin/zynaris", "-p", "mono.mcr"},
                {.WorkingDirectory = Root.string(), .Set = {"PLATFORM_DISPLAY=headless"}},
                HeaderRunLimit),
            0);
  for (const char *color : Colors) {
    const std::optional<gdi::Surface> picture =
        plottest::ReadOneBitTiff(Root / (std::string("mono-") + color + ".tif"));
    ASSERT_TRUE(picture.has_value()) << color << ": no one-bit TIFF";
    // Inside the bar's rows, away from the frame's side edges.
    int white = 0, black = 0;
    for (int y = 2; y < 9; ++y)
      for (int x = 3; x < picture->Width() - 3; ++x)
        (picture->Pixel(x, y) == gdi::RGB(255, 255, 255) ? white : black) += 1;
    EXPECT_GT(std::min(white, black), 40)
        << color << " header: " << white << " white and " << black << " black pixels";
  }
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

// The header bar is the header's alone on every device: with views and axes
// that reach the top of the frame (a 3D box magnified or turned, an axis at
// 100 % of a grid area that reaches the top, data near 0 and at map
// coordinates magnified over the frame, a text and a geometry of a sketch
// over the top edge), the bar of each export is the very bar of a frame
// with nothing plotted, in the raster export (a -p run on the headless
// display) and in the EPS export (a batch run, drawn by ghostscript at the
// raster's size).
namespace {

struct BandCase {
  const char *Name;
  const char *Setup;
};

const BandCase BandCases[] = {
    {"3D box magnified",
     "$!READDATASET '\"cube.dat\"'\n$!FRAMEMODE = THREED\n$!VIEW FIT\n"
     "$!VIEW SETMAGNIFICATION MAG = 2.5\n"},
    {"3D box turned",
     "$!READDATASET '\"cube.dat\"'\n$!FRAMEMODE = THREED\n$!GLOBALTHREED PSIANGLE = 150\n"
     "$!GLOBALTHREED THETAANGLE = 200\n$!VIEW FIT\n$!VIEW SETMAGNIFICATION MAG = 1.6\n"},
    {"2D axis at 100 near 0",
     "$!CREATERECTANGULARZONE IMAX = 5 JMAX = 5 X2 = 1e-3 Y2 = 1e-3\n$!FRAMEMODE = TWOD\n"
     "$!VIEW FIT\n$!TWODAXIS GRIDAREA {EXTENTS {Y2 = 100}}\n"
     "$!TWODAXIS XDETAIL {AXISPOSITION = 100}\n"},
    {"2D data at map coordinates magnified, axis at 100",
     "$!CREATERECTANGULARZONE IMAX = 11 JMAX = 11 X1 = 500000 Y1 = 4500000 X2 = 501500 "
     "Y2 = 4501500\n$!FRAMEMODE = TWOD\n$!VIEW FIT\n$!TWODAXIS GRIDAREA {EXTENTS {Y2 = 100}}\n"
     "$!TWODAXIS XDETAIL {AXISPOSITION = 100}\n$!VIEW SETMAGNIFICATION MAG = 3\n"},
    {"Sketch text and geometry over the top edge",
     "$!FRAMEMODE = SKETCH\n$!ATTACHTEXT XYPOS {X = 30 Y = 98.2} TEXT = 'Over the bar'\n"
     "$!ATTACHGEOM POSITIONCOORDSYS = FRAME GEOMTYPE = RECTANGLE XYZPOS {X = 60 Y = 95} "
     "RAWDATA\n20 10\n"},
    {"XY axis at 100",
     "$!CREATERECTANGULARZONE IMAX = 5 JMAX = 5 X2 = 1 Y2 = 1\n$!FRAMEMODE = XY\n$!VIEW FIT\n"
     "$!XYAXIS GRIDAREA {EXTENTS {Y2 = 100}}\n$!XYAXIS XDETAIL 1 {AXISPOSITION = 100}\n"},
};

// The frame with nothing plotted comes first, the cases after it, each its
// own page: Export gives the commands that export a page, to the files
// Prefix0, Prefix1, ...
std::string BandPages(const std::string &Export, const std::string &Prefix) {
  std::string macro = "#!MC 750\n$!GLOBALFRAME FRAMEHEADERFORMAT = 'Frame 001'\n";
  const auto page = [&](const std::string &Setup, const std::string &Name) {
    macro += "$!NEWLAYOUT\n" + Setup + "$!REDRAW\n" + Export +
             "$!EXPORTSETUP EXPORTFNAME = '" + Name + "'\n$!EXPORT\n";
  };
  page("", Prefix + "0");
  int n = 1;
  for (const BandCase &c : BandCases)
    page(c.Setup, Prefix + std::to_string(n++));
  return macro;
}

// The rows of the raster header bar: from the top, while the row is mostly
// the bar's red.
int RedBarRows(const gdi::Surface &Picture) {
  int rows = 0;
  while (rows < Picture.Height() && CountBand(Picture, rows, rows + 1).Red > Picture.Width() / 2)
    ++rows;
  return rows;
}

// The first pixel of rows 0..Rows-1 where A and B differ, as "x,y", or "".
std::string FirstDifference(const gdi::Surface &A, const gdi::Surface &B, int Rows) {
  if (A.Width() != B.Width())
    return "widths " + std::to_string(A.Width()) + " and " + std::to_string(B.Width());
  for (int y = 0; y < Rows; ++y)
    for (int x = 0; x < A.Width(); ++x)
      if (A.Pixel(x, y) != B.Pixel(x, y))
        return std::to_string(x) + "," + std::to_string(y);
  return "";
}

class HeaderBand : public zynaristest::BatchFolderTest {
protected:
  HeaderBand() : BatchFolderTest("zyn_headerband") {}
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(BatchFolderTest::SetUp());
    std::ofstream(Root / "cube.dat") << "VARIABLES = X Y Z\nZONE I=2, J=2, K=2, F=POINT\n"
                                        "0 0 0\n1 0 0\n0 1 0\n1 1 0\n0 0 1\n1 0 1\n0 1 1\n1 1 1\n";
  }
};

TEST_F(HeaderBand, NoPlotInkInTheHeaderBarOfRasterOrEps) {
  const std::string raster = BandPages("$!EXPORTSETUP EXPORTFORMAT = TIFF\n"
                                       "$!EXPORTSETUP PALETTE = COLOR\n",
                                       "raster") +
                             "$!QUIT\n";
  std::ofstream(Root / "raster.mcr") << raster;
  ASSERT_EQ(testsupport::RunChild({zynaristest::BuildDir() + "/bin/zynaris", "-p", "raster.mcr"},
                                  {.WorkingDirectory = Root.string(),
                                   .Set = {"PLATFORM_DISPLAY=headless"}},
                                  HeaderRunLimit),
            0);
  ASSERT_EQ(RunBatch("eps.mcr",
                     BandPages("$!EXPORTSETUP EXPORTFORMAT = EPS\n"
                               "$!EXPORTSETUP EPSPREVIEWIMAGE {IMAGETYPE = NONE}\n",
                               "eps"),
                     HeaderRunLimit),
            0)
      << BatchLog();

  const size_t pages = std::size(BandCases) + 1;
  std::vector<gdi::Surface> rasters, epses;
  for (size_t p = 0; p < pages; ++p) {
    const std::string page = std::to_string(p);
    std::optional<gdi::Surface> r = plottest::ReadPaletteTiff(Root / ("raster" + page));
    ASSERT_TRUE(r.has_value()) << page << ": no colour TIFF";
    // The EPS drawn at the raster's size.
    ASSERT_EQ(testsupport::RunChild(
                  {"gs", "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-dEPSCrop", "-dEPSFitPage",
                   "-g" + std::to_string(r->Width()) + "x" + std::to_string(r->Height()),
                   "-sDEVICE=png16m", "-sOutputFile=" + (Root / ("eps" + page + ".png")).string(),
                   (Root / ("eps" + page)).string()},
                  {}, HeaderRunLimit),
              0)
        << page;
    std::optional<gdi::Surface> e = plottest::ReadPngPicture(Root / ("eps" + page + ".png"));
    ASSERT_TRUE(e.has_value()) << page;
    rasters.push_back(std::move(*r));
    epses.push_back(std::move(*e));
  }
  // The bar of the frame with nothing plotted, as the screen draws it; on
  // paper the same rows hold its outline and text.
  const int bar = RedBarRows(rasters[0]);
  ASSERT_GT(bar, 4);
  ASSERT_LT(bar, rasters[0].Height() / 10);
  // The two agree on where the bar ends: the EPS outline's lower edge lies
  // on the raster bar's last rows.
  int outline = -1;
  for (int y = bar - 3; y < bar + 2 && outline < 0; ++y)
    if (CountBand(epses[0], y, y + 1).Dark > epses[0].Width() / 2)
      outline = y;
  EXPECT_GE(outline, bar - 2) << "raster bar ends at row " << bar;
  for (size_t p = 1; p < pages; ++p) {
    const BandCase &c = BandCases[p - 1];
    std::string error;
    EXPECT_TRUE(plottest::KeepScreenshot(
        rasters[p], "header-band-raster-" + std::to_string(p) + ".png", &error))
        << error;
    EXPECT_TRUE(
        plottest::KeepScreenshot(epses[p], "header-band-eps-" + std::to_string(p) + ".png", &error))
        << error;
    // Something is plotted just under the bar, or the case shows nothing.
    EXPECT_NE(FirstDifference(rasters[p], rasters[0], bar + 12), "") << c.Name;
    EXPECT_NE(FirstDifference(epses[p], epses[0], bar + 12), "") << c.Name;
    EXPECT_EQ(FirstDifference(rasters[p], rasters[0], bar), "") << c.Name << ": raster";
    EXPECT_EQ(FirstDifference(epses[p], epses[0], bar - 1), "") << c.Name << ": EPS";
  }
}

} // namespace
