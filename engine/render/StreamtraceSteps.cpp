// The moving of a stream point (see StreamtraceParts.h).
#include "engine/render/StreamtraceParts.h"

#include "engine/render/Streamtraces.h"

#include "engine/base/ErrorReport.h"
#include "engine/base/Set.h"
#include "engine/data/Blanking.h"
#include "engine/data/DataSet.h"
#include "engine/data/FieldView.h"
#include "engine/data/IndexRange.h"
#include "engine/data/Lock.h"
#include "engine/data/PlotClip.h"
#include "engine/data/PointLocate.h"
#include "engine/frame/Redraw.h"
#include "engine/geom/Geometry.h"
#include "engine/graphics/ColorTables.h"
#include "engine/graphics/GraphicsLayer.h"
#include "engine/render/ColorMaps.h"
#include "engine/render/PlotDrawServices.h"
#include "engine/render/PlotDrawing.h"
#include "engine/render/PolylineClip.h"
#include "engine/render/RenderHostServices.h"
#include "engine/render/ThreeDSort.h"
#include "engine/settings/StyleCore.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace streamtrace {

Trace_s Tr;

Boolean_t StopRequested() {
  return Tr.Stopped || (Tr.Stop ? *Tr.Stop : RenderHost().Interrupted());
}

// ---- Cell search and one step ------------------------------------------------------

// The size of the cell that holds the point: the mean extent along its
// diagonal from corner 0 to the opposite corner (of the face in 2D, of the
// brick in 3D; halved in tetrahedra).
double CellSize(const StreamPoint_s &P) {
  const DataSet_s *data = CurFrame->DataSet;
  const FieldData_s *axis[3] = {GetFieldDataPtr(data, P.Zone, Tr.XVar),
                                GetFieldDataPtr(data, P.Zone, Tr.YVar),
                                Tr.Volume ? GetFieldDataPtr(data, P.Zone, Tr.ZVar) : nullptr};
  const int32_t dims = Tr.Volume ? 3 : 2;
  if (!axis[0] || !axis[1] || (Tr.Volume && !axis[2]))
    return 0.0;
  int32_t n0 = 0, n2 = 0;
  const ZoneSpec_t &zone = data->Zones[size_t(P.Zone)];
  double factor = 1.0;
  if (zone.Type == ZoneType_Ordered) {
    const int32_t i = std::min(P.I, std::max(zone.IMax - 2, 0));
    const int32_t j = std::min(P.J, std::max(zone.JMax - 2, 0));
    const int32_t k = Tr.Volume ? std::min(P.K, std::max(zone.KMax - 2, 0)) : 0;
    const int32_t ij = zone.IMax * zone.JMax;
    n0 = i + j * zone.IMax + k * ij;
    n2 = n0 + (zone.IMax > 1 ? 1 : 0) + (zone.JMax > 1 ? zone.IMax : 0) +
         (Tr.Volume && zone.KMax > 1 ? ij : 0);
  } else {
    int32_t *nodes = nullptr;
    if (!GetZoneNodeMapRawPtr(data, P.Zone, &nodes) || !nodes || P.J < 0 || P.J >= zone.JMax)
      return 0.0;
    const int64_t base = int64_t(P.J) * zone.KMax;
    const int32_t far = zone.Type == ZoneType_FEBrick ? 6 : 2;
    n0 = nodes[base];
    n2 = nodes[base + std::min<int32_t>(far, zone.KMax - 1)];
    factor = zone.Type == ZoneType_FETetra ? 0.5 : 1.0;
  }
  double sum = 0.0;
  for (int32_t a = 0; a < dims; ++a)
    sum += std::fabs(GetFieldDataValue(axis[a], n2) - GetFieldDataValue(axis[a], n0));
  return factor * sum / dims;
}

// The point's position into the first values, as point location reads it.
void PutPosition(const StreamPoint_s &P) {
  double *v = Tr.Values.data();
  v[0] = P.X;
  v[1] = P.Y;
  if (Tr.Volume)
    v[2] = P.Z;
}

// The interrupt check and the screen flush every so many searches.
void ServiceSearch() {
  const int64_t check = Tr.Volume ? 100 : 400, flush = Tr.Volume ? 100 : 3000;
  if (++Tr.Searches % check == 0)
    RenderHost().CheckForInterrupt();
  if (Tr.Searches % flush == 0)
    RenderHost().FlushFrame();
}

// The step of the point for the velocity (U, V, W) in a cell of Size (the
// values of the point in Tr.Values); a zero velocity stops the trace.
Boolean_t SetStreamStep(StreamPoint_s *P, double U, double V, double W, double Size) {
  const double speed = std::sqrt(U * U + V * V + W * W);
  if (speed == 0.0) {
    Tr.Stopped = true;
    P->StepX = P->StepY = P->StepZ = P->Dt = 0;
    return true;
  }
  if (Tr.Style->Color == StreamMultiColor && Tr.ContourVar >= 0)
    Tr.Color = PlotDrawServices().ContourColorOfValue(Tr.Values[size_t(Tr.ContourVar)]);
  P->Dt = P->Fraction * Size / speed;
  P->StepX = Tr.Sign * U * P->Dt;
  P->StepY = Tr.Sign * V * P->Dt;
  P->StepZ = Tr.Sign * W * P->Dt;
  return true;
}

// ---- Surface traces of 3D frames ------------------------------------------------

// The corner nodes of face Cell of family Plane (I 0, J 1, K 2) of an
// ordered zone, or of element Cell of a finite-element surface zone.
Boolean_t SurfaceFaceNodes(int32_t Zone, int32_t Cell, int32_t Plane, int32_t N[4]) {
  const DataSet_s *data = CurFrame->DataSet;
  const ZoneSpec_t &zone = data->Zones[size_t(Zone)];
  if (zone.Type == ZoneType_Ordered) {
    const int32_t ij = zone.IMax * zone.JMax;
    const int32_t i = Cell % zone.IMax, j = Cell % ij / zone.IMax, k = Cell / ij;
    const Boolean_t stepI = Plane != 0, stepJ = Plane != 1, stepK = Plane != 2;
    if (Cell < 0 || (stepI && i + 1 >= zone.IMax) || (stepJ && j + 1 >= zone.JMax) ||
        (stepK && k + 1 >= zone.KMax) || k >= zone.KMax)
      return false;
    const int32_t a = stepI ? 1 : zone.IMax, b = stepK ? ij : zone.IMax;
    N[0] = Cell, N[1] = Cell + a, N[2] = Cell + a + b, N[3] = Cell + b;
    return true;
  }
  int32_t *nodes = nullptr;
  if (zone.Type != ZoneType_FETriangle && zone.Type != ZoneType_FEQuad)
    return false;
  if (!GetZoneNodeMapRawPtr(data, Zone, &nodes) || !nodes || Cell < 0 || Cell >= zone.JMax)
    return false;
  const int64_t base = int64_t(Cell) * zone.KMax;
  for (int32_t c = 0; c < 4; ++c)
    N[c] = nodes[base + std::min<int32_t>(c, zone.KMax - 1)];
  return true;
}

double Along(const Vec3_s &V, int32_t Axis) {
  return Axis == 0 ? V.X : Axis == 1 ? V.Y : V.Z;
}

// The point in the coordinate plane across Axis.
Point2_s Flat(const Vec3_s &V, int32_t Axis) {
  return Axis == 0 ? Point2_s{V.Y, V.Z} : Axis == 1 ? Point2_s{V.X, V.Z} : Point2_s{V.X, V.Y};
}

// Whether the point lies on the face: in one of its two triangles in the
// coordinate plane across the largest component of the face normal, and
// within half a step fraction of the face size along that axis.
Boolean_t PointOnSurfaceFace(const StreamPoint_s &P, int32_t Zone, int32_t Cell, int32_t Plane,
                             SurfaceHit_s *Hit) {
  const DataSet_s *data = CurFrame->DataSet;
  const FieldData_s *axis[3] = {GetFieldDataPtr(data, Zone, Tr.XVar),
                                GetFieldDataPtr(data, Zone, Tr.YVar),
                                GetFieldDataPtr(data, Zone, Tr.ZVar)};
  if (!axis[0] || !axis[1] || !axis[2] || !SurfaceFaceNodes(Zone, Cell, Plane, Hit->N))
    return false;
  Vec3_s c[4];
  for (int32_t n = 0; n < 4; ++n)
    c[n] = {GetFieldDataValue(axis[0], Hit->N[n]), GetFieldDataValue(axis[1], Hit->N[n]),
            GetFieldDataValue(axis[2], Hit->N[n])};
  double nx, ny, nz;
  CalcPlaneNormal(c[0], c[1], c[2], &nx, &ny, &nz);
  if (nx == 0.0 && ny == 0.0 && nz == 0.0)
    CalcPlaneNormal(c[0], c[2], c[3], &nx, &ny, &nz);
  if (nx == 0.0 && ny == 0.0 && nz == 0.0)
    return false;
  const double a[3] = {std::fabs(nx), std::fabs(ny), std::fabs(nz)};
  const int32_t drop = a[0] >= a[1] && a[0] >= a[2] ? 0 : a[1] >= a[2] ? 1 : 2;
  const Vec3_s p = {P.X, P.Y, P.Z};
  const Point2_s q = Flat(p, drop);
  double w[3];
  std::fill(Hit->W, Hit->W + 4, 0.0);
  if (PointInTriangle(q.X, q.Y, Flat(c[0], drop), Flat(c[1], drop), Flat(c[2], drop), 0, 0, w)) {
    Hit->W[0] = w[0], Hit->W[1] = w[1], Hit->W[2] = w[2];
  } else if (Hit->N[3] != Hit->N[2] && PointInTriangle(q.X, q.Y, Flat(c[0], drop), Flat(c[2], drop),
                                                       Flat(c[3], drop), 0, 0, w)) {
    Hit->W[0] = w[0], Hit->W[2] = w[1], Hit->W[3] = w[2];
  } else {
    return false;
  }
  double sum = 0.0, along = 0.0;
  int32_t sizes = 0;
  for (int32_t d = 0; d < 3; ++d) {
    const double extent = std::fabs(Along(c[2], d) - Along(c[0], d));
    sum += extent, sizes += extent != 0.0;
  }
  Hit->Size = sizes ? sum / sizes : 0.0;
  for (int32_t n = 0; n < 4; ++n)
    along += Hit->W[n] * Along(c[n], drop);
  if (std::fabs(Along(p, drop) - along) > 0.5 * Tr.Style->CellFraction * Hit->Size)
    return false;
  Hit->NX = nx, Hit->NY = ny, Hit->NZ = nz;
  Hit->PlaneD = nx * c[0].X + ny * c[0].Y + nz * c[0].Z;
  return true;
}

// The face is not hidden by value blanking (its zone made current once).
Boolean_t FacePassesBlanking(int32_t Zone, int32_t Cell, int32_t Plane) {
  if (Tr.BlankingZone != Zone) {
    SetupCurZone(CurFrame, Zone, false);
    Tr.BlankingZone = Zone;
  }
  const Boolean_t isFE = CurFrame->DataSet->Zones[size_t(Zone)].Type != ZoneType_Ordered;
  return PassesValueBlanking(isFE ? BlankCell_K : Plane, Cell, isFE, false, Zone);
}

// Tests one face and, when the point lies on it, makes it the point's cell.
Boolean_t TrySurfaceFace(StreamPoint_s *P, int32_t Zone, int32_t Cell, int32_t Plane,
                         SurfaceHit_s *Hit) {
  if (!PointOnSurfaceFace(*P, Zone, Cell, Plane, Hit) || !FacePassesBlanking(Zone, Cell, Plane))
    return false;
  const ZoneSpec_t &zone = CurFrame->DataSet->Zones[size_t(Zone)];
  P->Zone = int16_t(Zone), P->Plane = Plane;
  if (zone.Type == ZoneType_Ordered) {
    const int32_t ij = zone.IMax * zone.JMax;
    P->I = Cell % zone.IMax, P->J = Cell % ij / zone.IMax, P->K = Cell / ij;
  } else {
    P->J = Cell;
  }
  return true;
}

// The current face and the two rings of faces around it in its plane
// family (ordered zones); the current element of a finite-element zone.
Boolean_t SearchSurfaceRings(StreamPoint_s *P, SurfaceHit_s *Hit) {
  const int32_t zoneNumber = P->Zone;
  const ZoneSpec_t &zone = CurFrame->DataSet->Zones[size_t(zoneNumber)];
  if (zone.Type != ZoneType_Ordered)
    return TrySurfaceFace(P, zoneNumber, P->J, P->Plane, Hit);
  const int32_t ij = zone.IMax * zone.JMax, plane = P->Plane;
  const int32_t at[3] = {P->I, P->J, P->K}, max[3] = {zone.IMax, zone.JMax, zone.KMax};
  // The two index directions within the plane family.
  const int32_t u = plane == 0 ? 1 : 0, v = plane == 2 ? 1 : 2;
  for (int32_t d = 0; d <= 2; ++d)
    for (int32_t du = -d; du <= d; ++du)
      for (int32_t dv = -d; dv <= d; ++dv) {
        if (std::max(std::abs(du), std::abs(dv)) != d)
          continue;
        int32_t c[3] = {at[0], at[1], at[2]};
        c[u] += du, c[v] += dv;
        if (c[u] < 0 || c[u] + 1 >= max[u] || c[v] < 0 || c[v] + 1 >= max[v])
          continue;
        if (TrySurfaceFace(P, zoneNumber, c[0] + c[1] * zone.IMax + c[2] * ij, plane, Hit))
          return true;
      }
  return false;
}

// Tests a cell item of the sort heap: faces of surface zones only.
Boolean_t TryHeapItem(StreamPoint_s *P, const ThreeDSortItem &Item, SurfaceHit_s *Hit) {
  if (Item.Kind != SortItem_Cell || Item.Zone < 0 ||
      (Item.CellCode > SortCell_KFace && Item.CellCode != SortCell_FEElement) ||
      !InSet(CurFrame->ActiveFieldZones, Item.Zone) || ZoneIsVolume(CurFrame, Item.Zone))
    return false;
  const int32_t plane = Item.CellCode == SortCell_FEElement ? 2 : Item.CellCode;
  return TrySurfaceFace(P, Item.Zone, Item.Index, plane, Hit);
}

// The faces of the sort heap around the point's eye depth, alternately
// farther down and up the heap while their depth ranges reach the window
// (the whole heap when it is small).
Boolean_t SearchHeapByDepth(StreamPoint_s *P, Boolean_t FirstLocation, SurfaceHit_s *Hit) {
  const ThreeDSortState_s &state = ThreeDSortOf(CurFrame);
  const std::vector<ThreeDSortItem> &heap = state.Heap;
  const int32_t count = int32_t(heap.size());
  double ex, ey, ez;
  FieldView().TransformPointToEye(CurFrame, P->X, P->Y, P->Z, &ex, &ey, &ez);
  const double range = state.EyeDepthMax - state.EyeDepthMin;
  double low = state.EyeDepthMin - 0.001 * range, high = state.EyeDepthMax + 0.001 * range;
  if (count >= 201) {
    const double window = (FirstLocation ? 0.3 : 0.05) * range;
    low = std::max(low, ez - window), high = std::min(high, ez + window);
  }
  const int32_t place = int32_t(std::lower_bound(heap.begin(), heap.end(), ez,
                                                 [&](const ThreeDSortItem &Item, double Depth) {
                                                   return state.DepthOf(Item) < Depth;
                                                 }) -
                                heap.begin());
  Boolean_t downOpen = true, upOpen = true;
  for (int32_t down = place - 1, up = place; downOpen || upOpen; --down, ++up) {
    downOpen = downOpen && down >= 0 &&
               state.DepthOf(heap[size_t(down)]) + heap[size_t(down)].HalfDepth >= low;
    if (downOpen && TryHeapItem(P, heap[size_t(down)], Hit))
      return true;
    upOpen = upOpen && up < count &&
             state.DepthOf(heap[size_t(up)]) - heap[size_t(up)].HalfDepth <= high;
    if (upOpen && TryHeapItem(P, heap[size_t(up)], Hit))
      return true;
  }
  return false;
}

// The face of the point: around its current face first, else through the
// heap; the values of every variable there into Tr.Values.
Boolean_t FindSurfacePoint(StreamPoint_s *P, SurfaceHit_s *Hit) {
  const Boolean_t first = P->Zone < 0;
  if (!(!first && SearchSurfaceRings(P, Hit)) && !SearchHeapByDepth(P, first, Hit))
    return false;
  const DataSet_s *data = CurFrame->DataSet;
  for (int32_t v = 0; v < data->NumVars && size_t(v) < Tr.Values.size(); ++v) {
    const FieldData_s *field = GetFieldDataPtr(data, P->Zone, v);
    if (!field)
      continue;
    double value = 0.0;
    for (int32_t n = 0; n < 4; ++n)
      if (Hit->W[n] != 0.0)
        value += Hit->W[n] * GetFieldDataValue(field, Hit->N[n]);
    Tr.Values[size_t(v)] = value;
  }
  return true;
}

// The step of a surface point: the velocity projected onto the face.
Boolean_t LocateSurfaceStreamPoint(StreamPoint_s *P) {
  SurfaceHit_s hit;
  if (!FindSurfacePoint(P, &hit))
    return false;
  ServiceSearch();
  P->NX = hit.NX, P->NY = hit.NY, P->NZ = hit.NZ, P->PlaneD = hit.PlaneD;
  double u = Tr.Values[size_t(Tr.UVar)], v = Tr.Values[size_t(Tr.VVar)],
         w = Tr.Values[size_t(Tr.WVar)];
  ProjectVectorOntoPlane(hit.NX, hit.NY, hit.NZ, &u, &v, &w);
  return SetStreamStep(P, u, v, w, hit.Size);
}

// The point moved onto the plane of its face.
void ProjectOntoSurface(StreamPoint_s *P) {
  const double t = P->NX * P->X + P->NY * P->Y + P->NZ * P->Z - P->PlaneD;
  P->X -= t * P->NX, P->Y -= t * P->NY, P->Z -= t * P->NZ;
}

// Locates the point (near its current cell first, else widely) and finds
// its step; FALSE when it lies in no cell. A zero velocity stops the trace.
Boolean_t LocateStreamPoint(StreamPoint_s *P) {
  if (Tr.Surface)
    return LocateSurfaceStreamPoint(P);
  double *v = Tr.Values.data();
  PutPosition(*P);
  Boolean_t local = P->Zone >= 0;
  if (!LocatePointInField(&P->I, &P->J, &P->K, &P->Plane, &P->Zone, local, v,
                          CurFrame->ActiveFieldZones, Tr.Volume, false, false, false))
    return false;
  ServiceSearch();
  return SetStreamStep(P, v[Tr.UVar], v[Tr.VVar], Tr.Volume ? v[Tr.WVar] : 0.0, CellSize(*P));
}

// Shortens the step for a time mark; TRUE when the point ends at a mark.
Boolean_t ApplyTiming(double *Dx, double *Dy, double *Dz, double *Dt) {
  const auto &t = Tr.Style->StreamTiming;
  if (!t.DoTimeMarks && !t.DoTimeDashes)
    return false;
  Boolean_t atMark = false;
  double w = 1.0;
  if (Tr.WaitingForMark) {
    if (Tr.Elapsed + *Dt >= Tr.TimeOffset) {
      w = *Dt > 0 ? (Tr.TimeOffset - Tr.Elapsed) / *Dt : 0.0;
      Tr.DashCounter = -1;
      Tr.WaitingForMark = false;
      atMark = true;
    }
  } else if (Tr.SinceMark + *Dt >= t.DeltaTime) {
    w = *Dt > 0 ? (t.DeltaTime - Tr.SinceMark) / *Dt : 0.0;
    atMark = true;
  }
  *Dx *= w, *Dy *= w, *Dz *= w, *Dt *= w;
  return atMark;
}

// A 3D point as the view draws it.
void StreamToEye(double X, double Y, double Z, double *EX, double *EY) {
  double ez = 0.0;
  FieldView().TransformPointToEye(CurFrame, X, Y, Z, EX, EY, &ez);
}

// The point in the coordinates of the termination line and the clip
// limits: data X, Y in 2D, eye X, Y in 3D.
void PlanePoint(const StreamPoint_s &P, double *X, double *Y) {
  if (Tr.ThreeD)
    StreamToEye(P.X, P.Y, P.Z, X, Y);
  else
    *X = P.X, *Y = P.Y;
}

// The segment from (X0, Y0) to (X1, Y1) crosses the termination line.
Boolean_t CrossesTermLine(double X0, double Y0, double X1, double Y1) {
  if (!Tr.Style->TermLine.IsActive)
    return false;
  const std::vector<XY_s> &line = GetFrameStreams(CurFrame).TermLine;
  double s, t;
  for (size_t n = 1; n < line.size(); ++n)
    if (SegmentsIntersect({X0, Y0}, {X1, Y1}, {line[n - 1].X, line[n - 1].Y},
                          {line[n].X, line[n].Y}, &s, &t))
      return true;
  return false;
}

// The Heun step of a point from where it stands: the mean of the steps
// at the point and at the predicted point. A failed search halves the
// fraction and tries again; a clean step grows it by 1.25. FALSE when the
// point cannot move (fraction below the minimum, stop flag, zero velocity).
Boolean_t IntegrateStep(StreamPoint_s *P, Vec3_s *Step, double *Dt) {
  const GlobalStream_s &s = *Tr.Style;
  const StreamPoint_s saved = *P;
  Boolean_t halved = false;
  for (;;) {
    StreamPoint_s predicted = *P;
    Boolean_t ok = LocateStreamPoint(P);
    if (ok && Tr.Stopped)
      return false;
    if (ok) {
      predicted = *P;
      predicted.X += P->StepX, predicted.Y += P->StepY, predicted.Z += P->StepZ;
      ok = LocateStreamPoint(&predicted);
      if (ok && Tr.Stopped)
        return false;
    }
    if (ok) {
      *Step = {(P->StepX + predicted.StepX) / 2, (P->StepY + predicted.StepY) / 2,
               (P->StepZ + predicted.StepZ) / 2};
      *Dt = (P->Dt + predicted.Dt) / 2;
      P->Zone = predicted.Zone, P->I = predicted.I, P->J = predicted.J, P->K = predicted.K;
      P->Plane = predicted.Plane;
      P->NX = predicted.NX, P->NY = predicted.NY, P->NZ = predicted.NZ;
      P->PlaneD = predicted.PlaneD;
      break;
    }
    const double fraction = P->Fraction / 2;
    *P = saved;
    P->Fraction = fraction;
    halved = true;
    if (fraction < s.MinCellFraction || StopRequested())
      return false;
  }
  if (!halved)
    P->Fraction = std::min(P->Fraction * 1.25, s.CellFraction);
  return true;
}

// A surface step projected onto its face; FALSE when its displacement
// jumps to more than 20 times the previous one (the trace left the surface
// it was on), unless a time mark explains it.
Boolean_t SurfaceStepAccepted(const StreamPoint_s &From, StreamPoint_s *To) {
  ProjectOntoSurface(To);
  const double d =
      std::fabs(To->X - From.X) + std::fabs(To->Y - From.Y) + std::fabs(To->Z - From.Z);
  const auto &t = Tr.Style->StreamTiming;
  const Boolean_t marks = (t.DoTimeMarks || t.DoTimeDashes) && (Tr.AtMark || Tr.PrevAtMark);
  const Boolean_t jump = Tr.PrevDisplacement != 0.0 && d > 20 * Tr.PrevDisplacement && !marks;
  Tr.PrevDisplacement = d;
  Tr.PrevAtMark = Tr.AtMark;
  return !jump;
}

// One step of the main point; FALSE stops the trace (the step is not
// taken).
Boolean_t AdvanceStreamPoint(StreamPoint_s *P) {
  const GlobalStream_s &s = *Tr.Style;
  if (Tr.Elapsed >= s.StreamTiming.EndTime)
    return false;
  const StreamPoint_s saved = *P;
  Vec3_s d;
  double dt;
  if (!IntegrateStep(P, &d, &dt))
    return false;
  Tr.AtMark = ApplyTiming(&d.X, &d.Y, &d.Z, &dt);
  Tr.Elapsed += dt;
  Tr.SinceMark = Tr.AtMark ? s.StreamTiming.DeltaTime : Tr.SinceMark + dt;
  if (d.X == 0.0 && d.Y == 0.0 && d.Z == 0.0 && !Tr.AtMark)
    return false;
  ++Tr.Steps;
  StreamPoint_s moved = *P;
  moved.X = saved.X + d.X, moved.Y = saved.Y + d.Y, moved.Z = saved.Z + d.Z;
  if (Tr.Surface && !SurfaceStepAccepted(saved, &moved))
    return false;
  double x0, y0, x1, y1;
  PlanePoint(saved, &x0, &y0);
  PlanePoint(moved, &x1, &y1);
  if (CrossesTermLine(x0, y0, x1, y1))
    return false;
  *P = moved;
  return true;
}

} // namespace streamtrace
