// The first redraw of a plot made by a plain macro, with no $!VIEW command,
// fits its view: an XY plot of points and a polynomial fit, a 2D contour
// plot of a cone on a wide grid, and a shaded 3D box; and what a vector
// plot draws over its data: the reference vector, a geometry's filled
// arrowhead and a text box standing off its text. Each is run through
// the command line as a user's macro, redrawn on a headless work area and
// compared with a reference image kept beside the tests (written to the
// build folder as well, for people to look at; ZYN_UPDATE_REFERENCE=1
// writes new references).
#include "engine/gui/EngineStart.h"

#include "EngineHomeFixture.h"
#include "engine/data/DataLoad.h"
#include "engine/frame/FrameStack.h"
#include "engine/frame/PaperView.h"
#include "engine/frame/Redraw.h"
#include "engine/frame/Transform.h"
#include "engine/framecore/FrameAxes.h"
#include "engine/graphics/GraphicsLayer.h"
#include "engine/graphics/GraphicsServices.h"
#include "engine/graphics/ScreenDriver.h"
#include "engine/macro/MacroInterpreter.h"
#include "engine/render/testing/RenderTestSupport.h"
#include "engine/startup/Startup.h"
#include "engine/style/SetValue.h"
#include "engine/templates/FrameTemplates.h"
#include "engine/view/ThreeDView.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace fs = std::filesystem;

namespace {

class FirstRedrawPictureTest : public MacroPlotTest {
protected:
  // The frame's rectangle in screen pixels.
  void FrameOnScreen(double *X1, double *Y1, double *X2, double *Y2) {
    *X1 = TransformXCoord(CoordSys_Frame, CoordSys_Screen, 0.0);
    *X2 = TransformXCoord(CoordSys_Frame, CoordSys_Screen, 1.0);
    *Y1 = TransformYCoord(CoordSys_Frame, CoordSys_Screen, 1.0);
    *Y2 = TransformYCoord(CoordSys_Frame, CoordSys_Screen, 0.0);
  }
};

// Twelve measured points along a rising curve.
std::string MeasuredPoints() {
  std::string data = "VARIABLES = Time Level\nZONE I=12, F=POINT\n";
  const double level[] = {2.1, 2.6, 3.9, 5.2, 7.8, 10.1, 13.7, 17.2, 21.9, 26.4, 32.3, 38.0};
  for (int i = 0; i < 12; i++)
    data += std::to_string(10 * (i + 1)) + " " + std::to_string(level[i]) + "\n";
  return data;
}

TEST_F(FirstRedrawPictureTest, XYPlotOfPointsAndAFitShowsTheDataOnItsAxes) {
  RunAndRedraw("levels.dat", MeasuredPoints(),
               "#!MC 750\n$!READDATASET '\"levels.dat\"'\n$!FRAMEMODE = XY\n"
               "$!XYMAP [1] LINES{FORM = CURVFIT}\n$!XYMAP [1] CURVES{POLYORDER = 2}\n"
               "$!XYMAP [1] LINES{COLOR = RED}\n$!XYMAP [1] SYMBOLS{COLOR = BLUE}\n"
               "$!XYLAYERS SHOWSYMBOLS = YES\n");
  // The axes show the data (the fit curve's ends included), not 0 to 1.
  const AxisDetail_s &x = CurFrame->XYAxes.XDetail[0], &y = CurFrame->XYAxes.YDetail[0];
  EXPECT_LE(x.RangeMin, 10.0);
  EXPECT_GE(x.RangeMax, 120.0);
  EXPECT_LT(x.RangeMax, 130.0);
  EXPECT_LE(y.RangeMin, 2.1);
  EXPECT_GE(y.RangeMax, 38.0);
  EXPECT_LT(y.RangeMax, 45.0);
  rendertest::ExpectPicture(*Surface, "first-redraw-xy-fit.png");
}

// A cone of height 10 over a grid twice as wide (0..40) as it is deep (0..20).
std::string Cone() {
  std::string data = "VARIABLES = X Y H\nZONE I=41, J=21, F=POINT\n";
  for (int j = 0; j <= 20; j++)
    for (int i = 0; i <= 40; i++) {
      const double r = std::hypot(i - 20.0, j - 10.0);
      data += std::to_string(i) + " " + std::to_string(j) + " " +
              std::to_string(std::max(0.0, 10.0 - r / 2)) + "\n";
    }
  return data;
}

TEST_F(FirstRedrawPictureTest, TwoDConeFillsTheFrameByTheDataFitAndTheDependentAxes) {
  RunAndRedraw("cone.dat", Cone(),
               "#!MC 750\n$!READDATASET '\"cone.dat\"'\n$!FRAMEMODE = TWOD\n"
               "$!FIELDLAYERS SHOWMESH = NO\n$!FIELDLAYERS SHOWCONTOUR = YES\n"
               "$!GLOBALCONTOUR VAR = 3\n$!FIELD [1] CONTOUR{CONTOURTYPE = BOTHLINESANDFLOOD}\n");
  // Both minimums stay at the data's; the one range that has to grow for
  // equal units grows at its maximum only.
  const AxisBlock_s &axes = CurFrame->TwoDAxes;
  const AxisDetail_s &x = axes.XDetail[0], &y = axes.YDetail[0];
  EXPECT_DOUBLE_EQ(x.RangeMin, 0.0);
  EXPECT_DOUBLE_EQ(y.RangeMin, 0.0);
  EXPECT_GE(x.RangeMax, 40.0);
  EXPECT_GE(y.RangeMax, 20.0);
  EXPECT_TRUE(std::fabs(x.RangeMax - x.DataMax) < 1e-9 || std::fabs(y.RangeMax - y.DataMax) < 1e-9)
      << "one axis keeps the data's range";
  // One unit of X is as long on the paper as one unit of Y.
  const GridArea_s &g = axes.GridArea;
  const double w = std::fabs(TransformXCoord(CoordSys_Frame, CoordSys_Paper, g.X2) -
                             TransformXCoord(CoordSys_Frame, CoordSys_Paper, g.X1));
  const double h = std::fabs(TransformYCoord(CoordSys_Frame, CoordSys_Paper, g.Y2) -
                             TransformYCoord(CoordSys_Frame, CoordSys_Paper, g.Y1));
  EXPECT_NEAR(w / (x.RangeMax - x.RangeMin), h / (y.RangeMax - y.RangeMin), 1e-9);
  rendertest::ExpectPicture(*Surface, "first-redraw-2d-cone.png");
}

// A box of 20 x 20 x 10 points, 19 by 19 by 9 units.
std::string Box() {
  std::string data = "VARIABLES = X Y Z\nZONE I=20, J=20, K=10, F=POINT\n";
  for (int k = 0; k < 10; k++)
    for (int j = 0; j < 20; j++)
      for (int i = 0; i < 20; i++)
        data += std::to_string(i) + " " + std::to_string(j) + " " + std::to_string(k) + "\n";
  return data;
}

TEST_F(FirstRedrawPictureTest, ThreeDBoxLiesInsideItsAxisBoxInsideTheFrame) {
  RunAndRedraw("box.dat", Box(),
               "#!MC 750\n$!READDATASET '\"box.dat\"'\n$!FRAMEMODE = THREED\n"
               "$!FIELDLAYERS SHOWMESH = NO\n$!FIELDLAYERS SHOWSHADE = YES\n"
               "$!FIELD [1] SHADE{COLOR = CYAN}\n");
  // The axis box holds the data, and every corner of it projects into the
  // frame.
  const AxisBlock_s &axes = CurFrame->ThreeDAxes;
  EXPECT_LE(axes.XDetail[0].RangeMin, 0.0);
  EXPECT_GE(axes.XDetail[0].RangeMax, 19.0);
  EXPECT_LE(axes.ZDetail.RangeMin, 0.0);
  EXPECT_GE(axes.ZDetail.RangeMax, 9.0);
  double fx1, fy1, fx2, fy2;
  FrameOnScreen(&fx1, &fy1, &fx2, &fy2);
  ComputeViewRotationMatrix();
  for (int corner = 0; corner < 8; corner++) {
    double x = corner & 1 ? axes.XDetail[0].RangeMax : axes.XDetail[0].RangeMin;
    double y = corner & 2 ? axes.YDetail[0].RangeMax : axes.YDetail[0].RangeMin;
    double z = corner & 4 ? axes.ZDetail.RangeMax : axes.ZDetail.RangeMin;
    TransformXYZToEye(&x, &y, &z, true, CurFrame->GlobalThreeD.DrawInPerspective);
    const double sx = TransformXCoord(CoordSys_Grid, CoordSys_Screen, x);
    const double sy = TransformYCoord(CoordSys_Grid, CoordSys_Screen, y);
    EXPECT_TRUE(sx > fx1 && sx < fx2 && sy > fy1 && sy < fy2)
        << "corner " << corner << " at " << sx << ", " << sy << " outside the frame " << fx1 << ", "
        << fy1 << " - " << fx2 << ", " << fy2;
  }
  rendertest::ExpectPicture(*Surface, "first-redraw-3d-box.png");
}

// A whirl of vectors around the middle of an 11 x 11 grid.
std::string Whirl() {
  std::string data = "VARIABLES = X Y U V\nZONE I=11, J=11, F=POINT\n";
  for (int j = 0; j <= 10; j++)
    for (int i = 0; i <= 10; i++)
      data += std::to_string(i) + " " + std::to_string(j) + " " + std::to_string(5 - j) + " " +
              std::to_string(i - 5) + "\n";
  return data;
}

// Pixels are COLORREF values: red in the low byte.
int R(uint32_t C) {
  return int(C & 0xFF);
}
int G(uint32_t C) {
  return int(C >> 8 & 0xFF);
}
int B(uint32_t C) {
  return int(C >> 16 & 0xFF);
}
bool IsRed(uint32_t C) {
  return R(C) >= 160 && G(C) < 64 && B(C) < 64;
}
bool IsBlue(uint32_t C) {
  return B(C) >= 160 && R(C) < 64 && G(C) < 64;
}
bool IsBlack(uint32_t C) {
  return R(C) < 40 && G(C) < 40 && B(C) < 40;
}

TEST_F(FirstRedrawPictureTest, ReferenceVectorFilledArrowheadAndTextBoxMargin) {
  RunAndRedraw("whirl.dat", Whirl(),
               "#!MC 750\n$!READDATASET '\"whirl.dat\"'\n$!FRAMEMODE = TWOD\n"
               "$!GLOBALTWODVECTOR UVAR = 3\n$!GLOBALTWODVECTOR VVAR = 4\n"
               "$!FIELDLAYERS SHOWMESH = NO\n$!FIELDLAYERS SHOWVECTOR = YES\n"
               "$!GLOBALTWODVECTOR RELATIVELENGTH = 0.1\n"
               "$!GLOBALTWODVECTOR REFVECTOR{SHOW = YES COLOR = RED MAGNITUDE = 20}\n"
               "$!GLOBALTWODVECTOR REFVECTOR{XYPOS{X = 30 Y = 8}}\n"
               "$!ATTACHGEOM POSITIONCOORDSYS = FRAME XYZPOS { X = 60 Y = 8 } COLOR = BLUE\n"
               "  ARROWHEADSTYLE = FILLED ARROWHEADATTACHMENT = ATEND ARROWHEADSIZE = 8\n"
               "  ARROWHEADANGLE = 20\nRAWDATA\n1\n2\n0 0\n30 0\n"
               "$!ATTACHTEXT XYPOS { X = 10 Y = 94 } TEXTSHAPE { SIZEUNITS = FRAME HEIGHT = 5 }\n"
               "  BOX { BOXTYPE = HOLLOW MARGIN = 60 COLOR = RED }\n  TEXT = 'Whirl'\n");
  rendertest::ExpectPicture(*Surface, "vectors-arrowhead-text-box.png");
  auto pixel = [this](int X, int Y) { return Surface->Pixels()[size_t(Y * Width + X)] & 0xFFFFFF; };
  auto count = [&](bool (*Is)(uint32_t), int X1, int Y1, int X2, int Y2) {
    long n = 0;
    for (int y = Y1; y <= Y2; y++)
      for (int x = X1; x <= X2; x++)
        n += Is(pixel(x, y));
    return n;
  };
  double fx1, fy1, fx2, fy2;
  FrameOnScreen(&fx1, &fy1, &fx2, &fy2);
  auto sx = [&](double F) { return int(fx1 + F * (fx2 - fx1)); };
  auto sy = [&](double F) { return int(fy2 - F * (fy2 - fy1)); };
  // The reference vector starts at 30 %, 8 % of the frame and points right.
  EXPECT_GT(count(IsRed, sx(0.30), sy(0.08) - 3, sx(0.30) + 40, sy(0.08) + 3), 10);
  // The arrowhead at 90 %, 8 % is a filled triangle, not two strokes: its
  // bounding box (8 % of the frame long, 20 degrees either side) is more
  // than a third filled.
  const int tip = sx(0.90), len = int(0.08 * (fy2 - fy1)), half = int(len * std::tan(0.35));
  const long head = count(IsBlue, tip - len, sy(0.08) - half, tip, sy(0.08) + half);
  EXPECT_GT(head, len * 2 * half / 3) << "blue pixels in the head's box: " << head;
  // The box stands off the text by 60 % of the text height on the left:
  // along the middle of the text, from the box's left edge to the first ink.
  const double textHeight = 0.05 * (fy2 - fy1);
  const int middle = sy(0.94) - int(0.34 * textHeight);
  int boxLeft = -1, inkLeft = -1;
  for (int x = sx(0.0) + 2; x < sx(0.5) && inkLeft < 0; x++) {
    if (boxLeft < 0 && IsRed(pixel(x, middle)))
      boxLeft = x;
    else if (boxLeft >= 0 && x > boxLeft + 1 && IsBlack(pixel(x, middle)))
      inkLeft = x;
  }
  ASSERT_GE(boxLeft, 0);
  EXPECT_GE(inkLeft - boxLeft, int(0.5 * textHeight)) << boxLeft << " " << inkLeft;
}

// Greek and Math characters share one stroke font, Greek in its lower half
// and Math in its upper half: each draws its own glyphs.
TEST_F(FirstRedrawPictureTest, GreekAndMathCharactersDrawTheirOwnGlyphs) {
  RunAndRedraw("none.dat", "",
               "#!MC 750\n"
               "$!ATTACHTEXT XYPOS { X = 5 Y = 70 } TEXTSHAPE { SIZEUNITS = FRAME HEIGHT = 12 }\n"
               "  TEXT = 'ab `a`b`g ~a~b~c~d'\n"
               "$!ATTACHTEXT XYPOS { X = 5 Y = 30 } TEXTSHAPE { SIZEUNITS = FRAME HEIGHT = 12 }\n"
               "  TEXT = '~0~1~2~3~4~5'\n");
  rendertest::ExpectPicture(*Surface, "greek-and-math-text.png");
}

} // namespace
