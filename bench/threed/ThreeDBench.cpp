// One redraw of a lit 3D surface (an ordered N x N zone, PANELED shading,
// overlay mesh): the depth sort alone (eye coordinates, heap, quicksort,
// node-object pass), the same with a scatter symbol at every node, and the
// sort with the painting of every item, drawn to
// a print driver that only counts. Sizes from 10^5 to 10^6 cells; the
// counter ns_per_cell_log2 divides the time by n log2 n, so a flat value
// across the sizes shows the n log n growth of the sort.
//   zyn_threed_bench [--benchmark_filter=...]
#include "bench/support/CountingDriver.h"
#include "engine/base/Set.h"
#include "engine/data/DataSet.h"
#include "engine/data/FieldData.h"
#include "engine/data/Lock.h"
#include "engine/data/PlotClip.h"
#include "engine/framecore/FrameCore.h"
#include "engine/graphics/ColorTables.h"
#include "engine/graphics/GraphicsLayer.h"
#include "engine/render/FrameRendering.h"
#include "engine/render/PolylineClip.h"
#include "engine/render/ThreeDItems.h"
#include "engine/render/ThreeDSort.h"
#include "engine/settings/StyleCore.h"
#include "engine/view/ThreeDView.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

// A 3D frame showing one N x N surface z = f(x, y) with shading and mesh.
class Surface {
public:
  explicit Surface(int32_t N) {
    InstallFrameCoreAccess();
    ComputeColorTableSizes();
    UpdateColorTableBases();
    PolylineScratchSize = 100;
    PrintFlag = true;
    SetPrintDriver(&Driver);
    Frame.FrameMode = Frame_ThreeD;
    Frame.DataSet = AllocDataSet("bench", false);
    Frame.ActiveFieldZones = AllocSet(false);
    Frame.ThreeDAxis.XVar = 0, Frame.ThreeDAxis.YVar = 1, Frame.ThreeDAxis.ZVar = 2;
    Frame.FieldLayers.ShowShade = true;
    ZoneSpec_t spec;
    spec.IMax = spec.JMax = N;
    spec.KMax = 1;
    AddZoneToDataSet(Frame.DataSet, 0, &spec, false);
    for (int32_t v = 0; v < 3; ++v) {
      AddVarToDataSet(Frame.DataSet, v, "V", false);
      FieldData_pa values = AllocFieldData(N * N, FieldDataType_Float, false);
      for (int32_t n = 0; n < N * N; ++n) {
        const double x = double(n % N) / N, y = double(n / N) / N;
        SetFieldDataValue(values, n,
                          v == 0   ? x
                          : v == 1 ? y
                                   : 0.2 * std::sin(9 * x) * std::cos(7 * y));
      }
      SetFieldDataPtr(Frame.DataSet, 0, v, values);
    }
    AddToSet(Frame.ActiveFieldZones, 0, false);
    Frame.FieldAttributes.push_back(std::make_unique<FieldAttributes_s>());
    CurFrame = &Frame;
    InstallPlotRendering();
    ComputeViewRotationMatrix();
    SetClipLimits(-1e9, -1e9, 1e9, 1e9);
  }
  ~Surface() {
    InstallFieldViewAccess(nullptr);
    ResetThreeDSort();
    ResetLockAndCurZone();
    FreeThreeDWorkArrays(Frame.DataSet, true, true);
    CurFrame = nullptr;
    DeallocDataSet(&Frame.DataSet);
    DeallocSet(&Frame.ActiveFieldZones);
    SetPrintDriver(nullptr);
    PrintFlag = false;
    FreePolylineScratch();
  }
  void Sort() {
    Frame.Marks.ThreeDSortNeeded = Frame.Marks.ThreeDScratchNeeded = true;
    PerformThreeDSort();
  }

  Frame_s Frame;
  bench::CountingDriver Driver;
};

void Report(benchmark::State &State, int64_t Cells) {
  const double nLogN = double(Cells) * std::log2(double(Cells));
  State.counters["cells"] = double(Cells);
  State.counters["ns_per_cell_log2"] = benchmark::Counter(
      nLogN * 1e-9, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_DepthSort(benchmark::State &State) {
  const int32_t n = int32_t(State.range(0));
  Surface surface(n);
  for (auto _ : State)
    surface.Sort();
  Report(State, int64_t(n - 1) * (n - 1));
}

void BM_SortAndPaint(benchmark::State &State) {
  const int32_t n = int32_t(State.range(0));
  Surface surface(n);
  for (auto _ : State) {
    surface.Sort();
    DrawThreeDItems();
  }
  Report(State, int64_t(n - 1) * (n - 1));
  State.counters["polygons"] = double(surface.Driver.Polygons) / double(State.iterations());
}

// The sort with a scatter symbol at every node: twice the items, and the
// pass that lifts each symbol in front of the faces around it.
void BM_DepthSortWithScatter(benchmark::State &State) {
  const int32_t n = int32_t(State.range(0));
  Surface surface(n);
  surface.Frame.FieldLayers.ShowScatter = true;
  for (auto _ : State)
    surface.Sort();
  Report(State, int64_t(n - 1) * (n - 1));
}

// 317^2, 448^2, 633^2 and 1001^2 points: 10^5, 2 10^5, 4 10^5 and 10^6 cells.
void Sizes(benchmark::internal::Benchmark *B) {
  for (int32_t n : {317, 448, 633, 1001})
    B->Arg(n);
  B->Unit(benchmark::kMillisecond);
}

} // namespace

BENCHMARK(BM_DepthSort)->Apply(Sizes);
BENCHMARK(BM_SortAndPaint)->Apply(Sizes);
BENCHMARK(BM_DepthSortWithScatter)->Apply(Sizes);
