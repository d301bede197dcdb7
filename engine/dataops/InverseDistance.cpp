// Inverse-distance interpolation and the source points it shares with
// kriging and the triangulation. The usable source points are gathered once
// (positions and values as doubles) so the per-point loops read plain
// arrays; the results are those of reading the zones point by point.
#include "engine/dataops/InverseDistance.h"

#include "engine/base/ErrorReport.h"
#include "engine/base/PercentDone.h"
#include "engine/data/Blanking.h"
#include "engine/data/DataSet.h"
#include "engine/data/FieldView.h"
#include "engine/data/FrameAccess.h"
#include "engine/data/Lock.h"
#include "engine/dataops/DataOpsServices.h"
#include "engine/dataops/LinearInterp.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <new>

namespace {

constexpr int32_t InterruptInterval = 512;

template <class Fn>
void ForEachMember(const Set_s *Set, Fn Body) {
  for (int32_t m = GetNextMember(Set, BAD_SET_VALUE); m != BAD_SET_VALUE; m = GetNextMember(Set, m))
    Body(m);
}

// Octant 1..8 of a source point seen from the destination point (D = the
// destination's coordinate less the point's).
int32_t Octant(double Dx, double Dy, double Dz, Boolean_t Is3D) {
  int32_t octant = 2 * (Dy > 0) - (Dx > 0) + 2;
  if (Is3D ? Dz > 0 : Dx * Dx > Dy * Dy)
    octant += 4;
  return octant;
}

double InverseDistanceWeight(double S, double Exponent) {
  if (S < 1e-150)
    return 1e150;
  if (Exponent == 4.0)
    return 1.0 / (S * S);
  return std::pow(S, -Exponent / 2.0);
}

// The natural logarithm of InverseDistanceWeight, which has no overflow.
double LogInverseDistanceWeight(double S, double Exponent) {
  if (S < 1e-150)
    return 150.0 * std::log(10.0);
  return -Exponent / 2.0 * std::log(S);
}

} // namespace

Boolean_t ZonePointsMayBeBlanked(int32_t Zone) {
  const BlankSettings_s &blank = FieldView().GetBlankSettings(CurrentFrame());
  return blank.Value.Include || (blank.IJK.Include && blank.IJK.Zone == Zone);
}

Boolean_t SourcePointIsUsable(int32_t Zone, int32_t Point) {
  return PassesValueBlanking(BlankCell_Volume, Point, CurNodeMap != nullptr, true, Zone);
}

int32_t CountSourcePoints(const Set_s *SourceSet) {
  const Frame_s *frame = CurrentFrame();
  int32_t count = 0;
  ForEachMember(SourceSet, [&](int32_t zone) {
    SetupCurZone(frame, zone, false);
    if (!ZonePointsMayBeBlanked(zone)) {
      count += CurNumPoints;
      return;
    }
    const int32_t n = CurNumPoints;
    for (int32_t p = 0; p < n; ++p)
      count += SourcePointIsUsable(zone, p) ? 1 : 0;
  });
  return count;
}

Boolean_t GatherSourceCloud(const Set_s *SourceSet, const Set_s *VarSet, SourceCloud_s *Cloud) {
  const Frame_s *frame = CurrentFrame();
  const DataSet_s *dataSet = CurrentFrameDataSet();
  const PositionVars_s pos = CurrentPositionVars();
  *Cloud = SourceCloud_s();
  Cloud->Is3D = pos.Is3D;
  ForEachMember(VarSet, [&](int32_t v) { Cloud->Vars.push_back(v); });
  Cloud->Values.resize(Cloud->Vars.size());
  try {
    ForEachMember(SourceSet, [&](int32_t zone) {
      SetupCurZone(frame, zone, false);
      const Boolean_t mayBeBlanked = ZonePointsMayBeBlanked(zone);
      const int32_t n = CurNumPoints;
      const FieldData_s *x = GetFieldDataPtr(dataSet, zone, pos.X);
      const FieldData_s *y = GetFieldDataPtr(dataSet, zone, pos.Y);
      const FieldData_s *z = pos.Is3D ? GetFieldDataPtr(dataSet, zone, pos.Z) : nullptr;
      std::vector<const FieldData_s *> values;
      for (int32_t v : Cloud->Vars)
        values.push_back(GetFieldDataPtr(dataSet, zone, v));
      for (int32_t p = 0; p < n; ++p) {
        if (mayBeBlanked && !SourcePointIsUsable(zone, p))
          continue;
        Cloud->Index.push_back(p);
        Cloud->Zone.push_back(int16_t(zone));
        Cloud->X.push_back(x ? GetFieldDataValue(x, p) : 0.0);
        Cloud->Y.push_back(y ? GetFieldDataValue(y, p) : 0.0);
        Cloud->Z.push_back(z ? GetFieldDataValue(z, p) : 0.0);
        for (size_t v = 0; v < values.size(); ++v)
          Cloud->Values[v].push_back(values[v] ? GetFieldDataValue(values[v], p) : 0.0);
      }
    });
  } catch (const std::bad_alloc &) {
    *Cloud = SourceCloud_s();
    return false;
  }
  return true;
}

void Selection_s::Insert(int32_t Point, double S) {
  const size_t n = Points.size();
  if (n == 0 || S >= Distances[0])
    return;
  size_t at = n; // the first entry from 1 on that is not farther than S
  for (size_t j = 1; j < n; ++j)
    if (Distances[j] <= S) {
      at = j;
      break;
    }
  for (size_t j = 1; j < at; ++j) {
    Points[j - 1] = Points[j];
    Distances[j - 1] = Distances[j];
  }
  Points[at - 1] = Point;
  Distances[at - 1] = S;
}

int32_t SelectNearestNPoints(Selection_s *Out, int32_t N, double X, double Y, double Z,
                             const SourceCloud_s &Cloud) {
  Out->Reset(N);
  const int32_t count = Cloud.Count();
  for (int32_t p = 0; p < count; ++p) {
    const double s = Cloud.DistanceSquared(p, X, Y, Z);
    if (s < Out->Distances[0])
      Out->Insert(p, s);
  }
  return std::min(N, count);
}

int32_t SelectOctantNPoints(Selection_s *Out, Selection_s Octants[8], int32_t N, double X, double Y,
                            double Z, const SourceCloud_s &Cloud) {
  for (int o = 0; o < 8; ++o)
    Octants[o].Reset(N);
  const int32_t count = Cloud.Count();
  for (int32_t p = 0; p < count; ++p) {
    const size_t i = size_t(p);
    const int32_t o = Octant(X - Cloud.X[i], Y - Cloud.Y[i], Z - Cloud.Z[i], Cloud.Is3D) - 1;
    const double s = Cloud.DistanceSquared(p, X, Y, Z);
    if (s < Octants[o].Distances[0])
      Octants[o].Insert(p, s);
  }
  Out->Reset(N);
  int32_t taken = 0, previousTaken = 8;
  for (int32_t r = 0; r < N && taken < N; ++r) {
    const size_t at = size_t(N - 1 - r);
    int32_t pass[8];
    for (int o = 0; o < 8; ++o)
      pass[o] = o;
    // When this pass might not fit, its nearest entries go first.
    if (N - taken < previousTaken)
      std::stable_sort(pass, pass + 8, [&](int32_t a, int32_t b) {
        return Octants[a].Distances[at] < Octants[b].Distances[at];
      });
    int32_t thisPass = 0;
    for (int o = 0; o < 8 && taken < N; ++o) {
      const Selection_s &list = Octants[pass[o]];
      if (list.Points[at] < 0)
        continue;
      Out->Points[size_t(taken)] = list.Points[at];
      Out->Distances[size_t(taken)] = list.Distances[at];
      ++taken;
      ++thisPass;
    }
    if (thisPass == 0)
      break; // the lists fill from their near end: nothing lies deeper
    previousTaken = thisPass;
  }
  return taken;
}

namespace {

// One inverse-distance run: the usable sources, the selection lists and
// the sums of one destination point.
struct InvDistRun {
  SourceCloud_s Cloud;
  Boolean_t Select = false;
  int32_t Selection = PtSelection_AllPoints;
  int32_t N = 0;
  double Exponent = 0, MinS = 0;
  Selection_s Chosen, Octants[8];
  std::vector<double> Sums;

  Boolean_t Alloc(const Set_s *Sources, const Set_s *Vars) {
    if (!GatherSourceCloud(Sources, Vars, &Cloud))
      return false;
    try {
      Sums.assign(Cloud.Vars.size(), 0.0);
      if (Select)
        Chosen.Reset(N);
    } catch (const std::bad_alloc &) {
      return false;
    }
    return true;
  }

  // Calls F(point, squared distance) for every source that counts at
  // (X, Y, Z), choosing them first when a selection is made.
  template <typename F>
  void ForEachSource(double X, double Y, double Z, Boolean_t Choose, F &&Each) {
    if (!Select) {
      for (int32_t p = 0; p < Cloud.Count(); ++p)
        Each(p, std::max(Cloud.DistanceSquared(p, X, Y, Z), MinS));
      return;
    }
    if (Choose && Selection == PtSelection_OctantNPoints)
      SelectOctantNPoints(&Chosen, Octants, N, X, Y, Z, Cloud);
    else if (Choose)
      SelectNearestNPoints(&Chosen, N, X, Y, Z, Cloud);
    for (int32_t e = 0; e < N; ++e)
      if (Chosen.Points[size_t(e)] >= 0)
        Each(Chosen.Points[size_t(e)], std::max(Chosen.Distances[size_t(e)], MinS));
  }

  // Fills Sums at (X, Y, Z) with weights Weight(S); their sum.
  template <typename W>
  double Sum(double X, double Y, double Z, Boolean_t Choose, W &&Weight) {
    std::fill(Sums.begin(), Sums.end(), 0.0);
    double weightSum = 0.0;
    ForEachSource(X, Y, Z, Choose, [&](int32_t P, double S) {
      const double w = Weight(S);
      weightSum += w;
      for (size_t v = 0; v < Sums.size(); ++v)
        Sums[v] += w * Cloud.Values[v][size_t(P)];
    });
    return weightSum;
  }

  bool SumsFinite(double WeightSum) const {
    return std::isfinite(WeightSum) &&
           std::all_of(Sums.begin(), Sums.end(), [](double S) { return std::isfinite(S); });
  }

  // Fills Sums at (X, Y, Z); the sum of the weights (0 without sources). A
  // large exponent makes weights beyond the double range over short
  // distances, and below it over long ones; the weights are then taken
  // relative to the largest, which leaves every quotient Sums / weight sum
  // as it was.
  double Weigh(double X, double Y, double Z) {
    const double weightSum =
        Sum(X, Y, Z, true, [&](double S) { return InverseDistanceWeight(S, Exponent); });
    if (SumsFinite(weightSum) && weightSum >= DBL_MIN)
      return weightSum;
    double largest = -HUGE_VAL;
    ForEachSource(X, Y, Z, false, [&](int32_t, double S) {
      largest = std::max(largest, LogInverseDistanceWeight(S, Exponent));
    });
    if (largest == -HUGE_VAL)
      return 0.0;
    return Sum(X, Y, Z, false,
               [&](double S) { return std::exp(LogInverseDistanceWeight(S, Exponent) - largest); });
  }
};

// Steps 3 to 5 over every destination point. FALSE when a point has no
// weight; *Cancelled when Cancel stopped it.
Boolean_t InterpolateDestination(InvDistRun &Run, DataSet_s *DataSet, int32_t DestZone,
                                 Boolean_t *Cancelled) {
  SetupCurZoneDimensions(DataSet, DestZone);
  const int32_t numDest = CurNumPoints;
  const DestinationPoints dest(DataSet, DestZone, CurrentPositionVars());
  std::vector<FieldData_pa> targets;
  for (int32_t v : Run.Cloud.Vars)
    targets.push_back(GetFieldDataPtr(DataSet, DestZone, v));
  int32_t shown = -1;
  for (int32_t i = 0; i < numDest; ++i) {
    const int32_t percent = int32_t((int64_t(i) * 100) / numDest);
    if (percent != shown)
      CheckPercentDone(shown = percent);
    if (i % InterruptInterval == 0 && DataOpsHost().CheckForInterrupt(nullptr))
      *Cancelled = true;
    if (*Cancelled)
      return true;
    double x, y, z;
    dest.At(i, &x, &y, &z);
    const double weightSum = Run.Weigh(x, y, z);
    if (weightSum == 0.0) {
      ReportError("No source points to select. Check blanking.");
      return false;
    }
    for (size_t v = 0; v < targets.size(); ++v)
      if (targets[v])
        SetFieldDataValue(targets[v], i, Run.Sums[v] / weightSum);
  }
  return true;
}

} // namespace

Boolean_t InvDistInterpolate(const Set_s *SourceZones, int32_t DestZone, const Set_s *VarList,
                             double InvDistExponent, double InvDistMinRadius,
                             int32_t InterpPtSelection, int32_t InterpNPoints) {
  OwnedSet sources, vars;
  if (!CheckInterpolationArgs(SourceZones, &sources.Set, VarList, &vars.Set, DestZone))
    return false;
  InvDistRun run;
  const int32_t t = CountSourcePoints(sources.Set);
  run.Select = InterpPtSelection != PtSelection_AllPoints && InterpNPoints < t;
  run.Selection = InterpPtSelection;
  run.N = run.Select ? InterpNPoints : t;
  run.Exponent = InvDistExponent;
  run.MinS = InvDistMinRadius * InvDistMinRadius;
  Boolean_t ok = run.Alloc(sources.Set, vars.Set);
  if (!ok) {
    ReportError("Cannot allocate temporary memory for interpolation");
  } else {
    Boolean_t cancelled = false;
    DataOpsHost().ShowWorkingStatus("Inverse-distance interpolation in progress", true);
    LaunchPercentDone(&cancelled, PercentDoneOwner_InverseDistance, "Interpolating...", true);
    ok = InterpolateDestination(run, CurrentFrameDataSet(), DestZone, &cancelled);
    DropPercentDone();
    DataOpsHost().ShowWorkingStatus(nullptr, false);
    if (cancelled) {
      ReportWarning("Interpolation Interrupted.  Results may be incomplete");
      ok = false;
    }
  }
  DataOpsHost().BroadcastStateChange(StateChange_VarValuesAltered,
                                     reinterpret_cast<ArbParam_t>(vars.Set));
  return ok;
}
