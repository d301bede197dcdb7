// GAUSSPLUME, the Gaussian-plume generator: turns a drawn plume (a centre
// line with concentrations at its vertices, and left and right boundary lines
// where the concentration is MCL) into a concentration field on a grid of
// points, as a sum of Gaussian sources placed evenly along the centre line
// whose strengths are scaled until they reproduce the centre-line values.
#pragma once

#include "app/models/ModelCallbacks.h"
#include "app/models/ModelConventions.h"

#include <cstdint>

namespace models {

inline constexpr int kMsgScaling = 1010;
inline constexpr int kMsgZeroLengthCentreLine = 1040; // i1: the length, truncated
inline constexpr int kMsgRightSpread = 1050; // i1 source; d1 sqrt argument, d2 half-width, d3 CCL
inline constexpr int kMsgLeftSpread = 1052;  // the same on the left
inline constexpr int kMsgRatioNotPositive = 1053; // i1 sweep, i2 source; d1 MCL, d2 CCL2
inline constexpr int kMsgSpreadNegative = 1054;   // as 1053, d3 the sqrt argument

// Exponents beyond this magnitude contribute nothing.
inline constexpr double kPlumeExponentCutoff = 30;

// The 26 arguments of GAUSSPLUME in their order.
struct GaussPlumeArgs {
  int32_t m_flow_stop = 0;   // the run's stop flag; the generator does not poll it
  int32_t NSEG = 0;          // centre-line segments
  Array1D<const double> XCL; // (NSEG+1) centre-line vertices
  Array1D<const double> YCL;
  int32_t NPLUME = 0;           // Gaussian sources along the centre line
  double SIGRAT = 0;            // longitudinal over the larger transverse spread
  Array1D<const double> CONC;   // (NSEG+1) concentration at vertex ICONC(i)
  Array1D<const int32_t> ICONC; // (NSEG+1) vertices of CONC, increasing
  double MCL = 0;               // concentration on the boundary lines; cut-off
  int32_t NRHS = 0;
  Array1D<double> XRHS; // (NRHS) right boundary points; usable ones packed to the front
  Array1D<double> YRHS;
  int32_t NLHS = 0;
  Array1D<double> XLHS; // (NLHS) left boundary points, packed the same way
  Array1D<double> YLHS;
  int32_t IMAX = 0;
  int32_t JMAX = 0;
  Array2D<const double> X; // (IMAX, JMAX) grid points
  Array2D<const double> Y;
  Array2D<double> C;      // out (IMAX, JMAX) concentration
  Array1D<double> CCL;    // out (NPLUME) final strength of each source
  Array1D<double> CCL2;   // out centre-line concentration at each source
  Array1D<double> SIGCT;  // out transverse spread on the right
  Array1D<double> SLHST;  // out transverse spread on the left
  Array1D<double> SIGCT2; // out half-width on the right
  Array1D<double> SIGCT3; // out half-width on the left
};

// 1 when C and the per-source arrays are valid, 0 after a failure (reported
// through LOGMSGNUM2).
int32_t GAUSSPLUME(ModelCallbacks &cb, GaussPlumeArgs &a);

// Distance and direction in [0, 2 pi) from (x1, y1) to (x2, y2).
struct PointAngle {
  double distance;
  double angle;
};
PointAngle PTANG(double x1, double y1, double x2, double y2);

} // namespace models
