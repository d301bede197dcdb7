// The grid-area clip, the probe marker and the vector drawing helpers (see
// PlotDrawing.h).
#include "engine/render/PlotDrawing.h"

#include "engine/frame/Transform.h"

#include "engine/data/FieldView.h"
#include "engine/data/Lock.h"
#include "engine/data/PlotClip.h"
#include "engine/data/ValueLimits.h"
#include "engine/framecore/FrameAxes.h"
#include "engine/framecore/FrameCore.h"
#include "engine/graphics/ColorTables.h"
#include "engine/graphics/GraphicsLayer.h"
#include "engine/render/ThreeDSort.h"
#include "engine/settings/StyleCore.h"

#include <algorithm>
#include <cmath>

namespace {

// The colour index that asks for the colour of each point's contour value.
constexpr ColorIndex_t MultiColorIndex = 255;

// The graphics clip: a rectangle of the frame (frame units) in drawing
// units, widened by Margin on every side.
void ClipToFrameRect(double X1, double Y1, double X2, double Y2, double Margin) {
  double x1, y1, x2, y2;
  PlotDrawServices().FrameToDrawing(X1, Y1, &x1, &y1);
  PlotDrawServices().FrameToDrawing(X2, Y2, &x2, &y2);
  // The transform may reverse the direction of an axis, so the corners are sorted first; otherwise
  // the margin could shrink the rectangle instead of widening it.
  GrSetClipRect(std::min(x1, x2) - Margin, std::min(y1, y2) - Margin, std::max(x1, x2) + Margin,
                std::max(y1, y2) + Margin, true);
}

// With either axis record missing the limits stay as they were, rather than mixing one axis's new
// range with the other's old one.
void SetLimitsFromAxes(const AxisDetail_s *X, const AxisDetail_s *Y) {
  if (X && Y)
    SetClipLimits(X->RangeMin, Y->RangeMin, X->RangeMax, Y->RangeMax);
}

// The clip limits from the plot ranges of the frame's mode.
void SetLimitsFromPlotRanges(const Frame_s &Frame) {
  switch (Frame.FrameMode) {
  case Frame_ThreeD:
    // In 3D the limits are eye X and Y, so a point must go through TransformPointToEye before it
    // is compared with them, as DrawProbeMarker does.
    SetClipLimits(Frame.GlobalThreeD.TransformMin.X, Frame.GlobalThreeD.TransformMin.Y,
                  Frame.GlobalThreeD.TransformMax.X, Frame.GlobalThreeD.TransformMax.Y);
    break;
  case Frame_XY: {
    int32_t xAxis = 0, yAxis = 0;
    PlotDrawServices().GetCurrentXYAxes(&xAxis, &yAxis);
    SetLimitsFromAxes(GetAxisRecord('X', xAxis), GetAxisRecord('Y', yAxis));
    break;
  }
  case Frame_TwoD:
  case Frame_Sketch:
    SetLimitsFromAxes(GetAxisRecord('X', 0), GetAxisRecord('Y', 0));
    break;
  default:
    break;
  }
}

// A point exactly on a limit counts as inside. A NaN fails the comparisons and so counts as
// outside.
Boolean_t InsideClipLimits(double X, double Y) {
  const ClipLimits_s &c = ClipLimits;
  return X >= c.XMin && X <= c.XMax && Y >= c.YMin && Y <= c.YMax;
}

} // namespace

CoordSys_e DrawingCoordSys() {
  return PrintFlag ? CoordSys_Paper : CoordSys_Screen;
}

double ThinLineThickness() {
  return PrintFlag ? 0.0 : 1.0;
}

void ClipToGridArea(Boolean_t UseFrameRect, int32_t CoordSys, double Margin) {
  const Frame_s *frame = CurFrame;
  if (!frame)
    return;
  // CoordSys is read in this branch alone; the grid area branch ignores it, so callers there may
  // pass any value.
  if (UseFrameRect) {
    ClipToFrameRect(0.0, 0.0, 1.0, 1.0, Margin);
    const PlotDrawServices_s &s = PlotDrawServices();
    SetClipLimits(s.TransformCoord('X', CoordSys_Frame, CoordSys, 0.0),
                  s.TransformCoord('Y', CoordSys_Frame, CoordSys, 0.0),
                  s.TransformCoord('X', CoordSys_Frame, CoordSys, 1.0),
                  s.TransformCoord('Y', CoordSys_Frame, CoordSys, 1.0));
    return;
  }
  if (frame->FrameMode == Frame_Empty)
    return;
  const GridArea_s *grid = GetCurrentGridArea();
  if (!grid)
    return;
  ClipToFrameRect(grid->X1, grid->Y1, grid->X2, grid->Y2, Margin);
  SetLimitsFromPlotRanges(*frame);
}

Boolean_t MoveLabelIntoGridArea(double CornerX[4], double CornerY[4], double *X, double *Y) {
  const GridArea_s *grid = CurFrame ? GetCurrentGridArea() : nullptr;
  if (!grid)
    return false;
  const PlotDrawServices_s &s = PlotDrawServices();
  double x1, y1, x2, y2;
  s.FrameToDrawing(grid->X1, grid->Y1, &x1, &y1);
  s.FrameToDrawing(grid->X2, grid->Y2, &x2, &y2);
  // The list form of std::minmax returns copies. The two-argument form would return references,
  // which dangle when bound to temporaries.
  const auto [left, right] = std::minmax({CornerX[0], CornerX[1], CornerX[2], CornerX[3]});
  const auto [top, bottom] = std::minmax({CornerY[0], CornerY[1], CornerY[2], CornerY[3]});
  // Only a block without overlap is refused; touching an edge is enough to be moved. With a grid
  // area from 100 to 400 across, a block from 390 to 430 goes on and one from 401 to 430 does not.
  if (right < std::min(x1, x2) || left > std::max(x1, x2) || bottom < std::min(y1, y2) ||
      top > std::max(y1, y2))
    return false;
  double dx = 0, dy = 0;
  // Clear of the axis lines and border drawn on the grid area's edges.
  OffsetIntoFrameArea(DrawingCoordSys(), CornerX, CornerY, {grid->X1, grid->Y1, grid->X2, grid->Y2},
                      LabelFrameMargin, &dx, &dy);
  // The corners and the draw point take the same shift, so the text keeps its place within its
  // box.
  for (int32_t i = 0; i < 4; i++)
    CornerX[i] += dx, CornerY[i] += dy;
  *X += dx, *Y += dy;
  return true;
}

void LegendShiftIntoFrame(double X1, double X2, double Y1, double Y2, Boolean_t KeepBottom,
                          double *DX, double *DY) {
  const double sx = std::fabs(GetXScaleFactor(CoordSys_Frame, CoordSys_Paper));
  // The margin is a fraction of the frame's height, and mx is the same paper distance as a
  // fraction of its width. With scale factors of 8 across and 4 up, an m of 0.02 gives an mx of
  // 0.01. A zero X factor falls back to m.
  const double m = LabelFrameMargin,
               mx = sx > 0.0 ? m * std::fabs(GetYScaleFactor(CoordSys_Frame, CoordSys_Paper)) / sx
                             : m;
  *DX = ShiftIntoRange(X1, X2, mx, 1.0 - mx);
  *DY = 0.0;
  // The top is tested first, so a box too tall for both margins keeps its top in view. With m at
  // 0.01, a Y2 of 1.05 gives a shift of -0.06.
  if (Y2 > 1.0 - m)
    *DY = 1.0 - m - Y2;
  else if (KeepBottom && Y1 < m)
    *DY = m - Y1;
}

void DrawPlusSymbol(double Size, double X, double Y, ColorIndex_t Color) {
  const PlotDrawServices_s &s = PlotDrawServices();
  // Everything up to EndOverlayDrawing is drawn in the overlay's pen mode, so no return may be
  // added between the two calls.
  s.BeginOverlayDrawing();
  ClipToGridArea(false, CoordSys_Grid, 0.0);
  GrSetLineStyle(1.0, LinePattern_Solid, 0.0, GrAttributes.LineEndStyle,
                 GrAttributes.LineJoinStyle);
  GrSetColor(Color, 0, false);
  // The vertical arm is scaled by the grid's Y to X ratio; a Size of 10 and a ratio of 0.5 give
  // arms of 5 across and 2.5 up.
  const double halfX = Size / 2, halfY = halfX * s.GridYToXRatio();
  GrMoveTo(X - halfX, Y);
  GrLineTo(X + halfX, Y);
  GrMoveTo(X, Y - halfY);
  GrLineTo(X, Y + halfY);
  s.EndOverlayDrawing();
}

void DrawProbeMarker(Boolean_t PlusShape, double Size, Boolean_t Transform3D, double X, double Y,
                     double Z) {
  const Frame_s *frame = CurFrame;
  if (!frame)
    return;
  // ProbeMarkerColor gives a basic colour number, while the drawing calls take an index into the
  // whole colour table, hence the added base.
  const auto color = static_cast<ColorIndex_t>(ProbeMarkerColor() + BasicColorBase);
  double x = X, y = Y;
  if (frame->FrameMode == Frame_ThreeD && Transform3D) {
    double z;
    FieldView().TransformPointToEye(frame, X, Y, Z, &x, &y, &z);
  }
  // This has to come before the test below, which reads the limits it sets. The graphics clip it
  // sets also cuts a symbol that overlaps the grid area's edge.
  ClipToGridArea(false, CoordSys_Grid, 0.0);
  if (!InsideClipLimits(x, y))
    return;
  double dx, dy;
  PlotToDrawing(x, y, &dx, &dy);
  if (PlusShape)
    DrawPlusSymbol(Size, dx, dy, color);
  else
    PlotDrawServices().DrawSymbol(SymbolShape_s{}, dx, dy, Size, 1.0, color);
}

void SetupVectorDrawing() {
  const Frame_s *frame = CurFrame;
  if (!frame)
    return;
  const GlobalVector_s &vector =
      frame->FrameMode == Frame_ThreeD ? frame->GlobalThreeDVector : frame->GlobalTwoDVector;
  const AxisDetail_s *xAxis = GetAxisRecord('X', 0);
  const double range = xAxis ? xAxis->RangeMax - xAxis->RangeMin : 0.0;
  // The head size is a fraction of the X axis range, also in 3D: 0.02 of a range of 50 gives 1
  // plot unit. Without an X axis it is 0.
  VectorDrawing.ArrowheadSize = vector.HeadSizeAsFraction * range;
  VectorDrawing.ArrowheadCos = std::cos(vector.ArrowheadAngle);
  // The view's X extent: the eye-space X extent in 3D, the X axis range
  // elsewhere.
  double from = xAxis ? xAxis->RangeMin : 0.0, to = xAxis ? xAxis->RangeMax : 0.0;
  if (frame->FrameMode == Frame_ThreeD) {
    // The eye extents are read as they stand, so the sort state of this frame must be filled
    // before this call.
    const ThreeDSortState_s &state = ThreeDSortOf(frame);
    from = state.EyeXMin, to = state.EyeXMax;
  }
  double x0, y0, x1, y1;
  // Only the X results are used; the Y of 0 just fills the argument.
  PlotToDrawing(from, 0.0, &x0, &y0);
  PlotToDrawing(to, 0.0, &x1, &y1);
  const double aspect = AspectRatio > 0.0 ? AspectRatio : 1.0;
  // An extent drawn from 100 to 500 with an aspect of 1 and a VectMinLen of 0.01 gives a shortest
  // arrow of 4 drawing units.
  VectorDrawing.MinDeviceLength = std::fabs(x1 - x0) * aspect * GlobalStyle.FrameSetup.VectMinLen;
}

VectorArrowStyle_s ZoneVectorArrowStyle(const FieldAttributes_s &Style) {
  // Thickness and pattern length both go by the frame's Y scale, whose sign is dropped because
  // drawing units may run downward.
  const auto toDrawing = [](double Length) {
    return std::fabs(Length * GetYScaleFactor(CoordSys_Frame, DrawingCoordSys()));
  };
  // The values are matched by position, so they must follow the member order of
  // VectorArrowStyle_s.
  return {Style.Vector.VectorType,  Style.Vector.ArrowheadStyle,
          Style.Vector.IsTangent,   toDrawing(Style.Vector.LineThickness),
          Style.Vector.LinePattern, toDrawing(Style.Vector.PatternLength)};
}

void DrawVectorAtPoint(int32_t Point, ColorIndex_t Color, const VectorArrowStyle_s &Style) {
  const Boolean_t is3D = CurFrame && CurFrame->FrameMode == Frame_ThreeD;
  // Z and W are required in 3D alone, so a 2D zone without them still draws its vectors.
  if (Point < 0 || Point >= CurNumPoints || !CurX || !CurY || !CurU || !CurV ||
      (is3D && (!CurZ || !CurW)))
    return;
  const PlotDrawServices_s &s = PlotDrawServices();
  ColorIndex_t color;
  if (Color == MultiColorIndex) {
    if (!CurContourVar)
      return;
    // The service already returns a full colour index, so BasicColorBase is added only in the
    // other branch.
    color = s.ContourColorOfValue(GetFieldDataValue(CurContourVar, Point));
    if (color == NoColor_C)
      return;
  } else {
    color = static_cast<ColorIndex_t>(Color + BasicColorBase);
  }
  s.DrawVectorArrow(GetFieldDataValue(CurX, Point), GetFieldDataValue(CurY, Point),
                    is3D ? GetFieldDataValue(CurZ, Point) : 0.0, GetFieldDataValue(CurU, Point),
                    GetFieldDataValue(CurV, Point), is3D ? GetFieldDataValue(CurW, Point) : 0.0,
                    color, Style);
}
