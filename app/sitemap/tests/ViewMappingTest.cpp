// Nice steps and nice axis ranges of the site map: the step by the leading
// digit of the span, the range widened outward to multiples of it, limits
// already on a nice value, negative limits, and spans that are not positive.
#include "app/sitemap/ViewMapping.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(ViewMappingTest, NiceStepFollowsTheLeadingDigitOfTheSpan) {
  struct Case {
    double a, b, Step;
  };
  const Case Cases[] = {
      {0, 1500, 200},     {0, 1999, 200},     {0, 2000, 500}, {0, 4999, 500},
      {0, 5000, 1000},    {0, 9999, 1000},    {2, 2.5, 0.1},  {-30, -2, 5},
      {0, 0.003, 0.0005}, {100, 100.2, 0.05}, {0, 0.5, 0.1},  {0, 5e-5, 1e-5},
  };
  for (const Case &C : Cases)
    EXPECT_DOUBLE_EQ(computeNiceStep(C.a, C.b), C.Step) << C.a << " .. " << C.b;
}

TEST(ViewMappingTest, NiceRangeWidensOutwardToWholeSteps) {
  struct Case {
    double a, b;
    NiceRange Expected;
  };
  const Case Cases[] = {
      {0, 2100, {0, 2500, 5, 500}},
      // The narrowing by a thousandth keeps limits on nice values.
      {0, 1000, {0, 1000, 10, 100}},
      {0, 1500, {0, 1600, 8, 200}},
      {-250, 730, {-300, 800, 11, 100}},
      {-1000, -10, {-1000, 0, 10, 100}},
      {12.5, 13.7, {12.4, 13.8, 7, 0.2}},
  };
  for (const Case &C : Cases) {
    const NiceRange R = computeNiceRange(C.a, C.b);
    EXPECT_NEAR(R.start, C.Expected.start, 1e-9) << C.a << " .. " << C.b;
    EXPECT_NEAR(R.end, C.Expected.end, 1e-9) << C.a << " .. " << C.b;
    EXPECT_EQ(R.steps, C.Expected.steps) << C.a << " .. " << C.b;
    EXPECT_NEAR(R.step, C.Expected.step, 1e-9) << C.a << " .. " << C.b;
    EXPECT_LE(R.start, C.a);
    EXPECT_GE(R.end, C.b);
  }
}

TEST(ViewMappingTest, ASpanThatIsNotPositiveGivesOneUnitStep) {
  const double Inf = std::numeric_limits<double>::infinity();
  const double NaN = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    double a, b, Start;
  };
  const Case Cases[] = {{5, 5, 5}, {7.5, 2, 7}, {-2.5, -2.5, -3}, {0, Inf, 0}, {NaN, 1, 0}};
  for (const Case &C : Cases) {
    const NiceRange R = computeNiceRange(C.a, C.b);
    EXPECT_EQ(R.start, C.Start) << C.a << " .. " << C.b;
    EXPECT_EQ(R.end, C.Start + 1) << C.a << " .. " << C.b;
    EXPECT_EQ(R.steps, 1);
    EXPECT_EQ(R.step, 1);
  }
}

} // namespace
