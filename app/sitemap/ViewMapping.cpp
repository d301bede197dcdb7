// Nice steps and nice axis ranges of the site map.
#include "app/sitemap/ViewMapping.h"

#include <cmath>

// Chooses steps of 0.2, 0.5 or 1 times a power of ten and widens a range to whole steps: a span of
// 120 gives 20, one of 998 gives 100.
double computeNiceStep(double a, double b) {
  const double d = b - a;
  if (!(d > 0) || !std::isfinite(d))
    return 1.0;
  const double p = std::floor(std::log10(d));
  const double Scale = std::pow(10.0, p);
  const double e = std::trunc(d / Scale);
  if (e < 2)
    return 0.2 * Scale;
  if (e < 5)
    return 0.5 * Scale;
  return Scale;
}

NiceRange computeNiceRange(double a, double b) {
  const double d = b - a;
  if (!(d > 0) || !std::isfinite(d)) {
    NiceRange One;
    One.start = std::isfinite(a) ? std::floor(a) : 0.0;
    One.end = One.start + 1;
    return One;
  }
  // Trimming 0.1% off each end keeps limits already on a step from gaining another: 0..1000 stays
  // 0..1000 in ten steps, where untrimmed it would end at 1200.
  const double c = d * 0.001;
  const double a1 = a + c;
  const double b1 = b - c;
  const double Step = computeNiceStep(a1, b1);
  const double k0 = std::floor(a1 / Step);
  const double k1 = std::floor(b1 / Step + 1);
  NiceRange Range;
  Range.start = k0 * Step;
  Range.steps = k1 - k0;
  Range.end = Range.start + Range.steps * Step;
  Range.step = (Range.end - Range.start) / Range.steps;
  return Range;
}
