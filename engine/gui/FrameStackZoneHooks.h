// The zone-change hooks of the data model as the frame stack answers them:
// zone edits and zone creation see the whole stack, new zones get their
// styles and maps, and every change is announced. The engine's start
// installs them; the interaction layer derives its own from them, adding
// the pick list's members, so that one object answers every member and the
// census of the start sees a member that neither gives.
#pragma once

#include "engine/data/ZoneChangeHooks.h"

class FrameStackZoneHooks : public ZoneChangeHooks {
public:
  int32_t NumFrames() override;
  Frame_s *FrameAt(int32_t Index) override;
  void InvalidateDataSetFrames(DataSet_s *DataSet) override;
  void AddZoneStyle(Frame_s *Frame, int32_t Zone) override;
  Set_pa ActiveFieldZonesForEdit(Frame_s *Frame) override;
  void ReplaceFrameDataSet(Frame_s *Frame, DataSet_s *DataSet, Boolean_t ResetStyle) override;
  void SetFrameMode(Frame_s *Frame, FrameMode_e Mode, Boolean_t Redraw) override;
  Boolean_t AllocZoneWorkArrays(Frame_s *Frame, int32_t Zone) override;
  int32_t NumXYMaps(const Frame_s *Frame) override;
  const Set_s *ActiveXYMaps(const Frame_s *Frame) override;
  Boolean_t GetXYMapAssignment(const Frame_s *Frame, int32_t Map, int32_t *Zone, int32_t *XVar,
                               int32_t *YVar) override;
  Boolean_t AddXYMap(Frame_s *Frame, int32_t Zone, int32_t XVar, int32_t YVar,
                     const char *NameTemplate) override;
  void BroadcastStateChange(StateChange_e Code, const Set_s *CallData) override;
};
