// FLOWMAIN: set-up of the grid, the point sinks and their images, the
// fixed-point iteration of heads and river exchange, and the final pass with
// velocities. The node passes are the hot loop: they read a compact copy of
// the point sinks that is refreshed once per iteration.
#include "app/models/FlowSolver.h"

#include "app/models/NoFlowTest.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

namespace models {
namespace {

// One point sink as a node pass sees it: position, rate, well radius and
// radius of influence, all taken through NW so an image pumps as its source.
struct PointSink {
  double x, y, Q, rw, R;
};

// What all point sinks add up to at one node.
struct NodeSums {
  double S = 0;    // drawdown term, subtracted from H0^2
  double sumX = 0; // flow terms of the final pass
  double sumY = 0;
};

// The distance a point sink acts at: r clipped to the well radius.
double effectiveDistance(const PointSink &k, double dx, double dy) {
  double r = std::sqrt(dx * dx + dy * dy);
  return r <= k.rw ? k.rw : r;
}

// One point sink's drawdown term at distance r < R (Dupuit with recharge).
double drawdownTerm(const PointSink &k, double r, double RECH, double PERM) {
  double L = std::log(k.R / r);
  return (k.Q * L * kInvPi + RECH * (k.rw * k.rw * L - (k.R * k.R - r * r) / 2)) / PERM;
}

// The flow through the circle of radius r around the sink: its rate less
// the recharge inside, divided by r^2 so that (dx, dy) times it is radial.
double radialFlowTerm(const PointSink &k, double r, double RECH) {
  return (k.Q + kPi * RECH * (k.rw * k.rw - r * r)) / (r * r);
}

// The run's states:
//   Setup --images ok--> Iterating --converged--> FinalPass --> Done
//   Setup --image failed--> Failed
//   Iterating --stop flag--> Stopped ; --iteration limit--> Failed
//   Iterating, FinalPass --drawdown or non-finite head--> Failed
//   FinalPass --stop flag--> Stopped (results complete)
enum class Phase { Setup, Iterating, FinalPass, Done, Stopped, Failed };

class FlowRun {
public:
  FlowRun(ModelCallbacks &cb, FlowMainArgs &a) : cb_(cb), a_(a) {}
  void run();

private:
  // prepare
  void computeGridGeometry();
  void placeWells();
  void placeRiverCells();
  bool buildImages();
  bool mirror(int boundary, int source, int target, int failMessage);
  // the iteration and the final pass
  bool iterate();
  void finalPass();
  // advance
  void computeRadiiOfInfluence();
  // fill coefficients and solve, node by node; output in the final pass
  bool passOverNodes();
  NodeSums sumPointSinks(double x, double y) const;
  bool solveNode(int i, int j);
  void writeVelocity(int i, int j, const NodeSums &sums, double hw);
  // budget
  double largestHeadChange() const;
  void rememberHeads();
  void updateRiverRates();
  bool stopRequested();
  // errors
  void fail(int32_t code);
  void reportDrawdownFailure(double term, double test);
  [[maybe_unused]] bool checkInvariants() const;

  ModelCallbacks &cb_;
  FlowMainArgs &a_;
  Phase phase_ = Phase::Setup;
  int iteration_ = 0;
  int boundaries_ = 0; // boundaries used for images: NFLOW, at most 2
  double cosTheta_ = 1, sinTheta_ = 0;
  std::vector<double> previous_; // last iteration's heads, (NUMCOL+1) x (NUMROW+1)
  Array2D<double> previousHeads_;
  std::vector<PointSink> sinks_;
};

// Grid geometry: cell centres and grid lines from the origin and widths.
void FlowRun::computeGridGeometry() {
  FlowMainArgs &a = a_;
  a.XC(1) = a.XORIG + a.DX(1) / 2;
  for (int i = 2; i <= a.NUMCOL; ++i)
    a.XC(i) = a.XC(i - 1) + (a.DX(i - 1) + a.DX(i)) / 2;
  a.YC(1) = a.YORIG + a.DY(1) / 2;
  for (int j = 2; j <= a.NUMROW; ++j)
    a.YC(j) = a.YC(j - 1) + (a.DY(j - 1) + a.DY(j)) / 2;
  a.XV(1) = a.XORIG;
  for (int i = 1; i <= a.NUMCOL; ++i)
    a.XV(i + 1) = a.XV(i) + a.DX(i);
  a.YV(1) = a.YORIG;
  for (int j = 1; j <= a.NUMROW; ++j)
    a.YV(j + 1) = a.YV(j) + a.DY(j);
  const double theta = a.THETD * kRadiansPerDegree;
  cosTheta_ = std::cos(theta);
  sinTheta_ = std::sin(theta);
}

// A well stands at the centre of its cell.
void FlowRun::placeWells() {
  for (int k = 1; k <= a_.NWELL; ++k) {
    a_.XWELL(k) = a_.XC(a_.IW(k));
    a_.YWELL(k) = a_.YC(a_.JW(k));
    a_.NW(k) = k;
  }
}

// Each river or lake cell becomes a point sink at its centre, with no rate
// yet and a radius from the cell's length scale.
void FlowRun::placeRiverCells() {
  FlowMainArgs &a = a_;
  for (int i = 1; i <= a.NRIV; ++i) {
    const int n = a.NWELL + i, col = a.IRIV(i), row = a.JRIV(i);
    a.QW(n) = 0;
    a.IW(n) = col;
    a.JW(n) = row;
    const double dx = a.XV(col + 1) - a.XV(col), dy = a.YV(row + 1) - a.YV(row);
    a.AREA(i) = std::sqrt(dx * dy);
    a.RWELL(n) = std::sqrt(a.AREA(i) / kPi);
    a.XWELL(n) = a.XC(col);
    a.YWELL(n) = a.YC(row);
    a.NW(n) = n;
  }
}

// Mirrors point sink `source` across boundary `boundary` into entry `target`
// on behalf of the real point sink NW(source).
bool FlowRun::mirror(int boundary, int source, int target, int failMessage) {
  FlowMainArgs &a = a_;
  NoFlowTestArgs t;
  t.XORIG = a.XORIG;
  t.YORIG = a.YORIG;
  t.XNOA = a.XNOA(boundary);
  t.YNOA = a.YNOA(boundary);
  t.XNOB = a.XNOB(boundary);
  t.YNOB = a.YNOB(boundary);
  t.XINAC = a.XINAC(boundary);
  t.YINAC = a.YINAC(boundary);
  t.XP = a.XWELL(source);
  t.YP = a.YWELL(source);
  t.MODE = kNoFlowModeLog;
  NOFLOWTEST(cb_, t);
  a.IERRW = t.IERR;
  if (t.IERR != 0) {
    LOGMSGNUM(cb_, failMessage);
    return false;
  }
  a.XWELL(target) = t.XIMG;
  a.YWELL(target) = t.YIMG;
  a.NW(target) = a.NW(source);
  return true;
}

// Images of every real point sink: across boundary 1; with two boundaries
// also across 2, the 1-image across 2 and the 2-image across 1.
bool FlowRun::buildImages() {
  const int real = a_.NWELL + a_.NRIV;
  int m = real;
  for (int k = 1; k <= real && boundaries_ > 0; ++k) {
    if (!mirror(1, k, ++m, kMsgImageBoundary1))
      return false;
    if (boundaries_ < 2)
      continue;
    if (!mirror(2, k, ++m, kMsgImageBoundary2))
      return false;
    ++m;
    if (!mirror(2, m - 2, m, kMsgImage1AcrossBoundary2))
      return false;
    ++m;
    if (!mirror(1, m - 2, m, kMsgImage2AcrossBoundary1))
      return false;
  }
  return true;
}

// Radius of influence of every point sink: where the recharge balances the
// rate, or the given radius without recharge. Refreshes the compact copy.
void FlowRun::computeRadiiOfInfluence() {
  FlowMainArgs &a = a_;
  for (int k = 1; k <= a.NTOT; ++k) {
    const int n = a.NW(k);
    const double Q = a.QW(n), rw = a.RWELL(n);
    a.RINF(k) = a.RECH > 0 ? std::sqrt(std::abs(Q) / a.RECH * kInvPi + rw * rw) : a.RINFR;
    sinks_[k - 1] = PointSink{a.XWELL(k), a.YWELL(k), Q, rw, a.RINF(k)};
  }
}

NodeSums FlowRun::sumPointSinks(double x, double y) const {
  const bool withFlow = phase_ == Phase::FinalPass;
  NodeSums sums;
  for (const PointSink &k : sinks_) {
    const double dx = x - k.x, dy = y - k.y;
    const double r = effectiveDistance(k, dx, dy);
    if (!(r < k.R))
      continue;
    sums.S += drawdownTerm(k, r, a_.RECH, a_.PERM);
    if (withFlow) {
      const double q = radialFlowTerm(k, r, a_.RECH);
      sums.sumX += dx * q;
      sums.sumY += dy * q;
    }
  }
  return sums;
}

// Seepage velocity of the final pass: regional flow less the point sinks'.
// The regional components are exactly 0 along the axes the direction names.
void FlowRun::writeVelocity(int i, int j, const NodeSums &sums, double hw) {
  FlowMainArgs &a = a_;
  const double c = (a.THETD == 90 || a.THETD == 270) ? 0.0 : cosTheta_;
  const double s = (a.THETD == 180 || a.THETD == 360) ? 0.0 : sinTheta_;
  a.VX(i, j) = c * (a.PERM / a.POR) * a.GRAD - sums.sumX / (a.POR * hw * kTwoPi);
  a.VY(i, j) = s * (a.PERM / a.POR) * a.GRAD - sums.sumY / (a.POR * hw * kTwoPi);
}

// The head at node (i, j): saturated thickness from the point sinks, the
// regional plane, relaxation against the previous iteration.
bool FlowRun::solveNode(int i, int j) {
  FlowMainArgs &a = a_;
  const double x = a.XV(i), y = a.YV(j);
  const NodeSums sums = sumPointSinks(x, y);
  const double test = a.H0 * a.H0 - sums.S;
  if (test <= 0) {
    reportDrawdownFailure(sums.S, test);
    return false;
  }
  const double hw = std::sqrt(test);
  const double along = (x - a.XREF) * cosTheta_ + (y - a.YREF) * sinTheta_;
  const double h = hw - a.GRAD * along - a.H0 + a.HREF;
  if (!std::isfinite(h)) {
    LOGMSGNUM(cb_, kMsgHeadNotFinite, i, j);
    fail(kFlowErrHeadNotFinite);
    return false;
  }
  a.HWA(i, j) = hw;
  if (phase_ == Phase::FinalPass) {
    writeVelocity(i, j, sums, hw);
    a.H(i, j) = h;
    return true;
  }
  a.VX(i, j) = 0;
  a.VY(i, j) = 0;
  a.H(i, j) =
      iteration_ == 1 ? h : kFlowRelaxation * h + (1 - kFlowRelaxation) * previousHeads_(i, j);
  return true;
}

// Rows outer, columns inner; stops at the first node that fails.
bool FlowRun::passOverNodes() {
  for (int j = 1; j <= a_.NUMROW + 1; ++j)
    for (int i = 1; i <= a_.NUMCOL + 1; ++i)
      if (!solveNode(i, j))
        return false;
  return true;
}

// The signed change of largest magnitude; the first one found wins a tie.
double FlowRun::largestHeadChange() const {
  double largest = 0;
  for (int j = 1; j <= a_.NUMROW + 1; ++j)
    for (int i = 1; i <= a_.NUMCOL + 1; ++i) {
      const double change = a_.H(i, j) - previousHeads_(i, j);
      if (std::abs(change) > std::abs(largest))
        largest = change;
    }
  return largest;
}

void FlowRun::rememberHeads() {
  for (int j = 1; j <= a_.NUMROW + 1; ++j)
    for (int i = 1; i <= a_.NUMCOL + 1; ++i)
      previousHeads_(i, j) = a_.H(i, j);
}

// River exchange from the mean head of each river cell's four nodes; a
// positive rate is water the aquifer loses to the river.
void FlowRun::updateRiverRates() {
  FlowMainArgs &a = a_;
  for (int i = 1; i <= a.NRIV; ++i) {
    const int I = a.IRIV(i), J = a.JRIV(i);
    const double cellHead = (a.H(I, J) + a.H(I + 1, J) + a.H(I, J + 1) + a.H(I + 1, J + 1)) / 4;
    a.QW(a.NWELL + i) = (cellHead - a.HRIV(i)) * a.COND(i) * a.AREA(i);
  }
}

bool FlowRun::stopRequested() {
  if (a_.m_flow_stop <= 0)
    return false;
  LOGMSGNUM(cb_, kMsgInterrupted);
  phase_ = Phase::Stopped;
  return true;
}

void FlowRun::fail(int32_t code) {
  a_.IERRF = code;
  phase_ = Phase::Failed;
}

void FlowRun::reportDrawdownFailure(double term, double test) {
  for (int message = kMsgDrawdownFirst; message < kMsgDrawdownH0; ++message)
    LOGMSGNUM(cb_, message);
  LOGMSGNUM(cb_, kMsgDrawdownH0, 1, 1, 1, a_.H0);
  LOGMSGNUM(cb_, kMsgDrawdownH0Squared, 1, 1, 1, a_.H0 * a_.H0);
  LOGMSGNUM(cb_, kMsgDrawdownTerm, 1, 1, 1, term);
  LOGMSGNUM(cb_, kMsgDrawdownTest, 1, 1, 1, test);
  LOGMSGNUM(cb_, kMsgDrawdownLast);
  fail(kFlowErrDrawdown);
}

// Sizes the run relies on; debug builds assert them at every phase change.
bool FlowRun::checkInvariants() const {
  const FlowMainArgs &a = a_;
  const bool sizes = a.NXM >= a.NUMCOL && a.NYM >= a.NUMROW && a.NRM >= a.NRIV &&
                     a.NFLOWDIM >= boundaries_ && a.H.size1() == a.NXM + 1 &&
                     a.H.size2() >= a.NUMROW + 1;
  const bool sinks = a.NTOT <= a.NWMAX && static_cast<int>(sinks_.size()) == a.NTOT;
  const bool counter = iteration_ >= 0 && iteration_ <= kFlowIterationLimit;
  return phase_ == Phase::Setup || (sizes && sinks && counter);
}

// The fixed-point iteration; true when the heads have converged.
bool FlowRun::iterate() {
  double change = 0;
  for (iteration_ = 1; iteration_ <= kFlowIterationLimit; ++iteration_) {
    assert(checkInvariants());
    computeRadiiOfInfluence();
    if (!passOverNodes())
      return false;
    if (iteration_ >= 2) {
      change = largestHeadChange();
      LOGMSGNUM(cb_, kMsgHeadChange, iteration_, 1, 1, change);
      if (std::abs(change) <= a_.DHTOL)
        return true;
    }
    rememberHeads();
    updateRiverRates();
    if (stopRequested())
      return false;
  }
  LOGMSGNUM(cb_, kMsgNoConvergence, kFlowIterationLimit, 1, 1, change, a_.DHTOL);
  fail(kFlowErrNoConvergence);
  return false;
}

// Rates from the converged heads, one unrelaxed pass with velocities, then
// the rates once more.
void FlowRun::finalPass() {
  updateRiverRates();
  phase_ = Phase::FinalPass;
  iteration_ = 1;
  assert(checkInvariants());
  computeRadiiOfInfluence();
  if (!passOverNodes())
    return;
  updateRiverRates();
  if (stopRequested())
    return;
  phase_ = Phase::Done;
}

void FlowRun::run() {
  computeGridGeometry();
  placeWells();
  placeRiverCells();
  boundaries_ = std::clamp(a_.NFLOW, 0, 2);
  if (!buildImages())
    return;
  a_.NTOT = (a_.NWELL + a_.NRIV) * (boundaries_ * boundaries_ + 1);
  sinks_.resize(a_.NTOT);
  previous_.assign(static_cast<std::size_t>(a_.NUMCOL + 1) * (a_.NUMROW + 1), 0.0);
  previousHeads_ = Array2D<double>(previous_.data(), a_.NUMCOL + 1, a_.NUMROW + 1);
  phase_ = Phase::Iterating;
  if (iterate())
    finalPass();
}

} // namespace

void FLOWMAIN(ModelCallbacks &cb, FlowMainArgs &a) {
  try {
    FlowRun(cb, a).run();
  } catch (const std::bad_alloc &) {
    LOGMSGNUM(cb, kMsgNoMemory, (a.NUMCOL + 1) * (a.NUMROW + 1));
    a.IERRF = kFlowErrNoMemory;
  }
}

} // namespace models
