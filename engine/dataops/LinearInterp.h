// Linear interpolation of a destination zone's variables from the cells of
// source zones that hold its points, and the argument check that the
// inverse-distance and kriging interpolations share with it. Zones are
// 0-based; the sets name zones and variables by 0-based members.
#pragma once

#include "engine/addonapi/ZynAddOnTypes.h"

#include "engine/ZynTypes.h"
#include "engine/base/Set.h"
#include "engine/dataops/OwnedSet.h"

#include <cstdint>
#include <utility>

// The checks every interpolation starts with: a data set, a 2D or 3D frame,
// an active destination zone, the source zones (all, when SourceZones is
// NULL) less the destination, and the variables (all, when VarList is NULL)
// less the frame's position variables. Each failure is reported. On success
// *SourceSet and *VarSet are new sets the caller owns.
Boolean_t CheckInterpolationArgs(const Set_s *SourceZones, Set_pa *SourceSet, const Set_s *VarList,
                                 Set_pa *VarSet, int32_t DestZone);

Boolean_t LinearInterpolate(const Set_s *SourceZones, int32_t DestZone, const Set_s *VarSet,
                            double LinearInterpConst, int32_t LinearInterpMode);

// The position variables of the current frame: the 3D axis variables in a
// 3D frame (Is3D), otherwise the 2D X and Y (Z is -1).
struct PositionVars_s {
  int32_t X = -1, Y = -1, Z = -1;
  Boolean_t Is3D = false;
};
PositionVars_s CurrentPositionVars();

struct FieldData_s;
struct DataSet_s;

// The positions of a destination zone's points, read from its position
// variables (0 where the zone has no array).
class DestinationPoints {
public:
  DestinationPoints(const DataSet_s *DataSet, int32_t Zone, const PositionVars_s &Pos);
  void At(int32_t Point, double *X, double *Y, double *Z) const;

private:
  const FieldData_s *X_, *Y_, *Z_;
};
