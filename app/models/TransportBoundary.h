// The transport solver's boundary and bookkeeping steps: injection wells and
// inflowing grid edges as fixed-concentration points, the cell velocities
// they are judged by, extraction-well cells mixed from the water flowing
// towards them, the mass in solution and on the soil, and the concentration
// at monitor points.
#pragma once

#include "app/models/ModelConventions.h"
#include "app/models/TransportArrays.h"
#include "app/models/TransportGrid.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace models {

// The fixed-concentration lists with room to append (the solver's in/out
// arguments NBC .. NBCVAR and NBCMAX).
struct FixedPointRoom {
  int32_t NBC = 0;
  Array1D<int32_t> NBCX;
  Array1D<int32_t> NBCY;
  Array1D<double> CBC;
  Array1D<int32_t> NBCODE;
  Array1D<int32_t> NBCVAR;
  int32_t NBCMAX = 0;

  FixedPoints view() const { return {NBC, NBCX, NBCY, CBC, NBCODE, NBCVAR, NBCMAX}; }
};

// Appends a point (code 1) of species k at node (I, J) unless one of the
// first `searched` points already names it. False, appending nothing, when
// the lists are full.
bool appendFixedPoint(FixedPointRoom &bc, int32_t searched, int32_t I, int32_t J, double conc,
                      int32_t k);

// Every species of every injecting well's cell at CINJ. False when the lists
// are full.
bool addInjectionWellPoints(FixedPointRoom &bc, int32_t NWELL, Array1D<const int32_t> IW,
                            Array1D<const int32_t> JW, Array1D<const double> QW, int32_t NDISS,
                            Array1D<const double> CINJ);

// Raises stagnant corners to VXCOR = VMIN, averages the cell velocities VX,
// VY from the corners (stagnant cells get VX = VMIN), returns the mean cell
// speed, then gives each well cell the speed of its rate spread over the
// cell's faces.
double prepareVelocities(const TransportGrid &g, double VMIN, Array2D<double> VXCOR,
                         Array2D<const double> VYCOR, Array2D<double> VX, Array2D<double> VY,
                         Array2D<const double> B, int32_t NWELL, Array1D<const int32_t> IW,
                         Array1D<const int32_t> JW, Array1D<const double> QW);

// Every species of every edge node where water enters faster than tol, at
// CBOUND: left, right, bottom, then top edge. False when the lists are full.
bool addInflowEdgePoints(FixedPointRoom &bc, const TransportGrid &g, Array2D<const double> VX,
                         Array2D<const double> VY, double tol, int32_t NDISS,
                         Array1D<const double> CBOUND);

// The fixed points grouped by a key (a row, a column or a node), each group
// in list order, so that a routine that scans the list for its own row,
// column or node can be handed just that group: the same points in the
// same order, without the scan over the whole list.
class FixedPointGroups {
public:
  // Groups 1..groups; keyOf(n) gives point n's group.
  template <class KeyOf>
  FixedPointGroups(const FixedPoints &bc, int32_t groups, KeyOf keyOf) {
    start_.assign(static_cast<std::size_t>(groups) + 2, 0);
    for (int32_t n = 1; n <= bc.NBC; ++n)
      ++start_[keyOf(n) + 1];
    for (int32_t g = 1; g <= groups + 1; ++g)
      start_[g] += start_[g - 1];
    std::vector<int32_t> next(start_.begin(), start_.end() - 1);
    const std::size_t size = static_cast<std::size_t>(std::max(bc.NBC, 1));
    x_.resize(size);
    y_.resize(size);
    code_.resize(size);
    var_.resize(size);
    c_.resize(size);
    for (int32_t n = 1; n <= bc.NBC; ++n) {
      const int32_t at = next[keyOf(n)]++;
      x_[at] = bc.NBCX(n);
      y_[at] = bc.NBCY(n);
      c_[at] = bc.CBC(n);
      code_[at] = bc.NBCODE(n);
      var_[at] = bc.NBCVAR(n);
    }
  }

  // The points of group g as a list of its own.
  FixedPoints of(int32_t g) const {
    const int32_t first = start_[g], count = start_[g + 1] - first;
    return {count,
            Array1D<const int32_t>(x_.data() + first, count),
            Array1D<const int32_t>(y_.data() + first, count),
            Array1D<const double>(c_.data() + first, count),
            Array1D<const int32_t>(code_.data() + first, count),
            Array1D<const int32_t>(var_.data() + first, count),
            count};
  }

private:
  std::vector<int32_t> start_; // group g holds entries start_[g] .. start_[g+1]-1
  std::vector<int32_t> x_, y_, code_, var_;
  std::vector<double> c_;
};

// Imposes every point's concentration on C, whatever its code.
void imposeFixedConcentrations(const FixedPoints &bc, Array3D<double> C);

// The cell of each extracting well (QW < 0) at least two cells inside the
// grid takes the concentration of the water entering the ring of cells
// around it; the value is stored as CWELL(level, w, k). With WMASS, the mass
// entering in DT is added to WMASS(level, k). A ring without net inflow
// leaves the cell as it is.
void mixExtractionWells(const TransportGrid &g, int32_t NWELL, Array1D<const int32_t> IW,
                        Array1D<const int32_t> JW, Array1D<const double> QW, int32_t NDISS,
                        Array2D<const double> B, Array2D<const double> VX, Array2D<const double> VY,
                        Array3D<double> C, Array3D<double> CWELL, int32_t level,
                        History2D<double> *WMASS, double DT);

// DMASS(level, .) and SMASS(level, .) from C and the rate-limited sorbed
// classes SORB (field (k-1) NK + l for constituent k, class l, per unit mass
// of the whole soil); the sorbed mass is the equilibrium sites' F KD C plus
// the mean of the classes. Edge cells count half their width, corner cells
// a quarter of their area.
void computeMasses(const TransportGrid &g, int32_t NDISS, int32_t NCON, int32_t NK,
                   Array2D<const double> B, double POR, double RHOB, double F,
                   Array1D<const double> KD, Array3D<const double> C, Array3D<const double> SORB,
                   History2D<double> DMASS, History2D<double> SMASS, int32_t level);

// CMON(level, m, k): C interpolated biquadratically at each monitor point.
// A point beyond the first or last node uses the patch at that edge.
void monitorConcentrations(const TransportGrid &g, int32_t NMON, Array1D<const double> XMON,
                           Array1D<const double> YMON, int32_t NDISS, Array3D<const double> C,
                           Array3D<double> CMON, int32_t level);

} // namespace models
