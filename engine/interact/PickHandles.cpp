// The pick handles, drawn in XOR through the graphics layer. No routine
// draws two handles on one spot (the box rule, the frame and zone skips,
// the axis coincidence rules): two XOR drawings there would cancel.
#include "engine/interact/PickHandles.h"

#include "engine/frame/Annotations.h"
#include "engine/framedraw/AxisDrawing.h"
#include "engine/framecore/FrameCore.h"
#include "engine/framedraw/GeomDrawing.h"
#include "engine/frame/PaperView.h"
#include "engine/text/TextDrawing.h"
#include "engine/view/ThreeDView.h"
#include "engine/frame/Transform.h"
#include "engine/graphics/ColorTables.h"
#include "engine/graphics/GraphicsLayer.h"
#include "engine/interact/PickEntry.h"
#include "engine/interact/PickGeometry.h"
#include "engine/interact/Probe.h"

#include <cmath>
#include <cstdlib>

namespace {

// The XOR colour: slot 19 above the palette base, on the line pen map.
constexpr int32_t HandleColorSlot = 19;
constexpr int32_t LinePenMap = 16;

ColorIndex_t HandleColor() {
  return ColorIndex_t(BasicColorBase + HandleColorSlot);
}

// The edges count as inside, so a handle centred exactly on the frame's border is still drawn.
Boolean_t InsideBox(double X, double Y, const ScreenBox_s &B) {
  return X >= B.Left && X <= B.Right && Y >= B.Top && Y <= B.Bottom;
}

void HandleAtPaperPoint(double X, double Y, Boolean_t Clip) {
  DrawPickHandle(PaperToScreenX(X), PaperToScreenY(Y), Clip, false);
}

void DrawBox(const ScreenBox_s &B, Boolean_t Midpoints, Boolean_t Clip) {
  DrawBoxPickHandles(B.Left, B.Top, B.Right, B.Bottom, Midpoints, Clip);
}

// The entry's place in the list; an entry not in it (yet) comes after all.
int32_t EntryPosition(const PickListEntry_t &Entry) {
  // The place is found by address, not by contents. A copy of a listed entry therefore counts as
  // not in the list and gets NumPickObjects, which makes every listed entry an earlier one for the
  // duplicate checks.
  if (&Entry >= PickObjects && &Entry < PickObjects + NumPickObjects)
    return int32_t(&Entry - PickObjects);
  return NumPickObjects;
}

// A frame whose rectangle an earlier frame entry has already marked.
Boolean_t EarlierFrameHasSameRect(const PickListEntry_t &Entry) {
  const auto *frame = reinterpret_cast<const Frame_s *>(Entry.Object);
  for (int32_t i = 0; i < EntryPosition(Entry); i++) {
    if (PickObjects[i].ObjectType != PickObject_Frame)
      continue;
    const auto *other = reinterpret_cast<const Frame_s *>(PickObjects[i].Object);
    const Rect_s &a = frame->FrameLayout.Position, &b = other->FrameLayout.Position;
    // The paper positions are compared exactly, so frames that differ by even a small amount each
    // get their own handles.
    if (a.X1 == b.X1 && a.Y1 == b.Y1 && a.X2 == b.X2 && a.Y2 == b.Y2)
      return true;
  }
  return false;
}

// The corners arrive in paper units and are converted one by one; an axis without a title box
// draws nothing.
void AxisTitleCorners(char Letter, int32_t Number) {
  double x[4], y[4];
  if (!GetAxisTitleBox(Letter, Number, x, y))
    return;
  for (int32_t c = 0; c < 4; c++)
    HandleAtPaperPoint(x[c], y[c], false);
}

// An axis line coincides with the grid area's border or another shown axis
// of its letter when it lies within 4 screen units of it.
Boolean_t AxisLineCoincides(char Letter, int32_t Number, const ScreenBox_s &Grid) {
  double x1, y1, x2, y2;
  // An axis line that is not shown counts as coinciding, so callers that draw only when this
  // returns false leave it alone.
  if (!AxisLineOnScreen(Letter, Number, &x1, &y1, &x2, &y2))
    return true;
  const Boolean_t isX = Letter == 'X';
  // This is the one screen coordinate that is constant along the line: y for an X axis, x for a Y
  // axis. The grid borders parallel to the line are picked to match, so with the grid's Top at 100
  // an X axis at 103 coincides and one at 105 does not.
  const double at = isX ? y1 : x1;
  const double lo = isX ? Grid.Top : Grid.Left, hi = isX ? Grid.Bottom : Grid.Right;
  if (std::fabs(at - lo) <= 4 || std::fabs(at - hi) <= 4)
    return true;
  // Only lower-numbered axes are compared. Of two axes lying together the first therefore keeps
  // its handles and the later one gives way; comparing both ways would leave neither with any.
  for (int32_t n = 0; n < Number; n++) {
    double a1, b1, a2, b2;
    if (AxisLineOnScreen(Letter, n, &a1, &b1, &a2, &b2) && std::fabs((isX ? b1 : a1) - at) <= 4)
      return true;
  }
  return false;
}

void HandleAxisLineEnds(char Letter, int32_t Number) {
  double x1, y1, x2, y2;
  if (!AxisLineOnScreen(Letter, Number, &x1, &y1, &x2, &y2))
    return;
  DrawPickHandle(x1, y1, false, true);
  DrawPickHandle(x2, y2, false, true);
}

// Lets one entry stand for all axis entries in the list: the shared handles are drawn by the first
// one, and repeating them for the next would erase them in XOR.
Boolean_t IsFirstAxisEntry(const PickListEntry_t &Entry) {
  for (int32_t i = 0; i < EntryPosition(Entry); i++)
    if (PickObjects[i].ObjectType == PickObject_Axis)
      return false;
  return true;
}

void ForEachShownHandleAxis(void (*Each)(char Letter, int32_t Number, const ScreenBox_s &Grid),
                            const ScreenBox_s &Grid) {
  // XY frames can have several axes per letter; in the other modes that get here only number 0 is
  // looked at. Missing or hidden axes are skipped.
  const int32_t count = CurFrame->FrameMode == Frame_XY ? MaxXYAxes : 1;
  for (char letter : {'X', 'Y'})
    for (int32_t n = 0; n < count; n++) {
      const AxisDetail_s *axis = GetAxisRecord(letter, n);
      if (axis && axis->ShowAxis)
        Each(letter, n, Grid);
    }
}

// 3D frames: the ends of the box edges that carry the shown axes, each
// spot once (a second XOR drawing would take it off again); drawn for the
// first axis entry of the list, which stands for the whole box.
void ThreeDAxisBoxHandles(const PickListEntry_t &Entry) {
  if (!IsFirstAxisEntry(Entry))
    return;
  const ThreeDAxis_s &t = CurFrame->ThreeDAxis;
  const AxisBlock_s &axes = CurFrame->ThreeDAxes;
  // Three edges with two ends each give at most six spots, which is the size of the drawnX and
  // drawnY arrays below; a further edge here would need larger arrays.
  const struct {
    char Letter;
    int32_t Edge;
    Boolean_t Shown;
  } edges[3] = {{'X', t.XEdge, axes.XDetail[0].ShowAxis},
                {'Y', t.YEdge, axes.YDetail[0].ShowAxis},
                {'Z', t.ZEdge, axes.ZDetail.ShowAxis}};
  double drawnX[6], drawnY[6];
  int32_t drawn = 0;
  for (const auto &e : edges) {
    if (!e.Shown)
      continue;
    XYZ_s ends[2];
    GetThreeDBoxEdge(e.Letter, e.Edge, &ends[0], &ends[1]);
    for (const XYZ_s &end : ends) {
      double x, y;
      ThreeDPointOnScreen(end, &x, &y);
      Boolean_t again = false;
      // Box edges usually share a corner, and its two computed positions may differ slightly. Ends
      // less than one pixel apart in both directions count as one spot: after (100.0, 200.0) an
      // end at (100.4, 199.8) is skipped.
      for (int32_t i = 0; i < drawn && !again; i++)
        again = std::fabs(drawnX[i] - x) < 1 && std::fabs(drawnY[i] - y) < 1;
      if (again)
        continue;
      drawnX[drawn] = x, drawnY[drawn] = y, drawn++;
      DrawPickHandle(x, y, false, true);
    }
  }
}

// Grid area and axes.
void AxisHandles(const PickListEntry_t &Entry) {
  if (CurFrame && CurFrame->FrameMode == Frame_ThreeD && CurFrame->DataSet) {
    ThreeDAxisBoxHandles(Entry);
    return;
  }
  ScreenBox_s grid;
  // A 3D frame reaches this test only when it has no data set, and then there is nothing to mark.
  if (!CurFrame || CurFrame->FrameMode == Frame_ThreeD || !GridAreaOnScreen(&grid))
    return;
  // Select mode treats the grid area and its axes as one object, so the first axis entry draws the
  // handles for all of it and the later ones return.
  if (PickInSelectMode()) {
    if (!IsFirstAxisEntry(Entry))
      return;
    DrawBox(grid, true, false);
    // The callback is a plain function pointer, so the lambda cannot capture the grid box and gets
    // it as an argument instead.
    ForEachShownHandleAxis(
        [](char Letter, int32_t Number, const ScreenBox_s &Grid) {
          if (!AxisLineCoincides(Letter, Number, Grid))
            HandleAxisLineEnds(Letter, Number);
          AxisTitleCorners(Letter, Number);
        },
        grid);
    return;
  }
  // Outside select mode only the picked part is marked: the grid area, one axis line or, for any
  // other value, one axis title.
  switch (PickedAxisPart(Entry)) {
  case 0:
    DrawBox(grid, true, false);
    return;
  case 1:
    if (!AxisLineCoincides(PickedAxisLetter(Entry), PickedAxisNumber(Entry), grid))
      HandleAxisLineEnds(PickedAxisLetter(Entry), PickedAxisNumber(Entry));
    return;
  default:
    AxisTitleCorners(PickedAxisLetter(Entry), PickedAxisNumber(Entry));
  }
}

void GeomHandles(const PickListEntry_t &Entry) {
  const auto *geom = reinterpret_cast<const GeomRecord_s *>(Entry.Object);
  // In adjust mode a line geometry shows just its picked point, and nothing at all if that point
  // cannot be placed. All other cases, including 3D lines in adjust mode, get corner handles
  // around the whole extent.
  if (PickInAdjustMode() && geom->GeomType == GeomForm_LineSegs) {
    double x, y;
    if (GeomPointOnScreen(geom, Entry.SubIndex, &x, &y))
      DrawPickHandle(x, y, false, true);
    return;
  }
  DrawBox(GeomOnScreen(geom), false, false);
}

void TextHandles(const PickListEntry_t &Entry) {
  double x[4], y[4];
  // The corners are used as screen units without conversion, unlike those of an axis title, and
  // the handles are clipped to the current frame.
  GetTextBoxCorners(reinterpret_cast<const TextRecord_s *>(Entry.Object), true, x, y);
  for (int32_t c = 0; c < 4; c++)
    DrawPickHandle(x[c], y[c], true, false);
}

// A zone's picked point, unless an earlier zone entry's point lies within a
// fifth of a handle of it; in select mode the corners of its extent too.
void ZoneHandles(const PickListEntry_t &Entry) {
  const int32_t zone = int32_t(Entry.Object);
  double x, y;
  if (Entry.SubIndex >= 0 && ZonePointOnScreen(zone, Entry.SubIndex, &x, &y)) {
    // Zones that meet often have a node at the same place, where a second XOR handle would erase
    // the first. With a HalfHandleX of 5 the limit is 0.2 * 5 = 1 pixel across, and the down
    // distance must be within its limit as well. Only earlier entries are tested, so the first one
    // keeps its handle.
    Boolean_t covered = false;
    for (int32_t i = 0; i < EntryPosition(Entry) && !covered; i++) {
      double ox, oy;
      const PickListEntry_t &e = PickObjects[i];
      if (e.ObjectType == PickObject_Zone && e.SubIndex >= 0 &&
          ZonePointOnScreen(int32_t(e.Object), e.SubIndex, &ox, &oy))
        covered =
            std::fabs(ox - x) <= 0.2 * HalfHandleX() && std::fabs(oy - y) <= 0.2 * HalfHandleY();
    }
    if (!covered)
      DrawPickHandle(x, y, false, true);
  }
  if (!PickInSelectMode())
    return;
  if (CurFrame->FrameMode == Frame_ThreeD) {
    double cx[8], cy[8];
    if (ZoneBoxCornersOnScreen(zone, cx, cy))
      for (int32_t c = 0; c < 8; c++)
        DrawPickHandle(cx[c], cy[c], false, true);
    return;
  }
  const int32_t count = ZoneNumPoints(zone);
  // The box starts inside out so that the first point placed sets all four sides. If no point can
  // be placed, Left stays greater than Right and the test after the loop returns before any corner
  // is drawn.
  ScreenBox_s box{1e300, 1e300, -1e300, -1e300};
  for (int32_t p = 0; p < count; p++)
    if (ZonePointOnScreen(zone, p, &x, &y))
      box = {std::min(box.Left, x), std::min(box.Top, y), std::max(box.Right, x),
             std::max(box.Bottom, y)};
  if (box.Left > box.Right)
    return;
  for (double cx : {box.Left, box.Right})
    for (double cy : {box.Top, box.Bottom})
      DrawPickHandle(cx, cy, false, true);
}

// The picked data point; in select mode also the position on the curve
// where the mapping was picked, unless it lies within half a handle of the
// point handle.
void XYMapHandles(const PickListEntry_t &Entry) {
  double px = 0, py = 0;
  // This call has to come before the conversions below: when it succeeds it leaves the mapping's
  // axes current, and PositionX and PositionY are in the grid units of those axes.
  const Boolean_t point = XYMapPointOnScreen(int32_t(Entry.Object), Entry.SubIndex, &px, &py);
  if (point)
    DrawPickHandle(px, py, false, true);
  if (!PickInSelectMode())
    return;
  const double x = TransformXCoord(CoordSys_Grid, CoordSys_Screen, Entry.PositionX);
  const double y = TransformYCoord(CoordSys_Grid, CoordSys_Screen, Entry.PositionY);
  if (!point || (std::fabs(x - px) > HalfHandleX() / 2 && std::fabs(y - py) > HalfHandleY() / 2))
    DrawPickHandle(x, y, false, true);
}

void StreamtraceHandles(const PickListEntry_t &Entry) {
  double x, y;
  if (StreamStartOnScreen(int32_t(Entry.Object), &x, &y))
    DrawPickHandle(x, y, false, true);
}

// Select mode marks every point of the termination line, adjust mode the
// picked one.
void TermLineHandles(const PickListEntry_t &Entry) {
  const Boolean_t all = PickInSelectMode();
  for (int32_t n = 0; n < NumTermLinePoints(); n++) {
    double x, y;
    // Outside select mode Object is the 0-based number of the picked point, so only the pass with
    // that n draws.
    if ((all || n == int32_t(Entry.Object)) && TermLinePointOnScreen(n, &x, &y))
      DrawPickHandle(x, y, false, true);
  }
}

// ObjectType decides how Object is read: as a pointer to a frame, geometry, text or contour label,
// or as a plain number. A kind sent to the wrong case would make a number be used as a pointer.
// Kinds not listed draw nothing.
void DrawByKind(const PickListEntry_t &Entry) {
  switch (Entry.ObjectType) {
  case PickObject_Frame:
    // The frame handles are not clipped to a frame, because clipping tests against the current
    // frame and the picked one may be another.
    if (!EarlierFrameHasSameRect(Entry))
      DrawBox(FrameOnScreen(reinterpret_cast<const Frame_s *>(Entry.Object)), true, false);
    return;
  case PickObject_Axis:
    AxisHandles(Entry);
    return;
  case PickObject_Geom:
    GeomHandles(Entry);
    return;
  case PickObject_Text:
    TextHandles(Entry);
    return;
  case PickObject_Zone:
    ZoneHandles(Entry);
    return;
  case PickObject_XYMapping:
    XYMapHandles(Entry);
    return;
  case PickObject_StreamtracePosition:
    StreamtraceHandles(Entry);
    return;
  case PickObject_ContourLabel: {
    double cx, cy, x[4], y[4], height;
    // Only the centre is marked; the corners and the height are fetched because the call returns
    // them together.
    if (ContourLabelOnScreen(reinterpret_cast<const ContourLabel *>(Entry.Object), &cx, &cy, x, y,
                             &height))
      DrawPickHandle(cx, cy, false, true);
    return;
  }
  case PickObject_ThreeDOrientationAxis: {
    ScreenBox_s b;
    if (OrientationAxisOnScreen(&b))
      DrawBox(b, false, false);
    return;
  }
  case PickObject_ReferenceVector: {
    double x1, y1, x2, y2;
    if (RefVectorOnScreen(&x1, &y1, &x2, &y2)) {
      DrawPickHandle(x1, y1, true, false);
      DrawPickHandle(x2, y2, true, false);
    }
    return;
  }
  case PickObject_ReferenceScatterSymbol: {
    ScreenBox_s b;
    if (RefScatterSymbolOnScreen(&b))
      for (double x : {b.Left, b.Right})
        for (double y : {b.Top, b.Bottom})
          DrawPickHandle(x, y, true, false);
    return;
  }
  case PickObject_ContourLegend:
  case PickObject_ScatterLegend:
  case PickObject_XYLegend: {
    ScreenBox_s box;
    if (LegendOnScreen(Entry.ObjectType, &box))
      DrawBox(box, true, false);
    return;
  }
  case PickObject_StreamtraceTermLine:
    TermLineHandles(Entry);
    return;
  default:
    return;
  }
}

} // namespace

void DrawPickHandle(double X, double Y, Boolean_t ClipToFrame, Boolean_t PointMark) {
  const double hx = HalfHandleX(), hy = HalfHandleY();
  // Clipping looks at the handle's centre only, so a handle on the border may reach over it.
  // Without it the centre may lie up to half a handle outside the work area, where part of the
  // handle still shows: with a half width of 5, X = -5 is drawn and X = -6 is not.
  if (ClipToFrame) {
    if (!CurFrame || !InsideBox(X, Y, FrameOnScreen(CurFrame)))
      return;
  } else if (!InsideBox(X, Y,
                        {-hx, -hy, WorkAreaMetrics.Width + hx, WorkAreaMetrics.Height + hy})) {
    return;
  }
  const ColorIndex_t color = HandleColor();
  GrSetColor(color, LinePenMap, false);
  // The mouse mode is read at the time of drawing and changes the shape: point marks in adjust
  // mode get two nested rectangles, one unit apart, instead of one. A second XOR drawing erases a
  // handle only if mode, position and PointMark are the same as in the first.
  if (PickInAdjustMode() && PointMark) {
    GrSetLineStyle(1.0, 0, 0.0, 2, 0);
    GrDrawRectangle(X - hx, Y - hy, X + hx, Y + hy, true, color, true, color, true);
    GrDrawRectangle(X - hx - 1, Y - hy - 1, X + hx + 1, Y + hy + 1, true, color, true, color, true);
    return;
  }
  GrDrawRectangle(X - hx, Y - hy, X + hx, Y + hy, true, color, false, color, true);
}

void DrawBoxPickHandles(double X1, double Y1, double X2, double Y2, Boolean_t Midpoints,
                        Boolean_t ClipToFrame) {
  const double w = std::fabs(X2 - X1), h = std::fabs(Y2 - Y1);
  // These are integer halves, so a HalfHandleX of 5 gives 2.
  const int32_t halfX = HalfHandleX() / 2, halfY = HalfHandleY() / 2;
  DrawPickHandle(X1, Y1, ClipToFrame, false);
  DrawPickHandle(X2, Y2, ClipToFrame, false);
  // Two opposite corners are always marked, the other two only when both sides are long enough. A
  // box 2 wide and 40 high, with half handles of 5, fails w > 2; its other corners would lie
  // almost on the first two, and overlapping XOR handles would wipe each other out.
  if (w > halfX && h > halfY) {
    DrawPickHandle(X2, Y1, ClipToFrame, false);
    DrawPickHandle(X1, Y2, ClipToFrame, false);
  }
  if (!Midpoints)
    return;
  if (h > halfY) {
    DrawPickHandle((X1 + X2) / 2, Y1, ClipToFrame, false);
    DrawPickHandle((X1 + X2) / 2, Y2, ClipToFrame, false);
  }
  if (w > halfX) {
    DrawPickHandle(X1, (Y1 + Y2) / 2, ClipToFrame, false);
    DrawPickHandle(X2, (Y1 + Y2) / 2, ClipToFrame, false);
  }
}

// Draws one entry's handles in XOR, so a second call with nothing changed takes them off again.
// The result also depends on the mouse mode and on the earlier entries in the list, so an erasing
// call has to come before either of these changes. While DrawingDepth is above zero nothing is
// drawn.
void DrawPickedObjectHandles(const PickListEntry_t &Entry) {
  if (DrawingDepth > 0)
    return;
  SaveGraphicsAttributes();
  // The clip rectangle is widened to the whole work area, since handles may lie outside the
  // current frame.
  GrSetClipRect(0, 0, WorkAreaMetrics.Width, WorkAreaMetrics.Height, true);
  // Pen mode 2 is set for the handles alone and put back to 0 before the attributes are restored.
  // The early returns in the routines for each kind all come back here, so the reset is not
  // skipped.
  GrSetPenMode(2);
  DrawByKind(Entry);
  GrSetPenMode(0);
  RestoreGraphicsAttributes();
}

void DrawAllPickHandles() {
  // Handles are screen feedback and must not appear in printed output.
  if (PrintFlag)
    return;
  // The entries are drawn in list order, and the duplicate checks look only at earlier entries, so
  // each shared spot is marked by the first entry that has it.
  for (int32_t i = 0; i < NumPickObjects; i++)
    DrawPickedObjectHandles(PickObjects[i]);
  // An empty list has drawn nothing, so the flush to the screen is left out.
  if (NumPickObjects > 0)
    FlushRegionToScreen(true, false);
}
