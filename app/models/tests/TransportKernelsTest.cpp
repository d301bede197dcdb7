// The small kernels of the transport solver: the element mass matrix, the
// tridiagonal solver, the bilinear and biquadratic weights and the weighted
// shape-function derivatives, the derivative stencils, the dispersion
// tensor, the lumped storage term, and the single constituent's decay and
// rate-limited exchange step.
#include "ModelTestSupport.h"

#include "app/models/ElementWeights.h"
#include "app/models/TransportCoefficients.h"
#include "app/models/TransportSorption.h"
#include "app/models/TransportTridiag.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <vector>

namespace {

using models::Array1D;
using models::Array2D;
using models::Array3D;
using modeltest::FieldComparison;

TEST(ELMASS, IsAThirdAndASixthOfTheIntervalWhereverItLies) {
  struct Case {
    double x1, x2, diagonal, offDiagonal;
  };
  // Far from the origin as near it: a state-plane easting and northing.
  const Case cases[] = {{100, 110, 3.3333333, 1.6666667},
                        {0, 10, 10.0 / 3, 10.0 / 6},
                        {-4, -1, 1.0, 0.5},
                        {2500, 2512.5, 12.5 / 3, 12.5 / 6},
                        {1640000, 1640050, 50.0 / 3, 50.0 / 6},
                        {14761950, 14762000, 50.0 / 3, 50.0 / 6}};
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << "[" << c.x1 << ", " << c.x2 << "]");
    EXPECT_NEAR(models::ELMASS(1, 1, c.x1, c.x2), c.diagonal, 5e-8 * c.diagonal);
    EXPECT_NEAR(models::ELMASS(2, 2, c.x1, c.x2), c.diagonal, 5e-8 * c.diagonal);
    EXPECT_NEAR(models::ELMASS(1, 2, c.x1, c.x2), c.offDiagonal, 5e-8 * c.offDiagonal);
    EXPECT_NEAR(models::ELMASS(2, 1, c.x1, c.x2), c.offDiagonal, 5e-8 * c.offDiagonal);
  }
}

// Solves with both entry points and returns TRIDX's solution after checking
// that TRIDY gives the same.
std::vector<double> solve(int IS, std::vector<double> A, std::vector<double> BD,
                          std::vector<double> C, std::vector<double> D) {
  const int N = static_cast<int>(BD.size());
  std::vector<double> x(N, -7), y(N, -7);
  models::TRIDX(IS, N, A, BD, C, D, x);
  models::TRIDY(IS, N, A, BD, C, D, y);
  EXPECT_EQ(x, y);
  return x;
}

TEST(TRIDX, IdentityAndDiagonalSystemsGiveTheirRightHandSides) {
  const std::vector<double> D{3.5, -2, 1e-3, 7};
  EXPECT_EQ(solve(1, {0, 0, 0, 0}, {1, 1, 1, 1}, {0, 0, 0, 0}, D), D);
  const std::vector<double> x = solve(1, {0, 0, 0, 0}, {2, 4, 8, 0.5}, {0, 0, 0, 0}, D);
  EXPECT_EQ(x, (std::vector<double>{1.75, -0.5, 1.25e-4, 14}));
}

TEST(TRIDX, AnIdentityRowKeepsItsValueAmongCoupledRows) {
  // Row 2 is fixed at 5: rows 1 and 3 then solve 4 x1 = 1 - 5 and
  // 4 x3 = 1 - 5; A(1) and C(N) hold rubbish that must not be read.
  const std::vector<double> x = solve(1, {99, 0, 1}, {4, 1, 4}, {1, 0, 99}, {1, 5, 1});
  EXPECT_EQ(x[1], 5);
  EXPECT_DOUBLE_EQ(x[0], -1);
  EXPECT_DOUBLE_EQ(x[2], -1);
}

TEST(TRIDX, SolvesATridiagonalSystemAndOnlyTheRowsFromIS) {
  // -x(i-1) + 4 x(i) - x(i+1) with x = 1, 2, 3, 4, 5.
  const std::vector<double> x =
      solve(1, {0, -1, -1, -1, -1}, {4, 4, 4, 4, 4}, {-1, -1, -1, -1, 0}, {2, 4, 6, 8, 16});
  for (int i = 0; i < 5; ++i)
    EXPECT_NEAR(x[i], i + 1, 1e-13);
  const std::vector<double> last =
      solve(5, {0, 0, 0, 0, 3}, {1, 1, 1, 1, 4}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 10});
  EXPECT_EQ(last[4], 2.5);
  EXPECT_EQ(last[0], -7) << "rows before IS are left alone";
}

// A 4 x 4 node grid with uneven spacing.
const std::array<double, 4> kX{0, 1.5, 4, 4.5}, kY{-2, 0, 3, 3.5};

TEST(BILWGT, WeightsSumToOneAndAreOneAndZeroAtTheNodes) {
  const std::array<int32_t, 2> ip{2, 3}, jp{1, 2};
  const Array1D<const double> X(kX.data(), 4), Y(kY.data(), 4);
  std::array<double, 4> w{};
  std::array<int32_t, 4> in{}, jn{};
  auto weigh = [&](double x, double y) {
    models::BILWGT(Array1D<const int32_t>(ip.data(), 2), Array1D<const int32_t>(jp.data(), 2), x, y,
                   Array1D<double>(w.data(), 4), Array1D<int32_t>(in.data(), 4),
                   Array1D<int32_t>(jn.data(), 4), 4, 4, X, Y);
  };
  weigh(2, -1);
  EXPECT_EQ(in, (std::array<int32_t, 4>{2, 3, 3, 2}));
  EXPECT_EQ(jn, (std::array<int32_t, 4>{1, 1, 2, 2}));
  for (double x : {1.5, 2.2, 3.9, 4.0})
    for (double y : {-2.0, -1.3, 0.0}) {
      weigh(x, y);
      EXPECT_NEAR(w[0] + w[1] + w[2] + w[3], 1, 1e-15) << x << ", " << y;
    }
  for (int node = 0; node < 4; ++node) {
    weigh(kX[in[node] - 1], kY[jn[node] - 1]);
    for (int m = 0; m < 4; ++m)
      EXPECT_EQ(w[m], m == node ? 1.0 : 0.0) << "node " << node << ", weight " << m;
  }
}

TEST(QUADWGT, WeightsSumToOneAndAreOneAndZeroAtTheNodes) {
  const std::array<int32_t, 3> ic{2, 3, 4}, jr{1, 2, 3};
  const Array1D<const double> X(kX.data(), 4), Y(kY.data(), 4);
  std::array<double, 9> w{};
  std::array<int32_t, 9> in{}, jn{};
  auto weigh = [&](double x, double y) {
    models::QUADWGT(Array1D<const int32_t>(ic.data(), 3), Array1D<const int32_t>(jr.data(), 3), x,
                    y, Array1D<double>(w.data(), 9), Array1D<int32_t>(in.data(), 9),
                    Array1D<int32_t>(jn.data(), 9), 4, 4, X, Y);
  };
  for (double x : {1.5, 2.7, 4.1, 4.5})
    for (double y : {-2.0, 0.4, 2.9}) {
      weigh(x, y);
      double sum = 0;
      for (double v : w)
        sum += v;
      EXPECT_NEAR(sum, 1, 1e-14) << x << ", " << y;
    }
  for (int node = 0; node < 9; ++node) {
    weigh(kX[in[node] - 1], kY[jn[node] - 1]);
    for (int m = 0; m < 9; ++m)
      EXPECT_NEAR(w[m], m == node ? 1.0 : 0.0, 1e-15) << "node " << node << ", weight " << m;
  }
}

TEST(BILINT, IsBilinearAndReproducesTheCorners) {
  const std::array<double, 4> px{1, 3, 3, 1}, py{2, 2, 6, 6};
  const Array1D<const double> PX(px.data(), 4), PY(py.data(), 4);
  auto at = [&](std::array<double, 4> v, double x, double y) {
    return models::BILINT(PX, PY, Array1D<const double>(v.data(), 4), x, y);
  };
  // (a, b, b, a) varies along x only.
  EXPECT_DOUBLE_EQ(at({5, 9, 9, 5}, 2, 2.5), 7);
  EXPECT_DOUBLE_EQ(at({5, 9, 9, 5}, 2, 5.5), 7);
  EXPECT_DOUBLE_EQ(at({5, 9, 9, 5}, 2.5, 4), 8);
  // f = 1 + x + 2y + xy at the corners is reproduced everywhere.
  auto f = [](double x, double y) { return 1 + x + 2 * y + x * y; };
  const std::array<double, 4> v{f(1, 2), f(3, 2), f(3, 6), f(1, 6)};
  for (double x : {1.0, 1.7, 3.0})
    for (double y : {2.0, 4.4, 6.0})
      EXPECT_NEAR(at(v, x, y), f(x, y), 1e-12) << x << ", " << y;
}

// Nodal fields of a 4 x 4 grid from a function of the node position.
std::vector<double> nodal(double (*f)(double, double)) {
  std::vector<double> v;
  for (double y : kY)
    for (double x : kX)
      v.push_back(f(x, y));
  return v;
}

TEST(SHPFLX, WeightsAreTheShapeFunctionDerivativesTimesTheCoefficients) {
  // With a bilinear product g = A1 A2 A4 (or A1 A2 A3), the summed weights
  // are dg/dx (or dg/dy / 2, or the SHPFL2 factors) of the bilinear
  // interpolant in the element.
  const std::vector<double> one = nodal([](double, double) { return 1.0; });
  const std::vector<double> g = nodal([](double x, double y) { return 2 + 3 * x - y + x * y; });
  const std::vector<double> two = nodal([](double, double) { return 2.0; });
  const Array1D<const double> X(kX.data(), 4), Y(kY.data(), 4);
  const Array2D<const double> ONE(one.data(), 4, 4), G(g.data(), 4, 4), TWO(two.data(), 4, 4);
  const std::array<int32_t, 2> ip{2, 3}, jp{2, 3};
  const Array1D<const int32_t> IP(ip.data(), 2), JP(jp.data(), 2);
  std::array<double, 4> w{};
  const Array1D<double> W(w.data(), 4);
  auto sum = [&] { return w[0] + w[1] + w[2] + w[3]; };
  const double x = 2.3, y = 1.1;
  const double gx = 3 + y, gy = -1 + x;
  models::SHPFLX(IP, JP, x, y, W, X, Y, ONE, TWO, 1, ONE, G, 4, 4);
  EXPECT_NEAR(sum(), 2 * gx, 1e-12) << "direction 1: d/dx of A1 A2 A4";
  models::SHPFLX(IP, JP, x, y, W, X, Y, ONE, TWO, 2, G, ONE, 4, 4);
  EXPECT_NEAR(sum(), gy, 1e-12) << "direction 2: d/dy of A1 A2 A3, halved";
  models::SHPFL2(1, IP, JP, x, y, W, 4, 4, X, Y, ONE, TWO, ONE, G, ONE);
  EXPECT_NEAR(sum(), gx, 1e-12) << "direction 1: d/dx of E1 E4 E2, halved";
  models::SHPFL2(2, IP, JP, x, y, W, 4, 4, X, Y, TWO, ONE, ONE, ONE, G);
  EXPECT_NEAR(sum(), 2 * gy, 1e-12) << "direction 2: d/dy of E5 E1 E3";
}

TEST(DERIVX, IsExactForAQuadraticIncludingTheEdgeNodes) {
  const std::vector<double> xc{0, 1, 2.5, 4, 7, 7.5}, yc{-1, 0.5, 3, 3.2};
  const int nc = 6, nr = 4;
  std::vector<double> f1(nc * nr * 2), f2(f1.size()), g1(f1.size(), -9), g2(f1.size(), -9);
  Array3D<double> F1(f1.data(), nc, nr, 2), F2(f2.data(), nc, nr, 2);
  for (int j = 1; j <= nr; ++j)
    for (int i = 1; i <= nc; ++i) {
      const double x = xc[i - 1], y = yc[j - 1];
      F1(i, j, 2) = x * x + 3 * y;         // species 2 through selector 1
      F2(i, j, 2) = 2 * x - y * y + x * y; // and through selector 2
    }
  const Array3D<double> G1(g1.data(), nc, nr, 2), G2(g2.data(), nc, nr, 2);
  models::DERIVX(1, 2, nc, nr, xc, F1, F2, G1, G2, 2);
  models::DERIVY(2, 2, 2, nc, nr, yc, F1, F2, G1, G2);
  FieldComparison dx("derivx-quadratic", 1e-12), dy("derivy-quadratic", 1e-12);
  for (int j = 1; j <= nr; ++j)
    for (int i = 1; i <= nc; ++i) {
      const double x = xc[i - 1], y = yc[j - 1];
      dx.add(x, y, G1(i, j, 2), 2 * x);
      dy.add(x, y, G2(i, j, 2), -2 * y + x);
      EXPECT_EQ(G1(i, j, 1), -9) << "species 1 is not touched";
    }
  dx.check();
  dy.check();
}

TEST(DISPCO, DispersionTensorFollowsTheFlowAndIsIsotropicInWellCells) {
  // 3 x 3 nodes, one zone; Darcy velocity (0.3, 0.4) over POR 0.5 is a pore
  // velocity of (0.6, 0.8), speed 1. Well in the middle cell.
  const std::vector<int32_t> zone(9, 1);
  const std::vector<double> vx(9, 0.3), vy(9, 0.4), por{0.5}, at{2}, al{10}, deff{0.01};
  std::vector<double> dxx(9), dyy(9), dxy(9);
  const std::vector<int32_t> iw{2}, jw{2};
  models::DISPCO(3, 3, Array2D<const int32_t>(zone.data(), 3, 3),
                 Array2D<const double>(vx.data(), 3, 3), Array2D<const double>(vy.data(), 3, 3),
                 por, at, al, deff, Array2D<double>(dxx.data(), 3, 3),
                 Array2D<double>(dyy.data(), 3, 3), Array2D<double>(dxy.data(), 3, 3), 1, iw, jw);
  EXPECT_NEAR(dxx[0], 2 + 8 * 0.36 + 0.01, 1e-12);
  EXPECT_NEAR(dyy[0], 2 + 8 * 0.64 + 0.01, 1e-12);
  EXPECT_NEAR(dxy[0], 8 * 0.48, 1e-12);
  EXPECT_EQ(dxy[4], 0);
  EXPECT_NEAR(dxx[4], 10.01, 1e-12);
  EXPECT_NEAR(dyy[4], 10.01, 1e-12);
  // AL = AT: no cross term, DXX = DYY.
  const std::vector<double> same{2};
  models::DISPCO(3, 3, Array2D<const int32_t>(zone.data(), 3, 3),
                 Array2D<const double>(vx.data(), 3, 3), Array2D<const double>(vy.data(), 3, 3),
                 por, same, same, deff, Array2D<double>(dxx.data(), 3, 3),
                 Array2D<double>(dyy.data(), 3, 3), Array2D<double>(dxy.data(), 3, 3), 0, iw, jw);
  EXPECT_EQ(dxy[0], 0);
  EXPECT_DOUBLE_EQ(dxx[0], dyy[0]);
}

TEST(CELLCO, LumpsTheRowSumsOfTheIntervalMatricesOntoTheirNodes) {
  // 3 columns of width 2, rows at y 0, 1, 3: intervals of 1 and 2. With FK
  // = 1, RF = 2, DT = 0.5, B = 3: STO = (half the neighbouring intervals)
  // * column width * 3 * 2 / 0.5.
  const std::vector<double> dx{2, 2, 2}, dy{1, 1, 3}, yc{0, 1, 3}, rf{2}, fk(9, 1), b(9, 3);
  std::vector<double> em(2 * 2 * 2), sto(9, -1);
  Array3D<double> EM(em.data(), 2, 2, 2);
  for (int n = 1; n <= 2; ++n)
    for (int k = 1; k <= 2; ++k)
      for (int l = 1; l <= 2; ++l)
        EM(k, l, n) = models::ELMASS(k, l, yc[n - 1], yc[n]);
  models::CELLCO(1, 3, 3, 1, dx, dy, Array2D<const double>(b.data(), 3, 3), rf, 0.5,
                 Array3D<const double>(fk.data(), 3, 3, 1), EM, Array2D<double>(sto.data(), 3, 3));
  const double perLength = 3 * 2 / 0.5;
  const std::array<double, 3> rowLength{0.5, 1.5, 1.0}, width{1, 2, 1};
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i)
      EXPECT_NEAR(sto[i + 3 * j], rowLength[j] * width[i] * perLength, 1e-12) << i << ", " << j;
}

// One cell through updateSingleSpecies: RHOB 1.8, POR 0.3, B 10, DT 2.
struct ExchangeCell {
  models::SingleSpeciesRates p;
  std::vector<double> rates, sorb;
  double C = 0, RINFIL = 0, CINF = 0;

  ExchangeCell(double F, double KD, std::vector<double> classRates, double C0,
               std::vector<double> S0)
      : rates(std::move(classRates)), sorb(std::move(S0)), C(C0) {
    p.NK = static_cast<int32_t>(rates.size());
    p.F = F;
    p.KD = KD;
    p.RHOB = 1.8;
    p.POR = 0.3;
    p.RF = 1 + F * p.RHOB * KD / p.POR;
    p.DT = 2;
  }
  void step() {
    p.r = rates;
    const int32_t inactive = 0;
    const double b = 10;
    models::updateSingleSpecies(
        p, models::exchangePropagator(p), 1, 1, Array2D<const int32_t>(&inactive, 1, 1),
        Array2D<const double>(&RINFIL, 1, 1), Array2D<const double>(&b, 1, 1),
        Array2D<const double>(&CINF, 1, 1), Array3D<double>(sorb.data(), 1, 1, p.NK),
        Array2D<double>(&C, 1, 1));
  }
  // Per unit volume of aquifer, in solution, on the equilibrium sites and
  // on the rate-limited classes.
  double mass() const {
    double m = p.POR * p.RF * C;
    for (double s : sorb)
      m += p.RHOB / p.NK * s;
    return m;
  }
};

TEST(updateSingleSpecies, OneClassExchangesAsItsClosedFormForAnyRateTimesStep) {
  // u = (1 - F) KD C - S decays at beta = r (1 + (1 - F) KD RHOB / (POR RF))
  // and POR RF C + RHOB S is kept; from r DT = 0.01 to 1e4 (equilibrium).
  // Rounding grows with the squarings that r DT needs: some 1e-12 at 1e4.
  for (double r : {0.005, 0.5, 5e3}) {
    SCOPED_TRACE(testing::Message() << "r " << r);
    ExchangeCell cell(0.4, 0.5, {r}, 2, {0.1});
    const double e = 0.6 * 0.5, u0 = e * 2 - 0.1, before = cell.mass();
    const double beta = r * (1 + e * 1.8 / (0.3 * cell.p.RF));
    const double S = 0.1 + r * u0 * (1 - std::exp(-beta * 2)) / beta;
    cell.step();
    EXPECT_NEAR(cell.sorb[0], S, 1e-11);
    EXPECT_NEAR(cell.mass(), before, 1e-11 * before);
  }
}

TEST(updateSingleSpecies, DecayAndInfiltrationFollowTheirClosedForms) {
  // Without exchange (rate 0): C decays at (LAML + (RF - 1) LAMS1) / RF and
  // relaxes to CINF at RINFIL / (B POR RF); S decays at LAMS2.
  struct Case {
    double LAML, LAMS1, LAMS2, RINFIL, CINF;
  };
  for (const Case c : {Case{0.1, 0.05, 0.2, 0, 0}, Case{0, 0, 0, 0.9, 4}}) {
    SCOPED_TRACE(testing::Message() << "LAML " << c.LAML << ", RINFIL " << c.RINFIL);
    ExchangeCell cell(0.5, 0.5, {0.0}, 2, {0.3});
    cell.p.LAML = c.LAML;
    cell.p.LAMS1 = c.LAMS1;
    cell.p.LAMS2 = c.LAMS2;
    cell.RINFIL = c.RINFIL;
    cell.CINF = c.CINF;
    cell.step();
    const double RF = cell.p.RF, k = (c.LAML + (RF - 1) * c.LAMS1) / RF;
    const double q = c.RINFIL / (10 * 0.3 * RF);
    EXPECT_NEAR(cell.C, c.CINF + (2 * std::exp(-k * 2) - c.CINF) * std::exp(-q * 2), 1e-14);
    EXPECT_NEAR(cell.sorb[0], 0.3 * std::exp(-c.LAMS2 * 2), 1e-14);
  }
}

TEST(updateSingleSpecies, ClassesShareTheMassAndAFastOneEndsInEquilibrium) {
  // The fast class trails the solution by its change over 1/r, some 1e-8
  // here; r DT = 2e6 takes 22 squarings, whose rounding stays below 1e-9.
  ExchangeCell cell(0.2, 0.7, {1e-3, 1, 1e6}, 1, {0, 0, 0});
  const double before = cell.mass();
  cell.step();
  EXPECT_NEAR(cell.mass(), before, 1e-9 * before);
  EXPECT_GT(cell.C, 0.0);
  for (double s : cell.sorb)
    EXPECT_GE(s, 0.0);
  EXPECT_NEAR(cell.sorb[2], 0.8 * 0.7 * cell.C, 1e-6 * cell.sorb[2]);
  EXPECT_LT(cell.sorb[0], 0.01 * cell.sorb[1]) << "the slow class barely started";
}

TEST(updateSingleSpecies, AnInfiniteRateEndsTheStepWithoutANumber) {
  ExchangeCell cell(0.5, 0.5, {std::numeric_limits<double>::infinity()}, 1, {0});
  cell.step();
  EXPECT_TRUE(std::isnan(cell.C));
}

} // namespace
