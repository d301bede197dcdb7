// Times the smoothing of one variable over an N x N ordered zone (default
// 1000) of bent grid lines in a 2D frame, weight 0.5, FIXED boundaries: one
// call of 1 pass and one of 11 (after an untimed call), on the grid and
// values of numpy_smooth_bench.py.
//   zyn_smooth_bench [N]
// prints "time <name> <wall seconds> <process CPU seconds> <checksum>"
// lines (BenchTiming.h): smooth_1 and smooth_11 for those calls,
// smooth_pass for one pass after the first (the last ten passes of the
// 11-pass call, from the progress report at the start of its second pass,
// over ten; a single pass keeps no weights).
#include "bench/support/BenchTiming.h"
#include "engine/base/PercentDone.h"
#include "engine/base/Set.h"
#include "engine/data/DataSet.h"
#include "engine/data/FieldData.h"
#include "engine/dataops/Smoothing.h"
#include "engine/framecore/FrameCore.h"
#include "engine/settings/StyleCore.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// The grid and field of numpy_smooth_bench.py.
double GridX(int32_t I, int32_t J) {
  return I + 0.3 * J + 2.0 * std::sin(0.01 * J);
}
double GridY(int32_t I, int32_t J) {
  return J - 0.2 * I + 1.5 * std::cos(0.013 * I);
}
double Values(int32_t I, int32_t J) {
  return std::sin(0.05 * I) * std::cos(0.03 * J) + ((I * 7 + J * 13) % 11) * 0.1;
}

struct Times {
  bench::Timing Call, Passes; // the whole call; the passes after the first
  double Checksum;
};

// Smooths a fresh copy of the values with Passes passes.
Times Smooth(Frame_s *Frame, int32_t N, int32_t Passes) {
  FieldData_pa f = GetFieldDataPtr(Frame->DataSet, 0, 2);
  for (int32_t j = 0; j < N; ++j)
    for (int32_t i = 0; i < N; ++i)
      SetFieldDataValue(f, i + N * j, Values(i, j));
  // Each pass begins with a progress report.
  std::vector<bench::Timing> starts;
  const bench::Stopwatch watch;
  PercentDoneServices_s p;
  p.Check = [&](int32_t) { starts.push_back(watch.Elapsed()); };
  InstallPercentDoneServices(p);
  if (!SmoothZoneVariable(0, 2, Passes, 0.5, BoundaryCondition_Fixed)) {
    std::fprintf(stderr, "smoothing failed\n");
    std::exit(1);
  }
  Times t;
  t.Call = watch.Elapsed();
  t.Passes = starts.size() > 1 ? t.Call - starts[1] : bench::Timing{};
  InstallPercentDoneServices({});
  t.Checksum = 0;
  for (int32_t n = 0; n < N * N; ++n)
    t.Checksum += GetFieldDataValue(f, n);
  return t;
}

std::string Text(double V) {
  char text[40];
  std::snprintf(text, sizeof text, "%.10g", V);
  return text;
}

} // namespace

int main(int argc, char **argv) {
  const int32_t n = argc > 1 ? std::atoi(argv[1]) : 1000;
  ResetStyleCore();
  InstallFrameCoreAccess();
  Frame_s frame;
  frame.FrameMode = Frame_TwoD;
  frame.TwoDAxis = {0, 1};
  frame.DataSet = AllocDataSet("bench", true);
  CurFrame = &frame;
  const char *names[] = {"X", "Y", "F"};
  for (int32_t v = 0; v < 3; ++v)
    AddVarToDataSet(frame.DataSet, v, names[v], true);
  ZoneSpec_t spec;
  spec.IMax = n;
  spec.JMax = n;
  spec.KMax = 1;
  AddZoneToDataSet(frame.DataSet, 0, &spec, true);
  for (int32_t v = 0; v < 3; ++v) {
    FieldData_pa data = AllocFieldData(n * n, FieldDataType_Double, true);
    for (int32_t j = 0; j < n; ++j)
      for (int32_t i = 0; i < n; ++i)
        SetFieldDataValue(data, i + n * j, v == 0 ? GridX(i, j) : v == 1 ? GridY(i, j) : 0.0);
    SetFieldDataPtr(frame.DataSet, 0, v, data);
  }
  Smooth(&frame, n, 1); // as numpy_smooth_bench.py, a first call untimed
  const Times one = Smooth(&frame, n, 1), eleven = Smooth(&frame, n, 11);
  bench::Report("smooth_1", one.Call, Text(one.Checksum));
  bench::Report("smooth_11", eleven.Call, Text(eleven.Checksum));
  bench::Report("smooth_pass", {eleven.Passes.Wall / 10, eleven.Passes.Cpu / 10}, "-");
  CurFrame = nullptr;
  DeallocDataSet(&frame.DataSet);
  return 0;
}
