// Times one data alteration, {C} = SQRT({A}**2 + {B}**2)*2, over one ordered
// zone of N x N points (default 1000) whose A and B are float variables with
// the values of numpy_bench.py, so that both tools do the same work.
//   zyn_dataops_bench [N]
// prints "time alter <wall> <cpu> <checksum of C>" (BenchTiming.h).
#include "bench/support/BenchTiming.h"
#include "engine/base/Set.h"
#include "engine/data/DataSet.h"
#include "engine/data/FieldData.h"
#include "engine/dataops/EquationEvaluator.h"
#include "engine/framecore/FrameCore.h"
#include "engine/settings/StyleCore.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// The fields of numpy_bench.py.
double FieldA(int32_t I, int32_t J) {
  return std::sin(I * 0.01) * std::cos(J * 0.013) + 0.001 * I;
}
double FieldB(int32_t I, int32_t J) {
  return std::cos(I * 0.007) - 0.002 * J;
}

FieldData_pa FloatField(int32_t N, double (*Fn)(int32_t, int32_t)) {
  FieldData_pa data = AllocFieldData(N * N, FieldDataType_Float, true);
  for (int32_t j = 0; j < N; ++j)
    for (int32_t i = 0; i < N; ++i)
      SetFieldDataValue(data, i + N * j, Fn(i, j));
  return data;
}

} // namespace

int main(int argc, char **argv) {
  const int32_t n = argc > 1 ? std::atoi(argv[1]) : 1000;
  InstallFrameCoreAccess();
  Frame_s frame;
  frame.FrameMode = Frame_TwoD;
  frame.DataSet = AllocDataSet("bench", true);
  CurFrame = &frame;
  const char *names[] = {"X", "Y", "A", "B"};
  for (int32_t v = 0; v < 4; ++v)
    AddVarToDataSet(frame.DataSet, v, names[v], true);
  ZoneSpec_t spec;
  spec.IMax = n;
  spec.JMax = n;
  spec.KMax = 1;
  AddZoneToDataSet(frame.DataSet, 0, &spec, true);
  SetFieldDataPtr(frame.DataSet, 0, 0, FloatField(n, [](int32_t I, int32_t) { return double(I); }));
  SetFieldDataPtr(frame.DataSet, 0, 1, FloatField(n, [](int32_t, int32_t J) { return double(J); }));
  SetFieldDataPtr(frame.DataSet, 0, 2, FloatField(n, FieldA));
  SetFieldDataPtr(frame.DataSet, 0, 3, FloatField(n, FieldB));

  const bench::Stopwatch watch;
  const Boolean_t ok = AlterDataWithEquation("{C} = SQRT({A}**2 + {B}**2)*2", nullptr, nullptr,
                                             nullptr, nullptr, FieldDataType_Invalid);
  const bench::Timing timing = watch.Elapsed();
  if (!ok)
    return 1;
  double sum = 0;
  const FieldData_s *c = GetFieldDataPtr(frame.DataSet, 0, 4);
  for (int32_t p = 0; p < c->Count; ++p)
    sum += GetFieldDataValue(c, p);
  char checksum[32];
  std::snprintf(checksum, sizeof checksum, "%.6g", sum);
  bench::Report("alter", timing, checksum);
  CurFrame = nullptr;
  DeallocDataSet(&frame.DataSet);
  return 0;
}
