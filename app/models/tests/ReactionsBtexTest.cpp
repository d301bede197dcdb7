// The BTEX reactions: one instantaneous acceptor and the acceptor sequence
// against their stoichiometry, BIOKIN's three modes on one node of a small
// grid (dilution, first-order Monod limit, electron balance, inhibition),
// fixed-concentration points and zero states.
#include "ModelTestSupport.h"
#include "ReactionTestCell.h"

#include "app/models/ReactionsBtex.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using models::kSpBtex, models::kSpO2, models::kSpNO3, models::kSpFe2, models::kSpSO4,
    models::kSpCH4;
using modeltest::FieldComparison;

constexpr double kFe2Max = 10, kCh4Max = 2;

// Electron balance of the instantaneous and kinetic schemes: BTEX (weighted
// by its retardation), less each acceptor over its ratio, plus each product
// over its ratio, does not change while BTEX reacts.
double electronBalance(double retardedBtex, const double *y) {
  const auto &f = models::kBtexRatio;
  return retardedBtex - y[kSpO2 - 1] / f[0] - y[kSpNO3 - 1] / f[1] + y[kSpFe2 - 1] / f[2] -
         y[kSpSO4 - 1] / f[3] + y[kSpCH4 - 1] / f[4];
}

TEST(ReactionBtex, InstantReactionUsesUpTheScarcerPartner) {
  struct Case {
    double R, B, O2, expectB, expectO2;
  };
  for (const Case c : {
           Case{1, 1, 1.57, 0.5, 0},   // half the oxygen needed
           Case{1, 1, 3.14, 0, 0},     // exactly enough
           Case{1, 1, 5, 0, 5 - 3.14}, // oxygen left over
           Case{2, 1, 3.14, 0.5, 0},   // retarded BTEX needs R times the oxygen
           Case{1, 0, 2, 0, 2},        // no BTEX
           Case{1, 0.7, 0, 0.7, 0},    // no oxygen
       }) {
    SCOPED_TRACE(testing::Message() << "R " << c.R << " B " << c.B << " O2 " << c.O2);
    std::vector<double> y{c.B, c.O2};
    models::INSTRX(y, 2, c.R, 3.14);
    EXPECT_NEAR(y[0], c.expectB, 1e-15);
    EXPECT_NEAR(y[1], c.expectO2, 1e-15);
    EXPECT_NEAR(3.14 * c.R * (c.B - y[0]), c.O2 - y[1], 1e-14) << "stoichiometry";
  }
}

// BTEX against the acceptors in turn (R 1); each row names the step that
// finishes it.
TEST(ReactionBtex, AcceptorSequenceStopsWhenBtexIsGone) {
  struct Case {
    const char *name;
    std::vector<double> before; // BTEX, O2, NO3, Fe2, SO4, CH4
    std::vector<double> after;
  };
  const std::vector<Case> cases{
      {"oxygen suffices", {1, 4, 1, 0, 1, 0}, {0, 4 - 3.14, 1, 0, 1, 0}},
      {"nitrate finishes", {1, 1.57, 4, 0, 1, 0}, {0, 0, 4 - 2.45, 0, 1, 0}},
      {"iron finishes", {0.2, 0, 0, 0, 1, 0}, {0, 0, 0, 4.36, 1, 0}},
      {"iron at its cap passes on to sulfate",
       {1, 0, 0, kFe2Max, 9, 0},
       {0, 0, 0, kFe2Max, 4.3, 0}},
      {"every step takes a tenth",
       {1, 0.314, 0.49, kFe2Max - 2.18, 0.47, 0},
       {0, 0, 0, kFe2Max, 0, 0.78 * 0.6}},
      {"methane cap leaves BTEX in the water",
       {1, 0, 0, kFe2Max, 0, 1.5},
       {1 - 0.5 / 0.78, 0, 0, kFe2Max, 0, kCh4Max}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<double> y = c.before;
    models::INSTEA(y, kCh4Max, kFe2Max, 6, 1.0, models::kBtexRatio);
    for (int k = 0; k < 6; ++k)
      EXPECT_NEAR(y[k], c.after[k], 1e-14) << "species " << k + 1;
    EXPECT_NEAR(electronBalance(y[0], y.data()), electronBalance(c.before[0], c.before.data()),
                1e-14);
  }
}

// The test grid with BIOKIN's arguments. Defaults: KD 0, F 1, RHOB 1.6, POR
// 0.4, no infiltration, DT 1 and the first time step, no kinetic rates.
class BtexCell : public modeltest::ReactionTestCell {
public:
  BtexCell(int32_t kinet, int32_t nk = 1)
      : ReactionTestCell(kinet == 1 ? 2 : 6, nk, nk), nk_(nk), ndiss_(kinet == 1 ? 2 : 6) {
    a.t = 1;
    a.DT = 1;
    a.NK = nk;
    a.NVAR = ndiss_ + nk;
    a.NSORB = nk;
    a.NDISS = ndiss_;
    a.NCON = 1;
    a.F = 1;
    a.ALPHA = 0;
    a.RHOB = 1.6;
    a.POR = 0.4;
    a.KINET = kinet;
    a.FE2MAX = kFe2Max;
    a.CH4MAX = kCh4Max;
  }

  double &S(int32_t l) { return sorbed(l); }
  double q() const { return infiltration() / (10.0 * a.POR); }
  std::vector<double> dissolved() {
    std::vector<double> out;
    for (int32_t m = 1; m <= ndiss_; ++m)
      out.push_back(C(m));
    return out;
  }
  // The kinetic scheme's balance: BTEX with its equilibrium-sorbed share and
  // the rate-limited classes' soil shares, against the acceptors and products.
  double kineticBalance() {
    const double Req = 1 + a.F * a.RHOB * KD[0] / a.POR;
    double btex = Req * C(kSpBtex);
    for (int32_t l = 1; l <= nk_; ++l)
      btex += a.RHOB / (nk_ * a.POR) * S(l);
    const std::vector<double> y = dissolved();
    return electronBalance(btex, y.data());
  }

  void run() {
    bind(a);
    a.KD = KD;
    a.REAC = REAC;
    a.HSAT = HSAT;
    a.INHIB = INHIB;
    models::BIOKIN(a);
  }

  std::vector<double> KD{0.0};
  std::vector<double> REAC = std::vector<double>(5, 0.0);
  std::vector<double> HSAT = std::vector<double>(5, 1.0);
  std::vector<double> INHIB = std::vector<double>(5, 1.0);
  models::BiokinArgs a;

private:
  int32_t nk_, ndiss_;
};

// KINET 1 retards BTEX fully (R = 1 + RHOB KD / POR = 3, whatever F): the
// oxygen for half of it, 3.14 * 3 * 0.5, leaves B 0.5 and no oxygen; the
// sorbed classes pass through.
TEST(ReactionBtex, InstantOxygenUsesTheFullRetardation) {
  BtexCell cell(models::kKinetInstantO2, 2);
  cell.KD = {0.5};
  cell.a.F = 0.5;
  cell.C(kSpBtex) = 1;
  cell.C(kSpO2) = 3.14 * 3 * 0.5;
  cell.S(1) = 0.25;
  cell.S(2) = 0.125;
  cell.run();
  EXPECT_NEAR(cell.C(kSpBtex), 0.5, 1e-15);
  EXPECT_EQ(cell.C(kSpO2), 0.0);
  EXPECT_EQ(cell.S(1), 0.25);
  EXPECT_EQ(cell.S(2), 0.125);
  cell.expectOtherCellsUntouched();
}

// The instantaneous modes mix in infiltrating water time-centred over the
// step: C = (q Cin + (r/DT - q/2) C) / (r/DT + q/2), r = R for BTEX and 1
// for the rest; a negative result is 0. Nothing reacts in these states
// (BTEX without acceptors and with iron(II) and CH4 at their caps, or
// acceptors without BTEX).
TEST(ReactionBtex, InstantModesDiluteTimeCentred) {
  struct Case {
    int32_t kinet;
    double rinfil;
    std::vector<double> start, cin;
  };
  const std::vector<Case> cases{
      {1, 0.4, {2, 0}, {0.5, 0}},
      {1, 0.4, {0, 3}, {0, 1}},
      {1, 8.0, {0, 3}, {0, 0}}, // q/2 > 1/DT: oxygen would turn negative
      {2, 0.4, {2, 0, 0, kFe2Max, 0, kCh4Max}, {1, 0.5, 0, 2, 0, 0}},
      {2, 0.4, {0, 3, 1, 2, 4, 1}, {0, 1, 0, 0, 2, 0}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << "KINET " << c.kinet << " RINFIL " << c.rinfil);
    BtexCell cell(c.kinet);
    cell.KD = {0.25};
    cell.a.DT = 2;
    cell.a.t = 2;
    cell.setInfiltration(c.rinfil);
    for (int32_t m = 1; m <= static_cast<int32_t>(c.start.size()); ++m) {
      cell.C(m) = c.start[m - 1];
      cell.Cin(m) = c.cin[m - 1];
    }
    cell.run();
    const double q = cell.q(), DT = 2, R = 1 + 1.6 * 0.25 / 0.4;
    for (int32_t m = 1; m <= static_cast<int32_t>(c.start.size()); ++m) {
      const double r = m == kSpBtex ? R : 1.0;
      const double expected =
          std::max((q * c.cin[m - 1] + (r / DT - q / 2) * c.start[m - 1]) / (r / DT + q / 2), 0.0);
      EXPECT_NEAR(cell.C(m), expected, 1e-15) << "species " << m;
    }
  }
}

// With oxygen far above its half-saturation (here 0) and no other rate,
// BTEX decays first-order: B = exp(-k DT / Req), O2 = O0 - 3.14 Req (1 - B),
// for Req = 1 and Req = 1 + RHOB KD / POR = 3 (F 1). The integrator holds
// each step within 1e-4 of the scale of each variable (100 for oxygen); the
// extrapolated result is good to about 1e-6.
TEST(ReactionBtex, KineticOxygenLimitIsFirstOrder) {
  for (double kd : {0.0, 0.5}) {
    SCOPED_TRACE(testing::Message() << "KD " << kd);
    BtexCell cell(models::kKinetMonod);
    cell.KD = {kd};
    cell.REAC = {0.5, 0, 0, 0, 0};
    cell.HSAT = {0, 1, 1, 1, 1};
    cell.a.DT = 2;
    cell.a.t = 2;
    cell.C(kSpBtex) = 1;
    cell.C(kSpO2) = 100;
    cell.run();
    const double Req = 1 + 1.6 * kd / 0.4;
    const double B = std::exp(-0.5 * 2 / Req);
    FieldComparison cmp("btex_first_order", 1e-5);
    cmp.add(kd, 1, cell.C(kSpBtex), B);
    cmp.add(kd, 2, cell.C(kSpO2), 100 - 3.14 * Req * (1 - B));
    cmp.check();
    EXPECT_GT(cell.a.h, 0.0);
  }
}

// All five reactions and two rate-limited classes at work, no infiltration:
// what BTEX loses the acceptors lose and the products gain, by their ratios.
TEST(ReactionBtex, KineticReactionsKeepTheElectronBalance) {
  BtexCell cell(models::kKinetMonod, 2);
  cell.KD = {0.5};
  cell.a.F = 0.6;
  cell.classRates = {0.2, 2.0};
  cell.REAC = {0.3, 0.2, 0.1, 0.1, 0.05};
  cell.HSAT = {1, 1, 1, 1, 1};
  cell.INHIB = {2, 2, 2, 2, 2};
  const std::vector<double> start{3, 1, 2, 1, 3, 0.2};
  for (int32_t m = 1; m <= 6; ++m)
    cell.C(m) = start[m - 1];
  cell.S(1) = 0.1;
  const double before = cell.kineticBalance();
  cell.run();
  EXPECT_NEAR(cell.kineticBalance(), before, 1e-13 * std::fabs(before));
  for (int32_t m = 1; m <= 6; ++m)
    EXPECT_GT(std::fabs(cell.C(m) - start[m - 1]), 1e-3) << "species " << m << " reacted";
  EXPECT_GT(cell.S(2), 0.0);
}

// Every Monod and inhibition factor at 1/2 (each concentration or remaining
// capacity equal to its constant, rate constants 1, BTEX 1): the rate of
// each acceptor is half the one before it, times its ratio in its own
// species; the exchange and the retardation divide BTEX's.
TEST(ReactionBtex, KineticRatesHalveAlongTheSequence) {
  models::BtexNode node;
  node.REAC = {1, 1, 1, 1, 1};
  node.HSAT = {1, 1, 1, 1, 1};
  node.INHIB = {1, 1, 1, 1, 1};
  node.FE2MAX = kFe2Max;
  node.CH4MAX = kCh4Max;
  node.classes = {1, 0.4, {}, 1.6, 0.4}; // one class at ALPHA 0.4
  node.F = 0.5;
  node.KD = 0.5;
  node.Req = 1 + 0.5 * 1.6 * 0.5 / 0.4;
  std::vector<double> y{1, 1, 1, kFe2Max - 1, 1, kCh4Max - 1, 0.05}, dydx(7);
  models::BIODRV(node, 0, y, dydx);
  const double r1 = -0.5, r2 = r1 / 2, r3 = r2 / 2, r4 = r3 / 2, r5 = r4 / 2;
  const double gap = (1 - 0.5) * 0.5 * 1 - 0.05; // (1 - F) KD B - S
  FieldComparison cmp("btex_rates", 1e-15);
  cmp.add(1, 0, dydx[0], (r1 + r2 + r3 + r4 + r5 - 0.4 * 1.6 / 0.4 * gap) / node.Req);
  cmp.add(2, 0, dydx[1], 3.14 * r1);
  cmp.add(3, 0, dydx[2], 4.9 * r2);
  cmp.add(4, 0, dydx[3], -21.8 * r3);
  cmp.add(5, 0, dydx[4], 4.7 * r4);
  cmp.add(6, 0, dydx[5], -0.78 * r5);
  cmp.add(7, 0, dydx[6], 0.4 * gap);
  cmp.check();
}

// Oxygen at 100 times its inhibition constant holds back the later
// acceptors to about 1 % of what they do without oxygen.
TEST(ReactionBtex, OxygenInhibitsTheOtherAcceptors) {
  auto changes = [](double oxygen) {
    BtexCell cell(models::kKinetMonod);
    cell.REAC = {0.01, 0.2, 0.2, 0.2, 0.2};
    cell.INHIB = {0.1, 100, 100, 100, 100};
    const std::vector<double> start{1, oxygen, 1, 0, 1, 0};
    for (int32_t m = 1; m <= 6; ++m)
      cell.C(m) = start[m - 1];
    cell.run();
    std::vector<double> out;
    for (int32_t m = kSpNO3; m <= kSpCH4; ++m)
      out.push_back(std::fabs(cell.C(m) - start[m - 1]));
    return out;
  };
  const std::vector<double> free = changes(0), inhibited = changes(10);
  for (int k = 0; k < 4; ++k) {
    SCOPED_TRACE(testing::Message() << "species " << kSpNO3 + k);
    ASSERT_GT(free[k], 1e-3);
    EXPECT_LT(inhibited[k], 0.02 * free[k]);
  }
}

// A fixed oxygen of 1.5 at the node holds its value in every mode; points
// elsewhere or naming no species of the node do not act on it.
TEST(ReactionBtex, FixedPointsHoldTheirValue) {
  for (int32_t kinet : {1, 2, 3}) {
    SCOPED_TRACE(testing::Message() << "KINET " << kinet);
    BtexCell cell(kinet);
    cell.REAC = {0.5, 0, 0, 0, 0};
    cell.HSAT = {0.5, 1, 1, 1, 1};
    cell.setInfiltration(0.4);
    cell.C(kSpBtex) = 1;
    cell.C(kSpO2) = 0.2;
    cell.fix(BtexCell::kNodeI, BtexCell::kNodeJ, kSpO2, 1.5);
    cell.fix(BtexCell::kNodeI - 1, BtexCell::kNodeJ, kSpBtex, 9);
    cell.fix(BtexCell::kNodeI, BtexCell::kNodeJ, 7, 9);
    cell.run();
    EXPECT_EQ(cell.C(kSpO2), 1.5);
    EXPECT_LT(cell.C(kSpBtex), 1.0);
    cell.expectOtherCellsUntouched();
  }
}

TEST(ReactionBtex, ZeroConcentrationsStayZero) {
  for (int32_t kinet : {1, 2, 3}) {
    SCOPED_TRACE(testing::Message() << "KINET " << kinet);
    BtexCell cell(kinet, 2);
    cell.KD = {0.5};
    cell.a.F = 0.5;
    cell.classRates = {0.1, 1};
    cell.REAC = {0.5, 0.5, 0.5, 0.5, 0.5};
    cell.setInfiltration(0.4);
    cell.run();
    for (double v : cell.dissolved())
      EXPECT_EQ(v, 0.0);
    EXPECT_EQ(cell.S(1), 0.0);
    EXPECT_EQ(cell.S(2), 0.0);
  }
}

} // namespace
