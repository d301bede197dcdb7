// Quadratic Lagrange basis polynomials and the biquadratic patch weights.
#include "app/models/ElementWeights.h"

#include <array>

namespace models {

double QLAG0(double x, Array1D<const double> P) {
  return (x - P(2)) * (x - P(3)) / ((P(1) - P(2)) * (P(1) - P(3)));
}

double QLAG1(double x, Array1D<const double> P) {
  return (x - P(1)) * (x - P(3)) / ((P(2) - P(1)) * (P(2) - P(3)));
}

double QLAG2(double x, Array1D<const double> P) {
  return (x - P(1)) * (x - P(2)) / ((P(3) - P(1)) * (P(3) - P(2)));
}

namespace {

// Patch order as (column slot, row slot), both 1..3.
constexpr std::array<std::array<int, 2>, 9> kPatchOrder{
    {{1, 1}, {2, 1}, {3, 1}, {3, 2}, {3, 3}, {2, 3}, {1, 3}, {1, 2}, {2, 2}}};

// The three basis values of the abscissae picked by `index` from `coords`.
std::array<double, 3> basisAt(double v, Array1D<const int32_t> index,
                              Array1D<const double> coords) {
  std::array<double, 3> p{coords(index(1)), coords(index(2)), coords(index(3))};
  Array1D<const double> P(p.data(), 3);
  return {QLAG0(v, P), QLAG1(v, P), QLAG2(v, P)};
}

} // namespace

void QUADWGT(Array1D<const int32_t> IC, Array1D<const int32_t> JR, double x, double y,
             Array1D<double> W, Array1D<int32_t> IN, Array1D<int32_t> JN, int32_t NUMCOL,
             int32_t NUMROW, Array1D<const double> X, Array1D<const double> Y) {
  assert(X.size() >= NUMCOL && Y.size() >= NUMROW);
  (void)NUMCOL;
  (void)NUMROW;
  const std::array<double, 3> lx = basisAt(x, IC, X), ly = basisAt(y, JR, Y);
  for (int m = 1; m <= 9; ++m) {
    const auto [c, r] = kPatchOrder[m - 1];
    W(m) = lx[c - 1] * ly[r - 1];
    IN(m) = IC(c);
    JN(m) = JR(r);
  }
}

} // namespace models
