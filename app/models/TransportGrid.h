// What the transport solver's routines share: the node grid, the list of
// fixed-concentration points, which retardation group a species is tracked
// with, and which three nodes (a quadratic patch) or two nodes (a bilinear
// cell) serve a point near a given node, always inside the grid.
#pragma once

#include "app/models/ModelConventions.h"

#include <algorithm>
#include <cstdint>

namespace models {

// The node grid: nodes at the cell centres XC, YC of cells DX wide and DY
// high.
struct TransportGrid {
  int32_t NUMCOL = 0;
  int32_t NUMROW = 0;
  Array1D<const double> XC;
  Array1D<const double> YC;
  Array1D<const double> DX;
  Array1D<const double> DY;
};

// The fixed-concentration points: NBC in use of room for NBCMAX; point n
// holds species NBCVAR(n) of node (NBCX(n), NBCY(n)) at CBC(n) when its code
// NBCODE(n) is nonzero.
struct FixedPoints {
  int32_t NBC = 0;
  Array1D<const int32_t> NBCX;
  Array1D<const int32_t> NBCY;
  Array1D<const double> CBC;
  Array1D<const int32_t> NBCODE;
  Array1D<const int32_t> NBCVAR;
  int32_t NBCMAX = 0;
};

// The width a node's equation stands for across the sweep direction: the
// cell's, halved for the first and last node.
inline double crossWidth(Array1D<const double> D, int32_t n, int32_t last) {
  return (n == 1 || n == last) ? D(n) / 2 : D(n);
}

// Species k is tracked with group k in the decay-chain and single-species
// modes (KINET 4, 5); in the BTEX modes group 1 is BTEX and group 2 every
// electron acceptor.
inline int32_t retardationGroup(int32_t KINET, int32_t k) {
  return (KINET == 4 || KINET == 5) ? k : std::min(k, 2);
}

// First of the three patch nodes around node n of `last`.
inline int32_t patchFirst(int32_t n, int32_t last) {
  if (n > 1 && n < last)
    return n - 1;
  return n == 1 ? 1 : last - 2;
}

// First of the two cell nodes around node n of `last` that bracket a point
// at `pos` (node n at `centre`); `onNodeGoesUp` picks the upper cell for a
// point exactly on an interior node.
inline int32_t cellFirst(int32_t n, int32_t last, double pos, double centre, bool onNodeGoesUp) {
  if (n > 1 && n < last)
    return (pos > centre || (onNodeGoesUp && pos == centre)) ? n : n - 1;
  return n == 1 ? 1 : last - 1;
}

} // namespace models
