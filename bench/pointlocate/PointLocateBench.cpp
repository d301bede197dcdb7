// Point location in a 1000 x 1000 ordered zone of a 2D frame: 10^6 random
// points by the full search (through the zone's cell index), and a walk of small steps
// that starts each search from the cell found before (as a streamtrace
// does); and 10^4 random points inside a 100^3 volume zone of a 3D frame,
// searched through the frame's depth-sorted cells. Reports nanoseconds per
// located point.
#include "engine/data/DataSet.h"
#include "engine/data/Lock.h"
#include "engine/data/PointLocate.h"
#include "engine/framecore/FrameCore.h"
#include "engine/view/ThreeDView.h"
#include "engine/render/FrameRendering.h"
#include "engine/render/ThreeDSort.h"

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

namespace {

constexpr int32_t Size = 1000;

// A frame showing one Size x Size zone with X = i, Y = j and P = X + Y.
class Field {
public:
  // The searches take no frame argument, so the constructor ends by making its own frame the
  // current one. Everything the frame points to is filled in before that.
  Field() {
    Frame.FrameMode = Frame_TwoD;
    Frame.DataSet = AllocDataSet("bench", false);
    Frame.ActiveFieldZones = AllocSet(false);
    Frame.TwoDAxis = {0, 1};
    ZoneSpec_t spec;
    spec.IMax = Size;
    spec.JMax = Size;
    spec.KMax = 1;
    AddZoneToDataSet(Frame.DataSet, 0, &spec, false);
    for (int32_t v = 0; v < 3; ++v) {
      AddVarToDataSet(Frame.DataSet, v, "V", false);
      FieldData_pa values = AllocFieldData(Size * Size, FieldDataType_Float, false);
      for (int32_t n = 0; n < Size * Size; ++n) {
        const double x = n % Size, y = n / Size;
        SetFieldDataValue(values, n, v == 0 ? x : v == 1 ? y : x + y);
      }
      // The array is handed to the data set and no pointer to it is kept here; the destructor
      // deals only with the data set and the zone set.
      SetFieldDataPtr(Frame.DataSet, 0, v, values);
    }
    AddToSet(Frame.ActiveFieldZones, 0, false);
    CurFrame = &Frame;
  }
  // CurFrame is cleared first, so that the global never points at a frame whose data set is
  // already gone.
  ~Field() {
    CurFrame = nullptr;
    DeallocDataSet(&Frame.DataSet);
    DeallocSet(&Frame.ActiveFieldZones);
  }

private:
  Frame_s Frame;
};

void ReportPerPoint(benchmark::State &State, size_t Points) {
  State.SetItemsProcessed(int64_t(State.iterations()) * int64_t(Points));
  // The library multiplies the value by the iterations, divides by the seconds and, with kInvert,
  // turns the result over. One iteration of 10^6 points in 0.5 s gives 0.001 / 0.5 = 0.002,
  // inverted 500 ns per point.
  State.counters["ns_per_point"] =
      benchmark::Counter(double(Points) * 1e-9, benchmark::Counter::kIsIterationInvariantRate |
                                                    benchmark::Counter::kInvert);
}

void BM_LocateRandomPoints(benchmark::State &State) {
  Field field;
  // The fixed seed gives the same points in every run, so that runs can be compared.
  std::mt19937 random(19);
  // Coordinates lie in [0, 999), within the node range 0 to 999, so every point falls inside the
  // zone.
  std::uniform_real_distribution<double> coordinate(0.0, Size - 1.0);
  std::vector<double> points(size_t(State.range(0)) * 2);
  for (double &c : points)
    c = coordinate(random);
  // The first search builds the zone's cell index; it is not timed.
  double first[3] = {1.5, 1.5, 0.0};
  int32_t i0 = 0, j0 = 0, k0 = 0, plane0 = Planes_K;
  int16_t zone0 = -1;
  LocatePointInField(&i0, &j0, &k0, &plane0, &zone0, false, first, nullptr, false, false, false,
                     false);
  for (auto _ : State) {
    for (size_t n = 0; n < points.size(); n += 2) {
      double values[3] = {points[n], points[n + 1], 0.0};
      // The start cell and zone are reset for each point, and the flag before the values is false,
      // so nothing found for one point helps the next.
      int32_t i = 0, j = 0, k = 0, plane = Planes_K;
      int16_t zone = -1;
      benchmark::DoNotOptimize(LocatePointInField(&i, &j, &k, &plane, &zone, false, values, nullptr,
                                                  false, false, false, false));
    }
  }
  ReportPerPoint(State, points.size() / 2);
}

void BM_LocateFromTheLastCell(benchmark::State &State) {
  Field field;
  const size_t count = size_t(State.range(0));
  for (auto _ : State) {
    // These live outside the point loop: each search overwrites them and the next one starts from
    // them. The zone begins at 0, not -1, because the first call already names a start cell.
    int32_t i = 0, j = 0, k = 0, plane = Planes_K;
    int16_t zone = 0;
    for (size_t n = 0; n < count; ++n) {
      const double t = double(n) / double(count);
      // x runs from 1 to just under 998 and y from 1 to just under 499.5, clear of the zone's
      // edges. With 10^6 points a step is about 0.001 in x, so roughly a thousand points in a row
      // share one column of cells.
      double values[3] = {1.0 + t * (Size - 3.0), 1.0 + 0.5 * t * (Size - 3.0), 0.0};
      benchmark::DoNotOptimize(LocatePointInField(&i, &j, &k, &plane, &zone, true, values, nullptr,
                                                  false, false, false, false));
    }
  }
  ReportPerPoint(State, count);
}

// A 3D frame showing one Side^3 volume zone with X = i, Y = j, Z = k and
// P = X + Y + Z, sorted once.
class Volume {
public:
  explicit Volume(int32_t Side) {
    InstallFrameCoreAccess();
    Frame.FrameMode = Frame_ThreeD;
    Frame.DataSet = AllocDataSet("bench", false);
    Frame.ActiveFieldZones = AllocSet(false);
    Frame.ThreeDAxis.XVar = 0, Frame.ThreeDAxis.YVar = 1, Frame.ThreeDAxis.ZVar = 2;
    ZoneSpec_t spec;
    spec.IMax = spec.JMax = spec.KMax = Side;
    AddZoneToDataSet(Frame.DataSet, 0, &spec, false);
    // The node count is an int32_t product, so Side may be at most 1290; 100 gives 10^6 nodes and
    // 99^3 cells.
    const int32_t count = Side * Side * Side;
    for (int32_t v = 0; v < 4; ++v) {
      AddVarToDataSet(Frame.DataSet, v, "V", false);
      FieldData_pa values = AllocFieldData(count, FieldDataType_Float, false);
      for (int32_t n = 0; n < count; ++n) {
        // With Side = 100, n = 12345 gives x = 45, y = 123 % 100 = 23 and z = 1.
        const double x = n % Side, y = (n / Side) % Side, z = n / (Side * Side);
        SetFieldDataValue(values, n, v == 0 ? x : v == 1 ? y : v == 2 ? z : x + y + z);
      }
      SetFieldDataPtr(Frame.DataSet, 0, v, values);
    }
    AddToSet(Frame.ActiveFieldZones, 0, false);
    Frame.FieldAttributes.push_back(std::make_unique<FieldAttributes_s>());
    Frame.FieldAttributes[0]->IJKMode.CellType = IJKCellType_Volume;
    // Both marks must be set before PerformThreeDSort below, which takes no arguments and works on
    // the current frame.
    Frame.Marks.ThreeDSortNeeded = Frame.Marks.ThreeDScratchNeeded = true;
    CurFrame = &Frame;
    InstallPlotRendering();
    ComputeViewRotationMatrix();
    PerformThreeDSort();
  }
  // The work arrays are freed through the data set, so this has to happen before the data set
  // itself is released.
  ~Volume() {
    InstallFieldViewAccess(nullptr);
    ResetThreeDSort();
    FreeThreeDWorkArrays(Frame.DataSet, true, true);
    CurFrame = nullptr;
    DeallocDataSet(&Frame.DataSet);
    DeallocSet(&Frame.ActiveFieldZones);
  }

private:
  Frame_s Frame;
};

void BM_LocateInVolume(benchmark::State &State) {
  constexpr int32_t Side = 100;
  // The sort runs in this constructor, outside the timed loop, so only the searches are measured.
  Volume volume(Side);
  std::mt19937 random(23);
  std::uniform_real_distribution<double> coordinate(0.0, Side - 1.0);
  std::vector<double> points(size_t(State.range(0)) * 3);
  for (double &c : points)
    c = coordinate(random);
  for (auto _ : State) {
    for (size_t n = 0; n < points.size(); n += 3) {
      double values[4] = {points[n], points[n + 1], points[n + 2], 0.0};
      int32_t i = 0, j = 0, k = 0, plane = Planes_K;
      int16_t zone = -1;
      benchmark::DoNotOptimize(LocatePointInField(&i, &j, &k, &plane, &zone, false, values, nullptr,
                                                  true, false, false, false));
    }
  }
  ReportPerPoint(State, points.size() / 3);
}

} // namespace

// One iteration is enough, since each already averages over all its points.
BENCHMARK(BM_LocateInVolume)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_LocateRandomPoints)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_LocateFromTheLastCell)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);
