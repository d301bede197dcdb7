// Contour flooding: each cell split into band polygons between the flood
// band floors (see ContourDraw.h).
#include "engine/render/ContourCells.h"
#include "engine/render/ContourDraw.h"

#include "engine/base/ErrorReport.h"
#include "engine/base/Set.h"
#include "engine/data/Blanking.h"
#include "engine/data/FieldView.h"
#include "engine/data/IndexRange.h"
#include "engine/data/Lock.h"
#include "engine/data/PlotClip.h"
#include "engine/frame/Transform.h"
#include "engine/framecore/FrameCore.h"
#include "engine/graphics/ColorTables.h"
#include "engine/graphics/GraphicsLayer.h"
#include "engine/graphics/GraphicsServices.h"
#include "engine/render/ColorMaps.h"
#include "engine/render/ContourLevels.h"
#include "engine/render/ContourLineBasics.h"
#include "engine/render/IsoCut.h"
#include "engine/render/PlotColors.h"
#include "engine/render/PlotDrawServices.h"
#include "engine/render/PlotDrawing.h"
#include "engine/render/PolylineClip.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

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
//
// Most cells of a plane lie wholly in one band, next to cells of the same
// band. Such a stretch of whole cells is kept as one strip (its lower
// corners forward, its upper corners back) and added as one piece when it
// ends: the outline the splices would make of its cells, with the nodes
// in the order they would take, so what is drawn does not change.
class FloodRowMerger {
public:
  // The pieces added next belong to cell U of the row.
  void BeginCell(int32_t U) { Cell = U; }
  // A piece: its points and for each the mask of the cell sides it lies on.
  void Add(const double *X, const double *Y, const uint8_t *Sides, int32_t Count, int32_t Band,
           ColorIndex_t Color);
  // A whole cell of one band: its corners c0 .. c3.
  void AddWholeCell(const double *X, const double *Y, int32_t Band, ColorIndex_t Color);
  // Whole cells First .. Last of one band, each with four distinct corners:
  // corners c0 and c1 of cell First + i are Lower[i] and Lower[i + 1], c3
  // and c2 are Upper[i] and Upper[i + 1].
  void AddStrip(const MergePoint_s *Lower, const MergePoint_s *Upper, int32_t First, int32_t Last,
                int32_t Band, ColorIndex_t Color);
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
    std::vector<Node_s> Nodes;  // the pieces' points, one piece after another
    std::vector<int32_t> Ends;  // where each piece ends in Nodes
    std::vector<int32_t> Cells; // the whole cells of each piece that is a strip, else 0
    std::vector<OpenSide_s> Open;
  };
  // Whole cells of one band, each next to the one before.
  struct Strip_s {
    int32_t Band = 0, First = 0, Last = -1;
    ColorIndex_t Color = NoColor_C;
    std::vector<MergePoint_s> Lower, Upper; // c0 of each cell and c1 of the last; c3 and c2
  };
  Group_s &GroupOf(int32_t Band, ColorIndex_t Color);
  // A piece of cell Of (a whole cell that was a strip's only one when Of
  // is not the cell being added).
  void AddPiece(const double *X, const double *Y, const uint8_t *Sides, int32_t Count, int32_t Band,
                ColorIndex_t Color, int32_t Of);
  void EndStrip();
  void AddStripPiece(const MergePoint_s *Lower, const MergePoint_s *Upper, int32_t First,
                     int32_t Last, int32_t Band, ColorIndex_t Color);
  void Join(Group_s &G, int32_t From, int32_t To);
  Boolean_t Outline(const Group_s &G);
  void DrawLoops(const Group_s &G);
  void DrawPieces(const Group_s &G);

  std::vector<Group_s> Groups;
  size_t Used = 0;
  int32_t Cell = 0;
  Strip_s Strip;
  // Scratch: the points of the loops and where each ends, the visited nodes.
  std::vector<MergePoint_s> Loops;
  std::vector<int32_t> LoopEnds;
  std::vector<uint8_t> Seen;
  std::vector<uint8_t> PieceSides;
};

FloodRowMerger::Group_s &FloodRowMerger::GroupOf(int32_t Band, ColorIndex_t Color) {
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
    Groups[g].Cells.clear();
    Groups[g].Open.clear();
    ++Used;
  }
  return Groups[g];
}

void FloodRowMerger::Add(const double *X, const double *Y, const uint8_t *Sides, int32_t Count,
                         int32_t Band, ColorIndex_t Color) {
  EndStrip();
  AddPiece(X, Y, Sides, Count, Band, Color, Cell);
}

void FloodRowMerger::AddWholeCell(const double *X, const double *Y, int32_t Band,
                                  ColorIndex_t Color) {
  if (Color == NoColor_C) {
    EndStrip();
    return;
  }
  MergePoint_s c[4];
  for (int32_t i = 0; i < 4; ++i)
    c[i] = {X[i] + 0.0, Y[i] + 0.0};
  // A cell with a repeated corner (or one not a number) is spliced as it
  // comes: its sides may not meet its neighbours'.
  for (int32_t i = 0; i < 4; ++i)
    if (c[i] == c[(i + 1) % 4] || !(c[i] == c[i])) {
      Add(X, Y, CornerSides, 4, Band, Color);
      return;
    }
  if (Strip.Last == Cell - 1 && Strip.Band == Band && Strip.Last >= Strip.First) {
    Strip.Lower.push_back(c[1]);
    Strip.Upper.push_back(c[2]);
    Strip.Last = Cell;
    return;
  }
  EndStrip();
  Strip.Band = Band;
  Strip.Color = Color;
  Strip.First = Strip.Last = Cell;
  Strip.Lower.assign({c[0], c[1]});
  Strip.Upper.assign({c[3], c[2]});
}

void FloodRowMerger::EndStrip() {
  if (Strip.Last < Strip.First)
    return;
  AddStripPiece(Strip.Lower.data(), Strip.Upper.data(), Strip.First, Strip.Last, Strip.Band,
                Strip.Color);
  Strip.Last = Strip.First - 1;
}

void FloodRowMerger::AddStrip(const MergePoint_s *Lower, const MergePoint_s *Upper, int32_t First,
                              int32_t Last, int32_t Band, ColorIndex_t Color) {
  EndStrip();
  if (Color != NoColor_C)
    AddStripPiece(Lower, Upper, First, Last, Band, Color);
}

// Adds a strip as one piece: the lower corners forward, then the upper
// ones back, as splicing its cells one by one would leave them. Its corners
// are distinct from their neighbours, its edges on cell sides are the one
// it shares with the cell after it (lower corner K to upper corner K) and
// the one it shares with the cell before it (upper corner 0 to lower 0).
void FloodRowMerger::AddStripPiece(const MergePoint_s *Lower, const MergePoint_s *Upper,
                                   int32_t First, int32_t Last, int32_t Band, ColorIndex_t Color) {
  const int32_t k = Last - First + 1; // cells
  if (k == 1) {
    // One cell: as the corners come.
    const double x[4] = {Lower[0].X, Lower[1].X, Upper[1].X, Upper[0].X};
    const double y[4] = {Lower[0].Y, Lower[1].Y, Upper[1].Y, Upper[0].Y};
    AddPiece(x, y, CornerSides, 4, Band, Color, First);
    return;
  }
  Group_s &group = GroupOf(Band, Color);
  const int32_t start = int32_t(group.Nodes.size());
  group.Nodes.resize(size_t(start) + 2 * size_t(k) + 2);
  Node_s *n = group.Nodes.data() + start;
  for (int32_t i = 0; i <= k; ++i) {
    n[i] = {Lower[i], start + i + 1};
    n[2 * k + 1 - i] = {Upper[i], start + 2 * k + 2 - i};
  }
  const int32_t end = start + 2 * k + 2;
  group.Nodes.back().Next = start;
  group.Ends.push_back(end);
  group.Cells.push_back(k);
  group.Open.push_back({start + k, Last});
  Join(group, end - 1, First - 1);
}

void FloodRowMerger::AddPiece(const double *X, const double *Y, const uint8_t *Sides, int32_t Count,
                              int32_t Band, ColorIndex_t Color, int32_t Of) {
  if (Count < 3 || Color == NoColor_C)
    return;
  Group_s &group = GroupOf(Band, Color);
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
  group.Cells.push_back(0);
  // An edge lies on a side when both its ends do.
  for (int32_t i = start; i < end; ++i) {
    if (group.Nodes[size_t(i)].Next < 0)
      continue;
    const uint8_t sides =
        PieceSides[size_t(i - start)] & PieceSides[size_t((i + 1 < end ? i + 1 : start) - start)];
    if (sides & PreviousCellSide)
      Join(group, i, Of - 1);
    if (sides & NextCellSide)
      group.Open.push_back({i, Of});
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
  EndStrip();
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

// Each piece as it was added; a strip of K cells is drawn as its cells,
// corners c0 .. c3 of cell i being lower i and i + 1, upper i + 1 and i.
void FloodRowMerger::DrawPieces(const Group_s &G) {
  std::vector<double> x, y;
  int32_t start = 0;
  for (size_t p = 0; p < G.Ends.size(); ++p) {
    const int32_t end = G.Ends[p], k = G.Cells[p];
    auto take = [&](int32_t N) {
      x.push_back(G.Nodes[size_t(N)].P.X), y.push_back(G.Nodes[size_t(N)].P.Y);
    };
    x.clear(), y.clear();
    for (int32_t i = start; i < end && k == 0; ++i)
      take(i);
    if (k == 0)
      FillPolygon(x.data(), y.data(), end - start, G.Color);
    for (int32_t i = 0; i < k; ++i) {
      x.clear(), y.clear();
      for (int32_t n : {start + i, start + i + 1, start + 2 * k - i, start + 2 * k + 1 - i})
        take(n);
      FillPolygon(x.data(), y.data(), 4, G.Color);
    }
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
  LoopEnds.clear();
  Seen.assign(G.Nodes.size(), 0);
  if (Loops.size() < G.Nodes.size())
    Loops.resize(G.Nodes.size());
  const Node_s *nodes = G.Nodes.data();
  MergePoint_s *loops = Loops.data();
  size_t top = 0; // points kept so far
  const size_t maxPoints = size_t(std::max<int32_t>(PolylineScratchSize - 1, 3));
  for (size_t first = 0; first < G.Nodes.size(); ++first) {
    if (Seen[first] || nodes[first].Next < 0)
      continue;
    const size_t loopStart = top;
    for (size_t i = first; !Seen[i]; i = size_t(nodes[i].Next)) {
      if (nodes[i].Next < 0)
        return false;
      Seen[i] = 1;
      const MergePoint_s &p = nodes[i].P;
      while (top - loopStart >= 2 && OnStraightRun(loops[top - 2], loops[top - 1], p))
        --top;
      loops[top++] = p;
    }
    // The loop's first points may lie on the run that ends it.
    for (Boolean_t dropped = true; dropped && top - loopStart > 3;) {
      dropped = false;
      if (OnStraightRun(loops[top - 2], loops[top - 1], loops[loopStart])) {
        --top;
        dropped = true;
      } else if (OnStraightRun(loops[top - 1], loops[loopStart], loops[loopStart + 1])) {
        std::copy(loops + loopStart + 1, loops + top, loops + loopStart);
        --top;
        dropped = true;
      }
    }
    if (top - loopStart > maxPoints)
      return false;
    LoopEnds.push_back(int32_t(top));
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
  if (F.Merger)
    F.Merger->AddWholeCell(C.DX, C.DY, Band, BandColor(F, Band));
  else
    FillPolygon(C.DX, C.DY, 4, BandColor(F, Band));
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

// A cell cut at one level: each corner's value (raised by the nudge when
// it equals the level) and side, and on each edge j (corner j to j + 1)
// whether the level crosses it, where (T from corner j) and at which point.
// The point is computed from the edge's lower node, so that the cell
// across the edge finds the same point.
struct LevelCut_s {
  double Level;
  Boolean_t Above[4], Crossed[4];
  double T[4], X[4], Y[4];
};

void CutAtLevel(const FloodCell_s &C, double Level, LevelCut_s &Cut) {
  double raised[4];
  Cut.Level = Level;
  for (int32_t j = 0; j < 4; ++j) {
    raised[j] = Raised(C.V[j], Level, C.Nudge);
    Cut.Above[j] = raised[j] >= Level;
  }
  for (int32_t j = 0; j < 4; ++j) {
    const int32_t k = (j + 1) % 4;
    Cut.Crossed[j] = Cut.Above[j] != Cut.Above[k];
    if (!Cut.Crossed[j])
      continue;
    const double a = raised[j], b = raised[k];
    const double t = (Level - a) / (b - a);
    const int32_t p = C.N[k] < C.N[j] ? k : j, q = p == j ? k : j;
    const double s = p == j ? t : (Level - b) / (a - b);
    Cut.T[j] = t;
    Cut.X[j] = C.DX[p] + s * (C.DX[q] - C.DX[p]);
    Cut.Y[j] = C.DY[p] + s * (C.DY[q] - C.DY[p]);
  }
}

// The pieces of the band between the levels of Lower and Upper (none: no
// upper bound) of a cell: its boundary walked corner by corner with the
// crossings of both bounds, split at the upper crossings where the walk
// enters the band, so a saddle gives two pieces. Values along an edge are
// linear, so the band holds one stretch of each edge; Inserted points on
// that stretch are walked too.
void BandPieces(const FloodContext_s &F, const FloodCell_s &C, const LevelCut_s &Lower,
                const LevelCut_s *Upper, int32_t Band, ColorIndex_t Color,
                const std::vector<CellEdgePoint_s> *Inserted) {
  // Scratch kept from cell to cell (the engine draws on one thread).
  static std::vector<WalkPoint_s> walk;
  walk.clear();
  for (int32_t j = 0; j < 4; ++j) {
    const int32_t k = (j + 1) % 4;
    Boolean_t inside = Lower.Above[j] && !(Upper && Upper->Above[j]);
    double from = 0.0;
    if (inside)
      walk.push_back({C.DX[j], C.DY[j], false, false, CornerSides[j]});
    std::pair<double, WalkPoint_s> found[2];
    int32_t count = 0;
    if (Lower.Crossed[j])
      found[count++] = {Lower.T[j], {Lower.X[j], Lower.Y[j], false, false, uint8_t(1u << j)}};
    if (Upper && Upper->Crossed[j])
      found[count++] = {Upper->T[j],
                        {Upper->X[j], Upper->Y[j], true, !Upper->Above[k], uint8_t(1u << j)}};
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
  static std::vector<double> px, py;
  static std::vector<uint8_t> sides;
  px.resize(size_t(n) + 1), py.resize(size_t(n) + 1), sides.resize(size_t(n) + 1);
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

void FloodSplitCell(const FloodContext_s &F, const FloodCell_s &C, int32_t K0, double VMax,
                    FloodPointExchange_s *Exchange) {
  const std::vector<double> &breaks = FloodBandFloors;
  const std::vector<CellEdgePoint_s> *inserted =
      Exchange && Exchange->Insert ? Exchange->Inserted : nullptr;
  std::vector<CellEdgePoint_s> *collected =
      Exchange && Exchange->Collect ? Exchange->Collected : nullptr;
  // The upper cut of one band is the lower cut of the next.
  LevelCut_s cuts[2];
  int32_t lower = 0;
  CutAtLevel(C, K0 == 0 ? std::min(breaks[0], F.VarMin) : breaks[size_t(K0 - 1)], cuts[lower]);
  for (int32_t k = K0; k <= F.N && (k == K0 || breaks[size_t(k - 1)] <= VMax); ++k) {
    LevelCut_s *upper = k < F.N ? &cuts[1 - lower] : nullptr;
    if (upper)
      CutAtLevel(C, breaks[size_t(k)], *upper);
    if (collected && upper)
      for (int32_t j = 0; j < 4; ++j)
        if (upper->Crossed[j])
          collected->push_back({j, upper->T[j]});
    if (PassesAsLower(F, cuts[lower].Level))
      BandPieces(F, C, cuts[lower], upper, k - F.S, BandColor(F, k - F.S), inserted);
    lower = 1 - lower;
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

// The nodes of one row of an ordered plane, read once for the cells on
// both sides of it: where they lie and are drawn (-0.0 made 0.0, as the
// merger compares points), whether they lie within the clip limits, and
// how many floors lie at or below their value (-1 when it is not a
// number, or a point is not).
struct FloodRowNodes_s {
  std::vector<double> X, Y;
  std::vector<MergePoint_s> P;
  std::vector<int32_t> Floors;
  std::vector<uint8_t> Inside;
  void Read(const FloodContext_s &F, const Plane_s &Plane, int32_t V);
};

void FloodRowNodes_s::Read(const FloodContext_s &F, const Plane_s &Plane, int32_t V) {
  const size_t n = size_t(Plane.NU) + 1;
  X.resize(n), Y.resize(n), P.resize(n), Floors.resize(n), Inside.resize(n);
  const ClipLimits_s &c = ClipLimits;
  const double *floors = FloodBandFloors.data();
  const int32_t count = F.N;
  int32_t guess = 0;
  for (size_t u = 0; u < n; ++u) {
    const int32_t node = Plane.Node(int32_t(u), V);
    const double x = F.X(node), y = F.Y(node), v = F.V(node);
    X[u] = x, Y[u] = y;
    P[u] = {ToDrawing(x, F.XT) + 0.0, ToDrawing(y, F.YT) + 0.0};
    Inside[u] = x >= c.XMin && x <= c.XMax && y >= c.YMin && y <= c.YMax;
    if (!(v == v) || !(P[u] == P[u])) {
      Floors[u] = -1;
      continue;
    }
    // Neighbours mostly share a band: the last node's count first.
    if ((guess > 0 && !(floors[guess - 1] <= v)) || (guess < count && !(v < floors[guess])))
      guess = int32_t(std::upper_bound(floors, floors + count, v) - floors);
    Floors[u] = guess;
  }
}

// Whole cells of one band next to each other along a row, not yet added.
struct FloodRun_s {
  int32_t First = 0, Last = -1, Band = 0;
  ColorIndex_t Color = NoColor_C;
};

void EndRun(FloodRowMerger &Merger, FloodRun_s &Run, const FloodRowNodes_s &Lower,
            const FloodRowNodes_s &Upper) {
  if (Run.Last < Run.First)
    return;
  Merger.AddStrip(Lower.P.data() + Run.First, Upper.P.data() + Run.First, Run.First, Run.Last,
                  Run.Band, Run.Color);
  Run.Last = Run.First - 1;
}

// Cell U between rows Lower and Upper when its corners lie in one band,
// as FloodCell draws it without a cut-off: skipped outside the clip
// limits, else added to the run of whole cells (or alone when a corner
// repeats). FALSE when it must be split.
Boolean_t FloodWholeRowCell(const FloodContext_s &F, const FloodRowNodes_s &Lower,
                            const FloodRowNodes_s &Upper, int32_t U, FloodRun_s &Run) {
  const int32_t floors = Lower.Floors[size_t(U)];
  if (floors < 0 || floors != Lower.Floors[size_t(U) + 1] ||
      floors != Upper.Floors[size_t(U) + 1] || floors != Upper.Floors[size_t(U)])
    return false;
  FloodRowMerger &merger = *F.Merger;
  const size_t a = size_t(U), b = a + 1;
  const Boolean_t cornerInside =
      Lower.Inside[a] || Lower.Inside[b] || Upper.Inside[b] || Upper.Inside[a];
  const double x0 = Lower.X[a], y0 = Lower.Y[a];
  if (!cornerInside || (x0 == Lower.X[b] && x0 == Upper.X[b] && x0 == Upper.X[a] &&
                        y0 == Lower.Y[b] && y0 == Upper.Y[b] && y0 == Upper.Y[a])) {
    if (!CellIntersectsClipRect(x0, y0, Lower.X[b], Lower.Y[b], Upper.X[b], Upper.Y[b], Upper.X[a],
                                Upper.Y[a])) {
      EndRun(merger, Run, Lower, Upper);
      return true;
    }
  }
  // Below the first floor the band is 0; between floors k - 1 and k it is k
  // less the offset of the floor list.
  const int32_t band = floors == 0 ? 0 : floors - F.S;
  if (Run.Last == U - 1 && Run.Last >= Run.First && Run.Band == band) {
    if (!(Lower.P[b] == Upper.P[b]) && !(Lower.P[b] == Lower.P[a]) && !(Upper.P[b] == Upper.P[a])) {
      Run.Last = U;
      return true;
    }
  }
  EndRun(merger, Run, Lower, Upper);
  const ColorIndex_t color = BandColor(F, band);
  if (Lower.P[a] == Lower.P[b] || Lower.P[b] == Upper.P[b] || Upper.P[b] == Upper.P[a] ||
      Upper.P[a] == Lower.P[a]) {
    // A repeated corner: its sides may not meet its neighbours'.
    const double dx[4] = {Lower.P[a].X, Lower.P[b].X, Upper.P[b].X, Upper.P[a].X};
    const double dy[4] = {Lower.P[a].Y, Lower.P[b].Y, Upper.P[b].Y, Upper.P[a].Y};
    merger.AddWholeCell(dx, dy, band, color);
    return true;
  }
  Run = {U, U, band, color};
  return true;
}

// The cells of an ordered plane, row by row, each row drawn as the
// polygons its pieces merge into. Without a cut-off the cells that lie in
// one band are told by the rows' nodes, read once for two rows of cells.
void FloodOrderedPlane(FloodContext_s &F, int32_t Zone, int32_t PlaneKind, int32_t PlaneIndex) {
  FloodRowMerger merger;
  F.Merger = &merger;
  const Plane_s p = PlaneOf(PlaneKind == 8 ? 2 : PlaneKind, PlaneIndex);
  const Boolean_t byRows =
      (F.ContourType == ContourType_Flood || F.ContourType == ContourType_BothLinesAndFlood) &&
      F.N > 0 && !F.CutBelow && !F.CutAbove;
  const Boolean_t blanking = BlankingMayHide(false, Zone);
  FloodRowNodes_s rows[2];
  if (byRows && p.NV > 0)
    rows[0].Read(F, p, 0);
  for (int32_t v = 0; v < p.NV && !ContourDrawInterrupted(); ++v) {
    const FloodRowNodes_s &lower = rows[v % 2], &upper = rows[(v + 1) % 2];
    if (byRows)
      rows[(v + 1) % 2].Read(F, p, v + 1);
    FloodRun_s run;
    for (int32_t u = 0; u < p.NU; ++u) {
      int32_t nodes[4];
      CellCorners(p, u, v, nodes);
      merger.BeginCell(u);
      if (blanking && !PassesValueBlanking(PlaneKind, nodes[0], false, false, Zone))
        continue;
      if (byRows && FloodWholeRowCell(F, lower, upper, u, run))
        continue;
      if (byRows)
        EndRun(merger, run, lower, upper);
      FloodCell(F, nodes);
    }
    if (byRows)
      EndRun(merger, run, lower, upper);
    merger.Flush();
  }
}

} // namespace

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
      if (cell % ElementsPerInterruptCheck == 0 && ContourDrawInterrupted())
        break;
      if (!PassesValueBlanking(2, cell, true, false, Zone))
        continue;
      int32_t nodes[4];
      CornerNodes(true, 9, cell, nodes);
      FloodCell(f, nodes);
    }
  } else {
    FloodOrderedPlane(f, Zone, PlaneKind, PlaneIndex);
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
