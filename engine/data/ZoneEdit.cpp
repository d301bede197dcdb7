// Adding and resizing zones and variables of the current frame's data set
// (see ZoneVarEdit.h). Frames, picks and listeners are reached through
// ZoneChangeHooks.h only; deleting zones is the frame layer's
// (engine/frame/ZoneDelete.h).
#include "engine/base/ErrorReport.h"
#include "engine/data/DataSet.h"
#include "engine/data/FrameAccess.h"
#include "engine/data/IndexRange.h"
#include "engine/data/Lock.h"
#include "engine/data/ZoneChangeHooks.h"
#include "engine/data/ZoneVarEdit.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// The %ld conversion is matched by the cast to long in ReportPointsExceed; changing one means
// changing the other.
constexpr const char *PointsExceedMessage = "Total Number of points for a zone exceeds %ld";
constexpr const char *FieldDataSizeMessage =
    "Cannot allocate memory for field data.  If possible, try reducing precision for the field "
    "data type.";

void ReportPointsExceed() {
  char message[96];
  std::snprintf(message, sizeof message, PointsExceedMessage, long(MaxZonePoints));
  ReportError(message);
}

// Points of a zone of these sizes, in floating point so no product wraps.
double PointCount(ZoneType_e Type, int32_t IMax, int32_t JMax, int32_t KMax) {
  // A finite-element zone holds its nodes in IMax and its elements in JMax, so only IMax counts as
  // points here.
  if (Type != ZoneType_Ordered)
    return double(IMax);
  return double(IMax) * double(JMax) * double(KMax);
}

// Storage cost of one value, used to estimate array sizes before allocating. Bit values are packed
// eight to a byte, hence 0.125; a type without a case of its own counts as 4 bytes.
double BytesPerValue(FieldDataType_e Type) {
  switch (Type) {
  case FieldDataType_Double:
    return 8.0;
  case FieldDataType_ShortInt:
    return 2.0;
  case FieldDataType_Byte:
    return 1.0;
  case FieldDataType_Bit:
    return 0.125;
  default:
    return 4.0;
  }
}

template <class Fn>
void ForEachZoneMember(const Set_s *Set, Fn Body) {
  // Works for a set of variables as well as of zones. Body has no way to end the walk, so callers
  // that may fail keep a flag and return at once for the remaining members.
  for (int32_t m = GetNextMember(Set, BAD_SET_VALUE); m != BAD_SET_VALUE; m = GetNextMember(Set, m))
    Body(m);
}

// Every frame of the stack that shows DataSet.
template <class Fn>
void ForEachFrameOf(const DataSet_s *DataSet, Fn Body) {
  ZoneChangeHooks &hooks = ZoneHooks();
  // The frame count is read once before the loop, so Body must not add or remove frames.
  const int32_t count = hooks.NumFrames();
  for (int32_t f = 0; f < count; ++f) {
    Frame_s *frame = hooks.FrameAt(f);
    if (frame && Frames().GetFrameDataSet(frame) == DataSet)
      Body(frame);
  }
}

// FALSE as well when there is no current frame.
Boolean_t CurFrameIsMode(FrameMode_e Mode) {
  const Frame_s *frame = CurrentFrame();
  return frame && Frames().GetFrameMode(frame) == Mode;
}

// ---- AddZone steps ----------------------------------------------------------------

// The type of Var in the new zone NewZone: as given, else as in the lowest
// other zone, else float.
FieldDataType_e NewZoneVarType(const DataSet_s *DataSet, int32_t Var,
                               const FieldDataType_e *VarTypes, int32_t NewZone) {
  if (VarTypes)
    return VarTypes[Var];
  // This runs both before the new slot exists and after it has been added. If the lowest zone is
  // NewZone itself, it is the first zone and has no older zone to take a type from, so the type
  // falls through to float.
  const int32_t lowest = GetNextMember(DataSet->EnabledZones, BAD_SET_VALUE);
  if (lowest != BAD_SET_VALUE && lowest != NewZone) {
    const FieldDataType_e type = GetFieldDataType(GetFieldDataPtr(DataSet, lowest, Var));
    if (type != FieldDataType_Invalid)
      return type;
  }
  return FieldDataType_Float;
}

// The size checks of a new zone against every existing variable's type.
Boolean_t NewZoneSizeAllowed(const DataSet_s *DataSet, int32_t Zone, const ZoneSpec_t *ZoneSpec,
                             const FieldDataType_e *VarTypes) {
  const double points = PointCount(ZoneSpec->Type, ZoneSpec->IMax, ZoneSpec->JMax, ZoneSpec->KMax);
  // This check comes first because the per-variable check below never runs for a data set without
  // variables.
  if (points > double(MaxZonePoints)) {
    ReportPointsExceed();
    return false;
  }
  Boolean_t allowed = true;
  ForEachZoneMember(DataSet->EnabledVars, [&](int32_t v) {
    // The point limit also serves as the byte limit of a single array. With the limit at
    // 2147483646, 300,000,000 points pass as float (1.2e9 bytes) but are refused as double (2.4e9
    // bytes). Testing the flag first keeps it to one message however many variables are too large.
    if (allowed && points * BytesPerValue(NewZoneVarType(DataSet, v, VarTypes, Zone)) >
                       double(MaxZonePoints)) {
      ReportError(FieldDataSizeMessage);
      allowed = false;
    }
  });
  return allowed;
}

// Gives the new slot zeroed values for each variable and, for a finite-element zone, a zeroed node
// map. On failure, the arrays already attached stay in the slot; AddZone then calls UndoNewZone.
Boolean_t AllocNewZoneArrays(DataSet_s *DataSet, int32_t Zone, const FieldDataType_e *VarTypes) {
  // Sets CurNumPoints, which sizes the arrays below, so it has to come before the loop.
  SetupCurZoneDimensions(DataSet, Zone);
  Boolean_t ok = true;
  ForEachZoneMember(DataSet->EnabledVars, [&](int32_t v) {
    if (!ok)
      return;
    FieldData_pa values =
        AllocFieldData(CurNumPoints, NewZoneVarType(DataSet, v, VarTypes, Zone), true);
    if (!values) {
      ok = false;
      return;
    }
    ZeroFieldData(values);
    SetFieldDataPtr(DataSet, Zone, v, values);
  });
  if (!ok)
    return false;
  const ZoneSpec_t &spec = DataSet->Zones[Zone];
  if (spec.Type == ZoneType_Ordered)
    return true;
  // JMax is the element count of a finite-element zone; ordered zones have already returned.
  NodeMap_pa nodeMap = AllocNodeMap(spec.JMax, spec.Type, NodeMapStorageKind, true);
  if (!nodeMap)
    return false;
  // Multiplied in 64 bits because elements times nodes per element can pass the 32-bit range even
  // when each factor fits: 600,000,000 bricks of 8 nodes make 4.8e9 entries.
  const int64_t count = int64_t(nodeMap->NumElements) * nodeMap->PtsPerElement;
  std::fill_n(GetNodeMapNodesPtr(nodeMap), count, 0);
  SetZoneNodeMap(DataSet, Zone, nodeMap);
  return true;
}

Boolean_t AllocNewZoneWorkArrays(DataSet_s *DataSet, int32_t Zone) {
  Frame_s *frame = CurrentFrame();
  // Work arrays are requested only when the current frame is 3D; in other modes the test
  // short-circuits and the step succeeds without doing anything.
  if (!CurFrameIsMode(Frame_ThreeD) || ZoneHooks().AllocZoneWorkArrays(frame, Zone))
    return true;
  // The request may have failed partway, so all seven slots are released rather than only some of
  // them.
  for (int32_t n : {0, 1, 2, 6, 3, 4, 5})
    FreeZoneWorkArray(DataSet, Zone, n);
  return false;
}

void AddNewZoneStyles(DataSet_s *DataSet, int32_t Zone) {
  ForEachFrameOf(DataSet, [&](Frame_s *frame) {
    const FrameMode_e mode = Frames().GetFrameMode(frame);
    // A 2D or 3D frame gets a style for the zone even if it has no zone styles yet; a frame in
    // another mode gets one only if it already keeps them.
    if (Frames().HasZoneStyles(frame) || mode == Frame_TwoD || mode == Frame_ThreeD)
      ZoneHooks().AddZoneStyle(frame, Zone);
  });
}

// A zone that could not be completed goes again. It is the highest zone
// and nothing refers to it yet (no style, pick, map or attachment), so
// removing its slot is the whole job; this also covers a failed first zone,
// which a zone deletion refuses: an existing zone without value arrays
// would break every reader.
void UndoNewZone(DataSet_s *DataSet, int32_t Zone) {
  RemoveZoneFromDataSet(DataSet, Zone, true);
  ZoneHooks().InvalidateDataSetFrames(DataSet);
}

// ---- ReallocZone steps -----------------------------------------------------------

struct ZoneArrays {
  std::vector<FieldData_pa> Values; // per variable slot; NULL where none
  NodeMap_pa NodeMap = nullptr;
  std::vector<FieldData_pa> Work; // 7 or none

  // There is no destructor, so a caller that gives up must call this itself. InstallResizedArrays
  // sets each pointer it hands over to NULL, so that ownership never lies in two places.
  void Free() {
    for (FieldData_pa &values : Values)
      DeallocPtr(&values);
    for (FieldData_pa &work : Work)
      DeallocPtr(&work);
    DeallocPtr(&NodeMap);
  }
};

// Allocates everything the resized zone needs without touching the zone, which is what lets
// ReallocZone fail and leave it unchanged. On FALSE, New may be partly filled and the caller must
// free it.
Boolean_t AllocResizedArrays(DataSet_s *DataSet, int32_t Zone, int32_t NumPoints,
                             int32_t NumElements, ZoneArrays *New) {
  const ZoneSpec_t &spec = DataSet->Zones[Zone];
  New->Values.assign(size_t(DataSet->NumVars), nullptr);
  for (int32_t v = 0; v < DataSet->NumVars; ++v) {
    const FieldData_s *old = GetFieldDataPtr(DataSet, Zone, v);
    if (!old)
      continue;
    // Each variable keeps its present type; a slot without an array stays without one.
    New->Values[v] = AllocFieldData(NumPoints, GetFieldDataType(old), true);
    if (!New->Values[v])
      return false;
  }
  if (spec.Type != ZoneType_Ordered) {
    New->NodeMap = AllocNodeMap(NumElements, spec.Type, NodeMapStorageKind, true);
    if (!New->NodeMap)
      return false;
  }
  // Slot 0 stands for the whole group: if it is filled, all the work arrays are made anew at the
  // new point count, otherwise none are.
  if (GetZoneWorkArray(DataSet, Zone, 0)) {
    New->Work.assign(NumZoneWorkArrays, nullptr);
    for (FieldData_pa &work : New->Work)
      if (!(work = AllocFieldData(NumPoints, FieldDataType_Float, true)))
        return false;
  }
  return true;
}

// Copies the block of indices both sizes share, point by point, because a change of IMax or JMax
// moves values to other offsets. Growing a 3 x 2 zone to 4 x 2, the point i=1, j=1 moves from
// offset 1 + 1*3 = 4 to 1 + 1*4 = 5.
void CopyOrderedValues(FieldData_pa Dest, const FieldData_s *Source, const ZoneSpec_t &Old,
                       int32_t NewIMax, int32_t NewJMax, int32_t NewKMax) {
  // Points outside the shared block are not visited by the loops, so they get their zero here.
  ZeroFieldData(Dest);
  const int32_t iMax = std::min(Old.IMax, NewIMax);
  const int32_t jMax = std::min(Old.JMax, NewJMax);
  const int32_t kMax = std::min(Old.KMax, NewKMax);
  for (int32_t k = 0; k < kMax; ++k)
    for (int32_t j = 0; j < jMax; ++j)
      for (int32_t i = 0; i < iMax; ++i)
        CopyFieldDataValue(Dest, i + (j + k * NewJMax) * NewIMax, Source,
                           i + (j + k * Old.JMax) * Old.IMax);
}

// Carries over the elements both maps hold. The zone type does not change on a resize, so Dest's
// nodes per element also fit Source.
void CopyNodeNumbers(NodeMap_pa Dest, const NodeMap_s *Source, int32_t NewNumNodes) {
  int32_t *dest = GetNodeMapNodesPtr(Dest);
  const int32_t *source = GetNodeMapNodesPtr(Source);
  const int64_t per = Dest->PtsPerElement;
  const int64_t kept = int64_t(std::min(Source->NumElements, Dest->NumElements)) * per;
  std::fill_n(dest, int64_t(Dest->NumElements) * per, 0);
  // Node numbers are 0-based, so one at or above the new node count would point past the value
  // arrays. Shrinking to 100 nodes, node 99 is kept and node 120 becomes 0.
  for (int64_t n = 0; n < kept; ++n)
    dest[n] = source[n] < NewNumNodes ? source[n] : 0;
}

// Swaps the new arrays into the zone and frees the old ones. It must run after all copying, since
// the old arrays are the source of the kept values.
void InstallResizedArrays(DataSet_s *DataSet, int32_t Zone, ZoneArrays *New) {
  for (int32_t v = 0; v < int32_t(New->Values.size()); ++v) {
    if (!New->Values[v])
      continue;
    FieldData_pa old = GetFieldDataPtr(DataSet, Zone, v);
    // The slot is cleared before the old array is freed, so the data set never holds a pointer to
    // freed memory.
    ClearFieldDataPtr(DataSet, Zone, v);
    DeallocPtr(&old);
    SetFieldDataPtr(DataSet, Zone, v, New->Values[v]);
    New->Values[v] = nullptr;
  }
  if (New->NodeMap) {
    NodeMap_pa old = GetZoneNodeMap(DataSet, Zone);
    ClearZoneNodeMap(DataSet, Zone);
    DeallocPtr(&old);
    SetZoneNodeMap(DataSet, Zone, New->NodeMap);
    New->NodeMap = nullptr;
  }
  for (int32_t n = 0; n < int32_t(New->Work.size()); ++n) {
    FreeZoneWorkArray(DataSet, Zone, n);
    SetZoneWorkArray(DataSet, Zone, n, New->Work[n]);
    New->Work[n] = nullptr;
  }
}

} // namespace

Boolean_t VerifyCurFrameHasDataSet(const char *OperationName) {
  if (CurrentFrameDataSet())
    return true;
  // OperationName is a verb phrase that completes the sentence: "add a zone" gives "Cannot add a
  // zone: ...".
  const std::string message = std::string("Cannot ") + OperationName +
                              ": The current frame does not have an attached dataset";
  ReportError(message.c_str());
  return false;
}

void ReportOutOfMemory() {
  ReportError("Cannot allocate enough memory for this operation.");
}

Boolean_t AddZone(const ZoneSpec_t *ZoneSpec, const FieldDataType_e *VarTypes) {
  if (!VerifyCurFrameHasDataSet("add a zone"))
    return false;
  DataSet_s *dataSet = CurrentFrameDataSet();
  // Zones are numbered from 0, so the current count is the number of the appended zone, and it is
  // the highest, as UndoNewZone expects.
  const int32_t zone = dataSet->NumZones;
  // The sizes are checked before the slot is made, so a refused zone leaves
  // nothing behind.
  if (!NewZoneSizeAllowed(dataSet, zone, ZoneSpec, VarTypes))
    return false;
  if (!AddZoneToDataSet(dataSet, zone, ZoneSpec, true))
    return false;
  // Both allocation steps come before any style is added, because UndoNewZone relies on nothing
  // referring to the zone yet.
  if (!AllocNewZoneArrays(dataSet, zone, VarTypes) || !AllocNewZoneWorkArrays(dataSet, zone)) {
    UndoNewZone(dataSet, zone);
    return false;
  }
  AddNewZoneStyles(dataSet, zone);
  ZoneHooks().InvalidateDataSetFrames(dataSet);
  return true;
}

Boolean_t AddNewVar(DataSet_s *DataSet, const char *Name, const FieldDataType_e *VarTypes) {
  if (!DataSet)
    return false;
  const int32_t var = DataSet->NumVars;
  // Read before the new variable is added, so it names an older variable or, in a data set without
  // variables, BAD_SET_VALUE.
  const int32_t firstVar = GetNextMember(DataSet->EnabledVars, BAD_SET_VALUE);
  if (!AddVarToDataSet(DataSet, var, Name, true))
    return false;
  Boolean_t ok = true;
  ForEachZoneMember(DataSet->EnabledZones, [&](int32_t z) {
    if (!ok)
      return;
    FieldDataType_e type = FieldDataType_Float;
    // The type is chosen zone by zone: if the first variable is double in one zone and float in
    // another, the new one follows suit. VarTypes is indexed by zone number here, whereas in
    // AddZone it is indexed by variable.
    if (VarTypes)
      type = VarTypes[z];
    else if (firstVar != BAD_SET_VALUE && firstVar != var)
      type = GetFieldDataType(GetFieldDataPtr(DataSet, z, firstVar));
    if (type == FieldDataType_Invalid)
      type = FieldDataType_Float;
    // Zones differ in size, so CurNumPoints has to be set up again for each one.
    SetupCurZoneDimensions(DataSet, z);
    FieldData_pa values = AllocFieldData(CurNumPoints, type, false);
    if (!values) {
      ok = false;
      return;
    }
    ZeroFieldData(values);
    SetFieldDataPtr(DataSet, z, var, values);
  });
  if (ok) {
    // As for an added zone: the data set no longer matches its files, and
    // its frames draw it again.
    ZoneHooks().InvalidateDataSetFrames(DataSet);
    return true;
  }
  ReportError("Cannot allocate space for new variable");
  // Some zones may already have received their array when a later one fails, so the variable is
  // removed as a whole.
  RemoveVarFromDataSet(DataSet, var);
  return false;
}

// Works in four steps: allocate all new arrays, copy the kept values and node numbers, install the
// arrays, then record the new sizes. Each refusal comes before the install step, while the zone
// still has its old arrays and sizes.
Boolean_t ReallocZone(DataSet_s *DataSet, int32_t Zone, int32_t NewIMax, int32_t NewJMax,
                      int32_t NewKMax) {
  RemoveZonePicks(Zone);
  if (!IsZoneEnabled(DataSet, Zone))
    return false;
  const ZoneSpec_t old = DataSet->Zones[Zone];
  // For a finite-element zone the caller's NewKMax is ignored and the old KMax is kept.
  const Boolean_t isFE = old.Type != ZoneType_Ordered;
  if (isFE)
    NewKMax = old.KMax;
  // The product is taken in 64 bits: a wrapped 32-bit count would size the
  // arrays wrongly.
  const int64_t points = isFE ? int64_t(NewIMax) : int64_t(NewIMax) * NewJMax * NewKMax;
  if (points > MaxZonePoints) {
    ReportPointsExceed();
    return false;
  }
  ZoneArrays fresh;
  if (!AllocResizedArrays(DataSet, Zone, int32_t(points), NewJMax, &fresh)) {
    fresh.Free();
    return false;
  }
  for (int32_t v = 0; v < int32_t(fresh.Values.size()); ++v) {
    FieldData_pa dest = fresh.Values[v];
    if (!dest)
      continue;
    const FieldData_s *source = GetFieldDataPtr(DataSet, Zone, v);
    if (!isFE) {
      CopyOrderedValues(dest, source, old, NewIMax, NewJMax, NewKMax);
      continue;
    }
    ZeroFieldData(dest);
    // Nodes have no I, J, K layout, so the leading ones are copied as a single run. The end index
    // is inclusive: going from 100 to 80 nodes copies 0 to 79. With nothing to keep, the end would
    // be -1, hence the test.
    const int32_t kept = std::min(old.IMax, NewIMax);
    if (kept > 0)
      CopyFieldDataRange(dest, 0, 1, source, 0, kept - 1, 1);
  }
  if (fresh.NodeMap)
    CopyNodeNumbers(fresh.NodeMap, GetZoneNodeMap(DataSet, Zone), NewIMax);
  InstallResizedArrays(DataSet, Zone, &fresh);
  // The sizes are recorded only once arrays of that size are in place.
  SetZoneIndicies(DataSet, Zone, NewIMax, NewJMax, NewKMax);
  ZoneHooks().InvalidateDataSetFrames(DataSet);
  return true;
}

void RemoveZonePicks(int32_t Zone) {
  ZoneHooks().RemoveZonePicks(Zone);
}

void CopyZoneVar(int32_t Zone, FieldData_pa Dest, const FieldData_s *Source,
                 const IndexRange_t *IRange, const IndexRange_t *JRange,
                 const IndexRange_t *KRange) {
  // One offset is used for both arrays, so they must have equal counts.
  if (!Dest || !Source || Dest->Count != Source->Count) {
    ReportError("Internal Error: Incompatible field data in CopyZoneVar");
    return;
  }
  if (Dest->Type == Source->Type && (Dest->Type < 1 || Dest->Type > 6)) {
    ReportError("Internal Error - Illegal Field Data Copy");
    return;
  }
  const DataSet_s *dataSet = CurrentFrameDataSet();
  // Offsets follow the dimensions of Zone in the current frame's data set, so both arrays must be
  // laid out like that zone.
  SetupCurZoneDimensions(dataSet, Zone);
  const Boolean_t isFE = CurNodeMap != nullptr;
  // J and K start as the single index 0, so for a finite-element zone the outer loops run once and
  // only IRange selects nodes.
  IndexRange_t i, j = {0, 0, 1}, k = {0, 0, 1};
  NormalizeIndexRange(IRange, &i, CurIMax);
  if (!isFE) {
    NormalizeIndexRange(JRange, &j, CurJMax);
    NormalizeIndexRange(KRange, &k, CurKMax);
  }
  // Strides of one J step and one K step. With CurIMax 10 and CurIJMax 50, the point i=2, j=3, k=1
  // lies at 2 + 3*10 + 1*50 = 82.
  const int64_t iMax = isFE ? 0 : CurIMax, ijMax = isFE ? 0 : CurIJMax;
  for (int32_t kk : IndexSteps(k))
    for (int32_t jj : IndexSteps(j))
      for (int32_t ii : IndexSteps(i)) {
        const int32_t index = int32_t(ii + jj * iMax + kk * ijMax);
        CopyFieldDataValue(Dest, index, Source, index);
      }
}

// Index is a 0-based offset into the zone's points. The checks all precede the write, so a refused
// call changes neither the value nor *Changed.
Boolean_t SetFieldValue(int32_t Zone, int32_t Var, int32_t Index, double Value,
                        Boolean_t *Changed) {
  if (!VerifyCurFrameHasDataSet("set field value"))
    return false;
  const DataSet_s *dataSet = CurrentFrameDataSet();
  FieldData_pa values = GetFieldDataPtr(dataSet, Zone, Var);
  if (!values) {
    ReportError("Invalid zone or var in SetFieldValue command");
    return false;
  }
  SetupCurZoneDimensions(dataSet, Zone);
  if (Index < 0 || Index >= CurNumPoints) {
    ReportError("Invalid offset in SetFieldValue command");
    return false;
  }
  if (!IsStorableFieldValue(Value, GetFieldDataType(values))) {
    ReportFieldValueOutOfRange(Value, GetFieldDataType(values));
    return false;
  }
  const Boolean_t changed =
      !FieldValuesMatch(GetFieldDataValue(values, Index), Value, GetFieldDataType(values));
  // An equal value is not written again. Changed may be NULL when the caller does not need the
  // answer.
  if (changed)
    SetFieldDataValue(values, Index, Value);
  if (Changed)
    *Changed = changed;
  return true;
}

Boolean_t EnsureActiveZone(Frame_s *Frame) {
  const DataSet_s *dataSet = Frame ? Frames().GetFrameDataSet(Frame) : nullptr;
  if (!dataSet || !Frames().HasZoneStyles(Frame))
    return true;
  Set_pa active = ZoneHooks().ActiveFieldZonesForEdit(Frame);
  const int32_t lowest = GetNextMember(dataSet->EnabledZones, BAD_SET_VALUE);
  // TRUE also covers the cases where nothing can be done: no active set to edit, or a data set
  // without zones.
  if (!active || !IsEmpty(active) || lowest == BAD_SET_VALUE)
    return true;
  // The frame's own set is edited in place; FALSE tells the caller that the active zones have
  // changed.
  AddToSet(active, lowest, false);
  return false;
}

// One volume zone settles on 3D at once; otherwise one surface zone is enough for 2D, and XY is
// left for lines and points. An empty list gives a sketch frame.
FrameMode_e GetFrameModeForData(const ZoneSpec_t *ZoneSpecs, int32_t Count) {
  if (Count <= 0 || !ZoneSpecs)
    return Frame_Sketch;
  Boolean_t surface = false;
  for (int32_t z = 0; z < Count; ++z) {
    const ZoneSpec_t &spec = ZoneSpecs[z];
    // A zone without points has no say; if all are like this, the result is XY.
    if (spec.IMax <= 0)
      continue;
    if (spec.Type == ZoneType_FETetra || spec.Type == ZoneType_FEBrick)
      return Frame_ThreeD;
    if (spec.Type == ZoneType_FETriangle || spec.Type == ZoneType_FEQuad) {
      surface = true;
      continue;
    }
    // Counts the directions with more than one point: 5 x 5 x 5 gives 3 and means 3D, 10 x 1 x 5
    // gives 2 and counts as a surface, 10 x 1 x 1 gives 1 and leaves the choice at XY.
    const int spanned = (spec.IMax > 1) + (spec.JMax > 1) + (spec.KMax > 1);
    if (spanned == 3)
      return Frame_ThreeD;
    surface = surface || spanned == 2;
  }
  return surface ? Frame_TwoD : Frame_XY;
}
