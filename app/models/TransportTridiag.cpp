// The Thomas algorithm of the dispersion sweeps and the linear element's
// mass-matrix entry, computed in coordinates relative to the interval's own
// left end so that it depends on the interval's length only.
#include "app/models/TransportTridiag.h"

#include <vector>

namespace models {
namespace {

void solveTridiagonal(int32_t IS, int32_t N, Array1D<const double> A, Array1D<const double> BD,
                      Array1D<const double> C, Array1D<const double> D, Array1D<double> X) {
  if (N < IS)
    return;
  // beta: the eliminated diagonal; gamma: the eliminated right-hand side.
  std::vector<double> beta(static_cast<std::size_t>(N) + 1), gamma(beta.size());
  beta[IS] = BD(IS);
  gamma[IS] = D(IS) / beta[IS];
  for (int32_t i = IS + 1; i <= N; ++i) {
    beta[i] = BD(i) - A(i) * C(i - 1) / beta[i - 1];
    gamma[i] = (D(i) - A(i) * gamma[i - 1]) / beta[i];
  }
  X(N) = gamma[N];
  for (int32_t i = N - 1; i >= IS; --i)
    X(i) = gamma[i] - C(i) * X(i + 1) / beta[i];
}

} // namespace

void TRIDX(int32_t IS, int32_t N, Array1D<const double> A, Array1D<const double> BD,
           Array1D<const double> C, Array1D<const double> D, Array1D<double> X) {
  solveTridiagonal(IS, N, A, BD, C, D, X);
}

void TRIDY(int32_t IS, int32_t N, Array1D<const double> A, Array1D<const double> BD,
           Array1D<const double> C, Array1D<const double> D, Array1D<double> X) {
  solveTridiagonal(IS, N, A, BD, C, D, X);
}

double ELMASS(int32_t k, int32_t l, double x1, double x2) {
  // The integrals of the products of the two linear shape functions over
  // the interval, with the origin moved to x1: a = 0 and b = h in the
  // normalised form, where the terms in a vanish. Taken on the absolute
  // ends, the cubes cancel to all their digits far from the origin (a
  // 50 ft interval at a northing of 14,760,000 ft).
  const double h = x2 - x1;
  return k == l ? h / 3 : h / 6;
}

} // namespace models
