// Streamtraces (see Streamtraces.h). One trace at a time: its state is
// module-wide and valid only during DrawStreamtrace. 2D frames trace
// TWODLINE streams through the faces of their zones; 3D frames trace
// SURFACELINE streams on the faces of their surface zones and every other
// kind through the volume cells, rods and ribbons with a cross-section that
// moves along and is drawn as panels between steps.
#include "engine/render/Streamtraces.h"

#include "engine/base/ErrorReport.h"
#include "engine/base/PercentDone.h"
#include "engine/base/Set.h"
#include "engine/data/Blanking.h"
#include "engine/data/DataSet.h"
#include "engine/data/FieldView.h"
#include "engine/data/IndexRange.h"
#include "engine/data/Lock.h"
#include "engine/data/PlotClip.h"
#include "engine/data/PointLocate.h"
#include "engine/frame/FrameAxes.h"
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
#include "engine/style/StyleCore.h"

#include <algorithm>
#include <cmath>
#include <string>

StreamtracePosition DefaultStreamPosition2D;
StreamtracePosition DefaultStreamPosition3D = {
    Stream_VolumeLine, StreamDir_Forward, 0, 0, 0, 0, 0, 0};

namespace {

struct Extraction_s {
  Boolean_t Active = false;
  Boolean_t Concatenate = false;
  StreamPointWriter Writer;
  int32_t Points = 0; // in the current record
};
Extraction_s Extraction;

constexpr int32_t StreamListBlock = 20;
constexpr int16_t StreamMultiColor = 255;

// One moving point: its cell, step fraction, position and step.
struct StreamPoint_s {
  int16_t Zone = -1;
  int32_t I = 0, J = 0, K = 0, Plane = 2;
  double Fraction = 0.25;
  double X = 0, Y = 0, Z = 0;
  double StepX = 0, StepY = 0, StepZ = 0, Dt = 0;
  // 3D surface traces: the plane N . x = PlaneD of the face last found.
  double NX = 0, NY = 0, NZ = 0, PlaneD = 0;
};

// The state of the trace being drawn.
struct Trace_s {
  const GlobalStream_s *Style = nullptr;
  const Boolean_t *Stop = nullptr;
  double Sign = 1.0;
  Boolean_t Stopped = false;
  int64_t Steps = 0, Searches = 0;
  double Elapsed = 0, SinceMark = 0;
  Boolean_t WaitingForMark = false, AtMark = false;
  int32_t DashCounter = 0;
  Boolean_t PenDown = false;
  ColorIndex_t Color = NoColor_C;
  double TimeOffset = 0;
  double ArrowAngle = 0;
  Boolean_t Arrows = false;
  std::vector<double> Values; // one per variable; sized once per trace
  int16_t UVar = -1, VVar = -1, WVar = -1, ContourVar = -1;
  Boolean_t ThreeD = false;  // a trace of a 3D frame (eye coordinates)
  Boolean_t Volume = false;  // a 3D trace through volume cells
  Boolean_t Surface = false; // a 3D trace on the faces of surface zones
  double PrevDisplacement = 0;
  Boolean_t PrevAtMark = false;
  int32_t BlankingZone = -1; // the zone made current for value blanking
  int16_t XVar = -1, YVar = -1, ZVar = -1;
  // Rods and ribbons: the cross-section points (two edges of a ribbon,
  // the ring of a rod), sized once per pass; the ring is placed from the
  // first step on.
  Boolean_t RodRibbon = false;
  int32_t Kind = Stream_TwoDLine;
  std::vector<StreamPoint_s> Section;
  std::vector<Vec3_s> SectionBefore; // the ring of the previous step
  Boolean_t SectionPlaced = false;
  std::vector<double> SectionValues; // an extraction record of the ring
};
Trace_s Tr;

// The panels of rods and ribbons in 3D frames: drawn at once while a
// stream is added, kept while a frame is drawn so that the 3D item drawer
// paints them among the sorted items by depth, or left out when the frame
// drawing already painted them and only the time marks remain.
enum PanelMode_e { Panels_Draw, Panels_Keep, Panels_MarksOnly };
struct StreamPanel_s {
  double Depth = 0; // mean eye depth of the corners, larger is farther
  ColorIndex_t Color = NoColor_C;
  double X[4] = {0, 0, 0, 0}, Y[4] = {0, 0, 0, 0}; // drawing units
};
struct PanelStore_s {
  PanelMode_e Mode = Panels_Draw;
  Boolean_t Prepared = false;        // this drawing's rods and ribbons are kept
  std::vector<StreamPanel_s> Panels; // farthest first once prepared
  size_t Next = 0;                   // the first panel not yet painted
  Boolean_t Failed = false;          // the list could not grow (reported once)
};
PanelStore_s Kept;

Boolean_t StopRequested() {
  return Tr.Stopped || (Tr.Stop ? *Tr.Stop : RenderHost().Interrupted());
}

ColorIndex_t StreamBasic(int32_t Color) {
  return static_cast<ColorIndex_t>(BasicColorBase + Color);
}

double FrameScaleY() {
  double x0, y0, x1, y1;
  PlotDrawServices().FrameToDrawing(0.0, 0.0, &x0, &y0);
  PlotDrawServices().FrameToDrawing(0.0, 1.0, &x1, &y1);
  return y1 - y0;
}

// Frame units to device units (magnitude).
double Scaled(double Length) {
  return std::fabs(Length * FrameScaleY());
}

Boolean_t IsThreeD() {
  return CurFrame && CurFrame->FrameMode == Frame_ThreeD;
}

std::vector<StreamtracePosition> &ListOfMode(Boolean_t ThreeD) {
  FrameStreams_s &s = GetFrameStreams(CurFrame);
  return ThreeD ? s.ThreeD : s.TwoD;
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

// A face of a surface zone where the point lies: the corner nodes (a
// triangle repeats its last), the weights, the face plane and size.
struct SurfaceHit_s {
  int32_t N[4];
  double W[4];
  double NX, NY, NZ, PlaneD, Size;
};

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
                                                 [](const ThreeDSortItem &Item, double Depth) {
                                                   return Item.Depth < Depth;
                                                 }) -
                                heap.begin());
  Boolean_t downOpen = true, upOpen = true;
  for (int32_t down = place - 1, up = place; downOpen || upOpen; --down, ++up) {
    downOpen =
        downOpen && down >= 0 && heap[size_t(down)].Depth + heap[size_t(down)].HalfDepth >= low;
    if (downOpen && TryHeapItem(P, heap[size_t(down)], Hit))
      return true;
    upOpen = upOpen && up < count && heap[size_t(up)].Depth - heap[size_t(up)].HalfDepth <= high;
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

// A 3D point in eye coordinates (the view's perspective applied).
void StreamToEye(double X, double Y, double Z, double *EX, double *EY) {
  double ez = 0.0;
  FieldView().TransformPointToEye(CurFrame, X, Y, Z, EX, EY, &ez);
  if (CurFrame->GlobalThreeD.DrawInPerspective)
    FieldView().ApplyPerspective(CurFrame, EX, EY, ez);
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

// ---- Drawing -----------------------------------------------------------------------

Boolean_t Visible(const StreamPoint_s &P) {
  double x, y;
  PlanePoint(P, &x, &y);
  const ClipLimits_s &c = ClipLimits;
  return x >= c.XMin && x <= c.XMax && y >= c.YMin && y <= c.YMax;
}

// The point in drawing units.
void ToDevice(const StreamPoint_s &P, double *DX, double *DY) {
  if (!Tr.ThreeD) {
    PlotToDrawing(P.X, P.Y, DX, DY);
    return;
  }
  double ex, ey;
  StreamToEye(P.X, P.Y, P.Z, &ex, &ey);
  PlotPointToDrawing(ex, ey, false, DX, DY);
}

void SetStreamLineStyle() {
  const GlobalStream_s &s = *Tr.Style;
  GrSetLineStyle(Scaled(s.LineThickness), LinePattern_Solid, 0.0, 0, 0);
  if (s.Color != StreamMultiColor)
    GrSetColor(StreamBasic(s.Color), s.Color, true);
}

// One panel filled in its colour (its outline too, so that neighbouring
// panels meet without gaps). Closed on its first corner: the print drivers
// take the last vertex of a filled polygon as the closing one.
void PaintStreamPanel(const StreamPanel_s &Panel) {
  GrBeginPolygon();
  for (int32_t c = 0; c <= 4; ++c)
    GrAddPolygonPoint(Panel.X[c % 4], Panel.Y[c % 4]);
  GrEndPolygon(true, Panel.Color, true, Panel.Color, true);
}

// A time mark at the point (drawing units); none while a frame drawing
// keeps the panels (the marks come with the streams after the items).
void DrawStreamTimeMark(double DX, double DY) {
  const auto &t = Tr.Style->StreamTiming;
  if (!t.DoTimeMarks || Kept.Mode == Panels_Keep)
    return;
  const int16_t back = CurFrame->FrameLayout.BackgroundColor;
  RenderHost().DrawScatterSymbol(t.MarkSymbol, DX, DY, Scaled(t.MarkSize), ThinLineThickness(),
                                 true, t.MarkColor, t.MarkSymbol.IsASCII, back);
  SetStreamLineStyle();
  if (Tr.Style->Show && Tr.PenDown)
    GrMoveTo(DX, DY);
}

// Two strokes back from the point along the step direction (drawing units).
void DrawStreamArrowhead(double X1, double Y1, double X0, double Y0) {
  if (X0 == X1 && Y0 == Y1)
    return;
  const double theta = std::atan2(Y1 - Y0, X1 - X0), length = Scaled(Tr.Style->ArrowheadSize);
  for (double side : {1.0, -1.0}) {
    const double a = theta + M_PI + side * Tr.ArrowAngle;
    GrMoveTo(X1, Y1);
    GrLineTo(X1 + length * std::cos(a), Y1 + length * std::sin(a));
  }
  GrMoveTo(X1, Y1);
}

void UpdateStreamDashes() {
  const auto &t = Tr.Style->StreamTiming;
  if (Tr.WaitingForMark || Tr.SinceMark < t.DeltaTime)
    return;
  Tr.DashCounter = (Tr.DashCounter + 1) % (std::max<int32_t>(t.DashSkip, 0) + 1);
  Tr.PenDown = t.DoTimeDashes ? Tr.DashCounter == 0 : Tr.Style->Show;
  Tr.SinceMark = 0;
}

void SetupTiming() {
  const GlobalStream_s &s = *Tr.Style;
  const auto &t = s.StreamTiming;
  Tr.PenDown = t.DoTimeDashes ? Tr.TimeOffset == 0 && s.Show : s.Show;
  Tr.WaitingForMark = (t.DoTimeMarks || t.DoTimeDashes) && Tr.TimeOffset > 0;
  Tr.SinceMark = 0, Tr.DashCounter = 0, Tr.Elapsed = 0;
}

// The start cell of a stream; FALSE when it lies in no cell.
Boolean_t LocateStreamStart(StreamPoint_s *P) {
  P->Zone = -1;
  if (Tr.Surface) {
    SurfaceHit_s hit;
    Tr.BlankingZone = -1;
    const Boolean_t found = FindSurfacePoint(P, &hit);
    RenderHost().CheckForInterrupt();
    return found;
  }
  PutPosition(*P);
  const Boolean_t found =
      LocatePointInField(&P->I, &P->J, &P->K, &P->Plane, &P->Zone, false, Tr.Values.data(),
                         CurFrame->ActiveFieldZones, Tr.Volume, false, false, false);
  RenderHost().CheckForInterrupt();
  return found;
}

// ---- Rods and ribbons -----------------------------------------------------------------

Vec3_s Minus(const Vec3_s &A, const Vec3_s &B) {
  return {A.X - B.X, A.Y - B.Y, A.Z - B.Z};
}
double Dot(const Vec3_s &A, const Vec3_s &B) {
  return A.X * B.X + A.Y * B.Y + A.Z * B.Z;
}
Vec3_s Cross(const Vec3_s &A, const Vec3_s &B) {
  return {A.Y * B.Z - A.Z * B.Y, A.Z * B.X - A.X * B.Z, A.X * B.Y - A.Y * B.X};
}
Vec3_s PositionOf(const StreamPoint_s &P) {
  return {P.X, P.Y, P.Z};
}

// The local frame of a rod or ribbon step: E[2] along the step from From
// to To, E[0] and E[1] spanning the cross-section plane. FALSE for a step
// of no length.
Boolean_t ComputeRodRibbonFrame(const Vec3_s &From, const Vec3_s &To, Vec3_s E[3]) {
  E[2] = Minus(To, From);
  if (Dot(E[2], E[2]) == 0.0)
    return false;
  NormalizeVector3(&E[2]);
  // The world axis least along the step gives the first cross-section axis.
  const double a[3] = {std::fabs(E[2].X), std::fabs(E[2].Y), std::fabs(E[2].Z)};
  const Vec3_s axis = a[0] <= a[1] && a[0] <= a[2] ? Vec3_s{1, 0, 0}
                      : a[1] <= a[2]               ? Vec3_s{0, 1, 0}
                                                   : Vec3_s{0, 0, 1};
  E[1] = Cross(E[2], axis);
  NormalizeVector3(&E[1]);
  E[0] = Cross(E[1], E[2]);
  return true;
}

// The angle of a cross-section point about the axis through Centre in the
// cross-section plane of E; 0 (the first local axis) on the axis.
double SectionAngle(const StreamPoint_s &P, const Vec3_s &Centre, const Vec3_s E[3]) {
  const Vec3_s v = Minus(PositionOf(P), Centre);
  const double a = Dot(v, E[0]), b = Dot(v, E[1]);
  return a == 0.0 && b == 0.0 ? 0.0 : std::atan2(b, a);
}

void PlaceSectionPoint(StreamPoint_s *P, const Vec3_s &Centre, const Vec3_s E[3], double Angle) {
  const double r = Tr.Style->RodRibbonWidth / 2, c = r * std::cos(Angle), s = r * std::sin(Angle);
  P->X = Centre.X + c * E[0].X + s * E[1].X;
  P->Y = Centre.Y + c * E[0].Y + s * E[1].Y;
  P->Z = Centre.Z + c * E[0].Z + s * E[1].Z;
}

// Moves a cross-section point as a stream point of its own (the main
// point's colour kept); FALSE when it cannot move.
Boolean_t AdvanceSectionPoint(StreamPoint_s *P) {
  const ColorIndex_t color = Tr.Color;
  const StreamPoint_s saved = *P;
  Vec3_s d;
  double dt;
  const Boolean_t moved = IntegrateStep(P, &d, &dt);
  Tr.Color = color;
  if (!moved)
    return false;
  P->X = saved.X + d.X, P->Y = saved.Y + d.Y, P->Z = saved.Z + d.Z;
  return true;
}

// Half-way between angle A and angle B the short way round.
double MeanAngle(double A, double B) {
  double d = std::remainder(B - A, GeomTwoPi);
  return A + d / 2;
}

// The cross-section after the main point stepped from Before to Main:
// the advected points are moved, put at half the width from the axis in
// the cross-section plane, and the others placed around them. On the
// first step the placed points are located by a full search. FALSE stops
// the trace.
Boolean_t AdvanceRodRibbon(const Vec3_s &Before, const StreamPoint_s &Main) {
  std::vector<StreamPoint_s> &ring = Tr.Section;
  for (size_t n = 0; n < ring.size(); ++n)
    Tr.SectionBefore[n] = PositionOf(ring[n]);
  Vec3_s e[3];
  const Vec3_s centre = PositionOf(Main);
  if (!ComputeRodRibbonFrame(Before, centre, e))
    return true;
  const Boolean_t ribbon = Tr.Kind == Stream_VolumeRibbon;
  if (!AdvanceSectionPoint(&ring[0]))
    return false;
  const double first = SectionAngle(ring[0], centre, e);
  if (ribbon) {
    double opposite = first + GeomPi;
    if (Tr.SectionPlaced) {
      if (!AdvanceSectionPoint(&ring[1]))
        return false;
      opposite = MeanAngle(SectionAngle(ring[1], centre, e), opposite);
    }
    PlaceSectionPoint(&ring[1], centre, e, opposite);
    PlaceSectionPoint(&ring[0], centre, e, opposite - GeomPi);
  } else {
    const double step = GeomTwoPi / double(ring.size());
    for (size_t n = 0; n < ring.size(); ++n)
      PlaceSectionPoint(&ring[n], centre, e, first + step * double(n));
  }
  if (!Tr.SectionPlaced)
    for (size_t n = 1; n < ring.size(); ++n)
      if (!LocateStreamStart(&ring[n]))
        return false;
  Tr.SectionPlaced = true;
  return true;
}

// The lit colour of a panel with corners C on the shading ramp of the lit
// surfaces, from its normal against the frame's light direction; the
// normal is turned away from the viewer, so that the side seen is lit
// when it faces against the light direction, whichever way round the
// corners run. Multi-coloured streams keep the contour colour of the step.
ColorIndex_t PanelColor(const Vec3_s C[4]) {
  if (Tr.Style->Color == StreamMultiColor)
    return Tr.Color;
  double nx, ny, nz;
  CalcPlaneNormal(C[0], C[1], C[2], &nx, &ny, &nz);
  if (nx == 0.0 && ny == 0.0 && nz == 0.0)
    CalcPlaneNormal(C[0], C[2], C[3], &nx, &ny, &nz);
  Vec3_s n = {nx, ny, nz};
  NormalizeVector3(&n);
  const Vec3_s mid = {(C[0].X + C[1].X + C[2].X + C[3].X) / 4,
                      (C[0].Y + C[1].Y + C[2].Y + C[3].Y) / 4,
                      (C[0].Z + C[1].Z + C[2].Z + C[3].Z) / 4};
  // A step along the normal of about the panel's size tells its side.
  const double reach = std::fabs(C[2].X - C[0].X) + std::fabs(C[2].Y - C[0].Y) +
                       std::fabs(C[2].Z - C[0].Z) + std::fabs(C[3].X - C[1].X) +
                       std::fabs(C[3].Y - C[1].Y) + std::fabs(C[3].Z - C[1].Z);
  double ex, ey, near, far;
  FieldView().TransformPointToEye(CurFrame, mid.X, mid.Y, mid.Z, &ex, &ey, &near);
  FieldView().TransformPointToEye(CurFrame, mid.X + reach * n.X, mid.Y + reach * n.Y,
                                  mid.Z + reach * n.Z, &ex, &ey, &far);
  if (far < near)
    n = {-n.X, -n.Y, -n.Z};
  const XYZ_s &l = CurFrame->GlobalThreeD.LightSourceDirection;
  const double length = std::sqrt(l.X * l.X + l.Y * l.Y + l.Z * l.Z);
  return LightShadeIndex(length > 0.0 ? LightIntensityOf(n.X, n.Y, n.Z) / length : 0.0);
}

// The panels between the previous and the new cross-section (one for a
// ribbon, one per neighbouring pair of ring points for a rod), lit; drawn,
// or kept for the frame's depth-sorted painting.
void DrawRodRibbonPanels() {
  if (Kept.Mode == Panels_MarksOnly)
    return;
  const size_t count = Tr.Section.size();
  const size_t panels = Tr.Kind == Stream_VolumeRibbon ? 1 : count;
  for (size_t n = 0; n < panels; ++n) {
    const size_t m = (n + 1) % count;
    const Vec3_s corners[4] = {Tr.SectionBefore[n], PositionOf(Tr.Section[n]),
                               PositionOf(Tr.Section[m]), Tr.SectionBefore[m]};
    StreamPanel_s panel;
    panel.Color = PanelColor(corners);
    for (int32_t c = 0; c < 4; ++c) {
      StreamPoint_s at;
      at.X = corners[c].X, at.Y = corners[c].Y, at.Z = corners[c].Z;
      ToDevice(at, &panel.X[c], &panel.Y[c]);
      double ex, ey, ez;
      FieldView().TransformPointToEye(CurFrame, at.X, at.Y, at.Z, &ex, &ey, &ez);
      panel.Depth += ez / 4;
    }
    if (Kept.Mode == Panels_Keep) {
      try {
        Kept.Panels.push_back(panel);
      } catch (const std::bad_alloc &) {
        if (!Kept.Failed)
          ReportError("CANNOT ALLOCATE TEMPORARY MEMORY");
        Kept.Failed = true;
        Tr.Stopped = true;
        return;
      }
      continue;
    }
    PaintStreamPanel(panel);
  }
}

// The cross-section points of a pass, the first at the orientation point
// and located there; FALSE when it lies in no cell.
Boolean_t SetupRodRibbon(const StreamtracePosition &Start) {
  const int32_t count =
      Tr.Kind == Stream_VolumeRibbon ? 2 : std::max<int32_t>(Tr.Style->NumRodPoints, 3);
  StreamPoint_s first;
  first.Fraction = Tr.Style->CellFraction;
  first.X = Start.X2, first.Y = Start.Y2, first.Z = Start.Z2;
  try {
    Tr.Section.assign(size_t(count), first);
    Tr.SectionBefore.assign(size_t(count), Vec3_s{0, 0, 0});
    if (Extraction.Active)
      Tr.SectionValues.assign(Tr.Values.size() * size_t(count + 1), 0.0);
  } catch (const std::bad_alloc &) {
    ReportError("CANNOT ALLOCATE TEMPORARY MEMORY");
    return false;
  }
  Tr.SectionPlaced = false;
  return LocateStreamStart(&Tr.Section[0]);
}

// The point's values, located afresh, to the extraction's writer.
void WriteStreamPoint(const StreamPoint_s &P, int16_t Marker) {
  StreamPoint_s at = P;
  PutPosition(at);
  double *v = Tr.Values.data();
  SurfaceHit_s hit;
  if (Tr.Surface) {
    if (FindSurfacePoint(&at, &hit)) {
      Extraction.Writer(Marker, v, int32_t(Tr.Values.size()));
      ++Extraction.Points;
    }
    return;
  }
  if (!LocatePointInField(&at.I, &at.J, &at.K, &at.Plane, &at.Zone, at.Zone >= 0, v,
                          CurFrame->ActiveFieldZones, Tr.Volume, false, false, false))
    return;
  Extraction.Writer(Marker, v, int32_t(Tr.Values.size()));
  ++Extraction.Points;
}

// The cross-section's record: one marker and the values at each of its
// points in turn (the first rod point again at the end, closing the
// ring); FALSE when a point lies in no cell (nothing is written).
Boolean_t WriteSectionRecord(int16_t Marker) {
  const size_t vars = Tr.Values.size(), count = Tr.Section.size();
  const size_t blocks = Tr.Kind == Stream_VolumeRod ? count + 1 : count;
  for (size_t n = 0; n < blocks; ++n) {
    StreamPoint_s at = Tr.Section[n % count];
    PutPosition(at);
    if (!LocatePointInField(&at.I, &at.J, &at.K, &at.Plane, &at.Zone, at.Zone >= 0,
                            Tr.Values.data(), CurFrame->ActiveFieldZones, Tr.Volume, false, false,
                            false))
      return false;
    std::copy(Tr.Values.begin(), Tr.Values.end(), Tr.SectionValues.begin() + long(n * vars));
  }
  Extraction.Writer(Marker, Tr.SectionValues.data(), int32_t(blocks * vars));
  ++Extraction.Points;
  return true;
}

// One step of the stream: the main point and, for rods and ribbons, the
// cross-section. FALSE stops the trace.
Boolean_t StepStream(StreamPoint_s *P) {
  const Vec3_s before = PositionOf(*P);
  if (!AdvanceStreamPoint(P))
    return false;
  return !Tr.RodRibbon || AdvanceRodRibbon(before, *P);
}

// The points of one pass to the extraction, pieces split at pen-up gaps;
// rods and ribbons write their cross-sections from the first step on.
void ExtractStreamPass(StreamPoint_s *P) {
  const GlobalStream_s &s = *Tr.Style;
  Boolean_t gap = true;
  auto extract = [&]() -> Boolean_t {
    if (s.StreamTiming.DoTimeDashes && !Tr.PenDown) {
      gap = true;
      return true;
    }
    const int16_t marker = gap ? -1 : 1;
    if (Tr.RodRibbon) {
      if (!Tr.SectionPlaced)
        return true;
      if (!WriteSectionRecord(marker))
        return false;
    } else {
      WriteStreamPoint(*P, marker);
    }
    gap = false;
    return true;
  };
  extract();
  for (int64_t stepCount = 1; !StopRequested();) {
    if (!StepStream(P) || ++stepCount > s.MaxSteps)
      break;
    UpdateStreamDashes();
    if (!extract())
      break;
  }
}

// The stream at the point is inside the clip limits: its centre or, for a
// placed rod or ribbon, one of its cross-section points.
Boolean_t StreamVisible(const StreamPoint_s &P) {
  if (Visible(P))
    return true;
  if (!Tr.RodRibbon || !Tr.SectionPlaced)
    return false;
  for (const StreamPoint_s &q : Tr.Section)
    if (Visible(q))
      return true;
  return false;
}

// The drawing of one step to (DX, DY): a line segment with its arrowhead,
// or the panels of a rod or ribbon whose cross-section moved with it.
void DrawStreamStep(double DX, double DY, double PrevX, double PrevY, Boolean_t Panels,
                    int64_t *DrawnSteps) {
  const GlobalStream_s &s = *Tr.Style;
  if (s.Color == StreamMultiColor)
    GrSetColor(Tr.Color, 0, true);
  if (Tr.RodRibbon) {
    if (Panels)
      DrawRodRibbonPanels();
    GrMoveTo(DX, DY);
    return;
  }
  GrLineTo(DX, DY);
  ++*DrawnSteps;
  const int64_t spacing = std::max<int32_t>(1, s.ArrowheadSpacing);
  if (Tr.Arrows && (*DrawnSteps - 1) % spacing == 0)
    DrawStreamArrowhead(DX, DY, PrevX, PrevY);
}

// One pass of a stream in one direction.
void TraceStreamPass(const StreamtracePosition &Start, Boolean_t Backward, double TimeOffset) {
  const GlobalStream_s &s = *Tr.Style;
  if (!Extraction.Active) {
    ClipToGridArea(false, CoordSys_Grid, 0.0);
    SetStreamLineStyle();
  }
  Tr.Sign = Backward ? -1.0 : 1.0;
  Tr.TimeOffset = TimeOffset;
  Tr.Stopped = false;
  Tr.Steps = 0;
  Tr.Color = s.Color == StreamMultiColor ? NoColor_C : StreamBasic(s.Color);
  SetupTiming();
  const double angle = Tr.ThreeD ? CurFrame->GlobalThreeDVector.ArrowheadAngle
                                 : CurFrame->GlobalTwoDVector.ArrowheadAngle;
  Tr.ArrowAngle = Backward ? M_PI - angle : angle;
  Tr.Arrows = s.AddArrows && s.Show;
  if (Tr.RodRibbon && !SetupRodRibbon(Start))
    return;
  StreamPoint_s p;
  p.X = Start.X, p.Y = Start.Y, p.Z = Start.Z, p.Fraction = s.CellFraction;
  if (!LocateStreamStart(&p))
    return;
  if (Extraction.Active) {
    ExtractStreamPass(&p);
    return;
  }
  int64_t stepCount = 1, drawnSteps = 0;
  Boolean_t penAt = false;
  double prevX = 0, prevY = 0; // the previous point in drawing units
  ToDevice(p, &prevX, &prevY);
  auto beginAt = [&](double DX, double DY) {
    GrMoveTo(DX, DY);
    penAt = true;
    if (Tr.SinceMark == 0 && !Tr.WaitingForMark && s.StreamTiming.DoTimeMarks)
      DrawStreamTimeMark(DX, DY);
  };
  if (Visible(p))
    beginAt(prevX, prevY);
  while (!StopRequested()) {
    const Boolean_t placedBefore = Tr.SectionPlaced;
    if (!StepStream(&p) || ++stepCount > s.MaxSteps)
      break;
    double dx, dy;
    ToDevice(p, &dx, &dy);
    if (!StreamVisible(p)) {
      penAt = false;
    } else if (!penAt) {
      beginAt(dx, dy);
    } else {
      if (Tr.PenDown && Tr.Color != NoColor_C)
        DrawStreamStep(dx, dy, prevX, prevY, placedBefore && Tr.SectionPlaced, &drawnSteps);
      else
        GrMoveTo(dx, dy);
      UpdateStreamDashes();
      if (Tr.SinceMark == 0 && s.StreamTiming.DoTimeMarks && !Tr.WaitingForMark)
        DrawStreamTimeMark(dx, dy);
      if (stepCount % 4 == 0)
        ProcessPaintMessages(true);
    }
    prevX = dx, prevY = dy;
  }
}

Boolean_t StreamSuitsFrame(const StreamtracePosition &P) {
  return CurFrame && ((CurFrame->FrameMode == Frame_TwoD && P.Type == Stream_TwoDLine) ||
                      (CurFrame->FrameMode == Frame_ThreeD && P.Type != Stream_TwoDLine));
}

Boolean_t DrawingAllowed(const StreamtracePosition &P, Boolean_t Redraw) {
  return !RenderHost().ReadingLayout() && Redraw && CurFrame && CurFrame->DataSet &&
         VerifyVectorVariables() &&
         (CurFrame->FrameMode == Frame_TwoD || CurFrame->FrameMode == Frame_ThreeD) &&
         StreamSuitsFrame(P) && CheckStreamZonesFor2D();
}

void TraceAndDraw(int32_t Index, Boolean_t Redraw, const StreamtracePosition &P) {
  if (!DrawingAllowed(P, Redraw))
    return;
  DrawStreamtrace(Index, nullptr);
  RenderHost().FlushFrame();
}

Boolean_t AddStreams(int32_t Count, const StreamtracePosition *Positions, Boolean_t Redraw) {
  if (!Positions || Count < 1) {
    ReportError("Invalid streamtrace specifications");
    return false;
  }
  RenderHost().SetInterrupt(false);
  const StreamtracePosition &p = Positions[0];
  const auto &list = ListOfMode(p.Type != Stream_TwoDLine);
  if (int64_t(list.size()) + Count > MaxStreamtraces) {
    ReportError("Too many streamtraces: a frame holds at most 32767 of each kind");
    return false;
  }
  if (Count == 1) {
    if (!AppendStreamtracePosition(p))
      return false;
    TraceAndDraw(int32_t(list.size()) - 1, Redraw, p);
    return true;
  }
  for (int32_t j = 0; j < Count; ++j) {
    if (RenderHost().CheckForInterrupt())
      return false;
    const double r = double(j) / (Count - 1);
    StreamtracePosition q = p;
    q.X = p.X + r * (p.X2 - p.X), q.Y = p.Y + r * (p.Y2 - p.Y), q.Z = p.Z + r * (p.Z2 - p.Z);
    q.X2 = q.X + 0.001 * r * (p.X2 - p.X);
    q.Y2 = q.Y + 0.001 * r * (p.Y2 - p.Y);
    q.Z2 = q.Z + 0.001 * r * (p.Z2 - p.Z);
    if (!AppendStreamtracePosition(q))
      return false;
    TraceAndDraw(int32_t(list.size()) - 1, Redraw, q);
  }
  return true;
}

} // namespace

FrameStreams_s &GetFrameStreams(Frame_s *Frame) {
  return Frame->Streams;
}

const FrameStreams_s &GetFrameStreams(const Frame_s *Frame) {
  return Frame->Streams;
}

Boolean_t AppendStreamtracePosition(const StreamtracePosition &Position) {
  if (!CurFrame)
    return false;
  std::vector<StreamtracePosition> &list = ListOfMode(Position.Type != Stream_TwoDLine);
  if (list.size() >= size_t(MaxStreamtraces)) {
    ReportError("Too many streamtraces: a frame holds at most 32767 of each kind");
    return false;
  }
  try {
    if (list.size() % StreamListBlock == 0)
      list.reserve(list.size() + StreamListBlock + 1);
    list.push_back(Position);
  } catch (const std::bad_alloc &) {
    ReportError("Out of memory while adding new streamtrace");
    return false;
  }
  return true;
}

Boolean_t DeleteStreamtrace(int32_t Index, Boolean_t OfThreeDList) {
  std::vector<StreamtracePosition> &list = ListOfMode(OfThreeDList);
  if (Index < 0 || size_t(Index) >= list.size()) {
    ReportError("Attempt to delete Invalid Stream Number");
    return false;
  }
  RenderHost().RemovePickedNumber(PickObject_StreamtracePosition, Index);
  list.erase(list.begin() + Index);
  if (list.empty()) {
    std::vector<StreamtracePosition>().swap(list);
    RenderHost().UpdateMouseModeAvailability();
  }
  return true;
}

Boolean_t ResetStreamDeltaTime() {
  if (!CurFrame)
    return false;
  const double m = CalcMaxVectorMagnitude();
  if (m <= 0.0) {
    ReportError("Vector field is zero.  Cannot do this operation");
    return false;
  }
  double length = 0.0;
  if (IsThreeD()) {
    const AxisDetail_s *axes[3] = {GetAxisRecord('X', 0), GetAxisRecord('Y', 0),
                                   GetAxisRecord('Z', 0)};
    const double scale[3] = {CurFrame->GlobalThreeD.AxisScaleFact.X,
                             CurFrame->GlobalThreeD.AxisScaleFact.Y,
                             CurFrame->GlobalThreeD.AxisScaleFact.Z};
    for (int a = 0; a < 3; ++a)
      if (axes[a])
        length = std::max(length, (axes[a]->RangeMax - axes[a]->RangeMin) * scale[a]);
  } else if (const AxisDetail_s *x = GetAxisRecord('X', 0)) {
    length = x->RangeMax - x->RangeMin;
  }
  CurFrame->GlobalStream.StreamTiming.DeltaTime = 0.1 * length / m;
  return true;
}

Boolean_t SetStreamTermLine(int32_t Count, const double *XY) {
  if (!CurFrame)
    return false;
  FrameStreams_s &s = GetFrameStreams(CurFrame);
  const char *refusal = Count <= 1 || !XY ? "Too few points for a streamtrace termination line"
                        : Count > GlobalStyle.Limits.MaxPtsInALine
                            ? "Too many points for a streamtrace termination line"
                            : nullptr;
  if (refusal) {
    ReportError(refusal);
    CurFrame->GlobalStream.TermLine.IsActive = false;
    s.TermLine.clear();
    return false;
  }
  std::vector<XY_s> points;
  try {
    for (int32_t n = 0; n < Count; ++n)
      points.push_back({XY[2 * n], XY[2 * n + 1]});
  } catch (const std::bad_alloc &) {
    return false;
  }
  s.TermLine.swap(points);
  return true;
}

Boolean_t CheckStreamZonesFor2D() {
  if (!CurFrame || CurFrame->FrameMode != Frame_TwoD || !CurFrame->GlobalStream.Show ||
      GetFrameStreams(CurFrame).TwoD.empty() || !CurFrame->DataSet)
    return true;
  int32_t volume = 0, all = 0;
  for (int32_t z = GetNextMember(CurFrame->ActiveFieldZones, BAD_SET_VALUE); z != BAD_SET_VALUE;
       z = GetNextMember(CurFrame->ActiveFieldZones, z)) {
    if (!IsZoneEnabled(CurFrame->DataSet, z))
      continue;
    ++all;
    const ZoneType_e type = GetZoneType(CurFrame->DataSet, z);
    volume += type == ZoneType_FETetra || type == ZoneType_FEBrick;
  }
  if (all > 0 && volume == all) {
    ReportWarning("Cannot draw streamtraces.  All zones are FE-Volume and the frame mode is 2D.");
    return false;
  }
  if (volume > 0)
    ReportWarning("Some active zones are FE-Volume and will be ignored when plotting "
                  "streamtraces in 2D.");
  return true;
}

void DrawStreamtrace(int32_t Index, const Boolean_t *StopFlag) {
  if (!CurFrame)
    return;
  const std::vector<StreamtracePosition> &list = ListOfMode(IsThreeD());
  if (Index < 0 || size_t(Index) >= list.size()) {
    ReportError("Internal Err: Attempt to draw Invalid Stream number");
    return;
  }
  if (!CurFrame->DataSet || (InterfaceIsSuspended() && !PrintFlag && !Extraction.Active))
    return;
  const StreamtracePosition p = list[size_t(Index)];
  if (IsThreeD() && !FieldView().PerformThreeDSort())
    return;
  Tr = Trace_s{};
  Tr.Style = &CurFrame->GlobalStream;
  Tr.Stop = StopFlag;
  // Surface streams of 3D frames move on the faces of surface zones; every
  // other 3D kind through the volume cells.
  Tr.ThreeD = IsThreeD();
  Tr.Surface = Tr.ThreeD && p.Type == Stream_SurfaceLine;
  Tr.Volume = Tr.ThreeD && !Tr.Surface;
  Tr.Kind = p.Type;
  Tr.RodRibbon = Tr.Volume && (p.Type == Stream_VolumeRibbon || p.Type == Stream_VolumeRod);
  const GlobalVector_s &vector =
      Tr.ThreeD ? CurFrame->GlobalThreeDVector : CurFrame->GlobalTwoDVector;
  Tr.UVar = vector.UVar, Tr.VVar = vector.VVar, Tr.WVar = Tr.ThreeD ? vector.WVar : int16_t(0);
  Tr.XVar = Tr.ThreeD ? CurFrame->ThreeDAxis.XVar : CurFrame->TwoDAxis.XVar;
  Tr.YVar = Tr.ThreeD ? CurFrame->ThreeDAxis.YVar : CurFrame->TwoDAxis.YVar;
  Tr.ZVar = Tr.ThreeD ? CurFrame->ThreeDAxis.ZVar : int16_t(0);
  Tr.ContourVar = CurFrame->GlobalContour.Var;
  const int32_t vars = std::max<int32_t>(CurFrame->DataSet->NumVars, 3);
  for (int16_t var : {Tr.UVar, Tr.VVar, Tr.WVar})
    if (var < 0 || var >= vars)
      return;
  if (Tr.ContourVar >= vars)
    return;
  Tr.Values.assign(size_t(vars), 0.0);
  const auto &t = Tr.Style->StreamTiming;
  if (p.Direction == StreamDir_Both) {
    if (!StopRequested())
      TraceStreamPass(p, false, t.StartTime);
    double offset = t.DeltaTime - t.StartTime;
    if (offset < 0 && t.DeltaTime > 0)
      offset += 2 * t.DeltaTime * std::ceil(-offset / (2 * t.DeltaTime));
    Tr.Stopped = false;
    if (!StopRequested())
      TraceStreamPass(p, true, offset);
  } else {
    TraceStreamPass(p, p.Direction == StreamDir_Backward, t.StartTime);
  }
  if (!Extraction.Active)
    return;
  const auto &list2 = ListOfMode(IsThreeD());
  const Boolean_t joinNext = Extraction.Concatenate && size_t(Index) + 1 < list2.size() &&
                             list2[size_t(Index) + 1].Type == p.Type;
  if (!joinNext)
    EndStreamRecord(p.Type);
}

namespace {

Boolean_t IsRodOrRibbon(const StreamtracePosition &P) {
  return P.Type == Stream_VolumeRibbon || P.Type == Stream_VolumeRod;
}

} // namespace

void DrawStreamtraces(const Boolean_t *StopFlag) {
  // Rods and ribbons whose panels the frame drawing painted among its
  // items come again only for their time marks.
  const Boolean_t prepared = Kept.Prepared && !Extraction.Active;
  Kept.Prepared = false;
  if (!CurFrame || !CheckStreamZonesFor2D() || !VerifyVectorVariables()) {
    ForgetStreamPanels();
    return;
  }
  const GlobalStream_s &s = CurFrame->GlobalStream;
  if (!s.Show && !s.StreamTiming.DoTimeMarks) {
    ForgetStreamPanels();
    return;
  }
  const std::vector<StreamtracePosition> &list = ListOfMode(IsThreeD());
  const size_t count = list.size();
  ResetStreamExtraction();
  size_t n = 0;
  for (; n < count; ++n) {
    if (StopFlag ? *StopFlag : RenderHost().Interrupted())
      break;
    if (Extraction.Active) {
      const std::string status = "Phase I\n\nStream: " + std::to_string(n + 1);
      SetPercentDoneStatus(status.c_str(), false);
    }
    if (prepared && IsThreeD() && IsRodOrRibbon(list[n])) {
      if (s.StreamTiming.DoTimeMarks) {
        Kept.Mode = Panels_MarksOnly;
        DrawStreamtrace(int32_t(n), StopFlag);
        Kept.Mode = Panels_Draw;
      }
    } else {
      DrawStreamtrace(int32_t(n), StopFlag);
    }
    RenderHost().CheckForInterrupt();
    if (n % 10 == 0)
      RenderHost().FlushFrame();
  }
  if (n > 0 && (n - 1) % 10 != 0)
    RenderHost().FlushFrame();
  ForgetStreamPanels();
}

void PrepareStreamPanels(const Boolean_t *StopFlag) {
  ForgetStreamPanels();
  if (!CurFrame || !IsThreeD() || Extraction.Active || !VerifyVectorVariables())
    return;
  const GlobalStream_s &s = CurFrame->GlobalStream;
  if (!s.Show && !s.StreamTiming.DoTimeMarks)
    return;
  const std::vector<StreamtracePosition> &list = ListOfMode(true);
  Kept.Mode = Panels_Keep;
  for (size_t n = 0; n < list.size(); ++n) {
    if (StopFlag ? *StopFlag : RenderHost().Interrupted())
      break;
    if (IsRodOrRibbon(list[n]))
      DrawStreamtrace(int32_t(n), StopFlag);
  }
  Kept.Mode = Panels_Draw;
  Kept.Prepared = true;
  std::stable_sort(
      Kept.Panels.begin(), Kept.Panels.end(),
      [](const StreamPanel_s &A, const StreamPanel_s &B) { return A.Depth > B.Depth; });
}

void DrawStreamPanelsBehind(double Depth) {
  for (; Kept.Next < Kept.Panels.size() && Kept.Panels[Kept.Next].Depth > Depth; ++Kept.Next)
    PaintStreamPanel(Kept.Panels[Kept.Next]);
}

void ForgetStreamPanels() {
  Kept = PanelStore_s{};
}

void DrawStreamTermLine(Boolean_t Draw) {
  if (!CurFrame)
    return;
  const std::vector<XY_s> &line = GetFrameStreams(CurFrame).TermLine;
  if (line.empty())
    return;
  const auto &t = CurFrame->GlobalStream.TermLine;
  ClipToGridArea(false, CoordSys_Grid, 0.0);
  GrSetLineStyle(Scaled(t.LineThickness), t.LinePattern, Scaled(t.PatternLength), 0, 0);
  const int16_t color = Draw ? t.Color : CurFrame->FrameLayout.BackgroundColor;
  GrSetColor(StreamBasic(color), color, false);
  for (size_t n = 0; n < line.size(); ++n) {
    double dx, dy;
    PlotToDrawing(line[n].X, line[n].Y, &dx, &dy);
    if (n == 0)
      GrMoveTo(dx, dy);
    else
      GrLineTo(dx, dy);
  }
}

Boolean_t FindRodRibbonOrientation(StreamtracePosition *Position) {
  if (!CurFrame || !CurFrame->DataSet || !IsThreeD())
    return false;
  double ex, ey, px, py, qx, qy;
  StreamToEye(Position->X, Position->Y, Position->Z, &ex, &ey);
  FieldView().PlotToPaper(CurFrame, ex, ey, &px, &py);
  FieldView().PlotToPaper(CurFrame, ex, ey + 1.0, &qx, &qy);
  const int16_t axes[3] = {CurFrame->ThreeDAxis.XVar, CurFrame->ThreeDAxis.YVar,
                           CurFrame->ThreeDAxis.ZVar};
  const int32_t vars = std::max<int32_t>(CurFrame->DataSet->NumVars, 3);
  std::vector<double> values(size_t(vars), 0.0);
  for (double offset : {-0.01, 0.01}) {
    if (qy == py || axes[0] < 0 || axes[0] >= vars || axes[1] < 0 || axes[1] >= vars ||
        axes[2] < 0 || axes[2] >= vars)
      break;
    values[0] = ex, values[1] = ey + offset / (qy - py);
    int32_t i = 0, j = 0, k = 0, plane = 0;
    int16_t zone = -1;
    if (!LocatePointInField(&i, &j, &k, &plane, &zone, false, values.data(),
                            CurFrame->ActiveFieldZones, false, false, false, false))
      continue;
    Position->X2 = values[size_t(axes[0])];
    Position->Y2 = values[size_t(axes[1])];
    Position->Z2 = values[size_t(axes[2])];
    return true;
  }
  ReportError("Unable to determine rod or ribbon orientation.");
  return false;
}

Boolean_t PlaceStreamtracesCallback(int32_t Count, const double *X, const double *Y,
                                    const double *Z) {
  if (!CurFrame || Count < 1 || !X || !Y)
    return false;
  StreamtracePosition p = IsThreeD() ? DefaultStreamPosition3D : DefaultStreamPosition2D;
  if (!IsThreeD())
    p.Type = Stream_TwoDLine;
  const Boolean_t rodOrRibbon = p.Type == Stream_VolumeRibbon || p.Type == Stream_VolumeRod;
  if (IsThreeD() && (p.Type == Stream_SurfaceLine || p.Type == Stream_SurfaceRibbon) &&
      AnyActiveZoneIsVolume(true))
    ReportWarning("Surface streamtraces are being placed onto one or more \"volume\" zones.  "
                  "Either change the IJK Mode of the zones (from the Plot Attributes dialog) or "
                  "go to \"Field/Streamtrace Placement\" and set the streamtrace format to be "
                  "one of the volume formats.");
  const int32_t last = Count - 1;
  const double f = Count > 1 ? 0.1 / Count : 0.0;
  for (int32_t n = 0; n < Count; ++n) {
    p.X = X[n], p.Y = Y[n], p.Z = Z ? Z[n] : 0.0;
    p.X2 = p.X, p.Y2 = p.Y, p.Z2 = p.Z;
    if (rodOrRibbon && Count == 1 && !FindRodRibbonOrientation(&p))
      return false;
    if (rodOrRibbon && Count > 1) {
      p.X2 += f * (X[last] - X[0]);
      p.Y2 += f * (Y[last] - Y[0]);
      p.Z2 += Z ? f * (Z[last] - Z[0]) : 0.0;
    }
    if (!StreamtraceOperation(StreamOp_Add, 1, &p, 0, 0, true))
      return false;
  }
  return true;
}

Boolean_t StreamtraceOperation(int32_t Op, int32_t Count, const StreamtracePosition *Positions,
                               int32_t First, int32_t Last, Boolean_t Redraw) {
  if (!CurFrame)
    return false;
  switch (Op) {
  case StreamOp_Add:
    return AddStreams(Count, Positions, Redraw);
  case StreamOp_DeleteAll: {
    const Boolean_t threeD = IsThreeD();
    for (int32_t n = int32_t(ListOfMode(threeD).size()) - 1; n >= 0; --n)
      DeleteStreamtrace(n, threeD);
    return true;
  }
  case StreamOp_DeleteRange: {
    Boolean_t ok = true;
    for (int32_t n = Last; n >= First && ok; --n)
      ok = DeleteStreamtrace(n - 1, IsThreeD());
    return ok;
  }
  case StreamOp_SetTerminationLine: {
    std::vector<double> xy;
    for (int32_t n = 0; Positions && n < Count; ++n)
      xy.insert(xy.end(), {Positions[n].X, Positions[n].Y});
    return SetStreamTermLine(Count, Positions ? xy.data() : nullptr);
  }
  case StreamOp_ResetDeltaTime:
    return ResetStreamDeltaTime();
  default:
    return false;
  }
}

std::vector<StreamRecord_s> StreamRecords;

void BeginStreamExtraction(StreamPointWriter Writer, Boolean_t Concatenate) {
  Extraction.Active = static_cast<bool>(Writer);
  Extraction.Concatenate = Concatenate;
  Extraction.Writer = std::move(Writer);
  ResetStreamExtraction();
}

void EndStreamExtraction() {
  Extraction.Active = false;
  Extraction.Writer = nullptr;
}

void ResetStreamExtraction() {
  StreamRecords.clear();
  Extraction.Points = 0;
}

void EndStreamRecord(int32_t Type) {
  if (Extraction.Points > 0)
    StreamRecords.push_back({Extraction.Points, Type});
  Extraction.Points = 0;
}

void ResetStreamtraces() {
  DefaultStreamPosition2D = StreamtracePosition{};
  DefaultStreamPosition3D = {Stream_VolumeLine, StreamDir_Forward, 0, 0, 0, 0, 0, 0};
  Tr = Trace_s{};
  ForgetStreamPanels();
  EndStreamExtraction();
  ResetStreamExtraction();
}
