// ADICOF, the right-hand sides, the explicit and cross terms, and the step
// that runs the row and column sweeps.
#include "app/models/TransportDispersion.h"

#include "app/models/ElementWeights.h"
#include "app/models/TransportBoundary.h"
#include "app/models/TransportCoefficients.h"
#include "app/models/TransportTridiag.h"

#include <array>
#include <vector>

namespace models {
namespace {

// The stiffness-and-storage entries e(a, b) of one interval's element.
struct IntervalEntries {
  double e11, e12, e21, e22;
};

IntervalEntries intervalEntries(Array3D<const double> EM, int32_t n, double w, double Bm, double Dm,
                                double H, double gfac) {
  const double half = 0.5 * Dm / H;
  return {w * Bm * (half + EM(1, 1, n) * gfac), w * Bm * (-half + EM(1, 2, n) * gfac),
          w * Bm * (-half + EM(2, 1, n) * gfac), w * Bm * (half + EM(2, 2, n) * gfac)};
}

void buildRowMatrices(int32_t k, const TransportGrid &g, Array3D<const double> EMX,
                      const SweepMatrices &m, Array3D<const double> T, double R,
                      Array2D<const double> DXX, Array2D<const double> B) {
  for (int32_t J = 1; J <= g.NUMROW; ++J) {
    const double w = crossWidth(g.DY, J, g.NUMROW);
    for (int32_t n = 1; n < g.NUMCOL; ++n) {
      const double H = (g.DX(n) + g.DX(n + 1)) / 2;
      const double Bm = (B(n, J) + B(n + 1, J)) / 2, Dm = (DXX(n, J) + DXX(n + 1, J)) / 2;
      const double gfac =
          ((T(n, J, k) - R) * g.DX(n) + (T(n + 1, J, k) - R) * g.DX(n + 1)) / (2 * H);
      const IntervalEntries e = intervalEntries(EMX, n, w, Bm, Dm, H, gfac);
      m.CX(n, J, k) += w * B(n, J) * R * (EMX(1, 1, n) + EMX(1, 2, n)) + e.e11;
      m.CX(n + 1, J, k) += w * B(n + 1, J) * R * (EMX(2, 1, n) + EMX(2, 2, n)) + e.e22;
      m.UX(n, J, k) += e.e12;
      m.LX(n + 1, J, k) += e.e21;
    }
  }
}

void buildColumnMatrices(int32_t k, const TransportGrid &g, Array3D<const double> EMY,
                         const SweepMatrices &m, Array3D<const double> T, double R,
                         Array2D<const double> DYY, Array2D<const double> B) {
  for (int32_t I = 1; I <= g.NUMCOL; ++I) {
    const double w = crossWidth(g.DX, I, g.NUMCOL);
    for (int32_t n = 1; n < g.NUMROW; ++n) {
      const double H = (g.DY(n) + g.DY(n + 1)) / 2;
      const double Bm = (B(I, n) + B(I, n + 1)) / 2, Dm = (DYY(I, n) + DYY(I, n + 1)) / 2;
      const double gfac =
          ((T(I, n, k) - R) * g.DY(n) + (T(I, n + 1, k) - R) * g.DY(n + 1)) / (2 * H);
      const IntervalEntries e = intervalEntries(EMY, n, w, Bm, Dm, H, gfac);
      m.CY(I, n, k) += w * B(I, n) * R * (EMY(1, 1, n) + EMY(1, 2, n)) + e.e11;
      m.CY(I, n + 1, k) += w * B(I, n + 1) * R * (EMY(2, 1, n) + EMY(2, 2, n)) + e.e22;
      m.UY(I, n, k) += e.e12;
      m.LY(I, n + 1, k) += e.e21;
    }
  }
}

// Where a bracketing pair of nodes (t, t+1) and the local coordinate of an
// edge between them put the interpolation of a cross flux.
struct EdgePoint {
  int32_t t;  // lower bracketing node; the upper is t + 1
  double eta; // -1 at node t, +1 at node t + 1
};

// The lower (side 1) or upper (side 2) edge of node n along coordinates C of
// widths D: at the node itself on the grid's outer edges.
EdgePoint edgePoint(Array1D<const double> C, Array1D<const double> D, int32_t n, int32_t side,
                    int32_t last) {
  double pos = side == 2 ? C(n) + D(n) / 2 : C(n) - D(n) / 2;
  if (n == 1 && side == 1)
    pos = C(1);
  if (n == last && side == 2)
    pos = C(last);
  int32_t t = side == 2 ? n : n - 1;
  if (n == 1)
    t = 1;
  else if (n == last)
    t = last - 1;
  const double eta = (pos - (C(t) + C(t + 1)) / 2) / ((C(t + 1) - C(t)) / 2);
  return {t, eta};
}

} // namespace

void ADICOF(const FixedPoints &bc, int32_t NDISS, const TransportGrid &g, Array3D<const double> EMX,
            Array3D<const double> EMY, const SweepMatrices &m, Array3D<const double> T,
            Array1D<const double> RF, double DT, Array2D<const double> DXX,
            Array2D<const double> DYY, Array2D<const double> B) {
  for (const Array3D<double> *a : {&m.UX, &m.CX, &m.LX, &m.UY, &m.CY, &m.LY})
    for (int32_t k = 1; k <= NDISS; ++k)
      for (int32_t J = 1; J <= g.NUMROW; ++J)
        for (int32_t I = 1; I <= g.NUMCOL; ++I)
          (*a)(I, J, k) = 0;
  for (int32_t k = 1; k <= NDISS; ++k) {
    const double R = RF(k) / DT;
    buildRowMatrices(k, g, EMX, m, T, R, DXX, B);
    buildColumnMatrices(k, g, EMY, m, T, R, DYY, B);
  }
  for (int32_t p = 1; p <= bc.NBC; ++p) {
    if (bc.NBCODE(p) == 0)
      continue;
    const int32_t I = bc.NBCX(p), J = bc.NBCY(p), k = bc.NBCVAR(p);
    m.LX(I, J, k) = m.UX(I, J, k) = 0;
    m.CX(I, J, k) = 1;
    m.LY(I, J, k) = m.UY(I, J, k) = 0;
    m.CY(I, J, k) = 1;
  }
}

void RHSROW(int32_t J, Array1D<double> RHS, int32_t k, const TransportGrid &g,
            const FixedPoints &bc, int32_t KINET, Array1D<const double> Z, Array1D<const double> R,
            Array2D<const double> PX, Array1D<const double> RF, double DT, Array3D<const double> BF,
            Array3D<const double> CF, Array3D<const double> EMX) {
  const int32_t grp = retardationGroup(KINET, k);
  const double w = crossWidth(g.DY, J, g.NUMROW);
  for (int32_t i = 1; i <= g.NUMCOL; ++i)
    RHS(i) = Z(i) + R(i);
  for (int32_t i = 1; i < g.NUMCOL; ++i) {
    const double m11 = EMX(1, 1, i), m12 = EMX(1, 2, i), m21 = EMX(2, 1, i), m22 = EMX(2, 2, i);
    RHS(i) += w * (m11 * PX(i, J) + m12 * PX(i + 1, J));
    RHS(i + 1) += w * (m21 * PX(i, J) + m22 * PX(i + 1, J));
    RHS(i) += (m11 + m12) * w * RF(k) * BF(i, J, grp) * CF(i, J, k) / DT;
    RHS(i + 1) += (m21 + m22) * w * RF(k) * BF(i + 1, J, grp) * CF(i + 1, J, k) / DT;
  }
  for (int32_t p = 1; p <= bc.NBC; ++p)
    if (bc.NBCODE(p) != 0 && bc.NBCY(p) == J && bc.NBCVAR(p) == k)
      RHS(bc.NBCX(p)) = bc.CBC(p);
}

void RHSCOL(int32_t I, Array1D<double> RHS, int32_t k, const TransportGrid &g,
            const FixedPoints &bc, Array1D<const double> Z, Array1D<const double> R,
            Array2D<const double> STO, Array2D<const double> PY, Array3D<const double> EMY) {
  const double w = crossWidth(g.DX, I, g.NUMCOL);
  for (int32_t j = 1; j <= g.NUMROW; ++j)
    RHS(j) = Z(j) + R(j) + STO(I, j);
  for (int32_t j = 1; j < g.NUMROW; ++j) {
    RHS(j) += w * (EMY(1, 1, j) * PY(I, j) + EMY(1, 2, j) * PY(I, j + 1));
    RHS(j + 1) += w * (EMY(2, 1, j) * PY(I, j) + EMY(2, 2, j) * PY(I, j + 1));
  }
  for (int32_t p = 1; p <= bc.NBC; ++p)
    if (bc.NBCODE(p) != 0 && bc.NBCX(p) == I && bc.NBCVAR(p) == k)
      RHS(bc.NBCY(p)) = bc.CBC(p);
}

void alongStiffness(const TransportGrid &g, Array2D<const double> B, Array2D<const double> DXX,
                    Array2D<const double> DYY, Array2D<const double> C, Array2D<double> LX,
                    Array2D<double> LY) {
  for (int32_t J = 1; J <= g.NUMROW; ++J)
    for (int32_t I = 1; I <= g.NUMCOL; ++I)
      LX(I, J) = LY(I, J) = 0;
  for (int32_t J = 1; J <= g.NUMROW; ++J)
    for (int32_t n = 1; n < g.NUMCOL; ++n) {
      const double H = (g.DX(n) + g.DX(n + 1)) / 2;
      const double BD = (B(n, J) + B(n + 1, J)) / 2 * (DXX(n, J) + DXX(n + 1, J)) / 2;
      const double flux = BD * (C(n + 1, J) - C(n, J)) / H;
      LX(n, J) += flux;
      LX(n + 1, J) -= flux;
    }
  for (int32_t I = 1; I <= g.NUMCOL; ++I)
    for (int32_t n = 1; n < g.NUMROW; ++n) {
      const double H = (g.DY(n) + g.DY(n + 1)) / 2;
      const double BD = (B(I, n) + B(I, n + 1)) / 2 * (DYY(I, n) + DYY(I, n + 1)) / 2;
      const double flux = BD * (C(I, n + 1) - C(I, n)) / H;
      LY(I, n) += flux;
      LY(I, n + 1) -= flux;
    }
  // The share of the intervals: (H(n-1) + H(n)) / 2 inside, H / 2 at an edge.
  auto share = [](Array1D<const double> D, int32_t n, int32_t last) {
    const double below = n > 1 ? (D(n - 1) + D(n)) / 2 : 0,
                 above = n < last ? (D(n) + D(n + 1)) / 2 : 0;
    return (below + above) / 2;
  };
  for (int32_t J = 1; J <= g.NUMROW; ++J)
    for (int32_t I = 1; I <= g.NUMCOL; ++I) {
      LX(I, J) /= share(g.DX, I, g.NUMCOL);
      LY(I, J) /= share(g.DY, J, g.NUMROW);
    }
}

// The explicit half of the along-row and along-column dispersion is the one
// the sweeps take implicitly, the same three-node stiffness, applied to the
// foot concentrations at the node: the foot field already holds the old
// field as it stood at the foot, so the two halves make one Crank-Nicolson
// step along the characteristic. The element derivative of the nodal
// gradients, which the cross terms keep, would not do for the along terms:
// it spans five nodes, it is constant across a cell, so that a foot on a
// node line (every foot, where the flow follows a grid line) takes it half a
// cell to one side, and taken at the foot from the foot field it moves the
// old field back twice. That skewed a plume across the flow and kept its
// tails from converging with the grid.
void DISPFT(int32_t k, const TransportGrid &g, int32_t KINET, Array2D<double> PX,
            Array2D<double> PY, const CharacteristicFeet &feet, Array2D<const double> B,
            Array2D<const double> DXX, Array2D<const double> DYY, Array2D<const double> DXY,
            Array2D<const double> CF, Array2D<const double> GX, Array2D<const double> GY) {
  const int32_t grp = retardationGroup(KINET, k);
  std::vector<double> along(2 * static_cast<std::size_t>(g.NUMCOL) * g.NUMROW);
  const Array2D<double> LX(along.data(), g.NUMCOL, g.NUMROW),
      LY(along.data() + along.size() / 2, g.NUMCOL, g.NUMROW);
  alongStiffness(g, B, DXX, DYY, CF, LX, LY);
  std::array<double, 4> w{};
  const Array1D<double> W(w.data(), 4);
  auto sum = [&] { return w[0] + w[1] + w[2] + w[3]; };
  for (int32_t J = 1; J <= g.NUMROW; ++J)
    for (int32_t I = 1; I <= g.NUMCOL; ++I) {
      const int32_t IF = feet.column(I, J, grp), JF = feet.row(I, J, grp);
      const double x = feet.x(I, J, grp), y = feet.y(I, J, grp);
      const int32_t i1 = cellFirst(IF, g.NUMCOL, x, g.XC(IF), true);
      const int32_t j1 = cellFirst(JF, g.NUMROW, y, g.YC(JF), true);
      const std::array<int32_t, 2> ip{i1, i1 + 1}, jp{j1, j1 + 1};
      const Array1D<const int32_t> IP(ip.data(), 2), JP(jp.data(), 2);
      SHPFLX(IP, JP, x, y, W, g.XC, g.YC, B, DXY, 1, GX, GY, g.NUMCOL, g.NUMROW);
      const double crossX = sum();
      SHPFLX(IP, JP, x, y, W, g.XC, g.YC, B, DXY, 2, GX, GY, g.NUMCOL, g.NUMROW);
      const double crossY = sum();
      const double alongX = 0.5 * LX(I, J), alongY = LY(I, J);
      PX(I, J) = crossX + crossY + alongX + alongY;
      PY(I, J) = -0.5 * crossX - 0.5 * alongY;
    }
}

double XEDGEY(int32_t J, int32_t i, int32_t side, const TransportGrid &g, Array2D<const double> B,
              Array2D<const double> DXY, Array2D<const double> G) {
  const EdgePoint e = edgePoint(g.YC, g.DY, J, side, g.NUMROW);
  const int32_t t = e.t, r = e.t + 1;
  auto flux = [&](int32_t c, int32_t row) { return B(c, row) * DXY(c, row) * G(c, row); };
  return (1 - e.eta) / 4 * (flux(i, t) + flux(i + 1, t)) +
         (1 + e.eta) / 4 * (flux(i, r) + flux(i + 1, r));
}

double XEDGEX(int32_t I, int32_t j, int32_t side, const TransportGrid &g, Array2D<const double> B,
              Array2D<const double> DXY, Array2D<const double> G) {
  const EdgePoint e = edgePoint(g.XC, g.DX, I, side, g.NUMCOL);
  const int32_t t = e.t, r = e.t + 1;
  auto flux = [&](int32_t col, int32_t row) { return B(col, row) * DXY(col, row) * G(col, row); };
  return (1 - e.eta) / 4 * (flux(t, j) + flux(t, j + 1)) +
         (1 + e.eta) / 4 * (flux(r, j) + flux(r, j + 1));
}

void XDISPX(int32_t J, const TransportGrid &g, Array1D<double> R, Array2D<const double> B,
            Array2D<const double> DXY, Array2D<const double> GX) {
  for (int32_t i = 1; i <= g.NUMCOL; ++i)
    R(i) = 0;
  for (int32_t i = 1; i < g.NUMCOL; ++i) {
    const double H = (g.DX(i) + g.DX(i + 1)) / 2;
    const double t2 = XEDGEY(J, i, 2, g, B, DXY, GX), t1 = XEDGEY(J, i, 1, g, B, DXY, GX);
    R(i) += (t2 - t1) * H / 4;
    R(i + 1) += (t2 - t1) * H / 4;
  }
}

void XDISPY(int32_t I, const TransportGrid &g, Array2D<const double> B, Array2D<const double> DXY,
            Array2D<const double> GY, Array1D<double> R) {
  for (int32_t j = 1; j <= g.NUMROW; ++j)
    R(j) = 0;
  for (int32_t j = 1; j < g.NUMROW; ++j) {
    const double H = (g.DY(j) + g.DY(j + 1)) / 2;
    const double t2 = XEDGEX(I, j, 2, g, B, DXY, GY), t1 = XEDGEX(I, j, 1, g, B, DXY, GY);
    R(j) += (t2 - t1) * H / 4;
    R(j + 1) += (t2 - t1) * H / 4;
  }
}

void ZEROR(int32_t J, int32_t NUMCOL, Array1D<double> Z) {
  (void)J;
  for (int32_t i = 1; i <= NUMCOL; ++i)
    Z(i) = 0;
}

void ZEROC(int32_t I, int32_t NUMROW, Array1D<double> Z) {
  (void)I;
  for (int32_t j = 1; j <= NUMROW; ++j)
    Z(j) = 0;
}

namespace {

// Work vectors of one sweep line.
struct LineWork {
  explicit LineWork(int32_t n)
      : lower(n), centre(n), upper(n), rhs(n), solution(n), cross(n), sources(n) {}
  std::vector<double> lower, centre, upper, rhs, solution, cross, sources;
};

void sweepRows(DispersionStep &d, int32_t k, LineWork &w, const FixedPointGroups &byRow) {
  const TransportGrid &g = d.grid;
  DERIVX(1, k, g.NUMCOL, g.NUMROW, g.XC, d.CF1, d.CF2, d.GX, d.GX2, d.NDISS);
  DERIVX(2, k, g.NUMCOL, g.NUMROW, g.XC, d.CF1, d.CF2, d.GX, d.GX2, d.NDISS);
  DERIVY(2, k, d.NDISS, g.NUMCOL, g.NUMROW, g.YC, d.CF1, d.CF2, d.GY, d.GY2);
  DISPFT(k, g, d.KINET, d.PX, d.PY, d.feet, d.B, d.DXX, d.DYY, d.DXY, readOnly(d.CF2.slice(k)),
         readOnly(d.GX2.slice(k)), readOnly(d.GY2.slice(k)));
  const int32_t n = g.NUMCOL;
  for (int32_t J = 1; J <= g.NUMROW; ++J) {
    XDISPX(J, g, w.cross, d.B, d.DXY, readOnly(d.GX.slice(k)));
    ZEROR(J, n, w.sources);
    RHSROW(J, w.rhs, k, g, byRow.of(J), d.KINET, w.sources, w.cross, readOnly(d.PX), d.RF, d.DT,
           d.BF, d.CF1, d.EMX);
    for (int32_t I = 1; I <= n; ++I) {
      w.lower[I - 1] = d.m.LX(I, J, k);
      w.centre[I - 1] = d.m.CX(I, J, k);
      w.upper[I - 1] = d.m.UX(I, J, k);
    }
    TRIDX(1, n, w.lower, w.centre, w.upper, w.rhs, w.solution);
    // Row J of CF1 is read by no later row: the result can replace it.
    for (int32_t I = 1; I <= n; ++I)
      d.CF1(I, J, k) = w.solution[I - 1];
  }
}

void sweepColumns(DispersionStep &d, int32_t k, LineWork &w, const FixedPointGroups &byColumn) {
  const TransportGrid &g = d.grid;
  DERIVY(1, k, d.NDISS, g.NUMCOL, g.NUMROW, g.YC, d.CNEW, d.CF2, d.GY, d.GY2);
  CELLCO(k, g.NUMCOL, g.NUMROW, d.NDISS, g.DX, g.DY, d.B, d.RF, d.DT, d.CF1, d.EMY, d.STO);
  DERIVY(2, k, d.NDISS, g.NUMCOL, g.NUMROW, g.YC, d.CNEW, d.CF2, d.GY, d.GY2);
  DISPFT(k, g, d.KINET, d.PX, d.PY, d.feet, d.B, d.DXX, d.DYY, d.DXY, readOnly(d.CF2.slice(k)),
         readOnly(d.GX2.slice(k)), readOnly(d.GY2.slice(k)));
  const int32_t n = g.NUMROW;
  for (int32_t I = 1; I <= g.NUMCOL; ++I) {
    XDISPY(I, g, d.B, d.DXY, readOnly(d.GY.slice(k)), w.cross);
    ZEROC(I, n, w.sources);
    RHSCOL(I, w.rhs, k, g, byColumn.of(I), w.sources, w.cross, readOnly(d.STO), readOnly(d.PY),
           d.EMY);
    for (int32_t J = 1; J <= n; ++J) {
      w.lower[J - 1] = d.m.LY(I, J, k);
      w.centre[J - 1] = d.m.CY(I, J, k);
      w.upper[J - 1] = d.m.UY(I, J, k);
    }
    TRIDY(1, n, w.lower, w.centre, w.upper, w.rhs, w.solution);
    // GY and STO hold what column I's equations need of the old field.
    for (int32_t J = 1; J <= n; ++J)
      d.CNEW(I, J, k) = w.solution[J - 1];
  }
}

void copyField(Array3D<const double> from, Array3D<double> to, int32_t k, const TransportGrid &g) {
  for (int32_t J = 1; J <= g.NUMROW; ++J)
    for (int32_t I = 1; I <= g.NUMCOL; ++I)
      to(I, J, k) = from(I, J, k);
}

} // namespace

void dispersionStep(DispersionStep &d) {
  const TransportGrid &g = d.grid;
  LineWork rows(g.NUMCOL), columns(g.NUMROW);
  // Each line's right-hand side reads only the points on that line.
  const FixedPoints &bc = d.bc;
  const FixedPointGroups byRow(bc, g.NUMROW, [&](int32_t n) { return bc.NBCY(n); });
  const FixedPointGroups byColumn(bc, g.NUMCOL, [&](int32_t n) { return bc.NBCX(n); });
  for (int32_t k = 1; k <= d.NDISS; ++k)
    sweepRows(d, k, rows, byRow);
  for (int32_t k = 1; k <= d.NDISS; ++k)
    copyField(d.CF1, d.CNEW, k, g);
  for (int32_t k = 1; k <= d.NDISS; ++k)
    sweepColumns(d, k, columns, byColumn);
}

} // namespace models
