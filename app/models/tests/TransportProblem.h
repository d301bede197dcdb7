// A transport problem on a grid of nc x nr cells from the origin: every
// array RATETRANSPORT reads or writes, filled from a few settings (the
// option, sorption, dispersivities, flow as functions of position, wells,
// monitor points, fixed points, inactive cells, an initial field). The
// solver's tests and its benchmark build their runs with it.
#pragma once

#include "app/models/TransportMain.h"

#include <algorithm>
#include <array>
#include <functional>
#include <utility>
#include <vector>

namespace modeltest {

using models::Array1D;
using models::Array2D;
using models::Array3D;

struct Well {
  int col, row;
  double Q; // positive = injection
};

// Water of concentration `conc` (species 1) infiltrating one cell.
struct Infiltration {
  int col, row;
  double rate, conc;
};

struct Monitor {
  double x, y;
};

// The solver's dimensions of one transport option.
struct OptionShape {
  int32_t KINET, NDISS, NCON, NRCLS;
};

inline OptionShape shapeOf(int option) {
  switch (option) {
  case 1:
    return {5, 1, 1, 1};
  case 2:
    return {4, 4, 4, 4};
  case 3:
    return {1, 2, 1, 2};
  case 4:
    return {2, 6, 1, 2};
  default:
    return {3, 6, 1, 2};
  }
}

// A grid of nc x nr cells of width dx and height dy from the origin (or
// from xorig, yorig; the functions below take positions from the grid's
// corner either way), with everything RATETRANSPORT reads or writes. Inputs are public and set
// before bind(); the results are read through the args and the views.
class TransportProblem {
public:
  TransportProblem(int option, int nc, int nr, double dx = 10, double dy = 10)
      : shape(shapeOf(option)), nc_(nc), nr_(nr), dx_(nc, dx), dy_(nr, dy) {
    const int ns = shape.NDISS;
    kd.assign(shape.NCON, 0);
    laml.assign(shape.NCON, 0);
    lams1.assign(shape.NCON, 0);
    cinj.assign(ns, 0);
    cbound.assign(ns, 0);
    reac = {0.1, 0.1, 0.1, 0.1, 0.1};
    hsat = {1, 1, 1, 1, 1};
    inhib = {0.5, 0.5, 0.5, 0.5, 0.5};
    initial = [](int, double, double) { return 0.0; };
    vx = [](double, double) { return 0.1; };
    vy = [](double, double) { return 0.0; };
  }

  OptionShape shape;
  int32_t NK = 1, IDISP = 1, IWRITE = 0, NTSTEP = 3;
  double F = 1, ALPHA = 0.01, RHOB = 1.6, POR = 0.25, MEDIAN = 0.01, SLOG = 1;
  double AT = 1, AL = 5, DEFF = 0, DT = 10, B = 10, FE2MAX = 0, CH4MAX = 0;
  double xorig = 0, yorig = 0; // the grid's lower left corner
  std::vector<double> kd, laml, lams1, cinj, cbound, reac, hsat, inhib;
  std::vector<int32_t> npr{0, 1, 2, 3};
  std::vector<Well> wells;
  std::vector<Infiltration> infiltration;
  std::vector<Monitor> monitors;
  std::vector<std::array<double, 3>> fixed; // caller's points: column, row, conc (species 1)
  std::vector<std::pair<int, int>> inactive;
  std::function<double(int, double, double)> initial; // species, x, y of the cell centre
  std::function<double(double, double)> vx, vy;       // at the grid-line crossings
  std::function<double(double, double)> thickness;    // B per cell centre, or uniform B
  int32_t extraPointRoom = 0;                         // NBCMAX beyond the exact need
  int32_t extraLevels = 0; // history room beyond NTSTEP + 1 levels (may be negative)

  models::RateTransportArgs a;

  models::RateTransportArgs &bind() {
    const int ns = shape.NDISS, cells = nc_ * nr_, nw = static_cast<int>(wells.size());
    const int levels = NTSTEP + 1 + extraLevels, nm = static_cast<int>(monitors.size());
    a = models::RateTransportArgs{};
    a.IDISP = IDISP;
    a.KINET = shape.KINET;
    a.NK = NK;
    a.NDISS = ns;
    a.NCON = shape.NCON;
    a.NSORB = shape.NCON * NK;
    a.NRCLS = shape.NRCLS;
    cwell_.assign(std::max(levels * nw * ns, 0), -1);
    dmass_.assign(std::max(levels * ns, 0), -1);
    smass_.assign(dmass_.size(), -1);
    wmass_.assign(dmass_.size(), -1);
    cmon_.assign(std::max(levels * nm * ns, 0), -1);
    a.CWELL = cwell_;
    a.DMASS = dmass_;
    a.SMASS = smass_;
    a.WMASS = wmass_;
    a.F = F;
    a.ALPHA = ALPHA;
    a.RHOB = RHOB;
    a.POR = POR;
    a.KD = kd;
    a.RATE1 = ALPHA;
    a.MEDIAN = MEDIAN;
    a.SLOG = SLOG;
    a.LAML = laml;
    a.LAMS1 = lams1;
    a.LAMS2 = lams1;
    a.REAC = reac;
    a.HSAT = hsat;
    a.INHIB = inhib;
    a.FE2MAX = FE2MAX;
    a.CH4MAX = CH4MAX;
    at_ = {AT};
    al_ = {AL};
    deff_ = {DEFF};
    a.AT = at_;
    a.AL = al_;
    a.DEFF = deff_;
    a.DT = DT;
    a.NTSTEP = NTSTEP;
    a.NPRINT = static_cast<int32_t>(npr.size());
    a.NPR = npr;
    const int nbc = static_cast<int>(fixed.size());
    const int nbcmax = nbc + ns * (nw + 2 * (nc_ + nr_)) + extraPointRoom;
    nbcx_.assign(std::max(nbcmax, 1), 0);
    nbcy_.assign(nbcx_.size(), 0);
    nbcode_.assign(nbcx_.size(), 0);
    nbcvar_.assign(nbcx_.size(), 0);
    cbc_.assign(nbcx_.size(), 0);
    for (int n = 0; n < nbc; ++n) {
      nbcx_[n] = static_cast<int32_t>(fixed[n][0]);
      nbcy_[n] = static_cast<int32_t>(fixed[n][1]);
      cbc_[n] = fixed[n][2];
      nbcode_[n] = 1;
      nbcvar_[n] = 1;
    }
    a.NBCMAX = nbcmax;
    a.NBC = nbc;
    a.NBCX = Array1D<int32_t>(nbcx_.data(), nbcmax);
    a.NBCY = Array1D<int32_t>(nbcy_.data(), nbcmax);
    a.CBC = Array1D<double>(cbc_.data(), nbcmax);
    a.NBCODE = Array1D<int32_t>(nbcode_.data(), nbcmax);
    a.NBCVAR = Array1D<int32_t>(nbcvar_.data(), nbcmax);
    a.CINJ = cinj;
    a.NUMCOL = nc_;
    a.NUMROW = nr_;
    a.XORIG = xorig;
    a.YORIG = yorig;
    a.DX = dx_;
    a.DY = dy_;
    xcell_.clear();
    ycell_.clear();
    double x = 0;
    for (double w : dx_) {
      xcell_.push_back(x + w / 2);
      x += w;
    }
    double y = 0;
    for (double h : dy_) {
      ycell_.push_back(y + h / 2);
      y += h;
    }
    b_.assign(cells, B);
    if (thickness)
      for (int j = 0; j < nr_; ++j)
        for (int i = 0; i < nc_; ++i)
          b_[i + nc_ * j] = thickness(xcell_[i], ycell_[j]);
    a.B = Array2D<const double>(b_.data(), nc_, nr_);
    inact_.assign(cells, 0);
    for (auto [i, j] : inactive)
      inact_[(i - 1) + nc_ * (j - 1)] = 1;
    a.INACT = Array2D<const int32_t>(inact_.data(), nc_, nr_);
    a.NWELL = nw;
    iw_.clear();
    jw_.clear();
    qw_.clear();
    for (const Well &w : wells) {
      iw_.push_back(w.col);
      jw_.push_back(w.row);
      qw_.push_back(w.Q);
    }
    a.CBOUND = cbound;
    a.IW = iw_;
    a.JW = jw_;
    a.QW = qw_;
    rinfil_.assign(cells, 0);
    cinf_.assign(cells * ns, 0);
    for (const Infiltration &f : infiltration) {
      rinfil_[(f.col - 1) + nc_ * (f.row - 1)] = f.rate;
      cinf_[(f.col - 1) + nc_ * (f.row - 1)] = f.conc;
    }
    a.RINFIL = Array2D<const double>(rinfil_.data(), nc_, nr_);
    a.CINF = Array3D<const double>(cinf_.data(), nc_, nr_, ns);
    vxcor_.clear();
    vycor_.clear();
    for (int j = 0; j <= nr_; ++j)
      for (int i = 0; i <= nc_; ++i) {
        vxcor_.push_back(vx(lineX(i), lineY(j)));
        vycor_.push_back(vy(lineX(i), lineY(j)));
      }
    a.VXCOR = Array2D<double>(vxcor_.data(), nc_ + 1, nr_ + 1);
    a.VYCOR = Array2D<const double>(vycor_.data(), nc_ + 1, nr_ + 1);
    cold_.assign(cells * ns, 0);
    a.COLD = Array3D<double>(cold_.data(), nc_, nr_, ns);
    for (int k = 1; k <= ns; ++k)
      for (int j = 1; j <= nr_; ++j)
        for (int i = 1; i <= nc_; ++i)
          a.COLD(i, j, k) = initial(k, xcell_[i - 1], ycell_[j - 1]);
    a.IWRITE = IWRITE;
    xc_.assign(nc_, 0);
    yc_.assign(nr_, 0);
    a.XC = xc_;
    a.YC = yc_;
    cnew_.assign(cells * ns, -1);
    sorb_.assign(std::max(cells * a.NSORB, 1), -1);
    a.CNEW = Array3D<double>(cnew_.data(), nc_, nr_, ns);
    a.SORB = Array3D<double>(sorb_.data(), nc_, nr_, a.NSORB);
    vxc_.assign(cells, 0);
    vyc_.assign(cells, 0);
    a.VX = Array2D<double>(vxc_.data(), nc_, nr_);
    a.VY = Array2D<double>(vyc_.data(), nc_, nr_);
    a.NMON = nm;
    xmon_.clear();
    ymon_.clear();
    for (const Monitor &m : monitors) {
      xmon_.push_back(m.x);
      ymon_.push_back(m.y);
    }
    a.CMON = cmon_;
    a.XMON = xmon_;
    a.YMON = ymon_;
    return a;
  }

  // Binds and runs.
  models::RateTransportArgs &run(models::ModelCallbacks &cb) {
    bind();
    models::RATETRANSPORT(cb, a);
    return a;
  }

  double lineX(int i) const { // grid line i = 0..nc
    double x = 0;
    for (int n = 0; n < i; ++n)
      x += dx_[n];
    return x;
  }
  double lineY(int j) const {
    double y = 0;
    for (int n = 0; n < j; ++n)
      y += dy_[n];
    return y;
  }
  double xc(int i) const { return xcell_[i - 1]; }
  double yc(int j) const { return ycell_[j - 1]; }
  int nc() const { return nc_; }
  int nr() const { return nr_; }

  // Histories by (level, item[, species]).
  double dmass(int level, int k) const { return dmass_[level + levels() * (k - 1)]; }
  double smass(int level, int k) const { return smass_[level + levels() * (k - 1)]; }
  double wmass(int level, int k) const { return wmass_[level + levels() * (k - 1)]; }
  double cwell(int level, int w, int k) const {
    return cwell_[level + levels() * ((w - 1) + static_cast<int>(wells.size()) * (k - 1))];
  }
  double cmon(int level, int m, int k) const {
    return cmon_[level + levels() * ((m - 1) + static_cast<int>(monitors.size()) * (k - 1))];
  }
  int levels() const { return NTSTEP + 1 + extraLevels; }

private:
  int nc_, nr_;
  std::vector<double> dx_, dy_, xcell_, ycell_;
  std::vector<double> cwell_, dmass_, smass_, wmass_, cmon_, at_, al_, deff_, cbc_, b_;
  std::vector<int32_t> nbcx_, nbcy_, nbcode_, nbcvar_, inact_, iw_, jw_;
  std::vector<double> qw_, rinfil_, cinf_, vxcor_, vycor_, cold_, xc_, yc_, cnew_, sorb_, vxc_,
      vyc_, xmon_, ymon_;
};

} // namespace modeltest
