// Hit tests: the primitive tests in screen units, one test per kind of
// object, the search for the object under a point and the handle test over
// the pick list.
#include "engine/interact/HitTest.h"

#include "engine/data/DataSet.h"
#include "engine/frame/Annotations.h"
#include "engine/framedraw/AxisDrawing.h"
#include "engine/framecore/FrameCore.h"
#include "engine/frame/FrameStack.h"
#include "engine/framedraw/GeomDrawing.h"
#include "engine/text/TextDrawing.h"
#include "engine/framedraw/ThreeDAxisBox.h"
#include "engine/frame/Transform.h"
#include "engine/geom/Geometry.h"
#include "engine/interact/PickGeometry.h"
#include "engine/interact/Probe.h"
#include "engine/render/AnnotationScope.h"
#include "engine/render/ContourLabels.h"
#include "engine/render/XYCurves.h"
#include "engine/settings/StyleCore.h"

#include <algorithm>
#include <cmath>

namespace {

// Multiplies X distances so that they compare with Y distances. The fallback of 1.0 keeps the
// result positive, which HitContourLabel needs because it divides by it.
double ScreenAspect() {
  return WorkAreaMetrics.Aspect > 0.0 ? WorkAreaMetrics.Aspect : 1.0;
}

Boolean_t IsThreeDFrame() {
  return CurFrame && CurFrame->FrameMode == Frame_ThreeD;
}

} // namespace

// The tolerance area is a rectangle, not a circle: each direction is compared with its own half
// handle size, and a point exactly on the limit still counts.
Boolean_t IsPointNearPoint(double PX, double PY, double X, double Y, double Factor) {
  return std::fabs(PX - X) <= HalfHandleX() * Factor && std::fabs(PY - Y) <= HalfHandleY() * Factor;
}

// Works in three steps: reject points outside the segment's bounding box grown by the tolerance,
// accept horizontal and vertical segments at once, and measure the offset from the line for
// slanted ones. From (0,0) to (10,5) with a tolerance of 1, the point (4,3) gives 0 + 5 * 4 / 10 -
// 3 = -1 and is a hit.
Boolean_t IsPointNearSegment(double PX, double PY, double X1, double Y1, double X2, double Y2,
                             double Factor) {
  const double t = HalfHandleX() * Factor;
  // A point is dropped only when it lies beyond both ends on the same side, so the ends may come
  // in either order.
  if ((PX > X1 + t && PX > X2 + t) || (PX < X1 - t && PX < X2 - t))
    return false;
  if ((PY > Y1 + t && PY > Y2 + t) || (PY < Y1 - t && PY < Y2 - t))
    return false;
  const double dx = X2 - X1, dy = Y2 - Y1;
  // The grown box of a horizontal or vertical segment is already the band around it, so passing
  // the two rejections is enough. This also catches a segment of zero length, which would divide
  // zero by zero below.
  if (dx == 0.0 || dy == 0.0)
    return true;
  // The line is evaluated along its longer direction, so the divisor is the larger difference and
  // the slope is at most 1 in size. The result is the vertical offset for flat lines and the
  // horizontal one for steep lines.
  const double offset =
      std::fabs(dx) > std::fabs(dy) ? Y1 + dy * (PX - X1) / dx - PY : X1 + dx * (PY - Y1) / dy - PX;
  // The fraction of the offset is dropped before the comparison: with a tolerance of 1, an offset
  // of 1.9 counts as 1 and still hits, while 2.0 misses.
  return std::fabs(std::trunc(offset)) <= t;
}

// Expects Left <= Right and Top <= Bottom, as screen Y grows downwards. For a box from 100 to 200
// across and 50 to 150 down with a tolerance of 4, (103,52) gives the upper left corner, (103,98)
// the left edge handle, (103,70) lies on the border between handles and gives all directions, and
// (150,100) is inside and misses.
Boolean_t HitTestBoxHandles(double PX, double PY, double Left, double Bottom, double Right,
                            double Top, double Factor, Boolean_t WholeBox, int32_t *Code) {
  const double t = HalfHandleX() * Factor;
  if (PX < Left - t || PX > Right + t || PY < Top - t || PY > Bottom + t)
    return false;
  // Returns before Code is written, so callers asking for the whole box may pass null, and a
  // caller that passes a Code keeps the value it had.
  if (WholeBox)
    return true;
  // Only points deeper inside than the tolerance are excluded. A box narrower or lower than two
  // tolerances has no such interior and is hit everywhere.
  if (PX > Left + t && PX < Right - t && PY > Top + t && PY < Bottom - t)
    return false;
  if (!Code)
    return true;
  // In a very small box opposite flags can be true together. The chain below then settles it: left
  // wins over right, and bottom wins over top.
  const Boolean_t left = PX <= Left + t, right = PX >= Right - t;
  const Boolean_t bottom = PY >= Bottom - t, top = PY <= Top + t;
  const Boolean_t midHeight = std::fabs(PY - (Top + Bottom) / 2) <= t;
  const Boolean_t midWidth = std::fabs(PX - (Left + Right) / 2) <= t;
  if (left)
    *Code = bottom      ? PointerStyle_LowerLeft
            : top       ? PointerStyle_UpperLeft
            : midHeight ? PointerStyle_Left
                        : PointerStyle_AllDirections;
  else if (right)
    *Code = bottom      ? PointerStyle_LowerRight
            : top       ? PointerStyle_UpperRight
            : midHeight ? PointerStyle_Right
                        : PointerStyle_AllDirections;
  else if (midWidth && bottom)
    *Code = PointerStyle_Bottom;
  else if (midWidth && top)
    *Code = PointerStyle_Top;
  else
    *Code = PointerStyle_AllDirections;
  return true;
}

// The corners must follow each other around the outline, because the slanted case splits the shape
// along the diagonal from corner 0 to corner 2.
Boolean_t IsPointNearQuad(double PX, double PY, const double X[4], const double Y[4]) {
  const double hx = HalfHandleX(), hy = HalfHandleY();
  const auto [xMin, xMax] = std::minmax({X[0], X[1], X[2], X[3]});
  const auto [yMin, yMax] = std::minmax({Y[0], Y[1], Y[2], Y[3]});
  // The half handle margin is applied to the upright box around the four corners, and this
  // rejection comes first so that most distant points need no triangle test.
  if (PX < xMin - hx || PX > xMax + hx || PY < yMin - hy || PY > yMax + hy)
    return false;
  // If the edge from corner 3 to corner 0 is vertical or horizontal, a rectangle fills its
  // bounding box, so the test above has already decided.
  if (X[0] == X[3] || Y[0] == Y[3])
    return true; // an upright box
  const Point2_s c[4] = {{X[0], Y[0]}, {X[1], Y[1]}, {X[2], Y[2]}, {X[3], Y[3]}};
  return PointInTriangle(PX, PY, c[0], c[1], c[2], 0, 0, nullptr) ||
         PointInTriangle(PX, PY, c[0], c[2], c[3], 0, 0, nullptr);
}

// Compares squared distances, which order the same way as distances and need no root. X
// differences are scaled by the aspect first. At equal distance the answer is false, so the second
// end is taken.
Boolean_t FirstEndIsNearer(double PX, double PY, double X1, double Y1, double X2, double Y2) {
  const double a = ScreenAspect();
  const double d1 = std::pow(a * (X1 - PX), 2) + std::pow(Y1 - PY, 2);
  const double d2 = std::pow(a * (X2 - PX), 2) + std::pow(Y2 - PY, 2);
  return d1 < d2;
}

namespace {

// ---- Object tests ----------------------------------------------------------------

Boolean_t HitBox(double PX, double PY, const ScreenBox_s &B, double Factor, Boolean_t WholeBox,
                 int32_t *Code) {
  return HitTestBoxHandles(PX, PY, B.Left, B.Bottom, B.Right, B.Top, Factor, WholeBox, Code);
}

// The border band (two handle widths) or the header line half a handle
// above the top edge.
Boolean_t HitFrame(double PX, double PY, const Frame_s *Frame, int32_t *Code) {
  const ScreenBox_s b = FrameOnScreen(Frame);
  // The interior of the frame is not a hit, so objects drawn inside it remain reachable. On a hit
  // Code already names the edge or corner.
  if (HitBox(PX, PY, b, 2, false, Code))
    return true;
  const double header = b.Top - HalfHandleY();
  if (!IsPointNearSegment(PX, PY, b.Left, header, b.Right, header, 1))
    return false;
  *Code = PointerStyle_AllDirections;
  return true;
}

// An X axis is treated as horizontal and any other letter as vertical. Near an end the code is a
// one-sided handle that stretches the axis; between the ends it is the movement across the axis.
// Code is left alone on a miss.
Boolean_t HitAxisLine(double PX, double PY, char Letter, int32_t Number, int32_t *Code) {
  double x1, y1, x2, y2;
  if (!AxisLineOnScreen(Letter, Number, &x1, &y1, &x2, &y2))
    return false;
  const double hx = HalfHandleX(), hy = HalfHandleY();
  if (Letter == 'X') {
    // Only y1 is compared, as the line is taken to be level, and x1 must be the left end for the
    // range check to work.
    if (PX < x1 - hx || PX > x2 + hx || std::fabs(PY - y1) > hy)
      return false;
    *Code = std::fabs(PX - x1) <= hx   ? PointerStyle_Left
            : std::fabs(PX - x2) <= hx ? PointerStyle_Right
                                       : PointerStyle_UpDown;
    return true;
  }
  // y1 is the bottom end, y2 the top end.
  if (PY > y1 + hy || PY < y2 - hy || std::fabs(PX - x1) > hx)
    return false;
  *Code = PY - y2 < hx               ? PointerStyle_Top
          : std::fabs(PY - y1) <= hy ? PointerStyle_Bottom
                                     : PointerStyle_LeftRight;
  return true;
}

Boolean_t HitAxisTitle(double PX, double PY, char Letter, int32_t Number) {
  double x[4], y[4];
  if (!GetAxisTitleBox(Letter, Number, x, y))
    return false;
  // The corners arrive in paper units and are converted in place, since the point and the handle
  // sizes are in screen units.
  for (int32_t c = 0; c < 4; c++)
    x[c] = PaperToScreenX(x[c]), y[c] = PaperToScreenY(y[c]);
  return IsPointNearQuad(PX, PY, x, y);
}

// Only the border of the grid area counts, so a click in the middle of a plot does not pick the
// axes. Code receives the handle of the border that was hit.
Boolean_t HitGridArea(double PX, double PY, int32_t *Code) {
  ScreenBox_s grid;
  return GridAreaOnScreen(&grid) && HitBox(PX, PY, grid, 1, false, Code);
}

// Tests the outline only, by comparing the distance from the centre with the radius, both in
// vertical screen units. With an aspect of 2 and a radius of 30 horizontal units the radius
// becomes 60, and a point 30 units left of the centre has the distance 2 * 30 = 60, a hit.
Boolean_t HitCircle(double PX, double PY, const GeomRecord_s *Geom) {
  const CoordSys_e sys = CoordSys_e(Geom->PositionCoordSys);
  const double cx = TransformXCoord(sys, CoordSys_Screen, Geom->XYZPos.X);
  const double cy = TransformYCoord(sys, CoordSys_Screen, Geom->XYZPos.Y);
  // The centre itself is excluded, so a circle whose radius is smaller than the tolerance is not
  // hit within one unit of its centre.
  if (std::fabs(PX - cx) <= 1 && std::fabs(PY - cy) <= 1)
    return false;
  const double a = ScreenAspect();
  const double radius = std::fabs(GetFieldDataValue(Geom->GeomData.XGeomData, 0) *
                                  GetXScaleFactor(sys, CoordSys_Screen)) *
                        a;
  const double distance = std::hypot(a * (PX - cx), PY - cy);
  return std::fabs(distance - radius) < HalfHandleY();
}

// Finds where the ray from the centre through the point crosses the ellipse and measures the
// distance to that crossing. This is not the nearest point of the outline, but the two are close
// together when the point is near it.
Boolean_t HitEllipse(double PX, double PY, const GeomRecord_s *Geom) {
  const CoordSys_e sys = CoordSys_e(Geom->PositionCoordSys);
  const double sx = GetXScaleFactor(sys, CoordSys_Screen),
               sy = GetYScaleFactor(sys, CoordSys_Screen);
  const double cx = TransformXCoord(sys, CoordSys_Screen, Geom->XYZPos.X);
  const double cy = TransformYCoord(sys, CoordSys_Screen, Geom->XYZPos.Y);
  const double a = std::fabs(GetFieldDataValue(Geom->GeomData.XGeomData, 0));
  const double b = std::fabs(GetFieldDataValue(Geom->GeomData.YGeomData, 0));
  // With one axis of zero length the ellipse collapses to a line along the other axis, and the
  // radius formula below would divide by zero. With both zero the line has no length and only the
  // centre is left to hit.
  if (a == 0.0 || b == 0.0)
    return a == 0.0 ? IsPointNearSegment(PX, PY, cx, cy - b * sy, cx, cy + b * sy, 1)
                    : IsPointNearSegment(PX, PY, cx - a * sx, cy, cx + a * sx, cy, 1);
  // The screen offsets are divided by these factors next, so a zero factor has to leave here.
  if (sx == 0.0 || sy == 0.0)
    return false;
  // The angle is taken in the geometry's own units, where the half axes are given. With a = 4 and
  // b = 2 the radius below is 4 at angle 0 and 2 at a right angle; it is scaled back to the screen
  // afterwards.
  const double angle = std::atan2((PY - cy) / sy, (PX - cx) / sx);
  const double c = std::cos(angle), s = std::sin(angle);
  const double r = 1.0 / std::sqrt(c * c / (a * a) + s * s / (b * b));
  const double bx = cx + r * c * sx, by = cy + r * s * sy;
  return std::hypot(ScreenAspect() * (PX - bx), PY - by) < HalfHandleY();
}

// Every segment of every polyline (and the closing one of a filled
// geometry); in adjust mode *Point becomes the nearer end of the hit
// segment, and a caller already holding a point counts only segments whose
// nearer end it is.
Boolean_t HitGeomSegment(double PX, double PY, const GeomRecord_s *Geom, int32_t *Point) {
  const GeomData_s &d = Geom->GeomData;
  const Boolean_t choose = PickInAdjustMode();
  // A negative value means that the caller holds no point. It is read before the loop because
  // Point is also the output.
  const int32_t held = *Point;
  int32_t start = 0;
  // The points of all polylines lie in one array, so start moves on by the length of each polyline
  // to reach the first point of the next.
  for (int32_t line = 0; line < d.NumGeoSegments; start += d.NumSegPts[line], line++) {
    const int32_t n = d.NumSegPts[line];
    // A filled polyline gets one more segment back to its first point. With start = 5 and n = 3
    // the last segment runs from point 7 to point 5 through the modulo. Two points have no closing
    // segment, as it would repeat the only one.
    const int32_t segments = Geom->IsFilled && n > 2 ? n : n - 1;
    for (int32_t s = 0; s < segments; s++) {
      const int32_t i1 = start + s, i2 = start + (s + 1) % n;
      double x1, y1, x2, y2;
      // A segment with an end that has no screen position is passed over, and the search goes on
      // with the next.
      if (!GeomPointOnScreen(Geom, i1, &x1, &y1) || !GeomPointOnScreen(Geom, i2, &x2, &y2) ||
          !IsPointNearSegment(PX, PY, x1, y1, x2, y2, 1))
        continue;
      // Outside adjust mode any near segment is enough, and Point keeps the caller's value.
      if (!choose)
        return true;
      const int32_t nearer = FirstEndIsNearer(PX, PY, x1, y1, x2, y2) ? i1 : i2;
      // The search continues instead of failing, because another segment may share the held point
      // and have it as its nearer end.
      if (held >= 0 && nearer != held)
        continue;
      *Point = nearer;
      return true;
    }
  }
  return false;
}

// Tests against the frame at FrameStackTop, so this serves objects of that frame and not of one
// further down the stack.
Boolean_t IncludedInFrame(Boolean_t AttachToZone, int16_t Zone, int32_t Scope) {
  return FrameIncludesObject(AttachToZone, Zone, Scope, FrameStackTop);
}

// Objects not shown in the frame are refused before any geometry is computed. Point is used by the
// line forms only; the other forms leave it as it came.
Boolean_t HitGeom(double PX, double PY, const GeomRecord_s *Geom, int32_t *Point) {
  if (!IncludedInFrame(Geom->AttachToZone, Geom->Zone, Geom->Scope))
    return false;
  switch (Geom->GeomType) {
  case GeomForm_Rectangle:
  case GeomForm_Square:
    // Hit on the outline only, like circles and ellipses, so that whatever lies inside a rectangle
    // can still be picked.
    return HitBox(PX, PY, GeomOnScreen(Geom), 1, false, nullptr);
  case GeomForm_Circle:
    return HitCircle(PX, PY, Geom);
  case GeomForm_Ellipse:
    return HitEllipse(PX, PY, Geom);
  case GeomForm_LineSegs:
    return HitGeomSegment(PX, PY, Geom, Point);
  case GeomForm_LineSegs3D: // shown only in 3D frames, through the view
    return IsThreeDFrame() && HitGeomSegment(PX, PY, Geom, Point);
  default:
    return false;
  }
}

Boolean_t HitText(double PX, double PY, const TextRecord_s *Text) {
  if (!IncludedInFrame(Text->AttachToZone, Text->Zone, Text->Scope))
    return false;
  if (!PickInSelectMode() && !PickInAdjustMode())
    return false;
  double x[4], y[4];
  GetTextBoxCorners(Text, true, x, y);
  return IsPointNearQuad(PX, PY, x, y);
}

// ---- The search --------------------------------------------------------------------

Boolean_t InDigList(const PickListEntry_t &Candidate) {
  // Compares whole entries, whereas NumberInDigList looks at the kind and number alone and so also
  // matches entries that name another point of the same zone or mapping.
  return std::any_of(DigList.begin(), DigList.end(),
                     [&](const PickListEntry_t &E) { return IsSamePickedObject(E, Candidate); });
}

// A zone or XY mapping the dig list passes over, whichever of its points.
Boolean_t NumberInDigList(int32_t Kind, int32_t Number) {
  return std::any_of(DigList.begin(), DigList.end(), [&](const PickListEntry_t &E) {
    return E.ObjectType == Kind && E.Object == Number;
  });
}

// Takes the candidate unless the dig list passes over it.
Boolean_t Accept(const PickListEntry_t &Candidate, PickListEntry_t *Entry) {
  // Entry stays untouched on refusal, which lets the finders carry on to the next candidate. This
  // is how a repeated pick reaches objects lying under those already passed over.
  if (InDigList(Candidate))
    return false;
  *Entry = Candidate;
  return true;
}

// The list is circular: head->Prev is its last element. The walk goes from the last text to the
// first, so of two overlapping texts the later one in the list wins.
Boolean_t FindText(double PX, double PY, PickListEntry_t *Entry) {
  TextRecord_s *head = CurFrame->TextList;
  if (!head)
    return false;
  TextRecord_s *t = head->Prev;
  for (;; t = t->Prev) {
    if (HitText(PX, PY, t) && Accept(MakePickEntry(PickObject_Text, intptr_t(t)), Entry))
      return true;
    // The end is checked after the head has been tested, so a list with a single text, where
    // head->Prev is head itself, is tested exactly once.
    if (t == head)
      return false;
  }
}

// Walks backwards like FindText. The point starts at -1 for each geometry, so a segment hit in
// adjust mode stores its nearer end and other hits store -1.
Boolean_t FindGeom(double PX, double PY, PickListEntry_t *Entry) {
  GeomRecord_s *head = CurFrame->GeomList;
  if (!head)
    return false;
  GeomRecord_s *g = head->Prev;
  for (;; g = g->Prev) {
    int32_t point = -1;
    if (HitGeom(PX, PY, g, &point) &&
        Accept(MakePickEntry(PickObject_Geom, intptr_t(g), point), Entry))
      return true;
    if (g == head)
      return false;
  }
}

// The limits are inclusive, and a frame without a grid area on screen contains no point. The
// finders for objects inside the plot call this first.
Boolean_t PointInGridArea(double PX, double PY) {
  ScreenBox_s g;
  return GridAreaOnScreen(&g) && PX >= g.Left && PX <= g.Right && PY >= g.Top && PY <= g.Bottom;
}

Boolean_t HitStreamStart(double PX, double PY, int32_t Number) {
  double x, y;
  return StreamStartOnScreen(Number, &x, &y) && IsPointNearPoint(PX, PY, x, y, 1);
}

Boolean_t FindStreamtrace(double PX, double PY, PickListEntry_t *Entry) {
  if (!PointInGridArea(PX, PY))
    return false;
  // Where several start positions overlap, the lowest number not passed over is taken.
  for (int32_t n = 0; n < NumStreamtraces(); n++)
    if (HitStreamStart(PX, PY, n) &&
        Accept(MakePickEntry(PickObject_StreamtracePosition, n), Entry))
      return true;
  return false;
}

// Select mode, or no point chosen (Point < 0): the first segment near the
// point, the point its nearer end. With a chosen point only the segments
// next to it whose nearer end it is.
Boolean_t HitTermLine(double PX, double PY, int32_t *Point) {
  const Boolean_t chosen = !PickInSelectMode() && *Point >= 0;
  // Fewer than two points form no segment, and the loop then does not run.
  for (int32_t n = 0; n + 1 < NumTermLinePoints(); n++) {
    double x1, y1, x2, y2;
    // With point 3 chosen only segment 2, from 2 to 3, and segment 3, from 3 to 4, are looked at.
    if (chosen && n != *Point && n + 1 != *Point)
      continue;
    if (!TermLinePointOnScreen(n, &x1, &y1) || !TermLinePointOnScreen(n + 1, &x2, &y2) ||
        !IsPointNearSegment(PX, PY, x1, y1, x2, y2, 1))
      continue;
    const int32_t nearer = FirstEndIsNearer(PX, PY, x1, y1, x2, y2) ? n : n + 1;
    if (chosen && nearer != *Point)
      continue;
    *Point = nearer;
    return true;
  }
  return false;
}

Boolean_t FindTermLine(double PX, double PY, PickListEntry_t *Entry) {
  // Starting at -1 means that no point is chosen, so in adjust mode too the first near segment
  // counts and its nearer end goes into the entry.
  int32_t point = -1;
  return CurFrame->GlobalStream.TermLine.IsActive && PointInGridArea(PX, PY) &&
         HitTermLine(PX, PY, &point) &&
         Accept(MakePickEntry(PickObject_StreamtraceTermLine, point), Entry);
}

// Near the label's position first (4.9 label heights), then inside its
// text box, tested as a text.
Boolean_t HitContourLabel(double PX, double PY, const ContourLabel *Label) {
  double cx, cy, x[4], y[4], height;
  if (!ContourLabelOnScreen(Label, &cx, &cy, x, y, &height))
    return false;
  // A coarse check before the box test. The horizontal limit is divided by the aspect to cover the
  // same visible distance: a height of 10 with an aspect of 2 allows 49 units vertically and 24.5
  // horizontally.
  if (std::fabs(PX - cx) > 4.9 * height / ScreenAspect() || std::fabs(PY - cy) > 4.9 * height)
    return false;
  return IsPointNearQuad(PX, PY, x, y);
}

Boolean_t FindContourLabel(double PX, double PY, PickListEntry_t *Entry) {
  const FrameMode_e mode = CurFrame->FrameMode;
  if ((mode != Frame_TwoD && mode != Frame_ThreeD) || !CurFrame->GlobalContour.Labels.Show ||
      !PointInGridArea(PX, PY))
    return false;
  for (const ContourLabel *l = ContourLabelList(CurFrame); l; l = l->Next.get())
    if (HitContourLabel(PX, PY, l) &&
        Accept(MakePickEntry(PickObject_ContourLabel, intptr_t(l)), Entry))
      return true;
  return false;
}

// Near the diagonal between two opposite corners of its box.
Boolean_t HitRefVector(double PX, double PY) {
  double x1, y1, x2, y2;
  return RefVectorOnScreen(&x1, &y1, &x2, &y2) && IsPointNearSegment(PX, PY, x1, y1, x2, y2, 2);
}

Boolean_t FindRefVector(double PX, double PY, PickListEntry_t *Entry) {
  return HitRefVector(PX, PY) && Accept(MakePickEntry(PickObject_ReferenceVector, 0), Entry);
}

Boolean_t HitOrientationAxis(double PX, double PY) {
  ScreenBox_s box;
  // The whole box counts here, not just its border, and for that case no Code is needed.
  return OrientationAxisOnScreen(&box) && HitBox(PX, PY, box, 1, true, nullptr);
}

Boolean_t FindOrientationAxis(double PX, double PY, PickListEntry_t *Entry) {
  return HitOrientationAxis(PX, PY) &&
         Accept(MakePickEntry(PickObject_ThreeDOrientationAxis, 0), Entry);
}

Boolean_t HitRefScatterSymbol(double PX, double PY) {
  ScreenBox_s box;
  return RefScatterSymbolOnScreen(&box) && HitBox(PX, PY, box, 2, true, nullptr);
}

Boolean_t FindRefScatterSymbol(double PX, double PY, PickListEntry_t *Entry) {
  return HitRefScatterSymbol(PX, PY) &&
         Accept(MakePickEntry(PickObject_ReferenceScatterSymbol, 0), Entry);
}

Boolean_t FindFrame(double PX, double PY, PickListEntry_t *Entry) {
  // Goes from the top of the stack down, and a frame hidden at this point by one above it is
  // skipped, so only a visible border can be picked. The handle code is dropped here;
  // HitTestPickedObject works it out again.
  for (int32_t i = FrameStackTop; i >= 0; i--) {
    int32_t code = 0;
    if (FrameAboveCoversPoint(PX, PY, i) || !HitFrame(PX, PY, FrameStack[i], &code))
      continue;
    if (Accept(MakePickEntry(PickObject_Frame, intptr_t(FrameStack[i])), Entry))
      return true;
  }
  return false;
}

// 2D frames: the point in grid units inside the ranges of the first X and
// Y axes.
Boolean_t InsideAxisRanges(double PX, double PY) {
  // Other frame modes have no such limit and pass. For 2D frames min and max allow reversed axes:
  // with a range from 10 to 0, a grid position of 4 is inside.
  if (CurFrame->FrameMode != Frame_TwoD)
    return true;
  const AxisDetail_s *x = GetAxisRecord('X', 0), *y = GetAxisRecord('Y', 0);
  if (!x || !y)
    return false;
  const double gx = TransformXCoord(CoordSys_Screen, CoordSys_Grid, PX);
  const double gy = TransformYCoord(CoordSys_Screen, CoordSys_Grid, PY);
  return gx >= std::min(x->RangeMin, x->RangeMax) && gx <= std::max(x->RangeMin, x->RangeMax) &&
         gy >= std::min(y->RangeMin, y->RangeMax) && gy <= std::max(y->RangeMin, y->RangeMax);
}

// The probe's nearest-point search over the active zones not passed over:
// in select mode a point inside a cell hits that cell's zone; otherwise the
// nearest data point must lie within the pick tolerance. The entry names
// the nearest point.
Boolean_t FindZone(double PX, double PY, PickListEntry_t *Entry) {
  const Frame_s *f = CurFrame;
  if ((f->FrameMode != Frame_TwoD && f->FrameMode != Frame_ThreeD) || !f->DataSet ||
      !f->ActiveFieldZones || !PointInGridArea(PX, PY) || !InsideAxisRanges(PX, PY))
    return false;
  // The setting restricts the picking of single data points only; whole zones can still be picked
  // in select mode.
  if (PickInAdjustMode() && !GlobalStyle.Interface.AllowDataPointSelect)
    return false;
  if (!PickInSelectMode() && !PickInAdjustMode())
    return false;
  // The search works on a copy, because removing the passed-over zones must not change the frame's
  // own active set. Each exit from here on has to release the copy.
  Set_pa zones = AllocSet(false);
  if (!zones || !CopySet(zones, f->ActiveFieldZones, false)) {
    DeallocSet(&zones);
    return false;
  }
  // Passed-over zones are removed before the search, so it returns the nearest point among the
  // remaining ones. That is why the result needs no Accept at the end.
  for (const PickListEntry_t &e : DigList)
    if (e.ObjectType == PickObject_Zone)
      RemoveFromSet(zones, int32_t(e.Object));
  int32_t zone = -1, node = -1;
  Boolean_t inCell = false;
  const Boolean_t found =
      !IsEmpty(zones) && FindNearestFieldPoint(TransformXCoord(CoordSys_Screen, CoordSys_Grid, PX),
                                               TransformYCoord(CoordSys_Screen, CoordSys_Grid, PY),
                                               zones, &zone, &node, &inCell);
  DeallocSet(&zones);
  if (!found)
    return false;
  double x, y;
  // The nearest point can be far away, so its distance is checked on the screen. The check is
  // waived in select mode inside a cell, where a click in the middle of a large cell should still
  // pick the zone.
  if (!(PickInSelectMode() && inCell) &&
      (!ZonePointOnScreen(zone, node, &x, &y) || !IsPointNearPoint(PX, PY, x, y, 1)))
    return false;
  *Entry = MakePickEntry(PickObject_Zone, zone, node);
  return true;
}

Boolean_t HitLegend(double PX, double PY, int32_t Kind) {
  ScreenBox_s box;
  return LegendOnScreen(Kind, &box) && HitBox(PX, PY, box, 1, true, nullptr);
}

// The scatter legend, then the contour legend, then the XY legend.
Boolean_t FindLegend(double PX, double PY, PickListEntry_t *Entry) {
  for (int32_t kind : {PickObject_ScatterLegend, PickObject_ContourLegend, PickObject_XYLegend})
    if (HitLegend(PX, PY, kind) && Accept(MakePickEntry(kind, 0), Entry))
      return true;
  return false;
}

Boolean_t IsActiveXYMap(int32_t Map) {
  return CurFrame->ActiveXYMaps && InSet(CurFrame->ActiveXYMaps, Map);
}

// Adjust mode: the nearest data point of the active mappings not passed
// over, within the pick tolerance.
Boolean_t FindXYMapPoint(double PX, double PY, PickListEntry_t *Entry) {
  // The best distance is carried through all mappings, and a mapping takes the lead only when its
  // call lowers it. If mapping 0 leaves 9 and mapping 2 lowers it to 4, mapping 2 leads; a later
  // one that leaves it at 4 changes nothing.
  double best = 1e300, x = 0, y = 0;
  int32_t bestMap = -1;
  double bestIndex = -1;
  for (int32_t m = 0; m < CurFrame->NumXYMaps; m++) {
    if (!IsActiveXYMap(m) || NumberInDigList(PickObject_XYMapping, m))
      continue;
    double index = -1;
    const double before = best;
    ProcessXYMapCurve(m, true, ProcessXY_NearestPoint, PX, PY, &x, &y, &best, &index);
    if (best < before)
      bestMap = m, bestIndex = index;
  }
  if (bestMap < 0)
    return false;
  double nx = 0, ny = 0;
  // The search has no distance limit of its own, so the winning point is placed on the screen and
  // compared with the pick tolerance.
  if (!XYMapPointOnScreen(bestMap, int32_t(bestIndex), &nx, &ny) ||
      !IsPointNearPoint(PX, PY, nx, ny, 1))
    return false;
  *Entry = MakePickEntry(PickObject_XYMapping, bestMap, int32_t(bestIndex));
  return true;
}

// Select mode: the first active mapping whose curve passes the point, with
// the grid position on the curve.
Boolean_t FindXYMapCurve(double PX, double PY, PickListEntry_t *Entry) {
  for (int32_t m = 0; m < CurFrame->NumXYMaps; m++) {
    double x = PX, y = PY;
    if (!IsActiveXYMap(m) ||
        !ProcessXYMapCurve(m, true, ProcessXY_HitTest, PX, PY, &x, &y, nullptr, nullptr))
      continue;
    // The -1 marks that no data point is named; the position on the curve is stored instead.
    PickListEntry_t candidate = MakePickEntry(PickObject_XYMapping, m, -1);
    candidate.PositionX = x;
    candidate.PositionY = y;
    if (Accept(candidate, Entry))
      return true;
  }
  return false;
}

Boolean_t FindXYMap(double PX, double PY, PickListEntry_t *Entry) {
  if (CurFrame->FrameMode != Frame_XY || !CurFrame->DataSet || !PointInGridArea(PX, PY))
    return false;
  // Adjust mode works on single data points and needs the setting that allows it; select mode
  // takes the whole curve. In other modes no mapping is found.
  if (PickInAdjustMode())
    return GlobalStyle.Interface.AllowDataPointSelect && FindXYMapPoint(PX, PY, Entry);
  return PickInSelectMode() && FindXYMapCurve(PX, PY, Entry);
}

// The 3D axis pass in its hit mode, front part first, then the back part:
// an axis line (part 1), an axis title (part 2) or another box edge (the
// grid area, part 0). FALSE when nothing of the box is near.
Boolean_t HitThreeDAxes(double PX, double PY, PickListEntry_t *Found) {
  for (int32_t pass : {1, 0}) {
    // Reset for each pass, so the back part is reported only when the front part gave nothing.
    int32_t hit = ThreeDAxisHit_None;
    ProcessThreeDAxes(pass, false, true, PX, PY, &hit);
    if (hit == ThreeDAxisHit_None)
      continue;
    static const char letters[3] = {'X', 'Y', 'Z'};
    // The letter comes from the distance to the first value of the group, so the X, Y and Z values
    // must stay consecutive: the Y axis gives index 1 and thus 'Y'.
    if (hit >= ThreeDAxisHit_XAxis && hit <= ThreeDAxisHit_ZAxis)
      *Found = MakeAxisPickEntry(1, letters[hit - ThreeDAxisHit_XAxis], 0);
    else if (hit >= ThreeDAxisHit_XTitle && hit <= ThreeDAxisHit_ZTitle)
      *Found = MakeAxisPickEntry(2, letters[hit - ThreeDAxisHit_XTitle], 0);
    else
      *Found = MakeAxisPickEntry(0, 'X', 0);
    return true;
  }
  return false;
}

// Titles of all shown axes, then their lines, then the grid-area border
// (3D frames: the 3D axis pass).
Boolean_t FindAxis(double PX, double PY, PickListEntry_t *Entry) {
  // Without a data set only sketch frames have axes to pick.
  if (!CurFrame->DataSet && CurFrame->FrameMode != Frame_Sketch)
    return false;
  if (IsThreeDFrame()) {
    PickListEntry_t found;
    // The 3D pass yields a single element, so if that one is passed over no other part of the box
    // is tried.
    return HitThreeDAxes(PX, PY, &found) && Accept(found, Entry);
  }
  const int32_t count = CurFrame->FrameMode == Frame_XY ? MaxXYAxes : 1;
  // The part is the outermost loop, so a title of any axis wins over the line of every other axis.
  for (int32_t part : {2, 1})
    for (char letter : {'X', 'Y'})
      for (int32_t n = 0; n < count; n++) {
        const AxisDetail_s *axis = GetAxisRecord(letter, n);
        int32_t code = 0;
        if (!axis || !axis->ShowAxis)
          continue;
        const Boolean_t hit =
            part == 2 ? HitAxisTitle(PX, PY, letter, n) : HitAxisLine(PX, PY, letter, n, &code);
        if (hit && Accept(MakeAxisPickEntry(part, letter, n), Entry))
          return true;
      }
  int32_t code = 0;
  return HitGridArea(PX, PY, &code) && Accept(MakeAxisPickEntry(0, 'X', 0), Entry);
}

Boolean_t AnyPickedOfKind(int32_t Kind) {
  return std::any_of(PickObjects, PickObjects + NumPickObjects,
                     [Kind](const PickListEntry_t &E) { return E.ObjectType == Kind; });
}

// In select mode one axis entry stands for the grid area and every axis.
Boolean_t HitPickedAxesInSelectMode(double PX, double PY, int32_t *Code) {
  // The border comes first, so where an axis line lies on it the code is that of the border
  // handle.
  if (HitGridArea(PX, PY, Code))
    return true;
  const int32_t count = CurFrame->FrameMode == Frame_XY ? MaxXYAxes : 1;
  for (char letter : {'X', 'Y'})
    for (int32_t n = 0; n < count; n++) {
      if (HitAxisLine(PX, PY, letter, n, Code))
        return true;
      if (HitAxisTitle(PX, PY, letter, n)) {
        *Code = PointerStyle_AllDirections;
        return true;
      }
    }
  return false;
}

// In 3D frames the picked axis entry in select mode stands for the whole
// box; in adjust mode only its own element counts.
Boolean_t HitPickedThreeDAxis(double PX, double PY, const PickListEntry_t &E) {
  PickListEntry_t found;
  if (!HitThreeDAxes(PX, PY, &found))
    return false;
  // Code is not written here, so a hit keeps the all-directions code set by HitTestPickedObject.
  return PickInSelectMode() || IsSamePickedObject(found, E);
}

Boolean_t HitPickedAxis(double PX, double PY, const PickListEntry_t &E, int32_t *Code) {
  if (!CurFrame)
    return false;
  if (IsThreeDFrame())
    return HitPickedThreeDAxis(PX, PY, E);
  if (PickInSelectMode())
    return HitPickedAxesInSelectMode(PX, PY, Code);
  const char letter = PickedAxisLetter(E);
  switch (PickedAxisPart(E)) {
  case 0:
    return HitGridArea(PX, PY, Code);
  case 1:
    return HitAxisLine(PX, PY, letter, PickedAxisNumber(E), Code);
  default:
    // A title moves across its axis, so the X title goes up and down and the others left and
    // right.
    if (!HitAxisTitle(PX, PY, letter, PickedAxisNumber(E)))
      return false;
    *Code = letter == 'X' ? PointerStyle_UpDown : PointerStyle_LeftRight;
    return true;
  }
}

} // namespace

// The order of the finders is the priority among overlapping objects: the first that accepts ends
// the search. Texts and geometries therefore win over data, and the axes come last. Entry is
// cleared first and remains empty when nothing is found.
Boolean_t FindObjectAtPoint(double PX, double PY, PickListEntry_t *Entry) {
  *Entry = PickListEntry_t{};
  if (!CurFrame)
    return false;
  // Must precede the finders, which convert between grid, paper and screen units for the current
  // frame.
  SetupFrameTransform();
  return FindText(PX, PY, Entry) || FindGeom(PX, PY, Entry) || FindStreamtrace(PX, PY, Entry) ||
         FindTermLine(PX, PY, Entry) || FindContourLabel(PX, PY, Entry) ||
         FindRefVector(PX, PY, Entry) || FindRefScatterSymbol(PX, PY, Entry) ||
         FindFrame(PX, PY, Entry) || FindOrientationAxis(PX, PY, Entry) ||
         FindLegend(PX, PY, Entry) || FindZone(PX, PY, Entry) || FindXYMap(PX, PY, Entry) ||
         FindAxis(PX, PY, Entry);
}

// Object holds a pointer for some kinds and a number for others, and ObjectType decides how it is
// read. Entries with pointers must therefore refer to objects that still exist. Code starts as all
// directions and changes only for kinds with handles.
Boolean_t HitTestPickedObject(double PX, double PY, const PickListEntry_t &E, int32_t *Code) {
  *Code = PointerStyle_AllDirections;
  switch (E.ObjectType) {
  case PickObject_Frame:
    return HitFrame(PX, PY, reinterpret_cast<const Frame_s *>(E.Object), Code);
  case PickObject_Axis:
    return HitPickedAxis(PX, PY, E, Code);
  case PickObject_Geom: {
    // A copy, because the test writes the point it found and the pick list entry must stay as it
    // is.
    int32_t point = E.SubIndex;
    return HitGeom(PX, PY, reinterpret_cast<const GeomRecord_s *>(E.Object), &point);
  }
  case PickObject_Text:
    return HitText(PX, PY, reinterpret_cast<const TextRecord_s *>(E.Object));
  case PickObject_StreamtracePosition:
    return HitStreamStart(PX, PY, int32_t(E.Object));
  case PickObject_ContourLegend:
  case PickObject_ScatterLegend:
  case PickObject_XYLegend:
    return HitLegend(PX, PY, E.ObjectType);
  case PickObject_ReferenceScatterSymbol:
    return HitRefScatterSymbol(PX, PY);
  case PickObject_ReferenceVector:
    return HitRefVector(PX, PY);
  case PickObject_ThreeDOrientationAxis:
    return HitOrientationAxis(PX, PY);
  case PickObject_ContourLabel:
    return HitContourLabel(PX, PY, reinterpret_cast<const ContourLabel *>(E.Object));
  case PickObject_StreamtraceTermLine: {
    int32_t point = int32_t(E.Object);
    return HitTermLine(PX, PY, &point);
  }
  case PickObject_XYMapping: {
    double x, y;
    // A mapping or zone can be grabbed only by its picked data point in adjust mode; in select
    // mode these entries are not hit.
    return PickInAdjustMode() && XYMapPointOnScreen(int32_t(E.Object), E.SubIndex, &x, &y) &&
           IsPointNearPoint(PX, PY, x, y, 1);
  }
  case PickObject_Zone: {
    double x, y;
    return PickInAdjustMode() && E.SubIndex >= 0 &&
           ZonePointOnScreen(int32_t(E.Object), E.SubIndex, &x, &y) &&
           IsPointNearPoint(PX, PY, x, y, 1);
  }
  default:
    return false;
  }
}

// Returns the pointer style for the cursor position. Index may be null and is written only on a
// hit, so callers have to set it beforehand if they read it after a miss.
int32_t HitTestPickList(double PX, double PY, int32_t *Index) {
  const int32_t plain = PickInSelectMode() ? PointerStyle_Select : PointerStyle_Adjust;
  if (!CurFrame)
    return plain;
  SetupFrameTransform();
  int32_t code = plain;
  int32_t i = NumPickObjects - 1;
  // Runs from the last entry to the first, so among overlapping picks the latest one in the list
  // is reported.
  for (; i >= 0; i--)
    if (HitTestPickedObject(PX, PY, PickObjects[i], &code))
      break;
  // Returns plain rather than code, since the failed tests have already overwritten code with all
  // directions.
  if (i < 0)
    return plain;
  if (Index)
    *Index = i;
  const PickListEntry_t &first = PickObjects[0];
  const Boolean_t firstIsAxisLine =
      first.ObjectType == PickObject_Axis && PickedAxisPart(first) == 1;
  // Several objects can only be moved together, so a stretching handle gives way to all
  // directions. The exception is a list that begins with an axis line, which keeps its handle
  // unless a zone is also picked.
  if ((NumPickObjects > 1 && !firstIsAxisLine) || AnyPickedOfKind(PickObject_Zone))
    code = PointerStyle_AllDirections;
  // Movement across an axis belongs to adjust mode. The middle of an X axis line gives up and down
  // there, but all directions in select mode; the one-sided stretching codes are kept.
  if (PickInSelectMode() && (code == PointerStyle_UpDown || code == PointerStyle_LeftRight))
    code = PointerStyle_AllDirections;
  const Boolean_t points =
      AnyPickedOfKind(PickObject_Zone) || AnyPickedOfKind(PickObject_XYMapping);
  const Boolean_t lines3D =
      std::any_of(PickObjects, PickObjects + NumPickObjects, [](const auto &E) {
        return E.ObjectType == PickObject_Geom &&
               reinterpret_cast<const GeomRecord_s *>(E.Object)->GeomType == GeomForm_LineSegs3D;
      });
  const Boolean_t threeDItems =
      IsThreeDFrame() &&
      (AnyPickedOfKind(PickObject_StreamtracePosition) ||
       AnyPickedOfKind(PickObject_ContourLabel) || AnyPickedOfKind(PickObject_Axis));
  // Comes last to override every code chosen above: these picks show the plain pointer, as if
  // nothing could be dragged. Index has still been set, so the caller can tell this from a miss.
  if ((points && (PickInSelectMode() || IsThreeDFrame())) || lines3D || threeDItems)
    code = plain;
  return code;
}
