// XOR outlines of the mouse drags, mouse-to-coordinate conversion and
// snapping.
#include "engine/interact/RubberBand.h"

#include "engine/framecore/FrameCore.h"
#include "engine/framedraw/FrameDrawServices.h"
#include "engine/frame/PaperView.h"
#include "engine/frame/Transform.h"
#include "engine/workarea/WorkAreaDrawing.h"
#include "engine/graphics/ColorTables.h"
#include "engine/graphics/GraphicsLayer.h"
#include "engine/gui/Updaters.h"
#include "engine/interact/MouseState.h"
#include "engine/interact/Probe.h"
#include "engine/settings/StyleCore.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int32_t FeedbackColorSlot = 19;
constexpr int32_t LinePenMap = 16;
constexpr int32_t CoordScale_Log = 1;

// Any axis letter other than 'X' is taken as Y.
double ToSystem(char Axis, CoordSys_e From, CoordSys_e To, double V) {
  return Axis == 'X' ? TransformXCoord(From, To, V) : TransformYCoord(From, To, V);
}

double RulerSpacing() {
  return GetRulerSpacingInches(GlobalStyle.Paper.RulerSpacing);
}

// The grid of the current frame's axis, or of the paper ruler.
SnapGrid_s GridOf(char Axis, CoordSys_e System) {
  if (System == CoordSys_Paper)
    return {RulerSpacing(), 0.0, false};
  const AxisDetail_s *a = GetAxisRecord(Axis, Axis == 'X' ? CurrentXAxis : CurrentYAxis);
  // The default grid has spacing 0, which SnapLinear refuses, so a missing axis means no snapping.
  if (!a)
    return {};
  return {a->GrSpacing, a->GrAnchor, a->CoordScale == CoordScale_Log};
}

// The grid lines are counted from the anchor, not walked to: a grid of 0.2
// at 4.5 million lies 22.5 million spacings out. Nothing snaps where the
// grid cannot be told apart in doubles (two neighbouring lines the same
// value, or more spacings from the anchor than a double counts exactly).
Boolean_t SnapLinear(const SnapGrid_s &G, double E, double L, double H, double *S) {
  const double r = G.Spacing;
  // The tests are written as negations so that a NaN spacing or range fails them too. A spacing
  // wider than the range is refused because the range might then hold no line.
  if (!(r > 0.0) || !(r <= H - L) || !std::isfinite(E) || !std::isfinite(G.Anchor))
    return false;
  // With spacing 0.25, anchor 0 and E 0.6, n is 2, so t is 0.5 and u 0.75; E lies 0.1 from t and
  // 0.15 from u, and 0.5 is taken.
  const double n = std::floor((E - G.Anchor) / r);
  if (!(std::fabs(n) < 9007199254740992.0)) // 2^53
    return false;
  // t the line at or below E, u the next one up; the product rounds, so
  // each may sit a line off.
  double t = G.Anchor + n * r;
  if (t > E)
    t -= r;
  double u = t + r;
  // When the spacing is below the resolution of doubles at t, adding or subtracting it gives t
  // back, and the lines cannot be told apart.
  if (!(u > t) || !(t - r < t))
    return false;
  if (u <= E)
    t = u, u = t + r;
  // Both candidates within L..H (E may lie outside); a line that misses
  // an end only by the rounding of its product is on it.
  const double slack = 1e-9 * r;
  // E may lie above the range. With lines every 3 from 0, a range of 0 to 10 and E 12, u starts at
  // 15 and is brought down to 9, with t at 6; the choice below then takes 9. The one-line
  // corrections make up for rounding in the division.
  if (u > H + slack) {
    u = G.Anchor + std::floor((H - G.Anchor) / r) * r;
    if (u > H + slack)
      u -= r;
    else if (u + r <= H + slack)
      u += r;
    t = u - r;
  }
  // The mirror case at the low end: for the same lines and E -4, t goes from -6 to 0 and u becomes
  // 3, so 0 is taken.
  if (t < L - slack) {
    t = G.Anchor + std::ceil((L - G.Anchor) / r) * r;
    if (t < L - slack)
      t += r;
    else if (t - r >= L - slack)
      t -= r;
    u = t + r;
  }
  *S = E - t > u - E ? u : t;
  return true;
}

// Candidate I of a log grid starting at 10^K: (I mod 9 + 1) 10^(K + I div 9).
double LogCandidate(int32_t K, int32_t I) {
  const int32_t decade = I >= 0 ? I / 9 : -((-I + 8) / 9);
  const int32_t m = I - 9 * decade + 1;
  return m * std::pow(10.0, K + decade);
}

Boolean_t SnapLog(double E, double L, double H, double *S) {
  if (!(L > 0.0) || !std::isfinite(E))
    return false;
  // For L = 2, log10 gives 0.301, the sum 0.8 truncates to 0 and k is -1, so the walk starts at
  // 0.1. With E 25 and H 100 it stops at u = 30 with t = 20. Distances are compared linearly, not
  // as logarithms, so this is a tie and 20 is taken.
  const int32_t k = static_cast<int32_t>(std::log10(L) + 0.499) - 1;
  // A bounded walk: 9 candidates a decade over the double range.
  constexpr int32_t Limit = 9 * 700;
  int32_t i = 0;
  while (LogCandidate(k, i) < E && i < Limit)
    i++;
  double u = LogCandidate(k, i), t = i > 0 ? LogCandidate(k, i - 1) : u;
  // Going back down may take i below 0, into the decades before the start; LogCandidate handles
  // that.
  while (u > H && i > -Limit) {
    i--;
    u = t;
    t = LogCandidate(k, i - 1);
  }
  // The highest line not above H is already below L, so the range holds none, as with 2.2 to 2.8.
  if (u < L)
    return false;
  // The lower candidate is out of range, so both become the upper one and the choice below cannot
  // pick it.
  if (t < L)
    t = u;
  *S = E - t > u - E ? u : t;
  return true;
}

void LineBetween(double X1, double Y1, double X2, double Y2) {
  GrMoveTo(X1, Y1);
  GrLineTo(X2, Y2);
}

// A closed rectangle path: every corner is the start of one line and the
// excluded end of another, so XOR marks it once.
void RectPath(double X1, double Y1, double X2, double Y2) {
  GrMoveTo(X1, Y1);
  GrLineTo(X2, Y1);
  GrLineTo(X2, Y2);
  GrLineTo(X1, Y2);
  GrLineTo(X1, Y1);
}

void ScreenRect(double X1, double Y1, double X2, double Y2) {
  BeginXorFeedback(false);
  RectPath(X1, Y1, X2, Y2);
  EndXorFeedback();
}

// BeginXorFeedback falls back to the whole work area when this is false.
Boolean_t HasGridArea() {
  return CurFrame && CurFrame->DataSet;
}

} // namespace

void UpdateXorOutline(MouseEvent_t *Event, XorOutline_pf Outline, int32_t Mode) {
  MouseInteractionState_s &s = MouseInteractionState;
  if (s.OutlineShown) {
    // Only the position is put back to that of the last drawing. Whatever else the outline reads,
    // from the event or from shared state, must give the same picture as then, or the second XOR
    // leaves traces.
    MouseEvent_t shown = *Event;
    shown.X = Event->PrevX;
    shown.Y = Event->PrevY;
    Outline(shown, 2);
    s.OutlineShown = false;
  }
  if (Mode != 1)
    return;
  Outline(*Event, 1);
  s.OutlineShown = true;
  // Remembered after drawing, because the next call erases at this position.
  Event->PrevX = Event->X;
  Event->PrevY = Event->Y;
}

void ForgetXorOutline() {
  // After a redraw the outline is gone from the screen, and XORing it once more would draw it
  // instead of erasing it.
  MouseInteractionState.OutlineShown = false;
}

MouseEvent_t ApplyDragConstraint(const MouseEvent_t &Event) {
  MouseEvent_t e = Event;
  if (MouseInteractionState.DragConstraint == DragConstraint_Vertical)
    e.X = e.StartX;
  else if (MouseInteractionState.DragConstraint == DragConstraint_Horizontal)
    e.Y = e.StartY;
  return e;
}

void BeginXorFeedback(Boolean_t GridArea) {
  BeginOverlayDrawing(true);
  // The attributes are saved before pen mode, colour, line style and clip are changed. Each call
  // needs its EndXorFeedback, which undoes the steps in reverse order.
  SaveGraphicsAttributes();
  GrSetPenMode(2);
  GrSetColor(ColorIndex_t(BasicColorBase + FeedbackColorSlot), LinePenMap, false);
  GrSetLineStyle(1.0, 0, 0.0, 2, 0);
  if (GridArea && HasGridArea())
    FrameDrawServices().ClipToGridArea(false, CoordSys_Screen, 0.0);
  else
    GrSetClipRect(0, 0, WorkAreaMetrics.Width, WorkAreaMetrics.Height, true);
}

void EndXorFeedback() {
  GrSetPenMode(0);
  RestoreGraphicsAttributes();
  EndOverlayDrawing(true);
}

Boolean_t SnappingOn() {
  const GlobalFrameStyle_s &g = GlobalStyle.GlobalFrame;
  return (PaperSnapAllowed() && g.SnapToPaper) || (FrameSnapAllowed() && g.SnapToGrid);
}

Boolean_t SnapValueToGrid(const SnapGrid_s &Grid, double E, double Low, double High,
                          double *Snapped) {
  return Grid.Log ? SnapLog(E, Low, High, Snapped) : SnapLinear(Grid, E, Low, High, Snapped);
}

double SnapOffset(char Axis, double A, double X, double Low, double High, CoordSys_e CoordSys) {
  double d = X;
  if (SnappingOn()) {
    // SnapToPaper takes precedence when both snap settings are on. The snapping is done in the
    // system of the grid, where its spacing and anchor hold, and the result is converted back.
    const CoordSys_e snapSys = GlobalStyle.GlobalFrame.SnapToPaper ? CoordSys_Paper : CoordSys_Grid;
    const double a = ToSystem(Axis, CoordSys, snapSys, A);
    const double e = ToSystem(Axis, CoordSys, snapSys, A + X);
    double l = ToSystem(Axis, CoordSys, snapSys, Low);
    double h = ToSystem(Axis, CoordSys, snapSys, High);
    // The conversion may reverse the direction of the axis, and the snap functions need the lower
    // end first.
    if (l > h)
      std::swap(l, h);
    double s = 0.0;
    // Returning 0 rather than X leaves A where it is when no grid line can be used.
    if (!SnapValueToGrid(GridOf(Axis, snapSys), e, l, h, &s))
      return 0.0;
    // Two positions are converted and subtracted, since converting the displacement itself would
    // bring in the offset between the systems.
    d = ToSystem(Axis, snapSys, CoordSys, s) - ToSystem(Axis, snapSys, CoordSys, a);
  }
  // The limit is tested on the unsnapped target: A 9, X 3 and High 10 give 1. X = 0 falls into the
  // second test, so a position below Low is lifted to it.
  if (X > 0.0 && A + X > High)
    d = High - A;
  else if (X <= 0.0 && A + X < Low)
    d = Low - A;
  return d;
}

void SnapRect(Rect_s *Rect, CoordSys_e CoordSys, double XLow, double XHigh, double YLow,
              double YHigh) {
  // With X = 0 each side snaps from its own position, so the rectangle can change its size.
  Rect->X1 += SnapOffset('X', Rect->X1, 0.0, XLow, XHigh, CoordSys);
  Rect->Y1 += SnapOffset('Y', Rect->Y1, 0.0, YLow, YHigh, CoordSys);
  Rect->X2 += SnapOffset('X', Rect->X2, 0.0, XLow, XHigh, CoordSys);
  Rect->Y2 += SnapOffset('Y', Rect->Y2, 0.0, YLow, YHigh, CoordSys);
}

void MouseToCoordSys(double XPixel, double YPixel, Boolean_t Ctrl, CoordSys_e CoordSys,
                     double *X, double *Y) {
  *X = TransformXCoord(CoordSys_Screen, CoordSys, XPixel);
  *Y = TransformYCoord(CoordSys_Screen, CoordSys, YPixel);
  if (Ctrl && CoordSys == CoordSys_Grid && CurFrame && CurFrame->FrameMode != Frame_Sketch) {
    double nx = 0.0, ny = 0.0;
    int32_t zone = 0, index = 0;
    Boolean_t inCell = false;
    if (SnapToNearestDataPoint(int32_t(std::lround(XPixel)), int32_t(std::lround(YPixel)),
                               CoordSys, &nx, &ny, &zone, &index, &inCell)) {
      *X = nx;
      *Y = ny;
    }
    // With Ctrl the grid is left out even if no data point was found; the plain mouse position
    // stays.
    return;
  }
  if (!SnappingOn())
    return;
  double x1 = 0.0, x2 = 0.0, y1 = 0.0, y2 = 0.0;
  switch (CoordSys) {
  case CoordSys_Grid: {
    const AxisDetail_s *ax = GetAxisRecord('X', CurrentXAxis);
    const AxisDetail_s *ay = GetAxisRecord('Y', CurrentYAxis);
    if (!ax || !ay)
      return;
    x1 = ax->RangeMin, x2 = ax->RangeMax, y1 = ay->RangeMin, y2 = ay->RangeMax;
    break;
  }
  case CoordSys_Frame:
  // Frame coordinates run from 0 to 1 in both directions, with x1 and y1 left at 0.
  case CoordSys_FrameOffset:
    x2 = y2 = 1.0;
    break;
  case CoordSys_Paper:
    if (!GetPaperDimensions(GlobalStyle.Paper, &x2, &y2))
      return;
    break;
  // Other coordinate systems have no range to snap within, so the position stays as converted.
  default:
    return;
  }
  *X += SnapOffset('X', *X, 0.0, x1, x2, CoordSys);
  *Y += SnapOffset('Y', *Y, 0.0, y1, y2, CoordSys);
}

void DrawDiamondMarker(double X, double Y, double HalfHeight) {
  const double aspect = PixelAspect();
  // Dividing by the pixel aspect makes the diamond look as wide as it is high: half height 6 at
  // aspect 1.5 gives half width 4.
  const double w = aspect > 0.0 ? HalfHeight / aspect : HalfHeight;
  GrSetLineStyle(1.0, 0, 0.0, 2, 0);
  GrMoveTo(X - w, Y);
  GrLineTo(X, Y + HalfHeight);
  GrLineTo(X + w, Y);
  GrLineTo(X, Y - HalfHeight);
  GrLineTo(X - w, Y);
}

void CircleRadiusFromPoint(double CentreX, double CentreY, double XPixel, double YPixel,
                           double *Radius) {
  const double x = TransformXCoord(CoordSys_Screen, CoordSys_Grid, XPixel);
  const double y = TransformYCoord(CoordSys_Screen, CoordSys_Grid, YPixel);
  *Radius = std::hypot(x - CentreX, y - CentreY);
  const AxisDetail_s *ax = GetAxisRecord('X', CurrentXAxis);
  // The rightmost point of the circle is what snaps, and the radius takes up the shift: centre 1,
  // radius 3.3 and lines every 0.5 move 4.3 to 4.5, giving 3.5. The upper limit lies one axis
  // length beyond the axis end, 20 for a range of 0 to 10.
  if (ax && FrameSnapAllowed() && GlobalStyle.GlobalFrame.SnapToGrid)
    *Radius += SnapOffset('X', CentreX + *Radius, 0.0, CentreX, 2.0 * ax->RangeMax - ax->RangeMin,
                          CoordSys_Grid);
}

void RegionOutline(const MouseEvent_t &Event, int32_t) {
  ScreenRect(Event.StartX, Event.StartY, Event.X, Event.Y);
}

void ZoomBoxOutline(const MouseEvent_t &Event, int32_t) {
  // This holds for erasing too, so a caller must erase the box before it clears SegmentInProgress.
  if (!MouseInteractionState.SegmentInProgress)
    return;
  double x1, y1, x2, y2;
  // The corners go to grid coordinates and back to pixels so that the box shows the snapped
  // rectangle rather than the raw mouse positions.
  MouseToCoordSys(Event.StartX, Event.StartY, false, CoordSys_Grid, &x1, &y1);
  MouseToCoordSys(Event.X, Event.Y, false, CoordSys_Grid, &x2, &y2);
  ScreenRect(TransformXCoord(CoordSys_Grid, CoordSys_Screen, x1),
             TransformYCoord(CoordSys_Grid, CoordSys_Screen, y1),
             TransformXCoord(CoordSys_Grid, CoordSys_Screen, x2),
             TransformYCoord(CoordSys_Grid, CoordSys_Screen, y2));
}

Rect_s FrameDragRect(const MouseEvent_t &Event) {
  Rect_s r = {TransformXCoord(CoordSys_Screen, CoordSys_Paper, Event.StartX),
              TransformYCoord(CoordSys_Screen, CoordSys_Paper, Event.StartY),
              TransformXCoord(CoordSys_Screen, CoordSys_Paper, Event.X),
              TransformYCoord(CoordSys_Screen, CoordSys_Paper, Event.Y)};
  double w = 0.0, h = 0.0;
  GetPaperDimensions(GlobalStyle.Paper, &w, &h);
  const double margin = 10.0 * RulerSpacing();
  SnapRect(&r, CoordSys_Paper, -margin, w + margin, -margin, h + margin);
  // Ordered after snapping, since a drag may run left or down and the corners must keep their own
  // positions until then.
  if (r.X1 > r.X2)
    std::swap(r.X1, r.X2);
  if (r.Y1 > r.Y2)
    std::swap(r.Y1, r.Y2);
  return r;
}

void FrameOutline(const MouseEvent_t &Event, int32_t) {
  const Rect_s r = FrameDragRect(Event);
  ScreenRect(TransformXCoord(CoordSys_Paper, CoordSys_Screen, r.X1),
             TransformYCoord(CoordSys_Paper, CoordSys_Screen, r.Y1),
             TransformXCoord(CoordSys_Paper, CoordSys_Screen, r.X2),
             TransformYCoord(CoordSys_Paper, CoordSys_Screen, r.Y2));
}

void RakeOutline(const MouseEvent_t &Event, int32_t) {
  double x1, y1, x2, y2;
  // The start corner uses the Ctrl state stored at the press, the end the current one, so either
  // end can go to a data point by itself.
  MouseToCoordSys(Event.StartX, Event.StartY, Event.StartCtrl, CoordSys_Grid, &x1, &y1);
  MouseToCoordSys(Event.X, Event.Y, Event.Ctrl, CoordSys_Grid, &x2, &y2);
  BeginXorFeedback(true);
  LineBetween(TransformXCoord(CoordSys_Grid, CoordSys_Screen, x1),
              TransformYCoord(CoordSys_Grid, CoordSys_Screen, y1),
              TransformXCoord(CoordSys_Grid, CoordSys_Screen, x2),
              TransformYCoord(CoordSys_Grid, CoordSys_Screen, y2));
  EndXorFeedback();
}

void CircleZoneOutline(const MouseEvent_t &Event, int32_t) {
  if (!MouseInteractionState.SegmentInProgress)
    return;
  const double cx = TransformXCoord(CoordSys_Screen, CoordSys_Grid, Event.StartX);
  const double cy = TransformYCoord(CoordSys_Screen, CoordSys_Grid, Event.StartY);
  double radius = 0.0;
  CircleRadiusFromPoint(cx, cy, Event.X, Event.Y, &radius);
  // One grid radius becomes two pixel radii because the axes can differ in scale; the sign goes,
  // as a screen axis may run against the grid axis.
  const double rx = radius * std::fabs(GetXScaleFactor(CoordSys_Grid, CoordSys_Screen));
  const double ry = radius * std::fabs(GetYScaleFactor(CoordSys_Grid, CoordSys_Screen));
  BeginXorFeedback(true);
  const ColorIndex_t color = ColorIndex_t(BasicColorBase + FeedbackColorSlot);
  GrDrawEllipse(TransformXCoord(CoordSys_Grid, CoordSys_Screen, cx),
                TransformYCoord(CoordSys_Grid, CoordSys_Screen, cy), rx, ry, 0, 37, true, color,
                false, color, false);
  EndXorFeedback();
}
