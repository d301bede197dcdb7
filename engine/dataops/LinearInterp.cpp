// Linear interpolation: each destination point is located in a cell of the
// source zones and takes the values interpolated there (PointLocate.h).
// Points outside every cell keep their values or take a constant.
#include "engine/dataops/LinearInterp.h"

#include "engine/base/ErrorReport.h"
#include "engine/base/PercentDone.h"
#include "engine/data/DataSet.h"
#include "engine/data/FrameAccess.h"
#include "engine/data/IndexRange.h"
#include "engine/data/Lock.h"
#include "engine/data/PointLocate.h"
#include "engine/data/ZoneVarEdit.h"
#include "engine/dataops/DataOpsServices.h"

#include <vector>

namespace {

// Fills a destination zone's variables by locating each of its points in a cell of the source
// zones and storing the values found there. LinearInterpolate has the shared argument check build
// the source and variable sets, then tests the zone kinds and the constant, and only then walks
// the points, so a refusal leaves the field values as they were. One scratch array, indexed by
// variable number, carries the position into the locator and the interpolated values out. The cell
// indices, zone and found flag of one point are handed back to the locator for the next.
constexpr int32_t InterruptInterval = 500;

// Gives the var-altered broadcast once the arguments were accepted, on
// every way out.
struct VarsAlteredBroadcast {
  // Held by reference, so the set must outlive this object. Locals are destroyed in reverse order,
  // which is why the broadcast is declared after the OwnedSet it names.
  OwnedSet &Vars;
  ~VarsAlteredBroadcast() {
    DataOpsHost().BroadcastStateChange(StateChange_VarValuesAltered,
                                       reinterpret_cast<ArbParam_t>(Vars.Set));
  }
};

// Step 2: in a 2D frame a volume source gets one warning; in a 3D frame
// every source must be a volume.
Boolean_t CheckSourceZoneKinds(const Frame_s *Frame, const Set_s *Sources, Boolean_t Is3D) {
  for (int32_t z = GetNextMember(Sources, BAD_SET_VALUE); z != BAD_SET_VALUE;
       z = GetNextMember(Sources, z)) {
    const Boolean_t volume = ZoneIsVolume(Frame, z);
    if (!Is3D && volume) {
      ReportWarning("You are currently attempting to extract data from a \"volume\" zone when the "
                    "frame mode is 2D.  It is best to use a frame mode of 3D for this type of "
                    "data.");
      // Leaving at the first volume zone is what limits the warning to one; the interpolation
      // still goes ahead.
      return true;
    }
    if (Is3D && !volume) {
      ReportError("All source zones must be FE-Tetra, FE-Brick or be IJK-ordered and have their "
                  "IJK Mode set to \"Volume\" when doing linear interpolation in 3D.");
      return false;
    }
  }
  return true;
}

} // namespace

PositionVars_s CurrentPositionVars() {
  PositionVars_s p;
  const Frame_s *frame = CurrentFrame();
  if (!frame)
    return p;
  const FramePlotVars_s vars = Frames().GetPlotVars(frame);
  p.Is3D = Frames().GetFrameMode(frame) == Frame_ThreeD;
  if (p.Is3D) {
    p.X = vars.ThreeDX;
    p.Y = vars.ThreeDY;
    p.Z = vars.ThreeDZ;
  } else {
    p.X = vars.TwoDX;
    p.Y = vars.TwoDY;
  }
  return p;
}

DestinationPoints::DestinationPoints(const DataSet_s *DataSet, int32_t Zone,
                                     const PositionVars_s &Pos)
    : X_(GetFieldDataPtr(DataSet, Zone, Pos.X)), Y_(GetFieldDataPtr(DataSet, Zone, Pos.Y)),
      Z_(Pos.Is3D ? GetFieldDataPtr(DataSet, Zone, Pos.Z) : nullptr) {}

void DestinationPoints::At(int32_t Point, double *X, double *Y, double *Z) const {
  *X = X_ ? GetFieldDataValue(X_, Point) : 0.0;
  *Y = Y_ ? GetFieldDataValue(Y_, Point) : 0.0;
  *Z = Z_ ? GetFieldDataValue(Z_, Point) : 0.0;
}

Boolean_t CheckInterpolationArgs(const Set_s *SourceZones, Set_pa *SourceSet, const Set_s *VarList,
                                 Set_pa *VarSet, int32_t DestZone) {
  *SourceSet = nullptr;
  *VarSet = nullptr;
  if (!VerifyCurFrameHasDataSet("do interpolation"))
    return false;
  const Frame_s *frame = CurrentFrame();
  const FrameMode_e mode = Frames().GetFrameMode(frame);
  if (mode != Frame_TwoD && mode != Frame_ThreeD) {
    ReportError("Current frame must be 2D or 3D to do interpolation");
    return false;
  }
  const Set_s *active = Frames().GetActiveFieldZones(frame);
  // The tests run left to right: a negative zone or a frame with no active set is refused before
  // InSet is reached.
  if (DestZone < 0 || !active || !InSet(active, DestZone) ||
      !IsZoneEnabled(CurrentFrameDataSet(), DestZone)) {
    ReportError("Destination zone is invalid or inactive");
    return false;
  }
  if (!SetupSourceZoneSet(SourceZones, SourceSet, DestZone, true))
    return false;
  if (!SetupVarSet(VarList, VarSet, true)) {
    // The source set already exists here, so it is released to keep the rule that a refusal leaves
    // the caller no set to free.
    DeallocSet(SourceSet);
    return false;
  }
  return true;
}

Boolean_t LinearInterpolate(const Set_s *SourceZones, int32_t DestZone, const Set_s *VarList,
                            double LinearInterpConst, int32_t LinearInterpMode) {
  OwnedSet sources, vars;
  if (!CheckInterpolationArgs(SourceZones, &sources.Set, VarList, &vars.Set, DestZone))
    return false;
  // Each return below this line sends the broadcast, the refusals included; the return above it
  // does not.
  VarsAlteredBroadcast broadcast{vars};
  const Frame_s *frame = CurrentFrame();
  DataSet_s *dataSet = CurrentFrameDataSet();
  const PositionVars_s pos = CurrentPositionVars();
  if (!CheckSourceZoneKinds(frame, sources.Set, pos.Is3D))
    return false;
  // Points outside every cell may take the constant: a variable that does
  // not take it refuses the interpolation before anything is stored (the
  // values interpolated lie within those of the source).
  if (LinearInterpMode == LinearInterpMode_SetToConst) {
    StoredValueCheck check;
    for (int32_t v = GetNextMember(vars.Set, BAD_SET_VALUE); v != BAD_SET_VALUE;
         v = GetNextMember(vars.Set, v))
      check.Note(LinearInterpConst, GetFieldDataPtr(dataSet, DestZone, v), v);
    if (!VerifyStoredValues(check, dataSet))
      return false;
  }
  std::vector<double> values;
  try {
    values.assign(size_t(dataSet->NumVars) + 1, 0.0);
  } catch (const std::bad_alloc &) {
    ReportError("Cannot allocate scratch variables for linear interpolation");
    return false;
  }

  DataOpsHost().ShowWorkingStatus("Linear interpolation in progress", true);
  Boolean_t cancelled = false;
  LaunchPercentDone(&cancelled, PercentDoneOwner_LinearInterpolation, "Interpolating...", true);
  SetupCurZoneDimensions(dataSet, DestZone);
  // The count is copied out of the shared current-zone state, so the loop bound stays fixed
  // whatever the locator does to that state.
  const int32_t n = CurNumPoints;
  // Progress moves about every twentieth of the points: 1000 points give a step of 50. Under 20
  // points the division gives 0, and the 1 keeps the modulus below valid.
  const int32_t step = n / 20 > 0 ? n / 20 : 1;
  const DestinationPoints dest(dataSet, DestZone, pos);
  // Parallel to targetVars: entry t of both describes the same variable. An array may be null, and
  // the store loop then skips it.
  std::vector<FieldData_pa> targets;
  std::vector<int32_t> targetVars;
  for (int32_t v = GetNextMember(vars.Set, BAD_SET_VALUE); v != BAD_SET_VALUE;
       v = GetNextMember(vars.Set, v)) {
    targets.push_back(GetFieldDataPtr(dataSet, DestZone, v));
    targetVars.push_back(v);
  }
  int32_t i = 0, j = 0, k = 0, plane = 0;
  int16_t zone = -1;
  Boolean_t lastFound = false, anyFound = false;
  PointLocator locator;
  for (int32_t p = 0; p < n && !cancelled; ++p) {
    if (p % step == 0) {
      CheckPercentDone(int32_t(double(p) / n * 100));
      // Forget follows both calls that leave the loop for the host, so nothing the locator kept is
      // relied on across them.
      locator.Forget();
    }
    double z;
    dest.At(p, &values[0], &values[1], &z);
    // In a 2D frame the height is dropped, and slot 2 is left alone because it belongs to an
    // ordinary variable.
    if (pos.Is3D)
      values[2] = z;
    lastFound = locator.Locate(vars.Set, &i, &j, &k, &plane, &zone, lastFound, values.data(),
                               sources.Set, pos.Is3D);
    anyFound = anyFound || lastFound;
    for (size_t t = 0; t < targets.size(); ++t) {
      if (!targets[t])
        continue;
      // When the point is not found and the mode is not SetToConst, neither branch runs and the
      // old value stays.
      if (lastFound)
        SetFieldDataValue(targets[t], p, values[size_t(targetVars[t])]);
      else if (LinearInterpMode == LinearInterpMode_SetToConst)
        SetFieldDataValue(targets[t], p, LinearInterpConst);
    }
    // Tested after the point is stored, at points 0, 500, 1000 and so on; a cancel keeps what was
    // written up to then.
    if (p % InterruptInterval == 0) {
      cancelled = DataOpsHost().CheckForInterrupt(nullptr);
      locator.Forget();
    }
  }
  DropPercentDone();
  DataOpsHost().ShowWorkingStatus(nullptr, false);
  if (cancelled) {
    ReportError("Interpolation Interrupted.  Results may be incomplete");
    return false;
  }
  // A destination with no points also ends here. In SetToConst mode the constants have already
  // been stored when this failure is returned.
  if (!anyFound) {
    ReportError("No part of the destination zone was inside of the source zone(s).");
    return false;
  }
  return true;
}
