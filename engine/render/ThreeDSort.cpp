// The 3D depth sort: eye coordinates and vectors, the sort heap filled
// from both ends around the data centre and sorted in place (see
// ThreeDSort.h). The refinement passes and the node lighting are in
// ThreeDSortPasses.cpp.
#include "engine/render/ThreeDSort.h"

#include "engine/base/ErrorReport.h"
#include "engine/base/Set.h"
#include "engine/data/CellGeometry.h"
#include "engine/data/DataSet.h"
#include "engine/data/FieldData.h"
#include "engine/data/IndexRange.h"
#include "engine/data/Lock.h"
#include "engine/data/ValueLimits.h"
#include "engine/frame/Annotations.h"
#include "engine/frame/FrameStack.h"
#include "engine/framecore/FrameCore.h"
#include "engine/geom/Geometry.h"
#include "engine/render/AnnotationScope.h"
#include "engine/render/ThreeDSortWalk.h"
#include "engine/view/ThreeDView.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <memory>

namespace {

std::map<const Frame_s *, std::unique_ptr<ThreeDSortState_s>> States;
// The eye coordinates and vectors live in the data set's work arrays, which
// every frame sharing the data set shares: the frame whose view they hold
// now, by data set.
std::map<const DataSet_s *, const Frame_s *> EyeArraysFrame;

Boolean_t IsThreeDFrame(const Frame_s *Frame) {
  return Frame && Frame->FrameMode == Frame_ThreeD && Frame->DataSet;
}

template <typename F>
void ForActiveZones(const Frame_s *Frame, F &&Visit) {
  if (!Frame->ActiveFieldZones)
    return;
  for (int32_t z = GetNextMember(Frame->ActiveFieldZones, BAD_SET_VALUE); z != BAD_SET_VALUE;
       z = GetNextMember(Frame->ActiveFieldZones, z))
    if (IsZoneEnabled(Frame->DataSet, z))
      Visit(z);
}

// The eye depth of node N of the current zone (work arrays current).
double NodeDepth(int32_t N) {
  return GetFieldDataValue(CurZ, N);
}

// Counts the items of the walk without storing them.
struct CountSink {
  int64_t Count = 0;
  void Cell(int32_t, uint8_t) { ++Count; }
  void Vector(int32_t) { ++Count; }
  void NodeObject(int32_t) { ++Count; }
  void Segment(uint32_t, int32_t, const double[3], const double[3]) { ++Count; }
};

// Stores each item from one end of the heap or the other by its key.
struct FillSink {
  ThreeDSortState_s *State;
  const Frame_s *Frame;
  double Reference, DepthRange;
  int32_t Bottom = 0, Top = 0;
  int16_t Zone = 0;
  Boolean_t Tangent = false;
  Boolean_t Failed = false;

  void Store(ThreeDSortItem Item, double Key, const char *What) {
    if (Bottom > Top) {
      if (!Failed)
        ReportError(What);
      Failed = true;
      return;
    }
    Item.Depth = static_cast<float>(LimitToFloatRange(Key - State->DepthBase));
    if (Key > Reference)
      State->Heap[Top--] = Item;
    else
      State->Heap[Bottom++] = Item;
  }
  FieldValueReader Depth{}; // of the zone's nodes
  // An ordered zone of more than one I and J whose depths are floats: the
  // whole cells the walk puts in the heap lie below the last I and J, so
  // their corners follow from the base node (GetCellIndicies gives the
  // same, in the same order).
  const float *VolumeDepths = nullptr;
  int32_t IMax = 0, IJMax = 0;
  void BeginZone() {
    Depth = FieldValueReader(CurZ);
    const Boolean_t volume = !CurNodeMap && CurIMax > 1 && CurJMax > 1;
    VolumeDepths = volume ? Depth.Floats() : nullptr;
    IMax = CurIMax, IJMax = CurIJMax;
  }
  void Cell(int32_t Index, uint8_t Code) {
    double min, max;
    if (VolumeDepths && (Code == SortCell_Volume || Code == SortCell_BlankedFacePlanes)) {
      const float *z = VolumeDepths + Index;
      const int32_t i = IMax, k = IJMax;
      const float corners[8] = {z[0], z[1], z[1 + i], z[i], z[k], z[1 + k], z[1 + i + k], z[i + k]};
      min = 1e300, max = -1e300;
      for (float d : corners)
        min = std::min(min, double(d)), max = std::max(max, double(d));
    } else {
      CellDepthRange(Index, Code, Depth, &min, &max);
    }
    ThreeDSortItem item{};
    item.Index = Index, item.Kind = SortItem_Cell, item.CellCode = Code, item.Zone = Zone;
    item.HalfDepth = static_cast<float>((max - min) * 0.50001);
    Store(item, (min + max) / 2.0, "INTERNAL ERROR: 3D SORT STACK, STUFF CELL");
  }
  void Vector(int32_t Node) {
    const double lift = Tangent ? -DepthRange * Frame->GlobalThreeD.VectorLiftFraction
                                : 0.05 * Frame->GlobalThreeDVector.RelativeLength *
                                      (CurW ? GetFieldDataValue(CurW, Node) : 0.0);
    ThreeDSortItem item{};
    item.Index = Node, item.Kind = SortItem_Vector, item.Zone = Zone;
    Store(item, NodeDepth(Node) + lift, "INTERNAL ERROR: 3D SORT STACK, STUFF VECTOR");
  }
  void NodeObject(int32_t Node) {
    ThreeDSortItem item{};
    item.Index = Node, item.Kind = SortItem_NodeObject, item.Zone = Zone;
    Store(item, NodeDepth(Node) - DepthRange * Frame->GlobalThreeD.ScatterLiftFraction,
          "INTERNAL ERROR: 3D SORT STACK, STUFF SCATTER");
  }
  void Segment(uint32_t Geom, int32_t First, const double A[3], const double B[3]) {
    ThreeDSortItem item{};
    item.Index = First, item.Kind = SortItem_GeomSegment, item.Geom = Geom;
    Store(item, (A[2] + B[2]) / 2.0 - DepthRange * Frame->GlobalThreeD.GeomLiftFraction,
          "INTERNAL ERROR: 3D SORT STACK, STUFF GEOMETRY");
  }
};

// The 3D line geometries of every frame that CurFrame shows.
void CollectGeoms(ThreeDSortState_s *State) {
  State->Geoms.clear();
  for (int32_t f = 0; f <= FrameStackTop; ++f) {
    const GeomRecord_s *head = FrameStack[f] ? FrameStack[f]->GeomList : nullptr;
    const GeomRecord_s *g = head;
    while (g) {
      if (g->GeomType == GeomForm_LineSegs3D &&
          FrameIncludesObject(g->AttachToZone, g->Zone, g->Scope, f))
        State->Geoms.push_back(g);
      g = g->Next;
      if (g == head)
        break;
    }
  }
}

template <typename Sink>
void WalkGeoms(const ThreeDSortState_s &State, Sink &S) {
  for (uint32_t n = 0; n < State.Geoms.size(); ++n) {
    const GeomRecord_s &g = *State.Geoms[n];
    const GeomData_s &d = g.GeomData;
    if (!d.XGeomData || !d.YGeomData || !d.ZGeomData)
      continue;
    int32_t first = 0;
    for (int32_t p = 0; p < std::clamp<int32_t>(d.NumGeoSegments, 0, MaxGeoSegments); ++p) {
      const int32_t points = std::max(d.NumSegPts[p], 0);
      for (int32_t k = first; k + 1 < first + points; ++k) {
        double a[3], b[3];
        GeomPointToEye(g, k, a);
        GeomPointToEye(g, k + 1, b);
        S.Segment(n, k, a, b);
      }
      first += points;
    }
  }
}

} // namespace

// ---- Shared with the walk ----------------------------------------------------------

void CellDepthRange(int32_t Index, uint8_t Code, double *Min, double *Max) {
  CellDepthRange(Index, Code, FieldValueReader(CurZ), Min, Max);
}

void CellDepthRange(int32_t Index, uint8_t Code, const FieldValueReader &Depth, double *Min,
                    double *Max) {
  int32_t n[8];
  int32_t count = 4;
  const Boolean_t wholeCell = Code == SortCell_Volume || Code == SortCell_BlankedFacePlanes;
  if (CurNodeMap) {
    const int32_t perElement = CurKMax;
    const int32_t *nodes = GetNodeMapNodesPtr(CurNodeMap) + int64_t(Index) * perElement;
    if (perElement == 8 || perElement == 4) {
      count = perElement;
      std::copy(nodes, nodes + perElement, n);
    } else {
      GetCellIndicies(true, SortCell_FEElement, Index, &n[0], &n[1], &n[2], &n[3]);
    }
  } else if (wholeCell) {
    GetCellIndicies(false, SortCell_KFace, Index, &n[0], &n[1], &n[2], &n[3]);
    for (int c = 0; c < 4; ++c)
      n[c + 4] = n[c] + CurIJMax;
    count = 8;
  } else {
    GetCellIndicies(false, Code, Index, &n[0], &n[1], &n[2], &n[3]);
  }
  *Min = 1e300, *Max = -1e300;
  const float *floats = Depth.Floats();
  for (int c = 0; c < count; ++c) {
    const double d = floats ? floats[n[c]] : Depth(n[c]);
    *Min = std::min(*Min, d);
    *Max = std::max(*Max, d);
  }
}

void GeomPointToEye(const GeomRecord_s &G, int32_t Point, double Eye[3]) {
  Eye[0] = G.XYZPos.X + GetFieldDataValue(G.GeomData.XGeomData, Point);
  Eye[1] = G.XYZPos.Y + GetFieldDataValue(G.GeomData.YGeomData, Point);
  Eye[2] = G.XYZPos.Z + GetFieldDataValue(G.GeomData.ZGeomData, Point);
  TransformXYZToEye(&Eye[0], &Eye[1], &Eye[2], true, false);
}

ZoneItemShows_s ZoneItemShows(const Frame_s *Frame, int32_t Zone) {
  ZoneItemShows_s s{};
  const FieldAttributes_s *style =
      Zone < int32_t(Frame->FieldAttributes.size()) ? Frame->FieldAttributes[Zone].get() : nullptr;
  if (!style)
    return s;
  s.Vectors = Frame->FieldLayers.ShowVector && style->Vector.Show;
  s.NodeObjects = (Frame->FieldLayers.ShowScatter && style->Scatter.Show) ||
                  Frame->GlobalScatter.DataLabels.ShowNodeLabels;
  s.Blanked = Frame->Blanking.Value.Include ||
              (Frame->Blanking.IJK.Include && Frame->Blanking.IJK.Zone == Zone);
  s.CellType = style->IJKMode.CellType;
  s.Planes = style->IJKMode.Planes;
  s.Tangent = style->Vector.IsTangent && VectorsAreTangent(Frame, Zone);
  return s;
}

Boolean_t VectorsAreTangent(const Frame_s *Frame, int32_t Zone) {
  const FieldAttributes_s *style =
      Zone < int32_t(Frame->FieldAttributes.size()) ? Frame->FieldAttributes[Zone].get() : nullptr;
  if (!style || !style->Vector.IsTangent || ZoneIsVolume(Frame, Zone))
    return false;
  if (GetZoneType(Frame->DataSet, Zone) != ZoneType_Ordered)
    return true;
  const int32_t p = style->IJKMode.Planes;
  return p == Planes_I || p == Planes_J || p == Planes_K;
}

// ---- The module ------------------------------------------------------------------

ThreeDSortState_s &ThreeDSortOf(const Frame_s *Frame) {
  std::unique_ptr<ThreeDSortState_s> &state = States[Frame];
  if (!state)
    state = std::make_unique<ThreeDSortState_s>();
  return *state;
}

void ForgetThreeDSort(const Frame_s *Frame) {
  States.erase(Frame);
  std::erase_if(EyeArraysFrame, [Frame](const auto &Entry) { return Entry.second == Frame; });
}

int32_t ThreeDSortCount(const Frame_s *Frame) {
  auto found = States.find(Frame);
  return found == States.end() ? 0 : int32_t(found->second->Heap.size());
}

void ResetThreeDSort() {
  States.clear();
  EyeArraysFrame.clear();
}

void ComputeEyeCoordinates() {
  Frame_s *frame = CurFrame;
  ThreeDSortState_s &state = ThreeDSortOf(frame);
  state.EyeDepthMin = 1e150;
  state.EyeDepthMax = -1e150;
  state.EyeXMin = state.EyeYMin = 1e150;
  state.EyeXMax = state.EyeYMax = -1e150;
  ForActiveZones(frame, [&](int32_t Zone) {
    SetupCurZone(frame, Zone, false);
    FieldData_pa eye[3] = {GetZoneWorkArray(frame->DataSet, Zone, 0),
                           GetZoneWorkArray(frame->DataSet, Zone, 1),
                           GetZoneWorkArray(frame->DataSet, Zone, 2)};
    if (!CurX || !CurY || !CurZ || !eye[0] || !eye[1] || !eye[2])
      return;
    const int32_t count = std::min(CurNumPoints, eye[0]->Count);
    const FieldValueReader xs(CurX), ys(CurY), zs(CurZ);
    // A block of nodes at a time: read, transformed, stored.
    constexpr int32_t Block = 1024;
    double bx[Block], by[Block], bz[Block];
    for (int32_t first = 0; first < count; first += Block) {
      const int32_t m = std::min(Block, count - first);
      for (int32_t k = 0; k < m; ++k) {
        double x, y, z;
        TransformXYZToView(xs(first + k), ys(first + k), zs(first + k), &x, &y, &z);
        bx[k] = x, by[k] = y, bz[k] = z;
        state.EyeDepthMin = std::min(state.EyeDepthMin, z);
        state.EyeDepthMax = std::max(state.EyeDepthMax, z);
        state.EyeXMin = std::min(state.EyeXMin, x), state.EyeXMax = std::max(state.EyeXMax, x);
        state.EyeYMin = std::min(state.EyeYMin, y), state.EyeYMax = std::max(state.EyeYMax, y);
      }
      SetFieldDataValues(eye[0], first, m, bx);
      SetFieldDataValues(eye[1], first, m, by);
      SetFieldDataValues(eye[2], first, m, bz);
    }
  });
}

void ComputeEyeVectors() {
  Frame_s *frame = CurFrame;
  ForActiveZones(frame, [&](int32_t Zone) {
    SetupCurZone(frame, Zone, false);
    const FieldData_s *u = CurU, *v = CurV, *w = CurW;
    FieldData_pa eye[3] = {GetZoneWorkArray(frame->DataSet, Zone, 3),
                           GetZoneWorkArray(frame->DataSet, Zone, 4),
                           GetZoneWorkArray(frame->DataSet, Zone, 5)};
    if (!u || !v || !w || !eye[0] || !eye[1] || !eye[2])
      return;
    const Boolean_t tangent = VectorsAreTangent(frame, Zone);
    const int32_t planes =
        Zone < int32_t(frame->FieldAttributes.size()) && frame->FieldAttributes[Zone]
            ? frame->FieldAttributes[Zone]->IJKMode.Planes
            : Planes_K;
    // Normals are taken on the data and turned into eye space, where the
    // vectors go (the node arrays hold the points as drawn, in perspective
    // no longer a rotation of the data).
    const int32_t count = std::min(CurNumPoints, eye[0]->Count);
    auto store = [&](int32_t N, double NX, double NY, double NZ, Boolean_t Project) {
      double x = GetFieldDataValue(u, N), y = GetFieldDataValue(v, N), z = GetFieldDataValue(w, N);
      TransformOffsetToEye(&x, &y, &z);
      if (Project) {
        TransformNormalToEye(&NX, &NY, &NZ);
        ProjectVectorOntoPlane(NX, NY, NZ, &x, &y, &z);
      }
      SetFieldDataValue(eye[0], N, x);
      SetFieldDataValue(eye[1], N, y);
      SetFieldDataValue(eye[2], N, z);
    };
    if (tangent && CurNodeMap) {
      for (int32_t n = 0; n < count; ++n)
        store(n, 0, 0, 0, false);
      const int32_t perElement = CurKMax;
      const int32_t *nodes = GetNodeMapNodesPtr(CurNodeMap);
      for (int32_t e = 0; e < CurJMax; ++e) {
        double nx, ny, nz;
        CalcCellFaceNormal(e, 0, 0, SortCell_FEElement, &nx, &ny, &nz, true);
        for (int32_t c = 0; c < perElement; ++c) {
          const int32_t node = nodes[int64_t(e) * perElement + c];
          if (node >= 0 && node < count)
            store(node, nx, ny, nz, true);
        }
      }
      return;
    }
    for (int32_t n = 0; n < count; ++n) {
      double nx = 0, ny = 0, nz = 0;
      if (tangent) {
        const int32_t i = n % CurIMax, j = (n / CurIMax) % CurJMax, k = n / CurIJMax;
        CalcCellFaceNormal(i, j, k, planes, &nx, &ny, &nz, false);
      }
      store(n, nx, ny, nz, tangent);
    }
  });
}

Boolean_t UpdateThreeDScratch() {
  Frame_s *frame = CurFrame;
  if (!IsThreeDFrame(frame))
    return false;
  FrameChangeMarks_s &m = frame->Marks;
  const Boolean_t vectors = frame->FieldLayers.ShowVector;
  if (!AllocThreeDWorkArrays(frame->DataSet, true, vectors))
    return false;
  ComputeViewRotationMatrix();
  // Another frame with the same data set drew last: the arrays hold its view.
  const Frame_s *&holder = EyeArraysFrame[frame->DataSet];
  if (holder != frame) {
    holder = frame;
    m.ThreeDScratchNeeded = m.ThreeDVectorScratchNeeded = true;
  }
  if (m.ThreeDScratchNeeded || m.ThreeDSortNeeded) {
    ComputeEyeCoordinates();
    m.ThreeDScratchNeeded = false;
    m.ThreeDSortNeeded = true;
  }
  if (vectors && m.ThreeDVectorScratchNeeded) {
    ComputeEyeVectors();
    m.ThreeDVectorScratchNeeded = false;
    m.ThreeDSortNeeded = true;
  }
  return true;
}

Boolean_t AllocThreeDSortHeap() {
  Frame_s *frame = CurFrame;
  ThreeDSortState_s &state = ThreeDSortOf(frame);
  state.Heap.clear();
  state.Heap.shrink_to_fit();
  state.LocateListStale = true;
  CollectGeoms(&state);
  CountSink count;
  ForActiveZones(frame, [&](int32_t Zone) {
    SetupCurZone(frame, Zone, true);
    WalkZoneItems(frame, Zone, ZoneItemShows(frame, Zone), count);
  });
  WalkGeoms(state, count);
  if (count.Count > INT32_MAX)
    return false;
  try {
    // A large heap takes huge pages: fewer faults where it is first written.
    state.Heap.reserve(static_cast<size_t>(count.Count));
    PrepareLargeBlock(state.Heap.data(), count.Count * int64_t(sizeof(ThreeDSortItem)));
    state.Heap.resize(static_cast<size_t>(count.Count));
  } catch (const std::bad_alloc &) {
    return false;
  }
  return true;
}

void FillAndSortThreeDHeap() {
  Frame_s *frame = CurFrame;
  ThreeDSortState_s &state = ThreeDSortOf(frame);
  const int32_t n = int32_t(state.Heap.size());
  double cx = (frame->ThreeDAxes.XDetail[0].DataMin + frame->ThreeDAxes.XDetail[0].DataMax) / 2;
  double cy = (frame->ThreeDAxes.YDetail[0].DataMin + frame->ThreeDAxes.YDetail[0].DataMax) / 2;
  double cz = (frame->ThreeDAxes.ZDetail.DataMin + frame->ThreeDAxes.ZDetail.DataMax) / 2;
  TransformXYZToEye(&cx, &cy, &cz, true, false);
  const double range = state.EyeDepthMax - state.EyeDepthMin;
  // Depths are kept from a base near the data only where the data lie so
  // far from the eye against their size that a float would round their
  // depths together (2^6 sizes away it still tells 2^-18 of a size apart);
  // near it they are kept as they are.
  const double extent =
      std::max({range, state.EyeXMax - state.EyeXMin, state.EyeYMax - state.EyeYMin});
  state.DepthBase = extent > 0.0 && std::fabs(cz) > 64.0 * extent ? cz : 0.0;
  FillSink fill{&state, frame, cz, range};
  fill.Top = n - 1;
  ForActiveZones(frame, [&](int32_t Zone) {
    SetupCurZone(frame, Zone, true);
    const ZoneItemShows_s shows = ZoneItemShows(frame, Zone);
    fill.Zone = static_cast<int16_t>(Zone);
    fill.Tangent = shows.Tangent;
    fill.BeginZone();
    WalkZoneItems(frame, Zone, shows, fill);
  });
  WalkGeoms(state, fill);
  // A short fill (the data changed under the count) leaves no stale items.
  if (fill.Bottom <= fill.Top) {
    state.Heap.erase(state.Heap.begin() + fill.Bottom, state.Heap.begin() + fill.Top + 1);
    fill.Top = fill.Bottom - 1;
  }
  const int32_t size = int32_t(state.Heap.size());
  // A depth that is not a number (a coordinate read as NaN) would keep the
  // partition from ever ending: such items sort as the farthest.
  for (ThreeDSortItem &item : state.Heap)
    if (!std::isfinite(item.Depth))
      item.Depth = std::numeric_limits<float>::max();
  if (fill.Bottom > 1)
    QuickSortHeap(state.Heap.data(), 0, fill.Bottom - 1);
  if (size - (fill.Top + 1) >= 2)
    QuickSortHeap(state.Heap.data(), fill.Top + 1, size - 1);
  if (frame->GlobalThreeD.SortMode >= 2)
    RunOverlapPasses(frame->GlobalThreeD.SortMode);
  ShiftNodeObjects();
}

Boolean_t PerformThreeDSort() {
  Frame_s *frame = CurFrame;
  if (!IsThreeDFrame(frame) || !UpdateThreeDScratch())
    return false;
  if (frame->Marks.ThreeDSortNeeded) {
    if (!AllocThreeDSortHeap()) {
      ThreeDSortOf(frame).Heap.clear();
      ReportError("Cannot allocate space for 3d sort heap");
      return false;
    }
    FillAndSortThreeDHeap();
  }
  frame->Marks.ThreeDSortNeeded = false;
  return true;
}

// ---- Quicksort -------------------------------------------------------------------

namespace {

// The index of the pivot, or -1 when every key of Lo..Hi is equal.
int32_t ChooseHeapPivot(const ThreeDSortItem *H, int32_t Lo, int32_t Hi) {
  const float a = H[Lo].Depth;
  if (Hi - Lo > 5) {
    const int32_t mid = (Lo + Hi + 1) / 2;
    const float b = H[mid].Depth, c = H[Hi].Depth;
    if ((a < b && b < c) || (c < b && b < a))
      return mid;
    if ((b < a && a < c) || (c < a && a < b))
      return Lo;
    if ((a < c && c < b) || (b < c && c < a))
      return Hi;
  }
  for (int32_t k = Lo + 1; k <= Hi; ++k)
    if (H[k].Depth != a)
      return H[k].Depth > a ? k : Lo;
  return -1;
}

constexpr int32_t SmallPartition = 32;

// Moves the keys below X before the others and returns where the others
// begin. The items swapped are those of the scan from both ends (the left
// index passing keys below X, the right one keys at or above it, a swap
// where both stop, until they cross): the k-th item at or above X from the
// left goes with the k-th item below X from the right, for as many as lie
// on the wrong side of the split. Which items those are is found block by
// block without a branch per key, whose outcome the processor could not
// foresee.
int32_t PartitionHeap(ThreeDSortItem *H, int32_t Lo, int32_t Hi, float X) {
  if (Hi - Lo < SmallPartition) {
    // Few items: the scan itself.
    int32_t left = Lo, right = Hi;
    while (true) {
      while (left <= Hi && H[left].Depth < X)
        ++left;
      while (right >= Lo && H[right].Depth >= X)
        --right;
      if (left > right)
        return left;
      std::swap(H[left], H[right]);
    }
  }
  int32_t below = 0;
  for (int32_t n = Lo; n <= Hi; ++n)
    below += H[n].Depth < X;
  const int32_t split = Lo + below;
  constexpr int32_t Block = 128;
  int32_t left[Block], right[Block];
  int32_t nl = 0, nr = 0, usedL = 0, usedR = 0;
  int32_t l = Lo, r = Hi; // the next items to look at
  while (true) {
    if (usedL == nl)
      for (nl = usedL = 0; nl == 0 && l < split;)
        for (const int32_t end = std::min(split, l + Block); l < end; ++l) {
          left[nl] = l;
          nl += !(H[l].Depth < X);
        }
    if (usedR == nr)
      for (nr = usedR = 0; nr == 0 && r >= split;)
        for (const int32_t end = std::max(split, r - Block + 1); r >= end; --r) {
          right[nr] = r;
          nr += H[r].Depth < X;
        }
    if (usedL == nl || usedR == nr)
      return split;
    for (int32_t k = std::min(nl - usedL, nr - usedR); k > 0; --k)
      std::swap(H[left[usedL++]], H[right[usedR++]]);
  }
}

void SortPart(ThreeDSortItem *H, int32_t Lo, int32_t Hi) {
  if (Hi - Lo == 1) {
    if (H[Lo].Depth > H[Hi].Depth)
      std::swap(H[Lo], H[Hi]);
  } else if (Hi - Lo > 1) {
    QuickSortHeap(H, Lo, Hi);
  }
}

} // namespace

void QuickSortHeap(ThreeDSortItem *Heap, int32_t Lo, int32_t Hi) {
  // The larger part loops, the smaller recurses: the depth stays below
  // log2 of the item count whatever the keys.
  while (Hi > Lo) {
    const int32_t pivot = ChooseHeapPivot(Heap, Lo, Hi);
    if (pivot < 0)
      return;
    const int32_t split = PartitionHeap(Heap, Lo, Hi, Heap[pivot].Depth);
    if (split - 1 - Lo < Hi - split) {
      SortPart(Heap, Lo, split - 1);
      Lo = split;
      if (Hi - Lo == 1) {
        SortPart(Heap, Lo, Hi);
        return;
      }
    } else {
      SortPart(Heap, split, Hi);
      Hi = split - 1;
      if (Hi - Lo == 1) {
        SortPart(Heap, Lo, Hi);
        return;
      }
    }
  }
}
