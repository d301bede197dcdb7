// What the per-cell reaction routines (RATKIN for the decay chain, BIOKIN for
// BTEX) share besides the integrator: the species a node holds at fixed
// concentrations, the exchange rates of the rate-limited sorption classes,
// and the node's trial step at the start of a time step.
#pragma once

#include "app/models/ModelConventions.h"
#include "app/models/ReactionsIntegrator.h"

#include <array>
#include <cassert>
#include <cstddef>
#include <cstdint>

namespace models {

// The dissolved species 1..N of one node that stay at fixed values.
template <std::size_t N>
struct FixedSpecies {
  std::array<bool, N> fixed{};
  std::array<double, N> value{};

  // The points of a reaction's argument list (NBC, NBCX, NBCY, NBCVAR, CBC)
  // at the node (I, J). A point naming a species beyond `count` is not one
  // of the node's variables and is passed over.
  template <class Args>
  void find(const Args &a, int32_t count) {
    assert(a.NBC <= a.NBCMAX && "fixed-concentration points beyond the declared size");
    assert(count >= 0 && static_cast<std::size_t>(count) <= N);
    for (int32_t n = 1; n <= a.NBC; ++n) {
      if (a.NBCX(n) != a.I || a.NBCY(n) != a.J)
        continue;
      const int32_t m = a.NBCVAR(n);
      if (m < 1 || m > count)
        continue;
      fixed[m - 1] = true;
      value[m - 1] = a.CBC(n);
    }
  }

  // Species m as the equations see it: its fixed value, else y(m).
  double of(int32_t m, Array1D<const double> y) const { return fixed[m - 1] ? value[m - 1] : y(m); }

  // Puts the fixed values of species 1..count into y.
  void hold(Array1D<double> y, int32_t count) const {
    for (int32_t m = 1; m <= count; ++m)
      if (fixed[m - 1])
        y(m) = value[m - 1];
  }
};

// The rate-limited sorption classes of a node. One class exchanges with the
// whole soil at ALPHA; several each exchange with a 1/NK share of it at
// their own rate alpha(l).
struct SorptionClasses {
  int32_t NK = 1;
  double ALPHA = 0;
  Array1D<const double> alpha; // (NK) class rates when NK > 1
  double RHOB = 0, POR = 0;

  // dS(l)/dt per unit of ((1 - F) KD C - S(l)).
  double rate(int32_t l) const { return NK == 1 ? ALPHA : alpha(l); }
  // What the solution gives up per unit of ((1 - F) KD C - S(l)).
  double exchange(int32_t l) const { return rate(l) * RHOB / (NK * POR); }
};

template <class Args>
SorptionClasses sorptionClassesOf(const Args &a) {
  return {a.NK, a.ALPHA, a.alpha, a.RHOB, a.POR};
}

// The node's dilution rate by infiltrating water, RINFIL / (B POR).
template <class Args>
double dilutionRateOf(const Args &a) {
  return a.RINFIL(a.I, a.J) / (a.B(a.I, a.J) * a.POR);
}

// The node's trial step for the time step ending at t: the first time step
// starts at a tenth of DT, later ones with the node's last suggested step h.
inline double firstTrialStep(double t, double DT, double h) {
  return t - DT < 0.5 * DT ? kReactionFirstStepFraction * DT : h;
}

} // namespace models
