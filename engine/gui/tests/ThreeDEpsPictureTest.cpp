// A 3D frame exported as EPS and rasterised by Ghostscript: the filled back
// faces of the axis box and the faces of the orientation cube are whole
// quadrilaterals on the page, as they are on the screen. The page is kept
// in the build folder for people to look at.
#include "engine/gui/EngineStart.h"

#include "engine/render/testing/RenderTestSupport.h"
#include "EngineHomeFixture.h"
#include "platform/os/Os.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A box of 4 x 4 x 3 points; no field layer draws it, so only the axes
// are on the page. With Flow, a velocity U, V, W = 1, 0, 0.
std::string Box(bool Flow = false) {
  std::string data = Flow ? "VARIABLES = X Y Z U V W\n" : "VARIABLES = X Y Z\n";
  data += "ZONE I=4, J=4, K=3, F=POINT\n";
  for (int k = 0; k < 3; k++)
    for (int j = 0; j < 4; j++)
      for (int i = 0; i < 4; i++)
        data += std::to_string(i) + " " + std::to_string(j) + " " + std::to_string(k) +
                (Flow ? " 1 0 0\n" : "\n");
  return data;
}

// The number of steps of each filled polygon of the EPS text that ends
// with Operator: each names its steps before its colours (Colours words).
std::vector<std::string> PolygonSteps(const std::string &Eps, const std::string &Operator,
                                      size_t Colours) {
  std::vector<std::string> steps;
  std::istringstream lines(Eps);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    std::vector<std::string> w;
    for (std::string word; words >> word;)
      w.push_back(word);
    if (w.size() >= Colours + 2 && w.back() == Operator)
      steps.push_back(w[w.size() - 2 - Colours]);
  }
  return steps;
}

class ThreeDEpsPictureTest : public EngineHomeTest {
protected:
  // Exports the frame of the macro as out.eps; the EPS text.
  std::string ExportEps(const std::string &Macro, const std::string &Data = Box()) {
    std::ofstream(Root / "box.dat") << Data;
    std::ofstream(Root / "run.mcr") << "#!MC 750\n$!READDATASET '\"box.dat\"'\n"
                                    << Macro
                                    << "$!EXPORTSETUP EXPORTFORMAT = EPS\n"
                                       "$!EXPORTSETUP PALETTE = COLOR\n"
                                       "$!EXPORTSETUP EPSPREVIEWIMAGE {IMAGETYPE = NONE}\n"
                                       "$!EXPORTSETUP EXPORTFNAME = 'out.eps'\n"
                                       "$!EXPORT\n";
    const char *argv[] = {"zynaris", "run.mcr"};
    InstallEngineServices();
    EXPECT_TRUE(StartEngine(2, argv));
    std::error_code error;
    fs::copy_file(Root / "out.eps",
                  std::string(std::getenv("ZYN_BUILD_DIR")) + "/threed-eps-box.eps",
                  fs::copy_options::overwrite_existing, error);
    std::ifstream in(Root / "out.eps");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  // The EPS rasterised at 50 dpi into Name in the build folder; its pixels.
  std::vector<gdi::COLORREF> Rasterise(const std::string &Name, int *Width, int *Height) {
    return rendertest::RasteriseEps(Root / "out.eps", Name, 50, Width, Height);
  }
};

// Of the pixels that Is picks, the share whose mirror image through their
// centroid is picked too, or one of its neighbours within two pixels (the
// grid lines across the faces are not symmetric): a parallelogram, or the
// hexagon of the three back faces of a box, gives nearly 1; a triangle far
// less.
template <typename Pick>
double PointSymmetry(const std::vector<gdi::COLORREF> &Pixels, int Width, Pick Is) {
  double sx = 0, sy = 0;
  long count = 0;
  for (size_t p = 0; p < Pixels.size(); p++)
    if (Is(Pixels[p])) {
      sx += double(p % size_t(Width));
      sy += double(p / size_t(Width));
      count++;
    }
  if (count == 0)
    return 0.0;
  const long cx2 = std::lround(2 * sx / count), cy2 = std::lround(2 * sy / count);
  const long height = long(Pixels.size()) / Width;
  long mirrored = 0;
  for (size_t p = 0; p < Pixels.size(); p++) {
    if (!Is(Pixels[p]))
      continue;
    const long mx = cx2 - long(p % size_t(Width)), my = cy2 - long(p / size_t(Width));
    bool found = false;
    for (long y = my - 2; y <= my + 2 && !found; y++)
      for (long x = mx - 2; x <= mx + 2 && !found; x++)
        found = x >= 0 && x < Width && y >= 0 && y < height && Is(Pixels[size_t(y * Width + x)]);
    mirrored += found;
  }
  return double(mirrored) / double(count);
}

// Pixels are COLORREF values: red in the low byte.
bool IsCyan(gdi::COLORREF C) {
  const int r = int(C & 0xFF), g = int(C >> 8 & 0xFF), b = int(C >> 16 & 0xFF);
  return r < 64 && g >= 192 && b >= 192;
}

TEST_F(ThreeDEpsPictureTest, FilledAxisBoxFacesAndTheOrientationCubeAreWholeQuadrilaterals) {
  const std::string eps =
      ExportEps("$!FRAMEMODE = THREED\n$!FIELDLAYERS SHOWMESH = NO\n"
                "$!FIELDLAYERS SHOWBOUNDARY = NO\n"
                "$!THREEDAXIS GRIDAREA{ISFILLED = YES USELIGHTSOURCETOFILL = NO}\n"
                "$!THREEDAXIS GRIDAREA{FILLCOLOR = CYAN}\n"
                "$!THREEDAXIS FRAMEAXIS{SHOW = YES SIZE = 12}\n");
  ASSERT_FALSE(eps.empty()) << "no EPS written";
  // Four corners are three steps from the first.
  const std::vector<std::string> boxFaces = PolygonSteps(eps, "fc", 1);
  const std::vector<std::string> cubeFaces = PolygonSteps(eps, "fbc", 2);
  EXPECT_EQ(boxFaces, std::vector<std::string>(3, "3"));
  EXPECT_EQ(cubeFaces, std::vector<std::string>(3, "3"));
  int width = 0, height = 0;
  const std::vector<gdi::COLORREF> page = Rasterise("threed-eps-box.png", &width, &height);
  ASSERT_FALSE(page.empty());
  EXPECT_GT(PointSymmetry(page, width, IsCyan), 0.95);
}

// A volume rod through the box, with the faces and their mesh hidden;
// Extra comes before the rod is added.
std::string RodMacro(const std::string &Extra) {
  return "$!FRAMEMODE = THREED\n$!FIELDLAYERS SHOWMESH = NO\n"
         "$!FIELDLAYERS SHOWBOUNDARY = NO\n"
         "$!FIELD [1] IJKMODE { CELLTYPE = VOLUME }\n" +
         Extra +
         "$!GLOBALTHREEDVECTOR UVAR = 4\n$!GLOBALTHREEDVECTOR VVAR = 5\n"
         "$!GLOBALTHREEDVECTOR WVAR = 6\n"
         "$!GLOBALSTREAM RODRIBBONWIDTH = 0.4\n"
         "$!GLOBALSTREAM NUMRODPOINTS = 6\n"
         "$!GLOBALSTREAM ADDARROWS = NO\n"
         "$!STREAMTRACE ADD STREAMTYPE = VOLUMEROD\n"
         "  STARTPOS { X = 0.2 Y = 1.5 Z = 1 }\n"
         "  ALTSTARTPOS { X = 0.2 Y = 1.5 Z = 1.5 }\n";
}

// The panels of a rod are quadrilaterals on the page too.
TEST_F(ThreeDEpsPictureTest, RodPanelsAreWholeQuadrilaterals) {
  const std::string eps = ExportEps(RodMacro(""), Box(true));
  ASSERT_FALSE(eps.empty()) << "no EPS written";
  const std::vector<std::string> panels = PolygonSteps(eps, "fbc", 2);
  ASSERT_FALSE(panels.empty()) << eps.substr(eps.size() > 3000 ? eps.size() - 3000 : 0);
  EXPECT_EQ(panels, std::vector<std::string>(panels.size(), "3"));
}

// Small patches of one colour wholly surrounded by other colours than
// the page's white: specks left at the corners where panels meet.
size_t EnclosedSpecks(const std::vector<gdi::COLORREF> &Pixels, int Width) {
  const int height = int(Pixels.size()) / Width;
  const gdi::COLORREF white = gdi::RGB(255, 255, 255);
  std::vector<bool> seen(Pixels.size());
  size_t specks = 0;
  for (size_t start = 0; start < Pixels.size(); start++) {
    if (seen[start] || Pixels[start] == white)
      continue;
    std::vector<size_t> stack{start}, patch;
    seen[start] = true;
    bool enclosed = true;
    while (!stack.empty()) {
      const size_t p = stack.back();
      stack.pop_back();
      patch.push_back(p);
      const int x = int(p % size_t(Width)), y = int(p / size_t(Width));
      const int nx[4] = {x - 1, x + 1, x, x}, ny[4] = {y, y, y - 1, y + 1};
      for (int k = 0; k < 4; k++) {
        if (nx[k] < 0 || ny[k] < 0 || nx[k] >= Width || ny[k] >= height) {
          enclosed = false;
          continue;
        }
        const size_t q = size_t(ny[k]) * size_t(Width) + size_t(nx[k]);
        if (Pixels[q] == white)
          enclosed = false;
        else if (!seen[q] && Pixels[q] == Pixels[p]) {
          seen[q] = true;
          stack.push_back(q);
        }
      }
    }
    specks += enclosed && patch.size() <= 40;
  }
  return specks;
}

// A rod on paper, looked at closely: its panels meet without specks of
// other panels at their corners (the outlines that close the seams have no
// mitred spikes).
TEST_F(ThreeDEpsPictureTest, RodPanelsMeetWithoutSpecksAtTheirCorners) {
  const std::string eps = ExportEps(RodMacro("$!THREEDAXIS XDETAIL { SHOWAXIS = NO }\n"
                                             "$!THREEDAXIS YDETAIL { SHOWAXIS = NO }\n"
                                             "$!THREEDAXIS ZDETAIL { SHOWAXIS = NO }\n"),
                                    Box(true));
  ASSERT_FALSE(eps.empty()) << "no EPS written";
  int width = 0, height = 0;
  const std::vector<gdi::COLORREF> page =
      rendertest::RasteriseEps(Root / "out.eps", "threed-eps-rod.png", 400, &width, &height);
  ASSERT_FALSE(page.empty());
  EXPECT_LE(EnclosedSpecks(page, width), 2u);
}

} // namespace
