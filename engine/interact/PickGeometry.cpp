// Screen positions of pickable objects, from the frame, paper, grid and
// frame-unit positions the records keep (transforms of the current frame).
#include "engine/interact/PickGeometry.h"

#include "engine/data/DataSet.h"
#include "engine/data/FieldData.h"
#include "engine/frame/Annotations.h"
#include "engine/frame/PaperView.h"
#include "engine/frame/Transform.h"
#include "engine/framecore/FrameAxes.h"
#include "engine/framecore/FrameCore.h"
#include "engine/framedraw/GeomDrawing.h"
#include "engine/framedraw/ThreeDAxisBox.h"
#include "engine/framedraw/ZoneVectors.h"
#include "engine/interact/Probe.h"
#include "engine/render/ContourLabels.h"
#include "engine/render/ContourLegend.h"
#include "engine/render/PlotDrawing.h"
#include "engine/render/Scatter.h"
#include "engine/render/ValueLabels.h"
#include "engine/render/XYLegend.h"
#include "engine/text/TextDrawing.h"
#include "engine/view/ThreeDView.h"

#include <algorithm>

int32_t HalfHandleX() {
  return WorkAreaGeometry.HalfHandleX;
}

int32_t HalfHandleY() {
  return WorkAreaGeometry.HalfHandleY;
}

double PaperToScreenX(double X) {
  return TransformXCoord(CoordSys_Paper, CoordSys_Screen, X);
}

double PaperToScreenY(double Y) {
  return TransformYCoord(CoordSys_Paper, CoordSys_Screen, Y);
}

double ScreenToPaperX(double X) {
  return TransformXCoord(CoordSys_Screen, CoordSys_Paper, X);
}

double ScreenToPaperY(double Y) {
  return TransformYCoord(CoordSys_Screen, CoordSys_Paper, Y);
}

namespace {

// Sorts two opposite corners, whichever they are, because a transform can turn the Y order round.
// Ordered(10, 80, 50, 20) gives Left 10, Top 20, Right 50, Bottom 80, which keeps the rule of
// ScreenBox_s that containment tests such as InsideBox depend on.
ScreenBox_s Ordered(double X1, double Y1, double X2, double Y2) {
  return {std::min(X1, X2), std::min(Y1, Y2), std::max(X1, X2), std::max(Y1, Y2)};
}

} // namespace

ScreenBox_s PaperRectOnScreen(const Rect_s &Paper) {
  return Ordered(PaperToScreenX(Paper.X1), PaperToScreenY(Paper.Y1), PaperToScreenX(Paper.X2),
                 PaperToScreenY(Paper.Y2));
}

ScreenBox_s FrameOnScreen(const Frame_s *Frame) {
  return PaperRectOnScreen(Frame->FrameLayout.Position);
}

Boolean_t GridAreaOnScreen(ScreenBox_s *Box) {
  // The data set is tested before GetCurrentGridArea is called, so an empty frame ends up with a
  // null g, and Box then stays as the caller had it.
  const GridArea_s *g = CurFrame && CurFrame->DataSet ? GetCurrentGridArea() : nullptr;
  if (!g)
    return false;
  *Box = Ordered(TransformXCoord(CoordSys_Frame, CoordSys_Screen, g->X1),
                 TransformYCoord(CoordSys_Frame, CoordSys_Screen, g->Y1),
                 TransformXCoord(CoordSys_Frame, CoordSys_Screen, g->X2),
                 TransformYCoord(CoordSys_Frame, CoordSys_Screen, g->Y2));
  return true;
}

void ThreeDPointOnScreen(const XYZ_s &P, double *X, double *Y) {
  // The view transform has to come first: it turns the data position into view coordinates, whose
  // X and Y are then read as grid units. Its Z is dropped, so points that differ only in depth
  // along the view land on the same spot.
  XYZ_s e;
  TransformXYZToView(P.X, P.Y, P.Z, &e.X, &e.Y, &e.Z);
  *X = TransformXCoord(CoordSys_Grid, CoordSys_Screen, e.X);
  *Y = TransformYCoord(CoordSys_Grid, CoordSys_Screen, e.Y);
}

Boolean_t ThreeDAxisXEdgesOnScreen(double X[8], double Y[8]) {
  if (!CurFrame || CurFrame->FrameMode != Frame_ThreeD || !CurFrame->DataSet)
    return false;
  // Edge e fills the slots 2e (start) and 2e + 1 (end), so edge 3 ends up in slots 6 and 7 and the
  // arrays of eight are filled completely.
  for (int32_t e = 0; e < 4; e++) {
    XYZ_s start, end;
    GetThreeDBoxEdge('X', e, &start, &end);
    ThreeDPointOnScreen(start, &X[2 * e], &Y[2 * e]);
    ThreeDPointOnScreen(end, &X[2 * e + 1], &Y[2 * e + 1]);
  }
  return true;
}

ScreenBox_s GeomOnScreen(const GeomRecord_s *Geom) {
  double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  // GetGeomExtents hands back both X values and then both Y values, whereas Ordered wants them
  // corner by corner; keep the two orders apart when editing.
  GetGeomExtents(Geom, &x1, &x2, &y1, &y2);
  const CoordSys_e sys = CoordSys_e(Geom->PositionCoordSys);
  return Ordered(
      TransformXCoord(sys, CoordSys_Screen, x1), TransformYCoord(sys, CoordSys_Screen, y1),
      TransformXCoord(sys, CoordSys_Screen, x2), TransformYCoord(sys, CoordSys_Screen, y2));
}

// Adds the stored offset of one point to the geometry's anchor and converts the sum. X and Y are
// written only on success. An Index of -1 or one past the last point gives false, so a caller can
// pass the SubIndex of a pick entry without testing it first.
Boolean_t GeomPointOnScreen(const GeomRecord_s *Geom, int32_t Index, double *X, double *Y) {
  const GeomData_s &d = Geom->GeomData;
  if (!d.XGeomData || !d.YGeomData || Index < 0 || Index >= GetGeomTotalPoints(&d, false))
    return false;
  if (Geom->GeomType == GeomForm_LineSegs3D) {
    // Only 3D frames show them, through the view.
    if (!CurFrame || CurFrame->FrameMode != Frame_ThreeD || !d.ZGeomData)
      return false;
    // Anchor and offset are summed in data space, before the view is applied, since the view has
    // to act on the complete position.
    ThreeDPointOnScreen({Geom->XYZPos.X + GetFieldDataValue(d.XGeomData, Index),
                         Geom->XYZPos.Y + GetFieldDataValue(d.YGeomData, Index),
                         Geom->XYZPos.Z + GetFieldDataValue(d.ZGeomData, Index)},
                        X, Y);
    return true;
  }
  // Here the anchor and the offsets share the geometry's own coordinate system, so the sum is
  // converted once from that system; Z plays no part.
  const CoordSys_e sys = CoordSys_e(Geom->PositionCoordSys);
  *X =
      TransformXCoord(sys, CoordSys_Screen, Geom->XYZPos.X + GetFieldDataValue(d.XGeomData, Index));
  *Y =
      TransformYCoord(sys, CoordSys_Screen, Geom->XYZPos.Y + GetFieldDataValue(d.YGeomData, Index));
  return true;
}

namespace {

// The X and Y variables a 2D frame plots.
void ZoneAxisVars(int32_t *XVar, int32_t *YVar) {
  *XVar = CurFrame->TwoDAxis.XVar >= 0 ? CurFrame->TwoDAxis.XVar : 0;
  *YVar = CurFrame->TwoDAxis.YVar >= 0 ? CurFrame->TwoDAxis.YVar : 1;
}

} // namespace

int32_t ZoneNumPoints(int32_t Zone) {
  if (!CurFrame || !CurFrame->DataSet || !IsZoneEnabled(CurFrame->DataSet, Zone))
    return 0;
  int32_t i = 0, j = 0, k = 0;
  if (!GetZoneIndicies(CurFrame->DataSet, Zone, &i, &j, &k))
    return 0;
  // In a zone that is not ordered the first index alone is the number of points, and the other two
  // must not be multiplied in.
  if (GetZoneType(CurFrame->DataSet, Zone) != ZoneType_Ordered)
    return i;
  // A dimension of 0 counts as 1, so an ordered zone of 10 by 5 by 0 has 50 points instead of
  // none.
  return i * std::max(j, 1) * std::max(k, 1);
}

Boolean_t ZonePointOnScreen(int32_t Zone, int32_t Point, double *X, double *Y) {
  // ZoneNumPoints returns 0 without a current frame, a data set or an enabled zone, so this test
  // rejects every Point in those cases. The code below relies on that when it uses CurFrame
  // without a null test of its own.
  if (Point < 0 || Point >= ZoneNumPoints(Zone))
    return false;
  if (CurFrame->FrameMode == Frame_ThreeD)
    return FieldNodeOnScreen(Zone, Point, X, Y);
  // An axis whose variable is unset (negative) falls back to variable 0 for X and 1 for Y, so a 2D
  // position can be computed before variables are assigned.
  int32_t xVar = 0, yVar = 0;
  ZoneAxisVars(&xVar, &yVar);
  const FieldData_s *xs = GetFieldDataPtr(CurFrame->DataSet, Zone, xVar);
  const FieldData_s *ys = GetFieldDataPtr(CurFrame->DataSet, Zone, yVar);
  if (!xs || !ys)
    return false;
  *X = TransformXCoord(CoordSys_Grid, CoordSys_Screen, GetFieldDataValue(xs, Point));
  *Y = TransformYCoord(CoordSys_Grid, CoordSys_Screen, GetFieldDataValue(ys, Point));
  return true;
}

Boolean_t AxisLineOnScreen(char Letter, int32_t Number, double *X1, double *Y1, double *X2,
                           double *Y2) {
  const AxisDetail_s *axis = GetAxisRecord(Letter, Number);
  // The grid area is fetched only for an axis that exists, so a non-null g also proves that axis
  // is non-null and the next test needs to check just g.
  const GridArea_s *g = axis ? GetCurrentGridArea() : nullptr;
  if (!g || !axis->ShowAxis)
    return false;
  auto fx = [](double V) { return TransformXCoord(CoordSys_Frame, CoordSys_Screen, V); };
  auto fy = [](double V) { return TransformYCoord(CoordSys_Frame, CoordSys_Screen, V); };
  // AxisPosition is the coordinate across the line: a frame Y for an X axis, a frame X for any
  // other letter. The grid area supplies the two ends along the line.
  if (Letter == 'X') {
    *X1 = fx(g->X1), *X2 = fx(g->X2);
    *Y1 = *Y2 = fy(axis->AxisPosition);
  } else {
    *X1 = *X2 = fx(axis->AxisPosition);
    // From the bottom end to the top end.
    *Y1 = std::max(fy(g->Y1), fy(g->Y2));
    *Y2 = std::min(fy(g->Y1), fy(g->Y2));
  }
  return true;
}

namespace {

Boolean_t IsTwoDFrame() {
  return CurFrame && CurFrame->FrameMode == Frame_TwoD;
}

void GridToScreen(double GX, double GY, double *X, double *Y) {
  *X = TransformXCoord(CoordSys_Grid, CoordSys_Screen, GX);
  *Y = TransformYCoord(CoordSys_Grid, CoordSys_Screen, GY);
}

} // namespace

// The count is 0 outside 2D frames, so the range test in StreamStartOnScreen also turns away the
// other frame modes before Streams is read.
int32_t NumStreamtraces() {
  return IsTwoDFrame() ? int32_t(CurFrame->Streams.TwoD.size()) : 0;
}

Boolean_t StreamStartOnScreen(int32_t Number, double *X, double *Y) {
  if (Number < 0 || Number >= NumStreamtraces())
    return false;
  const StreamtracePosition &p = CurFrame->Streams.TwoD[size_t(Number)];
  GridToScreen(p.X, p.Y, X, Y);
  return true;
}

// As with the streamtraces, a count of 0 outside 2D frames makes the range test in
// TermLinePointOnScreen cover the frame mode too, and lets a loop over the points simply do
// nothing.
int32_t NumTermLinePoints() {
  return IsTwoDFrame() ? int32_t(CurFrame->Streams.TermLine.size()) : 0;
}

Boolean_t TermLinePointOnScreen(int32_t N, double *X, double *Y) {
  if (N < 0 || N >= NumTermLinePoints())
    return false;
  const XY_s &p = CurFrame->Streams.TermLine[size_t(N)];
  GridToScreen(p.X, p.Y, X, Y);
  return true;
}

// Gets the legend's box in frame units from the routine for its kind and converts it to a sorted
// screen box. A kind that is not a legend gives false, and Box is written only at the end, after
// each check has passed.
Boolean_t LegendOnScreen(int32_t Kind, ScreenBox_s *Box) {
  if (!CurFrame || !CurFrame->DataSet)
    return false;
  double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  switch (Kind) {
  case PickObject_ContourLegend:
    if (!ComputeContourLegendBox(true, &x1, &x2, &y1, &y2))
      return false;
    break;
  case PickObject_XYLegend:
    if (!ComputeXYLegendBox(true, &x1, &x2, &y1, &y2))
      return false;
    break;
  // The contour and XY routines report by their result whether there is a box. The result of the
  // scatter routine is not used, so the frame mode and the Show flag are tested here first. Its
  // arguments also run x1, y1, x2, y2, unlike the x1, x2, y1, y2 of the other two.
  case PickObject_ScatterLegend: {
    const FrameMode_e mode = CurFrame->FrameMode;
    if ((mode != Frame_TwoD && mode != Frame_ThreeD) || !CurFrame->GlobalScatter.Legend.Show)
      return false;
    ComputeScatterLegendBox(true, &x1, &y1, &x2, &y2);
    break;
  }
  default:
    return false;
  }
  *Box = Ordered(TransformXCoord(CoordSys_Frame, CoordSys_Screen, x1),
                 TransformYCoord(CoordSys_Frame, CoordSys_Screen, y1),
                 TransformXCoord(CoordSys_Frame, CoordSys_Screen, x2),
                 TransformYCoord(CoordSys_Frame, CoordSys_Screen, y2));
  return true;
}

Boolean_t XYMapPointOnScreen(int32_t Map, int32_t Point, double *X, double *Y) {
  if (!CurFrame || CurFrame->FrameMode != Frame_XY || !CurFrame->DataSet || Map < 0 ||
      Map >= CurFrame->NumXYMaps || size_t(Map) >= CurFrame->XYMapAttributes.size() ||
      !CurFrame->XYMapAttributes[size_t(Map)])
    return false;
  const XYMapAttributes_s *map = CurFrame->XYMapAttributes[size_t(Map)].get();
  const int32_t zone = map->Assign.Zone;
  if (Point < 0 || Point >= ZoneNumPoints(zone))
    return false;
  const FieldData_s *xs = GetFieldDataPtr(CurFrame->DataSet, zone, map->Assign.XAxisVar);
  const FieldData_s *ys = GetFieldDataPtr(CurFrame->DataSet, zone, map->Assign.YAxisVar);
  if (!xs || !ys)
    return false;
  // This must run before the two transforms, because grid units in an XY frame are those of the
  // mapping's own axes. The axes stay set afterwards, and XYMapHandles uses that to convert a
  // second position on the same mapping.
  PrepareXYMapForDrawing(map);
  *X = TransformXCoord(CoordSys_Grid, CoordSys_Screen, GetFieldDataValue(xs, Point));
  *Y = TransformYCoord(CoordSys_Grid, CoordSys_Screen, GetFieldDataValue(ys, Point));
  return true;
}

Boolean_t RefVectorOnScreen(double *X1, double *Y1, double *X2, double *Y2) {
  if (!CurFrame || (CurFrame->FrameMode != Frame_TwoD && CurFrame->FrameMode != Frame_ThreeD))
    return false;
  // The drawing routine takes both X pointers before both Y pointers, while this function lists
  // them point by point.
  return DrawReferenceVectorExt(false, true, X1, X2, Y1, Y2);
}

Boolean_t OrientationAxisOnScreen(ScreenBox_s *Box) {
  if (!CurFrame || CurFrame->FrameMode != Frame_ThreeD || !CurFrame->ThreeDAxis.FrameAxis.Show)
    return false;
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  // The box comes back in paper units, so it goes through PaperRectOnScreen, which converts and
  // sorts it.
  GetOrientationAxisBox(&x1, &y1, &x2, &y2);
  *Box = PaperRectOnScreen({x1, y1, x2, y2});
  return true;
}

Boolean_t RefScatterSymbolOnScreen(ScreenBox_s *Box) {
  if (!CurFrame || (CurFrame->FrameMode != Frame_TwoD && CurFrame->FrameMode != Frame_ThreeD))
    return false;
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  // The box is used as screen units straight away, with no transform after it; only its corners
  // are sorted.
  if (!DrawRefScatterSymbolExt(false, false, 0, 0, true, &x1, &y1, &x2, &y2))
    return false;
  *Box = Ordered(x1, y1, x2, y2);
  return true;
}

Boolean_t ContourLabelOnScreen(const ContourLabel *Label, double *CX, double *CY, double X[4],
                               double Y[4], double *Height) {
  // The placement is worked out in a local first, so the caller's centre, corners and height are
  // untouched when the label shows nothing.
  ContourLabelPlace_s place;
  if (!CurFrame ||
      !PlaceContourLabel(Label->X, Label->Y, Label->Z, Label->IsAligned, Label->Zone, &place))
    return false;
  *CX = place.X, *CY = place.Y, *Height = place.Height;
  for (int32_t i = 0; i < 4; i++)
    X[i] = place.CornerX[i], Y[i] = place.CornerY[i];
  return true;
}
