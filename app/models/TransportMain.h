// RATETRANSPORT, the two-dimensional transport model: dissolved species move
// through the steady flow field by the method of characteristics, disperse
// by alternating-direction sweeps, react per cell and mix into extraction
// wells; it keeps the mass balance, the well and monitor histories, and hands
// concentration fields to the field callback and to RATECONC.DAT.
#pragma once

#include "app/models/ModelCallbacks.h"
#include "app/models/ModelConventions.h"
#include "app/models/TransportArrays.h"

#include <cstdint>

namespace models {

// Values of IERR: why a run was refused before its first field.
inline constexpr int32_t kTransportOk = 0;
inline constexpr int32_t kTransportErrThickness = 1; // a cell's saturated thickness <= 0
inline constexpr int32_t kTransportErrHistory = 2;   // a history array cannot hold NTSTEP steps
inline constexpr int32_t kTransportErrRates = 3;     // the class rates were refused
inline constexpr int32_t kTransportErrPointRoom = 4; // NBCMAX too small for the added points
inline constexpr int32_t kTransportErrNoMemory = 5;  // the work arrays could not be allocated
// A time level gave a concentration, velocity or mass that is no number the
// result files can hold (isWritableResult); the run stops before that
// level is written.
inline constexpr int32_t kTransportErrNotANumber = 6;

// Progress kind of every line the solver sends (append a log line).
inline constexpr int kTransportProgressKind = 2;
// Field callback kinds.
inline constexpr int kFieldOpen = 0;
inline constexpr int kFieldOpenWithInitial = 1;
inline constexpr int kFieldStep = 2;
inline constexpr int kFieldClose = 3;

// The 74 arguments of RATETRANSPORT in their order, then the error word.
// Field arrays are (NUMCOL, NUMROW[, species]) indexed (column, row); the
// histories are flat arrays laid out (0:NTSTEP, item[, species]), time level
// fastest, and their sizes must hold NTSTEP + 1 levels.
struct RateTransportArgs {
  int32_t ISTOP = 0;        // > 0 ends the run after the current step; read every step
  int32_t IADV = 1;         // 1: concentrations from the feet of the characteristics
  int32_t ITRACK = 0;       // tracking mode handed to TRACKP
  int32_t IDISP = 0;        // 1: dispersion sweeps
  int32_t KINET = 5;        // reaction mode: 1..3 BTEX, 4 decay chain, 5 single constituent
  int32_t NK = 1;           // rate-limited sorption classes
  int32_t NDISS = 1;        // dissolved species
  int32_t NCON = 1;         // sorbing constituents (the first NCON species)
  int32_t NSORB = 1;        // NCON * NK sorbed fields
  int32_t NBCMAX = 0;       // room of the fixed-point lists
  int32_t NRCLS = 1;        // retardation groups
  Array1D<double> CWELL;    // out (0:NTSTEP, NWELL, NDISS) extraction-well effluent
  Array1D<double> DMASS;    // out (0:NTSTEP, NDISS) mass in solution
  Array1D<double> SMASS;    // out (0:NTSTEP, NDISS) mass on the soil (first NCON)
  Array1D<double> WMASS;    // out (0:NTSTEP, NDISS) mass removed by wells, cumulative
  double F = 1;             // equilibrium fraction of the sorption
  double ALPHA = 0;         // mass-transfer rate of the single class
  double RHOB = 0;          // bulk density
  double POR = 1;           // porosity
  Array1D<const double> KD; // (NCON) distribution coefficients
  double RATE1 = 0;         // rate of class 1
  double MEDIAN = 0;        // median and log standard deviation of the class rates (NK > 1)
  double SLOG = 0;
  Array1D<const double> LAML;  // (NCON) decay in solution
  Array1D<const double> LAMS1; // (NCON) decay on the equilibrium sites
  Array1D<const double> LAMS2; // (NCON) decay on the rate-limited sites
  Array1D<const double> REAC;  // (5) acceptor rates (KINET 3)
  Array1D<const double> HSAT;  // (5) half-saturation constants
  Array1D<const double> INHIB; // (5) inhibition constants
  double FE2MAX = 0;
  double CH4MAX = 0;
  Array1D<const double> AT;   // (zones) transverse dispersivity
  Array1D<const double> AL;   // (zones) longitudinal dispersivity
  Array1D<const double> DEFF; // (zones) effective diffusion
  double DT = 1;              // time step, days
  int32_t NTSTEP = 0;
  int32_t NPRINT = 0;
  Array1D<const int32_t> NPR; // (NPRINT) steps whose fields are written; 0 = initial
  int32_t NBC = 0;            // in/out: points in use; the run appends its own
  Array1D<int32_t> NBCX;      // in/out (NBCMAX) column of each point
  Array1D<int32_t> NBCY;      // in/out (NBCMAX) row
  Array1D<double> CBC;        // in/out (NBCMAX) concentration
  Array1D<int32_t> NBCODE;    // in/out (NBCMAX) nonzero: fixed
  Array1D<int32_t> NBCVAR;    // in/out (NBCMAX) species
  Array1D<const double> CINJ; // (NDISS) concentration of injected water
  int32_t NUMCOL = 0;
  int32_t NUMROW = 0;
  double XORIG = 0; // the grid's left and bottom edges
  double YORIG = 0;
  Array1D<const double> DX;     // (NUMCOL) column widths
  Array1D<const double> DY;     // (NUMROW) row heights
  Array2D<const double> B;      // saturated thickness per cell
  Array2D<const int32_t> INACT; // 1 = inactive cell
  int32_t NWELL = 0;
  Array1D<const double> CBOUND; // (NDISS) concentration entering through the grid edges
  Array1D<const int32_t> IW;    // (NWELL) well column
  Array1D<const int32_t> JW;    // (NWELL) well row
  Array1D<const double> QW;     // (NWELL) rate, positive = injection
  Array2D<const double> RINFIL; // infiltration rate per cell
  Array3D<const double> CINF;   // (NUMCOL, NUMROW, NDISS) infiltrating water
  Array2D<double> VXCOR;        // in/out (NUMCOL+1, NUMROW+1) velocity at the grid-line crossings
  Array2D<const double> VYCOR;
  Array3D<double> COLD; // in/out (NUMCOL, NUMROW, NDISS) initial, then final concentrations
  int32_t IWRITE = 0;   // nonzero: write RATECONC.DAT in the current directory
  Array1D<double> XC;   // out (NUMCOL) node coordinates (cell centres)
  Array1D<double> YC;   // out (NUMROW)
  Array3D<double> CNEW; // out (NUMCOL, NUMROW, NDISS) concentrations after each step
  Array3D<double> SORB; // out (NUMCOL, NUMROW, NSORB) rate-limited sorbed; (k-1) NK + l
  Array2D<double> VX;   // out cell velocities
  Array2D<double> VY;
  int32_t NMON = 0;
  Array1D<double> CMON;       // out (0:NTSTEP, NMON, NDISS) monitor-point concentrations
  Array1D<const double> XMON; // (NMON) monitor points
  Array1D<const double> YMON;
  int32_t IERR = kTransportOk; // out: kTransportErr... when the run was refused
};

// One transport run. Progress lines go through SHOWPROGRESS, fields through
// WRITEFIELD. A refused run (IERR) sends its reason as a progress line and
// returns before any field; a stopped run (ISTOP) returns after the step it
// was in, with RATECONC.DAT closed.
void RATETRANSPORT(ModelCallbacks &cb, RateTransportArgs &a);

} // namespace models
