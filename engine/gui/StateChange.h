// The state-change broadcast: every part of the engine that changes state
// announces it here, and the listeners (dialog controllers), the add-ons,
// the menus and the modal enabling of the windows hear it. Also the
// interface-suspended flag of macro, layout and batch processing.
#pragma once

#include "engine/ZynTypes.h"

#include <functional>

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

using StateChangeListener_pf = void (*)(StateChange_e Code, ArbParam_t CallData);

// Appends a listener; a listener may be added more than once.
Boolean_t AddStateChangeListener(StateChangeListener_pf Listener);
// Removes the first entry of Listener; FALSE when it is not in the list.
// Safe during a broadcast, for any listener.
Boolean_t RemoveStateChangeListener(StateChangeListener_pf Listener);

void BroadcastStateChange(StateChange_e Code, ArbParam_t CallData);
// Calls each listener once in list order. Listeners removed during the walk
// are not called once removed; listeners added during it are called in it.
void NotifyStateChangeListeners(StateChange_e Code, ArbParam_t CallData);
void BroadcastVarAltered(int32_t Var);

extern Boolean_t InterfaceSuspended;
void SetInterfaceSuspended(Boolean_t Suspended);
// Set once the quit has been posted: only modal begin and end go out.
extern Boolean_t QuitPosted;

// What the broadcast calls in other layers; stand-ins do nothing.
struct StateChangeServices_s {
  // The frame layer: the values of a variable (numbered as in the sets) changed.
  std::function<void(int32_t Var)> MarkVarValuesAltered;
  std::function<int32_t()> NumVarsOfCurrentDataSet;
  std::function<void(StateChange_e Code, ArbParam_t CallData)> BroadcastStateChangeToAddOns;
  // Code 13 disables and 14 enables the main window and the engine's dialogs.
  std::function<void(StateChange_e Code)> EnableDialogsForModalState;
  std::function<void(StateChange_e Code, ArbParam_t CallData)> UpdateMenusForStateChange;
};
StateChangeServices_s InstallStateChangeServices(StateChangeServices_s Services);

// Empties the listener list and clears the flags and services (tests).
void ResetStateChange();
