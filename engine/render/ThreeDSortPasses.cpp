// The refinement passes of the 3D sort (overlapping faces, node objects
// lifted in front of the faces around them), the node lighting of shaded
// zones, and the field view's 3D answers for point location (see
// ThreeDSort.h).
#include "engine/render/ThreeDSort.h"

#include "engine/base/Set.h"
#include "engine/data/CellGeometry.h"
#include "engine/data/DataSet.h"
#include "engine/data/FieldData.h"
#include "engine/data/FieldView.h"
#include "engine/data/IndexRange.h"
#include "engine/data/Lock.h"
#include "engine/frame/DataRanges.h"
#include "engine/frame/Redraw.h"
#include "engine/frame/Transform.h"
#include "engine/framecore/FrameCore.h"
#include "engine/geom/Geometry.h"
#include "engine/graphics/ColorTables.h"
#include "engine/graphics/GraphicsLayer.h"
#include "engine/render/ColorMaps.h"
#include "engine/render/RenderHostServices.h"
#include "engine/render/ThreeDSortWalk.h"
#include "engine/render/Vectors.h"
#include "engine/settings/StyleCore.h"
#include "engine/view/ThreeDView.h"
#include "engine/view/ViewOps.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

Boolean_t ThreeDSortPassesInterrupted() {
  return RenderHost().Interrupted();
}

// The working-status kind of the status line.
constexpr int32_t WorkingStatusKind = 3;

// The pass's progress on the status line, then the interrupt check.
void ShowPassProgress(const char *Text) {
  RenderHost().SetStatusLine(WorkingStatusKind, Text);
  RenderHost().CheckPassInterrupt();
}

void ClearInterrupt() {
  // The interrupt flag belongs to the window framework; a print job keeps
  // whatever it has, otherwise nothing is pending when a pass begins.
}

struct Corner_s {
  double X, Y, Z;
};

// The four corners (eye coordinates) of a cell item; the zone is made
// current with its work arrays.
struct ItemCorners_s {
  Corner_s C[4];
  int32_t Nodes[4];
};

int16_t LoadedZone = -1;

void UseZone(int16_t Zone) {
  if (Zone != LoadedZone) {
    SetupCurZone(CurFrame, Zone, true);
    LoadedZone = Zone;
  }
}

Corner_s NodeCorner(int32_t N) {
  return {GetFieldDataValue(CurX, N), GetFieldDataValue(CurY, N), GetFieldDataValue(CurZ, N)};
}

void LoadCorners(const ThreeDSortItem &Item, ItemCorners_s *Out) {
  UseZone(Item.Zone);
  int32_t *n = Out->Nodes;
  GetCellIndicies(CurNodeMap != nullptr, Item.CellCode, Item.Index, &n[0], &n[1], &n[2], &n[3]);
  for (int c = 0; c < 4; ++c)
    Out->C[c] = NodeCorner(n[c]);
}

ZoneType_e ZoneTypeOf(int16_t Zone) {
  return GetZoneType(CurFrame->DataSet, Zone);
}

// Weights of (X, Y) in B's projected quadrilateral (triangle 0-1-2, else
// 0-3-2); FALSE outside it or on one of its corners.
Boolean_t PointInProjectedQuad(double X, double Y, const ItemCorners_s &B, double W[4]) {
  for (const Corner_s &c : B.C)
    if (c.X == X && c.Y == Y)
      return false;
  const Point2_s p[4] = {
      {B.C[0].X, B.C[0].Y}, {B.C[1].X, B.C[1].Y}, {B.C[2].X, B.C[2].Y}, {B.C[3].X, B.C[3].Y}};
  double w[3];
  std::fill(W, W + 4, 0.0);
  if (PointInTriangle(X, Y, p[0], p[1], p[2], 0.0, 0.0, w)) {
    W[0] = w[0], W[1] = w[1], W[2] = w[2];
    return true;
  }
  if (PointInTriangle(X, Y, p[0], p[3], p[2], 0.0, 0.0, w)) {
    W[0] = w[0], W[3] = w[1], W[2] = w[2];
    return true;
  }
  return false;
}

double Tolerance(const ItemCorners_s &Q) {
  return 0.001 * (std::fabs(Q.C[2].X - Q.C[0].X) + std::fabs(Q.C[3].X - Q.C[1].X) +
                  std::fabs(Q.C[2].Y - Q.C[0].Y) + std::fabs(Q.C[3].Y - Q.C[1].Y));
}

// Sum over P's corners inside Q of P's depth minus Q's depth there; 0 when
// its size is below the tolerance.
double CornerDepthSum(const ItemCorners_s &P, const ItemCorners_s &Q, double Tol) {
  double sum = 0.0;
  for (const Corner_s &c : P.C) {
    double w[4];
    if (!PointInProjectedQuad(c.X, c.Y, Q, w))
      continue;
    double depth = 0.0;
    for (int k = 0; k < 4; ++k)
      depth += w[k] * Q.C[k].Z;
    sum += c.Z - depth;
  }
  return std::fabs(sum) < Tol ? 0.0 : sum;
}

// The first edge crossing whose depth difference decides: +1 A behind,
// -1 not, 0 none.
int EdgeCrossingDecides(const ItemCorners_s &A, const ItemCorners_s &B, double Tol) {
  for (int a = 0; a < 4; ++a)
    for (int b = 0; b < 4; ++b) {
      const Corner_s &a0 = A.C[a], &a1 = A.C[(a + 1) % 4];
      const Corner_s &b0 = B.C[b], &b1 = B.C[(b + 1) % 4];
      double s, t;
      if (!SegmentsIntersect({a0.X, a0.Y}, {a1.X, a1.Y}, {b0.X, b0.Y}, {b1.X, b1.Y}, &s, &t) ||
          !(s > 0.0 && s < 1.0 && t > 0.0 && t < 1.0))
        continue;
      const double d = (a0.Z + s * (a1.Z - a0.Z)) - (b0.Z + t * (b1.Z - b0.Z));
      if (d == 0.0 || std::fabs(d) >= Tol)
        return d > 0.0 ? 1 : -1;
    }
  return 0;
}

// Two tetrahedra: the normal of their shared face, turned away from B's
// fourth node, points away from the eye when A lies behind.
Boolean_t TetraBehind(const ThreeDSortItem &A, const ThreeDSortItem &B) {
  Corner_s a[4], b[4];
  UseZone(A.Zone);
  const int32_t *an = GetNodeMapNodesPtr(CurNodeMap) + int64_t(A.Index) * 4;
  for (int c = 0; c < 4; ++c)
    a[c] = NodeCorner(an[c]);
  UseZone(B.Zone);
  const int32_t *bn = GetNodeMapNodesPtr(CurNodeMap) + int64_t(B.Index) * 4;
  for (int c = 0; c < 4; ++c)
    b[c] = NodeCorner(bn[c]);
  Corner_s shared[4];
  int count = 0, fourth = -1;
  for (int c = 0; c < 4; ++c) {
    const bool found = std::any_of(a, a + 4, [&](const Corner_s &p) {
      return p.X == b[c].X && p.Y == b[c].Y && p.Z == b[c].Z;
    });
    if (found)
      shared[count++] = b[c];
    else
      fourth = c;
  }
  if (count != 3 || fourth < 0)
    return false;
  const Vec3_s p0{shared[0].X, shared[0].Y, shared[0].Z}, p1{shared[1].X, shared[1].Y, shared[1].Z},
      p2{shared[2].X, shared[2].Y, shared[2].Z};
  Vec3_s normal;
  CrossOfPointDifferences(p1, p2, p0, &normal);
  const double away = normal.X * (p0.X - b[fourth].X) + normal.Y * (p0.Y - b[fourth].Y) +
                      normal.Z * (p0.Z - b[fourth].Z);
  if (away < 0.0)
    normal.Z = -normal.Z;
  return normal.Z > 0.0;
}

void SortModePass(std::vector<ThreeDSortItem> &Heap, int32_t Low, int32_t Top) {
  for (int32_t t = Top; t > Low; --t)
    for (int32_t j = t - 1; j >= Low; --j)
      if (CompareOverlappingItems(Heap[j], Heap[t]))
        std::swap(Heap[j], Heap[t]);
}

// A surface whose node objects (and tangent vectors) are lifted in front of
// the faces around them.
Boolean_t ZoneHasShiftableNodeObjects(const Frame_s *Frame, int32_t Zone) {
  if (Zone >= int32_t(Frame->FieldAttributes.size()) || !Frame->FieldAttributes[Zone])
    return false;
  const FieldAttributes_s &s = *Frame->FieldAttributes[Zone];
  const FieldLayers_s &f = Frame->FieldLayers;
  const ZoneItemShows_s shows = ZoneItemShows(Frame, Zone);
  const Boolean_t objects =
      (f.ShowVector && s.Vector.Show && s.Vector.IsTangent) || shows.NodeObjects;
  const Boolean_t surface = (f.ShowMesh && s.Mesh.Show) || (f.ShowContour && s.Contour.Show) ||
                            (f.ShowShade && s.Shade.Show);
  if (!objects || !surface)
    return false;
  const ZoneType_e type = GetZoneType(Frame->DataSet, Zone);
  if (type == ZoneType_FETriangle || type == ZoneType_FEQuad)
    return true;
  if (type != ZoneType_Ordered)
    return false;
  const int32_t p = s.IJKMode.Planes;
  return (s.IJKMode.CellType == IJKCellType_FacePlanes && !shows.Blanked) ||
         (s.IJKMode.CellType == IJKCellType_Planes &&
          (p == Planes_I || p == Planes_J || p == Planes_K));
}

// The elements around each node of the current finite-element zone, built
// once per zone for the node-object pass (node n's elements are
// Elements[Offsets[n] .. Offsets[n + 1] - 1]).
struct NodeElements_s {
  int16_t Zone = -1;
  std::vector<int32_t> Offsets, Elements;
};

void BuildNodeElements(int16_t Zone, NodeElements_s *Index) {
  Index->Zone = Zone;
  Index->Offsets.assign(size_t(CurNumPoints) + 1, 0);
  Index->Elements.clear();
  const int32_t per = CurKMax;
  const int32_t *nodes = GetNodeMapNodesPtr(CurNodeMap);
  auto eachCorner = [&](auto &&Visit) {
    for (int32_t e = 0; e < CurJMax; ++e)
      for (int32_t c = 0; c < per; ++c) {
        const int32_t node = nodes[int64_t(e) * per + c];
        // A node repeated in an element (a triangle) counts once.
        if (node >= 0 && node < CurNumPoints &&
            std::find(nodes + int64_t(e) * per, nodes + int64_t(e) * per + c, node) ==
                nodes + int64_t(e) * per + c)
          Visit(node, e);
      }
  };
  eachCorner([&](int32_t Node, int32_t) { ++Index->Offsets[size_t(Node) + 1]; });
  for (size_t n = 1; n < Index->Offsets.size(); ++n)
    Index->Offsets[n] += Index->Offsets[n - 1];
  Index->Elements.resize(size_t(Index->Offsets.back()));
  std::vector<int32_t> fill(Index->Offsets.begin(), Index->Offsets.end() - 1);
  eachCorner([&](int32_t Node, int32_t E) { Index->Elements[size_t(fill[size_t(Node)]++)] = E; });
}

NodeElements_s NodeElements;

// The cells (at most 8) that have Node as a corner, by their heap index
// value; the zone is current.
int32_t GetCellsAroundNode(const Frame_s *Frame, int32_t Zone, int32_t Node, int32_t Cells[8]) {
  int32_t count = 0;
  if (CurNodeMap) {
    if (NodeElements.Zone != Zone)
      BuildNodeElements(static_cast<int16_t>(Zone), &NodeElements);
    if (Node < 0 || size_t(Node) + 1 >= NodeElements.Offsets.size())
      return 0;
    for (int32_t k = NodeElements.Offsets[size_t(Node)];
         k < NodeElements.Offsets[size_t(Node) + 1] && count < 8; ++k)
      Cells[count++] = NodeElements.Elements[size_t(k)];
    return count;
  }
  const FieldAttributes_s &s = *Frame->FieldAttributes[Zone];
  const int32_t i = Node % CurIMax, j = (Node / CurIMax) % CurJMax, k = Node / CurIJMax;
  int32_t family = s.IJKMode.Planes;
  if (s.IJKMode.CellType == IJKCellType_FacePlanes)
    family = (k == 0 || k == CurKMax - 1) ? 2 : (j == 0 || j == CurJMax - 1) ? 1 : 0;
  const int32_t idx[3] = {i, j, k};
  const int32_t strides[3] = {1, CurIMax, CurIJMax};
  const int32_t u = family == 0 ? 1 : 0, v = family == 2 ? 1 : 2;
  const int32_t dims[3] = {CurIMax, CurJMax, CurKMax};
  // Faces are based below the last index of a direction of several nodes.
  auto based = [&](int32_t D, int32_t Index) {
    return Index >= 0 && Index <= std::max(dims[D] - 2, 0);
  };
  for (int32_t dv = 0; dv >= -1; --dv)
    for (int32_t du = 0; du >= -1; --du)
      if (based(u, idx[u] + du) && based(v, idx[v] + dv))
        Cells[count++] = Node + du * strides[u] + dv * strides[v];
  return count;
}

Boolean_t ItemIsShifted(const Frame_s *Frame, const ThreeDSortItem &Item) {
  if (Item.Kind == SortItem_NodeObject)
    return true;
  return Item.Kind == SortItem_Vector && Item.Zone < int32_t(Frame->FieldAttributes.size()) &&
         Frame->FieldAttributes[Item.Zone] && Frame->FieldAttributes[Item.Zone]->Vector.IsTangent;
}

// Where each cell item of the qualifying zones stands in the heap, by zone
// and cell number (-1: not in the heap).
class CellPositions {
public:
  void Build(const Frame_s *Frame, const std::vector<ThreeDSortItem> &Heap,
             const std::vector<Boolean_t> &Qualifies) {
    Positions.assign(Qualifies.size(), {});
    for (size_t z = 0; z < Qualifies.size(); ++z)
      if (Qualifies[z]) {
        SetupCurZoneDimensions(Frame->DataSet, int32_t(z));
        Positions[z].assign(size_t(std::max(CurNodeMap ? CurJMax : CurNumPoints, 0)), -1);
      }
    for (size_t p = 0; p < Heap.size(); ++p) {
      const ThreeDSortItem &item = Heap[p];
      if (item.Kind != SortItem_Cell || item.Zone < 0 || size_t(item.Zone) >= Positions.size())
        continue;
      std::vector<int32_t> &zone = Positions[size_t(item.Zone)];
      if (item.Index >= 0 && size_t(item.Index) < zone.size())
        zone[size_t(item.Index)] = int32_t(p);
    }
  }
  int32_t At(int16_t Zone, int32_t Cell) const {
    const std::vector<int32_t> &zone = Positions[size_t(Zone)];
    return Cell >= 0 && size_t(Cell) < zone.size() ? zone[size_t(Cell)] : -1;
  }

private:
  std::vector<std::vector<int32_t>> Positions;
};

// Rebuilds the heap with each anchored node item placed directly below the
// item it is anchored to (several in their old order), the others in
// their order.
void ApplyAnchors(std::vector<ThreeDSortItem> &Heap, const std::vector<int32_t> &Anchor) {
  const int32_t n = int32_t(Heap.size());
  std::vector<int32_t> first(size_t(n), -1), next(size_t(n), -1), last(size_t(n), -1);
  for (int32_t k = 0; k < n; ++k) {
    const int32_t to = Anchor[size_t(k)];
    if (to < 0)
      continue;
    if (first[size_t(to)] < 0)
      first[size_t(to)] = k;
    else
      next[size_t(last[size_t(to)])] = k;
    last[size_t(to)] = k;
  }
  std::vector<ThreeDSortItem> sorted;
  sorted.reserve(size_t(n));
  for (int32_t p = 0; p < n; ++p) {
    for (int32_t k = first[size_t(p)]; k >= 0; k = next[size_t(k)])
      sorted.push_back(Heap[size_t(k)]);
    if (Anchor[size_t(p)] < 0)
      sorted.push_back(Heap[size_t(p)]);
  }
  Heap.swap(sorted);
}

} // namespace

Boolean_t CompareOverlappingItems(const ThreeDSortItem &A, const ThreeDSortItem &B) {
  if (A.Kind != SortItem_Cell || B.Kind != SortItem_Cell)
    return false;
  for (const ThreeDSortItem *item : {&A, &B})
    if (item->CellCode == SortCell_Volume || item->CellCode == SortCell_BlankedFacePlanes ||
        (item->CellCode == SortCell_FEElement && ZoneTypeOf(item->Zone) == ZoneType_FEBrick))
      return false;
  const double aMin = A.Depth - A.HalfDepth, aMax = A.Depth + A.HalfDepth;
  const double bMin = B.Depth - B.HalfDepth, bMax = B.Depth + B.HalfDepth;
  if (bMax <= aMin)
    return true;
  if (bMin >= aMax)
    return false;
  if (ZoneTypeOf(A.Zone) == ZoneType_FETetra && ZoneTypeOf(B.Zone) == ZoneType_FETetra)
    return TetraBehind(A, B);
  if (ZoneTypeOf(A.Zone) == ZoneType_FETetra || ZoneTypeOf(B.Zone) == ZoneType_FETetra)
    return false;
  ItemCorners_s a, b;
  LoadCorners(A, &a);
  LoadCorners(B, &b);
  auto range = [](const ItemCorners_s &Q, double Corner_s::*Axis, double *Lo, double *Hi) {
    *Lo = *Hi = Q.C[0].*Axis;
    for (const Corner_s &c : Q.C)
      *Lo = std::min(*Lo, c.*Axis), *Hi = std::max(*Hi, c.*Axis);
  };
  double ax0, ax1, ay0, ay1, bx0, bx1, by0, by1;
  range(a, &Corner_s::X, &ax0, &ax1);
  range(a, &Corner_s::Y, &ay0, &ay1);
  range(b, &Corner_s::X, &bx0, &bx1);
  range(b, &Corner_s::Y, &by0, &by1);
  if (ax1 < bx0 || bx1 < ax0 || ay1 < by0 || by1 < ay0)
    return false;
  const double tolB = Tolerance(b), tolA = Tolerance(a);
  const double first = CornerDepthSum(a, b, tolB);
  if (first != 0.0)
    return first > 0.0;
  const double second = -CornerDepthSum(b, a, tolA);
  if (second != 0.0)
    return second > 0.0;
  return EdgeCrossingDecides(a, b, tolA) > 0;
}

void RunOverlapPasses(int32_t SortMode) {
  if (!PrintFlag)
    ClearInterrupt();
  if (ThreeDSortPassesInterrupted() || SortMode < 2)
    return;
  std::vector<ThreeDSortItem> &heap = ThreeDSortOf(CurFrame).Heap;
  const int32_t n = int32_t(heap.size());
  LoadedZone = -1;
  int32_t top = n - 1, low = std::max(0, top - 2 * SortMode);
  // The percentage is shown about a hundred times over the heap, and only
  // when it changed.
  const int32_t interval = std::max(1, (n - 1) / 100 - 1);
  int32_t countdown = 0, shown = -1;
  while (top >= 1) {
    SortModePass(heap, low, top);
    countdown -= 2 * SortMode;
    if (countdown <= 0) {
      const int32_t percent = int32_t((1.0 - double(top) / n) * 100.0);
      if (percent != shown) {
        shown = percent;
        char text[64];
        std::snprintf(text, sizeof text, "SortMode=%d: %2d%%", SortMode, percent);
        ShowPassProgress(text);
      }
      countdown = interval;
    }
    if (ThreeDSortPassesInterrupted())
      break;
    top -= 2 * SortMode;
    low = std::max(0, top - 6 * SortMode);
  }
  LoadedZone = -1;
}

void ShiftNodeObjects() {
  Frame_s *frame = CurFrame;
  // A single item has nowhere to move.
  if (ThreeDSortPassesInterrupted() || !frame->ActiveFieldZones ||
      ThreeDSortOf(frame).Heap.size() < 2)
    return;
  std::vector<Boolean_t> qualifies(frame->DataSet->NumZones, false);
  Boolean_t any = false;
  for (int32_t z = GetNextMember(frame->ActiveFieldZones, BAD_SET_VALUE); z != BAD_SET_VALUE;
       z = GetNextMember(frame->ActiveFieldZones, z))
    if (z < frame->DataSet->NumZones && IsZoneEnabled(frame->DataSet, z))
      any |= qualifies[z] = ZoneHasShiftableNodeObjects(frame, z);
  if (!any)
    return;
  // Each node item moves directly below the lowest of the cells around it
  // that lie below it. Moving one never changes where another stands
  // against its own cells, so every move is worked out on the heap as it
  // is and all are made in one pass.
  std::vector<ThreeDSortItem> &heap = ThreeDSortOf(frame).Heap;
  CellPositions positions;
  positions.Build(frame, heap, qualifies);
  std::vector<int32_t> anchor(heap.size(), -1);
  Boolean_t moves = false;
  LoadedZone = -1;
  const int32_t n = int32_t(heap.size()), every = std::max(1, n / 20);
  for (int32_t k = 0; k < n && !ThreeDSortPassesInterrupted(); ++k) {
    if (k % every == 0) {
      char text[64];
      std::snprintf(text, sizeof text, "Extra Pass to shift node objects: %2d%%",
                    int32_t(k * 100.0 / n + 0.499));
      ShowPassProgress(text);
    }
    const ThreeDSortItem &item = heap[size_t(k)];
    if (!ItemIsShifted(frame, item) || item.Zone >= int32_t(qualifies.size()) ||
        !qualifies[size_t(item.Zone)])
      continue;
    UseZone(item.Zone);
    int32_t cells[8];
    const int32_t count = GetCellsAroundNode(frame, item.Zone, item.Index, cells);
    int32_t lowest = k;
    for (int32_t c = 0; c < count; ++c) {
      const int32_t at = positions.At(item.Zone, cells[c]);
      if (at >= 0 && at < lowest)
        lowest = at;
    }
    if (lowest < k) {
      anchor[size_t(k)] = lowest;
      moves = true;
    }
  }
  if (moves)
    ApplyAnchors(heap, anchor);
  LoadedZone = -1;
  NodeElements = {};
}

void ComputeNodeLighting(int32_t Zone) {
  Frame_s *frame = CurFrame;
  if (!frame || !frame->DataSet)
    return;
  // Normals come from the data and are turned into eye space, facing the
  // eye.
  SetupCurZone(frame, Zone, false);
  FieldData_pa light = GetZoneWorkArray(frame->DataSet, Zone, 6);
  if (!light || !CurX || !CurY || !CurZ)
    return;
  const int32_t count = std::min(CurNumPoints, light->Count);
  // Each node keeps the sum of the intensities of its faces and their
  // number apart, so any length of light direction gives the mean.
  std::vector<double> sum(count, 0.0);
  std::vector<int32_t> faces(count, 0);
  const XYZ_s &l = frame->GlobalThreeD.LightSourceDirection;
  const double length = std::sqrt(l.X * l.X + l.Y * l.Y + l.Z * l.Z);
  auto addFace = [&](double NX, double NY, double NZ, const int32_t *Nodes, int32_t NumNodes) {
    TransformNormalToEye(&NX, &NY, &NZ);
    const double d = length > 0.0 ? LightIntensityOf(NX, NY, NZ) / length : 0.0;
    for (int32_t c = 0; c < NumNodes; ++c)
      if (Nodes[c] >= 0 && Nodes[c] < count) {
        sum[Nodes[c]] += d;
        ++faces[Nodes[c]];
      }
  };
  if (CurNodeMap) {
    const ZoneType_e type = GetZoneType(frame->DataSet, Zone);
    if (type == ZoneType_FETriangle || type == ZoneType_FEQuad)
      for (int32_t e = 0; e < CurJMax; ++e) {
        double nx, ny, nz;
        CalcCellFaceNormal(e, 0, 0, SortCell_FEElement, &nx, &ny, &nz, true);
        int32_t n[4];
        GetCellIndicies(true, SortCell_FEElement, e, &n[0], &n[1], &n[2], &n[3]);
        // A triangle repeats its last corner; count each node once.
        const int32_t distinct = type == ZoneType_FETriangle ? 3 : 4;
        addFace(nx, ny, nz, n, distinct);
      }
  } else {
    struct FaceSink {
      decltype(addFace) &Add;
      void Cell(int32_t Node, uint8_t Family) {
        const int32_t i = Node % CurIMax, j = (Node / CurIMax) % CurJMax, k = Node / CurIJMax;
        double nx, ny, nz;
        CalcCellFaceNormal(i, j, k, Family, &nx, &ny, &nz, false);
        int32_t n[4];
        GetCellIndicies(false, Family, Node, &n[0], &n[1], &n[2], &n[3]);
        Add(nx, ny, nz, n, 4);
      }
      void Vector(int32_t) {}
      void NodeObject(int32_t) {}
    } sink{addFace};
    ZoneItemShows_s shows = ZoneItemShows(frame, Zone);
    shows.Vectors = shows.NodeObjects = false;
    if (shows.CellType != IJKCellType_Planes)
      shows.CellType = IJKCellType_FacePlanes, shows.Blanked = false;
    WalkZoneItems(frame, Zone, shows, sink);
  }
  for (int32_t n = 0; n < count; ++n)
    SetFieldDataValue(light, n, faces[n] > 0 ? sum[n] / faces[n] : 0.0);
}

// ---- Point location ---------------------------------------------------------------

namespace {

class PlotFieldView final : public FieldViewAccess {
public:
  // The largest vector spans the frame-setup fraction of the Y axis.
  void SetAutoVectorLength(Frame_s *Frame, double MaxMagnitude) override {
    const Boolean_t is3D = Frame->FrameMode == Frame_ThreeD;
    GlobalVector_s &vectors = is3D ? Frame->GlobalThreeDVector : Frame->GlobalTwoDVector;
    vectors.RelativeLength = ComputeAutoRelativeLength(
        MaxMagnitude, vectors.RelativeLengthInGridUnits, GlobalStyle.FrameSetup.VectDefLen);
    if (is3D)
      Frame->Marks.ThreeDVectorScratchNeeded = true;
  }
  Boolean_t VerifyVectorVariables() override { return ::VerifyVectorVariables(); }
  // The frame's blanking as the visibility tests read it.
  const BlankSettings_s &GetBlankSettings(const Frame_s *Frame) override {
    const Blanking_s &b = Frame->Blanking;
    Settings.Value = {b.Value.Include, b.Value.CutBelow, b.Value.ValueBlankMode,
                      b.Value.ValueCutoff, b.Value.Var};
    Settings.IJK = {b.IJK.Include,   b.IJK.IJKBlankMode, b.IJK.IMinFract,
                    b.IJK.JMinFract, b.IJK.KMinFract,    b.IJK.IMaxFract,
                    b.IJK.JMaxFract, b.IJK.KMaxFract,    b.IJK.Zone};
    return Settings;
  }
  Boolean_t PerformThreeDSort() override { return ::PerformThreeDSort(); }
  SortList_s GetThreeDSortList(const Frame_s *Frame) override {
    ThreeDSortState_s &state = ThreeDSortOf(Frame);
    if (state.LocateListStale) {
      state.LocateList.clear();
      for (const ThreeDSortItem &item : state.Heap)
        if (item.Kind == SortItem_Cell)
          state.LocateList.push_back(
              {state.DepthOf(item), item.Index, SortItemKind_Cell,
               static_cast<int8_t>(item.CellCode == SortCell_BlankedFacePlanes
                                       ? int32_t(SortCell_Volume)
                                       : item.CellCode),
               item.Zone});
      state.LocateListStale = false;
    }
    return {int32_t(state.LocateList.size()), state.LocateList.data()};
  }
  ThreeDView_s GetThreeDView(const Frame_s *Frame) override {
    ThreeDView_s view;
    const ThreeDSortState_s &state = ThreeDSortOf(Frame);
    view.DataDepthMin = view.EyeZMin = state.EyeDepthMin;
    view.DataDepthMax = view.EyeZMax = state.EyeDepthMax;
    view.EyeXMin = state.EyeXMin, view.EyeXMax = state.EyeXMax;
    view.EyeYMin = state.EyeYMin, view.EyeYMax = state.EyeYMax;
    view.DepthClip = Frame->GlobalThreeD.ClipZ;
    view.NearFract = Frame->GlobalThreeD.ZMinClip;
    view.FarFract = Frame->GlobalThreeD.ZMaxClip;
    view.Perspective = Frame->GlobalThreeD.DrawInPerspective;
    return view;
  }
  void TransformPointToEye(const Frame_s *, double X, double Y, double Z, double *EX, double *EY,
                           double *EZ) override {
    TransformXYZToView(X, Y, Z, EX, EY, EZ);
  }
  // Plot (in 3D eye) X and Y through the frame's transforms to paper.
  void PlotToPaper(const Frame_s *, double X, double Y, double *PX, double *PY) override {
    *PX = TransformXCoord(CoordSys_Grid, CoordSys_Paper, X);
    *PY = TransformYCoord(CoordSys_Grid, CoordSys_Paper, Y);
  }
  Boolean_t ComputeAxisDataRanges() override { return ::ComputeAxisDataRanges(false); }
  void RecheckPlotVariables() override { ::RecheckPlotVariables(); }

private:
  BlankSettings_s Settings;
};

PlotFieldView FieldViewOfPlots;

} // namespace

void InstallPlotFieldView() {
  InstallFieldViewAccess(&FieldViewOfPlots);
}
