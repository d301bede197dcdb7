// GAUSSPLUME and its inner steps. prepare: segment directions, the two
// sides' stations and half-widths, the sources and their centre-line
// concentrations and spreads; solve: the strength sweeps; output: the field.
// The strength sweeps cost NPLUME^3 source evaluations, the field
// IMAX * JMAX * NPLUME.
#include "app/models/GaussPlume.h"

#include "app/models/PlumeBoundary.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace models {

PointAngle PTANG(double x1, double y1, double x2, double y2) {
  const double dx = x2 - x1, dy = y2 - y1;
  const double d = std::sqrt(dx * dx + dy * dy);
  if (dx == 0)
    return {d, dy >= 0 ? kHalfPi : kThreeHalfPi};
  const double a = std::atan(dy / dx);
  if (dx < 0)
    return {d, a + kPi};
  return {d, dy >= 0 ? a : a + kTwoPi};
}

namespace {

// A Gaussian source on the centre line.
struct Source {
  double x = 0, y = 0;
  int segment = 0;        // the centre-line segment that holds it
  double fraction = 0;    // its station over the line's length
  double longSpread1 = 0; // longitudinal spreads from the right and the left
  double longSpread2 = 0;
};

// One side's usable boundary points as stations and half-widths, by station.
struct Side {
  std::vector<double> S, W;
  int32_t used = 0;
};

class PlumeRun {
public:
  PlumeRun(ModelCallbacks &cb, GaussPlumeArgs &a) : cb_(cb), a_(a) {}
  int32_t run();

private:
  // prepare
  void SEGANG();
  bool analyseSides();
  bool COORDP();
  void COORD2();
  void placeSources();
  void centreLineConcentrations();
  double halfWidthAt(const Side &side, double station) const;
  double spreadFor(int k, double halfWidth, double peak, int message);
  // solve
  bool scaleStrengths();
  bool updateSpreads(int sweep, int n);
  // output
  double PLUMEC(double x, double y) const;
  void fillField();

  double stationOfVertex(int v) const {
    assert(v >= 1 && v <= static_cast<int>(cumulative_.size()));
    return cumulative_[v - 1];
  }

  ModelCallbacks &cb_;
  GaussPlumeArgs &a_;
  std::vector<double> segmentLength_, segmentAngle_;
  std::vector<double> cumulative_; // station of each vertex
  double length_ = 0;              // L, the centre line's length
  std::vector<Source> sources_;
  Side right_, left_;
};

// The direction of every centre-line segment.
void PlumeRun::SEGANG() {
  const int nseg = std::max(a_.NSEG, 0);
  segmentAngle_.resize(nseg);
  for (int s = 1; s <= nseg; ++s)
    segmentAngle_[s - 1] = PTANG(a_.XCL(s), a_.YCL(s), a_.XCL(s + 1), a_.YCL(s + 1)).angle;
}

bool PlumeRun::analyseSides() {
  right_.S.assign(std::max(a_.NRHS, 0), 0.0);
  right_.W.assign(std::max(a_.NRHS, 0), 0.0);
  if (RHSSIG(cb_, a_.NSEG, a_.NRHS, right_.used, right_.S, right_.W, a_.XCL, a_.YCL, a_.XRHS,
             a_.YRHS) == 0.0)
    return false;
  left_.S.assign(std::max(a_.NLHS, 0), 0.0);
  left_.W.assign(std::max(a_.NLHS, 0), 0.0);
  return LHSSIG(cb_, a_.NSEG, a_.NLHS, left_.used, left_.S, left_.W, a_.XCL, a_.YCL, a_.XLHS,
                a_.YLHS) != 0;
}

// Sources at stations k L / (NPLUME + 1): the line's ends carry none. A
// segment of zero length holds no source.
void PlumeRun::placeSources() {
  sources_.assign(std::max(a_.NPLUME, 0), Source{});
  for (int k = 1; k <= a_.NPLUME; ++k) {
    const double station = k * length_ / (a_.NPLUME + 1);
    Source &src = sources_[k - 1];
    src.fraction = station / length_;
    for (int s = 1; s <= a_.NSEG; ++s) {
      const double lo = cumulative_[s - 1], hi = cumulative_[s];
      if (!(segmentLength_[s - 1] > 0 && lo <= station && station <= hi))
        continue;
      const double t = (station - lo) / segmentLength_[s - 1];
      src.segment = s;
      src.x = a_.XCL(s) + (a_.XCL(s + 1) - a_.XCL(s)) * t;
      src.y = a_.YCL(s) + (a_.YCL(s + 1) - a_.YCL(s)) * t;
      break;
    }
  }
}

// Each source's concentration, linear between the vertices that carry one;
// pairs of vertices at one station are passed over.
void PlumeRun::centreLineConcentrations() {
  for (int k = 1; k <= a_.NPLUME; ++k) {
    const double station = sources_[k - 1].fraction * length_;
    a_.CCL(k) = 0;
    for (int i = 1; i <= a_.NSEG; ++i) {
      const double lo = stationOfVertex(a_.ICONC(i)), hi = stationOfVertex(a_.ICONC(i + 1));
      if (!(hi > lo && lo <= station && station <= hi))
        continue;
      a_.CCL(k) = a_.CONC(i) + (a_.CONC(i + 1) - a_.CONC(i)) * (station - lo) / (hi - lo);
      break;
    }
  }
}

// A side's half-width at a station: linear between its points, tapering to
// 0 at both ends of the centre line. Two points at one station give their
// mean; a side of one point is that point's width at its own station.
double PlumeRun::halfWidthAt(const Side &side, double station) const {
  const std::vector<double> &S = side.S, &W = side.W;
  const int n = side.used;
  if (station < S[0])
    return W[0] * station / S[0];
  if (station > S[n - 1])
    return W[n - 1] - W[n - 1] * (station - S[n - 1]) / (length_ - S[n - 1]);
  for (int i = 0; i + 1 < n; ++i) {
    if (!(S[i] <= station && station <= S[i + 1]))
      continue;
    if (S[i + 1] == S[i])
      return (W[i] + W[i + 1]) / 2;
    return W[i] + (W[i + 1] - W[i]) * (station - S[i]) / (S[i + 1] - S[i]);
  }
  return W[n - 1];
}

// The spread at which a Gaussian of the given peak falls to MCL at the
// half-width. With MCL above the peak the magnitude is used and reported.
double PlumeRun::spreadFor(int k, double halfWidth, double peak, int message) {
  const double q = halfWidth * halfWidth / (2 * std::log(a_.MCL / peak));
  if (q > 0)
    LOGMSGNUM2(cb_, message, k, 1, 1, -q, halfWidth, peak);
  return std::sqrt(std::abs(q));
}

// Segment lengths and stations, sources, centre-line concentrations and the
// right-hand spreads.
bool PlumeRun::COORDP() {
  const int nseg = std::max(a_.NSEG, 0);
  segmentLength_.assign(nseg, 0.0);
  cumulative_.assign(nseg + 1, 0.0);
  for (int s = 1; s <= nseg; ++s) {
    segmentLength_[s - 1] = PTANG(a_.XCL(s), a_.YCL(s), a_.XCL(s + 1), a_.YCL(s + 1)).distance;
    cumulative_[s] = cumulative_[s - 1] + segmentLength_[s - 1];
  }
  length_ = cumulative_[nseg];
  if (!(length_ > 0)) {
    LOGMSGNUM2(cb_, kMsgZeroLengthCentreLine, static_cast<int>(length_));
    return false;
  }
  placeSources();
  centreLineConcentrations();
  for (int k = 1; k <= a_.NPLUME; ++k) {
    const double w = halfWidthAt(right_, sources_[k - 1].fraction * length_);
    a_.SIGCT2(k) = w;
    a_.SIGCT(k) = spreadFor(k, w, a_.CCL(k), kMsgRightSpread);
    sources_[k - 1].longSpread1 = a_.SIGRAT * a_.SIGCT(k);
  }
  return true;
}

// The left-hand spreads, like the right-hand ones.
void PlumeRun::COORD2() {
  for (int k = 1; k <= a_.NPLUME; ++k) {
    const double w = halfWidthAt(left_, sources_[k - 1].fraction * length_);
    a_.SIGCT3(k) = w;
    a_.SLHST(k) = spreadFor(k, w, a_.CCL(k), kMsgLeftSpread);
    sources_[k - 1].longSpread2 = a_.SIGRAT * a_.SLHST(k);
  }
}

// Source n's spreads from its target concentration; false after a message
// when MCL / CCL2 gives no real spread.
bool PlumeRun::updateSpreads(int sweep, int n) {
  const double ratio = a_.MCL / a_.CCL2(n);
  if (ratio <= 0) {
    LOGMSGNUM2(cb_, kMsgRatioNotPositive, sweep, n, 1, a_.MCL, a_.CCL2(n));
    return false;
  }
  const double logRatio = std::log(ratio);
  const double arg = a_.SIGCT2(n) * a_.SIGCT2(n) / (2 * logRatio);
  if (arg > 0) {
    LOGMSGNUM2(cb_, kMsgSpreadNegative, sweep, n, 1, a_.MCL, a_.CCL2(n), -arg);
    return false;
  }
  a_.SIGCT(n) = std::sqrt(-arg);
  a_.SLHST(n) = std::sqrt(-a_.SIGCT3(n) * a_.SIGCT3(n) / (2 * logRatio));
  Source &src = sources_[n - 1];
  src.longSpread1 = src.longSpread2 = a_.SIGRAT * std::max(a_.SIGCT(n), a_.SLHST(n));
  return true;
}

// NPLUME sweeps; within a sweep later sources already see the new strengths.
bool PlumeRun::scaleStrengths() {
  for (int sweep = 1; sweep <= a_.NPLUME; ++sweep)
    for (int n = 1; n <= a_.NPLUME; ++n) {
      const Source &src = sources_[n - 1];
      const double v = PLUMEC(src.x, src.y);
      a_.CCL(n) *= v > 0 ? a_.CCL2(n) / v : 1.0;
      if (!updateSpreads(sweep, n))
        return false;
    }
  return true;
}

// The superposed concentration at (x, y). Each source spreads along its
// segment's direction and across it, with the left spread for points on or
// left of the line.
double PlumeRun::PLUMEC(double x, double y) const {
  double sum = 0;
  for (int n = 1; n <= a_.NPLUME; ++n) {
    const Source &src = sources_[n - 1];
    const PointAngle pa = PTANG(src.x, src.y, x, y);
    const double alpha = pa.angle - segmentAngle_[src.segment > 0 ? src.segment - 1 : 0];
    const double along = pa.distance * std::cos(alpha);
    const double across = pa.distance * std::sin(alpha);
    const double sigmaT = across >= 0 ? a_.SLHST(n) : a_.SIGCT(n);
    const double sigmaL = std::max(src.longSpread1, src.longSpread2);
    const double exponent =
        -(along * along / (2 * sigmaL * sigmaL) + across * across / (2 * sigmaT * sigmaT));
    if (std::abs(exponent) <= kPlumeExponentCutoff)
      sum += a_.CCL(n) * std::exp(exponent);
  }
  return sum;
}

void PlumeRun::fillField() {
  for (int j = 1; j <= a_.JMAX; ++j)
    for (int i = 1; i <= a_.IMAX; ++i) {
      const double c = PLUMEC(a_.X(i, j), a_.Y(i, j));
      a_.C(i, j) = c < a_.MCL ? 0.0 : c;
    }
}

int32_t PlumeRun::run() {
  SEGANG();
  if (!analyseSides() || !COORDP())
    return 0;
  for (int k = 1; k <= a_.NPLUME; ++k)
    a_.CCL2(k) = a_.CCL(k);
  COORD2();
  LOGMSGNUM2(cb_, kMsgScaling);
  if (!scaleStrengths())
    return 0;
  fillField();
  return 1;
}

} // namespace

int32_t GAUSSPLUME(ModelCallbacks &cb, GaussPlumeArgs &a) {
  return PlumeRun(cb, a).run();
}

} // namespace models
