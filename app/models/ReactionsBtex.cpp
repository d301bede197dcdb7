// BIOKIN and its reactions: instantaneous BTEX consumption by one acceptor or
// by the acceptor sequence, Monod kinetics with sequential inhibition, and
// the time-centred dilution of the instantaneous schemes.
#include "app/models/ReactionsBtex.h"

#include <algorithm>
#include <vector>

namespace models {

namespace {

// BTEX b against an acceptor a at mass ratio f (BTEX retarded by R).
void consumeAcceptor(double &b, double &a, double R, double f) {
  const double demand = f * R * b;
  if (demand <= a) {
    a -= demand;
    b = 0.0;
    return;
  }
  // Reached only when demand exceeds a, so the acceptor is used up and BTEX falls by the amount it
  // could oxidise. With f = 3.14, R = 1, b = 2 and a = 3.14, demand is 6.28, b drops by 1 to 1 and
  // a ends at 0.
  b -= a / (f * R);
  a = 0.0;
}

// BTEX b against a product p that cannot exceed cap.
void fillProduct(double &b, double &p, double cap, double R, double f) {
  // The room left below cap stands in for the acceptor, which is not a variable itself; it is 0
  // once p reaches cap.
  const double capacity = POSDIF(p, cap);
  const double demand = f * R * b;
  if (demand <= capacity) {
    p += demand;
    b = 0.0;
    return;
  }
  b -= capacity / (f * R);
  p = cap;
}

// Called only inside an assert, hence the attribute: builds with NDEBUG would otherwise warn about
// an unused function.
[[maybe_unused]] int32_t dissolvedCount(int32_t KINET) {
  return KINET == kKinetInstantO2 ? 2 : kBtexSpecies;
}

BtexNode gatherNode(const BiokinArgs &a) {
  BtexNode node;
  node.classes = sorptionClassesOf(a);
  node.F = a.F;
  node.KD = a.KD(1);
  node.q = dilutionRateOf(a);
  // Only the equilibrium fraction F retards BTEX here, as BIODRV treats the rest through the
  // classes. With RHOB = 1.6, KD = 0.5, POR = 0.4 and F = 0.5 this is 2, while BIOKIN's R for the
  // instantaneous schemes is 3.
  node.Req = 1.0 + a.F * a.RHOB * node.KD / a.POR;
  node.FE2MAX = a.FE2MAX;
  node.CH4MAX = a.CH4MAX;
  // The instantaneous schemes never read these constants, so their arrays are touched only for
  // Monod kinetics.
  if (a.KINET == kKinetMonod)
    for (int32_t r = 1; r <= 5; ++r) {
      node.REAC[r - 1] = a.REAC(r);
      node.HSAT[r - 1] = a.HSAT(r);
      node.INHIB[r - 1] = a.INHIB(r);
    }
  for (int32_t m = 1; m <= a.NDISS; ++m)
    node.Cin[m - 1] = a.CINF(a.I, a.J, m);
  node.fixed.find(a, a.NDISS);
  return node;
}

// Infiltrating water mixed in over the whole step, time-centred; BTEX is
// retarded by R, the acceptors and products are not.
void dilute(const BtexNode &node, Array1D<double> y, int32_t NDISS, double R, double DT) {
  const double q = node.q;
  for (int32_t m = 1; m <= NDISS; ++m) {
    const double r = m == kSpBtex ? R : 1.0;
    // Solves r (c - y) / DT = q (Cin - (c + y) / 2) for c. With q = 0.1, DT = 2, r = 1, Cin = 0
    // and y = 10 this gives 4.5 / 0.55, about 8.18.
    const double c = (q * node.Cin[m - 1] + (r / DT - 0.5 * q) * y(m)) / (r / DT + 0.5 * q);
    // The weight of the old value turns negative once q DT exceeds 2 r, which could push c below
    // zero.
    y(m) = std::max(c, 0.0);
  }
}

} // namespace

double POSDIF(double a, double b) {
  return std::max(b - a, 0.0);
}
double POSDF2(double a, double b) {
  return std::max(b - a, 0.0);
}

void INSTRX(Array1D<double> y, [[maybe_unused]] int32_t NVAR, double R, double ratio) {
  assert(NVAR >= 2 && "BTEX and one acceptor");
  consumeAcceptor(y(1), y(2), R, ratio);
}

void INSTEA(Array1D<double> y, double CH4MAX, double FE2MAX, [[maybe_unused]] int32_t NVAR,
            double R, Array1D<const double> RATIO) {
  assert(NVAR >= kBtexSpecies && "BTEX and the five acceptors and products");
  // A reference into y, so each reaction below sees the BTEX left by the one before.
  double &b = y(kSpBtex);
  consumeAcceptor(b, y(kSpO2), R, RATIO(1));
  if (b <= 0.0)
    return;
  consumeAcceptor(b, y(kSpNO3), R, RATIO(2));
  if (b <= 0.0)
    return;
  fillProduct(b, y(kSpFe2), FE2MAX, R, RATIO(3));
  if (b <= 0.0)
    return;
  consumeAcceptor(b, y(kSpSO4), R, RATIO(4));
  if (b <= 0.0)
    return;
  fillProduct(b, y(kSpCH4), CH4MAX, R, RATIO(5));
}

void BtexNode::derivs(double x, Array1D<const double> y, Array1D<double> dydx) const {
  BIODRV(*this, x, y, dydx);
}

void BIODRV(const BtexNode &node, double /*x*/, Array1D<const double> y, Array1D<double> dydx) {
  // Fixed species enter the rates at their set values, whatever the integrator has made of y in
  // the meantime.
  auto value = [&](int32_t m) { return node.fixed.of(m, y); };
  const double B = value(kSpBtex), O = value(kSpO2), N = value(kSpNO3), Fe = value(kSpFe2),
               Su = value(kSpSO4), M = value(kSpCH4);
  // Iron(III) and the methanogenic capacity are not tracked; they are inferred from the room left
  // below the product maxima.
  const double cFe = POSDIF(Fe, node.FE2MAX);
  const double cM = POSDF2(M, node.CH4MAX);
  const auto &k = node.REAC;
  const auto &K = node.HSAT;
  const auto &KI = node.INHIB;

  // Each acceptor is used only as the ones before it run short.
  const double inh1 = KI[0] / (KI[0] + O);
  // Factors multiply down the sequence: with KI = 1 for both, O = 1 and N = 3, inh1 is 0.5 and
  // inh2 is 0.125. Each rate takes the factor of the acceptors before its own, so r2 uses inh1.
  const double inh2 = inh1 * KI[1] / (KI[1] + N);
  const double inh3 = inh2 * KI[2] / (KI[2] + cFe);
  const double inh4 = inh3 * KI[3] / (KI[3] + Su);
  const double r1 = -k[0] * B * O / (K[0] + O);
  const double r2 = -k[1] * B * N / (K[1] + N) * inh1;
  const double r3 = -k[2] * B * cFe / (K[2] + cFe) * inh2;
  const double r4 = -k[3] * B * Su / (K[3] + Su) * inh3;
  const double r5 = -k[4] * B * cM / (K[4] + cM) * inh4;

  const SorptionClasses &classes = node.classes;
  // Sorbed concentration each class tends towards; X below is positive when the classes take up
  // BTEX and negative when they release it.
  const double target = (1.0 - node.F) * node.KD * B;
  double X = 0.0;
  for (int32_t l = 1; l <= classes.NK; ++l) {
    const double S = y(kBtexSpecies + l);
    X += classes.exchange(l) * (target - S);
    dydx(kBtexSpecies + l) = classes.rate(l) * (target - S);
  }

  const double q = node.q;
  auto inflow = [&](int32_t m, double c) { return q * (c - node.Cin[m - 1]); };
  dydx(kSpBtex) = (r1 + r2 + r3 + r4 + r5 - X - inflow(kSpBtex, B)) / node.Req;
  dydx(kSpO2) = kBtexRatio[0] * r1 - inflow(kSpO2, O);
  dydx(kSpNO3) = kBtexRatio[1] * r2 - inflow(kSpNO3, N);
  // The rates r1 to r5 are negative, so the minus sign makes the product grow while the acceptors
  // above shrink.
  dydx(kSpFe2) = -kBtexRatio[2] * r3 - inflow(kSpFe2, Fe);
  dydx(kSpSO4) = kBtexRatio[3] * r4 - inflow(kSpSO4, Su);
  dydx(kSpCH4) = -kBtexRatio[4] * r5 - inflow(kSpCH4, M);
}

void RK4STB(const BtexNode &node, Array1D<const double> y, Array1D<const double> dydx, int32_t n,
            double x, double h, Array1D<double> yout, RkScratch &work) {
  rk::rk4Step(node, y, dydx, n, x, h, yout, work);
}

bool RKADPB(const BtexNode &node, Array1D<double> y, Array1D<double> dydx, int32_t n, double &x,
            double htry, double eps, Array1D<const double> yscal, double &hdid, double &hnext,
            RkScratch &work) {
  return rk::adaptiveStep(node, y, dydx, n, x, htry, eps, yscal, hdid, hnext, work);
}

bool INTEGB(const BtexNode &node, Array1D<double> ystart, int32_t NVAR, double x1, double x2,
            double eps, double &h1, double hmin) {
  RkScratch work(NVAR);
  return rk::integrate(node, ystart, NVAR, x1, x2, eps, h1, hmin, work);
}

void BIOKIN(BiokinArgs &a) {
  assert(a.KINET >= kKinetInstantO2 && a.KINET <= kKinetMonod && "reaction mode 1, 2 or 3");
  assert(a.NDISS == dissolvedCount(a.KINET) && a.NVAR == a.NDISS + a.NK && a.NSORB >= a.NK);
  const BtexNode node = gatherNode(a);
  const double R = 1.0 + a.RHOB * node.KD / a.POR;

  std::vector<double> store(static_cast<std::size_t>(a.NVAR));
  Array1D<double> y(store.data(), a.NVAR);
  for (int32_t m = 1; m <= a.NDISS; ++m)
    y(m) = a.CNEW(a.I, a.J, m);
  for (int32_t l = 1; l <= a.NK; ++l)
    y(a.NDISS + l) = a.SORB(a.I, a.J, l);

  const double hmin = kReactionMinStepFraction * a.DT;
  // Must precede INTEGB, which starts from a.h and replaces it with the next suggestion.
  a.h = firstTrialStep(a.t, a.DT, a.h);

  switch (a.KINET) {
  case kKinetInstantO2:
    // Held before reacting so that the reaction sees the fixed concentrations, and again after
    // dilution because both steps change y.
    node.fixed.hold(y, a.NDISS);
    INSTRX(y, a.NVAR, R, kBtexRatio[0]);
    break;
  case kKinetInstantSequence:
    node.fixed.hold(y, a.NDISS);
    INSTEA(y, a.CH4MAX, a.FE2MAX, a.NVAR, R, Array1D<const double>(kBtexRatio.data(), 5));
    break;
  case kKinetMonod:
    // On failure INTEGB restores y and leaves a.h alone, so the node keeps its starting
    // concentrations apart from the fixed species.
    INTEGB(node, y, a.NVAR, a.t - a.DT, a.t, a.eps, a.h, hmin);
    node.fixed.hold(y, a.NDISS);
    break;
  default:
    return;
  }
  // Monod kinetics already has the infiltration inside BIODRV; diluting here as well would count
  // it twice.
  if (a.KINET != kKinetMonod) {
    dilute(node, y, a.NDISS, R, a.DT);
    node.fixed.hold(y, a.NDISS);
  }

  // The instantaneous schemes leave the sorbed classes as they were.
  for (int32_t m = 1; m <= a.NDISS; ++m)
    a.CNEW(a.I, a.J, m) = y(m);
  for (int32_t l = 1; l <= a.NK; ++l)
    a.SORB(a.I, a.J, l) = y(a.NDISS + l);
}

} // namespace models
