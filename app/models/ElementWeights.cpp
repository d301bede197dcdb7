// Quadratic Lagrange basis polynomials, the biquadratic patch weights, the
// bilinear cell weights and the weighted shape-function derivatives.
#include "app/models/ElementWeights.h"

#include <array>

namespace models {

// The three abscissae must differ pairwise, or a denominator is zero; they need be neither evenly
// spaced nor ascending. For P = (0, 1, 3) and x = 2 the three polynomials give -1/3, 1 and 1/3:
// they sum to 1, but single values can be negative.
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
  // Gathering the coordinates into consecutive slots lets the polynomials read P(1..3) whichever
  // grid lines `index` picks, so these need not be neighbours.
  std::array<double, 3> p{coords(index(1)), coords(index(2)), coords(index(3))};
  Array1D<const double> P(p.data(), 3);
  return {QLAG0(v, P), QLAG1(v, P), QLAG2(v, P)};
}

} // namespace

void QUADWGT(Array1D<const int32_t> IC, Array1D<const int32_t> JR, double x, double y,
             Array1D<double> W, Array1D<int32_t> IN, Array1D<int32_t> JN, int32_t NUMCOL,
             int32_t NUMROW, Array1D<const double> X, Array1D<const double> Y) {
  // Only array lengths are checked, and only in debug builds; IC and JR must already hold valid
  // 1-based indices. The casts keep both counts used when the assert compiles away.
  assert(X.size() >= NUMCOL && Y.size() >= NUMROW);
  (void)NUMCOL;
  (void)NUMROW;
  // The weights are products of one x and one y factor, so six basis values serve all nine nodes.
  const std::array<double, 3> lx = basisAt(x, IC, X), ly = basisAt(y, JR, Y);
  for (int m = 1; m <= 9; ++m) {
    const auto [c, r] = kPatchOrder[m - 1];
    // Slots are 1-based, the basis arrays 0-based. For m = 4 the slots are (3, 2), giving lx[2] *
    // ly[1] for node (IC(3), JR(2)).
    W(m) = lx[c - 1] * ly[r - 1];
    IN(m) = IC(c);
    JN(m) = JR(r);
  }
}

namespace {

// Local coordinates of (x, y) in the element and its half sizes.
struct ElementPoint {
  double xi, eta, hx, hy;
};

ElementPoint locate(Array1D<const int32_t> IP, Array1D<const int32_t> JP, double x, double y,
                    Array1D<const double> X, Array1D<const double> Y) {
  // Half sizes keep their sign, so descending coordinates work too, but the two lines must not
  // coincide. With columns at 10 and 14, x = 13 gives hx = 2, xc = 12 and xi = 0.5.
  const double hx = (X(IP(2)) - X(IP(1))) / 2, hy = (Y(JP(2)) - Y(JP(1))) / 2;
  const double xc = (X(IP(1)) + X(IP(2))) / 2, yc = (Y(JP(1)) + Y(JP(2))) / 2;
  // Nothing is clamped: a point outside the cell gets a magnitude above 1 and is extrapolated.
  return {(x - xc) / hx, (y - yc) / hy, hx, hy};
}

// Element order as (column slot, row slot).
constexpr std::array<std::array<int, 2>, 4> kElementOrder{{{1, 1}, {2, 1}, {2, 2}, {1, 2}}};

// d/dx and d/dy of the four bilinear shape functions, in element order.
std::array<double, 4> xDerivatives(const ElementPoint &p) {
  // Dividing by the half size turns d/dxi into d/dx. Here a belongs to row slot 1 and b to row
  // slot 2; the four values cancel, so a constant field has no gradient.
  const double a = (1 - p.eta) / (4 * p.hx), b = (1 + p.eta) / (4 * p.hx);
  return {-a, a, b, -b};
}

std::array<double, 4> yDerivatives(const ElementPoint &p) {
  // Here a belongs to column slot 1 and b to column slot 2, hence a sign pattern unlike that of
  // xDerivatives.
  const double a = (1 - p.xi) / (4 * p.hy), b = (1 + p.xi) / (4 * p.hy);
  return {-a, -b, b, a};
}

// W(k) = factor * d(k) * A(node k) * B(node k) * C(node k).
void weighDerivatives(const std::array<double, 4> &d, double factor, Array1D<const int32_t> IP,
                      Array1D<const int32_t> JP, Array2D<const double> A, Array2D<const double> B,
                      Array2D<const double> C, Array1D<double> W) {
  for (int k = 1; k <= 4; ++k) {
    const auto [c, r] = kElementOrder[k - 1];
    const int32_t i = IP(c), j = JP(r);
    // W is overwritten, not accumulated.
    W(k) = factor * d[k - 1] * A(i, j) * B(i, j) * C(i, j);
  }
}

} // namespace

void BILWGT(Array1D<const int32_t> IP, Array1D<const int32_t> JP, double x, double y,
            Array1D<double> W, Array1D<int32_t> IN, Array1D<int32_t> JN, int32_t NUMCOL,
            int32_t NUMROW, Array1D<const double> X, Array1D<const double> Y) {
  assert(X.size() >= NUMCOL && Y.size() >= NUMROW);
  (void)NUMCOL;
  (void)NUMROW;
  const ElementPoint p = locate(IP, JP, x, y, X, Y);
  // These four lines must stay in step with kElementOrder, which fills IN and JN below. For xi =
  // 0.5, eta = 0 they give 0.125, 0.375, 0.375, 0.125.
  W(1) = (1 - p.xi) * (1 - p.eta) / 4;
  W(2) = (1 + p.xi) * (1 - p.eta) / 4;
  W(3) = (1 + p.xi) * (1 + p.eta) / 4;
  W(4) = (1 - p.xi) * (1 + p.eta) / 4;
  for (int k = 1; k <= 4; ++k) {
    const auto [c, r] = kElementOrder[k - 1];
    IN(k) = IP(c);
    JN(k) = JP(r);
  }
}

double BILINT(Array1D<const double> PX, Array1D<const double> PY, Array1D<const double> V, double x,
              double y) {
  // Each weight takes x from the corner across in x and y from the corner across in y, so it
  // vanishes on the two far edges. On a 4 x 2 rectangle at the origin, (1, 1) gives 0.375, 0.125,
  // 0.125, 0.375.
  const double w1 = (x - PX(2)) * (y - PY(4)) / ((PX(1) - PX(2)) * (PY(1) - PY(4)));
  const double w2 = (x - PX(1)) * (y - PY(3)) / ((PX(2) - PX(1)) * (PY(2) - PY(3)));
  const double w3 = (x - PX(4)) * (y - PY(2)) / ((PX(3) - PX(4)) * (PY(3) - PY(2)));
  const double w4 = (x - PX(3)) * (y - PY(1)) / ((PX(4) - PX(3)) * (PY(4) - PY(1)));
  return w1 * V(1) + w2 * V(2) + w3 * V(3) + w4 * V(4);
}

void SHPFLX(Array1D<const int32_t> IP, Array1D<const int32_t> JP, double x, double y,
            Array1D<double> W, Array1D<const double> X, Array1D<const double> Y,
            Array2D<const double> A1, Array2D<const double> A2, int32_t dir,
            Array2D<const double> A3, Array2D<const double> A4, int32_t NUMCOL, int32_t NUMROW) {
  (void)NUMCOL;
  (void)NUMROW;
  const ElementPoint p = locate(IP, JP, x, y, X, Y);
  // A4 is read only for d/dx and A3 only for d/dy.
  if (dir == 1)
    weighDerivatives(xDerivatives(p), 1.0, IP, JP, A1, A2, A4, W);
  else
    weighDerivatives(yDerivatives(p), 0.5, IP, JP, A1, A2, A3, W);
}

void SHPFL2(int32_t dir, Array1D<const int32_t> IP, Array1D<const int32_t> JP, double x, double y,
            Array1D<double> W, int32_t NUMCOL, int32_t NUMROW, Array1D<const double> X,
            Array1D<const double> Y, Array2D<const double> E1, Array2D<const double> E2,
            Array2D<const double> E3, Array2D<const double> E4, Array2D<const double> E5) {
  (void)NUMCOL;
  (void)NUMROW;
  const ElementPoint p = locate(IP, JP, x, y, X, Y);
  // The half falls on d/dx here, but on d/dy in SHPFLX. E1 enters both branches, E2 and E4 only
  // d/dx, E3 and E5 only d/dy.
  if (dir == 1)
    weighDerivatives(xDerivatives(p), 0.5, IP, JP, E1, E4, E2, W);
  else
    weighDerivatives(yDerivatives(p), 1.0, IP, JP, E5, E1, E3, W);
}

} // namespace models
