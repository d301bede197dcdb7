// Timings of RATETRANSPORT on N x N grids (N = 100 and 200) over a 2000 x
// 2000 site, 50 steps: option 5 (kinetic BTEX with five acceptors, one
// sorption class) and option 1 (one constituent, 20 rate-limited classes).
// Reported per time step ("s/step") and per cell and step ("s/cell-step");
// the feet are tracked and the sweep matrices built once per run.
#include "app/models/TransportMain.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace {

constexpr double kSite = 2000;
constexpr int32_t kSteps = 50;

class Silent : public models::ModelCallbacks {
public:
  void GUIlogMessageNumber(int, int, int, int, double, double, double) override {}
  void GUIshowProgress(int, const char *, int, int, int) override {}
  void GUIsaveConcField(int, double, double) override {}
};

// A site with a gently curving regional flow, one injection and one
// extraction well, and a round BTEX (or solute) source area.
struct TransportSite {
  TransportSite(int n, int option) : n(n), option(option) {
    const bool btex = option == 5;
    ndiss = btex ? 6 : 1;
    nk = btex ? 1 : 20;
    const double cell = kSite / n;
    const int cells = n * n;
    dx.assign(n, cell);
    for (int j = 0; j <= n; ++j)
      for (int i = 0; i <= n; ++i) {
        const double x = i * cell, y = j * cell;
        vxcor.push_back(0.1 + 0.02 * std::sin(std::numbers::pi * y / kSite));
        vycor.push_back(0.02 * std::cos(std::numbers::pi * x / kSite));
      }
    b.assign(cells, 10);
    inact.assign(cells, 0);
    rinfil.assign(cells, 0);
    cinf.assign(cells * ndiss, 0);
    const std::vector<double> background =
        btex ? std::vector<double>{0, 8, 10, 0, 30, 0} : std::vector<double>{0};
    cold.assign(cells * ndiss, 0);
    for (int k = 0; k < ndiss; ++k)
      for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
          const double x = (i + 0.5) * cell - 500, y = (j + 0.5) * cell - 1000;
          const bool source = x * x + y * y < 200.0 * 200.0;
          cold[i + n * j + cells * k] = k == 0 ? (source ? 10.0 : 0.0) : background[k];
        }
    cbound = background;
    cinj.assign(ndiss, 0);
    iw = {1 + n / 5, 1 + 7 * n / 10};
    jw = {1 + 3 * n / 10, 1 + n / 2};
    qw = {50, -50};
    const int levels = kSteps + 1;
    cwell.assign(levels * 2 * ndiss, 0);
    dmass.assign(levels * ndiss, 0);
    smass.assign(levels * ndiss, 0);
    wmass.assign(levels * ndiss, 0);
    cmon.assign(levels * ndiss, 0);
    nbcmax = ndiss * (2 + 4 * n);
    nbcx.assign(nbcmax, 0);
    nbcy.assign(nbcmax, 0);
    nbcode.assign(nbcmax, 0);
    nbcvar.assign(nbcmax, 0);
    cbc.assign(nbcmax, 0);
    kd.assign(1, btex ? 0.2 : 0.5);
    lam.assign(1, btex ? 0 : 0.001);
  }

  models::RateTransportArgs &bind() {
    const int cells = n * n;
    work = cold;
    vx_ = vxcor;
    xc.assign(n, 0);
    yc.assign(n, 0);
    cnew.assign(cells * ndiss, 0);
    sorb.assign(cells * nk, 0);
    vx.assign(cells, 0);
    vy.assign(cells, 0);
    a = models::RateTransportArgs{};
    a.IDISP = 1;
    a.KINET = option == 5 ? 3 : 5;
    a.NK = nk;
    a.NDISS = ndiss;
    a.NCON = 1;
    a.NSORB = nk;
    a.NBCMAX = nbcmax;
    a.NRCLS = option == 5 ? 2 : 1;
    a.CWELL = cwell;
    a.DMASS = dmass;
    a.SMASS = smass;
    a.WMASS = wmass;
    a.F = option == 5 ? 0.5 : 0.3;
    a.ALPHA = 0.05;
    a.RHOB = 1.6;
    a.POR = 0.25;
    a.KD = kd;
    a.RATE1 = 0.05;
    a.MEDIAN = 0.01;
    a.SLOG = 1;
    a.LAML = lam;
    a.LAMS1 = lam;
    a.LAMS2 = lam;
    a.REAC = reac;
    a.HSAT = hsat;
    a.INHIB = inhib;
    a.FE2MAX = 15;
    a.CH4MAX = 2;
    a.AT = at;
    a.AL = al;
    a.DEFF = deff;
    a.DT = 10;
    a.NTSTEP = kSteps;
    a.NPRINT = 1;
    a.NPR = npr;
    a.NBC = 0;
    a.NBCX = nbcx;
    a.NBCY = nbcy;
    a.CBC = cbc;
    a.NBCODE = nbcode;
    a.NBCVAR = nbcvar;
    a.CINJ = cinj;
    a.NUMCOL = n;
    a.NUMROW = n;
    a.DX = dx;
    a.DY = dx;
    a.B = models::Array2D<const double>(b.data(), n, n);
    a.INACT = models::Array2D<const int32_t>(inact.data(), n, n);
    a.NWELL = 2;
    a.CBOUND = cbound;
    a.IW = iw;
    a.JW = jw;
    a.QW = qw;
    a.RINFIL = models::Array2D<const double>(rinfil.data(), n, n);
    a.CINF = models::Array3D<const double>(cinf.data(), n, n, ndiss);
    a.VXCOR = models::Array2D<double>(vx_.data(), n + 1, n + 1);
    a.VYCOR = models::Array2D<const double>(vycor.data(), n + 1, n + 1);
    a.COLD = models::Array3D<double>(work.data(), n, n, ndiss);
    a.XC = xc;
    a.YC = yc;
    a.CNEW = models::Array3D<double>(cnew.data(), n, n, ndiss);
    a.SORB = models::Array3D<double>(sorb.data(), n, n, nk);
    a.VX = models::Array2D<double>(vx.data(), n, n);
    a.VY = models::Array2D<double>(vy.data(), n, n);
    a.NMON = 1;
    a.CMON = cmon;
    a.XMON = xmon;
    a.YMON = ymon;
    return a;
  }

  int n, option, ndiss, nk, nbcmax;
  std::vector<double> dx, vxcor, vycor, vx_, b, rinfil, cinf, cold, work, cbound, cinj, qw, cwell,
      dmass, smass, wmass, cmon, cbc, kd, lam, xc, yc, cnew, sorb, vx, vy;
  std::vector<double> reac{0.1, 0.05, 0.01, 0.005, 0.001}, hsat{0.5, 0.5, 1, 1, 1},
      inhib{0.1, 0.1, 0.1, 0.1, 0.1}, at{1}, al{10}, deff{0}, xmon{1200}, ymon{1000};
  std::vector<int32_t> inact, iw, jw, nbcx, nbcy, nbcode, nbcvar, npr{kSteps};
  models::RateTransportArgs a;
};

void BM_RATETRANSPORT(benchmark::State &state) {
  const int n = static_cast<int>(state.range(0)), option = static_cast<int>(state.range(1));
  TransportSite site(n, option);
  for (auto _ : state) {
    models::RateTransportArgs &a = site.bind();
    Silent cb;
    models::RATETRANSPORT(cb, a);
    if (a.IERR != 0) {
      state.SkipWithError("RATETRANSPORT refused the run");
      return;
    }
  }
  const auto perUnit = benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert;
  state.counters["s/step"] = benchmark::Counter(kSteps, perUnit);
  state.counters["s/cell-step"] = benchmark::Counter(static_cast<double>(kSteps) * n * n, perUnit);
}
BENCHMARK(BM_RATETRANSPORT)
    ->ArgNames({"N", "option"})
    ->Args({100, 5})
    ->Args({200, 5})
    ->Args({100, 1})
    ->Args({200, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

} // namespace
