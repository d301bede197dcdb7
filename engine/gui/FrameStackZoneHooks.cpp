// The frame stack's answers to the zone-change hooks (see
// FrameStackZoneHooks.h).
#include "engine/gui/FrameStackZoneHooks.h"

#include "engine/base/Set.h"
#include "engine/frame/DataSetAttach.h"
#include "engine/frame/FrameStack.h"
#include "engine/frame/Redraw.h"
#include "engine/framecore/FrameCore.h"
#include "engine/gui/StateChange.h"
#include "engine/view/ThreeDView.h"

int32_t FrameStackZoneHooks::NumFrames() {
  return FrameStackTop + 1;
}

Frame_s *FrameStackZoneHooks::FrameAt(int32_t Index) {
  return Index >= 0 && Index <= FrameStackTop ? FrameStack[Index] : nullptr;
}

// Invalidating a data set's frames also marks the data set modified, so
// that a layout is not saved over a change its data file does not hold.
void FrameStackZoneHooks::InvalidateDataSetFrames(DataSet_s *DataSet) {
  ::InvalidateDataSetFrames(DataSet);
}

// A zone made by a creation or a data operation gets its style and is
// shown: without these the new zone had no style and was not active, so
// the next command could not name it as an active zone.
void FrameStackZoneHooks::AddZoneStyle(Frame_s *Frame, int32_t Zone) {
  InitZoneStyle(Frame, Zone);
}

Set_pa FrameStackZoneHooks::ActiveFieldZonesForEdit(Frame_s *Frame) {
  if (!Frame->ActiveFieldZones)
    Frame->ActiveFieldZones = AllocSet(false);
  return Frame->ActiveFieldZones;
}

// A data set made for the current frame (a zone creation, an add-on's new
// data set) is attached by the frame layer as a read one is: the frames
// that shared the old data set take it, their styles follow, the mode is
// Sketch until it has zones, and the change is announced. NULL gives up
// the frame's data set.
void FrameStackZoneHooks::ReplaceFrameDataSet(Frame_s *Frame, DataSet_s *DataSet,
                                              Boolean_t ResetStyle) {
  if (Frame != CurFrame || !DataSet) {
    if (Frame && Frame->DataSet != DataSet)
      ReleaseFrameDataSet(Frame);
    if (Frame)
      Frame->DataSet = DataSet;
    return;
  }
  ::ReplaceFrameDataSet(&DataSet, Replace_AllSharing, ResetStyle, Frame_Sketch);
}

// The mode of a frame that zone creation gave its first data goes through
// the frame layer, which makes the mode's styles (an XY frame's maps).
void FrameStackZoneHooks::SetFrameMode(Frame_s *Frame, FrameMode_e Mode, Boolean_t Redraw) {
  if (Frame == CurFrame)
    SetCurFrameMode(Mode, Redraw);
  else if (Frame)
    Frame->FrameMode = Mode;
}

Boolean_t FrameStackZoneHooks::AllocZoneWorkArrays(Frame_s *Frame, int32_t) {
  return AllocThreeDWorkArrays(Frame->DataSet, true, VerifyVectorVariables());
}

// A new zone in an XY frame gets its map from these.
int32_t FrameStackZoneHooks::NumXYMaps(const Frame_s *Frame) {
  return Frame->NumXYMaps;
}

const Set_s *FrameStackZoneHooks::ActiveXYMaps(const Frame_s *Frame) {
  return Frame->ActiveXYMaps;
}

Boolean_t FrameStackZoneHooks::GetXYMapAssignment(const Frame_s *Frame, int32_t Map, int32_t *Zone,
                                                  int32_t *XVar, int32_t *YVar) {
  if (Map < 0 || Map >= Frame->NumXYMaps || !Frame->XYMapAttributes[size_t(Map)])
    return false;
  const auto &assign = Frame->XYMapAttributes[size_t(Map)]->Assign;
  *Zone = assign.Zone;
  *XVar = assign.XAxisVar;
  *YVar = assign.YAxisVar;
  return true;
}

Boolean_t FrameStackZoneHooks::AddXYMap(Frame_s *Frame, int32_t Zone, int32_t XVar, int32_t YVar,
                                        const char *NameTemplate) {
  if (!AddXYMapToFrame(Frame, NameTemplate, false))
    return false;
  auto &assign = Frame->XYMapAttributes[size_t(Frame->NumXYMaps - 1)]->Assign;
  assign.Zone = int16_t(Zone);
  assign.XAxisVar = int16_t(XVar);
  assign.YAxisVar = int16_t(YVar);
  if (!Frame->ActiveXYMaps)
    Frame->ActiveXYMaps = AllocSet(false);
  return Frame->ActiveXYMaps && AddToSet(Frame->ActiveXYMaps, Frame->NumXYMaps - 1, false);
}

// Every change the zone edits announce reaches the listeners and the
// add-ons: new zones (a data set made for them is announced by its
// attachment first), removed zones with their set, so that the dialogs
// that remember zones follow the renumbering, and values changed in place
// with their variables.
void FrameStackZoneHooks::BroadcastStateChange(StateChange_e Code, const Set_s *CallData) {
  ::BroadcastStateChange(Code, reinterpret_cast<ArbParam_t>(CallData));
}
