// Legends placed near the frame's right edge, drawn from a plain macro on
// the headless work area: a scatter legend whose box reaches past the
// frame and a contour legend of long values draw nothing outside the frame,
// and the contour legend moves inside it whole, its values uncut.
#include "engine/gui/EngineStart.h"

#include "EngineHomeFixture.h"
#include "engine/frame/Transform.h"
#include "engine/render/testing/RenderTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

// A 5 x 5 field whose values need many digits.
std::string Field() {
  std::string data = "VARIABLES = X Y \"HEAD(ft)\"\nZONE I=5, J=5, F=POINT\n";
  for (int j = 0; j < 5; j++)
    for (int i = 0; i < 5; i++)
      data += std::to_string(i) + " " + std::to_string(j) + " " +
              std::to_string(12000.0 + 1234.5678 * i + 10.01 * j) + "\n";
  return data;
}

class LegendPictureTest : public MacroPlotTest {};

TEST_F(LegendPictureTest, LegendsNearTheFramesEdgeDrawNothingOutsideTheFrame) {
  RunAndRedraw("field.dat", Field(),
               "#!MC 750\n$!READDATASET '\"field.dat\"'\n$!FRAMEMODE = TWOD\n"
               "$!FIELDLAYERS SHOWMESH = NO\n$!FIELDLAYERS SHOWCONTOUR = YES\n"
               "$!FIELDLAYERS SHOWSCATTER = YES\n$!GLOBALCONTOUR VAR = 3\n"
               "$!FIELD [1] CONTOUR{CONTOURTYPE = FLOOD}\n"
               "$!GLOBALCONTOUR LEGEND{SHOW = YES}\n"
               "$!GLOBALCONTOUR LEGEND{NUMFORMAT{FORMATTING = FIXEDFLOAT}}\n"
               "$!GLOBALCONTOUR LEGEND{NUMFORMAT{PRECISION = 2}}\n"
               "$!GLOBALCONTOUR LEGEND{XYPOS{X = 88 Y = 90}}\n"
               "$!GLOBALSCATTER LEGEND{SHOW = YES}\n"
               "$!GLOBALSCATTER LEGEND{XYPOS{X = 93 Y = 30}}\n");
  rendertest::ExpectPicture(*Surface, "legends-at-the-frame-edge.png");
  const int right = int(std::lround(TransformXCoord(CoordSys_Frame, CoordSys_Screen, 1.0)));
  const int top = int(std::lround(TransformYCoord(CoordSys_Frame, CoordSys_Screen, 1.0)));
  const int bottom = int(std::lround(TransformYCoord(CoordSys_Frame, CoordSys_Screen, 0.0)));
  long outside = 0;
  for (int y = top; y <= bottom; y++)
    for (int x = right + 2; x < Surface->Width(); x++)
      outside += Surface->Pixel(x, y) != gdi::RGB(255, 255, 255);
  EXPECT_EQ(outside, 0);
  // The column just inside the frame's border, over the contour legend (the
  // upper half of the frame): a value cut at the frame's edge reaches it.
  long touching = 0;
  for (int y = top + (bottom - top) * 5 / 100; y < top + (bottom - top) * 50 / 100; y++)
    touching += Surface->Pixel(right - 1, y) != gdi::RGB(255, 255, 255);
  EXPECT_EQ(touching, 0);
}

// Pixels that are not white in the column just inside the frame's right
// border of a rasterised EPS page, over the legend's rows (35 % to 80 % of
// the frame's height from the top): a text cut at the frame's edge reaches
// it. The border is the rightmost column dark over most of the page.
long TouchingTheRightBorder(const std::vector<gdi::COLORREF> &Page, int Width, int Height) {
  auto dark = [&](int X, int Y) {
    const gdi::COLORREF c = Page[size_t(Y) * size_t(Width) + size_t(X)];
    return gdi::GetRValue(c) < 128 && gdi::GetGValue(c) < 128 && gdi::GetBValue(c) < 128;
  };
  auto borderAt = [&](int X) {
    int count = 0;
    for (int y = 0; y < Height; y++)
      count += dark(X, y);
    return count > Height / 2;
  };
  int border = Width - 1;
  while (border > 0 && !borderAt(border))
    border--;
  while (border > 0 && borderAt(border - 1))
    border--;
  EXPECT_GT(border, Width / 2) << "no frame border found";
  int top = 0, bottom = Height - 1;
  while (top < bottom && !dark(border, top))
    top++;
  while (bottom > top && !dark(border, bottom))
    bottom--;
  long touching = 0;
  for (int y = top + (bottom - top) * 35 / 100; y < top + (bottom - top) * 80 / 100; y++)
    touching += Page[size_t(y) * size_t(Width) + size_t(border - 1)] != gdi::RGB(255, 255, 255);
  return touching;
}

// The site program's shaded head and plume plots place their legend with
// these lines (anchor at X = 91.5, the values right-aligned): the legend,
// header and values, lies inside the frame, clear of its right edge, on the
// screen and in EPS, whatever the header's length (the heads of a project
// in metres have the longest).
struct SiteLegend {
  const char *Header, *Precision;
  double Base, Step;
  const char *Picture;
};

class SiteLegendTest : public MacroPlotTest, public ::testing::WithParamInterface<SiteLegend> {};

TEST_P(SiteLegendTest, TheSiteProgramsHeadLegendLiesInsideItsFrame) {
  const SiteLegend &c = GetParam();
  std::string data = std::string("VARIABLES = \"X(ft)\", \"Y(ft)\", \"") + c.Header +
                     "\"\nZONE I=5, J=5, F=POINT\n";
  for (int j = 0; j < 5; j++)
    for (int i = 0; i < 5; i++)
      data += std::to_string(500 * i) + " " + std::to_string(500 * j) + " " +
              std::to_string(c.Base + c.Step * i + 0.01 * j) + "\n";
  RunAndRedraw("head.dat", data,
               std::string("#!MC 750\n$!READDATASET '\"head.dat\"'\n$!FRAMEMODE = TWOD\n"
                           "$!FIELDLAYERS SHOWMESH = NO\n$!FIELDLAYERS SHOWCONTOUR = YES\n"
                           "$!GLOBALCONTOUR VAR = 3\n"
                           "$!FIELD [1]  CONTOUR{CONTOURTYPE = FLOOD}\n"
                           "$!GLOBALCONTOUR LEGEND{SHOW = YES}\n"
                           "$!GLOBALCONTOUR LEGEND{BOX{BOXTYPE = NONE}}\n"
                           "$!GLOBALCONTOUR LEGEND{NUMFORMAT{FORMATTING = FIXEDFLOAT}}\n"
                           "$!GLOBALCONTOUR LEGEND{NUMFORMAT{PRECISION = ") +
                   c.Precision +
                   "}}\n"
                   "$!GLOBALCONTOUR LEGEND{TEXTSHAPE{HEIGHT = 2}}\n"
                   "  $!GLOBALCONTOUR LEGEND{XYPOS{X = 91.5}}\n"
                   "  $!GLOBALCONTOUR LEGEND{XYPOS{Y = 62}}\n"
                   "$!EXPORTSETUP EXPORTFORMAT = EPS\n$!EXPORTSETUP PALETTE = COLOR\n"
                   "$!EXPORTSETUP EPSPREVIEWIMAGE {IMAGETYPE = NONE}\n"
                   "$!EXPORTSETUP EXPORTFNAME = 'legend.eps'\n$!EXPORT\n");
  rendertest::ExpectPicture(*Surface, std::string(c.Picture) + ".png");
  const int right = int(std::lround(TransformXCoord(CoordSys_Frame, CoordSys_Screen, 1.0)));
  const int top = int(std::lround(TransformYCoord(CoordSys_Frame, CoordSys_Screen, 1.0)));
  const int bottom = int(std::lround(TransformYCoord(CoordSys_Frame, CoordSys_Screen, 0.0)));
  // The column just inside the frame's border, over the legend's rows: a
  // text cut at the frame's edge reaches it.
  long touching = 0;
  for (int y = top + (bottom - top) * 35 / 100; y < top + (bottom - top) * 80 / 100; y++)
    touching += Surface->Pixel(right - 1, y) != gdi::RGB(255, 255, 255);
  EXPECT_EQ(touching, 0);
  int width = 0, height = 0;
  const std::vector<gdi::COLORREF> page = rendertest::RasteriseEps(
      Root / "legend.eps", std::string(c.Picture) + "-eps.png", 150, &width, &height);
  ASSERT_FALSE(page.empty());
  EXPECT_EQ(TouchingTheRightBorder(page, width, height), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Headers, SiteLegendTest,
    ::testing::Values(SiteLegend{"HEAD(ft)", "2", 102.7, -1.4, "site-head-legend"},
                      SiteLegend{"HEAD(feet)", "2", 102.7, -1.4, "site-head-feet-legend"},
                      SiteLegend{"HEAD(meters)", "2", 31.3, -0.43, "site-head-meters-legend"},
                      SiteLegend{"C(ug/L)", "1", 1250.0, -300.0, "site-plume-legend"}),
    [](const ::testing::TestParamInfo<SiteLegend> &Info) {
      std::string name = Info.param.Picture;
      std::replace(name.begin(), name.end(), '-', '_');
      return name;
    });

} // namespace
