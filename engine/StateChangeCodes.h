// The codes of the engine's state-change broadcast. They sit beside the
// engine's basic types because every layer announces changes (the data model
// through its zone-change hooks, styles and frames through their services)
// while only the window framework (engine/gui) delivers them.
#pragma once

#include <cstdint>

enum StateChange_e : int32_t {
  StateChange_VarValuesAltered = 0,
  StateChange_VarsCreated = 1,
  StateChange_ZonesRemoved = 2,
  StateChange_ZonesCreated = 3,
  StateChange_NodeMapAltered = 4,
  StateChange_FrameRemoved = 5,
  StateChange_TopFrameChanged = 6,
  StateChange_Style = 7,
  StateChange_DataSetReplaced = 8,
  StateChange_LayoutCleared = 9,
  StateChange_CompleteReset = 10,
  StateChange_XYMapAssignment = 11,
  StateChange_ContourLevels = 12,
  StateChange_ModalBegin = 13,
  StateChange_ModalEnd = 14,
  StateChange_Quitting = 15,
  StateChange_ZoneNameChanged = 16,
  StateChange_VarNameChanged = 17,
  StateChange_XYMapNameChanged = 18,
  StateChange_XYMapListChanged = 19,
  StateChange_ViewChanged = 20,
  StateChange_ColorMapChanged = 21,
  StateChange_ContourVarChanged = 22,
  StateChange_StreamtracesChanged = 23,
  StateChange_AxisVarsAssigned = 24,
  StateChange_MouseModeChanged = 25,
  StateChange_PickListCleared = 26,
  StateChange_PickListChanged = 27,
  StateChange_PickSelection = 28,
  StateChange_PickedObjectsEdited = 29,
  StateChange_DataSetFileName = 30
};
