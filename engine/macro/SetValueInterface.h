// The services of other layers that running macro commands call: SetValue,
// the dispatcher of action commands, and the window-framework services of
// the interpreter (macro viewer, interrupts, suspended interface, broadcast).
// Each is a replaceable function; until its layer installs the real one, a
// stand-in answers as a layer without that command or window would.
#pragma once

#include "engine/addonapi/ZynAddOnTypes.h"

#include "engine/ZynTypes.h"
#include "engine/macro/RawData.h"
#include "engine/macro/ValueScan.h"

#include <cstdint>
#include <functional>

// ---- SetValue --------------------------------------------------------------

// A dialog text field that supplies the value; 0 when the value comes in
// DValue or IValue (always so for macro commands).
using ControlId_t = int32_t;

// TRUE for SetValue_Ok and SetValue_DuplicateValue.
Boolean_t SetValueSucceeded(SetValueReturnCode_e Code);

// The path of a value: P1 is the major option; P2 .. P6 the group options,
// indexes and value option below it, -1 after the last. After FIELD and
// XYMAP, P2 holds the zone or map set (a Set_pa, or 0 for all), which is
// why the slots below the major are pointer-sized.
using SetValueFunction = std::function<SetValueReturnCode_e(
    ControlId_t TextFieldWidget, double DValue, ArbParam_t IValue, AssignOp_e AssignModifier,
    int32_t P1, ArbParam_t P2, ArbParam_t P3, ArbParam_t P4, ArbParam_t P5, ArbParam_t P6,
    Boolean_t OkToRecord)>;

struct SetValueInterface_s {
  SetValueFunction SetValue;
  // The message the last failed SetValue left; NULL before the first.
  std::function<const char *()> GetSetValueErrorMessage;
};

// Installs Interface and returns the one it replaces. A member left empty
// gets the stand-in, whose SetValue knows no major option: it leaves
// "Invalid Major Command (%d)" and answers SetValue_InvalidCommand.
SetValueInterface_s InstallSetValueInterface(SetValueInterface_s Interface);
const SetValueInterface_s &GetSetValueInterface();

// ---- Action commands -------------------------------------------------------

// Runs an action command: Cursor stands after the action number, Text is the
// whole compressed command for messages, RawData the command's block (owned
// by the caller). TRUE on success; on failure the parser has reported.
using MacroActionDispatcher = std::function<Boolean_t(
    const char **Cursor, int32_t Line, const char *CommandText, int32_t Action, RawData_pa RawData,
    Boolean_t AllowDuplicates, int32_t FrameBase)>;

// Installs Dispatcher (empty: the stand-in) and returns the one it replaces.
// The stand-in has no parser for any action: it reports "Action command not
// available yet." and counts the command as done.
MacroActionDispatcher InstallMacroActionDispatcher(MacroActionDispatcher Dispatcher);
const MacroActionDispatcher &GetMacroActionDispatcher();

// ---- Window framework ------------------------------------------------------

// The stand-ins: no macro viewer or macro-variables dialog is ever open, no
// interrupt arrives, the top frame is frame 0, and the rest does nothing.
struct MacroEngineServices_s {
  std::function<Boolean_t()> IsMacroViewerUp;
  std::function<void()> LaunchMacroViewer;
  std::function<void()> RefreshMacroViewer;
  // Starts the viewer's listing again from the first command.
  std::function<void()> ResetMacroViewerListing;
  // Refreshes the macro-variables dialog when it is open; WithParameters
  // also refreshes its list of the running function's parameters.
  std::function<void(Boolean_t WithParameters)> RefreshMacroVariablesDialog;
  // Polls pending input; TRUE when the user has interrupted.
  std::function<Boolean_t()> CheckForInterrupt;
  // Forgets an interrupt already taken: a draw that failed stops itself as
  // an interrupt, which must not stop what comes after it.
  std::function<void()> ClearInterrupt;
  std::function<void(Boolean_t Suspended)> SetInterfaceSuspended;
  std::function<Boolean_t()> IsInterfaceSuspended;
  std::function<void()> RedrawWorkArea;
  // Tells every listener that everything may have changed.
  std::function<void()> BroadcastCompleteReset;
  // The index of the frame on top of the frame stack.
  std::function<int32_t()> TopFrameIndex;
};

// Installs Services (empty members get the stand-ins) and returns the
// previous set.
MacroEngineServices_s InstallMacroEngineServices(MacroEngineServices_s Services);
const MacroEngineServices_s &GetMacroEngineServices();
