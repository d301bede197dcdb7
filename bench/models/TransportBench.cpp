// Timings of RATETRANSPORT on N x N grids (N = 100 and 200) over a 2000 x
// 2000 site, 50 steps: option 5 (kinetic BTEX with five acceptors, one
// sorption class) and option 1 (one constituent, 20 rate-limited classes).
// Reported per time step ("s/step") and per cell and step ("s/cell-step");
// the feet are tracked and the sweep matrices built once per run. The runs
// are built by the solver tests' TransportProblem.
#include "app/models/tests/TransportProblem.h"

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
void setUpSite(modeltest::TransportProblem &p, int n, int option) {
  const bool btex = option == 5;
  const std::vector<double> background =
      btex ? std::vector<double>{0, 8, 10, 0, 30, 0} : std::vector<double>{0};
  p.NK = btex ? 1 : 20;
  p.NTSTEP = kSteps;
  p.npr = {kSteps};
  p.F = btex ? 0.5 : 0.3;
  p.ALPHA = 0.05;
  p.AL = 10;
  p.AT = 1;
  p.FE2MAX = 15;
  p.CH4MAX = 2;
  p.kd = {btex ? 0.2 : 0.5};
  p.laml = p.lams1 = {btex ? 0.0 : 0.001};
  p.reac = {0.1, 0.05, 0.01, 0.005, 0.001};
  p.hsat = {0.5, 0.5, 1, 1, 1};
  p.inhib = {0.1, 0.1, 0.1, 0.1, 0.1};
  p.cbound = background;
  p.vx = [](double, double y) { return 0.1 + 0.02 * std::sin(std::numbers::pi * y / kSite); };
  p.vy = [](double x, double) { return 0.02 * std::cos(std::numbers::pi * x / kSite); };
  p.initial = [background](int k, double x, double y) {
    const bool source = (x - 500) * (x - 500) + (y - 1000) * (y - 1000) < 200.0 * 200.0;
    return k == 1 ? (source ? 10.0 : 0.0) : background[k - 1];
  };
  p.wells = {{1 + n / 5, 1 + 3 * n / 10, 50}, {1 + 7 * n / 10, 1 + n / 2, -50}};
  p.monitors = {{1200, 1000}};
}

void BM_RATETRANSPORT(benchmark::State &state) {
  const int n = static_cast<int>(state.range(0)), option = static_cast<int>(state.range(1));
  modeltest::TransportProblem site(option, n, n, kSite / n, kSite / n);
  setUpSite(site, n, option);
  for (auto _ : state) {
    Silent cb;
    if (site.run(cb).IERR != 0) {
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
