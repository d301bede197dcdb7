// LOGNRM and its quadrature: rate coefficients of equal-probability classes
// of a lognormal distribution, read off a cumulative table built by midpoint
// integration of the density.
#include "app/models/ReactionsLognormal.h"

#include <cmath>
#include <vector>

namespace models {

namespace {

constexpr double kTableStepFactor = 0.00033344448149383126; // 1 / (points - 1)
constexpr int32_t kMidpointStages = 15;
constexpr double kQuadratureTolerance = 1e-6;
constexpr double kNoEstimate = -1e30;

bool positiveFinite(double v) {
  return std::isfinite(v) && v > 0.0;
}

// The table's end points must be usable rates: a spread so wide that they
// underflow to 0 or overflow gives no table.
bool tableRangeUsable(double MEDIAN, double SLOG) {
  const double lo = MEDIAN * std::exp(-kLognormalHalfRange * SLOG);
  const double hi = MEDIAN * std::exp(kLognormalHalfRange * SLOG);
  return positiveFinite(lo) && positiveFinite(hi) && hi > lo;
}

// The cumulative table: k(i) rates equally spaced in ln(rate) and P(i) the
// probability below k(i), with k(0) = P(0) = 0.
struct CumulativeTable {
  std::vector<double> k, P;
};

CumulativeTable buildTable(double MEDIAN, double SLOG) {
  CumulativeTable table;
  table.k.assign(kLognormalTablePoints + 1, 0.0);
  table.P.assign(kLognormalTablePoints + 1, 0.0);
  const double lo = MEDIAN * std::exp(-kLognormalHalfRange * SLOG);
  const double hi = MEDIAN * std::exp(kLognormalHalfRange * SLOG);
  const double d = (std::log(hi) - std::log(lo)) * kTableStepFactor;
  double u = std::log(lo) - d;
  for (int32_t i = 1; i <= kLognormalTablePoints; ++i) {
    u += d;
    table.k[i] = std::exp(u);
    double piece = 0.0;
    QROMID(table.k[i - 1], table.k[i], piece, MEDIAN, SLOG);
    table.P[i] = table.P[i - 1] + piece;
  }
  return table;
}

// Linear interpolation of the rate at probability p. A probability beyond
// the table's last entry (only for extreme class counts) takes the table's
// largest rate; one below P(1) interpolates from the origin k(0) = 0.
double rateAt(const CumulativeTable &table, double p) {
  for (int32_t i = 0; i < kLognormalTablePoints; ++i) {
    if (table.P[i] <= p && p < table.P[i + 1])
      return table.k[i] +
             (table.k[i + 1] - table.k[i]) * (p - table.P[i]) / (table.P[i + 1] - table.P[i]);
  }
  return table.k[kLognormalTablePoints];
}

} // namespace

double LNPDF(double x, double m, double s) {
  const double l = std::log(x / m);
  return std::exp(-(l * l) / (2.0 * s * s)) / (std::sqrt(kTwoPi) * s * x);
}

void MIDPNT(double a, double b, double &result, int32_t stage, double m, double s) {
  if (stage <= 1) {
    result = (b - a) * LNPDF(0.5 * (a + b), m, s);
    return;
  }
  // Stage n adds 2 * it points, it = 3^(n - 2) being the previous stage's
  // count of intervals, at the thirds of each old interval.
  int32_t it = 1;
  for (int32_t n = 2; n < stage; ++n)
    it *= 3;
  const double tnm = it;
  const double del = (b - a) / (3.0 * tnm);
  const double ddel = del + del;
  double x = a + 0.5 * del;
  double sum = 0.0;
  for (int32_t j = 1; j <= it; ++j) {
    sum += LNPDF(x, m, s);
    x += ddel;
    sum += LNPDF(x, m, s);
    x += del;
  }
  result = (result + (b - a) * sum / tnm) / 3.0;
}

void QROMID(double a, double b, double &result, double m, double s) {
  double stageSum = 0.0;
  double previousSum = kNoEstimate;
  double previousEstimate = kNoEstimate;
  double estimate = 0.0;
  for (int32_t n = 1; n <= kMidpointStages; ++n) {
    MIDPNT(a, b, stageSum, n, m, s);
    // The midpoint error falls ninefold per tripling of the points.
    estimate = (9.0 * stageSum - previousSum) / 8.0;
    if (std::fabs(estimate - previousEstimate) < kQuadratureTolerance * std::fabs(previousEstimate))
      break;
    previousSum = stageSum;
    previousEstimate = estimate;
  }
  result = estimate;
}

int32_t LOGNRM(ModelCallbacks &cb, int32_t NK, Array1D<double> alpha, double MEDIAN, double SLOG) {
  if (NK < 1) {
    LOGMSGNUM(cb, kMsgRateClassCount, NK);
    return 0;
  }
  if (NK == 1)
    return 1;
  if (!positiveFinite(MEDIAN) || !positiveFinite(SLOG) || !tableRangeUsable(MEDIAN, SLOG)) {
    LOGMSGNUM(cb, kMsgRateDistribution, NK, 1, 1, MEDIAN, SLOG);
    return 0;
  }
  assert(alpha.size() >= NK && "one rate per class");

  const CumulativeTable table = buildTable(MEDIAN, SLOG);
  for (int32_t j = 1; j <= NK; ++j) {
    const double p = (j - 0.5) / NK;
    alpha(j) = rateAt(table, p);
  }
  return 1;
}

} // namespace models
