// Decay, rate-limited exchange and dilution of the single-constituent mode.
#include "app/models/TransportSorption.h"

#include <algorithm>
#include <cmath>

namespace models {
namespace {

// A square matrix of order n, stored by columns.
struct Square {
  explicit Square(int32_t n) : n(n), v(static_cast<std::size_t>(n) * n, 0.0) {}
  double &operator()(int32_t i, int32_t j) { return v[i + static_cast<std::size_t>(n) * j]; }
  double operator()(int32_t i, int32_t j) const { return v[i + static_cast<std::size_t>(n) * j]; }
  int32_t n;
  std::vector<double> v;
};

Square product(const Square &a, const Square &b) {
  Square c(a.n);
  for (int32_t j = 0; j < a.n; ++j)
    for (int32_t k = 0; k < a.n; ++k) {
      const double bkj = b(k, j);
      for (int32_t i = 0; i < a.n; ++i)
        c(i, j) += a(i, k) * bkj;
    }
  return c;
}

// exp(M) - I, by squaring with |M / 2^s| <= 1/2: E(2t) = 2 E(t) + E(t)^2.
// Keeping the identity apart keeps the small increments of the slow classes
// exact while a fast one needs many squarings.
Square exponentialMinusIdentity(Square m) {
  const int32_t n = m.n;
  double norm = 0;
  for (int32_t j = 0; j < n; ++j) {
    double column = 0;
    for (int32_t i = 0; i < n; ++i)
      column += std::fabs(m(i, j));
    norm = std::max(norm, column);
  }
  int32_t squarings = 0;
  while (norm > 0.5 && std::isfinite(norm)) { // an infinite rate gives NaN, not a hang
    norm /= 2;
    ++squarings;
  }
  const double scale = std::ldexp(1.0, -squarings);
  for (double &x : m.v)
    x *= scale;
  // Terms beyond 1/18! are below 1e-21 of the sum at |m| <= 1/2.
  Square sum = m, term = m;
  for (int32_t k = 2; k <= 18; ++k) {
    term = product(term, m);
    for (std::size_t e = 0; e < term.v.size(); ++e) {
      term.v[e] /= k;
      sum.v[e] += term.v[e];
    }
  }
  for (int32_t s = 0; s < squarings; ++s) {
    Square twice = product(sum, sum);
    for (std::size_t e = 0; e < sum.v.size(); ++e)
      twice.v[e] += 2 * sum.v[e];
    sum = std::move(twice);
  }
  return sum;
}

} // namespace

std::vector<double> exchangePropagator(const SingleSpeciesRates &p) {
  const int32_t n = p.NK + 1;
  const double e = (1 - p.F) * p.KD;
  Square a(n);
  double released = 0; // sum of k(l): the solution's loss per unit of e C
  for (int32_t l = 1; l <= p.NK; ++l) {
    const double k = p.r(l) * p.RHOB / (p.NK * p.POR);
    released += k;
    a(0, l) = k / p.RF * p.DT;
    a(l, 0) = p.r(l) * e * p.DT;
    a(l, l) = -(p.r(l) + p.LAMS2) * p.DT;
  }
  a(0, 0) = -(p.LAML + (p.RF - 1) * p.LAMS1 + e * released) / p.RF * p.DT;
  Square P = exponentialMinusIdentity(a);
  // The exact exp(A DT) of this coupling has no negative entry; rounding
  // may leave a few units of 1e-17, which would let a value dip below 0.
  for (int32_t j = 0; j < n; ++j) {
    P(j, j) += 1;
    for (int32_t i = 0; i < n; ++i)
      P(i, j) = std::max(P(i, j), 0.0);
  }
  return P.v;
}

void updateSingleSpecies(const SingleSpeciesRates &p, const std::vector<double> &P, int32_t NUMCOL,
                         int32_t NUMROW, Array2D<const int32_t> INACT, Array2D<const double> RINFIL,
                         Array2D<const double> B, Array2D<const double> CINF, Array3D<double> SORB,
                         Array2D<double> C) {
  const int32_t n = p.NK + 1;
  std::vector<double> y(n), next(n);
  for (int32_t J = 1; J <= NUMROW; ++J)
    for (int32_t I = 1; I <= NUMCOL; ++I) {
      if (INACT(I, J) == 1)
        continue;
      y[0] = C(I, J);
      for (int32_t l = 1; l <= p.NK; ++l)
        y[l] = SORB(I, J, l);
      std::fill(next.begin(), next.end(), 0.0);
      for (int32_t j = 0; j < n; ++j)
        for (int32_t i = 0; i < n; ++i)
          next[i] += P[i + static_cast<std::size_t>(n) * j] * y[j];
      const double keep = std::exp(-RINFIL(I, J) / (B(I, J) * p.POR * p.RF) * p.DT);
      C(I, J) = CINF(I, J) + (next[0] - CINF(I, J)) * keep;
      for (int32_t l = 1; l <= p.NK; ++l)
        SORB(I, J, l) = next[l];
    }
}

} // namespace models
