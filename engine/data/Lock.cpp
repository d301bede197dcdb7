// The engine lock counter and the current-zone context.
#include "engine/data/Lock.h"

#include "engine/base/ErrorReport.h"
#include "engine/data/DataSet.h"
#include "engine/data/FrameAccess.h"

#include <cstdio>

// Holds the engine's nesting count and the pointers that describe the current zone. SetupCurZone
// sets the dimensions first, then the style, then the arrays chosen by frame mode, and code
// elsewhere reads these globals until another call replaces them. The pointers are borrowed:
// nothing here frees them or follows later changes to the frame's variable assignments, so the
// zone has to be made current again after such a change.
int32_t LockCount = 0;

FieldAttributes_s *CurZoneStyle = nullptr;

FieldData_pa CurX = nullptr, CurY = nullptr, CurZ = nullptr;
FieldData_pa CurU = nullptr, CurV = nullptr, CurW = nullptr;
FieldData_pa CurDataX = nullptr, CurDataY = nullptr, CurDataZ = nullptr;
FieldData_pa CurWorkScalar = nullptr;
FieldData_pa CurBlankVar = nullptr;
FieldData_pa CurContourVar = nullptr;
FieldData_pa CurScatterSizeVar = nullptr;

// ---- Engine lock ----------------------------------------------------------------

void IncLockCount() {
  if (VerboseFlag)
    WriteLogLine(DebugLogStream(), "Lock,  Lock Count = %d", int(LockCount));
  ++LockCount;
}

void DecLockCount() {
  if (VerboseFlag)
    WriteLogLine(DebugLogStream(), "UnLock Requested, Lock Count = %d", int(LockCount));
  --LockCount;
}

Boolean_t IsZynarisLocked() {
  // A negative count reads as unlocked, so after one surplus LockOff the next LockOn only brings
  // -1 back to 0.
  return LockCount > 0;
}

void LockOn() {
  IncLockCount();
}

void LockOff() {
  DecLockCount();
}

// ---- Current-zone context --------------------------------------------------------

void SetupCurZoneDimensions(const DataSet_s *DataSet, int32_t Zone) {
  int32_t iMax, jMax, kMax;
  if (!GetZoneIndicies(DataSet, Zone, &iMax, &jMax, &kMax))
    return;
  // Every type except ordered counts as finite-element; an ordered zone passes a null node map, so
  // the map of an earlier zone does not linger.
  const Boolean_t finiteElement = GetZoneType(DataSet, Zone) != ZoneType_Ordered;
  SetCurZoneDims(iMax, jMax, kMax, finiteElement,
                 finiteElement ? GetZoneNodeMap(DataSet, Zone) : nullptr);
}

void SetupCurZone(const Frame_s *Frame, int32_t Zone, Boolean_t UseWorkArrays) {
  if (!Frame)
    return;
  const FrameAccess &frames = Frames();
  const DataSet_s *dataSet = frames.GetFrameDataSet(Frame);
  SetupCurZoneDimensions(dataSet, Zone);
  if (frames.HasZoneStyles(Frame))
    CurZoneStyle = frames.GetZoneStyle(Frame, Zone);
  const FramePlotVars_s vars = frames.GetPlotVars(Frame);
  if (frames.GetFrameMode(Frame) == Frame_ThreeD) {
    // Work array 6 is fetched whether or not UseWorkArrays is set; the flag only redirects the
    // axis and vector arrays.
    CurWorkScalar = GetZoneWorkArray(dataSet, Zone, 6);
    CurDataX = GetFieldDataPtr(dataSet, Zone, vars.ThreeDX);
    CurDataY = GetFieldDataPtr(dataSet, Zone, vars.ThreeDY);
    CurDataZ = GetFieldDataPtr(dataSet, Zone, vars.ThreeDZ);
    // CurX to CurW now come from the work arrays while CurDataX to CurDataZ stay on the axis
    // variables, so both sets can be read side by side.
    if (UseWorkArrays) {
      CurX = GetZoneWorkArray(dataSet, Zone, 0);
      CurY = GetZoneWorkArray(dataSet, Zone, 1);
      CurZ = GetZoneWorkArray(dataSet, Zone, 2);
      CurU = GetZoneWorkArray(dataSet, Zone, 3);
      CurV = GetZoneWorkArray(dataSet, Zone, 4);
      CurW = GetZoneWorkArray(dataSet, Zone, 5);
    } else {
      // Here CurX and CurDataX name the same array, and likewise for Y and Z.
      CurX = CurDataX;
      CurY = CurDataY;
      CurZ = CurDataZ;
      CurU = GetFieldDataPtr(dataSet, Zone, vars.ThreeDU);
      CurV = GetFieldDataPtr(dataSet, Zone, vars.ThreeDV);
      CurW = GetFieldDataPtr(dataSet, Zone, vars.ThreeDW);
    }
  } else {
    // Clears what only 3D frames set, so arrays of a zone from an earlier 3D frame are not read
    // here. UseWorkArrays has no effect in this branch.
    CurDataX = CurDataY = CurDataZ = nullptr;
    CurZ = CurW = CurWorkScalar = nullptr;
    CurX = GetFieldDataPtr(dataSet, Zone, vars.TwoDX);
    CurY = GetFieldDataPtr(dataSet, Zone, vars.TwoDY);
    CurU = GetFieldDataPtr(dataSet, Zone, vars.TwoDU);
    CurV = GetFieldDataPtr(dataSet, Zone, vars.TwoDV);
  }
  CurBlankVar = GetFieldDataPtr(dataSet, Zone, vars.Blank);
  CurContourVar = GetFieldDataPtr(dataSet, Zone, vars.Contour);
  CurScatterSizeVar = GetFieldDataPtr(dataSet, Zone, vars.ScatterSize);
}

void ResetLockAndCurZone() {
  // Only forgets the count and the pointers; the arrays and the style stay with their owners.
  LockCount = 0;
  ResetCurZoneDims();
  CurZoneStyle = nullptr;
  CurX = CurY = CurZ = nullptr;
  CurU = CurV = CurW = nullptr;
  CurDataX = CurDataY = CurDataZ = nullptr;
  CurWorkScalar = nullptr;
  CurBlankVar = CurContourVar = CurScatterSizeVar = nullptr;
}
