// The slicing plane and its preview (see SlicePlane.h).
#include "engine/dataops/SlicePlane.h"

#include "engine/action/ActionServices.h"
#include "engine/base/ErrorReport.h"
#include "engine/base/Set.h"
#include "engine/data/DataSet.h"
#include "engine/data/FieldData.h"
#include "engine/data/IndexRange.h"
#include "engine/data/Lock.h"
#include "engine/frame/PaperView.h"
#include "engine/framedraw/PlotBackground.h"
#include "engine/framedraw/ThreeDAxisBox.h"
#include "engine/view/ThreeDView.h"
#include "engine/frame/Transform.h"
#include "engine/geom/Geometry.h"
#include "engine/graphics/ColorTables.h"
#include "engine/graphics/GraphicsLayer.h"
#include "engine/render/IsoCut.h"
#include "engine/render/PlotDrawServices.h"
#include "engine/render/PlotDrawing.h"
#include "engine/render/PolylineClip.h"
#include "engine/render/ThreeDSort.h"

#include <algorithm>
#include <cmath>

namespace {

// Turns the current frame's slice origin and normal into plane coefficients and draws a preview of
// where that plane cuts the axis box or the cells of volume zones. All traces rest on the signed
// distance to the shared Plane: a change of sign along an edge gives a crossing, and two crossings
// on a face give a line. SetupSlicePlane therefore has to run before any distance is taken, and
// again after the origin or normal changes. The preview draws in two passes, with the zone
// outlines and the normal between them.
SlicePlaneCoefficients_s Plane;
// Lets the non-planar warning through once; it stays silent until ResetNonPlanarWarning clears
// this.
Boolean_t NonPlanarWarned = false;

ColorIndex_t ContrastColor() {
  // A background of basic colour 7 gets colour 0; any other background gets colour 7.
  return static_cast<ColorIndex_t>(BasicColorBase + (FramePlotBackgroundColor() == 7 ? 0 : 7));
}

void DrawLine3D(const XYZ_s &P, const XYZ_s &Q) {
  DrawClippedLine3D(P.X, P.Y, P.Z, Q.X, Q.Y, Q.Z);
}

// ---- Traces on the axis box ------------------------------------------------------

// Corner c of the axis box: bit 0 the X maximum, bit 1 Y, bit 2 Z.
XYZ_s BoxCorner(int32_t C) {
  // Corner 5 is binary 101, so it takes the X maximum, the Y minimum and the Z maximum.
  const AxisBlock_s &a = CurFrame->ThreeDAxes;
  return {(C & 1) ? a.XDetail[0].RangeMax : a.XDetail[0].RangeMin,
          (C & 2) ? a.YDetail[0].RangeMax : a.YDetail[0].RangeMin,
          (C & 4) ? a.ZDetail.RangeMax : a.ZDetail.RangeMin};
}

// The faces per axis: minimum side, then maximum side.
constexpr int32_t BoxFaces[3][2][4] = {
    {{0, 2, 6, 4}, {1, 3, 7, 5}}, {{0, 1, 5, 4}, {2, 3, 7, 6}}, {{0, 1, 3, 2}, {4, 5, 7, 6}}};

// 0 when the minimum face of Axis is the farther one, else 1.
int32_t FarSide(int32_t Axis) {
  const char letters[3] = {'X', 'Y', 'Z'};
  XYZ_s start{}, end{};
  GetThreeDBoxEdge(letters[Axis], 0, &start, &end);
  return IsFartherFromEye(start, end, false) ? 0 : 1;
}

void DrawBoxFaceTrace(const int32_t Face[4]) {
  XYZ_s ends[2];
  int32_t found = 0;
  for (int32_t e = 0; e < 4; ++e) {
    const XYZ_s p = BoxCorner(Face[e]), q = BoxCorner(Face[(e + 1) % 4]);
    const double d1 = SlicePlaneDistance(p.X, p.Y, p.Z), d2 = SlicePlaneDistance(q.X, q.Y, q.Z);
    // Zero counts as either sign, so an end on the plane gives no crossing.
    if ((d1 >= 0 && d2 >= 0) || (d1 <= 0 && d2 <= 0))
      continue;
    // The ends have strictly opposite signs here, so the divisor is not zero. Distances -1 and 3
    // give t = 1 / 4, a quarter of the way from p to q.
    const double t = -d1 / (d2 - d1);
    // The index is held at 1, so a further crossing replaces the second end instead of writing
    // past the array.
    ends[std::min(found, 1)] = {p.X + t * (q.X - p.X), p.Y + t * (q.Y - p.Y),
                                p.Z + t * (q.Z - p.Z)};
    ++found;
  }
  if (found >= 2)
    DrawLine3D(ends[0], ends[1]);
}

void DrawBoxTraces(int32_t Pass) {
  GrSetColor(ContrastColor(), 0, false);
  for (int32_t axis = 0; axis < 3; ++axis) {
    // Pass 0 takes the far face of each axis and pass 1 the near one, so the two passes together
    // cover all six faces.
    const int32_t side = Pass == 0 ? FarSide(axis) : 1 - FarSide(axis);
    DrawBoxFaceTrace(BoxFaces[axis][side]);
  }
}

// ---- Traces through the cells ----------------------------------------------------

double NodeDistance(int32_t N) {
  // Reads the shared current-zone arrays, so SetupCurZone must have been run for the cell's zone.
  // Without a Z array the node counts as lying at height 0.
  return SlicePlaneDistance(GetFieldDataValue(CurX, N), GetFieldDataValue(CurY, N),
                            CurZ ? GetFieldDataValue(CurZ, N) : 0.0);
}

XYZ_s NodePoint(int32_t N) {
  return {GetFieldDataValue(CurX, N), GetFieldDataValue(CurY, N),
          CurZ ? GetFieldDataValue(CurZ, N) : 0.0};
}

// The crossing of the plane on the edge from node N1 to N2, if any.
Boolean_t EdgeCrossing(int32_t N1, int32_t N2, XYZ_s *At) {
  // Triangles are passed as four nodes with the last one repeated; this drops the edge of no
  // length that results.
  if (N1 == N2)
    return false;
  const double d1 = NodeDistance(N1), d2 = NodeDistance(N2);
  const XYZ_s p = NodePoint(N1), q = NodePoint(N2);
  // An edge lying in the plane reports its first node. Handling it here also keeps the division
  // below from meeting equal distances.
  if (d1 == 0 && d2 == 0) {
    *At = p;
    return true;
  }
  // Unlike on the box faces, an end exactly on the plane does count as a crossing.
  const Boolean_t crosses = (d1 > d2 && d1 >= 0 && 0 >= d2) || (d1 < d2 && d1 <= 0 && 0 <= d2);
  if (!crosses)
    return false;
  const double t = -d1 / (d2 - d1);
  *At = {p.X + t * (q.X - p.X), p.Y + t * (q.Y - p.Y), p.Z + t * (q.Z - p.Z)};
  return true;
}

void DrawFaceTrace(int32_t N0, int32_t N1, int32_t N2, int32_t N3) {
  const int32_t n[4] = {N0, N1, N2, N3};
  XYZ_s ends[2];
  int32_t found = 0;
  for (int32_t e = 0; e < 4; ++e) {
    // Once two ends are known the remaining edges are not tested, so found never goes above 2 and
    // the trace joins the first two crossings in edge order.
    if (e >= 2 && found >= 2)
      break;
    XYZ_s at;
    if (!EdgeCrossing(n[e], n[(e + 1) % 4], &at))
      continue;
    if (found < 2)
      ends[found] = at;
    ++found;
  }
  if (found == 2)
    DrawLine3D(ends[0], ends[1]);
}

void DrawCellTraces(const ThreeDSortItem &Item) {
  int32_t c[8];
  const Boolean_t isFE = CurNodeMap != nullptr;
  const int32_t count = CollectCellCorners(Item.Index, isFE, c);
  if (isFE && count == 4) {
    DrawFaceTrace(c[0], c[1], c[2], c[2]);
    DrawFaceTrace(c[0], c[2], c[3], c[3]);
    DrawFaceTrace(c[0], c[1], c[3], c[3]);
    DrawFaceTrace(c[1], c[2], c[3], c[3]);
    return;
  }
  // Splits the point index into i, j and k. With CurIMax 4, CurJMax 3 and CurIJMax 12, index 17
  // gives i = 1, j = 4 % 3 = 1 and k = 1.
  const int32_t i = Item.Index % CurIMax, j = (Item.Index / CurIMax) % CurJMax,
                k = Item.Index / CurIJMax;
  // An ordered zone draws only the faces on its outer boundary: the low face at index 0 and the
  // high one at the last cell, CurIMax - 2 in this direction. A finite-element cell draws all six.
  if (isFE || i == 0)
    DrawFaceTrace(c[0], c[3], c[7], c[4]);
  if (isFE || j == 0)
    DrawFaceTrace(c[0], c[1], c[5], c[4]);
  if (isFE || k == 0)
    DrawFaceTrace(c[0], c[1], c[2], c[3]);
  if (isFE || i == CurIMax - 2)
    DrawFaceTrace(c[1], c[2], c[6], c[5]);
  if (isFE || j == CurJMax - 2)
    DrawFaceTrace(c[3], c[2], c[6], c[7]);
  if (isFE || k == CurKMax - 2)
    DrawFaceTrace(c[4], c[5], c[6], c[7]);
}

void DrawCellTracesAll() {
  GrSetLineStyle(ThinLineThickness(), LinePattern_Solid, 0.0, 0, 0);
  GrSetColor(ContrastColor(), 0, false);
  const std::vector<ThreeDSortItem> &heap = ThreeDSortOf(CurFrame).Heap;
  int32_t zone = -1;
  Boolean_t volume = false;
  // Walks from the back of the heap to the front. Testing before the decrement handles an empty
  // heap and stops an unsigned index from wrapping.
  for (size_t n = heap.size(); n-- > 0;) {
    const ThreeDSortItem &item = heap[n];
    if (item.Kind != SortItem_Cell)
      continue;
    // The zone is set up only when it changes from the item before. A zone that is not a volume
    // leaves the arrays of an earlier zone in place, and the volume flag keeps them from being
    // used.
    if (item.Zone != zone) {
      zone = item.Zone;
      volume = ZoneIsVolume(CurFrame, zone);
      if (volume)
        SetupCurZone(CurFrame, zone, false);
    }
    if (volume && CurX && CurY)
      DrawCellTraces(item);
  }
}

void DrawPlaneTraces(Boolean_t ShowCells, int32_t Pass) {
  if (InterfaceIsSuspended())
    return;
  ClipToGridArea(false, CoordSys_Grid, 0.0);
  if (ShowCells) {
    // Cell traces are not split into far and near, so they are drawn once, in the second pass.
    if (Pass == 1)
      DrawCellTracesAll();
    return;
  }
  DrawBoxTraces(Pass);
}

void DrawPlaneNormal() {
  if (InterfaceIsSuspended())
    return;
  XYZ_s n = CurFrame->GlobalThreeD.Slice.Normal;
  NormalizeVector(&n);
  const XYZ_s &s = CurFrame->GlobalThreeD.AxisScaleFact;
  // Scaling the axes changes a plane's normal by the inverse factors, so the division and second
  // normalising give the direction perpendicular to the plane as displayed.
  n = {n.X / s.X, n.Y / s.Y, n.Z / s.Z};
  NormalizeVector(&n);
  char letter = 'X';
  double length = 0.0, scale = 1.0;
  GetThreeDAxisLayout(&letter, &length, &scale);
  if (length == 0)
    return;
  const XYZ_s &o = CurFrame->GlobalThreeD.Slice.Origin;
  const double f = 0.25 * length;
  GrSetColor(ContrastColor(), 0, false);
  ClipToGridArea(false, CoordSys_Grid, 0.0);
  // Dividing by the factors again converts the step back to axis units, so unequal scales do not
  // alter the line's displayed length.
  DrawLine3D(o, {o.X + f * n.X / s.X, o.Y + f * n.Y / s.Y, o.Z + f * n.Z / s.Z});
}

void DrawPreviewBackground() {
  if (CurFrame->FrameLayout.IsTransparent)
    return;
  double x1, y1, x2, y2;
  PlotDrawServices().FrameToDrawing(0.0, 0.0, &x1, &y1);
  PlotDrawServices().FrameToDrawing(1.0, 1.0, &x2, &y2);
  // The mapped frame corners may come out in either order, so each pair is sorted before drawing.
  GrDrawRectangle(std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2), false,
                  NoColor_C, true,
                  static_cast<ColorIndex_t>(BasicColorBase + CurFrame->FrameLayout.BackgroundColor),
                  false);
}

} // namespace

const SlicePlaneCoefficients_s &SlicePlane() {
  return Plane;
}

double SlicePlaneDistance(double X, double Y, double Z) {
  return Plane.A * X + Plane.B * Y + Plane.C * Z + Plane.D;
}

void NormalizeVector(XYZ_s *V) {
  const double len = std::sqrt(V->X * V->X + V->Y * V->Y + V->Z * V->Z);
  // A zero vector has no direction, so it becomes +Z and the callers always get a unit vector.
  if (len == 0) {
    *V = {0.0, 0.0, 1.0};
    return;
  }
  V->X /= len, V->Y /= len, V->Z /= len;
}

void SetupSlicePlane() {
  if (!CurFrame)
    return;
  XYZ_s n = CurFrame->GlobalThreeD.Slice.Normal;
  NormalizeVector(&n);
  // Rounding can leave a component just beyond 1, for which asin would return NaN; the clamp
  // prevents that.
  const double theta = std::asin(std::clamp(n.X, -1.0, 1.0));
  // SafeAtan2 takes (dx, dy): this is the angle of (nz, ny), exact on the
  // axes.
  const double phi = SafeAtan2(n.Z, n.Y);
  // The three coefficients form a unit vector, so SlicePlaneDistance is a true signed distance.
  // Normal (0, 0, 1) gives A = 0, B = 0, C = 1; with the origin at Z = 2, D is -2 and a point at Z
  // = 5 is at distance 3.
  Plane.A = std::sin(theta);
  Plane.B = std::cos(theta) * std::sin(phi);
  Plane.C = std::cos(theta) * std::cos(phi);
  const XYZ_s &o = CurFrame->GlobalThreeD.Slice.Origin;
  Plane.D = -(Plane.A * o.X + Plane.B * o.Y + Plane.C * o.Z);
}

void ResetNonPlanarWarning() {
  NonPlanarWarned = false;
}

void WarnNonPlanarGrazing() {
  if (NonPlanarWarned)
    return;
  ReportWarning("One or more cells have a non-planar face which graze the slicing plane.  Holes "
                "will appear in the resulting zone.");
  NonPlanarWarned = true;
}

Boolean_t DrawSlicePreview(Boolean_t ShowCells) {
  // The sort comes first because the cell traces read its heap; if it fails, nothing has been
  // drawn and no buffer has been opened.
  if (!CurFrame || !PerformThreeDSort())
    return false;
  SetupSlicePlane();
  SetupFrameTransform();
  // Paired with EndBufferedDrawing below, so no return may be added between the two.
  GetActionServices().BeginBufferedDrawing();
  DrawPreviewBackground();
  DrawThreeDAxes(0, false);
  DrawPlaneTraces(ShowCells, 0);
  DrawZoneOutlinesForPreview(true);
  DrawPlaneNormal();
  DrawThreeDAxes(1, false);
  // The near traces come after the outlines and the normal, so that they are drawn over them, as
  // the far traces were drawn beneath.
  DrawPlaneTraces(ShowCells, 1);
  const auto &frameAxis = CurFrame->ThreeDAxis.FrameAxis;
  if (frameAxis.Show)
    DrawOrientationAxis(2, false, 0.0, 0.0, frameAxis.Size);
  GetWorkAreaServices().ShowBackBuffer(nullptr);
  GetWorkAreaServices().EndBufferedDrawing();
  return true;
}
