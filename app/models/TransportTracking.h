// Tracking the feet of the transport solver's characteristics: TRACKP
// follows one particle over a time interval cell by cell, SEMIAN moves it
// across one cell semi-analytically (face velocities linear across the cell,
// exponential path inside). The solver tracks backwards, from DT to 0.
#pragma once

#include "app/models/ModelConventions.h"

#include <cstdint>

namespace models {

// Status words of a track.
inline constexpr int32_t kTrackGoesOn = 0;
inline constexpr int32_t kTrackEnds = 1;          // normal end, stuck, or left the grid
inline constexpr int32_t kTrackInjectionWell = 4; // entered a cell with an injecting well

// The arguments of TRACKP in their order. The reserved arguments (node
// velocities, two zero pairs, saturated thickness), which the tracking never
// reads, are left out. Node (I, J) owns the element from the middle of its
// cell's faces to the neighbouring ones; the first and last node own half
// elements whose outer face is the node itself.
struct TrackArgs {
  int32_t k = 1; // retardation group, index into RF
  int32_t I = 1; // in: start cell; out: the foot's cell
  int32_t J = 1;
  double t_start = 0; // the interval; the solver tracks from DT to 0
  double t_end = 0;
  double x = 0; // in: start; out: the foot
  double y = 0;
  int32_t selector = 0;     // reserved, 0
  Array1D<const double> RF; // retardation factor per group (NDISS)
  Array1D<const double> XC; // node coordinates (NUMCOL), (NUMROW)
  Array1D<const double> YC;
  Array1D<const double> DX; // cell widths (NUMCOL), (NUMROW)
  Array1D<const double> DY;
  int32_t NUMCOL = 0;
  int32_t NUMROW = 0;
  Array2D<const double> VXCOR; // Darcy velocities at the cell corners (NUMCOL+1, NUMROW+1)
  Array2D<const double> VYCOR;
  Array1D<const double> POR;   // porosity per zone
  Array2D<const int32_t> ZONE; // zone of each node (NUMCOL, NUMROW)
  double VMIN = 1e-40;         // smallest significant velocity
  int32_t NWELL = 0;
  Array1D<const int32_t> IW;
  Array1D<const int32_t> JW;
  Array1D<const double> QW; // positive = injection
  int32_t NDISS = 0;
};

// What SEMIAN keeps of the last cell it entered, so that the final partial
// step of a track moves in that cell again without recomputing it.
struct SemianCell {
  double x1 = 0, x2 = 0, y1 = 0, y2 = 0;     // element bounds
  double vx1 = 0, vx2 = 0, vy1 = 0, vy2 = 0; // face velocities, normalised by vmax
  double vmax = 0;
  double vxp = 0, vyp = 0; // particle velocity at the start point, normalised
  double Ax = 0, Ay = 0;   // velocity gradients, normalised
  int32_t code = 0;        // exit: 1 left, 2 bottom, 3 right, 4 top, 5..8 corners
};

// One cell step: status out; new position out; dt out (in when `given` is 1:
// move for exactly dt inside the previous call's cell and end the track).
struct SemianStep {
  int32_t status = kTrackGoesOn;
  double xNew = 0, yNew = 0;
  double dt = 0;
  int32_t given = 0;
};

// Moves the particle at (x, y) out of cell (a.I, a.J) for the group a.k and
// steps a.I, a.J to the neighbour it enters (clamped into the grid, status 1,
// when it leaves the grid). Returns false, leaving the step's position and
// time unset, when the particle does not move: stagnant, in a sink element,
// without a reachable exit (status 1), or not inside the cell's element
// (reported on the standard output; status unchanged).
bool SEMIAN(TrackArgs &a, double x, double y, SemianStep &step, SemianCell &cell);

// Tracks the particle at (a.x, a.y) in cell (a.I, a.J) from a.t_start to
// a.t_end; a.x, a.y, a.I, a.J receive the end of the track. A start in any
// well's cell, a particle that does not move, a failed start check in a
// cell, and 10000 cells all end the track where the particle is; a track that
// enters an injecting well's cell ends on that cell's node.
void TRACKP(TrackArgs &a);

} // namespace models
