// The cell cutter (see IsoCut.h). Corner values equal to the level are
// nudged by a relative epsilon instead of handling vertex cases, so every
// crossing lies strictly inside an edge and the edge tables stay simple.
#include "engine/render/IsoCut.h"

#include "engine/base/Set.h"
#include "engine/data/DataSet.h"
#include "engine/data/FieldData.h"
#include "engine/data/IndexRange.h"
#include "engine/data/Lock.h"
#include "engine/framecore/FrameCore.h"
#include "engine/graphics/ColorTables.h"
#include "engine/graphics/GraphicsLayer.h"
#include "engine/render/ColorMaps.h"
#include "engine/render/ContourLineBasics.h"
#include "engine/render/PlotColors.h"
#include "engine/render/PolylineClip.h"
#include "engine/view/ThreeDView.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

// Corner pairs of the tetrahedron's six edges. FindEdgeCrossings stores the first corner as Node1
// and the second as Node2, so T runs from the first to the second. TetraNeighbours depends on this
// numbering.
const int32_t TetraEdgeCorners[TetraCutEdges][2] = {{0, 1}, {0, 2}, {0, 3}, {1, 2}, {1, 3}, {2, 3}};
// Edges 0 to 3 run round corners 0 to 3, edges 4 to 7 join those to corners 4 to 7, and edges 8 to
// 11 run round the far side. The tables and literal edge numbers below rely on this order and must
// change with it.
const int32_t BrickEdgeCorners[BrickCutEdges][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {0, 4}, {1, 5},
                                                    {2, 6}, {3, 7}, {4, 5}, {5, 6}, {6, 7}, {7, 4}};
// Row c holds the three edges that meet at corner c: row 0 is edges 0, 3 and 4, which join corner
// 0 to corners 1, 3 and 4. When all three are crossed, the level cuts that corner off with a
// triangle.
const int32_t BrickCornerTriangles[8][3] = {{0, 3, 4},  {0, 5, 1}, {1, 2, 6},  {3, 2, 7},
                                            {4, 8, 11}, {5, 9, 8}, {9, 6, 10}, {7, 11, 10}};

namespace {

// Per brick edge: its two faces, each with the other three edges of that
// face in the order the chain looks at them.
struct EdgeFaces_s {
  int32_t Face[2];
  int32_t Others[2][3];
};
// Face 0 has edges 0 to 3 and face 5 edges 8 to 11; faces 1 to 4 have {0, 4, 5, 8}, {1, 5, 6, 9},
// {2, 6, 7, 10} and {3, 4, 7, 11}. Where more than one other edge of a face is crossed, the order
// listed here decides which one the chain takes.
constexpr EdgeFaces_s BrickEdgeFaces[BrickCutEdges] = {
    {{0, 1}, {{1, 2, 3}, {4, 5, 8}}},   {{0, 2}, {{2, 0, 3}, {5, 6, 9}}},
    {{0, 3}, {{1, 0, 3}, {6, 7, 10}}},  {{0, 4}, {{0, 1, 2}, {4, 7, 11}}},
    {{1, 4}, {{0, 5, 8}, {3, 11, 7}}},  {{2, 1}, {{1, 6, 9}, {0, 8, 4}}},
    {{2, 3}, {{1, 5, 9}, {2, 7, 10}}},  {{3, 4}, {{2, 6, 10}, {3, 4, 11}}},
    {{1, 5}, {{0, 4, 5}, {9, 10, 11}}}, {{5, 2}, {{8, 10, 11}, {1, 5, 6}}},
    {{3, 5}, {{2, 6, 7}, {8, 9, 11}}},  {{4, 5}, {{3, 4, 7}, {8, 9, 10}}}};

// The neighbours a tetrahedron's cut polygon moves to from each edge.
constexpr int32_t TetraNeighbours[TetraCutEdges][4] = {{1, 2, 3, 4}, {0, 2, 3, 5}, {0, 1, 4, 5},
                                                       {0, 1, 4, 5}, {0, 2, 3, 5}, {1, 2, 3, 4}};

// The one writer shared by the whole program, built on first use. While it is empty, IsoCutCell
// draws its polygons directly.
IsoPolygonWriter &Writer() {
  static IsoPolygonWriter writer;
  return writer;
}

// A missing coordinate reads as 0, so a zone without Z still gets edge lengths from X and Y alone.
double Coord(const FieldData_s *A, int32_t N) {
  return A ? GetFieldDataValue(A, N) : 0.0;
}

// Squared length of the cell edge under a cut point (current zone).
double EdgeLengthSquared(const CutEdge_s &E) {
  const double dx = Coord(CurX, E.Node2) - Coord(CurX, E.Node1);
  const double dy = Coord(CurY, E.Node2) - Coord(CurY, E.Node1);
  const double dz = Coord(CurZ, E.Node2) - Coord(CurZ, E.Node1);
  return dx * dx + dy * dy + dz * dz;
}

// Splits a chain of more than four points: a quadrilateral from the first
// point on the shortest edge, the rest as one polygon starting three
// points on. A rest of more than four points is split again the same way,
// so no polygon has more than four points.
Boolean_t EmitSplitChain(const CutEdge_s *Edges, std::vector<int32_t> Chain, double StartMin,
                         const CutPolygonSink &Sink) {
  // With five points and s = 0 the quadrilateral takes 0, 1, 2, 3 and the rest is 3, 4, 0. With
  // six the rest is 3, 4, 5, 0. Both pieces share the line between points 0 and 3, so no gap opens
  // between them, and each round removes two points, so the loop ends.
  while (Chain.size() > 4) {
    const size_t k = Chain.size();
    size_t s = 0;
    // Only a squared length below StartMin moves the start; if there is none, the split begins at
    // the chain's first point. On equal lengths the earlier point wins.
    double least = StartMin;
    for (size_t p = 0; p < k; ++p) {
      const double len = EdgeLengthSquared(Edges[Chain[p]]);
      if (len < least) {
        least = len;
        s = p;
      }
    }
    const int32_t quad[4] = {Chain[s], Chain[(s + 1) % k], Chain[(s + 2) % k], Chain[(s + 3) % k]};
    if (!Sink(Edges, quad, 4))
      return false;
    std::vector<int32_t> rest;
    for (size_t p = 0; p < k - 2; ++p)
      rest.push_back(Chain[(s + 3 + p) % k]);
    Chain = std::move(rest);
  }
  return Sink(Edges, Chain.data(), int32_t(Chain.size()));
}

// Consumes the crossings it chains, since ChainBrickCutEdges clears their flags. Up to four points
// go to the sink as one polygon, more are split.
Boolean_t EmitChain(CutEdge_s *Edges, double StartMin, const CutPolygonSink &Sink) {
  int32_t order[MaxCutPoints];
  const int32_t k = ChainBrickCutEdges(Edges, order);
  if (k <= 4)
    return Sink(Edges, order, k);
  return EmitSplitChain(Edges, std::vector<int32_t>(order, order + k), StartMin, Sink);
}

// R is the number of crossed edges still flagged in Edges. Corners that are cut off go out first
// as triangles, and what is left is emitted as larger polygons. A false from the sink ends the
// cell at once.
Boolean_t CutBrickIso(CutEdge_s *Edges, int32_t R, const CutPolygonSink &Sink) {
  int32_t order[4];
  for (int32_t t = 0; t < 8; ++t) {
    // Corner 0 is tried for any R, later corners only while R is 3 or above 5, because four or
    // five crossings form one polygon with no corner cut off. With corners 0 and 6 cut off, R goes
    // from 6 to 3 to 0; with 7 crossings one triangle leaves 4 for the chain.
    if (t > 0 && !(R == 3 || R > 5))
      break;
    const int32_t *tri = BrickCornerTriangles[t];
    if (!MatchCutTriangle(tri[0], tri[1], tri[2], Edges, order))
      continue;
    if (!Sink(Edges, order, 3))
      return false;
    R -= 3;
  }
  if (R == 8) {
    int32_t second[4];
    Boolean_t first = MatchCutQuad(2, 6, 5, 0, Edges, order);
    if (first)
      MatchCutQuad(7, 10, 8, 4, Edges, second);
    else if ((first = MatchCutQuad(1, 6, 7, 3, Edges, order)))
      MatchCutQuad(5, 9, 11, 4, Edges, second);
    else {
      MatchCutQuad(1, 2, 9, 10, Edges, order);
      MatchCutQuad(0, 3, 11, 8, Edges, second);
    }
    return Sink(Edges, order, 4) && Sink(Edges, second, 4);
  }
  if (R < 4)
    return true;
  return EmitChain(Edges, 1e150, Sink);
}

// Unlike CutBrickIso this does not look for corner triangles among more than three crossings: it
// follows one chain from the first crossed edge, and crossings the chain does not reach give no
// polygon.
Boolean_t CutBrickSlice(CutEdge_s *Edges, int32_t R, const CutPolygonSink &Sink) {
  if (R == 3) {
    int32_t order[3];
    for (const auto &tri : BrickCornerTriangles)
      if (MatchCutTriangle(tri[0], tri[1], tri[2], Edges, order))
        return Sink(Edges, order, 3);
    return true;
  }
  if (R < 3)
    return true;
  return EmitChain(Edges, 1e30, Sink);
}

// A point of an edge of the current zone in drawing units.
void EdgePointToDrawing(const CutEdge_s &E, double *DX, double *DY) {
  auto along = [&](const FieldData_s *A) {
    const double a = Coord(A, E.Node1);
    return a + (Coord(A, E.Node2) - a) * E.T;
  };
  PlotPointToDrawing(along(CurX), along(CurY), false, DX, DY);
}

ColorIndex_t BasicOf(int32_t Color) {
  return static_cast<ColorIndex_t>(BasicColorBase + Color);
}

// The corners' X and Y bounding rectangle overlaps the frame's 3D view
// window.
Boolean_t CellInViewWindow(const int32_t *Corners, int32_t Count) {
  const FieldValueReader xs(CurX), ys(CurY);
  // The inverted start values make the first corner set both limits. A rectangle that only touches
  // the window counts as overlapping.
  double x0 = 1e300, x1 = -1e300, y0 = 1e300, y1 = -1e300;
  for (int32_t c = 0; c < Count; ++c) {
    const double x = xs(Corners[c]), y = ys(Corners[c]);
    x0 = std::min(x0, x), x1 = std::max(x1, x);
    y0 = std::min(y0, y), y1 = std::max(y1, y);
  }
  const GlobalThreeD_s &v = CurFrame->GlobalThreeD;
  return x0 <= v.TransformMax.X && x1 >= v.TransformMin.X && y0 <= v.TransformMax.Y &&
         y1 >= v.TransformMin.Y;
}

// How one cell's polygons are drawn. IsoCutCell replaces Outline per level when the lines take the
// band's colour.
struct IsoDraw_s {
  Boolean_t Fill;
  ColorIndex_t Outline;
  Boolean_t DrawLines;
};

Boolean_t DrawIsoPolygon(const CutEdge_s *Edges, const int32_t *Order, int32_t NumPoints,
                         const IsoDraw_s &D, ColorIndex_t Band) {
  // Too few points to enclose an area: skipped as a success, so the cell's remaining polygons are
  // still drawn.
  if (NumPoints < 3)
    return true;
  double x0 = 0, y0 = 0;
  GrBeginPolygon();
  for (int32_t p = 0; p < NumPoints; ++p) {
    double x, y;
    EdgePointToDrawing(Edges[Order[p]], &x, &y);
    if (p == 0)
      x0 = x, y0 = y;
    GrAddPolygonPoint(x, y);
  }
  // Repeats the first point to close the outline.
  GrAddPolygonPoint(x0, y0);
  // Zones carry no flood fill pattern: solid.
  FinishCutPolygon(false, NoColor_C, D.Fill, Band, D.DrawLines, D.Outline, 0);
  return true;
}

} // namespace

// Returns the number of corners filled in. For an ordered zone Cell is the node with the lowest
// indices, which must lie below the last index in each direction: with CurIMax 3 and CurIJMax 12,
// cell 0 has corners 0, 1, 4, 3, 12, 13, 16, 15.
int32_t CollectCellCorners(int32_t Cell, Boolean_t IsFE, int32_t Corners[8]) {
  if (IsFE && CurNodeMap) {
    const int32_t per = CurNodeMap->PtsPerElement;
    const int32_t count = per == 4 ? 4 : 8;
    // The node numbers lie directly behind the map's header, PtsPerElement for each element. The
    // product is taken in 64 bits so that a large zone does not overflow it.
    const int32_t *nodes = reinterpret_cast<const int32_t *>(CurNodeMap + 1) + int64_t(Cell) * per;
    for (int32_t c = 0; c < count; ++c)
      Corners[c] = nodes[std::min(c, per - 1)];
    // Four nodes are later cut as a tetrahedron, any other number as a brick. An element with
    // fewer than eight nodes repeats its last one; an edge between two copies has equal values and
    // is not crossed.
    return count;
  }
  const int32_t a = Cell, im = CurIMax, ij = CurIJMax;
  const int32_t corners[8] = {a,      a + 1,      a + 1 + im,      a + im,
                              a + ij, a + 1 + ij, a + 1 + im + ij, a + im + ij};
  std::copy(corners, corners + 8, Corners);
  return 8;
}

// Fills the first NumEdges entries of Edges and returns how many are crossed. NumEdges also
// selects the corner table, so Values and Corners must hold four or eight entries to match.
int32_t FindEdgeCrossings(double Level, double Epsilon, const double *Values,
                          const int32_t *Corners, CutEdge_s *Edges, int32_t NumEdges) {
  const int32_t(*table)[2] = NumEdges == TetraCutEdges ? TetraEdgeCorners : BrickEdgeCorners;
  int32_t count = 0;
  for (int32_t e = 0; e < NumEdges; ++e) {
    CutEdge_s &edge = Edges[e];
    const int32_t a = table[e][0], b = table[e][1];
    edge.Node1 = Corners[a];
    edge.Node2 = Corners[b];
    double va = Values[a], vb = Values[b];
    // A corner on the level counts as just above it. At level 5, values 5 and 7 give no crossing,
    // while 5 and 3 with epsilon 0.0002 cross at T of about 0.0001. Edges that meet at the corner
    // therefore agree about its side.
    if (va == Level)
      va += Epsilon;
    if (vb == Level)
      vb += Epsilon;
    edge.Crossed = va != vb && std::min(va, vb) <= Level && Level <= std::max(va, vb);
    // At level 5, values 3 and 7 give T = 0.5. The test for unequal values above keeps the divisor
    // from being zero.
    edge.T = edge.Crossed ? (Level - va) / (vb - va) : 0.0;
    count += edge.Crossed;
  }
  return count;
}

// Puts the three or four crossings in order round the cut polygon and clears their flags. With
// corners 0 and 1 above the level and 2 and 3 below, edges 1 to 4 are crossed and the order is 4,
// 2, 1, 3: each step crosses one face, so the sides do not intersect.
int32_t OrderTetraCutEdges(CutEdge_s *Edges, int32_t *Order) {
  int32_t current = -1;
  for (int32_t e = TetraCutEdges - 1; e >= 0 && current < 0; --e)
    if (Edges[e].Crossed)
      current = e;
  int32_t count = 0;
  while (current >= 0 && count < 4) {
    Order[count++] = current;
    Edges[current].Crossed = 0;
    int32_t next = -1;
    for (int32_t n : TetraNeighbours[current])
      if (Edges[n].Crossed) {
        next = n;
        break;
      }
    current = next;
  }
  return count;
}

// Walks from crossing to crossing over shared faces until no flagged edge is found, clearing flags
// on the way. With corners 0 and 1 above the level the order is 1, 3, 4, 5. Crossings on a
// separate loop keep their flags.
int32_t ChainBrickCutEdges(CutEdge_s *Edges, int32_t *Order) {
  int32_t current = -1;
  for (int32_t e = 0; e < BrickCutEdges && current < 0; ++e)
    if (Edges[e].Crossed)
      current = e;
  int32_t count = 0, arrival = -1;
  while (current >= 0 && count < MaxCutPoints) {
    Order[count++] = current;
    Edges[current].Crossed = 0;
    const EdgeFaces_s &f = BrickEdgeFaces[current];
    int32_t next = -1;
    for (int32_t side = 0; side < 2 && next < 0; ++side) {
      // The face just crossed is not searched again, so the chain leaves an edge through its other
      // face instead of turning back.
      if (f.Face[side] == arrival)
        continue;
      for (int32_t other : f.Others[side])
        if (Edges[other].Crossed) {
          next = other;
          arrival = f.Face[side];
          break;
        }
    }
    current = next;
  }
  return count;
}

// All or nothing: unless all three edges are crossed, neither the flags nor Order change. On a
// match the flags are cleared, so no later polygon uses these crossings again.
Boolean_t MatchCutTriangle(int32_t E1, int32_t E2, int32_t E3, CutEdge_s *Edges, int32_t *Order) {
  if (!Edges[E1].Crossed || !Edges[E2].Crossed || !Edges[E3].Crossed)
    return false;
  Order[0] = E1, Order[1] = E2, Order[2] = E3;
  Edges[E1].Crossed = Edges[E2].Crossed = Edges[E3].Crossed = 0;
  return true;
}

Boolean_t MatchCutQuad(int32_t E1, int32_t E2, int32_t E3, int32_t E4, CutEdge_s *Edges,
                       int32_t *Order) {
  // E4 is tested before the triangle match because that match clears flags; in the other order a
  // failure would lose three crossings.
  if (!Edges[E4].Crossed || !MatchCutTriangle(E1, E2, E3, Edges, Order))
    return false;
  Order[3] = E4;
  Edges[E4].Crossed = 0;
  return true;
}

// Passes the polygons of one level through one cell to Sink and returns false only when Sink did.
// The edges live on this stack frame, so a sink must copy what it wants to keep. Rule has no
// effect on a four-corner cell.
Boolean_t CutCellAtLevel(const int32_t *Corners, int32_t NumCorners, const double *Values,
                         double Level, double Epsilon, CutRule_e Rule, const CutPolygonSink &Sink) {
  CutEdge_s edges[BrickCutEdges];
  if (NumCorners == 4) {
    if (FindEdgeCrossings(Level, Epsilon, Values, Corners, edges, TetraCutEdges) == 0)
      return true;
    int32_t order[4];
    const int32_t n = OrderTetraCutEdges(edges, order);
    return Sink(edges, order, n);
  }
  const int32_t r = FindEdgeCrossings(Level, Epsilon, Values, Corners, edges, BrickCutEdges);
  return Rule == CutRule_Slice ? CutBrickSlice(edges, r, Sink) : CutBrickIso(edges, r, Sink);
}

// An empty writer switches back to direct drawing.
void SetIsoPolygonWriter(IsoPolygonWriter W) {
  Writer() = std::move(W);
}

Boolean_t IsoSurfacesToScratch() {
  return static_cast<bool>(Writer());
}

namespace {

// The levels of the current frame as the cutter reads them: the level
// count and the stored levels can disagree after a failed edit; only levels
// that exist are read.
int32_t IsoLevelCount() {
  return std::min<int32_t>(CurFrame->GlobalContour.NumLevels,
                           int32_t(CurFrame->LevelValues.size()));
}

// The values at a cell's corners, their range, and the first level that
// cuts the cell (Levels when none does; the cheap tests first, every test
// only skips the cell).
struct CellValues_s {
  int32_t Count = 0;
  int32_t Corners[8];
  double Values[8];
  double Lo = 0, Hi = 0;
};

// A value that is not a number at the first corner stays in Lo and Hi, so no level cuts the cell;
// at a later corner it leaves the range as it is. The result thus depends on corner order, which
// MarkIsoCutCells allows for.
void ReadCellValues(const FieldValueReader &Contour, int32_t Cell, Boolean_t IsFE,
                    CellValues_s &C) {
  C.Count = CollectCellCorners(Cell, IsFE, C.Corners);
  const float *floats = Contour.Floats();
  for (int32_t c = 0; c < C.Count; ++c) {
    const double v = floats ? floats[C.Corners[c]] : Contour(C.Corners[c]);
    C.Values[c] = v;
    C.Lo = c == 0 ? v : std::min(C.Lo, v);
    C.Hi = c == 0 ? v : std::max(C.Hi, v);
  }
}

// True when the level lies in the cell's range and, with the cut-off included, also in RangeMin to
// RangeMax; both ends count in both tests.
Boolean_t LevelCuts(double Lo, double Hi, double Level) {
  const auto &cut = CurFrame->GlobalContour.FloodCutoff;
  return Lo <= Level && Level <= Hi &&
         !(cut.Include && !(cut.RangeMin <= Level && Level <= cut.RangeMax));
}

int32_t FirstCuttingLevel(double Lo, double Hi, int32_t Levels) {
  const std::vector<double> &L = CurFrame->LevelValues;
  const auto &cut = CurFrame->GlobalContour.FloodCutoff;
  // Takes the first and last levels as the lowest and highest, so LevelValues must be ascending.
  // Levels must be at least 1 here; both callers return earlier otherwise.
  if (!(Lo <= L[size_t(Levels - 1)] && Hi >= L[0]))
    return Levels;
  if (cut.Include && !(Hi >= cut.RangeMin && Lo <= cut.RangeMax))
    return Levels;
  int32_t first = 0;
  while (first < Levels && !LevelCuts(Lo, Hi, L[size_t(first)]))
    ++first;
  return first;
}

} // namespace

// One mark per element or, in an ordered zone, per node as a cell's base; 0 means that IsoCutCell
// would find no level for the cell. Marks start at 1 so that whatever is not examined stays
// marked, as when there are no levels.
std::vector<uint8_t> MarkIsoCutCells(Boolean_t IsFE) {
  const int32_t levels = CurFrame && CurContourVar ? IsoLevelCount() : 0;
  std::vector<uint8_t> marks(size_t(IsFE && CurNodeMap ? CurJMax : CurNumPoints), 1);
  if (levels <= 0)
    return marks;
  const FieldValueReader contour(CurContourVar);
  CellValues_s c;
  auto mark = [&](int32_t Cell) {
    ReadCellValues(contour, Cell, IsFE, c);
    marks[size_t(Cell)] = FirstCuttingLevel(c.Lo, c.Hi, levels) < levels;
  };
  if (IsFE && CurNodeMap) {
    for (int32_t e = 0; e < CurJMax; ++e)
      mark(e);
    return marks;
  }
  // Ordered cells lie below the last index in each direction; other base
  // nodes stay marked. A cell that no level within the flood cut-off lies
  // in the range of is cut by none.
  const float *floats = contour.Floats();
  const auto &cut = CurFrame->GlobalContour.FloodCutoff;
  std::vector<double> eligible;
  for (int32_t i = 0; i < levels; ++i) {
    const double level = CurFrame->LevelValues[size_t(i)];
    if (!(cut.Include && !(cut.RangeMin <= level && level <= cut.RangeMax)))
      eligible.push_back(level);
  }
  // The binary search below needs ascending order.
  std::sort(eligible.begin(), eligible.end());
  auto anyIn = [&](double Lo, double Hi) {
    // Finds the first level not below Lo and checks it against Hi. With levels 2, 4 and 6, a range
    // of 4.5 to 5.5 finds 6 and fails, while 3 to 4 finds 4 and passes.
    const auto at = std::lower_bound(eligible.begin(), eligible.end(), Lo);
    return at != eligible.end() && *at <= Hi;
  };
  const int32_t im = CurIMax, ij = CurIJMax;
  for (int32_t k = 0; k + 1 < CurKMax; ++k)
    for (int32_t j = 0; j + 1 < CurJMax; ++j)
      for (int32_t i = 0; i + 1 < CurIMax; ++i) {
        const int32_t a = i + j * im + k * ij;
        if (!floats) {
          mark(a);
          continue;
        }
        // The eight corners straight from the array; without a value that
        // is not a number the range does not depend on their order.
        const float *p = floats + a;
        const float v[8] = {p[0],  p[1],      p[1 + im],      p[im],
                            p[ij], p[1 + ij], p[1 + im + ij], p[im + ij]};
        float lo = v[0], hi = v[0];
        int notNumber = 0;
        for (float x : v) {
          lo = std::min(lo, x), hi = std::max(hi, x);
          // Only a value that is not a number differs from itself. Such a cell is marked whatever
          // its range, and IsoCutCell then decides with its own corner order.
          notNumber |= x != x;
        }
        marks[size_t(a)] = notNumber || anyIn(lo, hi);
      }
  return marks;
}

// Cuts one cell of the current zone at each level in its range and draws the polygons or hands
// them to the writer. Nothing to draw is a success; false means that the writer refused a polygon
// and the caller should stop.
Boolean_t IsoCutCell(int32_t Cell, int32_t Zone, Boolean_t IsFE, Boolean_t Fill, int16_t LineColor,
                     Boolean_t DrawLines) {
  if (!CurFrame || !CurContourVar)
    return true;
  const int32_t levels = IsoLevelCount();
  if (levels <= 0)
    return true;
  const std::vector<double> &L = CurFrame->LevelValues;
  IsoDraw_s draw{Fill, BasicOf(LineColor), DrawLines};
  CellValues_s c;
  ReadCellValues(FieldValueReader(CurContourVar), Cell, IsFE, c);
  const int32_t first = FirstCuttingLevel(c.Lo, c.Hi, levels);
  if (first == levels)
    return true;
  const int32_t count = c.Count;
  const int32_t *corners = c.Corners;
  const double *values = c.Values;
  const double lo = c.Lo, hi = c.Hi;
  // A view still waiting for its fit (a frame never drawn, as in batch
  // mode) will show all the data: its window says nothing yet.
  if (!CurFrame->Marks.ThreeDViewFitNeeded && !CellInViewWindow(corners, count))
    return true;
  // The nudge is a ten-thousandth of the cell's range: values from 10 to 30 give 0.002. The floor
  // keeps it above zero in a cell of nearly constant value.
  const double epsilon = hi - lo < 1e-50 ? 1e-50 : (hi - lo) * 0.0001;
  const Boolean_t toScratch = IsoSurfacesToScratch();
  for (int32_t i = first; i < levels; ++i) {
    if (!LevelCuts(lo, hi, L[size_t(i)]))
      continue;
    const double level = L[size_t(i)];
    const ColorIndex_t band = GetContourBandColor(int16_t(i));
    if (band == NoColor_C)
      continue;
    // 255 stands for lines in the band's own colour, so the outline is set afresh for each level.
    // The drawing sink holds draw by reference and sees the change.
    if (LineColor == 255)
      draw.Outline = band;
    // Line colour and style matter only for direct drawing; the writer gets the level index and
    // zone with each polygon instead.
    if (!toScratch && DrawLines)
      SetContourLineColorAndStyle(draw.Outline, level, i);
    CutPolygonSink sink;
    if (toScratch)
      sink = [&](const CutEdge_s *E, const int32_t *O, int32_t N) {
        return Writer()(E, O, i, Zone, N);
      };
    else
      sink = [&](const CutEdge_s *E, const int32_t *O, int32_t N) {
        return DrawIsoPolygon(E, O, N, draw, band);
      };
    if (!CutCellAtLevel(corners, count, values, level, epsilon, CutRule_IsoSurface, sink))
      return false;
  }
  return true;
}

// Ends the polygon that the caller has begun and filled with points, in one or two passes. The
// fill pattern is set back to 0 after use, so that later polygons are filled solid.
void FinishCutPolygon(Boolean_t FloodFlag, ColorIndex_t FloodColor, Boolean_t FillFlag,
                      ColorIndex_t FillColor, Boolean_t Outline, ColorIndex_t OutlineColor,
                      int32_t Pattern) {
  // GrEndPolygon consumes the polygon; the points are kept for a second
  // pass.
  std::vector<std::pair<double, double>> points;
  // A second pass is needed for the outline of a patterned fill, or for a flood colour laid over
  // the base polygon. The points must be copied before the first GrEndPolygon.
  const Boolean_t secondPass =
      (FillFlag && !FloodFlag && Pattern != 0 && Outline) || (FloodFlag && FloodColor != NoColor_C);
  if (secondPass)
    for (int32_t p = 0, n = GrPolygonPointCount(); p < n; ++p) {
      double x, y;
      if (GrGetPolygonPoint(p, &x, &y))
        points.emplace_back(x, y);
    }
  auto again = [&] {
    GrBeginPolygon();
    for (const auto &[x, y] : points)
      GrAddPolygonPoint(x, y);
  };
  if (FillFlag && !FloodFlag && Pattern != 0) {
    GrSetFillPattern(Pattern);
    GrEndPolygon(true, FillColor, false, OutlineColor, false);
    GrSetFillPattern(0);
    if (Outline) {
      again();
      GrEndPolygon(false, FillColor, true, OutlineColor, false);
    }
    return;
  }
  GrEndPolygon(FillFlag, FillColor, Outline, OutlineColor,
               FillFlag && Outline && FillColor == OutlineColor);
  if (!FloodFlag || FloodColor == NoColor_C)
    return;
  // The flood goes over the finished base polygon, without an outline of its own.
  again();
  GrSetFillPattern(Pattern);
  GrEndPolygon(true, FloodColor, false, FloodColor, false);
  GrSetFillPattern(0);
}

namespace {

void OutlineLine(const std::vector<int32_t> &Nodes) {
  for (size_t n = 0; n < Nodes.size(); ++n) {
    double dx, dy;
    PlotPointToDrawing(Coord(CurX, Nodes[n]), Coord(CurY, Nodes[n]), false, &dx, &dy);
    if (n == 0)
      GrMoveTo(dx, dy);
    else
      GrLineTo(dx, dy);
  }
}

// The twelve edges of an ordered zone's index box, as lines of nodes.
void OutlineOrderedZone() {
  const int32_t dims[3] = {CurIMax, CurJMax, CurKMax};
  const int32_t strides[3] = {1, CurIMax, CurIJMax};
  for (int32_t axis = 0; axis < 3; ++axis) {
    const int32_t u = (axis + 1) % 3, v = (axis + 2) % 3;
    for (int32_t a : {0, dims[u] - 1})
      for (int32_t b : {0, dims[v] - 1}) {
        std::vector<int32_t> line;
        for (int32_t n = 0; n < dims[axis]; ++n)
          line.push_back(n * strides[axis] + a * strides[u] + b * strides[v]);
        OutlineLine(line);
      }
  }
}

// Joins each element's nodes in stored order and returns to the first. Needs CurNodeMap and at
// least one node per element.
void OutlineFEZone() {
  const int32_t per = CurNodeMap->PtsPerElement;
  const int32_t *nodes = reinterpret_cast<const int32_t *>(CurNodeMap + 1);
  for (int32_t e = 0; e < CurJMax; ++e) {
    std::vector<int32_t> line(nodes + int64_t(e) * per, nodes + int64_t(e + 1) * per);
    line.push_back(line.front());
    OutlineLine(line);
  }
}

} // namespace

// With Flag true the outlines are drawn in a colour that contrasts with the background; with false
// the same lines are drawn in the background colour, which paints over an earlier preview.
void DrawZoneOutlinesForPreview(Boolean_t Flag) {
  if (!CurFrame || !CurFrame->DataSet || !CurFrame->ActiveFieldZones)
    return;
  const int16_t basic =
      Flag ? ContrastBasicColor(PlotBackgroundBasicColor()) : PlotBackgroundBasicColor();
  GrSetColor(BasicOf(basic), basic, false);
  GrSetLineStyle(0.0, LinePattern_Dotted, 0.0, 0, 0);
  for (int32_t zone = 0; zone < CurFrame->DataSet->NumZones; ++zone) {
    if (!InSet(CurFrame->ActiveFieldZones, zone) || !IsZoneEnabled(CurFrame->DataSet, zone))
      continue;
    // Makes this zone current; the outline functions and the test below read CurX, CurY,
    // CurNodeMap and the dimensions, so this must come first.
    SetupCurZone(CurFrame, zone, true);
    if (!CurX || !CurY)
      continue;
    if (CurNodeMap)
      OutlineFEZone();
    else
      OutlineOrderedZone();
  }
  // Back to solid lines, so that the dotted style does not carry over into later drawing.
  GrSetLineStyle(0.0, LinePattern_Solid, 0.0, 0, 0);
}
