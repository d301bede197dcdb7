// Per-node coefficients of the transport solver: the hydrodynamic dispersion
// tensor (DISPCO), the lumped storage term of the column sweeps (CELLCO) and
// derivatives of nodal fields by three-point quadratic stencils (DERIVX,
// DERIVY) on the non-uniform node grid.
#pragma once

#include "app/models/ModelConventions.h"
#include "app/models/TransportArrays.h"

#include <cstdint>

namespace models {

// DXX, DYY, DXY of every node from its Darcy velocity (VX, VY) and its
// zone's POR, AT, AL and DEFF; a well's cell gets the isotropic tensor of the
// longitudinal dispersivity.
void DISPCO(int32_t NUMCOL, int32_t NUMROW, Array2D<const int32_t> ZONE, Array2D<const double> VX,
            Array2D<const double> VY, Array1D<const double> POR, Array1D<const double> AT,
            Array1D<const double> AL, Array1D<const double> DEFF, Array2D<double> DXX,
            Array2D<double> DYY, Array2D<double> DXY, int32_t NWELL, Array1D<const int32_t> IW,
            Array1D<const int32_t> JW);

// STO = the row sums of the y-interval mass matrices EM (2, 2, NUMROW-1)
// lumped onto their nodes, times FK(., ., k) RF(k) B / DT and the column
// width (halved for the first and last column).
void CELLCO(int32_t k, int32_t NUMCOL, int32_t NUMROW, int32_t NDISS, Array1D<const double> DX,
            Array1D<const double> DY, Array2D<const double> B, Array1D<const double> RF, double DT,
            Array3D<const double> FK, Array3D<const double> EM, Array2D<double> STO);

// d/dx (DERIVX) or d/dy (DERIVY) of species k: selector 1 differentiates F1
// into G1, selector 2 F2 into G2. Exact for quadratics, edges included.
void DERIVX(int32_t sel, int32_t k, int32_t NUMCOL, int32_t NUMROW, Array1D<const double> XC,
            Array3D<const double> F1, Array3D<const double> F2, Array3D<double> G1,
            Array3D<double> G2, int32_t NDISS);
void DERIVY(int32_t sel, int32_t k, int32_t NDISS, int32_t NUMCOL, int32_t NUMROW,
            Array1D<const double> YC, Array3D<const double> F1, Array3D<const double> F2,
            Array3D<double> G1, Array3D<double> G2);

} // namespace models
