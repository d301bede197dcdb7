// The single-constituent reaction step of the transport solver: first-order
// decay in solution and on both sorbed phases, first-order exchange between
// the solution and each rate-limited sorption class, and dilution by
// infiltrating water. The other modes integrate their reactions per cell.
#pragma once

#include "app/models/ModelConventions.h"
#include "app/models/TransportArrays.h"

#include <cstdint>
#include <vector>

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

// Decay and exchange of one cell are linear with constant coefficients:
// for y = (C, S(1) .. S(NK)),
//   RF dC/dt   = -(LAML + (RF - 1) LAMS1) C - sum_l k(l) ((1 - F) KD C - S(l))
//   dS(l)/dt   = r(l) ((1 - F) KD C - S(l)) - LAMS2 S(l)
// with k(l) = r(l) RHOB / (NK POR). The step is y <- exp(A DT) y, exact for
// any r DT: the mass POR RF C + RHOB mean(S) only changes by decay, nothing
// turns negative, and fast classes end the step in equilibrium with the
// solution. The matrix exp(A DT), (NK + 1)^2 values by columns, is the same
// for every cell and step.
std::vector<double> exchangePropagator(const SingleSpeciesRates &p);

// The reaction step of every active cell after transport: C and the sorbed
// classes SORB advance by the propagator P, then C relaxes towards the
// infiltrating water's CINF at the rate RINFIL / (B POR RF), exactly over DT.
void updateSingleSpecies(const SingleSpeciesRates &p, const std::vector<double> &P, int32_t NUMCOL,
                         int32_t NUMROW, Array2D<const int32_t> INACT, Array2D<const double> RINFIL,
                         Array2D<const double> B, Array2D<const double> CINF, Array3D<double> SORB,
                         Array2D<double> C);

} // namespace models
