// The two small kernels of the transport solver's dispersion sweeps: the
// tridiagonal solver (TRIDX for the row sweeps, TRIDY for the column sweeps;
// the same algorithm) and ELMASS, an entry of a linear element's mass matrix.
#pragma once

#include "app/models/ModelConventions.h"

#include <cstdint>

namespace models {

// Solves equations IS..N of A(i) X(i-1) + BD(i) X(i) + C(i) X(i+1) = D(i)
// by the Thomas algorithm without pivoting; A(IS) and C(N) are not used and
// the coefficients are not changed. X(IS..N) receives the solution.
void TRIDX(int32_t IS, int32_t N, Array1D<const double> A, Array1D<const double> BD,
           Array1D<const double> C, Array1D<const double> D, Array1D<double> X);
void TRIDY(int32_t IS, int32_t N, Array1D<const double> A, Array1D<const double> BD,
           Array1D<const double> C, Array1D<const double> D, Array1D<double> X);

// Entry (k, l), k and l 1 or 2, of the mass matrix of the linear element on
// [x1, x2]: the integral of the product of its two shape functions, h/3 on
// the diagonal and h/6 off it (h = x2 - x1).
double ELMASS(int32_t k, int32_t l, double x1, double x2);

} // namespace models
