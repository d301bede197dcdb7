// The advection step of the transport solver: concentrations at the feet of
// the characteristics, interpolated biquadratically from the previous step's
// field and bilinearly where the quadratic overshoots; and the saturated
// thickness at each foot.
#pragma once

#include "app/models/ModelConventions.h"
#include "app/models/TransportArrays.h"

#include <cstdint>

namespace models {

// The foot of the characteristic arriving at each node, per retardation
// group: its position and the node whose cell holds it. (NUMCOL, NUMROW,
// NRCLS) each.
struct CharacteristicFeet {
  Array3D<double> x;
  Array3D<double> y;
  Array3D<int32_t> column;
  Array3D<int32_t> row;
};

// CF1 and CF2 (NUMCOL, NUMROW, NDISS) receive the concentration of COLD at
// each active node's foot, inactive nodes their own value; on the first step
// BF (NUMCOL, NUMROW, NRCLS) also receives the thickness B at each foot.
void concentrationsAtFeet(int32_t KINET, int32_t NDISS, int32_t NUMCOL, int32_t NUMROW,
                          bool firstStep, Array2D<const int32_t> INACT, Array1D<const double> XC,
                          Array1D<const double> YC, Array2D<const double> B,
                          const CharacteristicFeet &feet, Array3D<const double> COLD,
                          Array3D<double> CF1, Array3D<double> CF2, Array3D<double> BF);

} // namespace models
