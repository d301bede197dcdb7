// GAUSSPLUME: a single source against its closed-form Gaussian, the symmetry
// of a plume with equal half-widths, the failures with their messages, and
// the direction rules of PTANG.
#include "ModelProblems.h"
#include "ModelTestSupport.h"

#include "app/models/GaussPlume.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace {

using modeltest::FieldComparison;
using modeltest::PlumeProblem;
using modeltest::RecordingCallbacks;

// Compared with C(1, 1) after a failed run to show that no result was written there.
constexpr double kUnset = modeltest::PlumeProblem::kUnset;

// One source in the middle of the line: its strength is the centre-line
// value there, and the field is its Gaussian, cut below MCL.
TEST(GAUSSPLUME, SingleSourceIsItsClosedFormGaussian) {
  // SIGRAT 2.2 keeps every grid point off the MCL contour, where rounding
  // alone would decide between MCL and 0.
  const double mcl = 1, sigrat = 2.2, peak = 55; // halfway between 100 and 10
  PlumeProblem p;
  RecordingCallbacks cb;
  ASSERT_EQ(models::GAUSSPLUME(cb, p.bind(1, sigrat, mcl)), 1);
  EXPECT_EQ(cb.numbers(), std::vector<int>{models::kMsgScaling});

  // The spread that lets the Gaussian fall from the peak to mcl at the half-width of 100: solving
  // 55 exp(-100^2 / (2 s^2)) = 1 for s gives about 35.3 across the line, and 2.2 times that, about
  // 77.7, along it.
  const double sigmaT = 100 / std::sqrt(2 * std::log(peak / mcl)), sigmaL = sigrat * sigmaT;
  EXPECT_NEAR(p.a.CCL2(1), peak, 1e-12);
  EXPECT_NEAR(p.a.CCL(1), peak, 1e-12);
  EXPECT_NEAR(p.a.SIGCT2(1), 100, 1e-12);
  EXPECT_NEAR(p.a.SIGCT3(1), 100, 1e-12);
  EXPECT_NEAR(p.a.SIGCT(1), sigmaT, 1e-12);
  EXPECT_NEAR(p.a.SLHST(1), sigmaT, 1e-12);
  EXPECT_NEAR(p.a.C(21, 11), peak, 1e-12) << "at the source (500, 500)";

  FieldComparison field("single-source", 1e-9);
  for (int j = 1; j <= p.a.JMAX; ++j)
    for (int i = 1; i <= p.a.IMAX; ++i) {
      // The coordinate vectors count from 0 and the field from 1, hence the shift by one.
      const double l = p.xs[i - 1] - 500, t = p.ys[j - 1] - 500;
      const double e = -(l * l / (2 * sigmaL * sigmaL) + t * t / (2 * sigmaT * sigmaT));
      // Dropping exponents beyond 30 cannot change the expected field here: 55 exp(-30) is about
      // 5e-12, far below the cut-off of 1 applied in the next step.
      double c = std::abs(e) <= 30 ? peak * std::exp(e) : 0;
      field.add(p.xs[i - 1], p.ys[j - 1], p.a.C(i, j), c < mcl ? 0 : c);
    }
  field.check();
}

TEST(GAUSSPLUME, EqualHalfWidthsGiveAFieldSymmetricAboutTheLine) {
  const double mcl = 2;
  PlumeProblem p;
  RecordingCallbacks cb;
  ASSERT_EQ(models::GAUSSPLUME(cb, p.bind(9, 2, mcl)), 1);

  const int jmax = p.a.JMAX;
  int positive = 0, zero = 0;
  for (int j = 1; j <= jmax; ++j)
    for (int i = 1; i <= p.a.IMAX; ++i) {
      const double c = p.a.C(i, j);
      // Row j is paired with its mirror row, row 1 with the last one. This holds only while the
      // grid rows lie symmetrically about the centre line.
      EXPECT_NEAR(c, p.a.C(i, jmax + 1 - j), 1e-9)
          << "x = " << p.xs[i - 1] << ", y = " << p.ys[j - 1];
      EXPECT_TRUE(c == 0 || c >= mcl) << "below the cut-off: " << c;
      (c > 0 ? positive : zero) += 1;
    }
  // Both counts must be positive, otherwise a field of zeros would pass the symmetry and cut-off
  // checks above.
  EXPECT_GT(positive, 0);
  EXPECT_GT(zero, 0);
  EXPECT_EQ(p.a.C(1, 1), 0) << "far from every source";
  for (int k = 1; k <= 9; ++k)
    EXPECT_NEAR(p.a.SIGCT(k), p.a.SLHST(k), 1e-12) << "source " << k;
}

struct FailureCase {
  const char *name;
  // A plain function pointer, so the lambdas in the table must not capture anything.
  void (*setUp)(PlumeProblem &);
  double mcl;
  std::vector<int> messages;
};

TEST(GAUSSPLUME, FailuresReportAndLeaveTheFieldAlone) {
  const FailureCase cases[] = {
      {"right side unusable",
       [](PlumeProblem &p) {
         p.xr = {-50, 1200};
         p.yr = {400, 400};
       },
       1,
       {1021}},
      {"left side unusable",
       [](PlumeProblem &p) {
         p.xl = {-50, 1200};
         p.yl = {600, 600};
       },
       1,
       {1022}},
      {"boundary concentration zero", [](PlumeProblem &) {}, 0, {1010, 1053}},
      {"boundary concentration above the centre line",
       [](PlumeProblem &) {},
       200,
       {1050, 1052, 1010, 1054}},
      {"centre line of zero length",
       [](PlumeProblem &p) {
         p.xcl = {0, 0};
         p.xr = p.xl = {0, 0};
         p.yr = p.yl = {500, 500};
       },
       1,
       {1040}},
  };
  for (const FailureCase &c : cases) {
    SCOPED_TRACE(c.name);
    PlumeProblem p;
    // The inputs are changed before bind is called, so that the run sees the altered points.
    c.setUp(p);
    RecordingCallbacks cb;
    EXPECT_EQ(models::GAUSSPLUME(cb, p.bind(1, 2, c.mcl)), 0);
    // The whole list is compared, so the order of the messages counts as well as their numbers.
    EXPECT_EQ(cb.numbers(), c.messages);
    EXPECT_EQ(p.a.C(1, 1), kUnset);
  }
}

TEST(GAUSSPLUME, SpreadMessagesCarryTheirValues) {
  PlumeProblem p;
  RecordingCallbacks cb;
  ASSERT_EQ(models::GAUSSPLUME(cb, p.bind(1, 2, 200)), 0);
  ASSERT_EQ(cb.messages.size(), 4u);
  // The squared spread is 100^2 / (2 ln(55 / 200)), about -3873, which has no real root because
  // the boundary value exceeds the peak. The ratio is inverted here to keep arg positive, and the
  // messages are expected to carry -arg. Writing 55.0 avoids an integer division, which would give
  // 3.
  const double arg = 100.0 * 100 / (2 * std::log(200 / 55.0));
  const auto &right = cb.messages[0];
  EXPECT_EQ(right.i1, 1);
  EXPECT_NEAR(right.d1, -arg, 1e-9);
  EXPECT_NEAR(right.d2, 100, 1e-12);
  EXPECT_NEAR(right.d3, 55, 1e-12);
  // The last message carries the same three kinds of value in another order: boundary
  // concentration, centre-line value, then the negative square.
  const auto &sweep = cb.messages[3];
  EXPECT_EQ((std::tuple{sweep.i1, sweep.i2}), (std::tuple{1, 1}));
  EXPECT_EQ(sweep.d1, 200);
  EXPECT_NEAR(sweep.d2, 55, 1e-12);
  EXPECT_NEAR(sweep.d3, -arg, 1e-9);
}

// Angles run counterclockwise from the positive x axis and are not negative: (1, -1) gives 7 pi /
// 4, where atan2 would return -pi / 4. Coinciding points give distance 0 and, by convention, pi /
// 2.
TEST(PTANG, DirectionsCoverTheFullTurn) {
  constexpr double pi = std::numbers::pi;
  const struct {
    double dx, dy, distance, angle;
  } cases[] = {
      {1, 0, 1, 0},           {1, 1, std::sqrt(2.0), pi / 4},
      {0, 2, 2, pi / 2},      {-1, 0, 1, pi},
      {0, -1, 1, 3 * pi / 2}, {1, -1, std::sqrt(2.0), 7 * pi / 4},
      {0, 0, 0, pi / 2},      {-1, -1, std::sqrt(2.0), 5 * pi / 4},
  };
  for (const auto &c : cases) {
    // Starting from (3, 4) instead of the origin shows that the differences of the coordinates are
    // used. Swapping the two points would turn the directions by half a turn.
    const models::PointAngle pa = models::PTANG(3, 4, 3 + c.dx, 4 + c.dy);
    EXPECT_NEAR(pa.distance, c.distance, 1e-12) << c.dx << ", " << c.dy;
    EXPECT_NEAR(pa.angle, c.angle, 1e-10) << c.dx << ", " << c.dy;
  }
}

} // namespace
