// Two pieces of engine-wide state that live with the data model: the engine
// lock, a nesting counter (not an operating-system lock) that says someone is
// inside a sequence of engine calls that must not be interleaved with
// redraws or user input; and the current-zone context, the sizes, node map
// and value arrays of the zone last made current, which drawing, probing and
// data operations read instead of passing them around. One thread only.
#pragma once

#include "engine/ZynTypes.h"
#include "engine/data/CurZoneDims.h"
#include "engine/data/FieldData.h"

#include <cstdint>

struct DataSet_s;
struct Frame_s;
struct FieldAttributes_s;

// ---- Engine lock ----------------------------------------------------------------

// The nesting count; 0 at start-up. Never clamped: an unbalanced LockOff
// makes it negative, which shut-down reports.
extern int32_t LockCount;

// With the verbose flag, "Lock,  Lock Count = %d\n" (the count before) goes
// to the debug log; then the count goes up.
void IncLockCount();
// With the verbose flag, "UnLock Requested, Lock Count = %d\n" (the count
// before); then the count goes down.
void DecLockCount();
// LockCount > 0.
Boolean_t IsZynarisLocked();
// The engine's own entry points: IncLockCount and DecLockCount.
void LockOn();
void LockOff();

// ---- Current-zone context --------------------------------------------------------

// The sizes and node map of the current zone are in CurZoneDims.h.
extern FieldAttributes_s *CurZoneStyle;

// Arrays of the current zone; NULL where the frame assigns no variable or
// the zone has no array.
extern FieldData_pa CurX, CurY, CurZ;
extern FieldData_pa CurU, CurV, CurW;
extern FieldData_pa CurDataX, CurDataY, CurDataZ; // 3D: the axis variables' data arrays
extern FieldData_pa CurWorkScalar;                // 3D: zone work array 6
extern FieldData_pa CurBlankVar;
extern FieldData_pa CurContourVar;
extern FieldData_pa CurScatterSizeVar;

// Sets every size value and the node map from the zone. A missing zone
// reports "GetZoneIndicies() for invalid zone" and leaves the context as it
// was.
void SetupCurZoneDimensions(const DataSet_s *DataSet, int32_t Zone);
// Makes Zone of Frame's data set current, with the arrays of the variables
// the frame assigns: in 3D the axis and vector variables (or, with
// UseWorkArrays, the zone's work arrays 0..5) and work array 6; otherwise
// the 2D axis and vector variables and no Z or W. In every mode the
// value-blanking, contour and scatter-size arrays.
void SetupCurZone(const Frame_s *Frame, int32_t Zone, Boolean_t UseWorkArrays);

// The lock count to 0 and the context to its start values (tests).
void ResetLockAndCurZone();
