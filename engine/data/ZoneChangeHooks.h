// What zone and variable editing and zone creation need of the frames, the
// pick list and the state-change listeners, which all sit above the data
// model: the data model owns this narrow interface, and the modules that
// hold those records implement and install it (the engine's start: the
// frame members in engine/gui/EngineStart.cpp, the pick-list members in
// engine/interact/Interaction.cpp). Without an installed implementation
// every call does nothing, the frame stack is the current frame alone, and
// a new data set goes into the current frame's slot. Reads that
// FrameAccess.h already offers are not repeated here. Deleting a zone is
// not done through here: the frame layer does it whole
// (engine/frame/ZoneDelete.h), calling only the pick-list members.
#pragma once

#include "engine/ZynTypes.h"
#include "engine/base/Set.h"
#include "engine/StateChangeCodes.h"

#include <cstdint>

struct DataSet_s;
struct Frame_s;


class ZoneChangeHooks {
public:
  virtual ~ZoneChangeHooks() = default;

  // ---- The frame stack ----
  // Frames of the page, index 0 to the top.
  virtual int32_t NumFrames();
  virtual Frame_s *FrameAt(int32_t Index);
  // Marks every frame that shows DataSet for redrawing and its ranges stale.
  virtual void InvalidateDataSetFrames(DataSet_s *DataSet);
  // Attaches DataSet to Frame in place of its old one (NULL detaches),
  // resetting the frame's styles when ResetStyle.
  virtual void ReplaceFrameDataSet(Frame_s *Frame, DataSet_s *DataSet, Boolean_t ResetStyle);

  // Puts Frame into Mode; with Redraw its styles are made for the mode and
  // its data set (an XY frame gets its maps) and it is redrawn.
  virtual void SetFrameMode(Frame_s *Frame, FrameMode_e Mode, Boolean_t Redraw);

  // ---- Listeners ----
  virtual void BroadcastStateChange(StateChange_e Code, const Set_s *CallData);

  // ---- The pick list ----
  virtual void ClearPickList();
  // Removes the zone entries of Zone and the XY-map entries whose map uses
  // Zone, erasing their handles.
  virtual void RemoveZonePicks(int32_t Zone);
  // Zone entries of zones above Zone get their number lowered by one.
  virtual void LowerPickedZonesAbove(int32_t Zone);

  // ---- A frame's zone records ----
  // Gives Zone a style record.
  virtual void AddZoneStyle(Frame_s *Frame, int32_t Zone);
  // The frame's set of active field zones, for editing; NULL when it has
  // none.
  virtual Set_pa ActiveFieldZonesForEdit(Frame_s *Frame);
  // The zone work arrays of a 3D frame (eye coordinates, and vector
  // components when the vector variables are valid). FALSE when out of
  // memory.
  virtual Boolean_t AllocZoneWorkArrays(Frame_s *Frame, int32_t Zone);

  // ---- XY maps ----
  virtual int32_t NumXYMaps(const Frame_s *Frame);
  virtual const Set_s *ActiveXYMaps(const Frame_s *Frame);
  // The zone and variables of map Map; FALSE when there is no such map.
  virtual Boolean_t GetXYMapAssignment(const Frame_s *Frame, int32_t Map, int32_t *Zone,
                                       int32_t *XVar, int32_t *YVar);
  // A new active map of Zone, XVar and YVar named by NameTemplate; FALSE
  // when out of memory.
  virtual Boolean_t AddXYMap(Frame_s *Frame, int32_t Zone, int32_t XVar, int32_t YVar,
                             const char *NameTemplate);
};

// Installs Hooks (NULL: the do-nothing default); returns the hooks installed
// before.
ZoneChangeHooks *InstallZoneChangeHooks(ZoneChangeHooks *Hooks);
// The installed hooks, or the default.
ZoneChangeHooks &ZoneHooks();
