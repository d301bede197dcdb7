// DISPCO, CELLCO, DERIVX and DERIVY.
#include "app/models/TransportCoefficients.h"

#include <array>
#include <cmath>
#include <vector>

namespace models {

// Turns Darcy velocities, zone properties and nodal concentrations into the arrays the dispersion
// sweeps assemble from. Nothing is kept between calls: results go into the caller's arrays,
// indexed from 1. The tensor divides by pore speed, so each node needs a nonzero velocity. In the
// column sweep the storage term is taken from the field the row sweep has already overwritten, so
// the rows must be solved first. Both derivative routines share one stencil builder.
void DISPCO(int32_t NUMCOL, int32_t NUMROW, Array2D<const int32_t> ZONE, Array2D<const double> VX,
            Array2D<const double> VY, Array1D<const double> POR, Array1D<const double> AT,
            Array1D<const double> AL, Array1D<const double> DEFF, Array2D<double> DXX,
            Array2D<double> DYY, Array2D<double> DXY, int32_t NWELL, Array1D<const int32_t> IW,
            Array1D<const int32_t> JW) {
  auto speed = [&](int32_t i, int32_t j) {
    const int32_t z = ZONE(i, j);
    return std::hypot(VX(i, j) / POR(z), VY(i, j) / POR(z));
  };
  for (int32_t j = 1; j <= NUMROW; ++j)
    for (int32_t i = 1; i <= NUMCOL; ++i) {
      const int32_t z = ZONE(i, j);
      const double vx = VX(i, j) / POR(z), vy = VY(i, j) / POR(z);
      const double v = std::sqrt(vx * vx + vy * vy);
      const double spread = AL(z) - AT(z);
      // With AL = 10, AT = 1 and pore velocity (3, 4), v = 5: DXX = 5 + 9 * 9 / 5 = 21.2 and DXY =
      // 9 * 12 / 5 = 21.6, before DEFF.
      DXX(i, j) = AT(z) * v + spread * vx * vx / v + DEFF(z);
      DYY(i, j) = AT(z) * v + spread * vy * vy / v + DEFF(z);
      DXY(i, j) = spread * vx * vy / v;
    }
  // Runs after the full pass because it overwrites those nodes; a cell listed twice just gets the
  // same values again.
  for (int32_t w = 1; w <= NWELL; ++w) {
    const int32_t i = IW(w), j = JW(w), z = ZONE(i, j);
    DXY(i, j) = 0;
    DXX(i, j) = DYY(i, j) = AL(z) * speed(i, j) + DEFF(z);
  }
}

void CELLCO(int32_t k, int32_t NUMCOL, int32_t NUMROW, int32_t NDISS, Array1D<const double> DX,
            Array1D<const double> DY, Array2D<const double> B, Array1D<const double> RF, double DT,
            Array3D<const double> FK, Array3D<const double> EM, Array2D<double> STO) {
  (void)NDISS;
  (void)DY;
  // Must be cleared first: inner nodes collect a share from the interval on either side.
  for (int32_t j = 1; j <= NUMROW; ++j)
    for (int32_t i = 1; i <= NUMCOL; ++i)
      STO(i, j) = 0;
  for (int32_t i = 1; i <= NUMCOL; ++i) {
    const double w = (i == 1 || i == NUMCOL) ? DX(i) / 2 : DX(i);
    for (int32_t j = 1; j < NUMROW; ++j) {
      STO(i, j) += (EM(1, 1, j) + EM(1, 2, j)) * FK(i, j, k) / DT * RF(k) * B(i, j) * w;
      STO(i, j + 1) += (EM(2, 1, j) + EM(2, 2, j)) * FK(i, j + 1, k) / DT * RF(k) * B(i, j + 1) * w;
    }
  }
}

namespace {

// The stencil nodes of node n among `last` nodes and the weights of the
// derivative of the quadratic through them, at the node.
struct Stencil {
  std::array<int32_t, 3> node;
  std::array<double, 3> d;
};

Stencil derivativeStencil(Array1D<const double> P, int32_t n, int32_t last) {
  // Centred inside, shifted inward at the ends: of 10 nodes, node 1 uses 1..3 and node 10 uses
  // 8..10. Needs at least three nodes with distinct coordinates.
  const int32_t c0 = n == 1 ? 1 : n == last ? last - 2 : n - 1;
  const double p0 = P(c0), p1 = P(c0 + 1), p2 = P(c0 + 2), x = P(n);
  // For coordinates 0, 1, 3 at the middle node the weights are -2/3, 1/2, 1/6; they sum to zero,
  // so a constant field has no slope.
  return {{c0, c0 + 1, c0 + 2},
          {(2 * x - p1 - p2) / ((p0 - p1) * (p0 - p2)), (2 * x - p0 - p2) / ((p1 - p0) * (p1 - p2)),
           (2 * x - p0 - p1) / ((p2 - p0) * (p2 - p1))}};
}

} // namespace

void DERIVX(int32_t sel, int32_t k, int32_t NUMCOL, int32_t NUMROW, Array1D<const double> XC,
            Array3D<const double> F1, Array3D<const double> F2, Array3D<double> G1,
            Array3D<double> G2, int32_t NDISS) {
  (void)NDISS;
  const Array3D<const double> F = sel == 1 ? F1 : F2;
  const Array3D<double> G = sel == 1 ? G1 : G2;
  // Built once per column and reused for every row; the vector counts from 0, hence i - 1 below.
  std::vector<Stencil> stencils;
  for (int32_t i = 1; i <= NUMCOL; ++i)
    stencils.push_back(derivativeStencil(XC, i, NUMCOL));
  for (int32_t j = 1; j <= NUMROW; ++j)
    for (int32_t i = 1; i <= NUMCOL; ++i) {
      const Stencil &s = stencils[i - 1];
      G(i, j, k) =
          s.d[0] * F(s.node[0], j, k) + s.d[1] * F(s.node[1], j, k) + s.d[2] * F(s.node[2], j, k);
    }
}

void DERIVY(int32_t sel, int32_t k, int32_t NDISS, int32_t NUMCOL, int32_t NUMROW,
            Array1D<const double> YC, Array3D<const double> F1, Array3D<const double> F2,
            Array3D<double> G1, Array3D<double> G2) {
  (void)NDISS;
  // Any selector other than 1 picks the second pair. G must not overlap F, whose neighbouring rows
  // are still being read.
  const Array3D<const double> F = sel == 1 ? F1 : F2;
  const Array3D<double> G = sel == 1 ? G1 : G2;
  for (int32_t j = 1; j <= NUMROW; ++j) {
    const Stencil s = derivativeStencil(YC, j, NUMROW);
    for (int32_t i = 1; i <= NUMCOL; ++i)
      G(i, j, k) =
          s.d[0] * F(i, s.node[0], k) + s.d[1] * F(i, s.node[1], k) + s.d[2] * F(i, s.node[2], k);
  }
}

} // namespace models
