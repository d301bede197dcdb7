// LOGNRM against the quantiles of the lognormal distribution, its quadrature
// against the normal probability of +-1 standard deviation, and the refused
// class counts and distributions.
#include "ModelTestSupport.h"

#include "app/models/ReactionsLognormal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

using modeltest::FieldComparison;
using modeltest::RecordingCallbacks;

constexpr double kUntouchedConc = -7;

// Standard normal quantile by bisection on the closed-form distribution.
double normalQuantile(double p) {
  double lo = -10, hi = 10;
  for (int i = 0; i < 200; ++i) {
    const double mid = 0.5 * (lo + hi);
    (0.5 * std::erfc(-mid / std::sqrt(2.0)) < p ? lo : hi) = mid;
  }
  return 0.5 * (lo + hi);
}

TEST(LognormalRates, TwoClassesLieAtTheQuartiles) {
  RecordingCallbacks cb;
  std::vector<double> alpha(2, kUntouchedConc);
  ASSERT_EQ(models::LOGNRM(cb, 2, alpha, 1.0, 1.0), 1);
  // exp(-+0.67449) = 0.509416, 1.963031; the table interpolation is good to
  // a few parts in 1e5.
  FieldComparison cmp("lognormal_two_classes", 2e-4);
  cmp.add(1, 0.25, alpha[0], 0.5094);
  cmp.add(2, 0.75, alpha[1], 1.9630);
  cmp.check();
  EXPECT_NEAR(alpha[0] * alpha[1], 1.0, 1e-5) << "symmetric about the median in ln(rate)";
  EXPECT_TRUE(cb.messages.empty());
}

// Every class rate against MEDIAN * exp(SLOG * z((j - 0.5) / NK)), to a
// relative 1e-4.
TEST(LognormalRates, ClassRatesFollowTheQuantiles) {
  struct Case {
    int32_t NK;
    double MEDIAN, SLOG;
  };
  for (const Case c : {Case{2, 1.0, 1.0}, Case{3, 0.05, 0.5}, Case{5, 2.0, 2.0},
                       Case{10, 1e-3, 1.5}, Case{20, 10.0, 0.2}}) {
    SCOPED_TRACE(testing::Message()
                 << "NK " << c.NK << " median " << c.MEDIAN << " slog " << c.SLOG);
    RecordingCallbacks cb;
    std::vector<double> alpha(c.NK, kUntouchedConc);
    ASSERT_EQ(models::LOGNRM(cb, c.NK, alpha, c.MEDIAN, c.SLOG), 1);
    FieldComparison cmp("lognormal_nk" + std::to_string(c.NK), 1e-4);
    for (int32_t j = 1; j <= c.NK; ++j) {
      const double p = (j - 0.5) / c.NK;
      const double expected = c.MEDIAN * std::exp(c.SLOG * normalQuantile(p));
      cmp.add(j, p, alpha[j - 1] / expected, 1.0);
    }
    cmp.check();
  }
}

TEST(LognormalRates, WiderSpreadMovesTheOuterClassesOut) {
  RecordingCallbacks cb;
  std::vector<double> narrow(4), wide(4);
  ASSERT_EQ(models::LOGNRM(cb, 4, narrow, 1.0, 0.5), 1);
  ASSERT_EQ(models::LOGNRM(cb, 4, wide, 1.0, 2.0), 1);
  EXPECT_LT(wide[0], narrow[0]);
  EXPECT_GT(wide[3], narrow[3]);
}

TEST(LognormalRates, QuadratureIntegratesTheDensity) {
  // Within one standard deviation of ln(median): erf(1/sqrt 2).
  double result = 0;
  models::QROMID(3.0 * std::exp(-0.7), 3.0 * std::exp(0.7), result, 3.0, 0.7);
  EXPECT_NEAR(result, std::erf(1.0 / std::sqrt(2.0)), 1e-6);
  // From 0 to the table's top end: the normal probability below 3.5.
  models::QROMID(0.0, std::exp(3.5), result, 1.0, 1.0);
  EXPECT_NEAR(result, 0.5 * std::erfc(-3.5 / std::sqrt(2.0)), 1e-6);
}

// A refusal leaves the rates as they were and says why.
TEST(LognormalRates, RefusesClassCountsAndDistributionsItCannotUse) {
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    int32_t NK;
    double MEDIAN, SLOG;
    int message;
  };
  for (const Case c : {
           Case{0, 1.0, 1.0, models::kMsgRateClassCount},
           Case{-3, 1.0, 1.0, models::kMsgRateClassCount},
           Case{2, 0.0, 1.0, models::kMsgRateDistribution},
           Case{2, -1.0, 1.0, models::kMsgRateDistribution},
           Case{3, 1.0, 0.0, models::kMsgRateDistribution},
           Case{3, 1.0, -0.5, models::kMsgRateDistribution},
           Case{2, kNaN, 1.0, models::kMsgRateDistribution},
           Case{2, 1.0, std::numeric_limits<double>::infinity(), models::kMsgRateDistribution},
           Case{2, 1.0, 400.0, models::kMsgRateDistribution}, // the table's ends under/overflow
       }) {
    SCOPED_TRACE(testing::Message()
                 << "NK " << c.NK << " median " << c.MEDIAN << " slog " << c.SLOG);
    RecordingCallbacks cb;
    std::vector<double> alpha(4, kUntouchedConc);
    EXPECT_EQ(models::LOGNRM(cb, c.NK, alpha, c.MEDIAN, c.SLOG), 0);
    EXPECT_EQ(alpha, std::vector<double>(4, kUntouchedConc));
    ASSERT_EQ(cb.numbers(), std::vector<int>{c.message});
    EXPECT_EQ(cb.messages[0].i1, c.NK);
    if (c.message == models::kMsgRateDistribution && !std::isnan(c.MEDIAN)) {
      EXPECT_EQ(cb.messages[0].d1, c.MEDIAN);
      EXPECT_EQ(cb.messages[0].d2, c.SLOG);
    }
  }
}

TEST(LognormalRates, OneClassKeepsTheCallersRate) {
  // With one class the solver passes median and spread as 0: not read.
  RecordingCallbacks cb;
  std::vector<double> alpha{0.25};
  EXPECT_EQ(models::LOGNRM(cb, 1, alpha, 0.0, 0.0), 1);
  EXPECT_EQ(alpha[0], 0.25);
  EXPECT_TRUE(cb.messages.empty());
}

} // namespace
