// Vector arrows and arrowheads (see Vectors.h).
#include "engine/render/Vectors.h"

#include "engine/data/PlotClip.h"
#include "engine/frame/Transform.h"
#include "engine/framecore/FrameCore.h"
#include "engine/geom/Geometry.h"
#include "engine/graphics/ColorTables.h"
#include "engine/graphics/GraphicsLayer.h"
#include "engine/render/PlotColors.h"
#include "engine/render/PlotDrawing.h"
#include "engine/view/ThreeDView.h"
#include "engine/view/ViewOps.h"

#include <cmath>

namespace {

// Lays out and draws a vector arrow, and computes a relative length that suits the current view.
// DrawVectorArrow builds the two ends in drawing units, either through GridEnds or directly from
// centimetres on paper, then applies the offset, the length rules and the placement by type before
// it draws the shaft and calls DrawArrowhead. Drawing Y runs downward and X and Y units can
// differ, so lengths and angles are taken after X is multiplied by the aspect. The style, view and
// clip limits come from the current frame and shared view state.
constexpr double InchesPerCm = 0.3937007874015748;

struct Ends_s {
  double TailX, TailY, TipX, TipY;
};

double Aspect() {
  // A ratio that is not positive counts as 1, because the callers divide by this value.
  return AspectRatio > 0.0 ? AspectRatio : 1.0;
}

double VectorFrameScaleY() {
  return GetYScaleFactor(CoordSys_Frame, DrawingCoordSys());
}

// Drawing units per inch of paper.
double DrawingUnitsPerInch() {
  return std::fabs(GetYScaleFactor(CoordSys_Paper, DrawingCoordSys()));
}

Boolean_t Is3D() {
  return CurFrame && CurFrame->FrameMode == Frame_ThreeD;
}

Boolean_t AxisReversed(char Letter) {
  const AxisDetail_s *axis = GetAxisRecord(Letter, Letter == 'X' ? CurrentXAxis : CurrentYAxis);
  return axis && axis->IsReversed;
}

// Plot units (in 3D the point as the view draws it) to drawing units.
void PlotPoint(double X, double Y, double *DX, double *DY) {
  PlotToDrawing(X, Y, DX, DY);
}

Boolean_t InClipLimits(double X, double Y) {
  return X >= ClipLimits.XMin && X <= ClipLimits.XMax && Y >= ClipLimits.YMin &&
         Y <= ClipLimits.YMax;
}

// The ends of an arrow in grid units, placed by its type; FALSE when
// neither end lies inside the clip limits. In 3D the point comes as the
// view draws it and the arrow in eye space: the arrow is laid out in eye
// space and both ends go through the view's perspective.
Boolean_t GridEnds(const VectorArrow_s &A, double DU, double DV, double DW, Ends_s *E) {
  double x = A.X, y = A.Y;
  if (Is3D())
    ViewToEye(&x, &y, A.Z);
  // The shift by type is made before the perspective, which does not keep distances. For X = 10
  // and DU = 4 the ends are 10 and 14 by default, 6 and 10 for HeadAtPoint, 8 and 12 for
  // MidAtPoint.
  double tail[3] = {x, y, A.Z}, tip[3] = {x + DU, y + DV, A.Z + DW};
  const double d[3] = {DU, DV, DW};
  for (int c = 0; c < 3; ++c) {
    if (A.VectorType == VectorType_HeadAtPoint) {
      tail[c] -= d[c];
      tip[c] -= d[c];
    } else if (A.VectorType == VectorType_MidAtPoint) {
      tail[c] -= d[c] / 2;
      tip[c] -= d[c] / 2;
    }
  }
  if (Is3D()) {
    EyeToView(&tail[0], &tail[1], tail[2]);
    EyeToView(&tip[0], &tip[1], tip[2]);
  }
  if (!InClipLimits(tail[0], tail[1]) && !InClipLimits(tip[0], tip[1]))
    return false;
  PlotToDrawing(tail[0], tail[1], &E->TailX, &E->TailY);
  PlotToDrawing(tip[0], tip[1], &E->TipX, &E->TipY);
  return true;
}

// Moves the arrow back along itself by its type (uniform arrows and
// arrows in centimetres are placed after they have their length).
void PlaceByType(int32_t VectorType, Ends_s *E) {
  double f = VectorType == VectorType_HeadAtPoint  ? 1.0
             : VectorType == VectorType_MidAtPoint ? 0.5
                                                   : 0.0;
  // With the tail at 10 and the tip at 30, HeadAtPoint moves them to -10 and 10, and MidAtPoint to
  // 0 and 20.
  const double dx = (E->TipX - E->TailX) * f, dy = (E->TipY - E->TailY) * f;
  E->TailX -= dx, E->TipX -= dx;
  E->TailY -= dy, E->TipY -= dy;
}

Boolean_t WithinDeviceRange(const Ends_s &E) {
  // The negated test also rejects NaN coordinates.
  for (double v : {E.TailX, E.TailY, E.TipX, E.TipY})
    if (!(v >= -MaxArrowCoord && v <= MaxArrowCoord))
      return false;
  return true;
}

} // namespace

void DrawArrowhead(double TipX, double TipY, double Direction, double HalfAngle, double Size,
                   ColorIndex_t Colour, int32_t Style, const ArrowClipBox_s *ClipBox) {
  const double aspect = Aspect();
  // The barbs lie on the side Direction points to, so a caller passes the direction from the tip
  // back along the shaft. X is divided by the aspect to keep the head's shape, and Y is subtracted
  // because angles are measured with Y up.
  const double b1x = TipX + Size * std::cos(Direction - HalfAngle) / aspect;
  const double b1y = TipY - Size * std::sin(Direction - HalfAngle);
  const double b2x = TipX + Size * std::cos(Direction + HalfAngle) / aspect;
  const double b2y = TipY - Size * std::sin(Direction + HalfAngle);
  if (ClipBox) {
    auto inside = [&](double X, double Y) {
      return X >= ClipBox->X1 && X <= ClipBox->X2 && Y >= ClipBox->Y1 && Y <= ClipBox->Y2;
    };
    if (!inside(TipX, TipY) && !inside(b1x, b1y) && !inside(b2x, b2y))
      return;
  }
  if (Style == Arrowhead_Plain) {
    GrSetColor(Colour, 0, false);
    GrMoveTo(b1x, b1y);
    GrLineTo(TipX, TipY);
    GrLineTo(b2x, b2y);
    return;
  }
  // A head that is neither plain nor filled is painted in the plot background colour, which covers
  // what lies under it, and outlined in Colour.
  const ColorIndex_t fill =
      Style == Arrowhead_Filled
          ? Colour
          : static_cast<ColorIndex_t>(BasicColorBase + PlotBackgroundBasicColor());
  GrBeginPolygon();
  GrAddPolygonPoint(b1x, b1y);
  GrAddPolygonPoint(TipX, TipY);
  GrAddPolygonPoint(b2x, b2y);
  GrAddPolygonPoint(b1x, b1y);
  GrEndPolygon(true, fill, true, Colour, fill == Colour);
}

void DrawVectorArrow(const VectorArrow_s &A) {
  if (!CurFrame)
    return;
  const Boolean_t is3D = Is3D();
  const GlobalVector_s &style = is3D ? CurFrame->GlobalThreeDVector : CurFrame->GlobalTwoDVector;
  const double lengthInUse = style.UseRelative ? style.RelativeLength : style.UniformLength;
  if ((A.U == 0.0 && A.V == 0.0 && (!is3D || A.W == 0.0)) || lengthInUse == 0.0)
    return;
  const Boolean_t relative = style.UseRelative;
  // A uniform arrow in 3D is also scaled by RelativeLength, since perspective makes its direction
  // on screen depend on how far the tip reaches. A zero there falls back to 1 so that a direction
  // remains.
  const double m = (relative || is3D) && style.RelativeLength != 0.0 ? style.RelativeLength : 1.0;
  const double du = m * A.U, dv = m * A.V, dw = is3D ? m * A.W : 0.0;
  Ends_s e{};
  const Boolean_t onPaper = relative && !style.RelativeLengthInGridUnits;
  if (onPaper) {
    PlotPoint(A.X, A.Y, &e.TailX, &e.TailY);
    const double perInch = DrawingUnitsPerInch();
    // The scaled components are centimetres here: 2.54 becomes one inch, that is perInch drawing
    // units along Y.
    double ox = du * InchesPerCm * perInch / Aspect(), oy = -dv * InchesPerCm * perInch;
    if (!is3D && AxisReversed('X'))
      ox = -ox;
    if (!is3D && AxisReversed('Y'))
      oy = -oy;
    e.TipX = e.TailX + ox;
    e.TipY = e.TailY + oy;
  } else if (!GridEnds(relative ? A : VectorArrow_s{A.X, A.Y, A.Z}, du, dv, dw, &e)) {
    return;
  }
  if (A.Offset) {
    e.TailX += A.DX, e.TipX += A.DX;
    e.TailY += A.DY, e.TipY += A.DY;
  }
  const double aspect = Aspect();
  // From here dx is in Y-sized units; it is divided by the aspect again whenever an end is set
  // from it.
  double dx = (e.TipX - e.TailX) * aspect, dy = e.TipY - e.TailY;
  double length = std::sqrt(dx * dx + dy * dy);
  if (length <= 0.0 || (relative && length < VectorDrawing.MinDeviceLength))
    return;
  const double direction = SafeAtan2(dx, -dy);
  if (!relative) {
    // Resizes about the tail and keeps the direction: dx = 30, dy = 40 has length 50, and a wanted
    // length of 20 makes them 12 and 16.
    const double wanted = -style.UniformLength * VectorFrameScaleY();
    dx *= wanted / length;
    dy *= wanted / length;
    length = wanted;
    e.TipX = e.TailX + dx / aspect;
    e.TipY = e.TailY + dy;
  }
  // GridEnds has already placed relative arrows in grid units. Uniform arrows were given to it
  // with the default tail placement, so they are shifted only now that their final length is
  // known.
  if (!relative || onPaper)
    PlaceByType(A.VectorType, &e);
  if (!WithinDeviceRange(e) || length <= 0.0)
    return;
  const double head = style.SizeHeadByFraction ? style.HeadSizeAsFraction * length
                                               : -style.HeadSizeInFrameUnits * VectorFrameScaleY();
  // A 2D arrow takes only its colour here and keeps the line style in force.
  if (A.SetStyle) {
    if (is3D) {
      const double scale = std::fabs(VectorFrameScaleY());
      GrSetLineStyle(A.LineThickness * scale, A.LinePattern, A.PatternLength * scale, 0, 0);
    }
    GrSetColor(A.Color, 0, false);
  }
  if (A.VectorType == VectorType_HeadOnly) {
    // The tip goes half the head's depth beyond the point, so the head is centred on it.
    const double s = head * std::cos(style.ArrowheadAngle) * 0.5 / length;
    e.TipX = e.TailX + dx * s / aspect;
    e.TipY = e.TailY + dy * s;
  } else {
    // Other than for plain heads the shaft stops half a head size short of the tip: length 40 with
    // head 10 gives f = 0.875, so 35 units are drawn.
    const double f = A.ArrowheadStyle == Arrowhead_Plain ? 1.0 : 1.0 - head * 0.5 / length;
    GrSetColor(A.Color, 0, false);
    GrMoveTo(e.TailX, e.TailY);
    GrLineTo(e.TailX + (e.TipX - e.TailX) * f, e.TailY + (e.TipY - e.TailY) * f);
  }
  DrawArrowhead(e.TipX, e.TipY, direction + M_PI, style.ArrowheadAngle, head, A.Color,
                A.ArrowheadStyle, nullptr);
}

double ComputeAutoRelativeLength(double Magnitude, Boolean_t InGridUnits, double Fraction) {
  if (std::fabs(Magnitude) < 1e-50)
    return 0.0;
  // The Y range of the view the frame shows: a fit still due (new data or a
  // new frame mode, before the first redraw) is made first, as the redraw
  // would, or the length would follow the axes of the empty frame.
  FitViewIfNeeded();
  // Must follow the fit and precede PlotToDrawing below, which works with the transform set up
  // here.
  SetupFrameTransform();
  double *xMin, *yMin, *xMax, *yMax;
  if (!GetCurFrameAxisRanges(&xMin, &yMin, &xMax, &yMax))
    return 0.0;
  double range = *yMax - *yMin;
  if (!InGridUnits) {
    double x0, y0, x1, y1;
    PlotToDrawing(0.0, *yMax, &x0, &y0);
    PlotToDrawing(0.0, *yMin, &x1, &y1);
    const double perInch = DrawingUnitsPerInch();
    // The Y range becomes centimetres on paper, the unit DrawVectorArrow gives to relative lengths
    // that are not in grid units.
    range = perInch > 0.0 ? (y1 - y0) / perInch * 2.54 : 0.0;
  }
  // With a range of 10, Magnitude 5 and Fraction 0.1 the result is 0.2, so that vector spans 1
  // unit, a tenth of the range.
  return Fraction * std::fabs(range / Magnitude);
}
