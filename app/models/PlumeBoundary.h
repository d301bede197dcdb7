// Plume boundary projection: each boundary point of a drawn plume is dropped
// perpendicularly onto the centre line, giving its station (distance along
// the line) and half-width (distance to the foot). The checks tell the
// Gaussian-plume run whether a side can be used; the side analyses feed the
// generator. Left and right are seen looking from the first vertex onward.
#pragma once

#include "app/models/ModelCallbacks.h"
#include "app/models/ModelConventions.h"

#include <cstdint>

namespace models {

inline constexpr int kMsgTooFewRightPoints = 1021;
inline constexpr int kMsgTooFewLeftPoints = 1022;

// 1 when at least two of the side's points have a foot on some segment of
// the centre line (XCL, YCL: NSEG + 1 vertices), else 0. LHSCHECK prints one
// line to standard output for every left-hand point without a foot.
int32_t RHSCHECK(int32_t NSEG, int32_t NRHS, Array1D<const double> XCL, Array1D<const double> YCL,
                 Array1D<const double> XRHS, Array1D<const double> YRHS);
int32_t LHSCHECK(int32_t NSEG, int32_t NLHS, Array1D<const double> XCL, Array1D<const double> YCL,
                 Array1D<const double> XLHS, Array1D<const double> YLHS);

// One side's analysis: packs the usable points to the front of the side's
// coordinate arrays, writes their count, stations and half-widths sorted by
// station. 1 on success; 0 with message 1021 (right) or 1022 (left) when
// fewer than two points are usable.
double RHSSIG(ModelCallbacks &cb, int32_t NSEG, int32_t NRHS, int32_t &NRUSE, Array1D<double> SR,
              Array1D<double> WR, Array1D<const double> XCL, Array1D<const double> YCL,
              Array1D<double> XRHS, Array1D<double> YRHS);
int32_t LHSSIG(ModelCallbacks &cb, int32_t NSEG, int32_t NLHS, int32_t &NLUSE, Array1D<double> SL,
               Array1D<double> WL, Array1D<const double> XCL, Array1D<const double> YCL,
               Array1D<double> XLHS, Array1D<double> YLHS);

// Sorts S(1..n) ascending, W moving with it; equal stations in no set order.
void SORTSW(int32_t n, Array1D<double> S, Array1D<double> W);

} // namespace models
