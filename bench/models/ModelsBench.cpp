// Timings of FLOWMAIN (20 wells, 400 river cells) and GAUSSPLUME (100
// sources) on N x N grids over the same 2000 x 2000 site, N = 100 and 200,
// set up on the model tests' problems (app/models/tests/ModelProblems.h).
// FLOWMAIN reports seconds per node pass ("s/pass": every iteration and the
// final pass), GAUSSPLUME the time per call.
#include "app/models/tests/ModelProblems.h"

#include <benchmark/benchmark.h>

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

// The flow problem of one grid size: 5 x 4 wells and 400 river cells along
// whole rows, spread over the site, on the tests' flow problem.
modeltest::FlowProblem FlowSite(int n) {
  const double cell = kSite / n;
  modeltest::FlowProblem p(n, n, cell);
  for (int w = 0; w < 20; ++w)
    p.wells.push_back({1 + (w % 5 + 1) * n / 6, 1 + (w / 5 + 1) * n / 5, 200, 0.1});
  const int rows = 400 / n;
  for (int r = 1; r <= rows; ++r)
    for (int c = 1; c <= n; ++c)
      p.rivers.push_back({c, r * n / (rows + 1), 100 - 0.002 * (c - 0.5) * cell - 0.5, 1.0});
  p.a.PERM = 20;
  p.a.POR = 0.25;
  p.a.RECH = 0.0005;
  p.a.HREF = 100;
  p.a.H0 = 30;
  p.a.GRAD = 0.002;
  p.a.DHTOL = 1e-5;
  p.a.RINFR = 500;
  return p;
}

void BM_FLOWMAIN(benchmark::State &state) {
  modeltest::FlowProblem site = FlowSite(static_cast<int>(state.range(0)));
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

// A bent plume across the site with boundary lines 150 to either side, on
// the cell centres of an n x n grid, on the tests' plume problem.
modeltest::PlumeProblem PlumeSite(int n) {
  const double cell = kSite / n;
  modeltest::PlumeProblem p;
  p.xs.clear();
  for (int i = 1; i <= n; ++i)
    p.xs.push_back((i - 0.5) * cell);
  p.ys = p.xs;
  p.xcl = {100, 500, 1000, 1700};
  p.ycl = {400, 700, 950, 1200};
  p.conc = {50, 20, 5, 1};
  p.iconc = {1, 2, 3, 4};
  p.xr = {250, 600, 1000, 1400};
  p.yr = {350, 600, 850, 1000};
  p.xl = {150, 500, 900, 1300};
  p.yl = {650, 900, 1150, 1300};
  return p;
}

void BM_GAUSSPLUME(benchmark::State &state) {
  modeltest::PlumeProblem site = PlumeSite(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    PassCounter cb;
    if (models::GAUSSPLUME(cb, site.bind(100, 2, 0.005)) != 1) {
      state.SkipWithError("GAUSSPLUME failed");
      return;
    }
  }
}
BENCHMARK(BM_GAUSSPLUME)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond);

} // namespace
