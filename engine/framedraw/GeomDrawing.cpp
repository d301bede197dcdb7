// Geometry drawing and the geometry record helpers (see GeomDrawing.h).
#include "engine/framedraw/GeomDrawing.h"

#include "engine/base/HeapString.h"
#include "engine/datawriter/AnnotationRanges.h"
#include "engine/frame/Transform.h"
#include "engine/framecore/FrameAxes.h"
#include "engine/framedraw/FrameDrawServices.h"
#include "engine/framedraw/PlotBackground.h"
#include "engine/geom/Geometry.h"
#include "engine/graphics/GraphicsLayer.h"
#include "engine/graphics/GraphicsServices.h"
#include "engine/view/AnnotationExtents.h"
#include "engine/view/ThreeDView.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// Half-size, in drawing units, of the diamond that marks the anchor or corner in outline-only
// drawing. It does not depend on the geometry's scale.
constexpr double DiamondHalfSize = 4.0;
// The starting bound of GetGeomExtents, negated for the maxima, so that the first point widened
// replaces all four limits.
constexpr double FloatMax = 3.40282347e+38;
constexpr int32_t GeomColorKind = 0;

struct Point_s {
  double X, Y;
};

// What one drawing of a geometry uses.
struct GeomPass_s {
  const GeomRecord_s *Geom;
  // Multiplies the shape about its anchor; the anchor itself does not move.
  double Scale;
  // Added after the conversion to drawing units, so a shift is the same length whatever coordinate
  // system the geometry uses.
  double XOffset, YOffset;
  Boolean_t OutlineOnly;
  // Flat point indices in ascending order, or null when the whole geometry moves with the offset.
  const std::vector<int32_t> *Dragged;
  int16_t LineColor, FillColor; // basic colours
};

// Reads a missing array as zeros, so a geometry without Y or Z values can share the code of one
// that has them.
double Value(const FieldData_s *Data, int32_t Index) {
  return Data ? GetFieldDataValue(Data, Index) : 0.0;
}

Boolean_t IsPolyline(int32_t Form) {
  return Form == GeomForm_LineSegs || Form == GeomForm_LineSegs3D;
}

// From is a by-value copy because TransformPoint takes its address; the caller's system is not
// touched.
Point_s ToDrawing(CoordSys_e From, double X, double Y) {
  TransformPoint(&From, FrameDrawingCoordSys(), &X, &Y);
  return {X, Y};
}

Point_s AnchorOnDrawing(const GeomRecord_s *G) {
  return ToDrawing(CoordSys_e(G->PositionCoordSys), G->XYZPos.X, G->XYZPos.Y);
}

Boolean_t WantsBeginArrow(const GeomRecord_s *G) {
  return G->ArrowheadAttachment == Arrowhead_AtBeginning ||
         G->ArrowheadAttachment == Arrowhead_AtBothEnds;
}
Boolean_t WantsEndArrow(const GeomRecord_s *G) {
  return G->ArrowheadAttachment == Arrowhead_AtEnd ||
         G->ArrowheadAttachment == Arrowhead_AtBothEnds;
}

// Thin gives the solid one-unit line of outline-only drawing. Otherwise thickness and pattern
// length are frame lengths turned into drawing units.
void SetGeomLineStyle(const GeomRecord_s *G, Boolean_t Thin, Boolean_t Arrowheads) {
  const int32_t cap = G->LinePattern == LinePattern_Dotted || Arrowheads ? 2 : 0;
  if (Thin) {
    GrSetLineStyle(1.0, LinePattern_Solid, 0.0, cap, 0);
    return;
  }
  const double h = FrameHeightFactor();
  // The height factor is negative where Y grows downward, so the minus makes the lengths positive
  // there: a thickness of 0.01 with a factor of -600 gives 6.
  GrSetLineStyle(-(G->LineThickness * h), G->LinePattern, -(G->PatternLength * h), cap, 0);
}

void Diamond(double X, double Y) {
  FrameDrawServices().DrawDiamondMarker(X, Y, DiamondHalfSize);
}

// ---- Boxes and round shapes ----------------------------------------------------------

void DrawBox(const GeomPass_s &P) {
  // GetRectangleScreenBox orders the result so that x1 <= x2 and y1 >= y2, which is why y2 is
  // passed before y1 to the rectangle call below.
  double x1, y1, x2, y2;
  GetRectangleScreenBox(P.Geom, &x1, &y1, &x2, &y2, P.Scale);
  // A box without width or height draws nothing, not even its diamond.
  if (x1 == x2 || y1 == y2)
    return;
  SetGeomLineStyle(P.Geom, P.OutlineOnly, false);
  GrDrawRectangle(x1 + P.XOffset, y2 + P.YOffset, x2 + P.XOffset, y1 + P.YOffset, true,
                  BasicColorIndex(P.LineColor), P.Geom->IsFilled && !P.OutlineOnly,
                  BasicColorIndex(P.FillColor), false);
  if (P.OutlineOnly)
    Diamond(x1 + P.XOffset, y1 + P.YOffset);
}

void DrawRound(const GeomPass_s &P) {
  const GeomRecord_s *g = P.Geom;
  const CoordSys_e sys = CoordSys_e(g->PositionCoordSys);
  Point_s c = AnchorOnDrawing(g);
  // The X value is the radius, or an ellipse's horizontal half-axis, as an offset from the centre.
  // It is measured by converting centre and rim point separately and taking the distance, so its
  // sign does not matter.
  const double v0 = Value(g->GeomData.XGeomData, 0);
  double rx = std::fabs(ToDrawing(sys, g->XYZPos.X + v0, g->XYZPos.Y).X - c.X);
  // A circle keeps its looks on pixels that are not square: with a pixel aspect of 0.5 a
  // horizontal radius of 40 gives a vertical one of 20. An ellipse replaces this with its own Y
  // value.
  double ry = rx * PixelAspect();
  if (g->GeomType == GeomForm_Ellipse)
    ry = std::fabs(ToDrawing(sys, g->XYZPos.X, g->XYZPos.Y + Value(g->GeomData.YGeomData, 0)).Y -
                   c.Y);
  if (rx <= 0.0 || ry <= 0.0)
    return;
  SetGeomLineStyle(g, P.OutlineOnly, false);
  GrDrawEllipse(c.X + P.XOffset, c.Y + P.YOffset, rx * P.Scale, ry * P.Scale, 0, g->NumEllipsePts,
                true, BasicColorIndex(P.LineColor), g->IsFilled && !P.OutlineOnly,
                BasicColorIndex(P.FillColor), false);
  if (P.OutlineOnly)
    Diamond(c.X + P.XOffset, c.Y + P.YOffset);
}

// ---- Arrowheads ------------------------------------------------------------------------

ArrowClipBox_s ArrowClip(const GeomRecord_s *G) {
  // Starts as the unit square in frame coordinates, the whole frame. A grid geometry outside 3D
  // mode narrows it to the current grid area if there is one.
  double x1 = 0, y1 = 0, x2 = 1, y2 = 1;
  if (G->PositionCoordSys == CoordSys_Grid) {
    if (const GridArea_s *g = CurFrame->FrameMode == Frame_ThreeD ? nullptr : GetCurrentGridArea())
      x1 = g->X1, y1 = g->Y1, x2 = g->X2, y2 = g->Y2;
  }
  Point_s a = ToDrawing(CoordSys_Frame, x1, y1), b = ToDrawing(CoordSys_Frame, x2, y2);
  // The conversion may flip an axis, so the corners are sorted again to keep X1 <= X2 and Y1 <=
  // Y2, as ArrowClipBox_s requires.
  return {std::min(a.X, b.X), std::min(a.Y, b.Y), std::max(a.X, b.X), std::max(a.Y, b.Y)};
}

// Sets a solid line so the barbs are not broken by the geometry's pattern. This replaces the
// current line style, so a caller that goes on drawing the line has to set its own style again.
void DrawGeomArrowhead(const GeomRecord_s *G, ColorIndex_t Color, double Direction, double TipX,
                       double TipY) {
  const double h = FrameHeightFactor();
  GrSetLineStyle(-(G->LineThickness * h), LinePattern_Solid, 0.0, 2, 0);
  ArrowClipBox_s clip = ArrowClip(G);
  FrameDrawServices().DrawArrowhead(TipX, TipY, Direction, G->ArrowheadAngle, G->ArrowheadSize * h,
                                    Color, G->ArrowheadStyle, &clip);
}

// Moves the end E of a piece back towards its neighbour N by Setback;
// gives the direction the arrowhead points.
double SetBackPolylineEnd(Point_s *E, const Point_s &N, double Setback) {
  // The pixel aspect weighs the horizontal part so that the direction is that seen on the output,
  // not the one in raw device units.
  const double aspect = PixelAspect();
  const double dx = E->X - N.X, dy = E->Y - N.Y;
  const double direction = SafeAtan2(dx * aspect, N.Y - E->Y);
  const double length = std::sqrt(dx * dx + dy * dy);
  // Two coinciding points have no direction to move along; skipping them avoids a division by
  // zero. With aspect 1, an end at (30, 40), its neighbour at (0, 0) and a setback of 5, the
  // length is 50 and the end moves to (27, 36).
  if (length > 0.0) {
    E->X -= Setback * dx / (length * aspect);
    E->Y -= Setback * dy / length;
  }
  return direction;
}

// ---- 2D polylines ---------------------------------------------------------------------

struct PolylineState_s {
  const GeomPass_s *Pass;
  Boolean_t BeginArrow, EndArrow;
  // How far a line end is pulled back from its point so that the thick arrowhead does not reach
  // beyond it, in drawing units.
  double Setback;
};

// Draws one piece; FirstOfAll and LastOfAll say whether it carries the
// beginning or the end arrowhead.
void FlushPolylinePiece(const PolylineState_s &S, std::vector<Point_s> &Piece, Boolean_t FirstOfAll,
                        Boolean_t LastOfAll) {
  // A lone point makes no line. The piece is emptied on this path too, because the caller goes on
  // filling the same vector.
  if (Piece.size() < 2) {
    Piece.clear();
    return;
  }
  const GeomRecord_s *g = S.Pass->Geom;
  Boolean_t begin = FirstOfAll && S.BeginArrow, end = LastOfAll && S.EndArrow;
  double beginDir = 0, endDir = 0;
  Point_s beginTip = Piece.front(), endTip = Piece.back();
  if (begin) {
    // The tip is taken after the move, so that arrowhead and line end meet at the same point.
    beginDir = SetBackPolylineEnd(&Piece.front(), Piece[1], S.Setback);
    beginTip = Piece.front();
  }
  if (end) {
    // In a piece of two points the neighbour used here is the front point, which may already have
    // been set back above.
    endDir = SetBackPolylineEnd(&Piece.back(), Piece[Piece.size() - 2], S.Setback);
    endTip = Piece.back();
  }
  GrBeginPolygon();
  for (const Point_s &p : Piece)
    GrAddPolygonPoint(p.X, p.Y);
  GrEndPolygon(g->IsFilled && !S.Pass->OutlineOnly, BasicColorIndex(S.Pass->FillColor), true,
               BasicColorIndex(S.Pass->LineColor), false);
  if (begin) {
    DrawGeomArrowhead(g, BasicColorIndex(S.Pass->LineColor), beginDir, beginTip.X, beginTip.Y);
    // The arrowhead left a solid style behind; later pieces need the geometry's own. The end
    // arrowhead needs no such step, since it belongs to the last piece drawn.
    SetGeomLineStyle(g, S.Pass->OutlineOnly, true);
  }
  if (end)
    DrawGeomArrowhead(g, BasicColorIndex(S.Pass->LineColor), endDir, endTip.X, endTip.Y);
  Piece.clear();
}

// The binary search relies on Dragged being sorted in ascending order; an unsorted list would miss
// points.
Boolean_t IsDragged(const std::vector<int32_t> &Dragged, int32_t Index) {
  return std::binary_search(Dragged.begin(), Dragged.end(), Index);
}

// Whether point Index (flat; First..Last the polyline's own) is kept while
// the points of Dragged move.
Boolean_t NextToDragged(const std::vector<int32_t> &Dragged, int32_t Index, int32_t First,
                        int32_t Last, Boolean_t Filled) {
  // The neighbours of a moved point are kept as well, because the edges to them change. The
  // neighbour index is not held within First..Last, so a point can be kept for a dragged point of
  // the next polyline; alone in its piece, it is dropped by FlushPolylinePiece.
  if (IsDragged(Dragged, Index - 1) || IsDragged(Dragged, Index) || IsDragged(Dragged, Index + 1))
    return true;
  if (!Filled)
    return false;
  // A filled polyline also has the closing edge from its last point to its first, so moving either
  // one changes the edge at the other.
  return (Index == First && IsDragged(Dragged, Last)) ||
         (Index == Last && IsDragged(Dragged, First));
}

void DrawGeomPolyline(const GeomPass_s &P) {
  const GeomRecord_s *g = P.Geom;
  const GeomData_s &d = g->GeomData;
  const int32_t polylines = std::min<int32_t>(d.NumGeoSegments, MaxGeoSegments);
  if (polylines < 1)
    return;
  // An arrowhead needs a segment to take its direction from, so the first polyline must have two
  // points for the beginning one and the last polyline for the end one.
  PolylineState_s s{&P, WantsBeginArrow(g) && d.NumSegPts[0] >= 2,
                    WantsEndArrow(g) && d.NumSegPts[polylines - 1] >= 2, 0.0};
  // A mitred corner of half-angle A reaches half the line thickness divided by sin A past its
  // point. A thickness of 4 drawing units and an angle of 30 degrees give 2 / 0.5 = 4.
  if (s.BeginArrow || s.EndArrow)
    s.Setback = -FrameHeightFactor() * g->LineThickness * 0.5 / std::sin(g->ArrowheadAngle);
  SetGeomLineStyle(g, P.OutlineOnly, s.BeginArrow || s.EndArrow);
  const CoordSys_e sys = CoordSys_e(g->PositionCoordSys);
  std::vector<Point_s> piece;
  int32_t flat = 0;
  for (int32_t k = 0; k < polylines; k++) {
    const int32_t first = flat, last = flat + d.NumSegPts[k] - 1;
    // Stays true only until a point is skipped, so the beginning arrowhead is drawn only when the
    // piece really starts at the first point.
    Boolean_t firstPiece = k == 0;
    for (int32_t i = first; i <= last; i++) {
      // With points 0..5 and only 3 dragged, points 0 and 1 are skipped, 2, 3 and 4 are gathered,
      // and 5 flushes them as one piece without arrowheads. The flush after the loop then finds
      // nothing left.
      if (P.Dragged && !NextToDragged(*P.Dragged, i, first, last, g->IsFilled)) {
        FlushPolylinePiece(s, piece, firstPiece, false);
        firstPiece = false;
        continue;
      }
      Point_s p = ToDrawing(sys, g->XYZPos.X + P.Scale * Value(d.XGeomData, i),
                            g->XYZPos.Y + P.Scale * Value(d.YGeomData, i));
      // While single points are dragged, their kept neighbours stay where they are and only the
      // dragged ones take the offset.
      if (!P.Dragged || IsDragged(*P.Dragged, i))
        p.X += P.XOffset, p.Y += P.YOffset;
      piece.push_back(p);
    }
    // The closing point is added by hand, and only if the ends differ, so a polyline that already
    // returns to its start gets no zero-length edge.
    const Boolean_t closable = g->IsFilled && piece.size() > 2;
    if (closable && (piece.back().X != piece.front().X || piece.back().Y != piece.front().Y))
      piece.push_back(piece.front());
    FlushPolylinePiece(s, piece, firstPiece, k == polylines - 1);
    flat = last + 1;
  }
  if (P.OutlineOnly) {
    Point_s a = AnchorOnDrawing(g);
    // Dragging single points leaves the anchor in place, so its diamond takes the offset only when
    // the whole geometry moves.
    Diamond(a.X + (P.Dragged ? 0 : P.XOffset), a.Y + (P.Dragged ? 0 : P.YOffset));
  }
}

// ---- 3D polylines ---------------------------------------------------------------------

XYZ_s Point3D(const GeomRecord_s *G, int32_t Index) {
  const GeomData_s &d = G->GeomData;
  return {G->XYZPos.X + Value(d.XGeomData, Index), G->XYZPos.Y + Value(d.YGeomData, Index),
          G->XYZPos.Z + Value(d.ZGeomData, Index)};
}

// The point on the output; FALSE unless it lands strictly inside it.
Boolean_t ProjectPointToScreen(XYZ_s P, Point_s *S) {
  // P is a by-value copy, so writing the view position over it leaves the caller's data point
  // alone.
  TransformXYZToView(P.X, P.Y, P.Z, &P.X, &P.Y, &P.Z);
  *S = ToDrawing(CoordSys_Grid, P.X, P.Y);
  double w = 0, h = 0;
  GetGraphicsFrameServices().DeviceSize(&w, &h);
  return S->X > 0 && S->X < w && S->Y > 0 && S->Y < h;
}

// Both ends must land on the output, since the direction is taken from their projected positions.
// If one does not, the arrowhead is left out, while the line itself is still drawn clipped.
void ArrowOn3DSegment(const GeomRecord_s *G, ColorIndex_t Color, const XYZ_s &Tip,
                      const XYZ_s &Other) {
  Point_s tip, other;
  if (!ProjectPointToScreen(Tip, &tip) || !ProjectPointToScreen(Other, &other))
    return;
  double direction = SafeAtan2((tip.X - other.X) * PixelAspect(), other.Y - tip.Y);
  DrawGeomArrowhead(G, Color, direction, tip.X, tip.Y);
}

void Draw3DPolyline(const GeomPass_s &P) {
  const GeomRecord_s *g = P.Geom;
  GrSetColor(BasicColorIndex(P.LineColor), GeomColorKind, false);
  SetGeomLineStyle(g, P.OutlineOnly, false);
  int32_t flat = 0;
  for (int32_t k = 0; k < std::min<int32_t>(g->GeomData.NumGeoSegments, MaxGeoSegments); k++) {
    // Stopping one short of the polyline's last point keeps consecutive polylines from being
    // joined; flat turns the local index into the one Draw3DPolylineSegment expects.
    for (int32_t i = 0; i + 1 < g->GeomData.NumSegPts[k]; i++)
      Draw3DPolylineSegment(g, flat + i, BasicColorIndex(P.LineColor), false);
    flat += g->GeomData.NumSegPts[k];
  }
}

} // namespace

// ---- Drawing --------------------------------------------------------------------------

void DrawGeom(const GeomRecord_s *Geom, Boolean_t Draw) {
  DrawGeomExt(Geom, 1.0, 0.0, 0.0, Draw, false, nullptr);
}

void DrawGeomExt(const GeomRecord_s *Geom, double Scale, double XOffset, double YOffset,
                 Boolean_t Draw, Boolean_t OutlineOnly, const std::vector<int32_t> *DraggedPoints) {
  if (!Geom || !CurFrame)
    return;
  // A 2D polyline is drawn wherever its anchor lies, as its points may lie elsewhere; other shapes
  // must pass the anchor test first.
  if (Geom->GeomType != GeomForm_LineSegs &&
      !IsGeomAnchorDrawable(Geom->PositionCoordSys, Geom->XYZPos.X, Geom->XYZPos.Y))
    return;
  // With Draw false the same shape is painted in the plot background colour, which is how it is
  // erased.
  const int16_t background = FramePlotBackgroundColor();
  GeomPass_s pass{Geom,
                  Scale,
                  XOffset,
                  YOffset,
                  OutlineOnly,
                  DraggedPoints,
                  Draw ? Geom->Color : background,
                  Draw ? Geom->FillColor : background};
  FrameDrawServices().ClipToGridArea(Geom->PositionCoordSys != CoordSys_Grid,
                                     Geom->PositionCoordSys, 0.0);
  GrSetColor(BasicColorIndex(pass.LineColor), GeomColorKind, false);
  switch (Geom->GeomType) {
  case GeomForm_LineSegs3D:
    Draw3DPolyline(pass);
    break;
  case GeomForm_LineSegs:
    DrawGeomPolyline(pass);
    break;
  case GeomForm_Rectangle:
  case GeomForm_Square:
    DrawBox(pass);
    break;
  case GeomForm_Circle:
  case GeomForm_Ellipse:
    DrawRound(pass);
    break;
  default:
    // An unknown form leaves here, before the outline pass below.
    return;
  }
  // The outline goes over the fill in a second pass, for which a filled polyline is no longer
  // closed. The copy is marked unfilled, so the recursion ends after one level; it borrows the
  // array pointers and must not free them.
  if (Geom->IsFilled && Draw && !OutlineOnly) {
    GeomRecord_s outline = *Geom; // shares the arrays for this drawing only
    outline.IsFilled = false;
    DrawGeomExt(&outline, Scale, XOffset, YOffset, Draw, OutlineOnly, DraggedPoints);
  }
}

// Index is the flat index of the segment's first point. It is checked against the total only, so
// the caller must leave out the step from one polyline to the next. Without SetStyle the caller
// must have set colour and line style already.
void Draw3DPolylineSegment(const GeomRecord_s *Geom, int32_t Index, ColorIndex_t Color,
                           Boolean_t SetStyle) {
  const int32_t total = GetGeomTotalPoints(&Geom->GeomData, false);
  if (!CurFrame || Index < 0 || Index + 1 >= total)
    return;
  if (SetStyle) {
    GrSetColor(Color, GeomColorKind, false);
    SetGeomLineStyle(Geom, false, false);
  }
  const XYZ_s a = Point3D(Geom, Index), b = Point3D(Geom, Index + 1);
  FrameDrawServices().DrawClippedLine3D(a, b);
  if (Index == 0 && WantsBeginArrow(Geom))
    ArrowOn3DSegment(Geom, Color, a, b);
  // The last segment starts at the last point but one: with 5 points it is segment 3, which
  // carries the end arrowhead at its second point.
  if (Index == total - 2 && WantsEndArrow(Geom))
    ArrowOn3DSegment(Geom, Color, b, a);
}

// ---- Records --------------------------------------------------------------------------

int32_t GetGeomTotalPoints(const GeomData_s *Data, Boolean_t OneLessPerPolyline) {
  int32_t total = 0;
  for (int32_t k = 0; k < std::min<int32_t>(Data->NumGeoSegments, MaxGeoSegments); k++)
    total += Data->NumSegPts[k] - (OneLessPerPolyline ? 1 : 0);
  return total;
}

// The flat index of a point, both arguments counting from zero. After a first polyline of 4
// points, point 2 of polyline 1 is 4 + 2 = 6.
int32_t GetPolylineStartIndex(const GeomRecord_s *Geom, int32_t Polyline, int32_t Point) {
  int32_t index = 0;
  for (int32_t k = 0; k < std::min<int32_t>(Polyline, MaxGeoSegments); k++)
    index += Geom->GeomData.NumSegPts[k];
  return index + Point;
}

// Dst must already have arrays with room for TotalPoints values, one for a box or round shape.
// Values are copied one by one through the field data calls, so the two records may differ in
// precision.
void CopyGeomData(GeomData_s *Dst, const GeomData_s *Src, int32_t Form, int32_t TotalPoints) {
  if (!IsPolyline(Form)) {
    // A box or round shape is stored as one polyline of one point, which makes GetGeomTotalPoints
    // give 1 for it.
    Dst->NumGeoSegments = 1;
    Dst->NumSegPts[0] = 1;
    SetFieldDataValue(Dst->XGeomData, 0, Value(Src->XGeomData, 0));
    if (Form != GeomForm_Circle)
      SetFieldDataValue(Dst->YGeomData, 0, Value(Src->YGeomData, 0));
    return;
  }
  Dst->NumGeoSegments = Src->NumGeoSegments;
  std::copy(std::begin(Src->NumSegPts), std::end(Src->NumSegPts), std::begin(Dst->NumSegPts));
  for (int32_t i = 0; i < TotalPoints; i++) {
    SetFieldDataValue(Dst->XGeomData, i, Value(Src->XGeomData, i));
    SetFieldDataValue(Dst->YGeomData, i, Value(Src->YGeomData, i));
    if (Form == GeomForm_LineSegs3D)
      SetFieldDataValue(Dst->ZGeomData, i, Value(Src->ZGeomData, i));
  }
}

Boolean_t CopyGeomRecord(GeomRecord_s *Dst, const GeomRecord_s *Src, Boolean_t FreshArrays,
                         FieldDataType_e Type) {
  // The assignment of the whole record below would overwrite the list links, the command string
  // and the arrays that belong to Dst, so they are saved here and put back after it.
  GeomRecord_s *next = Dst->Next, *prev = Dst->Prev;
  char *command = Dst->MacroFunctionCommand;
  GeomData_s kept = Dst->GeomData;
  if (FreshArrays) {
    // Clearing the saved pointers as well keeps the freed arrays from being put back, and leaves
    // none in Dst if a later step fails.
    FreeGeomCoordArrays(&Dst->GeomData);
    kept = {};
  }
  *Dst = *Src;
  Dst->Next = next;
  Dst->Prev = prev;
  Dst->MacroFunctionCommand = command;
  Dst->GeomData.XGeomData = kept.XGeomData;
  Dst->GeomData.YGeomData = kept.YGeomData;
  Dst->GeomData.ZGeomData = kept.ZGeomData;
  // Dst has its own string pointer back by now, so the source's string is not the one replaced. A
  // failure from here on returns with the other fields already copied; the caller has to discard
  // the record, as NewRecordFromConstruction does.
  if (!AssignString(&Dst->MacroFunctionCommand, Src->MacroFunctionCommand, true))
    return false;
  const int32_t total = IsPolyline(Src->GeomType) ? GetGeomTotalPoints(&Src->GeomData, false) : 1;
  // An empty polyline still gets arrays of one value. Without FreshArrays the arrays Dst already
  // has must be large enough.
  if (FreshArrays && !AllocGeomCoordArrays(&Dst->GeomData, std::max(total, 1), Type,
                                           Src->GeomType == GeomForm_LineSegs3D))
    return false;
  CopyGeomData(&Dst->GeomData, &Src->GeomData, Src->GeomType, total);
  return true;
}

Boolean_t GeomRecordsMatch(const GeomRecord_s *A, const GeomRecord_s *B, Boolean_t StyleOnly) {
  const Boolean_t style =
      A->PositionCoordSys == B->PositionCoordSys && A->Zone == B->Zone &&
      A->AttachToZone == B->AttachToZone && A->Color == B->Color && A->FillColor == B->FillColor &&
      A->IsFilled == B->IsFilled && A->GeomType == B->GeomType &&
      A->LinePattern == B->LinePattern && A->PatternLength == B->PatternLength &&
      A->LineThickness == B->LineThickness && A->ArrowheadStyle == B->ArrowheadStyle &&
      A->ArrowheadAttachment == B->ArrowheadAttachment && A->ArrowheadSize == B->ArrowheadSize &&
      A->ArrowheadAngle == B->ArrowheadAngle;
  // Past this point both records have the same form, so A's form decides for both which
  // coordinates count.
  if (!style || StyleOnly)
    return style;
  if (!(A->XYZPos == B->XYZPos) || A->NumEllipsePts != B->NumEllipsePts || A->Scope != B->Scope)
    return false;
  const int32_t total = GetGeomTotalPoints(&A->GeomData, false);
  if (total != GetGeomTotalPoints(&B->GeomData, false))
    return false;
  const GeomData_s &a = A->GeomData, &b = B->GeomData;
  for (int32_t i = 0; i < total; i++) {
    if (Value(a.XGeomData, i) != Value(b.XGeomData, i))
      return false;
    if (A->GeomType != GeomForm_Circle && Value(a.YGeomData, i) != Value(b.YGeomData, i))
      return false;
    if (A->GeomType == GeomForm_LineSegs3D && Value(a.ZGeomData, i) != Value(b.ZGeomData, i))
      return false;
  }
  return true;
}

// The values are offsets from the anchor, so this resizes the shape in place without moving the
// anchor. A circle has only its radius in X, and Z offsets are left as they are.
void ScaleGeomData(GeomRecord_s *Geom, double XFactor, double YFactor) {
  GeomData_s &d = Geom->GeomData;
  const int32_t total = IsPolyline(Geom->GeomType) ? GetGeomTotalPoints(&d, false) : 1;
  for (int32_t i = 0; i < total; i++) {
    SetFieldDataValue(d.XGeomData, i, Value(d.XGeomData, i) * XFactor);
    if (Geom->GeomType != GeomForm_Circle)
      SetFieldDataValue(d.YGeomData, i, Value(d.YGeomData, i) * YFactor);
  }
}

namespace {

// The converted shape and anchor brought into the ranges of the geometry's
// new system (a shape larger than the frame to the frame's size, an anchor
// outside it to its edge): a record that every writer writes.
void BringIntoSystemRanges(GeomRecord_s *Geom) {
  namespace r = annotationrange;
  GeomData_s &d = Geom->GeomData;
  const int32_t system = Geom->PositionCoordSys;
  const int32_t total = IsPolyline(Geom->GeomType) ? GetGeomTotalPoints(&d, false) : 1;
  const auto limit = [&](FieldData_s *Values, AnnotationField Axis) {
    if (!Values)
      return;
    const FieldDataType_e type = GetFieldDataType(Values);
    const AnnotationFieldRange *row = r::ShapeRowOf(Axis, system, type);
    // Without a range row for this axis, system and type the values stay as they are; so does a
    // value that is not a number.
    for (int32_t i = 0; row && i < total; i++)
      if (const double v = Value(Values, i); !std::isnan(v))
        SetFieldDataValue(Values, i, LimitToShapeRange(v, *row, type));
  };
  limit(d.XGeomData, AnnotationField::ShapeX);
  if (Geom->GeomType != GeomForm_Circle)
    limit(d.YGeomData, AnnotationField::ShapeY);
  const bool frame = system == CoordSys_Frame;
  Geom->XYZPos.X = BringIntoAnnotationRange(Geom->XYZPos.X, frame ? r::GeomFrameX : r::GeomX);
  Geom->XYZPos.Y = BringIntoAnnotationRange(Geom->XYZPos.Y, frame ? r::GeomFrameY : r::GeomY);
}

} // namespace

// Keeps the geometry where it is on the frame while its numbers change system. Asking for the
// system it already has changes nothing, not even values outside the ranges.
void SetGeomPositionCoordSys(GeomRecord_s *Geom, CoordSys_e NewSystem) {
  CoordSys_e old = CoordSys_e(Geom->PositionCoordSys);
  if (old == NewSystem)
    return;
  // The scale factors are taken before old is handed to TransformPoint by address. The range step
  // comes last, because it reads the new system from the record.
  ScaleGeomData(Geom, GetXScaleFactor(old, NewSystem), GetYScaleFactor(old, NewSystem));
  TransformPoint(&old, NewSystem, &Geom->XYZPos.X, &Geom->XYZPos.Y);
  Geom->PositionCoordSys = NewSystem;
  BringIntoSystemRanges(Geom);
}

// Squares and circles are judged by X alone, rectangles and ellipses count as zero if either value
// is, and polylines never do.
Boolean_t IsGeomSizeZero(const GeomRecord_s *Geom) {
  if (IsPolyline(Geom->GeomType))
    return false;
  if (Value(Geom->GeomData.XGeomData, 0) == 0.0)
    return true;
  return (Geom->GeomType == GeomForm_Rectangle || Geom->GeomType == GeomForm_Ellipse) &&
         Value(Geom->GeomData.YGeomData, 0) == 0.0;
}

// The limits are in the geometry's own system, or in view coordinates for a 3D polyline. If no
// point is found, as with an empty polyline or a 3D one outside a 3D frame, they stay reversed
// with XMin above XMax.
void GetGeomExtents(const GeomRecord_s *Geom, double *XMin, double *XMax, double *YMin,
                    double *YMax) {
  *XMin = *YMin = FloatMax;
  *XMax = *YMax = -FloatMax;
  auto widen = [&](double X, double Y) {
    *XMin = std::min(*XMin, X), *XMax = std::max(*XMax, X);
    *YMin = std::min(*YMin, Y), *YMax = std::max(*YMax, Y);
  };
  const double ax = Geom->XYZPos.X, ay = Geom->XYZPos.Y;
  const double v0 = Value(Geom->GeomData.XGeomData, 0), w0 = Value(Geom->GeomData.YGeomData, 0);
  const CoordSys_e sys = CoordSys_e(Geom->PositionCoordSys);
  switch (Geom->GeomType) {
  case GeomForm_Rectangle:
    // Widening by both corners also handles negative sizes: an anchor at 5 with a width of -2
    // gives 3 to 5.
    widen(ax, ay), widen(ax + v0, ay + w0);
    return;
  case GeomForm_Square:
    // The side is given in X units; the system's aspect turns it into Y units, so a side of 3 with
    // an aspect of 2 reaches 6 in Y.
    widen(ax, ay), widen(ax + v0, ay + v0 * GetCoordSysAspect(sys));
    return;
  case GeomForm_Circle: {
    const AxisDetail_s *y = GetAxisRecord('Y', CurrentYAxis);
    const Boolean_t logY = sys == CoordSys_Grid && y && y->CoordScale == 1;
    // On a logarithmic Y axis a radius is no fixed amount of Y, so only the centre counts there.
    const double half = logY ? 0.0 : v0 * GetCoordSysAspect(sys);
    widen(ax - v0, ay - half), widen(ax + v0, ay + half);
    return;
  }
  case GeomForm_Ellipse:
    widen(ax - v0, ay - w0), widen(ax + v0, ay + w0);
    return;
  case GeomForm_LineSegs3D:
    if (!CurFrame || CurFrame->FrameMode != Frame_ThreeD)
      return;
    for (int32_t i = 0; i < GetGeomTotalPoints(&Geom->GeomData, false); i++) {
      XYZ_s p = Point3D(Geom, i);
      TransformXYZToView(p.X, p.Y, p.Z, &p.X, &p.Y, &p.Z);
      widen(p.X, p.Y);
    }
    return;
  default:
    for (int32_t i = 0; i < GetGeomTotalPoints(&Geom->GeomData, false); i++)
      widen(ax + Value(Geom->GeomData.XGeomData, i), ay + Value(Geom->GeomData.YGeomData, i));
  }
}

// Gives X1 <= X2 and Y1 >= Y2 in drawing units, whichever way the shape extends from its anchor.
// Scale works about the anchor.
void GetRectangleScreenBox(const GeomRecord_s *Geom, double *X1, double *Y1, double *X2, double *Y2,
                           double Scale) {
  const CoordSys_e sys = CoordSys_e(Geom->PositionCoordSys);
  const double ax = Geom->XYZPos.X, ay = Geom->XYZPos.Y;
  Point_s a = AnchorOnDrawing(Geom);
  *X1 = a.X;
  *Y1 = a.Y;
  *X2 = ToDrawing(sys, ax + Scale * Value(Geom->GeomData.XGeomData, 0), ay).X;
  // The height follows the width before the corners are ordered, so its sign carries over. With X
  // from 100 to 160, Y1 at 300 and aspect 1, Y2 is 240; a width of -60 would give 360, and the
  // swap below then exchanges the two.
  if (Geom->GeomType == GeomForm_Square)
    *Y2 = *Y1 - (*X2 - *X1) * PixelAspect();
  else
    *Y2 = ToDrawing(sys, ax, ay + Scale * Value(Geom->GeomData.YGeomData, 0)).Y;
  if (*X1 > *X2)
    std::swap(*X1, *X2);
  if (*Y1 < *Y2)
    std::swap(*Y1, *Y2);
}
