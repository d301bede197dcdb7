// RATETRANSPORT as a whole: invariants of every option (a zero field stays
// zero, a uniform one uniform), one-dimensional advection-dispersion against
// the Ogata-Banks solution, the set-up's fixed points, wells, masses and
// monitor points, the callbacks and RATECONC.DAT over a run, a stopped run,
// and the refusals.
#include "ModelTestSupport.h"
#include "TransportProblem.h"

#include "TestSupport.h"
#include "app/models/TransportConcFile.h"
#include "app/models/TransportMain.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

namespace {

using models::Array1D;
using models::Array2D;
using models::Array3D;
using modeltest::FieldComparison;
using modeltest::Monitor;
using modeltest::RecordingCallbacks;
using modeltest::TransportProblem;
using modeltest::Well;

// Sorption settings of the invariant runs: the BTEX options with
// instantaneous reactions need equilibrium sorption.
struct InvariantCase {
  int option;
  int32_t NK;
  double F;
  std::vector<double> uniform; // per species, a state in which nothing reacts
};

const std::vector<InvariantCase> &invariantCases() {
  static const std::vector<InvariantCase> cases{
      {1, 3, 0.4, {2}},
      {2, 2, 0.5, {2, 1.5, 1, 0.5}},
      {3, 1, 1, {2, 0}},                // BTEX without oxygen
      {4, 1, 1, {2, 0, 0, 0, 0, 0}},    // no acceptor, no room for iron(II) or CH4
      {5, 2, 0.5, {2, 0, 0, 0, 0, 0}}}; // likewise, with rate-limited sorption
  return cases;
}

void setUpInvariantCase(TransportProblem &p, const InvariantCase &c) {
  p.NK = c.NK;
  p.F = c.F;
  std::fill(p.kd.begin(), p.kd.end(), 0.7);
  p.NTSTEP = 5;
  p.npr = {5};
  // A flow that turns across the grid, so that feet fall between nodes.
  p.vx = [](double, double y) { return 0.1 + 0.002 * y; };
  p.vy = [](double x, double) { return 0.03 + 0.001 * x; };
}

TEST(RATETRANSPORT, AZeroFieldWithoutSourcesStaysExactlyZero) {
  for (const InvariantCase &c : invariantCases())
    for (int32_t idisp : {1, 0}) {
      SCOPED_TRACE(testing::Message() << "option " << c.option << ", IDISP " << idisp);
      TransportProblem p(c.option, 14, 9);
      setUpInvariantCase(p, c);
      p.IDISP = idisp;
      RecordingCallbacks cb;
      p.run(cb);
      ASSERT_EQ(p.a.IERR, 0);
      for (int k = 1; k <= p.a.NDISS; ++k)
        for (int j = 1; j <= p.nr(); ++j)
          for (int i = 1; i <= p.nc(); ++i) {
            ASSERT_EQ(p.a.CNEW(i, j, k), 0) << i << ", " << j << ", species " << k;
            ASSERT_EQ(p.a.COLD(i, j, k), 0) << i << ", " << j << ", species " << k;
          }
      for (int s = 1; s <= p.a.NSORB; ++s)
        for (int j = 1; j <= p.nr(); ++j)
          for (int i = 1; i <= p.nc(); ++i)
            ASSERT_EQ(p.a.SORB(i, j, s), 0) << i << ", " << j << ", field " << s;
      for (int k = 1; k <= p.a.NDISS; ++k)
        EXPECT_EQ(p.dmass(p.NTSTEP, k), 0);
    }
}

TEST(RATETRANSPORT, AUniformFieldWithUniformConditionsStaysUniform) {
  // Uniform thickness and concentrations, the edges' inflow at the same
  // concentrations and the sorbed classes in equilibrium: every term of the
  // step balances, up to rounding (1e-12 relative is some 5000 ulps).
  for (const InvariantCase &c : invariantCases())
    for (int32_t idisp : {1, 0}) {
      SCOPED_TRACE(testing::Message() << "option " << c.option << ", IDISP " << idisp);
      TransportProblem p(c.option, 14, 9);
      setUpInvariantCase(p, c);
      p.IDISP = idisp;
      p.cbound = c.uniform;
      p.initial = [&](int k, double, double) { return c.uniform[k - 1]; };
      RecordingCallbacks cb;
      p.run(cb);
      ASSERT_EQ(p.a.IERR, 0);
      for (int k = 1; k <= p.a.NDISS; ++k) {
        FieldComparison field("uniform-option" + std::to_string(c.option) + "-idisp" +
                                  std::to_string(idisp) + "-species" + std::to_string(k),
                              1e-12 * std::max(c.uniform[k - 1], 1.0));
        for (int j = 1; j <= p.nr(); ++j)
          for (int i = 1; i <= p.nc(); ++i)
            field.add(p.xc(i), p.yc(j), p.a.CNEW(i, j, k), c.uniform[k - 1]);
        field.check();
        EXPECT_NEAR(p.dmass(p.NTSTEP, k), p.dmass(0, k), 1e-12 * std::max(p.dmass(0, k), 1.0));
      }
      for (int k = 1; k <= p.a.NCON; ++k)
        for (int l = 1; l <= p.NK; ++l) {
          const double s = (1 - c.F) * c.uniform[k - 1] * 0.7;
          for (int j = 1; j <= p.nr(); ++j)
            for (int i = 1; i <= p.nc(); ++i)
              ASSERT_NEAR(p.a.SORB(i, j, (k - 1) * p.NK + l), s, 1e-12 * std::max(s, 1.0))
                  << i << ", " << j << ", species " << k << ", class " << l;
        }
    }
}

TEST(RATETRANSPORT, SingleConstituentDecaysExponentially) {
  // Decay in solution (LAML) and on the equilibrium sites (LAMS1) of a
  // retarded species: dC/dt = -(LAML + (RF - 1) LAMS1) / RF C, integrated
  // exactly over each step; 0.3 % of C0 covers what the dispersion sweeps
  // add. Slow flow keeps the inlet's influence within the first columns.
  TransportProblem p(1, 10, 5);
  p.kd = {0.7};
  p.laml = {0.01};
  p.lams1 = {0.02};
  p.vx = [](double, double) { return 0.0025; };
  p.NTSTEP = 5;
  p.initial = [](int, double, double) { return 3.0; };
  for (int32_t idisp : {1, 0}) {
    SCOPED_TRACE(testing::Message() << "IDISP " << idisp);
    p.IDISP = idisp;
    RecordingCallbacks cb;
    p.run(cb);
    const double RF = 1 + 1.6 * 0.7 / 0.25, k = (0.01 + (RF - 1) * 0.02) / RF;
    FieldComparison field("decay-idisp" + std::to_string(idisp), 0.003 * 3);
    for (int j = 1; j <= p.nr(); ++j)
      for (int i = 5; i <= p.nc(); ++i)
        field.add(p.xc(i), p.yc(j), p.a.CNEW(i, j, 1), 3 * std::exp(-k * p.NTSTEP * p.DT));
    field.check();
  }
}

// One-dimensional advection-dispersion from a first-type inlet at x = 0 into
// a semi-infinite column (Ogata and Banks), C / C0 at distance x and time t.
double ogataBanks(double x, double t, double v, double D) {
  const double s = 2 * std::sqrt(D * t);
  return 0.5 * (std::erfc((x - v * t) / s) + std::exp(v * x / D) * std::erfc((x + v * t) / s));
}

// Uniform flow along the rows of a 3-row strip of square cells of side h,
// pore velocity v = 1, D = AL v = 1, C0 = 1 entering at the left edge (the
// first node is the inlet), run to t = 30 at Courant number v DT / h = 0.5.
// Compares every node of the strip within `tolerance` and returns the
// largest difference.
double ogataBanksError(double h, double tolerance, double xorig = 0, double yorig = 0) {
  const double v = 1, D = 1, T = 30, length = 64;
  const int nc = static_cast<int>(length / h);
  TransportProblem p(1, nc, 3, h, h);
  p.xorig = xorig;
  p.yorig = yorig;
  p.POR = 0.25;
  p.vx = [](double, double) { return 0.25; }; // Darcy velocity: v POR
  p.AL = 1;
  p.AT = 0.1;
  p.DT = 0.5 * h / v;
  p.NTSTEP = static_cast<int>(std::lround(T / p.DT));
  p.npr = {p.NTSTEP};
  p.cbound = {1};
  RecordingCallbacks cb;
  p.run(cb);
  EXPECT_EQ(p.a.IERR, 0);
  double worst = 0;
  FieldComparison field("ogata-banks-h" + std::to_string(h), tolerance);
  for (int j = 1; j <= 3; ++j)
    for (int i = 1; i <= nc; ++i) {
      const double x = p.xc(i) - p.xc(1), sim = p.a.CNEW(i, j, 1), ana = ogataBanks(x, T, v, D);
      field.add(x, p.yc(j), sim, ana);
      worst = std::max(worst, std::abs(sim - ana));
    }
  field.check();
  return worst;
}

TEST(RATETRANSPORT, UniformFlowApproachesTheOgataBanksSolution) {
  // The characteristics move the profile exactly; what remains is first
  // order in h at a fixed Courant number: the inlet node's half cell lags
  // the inflowing mass (about 0.6 % of C0 at h = 0.5, 0.4 % at h = 0.25,
  // 0.25 % at h = 0.125). The tolerances require no more than 1.1 % and
  // 0.7 %, and that halving h cuts the error by at least a quarter.
  struct Case {
    double h, tolerance;
  };
  const Case cases[] = {{0.5, 0.011}, {0.25, 0.007}};
  double previous = 1;
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << "h = " << c.h);
    const double worst = ogataBanksError(c.h, c.tolerance);
    EXPECT_LT(worst, 0.75 * previous);
    previous = worst;
  }
}

TEST(RATETRANSPORT, FarFromTheOriginTheSameColumnMeetsOgataBanks) {
  // State-plane feet and UTM metres: the grid's place changes nothing.
  const std::array<double, 2> origins[] = {{1640000, 14760000}, {500000, 4500000}};
  const double atOrigin = ogataBanksError(0.5, 0.011);
  for (const auto &[x0, y0] : origins) {
    SCOPED_TRACE(testing::Message() << "origin " << x0 << ", " << y0);
    EXPECT_NEAR(ogataBanksError(0.5, 0.011, x0, y0), atOrigin, 1e-9);
  }
}

// Hantush's leaky well function W(u, b) = integral from u to infinity of
// exp(-s - b^2 / (4 s)) / s ds, with s = u exp(w): the integrand in w is
// smooth and falls off double-exponentially; Simpson's rule on [0, 60].
double hantushW(double u, double b) {
  const int n = 20000;
  const double step = 60.0 / n, c = b * b / 4;
  double sum = 0;
  for (int i = 0; i <= n; ++i) {
    const double e = std::exp(i * step);
    const double f = std::exp(-u * e - c / (u * e));
    sum += f * (i == 0 || i == n ? 1 : (i % 2 == 1 ? 4 : 2));
  }
  return sum * step / 3;
}

// Wilson and Miller: the concentration at (x, y) from the source at the
// origin after time t, for a mass rate fm per unit thickness into water of
// porosity n moving at v along x, dispersion DL along and DT across the flow.
double wilsonMiller(double x, double y, double t, double v, double DL, double DT, double fm,
                    double n) {
  const double r = std::sqrt(x * x + y * y * DL / DT);
  return fm / (4 * std::numbers::pi * n * std::sqrt(DL * DT)) * std::exp(x * v / (2 * DL)) *
         hantushW(r * r / (4 * DL * t), r * v / (2 * DL));
}

TEST(RATETRANSPORT, HantushFunctionOfTheReferenceIsTheExponentialIntegralWithoutLeakage) {
  for (double u : {0.01, 0.3, 2.0})
    EXPECT_NEAR(hantushW(u, 0), -std::expint(-u), 1e-9 * -std::expint(-u)) << "u = " << u;
}

// A continuous point source of 1 per day into 10 of thickness (infiltrating
// one cell, so little water that it does not dilute) in a pore velocity of
// 0.04 along x, dispersivities 10 and 1, over 1000 days in steps of 5, on a
// 260 x 120 site of cells of side h, the source 100 from the inflowing edge
// and 60 from the sides (over six transverse standard deviations at 40
// downstream). Returns the run and the source node.
struct PointSourceRun {
  TransportProblem p;
  int is, js;
};

PointSourceRun runPointSource(double h) {
  const int nc = static_cast<int>(260 / h), nr = static_cast<int>(120 / h);
  PointSourceRun r{TransportProblem(1, nc, nr, h, h), static_cast<int>(100 / h),
                   static_cast<int>(60 / h)};
  TransportProblem &p = r.p;
  p.vx = [](double, double) { return 0.04 * 0.25; }; // Darcy velocity: v POR
  p.AL = 10;
  p.AT = 1;
  p.DT = 5;
  p.NTSTEP = 200;
  p.npr = {200};
  const double rate = 1e-9;
  p.infiltration = {{r.is, r.js, rate, 1 / (rate * h * h)}};
  RecordingCallbacks cb;
  p.run(cb);
  EXPECT_EQ(p.a.IERR, 0);
  return r;
}

TEST(RATETRANSPORT, APointSourcePlumeConvergesToWilsonMillerAcrossTheFlow) {
  // Beside the plume, 40 downstream and 20 or 30 across (2.2 and 3.4
  // transverse standard deviations), the error shrinks with each halving of
  // the cells until it is within 2 %, where the fixed step of 5 days holds
  // it (20 across: +1.2 % on cells of 5, -1.6 % on cells of 2.5), and is
  // within 10 % on the finest grid; nowhere does the field dip below 1e-5
  // of the source node's value from cells of 5 on.
  const double cells[] = {10, 5, 2.5};
  const double across[] = {20, 30};
  double previous[2] = {1e9, 1e9};
  for (double h : cells) {
    SCOPED_TRACE(testing::Message() << "cells of " << h);
    const PointSourceRun run = runPointSource(h);
    const TransportProblem &p = run.p;
    for (int n = 0; n < 2; ++n) {
      const int i = run.is + static_cast<int>(40 / h), j = run.js + static_cast<int>(across[n] / h);
      const double sim = p.a.CNEW(i, j, 1);
      const double ana = wilsonMiller(40, across[n], 1000, 0.04, 0.4, 0.04, 1.0 / 10, 0.25);
      const double error = (sim - ana) / ana;
      EXPECT_TRUE(std::abs(error) < std::abs(previous[n]) || std::abs(error) < 0.02)
          << "y = " << across[n] << ": simulated " << sim << ", Wilson-Miller " << ana;
      previous[n] = error;
    }
    if (h > 5)
      continue;
    double lowest = 0;
    for (int j = 1; j <= p.nr(); ++j)
      for (int i = 1; i <= p.nc(); ++i)
        lowest = std::min(lowest, p.a.CNEW(i, j, 1));
    EXPECT_GE(lowest, -1e-5 * p.a.CNEW(run.is, run.js, 1));
  }
  for (int n = 0; n < 2; ++n)
    EXPECT_LT(std::abs(previous[n]), 0.1) << "y = " << across[n];
}

// The same source on a site mirrored about the line of the flow through the
// source (an odd number of rows, or of columns where the flow runs along
// y), with the flow along the axis or against it.
struct CentredSource {
  double h, v;
  bool alongY;
};

TransportProblem runCentredPointSource(const CentredSource &c) {
  const int half = static_cast<int>(std::lround(60 / c.h)), length = static_cast<int>(260 / c.h);
  const int upstream = static_cast<int>(100 / c.h);
  const int at = c.v > 0 ? upstream : length + 1 - upstream;
  TransportProblem p(1, c.alongY ? 2 * half + 1 : length, c.alongY ? length : 2 * half + 1, c.h,
                     c.h);
  const double darcy = c.v * 0.25; // v POR
  (c.alongY ? p.vy : p.vx) = [darcy](double, double) { return darcy; };
  (c.alongY ? p.vx : p.vy) = [](double, double) { return 0.0; };
  p.AL = 10;
  p.AT = 1;
  p.DT = 5;
  p.NTSTEP = 200;
  p.npr = {200};
  const double rate = 1e-9;
  p.infiltration = {
      {c.alongY ? half + 1 : at, c.alongY ? at : half + 1, rate, 1 / (rate * c.h * c.h)}};
  RecordingCallbacks cb;
  p.run(cb);
  EXPECT_EQ(p.a.IERR, 0);
  return p;
}

TEST(RATETRANSPORT, APointSourceInUniformFlowGivesAPlumeSymmetricAcrossTheFlow) {
  // Every node against its mirror image across the line of the flow
  // through the source, to 1e-9 of the highest value (rounding, after 200
  // steps of both sweeps).
  const CentredSource cases[] = {
      {10, 0.04, false}, {10, -0.04, false}, {5, 0.04, false}, {10, 0.04, true}};
  for (const CentredSource &c : cases) {
    SCOPED_TRACE(testing::Message() << "cells of " << c.h << ", velocity " << c.v << " along "
                                    << (c.alongY ? "y" : "x"));
    const TransportProblem p = runCentredPointSource(c);
    // Node n of the line through the source and its d-th neighbour on either
    // side.
    const int lines = c.alongY ? p.nr() : p.nc(), centre = (c.alongY ? p.nc() + 1 : p.nr() + 1) / 2;
    auto at = [&](int n, int d) {
      return c.alongY ? p.a.CNEW(centre + d, n, 1) : p.a.CNEW(n, centre + d, 1);
    };
    double peak = 0;
    for (int n = 1; n <= lines; ++n)
      peak = std::max(peak, at(n, 0));
    ASSERT_GT(peak, 0);
    FieldComparison mirror("plume-symmetry-h" + std::to_string(static_cast<int>(c.h)) +
                               (c.v > 0 ? "-along-" : "-against-") + (c.alongY ? "y" : "x"),
                           1e-9 * peak);
    for (int d = 1; d < centre; ++d)
      for (int n = 1; n <= lines; ++n) {
        const double along = c.alongY ? p.yc(n) : p.xc(n);
        mirror.add(along, d * c.h, at(n, d), at(n, -d));
      }
    mirror.check();
  }
}

// Recording callbacks that raise the run's stop flag on the progress line
// of step `stopAt`.
class StoppingCallbacks : public RecordingCallbacks {
public:
  StoppingCallbacks(models::RateTransportArgs &a, int stopAt) : a_(a), stopAt_(stopAt) {}
  void GUIshowProgress(int kind, const char *text, int length, int done, int total) override {
    RecordingCallbacks::GUIshowProgress(kind, text, length, done, total);
    if (done == stopAt_)
      a_.ISTOP = 1;
  }

private:
  models::RateTransportArgs &a_;
  int stopAt_;
};

std::vector<std::string> progressTexts(const RecordingCallbacks &cb) {
  std::vector<std::string> out;
  for (const modeltest::ProgressLine &l : cb.progress)
    out.push_back(l.text);
  return out;
}

int countOf(const std::string &text, const std::string &what) {
  int n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
    ++n;
  return n;
}

TEST(RATETRANSPORT, RefusedRunsSayWhyAndWriteNoField) {
  struct Case {
    const char *name;
    std::function<void(TransportProblem &)> setUp;
    int32_t IERR;
    const char *lastLine;
  };
  const Case cases[] = {
      {"no saturated thickness: the first such cell, rows first",
       [](TransportProblem &p) {
         p.thickness = [](double x, double y) {
           return (x == 15 && y == 25) || (x == 45 && y == 5) ? 0.0 : 10.0;
         };
       },
       models::kTransportErrThickness, "NON-POSITIVE SATURATED THICKNESS at COLUMN = 5 , ROW= 1"},
      {"histories one level short",
       [](TransportProblem &p) {
         p.monitors = {{20, 20}};
         p.extraLevels = -1;
       },
       models::kTransportErrHistory,
       "Too many time steps: the result arrays hold 2 time steps, 3 requested"},
      {"no room for the inflow points",
       [](TransportProblem &p) { p.extraPointRoom = -(2 * (8 + 6)) + 3; },
       models::kTransportErrPointRoom, "Too many fixed-concentration points: room for 3"},
      {"class rates refused", [](TransportProblem &p) { p.NK = 2, p.SLOG = 0; },
       models::kTransportErrRates, "The mass-transfer rates of the sorption classes were refused"},
      {"no sorption class", [](TransportProblem &p) { p.NK = 0; }, models::kTransportErrRates,
       "The mass-transfer rates of the sorption classes were refused"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    TransportProblem p(1, 8, 6);
    p.IWRITE = 1;
    c.setUp(p);
    RecordingCallbacks cb;
    testing::internal::CaptureStdout();
    p.run(cb);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(p.a.IERR, c.IERR);
    ASSERT_FALSE(cb.progress.empty());
    EXPECT_EQ(cb.progress.back().text, c.lastLine);
    EXPECT_TRUE(cb.fields.empty());
    EXPECT_EQ(testsupport::ReadFile(models::RateConcFile::kFileName), "");
    if (c.IERR == models::kTransportErrThickness) {
      EXPECT_EQ(out, " \n " + std::string(c.lastLine) + "\n \n");
    }
  }
}

TEST(RATETRANSPORT, ReportsEachStepAndHandsOverTheFieldsToPrint) {
  struct Case {
    std::vector<int32_t> npr;
    std::vector<std::array<double, 2>> fields; // kind, time
  };
  const Case cases[] = {
      {{0, 2, 2, 3}, {{1, 0}, {2, 20}, {2, 20}, {2, 30}, {3, 30}}},
      {{1, 3}, {{0, 0}, {2, 10}, {2, 30}, {3, 30}}},
  };
  for (const Case &c : cases) {
    TransportProblem p(1, 8, 6);
    p.npr = c.npr;
    p.F = 0.75;
    RecordingCallbacks cb;
    p.run(cb);
    ASSERT_EQ(cb.fields.size(), c.fields.size());
    for (std::size_t n = 0; n < c.fields.size(); ++n) {
      EXPECT_EQ(cb.fields[n].kind, c.fields[n][0]) << "field " << n;
      EXPECT_EQ(cb.fields[n].first, 0.75) << "field " << n;
      EXPECT_EQ(cb.fields[n].second, c.fields[n][1]) << "field " << n;
    }
    EXPECT_EQ(
        progressTexts(cb),
        (std::vector<std::string>{"Time Step No.    1 of    3...", "Time Step No.    2 of    3...",
                                  "Time Step No.    3 of    3...", "",
                                  "Creating contour plot data:  Be patient!!"}));
    for (const modeltest::ProgressLine &l : cb.progress) {
      EXPECT_EQ(l.kind, 2);
      EXPECT_EQ(l.total, 3);
    }
    EXPECT_EQ(cb.progress[1].done, 2);
  }
}

TEST(RATETRANSPORT, WritesRateConcDatOnlyWhenAskedWithAZonePerPrintEntry) {
  TransportProblem p(1, 8, 6);
  p.npr = {2, 2, 3};
  RecordingCallbacks quiet;
  p.run(quiet);
  EXPECT_EQ(testsupport::ReadFile(models::RateConcFile::kFileName), "");

  p.IWRITE = 1;
  RecordingCallbacks cb;
  p.run(cb);
  const std::string text = testsupport::ReadFile(models::RateConcFile::kFileName);
  EXPECT_EQ(text.rfind(" TITLE=\"2D RATE-LIMITED TRANSPORT CONCENTRATIONS\"\n", 0), 0u);
  EXPECT_EQ(countOf(text, " ZONE I=    8, J=    6, F=POINT\n"), 4) << "initial, 2, 2, 3";
  EXPECT_EQ(countOf(text, "\n"), 2 + 4 * (1 + 48)) << "complete and closed on return";
}

// The caller's opener decides where RATECONC.DAT goes; a file it cannot put
// in place at the end is reported, not passed over.
TEST(RATETRANSPORT, RateConcDatGoesThroughTheCallersOpener) {
  struct Failing : models::ModelOutputFile {
    std::FILE *stream() override { return file; }
    bool commit() override {
      std::fclose(file);
      return false;
    }
    std::FILE *file = std::tmpfile();
  };
  struct Opening : RecordingCallbacks {
    std::unique_ptr<models::ModelOutputFile> openOutputFile(const std::string &name) override {
      names.push_back(name);
      return std::make_unique<Failing>();
    }
    std::vector<std::string> names;
  };
  TransportProblem p(1, 8, 6);
  p.IWRITE = 1;
  Opening cb;
  p.run(cb);
  EXPECT_EQ(cb.names, std::vector<std::string>{"RATECONC.DAT"});
  const std::vector<std::string> texts = progressTexts(cb);
  EXPECT_NE(std::find(texts.begin(), texts.end(), "Cannot create RATECONC.DAT"), texts.end());
  EXPECT_FALSE(std::filesystem::exists(models::RateConcFile::kFileName));
}

TEST(RATETRANSPORT, AStoppedRunKeepsTheStepsDoneAndClosesRateConcDat) {
  TransportProblem p(1, 10, 10);
  p.wells = {{5, 5, -20}};
  p.monitors = {{45, 45}};
  p.initial = [](int, double x, double) { return x < 30 ? 1.0 : 0.0; };
  p.NTSTEP = 5;
  p.npr = {0, 1, 2, 3, 4, 5};
  p.NK = 2;
  p.F = 0.5;
  p.IWRITE = 1;
  p.bind();
  StoppingCallbacks cb(p.a, 2);
  models::RATETRANSPORT(cb, p.a);
  EXPECT_EQ(p.a.IERR, 0);
  EXPECT_EQ(progressTexts(cb).back(), "Analysis iteration procedure interrupted");
  EXPECT_EQ(cb.progress.back().done, 2);
  ASSERT_EQ(cb.fields.size(), 3u) << "initial, steps 1 and 2; no closing field";
  EXPECT_EQ(cb.fields.back().kind, 2);
  for (int level = 0; level <= 5; ++level) {
    SCOPED_TRACE(level);
    const bool done = level <= 2;
    EXPECT_EQ(p.dmass(level, 1) != -1, done);
    EXPECT_EQ(p.smass(level, 1) != -1, done);
    EXPECT_EQ(p.wmass(level, 1) != -1, done);
    EXPECT_EQ(p.cwell(level, 1, 1) != -1, done);
    EXPECT_EQ(p.cmon(level, 1, 1) != -1, level <= 1) << "no monitor values for the last step";
  }
  const std::string text = testsupport::ReadFile(models::RateConcFile::kFileName);
  EXPECT_EQ(countOf(text, "F=BLOCK"), 3);
  EXPECT_EQ(countOf(text, "\n"), 1 + 1 + 2 + 1 + 3 * (1 + 7 * 100)) << "every record on disk";
}

TEST(RATETRANSPORT, InjectionWellsAndInflowEdgesBecomeFixedPoints) {
  // Flow up and to the right: the left and bottom edges take water in.
  TransportProblem p(3, 6, 5);
  p.vy = [](double, double) { return 0.1; };
  p.cinj = {7, 8};
  p.cbound = {1, 2};
  p.fixed = {{2, 2, 5}};
  p.wells = {{1, 3, 4}, {4, 4, 4}, {4, 4, 4}, {3, 2, -4}};
  RecordingCallbacks cb;
  p.run(cb);
  ASSERT_EQ(p.a.IERR, 0);
  struct Point {
    int32_t x, y;
    double c;
    int32_t code, species;
    bool operator==(const Point &) const = default;
  };
  std::vector<Point> points;
  for (int n = 1; n <= p.a.NBC; ++n)
    points.push_back({p.a.NBCX(n), p.a.NBCY(n), p.a.CBC(n), p.a.NBCODE(n), p.a.NBCVAR(n)});
  std::vector<Point> expected{{2, 2, 5, 1, 1}};
  // Injection wells, each species; the second well in the same cell is not
  // searched against the first.
  for (auto [i, j] : {std::pair{1, 3}, {4, 4}, {4, 4}})
    for (int k = 1; k <= 2; ++k)
      expected.push_back({i, j, k == 1 ? 7.0 : 8.0, 1, k});
  // Left edge (the well's point at (1, 3) is found), then the bottom edge,
  // whose corner appears a second time.
  for (int j = 1; j <= 5; ++j)
    for (int k = 1; k <= 2 && j != 3; ++k)
      expected.push_back({1, j, k == 1 ? 1.0 : 2.0, 1, k});
  for (int i = 1; i <= 6; ++i)
    for (int k = 1; k <= 2; ++k)
      expected.push_back({i, 1, k == 1 ? 1.0 : 2.0, 1, k});
  EXPECT_EQ(points.size(), expected.size());
  EXPECT_TRUE(points == expected);
}

TEST(RATETRANSPORT, ExtractionWellCellsTakeTheConcentrationOfTheirInflow) {
  // Radial flow towards the well at the centre of an 11 x 11 grid and a
  // concentration linear in x: the ring's inflow is symmetric, so the
  // mixed value is the linear field's value at the well.
  TransportProblem p(1, 11, 11);
  const double xw = 55, yw = 55;
  p.wells = {{6, 6, -30}, {2, 6, -30}};
  p.vx = [&](double x, double y) {
    const double r2 = (x - xw) * (x - xw) + (y - yw) * (y - yw);
    return r2 == 0 ? 0.0 : -5 * (x - xw) / r2;
  };
  p.vy = [&](double x, double y) {
    const double r2 = (x - xw) * (x - xw) + (y - yw) * (y - yw);
    return r2 == 0 ? 0.0 : -5 * (y - yw) / r2;
  };
  p.initial = [](int, double x, double) { return 1 + 0.1 * x; };
  p.IDISP = 0;
  p.NTSTEP = 1;
  RecordingCallbacks cb;
  p.run(cb);
  ASSERT_EQ(p.a.IERR, 0);
  EXPECT_NEAR(p.cwell(0, 1, 1), 1 + 0.1 * xw, 1e-12);
  EXPECT_GT(p.wmass(1, 1), 0);
  EXPECT_EQ(p.cwell(0, 2, 1), -1) << "a well two cells from the edge is not mixed";
  EXPECT_EQ(p.cwell(1, 2, 1), -1);
  EXPECT_EQ(p.wmass(0, 1), 0);

  // Uniform flow past an extraction well: nothing enters its ring in net,
  // and the cell keeps its concentration.
  TransportProblem u(1, 11, 11);
  u.wells = {{6, 6, -30}};
  u.initial = [](int, double, double) { return 4.0; };
  u.cbound = {4};
  RecordingCallbacks cb2;
  u.run(cb2);
  for (int level = 0; level <= u.NTSTEP; ++level)
    EXPECT_NEAR(u.cwell(level, 1, 1), 4, 1e-12) << level;
  EXPECT_NEAR(u.a.COLD(6, 6, 1), 4, 1e-12);
}

TEST(RATETRANSPORT, MassesCountEdgeCellsByHalfTheirWidth) {
  // Uniform C = 2 over nodes spanning (nc - 1) dx by (nr - 1) dy.
  struct Case {
    int32_t NK;
    double F, smassPerVolume;
  };
  const Case cases[] = {{1, 1, 2 * 0.7 * 1.6},    // equilibrium part only
                        {3, 0, 2 * 0.7 * 1.6},    // mean of the classes
                        {2, 0.5, 2 * 0.7 * 1.6}}; // both parts, each holding its share
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << "NK " << c.NK << ", F " << c.F);
    TransportProblem p(1, 8, 6);
    p.NK = c.NK;
    p.F = c.F;
    p.kd = {0.7};
    p.NTSTEP = 0;
    p.initial = [](int, double, double) { return 2.0; };
    RecordingCallbacks cb;
    p.run(cb);
    const double volume = 10 * (7 * 10) * (5 * 10);
    EXPECT_NEAR(p.dmass(0, 1), 2 * 0.25 * volume, 1e-9);
    EXPECT_NEAR(p.smass(0, 1), c.smassPerVolume * volume, 1e-9);
    EXPECT_EQ(p.wmass(0, 1), 0);
  }
}

TEST(RATETRANSPORT, MonitorPointsInterpolateOnTheNearestPatch) {
  // C = x^3 / 1000 along x: the quadratic patch matters. Nodes at x = 5,
  // 15, ... 75.
  auto cubic = [](double x) { return x * x * x / 1000; };
  auto quadraticThrough = [&](double x, double x0) { // nodes x0, x0 + 10, x0 + 20
    const double p0 = x0, p1 = x0 + 10, p2 = x0 + 20;
    return cubic(p0) * (x - p1) * (x - p2) / ((p0 - p1) * (p0 - p2)) +
           cubic(p1) * (x - p0) * (x - p2) / ((p1 - p0) * (p1 - p2)) +
           cubic(p2) * (x - p0) * (x - p1) / ((p2 - p0) * (p2 - p1));
  };
  struct Case {
    double x, expected;
  };
  const Case cases[] = {
      {35, cubic(35)},                 // on a node
      {78, quadraticThrough(78, 55)},  // right of the last node: the last patch
      {41, quadraticThrough(41, 35)},  // in the span of node 5
      {2, quadraticThrough(2, 5)},     // left of the first node: the first patch
      {-30, quadraticThrough(-30, 5)}, // far outside, after a point on the right
  };
  TransportProblem p(1, 8, 6);
  for (const Case &c : cases)
    p.monitors.push_back({c.x, 25});
  p.initial = [&](int, double x, double) { return cubic(x); };
  p.NTSTEP = 0;
  RecordingCallbacks cb;
  p.run(cb);
  for (std::size_t m = 0; m < std::size(cases); ++m)
    EXPECT_NEAR(p.cmon(0, static_cast<int>(m) + 1, 1), cases[m].expected, 1e-10)
        << "x = " << cases[m].x;
}

TEST(RATETRANSPORT, InactiveCellsHoldNothingAfterEveryStep) {
  TransportProblem p(1, 8, 6);
  p.NK = 2;
  p.F = 0.5;
  p.kd = {0.7};
  p.inactive = {{4, 3}, {5, 3}};
  p.initial = [](int, double, double) { return 1.0; };
  p.cbound = {1};
  p.monitors = {{35, 25}}; // on node (4, 3)
  RecordingCallbacks cb;
  p.run(cb);
  for (auto [i, j] : p.inactive) {
    EXPECT_EQ(p.a.COLD(i, j, 1), 0);
    EXPECT_EQ(p.a.CNEW(i, j, 1), 0);
    EXPECT_EQ(p.a.SORB(i, j, 1), 0);
    EXPECT_EQ(p.a.SORB(i, j, 2), 0);
  }
  EXPECT_EQ(p.cmon(0, 1, 1), 0) << "the initial state already has them cleared";
}

// A column of 100 unit cells (3 rows) under a pore velocity of 1 with C0 = 1
// entering at the left, F = 0.5 and RHOB KD / POR = 3: the equilibrium
// sites alone retard by 2.5, both fractions at equilibrium by 4. Returns the
// column after 200 steps of 0.5 days.
struct SorbingColumn {
  double front;    // distance from the inlet node where C falls through 0.5
  double gain;     // dissolved and sorbed mass gained from day 20 to day 100
  double inflow;   // what the inlet brings in meanwhile: Darcy flux C0 B width
  double smallest; // over every dissolved and sorbed value at the end
};

SorbingColumn runSorbingColumn(double alpha, int32_t idisp) {
  TransportProblem p(1, 100, 3, 1, 1);
  p.POR = 0.3;
  p.RHOB = 1.8;
  p.kd = {0.5};
  p.F = 0.5;
  p.ALPHA = alpha;
  p.AL = 0.2;
  p.AT = 0.02;
  p.IDISP = idisp;
  p.vx = [](double, double) { return 0.3; };
  p.cbound = {1};
  p.DT = 0.5;
  p.NTSTEP = 200;
  p.npr = {200};
  RecordingCallbacks cb;
  p.run(cb);
  EXPECT_EQ(p.a.IERR, 0);
  SorbingColumn r{-1, 0, 0, 0};
  for (int i = 1; i < p.nc() && r.front < 0; ++i) {
    const double c0 = p.a.CNEW(i, 2, 1), c1 = p.a.CNEW(i + 1, 2, 1);
    if (c0 >= 0.5 && c1 < 0.5)
      r.front = p.xc(i) + (c0 - 0.5) / (c0 - c1) - p.xc(1);
  }
  const int first = 40, last = 200;
  r.gain = p.dmass(last, 1) + p.smass(last, 1) - p.dmass(first, 1) - p.smass(first, 1);
  r.inflow = 0.3 * 1 * 10 * 2 * (last - first) * p.DT;
  r.smallest = 0;
  for (int j = 1; j <= 3; ++j)
    for (int i = 1; i <= p.nc(); ++i)
      r.smallest = std::min({r.smallest, p.a.CNEW(i, j, 1), p.a.SORB(i, j, 1)});
  return r;
}

TEST(RATETRANSPORT, RateLimitedSorptionConservesMassAndRetardsAtItsRate) {
  // A fast exchange (ALPHA DT = 5) fills both fractions: the front moves at
  // v / 4; a slow one (ALPHA DT = 5e-7) leaves the rate-limited sites empty:
  // v / 2.5. With dispersion the mass gained is the inflow within 1 %
  // either way; without, nothing turns negative.
  struct Case {
    double ALPHA, R;
  };
  for (const Case c : {Case{10, 4}, Case{1e-6, 2.5}}) {
    SCOPED_TRACE(testing::Message() << "ALPHA " << c.ALPHA);
    const SorbingColumn dispersed = runSorbingColumn(c.ALPHA, 1);
    EXPECT_NEAR(dispersed.front, 100 / c.R, 0.02 * 100 / c.R);
    EXPECT_NEAR(dispersed.gain, dispersed.inflow, 0.01 * dispersed.inflow);
    EXPECT_GE(runSorbingColumn(c.ALPHA, 0).smallest, 0.0);
  }
}

} // namespace
