// Smoothing passes over one ordered zone. The checks run before anything is
// touched; then the passes alternate between the variable's own array and
// one scratch array, so the latest complete pass is always one of the two
// and an interrupted or overflowing pass is simply dropped. The weights of
// each point's neighbours depend on the coordinates only: the first pass
// computes them and keeps them for the others.
#include "engine/dataops/Smoothing.h"

#include "engine/base/ErrorReport.h"
#include "engine/base/PercentDone.h"
#include "engine/base/Set.h"
#include "engine/data/DataSet.h"
#include "engine/data/FieldData.h"
#include "engine/data/Lock.h"
#include "engine/data/ZoneVarEdit.h"
#include "engine/dataops/DataOpsServices.h"
#include "engine/dataops/Derivatives.h"
#include "engine/dataops/NumericBounds.h"
#include "engine/framecore/FrameCore.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace {

// Points smoothed between two interrupt polls.
constexpr int32_t PointsPerPoll = 2500;

Boolean_t Fail(const char *Message) {
  ReportError(Message);
  return false;
}

// What one smoothing run works with once the checks have passed.
struct SmoothRun {
  double Weight;
  BoundaryCondition_e Boundary;
  int32_t Dim;     // coordinates in distances and metric: x; x, y; x, y, z
  int32_t NumDirs; // 1 line, 2 IJ, 3 IJK
  std::array<int32_t, 3> N;
  std::array<int64_t, 3> Stride;
};

// ---- Checks and coordinates -----------------------------------------------------

// The independent variable of the active XY-maps of Zone that plot Var,
// which becomes the line's coordinate.
Boolean_t ChooseXYCoordinate(const Frame_s *Frame, const DataSet_s *DataSet, int32_t Zone,
                             int32_t Var) {
  int32_t chosen = -1;
  for (int32_t m = GetNextMember(Frame->ActiveXYMaps, BAD_SET_VALUE); m != BAD_SET_VALUE;
       m = GetNextMember(Frame->ActiveXYMaps, m)) {
    if (m >= static_cast<int32_t>(Frame->XYMapAttributes.size()) || !Frame->XYMapAttributes[m])
      continue;
    const auto &assign = Frame->XYMapAttributes[m]->Assign;
    if (assign.Zone != Zone || (assign.XAxisVar != Var && assign.YAxisVar != Var))
      continue;
    int32_t independent;
    if (assign.YAxisVar == Var && assign.FunctionDependency == 0) // XINDEPENDENT
      independent = assign.XAxisVar;
    else if (assign.XAxisVar == Var && assign.YAxisVar != Var && assign.FunctionDependency == 1)
      independent = assign.YAxisVar; // YINDEPENDENT
    else
      return Fail("The smoothing variable is used as an independent variable for the specified "
                  "zone");
    if (chosen >= 0 && chosen != independent)
      return Fail("Multiple active mappings use the smoothing variable as a dependent variable "
                  "for the specified zone");
    chosen = independent;
  }
  if (chosen < 0)
    return Fail("No active mapping uses the smoothing variable as a dependent variable for the "
                "specified zone");
  CurX = GetFieldDataPtr(DataSet, Zone, chosen);
  return true;
}

// The smoothing dimension and coordinates for the zone's shape and frame:
// a coordinate being smoothed never enters its own metric.
Boolean_t ChooseCoordinates(const Frame_s *Frame, const DataSet_s *DataSet, int32_t Zone,
                            int32_t Var, int32_t *Dim) {
  const Boolean_t isLine = CurJMax == 1 && CurKMax == 1;
  if (Frame->FrameMode == Frame_ThreeD) {
    const ThreeDAxis_s &axis = Frame->ThreeDAxis;
    *Dim = 3;
    if (CurKMax > 1) {
      if (Var == axis.XVar || Var == axis.YVar || Var == axis.ZVar)
        return Fail("Cannot smooth X, Y, or Z coordinate of 3D-Volume zone");
      return true;
    }
    if (Var == axis.ZVar) {
      *Dim = 2;
    } else if (Var == axis.YVar) {
      *Dim = 2;
      CurY = CurZ;
    } else if (Var == axis.XVar) {
      *Dim = 2;
      CurX = CurZ;
    }
    return true;
  }
  if (Frame->FrameMode == Frame_TwoD) {
    const TwoDAxis_s &axis = Frame->TwoDAxis;
    *Dim = 2;
    if (!isLine) {
      if (Var == axis.XVar || Var == axis.YVar)
        return Fail("Cannot smooth X or Y coordinate of 2D zone");
      return true;
    }
    if (Var == axis.YVar) {
      *Dim = 1;
    } else if (Var == axis.XVar) {
      *Dim = 1;
      CurX = CurY;
    }
    return true;
  }
  *Dim = 1;
  return ChooseXYCoordinate(Frame, DataSet, Zone, Var);
}

// ---- Line zones -----------------------------------------------------------------

double Distance(const SmoothRun &Run, int64_t A, int64_t B) {
  const double dx = ReadPointValue(CurX, A) - ReadPointValue(CurX, B);
  if (Run.Dim == 1)
    return std::fabs(dx);
  const double dy = ReadPointValue(CurY, A) - ReadPointValue(CurY, B);
  const double dz = Run.Dim == 3 ? ReadPointValue(CurZ, A) - ReadPointValue(CurZ, B) : 0.0;
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// The distances to the previous and the next point that weigh them.
void LineDistances(const SmoothRun &Run, int32_t I, double *DL, double *DR) {
  const int32_t n = Run.N[0];
  double dL = I > 0 ? Distance(Run, I, I - 1) : 0.0;
  double dR = I < n - 1 ? Distance(Run, I + 1, I) : 0.0;
  if (I == 0)
    dL = dR;
  if (I == n - 1)
    dR = dL;
  if (dL + dR < DataOpsTiny)
    dL = dR = 1.0;
  *DL = dL;
  *DR = dR;
}

// The linear interpolation between the two neighbours at the point's
// position along the curve, dL and dR from LineDistances.
double LineAverage(const SmoothRun &Run, const FieldData_s *F, int32_t I, double dL, double dR) {
  const int32_t n = Run.N[0];
  const double f = ReadPointValue(F, I);
  const Boolean_t extrapolate = Run.Boundary == BoundaryCondition_Zero2nd;
  const double previous = I > 0         ? ReadPointValue(F, I - 1)
                          : extrapolate ? 2 * f - ReadPointValue(F, I + 1)
                                        : f;
  const double next = I < n - 1     ? ReadPointValue(F, I + 1)
                      : extrapolate ? 2 * f - ReadPointValue(F, I - 1)
                                    : f;
  return (next * dL + previous * dR) / (dL + dR);
}

// ---- IJ and IJK zones -------------------------------------------------------------

using Index3 = std::array<int32_t, 3>;

int64_t Offset(const SmoothRun &Run, const Index3 &P) {
  return P[0] * Run.Stride[0] + P[1] * Run.Stride[1] + P[2] * Run.Stride[2];
}

// The value at P + Step, where a neighbour outside the zone is the nearest
// point inside, or with ZERO2ND the linear extrapolation along the
// direction it lies outside in (through the point itself when outside in
// two directions).
double NeighbourValue(const SmoothRun &Run, const FieldData_s *F, const Index3 &P,
                      const Index3 &Step) {
  Index3 at = P, clamped = P;
  int32_t outside = 0, outsideDir = -1;
  for (int d = 0; d < 3; ++d) {
    at[d] = P[d] + Step[d];
    clamped[d] = at[d] < 0 ? 0 : at[d] >= Run.N[d] ? Run.N[d] - 1 : at[d];
    if (clamped[d] != at[d]) {
      ++outside;
      outsideDir = d;
    }
  }
  if (outside == 0 || Run.Boundary != BoundaryCondition_Zero2nd)
    return ReadPointValue(F, Offset(Run, clamped));
  if (outside == 1) {
    Index3 inner = clamped;
    inner[outsideDir] -= Step[outsideDir];
    return 2 * ReadPointValue(F, Offset(Run, clamped)) - ReadPointValue(F, Offset(Run, inner));
  }
  Index3 opposite = P;
  for (int d = 0; d < 3; ++d)
    opposite[d] = P[d] - Step[d];
  return 2 * ReadPointValue(F, Offset(Run, P)) - ReadPointValue(F, Offset(Run, opposite));
}

// The gradient of index p (0 i, 1 j, 2 k) in a first-derivative record.
std::array<double, 3> IndexGradient(const FirstDerivs_t &R, int32_t Direction) {
  if (Direction == 0)
    return {R.DiDx, R.DiDy, R.DiDz};
  if (Direction == 1)
    return {R.DjDx, R.DjDy, R.DjDz};
  return {R.DkDx, R.DkDy, R.DkDz};
}

// The metric at one point: the centre record and the half steps forward
// (0) and back (1) in each direction.
struct Metric {
  FirstDerivs_t Centre;
  FirstDerivs_t Half[3][2];
};

// The half step of Direction that lies outside the zone, from the one just
// inside (Inside) by the boundary condition.
void OutsideHalfStep(BoundaryCondition_e Boundary, const FirstDerivs_t &Inside,
                     FirstDerivs_t *Outside) {
  if (Boundary == BoundaryCondition_Fixed) {
    *Outside = FirstDerivs_t{};
    return;
  }
  *Outside = Inside;
  if (Boundary == BoundaryCondition_ZeroGradient)
    ClearFirstDerivatives(Outside, true);
}

// The half-step records of direction D computed lately: the one forward of
// a point is the one back of the next point along D, so points taken in
// I, J, K order find it here. A slot per point of the last line (I), plane
// (J) or layer of planes (K, when not too large), keyed by the point.
class HalfStepCache {
public:
  explicit HalfStepCache(const SmoothRun &Run) {
    const int64_t sizes[3] = {1, Run.N[0], Run.Stride[2]};
    for (int32_t d = 0; d < Run.NumDirs; ++d)
      if (sizes[d] <= MaxSlots)
        Slots[d].resize(size_t(sizes[d]));
  }

  // FirstDerivatives at Q with the half-step stencil of D.
  Boolean_t Evaluate(const SmoothRun &Run, int32_t D, const Index3 &Q, FirstDerivs_t *Record) {
    static constexpr DerivStencil_e Halves[3] = {DerivStencil_IHalf, DerivStencil_JHalf,
                                                 DerivStencil_KHalf};
    std::vector<Slot> &slots = Slots[D];
    const int64_t at = Offset(Run, Q);
    Slot *slot = slots.empty() ? nullptr : &slots[size_t(at % int64_t(slots.size()))];
    if (slot && slot->At == at) {
      *Record = slot->Record;
      return slot->Ok;
    }
    const Boolean_t ok = FirstDerivatives(Q[0], Q[1], Q[2], nullptr, Halves[D], Record, Run.Dim);
    if (slot)
      *slot = Slot{at, ok, *Record};
    return ok;
  }

private:
  static constexpr int64_t MaxSlots = 1 << 16;
  struct Slot {
    int64_t At = -1;
    Boolean_t Ok = false;
    FirstDerivs_t Record;
  };
  std::vector<Slot> Slots[3];
};

// FALSE when an evaluation fails or the Jacobians do not share one sign.
Boolean_t EvaluateMetric(const SmoothRun &Run, const Index3 &P, HalfStepCache *Cache, Metric *M) {
  Boolean_t ok =
      FirstDerivatives(P[0], P[1], P[2], nullptr, DerivStencil_Simple, &M->Centre, Run.Dim);
  for (int32_t d = 0; d < Run.NumDirs; ++d) {
    const Boolean_t hasForward = P[d]<Run.N[d] - 1, hasBack = P[d]> 0;
    Index3 back = P;
    back[d] -= 1;
    // Back first: its slot is the one the forward record takes.
    if (hasBack)
      ok = Cache->Evaluate(Run, d, back, &M->Half[d][1]) && ok;
    if (hasForward)
      ok = Cache->Evaluate(Run, d, P, &M->Half[d][0]) && ok;
    if (!hasForward)
      OutsideHalfStep(Run.Boundary, M->Half[d][1], &M->Half[d][0]);
    if (!hasBack)
      OutsideHalfStep(Run.Boundary, M->Half[d][0], &M->Half[d][1]);
  }
  if (!ok)
    return false;
  int32_t positive = M->Centre.Jac > 0.0, negative = M->Centre.Jac < 0.0;
  for (int32_t d = 0; d < Run.NumDirs; ++d)
    for (const FirstDerivs_t &r : M->Half[d]) {
      positive += r.Jac > 0.0;
      negative += r.Jac < 0.0;
    }
  const int32_t records = 1 + 2 * Run.NumDirs;
  return positive == records || negative == records;
}

// The neighbours of a grid point in the order their terms are added: for
// each direction P the step forward and back, then the four diagonals in
// each plane of P and a later direction Q (+P+Q, +P-Q, -P+Q, -P-Q). An IJ
// zone has 8, an IJK zone 18.
constexpr int32_t MaxNeighbours = 18;

struct NeighbourList {
  int32_t Count = 0;
  Index3 Steps[MaxNeighbours];
};

NeighbourList GridNeighbours(int32_t NumDirs) {
  NeighbourList list;
  for (int32_t p = 0; p < NumDirs; ++p) {
    for (const int32_t s : {1, -1}) {
      Index3 step = {0, 0, 0};
      step[p] = s;
      list.Steps[list.Count++] = step;
    }
    for (int32_t q = p + 1; q < NumDirs; ++q)
      for (const int32_t sp : {1, -1})
        for (const int32_t sq : {1, -1}) {
          Index3 diagonal = {0, 0, 0};
          diagonal[p] = sp;
          diagonal[q] = sq;
          list.Steps[list.Count++] = diagonal;
        }
  }
  return list;
}

// The coefficients of the Laplace average at P, one per neighbour of
// GridNeighbours, and their normaliser Sum: axial coefficients a(P+-) and
// cross coefficients d(P,Q)+-, normalised by the sum of the axial ones.
void GridCoefficients(const SmoothRun &Run, const Index3 &P, HalfStepCache *Cache, double *Coef,
                      double *Sum) {
  const int32_t nd = Run.NumDirs;
  double a[3][2] = {}, d[3][3][2] = {};
  Metric m;
  if (EvaluateMetric(Run, P, Cache, &m)) {
    auto dot = [&](const std::array<double, 3> &U, const std::array<double, 3> &V) {
      double sum = U[0] * V[0] + U[1] * V[1];
      return Run.Dim == 3 ? sum + U[2] * V[2] : sum;
    };
    for (int32_t p = 0; p < nd; ++p) {
      const auto gradC = IndexGradient(m.Centre, p);
      for (int s = 0; s < 2; ++s) {
        a[p][s] = dot(gradC, IndexGradient(m.Half[p][s], p));
        for (int32_t q = 0; q < nd; ++q)
          if (q != p)
            d[p][q][s] = 0.25 * dot(gradC, IndexGradient(m.Half[p][s], q));
      }
    }
  } else {
    for (int32_t p = 0; p < nd; ++p)
      a[p][0] = a[p][1] = 1.0; // the plain average of the axial neighbours
  }
  double sum = 0.0;
  for (int32_t p = 0; p < nd; ++p)
    sum += a[p][0] + a[p][1];
  if (std::fabs(sum) < DataOpsTiny)
    sum = std::copysign(DataOpsTiny, sum);
  *Sum = sum;
  int32_t n = 0;
  for (int32_t p = 0; p < nd; ++p) {
    double cross = 0.0;
    for (int32_t q = 0; q < nd; ++q)
      if (q != p)
        cross += d[q][p][0] - d[q][p][1];
    Coef[n++] = a[p][0] + cross;
    Coef[n++] = a[p][1] - cross;
    for (int32_t q = p + 1; q < nd; ++q) {
      Coef[n++] = d[q][p][0] + d[p][q][0];    // +P+Q
      Coef[n++] = -(d[q][p][1] + d[p][q][0]); // +P-Q
      Coef[n++] = -(d[q][p][0] + d[p][q][1]); // -P+Q
      Coef[n++] = d[q][p][1] + d[p][q][1];    // -P-Q
    }
  }
}

// ---- The weights of every point, kept between passes ---------------------------

// For each point (of a line: dL and dR; of a grid: the coefficients and
// their normaliser), filled by the first pass and read by the others. Empty
// when it could not be allocated: then every pass computes them again.
struct StencilTable {
  int32_t Width = 0;
  Boolean_t Filled = false;
  struct FreeBlock {
    void operator()(double *Block) const { std::free(Block); }
  };
  std::unique_ptr<double[], FreeBlock> Values; // left unset until the first pass
  NeighbourList Neighbours;
  int64_t Offsets[MaxNeighbours] = {};

  double *At(int64_t Point) { return Values.get() + Point * Width; }
};

// The neighbours and, when KeepWeights, the room for every point's weights.
void SetupStencilTable(const SmoothRun &Run, Boolean_t KeepWeights, StencilTable *Table) {
  if (Run.NumDirs > 1) {
    Table->Neighbours = GridNeighbours(Run.NumDirs);
    for (int32_t e = 0; e < Table->Neighbours.Count; ++e)
      Table->Offsets[e] = Offset(Run, Table->Neighbours.Steps[e]);
  }
  Table->Width = Run.NumDirs == 1 ? 2 : Table->Neighbours.Count + 1;
  if (!KeepWeights)
    return;
  // A large table filled at once by the first pass: taken with few page
  // faults, which would otherwise cost more than the pass.
  const int64_t count = int64_t(Run.N[0]) * Run.N[1] * Run.N[2] * Table->Width;
  Table->Values.reset(static_cast<double *>(AllocLargeBlock(count * int64_t(sizeof(double)))));
}

using ValueReader = FieldValueReader;

// Whether every neighbour of P lies inside the zone.
Boolean_t IsInterior(const SmoothRun &Run, const Index3 &P) {
  for (int32_t d = 0; d < Run.NumDirs; ++d)
    if (P[d] == 0 || P[d] == Run.N[d] - 1)
      return false;
  return true;
}

// The Laplace average at P from its coefficients.
double GridAverage(const SmoothRun &Run, const FieldData_s *F, const ValueReader &Read,
                   const StencilTable &Table, const Index3 &P, const double *Coef, double Sum) {
  double weighted = 0.0;
  const int32_t count = Table.Neighbours.Count;
  if (IsInterior(Run, P)) {
    const int64_t at = Offset(Run, P);
    for (int32_t e = 0; e < count; ++e)
      weighted += Coef[e] * Read(at + Table.Offsets[e]);
  } else {
    for (int32_t e = 0; e < count; ++e)
      weighted += Coef[e] * NeighbourValue(Run, F, P, Table.Neighbours.Steps[e]);
  }
  return weighted / Sum;
}

// The neighbour average at a free point P, its weights from the table once
// the first pass has filled it.
double NeighbourAverage(const SmoothRun &Run, const FieldData_s *F, const ValueReader &Read,
                        StencilTable *Table, HalfStepCache *Cache, const Index3 &P) {
  const int64_t at = Offset(Run, P);
  double local[MaxNeighbours + 1];
  double *w = Table->Values ? Table->At(at) : local;
  const Boolean_t known = Table->Filled && Table->Values;
  if (Run.NumDirs == 1) {
    if (!known)
      LineDistances(Run, P[0], &w[0], &w[1]);
    return LineAverage(Run, F, P[0], w[0], w[1]);
  }
  const int32_t count = Table->Neighbours.Count;
  if (!known)
    GridCoefficients(Run, P, Cache, w, &w[count]);
  return GridAverage(Run, F, Read, *Table, P, w, w[count]);
}

// ---- Passes ---------------------------------------------------------------------

enum class PassEnd { Complete, Interrupted, Overflow };

struct PassState {
  Boolean_t *Cancel;
  Index3 OverflowAt = {0, 0, 0};
};

Boolean_t Interrupted(const PassState &State) {
  const Boolean_t hit = DataOpsHost().CheckForInterrupt(nullptr);
  return hit || *State.Cancel;
}

Boolean_t IsFixed(const SmoothRun &Run, const Index3 &P) {
  if (Run.Boundary != BoundaryCondition_Fixed)
    return false;
  for (int32_t d = 0; d < Run.NumDirs; ++d)
    if (P[d] == 0 || P[d] == Run.N[d] - 1)
      return true;
  return false;
}

// The value a point takes; FALSE beyond +-1e150.
Boolean_t StoredValue(double Value, double *Stored) {
  if (!(std::fabs(Value) <= DataOpsHuge))
    return false;
  *Stored = std::fabs(Value) < DataOpsTiny ? 0.0 : Value;
  return true;
}

// The new value of P; FALSE beyond +-1e150.
Boolean_t SmoothPoint(const SmoothRun &Run, const FieldData_s *From, const ValueReader &Read,
                      StencilTable *Table, HalfStepCache *Cache, const Index3 &P, double *Stored) {
  const int64_t at = Offset(Run, P);
  const double f = Read(at);
  double value = f;
  if (!IsFixed(Run, P)) {
    const double average = NeighbourAverage(Run, From, Read, Table, Cache, P);
    value = (1.0 - Run.Weight) * f + Run.Weight * average;
  }
  return StoredValue(value, Stored);
}

// The new values of a row whose points between its first and last have
// all their neighbours inside the zone, once the weights are known: as
// SmoothPoint computes them, straight from the values.
template <typename T>
Boolean_t SmoothInteriorRow(const SmoothRun &Run, const T *Values, StencilTable *Table,
                            int64_t RowStart, double *Row, int32_t *Failed) {
  const int32_t count = Table->Neighbours.Count;
  const int64_t *offsets = Table->Offsets;
  for (int32_t i = 1; i + 1 < Run.N[0]; ++i) {
    const int64_t at = RowStart + i;
    const double *w = Table->At(at);
    const T *v = Values + at;
    double weighted = 0.0;
    for (int32_t e = 0; e < count; ++e)
      weighted += w[e] * double(v[offsets[e]]);
    const double f = double(v[0]);
    const double value = (1.0 - Run.Weight) * f + Run.Weight * (weighted / w[count]);
    if (!StoredValue(value, &Row[i])) {
      *Failed = i;
      return false;
    }
  }
  return true;
}

// One pass from From into To, points in I order, then J, then K, each row
// stored at once.
PassEnd SmoothPass(const SmoothRun &Run, const FieldData_s *From, FieldData_pa To,
                   StencilTable *Table, PassState *State) {
  const ValueReader read(From);
  HalfStepCache cache(Run);
  std::vector<double> row(size_t(Run.N[0]));
  const Boolean_t known = Table->Filled && Table->Values && Run.NumDirs > 1;
  const float *floats = read.Floats();
  const double *doubles = !floats && From->Type == FieldDataType_Double
                              ? static_cast<const double *>(GetFieldDataValuesPtr(From))
                              : nullptr;
  int32_t done = 0;
  Index3 p = {0, 0, 0};
  for (p[2] = 0; p[2] < Run.N[2]; ++p[2])
    for (p[1] = 0; p[1] < Run.N[1]; ++p[1]) {
      const int64_t rowStart = Offset(Run, {0, p[1], p[2]});
      const Boolean_t interior = known && (floats || doubles) && Run.N[0] > 2 && p[1] > 0 &&
                                 p[1] < Run.N[1] - 1 &&
                                 (Run.NumDirs < 3 || (p[2] > 0 && p[2] < Run.N[2] - 1));
      for (p[0] = 0; p[0] < Run.N[0]; ++p[0]) {
        if (interior && p[0] == 1) {
          // The points between the first and the last, in order.
          int32_t failed = -1;
          if (!(floats ? SmoothInteriorRow(Run, floats, Table, rowStart, row.data(), &failed)
                       : SmoothInteriorRow(Run, doubles, Table, rowStart, row.data(), &failed))) {
            p[0] = failed;
            State->OverflowAt = p;
            return PassEnd::Overflow;
          }
          p[0] = Run.N[0] - 2;
          continue;
        }
        if (!SmoothPoint(Run, From, read, Table, &cache, p, &row[size_t(p[0])])) {
          State->OverflowAt = p;
          return PassEnd::Overflow;
        }
        // A line counts point by point, a grid row by row.
        if (Run.NumDirs == 1 && ++done > PointsPerPoll) {
          done = 0;
          if (Interrupted(*State))
            return PassEnd::Interrupted;
        }
      }
      SetFieldDataValues(To, int32_t(rowStart), Run.N[0], row.data());
      if (Run.NumDirs > 1 && (done += Run.N[0]) > PointsPerPoll) {
        done = 0;
        if (Interrupted(*State))
          return PassEnd::Interrupted;
      }
    }
  return PassEnd::Complete;
}

void ReportOverflow(const SmoothRun &Run, const Index3 &P, int32_t Passes) {
  char text[160];
  const long i = P[0] + 1L, j = P[1] + 1L, k = P[2] + 1L, passes = Passes;
  if (Run.NumDirs == 3)
    std::snprintf(text, sizeof text, "Calculation overflow at (%ld,%ld,%ld), %ld passes complete",
                  i, j, k, passes);
  else if (Run.NumDirs == 2)
    std::snprintf(text, sizeof text, "Calculation overflow at (%ld,%ld), %ld passes complete", i, j,
                  passes);
  else
    std::snprintf(text, sizeof text, "Calculation overflow at (%ld), %ld passes complete", i,
                  passes);
  ReportError(text);
}

// Runs the passes; the variable's own array ends up with the latest
// complete one. Returns the passes completed and how the last one ended.
PassEnd RunPasses(const SmoothRun &Run, FieldData_pa Own, FieldData_pa Scratch, int32_t NumPasses,
                  Boolean_t *Cancel, int32_t *Completed, Index3 *OverflowAt) {
  FieldData_pa current = Own, next = Scratch;
  PassState state{Cancel};
  PassEnd end = PassEnd::Complete;
  StencilTable table;
  // A single pass has no use for the weights afterwards.
  SetupStencilTable(Run, NumPasses > 1, &table);
  int32_t shown = -1;
  *Completed = 0;
  for (int32_t pass = 0; pass < NumPasses; ++pass) {
    const int32_t percent = static_cast<int32_t>(int64_t(pass) * 100 / NumPasses);
    if (percent != shown)
      CheckPercentDone(shown = percent);
    if (Interrupted(state)) {
      end = PassEnd::Interrupted;
      break;
    }
    end = SmoothPass(Run, current, next, &table, &state);
    if (end != PassEnd::Complete)
      break;
    table.Filled = true;
    std::swap(current, next);
    ++*Completed;
  }
  if (current != Own)
    CopyFieldDataRange(Own, 0, 1, current, 0, -1, 1);
  *OverflowAt = state.OverflowAt;
  return end;
}

// The checks, in order; FALSE (reported) changes nothing.
Boolean_t PrepareSmoothing(int32_t Zone, int32_t Var, SmoothRun *Run) {
  if (!VerifyCurFrameHasDataSet("Smooth"))
    return false;
  const Frame_s *frame = CurFrame;
  const DataSet_s *dataSet = frame->DataSet;
  if (Zone < 0 || !IsZoneEnabled(dataSet, Zone))
    return Fail("Invalid zone for smoothing");
  if (!DerivativeSetup(Zone, "Smooth"))
    return false;
  if (Var < 0 || !IsVarEnabled(dataSet, Var) || !GetFieldDataPtr(dataSet, Zone, Var))
    return Fail("Invalid smooth variable");
  if (!ChooseCoordinates(frame, dataSet, Zone, Var, &Run->Dim))
    return false;
  Run->NumDirs = CurKMax > 1 ? 3 : CurJMax > 1 ? 2 : 1;
  Run->N = {CurIMax, CurJMax, CurKMax};
  Run->Stride = {1, int64_t(CurIMax), int64_t(CurIMax) * CurJMax};
  return true;
}

} // namespace

Boolean_t SmoothZoneVariable(int32_t Zone, int32_t Var, int32_t NumPasses, double Weight,
                             int32_t BoundaryCondition) {
  SmoothRun run{};
  run.Weight = Weight;
  run.Boundary = static_cast<BoundaryCondition_e>(BoundaryCondition);
  if (!PrepareSmoothing(Zone, Var, &run))
    return false;
  if (VerboseFlag) {
    static const char *const dims[] = {"1D", "2D", "3D"};
    WriteLogLine(DebugLogStream(), "Smoothing Var %d, %ldx%ldx%ld (%s)", Var + 1, long(CurIMax),
                 long(CurJMax), long(CurKMax), dims[run.Dim - 1]);
  }
  Boolean_t cancel = false;
  LaunchPercentDone(&cancel, PercentDoneOwner_Smooth, "Smoothing...", true);
  FieldData_pa own = GetFieldDataPtr(CurFrame->DataSet, Zone, Var);
  FieldData_pa scratch = AllocFieldData(own->Count, GetFieldDataType(own), false);
  if (!scratch) {
    DropPercentDone();
    return Fail("Cannot allocate scratch space for smoothing");
  }
  DataOpsHost().ShowWorkingStatus("Smoothing", true);
  int32_t completed = 0;
  Index3 overflowAt{};
  const PassEnd end = RunPasses(run, own, scratch, NumPasses, &cancel, &completed, &overflowAt);
  DeallocPtr(&scratch);
  DropPercentDone();
  DataOpsHost().ShowWorkingStatus(nullptr, false);
  DataOpsHost().BroadcastVarAltered(Var);
  if (end == PassEnd::Interrupted) {
    char text[80];
    std::snprintf(text, sizeof text, "Smoothing interrupted, %ld passes complete", long(completed));
    ReportError(text);
  } else if (end == PassEnd::Overflow) {
    ReportOverflow(run, overflowAt, completed);
  }
  return end == PassEnd::Complete;
}
