// LOGNRM: the mass-transfer rate coefficients of NK classes of rate-limited
// sorption sites, one per class of equal probability of a lognormal
// distribution, and the quadrature it builds them with (LNPDF, QROMID,
// MIDPNT). The transport solver calls it once before its time loop.
#pragma once

#include "app/models/ModelCallbacks.h"
#include "app/models/ModelConventions.h"

#include <cstdint>

namespace models {

// Refusals of LOGNRM (logged through LOGMSGNUM).
inline constexpr int kMsgRateClassCount = 1100;   // i1 NK
inline constexpr int kMsgRateDistribution = 1101; // i1 NK, d1 MEDIAN, d2 SLOG

// Points of the cumulative table, equally spaced in ln(rate) over
// MEDIAN * exp(+-3.5 SLOG).
inline constexpr int32_t kLognormalTablePoints = 3000;
inline constexpr double kLognormalHalfRange = 3.5;

// Fills alpha(1..NK) with the rate at the middle probability (j - 0.5)/NK of
// class j, interpolated in a cumulative table of the distribution of median
// MEDIAN and log standard deviation SLOG. Returns 1, or 0 with a message
// when NK < 1 (kMsgRateClassCount) or when NK >= 2 and MEDIAN or SLOG is not
// a positive finite number (kMsgRateDistribution); alpha is then untouched.
// With NK = 1 there is no distribution: alpha(1) keeps the caller's rate and
// MEDIAN and SLOG are not read.
int32_t LOGNRM(ModelCallbacks &cb, int32_t NK, Array1D<double> alpha, double MEDIAN, double SLOG);

// Lognormal density of median m and log standard deviation s at x > 0.
double LNPDF(double x, double m, double s);

// Integral of LNPDF(., m, s) from a to b by midpoint stages with
// extrapolation, to a relative change below 1e-6 or 15 stages.
void QROMID(double a, double b, double &result, double m, double s);

// Stage `stage` (1, 2, ...) of the extended midpoint rule on [a, b]: stage 1
// sets result, each later stage refines the previous stage's result in
// place with the 2 * 3^(stage - 2) new points that triple the resolution.
void MIDPNT(double a, double b, double &result, int32_t stage, double m, double s);

} // namespace models
