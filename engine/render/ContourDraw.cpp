// Contour lines (see ContourDraw.h); the flooding is in ContourFlood.cpp.
#include "engine/render/ContourDraw.h"
#include "engine/render/ContourCells.h"
#include "engine/render/ContourLabels.h"
#include "engine/render/IsoCut.h"

#include "engine/base/ErrorReport.h"
#include "engine/base/Set.h"
#include "engine/data/Blanking.h"
#include "engine/data/FieldView.h"
#include "engine/data/IndexRange.h"
#include "engine/data/Lock.h"
#include "engine/data/PlotClip.h"
#include "engine/framecore/FrameCore.h"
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
// Traces contour lines for the current zone. On an ordered plane, cells crossed by a level get
// edge bits in CellIsMarked, and each line is then followed from cell to cell, clearing bits as it
// goes. In a finite-element zone, every element yields loose segments, which are joined afterwards
// through the edges they share. Both ways end in TraceLine, whose static buffers feed the clipped
// polyline drawing. The current-zone globals must be set first, and an ordered zone also needs
// AllocCellMarks before any level is traced.
constexpr int16_t MultiColor_C = 255;
}

#include <algorithm>
#include <cmath>
#include <unordered_map>

// Sized by AllocCellMarks and indexed by a cell's base node. The bytes are zero between levels:
// WithMarkedPlane sets them and clears them again after tracing.
std::vector<uint8_t> CellIsMarked;

namespace {

constexpr double OrderedTiny = 1e-40, FETiny = 1e-50;

// Edge e joins corner (e + 1) % 4 to corner (e + 2) % 4.
constexpr int32_t EdgeStart[4] = {1, 2, 3, 0};
// Leaving through edge 0 (corners 1 and 2) leads to U + 1, edge 1 to V + 1, edge 2 to U - 1 and
// edge 3 to V - 1, so the same edge seen from the neighbour is (e + 2) % 4. Flooding numbers its
// edges differently: there edge j starts at corner j.
constexpr int32_t EdgeEnd[4] = {2, 3, 0, 1};

// The scratch line of a trace: flushed to the screen whenever it fills,
// the last point kept as the start of the rest.
class TraceLine {
public:
  // The buffers are static and outlive the object, so two lines must not be filled at the same
  // time. At least two points are needed, because after a flush the kept point and the new one
  // must both fit.
  TraceLine() {
    const int32_t capacity = std::max<int32_t>(GlobalStyle.Limits.MaxPtsInALine, 2);
    if (!Scratch.X || Capacity != capacity) {
      DeallocPtr(&Scratch.X);
      DeallocPtr(&Scratch.Y);
      Scratch.X = AllocFieldData(capacity, FieldDataType_Double, false);
      Scratch.Y = AllocFieldData(capacity, FieldDataType_Double, false);
      // Zero after a failed allocation makes Add drop its points, and the next TraceLine tries to
      // allocate again.
      Capacity = Scratch.X && Scratch.Y ? capacity : 0;
    }
  }
  void Add(double X, double Y) {
    if (Capacity == 0)
      return;
    // With room for 100 points, the 101st first draws points 1 to 100; point 100 then goes into
    // slot 0 and point 101 into slot 1, so the two stretches meet without a gap.
    if (Count == Capacity) {
      Flush();
      const double lx = LastX, ly = LastY;
      Count = 0;
      Put(lx, ly);
    }
    Put(X, Y);
  }
  // Count is left as it is, so a second call would draw the same points again; Add resets it
  // itself. Labels are placed per flushed stretch, not per whole line.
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
  // Has no bounds check: Add makes sure that Count is below Capacity.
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
  // A marked edge must yield a point or the polyline would skip a cell side, so the midpoint
  // stands in when no parameter is found.
  if (!EdgeCrossing(T.V(a), T.V(b), T.Level, OrderedTiny, &t))
    t = 0.5;
  Line->Add(T.X(a) + t * (T.X(b) - T.X(a)), T.Y(a) + t * (T.Y(b) - T.Y(a)));
}

// U and V must be a cell of the plane; nothing is checked here, so callers test the limits first.
uint8_t &Mark(const LevelTrace_s &T, int32_t U, int32_t V) {
  return CellIsMarked[size_t(T.P.Node(U, V))];
}

// Follows one line from the cell (U, V), entering through Entry.
void TraceLineFromEdge(const LevelTrace_s &T, int32_t U, int32_t V, int32_t Entry) {
  TraceLine line;
  AddCrossing(T, U, V, Entry, &line);
  // Clearing the entry bit keeps the line from leaving the way it came and from being started here
  // again.
  Mark(T, U, V) &= uint8_t(~(1u << Entry));
  for (;;) {
    const uint8_t bits = Mark(T, U, V);
    int32_t exit = -1;
    // Tries the edges Entry - 1, Entry - 2 and Entry - 3, mod 4. In a saddle with all four bits
    // set, entry 3 leaves through 2 and a later trace joins 1 and 0, while entry 0 leaves through
    // 3 and leaves 2 and 1 over. The pairing thus depends on where the line comes in.
    for (int32_t d = 1; d <= 3 && exit < 0; ++d)
      if (bits & (1u << ((Entry - d + 4) & 3)))
        exit = (Entry - d + 4) & 3;
    // No bit is left when a closed line is back in its starting cell or when the cell is blanked.
    // The point on the shared edge was already added on leaving the previous cell, so the line
    // still reaches that edge.
    if (exit < 0)
      break;
    AddCrossing(T, U, V, exit, &line);
    Mark(T, U, V) &= uint8_t(~(1u << exit));
    U += exit == 0 ? 1 : exit == 2 ? -1 : 0;
    V += exit == 1 ? 1 : exit == 3 ? -1 : 0;
    // Must come before the next Mark, which would index outside the plane's cells.
    if (U < 0 || V < 0 || U >= T.P.NU || V >= T.P.NV)
      break;
    // Only the mark is cleared on entry; adding the crossing too would repeat the point added as
    // the exit.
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
      // With NU = 70 the blocks cover cells 0 to 31, 32 to 63 and 64 to 69.
      Block_s b{u0,    std::min(u0 + BlockCells, P.NU) - 1,
                v0,    std::min(v0 + BlockCells, P.NV) - 1,
                1e300, -1e300};
      // Runs one node past the last cell, since that cell's far corners count too; adjacent blocks
      // therefore both read the nodes on their common border.
      for (int32_t v = b.V0; v <= b.V1 + 1; ++v)
        for (int32_t u = b.U0; u <= b.U1 + 1; ++u) {
          const double value = V(P.Node(u, v));
          // The running value must stay the first argument: std::min and std::max then ignore a
          // NaN. A block of nothing but NaN keeps Min above Max and is used by no level.
          b.Min = std::min(b.Min, value);
          b.Max = std::max(b.Max, value);
        }
      blocks.push_back(b);
    }
  }
  return blocks;
}

// Returns either the cache or Local, so Local must outlive the reference. The key holds only the
// variable's pointer, the kind and the base, and would not notice values changed in place.
const std::vector<Block_s> &BlocksOf(const LevelTrace_s &T, std::vector<Block_s> *Local) {
  if (CachedBlocks.Values == CurContourVar && CachedBlocks.Kind == T.Kind &&
      CachedBlocks.Index == T.P.Base)
    return CachedBlocks.Blocks;
  *Local = MakeBlocks(T.P, T.V);
  return *Local;
}

// Both ends are inclusive because a corner equal to the level counts as above it, so a level equal
// to Max can still cross cells. Marking, tracing and clearing must all use this same test.
Boolean_t BlockIsUsed(const Block_s &B, double Level) {
  return B.Min <= Level && Level <= B.Max;
}

void MarkCrossedEdges(const LevelTrace_s &T, const Block_s &B) {
  for (int32_t v = B.V0; v <= B.V1; ++v) {
    for (int32_t u = B.U0; u <= B.U1; ++u) {
      int32_t c[4];
      CellCorners(T.P, u, v, c);
      // Using >= puts every corner on exactly one side, so a cell has 0, 2 or 4 crossed edges.
      // Corner values 1, 5, 5, 1 at level 3 cross edges 1 and 3, giving bits 2 + 8 = 10.
      const Boolean_t up[4] = {T.V(c[0]) >= T.Level, T.V(c[1]) >= T.Level, T.V(c[2]) >= T.Level,
                               T.V(c[3]) >= T.Level};
      uint8_t bits = 0;
      for (int32_t e = 0; e < 4; ++e)
        if (up[EdgeStart[e]] != up[EdgeEnd[e]])
          bits |= uint8_t(1u << e);
      // A blanked cell is left without bits, so a line coming from a neighbour stops at its
      // border. Cells that are not crossed skip the test.
      if (bits && !PassesValueBlanking(T.Kind, c[0], false, false, T.Zone))
        bits = 0;
      CellIsMarked[size_t(c[0])] = bits;
    }
  }
}

// Needed even after tracing, since an interrupt or TraceOneLine can leave lines unfollowed.
void ClearMarks(const LevelTrace_s &T, const Block_s &B) {
  for (int32_t v = B.V0; v <= B.V1; ++v)
    for (int32_t u = B.U0; u <= B.U1; ++u)
      Mark(T, u, v) = 0;
}

// Lines that start on the plane's edge: first row, last column, first
// column, last row, each within the block.
void TraceOpenLines(const LevelTrace_s &T, const Block_s &B) {
  const Plane_s &p = T.P;
  // Bit 8 is edge 3, the side facing V - 1, which has no neighbour in row 0. The three tests below
  // do the same for edges 0, 2 and 1. A line that ends on another border has used up its mark
  // there and is not drawn twice.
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

// Picks up closed lines and lines whose ends lie at blanked cells, which TraceOpenLines cannot
// start.
void TraceRemainingLines(const LevelTrace_s &T, const Block_s &B) {
  const Plane_s &p = T.P;
  for (int32_t v = B.V0; v <= B.V1 && !ContourDrawInterrupted(); ++v) {
    for (int32_t u = B.U0; u <= B.U1; ++u) {
      if (!Mark(T, u, v))
        continue;
      for (int32_t e = 0; e < 4; ++e) {
        // Read afresh for each edge, because a trace may have cleared more bits of this cell, or
        // left a saddle's second line.
        if (!(Mark(T, u, v) & (1u << e)))
          continue;
        TraceLineFromEdge(T, u, v, e);
        const int32_t nu = u + (e == 0 ? 1 : e == 2 ? -1 : 0);
        const int32_t nv = v + (e == 1 ? 1 : e == 3 ? -1 : 0);
        const int32_t back = (e + 2) & 3;
        // The trace ran from edge e into this cell only. A closed line has come back and cleared
        // the neighbour's bit; if that bit is still set, the line also continues on the other side
        // and is drawn from the same point as a second polyline.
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
  // All used blocks are marked before any tracing, since lines run across block borders.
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
                    // Open lines of every block go first: a remaining-line trace in one block
                    // could otherwise start in the middle of an open line that begins in another,
                    // and split it.
                    for (const Block_s &b : Blocks)
                      if (BlockIsUsed(b, Level))
                        TraceOpenLines(T, b);
                    for (const Block_s &b : Blocks)
                      if (BlockIsUsed(b, Level))
                        TraceRemainingLines(T, b);
                  });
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
    // Goes on counting past 2 although only two segments are stored, so that a branching edge can
    // be told from a plain joint.
    int32_t Count = 0;
  };
  // Gives -1 both at a free end and where more than two segments meet.
  int32_t Other(const Ends_s &E, int32_t Segment) const {
    return E.Count == 2 ? (E.Segment[0] == Segment ? E.Segment[1] : E.Segment[0]) : -1;
  }
  void Follow(int32_t First, int32_t FromEnd, std::vector<Boolean_t> &Used);

  std::vector<Segment_s> Segments;
  std::unordered_map<int64_t, Ends_s> EndsOf;
};

// Walks from segment to segment through their common keys. Segments a-b, b-c and c-a started at a
// add the points a, b, c, a: the line is already closed when the used first segment stops the
// walk.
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
    // Neighbouring segments may be stored in either direction, so the end to enter by is found
    // from the key.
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
  // Both elements then interpolate with the same operands in the same order and get identical
  // rounding, not just nearly equal points.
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
  // Lower node in the high half, higher node in the low half, whichever way the edge is given:
  // nodes 5 and 3 give 3 * 2^32 + 5 = 12884901893.
  return int64_t(std::min(NA, NB)) << 32 | uint32_t(std::max(NA, NB));
}

// Only gathers the element's segments; nothing is drawn until FELevelLines::Draw.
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
  // In finite-element zones the flood cut-off also drops whole line levels outside its range.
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
    // A repeated corner, as in a triangle given as four nodes, has no edge: nodes 4, 9, 9, 2 leave
    // three edges to test.
    if (n[k] == n[j] || !FECrossingPoint(n[k], v[k], x[k], y[k], n[j], v[j], x[j], y[j], Level,
                                         &px[found], &py[found]))
      continue;
    key[found] = FEEdgeKey(n[k], n[j]);
    // Crossings are paired in the order they are met around the element, first with second and
    // third with fourth, so a saddle gives two segments. An unpaired last crossing is dropped.
    if (++found % 2 == 0)
      Lines->Add(key[found - 2], px[found - 2], py[found - 2], key[found - 1], px[found - 1],
                 py[found - 1]);
  }
}

} // namespace

void TraceOneLine(int32_t Zone, int32_t PlaneKind, int32_t PlaneIndex, double Level, int32_t U,
                  int32_t V, int32_t Entry) {
  WithMarkedPlane(Zone, PlaneKind, PlaneIndex, Level, [&](const LevelTrace_s &T, const auto &) {
    // Does nothing if the level does not cross that edge or the cell is blanked. The other lines'
    // marks are cleared by WithMarkedPlane.
    if (U >= 0 && V >= 0 && U < T.P.NU && V < T.P.NV && (Mark(T, U, V) & (1u << Entry)))
      TraceLineFromEdge(T, U, V, Entry & 3);
  });
}

Boolean_t AllocCellMarks() {
  try {
    // Uses the current zone's point count, so the zone must be set up first; assign also zeroes
    // marks left by an earlier zone.
    CellIsMarked.assign(size_t(std::max(CurNumPoints, 0)), uint8_t(0));
  } catch (const std::bad_alloc &) {
    ReportError("Out of memory while allocating scratch space to do contour plot.");
    return false;
  }
  return true;
}

void FreeCellMarks() {
  // Clearing alone would keep the memory, hence the shrink request that follows.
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
  // Flooding comes first so that the lines lie on top of it. The range test relies on the enum
  // order: 1 to 4 all flood, including lines with flood.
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
  // Kind 8 is traced as a K-plane. TraceLevelLines maps it the same way, otherwise the cached
  // blocks would not be found.
  const int32_t kind = PlaneKind == 8 ? 2 : PlaneKind;
  if (!CurNodeMap && kind >= 0 && kind <= 2) {
    const Plane_s plane = PlaneOf(kind, PlaneIndex);
    // Scans the plane's values once for all levels instead of once per level.
    CachedBlocks = {CurContourVar, kind, plane.Base, MakeBlocks(plane, ValueReader(CurContourVar))};
  }
  for (int32_t i = 0; i < int32_t(levels.size()) && !ContourDrawInterrupted(); ++i) {
    ColorIndex_t color = static_cast<ColorIndex_t>(BasicColorBase + LineColor);
    if (LineColor == MultiColor_C) {
      color = GetContourBandColor(static_cast<int16_t>(i));
      if (color == NoColor_C)
        continue;
    }
    TraceLevelLines(Zone, PlaneKind, PlaneIndex, i, color);
  }
  // Must not outlive this plane, since a later one could match the same pointer, kind and base.
  CachedBlocks = {};
}

void TraceLevelLines(int32_t Zone, int32_t PlaneKind, int32_t PlaneIndex, int32_t Level,
                     ColorIndex_t Color) {
  if (!CurFrame || Level < 0 || Level >= int32_t(CurFrame->LevelValues.size()))
    return;
  const double value = CurFrame->LevelValues[size_t(Level)];
  SetContourLineColorAndStyle(Color, value, Level);
  AutoLabelZone = Zone;
  if (!CurNodeMap) {
    // Set only while ordered lines are traced, whose labels are placed as TraceLine flushes.
    // Finite-element zones place theirs element by element below.
    AutoLabelLevel = Level;
    TraceOrderedLevel(Zone, PlaneKind == 8 ? 2 : PlaneKind, PlaneIndex, value);
    AutoLabelLevel = -1;
    return;
  }
  BeginFEAutoLabels(Level);
  FELevelLines lines;
  for (int32_t cell = 0; cell < CurJMax; ++cell) {
    if (cell % ElementsPerInterruptCheck == 0 && ContourDrawInterrupted())
      break;
    DrawFECellContour(cell, value, &lines);
    PlaceFEAutoLabel(cell, value);
  }
  // Also runs after an interrupt, so the segments gathered so far are still drawn.
  lines.Draw();
}

namespace {

ColorIndex_t SingleLevelColor(Boolean_t Erase) {
  constexpr ColorIndex_t BlackNumber = 0, WhiteNumber = 7;
  const int16_t background = PlotBackgroundBasicColor();
  if (Erase)
    return static_cast<ColorIndex_t>(BasicColorBase + background);
  // Background 7 gives 0; every other background, 0 included, gives 7.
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
    // Has to follow SetupCurZone, which sets the zone whose points are counted. Running out of
    // memory ends the whole drawing, not just this zone.
    if (!CurNodeMap && !AllocCellMarks())
      return;
    // A finite-element zone keeps this preset range, since its trace does not use the plane index.
    IndexRange_t range{0, 0, 1};
    if (CurNodeMap || GetFinalIndexRange2(frame, z, kind == 8 ? 2 : kind, &range))
      for (int32_t index : IndexSteps(range))
        TraceLevelLines(z, kind, index, Level, color);
    FreeCellMarks();
  }
}

// Drawing may resume afterwards: the next TraceLine allocates its buffers anew, while ordered
// zones need AllocCellMarks again.
void ResetContourDraw() {
  FreeCellMarks();
  TraceLine::Free();
}
