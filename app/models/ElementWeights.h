// Interpolation weights on a 3 x 3 node patch: the quadratic Lagrange basis
// polynomials and the nine biquadratic weights built from them. Node indices
// are 1-based into the node coordinate arrays X (columns) and Y (rows).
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

} // namespace models
