// Contour lines and flooding (see ContourDraw.h).
#include "engine/render/ContourDraw.h"
#include "engine/render/ContourLabels.h"
#include "engine/render/IsoCut.h"

#include "engine/base/ErrorReport.h"
#include "engine/base/Set.h"
#include "engine/data/Blanking.h"
#include "engine/data/FieldView.h"
#include "engine/data/IndexRange.h"
#include "engine/data/Lock.h"
#include "engine/data/PlotClip.h"
#include "engine/frame/FrameCore.h"
#include "engine/frame/Transform.h"
#include "engine/graphics/ColorTables.h"
#include "engine/graphics/GraphicsLayer.h"
#include "engine/graphics/GraphicsServices.h"
#include "engine/render/ColorMaps.h"
#include "engine/render/ContourLevels.h"
#include "engine/render/ContourLineBasics.h"
#include "engine/render/PlotColors.h"
#include "engine/render/PlotDrawServices.h"
#include "engine/render/PlotDrawing.h"
#include "engine/render/PolylineClip.h"

namespace {
constexpr int16_t MultiColor_C = 255;
}

#include <algorithm>
#include <cmath>
#include <unordered_map>

std::vector<uint8_t> CellIsMarked;

namespace {

constexpr double OrderedTiny = 1e-40, FETiny = 1e-50;
constexpr int32_t ElementsPerInterruptCheck = 400;

Boolean_t Interrupted() {
  return GetGraphicsInterfaceServices().Interrupted();
}

// Reads the values of an array without a type switch per value where the
// array holds floats or doubles.
struct ValueReader {
  const FieldData_s *Data = nullptr;
  const float *F = nullptr;
  const double *D = nullptr;
  explicit ValueReader(const FieldData_s *A) : Data(A) {
    if (GetFieldDataType(A) == FieldDataType_Float)
      F = static_cast<const float *>(GetFieldDataValuesPtr(A));
    else if (GetFieldDataType(A) == FieldDataType_Double)
      D = static_cast<const double *>(GetFieldDataValuesPtr(A));
  }
  double operator()(int32_t I) const { return F ? F[I] : D ? D[I] : GetFieldDataValue(Data, I); }
};

// An ordered plane: base node, strides and cell counts along u and v.
struct Plane_s {
  int32_t Base = 0, UStep = 1, VStep = 1, NU = 0, NV = 0;
  int32_t Node(int32_t U, int32_t V) const { return Base + U * UStep + V * VStep; }
};

Plane_s PlaneOf(int32_t Kind, int32_t Index) {
  switch (Kind) {
  case 0:
    return {Index, CurIMax, CurIMax * CurJMax, CurJMax - 1, CurKMax - 1};
  case 1:
    return {Index * CurIMax, 1, CurIMax * CurJMax, CurIMax - 1, CurKMax - 1};
  default:
    return {Index * CurIMax * CurJMax, 1, CurIMax, CurIMax - 1, CurJMax - 1};
  }
}

// Corner nodes of the cell at (U, V) in the order c0..c3.
void CellCorners(const Plane_s &P, int32_t U, int32_t V, int32_t C[4]) {
  C[0] = P.Node(U, V);
  C[1] = C[0] + P.UStep;
  C[2] = C[1] + P.VStep;
  C[3] = C[0] + P.VStep;
}

// Edge e joins corner (e + 1) % 4 to corner (e + 2) % 4.
constexpr int32_t EdgeStart[4] = {1, 2, 3, 0};
constexpr int32_t EdgeEnd[4] = {2, 3, 0, 1};

// The scratch line of a trace: flushed to the screen whenever it fills,
// the last point kept as the start of the rest.
class TraceLine {
public:
  TraceLine() {
    const int32_t capacity = std::max<int32_t>(GlobalStyle.Limits.MaxPtsInALine, 2);
    if (!Scratch.X || Capacity != capacity) {
      DeallocPtr(&Scratch.X);
      DeallocPtr(&Scratch.Y);
      Scratch.X = AllocFieldData(capacity, FieldDataType_Double, false);
      Scratch.Y = AllocFieldData(capacity, FieldDataType_Double, false);
      Capacity = Scratch.X && Scratch.Y ? capacity : 0;
    }
  }
  void Add(double X, double Y) {
    if (Capacity == 0)
      return;
    if (Count == Capacity) {
      Flush();
      const double lx = LastX, ly = LastY;
      Count = 0;
      Put(lx, ly);
    }
    Put(X, Y);
  }
  void Flush() {
    if (Count < 2)
      return;
    PolylineSource.X = Scratch.X;
    PolylineSource.Y = Scratch.Y;
    PolylineSource.Z = nullptr;
    DrawClippedPolyline(0, 1, Count - 1, false, false);
    PlaceAutoLabelsAlongLine(Count);
  }
  static void Free() {
    DeallocPtr(&Scratch.X);
    DeallocPtr(&Scratch.Y);
    Capacity = 0;
  }

private:
  void Put(double X, double Y) {
    static_cast<double *>(GetFieldDataValuesPtr(Scratch.X))[Count] = X;
    static_cast<double *>(GetFieldDataValuesPtr(Scratch.Y))[Count] = Y;
    LastX = X, LastY = Y;
    ++Count;
  }
  static PolylineArrays_s Scratch;
  static int32_t Capacity;
  int32_t Count = 0;
  double LastX = 0, LastY = 0;
};
PolylineArrays_s TraceLine::Scratch;
int32_t TraceLine::Capacity = 0;

struct LevelTrace_s {
  Plane_s P;
  int32_t Kind;
  int32_t Zone;
  double Level;
  ValueReader V, X, Y;
};

void AddCrossing(const LevelTrace_s &T, int32_t U, int32_t V, int32_t Edge, TraceLine *Line) {
  int32_t c[4];
  CellCorners(T.P, U, V, c);
  const int32_t a = c[EdgeStart[Edge]], b = c[EdgeEnd[Edge]];
  double t;
  if (!EdgeCrossing(T.V(a), T.V(b), T.Level, OrderedTiny, &t))
    t = 0.5;
  Line->Add(T.X(a) + t * (T.X(b) - T.X(a)), T.Y(a) + t * (T.Y(b) - T.Y(a)));
}

uint8_t &Mark(const LevelTrace_s &T, int32_t U, int32_t V) {
  return CellIsMarked[size_t(T.P.Node(U, V))];
}

// Follows one line from the cell (U, V), entering through Entry.
void TraceLineFromEdge(const LevelTrace_s &T, int32_t U, int32_t V, int32_t Entry) {
  TraceLine line;
  AddCrossing(T, U, V, Entry, &line);
  Mark(T, U, V) &= uint8_t(~(1u << Entry));
  for (;;) {
    const uint8_t bits = Mark(T, U, V);
    int32_t exit = -1;
    for (int32_t d = 1; d <= 3 && exit < 0; ++d)
      if (bits & (1u << ((Entry - d + 4) & 3)))
        exit = (Entry - d + 4) & 3;
    if (exit < 0)
      break;
    AddCrossing(T, U, V, exit, &line);
    Mark(T, U, V) &= uint8_t(~(1u << exit));
    U += exit == 0 ? 1 : exit == 2 ? -1 : 0;
    V += exit == 1 ? 1 : exit == 3 ? -1 : 0;
    if (U < 0 || V < 0 || U >= T.P.NU || V >= T.P.NV)
      break;
    Entry = (exit + 2) & 3;
    Mark(T, U, V) &= uint8_t(~(1u << Entry));
  }
  line.Flush();
}

// The plane is cut into blocks of cells that carry the range of the
// contour variable over their corners, so that a level visits only the
// blocks it can cross.
constexpr int32_t BlockCells = 32;

struct Block_s {
  int32_t U0, U1, V0, V1; // cell ranges, inclusive
  double Min, Max;
};

struct PlaneBlocks_s {
  const FieldData_s *Values = nullptr;
  int32_t Kind = -1, Index = -1;
  std::vector<Block_s> Blocks;
};
// Kept while DrawZoneContourLines walks the levels of one plane.
PlaneBlocks_s CachedBlocks;

std::vector<Block_s> MakeBlocks(const Plane_s &P, const ValueReader &V) {
  std::vector<Block_s> blocks;
  for (int32_t v0 = 0; v0 < P.NV; v0 += BlockCells) {
    for (int32_t u0 = 0; u0 < P.NU; u0 += BlockCells) {
      Block_s b{u0,    std::min(u0 + BlockCells, P.NU) - 1,
                v0,    std::min(v0 + BlockCells, P.NV) - 1,
                1e300, -1e300};
      for (int32_t v = b.V0; v <= b.V1 + 1; ++v)
        for (int32_t u = b.U0; u <= b.U1 + 1; ++u) {
          const double value = V(P.Node(u, v));
          b.Min = std::min(b.Min, value);
          b.Max = std::max(b.Max, value);
        }
      blocks.push_back(b);
    }
  }
  return blocks;
}

const std::vector<Block_s> &BlocksOf(const LevelTrace_s &T, std::vector<Block_s> *Local) {
  if (CachedBlocks.Values == CurContourVar && CachedBlocks.Kind == T.Kind &&
      CachedBlocks.Index == T.P.Base)
    return CachedBlocks.Blocks;
  *Local = MakeBlocks(T.P, T.V);
  return *Local;
}

Boolean_t BlockIsUsed(const Block_s &B, double Level) {
  return B.Min <= Level && Level <= B.Max;
}

void MarkCrossedEdges(const LevelTrace_s &T, const Block_s &B) {
  for (int32_t v = B.V0; v <= B.V1; ++v) {
    for (int32_t u = B.U0; u <= B.U1; ++u) {
      int32_t c[4];
      CellCorners(T.P, u, v, c);
      const Boolean_t up[4] = {T.V(c[0]) >= T.Level, T.V(c[1]) >= T.Level, T.V(c[2]) >= T.Level,
                               T.V(c[3]) >= T.Level};
      uint8_t bits = 0;
      for (int32_t e = 0; e < 4; ++e)
        if (up[EdgeStart[e]] != up[EdgeEnd[e]])
          bits |= uint8_t(1u << e);
      if (bits && !PassesValueBlanking(T.Kind, c[0], false, false, T.Zone))
        bits = 0;
      CellIsMarked[size_t(c[0])] = bits;
    }
  }
}

void ClearMarks(const LevelTrace_s &T, const Block_s &B) {
  for (int32_t v = B.V0; v <= B.V1; ++v)
    for (int32_t u = B.U0; u <= B.U1; ++u)
      Mark(T, u, v) = 0;
}

// Lines that start on the plane's edge: first row, last column, first
// column, last row, each within the block.
void TraceOpenLines(const LevelTrace_s &T, const Block_s &B) {
  const Plane_s &p = T.P;
  if (B.V0 == 0)
    for (int32_t u = B.U0; u <= B.U1; ++u)
      if (Mark(T, u, 0) & 8)
        TraceLineFromEdge(T, u, 0, 3);
  if (B.U1 == p.NU - 1)
    for (int32_t v = B.V0; v <= B.V1; ++v)
      if (Mark(T, p.NU - 1, v) & 1)
        TraceLineFromEdge(T, p.NU - 1, v, 0);
  if (B.U0 == 0)
    for (int32_t v = B.V0; v <= B.V1; ++v)
      if (Mark(T, 0, v) & 4)
        TraceLineFromEdge(T, 0, v, 2);
  if (B.V1 == p.NV - 1)
    for (int32_t u = B.U0; u <= B.U1; ++u)
      if (Mark(T, u, p.NV - 1) & 2)
        TraceLineFromEdge(T, u, p.NV - 1, 1);
}

void TraceRemainingLines(const LevelTrace_s &T, const Block_s &B) {
  const Plane_s &p = T.P;
  for (int32_t v = B.V0; v <= B.V1 && !Interrupted(); ++v) {
    for (int32_t u = B.U0; u <= B.U1; ++u) {
      if (!Mark(T, u, v))
        continue;
      for (int32_t e = 0; e < 4; ++e) {
        if (!(Mark(T, u, v) & (1u << e)))
          continue;
        TraceLineFromEdge(T, u, v, e);
        const int32_t nu = u + (e == 0 ? 1 : e == 2 ? -1 : 0);
        const int32_t nv = v + (e == 1 ? 1 : e == 3 ? -1 : 0);
        const int32_t back = (e + 2) & 3;
        if (nu >= 0 && nv >= 0 && nu < p.NU && nv < p.NV && (Mark(T, nu, nv) & (1u << back)))
          TraceLineFromEdge(T, nu, nv, back);
      }
    }
  }
}

// Marks the used blocks of the plane for Level, runs Trace on them and
// leaves the marks clear; nothing without marks or cells.
template <class F>
void WithMarkedPlane(int32_t Zone, int32_t Kind, int32_t Index, double Level, F Trace) {
  if (CellIsMarked.size() < size_t(CurNumPoints) || CellIsMarked.empty()) {
    ReportError("Internal Error! CellIsMarked array not allocated.");
    return;
  }
  LevelTrace_s t{
      PlaneOf(Kind, Index), Kind, Zone, Level, ValueReader(CurContourVar), ValueReader(CurX),
      ValueReader(CurY)};
  if (t.P.NU < 1 || t.P.NV < 1)
    return;
  std::vector<Block_s> local;
  const std::vector<Block_s> &blocks = BlocksOf(t, &local);
  for (const Block_s &b : blocks)
    if (BlockIsUsed(b, Level))
      MarkCrossedEdges(t, b);
  Trace(t, blocks);
  for (const Block_s &b : blocks)
    if (BlockIsUsed(b, Level))
      ClearMarks(t, b);
}

void TraceOrderedLevel(int32_t Zone, int32_t Kind, int32_t Index, double Level) {
  WithMarkedPlane(Zone, Kind, Index, Level,
                  [Level](const LevelTrace_s &T, const std::vector<Block_s> &Blocks) {
                    for (const Block_s &b : Blocks)
                      if (BlockIsUsed(b, Level))
                        TraceOpenLines(T, b);
                    for (const Block_s &b : Blocks)
                      if (BlockIsUsed(b, Level))
                        TraceRemainingLines(T, b);
                  });
}

// The four corner nodes of a cell or element face.
void CornerNodes(Boolean_t IsFE, int32_t Kind, int32_t Cell, int32_t N[4]) {
  N[0] = N[1] = N[2] = N[3] = Cell;
  GetCellIndicies(IsFE, IsFE ? Kind : (Kind == 8 ? 2 : Kind), Cell, &N[0], &N[1], &N[2], &N[3]);
}

// The segments of one level in a finite-element zone, joined into lines.
// Each crossing point is known by the edge it lies on (its two nodes) and
// computed from the edge's lower node, so the two elements that share an
// edge give the same point, and their segments join there.
class FELevelLines {
public:
  void Add(int64_t KeyA, double XA, double YA, int64_t KeyB, double XB, double YB) {
    Segments.push_back({{KeyA, KeyB}, {XA, XB}, {YA, YB}});
  }
  // Draws every line through the scratch line and forgets the segments.
  void Draw();

private:
  struct Segment_s {
    int64_t Key[2];
    double X[2], Y[2];
  };
  // The segments at an end key: at most two where the zone's elements
  // share their edges; more (a non-manifold edge) end the lines there.
  struct Ends_s {
    int32_t Segment[2] = {-1, -1};
    int32_t Count = 0;
  };
  int32_t Other(const Ends_s &E, int32_t Segment) const {
    return E.Count == 2 ? (E.Segment[0] == Segment ? E.Segment[1] : E.Segment[0]) : -1;
  }
  void Follow(int32_t First, int32_t FromEnd, std::vector<Boolean_t> &Used);

  std::vector<Segment_s> Segments;
  std::unordered_map<int64_t, Ends_s> EndsOf;
};

void FELevelLines::Follow(int32_t First, int32_t FromEnd, std::vector<Boolean_t> &Used) {
  TraceLine line;
  int32_t segment = First, end = FromEnd;
  const Segment_s &first = Segments[size_t(First)];
  line.Add(first.X[end], first.Y[end]);
  for (;;) {
    Used[size_t(segment)] = true;
    const Segment_s &s = Segments[size_t(segment)];
    const int32_t exit = 1 - end;
    line.Add(s.X[exit], s.Y[exit]);
    const int32_t next = Other(EndsOf[s.Key[exit]], segment);
    if (next < 0 || Used[size_t(next)])
      break;
    const Segment_s &n = Segments[size_t(next)];
    end = n.Key[0] == s.Key[exit] ? 0 : 1;
    segment = next;
  }
  line.Flush();
}

void FELevelLines::Draw() {
  EndsOf.clear();
  for (int32_t s = 0; s < int32_t(Segments.size()); ++s)
    for (int32_t e = 0; e < 2; ++e) {
      Ends_s &ends = EndsOf[Segments[size_t(s)].Key[e]];
      if (ends.Count < 2)
        ends.Segment[ends.Count] = s;
      ++ends.Count;
    }
  std::vector<Boolean_t> used(Segments.size(), false);
  // Open lines from their free ends first, so that each is drawn whole;
  // what is left are closed lines, which end where they began.
  for (int32_t s = 0; s < int32_t(Segments.size()); ++s)
    for (int32_t e = 0; e < 2 && !used[size_t(s)]; ++e)
      if (EndsOf[Segments[size_t(s)].Key[e]].Count != 2)
        Follow(s, e, used);
  for (int32_t s = 0; s < int32_t(Segments.size()); ++s)
    if (!used[size_t(s)])
      Follow(s, 0, used);
  Segments.clear();
}

// The crossing on the edge from node A to node B, computed from the lower
// node so that both elements of a shared edge find the same point.
Boolean_t FECrossingPoint(int32_t NA, double VA, double XA, double YA, int32_t NB, double VB,
                          double XB, double YB, double Level, double *X, double *Y) {
  if (NB < NA) {
    std::swap(VA, VB);
    std::swap(XA, XB);
    std::swap(YA, YB);
  }
  double t;
  if (!EdgeCrossing(VA, VB, Level, FETiny, &t))
    return false;
  *X = XA + t * (XB - XA);
  *Y = YA + t * (YB - YA);
  return true;
}

int64_t FEEdgeKey(int32_t NA, int32_t NB) {
  return int64_t(std::min(NA, NB)) << 32 | uint32_t(std::max(NA, NB));
}

void DrawFECellContour(int32_t Cell, double Level, FELevelLines *Lines) {
  if (!PassesValueBlanking(2, Cell, true, false, 0))
    return;
  int32_t n[4];
  CornerNodes(true, 9, Cell, n);
  double v[4], x[4], y[4];
  for (int32_t i = 0; i < 4; ++i) {
    v[i] = GetFieldDataValue(CurContourVar, n[i]);
    x[i] = GetFieldDataValue(CurX, n[i]);
    y[i] = GetFieldDataValue(CurY, n[i]);
  }
  if (*std::min_element(v, v + 4) > Level || *std::max_element(v, v + 4) < Level)
    return;
  const auto &cut = CurFrame->GlobalContour.FloodCutoff;
  if (cut.Include && (Level < cut.RangeMin || Level > cut.RangeMax))
    return;
  if (!CellIntersectsClipRect(x[0], y[0], x[1], y[1], x[2], y[2], x[3], y[3]))
    return;
  double px[4], py[4];
  int64_t key[4];
  int32_t found = 0;
  for (int32_t k = 0; k < 4; ++k) {
    const int32_t j = (k + 1) % 4;
    if (n[k] == n[j] || !FECrossingPoint(n[k], v[k], x[k], y[k], n[j], v[j], x[j], y[j], Level,
                                         &px[found], &py[found]))
      continue;
    key[found] = FEEdgeKey(n[k], n[j]);
    if (++found % 2 == 0)
      Lines->Add(key[found - 2], px[found - 2], py[found - 2], key[found - 1], px[found - 1],
                 py[found - 1]);
  }
}

// ---- Flooding -------------------------------------------------------------------

// What the cells of one plane share: the arrays, the axis mapping, the
// floors and the cut-off.
struct FloodContext_s {
  ValueReader X, Y, V;
  AxisTransform_s XT, YT;
  int32_t ContourType;
  int32_t N, S;                     // floors in use, and the flag that they start below level 0
  std::vector<ColorIndex_t> Colors; // band colours 0 .. NumLevels
  Boolean_t CutBelow, CutAbove;
  double CutMin, CutMax, VarMin;
  // Gathers the pieces of a row of cells instead of drawing them one by one.
  class FloodRowMerger *Merger;
};

FloodContext_s MakeFloodContext(int32_t ContourType) {
  FloodContext_s f{ValueReader(CurX),
                   ValueReader(CurY),
                   ValueReader(CurContourVar),
                   {},
                   {},
                   ContourType,
                   NumFloodBandFloors,
                   FloodBandsStartBelowFirstLevel,
                   {},
                   false,
                   false,
                   0.0,
                   0.0,
                   0.0,
                   nullptr};
  for (int32_t b = 0; b <= CurFrame->GlobalContour.NumLevels; ++b)
    f.Colors.push_back(GetContourBandColor(static_cast<int16_t>(b)));
  PlotDrawServices().GetAxisTransforms(&f.XT, &f.YT);
  const auto &cut = CurFrame->GlobalContour.FloodCutoff;
  double varMax;
  GetContourVarRange(&f.VarMin, &varMax);
  f.CutBelow = cut.Include && cut.RangeMin > f.VarMin;
  f.CutAbove = cut.Include && varMax > cut.RangeMax;
  f.CutMin = cut.RangeMin;
  f.CutMax = cut.RangeMax;
  return f;
}

double ToDrawing(double V, const AxisTransform_s &T) {
  return T.IsLog ? ScaleLog10(V, T.Scale, T.Offset) : V * T.Scale + T.Offset;
}

struct FloodCell_s {
  int32_t N[4]; // corner nodes
  double V[4];  // corner values
  double DX[4]; // corners in drawing units
  double DY[4];
  double Nudge;
};

void FillPolygon(const double *X, const double *Y, int32_t Count, ColorIndex_t Color) {
  if (Count < 3 || Color == NoColor_C)
    return;
  // Polygons reach the graphics layer closed on their first point.
  GrBeginPolygon();
  for (int32_t i = 0; i < Count; ++i)
    GrAddPolygonPoint(X[i], Y[i]);
  GrAddPolygonPoint(X[0], Y[0]);
  FinishCutPolygon(false, NoColor_C, true, Color, false, Color, 0);
}

struct MergePoint_s {
  double X, Y;
  bool operator==(const MergePoint_s &) const = default;
};

// Sides of a cell, as bits of a point's side mask: side j runs from corner
// j to corner j + 1; side 1 is the cell's edge shared with the next cell of
// the row, side 3 the one shared with the cell before.
constexpr uint8_t NextCellSide = 1u << 1, PreviousCellSide = 1u << 3;
constexpr uint8_t CornerSides[4] = {1u << 0 | 1u << 3, 1u << 0 | 1u << 1, 1u << 1 | 1u << 2,
                                    1u << 2 | 1u << 3};

// The band pieces of one row of cells, gathered by band and drawn as few
// polygons as the pieces allow, the bands in ascending order as within a
// cell. The pieces of one band tile part of the row without overlapping;
// a piece that reaches the side a cell shares with the cell before meets
// there the piece of that cell walked the other way, with the same ends
// (both cells compute them alike). Each such pair of edges is cut out and
// the two outlines spliced into one, so what is left are the outlines of
// the union. A row is one cell high and every piece reaches the sides of
// its cell, so a union has no holes. Points on a straight run (the whole
// cells along a grid line) are dropped when the polygons are drawn.
class FloodRowMerger {
public:
  // The pieces added next belong to cell U of the row.
  void BeginCell(int32_t U) { Cell = U; }
  // A piece: its points and for each the mask of the cell sides it lies on.
  void Add(const double *X, const double *Y, const uint8_t *Sides, int32_t Count, int32_t Band,
           ColorIndex_t Color);
  // Draws the row's polygons and forgets them.
  void Flush();

private:
  struct Node_s {
    MergePoint_s P;
    int32_t Next;
  };
  // An edge of the previous cells on the side shared with the next cell.
  struct OpenSide_s {
    int32_t Node, Cell;
  };
  struct Group_s {
    int32_t Band = 0;
    ColorIndex_t Color = NoColor_C;
    std::vector<Node_s> Nodes; // the pieces' points, one piece after another
    std::vector<int32_t> Ends; // where each piece ends in Nodes
    std::vector<OpenSide_s> Open;
  };
  void Join(Group_s &G, int32_t From, int32_t To);
  Boolean_t Outline(const Group_s &G);
  void DrawLoops(const Group_s &G);
  void DrawPieces(const Group_s &G);

  std::vector<Group_s> Groups;
  size_t Used = 0;
  int32_t Cell = 0;
  // Scratch: the points of the loops and where each ends, the visited nodes.
  std::vector<MergePoint_s> Loops;
  std::vector<int32_t> LoopEnds;
  std::vector<Boolean_t> Seen;
  std::vector<uint8_t> PieceSides;
};

void FloodRowMerger::Add(const double *X, const double *Y, const uint8_t *Sides, int32_t Count,
                         int32_t Band, ColorIndex_t Color) {
  if (Count < 3 || Color == NoColor_C)
    return;
  size_t g = 0;
  while (g < Used && Groups[g].Band != Band)
    ++g;
  if (g == Used) {
    if (Used == Groups.size())
      Groups.emplace_back();
    Groups[g].Band = Band;
    Groups[g].Color = Color;
    Groups[g].Nodes.clear();
    Groups[g].Ends.clear();
    Groups[g].Open.clear();
    ++Used;
  }
  Group_s &group = Groups[g];
  // Repeated points add no edge; -0.0 becomes 0.0, so that equal points
  // compare alike.
  const int32_t start = int32_t(group.Nodes.size());
  PieceSides.clear();
  for (int32_t i = 0; i < Count; ++i) {
    const MergePoint_s p{X[i] + 0.0, Y[i] + 0.0};
    if (int32_t(group.Nodes.size()) > start && group.Nodes.back().P == p) {
      PieceSides.back() |= Sides[i];
      continue;
    }
    group.Nodes.push_back({p, int32_t(group.Nodes.size()) + 1});
    PieceSides.push_back(Sides[i]);
  }
  while (int32_t(group.Nodes.size()) > start + 1 && group.Nodes.back().P == group.Nodes[start].P) {
    PieceSides[0] |= PieceSides.back();
    PieceSides.pop_back();
    group.Nodes.pop_back();
  }
  const int32_t end = int32_t(group.Nodes.size());
  if (end - start < 3) {
    group.Nodes.resize(size_t(start));
    return;
  }
  group.Nodes.back().Next = start;
  group.Ends.push_back(end);
  // An edge lies on a side when both its ends do.
  for (int32_t i = start; i < end; ++i) {
    if (group.Nodes[size_t(i)].Next < 0)
      continue;
    const uint8_t sides =
        PieceSides[size_t(i - start)] & PieceSides[size_t((i + 1 < end ? i + 1 : start) - start)];
    if (sides & PreviousCellSide)
      Join(group, i, Cell - 1);
    if (sides & NextCellSide)
      group.Open.push_back({i, Cell});
  }
}

// Cuts out the edge of node A (on the side shared with cell Before) and the
// edge of the open side walked the other way, and splices the outlines.
void FloodRowMerger::Join(Group_s &G, int32_t A, int32_t Before) {
  std::vector<Node_s> &n = G.Nodes;
  const MergePoint_s from = n[size_t(A)].P, to = n[size_t(n[size_t(A)].Next)].P;
  for (size_t o = 0; o < G.Open.size();) {
    const int32_t b = G.Open[o].Node;
    // Sides of cells further back are met by nothing any more.
    if (G.Open[o].Cell < Before || n[size_t(b)].Next < 0) {
      G.Open.erase(G.Open.begin() + std::ptrdiff_t(o));
      continue;
    }
    if (G.Open[o].Cell != Before || !(n[size_t(b)].P == to) ||
        !(n[size_t(n[size_t(b)].Next)].P == from)) {
      ++o;
      continue;
    }
    const int32_t afterA = n[size_t(A)].Next, afterB = n[size_t(b)].Next;
    n[size_t(A)].Next = n[size_t(afterB)].Next;
    n[size_t(b)].Next = n[size_t(afterA)].Next;
    n[size_t(afterA)].Next = n[size_t(afterB)].Next = -1;
    G.Open.erase(G.Open.begin() + std::ptrdiff_t(o));
    return;
  }
}

void FloodRowMerger::Flush() {
  std::sort(Groups.begin(), Groups.begin() + std::ptrdiff_t(Used),
            [](const Group_s &A, const Group_s &B) { return A.Band < B.Band; });
  for (size_t g = 0; g < Used; ++g) {
    if (Outline(Groups[g]))
      DrawLoops(Groups[g]);
    else
      DrawPieces(Groups[g]);
  }
  Used = 0;
}

void FloodRowMerger::DrawPieces(const Group_s &G) {
  std::vector<double> x, y;
  int32_t start = 0;
  for (int32_t end : G.Ends) {
    x.clear(), y.clear();
    for (int32_t i = start; i < end; ++i)
      x.push_back(G.Nodes[size_t(i)].P.X), y.push_back(G.Nodes[size_t(i)].P.Y);
    FillPolygon(x.data(), y.data(), end - start, G.Color);
    start = end;
  }
}

void FloodRowMerger::DrawLoops(const Group_s &G) {
  std::vector<double> x, y;
  int32_t start = 0;
  for (int32_t end : LoopEnds) {
    x.clear(), y.clear();
    for (int32_t i = start; i < end; ++i)
      x.push_back(Loops[size_t(i)].X), y.push_back(Loops[size_t(i)].Y);
    FillPolygon(x.data(), y.data(), end - start, G.Color);
    start = end;
  }
}

// TRUE when B lies on the straight way from A to C.
Boolean_t OnStraightRun(const MergePoint_s &A, const MergePoint_s &B, const MergePoint_s &C) {
  const double ux = B.X - A.X, uy = B.Y - A.Y, vx = C.X - B.X, vy = C.Y - B.Y;
  return ux * vy - uy * vx == 0.0 && ux * vx + uy * vy > 0.0;
}

// The outlines of the group's union into Loops and LoopEnds, without the
// points on straight runs; FALSE when a loop is too long for the graphics
// layer's polygon.
Boolean_t FloodRowMerger::Outline(const Group_s &G) {
  Loops.clear();
  LoopEnds.clear();
  Seen.assign(G.Nodes.size(), false);
  const size_t maxPoints = size_t(std::max<int32_t>(PolylineScratchSize - 1, 3));
  for (size_t first = 0; first < G.Nodes.size(); ++first) {
    if (Seen[first] || G.Nodes[first].Next < 0)
      continue;
    const size_t loopStart = Loops.size();
    for (size_t i = first; !Seen[i]; i = size_t(G.Nodes[i].Next)) {
      if (G.Nodes[i].Next < 0)
        return false;
      Seen[i] = true;
      const MergePoint_s &p = G.Nodes[i].P;
      while (Loops.size() - loopStart >= 2 &&
             OnStraightRun(Loops[Loops.size() - 2], Loops.back(), p))
        Loops.pop_back();
      Loops.push_back(p);
    }
    // The loop's first points may lie on the run that ends it.
    for (Boolean_t dropped = true; dropped && Loops.size() - loopStart > 3;) {
      const size_t n = Loops.size();
      dropped = false;
      if (OnStraightRun(Loops[n - 2], Loops[n - 1], Loops[loopStart])) {
        Loops.pop_back();
        dropped = true;
      } else if (OnStraightRun(Loops[n - 1], Loops[loopStart], Loops[loopStart + 1])) {
        Loops.erase(Loops.begin() + std::ptrdiff_t(loopStart));
        dropped = true;
      }
    }
    if (Loops.size() - loopStart > maxPoints)
      return false;
    LoopEnds.push_back(int32_t(Loops.size()));
  }
  return true;
}

ColorIndex_t BandColor(const FloodContext_s &F, int32_t Band) {
  Band = std::max(Band, 0);
  return Band < int32_t(F.Colors.size()) ? F.Colors[size_t(Band)]
                                         : GetContourBandColor(static_cast<int16_t>(Band));
}

// A piece of a band: gathered into the row's polygons, or drawn at once.
void FillPiece(const FloodContext_s &F, const double *X, const double *Y, const uint8_t *Sides,
               int32_t Count, int32_t Band, ColorIndex_t Color) {
  if (F.Merger)
    F.Merger->Add(X, Y, Sides, Count, Band, Color);
  else
    FillPolygon(X, Y, Count, Color);
}

void FillWholeCell(const FloodContext_s &F, const FloodCell_s &C, int32_t Band) {
  FillPiece(F, C.DX, C.DY, CornerSides, 4, Band, BandColor(F, Band));
}

double Raised(double V, double L, double Nudge) {
  return V == L ? V + Nudge : V;
}

struct WalkPoint_s {
  double X, Y;
  Boolean_t UpperCrossing, Entering;
  uint8_t Sides; // the cell sides the point lies on
};

// Adds to Walk the points of Inserted on edge J (corner J to corner K)
// with From < T < To, in order.
void AddEdgePointsBetween(const FloodCell_s &C, const std::vector<CellEdgePoint_s> *Inserted,
                          int32_t J, int32_t K, double From, double To,
                          std::vector<WalkPoint_s> &Walk) {
  if (!Inserted)
    return;
  for (const CellEdgePoint_s &p : *Inserted)
    if (p.Edge == J && From < p.T && p.T < To)
      Walk.push_back({C.DX[J] + p.T * (C.DX[K] - C.DX[J]), C.DY[J] + p.T * (C.DY[K] - C.DY[J]),
                      false, false, uint8_t(1u << J)});
}

// The pieces of the band Lower <= v < Upper (HasUpper FALSE: no upper
// bound) of a cell: its boundary walked corner by corner with the
// crossings of both bounds, split at the upper crossings where the walk
// enters the band, so a saddle gives two pieces. Values along an edge are
// linear, so the band holds one stretch of each edge; Inserted points on
// that stretch are walked too.
void BandPieces(const FloodContext_s &F, const FloodCell_s &C, double Lower, double Upper,
                Boolean_t HasUpper, int32_t Band, ColorIndex_t Color,
                const std::vector<CellEdgePoint_s> *Inserted) {
  std::vector<WalkPoint_s> walk;
  auto inBand = [&](double v) {
    const double lv = Raised(v, Lower, C.Nudge);
    const double uv = HasUpper ? Raised(v, Upper, C.Nudge) : v;
    return lv >= Lower && (!HasUpper || uv < Upper);
  };
  // T orders the crossings along the walk; the point itself is computed
  // from the edge's lower node, so that the cell across the edge finds
  // the same point.
  auto crossing = [&](int32_t J, int32_t K, double Level, Boolean_t IsUpper, Boolean_t Entering) {
    const double a = Raised(C.V[J], Level, C.Nudge), b = Raised(C.V[K], Level, C.Nudge);
    const double t = (Level - a) / (b - a);
    const int32_t p = C.N[K] < C.N[J] ? K : J, q = p == J ? K : J;
    const double s = p == J ? t : (Level - b) / (a - b);
    return std::pair<double, WalkPoint_s>{t,
                                          {C.DX[p] + s * (C.DX[q] - C.DX[p]),
                                           C.DY[p] + s * (C.DY[q] - C.DY[p]), IsUpper, Entering,
                                           uint8_t(1u << J)}};
  };
  for (int32_t j = 0; j < 4; ++j) {
    const int32_t k = (j + 1) % 4;
    Boolean_t inside = inBand(C.V[j]);
    double from = 0.0;
    if (inside)
      walk.push_back({C.DX[j], C.DY[j], false, false, CornerSides[j]});
    std::pair<double, WalkPoint_s> found[2];
    int32_t count = 0;
    double a = Raised(C.V[j], Lower, C.Nudge), b = Raised(C.V[k], Lower, C.Nudge);
    if ((a >= Lower) != (b >= Lower))
      found[count++] = crossing(j, k, Lower, false, false);
    if (HasUpper) {
      a = Raised(C.V[j], Upper, C.Nudge), b = Raised(C.V[k], Upper, C.Nudge);
      if ((a >= Upper) != (b >= Upper))
        found[count++] = crossing(j, k, Upper, true, b < Upper);
    }
    if (count == 2 && found[1].first < found[0].first)
      std::swap(found[0], found[1]);
    for (int32_t i = 0; i < count; ++i) {
      if (inside)
        AddEdgePointsBetween(C, Inserted, j, k, from, found[i].first, walk);
      walk.push_back(found[i].second);
      inside = !inside;
      from = found[i].first;
    }
    if (inside)
      AddEdgePointsBetween(C, Inserted, j, k, from, 1.0, walk);
  }
  const int32_t n = int32_t(walk.size());
  std::vector<double> px(size_t(n) + 1), py(size_t(n) + 1);
  std::vector<uint8_t> sides(size_t(n) + 1);
  const Boolean_t anyUpper =
      std::any_of(walk.begin(), walk.end(), [](const WalkPoint_s &P) { return P.UpperCrossing; });
  if (!anyUpper) {
    for (int32_t i = 0; i < n; ++i)
      px[i] = walk[i].X, py[i] = walk[i].Y, sides[i] = walk[i].Sides;
    FillPiece(F, px.data(), py.data(), sides.data(), n, Band, Color);
    return;
  }
  for (int32_t s = 0; s < n; ++s) {
    if (!walk[s].UpperCrossing || !walk[s].Entering)
      continue;
    int32_t count = 0;
    sides[count] = walk[s].Sides, px[count] = walk[s].X, py[count++] = walk[s].Y;
    for (int32_t i = (s + 1) % n; i != s; i = (i + 1) % n) {
      sides[count] = walk[i].Sides, px[count] = walk[i].X, py[count++] = walk[i].Y;
      if (walk[i].UpperCrossing)
        break;
    }
    FillPiece(F, px.data(), py.data(), sides.data(), count, Band, Color);
  }
}

Boolean_t ReadFloodCell(const FloodContext_s &F, const int32_t n[4], FloodCell_s *C) {
  double x[4], y[4];
  for (int32_t i = 0; i < 4; ++i) {
    x[i] = F.X(n[i]);
    y[i] = F.Y(n[i]);
  }
  if (!CellIntersectsClipRect(x[0], y[0], x[1], y[1], x[2], y[2], x[3], y[3]))
    return false;
  for (int32_t i = 0; i < 4; ++i) {
    C->DX[i] = ToDrawing(x[i], F.XT);
    C->DY[i] = ToDrawing(y[i], F.YT);
    C->V[i] = F.V(n[i]);
    C->N[i] = n[i];
  }
  if (F.ContourType == ContourType_CornerCell) {
    std::fill(C->V + 1, C->V + 4, C->V[0]);
  } else if (F.ContourType == ContourType_AverageCell) {
    double sum = 0.0;
    int32_t count = 0;
    for (int32_t i = 0; i < 4; ++i)
      if (n[i] != n[(i + 1) % 4])
        sum += C->V[i], ++count;
    std::fill(C->V, C->V + 4, count ? sum / count : C->V[0]);
  }
  return true;
}

Boolean_t PassesAsUpper(const FloodContext_s &F, double U) {
  return (!F.CutBelow || F.CutMin < U) && (!F.CutAbove || U <= F.CutMax);
}

Boolean_t PassesAsLower(const FloodContext_s &F, double L) {
  return (!F.CutBelow || F.CutMin <= L) && (!F.CutAbove || L < F.CutMax);
}

// The crossings of Upper on the edges of a cell, as the band walk finds them.
void CollectUpperCrossings(const FloodCell_s &C, double Upper,
                           std::vector<CellEdgePoint_s> *Collected) {
  for (int32_t j = 0; j < 4; ++j) {
    const double a = Raised(C.V[j], Upper, C.Nudge), b = Raised(C.V[(j + 1) % 4], Upper, C.Nudge);
    if ((a >= Upper) != (b >= Upper))
      Collected->push_back({j, (Upper - a) / (b - a)});
  }
}

void FloodSplitCell(const FloodContext_s &F, const FloodCell_s &C, int32_t K0, double VMax,
                    FloodPointExchange_s *Exchange) {
  const std::vector<double> &breaks = FloodBandFloors;
  const std::vector<CellEdgePoint_s> *inserted =
      Exchange && Exchange->Insert ? Exchange->Inserted : nullptr;
  std::vector<CellEdgePoint_s> *collected =
      Exchange && Exchange->Collect ? Exchange->Collected : nullptr;
  for (int32_t k = K0; k <= F.N && (k == K0 || breaks[size_t(k - 1)] <= VMax); ++k) {
    const double lower = k == 0 ? std::min(breaks[0], F.VarMin) : breaks[size_t(k - 1)];
    const double upper = k < F.N ? breaks[size_t(k)] : 0.0;
    if (collected && k < F.N)
      CollectUpperCrossings(C, upper, collected);
    if (PassesAsLower(F, lower))
      BandPieces(F, C, lower, upper, k < F.N, k - F.S, BandColor(F, k - F.S), inserted);
  }
  if (collected)
    std::sort(collected->begin(), collected->end(),
              [](const CellEdgePoint_s &A, const CellEdgePoint_s &B) {
                return A.Edge != B.Edge ? A.Edge < B.Edge : A.T < B.T;
              });
}

// Bands one cell; the whole cell when it lies in one band.
void FloodCell(const FloodContext_s &F, const int32_t Nodes[4],
               FloodPointExchange_s *Exchange = nullptr) {
  FloodCell_s c;
  if (!ReadFloodCell(F, Nodes, &c))
    return;
  const double vMin = std::min(std::min(c.V[0], c.V[1]), std::min(c.V[2], c.V[3]));
  const double vMax = std::max(std::max(c.V[0], c.V[1]), std::max(c.V[2], c.V[3]));
  c.Nudge = std::max((vMax - vMin) * 0.0001, 1e-50);
  const std::vector<double> &breaks = FloodBandFloors;
  const int32_t n = F.N;
  if (n == 0) {
    // No floors: the cell is one band, the band its first corner lies in.
    const std::vector<double> &levels = CurFrame->LevelValues;
    FillWholeCell(F, c,
                  int32_t(std::upper_bound(levels.begin(), levels.end(), c.V[0]) - levels.begin()));
    return;
  }
  if ((F.CutBelow && vMax <= F.CutMin) || (F.CutAbove && vMin >= F.CutMax))
    return;
  if (vMax < breaks[0]) {
    if (PassesAsUpper(F, breaks[0]))
      FillWholeCell(F, c, 0);
    return;
  }
  if (vMin >= breaks[size_t(n - 1)]) {
    // The top band takes the lower-bound test of the split cells.
    if (PassesAsLower(F, breaks[size_t(n - 1)]))
      FillWholeCell(F, c, n - F.S);
    return;
  }
  // The first floor above vMin: floors ascend, so a binary search.
  const int32_t k0 = std::min<int32_t>(
      int32_t(std::upper_bound(breaks.begin(), breaks.begin() + (n - 1), vMin) - breaks.begin()),
      n - 1);
  if (breaks[size_t(k0)] > vMax) {
    if (PassesAsUpper(F, breaks[size_t(k0)]))
      FillWholeCell(F, c, k0 - F.S);
    return;
  }
  FloodSplitCell(F, c, k0, vMax, Exchange);
}

} // namespace

void TraceOneLine(int32_t Zone, int32_t PlaneKind, int32_t PlaneIndex, double Level, int32_t U,
                  int32_t V, int32_t Entry) {
  WithMarkedPlane(Zone, PlaneKind, PlaneIndex, Level, [&](const LevelTrace_s &T, const auto &) {
    if (U >= 0 && V >= 0 && U < T.P.NU && V < T.P.NV && (Mark(T, U, V) & (1u << Entry)))
      TraceLineFromEdge(T, U, V, Entry & 3);
  });
}

Boolean_t AllocCellMarks() {
  try {
    CellIsMarked.assign(size_t(std::max(CurNumPoints, 0)), uint8_t(0));
  } catch (const std::bad_alloc &) {
    ReportError("Out of memory while allocating scratch space to do contour plot.");
    return false;
  }
  return true;
}

void FreeCellMarks() {
  CellIsMarked.clear();
  CellIsMarked.shrink_to_fit();
}

Boolean_t PlaneIsDrawable(int32_t PlaneKind) {
  switch (PlaneKind) {
  case 0:
    return CurJMax > 1 && CurKMax > 1;
  case 1:
    return CurIMax > 1 && CurKMax > 1;
  case 2:
    return CurIMax > 1 && CurJMax > 1;
  default:
    return true;
  }
}

void DrawZoneContours(int32_t Zone, int32_t PlaneKind, int32_t PlaneIndex) {
  if (!CurFrame || !CurZoneStyle || !CurContourVar || !CurX || !CurY)
    return;
  if (!CurNodeMap && !PlaneIsDrawable(PlaneKind))
    return;
  const auto &style = CurZoneStyle->Contour;
  if (style.ContourType >= ContourType_Flood && style.ContourType <= ContourType_CornerCell)
    FloodZonePlane(Zone, PlaneKind, PlaneIndex, style.ContourType);
  if ((style.ContourType == ContourType_Lines ||
       style.ContourType == ContourType_BothLinesAndFlood) &&
      CurFrame->GlobalContour.NumLevels > 0)
    DrawZoneContourLines(Zone, PlaneKind, PlaneIndex, style.Color);
}

void DrawZoneContourLines(int32_t Zone, int32_t PlaneKind, int32_t PlaneIndex, int16_t LineColor) {
  if (!CurNodeMap && CellIsMarked.size() < size_t(CurNumPoints)) {
    ReportError("Internal Error! CellIsMarked array not allocated.");
    return;
  }
  const std::vector<double> &levels = CurFrame->LevelValues;
  const int32_t kind = PlaneKind == 8 ? 2 : PlaneKind;
  if (!CurNodeMap && kind >= 0 && kind <= 2) {
    const Plane_s plane = PlaneOf(kind, PlaneIndex);
    CachedBlocks = {CurContourVar, kind, plane.Base, MakeBlocks(plane, ValueReader(CurContourVar))};
  }
  for (int32_t i = 0; i < int32_t(levels.size()) && !Interrupted(); ++i) {
    ColorIndex_t color = static_cast<ColorIndex_t>(BasicColorBase + LineColor);
    if (LineColor == MultiColor_C) {
      color = GetContourBandColor(static_cast<int16_t>(i));
      if (color == NoColor_C)
        continue;
    }
    TraceLevelLines(Zone, PlaneKind, PlaneIndex, i, color);
  }
  CachedBlocks = {};
}

void TraceLevelLines(int32_t Zone, int32_t PlaneKind, int32_t PlaneIndex, int32_t Level,
                     ColorIndex_t Color) {
  if (!CurFrame || Level < 0 || Level >= int32_t(CurFrame->LevelValues.size()))
    return;
  const double value = CurFrame->LevelValues[size_t(Level)];
  SetContourLineColorAndStyle(Color, value, Level);
  if (!CurNodeMap) {
    AutoLabelLevel = Level;
    TraceOrderedLevel(Zone, PlaneKind == 8 ? 2 : PlaneKind, PlaneIndex, value);
    AutoLabelLevel = -1;
    return;
  }
  BeginFEAutoLabels(Level);
  FELevelLines lines;
  for (int32_t cell = 0; cell < CurJMax; ++cell) {
    if (cell % ElementsPerInterruptCheck == 0 && Interrupted())
      break;
    DrawFECellContour(cell, value, &lines);
    PlaceFEAutoLabel(cell, value);
  }
  lines.Draw();
}

namespace {

ColorIndex_t SingleLevelColor(Boolean_t Erase) {
  constexpr ColorIndex_t BlackNumber = 0, WhiteNumber = 7;
  const int16_t background = PlotBackgroundBasicColor();
  if (Erase)
    return static_cast<ColorIndex_t>(BasicColorBase + background);
  return static_cast<ColorIndex_t>(BasicColorBase +
                                   (background == WhiteNumber ? BlackNumber : WhiteNumber));
}

int32_t SingleLevelPlaneKind(int32_t ForcedPlaneKind, Boolean_t UseForcedKind) {
  if (UseForcedKind)
    return ForcedPlaneKind;
  if (CurNodeMap)
    return 2;
  const int32_t planes = CurZoneStyle->IJKMode.Planes;
  return planes == Planes_I ? 0 : planes == Planes_J ? 1 : 2;
}

} // namespace

void DrawSingleLevelLines(int32_t Level, Boolean_t Erase, int32_t ForcedPlaneKind,
                          Boolean_t UseForcedKind) {
  Frame_s *frame = CurFrame;
  if (!frame || !frame->DataSet || !frame->ActiveFieldZones)
    return;
  const ColorIndex_t color = SingleLevelColor(Erase);
  FieldView().RecheckPlotVariables();
  ClipToGridArea(false, CoordSys_Grid, 0.0);
  for (int32_t z = GetNextMember(frame->ActiveFieldZones, BAD_SET_VALUE); z != BAD_SET_VALUE;
       z = GetNextMember(frame->ActiveFieldZones, z)) {
    SetupCurZone(frame, z, true);
    if (!CurZoneStyle || !CurX || !CurY || !CurContourVar)
      continue;
    const int32_t kind = SingleLevelPlaneKind(ForcedPlaneKind, UseForcedKind);
    if (!CurNodeMap && !PlaneIsDrawable(kind))
      continue;
    if (!CurNodeMap && !AllocCellMarks())
      return;
    IndexRange_t range{0, 0, 1};
    if (CurNodeMap || GetFinalIndexRange2(frame, z, kind == 8 ? 2 : kind, &range))
      for (int32_t index : IndexSteps(range))
        TraceLevelLines(z, kind, index, Level, color);
    FreeCellMarks();
  }
}

void FloodZonePlane(int32_t Zone, int32_t PlaneKind, int32_t PlaneIndex, int32_t ContourType) {
  if (!CurFrame || !CurX || !CurY || !CurContourVar)
    return;
  SetBandColorScale();
  const int32_t translucency = CurZoneStyle ? CurZoneStyle->Contour.FloodTranslucency : 0;
  if (translucency != 0)
    GrSetFillPattern(translucency);
  FloodContext_s f = MakeFloodContext(ContourType);
  if (CurNodeMap) {
    for (int32_t cell = 0; cell < CurJMax; ++cell) {
      if (cell % ElementsPerInterruptCheck == 0 && Interrupted())
        break;
      if (!PassesValueBlanking(2, cell, true, false, Zone))
        continue;
      int32_t nodes[4];
      CornerNodes(true, 9, cell, nodes);
      FloodCell(f, nodes);
    }
  } else {
    // Each row of cells is drawn as the polygons its pieces merge into.
    FloodRowMerger merger;
    f.Merger = &merger;
    const Plane_s p = PlaneOf(PlaneKind == 8 ? 2 : PlaneKind, PlaneIndex);
    for (int32_t v = 0; v < p.NV && !Interrupted(); ++v) {
      for (int32_t u = 0; u < p.NU; ++u) {
        int32_t nodes[4];
        CellCorners(p, u, v, nodes);
        merger.BeginCell(u);
        if (PassesValueBlanking(PlaneKind, nodes[0], false, false, Zone))
          FloodCell(f, nodes);
      }
      merger.Flush();
    }
  }
  if (translucency != 0)
    GrSetFillPattern(0);
}

void DrawFloodedCell(int32_t Cell, int32_t PlaneKind, int32_t, Boolean_t IsFE, int32_t ContourType,
                     FloodPointExchange_s *Exchange) {
  if (!CurFrame || !CurX || !CurY || !CurContourVar)
    return;
  int32_t nodes[4];
  CornerNodes(IsFE, PlaneKind, Cell, nodes);
  FloodCell(MakeFloodContext(ContourType), nodes, Exchange);
}

void ResetContourDraw() {
  FreeCellMarks();
  TraceLine::Free();
}
