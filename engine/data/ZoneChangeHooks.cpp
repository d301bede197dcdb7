// The do-nothing hooks used until the frame, pick and listener modules
// install theirs.
#include "engine/data/ZoneChangeHooks.h"
#include "engine/base/ServiceCensus.h"

#include "engine/data/DataSet.h"
#include "engine/data/FrameAccess.h"

// Answers zone-change calls while no other implementation is installed, working through the
// current frame alone. ZoneHooks() hands out the installed object, or DefaultHooks while that
// pointer is null, so callers need no test of their own. Attaching a data set passes its ownership
// in: it goes into the frame's slot, and a different one found there is freed. The XY-map calls
// report no maps, and the listener and pick-list calls do nothing.
int32_t ZoneChangeHooks::NumFrames() {
  return CurrentFrame() ? 1 : 0;
}
Frame_s *ZoneChangeHooks::FrameAt(int32_t Index) {
  return Index == 0 ? CurrentFrame() : nullptr;
}
void ZoneChangeHooks::InvalidateDataSetFrames(DataSet_s *DataSet) {
  if (DataSet)
    DataSet->RangesStale = true;
}
void ZoneChangeHooks::ReplaceFrameDataSet(Frame_s *Frame, DataSet_s *DataSet, Boolean_t) {
  DataSet_s **slot = Frame ? Frames().FrameDataSetSlot(Frame) : nullptr;
  // With no slot to hold it the data set is freed here, as the caller has already handed it over.
  if (!slot) {
    DeallocDataSet(&DataSet);
    return;
  }
  // Attaching the data set the slot already holds must not free it, or the slot would keep a
  // dangling pointer.
  if (*slot != DataSet)
    DeallocDataSet(slot);
  *slot = DataSet;
}
void ZoneChangeHooks::SetFrameMode(Frame_s *Frame, FrameMode_e Mode, Boolean_t) {
  if (Frame)
    Frames().SetFrameMode(Frame, Mode);
}
void ZoneChangeHooks::BroadcastStateChange(StateChange_e, const Set_s *) {}
void ZoneChangeHooks::ClearPickList() {}
void ZoneChangeHooks::RemoveZonePicks(int32_t) {}
void ZoneChangeHooks::LowerPickedZonesAbove(int32_t) {}
void ZoneChangeHooks::AddZoneStyle(Frame_s *, int32_t) {}
Set_pa ZoneChangeHooks::ActiveFieldZonesForEdit(Frame_s *) {
  return nullptr;
}
Boolean_t ZoneChangeHooks::AllocZoneWorkArrays(Frame_s *, int32_t) {
  return true;
}
int32_t ZoneChangeHooks::NumXYMaps(const Frame_s *) {
  return 0;
}
const Set_s *ZoneChangeHooks::ActiveXYMaps(const Frame_s *) {
  return nullptr;
}
Boolean_t ZoneChangeHooks::GetXYMapAssignment(const Frame_s *, int32_t, int32_t *, int32_t *,
                                              int32_t *) {
  return false;
}
Boolean_t ZoneChangeHooks::AddXYMap(Frame_s *, int32_t, int32_t, int32_t, const char *) {
  return false;
}

namespace {
ZoneChangeHooks DefaultHooks;
ZoneChangeHooks *Installed = nullptr;
} // namespace

// Keeps the pointer, not a copy, so Hooks must live as long as it is installed.
ZoneChangeHooks *InstallZoneChangeHooks(ZoneChangeHooks *Hooks) {
  ZoneChangeHooks *old = Installed;
  Installed = Hooks;
  return old;
}

ZoneChangeHooks &ZoneHooks() {
  return Installed ? *Installed : DefaultHooks;
}

// Every member of ZoneChangeHooks, for the census of the start.
ZYN_VIRTUAL_TABLE(ZoneChangeHooks, ZoneHooks(), DefaultHooks, NumFrames, FrameAt,
                  InvalidateDataSetFrames, ReplaceFrameDataSet, SetFrameMode, BroadcastStateChange,
                  ClearPickList, RemoveZonePicks, LowerPickedZonesAbove, AddZoneStyle,
                  ActiveFieldZonesForEdit, AllocZoneWorkArrays, NumXYMaps, ActiveXYMaps,
                  GetXYMapAssignment, AddXYMap)
