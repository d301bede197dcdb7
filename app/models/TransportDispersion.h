// The alternating-direction dispersion step of the transport solver: linear
// elements between the nodes, half of the along-sweep dispersion implicit in
// a tridiagonal system per row (then per column), the rest and the cross
// terms explicit, evaluated at the feet of the characteristics and at the
// nodes. ADICOF builds the sweep matrices once per run; every step builds
// only right-hand sides.
#pragma once

#include "app/models/ModelConventions.h"
#include "app/models/TransportArrays.h"
#include "app/models/TransportFeet.h"
#include "app/models/TransportGrid.h"

#include <cstdint>

namespace models {

// The sweep matrices, per node and species (NUMCOL, NUMROW, NDISS): the
// coefficients of the lower neighbour, the node and the upper neighbour in
// the node's equation, along rows (LX, CX, UX) and columns (LY, CY, UY).
struct SweepMatrices {
  Array3D<double> UX, CX, LX;
  Array3D<double> UY, CY, LY;
};

// Builds the six sweep arrays. EMX (2, 2, NUMCOL-1) and EMY (2, 2, NUMROW-1)
// are the interval mass matrices, T (NUMCOL, NUMROW, NDISS) the storage
// coefficient RF/DT per node. Fixed points become identity rows.
void ADICOF(const FixedPoints &bc, int32_t NDISS, const TransportGrid &g, Array3D<const double> EMX,
            Array3D<const double> EMY, const SweepMatrices &m, Array3D<const double> T,
            Array1D<const double> RF, double DT, Array2D<const double> DXX,
            Array2D<const double> DYY, Array2D<const double> B);

// The right-hand side of row J of species k from the foot concentrations CF
// and thicknesses BF, the explicit terms PX, the cross terms R and sources Z.
void RHSROW(int32_t J, Array1D<double> RHS, int32_t k, const TransportGrid &g,
            const FixedPoints &bc, int32_t KINET, Array1D<const double> Z, Array1D<const double> R,
            Array2D<const double> PX, Array1D<const double> RF, double DT, Array3D<const double> BF,
            Array3D<const double> CF, Array3D<const double> EMX);

// The right-hand side of column I of species k from the lumped storage STO,
// the explicit terms PY, the cross terms R and sources Z.
void RHSCOL(int32_t I, Array1D<double> RHS, int32_t k, const TransportGrid &g,
            const FixedPoints &bc, Array1D<const double> Z, Array1D<const double> R,
            Array2D<const double> STO, Array2D<const double> PY, Array3D<const double> EMY);

// The explicit dispersion terms PX and PY of species k, from the foot
// concentrations CF of the species and their gradients GX, GY (nodal
// fields). The along-row and along-column terms are the sweeps' own element
// stiffness applied to CF at the node (alongStiffness); the cross terms are
// the weighted shape-function derivatives in the foot's cell, at the foot.
void DISPFT(int32_t k, const TransportGrid &g, int32_t KINET, Array2D<double> PX,
            Array2D<double> PY, const CharacteristicFeet &feet, Array2D<const double> B,
            Array2D<const double> DXX, Array2D<const double> DYY, Array2D<const double> DXY,
            Array2D<const double> CF, Array2D<const double> GX, Array2D<const double> GY);

// d/dx (B DXX dC/dx) into LX and d/dy (B DYY dC/dy) into LY at every node,
// with the linear-element stiffness and lumped storage the sweep matrices
// are built from: a flux Bm Dm (C(n+1) - C(n)) / H on each interval (means of
// its two nodes), none through the grid's outer edges, and each node's
// balance divided by its share of the intervals (H/2 from each side).
void alongStiffness(const TransportGrid &g, Array2D<const double> B, Array2D<const double> DXX,
                    Array2D<const double> DYY, Array2D<const double> C, Array2D<double> LX,
                    Array2D<double> LY);

// The cross-dispersion vector of row J (XDISPX, from GX) and of column I
// (XDISPY, from GY).
void XDISPX(int32_t J, const TransportGrid &g, Array1D<double> R, Array2D<const double> B,
            Array2D<const double> DXY, Array2D<const double> GX);
void XDISPY(int32_t I, const TransportGrid &g, Array2D<const double> B, Array2D<const double> DXY,
            Array2D<const double> GY, Array1D<double> R);

// B DXY G interpolated at the middle of x interval (i, i+1) on the lower
// (side 1) or upper (side 2) edge of row J; XEDGEX at the middle of y
// interval (j, j+1) on the left (1) or right (2) edge of column I. The grid's
// outer edges are taken at the first and last node.
double XEDGEY(int32_t J, int32_t i, int32_t side, const TransportGrid &g, Array2D<const double> B,
              Array2D<const double> DXY, Array2D<const double> G);
double XEDGEX(int32_t I, int32_t j, int32_t side, const TransportGrid &g, Array2D<const double> B,
              Array2D<const double> DXY, Array2D<const double> G);

void ZEROR(int32_t J, int32_t NUMCOL, Array1D<double> Z);
void ZEROC(int32_t I, int32_t NUMROW, Array1D<double> Z);

// Everything one dispersion step reads and writes.
struct DispersionStep {
  TransportGrid grid;
  FixedPoints bc;
  int32_t KINET = 5;
  int32_t NDISS = 1;
  Array3D<const double> EMX, EMY;
  SweepMatrices m;
  Array1D<const double> RF;
  double DT = 1;
  Array2D<const double> B, DXX, DYY, DXY;
  CharacteristicFeet feet;
  Array3D<const double> BF;
  Array3D<double> CF1;      // foot concentrations; replaced by the row sweeps' result
  Array3D<double> CF2;      // foot concentrations, kept for the explicit terms
  Array3D<double> GX, GY;   // gradients of the current fields
  Array3D<double> GX2, GY2; // gradients of CF2
  Array2D<double> PX, PY, STO;
  Array3D<double> CNEW; // out
};

// The row sweeps of every species, then the column sweeps: CNEW receives the
// dispersed field.
void dispersionStep(DispersionStep &d);

} // namespace models
