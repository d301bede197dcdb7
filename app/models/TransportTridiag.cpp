// The Thomas algorithm of the dispersion sweeps and the linear element's
// mass-matrix entry, computed on coordinates scaled to about 1 so that the
// cubes stay small far from the origin.
#include "app/models/TransportTridiag.h"

#include <algorithm>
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
  const double h = x2 - x1;
  const double s = std::max(x1, 1.0);
  const double a = x1 / s, b = x2 / s;
  const double E = k == l ? (b * b * b - a * a * a) / 3 - a * b * b + a * a * b
                          : (b * b * b - a * a * a) / 6 - a * b * b / 2 + a * a * b / 2;
  return E * s * s * s / (h * h);
}

} // namespace models
