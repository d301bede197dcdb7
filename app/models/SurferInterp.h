// SURFERINTERP: carries the values of a regular Surfer grid over to target
// points (the model grid's cell centres) by biquadratic interpolation on a
// 3 x 3 block of Surfer nodes.
#pragma once

#include "app/models/ModelConventions.h"

#include <cstdint>

namespace models {

// Surfer's value for a blank node; interpolated values above it become 0.
inline constexpr double kSurferBlank = 1e30;

// The 13 arguments of SURFERINTERP in their order.
struct SurferInterpArgs {
  Array2D<const double> ZSURF; // (NXS, NYS) Surfer values, first index along x
  int32_t NXS = 0;             // Surfer nodes along x, at least 3
  int32_t NYS = 0;             // along y, at least 3
  double XSMIN = 0;            // x of the first and last Surfer column
  double XSMAX = 0;
  double YSMIN = 0; // y of the first and last Surfer row
  double YSMAX = 0;
  int32_t NXG = 0; // target columns and rows
  int32_t NYG = 0;
  Array1D<const double> XG; // (NXG) x of each target column
  Array1D<const double> YG; // (NYG) y of each target row
  Array2D<double> ZG;       // out (NXG, NYG) value at (XG(i), YG(j))
  double ZCUT = 0;          // smaller results become 0
};

// 1 when ZG was filled. 0, with ZG untouched, for a grid that cannot carry a
// 3 x 3 block: fewer than 3 nodes in a direction or an empty extent.
int32_t SURFERINTERP(SurferInterpArgs &a);

} // namespace models
