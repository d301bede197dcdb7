// The model problems the model tests and the model benchmarks share: a flow
// problem on a uniform grid and a Gaussian plume problem, each owning every
// array its model reads or writes. Standard library and the models only, so
// that the benchmarks (bench/models) build them without GoogleTest.
#pragma once

#include "app/models/FlowSolver.h"
#include "app/models/GaussPlume.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace modeltest {

struct FlowWell {
  int col, row;
  double Q, rw;
};
struct RiverCell {
  int col, row;
  double stage, cond;
};
struct Boundary {
  double ax, ay, bx, by, ix, iy;
};

// A uniform grid of square cells with its wells, river cells and no-flow
// boundaries; owns every array FLOWMAIN reads or writes. Callers set the
// scalars they need in `a` (the constructor gives a small aquifer) and call
// bind() before each run.
class FlowProblem {
public:
  FlowProblem(int ncol, int nrow, double cell) : ncol_(ncol), nrow_(nrow), cell_(cell) {
    a.HREF = 100;
    a.H0 = 20;
    a.PERM = 10;
    a.POR = 0.25;
    a.DHTOL = 1e-9;
    a.RINFR = 1000;
  }

  std::vector<FlowWell> wells;
  std::vector<RiverCell> rivers;
  std::vector<Boundary> boundaries;
  models::FlowMainArgs a;

  // Sizes the arrays for the features and points the arguments at them.
  models::FlowMainArgs &bind() {
    const int nw = static_cast<int>(wells.size()), nr = static_cast<int>(rivers.size());
    const int nwmax = std::max(5 * (nw + nr), 1), nrm = std::max(nr, 1);
    const int nodes = (ncol_ + 1) * (nrow_ + 1);
    dx_.assign(ncol_, cell_);
    dy_.assign(nrow_, cell_);
    rwell_.assign(nwmax, 0);
    qw_.assign(nwmax, 0);
    iw_.assign(nwmax, 0);
    jw_.assign(nwmax, 0);
    for (int k = 0; k < nw; ++k) {
      iw_[k] = wells[k].col;
      jw_[k] = wells[k].row;
      qw_[k] = wells[k].Q;
      rwell_[k] = wells[k].rw;
    }
    hriv_.assign(nrm, 0);
    cond_.assign(nrm, 0);
    iriv_.assign(nrm, 0);
    jriv_.assign(nrm, 0);
    for (int i = 0; i < nr; ++i) {
      iriv_[i] = rivers[i].col;
      jriv_[i] = rivers[i].row;
      hriv_[i] = rivers[i].stage;
      cond_[i] = rivers[i].cond;
    }
    for (auto *v : {&xnoa_, &ynoa_, &xnob_, &ynob_, &xinac_, &yinac_})
      v->assign(2, 0);
    for (std::size_t b = 0; b < boundaries.size(); ++b) {
      xnoa_[b] = boundaries[b].ax;
      ynoa_[b] = boundaries[b].ay;
      xnob_[b] = boundaries[b].bx;
      ynob_[b] = boundaries[b].by;
      xinac_[b] = boundaries[b].ix;
      yinac_[b] = boundaries[b].iy;
    }
    xc_.assign(ncol_, 0);
    yc_.assign(nrow_, 0);
    xv_.assign(ncol_ + 1, 0);
    yv_.assign(nrow_ + 1, 0);
    for (auto *v : {&h_, &vx_, &vy_, &hwa_})
      v->assign(nodes, kUnset);
    nw_.assign(nwmax, 0);
    for (auto *v : {&xwell_, &ywell_, &rinf_})
      v->assign(nwmax, 0);
    area_.assign(nrm, 0);

    a.NXM = ncol_;
    a.NYM = nrow_;
    a.NRM = nrm;
    a.NWMAX = nwmax;
    a.NUMCOL = ncol_;
    a.NUMROW = nrow_;
    a.NWELL = nw;
    a.NRIV = nr;
    a.NFLOW = static_cast<int32_t>(boundaries.size());
    a.NFLOWDIM = 2;
    a.DX = dx_;
    a.DY = dy_;
    a.RWELL = rwell_;
    a.QW = qw_;
    a.IW = iw_;
    a.JW = jw_;
    a.HRIV = hriv_;
    a.COND = cond_;
    a.IRIV = iriv_;
    a.JRIV = jriv_;
    a.XNOA = xnoa_;
    a.YNOA = ynoa_;
    a.XNOB = xnob_;
    a.YNOB = ynob_;
    a.XINAC = xinac_;
    a.YINAC = yinac_;
    a.XC = xc_;
    a.YC = yc_;
    a.XV = xv_;
    a.YV = yv_;
    a.H = models::Array2D<double>(h_, ncol_ + 1, nrow_ + 1);
    a.VX = models::Array2D<double>(vx_, ncol_ + 1, nrow_ + 1);
    a.VY = models::Array2D<double>(vy_, ncol_ + 1, nrow_ + 1);
    a.HWA = models::Array2D<double>(hwa_, ncol_ + 1, nrow_ + 1);
    a.NW = nw_;
    a.XWELL = xwell_;
    a.YWELL = ywell_;
    a.RINF = rinf_;
    a.AREA = area_;
    return a;
  }

  int nodeCols() const { return ncol_ + 1; }
  int nodeRows() const { return nrow_ + 1; }
  double x(int i) const { return a.XORIG + (i - 1) * cell_; }
  double y(int j) const { return a.YORIG + (j - 1) * cell_; }

  // Calls fn(i, j) for every node.
  template <class F>
  void forEachNode(F fn) const {
    for (int j = 1; j <= nodeRows(); ++j)
      for (int i = 1; i <= nodeCols(); ++i)
        fn(i, j);
  }

  static constexpr double kUnset = -12345;

private:
  int ncol_, nrow_;
  double cell_;
  std::vector<double> dx_, dy_, rwell_, qw_, hriv_, cond_, xnoa_, ynoa_, xnob_, ynob_, xinac_,
      yinac_, xc_, yc_, xv_, yv_, h_, vx_, vy_, hwa_, xwell_, ywell_, rinf_, area_;
  std::vector<int32_t> iw_, jw_, iriv_, jriv_, nw_;
};

// A plume along y = 500 from x = 0 to 1000, concentrations 100 and 10 at the
// ends, boundary lines 100 to either side, on grid points x = 0..1000 step
// 25 and y = 500 +- 30 m, m = 0..10; callers may replace the line, the
// boundary lines and the grid points before bind().
class PlumeProblem {
public:
  static constexpr double kUnset = -1;

  PlumeProblem() {
    for (int i = 0; i <= 40; ++i)
      xs.push_back(25.0 * i);
    for (int m = -10; m <= 10; ++m)
      ys.push_back(500.0 + 30 * m);
  }

  std::vector<double> xcl{0, 1000}, ycl{500, 500}, conc{100, 10};
  std::vector<int32_t> iconc{1, 2};
  std::vector<double> xr{200, 500, 800}, yr{400, 400, 400};
  std::vector<double> xl{200, 500, 800}, yl{600, 600, 600};
  std::vector<double> xs, ys;
  models::GaussPlumeArgs a;

  models::GaussPlumeArgs &bind(int nplume, double sigrat, double mcl) {
    const int imax = static_cast<int>(xs.size()), jmax = static_cast<int>(ys.size());
    X_.clear();
    Y_.clear();
    for (int j = 0; j < jmax; ++j)
      for (int i = 0; i < imax; ++i) {
        X_.push_back(xs[i]);
        Y_.push_back(ys[j]);
      }
    C_.assign(X_.size(), kUnset);
    for (auto *v : {&ccl_, &ccl2_, &sigct_, &slhst_, &sigct2_, &sigct3_})
      v->assign(std::max(nplume, 1), kUnset);
    a.NSEG = static_cast<int32_t>(xcl.size()) - 1;
    a.XCL = xcl;
    a.YCL = ycl;
    a.NPLUME = nplume;
    a.SIGRAT = sigrat;
    a.CONC = conc;
    a.ICONC = iconc;
    a.MCL = mcl;
    a.NRHS = static_cast<int32_t>(xr.size());
    a.XRHS = xr;
    a.YRHS = yr;
    a.NLHS = static_cast<int32_t>(xl.size());
    a.XLHS = xl;
    a.YLHS = yl;
    a.IMAX = imax;
    a.JMAX = jmax;
    a.X = models::Array2D<const double>(X_, imax, jmax);
    a.Y = models::Array2D<const double>(Y_, imax, jmax);
    a.C = models::Array2D<double>(C_, imax, jmax);
    a.CCL = ccl_;
    a.CCL2 = ccl2_;
    a.SIGCT = sigct_;
    a.SLHST = slhst_;
    a.SIGCT2 = sigct2_;
    a.SIGCT3 = sigct3_;
    return a;
  }

private:
  std::vector<double> X_, Y_, C_, ccl_, ccl2_, sigct_, slhst_, sigct2_, sigct3_;
};

} // namespace modeltest
