// Interpolation weights on the node grid: the quadratic Lagrange basis
// polynomials and the nine biquadratic weights of a 3 x 3 node patch, the
// four bilinear weights of a cell, bilinear interpolation in a rectangle and
// the weighted shape-function derivatives of the transport solver's fluxes.
// Node indices are 1-based into the node coordinate arrays X and Y.
#pragma once

#include "app/models/ModelConventions.h"

#include <cstdint>

namespace models {

// The quadratic Lagrange basis polynomials of the abscissae P = (p0, p1, p2)
// (P(1) .. P(3)) at x: 1 at their own abscissa, 0 at the other two.
double QLAG0(double x, Array1D<const double> P);
double QLAG1(double x, Array1D<const double> P);
double QLAG2(double x, Array1D<const double> P);

// The nine weights at (x, y) of the patch of columns IC(1..3) and rows
// JR(1..3), with the nodes' column IN and row JN, in patch order: the border
// counter-clockwise from (c1, r1) -- (c1,r1) (c2,r1) (c3,r1) (c3,r2) (c3,r3)
// (c2,r3) (c1,r3) (c1,r2) -- then the centre (c2, r2).
void QUADWGT(Array1D<const int32_t> IC, Array1D<const int32_t> JR, double x, double y,
             Array1D<double> W, Array1D<int32_t> IN, Array1D<int32_t> JN, int32_t NUMCOL,
             int32_t NUMROW, Array1D<const double> X, Array1D<const double> Y);

// A bilinear element is the cell of columns IP = (I1, I2) and rows JP =
// (J1, J2) of the node grid; its nodes are always in counter-clockwise order
// (I1,J1) (I2,J1) (I2,J2) (I1,J2).

// The four bilinear weights at (x, y) and the element's nodes in that order.
void BILWGT(Array1D<const int32_t> IP, Array1D<const int32_t> JP, double x, double y,
            Array1D<double> W, Array1D<int32_t> IN, Array1D<int32_t> JN, int32_t NUMCOL,
            int32_t NUMROW, Array1D<const double> X, Array1D<const double> Y);

// The value at (x, y) of the bilinear interpolant of V given at the four
// corners (PX(k), PY(k)) of an axis-parallel rectangle, in element order.
double BILINT(Array1D<const double> PX, Array1D<const double> PY, Array1D<const double> V, double x,
              double y);

// Shape-function derivatives at (x, y), each times a product of three nodal
// arrays (NUMCOL x NUMROW) taken at its node, into W(1..4) in element order.
// SHPFLX: dir 1 gives d/dx times A1*A2*A4; any other dir d/dy times
// A1*A2*A3 / 2.
void SHPFLX(Array1D<const int32_t> IP, Array1D<const int32_t> JP, double x, double y,
            Array1D<double> W, Array1D<const double> X, Array1D<const double> Y,
            Array2D<const double> A1, Array2D<const double> A2, int32_t dir,
            Array2D<const double> A3, Array2D<const double> A4, int32_t NUMCOL, int32_t NUMROW);
// SHPFL2: dir 1 gives d/dx times E1*E4*E2 / 2; any other dir d/dy times
// E5*E1*E3.
void SHPFL2(int32_t dir, Array1D<const int32_t> IP, Array1D<const int32_t> JP, double x, double y,
            Array1D<double> W, int32_t NUMCOL, int32_t NUMROW, Array1D<const double> X,
            Array1D<const double> Y, Array2D<const double> E1, Array2D<const double> E2,
            Array2D<const double> E3, Array2D<const double> E4, Array2D<const double> E5);

} // namespace models
