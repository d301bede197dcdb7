// Zone deletion (see ZoneDelete.h).
#include "engine/frame/ZoneDelete.h"

#include "engine/base/ErrorReport.h"
#include "engine/data/DataSet.h"
#include "engine/data/ZoneChangeHooks.h"
#include "engine/data/ZoneVarEdit.h"
#include "engine/frame/Annotations.h"
#include "engine/frame/FrameStack.h"
#include "engine/frame/Redraw.h"
#include "engine/framecore/FrameCore.h"
#include "engine/settings/StyleServices.h"

namespace {

// The new number of something attached to zone Old once zone Deleted is
// gone (Old is not Deleted).
int16_t LoweredAbove(int16_t Old, int32_t Deleted) {
  return Old > Deleted ? int16_t(Old - 1) : Old;
}

// From the last map to the first: a map of Zone is deleted, a map of a
// higher zone takes the lowered number.
void RenumberXYMaps(Frame_s *Frame, int32_t Zone) {
  for (int32_t map = Frame->NumXYMaps - 1; map >= 0; --map) {
    XYMapAttributes_s *style = Frame->XYMapAttributes[size_t(map)].get();
    if (!style)
      continue;
    if (style->Assign.Zone == Zone)
      DeleteXYMapFromFrame(Frame, map);
    else
      style->Assign.Zone = LoweredAbove(style->Assign.Zone, Zone);
  }
}

// Zone styles and active zones above Zone move down by one; the IJK
// blanking of Zone is switched off, a higher blanking zone follows.
void RenumberZoneStyles(Frame_s *Frame, int32_t Zone, int32_t NumZones) {
  if (!Frame->FieldAttributes.empty()) {
    for (int32_t z = Zone + 1; z < NumZones; ++z)
      MoveZoneStyle(Frame, z, z - 1);
    if (Frame->ActiveFieldZones) {
      ShiftSetMembers(Frame->ActiveFieldZones, Zone + 1, NumZones - 1, -1);
      RemoveFromSet(Frame->ActiveFieldZones, NumZones - 1);
    }
  }
  auto &blanking = Frame->Blanking.IJK;
  if (blanking.Zone == Zone) {
    blanking.Include = false;
    blanking.Zone = -1;
  } else {
    blanking.Zone = LoweredAbove(blanking.Zone, Zone);
  }
}

// A frame with zone styles whose active zones all went shows the lowest
// zone.
void KeepAnActiveZone(Frame_s *Frame) {
  const int32_t lowest = GetNextMember(Frame->DataSet->EnabledZones, BAD_SET_VALUE);
  if (Frame->FieldAttributes.empty() || lowest == BAD_SET_VALUE)
    return;
  if (!Frame->ActiveFieldZones)
    Frame->ActiveFieldZones = AllocSet(false);
  if (Frame->ActiveFieldZones && IsEmpty(Frame->ActiveFieldZones))
    AddToSet(Frame->ActiveFieldZones, lowest, false);
}

template <class Fn>
void ForEachFrameOf(const DataSet_s *DataSet, Fn Body) {
  for (int32_t f = 0; f <= FrameStackTop; ++f)
    if (FrameStack[f] && FrameStack[f]->DataSet == DataSet)
      Body(FrameStack[f]);
}

void BroadcastZonesRemoved(const Set_s *Zones) {
  GetStyleServices().BroadcastStateChange(StateChange_ZonesRemoved,
                                          reinterpret_cast<ArbParam_t>(Zones));
}

} // namespace

Boolean_t DeleteZone(int32_t Zone, Boolean_t Notify) {
  if (!VerifyCurFrameHasDataSet("delete zone"))
    return false;
  DataSet_s *dataSet = CurFrame->DataSet;
  if (!IsZoneEnabled(dataSet, Zone)) {
    ReportError("Attempt to delete non-existent zone");
    return false;
  }
  if (MemberCount(dataSet->EnabledZones) == 1) {
    ReportError("Cannot delete last zone in a dataset.");
    return false;
  }
  // The pick list: entries of Zone (and of XY maps that use it) go, zone
  // entries above it take the lowered numbers.
  RemoveZonePicks(Zone);
  ZoneHooks().LowerPickedZonesAbove(Zone);

  const int32_t numZones = dataSet->NumZones;
  const Boolean_t xyFrame = CurFrame->FrameMode == Frame_XY;
  ForEachFrameOf(dataSet, [&](Frame_s *frame) {
    // In an XY frame an annotation's zone names an XY map; those follow
    // the maps instead.
    if (!xyFrame)
      RemoveAnnotationAttachment(frame, Zone);
    RenumberXYMaps(frame, Zone);
    RenumberZoneStyles(frame, Zone, numZones);
  });

  RemoveZoneFromDataSet(dataSet, Zone, true);

  ForEachFrameOf(dataSet, [&](Frame_s *frame) {
    if (frame->FieldAttributes.size() > size_t(dataSet->NumZones))
      frame->FieldAttributes.resize(size_t(dataSet->NumZones));
    KeepAnActiveZone(frame);
  });

  if (Notify) {
    InvalidateDataSetFrames(dataSet);
    Set_pa removed = AllocSet(false);
    AddToSet(removed, Zone, false);
    BroadcastZonesRemoved(removed);
    DeallocSet(&removed);
  }
  return true;
}

Boolean_t DeleteZones(const Set_s *ZoneSet) {
  if (!VerifyCurFrameHasDataSet("delete zone"))
    return false;
  if (!ZoneSet || IsEmpty(ZoneSet)) {
    ReportError("Invalid set of zones to delete");
    return false;
  }
  DataSet_s *dataSet = CurFrame->DataSet;
  Boolean_t ok = true;
  for (int32_t z = GetPrevMember(ZoneSet, BAD_SET_VALUE); ok && z != BAD_SET_VALUE;
       z = GetPrevMember(ZoneSet, z))
    ok = DeleteZone(z, false);
  InvalidateDataSetFrames(dataSet);
  BroadcastZonesRemoved(ZoneSet);
  return ok;
}
