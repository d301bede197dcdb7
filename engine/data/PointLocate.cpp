// Point location and interpolation (see PointLocate.h). The search runs in
// named steps: a local start around a given cell, then the 2D search over
// the zones' sub-blocks (highest zone first), or in 3D the surface search
// down the depth-sorted list or the volume search outward from the
// position's depth; then the nearest node or the interpolated values.
#include "engine/data/PointLocate.h"

#include "engine/base/ErrorReport.h"
#include "engine/data/Blanking.h"
#include "engine/data/CellGeometry.h"
#include "engine/data/DataSet.h"
#include "engine/data/FieldView.h"
#include "engine/data/FrameAccess.h"
#include "engine/data/IndexRange.h"
#include "engine/data/Lock.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <vector>

namespace {

// A cell found: its zone, cell number (base point or element), plane, and
// the nodes and weights of the triangle or tetrahedron that holds the point.
struct CellHit {
  int32_t Zone = -1;
  int32_t Cell = 0;
  int32_t Plane = Planes_K;
  Boolean_t IsFE = false;
  Boolean_t IsVolume = false;
  int32_t Nodes[4] = {0, 0, 0, 0};
  double Weights[4] = {0, 0, 0, 0};
};

struct Position {
  double X, Y, Z;
};

Point2_s CurXY(int32_t Node) {
  return {GetFieldDataValue(CurX, Node), GetFieldDataValue(CurY, Node)};
}

Vec3_s CurXYZ(int32_t Node) {
  return {GetFieldDataValue(CurX, Node), GetFieldDataValue(CurY, Node),
          GetFieldDataValue(CurZ, Node)};
}

// The two triangles of a face given its corner positions.
Boolean_t PointInFaceTriangles(double X, double Y, double TolX, double TolY, const Point2_s P[4],
                               double Weights[4]) {
  double w[3];
  if (PointInTriangle(X, Y, P[0], P[1], P[2], TolX, TolY, w)) {
    Weights[0] = w[0], Weights[1] = w[1], Weights[2] = w[2], Weights[3] = 0.0;
    return true;
  }
  if (PointInTriangle(X, Y, P[0], P[3], P[2], TolX, TolY, w)) {
    Weights[0] = w[0], Weights[1] = 0.0, Weights[2] = w[2], Weights[3] = w[1];
    return true;
  }
  return false;
}

// ---- Planes of a 2D search --------------------------------------------------------

// Cell ranges of one sub-block by direction.
struct BlockRanges {
  int32_t Start[3], End[3];
};

Boolean_t PlaneDirectionSpans(int32_t Direction) {
  const int32_t maxes[3] = {CurIMax, CurJMax, CurKMax};
  return maxes[(Direction + 1) % 3] > 1 && maxes[(Direction + 2) % 3] > 1;
}

// Searches the planes of direction D inside one sub-block of an ordered zone.
Boolean_t SearchBlockPlanes(const Frame_s *Frame, int32_t Zone, int32_t D, const BlockRanges &Block,
                            double X, double Y, CellHit *Hit) {
  if (!PlaneDirectionSpans(D))
    return false;
  const int32_t maxes[3] = {CurIMax, CurJMax, CurKMax};
  const int32_t steps[3] = {1, CurIMax, CurIJMax};
  int32_t blockEnd = Block.End[D];
  if (blockEnd == std::max(maxes[D] - 2, 0))
    blockEnd = maxes[D] - 1;
  IndexRange_t planes;
  if (!GetFinalIndexRange2(Frame, Zone, D, &planes))
    return false;
  // The two spanned directions, the higher one outer.
  const int32_t outer = D == 2 ? 1 : 2, inner = D == 0 ? 1 : 0;
  for (int32_t p : IndexSteps(planes)) {
    if (p < Block.Start[D] || p > blockEnd)
      continue;
    for (int32_t o = Block.Start[outer]; o <= Block.End[outer]; ++o)
      for (int32_t n = Block.Start[inner]; n <= Block.End[inner]; ++n) {
        const int32_t cell = p * steps[D] + o * steps[outer] + n * steps[inner];
        if (PointInCellFace(X, Y, 0.0, 0.0, false, cell, Zone, D, Hit->Nodes, Hit->Weights)) {
          Hit->Cell = cell;
          Hit->Plane = D;
          return true;
        }
      }
  }
  return false;
}

Boolean_t SearchFEElement(int32_t Element, int32_t Zone, double X, double Y, CellHit *Hit) {
  const Boolean_t volume =
      CurKMax == 8 || (CurKMax == 4 && CurNodeMap->ElementType == ZoneType_FETetra);
  const int32_t faces = volume ? (CurKMax == 8 ? 6 : 4) : 1;
  for (int32_t f = 0; f < faces; ++f) {
    const int32_t plane = volume ? f : Planes_Unused;
    if (PointInCellFace(X, Y, 0.0, 0.0, true, Element, Zone, plane, Hit->Nodes, Hit->Weights)) {
      Hit->Cell = Element;
      Hit->Plane = plane;
      return true;
    }
  }
  return false;
}

// ---- Bucket index of the cells of a 2D zone -----------------------------------------
//
// Scanning a sub-block tests a third of a zone's cells in each direction, so
// a probe of a large zone tests hundreds of thousands of cells. For an
// ordered zone of one K plane whose style draws K planes only, a bucket grid
// lists each cell in every bucket its bounding box touches, in the order the
// sub-block scan visits cells. The cells of the point's bucket are tested in
// that order against the same block bounds, so the first hit is the scan's
// first hit. The index is rebuilt when the zone's arrays, sizes or block
// extents change, or when the data set was marked stale; when it finds
// nothing the scan runs, so a stale index can never lose a cell.

// What a zone's index was built from: it stays valid while these hold.
struct IndexKey {
  const DataSet_s *DataSet = nullptr;
  const FieldData_s *X = nullptr, *Y = nullptr;
  int32_t IMax = 0, JMax = 0;
  double Bounds[4][MaxZoneBlocks] = {};
};

void TakeKey(IndexKey *Key, const DataSet_s *DataSet, int32_t Zone) {
  const ZoneBlockInfo_t &blocks = DataSet->ZoneBlocks[Zone];
  Key->DataSet = DataSet;
  Key->X = CurX, Key->Y = CurY, Key->IMax = CurIMax, Key->JMax = CurJMax;
  std::copy(std::begin(blocks.XMin), std::end(blocks.XMin), Key->Bounds[0]);
  std::copy(std::begin(blocks.XMax), std::end(blocks.XMax), Key->Bounds[1]);
  std::copy(std::begin(blocks.YMin), std::end(blocks.YMin), Key->Bounds[2]);
  std::copy(std::begin(blocks.YMax), std::end(blocks.YMax), Key->Bounds[3]);
}

Boolean_t KeyMatches(const IndexKey &Key, const DataSet_s *DataSet, int32_t Zone) {
  if (Key.DataSet != DataSet || Key.X != CurX || Key.Y != CurY || Key.IMax != CurIMax ||
      Key.JMax != CurJMax)
    return false;
  const ZoneBlockInfo_t &blocks = DataSet->ZoneBlocks[Zone];
  if (std::memcmp(blocks.XMin, Key.Bounds[0], sizeof blocks.XMin) == 0 &&
      std::memcmp(blocks.XMax, Key.Bounds[1], sizeof blocks.XMax) == 0 &&
      std::memcmp(blocks.YMin, Key.Bounds[2], sizeof blocks.YMin) == 0 &&
      std::memcmp(blocks.YMax, Key.Bounds[3], sizeof blocks.YMax) == 0)
    return true;
  return std::equal(std::begin(blocks.XMin), std::end(blocks.XMin), Key.Bounds[0]) &&
         std::equal(std::begin(blocks.XMax), std::end(blocks.XMax), Key.Bounds[1]) &&
         std::equal(std::begin(blocks.YMin), std::end(blocks.YMin), Key.Bounds[2]) &&
         std::equal(std::begin(blocks.YMax), std::end(blocks.YMax), Key.Bounds[3]);
}

struct CellBuckets {
  IndexKey Key;
  double X0 = 0, Y0 = 0, BucketW = 1, BucketH = 1;
  int32_t NX = 0, NY = 0;
  std::vector<int32_t> Start;  // NX * NY + 1 offsets into Cells
  std::vector<int32_t> Cells;  // base points, in scan order within a bucket
  std::vector<uint8_t> Blocks; // the sub-block of each entry of Cells
};

// Indexed zones of the last data set searched, by zone number.
std::vector<CellBuckets> BucketCache;

Boolean_t ZoneIsIndexable(int32_t Planes) {
  if (CurNodeMap || CurKMax != 1 || CurIMax < 2 || CurJMax < 2)
    return false;
  int32_t first = 0, last = -1, step = 1;
  SetupPlanesToUse(Planes, &first, &last, &step);
  return first == Planes_K && last == Planes_K;
}

// Calls Body(cell, block) for every cell in scan order.
template <class Fn>
void ForEachCellInScanOrder(const ZoneBlockInfo_t &Blocks, Fn Body) {
  for (int32_t b = 0; b < MaxZoneBlocks; ++b) {
    if (Blocks.IStart[b] == -1)
      continue;
    for (int32_t j = Blocks.JStart[b]; j <= Blocks.JEnd[b]; ++j)
      for (int32_t i = Blocks.IStart[b]; i <= Blocks.IEnd[b]; ++i)
        Body(i + j * CurIMax, b);
  }
}

// The buckets a cell's bounding box touches.
void CellBucketRange(const CellBuckets &B, int32_t Cell, int32_t *X0, int32_t *X1, int32_t *Y0,
                     int32_t *Y1) {
  const int32_t n[4] = {Cell, Cell + 1, Cell + 1 + CurIMax, Cell + CurIMax};
  double xLo = 1e300, xHi = -1e300, yLo = 1e300, yHi = -1e300;
  for (int32_t c : n) {
    const double x = GetFieldDataValue(CurX, c), y = GetFieldDataValue(CurY, c);
    xLo = std::min(xLo, x), xHi = std::max(xHi, x), yLo = std::min(yLo, y), yHi = std::max(yHi, y);
  }
  *X0 = std::clamp(int32_t((xLo - B.X0) / B.BucketW), 0, B.NX - 1);
  *X1 = std::clamp(int32_t((xHi - B.X0) / B.BucketW), 0, B.NX - 1);
  *Y0 = std::clamp(int32_t((yLo - B.Y0) / B.BucketH), 0, B.NY - 1);
  *Y1 = std::clamp(int32_t((yHi - B.Y0) / B.BucketH), 0, B.NY - 1);
}

Boolean_t BuildBuckets(CellBuckets &B, const DataSet_s *DataSet, int32_t Zone) {
  B = CellBuckets{};
  double xLo = 1e300, xHi = -1e300, yLo = 1e300, yHi = -1e300;
  for (int32_t n = 0; n < CurNumPoints; ++n) {
    const double x = GetFieldDataValue(CurX, n), y = GetFieldDataValue(CurY, n);
    xLo = std::min(xLo, x), xHi = std::max(xHi, x), yLo = std::min(yLo, y), yHi = std::max(yHi, y);
  }
  if (!(xHi >= xLo && yHi >= yLo) || !std::isfinite(xHi - xLo) || !std::isfinite(yHi - yLo))
    return false;
  B.NX = std::max(CurIMax / 2, 1);
  B.NY = std::max(CurJMax / 2, 1);
  B.X0 = xLo, B.Y0 = yLo;
  B.BucketW = xHi > xLo ? (xHi - xLo) / B.NX : 1.0;
  B.BucketH = yHi > yLo ? (yHi - yLo) / B.NY : 1.0;
  const ZoneBlockInfo_t &blocks = DataSet->ZoneBlocks[Zone];
  try {
    B.Start.assign(size_t(B.NX) * B.NY + 1, 0);
    int32_t x0, x1, y0, y1;
    ForEachCellInScanOrder(blocks, [&](int32_t Cell, int32_t) {
      CellBucketRange(B, Cell, &x0, &x1, &y0, &y1);
      for (int32_t y = y0; y <= y1; ++y)
        for (int32_t x = x0; x <= x1; ++x)
          ++B.Start[size_t(y) * B.NX + x + 1];
    });
    for (size_t n = 1; n < B.Start.size(); ++n)
      B.Start[n] += B.Start[n - 1];
    B.Cells.resize(size_t(B.Start.back()));
    B.Blocks.resize(B.Cells.size());
    std::vector<int32_t> fill(B.Start.begin(), B.Start.end() - 1);
    ForEachCellInScanOrder(blocks, [&](int32_t Cell, int32_t Block) {
      CellBucketRange(B, Cell, &x0, &x1, &y0, &y1);
      for (int32_t y = y0; y <= y1; ++y)
        for (int32_t x = x0; x <= x1; ++x) {
          const int32_t at = fill[size_t(y) * B.NX + x]++;
          B.Cells[size_t(at)] = Cell;
          B.Blocks[size_t(at)] = uint8_t(Block);
        }
    });
  } catch (const std::bad_alloc &) {
    B = CellBuckets{};
    return false;
  }
  TakeKey(&B.Key, DataSet, Zone);
  return true;
}

// The zone's index, built when missing or out of date; NULL when the zone
// cannot be indexed.
const CellBuckets *ZoneBuckets(const DataSet_s *DataSet, int32_t Zone) {
  if (BucketCache.size() <= size_t(Zone))
    BucketCache.resize(size_t(Zone) + 1);
  CellBuckets &buckets = BucketCache[size_t(Zone)];
  if (KeyMatches(buckets.Key, DataSet, Zone) || BuildBuckets(buckets, DataSet, Zone))
    return &buckets;
  return nullptr;
}

Boolean_t SearchBuckets(const CellBuckets &B, const ZoneBlockInfo_t &Blocks, int32_t Zone, double X,
                        double Y, CellHit *Hit) {
  const double bx = (X - B.X0) / B.BucketW, by = (Y - B.Y0) / B.BucketH;
  if (!(bx >= 0.0 && by >= 0.0 && bx < B.NX + 1.0 && by < B.NY + 1.0))
    return false;
  const size_t bucket =
      size_t(std::min(int32_t(by), B.NY - 1)) * B.NX + size_t(std::min(int32_t(bx), B.NX - 1));
  for (int32_t n = B.Start[bucket]; n < B.Start[bucket + 1]; ++n) {
    const int32_t b = B.Blocks[size_t(n)];
    if (X < Blocks.XMin[b] || X > Blocks.XMax[b] || Y < Blocks.YMin[b] || Y > Blocks.YMax[b])
      continue;
    const int32_t cell = B.Cells[size_t(n)];
    if (PointInCellFace(X, Y, 0.0, 0.0, false, cell, Zone, Planes_K, Hit->Nodes, Hit->Weights)) {
      Hit->Cell = cell;
      Hit->Plane = Planes_K;
      return true;
    }
  }
  return false;
}

// ---- Straight grid lines of a 2D zone -----------------------------------------------
//
// Most ordered zones of one K plane are rectilinear: X changes along one
// index direction only and Y along the other, each monotone. A point can lie
// in a cell's triangles only inside the cell's bounding box (the triangle
// test takes no tolerance there), and in such a zone that box is the
// product of an interval of each line, so bisection on the two lines gives
// the few cells that can hold the point. Only those are tested, in the
// order the other searches visit cells, so the cell found, and with it every
// weight, is the one the other searches find. Lines that turn back or bend
// leave the zone to the other searches.

struct StraightLines {
  IndexKey Key;
  Boolean_t Straight = false;
  Boolean_t XAlongI = true; // X changes along I and Y along J, else the other way
  // The coordinate along each index direction, negated where it falls, so
  // that both are ascending; Flip holds -1 for a negated line.
  std::vector<double> Line[2];
  std::vector<double> Coord[2]; // the coordinate as the zone holds it
  double Flip[2] = {1.0, 1.0};
  double Scale[2] = {0.0, 0.0}; // cells per unit of the line's coordinate
};

// The cells that can hold a point: inclusive ranges of cell indices.
struct CandidateCells {
  int32_t Lo[2] = {0, 0}, Hi[2] = {-1, -1};
  Boolean_t Holds(int32_t I, int32_t J) const {
    return I >= Lo[0] && I <= Hi[0] && J >= Lo[1] && J <= Hi[1];
  }
  // Whether a candidate lies in the box of cells within Reach of (I, J),
  // clipped to the zone's cells (0 .. Last in each direction).
  Boolean_t InBox(int32_t I, int32_t J, int32_t Reach, const int32_t Last[2]) const {
    const int32_t at[2] = {I, J};
    for (int d = 0; d < 2; ++d) {
      const int64_t lo = std::clamp<int64_t>(int64_t(at[d]) - Reach, 0, Last[d]);
      const int64_t hi = std::clamp<int64_t>(int64_t(at[d]) + Reach, 0, Last[d]);
      if (Lo[d] > Hi[d] || Hi[d] < lo || Lo[d] > hi)
        return false;
    }
    return true;
  }
};

std::vector<StraightLines> LineCache;

double CurXYValue(const FieldData_s *Array, int32_t I, int32_t J) {
  return GetFieldDataValue(Array, I + J * CurIMax);
}

// Takes the coordinate of Array along direction D (the other index fixed at
// 0) when it is finite and monotone and the same on every line of D.
Boolean_t TakeStraightLine(StraightLines *L, int32_t D, const FieldData_s *Array) {
  const int32_t n = D == 0 ? CurIMax : CurJMax, across = D == 0 ? CurJMax : CurIMax;
  std::vector<double> &line = L->Line[D];
  line.resize(size_t(n));
  for (int32_t a = 0; a < n; ++a) {
    line[size_t(a)] = D == 0 ? CurXYValue(Array, a, 0) : CurXYValue(Array, 0, a);
    if (!std::isfinite(line[size_t(a)]))
      return false;
  }
  // Equal to the bit, so that a corner read from the line is the value the
  // zone holds.
  for (int32_t b = 1; b < across; ++b)
    for (int32_t a = 0; a < n; ++a) {
      const double v = D == 0 ? CurXYValue(Array, a, b) : CurXYValue(Array, b, a);
      if (std::memcmp(&v, &line[size_t(a)], sizeof v) != 0)
        return false;
    }
  L->Coord[D] = line;
  L->Flip[D] = line.back() < line.front() ? -1.0 : 1.0;
  for (double &v : line)
    v *= L->Flip[D];
  const double span = line.back() - line.front();
  L->Scale[D] = span > 0.0 && std::isfinite(span) ? (n - 1) / span : 0.0;
  return std::is_sorted(line.begin(), line.end());
}

void BuildStraightLines(StraightLines &L, const DataSet_s *DataSet, int32_t Zone) {
  L = StraightLines{};
  TakeKey(&L.Key, DataSet, Zone);
  try {
    for (const Boolean_t xAlongI : {true, false}) {
      L.XAlongI = xAlongI;
      L.Straight = TakeStraightLine(&L, xAlongI ? 0 : 1, CurX) &&
                   TakeStraightLine(&L, xAlongI ? 1 : 0, CurY);
      if (L.Straight)
        break;
    }
  } catch (const std::bad_alloc &) {
    L.Straight = false;
  }
  if (!L.Straight) {
    const IndexKey key = L.Key;
    L = StraightLines{};
    L.Key = key;
  }
}

// The zone's lines when they are straight (the current zone must be a
// searchable 2D ordered zone of one K plane), else NULL.
const StraightLines *ZoneStraightLines(const DataSet_s *DataSet, int32_t Zone) {
  if (CurNodeMap || CurKMax != 1 || CurIMax < 2 || CurJMax < 2 || !CurX || !CurY)
    return nullptr;
  if (LineCache.size() <= size_t(Zone))
    LineCache.resize(size_t(Zone) + 1);
  StraightLines &lines = LineCache[size_t(Zone)];
  if (!KeyMatches(lines.Key, DataSet, Zone))
    BuildStraightLines(lines, DataSet, Zone);
  return lines.Straight ? &lines : nullptr;
}

// The cells along direction D whose two lines hold V between them. Evenly
// spaced lines put V between the lines of its proportional place at once;
// otherwise, or when V lies on a line, bisection decides.
void CellRangeAlong(const StraightLines &L, int32_t D, double V, CandidateCells *C) {
  const std::vector<double> &line = L.Line[D];
  const double v = V * L.Flip[D];
  const int32_t last = int32_t(line.size()) - 1;
  const double place = (v - line.front()) * L.Scale[D];
  if (place >= 0.0 && place < last) {
    const int32_t guess = int32_t(place);
    if (line[size_t(guess)] < v && v < line[size_t(guess) + 1]) {
      C->Lo[D] = C->Hi[D] = guess;
      return;
    }
  }
  const auto lo = std::lower_bound(line.begin(), line.end(), v);
  const auto hi = std::upper_bound(lo, line.end(), v);
  C->Lo[D] = std::max(int32_t(lo - line.begin()) - 1, 0);
  C->Hi[D] = std::min(int32_t(hi - line.begin()) - 1, last - 1);
}

CandidateCells FindCandidateCells(const StraightLines &L, double X, double Y) {
  CandidateCells c;
  if (std::isnan(X) || std::isnan(Y))
    return c;
  CellRangeAlong(L, L.XAlongI ? 0 : 1, X, &c);
  CellRangeAlong(L, L.XAlongI ? 1 : 0, Y, &c);
  return c;
}

// PointInCellFace for the K face of cell (I, J) of a zone of straight
// lines, its corners read from the lines.
Boolean_t PointInStraightCell(const StraightLines &L, double X, double Y, int32_t I, int32_t J,
                              int32_t Zone, Boolean_t Blanking, CellHit *Hit) {
  const int32_t cell = I + J * CurIMax;
  if (Blanking && !PassesValueBlanking(Planes_K, cell, false, false, Zone))
    return false;
  const std::vector<double> &along = L.Coord[0], &across = L.Coord[1];
  const double a0 = along[size_t(I)], a1 = along[size_t(I) + 1];
  const double b0 = across[size_t(J)], b1 = across[size_t(J) + 1];
  Point2_s corners[4] = {{a0, b0}, {a1, b0}, {a1, b1}, {a0, b1}};
  if (!L.XAlongI)
    for (Point2_s &c : corners)
      std::swap(c.X, c.Y);
  if (!PointInFaceTriangles(X, Y, 0.0, 0.0, corners, Hit->Weights))
    return false;
  const int32_t nodes[4] = {cell, cell + 1, cell + 1 + CurIMax, cell + CurIMax};
  std::copy(nodes, nodes + 4, Hit->Nodes);
  Hit->Cell = cell;
  Hit->Plane = Planes_K;
  return true;
}

// The 2D zone that one search made current, and whether its lines are
// straight, with the point's candidate cells: the full search after the
// local start takes them from here instead of setting them up again.
struct PreparedZone {
  int32_t Zone = -1;
  Boolean_t LinesKnown = false;
  const StraightLines *Lines = nullptr;
  CandidateCells Candidates;
  // The zone's lines, looked up once for all the points a locator takes.
  Boolean_t ZoneLinesKnown = false;
  const StraightLines *ZoneLines = nullptr;
  // Whether blanking may hide some of the zone's cells.
  Boolean_t Blanking = true;
  // Forgets the last point's lines and candidates, keeping the zone.
  void StartPoint() {
    LinesKnown = false;
    Lines = nullptr;
    Candidates = CandidateCells{};
  }
};

// Makes Zone current (2D frames), unless it is so already.
void PrepareZone2D(const Frame_s *Frame, int32_t Zone, PreparedZone *Prepared) {
  if (Prepared->Zone == Zone)
    return;
  SetupCurZone(Frame, Zone, false);
  *Prepared = PreparedZone{};
  Prepared->Zone = Zone;
  Prepared->Blanking = BlankingMayHide(CurNodeMap != nullptr, Zone);
}

// The prepared zone's straight lines (NULL when they are not) and the
// point's candidate cells.
const StraightLines *PreparedLines(const DataSet_s *DataSet, double X, double Y,
                                   PreparedZone *Prepared) {
  if (!Prepared->LinesKnown) {
    Prepared->LinesKnown = true;
    if (!Prepared->ZoneLinesKnown) {
      Prepared->ZoneLinesKnown = true;
      Prepared->ZoneLines = ZoneStraightLines(DataSet, Prepared->Zone);
    }
    Prepared->Lines = Prepared->ZoneLines;
    if (Prepared->Lines)
      Prepared->Candidates = FindCandidateCells(*Prepared->Lines, X, Y);
  }
  return Prepared->Lines;
}

// The candidate cells in the order of the sub-block scan (blocks in turn,
// J outer, I inner), each block's bounds checked as the scan does.
Boolean_t SearchStraightLines(const StraightLines &L, const CandidateCells &c,
                              const ZoneBlockInfo_t &Blocks, int32_t Zone, Boolean_t Blanking,
                              double X, double Y, CellHit *Hit) {
  if (c.Lo[0] > c.Hi[0] || c.Lo[1] > c.Hi[1])
    return false;
  for (int32_t b = 0; b < MaxZoneBlocks; ++b) {
    if (Blocks.IStart[b] == -1 || X < Blocks.XMin[b] || X > Blocks.XMax[b] || Y < Blocks.YMin[b] ||
        Y > Blocks.YMax[b])
      continue;
    const int32_t j1 = std::min(c.Hi[1], Blocks.JEnd[b]), i1 = std::min(c.Hi[0], Blocks.IEnd[b]);
    for (int32_t j = std::max(c.Lo[1], Blocks.JStart[b]); j <= j1; ++j)
      for (int32_t i = std::max(c.Lo[0], Blocks.IStart[b]); i <= i1; ++i)
        if (PointInStraightCell(L, X, Y, i, j, Zone, Blanking, Hit))
          return true;
  }
  return false;
}

Boolean_t SearchZone2D(const Frame_s *Frame, const DataSet_s *DataSet, int32_t Zone, double X,
                       double Y, CellHit *Hit, PreparedZone *Prepared) {
  PrepareZone2D(Frame, Zone, Prepared);
  if (!CurX || !CurY)
    return false;
  const IJKMode_s *mode = Frames().GetZoneIJKMode(Frame, Zone);
  const int32_t planes = mode ? mode->Planes : Planes_K;
  const ZoneBlockInfo_t &blocks = DataSet->ZoneBlocks[Zone];
  Hit->Zone = Zone;
  Hit->IsFE = CurNodeMap != nullptr;
  if (ZoneIsIndexable(planes)) {
    // No cell outside the candidates can hold the point, so neither the
    // buckets nor the scan could find one when they do not.
    if (const StraightLines *lines = PreparedLines(DataSet, X, Y, Prepared))
      return SearchStraightLines(*lines, Prepared->Candidates, blocks, Zone, Prepared->Blanking, X,
                                 Y, Hit);
    const CellBuckets *buckets = ZoneBuckets(DataSet, Zone);
    if (buckets && SearchBuckets(*buckets, blocks, Zone, X, Y, Hit))
      return true;
  }
  for (int32_t b = 0; b < MaxZoneBlocks; ++b) {
    if (blocks.IStart[b] == -1 || X < blocks.XMin[b] || X > blocks.XMax[b] || Y < blocks.YMin[b] ||
        Y > blocks.YMax[b])
      continue;
    if (Hit->IsFE) {
      for (int32_t e = blocks.JStart[b]; e <= blocks.JEnd[b]; ++e)
        if (SearchFEElement(e, Zone, X, Y, Hit))
          return true;
      continue;
    }
    const BlockRanges block = {{blocks.IStart[b], blocks.JStart[b], blocks.KStart[b]},
                               {blocks.IEnd[b], blocks.JEnd[b], blocks.KEnd[b]}};
    int32_t first = 0, last = -1, step = 1;
    SetupPlanesToUse(planes, &first, &last, &step);
    for (int32_t d = first; step > 0 && d <= last; d += step)
      if (SearchBlockPlanes(Frame, Zone, d, block, X, Y, Hit))
        return true;
  }
  return false;
}

// The zones a 2D search tries, in its order: the highest first.
void SearchZones2D(const Frame_s *Frame, const Set_s *SourceZones, std::vector<int32_t> *Zones) {
  const DataSet_s *dataSet = Frames().GetFrameDataSet(Frame);
  const Set_s *active = Frames().GetActiveFieldZones(Frame);
  Zones->clear();
  for (int32_t z = dataSet->NumZones - 1; z >= 0; --z)
    if (IsZoneEnabled(dataSet, z) && InSet(active, z) && (!SourceZones || InSet(SourceZones, z)))
      Zones->push_back(z);
}

Boolean_t Search2D(const Frame_s *Frame, const std::vector<int32_t> &Zones, double X, double Y,
                   CellHit *Hit, PreparedZone *Prepared) {
  const DataSet_s *dataSet = Frames().GetFrameDataSet(Frame);
  for (int32_t z : Zones)
    if (SearchZone2D(Frame, dataSet, z, X, Y, Hit, Prepared))
      return true;
  return false;
}

// ---- 3D surface search -------------------------------------------------------------

struct ZoneKind {
  Boolean_t IsFE = false;
  Boolean_t Volume = false;     // every item is a volume cell
  Boolean_t FaceByFace = false; // surface items searched as whole cells
  Boolean_t Linear = false;     // one-dimensional ordered zone
};

ZoneKind SetupSortedZone(const Frame_s *Frame, const DataSet_s *DataSet, int32_t Zone,
                         const BlankSettings_s &Blanking) {
  SetupCurZone(Frame, Zone, true);
  ZoneKind kind;
  const ZoneType_e type = DataSet->Zones[Zone].Type;
  kind.IsFE = type != ZoneType_Ordered;
  if (kind.IsFE) {
    kind.Volume = type == ZoneType_FETetra || type == ZoneType_FEBrick;
    return kind;
  }
  const IJKMode_s *mode = Frames().GetZoneIJKMode(Frame, Zone);
  const int32_t cellType = mode ? mode->CellType : IJKCellType_Planes;
  kind.Volume = cellType == IJKCellType_Volume;
  kind.FaceByFace =
      cellType == IJKCellType_FacePlanes && (Blanking.Value.Include || Blanking.IJK.Include);
  kind.Linear = CurZoneIsLinear();
  return kind;
}

// Plane direction of an ordered face-order entry: 0 and 3 K, 1 and 4 J,
// 2 and 5 I.
int32_t FaceEntryPlane(int32_t Entry) {
  return 2 - Entry % 3;
}

// In perspective the weights of a point found on the drawn face are not
// those of the point on the face in space: that point has the weights over
// the corners' depths, normalised (what lies evenly along a drawn edge is
// squeezed towards its far end in space).
void WeightsInSpace(const int32_t N[4], double Weights[4]) {
  double w[4], sum = 0.0;
  for (int c = 0; c < 4; ++c) {
    const double depth = CurZ ? GetFieldDataValue(CurZ, N[c]) : 0.0;
    if (!(depth > 0.0))
      return;
    w[c] = Weights[c] / depth;
    sum += w[c];
  }
  if (!(sum > 0.0))
    return;
  for (int c = 0; c < 4; ++c)
    Weights[c] = w[c] / sum;
}

// A face of the current zone (its work arrays hold the points as the view
// draws them) under the plot position P.
Boolean_t EyeFaceHolds(const ThreeDView_s &View, Boolean_t IsFE, int32_t Plane, int32_t Cell,
                       const Position &P, double TolX, double TolY, CellHit *Hit) {
  int32_t n[4] = {-1, -1, -1, -1};
  GetCellIndicies(IsFE, Plane, Cell, &n[0], &n[1], &n[2], &n[3]);
  if (n[0] < 0)
    return false;
  Point2_s corners[4];
  for (int c = 0; c < 4; ++c)
    corners[c] = CurXY(n[c]);
  if (!PointInFaceTriangles(P.X, P.Y, TolX, TolY, corners, Hit->Weights))
    return false;
  if (View.Perspective)
    WeightsInSpace(n, Hit->Weights);
  std::copy(n, n + 4, Hit->Nodes);
  Hit->Cell = Cell;
  Hit->Plane = Plane;
  return true;
}

Boolean_t SortedItemHolds(const ThreeDView_s &View, const ZoneKind &Kind, const SortItem_s &Item,
                          const Position &P, double TolX, double TolY, CellHit *Hit) {
  if (!Kind.Volume && !Kind.FaceByFace)
    return EyeFaceHolds(View, Kind.IsFE, Item.Plane, Item.Cell, P, TolX, TolY, Hit);
  int32_t faces[6];
  GetCellFaceDepthOrder(Kind.IsFE, Item.Cell, faces);
  const int32_t count = Kind.IsFE && CurKMax == 4 ? 4 : 6;
  for (int32_t f = count - 1; f >= 0; --f) {
    const int32_t plane = Kind.IsFE ? faces[f] : FaceEntryPlane(f);
    const int32_t cell = Kind.IsFE ? Item.Cell : faces[f];
    if (EyeFaceHolds(View, Kind.IsFE, plane, cell, P, TolX, TolY, Hit))
      return true;
  }
  return false;
}

Boolean_t InDepthClip(const ThreeDView_s &View, double Depth) {
  if (!View.DepthClip)
    return true;
  const double extent = View.EyeZMax - View.EyeZMin;
  return Depth >= View.EyeZMin + (View.NearFract - 0.001) * extent &&
         Depth <= View.EyeZMin + (View.FarFract + 0.001) * extent;
}

Boolean_t SearchSurface3D(const Frame_s *Frame, const Set_s *SourceZones, const Position &P,
                          CellHit *Hit) {
  const ThreeDView_s view = FieldView().GetThreeDView(Frame);
  const double tolX = std::max(0.001 * (view.EyeXMax - view.EyeXMin), 1e-150);
  const double tolY = std::max(0.001 * (view.EyeYMax - view.EyeYMin), 1e-150);
  if (P.X < view.EyeXMin - tolX || P.X > view.EyeXMax + tolX || P.Y < view.EyeYMin - tolY ||
      P.Y > view.EyeYMax + tolY)
    return false;
  const DataSet_s *dataSet = Frames().GetFrameDataSet(Frame);
  const BlankSettings_s &blanking = FieldView().GetBlankSettings(Frame);
  const SortList_s list = FieldView().GetThreeDSortList(Frame);
  int32_t zone = -1;
  ZoneKind kind;
  for (int32_t n = 0; n < list.Count; ++n) {
    const SortItem_s &item = list.Items[n];
    if (item.Kind != SortItemKind_Cell || !InDepthClip(view, item.Depth) ||
        !IsZoneEnabled(dataSet, item.Zone))
      continue;
    if (item.Zone != zone) {
      if (SourceZones && !InSet(SourceZones, item.Zone))
        continue;
      zone = item.Zone;
      kind = SetupSortedZone(Frame, dataSet, zone, blanking);
    }
    if (kind.Linear || !CurX || !CurY ||
        !PassesValueBlanking(item.Plane, item.Cell, kind.IsFE, false, zone))
      continue;
    if (SortedItemHolds(view, kind, item, P, tolX, tolY, Hit)) {
      Hit->Zone = zone;
      Hit->IsFE = kind.IsFE;
      return true;
    }
  }
  return false;
}

// ---- 3D volume search --------------------------------------------------------------

Boolean_t PointInSortedVolumeCell(const Frame_s *Frame, const ThreeDView_s &View,
                                  const Set_s *SourceZones, const SortItem_s &Item,
                                  const Position &P, CellHit *Hit) {
  const DataSet_s *dataSet = Frames().GetFrameDataSet(Frame);
  if (Item.Kind != SortItemKind_Cell || !IsZoneEnabled(dataSet, Item.Zone) ||
      !ZoneIsVolume(Frame, Item.Zone) || (SourceZones && !InSet(SourceZones, Item.Zone)) ||
      !InDepthClip(View, Item.Depth))
    return false;
  if (Hit->Zone != Item.Zone) {
    SetupCurZone(Frame, Item.Zone, false);
    Hit->Zone = Item.Zone;
  }
  if (!CurX || !CurY || !CurZ)
    return false;
  const Boolean_t isFE = CurNodeMap != nullptr;
  if (!PointIsInVolumeCell(Item.Cell, isFE, Item.Zone, Hit->Nodes, Hit->Weights, P.X, P.Y, P.Z))
    return false;
  Hit->Cell = Item.Cell;
  Hit->IsFE = isFE;
  Hit->Plane = Planes_Volume;
  Hit->IsVolume = true;
  return true;
}

// Where the depth falls in the sorted list, by halving steps.
int32_t SortListPlace(const SortList_s &List, double Depth) {
  int32_t place = List.Count / 2;
  for (int32_t step = List.Count / 4; step > 2; step /= 2) {
    place += Depth < List.Items[place].Depth ? -step : step;
    place = std::clamp(place, 0, List.Count - 1);
  }
  return place;
}

Boolean_t SearchVolume3D(const Frame_s *Frame, const Set_s *SourceZones, const Position &P,
                         CellHit *Hit) {
  const ThreeDView_s view = FieldView().GetThreeDView(Frame);
  const SortList_s list = FieldView().GetThreeDSortList(Frame);
  if (list.Count <= 0)
    return false;
  double ex, ey, depth;
  FieldView().TransformPointToEye(Frame, P.X, P.Y, P.Z, &ex, &ey, &depth);
  double low = view.DataDepthMin, high = view.DataDepthMax;
  if (list.Count > 100) {
    const double half = 0.2 * (view.DataDepthMax - view.DataDepthMin);
    low = std::max(depth - half, view.DataDepthMin);
    high = std::min(depth + half, view.DataDepthMax);
  }
  const int32_t place = SortListPlace(list, depth);
  Hit->Zone = -1;
  int32_t down = place, up = place + 1;
  Boolean_t downOpen = true, upOpen = true;
  while (downOpen || upOpen) {
    downOpen = downOpen && down >= 0 && list.Items[down].Depth >= low;
    if (downOpen && PointInSortedVolumeCell(Frame, view, SourceZones, list.Items[down--], P, Hit))
      return true;
    upOpen = upOpen && up < list.Count && list.Items[up].Depth <= high;
    if (upOpen && PointInSortedVolumeCell(Frame, view, SourceZones, list.Items[up++], P, Hit))
      return true;
  }
  return false;
}

// ---- Local start ---------------------------------------------------------------------

// The start cell, then the surfaces of the boxes within 1 and 2 of it,
// clipped to the zone's cells: at most 1 + 26 + 98 cells.
constexpr int32_t MaxShell = 2;
constexpr int32_t MaxNeighbourCells = 125;

struct CellList {
  int32_t Count = 0;
  int32_t IJK[MaxNeighbourCells][3];
};

void ListNeighbourCells(int32_t I, int32_t J, int32_t K, int32_t Plane, Boolean_t Volume,
                        CellList *List) {
  const int32_t last[3] = {std::max(CurIMax - 2, 0), std::max(CurJMax - 2, 0),
                           std::max(CurKMax - 2, 0)};
  const int32_t start[3] = {I, J, K};
  List->Count = 0;
  for (int32_t shell = 0; shell <= MaxShell; ++shell) {
    int32_t reach[3] = {shell, shell, shell};
    if (!Volume && Plane >= 0 && Plane <= 2)
      reach[Plane] = 0;
    for (int32_t dk = -reach[2]; dk <= reach[2]; ++dk)
      for (int32_t dj = -reach[1]; dj <= reach[1]; ++dj)
        for (int32_t di = -reach[0]; di <= reach[0]; ++di) {
          const int32_t d = std::max({std::abs(di), std::abs(dj), std::abs(dk)});
          if (d != shell || List->Count == MaxNeighbourCells)
            continue;
          const int32_t delta[3] = {di, dj, dk};
          for (int a = 0; a < 3; ++a)
            List->IJK[List->Count][a] = std::clamp(start[a] + delta[a], 0, last[a]);
          ++List->Count;
        }
  }
}

Boolean_t SearchNearLocalCell(const Frame_s *Frame, const Position &P, int32_t I, int32_t J,
                              int32_t K, int32_t Plane, int32_t Zone, Boolean_t Volume,
                              CellHit *Hit, PreparedZone *Prepared) {
  const Boolean_t is3D = Frames().GetFrameMode(Frame) == Frame_ThreeD;
  if (is3D)
    SetupCurZone(Frame, Zone, !Volume);
  else
    PrepareZone2D(Frame, Zone, Prepared);
  if (!CurX || !CurY || (Volume && !CurZ))
    return false;
  // On straight lines only the candidate cells can hold the point.
  const StraightLines *lines =
      !is3D && !Volume && Plane == Planes_K
          ? PreparedLines(Frames().GetFrameDataSet(Frame), P.X, P.Y, Prepared)
          : nullptr;
  const CandidateCells &candidates = Prepared->Candidates;
  const int32_t lastCell[2] = {CurIMax - 2, CurJMax - 2};
  if (lines && !candidates.InBox(I, J, MaxShell, lastCell))
    return false;
  CellList list;
  ListNeighbourCells(I, J, K, Plane, Volume, &list);
  for (int32_t n = 0; n < list.Count; ++n) {
    const int32_t *c = list.IJK[n];
    if (lines) {
      if (candidates.Holds(c[0], c[1]) &&
          PointInStraightCell(*lines, P.X, P.Y, c[0], c[1], Zone, Prepared->Blanking, Hit)) {
        Hit->Zone = Zone;
        return true;
      }
      continue;
    }
    const int32_t cell = c[0] + c[1] * CurIMax + c[2] * CurIJMax;
    const Boolean_t hit =
        Volume ? PointIsInVolumeCell(cell, false, Zone, Hit->Nodes, Hit->Weights, P.X, P.Y, P.Z)
               : PointInCellFace(P.X, P.Y, 0.0, 0.0, false, cell, Zone, Plane, Hit->Nodes,
                                 Hit->Weights);
    if (hit) {
      Hit->Zone = Zone;
      Hit->Cell = cell;
      Hit->Plane = Volume ? Planes_Volume : Plane;
      Hit->IsVolume = Volume;
      return true;
    }
  }
  return false;
}

// ---- Results ------------------------------------------------------------------------

void CellIndices(const CellHit &Hit, int32_t *I, int32_t *J, int32_t *K) {
  if (Hit.IsFE) {
    *J = Hit.Cell;
    return;
  }
  *I = Hit.Cell % CurIMax;
  *J = (Hit.Cell % CurIJMax) / CurIMax;
  *K = Hit.Cell / CurIJMax;
}

// Paper position of a node of the current zone.
void NodeToPaper(const Frame_s *Frame, Boolean_t Is3D, int32_t Node, double *PX, double *PY) {
  FieldViewAccess &view = FieldView();
  if (!Is3D) {
    view.PlotToPaper(Frame, GetFieldDataValue(CurX, Node), GetFieldDataValue(CurY, Node), PX, PY);
    return;
  }
  const FieldData_s *x = CurDataX ? CurDataX : CurX, *y = CurDataY ? CurDataY : CurY,
                    *z = CurDataZ ? CurDataZ : CurZ;
  double ex, ey, ez;
  view.TransformPointToEye(Frame, GetFieldDataValue(x, Node), GetFieldDataValue(y, Node),
                           z ? GetFieldDataValue(z, Node) : 0.0, &ex, &ey, &ez);
  view.PlotToPaper(Frame, ex, ey, PX, PY);
}

void PositionToPaper(const Frame_s *Frame, Boolean_t Is3D, Boolean_t Volume, const Position &P,
                     double *PX, double *PY) {
  FieldViewAccess &view = FieldView();
  double x = P.X, y = P.Y;
  if (Is3D && Volume) {
    double ez;
    view.TransformPointToEye(Frame, P.X, P.Y, P.Z, &x, &y, &ez);
  }
  view.PlotToPaper(Frame, x, y, PX, PY);
}

void UpdateNearestNode(const Frame_s *Frame, Boolean_t Is3D, int32_t Node, double PX, double PY,
                       double *Best, int32_t *BestNode) {
  double nx, ny;
  NodeToPaper(Frame, Is3D, Node, &nx, &ny);
  const double d = (nx - PX) * (nx - PX) + (ny - PY) * (ny - PY);
  if (d < *Best) {
    *Best = d;
    *BestNode = Node;
  }
}

Boolean_t TakeNearestNode(const Frame_s *Frame, Boolean_t Is3D, Boolean_t Volume, const Position &P,
                          CellHit *Hit, int32_t *I, int32_t *J, int32_t *K) {
  int32_t n[4] = {Hit->Nodes[0], Hit->Nodes[1], Hit->Nodes[2], Hit->Nodes[3]};
  if (!Hit->IsVolume)
    GetCellIndicies(Hit->IsFE, Hit->Plane, Hit->Cell, &n[0], &n[1], &n[2], &n[3]);
  double px, py, best = 1e150;
  int32_t node = -1;
  PositionToPaper(Frame, Is3D, Volume, P, &px, &py);
  for (int32_t c : n)
    UpdateNearestNode(Frame, Is3D, c, px, py, &best, &node);
  if (node < 0)
    return false;
  Hit->Nodes[0] = node;
  Hit->Weights[0] = 1.0;
  Hit->Weights[1] = Hit->Weights[2] = Hit->Weights[3] = 0.0;
  if (Hit->IsFE) {
    *I = node;
    return true;
  }
  *I = node % CurIMax;
  *J = (node % CurIJMax) / CurIMax;
  *K = node / CurIJMax;
  return true;
}

// Every enabled variable of Vars (all when NULL).
void Interpolate(const DataSet_s *DataSet, const CellHit &Hit, const Set_s *Vars, double *Values) {
  const Set_s *vars = Vars ? Vars : DataSet->EnabledVars;
  for (int32_t v = GetNextMember(vars, BAD_SET_VALUE); v != BAD_SET_VALUE;
       v = GetNextMember(vars, v)) {
    if (Vars && !IsVarEnabled(DataSet, v))
      continue;
    const FieldData_s *field = GetFieldDataPtr(DataSet, Hit.Zone, v);
    if (!field)
      continue;
    double value = 0.0;
    for (int c = 0; c < 4; ++c)
      if (Hit.Weights[c] != 0.0)
        value += Hit.Weights[c] * GetFieldDataValue(field, Hit.Nodes[c]);
    Values[v] = value;
  }
}

void ClearValuesAfterCoordinates(const DataSet_s *DataSet, Boolean_t Is3D, double *Values) {
  for (int32_t v = Is3D ? 3 : 2; v < DataSet->NumVars; ++v)
    Values[v] = 0.0;
}

// Zones2D, when given, holds the zones a 2D search tries (SearchZones2D).
Boolean_t Search(const Frame_s *Frame, Boolean_t Is3D, const Set_s *SourceZones,
                 Boolean_t SearchVolume, const Position &P, CellHit *Hit, PreparedZone *Prepared,
                 const std::vector<int32_t> *Zones2D) {
  if (!Is3D) {
    if (Zones2D)
      return Search2D(Frame, *Zones2D, P.X, P.Y, Hit, Prepared);
    std::vector<int32_t> zones;
    SearchZones2D(Frame, SourceZones, &zones);
    return Search2D(Frame, zones, P.X, P.Y, Hit, Prepared);
  }
  if (!FieldView().PerformThreeDSort() || !FieldView().ComputeAxisDataRanges())
    return false;
  return SearchVolume ? SearchVolume3D(Frame, SourceZones, P, Hit)
                      : SearchSurface3D(Frame, SourceZones, P, Hit);
}

// Whether the zone indexes were built for another data set (freed at once).
Boolean_t IndexesOfAnotherDataSet(const DataSet_s *DataSet) {
  for (const CellBuckets &b : BucketCache)
    if (b.Key.DataSet)
      return b.Key.DataSet != DataSet;
  for (const StraightLines &l : LineCache)
    if (l.Key.DataSet)
      return l.Key.DataSet != DataSet;
  return false;
}

} // namespace

void ResetPointLocateIndex() {
  BucketCache.clear();
  LineCache.clear();
}

Boolean_t PointInCellFace(double X, double Y, double TolX, double TolY, Boolean_t IsFE,
                          int32_t Cell, int32_t Zone, int32_t Plane, int32_t Nodes[4],
                          double Weights[4]) {
  if (!PassesValueBlanking(Plane, Cell, IsFE, false, Zone))
    return false;
  int32_t n[4] = {-1, -1, -1, -1};
  GetCellIndicies(IsFE, Plane, Cell, &n[0], &n[1], &n[2], &n[3]);
  if (n[0] < 0)
    return false;
  const Point2_s corners[4] = {CurXY(n[0]), CurXY(n[1]), CurXY(n[2]), CurXY(n[3])};
  if (!PointInFaceTriangles(X, Y, TolX, TolY, corners, Weights))
    return false;
  std::copy(n, n + 4, Nodes);
  return true;
}

Boolean_t PointInTetrahedron(const Vec3_s &P, const Vec3_s &Q0, const Vec3_s &Q1, const Vec3_s &Q2,
                             const Vec3_s &Q3, double Weights[4]) {
  auto volume = [](const Vec3_s &A, const Vec3_s &B, const Vec3_s &C, const Vec3_s &D) {
    const double bx = B.X - A.X, by = B.Y - A.Y, bz = B.Z - A.Z;
    const double cx = C.X - A.X, cy = C.Y - A.Y, cz = C.Z - A.Z;
    const double dx = D.X - A.X, dy = D.Y - A.Y, dz = D.Z - A.Z;
    return std::fabs(bx * (cy * dz - cz * dy) - by * (cx * dz - cz * dx) +
                     bz * (cx * dy - cy * dx));
  };
  const double whole = volume(Q0, Q1, Q2, Q3);
  if (!(whole > 0.0))
    return false;
  const double v[4] = {volume(P, Q1, Q2, Q3), volume(Q0, P, Q2, Q3), volume(Q0, Q1, P, Q3),
                       volume(Q0, Q1, Q2, P)};
  const double sum = v[0] + v[1] + v[2] + v[3];
  if (sum >= whole * 1.0005)
    return false;
  for (int c = 0; c < 4; ++c)
    Weights[c] = v[c] / sum;
  return true;
}

Boolean_t PointIsInVolumeCell(int32_t Cell, Boolean_t IsFE, int32_t Zone, int32_t Nodes[4],
                              double Weights[4], double X, double Y, double Z) {
  if (!PassesValueBlanking(Planes_Volume, Cell, IsFE, false, Zone))
    return false;
  int32_t c[8];
  int32_t count = 8;
  if (IsFE) {
    if (!CurNodeMap || Cell < 0 || Cell >= CurNodeMap->NumElements)
      return false;
    count = CurNodeMap->PtsPerElement == 8 ? 8 : 4;
    const int32_t *nodes =
        GetNodeMapNodesPtr(CurNodeMap) + int64_t(Cell) * CurNodeMap->PtsPerElement;
    std::copy(nodes, nodes + count, c);
  } else {
    c[0] = Cell, c[1] = Cell + 1, c[2] = Cell + 1 + CurIMax, c[3] = Cell + CurIMax;
    for (int n = 0; n < 4; ++n)
      c[n + 4] = c[n] + CurIJMax;
  }
  Vec3_s q[8];
  double lo[3] = {1e300, 1e300, 1e300}, hi[3] = {-1e300, -1e300, -1e300};
  for (int32_t n = 0; n < count; ++n) {
    q[n] = CurXYZ(c[n]);
    const double xyz[3] = {q[n].X, q[n].Y, q[n].Z};
    for (int a = 0; a < 3; ++a)
      lo[a] = std::min(lo[a], xyz[a]), hi[a] = std::max(hi[a], xyz[a]);
  }
  if (X < lo[0] || X > hi[0] || Y < lo[1] || Y > hi[1] || Z < lo[2] || Z > hi[2])
    return false;
  const Vec3_s p = {X, Y, Z};
  static constexpr int Tetra[1][4] = {{0, 1, 2, 3}};
  static constexpr int Brick[6][4] = {{0, 5, 7, 4}, {1, 6, 3, 2}, {1, 5, 7, 0},
                                      {1, 3, 7, 0}, {1, 7, 5, 6}, {1, 7, 3, 6}};
  const int(*tetras)[4] = count == 4 ? Tetra : Brick;
  const int numTetras = count == 4 ? 1 : 6;
  for (int t = 0; t < numTetras; ++t) {
    const int *k = tetras[t];
    if (PointInTetrahedron(p, q[k[0]], q[k[1]], q[k[2]], q[k[3]], Weights)) {
      for (int n = 0; n < 4; ++n)
        Nodes[n] = c[k[n]];
      return true;
    }
  }
  return false;
}

void GetCellFaceDepthOrder(Boolean_t IsFE, int32_t Cell, int32_t Faces[6], int32_t *BackFaces) {
  if (BackFaces)
    *BackFaces = 3;
  if (IsFE && CurKMax == 4) {
    // Tetrahedron faces by the Z of their outward normals, largest first.
    static constexpr int FaceCorners[4][4] = {
        {3, 0, 1, 2}, {2, 0, 1, 3}, {1, 0, 2, 3}, {0, 1, 2, 3}};
    double z[4];
    for (int f = 0; f < 4; ++f) {
      Faces[f] = f;
      CalcFEFaceNormalZ(&z[f], Cell, FaceCorners[f][0], FaceCorners[f][1], FaceCorners[f][2],
                        FaceCorners[f][3]);
    }
    for (int a = 0; a < 3; ++a)
      for (int b = a + 1; b < 4; ++b)
        if (z[b] > z[a])
          std::swap(z[a], z[b]), std::swap(Faces[a], Faces[b]);
    // An outward normal away from the eye (towards larger depth) marks a
    // back face.
    if (BackFaces)
      *BackFaces = int32_t(std::count_if(z, z + 4, [](double Z) { return Z > 0.0; }));
    return;
  }
  int32_t c[8];
  if (IsFE) {
    const int32_t *nodes =
        GetNodeMapNodesPtr(CurNodeMap) + int64_t(Cell) * CurNodeMap->PtsPerElement;
    std::copy(nodes, nodes + 8, c);
  } else {
    c[0] = Cell, c[1] = Cell + 1, c[2] = Cell + 1 + CurIMax, c[3] = Cell + CurIMax;
    for (int n = 0; n < 4; ++n)
      c[n + 4] = c[n] + CurIJMax;
  }
  int nearest = 0;
  for (int n = 1; n < 8; ++n)
    if (GetFieldDataValue(CurZ, c[n]) < GetFieldDataValue(CurZ, c[nearest]))
      nearest = n;
  if (IsFE) {
    static constexpr int32_t Order[8][6] = {
        {1, 3, 5, 0, 2, 4}, {0, 5, 3, 1, 2, 4}, {0, 5, 2, 1, 3, 4}, {1, 2, 5, 0, 3, 4},
        {1, 3, 4, 0, 2, 5}, {0, 3, 4, 1, 5, 2}, {0, 2, 4, 1, 5, 3}, {1, 2, 4, 0, 5, 3}};
    std::copy(Order[nearest], Order[nearest] + 6, Faces);
    return;
  }
  // The corner's side in each direction: upper I for corners 1, 2, 5, 6;
  // upper J for 2, 3, 6, 7; upper K for 4..7.
  const Boolean_t upper[3] = {nearest == 1 || nearest == 2 || nearest == 5 || nearest == 6,
                              nearest == 2 || nearest == 3 || nearest == 6 || nearest == 7,
                              nearest >= 4};
  const int32_t steps[3] = {1, CurIMax, CurIJMax};
  for (int e = 0; e < 3; ++e) {
    const int d = 2 - e; // K, J, I
    Faces[e] = upper[d] ? Cell : Cell + steps[d];
    Faces[e + 3] = upper[d] ? Cell + steps[d] : Cell;
  }
}

Boolean_t LocatePointInField(int32_t *I, int32_t *J, int32_t *K, int32_t *Plane, int16_t *Zone,
                             Boolean_t StartWithLocalCell, double *Values, const Set_s *SourceZones,
                             Boolean_t SearchVolume, Boolean_t ReportOutside, Boolean_t GetZoneOnly,
                             Boolean_t GetNearestPoint) {
  return LocatePointInFieldFor(nullptr, I, J, K, Plane, Zone, StartWithLocalCell, Values,
                               SourceZones, SearchVolume, ReportOutside, GetZoneOnly,
                               GetNearestPoint);
}

namespace {

// LocatePointInFieldFor with the zone Prepared made current (and its lines),
// whether the plot variables were checked and the zones of a 2D search
// (Zones2D, when given) kept from the call before.
Boolean_t LocateWith(PreparedZone *Prepared, Boolean_t *Checked,
                     const std::vector<int32_t> *Zones2D, const Set_s *Vars, int32_t *I, int32_t *J,
                     int32_t *K, int32_t *Plane, int16_t *Zone, Boolean_t StartWithLocalCell,
                     double *Values, const Set_s *SourceZones, Boolean_t SearchVolume,
                     Boolean_t ReportOutside, Boolean_t GetZoneOnly, Boolean_t GetNearestPoint) {
  const Frame_s *frame = CurrentFrame();
  const DataSet_s *dataSet = CurrentFrameDataSet();
  if (!dataSet || !Values)
    return false;
  if (dataSet->RangesStale || IndexesOfAnotherDataSet(dataSet)) {
    ResetPointLocateIndex();
    *Prepared = PreparedZone{};
  }
  if (!*Checked) {
    FieldView().RecheckPlotVariables();
    *Checked = true;
  }
  Prepared->StartPoint();
  const Boolean_t is3D = Frames().GetFrameMode(frame) == Frame_ThreeD;
  const Position p = {Values[0], dataSet->NumVars > 1 ? Values[1] : 0.0,
                      is3D && dataSet->NumVars > 2 ? Values[2] : 0.0};
  CellHit hit;
  Boolean_t found =
      StartWithLocalCell && IsZoneEnabled(dataSet, *Zone) &&
      dataSet->Zones[*Zone].Type == ZoneType_Ordered &&
      SearchNearLocalCell(frame, p, *I, *J, *K, *Plane, *Zone, SearchVolume, &hit, Prepared);
  if (!found)
    found = Search(frame, is3D, SourceZones, SearchVolume, p, &hit, Prepared, Zones2D);
  if (!found) {
    if (!GetZoneOnly) {
      if (ReportOutside)
        ReportError("Point is outside of data field");
      ClearValuesAfterCoordinates(dataSet, is3D, Values);
    }
    return false;
  }
  *Zone = int16_t(hit.Zone);
  *Plane = hit.Plane;
  CellIndices(hit, I, J, K);
  if (GetZoneOnly)
    return true;
  if (GetNearestPoint && !TakeNearestNode(frame, is3D, SearchVolume, p, &hit, I, J, K))
    return false;
  Interpolate(dataSet, hit, Vars, Values);
  return true;
}

} // namespace

Boolean_t LocatePointInFieldFor(const Set_s *Vars, int32_t *I, int32_t *J, int32_t *K,
                                int32_t *Plane, int16_t *Zone, Boolean_t StartWithLocalCell,
                                double *Values, const Set_s *SourceZones, Boolean_t SearchVolume,
                                Boolean_t ReportOutside, Boolean_t GetZoneOnly,
                                Boolean_t GetNearestPoint) {
  PreparedZone prepared;
  Boolean_t checked = false;
  return LocateWith(&prepared, &checked, nullptr, Vars, I, J, K, Plane, Zone, StartWithLocalCell,
                    Values, SourceZones, SearchVolume, ReportOutside, GetZoneOnly, GetNearestPoint);
}

namespace {

struct LocatorState {
  PreparedZone Prepared;
  Boolean_t Checked = false;
  Boolean_t ZonesKnown = false;
  std::vector<int32_t> Zones2D;
};

} // namespace

PointLocator::PointLocator() : S(std::make_shared<LocatorState>()) {}

Boolean_t PointLocator::Locate(const Set_s *Vars, int32_t *I, int32_t *J, int32_t *K,
                               int32_t *Plane, int16_t *Zone, Boolean_t StartWithLocalCell,
                               double *Values, const Set_s *SourceZones, Boolean_t SearchVolume) {
  LocatorState &s = *static_cast<LocatorState *>(S.get());
  if (!s.ZonesKnown) {
    s.ZonesKnown = true;
    if (CurrentFrameDataSet())
      SearchZones2D(CurrentFrame(), SourceZones, &s.Zones2D);
  }
  return LocateWith(&s.Prepared, &s.Checked, &s.Zones2D, Vars, I, J, K, Plane, Zone,
                    StartWithLocalCell, Values, SourceZones, SearchVolume, false, false, false);
}

void PointLocator::Forget() {
  // What the plot variables and the zones searched are does not change
  // while an operation runs; the current zone may.
  static_cast<LocatorState *>(S.get())->Prepared = PreparedZone{};
}
