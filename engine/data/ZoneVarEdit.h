// Zone and variable editing of the current frame's data set: the operations
// that keep frames, picks and listeners consistent while zones and
// variables change (through ZoneChangeHooks.h), and the resolution of the
// zone and variable sets that data operations and the data-file writer work
// on. The slot operations underneath, which know nothing of frames, are in
// DataSet.h.
#pragma once

#include "engine/ZynTypes.h"
#include "engine/base/Set.h"
#include "engine/data/DataSet.h"
#include "engine/data/FrameAccess.h"

#include <cstdint>

// TRUE when the current frame has a data set; otherwise reports "Cannot
// <OperationName>: The current frame does not have an attached dataset".
Boolean_t VerifyCurFrameHasDataSet(const char *OperationName);
// "Cannot allocate enough memory for this operation."
void ReportOutOfMemory();

// Appends a zone to the current data set with zeroed values of every
// variable, typed by VarTypes (NULL: as in the lowest existing zone, float
// for a first zone). Refuses more than 2147483646 points ("Total Number of
// points for a zone exceeds 2147483646") and arrays of 2147483646 bytes or
// more. A failure leaves the data set with its old zones.
Boolean_t AddZone(const ZoneSpec_t *ZoneSpec, const FieldDataType_e *VarTypes);
// Deleting zones renumbers what the frames hold, so it is the frame
// layer's job (engine/frame/ZoneDelete.h).
// Appends a variable named Name with zeroed values in every zone, typed by
// VarTypes (per zone), else as the first existing variable, else float.
// "Cannot allocate space for new variable". Broadcasts nothing.
Boolean_t AddNewVar(DataSet_s *DataSet, const char *Name, const FieldDataType_e *VarTypes);
// New sizes for a zone, keeping the values at the indices both sizes hold
// and zeroing the others. A finite-element zone takes NewIMax nodes and
// NewJMax elements; node numbers of added elements are 0. Refuses more than
// 2147483646 points with AddZone's message; a failure leaves the zone
// unchanged (its picks are removed first either way).
Boolean_t ReallocZone(DataSet_s *DataSet, int32_t Zone, int32_t NewIMax, int32_t NewJMax,
                      int32_t NewKMax);
// Removes the pick-list entries of Zone and of the XY maps that use it.
void RemoveZonePicks(int32_t Zone);
// Copies the values of one variable of Zone from Source to Dest over
// stored index ranges (NULL: whole). The arrays must have the same count
// ("Internal Error: Incompatible field data in CopyZoneVar").
void CopyZoneVar(int32_t Zone, FieldData_pa Dest, const FieldData_s *Source,
                 const IndexRange_t *IRange, const IndexRange_t *JRange,
                 const IndexRange_t *KRange);
// Sets one value; *Changed tells whether the stored value differs.
// "Invalid zone or var in SetFieldValue command", "Invalid offset in
// SetFieldValue command".
Boolean_t SetFieldValue(int32_t Zone, int32_t Var, int32_t Index, double Value, Boolean_t *Changed);
// A frame with zone styles but no active zone gets its lowest zone active
// (FALSE); otherwise TRUE.
Boolean_t EnsureActiveZone(Frame_s *Frame);
// The frame mode that suits a list of zone descriptions.
FrameMode_e GetFrameModeForData(const ZoneSpec_t *ZoneSpecs, int32_t Count);

// The source zones of a data operation: *Result becomes a new copy of
// Requested, whose members must all be existing zones of the current data
// set ("Zones requested are not all available"), or of all existing zones
// when Requested is NULL. An empty result fails ("No source zones were
// specified"). DestZone (unless -1) is removed from the result; when that
// empties it: "Source Zone is same as destination zone". Messages only with
// ShowErr; on failure *Result is NULL.
Boolean_t SetupSourceZoneSet(const Set_s *Requested, Set_pa *Result, int32_t DestZone,
                             Boolean_t ShowErr);

// The same for variables ("Vars requested are not all available", "No
// variables were specified"). With NonCoordinateOnly the current frame's
// axis variables (3D: X, Y, Z; other modes: the 2D X and Y) are removed, and
// an emptied result fails ("Only non-coordinate variables can be operated
// on"). Messages are always reported; on failure *Result is NULL.
Boolean_t SetupVarSet(const Set_s *Requested, Set_pa *Result, Boolean_t NonCoordinateOnly);
