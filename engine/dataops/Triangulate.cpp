// Triangulation (see Triangulate.h). The work points are normalised so the
// data lie in [-1, 1] in displayed units, eight enclosing points start six
// triangles around them, and every point is located by walking from the
// newest triangle (points that arrive in spatial order are found in a few
// steps). Triangles keep their vertices clockwise; edge e lies opposite
// vertex e (edge 0 = V1-V2, 1 = V2-V0, 2 = V0-V1).
#include "engine/dataops/Triangulate.h"

#include "engine/base/ErrorReport.h"
#include "engine/base/PercentDone.h"
#include "engine/data/DataSet.h"
#include "engine/data/FrameAccess.h"
#include "engine/data/ZoneVarEdit.h"
#include "engine/dataops/DataOpsServices.h"
#include "engine/dataops/InverseDistance.h"
#include "engine/dataops/LinearInterp.h"
#include "engine/framecore/FrameCore.h"
#include "engine/frame/Transform.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <new>

namespace {

// Builds a new triangle zone from the points of source zones, inserting points one at a time into
// a mesh that starts as an enclosure around the data. A call runs from zone set checks through
// gathering, normalising, insertion with edge flipping, trimming and merging to the new zone.
// Boundary points and segments go in before the interior points, so that later flips respect the
// fixed edges. Steps share one TriangulationState, and a point's index there also says whether it
// is interior, boundary or enclosure. Triangles are not erased during trimming; a separate alive
// array marks which ones reach the zone.
constexpr double CoincidentTolerance = 1e-8;
// In normalised units, like CoincidentTolerance, and a hundred times coarser. For data 200 units
// wide that set the scale, one normalised unit is 100 data units, so insertion folds points within
// 1e-6 data units and the final merge those within 1e-4.
constexpr double MergeTolerance = 1e-6;
constexpr int32_t TriangulateInterruptInterval = 512;
constexpr int32_t BoundaryProgressInterval = 64;

// Neighbour links are mutual: if Nb[e] is n, then n names this triangle across the same edge.
// SplitTriangle and FlipEdge must repair both sides, or walks and flips follow stale links.
struct Triangle {
  int32_t V[3];
  int32_t Nb[3];   // across edge e; -1 none
  // Each of the two triangles at an edge holds its own copy of this flag, so fixing an edge means
  // clearing it on both sides.
  uint8_t Free[3]; // 1 when edge e may be flipped or crossed
  // Mirrors membership of Work, which stops AddToWork from queueing a triangle twice. Anything
  // that empties Work by hand must clear this flag too.
  uint8_t InWork;
};

int32_t Next(int32_t E) {
  return E == 2 ? 0 : E + 1;
}
int32_t Prev(int32_t E) {
  return E == 0 ? 2 : E - 1;
}

// The work of one triangulation; lives for one call.
struct TriangulationState {
  // Normalised coordinates indexed by work point: interior points first, then boundary points,
  // then the eight enclosing points.
  std::vector<double> X, Y;
  std::vector<Triangle> Tris;
  std::vector<int32_t> Work;
  // Its address is handed to the progress display in Triangulate, and the loops also set it after
  // an interrupt check. Long loops test it and give up with FALSE.
  Boolean_t Cancel = false;
  int32_t Phase = 0;

  // Twice the signed area, positive when P, Q, R run clockwise. For (0,0), (0,1), (1,0) it gives
  // +1; swapping two of the points gives -1, and collinear points give 0.
  double Orient(int32_t P, int32_t Q, int32_t R) const {
    return (Y[size_t(R)] - Y[size_t(Q)]) * X[size_t(P)] +
           (Y[size_t(P)] - Y[size_t(R)]) * X[size_t(Q)] +
           (Y[size_t(Q)] - Y[size_t(P)]) * X[size_t(R)];
  }
  double SumOfSquaredEdges(int32_t P, int32_t Q, int32_t R) const {
    auto d2 = [&](int32_t A, int32_t B) {
      const double dx = X[size_t(A)] - X[size_t(B)], dy = Y[size_t(A)] - Y[size_t(B)];
      return dx * dx + dy * dy;
    };
    return d2(P, Q) + d2(Q, R) + d2(R, P);
  }
  // Area relative to edge lengths, independent of size. An equilateral triangle reaches the
  // maximum, sqrt(3)/6 or about 0.2887; the right triangle (0,0), (0,1), (1,0) gives 1/4 = 0.25.
  // Counter-clockwise triangles come out negative, and the tiny-sum test avoids dividing by zero
  // when the three points collapse.
  double Quality(int32_t P, int32_t Q, int32_t R) const {
    const double sum = SumOfSquaredEdges(P, Q, R);
    return sum < 1e-25 ? 0.0 : Orient(P, Q, R) / sum;
  }
  // Negated so that larger is better, as with Quality. It still ranks collinear triangles, whose
  // Quality is 0 whatever their shape.
  double Spread(int32_t P, int32_t Q, int32_t R) const { return -SumOfSquaredEdges(P, Q, R); }
  double TriangleQuality(int32_t T) const {
    const Triangle &t = Tris[size_t(T)];
    return Quality(t.V[0], t.V[1], t.V[2]);
  }

  void AddToWork(int32_t T) {
    if (Tris[size_t(T)].InWork)
      return;
    Tris[size_t(T)].InWork = 1;
    Work.push_back(T);
  }
  // In triangle T, the neighbour Old becomes New.
  void Repoint(int32_t T, int32_t Old, int32_t New) {
    if (T < 0)
      return;
    for (int32_t &nb : Tris[size_t(T)].Nb)
      if (nb == Old)
        nb = New;
  }
  int32_t PositionOf(int32_t T, int32_t Vertex) const {
    const Triangle &t = Tris[size_t(T)];
    for (int32_t i = 0; i < 3; ++i)
      if (t.V[i] == Vertex)
        return i;
    return -1;
  }

  void SplitTriangle(int32_t P, int32_t T);
  void FlipEdge(int32_t T, int32_t E);
  Boolean_t TryFlipEdge(int32_t T, int32_t E, double Q0);
  Boolean_t CheckTriangleForFlip(int32_t T);
  void ProcessFlipWorkList();
  int32_t LocateStep(int32_t P, int32_t T) const;
  int32_t InsertPoint(int32_t P);
  Boolean_t InsertPoints(int32_t Count, int32_t First, int32_t *NumCoincident, int32_t *Map);
  Boolean_t TryFlipTowards(int32_t S, int32_t E, int32_t T, int32_t At);
  Boolean_t EnforceSegment(int32_t Start, int32_t End);
  void RemoveThinTriangles(std::vector<uint8_t> &Alive, double G) const;
  Boolean_t EvaluateBoundaryFlips(const std::vector<uint8_t> &Alive, int32_t NS, int32_t T,
                                  int32_t E, double *Quality) const;
  void NextPhase() {
    char label[64];
    std::snprintf(label, sizeof label, "Triangulation phase %d...", int(++Phase));
    SetPercentDoneStatus(label, true);
  }
};

std::unique_ptr<TriangulationState> State;

// T = (V0, V1, V2) becomes (V2, V0, P); (V0, V1, P) and (V1, V2, P) are
// appended. Outer edges keep their neighbours and flags; inner edges are
// free.
void TriangulationState::SplitTriangle(int32_t P, int32_t T) {
  // A copy, because slot T is overwritten at once while its old vertices, links and flags are
  // still needed for the two appended triangles.
  const Triangle old = Tris[size_t(T)];
  const int32_t a = int32_t(Tris.size()), b = a + 1;
  Triangle &t = Tris[size_t(T)];
  t = {{old.V[2], old.V[0], P}, {a, b, old.Nb[1]}, {1, 1, old.Free[1]}, old.InWork};
  // The reference t must not be used from here on, since push_back may move the array.
  Tris.push_back({{old.V[0], old.V[1], P}, {b, T, old.Nb[2]}, {1, 1, old.Free[2]}, 0});
  Tris.push_back({{old.V[1], old.V[2], P}, {T, a, old.Nb[0]}, {1, 1, old.Free[0]}, 0});
  // The neighbour across the old edge 1 needs no repair, because that edge stays with T.
  Repoint(old.Nb[2], T, a);
  Repoint(old.Nb[0], T, b);
  AddToWork(T);
  AddToWork(a);
  AddToWork(b);
}

// Flips edge E of T (joining q = V[E+1] and r = V[E+2], opposite p = V[E])
// into the diagonal p-b, b being the neighbour's third vertex: T becomes
// (p, q, b) and the neighbour (b, r, p).
void TriangulationState::FlipEdge(int32_t T, int32_t E) {
  const int32_t n = Tris[size_t(T)].Nb[E];
  // Both triangles are copied before either is overwritten, since each new one takes edges from
  // both old ones.
  const Triangle t = Tris[size_t(T)], u = Tris[size_t(n)];
  const int32_t p = t.V[E], q = t.V[Next(E)], r = t.V[Prev(E)];
  // Both triangles run clockwise, so the shared edge is traversed in opposite directions and the
  // neighbour reads (r, q, b). The vertex after q is therefore b and the one before it is r.
  const int32_t jq = PositionOf(n, q), jb = Next(jq), jr = Prev(jq);
  const int32_t b = u.V[jb];
  // Outer edges: q-b is the neighbour's edge jr, b-r its edge jq; r-p is
  // T's edge Next(E), p-q its edge Prev(E).
  Tris[size_t(T)] = {
      {p, q, b}, {u.Nb[jr], n, t.Nb[Prev(E)]}, {u.Free[jr], 1, t.Free[Prev(E)]}, t.InWork};
  Tris[size_t(n)] = {
      {b, r, p}, {t.Nb[Next(E)], T, u.Nb[jq]}, {t.Free[Next(E)], 1, u.Free[jq]}, u.InWork};
  // Two outer edges change owner: q-b moves from the neighbour to T, and r-p from T to the
  // neighbour. The other two stay where they were and need no repair.
  Repoint(u.Nb[jr], n, T);
  Repoint(t.Nb[Next(E)], T, n);
  AddToWork(T);
  AddToWork(n);
}

Boolean_t TriangulationState::TryFlipEdge(int32_t T, int32_t E, double Q0) {
  const int32_t n = Tris[size_t(T)].Nb[E];
  if (n < 0)
    return false;
  if (n == T) {
    if (VerboseFlag)
      WriteLogLine(DebugLogStream(), "adjtri == basetri (%ld)", long(T));
    return false;
  }
  const Triangle &t = Tris[size_t(T)];
  const int32_t p = t.V[E], q = t.V[Next(E)], r = t.V[Prev(E)];
  const int32_t b = Tris[size_t(n)].V[Next(PositionOf(n, q))];
  const double qb = Quality(q, b, r), a1 = Quality(p, q, b), a2 = Quality(b, r, p);
  double before = std::min(qb, Q0), after = std::min(a1, a2);
  if (Q0 == 0 && qb == 0 && a1 == 0 && a2 == 0) {
    // Degenerate (collinear) pairs: compare spreads when the diagonals'
    // boxes overlap.
    auto overlap = [](double A0, double A1, double B0, double B1) {
      return std::max(std::min(A0, A1), std::min(B0, B1)) <=
             std::min(std::max(A0, A1), std::max(B0, B1));
    };
    const size_t P = size_t(p), B = size_t(b), Q = size_t(q), R = size_t(r);
    if (overlap(X[P], X[B], X[Q], X[R]) && overlap(Y[P], Y[B], Y[Q], Y[R])) {
      before = std::min(Spread(p, q, r), Spread(q, b, r));
      after = std::min(Spread(p, q, b), Spread(b, r, p));
    }
  }
  // The gain must be strict. Accepting a tie would let the same edge flip back and forth without
  // end in ProcessFlipWorkList.
  if (!(after > before))
    return false;
  FlipEdge(T, E);
  return true;
}

// Stops after the first flip, because T then has other vertices and q0 no longer describes it. The
// caller simply calls again.
Boolean_t TriangulationState::CheckTriangleForFlip(int32_t T) {
  const double q0 = TriangleQuality(T);
  for (int32_t e = 0; e < 3; ++e)
    if (Tris[size_t(T)].Free[e] && TryFlipEdge(T, e, q0))
      return true;
  return false;
}

void TriangulationState::ProcessFlipWorkList() {
  while (!Work.empty()) {
    const int32_t t = Work.front();
    // After a flip the front triangle stays queued and is examined again in its new shape; it
    // leaves once none of its edges wants to flip.
    if (CheckTriangleForFlip(t))
      continue;
    Tris[size_t(t)].InWork = 0;
    // Moving the last entry to the front removes an element without shifting the rest. Processing
    // order is therefore not insertion order.
    Work.front() = Work.back();
    Work.pop_back();
  }
}

// 0, 1, 2: the edge to cross; 3 inside; 4 on an edge; 5, 6, 7: on V0, V1,
// V2.
int32_t TriangulationState::LocateStep(int32_t P, int32_t T) const {
  const Triangle &t = Tris[size_t(T)];
  // Tested before the orientations: a point almost on a vertex would otherwise count as inside or
  // on an edge and be split into slivers.
  for (int32_t i = 0; i < 3; ++i)
    if (std::fabs(X[size_t(P)] - X[size_t(t.V[i])]) < CoincidentTolerance &&
        std::fabs(Y[size_t(P)] - Y[size_t(t.V[i])]) < CoincidentTolerance)
      return 5 + i;
  const double o0 = Orient(t.V[0], t.V[1], P), o1 = Orient(t.V[1], t.V[2], P),
               o2 = Orient(t.V[2], t.V[0], P);
  if (o0 > 0 && o1 > 0 && o2 > 0)
    return 3;
  if (o0 >= 0 && o1 >= 0 && o2 >= 0)
    return 4;
  // Crosses the edge whose orientation is most negative. o0 belongs to edge 2, o1 to edge 0 and o2
  // to edge 1. For the triangle (0,0), (0,1), (1,0) and P (1,1) the values are 1, -1, 1, so the
  // walk leaves through edge 0.
  if (o0 <= o1 && o0 <= o2)
    return 2;
  return o1 <= o2 ? 0 : 1;
}

// -1 inserted, -2 failed, else the vertex P coincides with.
int32_t TriangulationState::InsertPoint(int32_t P) {
  int32_t t = int32_t(Tris.size()) - 1, previous = -1;
  const int64_t limit = int64_t(Tris.size());
  for (int64_t steps = 0;; ++steps) {
    const int32_t r = LocateStep(P, t);
    if (r >= 5)
      return Tris[size_t(t)].V[r - 5];
    if (r >= 3) {
      // Also used for a point on an edge. One of the three new triangles then has zero area, and
      // the flip pass that follows can remove it by flipping that edge, provided the edge is free.
      SplitTriangle(P, t);
      return -1;
    }
    const int32_t n = Tris[size_t(t)].Nb[r];
    if (n < 0) {
      if (VerboseFlag)
        WriteLogLine(DebugLogStream(), "Skipped pt %ld", long(P));
      return -2;
    }
    // Two neighbours each sending the walk to the other means rounding disagrees about their
    // shared edge, so the point is taken to lie on it and the walk ends.
    if (n == previous) { // on the edge the walk came across
      SplitTriangle(P, n);
      return -1;
    }
    previous = t;
    t = n;
    if (steps > limit) {
      // A walk that goes round in circles: the point is taken as the
      // farthest vertex of where it stopped, and counted as coincident.
      const Triangle &tri = Tris[size_t(t)];
      int32_t far = tri.V[0];
      double best = -1;
      for (int32_t v : tri.V) {
        const double dx = X[size_t(v)] - X[size_t(P)], dy = Y[size_t(v)] - Y[size_t(P)];
        if (dx * dx + dy * dy > best) {
          best = dx * dx + dy * dy;
          far = v;
        }
      }
      return far;
    }
  }
}

// Inserts work points First to First + Count - 1. Map, when given, receives the vertex that stands
// for each point: itself if inserted, otherwise the existing vertex it fell on. Segments must be
// enforced between mapped vertices, since a coincident point has no triangles of its own.
Boolean_t TriangulationState::InsertPoints(int32_t Count, int32_t First, int32_t *NumCoincident,
                                           int32_t *Map) {
  int32_t shown = -1;
  for (int32_t i = 0; i < Count; ++i) {
    if (i % TriangulateInterruptInterval == 0) {
      const int32_t percent = int32_t(int64_t(i) * 100 / Count);
      if (percent != shown)
        CheckPercentDone(shown = percent);
      if (DataOpsHost().CheckForInterrupt(nullptr))
        Cancel = true;
      if (Cancel)
        return false;
    }
    const int32_t r = InsertPoint(First + i);
    if (r == -2) {
      ReportError("Error in triangulation");
      return false;
    }
    if (r == -1)
      ProcessFlipWorkList();
    else
      ++*NumCoincident;
    if (Map)
      Map[i] = r == -1 ? First + i : r;
  }
  return true;
}

// T has the segment's end S at position At: when the segment S-E leaves S
// between the other two vertices a and b across a free edge, flips a-b
// into S-c (c the neighbour's third vertex) if that quadrilateral is
// convex at S.
Boolean_t TriangulationState::TryFlipTowards(int32_t S, int32_t E, int32_t T, int32_t At) {
  const Triangle &t = Tris[size_t(T)];
  const int32_t a = t.V[Next(At)], b = t.V[Prev(At)];
  // Clockwise around S the order must be a, E, b, each turn strictly positive. A vertex lying
  // exactly on the segment gives 0 and is refused, so a segment passing through another vertex
  // cannot be forced from there.
  if (!t.Free[At] || t.Nb[At] < 0 || !(Orient(S, a, E) > 0) || !(Orient(S, E, b) > 0))
    return false;
  const int32_t n = t.Nb[At];
  const int32_t c = Tris[size_t(n)].V[Next(PositionOf(n, a))];
  if (!(Orient(S, a, c) > 0) || !(Orient(S, c, b) > 0))
    return false;
  FlipEdge(T, At);
  return true;
}

// Makes Start-End an edge and fixes it; FALSE when no flip brings it
// closer.
Boolean_t TriangulationState::EnforceSegment(int32_t Start, int32_t End) {
  // Each flip removes one crossing of the segment; a walk that still has
  // not reached it after this many flips is treated as too complex.
  const int64_t maxFlips = 4 * int64_t(Tris.size()) + 16;
  for (int64_t flips = 0; flips <= maxFlips; ++flips) {
    Boolean_t inPlace = false;
    // Scans the whole array rather than stopping at the first match, because the edge appears in
    // the triangle on each side and both flags have to be cleared.
    for (Triangle &t : Tris)
      for (int32_t e = 0; e < 3; ++e) {
        const int32_t q = t.V[Next(e)], r = t.V[Prev(e)];
        if ((q == Start && r == End) || (q == End && r == Start)) {
          t.Free[e] = 0;
          inPlace = true;
        }
      }
    if (inPlace) {
      // The enforcing flips ignored quality and queued the triangles they touched. Improvement
      // waits until the segment is fixed, since earlier it could flip the segment's progress away
      // again.
      ProcessFlipWorkList();
      return true;
    }
    Boolean_t flipped = false;
    // Looks for one useful flip at either end of the segment, then rescans from the top, because a
    // flip changes the triangles around both ends.
    for (int32_t t = 0; t < int32_t(Tris.size()) && !flipped; ++t) {
      const int32_t s = PositionOf(t, Start);
      if (s >= 0 && TryFlipTowards(Start, End, t, s)) {
        flipped = true;
        break;
      }
      const int32_t e = PositionOf(t, End);
      flipped = e >= 0 && TryFlipTowards(End, Start, t, e);
    }
    if (!flipped)
      return false;
  }
  return false;
}

// Peels poor triangles from the rim inwards. A triangle goes when its quality is below G and its
// longest edge is free and borders nothing alive, so a thin triangle surrounded by live ones
// stays. Each removal may expose another, hence the repeated passes; they end because nothing is
// revived here.
void TriangulationState::RemoveThinTriangles(std::vector<uint8_t> &Alive, double G) const {
  for (Boolean_t removed = true; removed;) {
    removed = false;
    for (size_t t = 0; t < Tris.size(); ++t) {
      const Triangle &tri = Tris[t];
      if (!Alive[t] || !(tri.Free[0] || tri.Free[1] || tri.Free[2]))
        continue;
      if (!(Quality(tri.V[0], tri.V[1], tri.V[2]) < G))
        continue;
      auto len = [&](int32_t A, int32_t B) {
        const double dx = X[size_t(A)] - X[size_t(B)], dy = Y[size_t(A)] - Y[size_t(B)];
        return dx * dx + dy * dy;
      };
      const double e01 = len(tri.V[0], tri.V[1]), e12 = len(tri.V[1], tri.V[2]),
                   e20 = len(tri.V[2], tri.V[0]);
      const int32_t longest = (e01 > e12 && e01 > e20) ? 2 : (e20 > e12 ? 1 : 0);
      const int32_t n = tri.Nb[longest];
      if (tri.Free[longest] && (n < 0 || !Alive[size_t(n)])) {
        Alive[t] = 0;
        removed = true;
      }
    }
  }
}

// The flip across edge E of alive triangle T that leaves an all-interior
// triangle: FALSE when the neighbour or the new quadrilateral does not
// allow it; *Quality is that triangle's quality.
Boolean_t TriangulationState::EvaluateBoundaryFlips(const std::vector<uint8_t> &Alive, int32_t NS,
                                                    int32_t T, int32_t E, double *Quality) const {
  const Triangle &t = Tris[size_t(T)];
  const int32_t n = t.Nb[E];
  if (n < 0 || !t.Free[E] || !Alive[size_t(n)])
    return false;
  const int32_t p = t.V[E], q = t.V[Next(E)], r = t.V[Prev(E)];
  const int32_t c = Tris[size_t(n)].V[Next(PositionOf(n, q))];
  // Both new triangles must have strictly positive orientation, otherwise the flip would fold the
  // mesh over itself.
  if (c >= NS || !(Orient(p, q, c) > 0) || !(Orient(c, r, p) > 0))
    return false;
  // Of (p, q, c) and (c, r, p), the triangle without the outer vertex.
  *Quality = (q < NS) ? this->Quality(p, q, c) : this->Quality(c, r, p);
  return true;
}

// ---- Set-up ------------------------------------------------------------------------

void Normalise(TriangulationState &S, int32_t N) {
  double xmin = 1e150, xmax = -1e150, ymin = 1e150, ymax = -1e150;
  for (int32_t i = 0; i < N; ++i) {
    xmin = std::min(xmin, S.X[size_t(i)]);
    xmax = std::max(xmax, S.X[size_t(i)]);
    ymin = std::min(ymin, S.Y[size_t(i)]);
    ymax = std::max(ymax, S.Y[size_t(i)]);
  }
  // The lower limit keeps the scale finite when the points share one x or one y.
  const double dx = std::max(xmax - xmin, 1e-20), dy = std::max(ymax - ymin, 1e-20);
  const double cx = 0.5 * (xmin + xmax), cy = 0.5 * (ymin + ymax);
  double r = GetCoordSysAspect(CoordSys_Grid);
  if (!std::isfinite(r) || r <= 0)
    r = 1.0; // no layout yet (batch mode before a drawing): equal units
  // Scales by the larger extent as displayed, keeping the shape seen on screen. With dx = 10, dy =
  // 4 and r = 0.2, dy / r is 20, so sx = 0.1 and sy = 0.5: x spans -0.5 to 0.5 and y spans -1 to
  // 1.
  const double sx = 2.0 / std::max(dx, dy / r), sy = sx / r;
  for (int32_t i = 0; i < N; ++i) {
    S.X[size_t(i)] = (S.X[size_t(i)] - cx) * sx;
    S.Y[size_t(i)] = (S.Y[size_t(i)] - cy) * sy;
  }
}

void AddEnclosure(TriangulationState &S, int32_t N) {
  // The radius of the circle through the corners (5,5) and its mirrors, so the eight points form a
  // regular octagon well clear of the data.
  const double d = 5.0 * std::sqrt(2.0);
  const double ex[8] = {-5, -5, 5, 5, -d, 0, d, 0};
  const double ey[8] = {-5, 5, 5, -5, 0, d, 0, -d};
  for (int i = 0; i < 8; ++i) {
    S.X[size_t(N + i)] = ex[i];
    S.Y[size_t(N + i)] = ey[i];
  }
  // The two inner triangles share a diagonal of the square, and four more cover its sides. Outer
  // edges have no neighbour and are not free.
  S.Tris = {
      {{N, N + 1, N + 3}, {1, 4, 5}, {1, 1, 1}, 0},
      {{N + 1, N + 2, N + 3}, {3, 0, 2}, {1, 1, 1}, 0},
      {{N + 1, N + 5, N + 2}, {-1, 1, -1}, {0, 1, 0}, 0},
      {{N + 2, N + 6, N + 3}, {-1, 1, -1}, {0, 1, 0}, 0},
      {{N + 3, N + 7, N}, {-1, 0, -1}, {0, 1, 0}, 0},
      {{N, N + 4, N + 1}, {-1, 0, -1}, {0, 1, 0}, 0},
  };
}

// The rank of a value type for the new zone: the widest wins.
int32_t TypeRank(int32_t Type) {
  switch (Type) {
  case FieldDataType_Double:
    return 5;
  case FieldDataType_LongInt:
    return 3;
  case FieldDataType_ShortInt:
    return 2;
  case FieldDataType_Byte:
    return 1;
  case FieldDataType_Bit:
    return 0;
  default:
    return 4; // float, and anything else
  }
}

template <class Fn>
void ForEachMember(const Set_s *Set, Fn Body) {
  for (int32_t m = GetNextMember(Set, BAD_SET_VALUE); m != BAD_SET_VALUE; m = GetNextMember(Set, m))
    Body(m);
}

// Steps 2 to 4: the zone sets. FALSE after reporting.
struct ZoneSets {
  OwnedSet Sources, Boundary, Interior, Values;
};

// Interior becomes the sources without the boundary zones, and Values the union of both. A
// boundary set passed with UseBoundary FALSE is still checked and still removed from the interior.
Boolean_t SetupZoneSets(const Set_s *SourceZones, Boolean_t UseBoundary, const Set_s *BoundaryZones,
                        ZoneSets &Z) {
  if (!SetupSourceZoneSet(SourceZones, &Z.Sources.Set, -1, true))
    return false;
  const DataSet_s *dataSet = CurrentFrameDataSet();
  Z.Boundary.Set = AllocSet(true);
  Z.Interior.Set = AllocSet(true);
  Z.Values.Set = AllocSet(true);
  if (!Z.Boundary.Set || !Z.Interior.Set || !Z.Values.Set ||
      (BoundaryZones && !CopySet(Z.Boundary.Set, BoundaryZones, true)) ||
      !CopySet(Z.Interior.Set, Z.Sources.Set, true) || !CopySet(Z.Values.Set, Z.Sources.Set, true))
    return false;
  Boolean_t allExist = true;
  ForEachMember(Z.Boundary.Set,
                [&](int32_t zone) { allExist = allExist && IsZoneEnabled(dataSet, zone); });
  if (!allExist) {
    // A missing boundary zone would be read beyond the zone table.
    ReportError("Zones requested are not all available");
    return false;
  }
  if (UseBoundary && MemberCount(Z.Boundary.Set) == 0) {
    ReportError("No boundary selected for triangulation");
    return false;
  }
  ForEachMember(Z.Boundary.Set, [&](int32_t zone) {
    RemoveFromSet(Z.Interior.Set, zone);
    AddToSet(Z.Values.Set, zone, false);
  });
  if (Frames().GetFrameMode(CurrentFrame()) != Frame_TwoD) {
    ReportError("Triangulation only available in 2D");
    return false;
  }
  Boolean_t ordered = true;
  ForEachMember(Z.Boundary.Set, [&](int32_t zone) {
    const ZoneSpec_t &spec = dataSet->Zones[size_t(zone)];
    ordered = ordered && spec.Type == ZoneType_Ordered && spec.JMax == 1 && spec.KMax == 1;
  });
  if (!ordered) {
    ReportError("Boundary zones must be I-Ordered zones");
    return false;
  }
  return true;
}

// The points and their sources.
struct Gathered {
  SourceCloud_s Interior, Boundary;
  int32_t NS = 0, N = 0;
  int32_t Zone(int32_t W) const {
    return W < NS ? Interior.Zone[size_t(W)] : Boundary.Zone[size_t(W - NS)];
  }
  int32_t Point(int32_t W) const {
    return W < NS ? Interior.Index[size_t(W)] : Boundary.Index[size_t(W - NS)];
  }
};

// Step 6: the boundary points, then each segment between neighbouring
// usable points of a boundary zone.
Boolean_t InsertBoundary(TriangulationState &S, const Gathered &G, int32_t *Coincident) {
  const int32_t nb = G.N - G.NS;
  std::vector<int32_t> map(size_t(nb), -1);
  S.NextPhase();
  if (!S.InsertPoints(nb, G.NS, Coincident, map.data()))
    return false;
  S.NextPhase();
  for (int32_t i = 0; i + 1 < nb; ++i) {
    if (i % BoundaryProgressInterval == 0) {
      CheckPercentDone(int32_t(int64_t(i) * 100 / nb));
      if (DataOpsHost().CheckForInterrupt(nullptr))
        S.Cancel = true;
      if (S.Cancel)
        return false;
    }
    const size_t a = size_t(i), b = a + 1;
    // Joins points only when they are consecutive in one zone: indices 4 and 6 with 5 absent get
    // no segment. A curve closes when its last point falls on the first, since both then map to
    // the same vertex.
    if (G.Boundary.Zone[a] != G.Boundary.Zone[b] || G.Boundary.Index[b] != G.Boundary.Index[a] + 1)
      continue;
    // Two points folded into one vertex leave no segment to enforce.
    if (map[a] == map[b] || S.EnforceSegment(map[a], map[b]))
      continue;
    ReportError("Boundary intersects or is too complex.  Try refining the boundary zones.");
    if (VerboseFlag)
      WriteLogLine(DebugLogStream(), "tri: %ld-%ld (Zn%ld:%ld-%ld) is problem segment",
                   long(map[a]), long(map[b]), long(G.Boundary.Zone[a] + 1),
                   long(G.Boundary.Index[a] + 1), long(G.Boundary.Index[b] + 1));
    return false;
  }
  return true;
}

// Step 9: regrow the region inside the boundary and, without the boundary
// points, flip boundary corners into interior triangles.
void ShapeBoundaryRegion(TriangulationState &S, std::vector<uint8_t> &Alive, int32_t NS, int32_t N,
                         Boolean_t IncludeBoundaryPts, double G) {
  S.RemoveThinTriangles(Alive, G);
  // Growth passes through free edges alone, so fixed boundary segments stop it. It brings in
  // triangles made purely of boundary points, which were not alive at the start; those touching
  // the enclosure stay out.
  for (Boolean_t changed = true; changed;) {
    changed = false;
    for (size_t t = 0; t < S.Tris.size(); ++t) {
      const Triangle &tri = S.Tris[t];
      if (Alive[t] || tri.V[0] >= N || tri.V[1] >= N || tri.V[2] >= N)
        continue;
      for (int32_t e = 0; e < 3; ++e)
        if (tri.Free[e] && tri.Nb[e] >= 0 && Alive[size_t(tri.Nb[e])]) {
          Alive[t] = 1;
          changed = true;
          break;
        }
    }
  }
  // 0.2887 is the equilateral quality, so corner flipping runs for keep factors up to about one
  // half. A factor of 0.25 gives 2 * G = 0.144 and continues; 0.6 gives 0.346 and returns.
  if (IncludeBoundaryPts || !(2 * G < 0.2887))
    return;
  // Makes the best available flip each round, then searches again because its neighbours changed.
  // Triangles with exactly one boundary vertex are considered: they are about to be dropped, and
  // the flip saves an interior triangle from their area.
  for (;;) {
    double best = -1e300;
    int32_t bestT = -1, bestE = -1;
    for (int32_t t = 0; t < int32_t(S.Tris.size()); ++t) {
      if (!Alive[size_t(t)])
        continue;
      const Triangle &tri = S.Tris[size_t(t)];
      for (int32_t w = 0; w < 3; ++w) {
        if (tri.V[w] < NS || tri.V[Next(w)] >= NS || tri.V[Prev(w)] >= NS)
          continue;
        for (int32_t e : {Next(w), Prev(w)}) { // the two edges at the outer vertex
          double q;
          if (S.EvaluateBoundaryFlips(Alive, NS, t, e, &q) && q > best) {
            best = q;
            bestT = t;
            bestE = e;
          }
        }
      }
    }
    // The new interior triangle must beat G, the same threshold the later thin-triangle pass
    // applies.
    if (bestT < 0 || !(best > G))
      return;
    S.FlipEdge(bestT, bestE);
    // FlipEdge queued both triangles, but these flips are not to be followed by quality flips. The
    // list and the flags are reset together to stay consistent.
    S.Work.clear();
    for (Triangle &tri : S.Tris)
      tri.InWork = 0;
  }
}

// Step 11: a triangle with two vertices closer than the merge tolerance
// dies and one vertex takes the other's place everywhere.
void MergeNearVertices(TriangulationState &S, std::vector<uint8_t> &Alive, int32_t *Coincident) {
  for (size_t t = 0; t < S.Tris.size(); ++t) {
    if (!Alive[t])
      continue;
    const int32_t *v = S.Tris[t].V;
    if (v[0] == v[1] || v[1] == v[2] || v[2] == v[0]) {
      Alive[t] = 0;
      continue;
    }
    for (int32_t i = 0; i < 3; ++i) {
      const int32_t a = v[i], b = v[Next(i)];
      if (std::fabs(S.X[size_t(a)] - S.X[size_t(b)]) >= MergeTolerance ||
          std::fabs(S.Y[size_t(a)] - S.Y[size_t(b)]) >= MergeTolerance)
        continue;
      // Renames b to a in dead triangles as well as live ones. The pointer v sees the change
      // immediately, so the edge loop has to stop after a merge.
      for (Triangle &other : S.Tris)
        for (int32_t &vertex : other.V)
          if (vertex == b)
            vertex = a;
      Alive[t] = 0;
      ++*Coincident;
      break;
    }
  }
}

// Steps 12 to 14: the new zone from the alive triangles.
Boolean_t BuildTriangleZone(TriangulationState &S, const std::vector<uint8_t> &Alive,
                            const Gathered &G, const ZoneSets &Z) {
  S.NextPhase();
  std::vector<int32_t> kept;
  for (size_t t = 0; t < S.Tris.size(); ++t) {
    if (t % TriangulateInterruptInterval == 0) {
      CheckPercentDone(int32_t(int64_t(t) * 100 / int64_t(S.Tris.size())));
      if (DataOpsHost().CheckForInterrupt(nullptr))
        S.Cancel = true;
      if (S.Cancel)
        return false;
    }
    if (Alive[t])
      kept.push_back(int32_t(t));
  }
  // Starts at -1 for unused points, marks used ones 0, then numbers them in work order. If points
  // 2, 5 and 7 are used they become nodes 0, 1 and 2, leaving no gaps in the new zone.
  std::vector<int32_t> node(size_t(G.N) + 8, -1);
  for (int32_t t : kept)
    for (int32_t v : S.Tris[size_t(t)].V)
      node[size_t(v)] = 0;
  int32_t p = 0;
  for (int32_t &n : node)
    if (n == 0)
      n = p++;
  if (p < 3 || kept.empty()) {
    ReportError("Triangulation resulted in no triangles");
    return false;
  }
  const std::vector<Triangle> tris = std::move(S.Tris);
  S.X.clear();
  S.Y.clear();
  std::vector<FieldDataType_e> types;
  if (!SetupTriangulationFieldTypes(&types, Z.Values.Set))
    return false;
  DataSet_s *dataSet = CurrentFrameDataSet();
  ZoneSpec_t spec;
  spec.Name = const_cast<char *>("Triangulation");
  // For a triangle zone the three sizes are the point count, the element count and the nodes per
  // element.
  spec.IMax = p;
  spec.JMax = int32_t(kept.size());
  spec.KMax = 3;
  spec.Type = ZoneType_FETriangle;
  // Read before AddZone, when the current zone count is the index the appended zone will get.
  const int32_t zone = dataSet->NumZones;
  if (!AddZone(&spec, types.data()))
    return false;
  // Values, coordinates included, are copied from the original zones and points, so the normalised
  // work coordinates do not reach the result.
  ForEachMember(dataSet->EnabledVars, [&](int32_t var) {
    FieldData_pa dest = GetFieldDataPtr(dataSet, zone, var);
    for (int32_t w = 0; w < G.N; ++w)
      if (node[size_t(w)] >= 0)
        CopyFieldDataValue(dest, node[size_t(w)], GetFieldDataPtr(dataSet, G.Zone(w), var),
                           G.Point(w));
  });
  int32_t *nodes = GetNodeMapNodesPtr(GetZoneNodeMap(dataSet, zone));
  for (size_t e = 0; e < kept.size(); ++e)
    for (int32_t c = 0; c < 3; ++c)
      nodes[e * 3 + size_t(c)] = node[size_t(tris[size_t(kept[e])].V[c])];
  if (Frame_s *frame = CurFrame) {
    if (!frame->ActiveFieldZones)
      frame->ActiveFieldZones = AllocSet(false);
    AddToSet(frame->ActiveFieldZones, zone, false);
  }
  return true;
}

// Steps 4 to 14 on the checked zone sets.
Boolean_t RunTriangulation(TriangulationState &S, const ZoneSets &Z, Boolean_t UseBoundary,
                           Boolean_t IncludeBoundaryPts, double KeepFactor, int32_t *Coincident) {
  Gathered g;
  g.NS = CountSourcePoints(Z.Interior.Set);
  g.N = g.NS + CountSourcePoints(Z.Boundary.Set);
  if (g.NS <= 2) {
    ReportError("No points to triangulate.  Check source zones and blanking.");
    return false;
  }
  try {
    if (!GatherSourceCloud(Z.Interior.Set, nullptr, &g.Interior) ||
        !GatherSourceCloud(Z.Boundary.Set, nullptr, &g.Boundary))
      throw std::bad_alloc();
    S.X.resize(size_t(g.N) + 8);
    S.Y.resize(size_t(g.N) + 8);
    // Six triangles to start with and two more per inserted point: 6 + 2N = 2(N + 3). Insertion
    // therefore does not have to grow the array.
    S.Tris.reserve(2 * (size_t(g.N) + 3));
    S.Work.reserve(64);
  } catch (const std::bad_alloc &) {
    ReportError("Cannot allocate temporary memory for triangulation");
    return false;
  }
  for (int32_t w = 0; w < g.N; ++w) {
    const SourceCloud_s &c = w < g.NS ? g.Interior : g.Boundary;
    const size_t i = size_t(w < g.NS ? w : w - g.NS);
    S.X[size_t(w)] = c.X[i];
    S.Y[size_t(w)] = c.Y[i];
  }
  Normalise(S, g.N);
  AddEnclosure(S, g.N);
  if (UseBoundary && !InsertBoundary(S, g, Coincident))
    return false;
  S.NextPhase();
  if (!S.InsertPoints(g.NS, 0, Coincident, nullptr))
    return false;
  // Turns the keep factor into a fraction of the equilateral quality. At 0 just triangles of
  // negative quality fall below the limit, so even zero-area ones survive the thinning.
  const double keep = KeepFactor * std::sqrt(3.0) / 6.0;
  std::vector<uint8_t> alive(S.Tris.size());
  for (size_t t = 0; t < S.Tris.size(); ++t) {
    const int32_t *v = S.Tris[t].V;
    // Starts with every triangle that touches an interior point, including those that reach out to
    // the enclosure.
    alive[t] = v[0] < g.NS || v[1] < g.NS || v[2] < g.NS;
  }
  if (UseBoundary)
    ShapeBoundaryRegion(S, alive, g.NS, g.N, IncludeBoundaryPts, keep);
  // Drops triangles using enclosing points and, unless they are wanted, boundary points. This must
  // follow ShapeBoundaryRegion, whose flips start from triangles that still hold a boundary
  // vertex.
  const int32_t limit = IncludeBoundaryPts ? g.N : g.NS;
  for (size_t t = 0; t < S.Tris.size(); ++t) {
    const int32_t *v = S.Tris[t].V;
    if (v[0] >= limit || v[1] >= limit || v[2] >= limit)
      alive[t] = 0;
  }
  // The cut just made exposes a new rim, so thinning runs again; without a boundary this is its
  // first run.
  S.RemoveThinTriangles(alive, keep);
  MergeNearVertices(S, alive, Coincident);
  return BuildTriangleZone(S, alive, g, Z);
}

} // namespace

// Picks, per enabled variable, the highest-ranked type found among the zones. Byte (1) with
// LongInt (3) gives LongInt; LongInt with float (4) gives float. Disabled variables keep the float
// default.
Boolean_t SetupTriangulationFieldTypes(std::vector<FieldDataType_e> *Types, const Set_s *Zones) {
  const DataSet_s *dataSet = CurrentFrameDataSet();
  try {
    Types->assign(size_t(dataSet->NumVars), FieldDataType_Float);
  } catch (const std::bad_alloc &) {
    ReportOutOfMemory();
    return false;
  }
  ForEachMember(dataSet->EnabledVars, [&](int32_t var) {
    // Below the lowest rank, so that even Bit, rank 0, is taken from the first zone.
    int32_t best = -1;
    FieldDataType_e type = FieldDataType_Float;
    ForEachMember(Zones, [&](int32_t zone) {
      const int32_t t = GetFieldDataType(GetFieldDataPtr(dataSet, zone, var));
      if (TypeRank(t) > best) {
        best = TypeRank(t);
        type = best == 4 ? FieldDataType_Float : FieldDataType_e(t);
      }
    });
    (*Types)[size_t(var)] = type;
  });
  return true;
}

// The coincident count is stored on failure too, holding what was found up to that point. It
// covers points folded during insertion and vertices merged afterwards.
Boolean_t Triangulate(const Set_s *SourceZones, Boolean_t UseBoundary, const Set_s *BoundaryZones,
                      Boolean_t IncludeBoundaryPts, int32_t *NumCoincidentPts,
                      double TriangleKeepFactor) {
  int32_t coincident = 0;
  if (NumCoincidentPts)
    *NumCoincidentPts = 0;
  if (!VerifyCurFrameHasDataSet("triangulate a zone"))
    return false;
  State = std::make_unique<TriangulationState>();
  TriangulationState &s = *State;
  DataOpsHost().ShowWorkingStatus("Triangulation in progress", true);
  LaunchPercentDone(&s.Cancel, PercentDoneOwner_Triangulate, "Triangulation phase 0...", true);
  ZoneSets zones;
  const Boolean_t ok =
      SetupZoneSets(SourceZones, UseBoundary, BoundaryZones, zones) &&
      RunTriangulation(s, zones, UseBoundary, IncludeBoundaryPts, TriangleKeepFactor, &coincident);
  // Copied out first, because s refers to the object that the reset destroys.
  const Boolean_t cancelled = s.Cancel;
  State.reset();
  DataOpsHost().ShowWorkingStatus(nullptr, false);
  DropPercentDone();
  if (cancelled)
    ReportWarning("Triangulation Interrupted");
  if (NumCoincidentPts)
    *NumCoincidentPts = coincident;
  if (ok)
    DataOpsHost().BroadcastStateChange(StateChange_ZonesCreated, 0);
  return ok;
}
