// Legends placed near the frame's right edge, drawn from a plain macro on
// the headless work area: a scatter legend whose box reaches past the
// frame and a contour legend of long values draw nothing outside the frame.
#include "engine/gui/EngineStart.h"

#include "EngineHomeFixture.h"
#include "engine/frame/Transform.h"
#include "engine/render/testing/RenderTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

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
}

// The site program's shaded head plot places its legend with these lines:
// the legend, header and values, lies inside the frame, clear of its
// right edge.
TEST_F(LegendPictureTest, TheSiteProgramsHeadLegendLiesInsideItsFrame) {
  std::string data = "VARIABLES = \"X(ft)\", \"Y(ft)\", \"HEAD(ft)\"\nZONE I=5, J=5, F=POINT\n";
  for (int j = 0; j < 5; j++)
    for (int i = 0; i < 5; i++)
      data += std::to_string(500 * i) + " " + std::to_string(500 * j) + " " +
              std::to_string(102.7 - 1.4 * i + 0.01 * j) + "\n";
  RunAndRedraw("head.dat", data,
               "#!MC 750\n$!READDATASET '\"head.dat\"'\n$!FRAMEMODE = TWOD\n"
               "$!FIELDLAYERS SHOWMESH = NO\n$!FIELDLAYERS SHOWCONTOUR = YES\n"
               "$!GLOBALCONTOUR VAR = 3\n"
               "$!FIELD [1]  CONTOUR{CONTOURTYPE = FLOOD}\n"
               "$!GLOBALCONTOUR LEGEND{SHOW = YES}\n"
               "$!GLOBALCONTOUR LEGEND{BOX{BOXTYPE = NONE}}\n"
               "$!GLOBALCONTOUR LEGEND{NUMFORMAT{FORMATTING = FIXEDFLOAT}}\n"
               "$!GLOBALCONTOUR LEGEND{NUMFORMAT{PRECISION = 2}}\n"
               "$!GLOBALCONTOUR LEGEND{TEXTSHAPE{HEIGHT = 2}}\n"
               "  $!GLOBALCONTOUR LEGEND{XYPOS{X = 91.5}}\n"
               "  $!GLOBALCONTOUR LEGEND{XYPOS{Y = 62}}\n");
  rendertest::ExpectPicture(*Surface, "site-head-legend.png");
  const int right = int(std::lround(TransformXCoord(CoordSys_Frame, CoordSys_Screen, 1.0)));
  const int top = int(std::lround(TransformYCoord(CoordSys_Frame, CoordSys_Screen, 1.0)));
  const int bottom = int(std::lround(TransformYCoord(CoordSys_Frame, CoordSys_Screen, 0.0)));
  // The column just inside the frame's border, over the legend's rows: a
  // text cut at the frame's edge reaches it.
  long touching = 0;
  for (int y = top + (bottom - top) * 35 / 100; y < top + (bottom - top) * 80 / 100; y++)
    touching += Surface->Pixel(right - 1, y) != gdi::RGB(255, 255, 255);
  EXPECT_EQ(touching, 0);
}

} // namespace
