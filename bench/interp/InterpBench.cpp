// Times the triangulation and the interpolations on the data of
// scipy_interp_bench.py, so that both do the same work:
//   triangulation of N random points in gathering order and in spatial
//   order (rows of the unit square, alternating direction), N = 1e4, 1e5;
//   linear interpolation of 1e6 points from a 500 x 500 zone;
//   inverse distance from 2000 random sources to 1e4 points, all points
//   and the nearest 8;
//   kriging of T sources to 1000 points with all points and with the
//   nearest 16 (no peer).
// Prints "time <name> <wall seconds> <process CPU seconds> <count>" lines
// (BenchTiming.h; the linear part adds the sum of the values it set). An
// argument runs only the parts whose names start with it.
#include "bench/support/BenchTiming.h"
#include "engine/base/Set.h"
#include "engine/data/DataSet.h"
#include "engine/data/FieldData.h"
#include "engine/data/FieldView.h"
#include "engine/data/Lock.h"
#include "engine/data/PointLocate.h"
#include "engine/dataops/InverseDistance.h"
#include "engine/dataops/Kriging.h"
#include "engine/dataops/LinearInterp.h"
#include "engine/dataops/Triangulate.h"
#include "engine/framecore/FrameCore.h"
#include "engine/render/ThreeDSort.h"
#include "engine/settings/StyleCore.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

// Reports the time since its creation as a "time" line (BenchTiming.h).
class Timer {
public:
  void Print(const std::string &Name, int32_t Count) const { Print(Name, Count, Watch.Elapsed()); }
  static void Print(const std::string &Name, int32_t Count, const bench::Timing &T,
                    const std::string &Extra = {}) {
    bench::Report(Name, T, std::to_string(Count) + (Extra.empty() ? "" : " ") + Extra);
  }
  bench::Timing Elapsed() const { return Watch.Elapsed(); }

private:
  bench::Stopwatch Watch;
};

// The field every interpolation samples.
double Field(double X, double Y) {
  return std::sin(3 * X) * std::cos(2 * Y) + X;
}

Frame_s Frame;

void NewDataSet() {
  DeallocDataSet(&Frame.DataSet);
  DeallocSet(&Frame.ActiveFieldZones);
  ResetPointLocateIndex();
  Frame.FrameMode = Frame_TwoD;
  Frame.DataSet = AllocDataSet("bench", false);
  Frame.ActiveFieldZones = AllocSet(false);
  Frame.TwoDAxis = {0, 1};
  for (int32_t v = 0; v < 3; ++v)
    AddVarToDataSet(Frame.DataSet, v, std::string(1, "XYF"[v]).c_str(), false);
}

// An I-ordered zone of the points, F = Field.
int32_t AddPoints(const std::vector<double> &X, const std::vector<double> &Y, int32_t IMax,
                  int32_t JMax) {
  const int32_t zone = Frame.DataSet->NumZones;
  ZoneSpec_t spec;
  spec.IMax = IMax;
  spec.JMax = JMax;
  spec.KMax = 1;
  AddZoneToDataSet(Frame.DataSet, zone, &spec, false);
  const int32_t n = IMax * JMax;
  FieldData_pa a[3];
  for (int32_t v = 0; v < 3; ++v) {
    a[v] = AllocFieldData(n, FieldDataType_Double, false);
    SetFieldDataPtr(Frame.DataSet, zone, v, a[v]);
  }
  for (int32_t p = 0; p < n; ++p) {
    SetFieldDataValue(a[0], p, X[size_t(p)]);
    SetFieldDataValue(a[1], p, Y[size_t(p)]);
    SetFieldDataValue(a[2], p, Field(X[size_t(p)], Y[size_t(p)]));
  }
  AddToSet(Frame.ActiveFieldZones, zone, false);
  Frame.DataSet->RangesStale = true;
  return zone;
}

void RandomPoints(int32_t N, uint32_t Seed, std::vector<double> *X, std::vector<double> *Y) {
  std::mt19937_64 random(Seed);
  std::uniform_real_distribution<double> u(0, 1);
  X->resize(size_t(N));
  Y->resize(size_t(N));
  for (int32_t i = 0; i < N; ++i) {
    (*X)[size_t(i)] = u(random);
    (*Y)[size_t(i)] = u(random);
  }
}

// Rows of the unit square, each row's points by x, alternate rows reversed.
void SpatialOrder(std::vector<double> *X, std::vector<double> *Y) {
  const size_t n = X->size();
  const int32_t rows = std::max(1, int32_t(std::sqrt(double(n))));
  std::vector<size_t> order(n);
  for (size_t i = 0; i < n; ++i)
    order[i] = i;
  auto row = [&](size_t i) { return std::min(rows - 1, int32_t((*Y)[i] * rows)); };
  std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    const int32_t ra = row(a), rb = row(b);
    if (ra != rb)
      return ra < rb;
    return (ra % 2 == 0) ? (*X)[a] < (*X)[b] : (*X)[a] > (*X)[b];
  });
  std::vector<double> x(n), y(n);
  for (size_t i = 0; i < n; ++i) {
    x[i] = (*X)[order[i]];
    y[i] = (*Y)[order[i]];
  }
  *X = x;
  *Y = y;
}

void BenchTriangulation(int32_t N, Boolean_t Spatial) {
  std::vector<double> x, y;
  RandomPoints(N, 1, &x, &y);
  if (Spatial)
    SpatialOrder(&x, &y);
  NewDataSet();
  AddPoints(x, y, N, 1);
  const Timer timer;
  Triangulate(nullptr, false, nullptr, false, nullptr, 0.0);
  int32_t elements = 0;
  GetZoneIndicies(Frame.DataSet, Frame.DataSet->NumZones - 1, nullptr, &elements, nullptr);
  timer.Print(std::string("tri_") + (Spatial ? "spatial_" : "random_") + std::to_string(N),
              elements);
}

// 1e6 random points slightly inside a 500 x 500 zone of straight lines.
void BenchLinear() {
  NewDataSet();
  const int32_t m = 500, n = 1000;
  std::vector<double> sx, sy, dx, dy;
  for (int32_t j = 0; j < m; ++j)
    for (int32_t i = 0; i < m; ++i) {
      sx.push_back(double(i) / (m - 1));
      sy.push_back(double(j) / (m - 1));
    }
  AddPoints(sx, sy, m, m);
  std::mt19937_64 random(2);
  std::uniform_real_distribution<double> u(0.0005, 0.9995);
  for (int32_t p = 0; p < n * n; ++p) {
    dx.push_back(u(random));
    dy.push_back(u(random));
  }
  AddPoints(dx, dy, n * n, 1);
  Set_pa vars = AllocSet(false);
  AddToSet(vars, 2, false);
  const Timer timer;
  LinearInterpolate(nullptr, 1, vars, 0, 0);
  const bench::Timing took = timer.Elapsed();
  double sum = 0;
  const FieldData_s *f = GetFieldDataPtr(Frame.DataSet, 1, 2);
  for (int32_t p = 0; p < n * n; ++p)
    sum += GetFieldDataValue(f, p);
  char text[40];
  std::snprintf(text, sizeof text, "%.17g", sum);
  Timer::Print("linear", n * n, took, text);
  DeallocSet(&vars);
}

void BenchScattered(const char *Name, int32_t Sources, int32_t Points,
                    const std::function<void()> &Run) {
  NewDataSet();
  std::vector<double> x, y;
  RandomPoints(Sources, 3, &x, &y);
  AddPoints(x, y, Sources, 1);
  RandomPoints(Points, 4, &x, &y);
  AddPoints(x, y, Points, 1);
  const Timer timer;
  Run();
  timer.Print(Name, Points);
}

} // namespace

int main(int argc, char **argv) {
  const std::string only = argc > 1 ? argv[1] : "";
  auto wanted = [&](const std::string &Name) { return Name.rfind(only, 0) == 0; };
  ResetStyleCore();
  InstallFrameCoreAccess();
  InstallPlotFieldView();
  CurFrame = &Frame;
  for (const int32_t n : {10000, 100000})
    for (const Boolean_t spatial : {false, true})
      if (wanted("tri_"))
        BenchTriangulation(n, spatial);
  if (wanted("linear"))
    BenchLinear();
  if (wanted("invdist_all"))
    BenchScattered("invdist_all", 2000, 10000, [] {
      InvDistInterpolate(nullptr, 1, nullptr, 3.5, 0, PtSelection_AllPoints, 8);
    });
  if (wanted("invdist_nearest8"))
    BenchScattered("invdist_nearest8", 2000, 10000, [] {
      InvDistInterpolate(nullptr, 1, nullptr, 3.5, 0, PtSelection_NearestNPoints, 8);
    });
  for (const int32_t t : {250, 500, 1000})
    if (wanted("krig_all_T" + std::to_string(t)))
      BenchScattered(("krig_all_T" + std::to_string(t)).c_str(), t, 1000, [] {
        Krig(nullptr, 1, nullptr, 0.3, 0, Drift_None, PtSelection_AllPoints, 8);
      });
  if (wanted("krig_nearest16_T2000"))
    BenchScattered("krig_nearest16_T2000", 2000, 1000, [] {
      Krig(nullptr, 1, nullptr, 0.3, 0, Drift_None, PtSelection_NearestNPoints, 16);
    });
  CurFrame = nullptr;
  DeallocDataSet(&Frame.DataSet);
  DeallocSet(&Frame.ActiveFieldZones);
  return 0;
}
