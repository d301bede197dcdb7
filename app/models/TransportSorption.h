// The single-constituent reaction step of the transport solver: first-order
// decay in solution and on both sorbed phases, first-order exchange between
// the solution and each rate-limited sorption class, and dilution by
// infiltrating water. The other modes integrate their reactions per cell.
#pragma once

#include "app/models/ModelConventions.h"
#include "app/models/TransportArrays.h"

#include <cstdint>

namespace models {

// The constants of species 1 and of zone 1 that every update reads.
struct SingleSpeciesRates {
  int32_t NK = 1;          // sorption classes
  Array1D<const double> r; // class rates (NK)
  double RMEAN = 0;        // their mean
  double F = 1;            // equilibrium fraction of the sorption
  double RHOB = 0;
  double POR = 1;
  double KD = 0;
  double LAML = 0;  // decay in solution
  double LAMS1 = 0; // decay on the equilibrium sites
  double LAMS2 = 0; // decay on the rate-limited sites
  double RF = 1;    // 1 + F RHOB KD / POR
  double DT = 1;
};

// Half a step of the sorbed classes against the concentration C, for every
// cell: to(l) = (from(l) + a(l) C) / b(l), a(l) = (1 - F) r(l) KD DT/2,
// b(l) = 1 + (LAMS2 + r(l)) DT/2. `from` and `to` may be the same field.
void sorbedHalfStep(const SingleSpeciesRates &p, int32_t NUMCOL, int32_t NUMROW,
                    Array2D<const double> C, Array3D<const double> from, Array3D<double> to);

// The Crank-Nicolson step of the dissolved concentration C of every active
// cell with the sorbed classes SORB held fixed.
void updateDissolved(const SingleSpeciesRates &p, int32_t NUMCOL, int32_t NUMROW,
                     Array2D<const int32_t> INACT, Array2D<const double> RINFIL,
                     Array2D<const double> B, Array2D<const double> CINF,
                     Array3D<const double> SORB, Array2D<double> C);

// A whole implicit step of the sorbed classes of every active cell against
// the updated C (the mode without dispersion, which has no half steps).
void sorbedFullStep(const SingleSpeciesRates &p, int32_t NUMCOL, int32_t NUMROW,
                    Array2D<const int32_t> INACT, Array2D<const double> C, Array3D<double> SORB);

} // namespace models
