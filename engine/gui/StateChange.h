// The state-change broadcast: every part of the engine that changes state
// announces it here, and the listeners (dialog controllers), the add-ons,
// the menus and the modal enabling of the windows hear it. Also the
// interface-suspended flag of macro, layout and batch processing.
#pragma once

#include "engine/ZynTypes.h"
#include "engine/StateChangeCodes.h"

#include <functional>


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
  // The current frame's data set changed (values, zones, variables or their
  // names): it no longer matches its files and asks to be saved.
  std::function<void()> MarkDataSetChanged;
  std::function<void(StateChange_e Code, ArbParam_t CallData)> BroadcastStateChangeToAddOns;
  // Code 13 disables and 14 enables the main window and the engine's dialogs.
  std::function<void(StateChange_e Code)> EnableDialogsForModalState;
  std::function<void(StateChange_e Code, ArbParam_t CallData)> UpdateMenusForStateChange;
};
StateChangeServices_s InstallStateChangeServices(StateChangeServices_s Services);

// Empties the listener list and clears the flags and services (tests).
void ResetStateChange();
