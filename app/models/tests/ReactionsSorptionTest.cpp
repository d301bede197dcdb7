// RATKIN on one node of a small grid: first-order decay along the chain
// against its closed form, exchange with one rate-limited class against its
// closed form, dilution by infiltrating water, the mass balances of sorption
// and of each parent-to-daughter link, fixed-concentration points and the
// node that cannot be integrated.
#include "ModelTestSupport.h"
#include "ReactionTestCell.h"

#include "app/models/ReactionsSorption.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using modeltest::FieldComparison;

// The test grid with RATKIN's arguments. Defaults: no sorption (KD 0, F 1),
// no decay, no infiltration, one class, DT 1 and the first time step.
class ChainCell : public modeltest::ReactionTestCell {
public:
  explicit ChainCell(int32_t nk = 1) : ReactionTestCell(4, 4 * nk, nk), nk_(nk) {
    a.t = 1;
    a.DT = 1;
    a.NK = nk;
    a.NVAR = 4 * (nk + 1);
    a.NSORB = 4 * nk;
    a.NDISS = 4;
    a.NCON = 4;
    a.F = 1;
    a.ALPHA = 0;
    a.RHOB = 1.6;
    a.POR = 0.4;
  }

  double &S(int32_t m, int32_t l) { return sorbed((m - 1) * nk_ + l); }

  // Mass of species m per unit volume of aquifer: dissolved with its
  // equilibrium-sorbed share, plus the rate-limited classes' soil shares.
  double mass(int32_t m) {
    const double R = 1 + a.F * a.RHOB * KD[m - 1] / a.POR;
    double total = a.POR * R * C(m);
    for (int32_t l = 1; l <= nk_; ++l)
      total += a.RHOB / nk_ * S(m, l);
    return total;
  }

  void run() {
    bind(a);
    a.KD = KD;
    a.LAML = LAML;
    a.LAMS1 = LAMS1;
    a.LAMS2 = LAMS2;
    models::RATKIN(a);
  }

  std::vector<double> KD = std::vector<double>(4, 0.0);
  std::vector<double> LAML = std::vector<double>(4, 0.0);
  std::vector<double> LAMS1 = std::vector<double>(4, 0.0);
  std::vector<double> LAMS2 = std::vector<double>(4, 0.0);
  models::RatkinArgs a;

private:
  int32_t nk_;
};

// PCE decaying at 0.1/day in water over one day, nothing else: C1 = exp(-0.1)
// = 0.904837, C2 = 0.792 (1 - exp(-0.1)) = 0.075369; KD 0 (R = 1), F 1, no
// infiltration, one class, TCE, DCE and VC not decaying.
TEST(ReactionChain, PceDecayFeedsTce) {
  ChainCell cell;
  cell.LAML[0] = 0.1;
  cell.C(1) = 1;
  cell.run();
  FieldComparison cmp("chain_pce_decay", 1e-7);
  cmp.add(1, 1, cell.C(1), std::exp(-0.1));
  cmp.add(2, 1, cell.C(2), 0.792 * (1 - std::exp(-0.1)));
  cmp.add(3, 1, cell.C(3), 0.0);
  cmp.add(4, 1, cell.C(4), 0.0);
  cmp.check();
  EXPECT_NEAR(cell.C(1), 0.904837, 5e-7);
  EXPECT_NEAR(cell.C(2), 0.075369, 5e-7);
  cell.expectOtherCellsUntouched();
  EXPECT_GT(cell.a.h, 0.0);
}

// One species exchanging with one class: u = (1 - F) KD C - S decays at
// beta = ALPHA (1 + (1 - F) KD RHOB / (POR R)), and S = S0 + ALPHA u0
// (1 - exp(-beta t)) / beta.
TEST(ReactionChain, SingleClassExchangesAtAlpha) {
  ChainCell cell;
  cell.a.F = 0.4;
  cell.a.ALPHA = 0.7;
  cell.a.DT = 2;
  cell.a.t = 2;
  cell.KD[0] = 0.5;
  cell.C(1) = 2;
  cell.S(1, 1) = 0.1;
  const double R = 1 + cell.a.F * cell.a.RHOB * cell.KD[0] / cell.a.POR;
  const double kd = (1 - cell.a.F) * cell.KD[0];
  const double u0 = kd * 2 - 0.1;
  const double beta = cell.a.ALPHA * (1 + kd * cell.a.RHOB / (cell.a.POR * R));
  const double S = 0.1 + cell.a.ALPHA * u0 * (1 - std::exp(-beta * 2)) / beta;
  const double u = u0 * std::exp(-beta * 2);
  cell.run();
  FieldComparison cmp("chain_single_class", 1e-6);
  cmp.add(1, 2, cell.S(1, 1), S);
  cmp.add(2, 2, cell.C(1), (u + S) / kd); // u = kd C - S
  cmp.check();
}

// Two classes of equal rate behave as one class of that rate, each holding
// the same sorbed concentration; ALPHA is not used with several classes.
TEST(ReactionChain, EqualClassesMatchOneClass) {
  ChainCell one(1), two(2);
  for (ChainCell *cell : {&one, &two}) {
    cell->a.F = 0.3;
    cell->KD = {0.8, 0.4, 0.2, 0.1};
    cell->LAML = {0.05, 0.02, 0.01, 0.0};
    cell->C(1) = 1.5;
    cell->C(2) = 0.5;
  }
  one.a.ALPHA = 0.2;
  two.a.ALPHA = 1e6;
  two.classRates = {0.2, 0.2};
  one.run();
  two.run();
  for (int32_t m = 1; m <= 4; ++m) {
    EXPECT_NEAR(two.C(m), one.C(m), 1e-7) << "species " << m;
    EXPECT_NEAR(two.S(m, 1), one.S(m, 1), 1e-7) << "species " << m;
    EXPECT_NEAR(two.S(m, 2), one.S(m, 1), 1e-7) << "species " << m;
  }
  EXPECT_GT(one.S(1, 1), 0.0) << "sorption took place";
}

// Without decay the chain's mass only moves between water and soil.
TEST(ReactionChain, SorptionConservesMass) {
  for (int32_t nk : {1, 3}) {
    SCOPED_TRACE(testing::Message() << "NK " << nk);
    ChainCell cell(nk);
    cell.a.F = 0.5;
    cell.a.ALPHA = 0.3;
    cell.classRates = nk == 1 ? std::vector<double>{0.0} : std::vector<double>{0.05, 0.5, 5.0};
    cell.KD = {2.0, 1.0, 0.5, 0.25};
    for (int32_t m = 1; m <= 4; ++m) {
      cell.C(m) = 1.0 / m;
      cell.S(m, 1) = 0.3 * m;
    }
    std::vector<double> before;
    for (int32_t m = 1; m <= 4; ++m)
      before.push_back(cell.mass(m));
    cell.run();
    for (int32_t m = 1; m <= 4; ++m)
      EXPECT_NEAR(cell.mass(m), before[m - 1], 1e-13 * before[m - 1]) << "species " << m;
    EXPECT_NE(cell.S(1, 1), 0.3) << "the classes exchanged";
  }
}

// Species m decaying by one route and nothing else: the daughter gains the
// yield of what the parent loses, so yield * M(m) + M(m + 1) is conserved.
TEST(ReactionChain, EachLinkPassesItsYield) {
  enum Route { kWater, kEquilibriumSites, kRateLimitedSites };
  for (int32_t m = 1; m <= 3; ++m)
    for (Route route : {kWater, kEquilibriumSites, kRateLimitedSites}) {
      SCOPED_TRACE(testing::Message() << "parent " << m << " route " << route);
      ChainCell cell(2);
      cell.a.F = 0.6;
      cell.classRates = {0.1, 1.0};
      cell.KD = {1.0, 0.7, 0.4, 0.2};
      std::vector<double> &rates = route == kWater              ? cell.LAML
                                   : route == kEquilibriumSites ? cell.LAMS1
                                                                : cell.LAMS2;
      rates[m - 1] = 0.3;
      for (int32_t k = 1; k <= 4; ++k) {
        cell.C(k) = 1.0;
        cell.S(k, 1) = 0.4;
        cell.S(k, 2) = 0.2;
      }
      const double yield = models::kChainYield[m - 1];
      const double before = yield * cell.mass(m) + cell.mass(m + 1);
      const double parentBefore = cell.mass(m);
      cell.run();
      EXPECT_NEAR(yield * cell.mass(m) + cell.mass(m + 1), before, 1e-13 * before);
      EXPECT_LT(cell.mass(m), 0.95 * parentBefore) << "the parent decayed";
    }
}

// Infiltrating water only: C = Cin + (C0 - Cin) exp(-q t / R), q = RINFIL /
// (B POR) with B 10 and POR 0.4.
TEST(ReactionChain, InfiltrationDilutesTowardsItsConcentration) {
  ChainCell cell;
  cell.KD = {1.0, 0.0, 0.0, 0.0};
  cell.setInfiltration(0.2);
  cell.C(1) = 3;
  cell.C(2) = 0;
  cell.Cin(1) = 1;
  cell.Cin(2) = 2;
  cell.a.DT = 5;
  cell.a.t = 5;
  cell.run();
  const double q = 0.2 / (10 * 0.4);
  const double R1 = 1 + 1.6 * 1.0 / 0.4;
  FieldComparison cmp("chain_dilution", 1e-6);
  cmp.add(1, 5, cell.C(1), 1 + 2 * std::exp(-q * 5 / R1));
  cmp.add(2, 5, cell.C(2), 2 * (1 - std::exp(-q * 5)));
  cmp.add(3, 5, cell.C(3), 0);
  cmp.check();
}

TEST(ReactionChain, ZeroConcentrationsStayZero) {
  ChainCell cell(2);
  cell.a.F = 0.5;
  cell.classRates = {0.1, 1.0};
  cell.KD = {1.0, 0.7, 0.4, 0.2};
  cell.LAML = {0.1, 0.1, 0.1, 0.1};
  cell.LAMS1 = cell.LAML;
  cell.LAMS2 = cell.LAML;
  cell.run();
  for (int32_t m = 1; m <= 4; ++m) {
    EXPECT_EQ(cell.C(m), 0.0);
    EXPECT_EQ(cell.S(m, 1), 0.0);
    EXPECT_EQ(cell.S(m, 2), 0.0);
  }
  cell.expectOtherCellsUntouched();
}

// A fixed TCE of 0.3 at the node holds its value and feeds DCE as a constant
// source: C3 = 0.738 * 0.1 * 0.3 * DT. Points elsewhere or naming no chain
// species do not act on the node.
TEST(ReactionChain, FixedPointsHoldTheirValue) {
  ChainCell cell;
  cell.LAML[1] = 0.1;
  cell.C(2) = 1.0;
  cell.fix(ChainCell::kNodeI, ChainCell::kNodeJ, 2, 0.3);
  cell.fix(ChainCell::kNodeI + 1, ChainCell::kNodeJ, 1, 9.0);
  cell.fix(ChainCell::kNodeI, ChainCell::kNodeJ, 7, 9.0);
  cell.run();
  EXPECT_EQ(cell.C(2), 0.3);
  EXPECT_EQ(cell.C(1), 0.0);
  EXPECT_NEAR(cell.C(3), 0.738 * 0.1 * 0.3, 1e-9);
  cell.expectOtherCellsUntouched();
}

// VC produced by a fixed DCE and decaying at 1e9/day is too stiff for the
// step limit: the node keeps its values (only the fixed one is set).
TEST(ReactionChain, NodeBeyondTheStepLimitKeepsItsValues) {
  ChainCell cell;
  cell.LAML[2] = 1e9;
  cell.LAML[3] = 1e9;
  cell.C(3) = 0.5;
  cell.C(4) = 0.25;
  cell.S(4, 1) = 0.125;
  cell.fix(ChainCell::kNodeI, ChainCell::kNodeJ, 3, 1.0);
  cell.a.h = 0.5;
  cell.a.t = 10; // a later step: the caller's trial step is used
  cell.run();
  EXPECT_EQ(cell.C(3), 1.0);
  EXPECT_EQ(cell.C(4), 0.25);
  EXPECT_EQ(cell.S(4, 1), 0.125);
  EXPECT_EQ(cell.a.h, 0.5);
}

} // namespace
