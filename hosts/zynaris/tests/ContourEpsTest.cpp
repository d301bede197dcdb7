// A flooded contour plot with its lines over it, exported as EPS by
// zynaris -b, rendered by Ghostscript beside the EPS the engine wrote for
// the same plot when every cell was its own polygon and every line point
// an absolute move (tests/data/contour-field-cells.eps): the two pictures
// agree pixel for pixel but for a few along the band edges, where the
// merged polygons are painted in another order. And the same field with
// its contour legend and a scatter legend in a box of its own.
#include "BuiltPrograms.h"
#include "ChildProcess.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using testsupport::ReadFile;

constexpr std::chrono::minutes RunLimit{2};

using zynaristest::BuildDir;

// 41 x 31 points: two hills and two hollows on a slope, so that the bands
// close around extremes, meet the zone's edges and pass saddles.
std::string FieldFile() {
  std::ostringstream out;
  out.precision(17);
  out << "VARIABLES = \"X\", \"Y\", \"Z\"\nZONE I=41, J=31\n";
  for (int j = 0; j < 31; ++j)
    for (int i = 0; i < 41; ++i)
      out << i << ' ' << j << ' ' << std::sin(i * 0.15) * std::cos(j * 0.2) + 0.01 * i << '\n';
  return out.str();
}

// The kept EPS was made before frame headers were drawn, and a header
// shows the date: the plot is compared without one.
const char *const PlotMacro = R"(#!MC 750
$!FRAMELAYOUT SHOWHEADER = NO
$!READDATASET  '"field.dat"'
$!FRAMEMODE = TWOD
$!GLOBALCONTOUR VAR = 3
$!CONTOURLEVELS NEW
  RAWDATA
9
-0.8
-0.6
-0.4
-0.2
0
0.2
0.4
0.6
0.8
$!FIELD [1] CONTOUR{CONTOURTYPE = BOTHLINESANDFLOOD}
$!FIELDLAYERS SHOWCONTOUR = YES
$!FIELDLAYERS SHOWMESH = NO
$!REDRAWALL
$!EXPORTSETUP EXPORTFORMAT = EPS
$!EXPORTSETUP PALETTE = COLOR
$!EXPORTSETUP EPSPREVIEWIMAGE {IMAGETYPE = NONE}
$!EXPORTSETUP EXPORTFNAME = 'field.eps'
$!EXPORT
)";

struct Raster {
  int Width = 0, Height = 0;
  std::string Pixels; // RGB
};

// Ghostscript's picture of an EPS file at 72 dots per inch.
std::optional<Raster> Render(const fs::path &Eps, const fs::path &Ppm) {
  const std::optional<int> status =
      testsupport::RunChild({"gs", "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-dEPSCrop", "-r72",
                             "-sDEVICE=ppmraw", "-sOutputFile=" + Ppm.string(), Eps.string()},
                            {}, RunLimit);
  if (status != 0)
    return std::nullopt;
  std::istringstream in(ReadFile(Ppm));
  std::string magic;
  int maxValue = 0;
  Raster r;
  in >> magic;
  // Ghostscript writes a comment line after the magic number.
  while (in >> std::ws && in.peek() == '#')
    in.ignore(1 << 20, '\n');
  in >> r.Width >> r.Height >> maxValue;
  in.get();
  r.Pixels.resize(size_t(r.Width) * size_t(r.Height) * 3);
  in.read(r.Pixels.data(), std::streamsize(r.Pixels.size()));
  if (magic != "P6" || maxValue != 255 || !in)
    return std::nullopt;
  return r;
}

class ContourEps : public zynaristest::BatchFolderTest {
protected:
  ContourEps() : BatchFolderTest("zyn_contoureps") {}
};

TEST_F(ContourEps, MergedBandsAndSteppedLinesRenderAsTheCellByCellPlotDid) {
  std::ofstream(Root / "field.dat") << FieldFile();
  const std::optional<int> status = RunBatch("plot.mcr", PlotMacro, RunLimit);
  const std::string log = BatchLog();
  ASSERT_EQ(status, 0) << log;
  EXPECT_EQ(log.find("Err"), std::string::npos) << log;

  const fs::path before = fs::absolute(testsupport::FixtureDir()) / "contour-field-cells.eps";
  const std::optional<Raster> now = Render(Root / "field.eps", Root / "now.ppm");
  const std::optional<Raster> then = Render(before, Root / "then.ppm");
  ASSERT_TRUE(now && then);
  ASSERT_EQ(now->Width, then->Width);
  ASSERT_EQ(now->Height, then->Height);
  // Grey pixels in both pictures (the black text and ticks on white) are
  // left out: the characters of the tick labels are placed by the printer
  // font's widths now, the bands and lines are what is compared.
  auto grey = [](const std::string &Pixels, size_t P) {
    return Pixels[P] == Pixels[P + 1] && Pixels[P] == Pixels[P + 2];
  };
  size_t differing = 0;
  for (size_t p = 0; p < now->Pixels.size(); p += 3)
    differing += now->Pixels.compare(p, 3, then->Pixels, p, 3) != 0 &&
                 !(grey(now->Pixels, p) && grey(then->Pixels, p));
  const size_t pixels = now->Pixels.size() / 3;
  EXPECT_LE(differing * 2000, pixels) << differing << " of " << pixels << " pixels differ";
  // The same picture in at most two thirds of the bytes.
  EXPECT_LT(fs::file_size(Root / "field.eps") * 3, fs::file_size(before) * 2);
}

// The contour legend is drawn first, clipped to its box; the scatter
// legend's filled box elsewhere in the frame shows all the same.
TEST_F(ContourEps, TheScatterLegendsBoxPrintsBesideTheContourLegend) {
  std::ofstream(Root / "field.dat") << FieldFile();
  const std::string macro = R"(#!MC 750
$!FRAMELAYOUT SHOWHEADER = NO
$!READDATASET  '"field.dat"'
$!FRAMEMODE = TWOD
$!GLOBALCONTOUR VAR = 3
$!FIELD [1] CONTOUR{CONTOURTYPE = FLOOD}
$!FIELDLAYERS SHOWCONTOUR = YES
$!FIELDLAYERS SHOWSCATTER = YES
$!GLOBALCONTOUR LEGEND{SHOW = YES XYPOS{X = 95 Y = 90} BOX{BOXTYPE = HOLLOW}}
$!GLOBALSCATTER LEGEND{SHOW = YES XYPOS{X = 10 Y = 30} BOX{BOXTYPE = FILLED FILLCOLOR = PURPLE}}
$!EXPORTSETUP EXPORTFORMAT = EPS
$!EXPORTSETUP PALETTE = COLOR
$!EXPORTSETUP EPSPREVIEWIMAGE {IMAGETYPE = NONE}
$!EXPORTSETUP EXPORTFNAME = 'legends.eps'
$!EXPORT
)";
  const std::optional<int> status = RunBatch("legends.mcr", macro, RunLimit);
  const std::string log = BatchLog();
  ASSERT_EQ(status, 0) << log;
  EXPECT_EQ(log.find("Err"), std::string::npos) << log;
  const std::optional<Raster> picture = Render(Root / "legends.eps", Root / "legends.ppm");
  ASSERT_TRUE(picture);
  // Nothing else in the picture is purple: the box is some 140 by 30 dots.
  size_t purple = 0;
  for (size_t p = 0; p + 2 < picture->Pixels.size(); p += 3)
    purple += picture->Pixels.compare(p, 3, "\xff\x00\xff", 3) == 0;
  EXPECT_GT(purple, 2000u);
}

} // namespace
