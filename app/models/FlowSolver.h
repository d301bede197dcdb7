// FLOWMAIN, the steady flow model: water-table heads of an unconfined aquifer
// on the model grid from a uniform regional gradient plus the Dupuit
// solutions of point sinks (wells, one per river or lake cell, and their
// images behind up to two no-flow boundaries), iterated to a fixed point
// with the head-dependent river exchange, then seepage velocities.
#pragma once

#include "app/models/ModelCallbacks.h"
#include "app/models/ModelConventions.h"

#include <cstdint>

namespace models {

// Messages of the flow solver (texts in the application's log).
inline constexpr int kMsgImageBoundary1 = 110;
inline constexpr int kMsgImageBoundary2 = 120;
inline constexpr int kMsgImage1AcrossBoundary2 = 130;
inline constexpr int kMsgImage2AcrossBoundary1 = 140;
inline constexpr int kMsgDrawdownFirst = 160; // 160..163 plain lines
inline constexpr int kMsgDrawdownH0 = 164;
inline constexpr int kMsgDrawdownH0Squared = 165;
inline constexpr int kMsgDrawdownTerm = 166;
inline constexpr int kMsgDrawdownTest = 167;
inline constexpr int kMsgDrawdownLast = 168;
inline constexpr int kMsgNoConvergence = 170; // i1 iterations, d1 last change, d2 DHTOL
inline constexpr int kMsgHeadNotFinite = 171; // i1 column, i2 row of the node
inline constexpr int kMsgNoMemory = 172;      // i1 nodes of the grid
inline constexpr int kMsgHeadChange = 200;    // i1 iteration, d1 largest change
inline constexpr int kMsgInterrupted = 210;

// Values of IERRF.
inline constexpr int32_t kFlowErrDrawdown = 10;      // drawdown exceeds the saturated thickness
inline constexpr int32_t kFlowErrNoConvergence = 11; // iteration limit reached
inline constexpr int32_t kFlowErrHeadNotFinite = 12; // a head came out NaN or infinite
inline constexpr int32_t kFlowErrNoMemory = 13;      // the work arrays could not be allocated

inline constexpr int kFlowIterationLimit = 1000;
inline constexpr double kFlowRelaxation = 0.5;

// The 57 arguments of FLOWMAIN in their order. Inputs are read, outputs
// written back; RWELL, QW, IW, JW are extended in place with the river cells
// at NWELL+1 .. NWELL+NRIV. Grid arrays are (NXM+1, NYM+1), (column, row).
struct FlowMainArgs {
  int32_t m_flow_stop = 0; // > 0 ends the run; read once per iteration
  int32_t IVEL = 1;        // always 1: heads at the nodes, then velocities
  int32_t IERRW = 0;       // out: 1 after a failed image construction
  int32_t IERRF = 0;       // out: kFlowErr... ; never cleared by the model
  int32_t NXM = 0;         // declared sizes
  int32_t NYM = 0;
  int32_t NRM = 0;
  int32_t NWMAX = 0; // at least (NWELL + NRIV) * (NFLOW^2 + 1)
  int32_t NUMCOL = 0;
  int32_t NUMROW = 0;
  int32_t NWELL = 0;
  int32_t NRIV = 0;
  int32_t NFLOW = 0; // no-flow boundaries in use: 0, 1 or 2
  int32_t NFLOWDIM = 0;
  double XORIG = 0; // grid's lower-left corner
  double YORIG = 0;
  Array1D<const double> DX;    // column widths (NXM)
  Array1D<const double> DY;    // row heights (NYM)
  double PERM = 0;             // hydraulic conductivity
  double POR = 0;              // effective porosity
  double RECH = 0;             // areal recharge rate
  double HREF = 0;             // head at (XREF, YREF) without point sinks
  double H0 = 0;               // undisturbed saturated thickness
  double GRAD = 0;             // regional gradient
  double THETD = 0;            // regional flow direction, degrees from +x
  double DHTOL = 0;            // convergence tolerance on the head change
  Array1D<double> RWELL;       // (NWMAX) well radius; river entries written
  Array1D<double> QW;          // (NWMAX) rate, extraction positive; river rates written
  Array1D<int32_t> IW;         // (NWMAX) column of each well's cell
  Array1D<int32_t> JW;         // (NWMAX) row of each well's cell
  Array1D<const double> HRIV;  // (NRM) stage of each river cell
  Array1D<const double> COND;  // (NRM) bed conductance per unit of AREA
  Array1D<const int32_t> IRIV; // (NRM) column of each river cell
  Array1D<const int32_t> JRIV; // (NRM) row of each river cell
  Array1D<const double> XNOA;  // (NFLOWDIM) end A of each boundary
  Array1D<const double> YNOA;
  Array1D<const double> XNOB; // end B
  Array1D<const double> YNOB;
  Array1D<const double> XINAC; // a point on each boundary's inactive side
  Array1D<const double> YINAC;
  Array1D<double> XC; // out (NXM) cell centres
  Array1D<double> YC; // out (NYM)
  Array1D<double> XV; // out (NXM+1) grid lines
  Array1D<double> YV; // out (NYM+1)
  Array2D<double> H;  // out heads at the nodes
  Array2D<double> VX; // out seepage velocity at the nodes
  Array2D<double> VY;
  double RINFR = 0; // radius of influence when RECH is not positive
  double XREF = 0;  // reference-head point
  double YREF = 0;
  Array2D<double> HWA;   // out saturated thickness due to the point sinks
  int32_t NTOT = 0;      // out number of point sinks including images
  Array1D<int32_t> NW;   // out (NWMAX) the well or river entry each point sink mirrors
  Array1D<double> XWELL; // out (NWMAX) point-sink positions
  Array1D<double> YWELL;
  Array1D<double> RINF; // out (NWMAX) radius of influence, last iteration
  Array1D<double> AREA; // out (NRM) length scale of each river cell
};

// One flow analysis. Returns when the heads have converged and the final
// pass is done, on an error (IERRW, IERRF, with messages), or when the stop
// flag is seen (message 210).
void FLOWMAIN(ModelCallbacks &cb, FlowMainArgs &a);

} // namespace models
