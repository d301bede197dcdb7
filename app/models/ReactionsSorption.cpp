// RATKIN and the right-hand sides of the decay chain: gather one node from
// the dissolved and sorbed fields, integrate its rate equations over the time
// step, hold its fixed concentrations and scatter it back.
#include "app/models/ReactionsSorption.h"

#include <vector>

namespace models {

namespace {

// Position in y of species m sorbed on class l.
int32_t sorbedIndex(int32_t m, int32_t l, int32_t NK) {
  // With NK = 2, species 2 on class 1 sits at 4 + 2 + 1 = 7, behind the four dissolved values and
  // the two classes of species 1.
  return kChainSpecies + (m - 1) * NK + l;
}

ChainNode gatherNode(const RatkinArgs &a) {
  ChainNode node;
  node.classes = sorptionClassesOf(a);
  node.F = a.F;
  node.q = dilutionRateOf(a);
  for (int32_t m = 1; m <= kChainSpecies; ++m) {
    node.KD[m - 1] = a.KD(m);
    node.LAML[m - 1] = a.LAML(m);
    node.LAMS1[m - 1] = a.LAMS1(m);
    node.LAMS2[m - 1] = a.LAMS2(m);
    // R - 1 is the equilibrium-sorbed mass per unit of dissolved mass; RATDRV uses it to weight
    // decay on those sites.
    node.R[m - 1] = 1.0 + a.F * a.RHOB * a.KD(m) / a.POR;
    node.Cin[m - 1] = a.CINF(a.I, a.J, m);
  }
  node.fixed.find(a, kChainSpecies);
  return node;
}

} // namespace

void ChainNode::derivs(double x, Array1D<const double> y, Array1D<double> dydx) const {
  RATDRV(*this, x, y, dydx);
}

// The rates depend on the state alone, so x is ignored. Species run from parent to daughter, and
// each daughter gains from the species just before it.
void RATDRV(const ChainNode &node, double /*x*/, Array1D<const double> y, Array1D<double> dydx) {
  const SorptionClasses &classes = node.classes;
  const int32_t NK = classes.NK;
  // Dissolved concentrations with the node's fixed values in place.
  std::array<double, kChainSpecies> C{};
  // Exchange, decay and daughter production below read C instead of y(1..4), so a fixed parent
  // feeds its daughter at its fixed value.
  for (int32_t m = 1; m <= kChainSpecies; ++m)
    C[m - 1] = node.fixed.of(m, y);

  for (int32_t m = 1; m <= kChainSpecies; ++m) {
    const int32_t s = m - 1;
    const double c = C[s];
    // Sorbed concentration the rate-limited sites tend to. With F = 0.4, KD = 0.5 and c = 10 it is
    // 0.6 * 0.5 * 10 = 3; a class holding S = 1 then takes up mass, and one above 3 releases it.
    const double target = (1.0 - node.F) * node.KD[s] * c;
    double X = 0.0;
    for (int32_t l = 1; l <= NK; ++l) {
      const double S = y(sorbedIndex(m, l, NK));
      // Only the transfer counts as a loss from the water; decay on the sites changes S alone.
      X += classes.exchange(l) * (target - S);
      double dS = classes.rate(l) * (target - S) - node.LAMS2[s] * S;
      if (m > 1)
        dS += kChainYield[s - 1] * node.LAMS2[s - 1] * y(sorbedIndex(m - 1, l, NK));
      dydx(sorbedIndex(m, l, NK)) = dS;
    }
    // The parent decays both in water and on the equilibrium sites, and both parts reach the
    // daughter as dissolved mass.
    double produced = 0.0;
    if (m > 1)
      produced = kChainYield[s - 1] *
                 ((node.R[s - 1] - 1.0) * node.LAMS1[s - 1] + node.LAML[s - 1]) * C[s - 1];
    const double rhs = produced - node.q * (c - node.Cin[s]) -
                       (node.R[s] - 1.0) * node.LAMS1[s] * c - X - node.LAML[s] * c;
    // Equilibrium sites follow the water at once, so a net gain is shared between the two: with R
    // = 2 the concentration rises by half of it.
    dydx(m) = rhs / node.R[s];
  }
}

void RK4STP(const ChainNode &node, Array1D<const double> y, Array1D<const double> dydx, int32_t n,
            double x, double h, Array1D<double> yout, RkScratch &work) {
  rk::rk4Step(node, y, dydx, n, x, h, yout, work);
}

bool RKADPT(const ChainNode &node, Array1D<double> y, Array1D<double> dydx, int32_t n, double &x,
            double htry, double eps, Array1D<const double> yscal, double &hdid, double &hnext,
            RkScratch &work) {
  return rk::adaptiveStep(node, y, dydx, n, x, htry, eps, yscal, hdid, hnext, work);
}

bool INTEGR(const ChainNode &node, Array1D<double> ystart, int32_t NVAR, double x1, double x2,
            double eps, double &h1, double hmin) {
  RkScratch work(NVAR);
  return rk::integrate(node, ystart, NVAR, x1, x2, eps, h1, hmin, work);
}

void RATKIN(RatkinArgs &a) {
  assert(a.NK >= 1 && a.NVAR == kChainSpecies * (a.NK + 1) && "4 + 4 NK variables per node");
  assert(a.NDISS >= kChainSpecies && a.NCON >= kChainSpecies && a.NSORB >= kChainSpecies * a.NK);
  const ChainNode node = gatherNode(a);

  // The node is integrated in a copy, so CNEW and SORB change only in the scatter loop at the end.
  std::vector<double> store(static_cast<std::size_t>(a.NVAR));
  Array1D<double> y(store.data(), a.NVAR);
  for (int32_t m = 1; m <= kChainSpecies; ++m) {
    y(m) = a.CNEW(a.I, a.J, m);
    for (int32_t l = 1; l <= a.NK; ++l) {
      const int32_t field = (m - 1) * a.NK + l;
      y(sorbedIndex(m, l, a.NK)) = a.SORB(a.I, a.J, field);
    }
  }

  const double hmin = kReactionMinStepFraction * a.DT;
  a.h = firstTrialStep(a.t, a.DT, a.h);
  INTEGR(node, y, a.NVAR, a.t - a.DT, a.t, a.eps, a.h, hmin);
  // RATDRV gives a fixed species a derivative too, so its y(m) can drift during the integration.
  // The fixed values must be put back before the scatter.
  node.fixed.hold(y, kChainSpecies);

  for (int32_t m = 1; m <= kChainSpecies; ++m) {
    a.CNEW(a.I, a.J, m) = y(m);
    for (int32_t l = 1; l <= a.NK; ++l) {
      const int32_t field = (m - 1) * a.NK + l;
      a.SORB(a.I, a.J, field) = y(sorbedIndex(m, l, a.NK));
    }
  }
}

} // namespace models
