// RIVBAK: spreads two quantities known at the first and last point of a
// polyline (a river segment's bed conductance and stage) over all of its
// points, linearly in the distance travelled along the polyline.
#pragma once

#include "app/models/ModelConventions.h"

#include <cstdint>

namespace models {

// Writes QA(1..NPTS) and QB(1..NPTS). A polyline of zero length sets IFLAG
// to 0 and writes nothing; otherwise IFLAG keeps the caller's value.
void RIVBAK(int32_t &IFLAG, Array1D<const double> XRIV, Array1D<const double> YRIV, int32_t NPTS,
            double QA1, double QA2, double QB1, double QB2, Array1D<double> QA, Array1D<double> QB);

} // namespace models
