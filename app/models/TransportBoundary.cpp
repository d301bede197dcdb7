// Fixed-concentration points, velocity preparation, well mixing, mass
// balance and monitor points.
#include "app/models/TransportBoundary.h"

#include "app/models/ElementWeights.h"

#include <array>
#include <cmath>

namespace models {

// Looks for the point only among the first `searched` entries; one found there keeps its old
// concentration and conc is dropped. True means the point is present or was added, false that the
// list is full and nothing was written.
bool appendFixedPoint(FixedPointRoom &bc, int32_t searched, int32_t I, int32_t J, double conc,
                      int32_t k) {
  for (int32_t n = 1; n <= searched; ++n)
    if (bc.NBCX(n) == I && bc.NBCY(n) == J && bc.NBCVAR(n) == k)
      return true;
  if (bc.NBC >= bc.NBCMAX)
    return false;
  ++bc.NBC;
  bc.NBCX(bc.NBC) = I;
  bc.NBCY(bc.NBC) = J;
  bc.CBC(bc.NBC) = conc;
  bc.NBCODE(bc.NBC) = 1;
  bc.NBCVAR(bc.NBC) = k;
  return true;
}

// Every injecting well takes one entry per species, so 3 wells with NDISS = 4 need up to 12
// places. When room runs out, the entries already added stay in the list.
bool addInjectionWellPoints(FixedPointRoom &bc, int32_t NWELL, Array1D<const int32_t> IW,
                            Array1D<const int32_t> JW, Array1D<const double> QW, int32_t NDISS,
                            Array1D<const double> CINJ) {
  // Taken before the loop, so the search covers older points only. Two injecting wells in one cell
  // both add entries, with the same CINJ values.
  const int32_t searched = bc.NBC;
  for (int32_t w = 1; w <= NWELL; ++w) {
    if (!(QW(w) > 0))
      continue;
    for (int32_t k = 1; k <= NDISS; ++k)
      if (!appendFixedPoint(bc, searched, IW(w), JW(w), CINJ(k), k))
        return false;
  }
  return true;
}

double prepareVelocities(const TransportGrid &g, double VMIN, Array2D<double> VXCOR,
                         Array2D<const double> VYCOR, Array2D<double> VX, Array2D<double> VY,
                         Array2D<const double> B, int32_t NWELL, Array1D<const int32_t> IW,
                         Array1D<const int32_t> JW, Array1D<const double> QW) {
  // Corners number one more than cells in each direction. This pass must come before the
  // averaging, which reads the changed VXCOR; VYCOR is left as it is.
  for (int32_t j = 1; j <= g.NUMROW + 1; ++j)
    for (int32_t i = 1; i <= g.NUMCOL + 1; ++i)
      if (std::sqrt(VXCOR(i, j) * VXCOR(i, j) + VYCOR(i, j) * VYCOR(i, j)) <= VMIN)
        VXCOR(i, j) = VMIN;
  double speeds = 0;
  for (int32_t J = 1; J <= g.NUMROW; ++J)
    for (int32_t I = 1; I <= g.NUMCOL; ++I) {
      VX(I, J) = (VXCOR(I, J) + VXCOR(I + 1, J) + VXCOR(I, J + 1) + VXCOR(I + 1, J + 1)) / 4;
      VY(I, J) = (VYCOR(I, J) + VYCOR(I + 1, J) + VYCOR(I, J + 1) + VYCOR(I + 1, J + 1)) / 4;
      double speed = std::sqrt(VX(I, J) * VX(I, J) + VY(I, J) * VY(I, J));
      // The corner pass does not make this test needless: corner values of opposite sign can
      // cancel, as 1, -1, 1, -1 average to 0. The speed is computed again so that the mean
      // includes the replaced value.
      if (speed <= VMIN) {
        VX(I, J) = VMIN;
        speed = std::sqrt(VX(I, J) * VX(I, J) + VY(I, J) * VY(I, J));
      }
      speeds += speed;
    }
  // The wells are written after this, so their velocities do not enter the mean. The cast makes
  // the cell count a double product, which cannot overflow an int32_t.
  const double mean = speeds / (static_cast<double>(g.NUMCOL) * g.NUMROW);
  for (int32_t w = 1; w <= NWELL; ++w) {
    const int32_t i = IW(w), j = JW(w);
    // The well's flow spread over the four side faces of its cell, without regard to sign. For QW
    // = -80, DX = DY = 10 and B = 2 both components become 80 / (2 * 20 * 2) = 1.
    VX(i, j) = VY(i, j) = std::abs(QW(w)) / (2 * (g.DX(i) + g.DY(j)) * B(i, j));
  }
  return mean;
}

// Inflow means a velocity pointing into the grid: positive at the first column or row, negative at
// the last. A speed of exactly tol does not count. As with the wells, entries added before a false
// return remain.
bool addInflowEdgePoints(FixedPointRoom &bc, const TransportGrid &g, Array2D<const double> VX,
                         Array2D<const double> VY, double tol, int32_t NDISS,
                         Array1D<const double> CBOUND) {
  // A corner cell with inflow through both of its edges is added twice, since the search stops at
  // the older points; both entries carry the same CBOUND values.
  const int32_t searched = bc.NBC;
  auto add = [&](int32_t I, int32_t J) {
    for (int32_t k = 1; k <= NDISS; ++k)
      if (!appendFixedPoint(bc, searched, I, J, CBOUND(k), k))
        return false;
    return true;
  };
  for (int32_t J = 1; J <= g.NUMROW; ++J)
    if (VX(1, J) > tol && !add(1, J))
      return false;
  for (int32_t J = 1; J <= g.NUMROW; ++J)
    if (VX(g.NUMCOL, J) < -tol && !add(g.NUMCOL, J))
      return false;
  for (int32_t I = 1; I <= g.NUMCOL; ++I)
    if (VY(I, 1) > tol && !add(I, 1))
      return false;
  for (int32_t I = 1; I <= g.NUMCOL; ++I)
    if (VY(I, g.NUMROW) < -tol && !add(I, g.NUMROW))
      return false;
  return true;
}

// Entries are applied in list order, so where two name the same cell and species the later one
// decides.
void imposeFixedConcentrations(const FixedPoints &bc, Array3D<double> C) {
  for (int32_t n = 1; n <= bc.NBC; ++n)
    C(bc.NBCX(n), bc.NBCY(n), bc.NBCVAR(n)) = bc.CBC(n);
}

// Sets each extraction well's cell to the mean concentration of the net inflow through the 5 x 5
// ring of cells around it. C changes in place, so a later well whose ring crosses an earlier
// well's cell reads the mixed value.
void mixExtractionWells(const TransportGrid &g, int32_t NWELL, Array1D<const int32_t> IW,
                        Array1D<const int32_t> JW, Array1D<const double> QW, int32_t NDISS,
                        Array2D<const double> B, Array2D<const double> VX, Array2D<const double> VY,
                        Array3D<double> C, Array3D<double> CWELL, int32_t level,
                        History2D<double> *WMASS, double DT) {
  for (int32_t k = 1; k <= NDISS; ++k)
    for (int32_t w = 1; w <= NWELL; ++w) {
      if (!(QW(w) < 0))
        continue;
      const int32_t i = IW(w), j = JW(w);
      // The ring must lie wholly inside the grid. A well nearer the edge is passed over, and its
      // C, CWELL and WMASS entries keep what they held.
      if (i - 2 < 1 || i + 2 > g.NUMCOL || j - 2 < 1 || j + 2 > g.NUMROW)
        continue;
      // Water and mass entering through the ring: the y fluxes of its bottom
      // and top rows, the x fluxes of its left and right columns; a corner
      // cell gives half of each.
      double Q = 0, M = 0;
      for (int32_t x = i - 2; x <= i + 2; ++x) {
        // With DX = 10 the row's widths add up to 5 + 10 + 10 + 10 + 5 = 40, the distance between
        // the centres of the corner cells.
        const double wt = (x == i - 2 || x == i + 2) ? 0.5 : 1.0;
        const double in = B(x, j - 2) * VY(x, j - 2) * g.DX(x) * wt;
        const double out = B(x, j + 2) * VY(x, j + 2) * g.DX(x) * wt;
        Q += in - out;
        M += in * C(x, j - 2, k) - out * C(x, j + 2, k);
      }
      for (int32_t y = j - 2; y <= j + 2; ++y) {
        const double wt = (y == j - 2 || y == j + 2) ? 0.5 : 1.0;
        const double in = B(i - 2, y) * VX(i - 2, y) * g.DY(y) * wt;
        const double out = B(i + 2, y) * VX(i + 2, y) * g.DY(y) * wt;
        Q += in - out;
        M += in * C(i - 2, y, k) - out * C(i + 2, y, k);
      }
      // A net inflow of Q = 8 carrying M = 24 gives a concentration of 3. With no net flow the
      // cell keeps its value, which is still recorded in CWELL.
      if (Q != 0)
        C(i, j, k) = M / Q;
      CWELL(level, w, k) = C(i, j, k);
      // Adds to what this level already holds, so the sum runs over the wells; the starting value
      // is the caller's.
      if (WMASS)
        (*WMASS)(level, k) += DT * M;
    }
}

// The sorbed mass is an average over the classes. With NK = 2, C * KD * F = 4 and SORB values of 6
// and 2, the terms are (4 + 6) / 2 + (4 + 2) / 2 = 8: the equilibrium part once plus the mean of
// the classes.
void computeMasses(const TransportGrid &g, int32_t NDISS, int32_t NCON, int32_t NK,
                   Array2D<const double> B, double POR, double RHOB, double F,
                   Array1D<const double> KD, Array3D<const double> C, Array3D<const double> SORB,
                   History2D<double> DMASS, History2D<double> SMASS, int32_t level) {
  // Both masses are cleared for all NDISS species, while the sorbed loop fills only 1..NCON;
  // species beyond NCON report a sorbed mass of 0.
  for (int32_t k = 1; k <= NDISS; ++k)
    DMASS(level, k) = SMASS(level, k) = 0;
  for (int32_t J = 1; J <= g.NUMROW; ++J)
    for (int32_t I = 1; I <= g.NUMCOL; ++I) {
      const double V = B(I, J) * crossWidth(g.DX, I, g.NUMCOL) * crossWidth(g.DY, J, g.NUMROW);
      for (int32_t k = 1; k <= NDISS; ++k)
        DMASS(level, k) += C(I, J, k) * POR * V;
      // SORB already holds the rate-limited sites' share of the soil: at
      // equilibrium it is (1 - F) KD C.
      for (int32_t k = 1; k <= NCON; ++k)
        for (int32_t l = 1; l <= NK; ++l)
          SMASS(level, k) +=
              (C(I, J, k) * KD(k) * F + SORB(I, J, (k - 1) * NK + l)) / NK * RHOB * V;
    }
}

namespace {

// The node whose span holds pos: spans reach halfway to the neighbours and
// stop at the first and last node; beyond those, the nearest edge node.
int32_t nodeOf(Array1D<const double> C, Array1D<const double> D, int32_t last, double pos) {
  // Both ends of a span count, so a position on a shared bound goes to the lower node. With nodes
  // at 5, 15 and 25 and widths of 10, position 10 gives node 1.
  for (int32_t n = 1; n <= last; ++n) {
    const double low = n == 1 ? C(1) : C(n) - D(n) / 2;
    const double high = n == last ? C(last) : C(n) + D(n) / 2;
    if (low <= pos && pos <= high)
      return n;
  }
  return pos > C(last) ? last : 1;
}

} // namespace

void monitorConcentrations(const TransportGrid &g, int32_t NMON, Array1D<const double> XMON,
                           Array1D<const double> YMON, int32_t NDISS, Array3D<const double> C,
                           Array3D<double> CMON, int32_t level) {
  for (int32_t m = 1; m <= NMON; ++m) {
    const int32_t I = nodeOf(g.XC, g.DX, g.NUMCOL, XMON(m));
    const int32_t J = nodeOf(g.YC, g.DY, g.NUMROW, YMON(m));
    const int32_t c = patchFirst(I, g.NUMCOL), r = patchFirst(J, g.NUMROW);
    const std::array<int32_t, 3> ic{c, c + 1, c + 2}, jr{r, r + 1, r + 2};
    std::array<double, 9> w{};
    std::array<int32_t, 9> in{}, jn{};
    QUADWGT(Array1D<const int32_t>(ic.data(), 3), Array1D<const int32_t>(jr.data(), 3), XMON(m),
            YMON(m), Array1D<double>(w.data(), 9), Array1D<int32_t>(in.data(), 9),
            Array1D<int32_t>(jn.data(), 9), g.NUMCOL, g.NUMROW, g.XC, g.YC);
    // The weights depend on the position alone, so one QUADWGT call serves every species.
    for (int32_t k = 1; k <= NDISS; ++k) {
      double sum = 0;
      for (int n = 0; n < 9; ++n)
        sum += w[n] * C(in[n], jn[n], k);
      CMON(level, m, k) = sum;
    }
  }
}

} // namespace models
