// Kriging (see Kriging.h). With all points one system per variable is
// factored and solved once per destination point; with a selection a small
// system is built and factored per destination point and variable.
#include "engine/dataops/Kriging.h"

#include "engine/base/ErrorReport.h"
#include "engine/base/PercentDone.h"
#include "engine/data/DataSet.h"
#include "engine/data/FrameAccess.h"
#include "engine/data/Lock.h"
#include "engine/dataops/DataOpsServices.h"
#include "engine/dataops/LinearInterp.h"
#include "engine/dataops/NumericBounds.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <new>

namespace {

constexpr int64_t OperationsPerPoll = 50000;
constexpr int64_t MaxArrayBytes = 2147483646;

// Set by the percent-done dialog's Cancel during one kriging run; the
// matrix routines read it.
Boolean_t KrigCancel = false;
int64_t KrigOperations = 0;

// Counts Ops operations; past the poll interval asks for input. FALSE when
// the run was cancelled.
Boolean_t CountOperations(int64_t Ops) {
  KrigOperations += Ops;
  if (KrigOperations <= OperationsPerPoll)
    return !KrigCancel;
  KrigOperations = 0;
  if (DataOpsHost().CheckForInterrupt(nullptr))
    KrigCancel = true;
  return !KrigCancel;
}

// The drift terms after the constant 1: x, y, (z), then for QUAD x*x, x*y,
// y*y and in 3D y*z, z*z, x*z. Returns their number.
int32_t DriftTerms(double X, double Y, double Z, int32_t Drift, Boolean_t Is3D, double *Out) {
  if (Drift == Drift_None)
    return 0;
  int32_t n = 0;
  Out[n++] = X;
  Out[n++] = Y;
  if (Is3D)
    Out[n++] = Z;
  if (Drift != Drift_Quad)
    return n;
  Out[n++] = X * X;
  Out[n++] = X * Y;
  Out[n++] = Y * Y;
  if (Is3D) {
    Out[n++] = Y * Z;
    Out[n++] = Z * Z;
    Out[n++] = X * Z;
  }
  return n;
}

const char *const SingularRowMessage =
    "Singular matrix while kriging.  Try setting drift to none, or try selecting more points.  "
    "(There may also be coincident points in the source data.)";

// A pivot is rounding noise, and the system singular to working precision,
// when it keeps no more than this share per row of the terms it was formed
// from: the rounding of a sum of K products is about K epsilons of their
// magnitudes. Coincident points under a zero nugget, or fewer points than
// the drift needs, leave pivots of 1e-16 of their terms and less; the
// systems of scattered points, even in the large coordinates of a survey
// grid under quadratic drift, keep 1e-10 and more.
constexpr double PivotNoisePerRow = 64 * std::numeric_limits<double>::epsilon();

double BoundingDiagonal(const SourceCloud_s &Cloud) {
  double min[3] = {DataOpsHuge, DataOpsHuge, DataOpsHuge},
         max[3] = {-DataOpsHuge, -DataOpsHuge, -DataOpsHuge};
  for (int32_t p = 0; p < Cloud.Count(); ++p) {
    const double c[3] = {Cloud.X[size_t(p)], Cloud.Y[size_t(p)], Cloud.Z[size_t(p)]};
    for (int d = 0; d < 3; ++d) {
      min[d] = std::min(min[d], c[d]);
      max[d] = std::max(max[d], c[d]);
    }
  }
  double sum = 0;
  for (int d = 0; d < (Cloud.Is3D ? 3 : 2); ++d)
    sum += (max[d] - min[d]) * (max[d] - min[d]);
  return std::sqrt(sum);
}

Variogram_s MakeVariogram(const std::vector<double> &Values, double ZeroValue, double Range) {
  const double t = double(Values.size());
  double mean = 0;
  for (double v : Values)
    mean += v;
  mean /= t;
  double var = 0;
  for (double v : Values)
    var += (v - mean) * (v - mean);
  Variogram_s g;
  g.Var = var / t;
  g.C0 = ZeroValue * g.Var;
  g.S = 0.5 * (1 - ZeroValue) * g.Var;
  g.R2 = Range * Range;
  return g;
}

// The work of one kriging run.
struct KrigRun {
  const SourceCloud_s &Cloud;
  int32_t Drift;
  Boolean_t Select;
  int32_t Selection;
  int32_t N;
  int32_t K;
  KrigMatrix_s Matrix;
  std::vector<double> Rhs, Scale;
  std::vector<int32_t> Permutation, Points;
  Selection_s Chosen, Octants[8];

  // The chosen points of the destination at (X, Y, Z); *Count of them.
  void Choose(double X, double Y, double Z, int32_t *Count) {
    if (!Select) {
      *Count = N;
      return;
    }
    const int32_t found = Selection == PtSelection_OctantNPoints
                              ? SelectOctantNPoints(&Chosen, Octants, N, X, Y, Z, Cloud)
                              : SelectNearestNPoints(&Chosen, N, X, Y, Z, Cloud);
    int32_t c = 0;
    for (int32_t e = 0; e < N; ++e)
      if (Chosen.Points[size_t(e)] >= 0)
        Points[size_t(c++)] = Chosen.Points[size_t(e)];
    *Count = std::min(found, c);
  }

  // The estimate of variable V at (X, Y, Z), the system of Count points
  // factored in Matrix.
  Boolean_t Estimate(const Variogram_s &G, int32_t Count, int32_t V, double X, double Y, double Z,
                     double *Out) {
    const int32_t k = KrigSystemOrder(Count, Drift, Cloud.Is3D);
    for (int32_t j = 0; j < Count; ++j)
      Rhs[size_t(j)] = G.Gamma(Cloud.DistanceSquared(Points[size_t(j)], X, Y, Z));
    Rhs[size_t(Count)] = 1.0;
    DriftTerms(X, Y, Z, Drift, Cloud.Is3D, &Rhs[size_t(Count) + 1]);
    if (!LUBackSubstitute(Permutation.data(), Rhs.data(), Matrix, k))
      return false;
    double sum = 0;
    for (int32_t j = 0; j < Count; ++j)
      sum += Rhs[size_t(j)] * Cloud.Values[size_t(V)][size_t(Points[size_t(j)])];
    *Out = sum;
    return true;
  }

  Boolean_t Factor(const Variogram_s &G, int32_t Count) {
    const int32_t k = KrigSystemOrder(Count, Drift, Cloud.Is3D);
    return BuildKrigingMatrix(Matrix, k, Points.data(), Count, G, Drift, Cloud) &&
           LUDecompose(Matrix, k, Permutation.data(), Scale.data());
  }
};

Boolean_t AllocRun(KrigRun &Run) {
  if (!AllocMatrix(&Run.Matrix, Run.K, Run.K))
    return false;
  try {
    Run.Rhs.assign(size_t(Run.K), 0.0);
    Run.Scale.assign(size_t(Run.K), 0.0);
    Run.Permutation.assign(size_t(Run.K), 0);
    Run.Points.resize(size_t(Run.N));
    if (!Run.Select)
      for (int32_t p = 0; p < Run.N; ++p)
        Run.Points[size_t(p)] = p;
    else
      Run.Chosen.Reset(Run.N);
  } catch (const std::bad_alloc &) {
    FreeMatrix(&Run.Matrix);
    return false;
  }
  return true;
}

} // namespace

double Variogram_s::Gamma(double S2) const {
  if (S2 <= 0)
    return C0;
  if (S2 > R2)
    return Var;
  const double h = S2 / R2;
  return std::sqrt(h) * (3 - h) * S + C0;
}

int32_t KrigSystemOrder(int32_t N, int32_t Drift, Boolean_t Is3D) {
  if (Drift == Drift_Linear)
    return N + (Is3D ? 4 : 3);
  if (Drift == Drift_Quad)
    return N + (Is3D ? 10 : 6);
  return N + 1;
}

Boolean_t AllocMatrix(KrigMatrix_s *Matrix, int32_t Rows, int32_t Cols) {
  FreeMatrix(Matrix);
  const int64_t count = int64_t(Rows) * int64_t(Cols);
  if (Rows <= 0 || Cols <= 0 || count >= MaxArrayBytes / int64_t(sizeof(double)))
    return false;
  Matrix->Block.reset(new (std::nothrow) double[size_t(count)]);
  if (!Matrix->Block)
    return false;
  try {
    Matrix->Rows.resize(size_t(Rows));
  } catch (const std::bad_alloc &) {
    FreeMatrix(Matrix);
    return false;
  }
  for (int32_t r = 0; r < Rows; ++r)
    Matrix->Rows[size_t(r)] = Matrix->Block.get() + int64_t(r) * Cols;
  Matrix->K = Rows;
  return true;
}

void FreeMatrix(KrigMatrix_s *Matrix) {
  Matrix->Block.reset();
  Matrix->Rows.clear();
  Matrix->K = 0;
}

Boolean_t BuildKrigingMatrix(KrigMatrix_s &A, int32_t K, const int32_t *Points, int32_t N,
                             const Variogram_s &G, int32_t KrigDrift, const SourceCloud_s &Cloud) {
  double drift[9];
  for (int32_t i = 0; i < N; ++i) {
    const int32_t pi = Points[i];
    const double x = Cloud.X[size_t(pi)], y = Cloud.Y[size_t(pi)], z = Cloud.Z[size_t(pi)];
    A[i][i] = 0.0;
    for (int32_t j = i + 1; j < N; ++j)
      A[i][j] = A[j][i] = G.Gamma(Cloud.DistanceSquared(Points[j], x, y, z));
    A[i][N] = A[N][i] = 1.0;
    const int32_t terms = DriftTerms(x, y, z, KrigDrift, Cloud.Is3D, drift);
    for (int32_t d = 0; d < terms; ++d)
      A[i][N + 1 + d] = A[N + 1 + d][i] = drift[d];
    if (!CountOperations(K))
      return false;
  }
  for (int32_t r = N; r < K; ++r)
    for (int32_t c = N; c < K; ++c)
      A[r][c] = 0.0;
  return true;
}

Boolean_t LUDecompose(KrigMatrix_s &A, int32_t K, int32_t *Permutation, double *Scale) {
  for (int32_t i = 0; i < K; ++i) {
    double big = 0.0;
    for (int32_t j = 0; j < K; ++j)
      big = std::max(big, std::fabs(A[i][j]));
    if (big == 0.0) {
      ReportError(SingularRowMessage);
      return false;
    }
    Scale[i] = 1.0 / big;
  }
  for (int32_t k = 0; k < K; ++k) {
    for (int32_t i = 0; i < k; ++i) {
      double sum = A[i][k];
      for (int32_t m = 0; m < i; ++m)
        sum -= A[i][m] * A[m][k];
      A[i][k] = sum;
    }
    double big = 0.0, pivotTerms = 0.0;
    int32_t pivotRow = k;
    for (int32_t i = k; i < K; ++i) {
      double sum = A[i][k];
      double terms = std::fabs(sum);
      for (int32_t m = 0; m < k; ++m) {
        const double product = A[i][m] * A[m][k];
        sum -= product;
        terms += std::fabs(product);
      }
      A[i][k] = sum;
      const double merit = Scale[i] * std::fabs(sum);
      if (merit >= big) { // a later row wins a tie
        big = merit;
        pivotRow = i;
        pivotTerms = terms;
      }
    }
    // The best pivot left is no more than the rounding of its terms: the
    // remaining rows depend on the earlier ones, and a solution would be
    // made of that noise.
    if (std::fabs(A[pivotRow][k]) <= PivotNoisePerRow * K * pivotTerms) {
      ReportError(SingularRowMessage);
      return false;
    }
    if (pivotRow != k) {
      std::swap(A.Rows[size_t(pivotRow)], A.Rows[size_t(k)]);
      Scale[pivotRow] = Scale[k];
    }
    Permutation[k] = pivotRow;
    if (std::fabs(A[k][k]) < DataOpsTiny)
      A[k][k] = DataOpsTiny;
    const double inverse = 1.0 / A[k][k];
    for (int32_t i = k + 1; i < K; ++i)
      A[i][k] *= inverse;
    if (!CountOperations(K))
      return false;
  }
  return true;
}

Boolean_t LUBackSubstitute(const int32_t *Permutation, double *B, const KrigMatrix_s &A,
                           int32_t K) {
  int32_t first = -1; // the first nonzero of the right-hand side
  for (int32_t i = 0; i < K; ++i) {
    const int32_t p = Permutation[i];
    double sum = B[p];
    B[p] = B[i];
    if (first >= 0)
      for (int32_t j = first; j < i; ++j)
        sum -= A[i][j] * B[j];
    else if (sum != 0.0)
      first = i;
    B[i] = sum;
  }
  for (int32_t i = K - 1; i >= 0; --i) {
    double sum = B[i];
    for (int32_t j = i + 1; j < K; ++j)
      sum -= A[i][j] * B[j];
    if (!(std::fabs(A[i][i]) >= DataOpsTiny)) {
      ReportError("Singular matrix while kriging.  Try setting drift to none, or try selecting "
                  "more points.");
      return false;
    }
    B[i] = sum / A[i][i];
    if (!(B[i] <= DataOpsHuge && B[i] >= -DataOpsHuge)) {
      ReportError("Value overflow while kriging.  Try setting drift to none, or try selecting "
                  "more points.");
      return false;
    }
  }
  return true;
}

namespace {

// The estimates of one variable at the destination points, the first Done
// of them computed. They reach the data set only when the run ends well or
// is cancelled, so a refused system leaves the destination as it was.
struct KrigEstimates_s {
  std::vector<double> Values;
  int32_t Done = 0;
};

// The one value all of Values hold, when they hold one: the variance is 0,
// the variogram flat and every system singular, while every unbiased
// estimate is that value.
Boolean_t CommonValue(const std::vector<double> &Values, double *Value) {
  if (Values.empty() ||
      std::any_of(Values.begin(), Values.end(), [&](double V) { return V != Values[0]; }))
    return false;
  *Value = Values[0];
  return true;
}

// Step 4 for one variable V: its variogram, then the estimate at every
// destination point into Out. *Count counts the points done over all
// variables. A single chosen point gives its own value: no drift can be
// fitted to it, and without drift its weight is 1.
Boolean_t KrigVariable(KrigRun &Run, int32_t V, double KrigZeroValue, double Range,
                       const DataSet_s *DataSet, int32_t DestZone, int64_t *Count, int32_t *Shown,
                       KrigEstimates_s &Out) {
  const SourceCloud_s &cloud = Run.Cloud;
  const std::vector<double> &values = cloud.Values[size_t(V)];
  const Variogram_s g = MakeVariogram(values, KrigZeroValue, Range);
  if (VerboseFlag)
    WriteLogLine(DebugLogStream(), "V%ld variance = %G", long(cloud.Vars[size_t(V)] + 1), g.Var);
  double common = 0;
  const Boolean_t constant = CommonValue(values, &common);
  if (!constant && !Run.Select && Run.N > 1 && !Run.Factor(g, Run.N))
    return false;
  const int32_t numDest = int32_t(Out.Values.size());
  const int64_t total = int64_t(cloud.Vars.size()) * numDest;
  const DestinationPoints dest(DataSet, DestZone, CurrentPositionVars());
  for (int32_t i = 0; i < numDest; ++i) {
    const int32_t percent = int32_t(++*Count * 100 / total);
    if (percent != *Shown) {
      CheckPercentDone(*Shown = percent);
      if (DataOpsHost().CheckForInterrupt(nullptr))
        KrigCancel = true;
    }
    if (KrigCancel)
      return false;
    double estimate = common;
    if (!constant) {
      double x, y, z;
      dest.At(i, &x, &y, &z);
      int32_t chosen = Run.N;
      Run.Choose(x, y, z, &chosen);
      if (chosen == 1)
        estimate = values[size_t(Run.Points[0])];
      else if ((Run.Select && !Run.Factor(g, chosen)) ||
               !Run.Estimate(g, chosen, V, x, y, z, &estimate))
        return false;
    }
    Out.Values[size_t(i)] = estimate;
    Out.Done = i + 1;
  }
  return true;
}

Boolean_t AllocEstimates(std::vector<KrigEstimates_s> *Estimates, size_t NumVars, int32_t NumDest) {
  try {
    Estimates->resize(NumVars);
    for (KrigEstimates_s &e : *Estimates)
      e.Values.resize(size_t(NumDest));
  } catch (const std::bad_alloc &) {
    Estimates->clear();
    return false;
  }
  return true;
}

// Every computed estimate is taken by its variable (a kriged value may lie
// beyond the source values); FALSE after reporting the first that is not.
Boolean_t VerifyEstimates(const SourceCloud_s &Cloud, const std::vector<KrigEstimates_s> &Estimates,
                          const DataSet_s *DataSet, int32_t DestZone) {
  StoredValueCheck check;
  for (size_t v = 0; v < Estimates.size(); ++v) {
    const FieldData_s *target = GetFieldDataPtr(DataSet, DestZone, Cloud.Vars[v]);
    for (int32_t i = 0; target && i < Estimates[v].Done; ++i)
      check.Note(Estimates[v].Values[size_t(i)], target, Cloud.Vars[v]);
  }
  return VerifyStoredValues(check, DataSet);
}

// Stores the computed estimates of every variable at the destination.
void StoreEstimates(const SourceCloud_s &Cloud, const std::vector<KrigEstimates_s> &Estimates,
                    DataSet_s *DataSet, int32_t DestZone) {
  for (size_t v = 0; v < Estimates.size(); ++v) {
    FieldData_pa target = GetFieldDataPtr(DataSet, DestZone, Cloud.Vars[v]);
    if (!target)
      continue;
    for (int32_t i = 0; i < Estimates[v].Done; ++i)
      SetFieldDataValue(target, i, Estimates[v].Values[size_t(i)]);
  }
}

} // namespace

Boolean_t Krig(const Set_s *SourceZones, int32_t DestZone, const Set_s *VarList, double KrigRange,
               double KrigZeroValue, int32_t KrigDrift, int32_t InterpPtSelection,
               int32_t InterpNPoints) {
  OwnedSet sources, vars;
  if (!CheckInterpolationArgs(SourceZones, &sources.Set, VarList, &vars.Set, DestZone))
    return false;
  const int32_t t = CountSourcePoints(sources.Set);
  if (t == 0) {
    // Nothing to weigh: as inverse distance does, change nothing.
    ReportError("No source points to select. Check blanking.");
    return false;
  }
  SourceCloud_s cloud;
  const Boolean_t select = InterpPtSelection != PtSelection_AllPoints && InterpNPoints < t;
  KrigRun run{
      cloud, KrigDrift, select, InterpPtSelection, select ? InterpNPoints : t, 0, {}, {}, {}, {},
      {},    {},        {}};
  run.K = KrigSystemOrder(run.N, KrigDrift, CurrentPositionVars().Is3D);
  DataSet_s *dataSet = CurrentFrameDataSet();
  SetupCurZoneDimensions(dataSet, DestZone);
  const int32_t numDest = CurNumPoints;
  std::vector<KrigEstimates_s> estimates;
  if (!GatherSourceCloud(sources.Set, vars.Set, &cloud) || !AllocRun(run) ||
      !AllocEstimates(&estimates, cloud.Vars.size(), numDest)) {
    ReportError("Cannot allocate temporary memory for kriging");
    return false;
  }
  KrigCancel = false;
  KrigOperations = 0;
  DataOpsHost().ShowWorkingStatus("Kriging in progress", true);
  LaunchPercentDone(&KrigCancel, PercentDoneOwner_Kriging, "Kriging...", true);
  const int32_t numVars = int32_t(cloud.Vars.size());
  if (VerboseFlag)
    WriteLogLine(DebugLogStream(), "NVars=%ld, SrcNPts=%ld, NPoints=%ld", long(numVars), long(t),
                 long(run.N));
  const double range = KrigRange * BoundingDiagonal(cloud);
  if (VerboseFlag)
    WriteLogLine(DebugLogStream(), "kriging range=%G", range);
  Boolean_t ok = true;
  int64_t count = 0;
  int32_t shown = -1;
  for (int32_t v = 0; v < numVars && ok; ++v)
    ok = KrigVariable(run, v, KrigZeroValue, range, dataSet, DestZone, &count, &shown,
                      estimates[size_t(v)]);
  // A cancelled run keeps what it computed; a refused one changes nothing,
  // nor does one whose estimates a variable does not take (said once).
  Boolean_t store = ok || KrigCancel;
  if (store && !VerifyEstimates(cloud, estimates, dataSet, DestZone)) {
    store = ok = false;
    KrigCancel = false;
  }
  if (store)
    StoreEstimates(cloud, estimates, dataSet, DestZone);
  DropPercentDone();
  DataOpsHost().ShowWorkingStatus(nullptr, false);
  if (KrigCancel) {
    ReportWarning("Kriging Interrupted.  Results may be incomplete");
    ok = false;
  }
  DataOpsHost().BroadcastStateChange(StateChange_VarValuesAltered,
                                     reinterpret_cast<ArbParam_t>(vars.Set));
  return ok;
}
