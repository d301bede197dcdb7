// The perpendicular projection of plume boundary points onto the centre
// line, the two checks and the two side analyses built on it. Segments are
// tried in order and the first that accepts a point wins; every range test
// includes both ends, so a foot on a shared vertex goes to the earlier one.
#include "app/models/PlumeBoundary.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <utility>
#include <vector>

namespace models {
namespace {

struct Foot {
  double x, y;
  int segment;
};

bool between(double v, double a, double b) {
  return std::min(a, b) <= v && v <= std::max(a, b);
}

double distance(double x1, double y1, double x2, double y2) {
  return std::sqrt((x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1));
}

// Vertical and horizontal segments are tested on their own coordinate only;
// an oblique one through the foot of the perpendicular.
std::optional<Foot> projectOntoSegment(int s, Array1D<const double> XCL, Array1D<const double> YCL,
                                       double xp, double yp) {
  const double x1 = XCL(s), y1 = YCL(s), x2 = XCL(s + 1), y2 = YCL(s + 1);
  if (x1 == x2 && between(yp, y1, y2))
    return Foot{x1, yp, s};
  if (y1 == y2) {
    if (between(xp, x1, x2))
      return Foot{xp, y1, s};
    return std::nullopt;
  }
  if (x1 == x2)
    return std::nullopt;
  const double m = (y2 - y1) / (x2 - x1);
  const double bp = yp + xp / m; // the perpendicular through P
  const double b = y1 - m * x1;
  const double yf = (bp * m * m + b) / (m * m + 1);
  const double xf = (bp - yf) * m;
  if (between(xf, x1, x2))
    return Foot{xf, yf, s};
  return std::nullopt;
}

std::optional<Foot> projectOntoCentreLine(int32_t NSEG, Array1D<const double> XCL,
                                          Array1D<const double> YCL, double xp, double yp) {
  for (int s = 1; s <= NSEG; ++s)
    if (auto foot = projectOntoSegment(s, XCL, YCL, xp, yp))
      return foot;
  return std::nullopt;
}

// Counts the points with a foot; the left-hand check also prints a line for
// each point without one.
int32_t checkSide(int32_t NSEG, int32_t n, Array1D<const double> XCL, Array1D<const double> YCL,
                  Array1D<const double> xs, Array1D<const double> ys, bool reportMissing) {
  int accepted = 0;
  for (int p = 1; p <= n; ++p) {
    if (projectOntoCentreLine(NSEG, XCL, YCL, xs(p), ys(p))) {
      ++accepted;
      continue;
    }
    if (reportMissing)
      std::printf("IN LHSSIG DID NOT FIND INTERSECTION Pt. for BOUNDARY Pt. No. %d\n", p);
  }
  return accepted >= 2 ? 1 : 0;
}

// Length of the centre line before each segment starts.
std::vector<double> stationsOfVertices(int32_t NSEG, Array1D<const double> XCL,
                                       Array1D<const double> YCL) {
  std::vector<double> before(static_cast<std::size_t>(std::max(NSEG, 0)) + 1, 0.0);
  for (int s = 1; s <= NSEG; ++s)
    before[s] = before[s - 1] + distance(XCL(s), YCL(s), XCL(s + 1), YCL(s + 1));
  return before;
}

// The shared side analysis. A point without a foot lowers the usable count
// and the analysis fails as soon as that count drops below 2; a side with no
// point at all fails too (it has nothing to interpolate from).
bool analyseSide(ModelCallbacks &cb, int failMessage, int32_t NSEG, int32_t n, int32_t &used,
                 Array1D<double> S, Array1D<double> W, Array1D<const double> XCL,
                 Array1D<const double> YCL, Array1D<double> xs, Array1D<double> ys) {
  int count = n;
  std::vector<Foot> feet;
  for (int p = 1; p <= n; ++p) {
    const double xp = xs(p), yp = ys(p);
    if (auto foot = projectOntoCentreLine(NSEG, XCL, YCL, xp, yp)) {
      feet.push_back(*foot);
      xs(static_cast<int>(feet.size())) = xp;
      ys(static_cast<int>(feet.size())) = yp;
    } else if (--count < 2) {
      LOGMSGNUM2(cb, failMessage);
      return false;
    }
  }
  if (count == 0) {
    LOGMSGNUM2(cb, failMessage);
    return false;
  }
  used = count;
  const std::vector<double> before = stationsOfVertices(NSEG, XCL, YCL);
  for (int k = 1; k <= count; ++k) {
    const Foot &f = feet[k - 1];
    S(k) = before[f.segment - 1] + distance(XCL(f.segment), YCL(f.segment), f.x, f.y);
    W(k) = distance(xs(k), ys(k), f.x, f.y);
  }
  if (count > 1)
    SORTSW(count, S, W);
  return true;
}

} // namespace

int32_t RHSCHECK(int32_t NSEG, int32_t NRHS, Array1D<const double> XCL, Array1D<const double> YCL,
                 Array1D<const double> XRHS, Array1D<const double> YRHS) {
  return checkSide(NSEG, NRHS, XCL, YCL, XRHS, YRHS, false);
}

int32_t LHSCHECK(int32_t NSEG, int32_t NLHS, Array1D<const double> XCL, Array1D<const double> YCL,
                 Array1D<const double> XLHS, Array1D<const double> YLHS) {
  return checkSide(NSEG, NLHS, XCL, YCL, XLHS, YLHS, true);
}

double RHSSIG(ModelCallbacks &cb, int32_t NSEG, int32_t NRHS, int32_t &NRUSE, Array1D<double> SR,
              Array1D<double> WR, Array1D<const double> XCL, Array1D<const double> YCL,
              Array1D<double> XRHS, Array1D<double> YRHS) {
  return analyseSide(cb, kMsgTooFewRightPoints, NSEG, NRHS, NRUSE, SR, WR, XCL, YCL, XRHS, YRHS)
             ? 1.0
             : 0.0;
}

int32_t LHSSIG(ModelCallbacks &cb, int32_t NSEG, int32_t NLHS, int32_t &NLUSE, Array1D<double> SL,
               Array1D<double> WL, Array1D<const double> XCL, Array1D<const double> YCL,
               Array1D<double> XLHS, Array1D<double> YLHS) {
  return analyseSide(cb, kMsgTooFewLeftPoints, NSEG, NLHS, NLUSE, SL, WL, XCL, YCL, XLHS, YLHS) ? 1
                                                                                                : 0;
}

void SORTSW(int32_t n, Array1D<double> S, Array1D<double> W) {
  std::vector<std::pair<double, double>> pairs;
  pairs.reserve(static_cast<std::size_t>(std::max(n, 0)));
  for (int k = 1; k <= n; ++k)
    pairs.emplace_back(S(k), W(k));
  std::sort(pairs.begin(), pairs.end(),
            [](const auto &a, const auto &b) { return a.first < b.first; });
  for (int k = 1; k <= n; ++k) {
    S(k) = pairs[k - 1].first;
    W(k) = pairs[k - 1].second;
  }
}

} // namespace models
