// BIOKIN: the biodegradation step of one grid node in the BTEX options:
// instantaneous reaction with oxygen (KINET 1), instantaneous reaction with
// O2, NO3, iron(III), SO4 and methanogenesis in turn (KINET 2), or Monod
// kinetics with sequential inhibition and rate-limited sorption of BTEX,
// integrated adaptively (KINET 3; the steps of ReactionsIntegrator.h).
#pragma once

#include "app/models/ModelConventions.h"
#include "app/models/ReactionsCell.h"
#include "app/models/ReactionsIntegrator.h"
#include "app/models/TransportArrays.h"

#include <array>
#include <cstdint>

namespace models {

// Reaction modes of BIOKIN.
inline constexpr int32_t kKinetInstantO2 = 1;
inline constexpr int32_t kKinetInstantSequence = 2;
inline constexpr int32_t kKinetMonod = 3;

// Dissolved species: BTEX, then the acceptors and products.
inline constexpr int32_t kSpBtex = 1, kSpO2 = 2, kSpNO3 = 3, kSpFe2 = 4, kSpSO4 = 5, kSpCH4 = 6;
inline constexpr int32_t kBtexSpecies = 6;

// Mass of acceptor used or product made per unit mass of BTEX, in reaction
// order: O2, NO3, iron(II), SO4, CH4.
inline constexpr std::array<double, 5> kBtexRatio{3.14, 4.9, 21.8, 4.7, 0.78};

// The 36 arguments of BIOKIN in their order.
struct BiokinArgs {
  int32_t I = 0; // the node (column, row)
  int32_t J = 0;
  double t = 0;       // time at the end of the step
  double h = 0;       // in/out: the node's trial step, kept per node by the caller
  int32_t NVAR = 0;   // NDISS + NK
  int32_t NBCMAX = 0; // declared sizes
  int32_t NSORB = 0;
  int32_t NK = 1; // sorption-site classes
  int32_t NUMCOL = 0;
  int32_t NUMROW = 0;
  int32_t NDISS = 0; // 2 for KINET 1, 6 otherwise
  int32_t NCON = 0;
  double F = 1;                 // fraction of the sorption sites at equilibrium (KINET 3)
  double ALPHA = 0;             // mass-transfer rate of the single class (NK = 1)
  double RHOB = 0;              // bulk density
  double POR = 0;               // porosity
  Array2D<const double> RINFIL; // (NUMCOL, NUMROW) infiltration rate per cell
  Array2D<const double> B;      // (NUMCOL, NUMROW) saturated thickness per cell
  Array1D<const double> KD;     // (NCON) distribution coefficients; KD(1) is BTEX's
  Array3D<double> CNEW;         // in/out (NUMCOL, NUMROW, NDISS) dissolved
  Array3D<const double> CINF;   // (NUMCOL, NUMROW, NDISS) infiltrating water
  Array3D<double> SORB;         // in/out (NUMCOL, NUMROW, NSORB) sorbed BTEX, field l = class l
  double DT = 0;
  double eps = 1e-4;             // relative accuracy
  int32_t NBC = 0;               // fixed-concentration points in use
  Array1D<const int32_t> NBCX;   // (NBCMAX) column of each point
  Array1D<const int32_t> NBCY;   // (NBCMAX) row
  Array1D<const int32_t> NBCVAR; // (NBCMAX) species
  Array1D<const double> CBC;     // (NBCMAX) concentration
  Array1D<const double> alpha;   // (NK) rate of each class (NK > 1)
  int32_t KINET = kKinetInstantO2;
  Array1D<const double> REAC;  // (5) rate constants KO2, KNO3, KFE3, KSO4, KCH4
  Array1D<const double> HSAT;  // (5) half-saturation constants
  Array1D<const double> INHIB; // (5) inhibition constants
  double FE2MAX = 0;           // largest iron(II) concentration
  double CH4MAX = 0;           // largest methane concentration
};

// What BIODRV reads of the node being integrated (KINET 3).
struct BtexNode {
  static constexpr bool kClampAtZero = true;

  SorptionClasses classes;
  double F = 1, KD = 0;
  double q = 0;   // dilution rate RINFIL / (B * POR)
  double Req = 1; // 1 + F * RHOB * KD / POR
  double FE2MAX = 0, CH4MAX = 0;
  std::array<double, 5> REAC{}, HSAT{}, INHIB{};
  std::array<double, kBtexSpecies> Cin{};
  FixedSpecies<kBtexSpecies> fixed;

  void derivs(double x, Array1D<const double> y, Array1D<double> dydx) const;
};

// Reacts node (I, J) over the step ending at t by the scheme KINET selects
// and writes it back into CNEW and SORB.
void BIOKIN(BiokinArgs &a);

// BTEX y(1) with one acceptor y(2) at the mass ratio `ratio`, BTEX retarded
// by R: whichever runs out first is used up and the other reduced by the
// matching amount. NVAR is the declared size of y (at least 2).
void INSTRX(Array1D<double> y, int32_t NVAR, double R, double ratio);

// BTEX y(1) with O2 y(2), NO3 y(3), iron(III) (making iron(II) y(4) up to
// FE2MAX), SO4 y(5) and methanogenesis (making CH4 y(6) up to CH4MAX) in
// turn until the BTEX is used up. RATIO holds the five mass ratios in that
// order (kBtexRatio).
void INSTEA(Array1D<double> y, double CH4MAX, double FE2MAX, int32_t NVAR, double R,
            Array1D<const double> RATIO);

// dy/dx of the node's 6 + NK variables: the six dissolved species, then the
// sorbed BTEX of each class.
void BIODRV(const BtexNode &node, double x, Array1D<const double> y, Array1D<double> dydx);

// The integration steps for BTEX; intermediate states are clamped at 0.
bool INTEGB(const BtexNode &node, Array1D<double> ystart, int32_t NVAR, double x1, double x2,
            double eps, double &h1, double hmin);
bool RKADPB(const BtexNode &node, Array1D<double> y, Array1D<double> dydx, int32_t n, double &x,
            double htry, double eps, Array1D<const double> yscal, double &hdid, double &hnext,
            RkScratch &work);
void RK4STB(const BtexNode &node, Array1D<const double> y, Array1D<const double> dydx, int32_t n,
            double x, double h, Array1D<double> yout, RkScratch &work);

// max(b - a, 0): what is left below the cap b when a is reached.
double POSDIF(double a, double b);
double POSDF2(double a, double b);

} // namespace models
