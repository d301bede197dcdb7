// Timings of FLOWMAIN (20 wells, 400 river cells) and GAUSSPLUME (100
// sources) on N x N grids over the same 2000 x 2000 site, N = 100 and 200.
// FLOWMAIN reports seconds per node pass ("s/pass": every iteration and the
// final pass), GAUSSPLUME the time per call.
#include "app/models/FlowSolver.h"
#include "app/models/GaussPlume.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr double kSite = 2000;

// Counts the node passes of a run and ignores everything else.
class PassCounter : public models::ModelCallbacks {
public:
  void GUIlogMessageNumber(int number, int i1, int, int, double, double, double) override {
    if (number == models::kMsgHeadChange)
      lastIteration = i1;
    else
      failed = true;
  }
  void GUIshowProgress(int, const char *, int, int, int) override {}
  void GUIsaveConcField(int, double, double) override {}
  int lastIteration = 1;
  bool failed = false;
};

// The flow problem of one grid size; every array FLOWMAIN touches.
struct FlowSite {
  explicit FlowSite(int n) : n(n) {
    const double cell = kSite / n;
    dx.assign(n, cell);
    for (int w = 0; w < 20; ++w) { // 5 x 4 wells
      iw.push_back(1 + (w % 5 + 1) * n / 6);
      jw.push_back(1 + (w / 5 + 1) * n / 5);
      qw.push_back(200);
      rwell.push_back(0.1);
    }
    // 400 river cells along whole rows, spread over the site.
    const int rows = 400 / n;
    for (int r = 1; r <= rows; ++r)
      for (int c = 1; c <= n; ++c) {
        iriv.push_back(c);
        jriv.push_back(r * n / (rows + 1));
        const double x = (c - 0.5) * cell;
        hriv.push_back(100 - 0.002 * x - 0.5);
        cond.push_back(1.0);
      }
    const int nwmax = 20 + 400;
    for (auto *v : {&qw, &rwell})
      v->resize(nwmax, 0);
    iw.resize(nwmax, 0);
    jw.resize(nwmax, 0);
  }

  models::FlowMainArgs &bind() {
    const int nodes = (n + 1) * (n + 1), nwmax = static_cast<int>(qw.size());
    std::fill(qw.begin() + 20, qw.end(), 0.0);
    xc.assign(n, 0);
    xv.assign(n + 1, 0);
    yc.assign(n, 0);
    yv.assign(n + 1, 0);
    for (auto *v : {&h, &vx, &vy, &hwa})
      v->assign(nodes, 0);
    for (auto *v : {&xwell, &ywell, &rinf})
      v->assign(nwmax, 0);
    nw.assign(nwmax, 0);
    area.assign(400, 0);
    a = models::FlowMainArgs{};
    a.NXM = a.NYM = a.NUMCOL = a.NUMROW = n;
    a.NRM = 400;
    a.NWMAX = nwmax;
    a.NWELL = 20;
    a.NRIV = 400;
    a.DX = dx;
    a.DY = dx;
    a.PERM = 20;
    a.POR = 0.25;
    a.RECH = 0.0005;
    a.HREF = 100;
    a.H0 = 30;
    a.GRAD = 0.002;
    a.DHTOL = 1e-5;
    a.RWELL = rwell;
    a.QW = qw;
    a.IW = iw;
    a.JW = jw;
    a.HRIV = hriv;
    a.COND = cond;
    a.IRIV = iriv;
    a.JRIV = jriv;
    a.XC = xc;
    a.YC = yc;
    a.XV = xv;
    a.YV = yv;
    a.H = models::Array2D<double>(h, n + 1, n + 1);
    a.VX = models::Array2D<double>(vx, n + 1, n + 1);
    a.VY = models::Array2D<double>(vy, n + 1, n + 1);
    a.RINFR = 500;
    a.HWA = models::Array2D<double>(hwa, n + 1, n + 1);
    a.NW = nw;
    a.XWELL = xwell;
    a.YWELL = ywell;
    a.RINF = rinf;
    a.AREA = area;
    return a;
  }

  int n;
  std::vector<double> dx, rwell, qw, hriv, cond, xc, yc, xv, yv, h, vx, vy, hwa, xwell, ywell, rinf,
      area;
  std::vector<int32_t> iw, jw, iriv, jriv, nw;
  models::FlowMainArgs a;
};

void BM_FLOWMAIN(benchmark::State &state) {
  FlowSite site(static_cast<int>(state.range(0)));
  int passes = 0;
  for (auto _ : state) {
    models::FlowMainArgs &a = site.bind();
    PassCounter cb;
    models::FLOWMAIN(cb, a);
    if (cb.failed || a.IERRF != 0) {
      state.SkipWithError("FLOWMAIN failed");
      return;
    }
    passes = cb.lastIteration + 1; // the iterations and the final pass
  }
  state.counters["passes"] = passes;
  state.counters["s/pass"] = benchmark::Counter(
      passes, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FLOWMAIN)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond)->Iterations(1);

// A bent plume across the site with boundary lines 150 to either side.
struct PlumeSite {
  explicit PlumeSite(int n) : n(n) {
    const double cell = kSite / n;
    for (int j = 1; j <= n; ++j)
      for (int i = 1; i <= n; ++i) {
        X.push_back((i - 0.5) * cell);
        Y.push_back((j - 0.5) * cell);
      }
    C.assign(X.size(), 0);
    for (auto *v : {&ccl, &ccl2, &sigct, &slhst, &sigct2, &sigct3})
      v->assign(100, 0);
  }

  models::GaussPlumeArgs &bind() {
    xr = {250, 600, 1000, 1400}, yr = {350, 600, 850, 1000};
    xl = {150, 500, 900, 1300}, yl = {650, 900, 1150, 1300};
    a = models::GaussPlumeArgs{};
    a.NSEG = 3;
    a.XCL = xcl;
    a.YCL = ycl;
    a.NPLUME = 100;
    a.SIGRAT = 2;
    a.CONC = conc;
    a.ICONC = iconc;
    a.MCL = 0.005;
    a.NRHS = a.NLHS = 4;
    a.XRHS = xr;
    a.YRHS = yr;
    a.XLHS = xl;
    a.YLHS = yl;
    a.IMAX = a.JMAX = n;
    a.X = models::Array2D<const double>(X, n, n);
    a.Y = models::Array2D<const double>(Y, n, n);
    a.C = models::Array2D<double>(C, n, n);
    a.CCL = ccl;
    a.CCL2 = ccl2;
    a.SIGCT = sigct;
    a.SLHST = slhst;
    a.SIGCT2 = sigct2;
    a.SIGCT3 = sigct3;
    return a;
  }

  int n;
  std::vector<double> xcl{100, 500, 1000, 1700}, ycl{400, 700, 950, 1200}, conc{50, 20, 5, 1};
  std::vector<int32_t> iconc{1, 2, 3, 4};
  std::vector<double> xr, yr, xl, yl, X, Y, C, ccl, ccl2, sigct, slhst, sigct2, sigct3;
  models::GaussPlumeArgs a;
};

void BM_GAUSSPLUME(benchmark::State &state) {
  PlumeSite site(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    PassCounter cb;
    if (models::GAUSSPLUME(cb, site.bind()) != 1) {
      state.SkipWithError("GAUSSPLUME failed");
      return;
    }
  }
}
BENCHMARK(BM_GAUSSPLUME)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond);

} // namespace
