// The adaptive Runge-Kutta integration that the per-cell reaction routines
// share: a classical fourth-order step, a step controlled by step doubling,
// and the driver over one time step of one node. The equations come from the
// node type (the decay chain in ReactionsSorption.h, BTEX in ReactionsBtex.h).
#pragma once

#include "app/models/ModelConventions.h"

#include <algorithm>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <vector>

namespace models {

inline constexpr int32_t kReactionMaxSteps = 10000;
inline constexpr double kReactionScaleFloor = 1e-6;       // added to every error scale
inline constexpr double kReactionMinStepFraction = 1e-3;  // hmin = this * DT
inline constexpr double kReactionFirstStepFraction = 0.1; // trial step of the first time step
inline constexpr double kRkSafety = 0.9;
inline constexpr double kRkGrowPower = -0.2;
inline constexpr double kRkShrinkPower = -0.25;
inline constexpr double kRkGrowLimit = 0.0006;        // errors at most this grow the step fourfold
inline constexpr double kRkCorrection = 0.0666666667; // one fifteenth

// Work vectors of one node's integration, NVAR values each; made once per
// node and time step and handed down to the step routines.
class RkScratch {
public:
  explicit RkScratch(int32_t n)
      : n_(n), store_(static_cast<std::size_t>(kVectors) * static_cast<std::size_t>(n)) {}
  int32_t size() const { return n_; }
  // Vector k (0 .. kVectors - 1) as a 1-based view.
  Array1D<double> vec(int k) { return {store_.data() + static_cast<std::size_t>(k) * n_, n_}; }

  static constexpr int kVectors = 9;

private:
  int32_t n_;
  std::vector<double> store_;
};

namespace rk {

// Scratch vector slots.
enum Slot : int { kYt, kDyt, kDym, kYsav, kDysav, kYtemp, kDydx, kYscal, kYstart };

// A node supplies its right-hand sides and whether intermediate states are
// clamped at zero.
template <class Node>
concept NodeEquations = requires(const Node &node, double x, Array1D<const double> y,
                                 Array1D<double> dydx) {
  node.derivs(x, y, dydx);
  { Node::kClampAtZero } -> std::convertible_to<bool>;
};

template <NodeEquations Node>
inline double clampIf(double v) {
  if constexpr (Node::kClampAtZero)
    return std::max(v, 0.0);
  else
    return v;
}

// One classical Runge-Kutta step of length h from y (derivative dydx at x)
// into yout, which may be y itself.
template <NodeEquations Node>
void rk4Step(const Node &node, Array1D<const double> y, Array1D<const double> dydx, int32_t n,
             double x, double h, Array1D<double> yout, RkScratch &work) {
  Array1D<double> yt = work.vec(kYt), dyt = work.vec(kDyt), dym = work.vec(kDym);
  const double hh = 0.5 * h, h6 = h / 6.0, xh = x + hh;
  for (int32_t i = 1; i <= n; ++i)
    yt(i) = clampIf<Node>(y(i) + hh * dydx(i));
  node.derivs(xh, yt, dyt);
  for (int32_t i = 1; i <= n; ++i)
    yt(i) = clampIf<Node>(y(i) + hh * dyt(i));
  node.derivs(xh, yt, dym);
  for (int32_t i = 1; i <= n; ++i) {
    yt(i) = clampIf<Node>(y(i) + h * dym(i));
    dym(i) += dyt(i);
  }
  node.derivs(x + h, yt, dyt);
  for (int32_t i = 1; i <= n; ++i)
    yout(i) = clampIf<Node>(y(i) + h6 * (dydx(i) + dyt(i) + 2.0 * dym(i)));
}

// One controlled step from (x, y) with derivative dydx, trying htry: two half
// steps against one full step, the step shrunk until the error relative to
// yscal is within eps. On success x and y are advanced, hdid is the step done
// and hnext the suggested next one. Returns false when the step can no longer
// shrink (x + h == x) or the error is not a number; y and x are then
// meaningless and the caller abandons the integration.
template <NodeEquations Node>
bool adaptiveStep(const Node &node, Array1D<double> y, Array1D<double> dydx, int32_t n, double &x,
                  double htry, double eps, Array1D<const double> yscal, double &hdid, double &hnext,
                  RkScratch &work) {
  Array1D<double> ysav = work.vec(kYsav), dysav = work.vec(kDysav), ytemp = work.vec(kYtemp);
  const double xsav = x;
  for (int32_t i = 1; i <= n; ++i) {
    ysav(i) = y(i);
    dysav(i) = dydx(i);
  }
  double h = htry;
  for (;;) {
    const double hh = 0.5 * h;
    rk4Step(node, ysav, dysav, n, xsav, hh, ytemp, work);
    x = xsav + hh;
    node.derivs(x, ytemp, dydx);
    rk4Step(node, ytemp, dydx, n, x, hh, y, work);
    x = xsav + h;
    if (x == xsav)
      return false;
    rk4Step(node, ysav, dysav, n, xsav, h, ytemp, work);
    double errmax = 0.0;
    for (int32_t i = 1; i <= n; ++i) {
      ytemp(i) = y(i) - ytemp(i);
      errmax = std::max(errmax, std::fabs(ytemp(i) / yscal(i)));
    }
    errmax /= eps;
    if (!std::isfinite(errmax))
      return false;
    if (errmax <= 1.0) {
      hdid = h;
      hnext = errmax > kRkGrowLimit ? kRkSafety * h * std::pow(errmax, kRkGrowPower) : 4.0 * h;
      break;
    }
    h = kRkSafety * h * std::pow(errmax, kRkShrinkPower);
  }
  for (int32_t i = 1; i <= n; ++i)
    y(i) += ytemp(i) * kRkCorrection;
  return true;
}

inline void clearNegatives(Array1D<double> y, int32_t n) {
  for (int32_t i = 1; i <= n; ++i)
    if (y(i) < 0.0)
      y(i) = 0.0;
}

// Integrates ystart from x1 to x2. h1 is the first trial step; on success it
// becomes the last suggested step and true is returned. A node that takes
// more than kReactionMaxSteps steps (or whose step cannot be controlled)
// gets its starting values back, h1 unchanged, and false.
template <NodeEquations Node>
bool integrate(const Node &node, Array1D<double> ystart, int32_t n, double x1, double x2,
               double eps, double &h1, double hmin, RkScratch &work) {
  Array1D<double> dydx = work.vec(kDydx), yscal = work.vec(kYscal), y0 = work.vec(kYstart);
  for (int32_t i = 1; i <= n; ++i)
    y0(i) = ystart(i);
  double x = x1;
  double h = std::copysign(h1, x2 - x1);
  for (int32_t nstp = 1; nstp <= kReactionMaxSteps; ++nstp) {
    node.derivs(x, ystart, dydx);
    for (int32_t i = 1; i <= n; ++i)
      yscal(i) = std::fabs(ystart(i)) + std::fabs(h * dydx(i)) + kReactionScaleFloor;
    if ((x + h - x2) * (x + h - x1) > 0.0)
      h = x2 - x;
    double hdid = 0.0, hnext = 0.0;
    if (!adaptiveStep(node, ystart, dydx, n, x, h, eps, yscal, hdid, hnext, work))
      break;
    if ((x - x2) * (x2 - x1) >= 0.0) {
      clearNegatives(ystart, n);
      h1 = hnext;
      return true;
    }
    if (std::fabs(hnext) < hmin)
      hnext = std::copysign(hmin, hnext);
    clearNegatives(ystart, n);
    h = hnext;
  }
  for (int32_t i = 1; i <= n; ++i)
    ystart(i) = y0(i);
  return false;
}

} // namespace rk
} // namespace models
