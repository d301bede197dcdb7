// RATKIN: the reaction step of one grid node in the decay-chain option (PCE,
// TCE, DCE, VC): equilibrium and rate-limited sorption, first-order decay in
// water and on soil with parent-to-daughter yields, dilution by infiltrating
// water and fixed-concentration nodes, integrated adaptively over one time
// step (INTEGR, RKADPT, RK4STP from ReactionsIntegrator.h, RATDRV).
#pragma once

#include "app/models/ModelConventions.h"
#include "app/models/ReactionsCell.h"
#include "app/models/ReactionsIntegrator.h"
#include "app/models/TransportArrays.h"

#include <array>
#include <cstdint>

namespace models {

inline constexpr int32_t kChainSpecies = 4;
// Mass of daughter made per unit mass of parent decayed: PCE to TCE, TCE to
// DCE, DCE to VC.
inline constexpr std::array<double, 3> kChainYield{0.792, 0.738, 0.644};

// The 33 arguments of RATKIN in their order.
struct RatkinArgs {
  int32_t I = 0; // the node (column, row)
  int32_t J = 0;
  double t = 0;       // time at the end of the step
  double h = 0;       // in/out: the node's trial step, kept per node by the caller
  int32_t NVAR = 0;   // 4 + 4 * NK
  int32_t NBCMAX = 0; // declared sizes
  int32_t NSORB = 0;
  int32_t NK = 1; // sorption-site classes, 1 .. 20
  int32_t NUMCOL = 0;
  int32_t NUMROW = 0;
  int32_t NDISS = 0;
  int32_t NCON = 0;
  double F = 1;                 // fraction of the sorption sites at equilibrium
  double ALPHA = 0;             // mass-transfer rate of the single class (NK = 1)
  double RHOB = 0;              // bulk density
  double POR = 0;               // porosity
  Array2D<const double> RINFIL; // (NUMCOL, NUMROW) infiltration rate per cell
  Array2D<const double> B;      // (NUMCOL, NUMROW) saturated thickness per cell
  Array1D<const double> KD;     // (NCON) distribution coefficients
  Array1D<const double> LAML;   // (NCON) decay rate in water
  Array1D<const double> LAMS1;  // (NCON) decay rate on the equilibrium sites
  Array1D<const double> LAMS2;  // (NCON) decay rate on the rate-limited sites
  Array3D<double> CNEW;         // in/out (NUMCOL, NUMROW, NDISS) dissolved
  Array3D<const double> CINF;   // (NUMCOL, NUMROW, NDISS) infiltrating water
  Array3D<double> SORB;         // in/out (NUMCOL, NUMROW, NSORB) rate-limited sorbed;
                                // field (m - 1) * NK + l is species m, class l
  double DT = 0;
  double eps = 1e-4;             // relative accuracy
  int32_t NBC = 0;               // fixed-concentration points in use
  Array1D<const int32_t> NBCX;   // (NBCMAX) column of each point
  Array1D<const int32_t> NBCY;   // (NBCMAX) row
  Array1D<const int32_t> NBCVAR; // (NBCMAX) species
  Array1D<const double> CBC;     // (NBCMAX) concentration
  Array1D<const double> alpha;   // (NK) rate of each class (NK > 1)
};

// What RATDRV reads of the node being integrated: the gathered parameters
// and the fixed-concentration values that apply at the node.
struct ChainNode {
  static constexpr bool kClampAtZero = false;

  SorptionClasses classes;
  double F = 1;
  double q = 0; // dilution rate RINFIL / (B * POR)
  std::array<double, kChainSpecies> KD{}, LAML{}, LAMS1{}, LAMS2{};
  std::array<double, kChainSpecies> R{};   // 1 + F * RHOB * KD / POR
  std::array<double, kChainSpecies> Cin{}; // concentration of the infiltrating water
  FixedSpecies<kChainSpecies> fixed;

  void derivs(double x, Array1D<const double> y, Array1D<double> dydx) const;
};

// Integrates the node (I, J) from t - DT to t and writes it back into CNEW
// and SORB; h becomes the node's next trial step. A node that needs more
// than kReactionMaxSteps steps keeps its values.
void RATKIN(RatkinArgs &a);

// dy/dx of the node's 4 + 4 NK variables: y(1..4) dissolved, then
// y(4 + (m - 1) * NK + l) sorbed species m on class l.
void RATDRV(const ChainNode &node, double x, Array1D<const double> y, Array1D<double> dydx);

// The integration steps for the chain (see ReactionsIntegrator.h).
bool INTEGR(const ChainNode &node, Array1D<double> ystart, int32_t NVAR, double x1, double x2,
            double eps, double &h1, double hmin);
bool RKADPT(const ChainNode &node, Array1D<double> y, Array1D<double> dydx, int32_t n, double &x,
            double htry, double eps, Array1D<const double> yscal, double &hdid, double &hnext,
            RkScratch &work);
void RK4STP(const ChainNode &node, Array1D<const double> y, Array1D<const double> dydx, int32_t n,
            double x, double h, Array1D<double> yout, RkScratch &work);

} // namespace models
