// FLOWMAIN against closed forms: the regional plane, a pumping well with
// recharge (Dupuit), a well beside a no-flow boundary (method of images) and
// a river cell's exchange fixed point; then its failures, stop flag and
// iteration limit.
#include "ModelProblems.h"
#include "ModelTestSupport.h"

#include "app/models/FlowSolver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

namespace {

using modeltest::Boundary;
using modeltest::FieldComparison;
using modeltest::FlowProblem;
using modeltest::RecordingCallbacks;
using modeltest::RiverCell;
using modeltest::FlowWell;
constexpr double kPi = std::numbers::pi;

// H0^2 - h^2 of steady radial flow to a well of rate Q with recharge W
// inside the radius of influence R where pi (R^2 - rw^2) W = Q (Dupuit).
double dupuitWithRecharge(double Q, double W, double K, double rw, double r) {
  const double R = std::sqrt(Q / (W * kPi) + rw * rw);
  r = std::max(r, rw);
  if (r >= R)
    return 0;
  return W / K * (R * R * std::log(R / r) - (R * R - r * r) / 2);
}

// The same without recharge, for a fixed radius of influence R.
double thiem(double Q, double K, double R, double r) {
  return r >= R ? 0 : Q / (kPi * K) * std::log(R / r);
}

// Every message is 200 with a change no larger than the tolerance at the end.
void expectConvergedAt(const RecordingCallbacks &cb, int iteration) {
  ASSERT_FALSE(cb.messages.empty());
  for (const auto &m : cb.messages)
    EXPECT_EQ(m.number, models::kMsgHeadChange);
  EXPECT_EQ(cb.messages.back().i1, iteration);
}

struct PlaneCase {
  double thetd;
  double vx, vy; // regional seepage velocity
  double cx, cy; // direction the head falls along
};

TEST(FLOWMAIN, RegionalPlaneConvergesAtTheSecondIteration) {
  const PlaneCase cases[] = {
      {0, 0.04, 0, 1, 0}, {90, 0, 0.04, 0, 1}, {180, -0.04, 0, -1, 0}, {270, 0, -0.04, 0, -1}};
  for (const PlaneCase &c : cases) {
    SCOPED_TRACE(testing::Message() << "THETD " << c.thetd);
    FlowProblem p(10, 10, 100);
    p.a.GRAD = 0.001;
    p.a.THETD = c.thetd;
    RecordingCallbacks cb;
    models::FLOWMAIN(cb, p.bind());

    EXPECT_EQ(p.a.IERRF, 0);
    EXPECT_EQ(p.a.NTOT, 0);
    ASSERT_EQ(cb.messages.size(), 1u);
    EXPECT_EQ((std::tuple{cb.messages[0].number, cb.messages[0].i1, cb.messages[0].d1}),
              (std::tuple{200, 2, 0.0}));
    FieldComparison heads("plane-heads", 1e-12);
    p.forEachNode([&](int i, int j) {
      const double x = p.x(i), y = p.y(j);
      heads.add(x, y, p.a.H(i, j), 100 - 0.001 * (c.cx * x + c.cy * y));
      EXPECT_NEAR(p.a.VX(i, j), c.vx, 1e-15);
      EXPECT_NEAR(p.a.VY(i, j), c.vy, 1e-15);
    });
    heads.check();
    if (c.thetd == 0) {
      for (int j = 1; j <= p.nodeRows(); ++j)
        EXPECT_NEAR(p.a.H(6, j), 99.5, 1e-12) << "x = 500";
    }
    if (c.thetd == 90 || c.thetd == 270) {
      EXPECT_EQ(p.a.VX(1, 1), 0.0) << "the regional x component is exactly 0";
    }
  }
}

// One well at the centre cell of an 11 x 11 grid, so the nodes lie
// symmetrically around it.
TEST(FLOWMAIN, PumpingWellWithRechargeMatchesDupuit) {
  const double Q = 500, W = 0.001, K = 10, rw = 0.1, H0 = 20, por = 0.25;
  FlowProblem p(11, 11, 100);
  p.wells = {{6, 6, Q, rw}};
  p.a.RECH = W;
  RecordingCallbacks cb;
  models::FLOWMAIN(cb, p.bind());

  ASSERT_EQ(p.a.IERRF, 0);
  expectConvergedAt(cb, 2);
  EXPECT_EQ(p.a.NTOT, 1);
  EXPECT_EQ((std::tuple{p.a.XWELL(1), p.a.YWELL(1), p.a.NW(1)}), (std::tuple{550.0, 550.0, 1}));
  EXPECT_NEAR(p.a.RINF(1), std::sqrt(Q / (W * kPi) + rw * rw), 1e-9);

  FieldComparison heads("well-heads", 1e-9), vx("well-vx", 1e-9), vy("well-vy", 1e-9);
  p.forEachNode([&](int i, int j) {
    const double dx = p.x(i) - 550, dy = p.y(j) - 550, r = std::hypot(dx, dy);
    const double hw = std::sqrt(H0 * H0 - dupuitWithRecharge(Q, W, K, rw, r));
    heads.add(p.x(i), p.y(j), p.a.H(i, j), hw - H0 + 100);
    // Seepage towards the well: what the well draws through radius r, less
    // the recharge inside it, over the wetted cylinder.
    const double R = p.a.RINF(1);
    const double inflow = r < R ? Q - kPi * W * (r * r - rw * rw) : 0;
    vx.add(p.x(i), p.y(j), p.a.VX(i, j), -inflow * dx / r / (2 * kPi * r * hw * por));
    vy.add(p.x(i), p.y(j), p.a.VY(i, j), -inflow * dy / r / (2 * kPi * r * hw * por));
  });
  heads.check();
  vx.check();
  vy.check();

  const int n = p.nodeCols();
  p.forEachNode([&](int i, int j) {
    EXPECT_NEAR(p.a.H(i, j), p.a.H(n + 1 - i, j), 1e-12);
    EXPECT_NEAR(p.a.H(i, j), p.a.H(i, n + 1 - j), 1e-12);
    EXPECT_NEAR(p.a.H(i, j), p.a.H(j, i), 1e-12);
  });
}

// A well 550 left of a vertical no-flow line at x = 800: its image stands
// as far to the right and the flow across the line vanishes.
TEST(FLOWMAIN, NoFlowBoundaryMirrorsTheWell) {
  const double Q = 100, K = 10, H0 = 20, R = 2000;
  FlowProblem p(10, 10, 100);
  p.wells = {{3, 6, Q, 0.1}};
  p.boundaries = {{800, 0, 800, 1000, 900, 500}};
  p.a.RINFR = R;
  RecordingCallbacks cb;
  models::FLOWMAIN(cb, p.bind());

  ASSERT_EQ(p.a.IERRF, 0);
  EXPECT_EQ(p.a.IERRW, 0);
  ASSERT_EQ(p.a.NTOT, 2);
  EXPECT_EQ(p.a.NW(2), 1);
  EXPECT_NEAR(p.a.XWELL(2), 1350, 1e-9);
  EXPECT_NEAR(p.a.YWELL(2), 550, 1e-9);
  FieldComparison heads("image-heads", 1e-9);
  p.forEachNode([&](int i, int j) {
    const double x = p.x(i), y = p.y(j);
    const double s = thiem(Q, K, R, std::hypot(x - 250, y - 550)) +
                     thiem(Q, K, R, std::hypot(x - 1350, y - 550));
    heads.add(x, y, p.a.H(i, j), std::sqrt(H0 * H0 - s) - H0 + 100);
  });
  heads.check();
  for (int j = 1; j <= p.nodeRows(); ++j)
    EXPECT_NEAR(p.a.VX(9, j), 0, 1e-12) << "no flow across x = 800";
}

TEST(FLOWMAIN, TwoBoundariesGiveFourImagesPerPoint) {
  FlowProblem p(10, 10, 100);
  p.wells = {{3, 6, 100, 0.1}};
  p.boundaries = {{800, 0, 800, 1000, 900, 500}, {0, 800, 1000, 800, 500, 900}};
  RecordingCallbacks cb;
  models::FLOWMAIN(cb, p.bind());

  ASSERT_EQ(p.a.IERRF, 0);
  ASSERT_EQ(p.a.NTOT, 5);
  const double expected[][2] = {{250, 550}, {1350, 550}, {250, 1050}, {1350, 1050}, {1350, 1050}};
  for (int k = 1; k <= 5; ++k) {
    EXPECT_EQ(p.a.NW(k), 1);
    EXPECT_NEAR(p.a.XWELL(k), expected[k - 1][0], 1e-9) << "point sink " << k;
    EXPECT_NEAR(p.a.YWELL(k), expected[k - 1][1], 1e-9) << "point sink " << k;
  }
}

// The river cell's rate is the fixed point Q = (h(Q) - stage) C A, with h(Q)
// the mean head of the cell's four nodes under Thiem drawdown.
TEST(FLOWMAIN, RiverCellExchangeReachesItsFixedPoint) {
  const double K = 10, H0 = 20, R = 1000, stage = 95, cond = 0.01, area = 100;
  FlowProblem p(11, 11, 100);
  p.rivers = {{6, 6, stage, cond}};
  p.a.DHTOL = 1e-11;
  RecordingCallbacks cb;
  models::FLOWMAIN(cb, p.bind());

  ASSERT_EQ(p.a.IERRF, 0);
  EXPECT_GT(cb.messages.size(), 3u) << "the exchange takes several iterations";
  EXPECT_EQ((std::tuple{p.a.IW(1), p.a.JW(1), p.a.NW(1)}), (std::tuple{6, 6, 1}));
  EXPECT_DOUBLE_EQ(p.a.AREA(1), area);
  EXPECT_NEAR(p.a.RWELL(1), std::sqrt(area / kPi), 1e-10);

  const double rNode = 50 * std::sqrt(2.0);
  auto residual = [&](double q) {
    return (std::sqrt(H0 * H0 - thiem(q, K, R, rNode)) - H0 + 100 - stage) * cond * area - q;
  };
  double lo = 0, hi = 10; // residual(0) > 0 > residual(10)
  for (int k = 0; k < 200; ++k)
    (residual((lo + hi) / 2) > 0 ? lo : hi) = (lo + hi) / 2;
  EXPECT_NEAR(p.a.QW(1), lo, 1e-8);
  EXPECT_GT(p.a.QW(1), 0) << "the aquifer above the stage loses water to the river";

  FieldComparison heads("river-heads", 1e-8);
  p.forEachNode([&](int i, int j) {
    const double r = std::hypot(p.x(i) - 550, p.y(j) - 550);
    heads.add(p.x(i), p.y(j), p.a.H(i, j), std::sqrt(H0 * H0 - thiem(lo, K, R, r)) - H0 + 100);
  });
  heads.check();
}

TEST(FLOWMAIN, NoSaturatedThicknessFailsAtTheFirstNode) {
  FlowProblem p(4, 4, 100);
  p.a.H0 = 0;
  RecordingCallbacks cb;
  models::FLOWMAIN(cb, p.bind());

  EXPECT_EQ(p.a.IERRF, models::kFlowErrDrawdown);
  EXPECT_EQ(cb.numbers(), (std::vector<int>{160, 161, 162, 163, 164, 165, 166, 167, 168}));
  ASSERT_EQ(cb.messages.size(), 9u);
  for (int k = 4; k <= 7; ++k)
    EXPECT_EQ(cb.messages[k].d1, 0.0) << "message " << cb.messages[k].number;
  EXPECT_EQ(p.a.H(1, 1), FlowProblem::kUnset);
}

TEST(FLOWMAIN, WellOnTheInactiveSideStopsTheRun) {
  FlowProblem p(10, 10, 100);
  p.wells = {{10, 6, 100, 0.1}}; // centre x = 950, behind the line
  p.boundaries = {{800, 0, 800, 1000, 900, 500}};
  RecordingCallbacks cb;
  models::FLOWMAIN(cb, p.bind());

  EXPECT_EQ(p.a.IERRW, 1);
  EXPECT_EQ(p.a.IERRF, 0);
  EXPECT_EQ(cb.numbers(), (std::vector<int>{220, 110}));
  EXPECT_EQ(p.a.H(1, 1), FlowProblem::kUnset);
}

struct StopCase {
  const char *name;
  bool river;
  int stopAtIteration; // raise the flag while message 200 of this iteration is logged
  std::vector<int> lastMessages;
  bool velocitiesWritten;
};

TEST(FLOWMAIN, StopFlagEndsTheRunWithMessage210) {
  const StopCase cases[] = {
      {"during the iteration", true, 3, {200, 210}, false},
      {"seen after the final pass", false, 2, {200, 210}, true},
  };
  for (const StopCase &c : cases) {
    SCOPED_TRACE(c.name);
    FlowProblem p(11, 11, 100);
    if (c.river)
      p.rivers = {{6, 6, 95, 0.01}};
    p.a.GRAD = 0.001;
    p.a.DHTOL = 1e-11;
    models::FlowMainArgs &args = p.bind();
    RecordingCallbacks cb;
    cb.onMessage = [&](const modeltest::LoggedMessage &m) {
      if (m.number == models::kMsgHeadChange && m.i1 == c.stopAtIteration)
        args.m_flow_stop = 1;
    };
    models::FLOWMAIN(cb, args);

    EXPECT_EQ(p.a.IERRF, 0);
    std::vector<int> numbers = cb.numbers();
    ASSERT_GE(numbers.size(), 2u);
    EXPECT_EQ(std::vector<int>(numbers.end() - 2, numbers.end()), c.lastMessages);
    EXPECT_EQ(cb.messages[cb.messages.size() - 2].i1, c.stopAtIteration);
    EXPECT_EQ(p.a.VX(1, 1) != 0, c.velocitiesWritten);
  }
}

TEST(FLOWMAIN, IterationLimitIsReportedAsAnError) {
  FlowProblem p(2, 2, 100);
  p.a.DHTOL = -1; // no change is ever small enough
  RecordingCallbacks cb;
  models::FLOWMAIN(cb, p.bind());

  EXPECT_EQ(p.a.IERRF, models::kFlowErrNoConvergence);
  ASSERT_EQ(cb.messages.size(), static_cast<std::size_t>(models::kFlowIterationLimit));
  EXPECT_EQ(cb.messages[models::kFlowIterationLimit - 2].i1, models::kFlowIterationLimit);
  const auto &last = cb.messages.back();
  EXPECT_EQ((std::tuple{last.number, last.i1, last.d2}),
            (std::tuple{models::kMsgNoConvergence, models::kFlowIterationLimit, -1.0}));
  p.forEachNode([&](int i, int j) { EXPECT_EQ(p.a.VX(i, j), 0.0); });
}

TEST(FLOWMAIN, HeadThatIsNotANumberIsReportedAsAnError) {
  struct Case {
    const char *name;
    double perm, href;
    bool idleWell;
  };
  const Case cases[] = {
      {"zero conductivity under an idle well", 0, 100, true},
      {"reference head not a number", 10, std::numeric_limits<double>::quiet_NaN(), false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    FlowProblem p(3, 3, 100);
    if (c.idleWell)
      p.wells = {{2, 2, 0, 0.1}};
    p.a.PERM = c.perm;
    p.a.HREF = c.href;
    RecordingCallbacks cb;
    models::FLOWMAIN(cb, p.bind());

    EXPECT_EQ(p.a.IERRF, models::kFlowErrHeadNotFinite);
    ASSERT_EQ(cb.messages.size(), 1u);
    const auto &m = cb.messages[0];
    EXPECT_EQ((std::tuple{m.number, m.i1, m.i2}), (std::tuple{models::kMsgHeadNotFinite, 1, 1}));
  }
}

} // namespace
