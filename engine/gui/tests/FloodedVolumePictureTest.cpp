// A flooded cube drawn in 3D from a plain macro, as an ordered volume, as
// bricks and as tetrahedra: the same field gives the same picture, the
// outer faces flooded in the bands of the contour levels whatever kind of
// cells make them up. Each picture is compared with its reference image
// (written to the build folder as well, for people to look at;
// ZYN_UPDATE_REFERENCE=1 writes new references) and with the ordered one.
#include "engine/gui/EngineStart.h"

#include "engine/render/testing/RenderTestSupport.h"
#include "EngineHomeFixture.h"
#include "engine/frame/FrameStack.h"
#include "engine/frame/Redraw.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

class FloodedVolumePictureTest : public HeadlessWorkAreaTest {
protected:
  // Starts the engine on a macro that reads Data and floods it, and
  // redraws the frame on a headless work area.
  std::shared_ptr<gdi::Surface> FloodAndRedraw(const std::string &Data) {
    std::ofstream(Root / "cube.dat") << Data;
    std::ofstream(Root / "flood.mcr")
        // The header without the date, so that the picture is the same every day.
        << "#!MC 750\n$!GLOBALFRAME FRAMEHEADERFORMAT = '&(FrameName)'\n"
           "$!READDATASET '\"cube.dat\"'\n$!FRAMEMODE = THREED\n"
           "$!FIELDLAYERS SHOWMESH = NO\n$!FIELDLAYERS SHOWCONTOUR = YES\n"
           "$!GLOBALCONTOUR VAR = 4\n$!CONTOURLEVELS NEW RAWDATA\n3\n1.5\n3\n4.5\n"
           "$!FIELD [1] CONTOUR{CONTOURTYPE = FLOOD}\n";
    const char *argv[] = {"zynaris", "flood.mcr"};
    InstallEngineServices();
    EXPECT_TRUE(StartEngine(2, argv));
    if (!CurFrame)
      return nullptr;
    std::shared_ptr<gdi::Surface> surface = HeadlessWorkArea();
    EXPECT_TRUE(RedrawFrame(true, false, false, false));
    return surface;
  }
};

// The cube [0, 2]^3 on 5 x 5 x 5 nodes with F = X + Y + Z.
constexpr int Side = 5;

int32_t NodeAt(int I, int J, int K) {
  return 1 + I + Side * J + Side * Side * K;
}

std::string NodeLines() {
  std::string lines;
  for (int k = 0; k < Side; k++)
    for (int j = 0; j < Side; j++)
      for (int i = 0; i < Side; i++) {
        const double x = 0.5 * i, y = 0.5 * j, z = 0.5 * k;
        lines += std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(z) + " " +
                 std::to_string(x + y + z) + "\n";
      }
  return lines;
}

std::string OrderedCube() {
  return "VARIABLES = X Y Z F\nZONE I=5, J=5, K=5, F=POINT\n" + NodeLines();
}

// The eight corners of the cell at (I, J, K), brick order: the bottom face
// counter-clockwise, then the top face above it.
std::array<int32_t, 8> CellCorners(int I, int J, int K) {
  return {NodeAt(I, J, K),
          NodeAt(I + 1, J, K),
          NodeAt(I + 1, J + 1, K),
          NodeAt(I, J + 1, K),
          NodeAt(I, J, K + 1),
          NodeAt(I + 1, J, K + 1),
          NodeAt(I + 1, J + 1, K + 1),
          NodeAt(I, J + 1, K + 1)};
}

std::string BrickCube() {
  std::string data = "VARIABLES = X Y Z F\nZONE N=125, E=64, F=FEPOINT, ET=BRICK\n" + NodeLines();
  for (int k = 0; k + 1 < Side; k++)
    for (int j = 0; j + 1 < Side; j++)
      for (int i = 0; i + 1 < Side; i++) {
        for (int32_t n : CellCorners(i, j, k))
          data += std::to_string(n) + " ";
        data += "\n";
      }
  return data;
}

// Each cell as six tetrahedra around its diagonal from corner 0 to corner 6.
std::string TetraCube() {
  static constexpr int Paths[6][2] = {{1, 2}, {1, 5}, {3, 2}, {3, 7}, {4, 5}, {4, 7}};
  std::string data =
      "VARIABLES = X Y Z F\nZONE N=125, E=384, F=FEPOINT, ET=TETRAHEDRON\n" + NodeLines();
  for (int k = 0; k + 1 < Side; k++)
    for (int j = 0; j + 1 < Side; j++)
      for (int i = 0; i + 1 < Side; i++) {
        const std::array<int32_t, 8> c = CellCorners(i, j, k);
        for (const auto &path : Paths)
          data += std::to_string(c[0]) + " " + std::to_string(c[path[0]]) + " " +
                  std::to_string(c[path[1]]) + " " + std::to_string(c[6]) + "\n";
      }
  return data;
}

// Pixels of Surface that differ from the reference picture Name.
size_t PixelsDifferingFrom(const gdi::Surface &Surface, const std::string &Name) {
  int width = 0, height = 0;
  const std::vector<gdi::COLORREF> reference =
      rendertest::ReadPng(testsupport::FixtureDir() + "/" + Name, &width, &height);
  if (width != Surface.Width() || height != Surface.Height())
    return Surface.Pixels().size();
  size_t n = 0;
  for (size_t p = 0; p < reference.size(); p++)
    n += reference[p] != Surface.Pixels()[p];
  return n;
}

// Pixels of Picture whose colour Reference shows nowhere within two
// pixels: a band showing where it does not belong, not a seam or a
// boundary line drawn a pixel apart.
size_t PixelsForeignTo(const std::vector<gdi::COLORREF> &Picture,
                       const std::vector<gdi::COLORREF> &Reference, int Width) {
  if (Picture.size() != Reference.size() || Width <= 0)
    return Picture.size() + 1;
  const int height = int(Picture.size()) / Width;
  size_t n = 0;
  for (int y = 0; y < height; y++)
    for (int x = 0; x < Width; x++) {
      const gdi::COLORREF c = Picture[size_t(y * Width + x)];
      bool seen = false;
      for (int v = std::max(y - 2, 0); v <= std::min(y + 2, height - 1) && !seen; v++)
        for (int u = std::max(x - 2, 0); u <= std::min(x + 2, Width - 1) && !seen; u++)
          seen = Reference[size_t(v * Width + u)] == c;
      n += !seen;
    }
  return n;
}

TEST_F(FloodedVolumePictureTest, OrderedCubeShowsTheBandsOnItsThreeVisibleFaces) {
  std::shared_ptr<gdi::Surface> picture = FloodAndRedraw(OrderedCube());
  ASSERT_NE(picture, nullptr);
  rendertest::ExpectPicture(*picture, "flooded-cube-ordered.png");
}

// The cube of finite elements drawn as the ordered cube is.
void ExpectFloodedLikeTheOrderedCube(const std::shared_ptr<gdi::Surface> &Picture,
                                     const std::string &Name) {
  ASSERT_NE(Picture, nullptr);
  rendertest::ExpectPicture(*Picture, Name);
  // The ordered cube's boundary lines and the seams between the pieces of
  // the faces differ; unflooded corners would differ by a tenth.
  EXPECT_LT(PixelsDifferingFrom(*Picture, "flooded-cube-ordered.png"),
            Picture->Pixels().size() / 100);
  // No sliver of another band inside a band: inner faces, level surfaces
  // inside the elements and back faces stay hidden behind the surface.
  int width = 0, height = 0;
  const std::vector<gdi::COLORREF> ordered =
      rendertest::ReadPng(testsupport::FixtureDir() + "/flooded-cube-ordered.png", &width, &height);
  EXPECT_LT(PixelsForeignTo(Picture->Pixels(), ordered, width), 20u);
}

TEST_F(FloodedVolumePictureTest, BricksFloodTheirOuterFacesAsTheOrderedCube) {
  ExpectFloodedLikeTheOrderedCube(FloodAndRedraw(BrickCube()), "flooded-cube-bricks.png");
}

TEST_F(FloodedVolumePictureTest, TetrahedraFloodTheirOuterFacesAsTheOrderedCube) {
  ExpectFloodedLikeTheOrderedCube(FloodAndRedraw(TetraCube()), "flooded-cube-tetrahedra.png");
}

// On paper too: the ordered cube and the tetrahedra, flooded by one macro
// and exported as EPS, show the same bands.
TEST_F(FloodedVolumePictureTest, TetrahedraOnPaperFloodAsTheOrderedCube) {
  std::ofstream(Root / "ordered.dat") << OrderedCube();
  std::ofstream(Root / "tetra.dat") << TetraCube();
  std::string macro = "#!MC 750\n";
  for (const char *name : {"ordered", "tetra"})
    macro += std::string("$!READDATASET '\"") + name +
             ".dat\"'\n$!FRAMEMODE = THREED\n"
             "$!FIELDLAYERS SHOWMESH = NO\n$!FIELDLAYERS SHOWCONTOUR = YES\n"
             "$!FIELDLAYERS SHOWBOUNDARY = NO\n"
             "$!GLOBALCONTOUR VAR = 4\n$!CONTOURLEVELS NEW RAWDATA\n3\n1.5\n3\n4.5\n"
             "$!FIELD [1] CONTOUR{CONTOURTYPE = FLOOD}\n"
             "$!EXPORTSETUP EXPORTFORMAT = EPS\n$!EXPORTSETUP PALETTE = COLOR\n"
             "$!EXPORTSETUP EPSPREVIEWIMAGE {IMAGETYPE = NONE}\n"
             "$!EXPORTSETUP EXPORTFNAME = '" +
             name + ".eps'\n$!EXPORT\n";
  std::ofstream(Root / "flood.mcr") << macro;
  const char *argv[] = {"zynaris", "flood.mcr"};
  InstallEngineServices();
  ASSERT_TRUE(StartEngine(2, argv));
  int width = 0, height = 0, tetraWidth = 0, tetraHeight = 0;
  const std::vector<gdi::COLORREF> ordered = rendertest::RasteriseEps(
      Root / "ordered.eps", "flooded-cube-ordered-eps.png", 72, &width, &height);
  const std::vector<gdi::COLORREF> tetra = rendertest::RasteriseEps(
      Root / "tetra.eps", "flooded-cube-tetrahedra-eps.png", 72, &tetraWidth, &tetraHeight);
  ASSERT_FALSE(ordered.empty());
  ASSERT_EQ(tetraWidth, width);
  ASSERT_EQ(tetraHeight, height);
  EXPECT_LT(PixelsForeignTo(tetra, ordered, width), 20u);
}

} // namespace
