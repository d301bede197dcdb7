// The installed services of other layers and the stand-ins used until those
// layers install their own.
#include "engine/macro/SetValueInterface.h"
#include "engine/base/ServiceCensus.h"

#include "engine/macro/MacroError.h"

#include <cstdio>
#include <string>
#include <utility>

namespace {

// The pointer StandInGetSetValueErrorMessage hands out points into this string, so it holds only
// until the next StandInSetValue call assigns a new text.
std::string StandInSetValueMessage;
// Tells "no failure yet" apart from a stored text, so the getter can answer null before the first
// failure. Nothing here sets it back to false.
Boolean_t StandInHasMessage = false;

// Looks at P1 alone and refuses every call: P1 = 7 leaves "Invalid Major Command (7)".
SetValueReturnCode_e StandInSetValue(ControlId_t, double, ArbParam_t, AssignOp_e, int32_t P1,
                                     ArbParam_t, ArbParam_t, ArbParam_t, ArbParam_t, ArbParam_t,
                                     Boolean_t) {
  char message[64];
  std::snprintf(message, sizeof message, "Invalid Major Command (%d)", static_cast<int>(P1));
  StandInSetValueMessage = message;
  StandInHasMessage = true;
  return SetValue_InvalidCommand;
}

const char *StandInGetSetValueErrorMessage() {
  return StandInHasMessage ? StandInSetValueMessage.c_str() : nullptr;
}

Boolean_t StandInDispatcher(const char **, int32_t Line, const char *CommandText, int32_t,
                            RawData_pa, Boolean_t, int32_t) {
  ReportMacroError("Action command not available yet.", Line, CommandText, true);
  return false;
}

SetValueInterface_s WithStandIns(SetValueInterface_s Interface) {
  if (!Interface.SetValue)
    Interface.SetValue = StandInSetValue;
  if (!Interface.GetSetValueErrorMessage)
    Interface.GetSetValueErrorMessage = StandInGetSetValueErrorMessage;
  return Interface;
}

MacroEngineServices_s WithStandIns(MacroEngineServices_s Services) {
  // The members have different signatures, hence the generic parameters. Member is taken by
  // reference so that the assignment lands in Services, and a member already set is kept.
  auto fill = [](auto &Member, auto StandIn) {
    if (!Member)
      Member = StandIn;
  };
  fill(Services.IsMacroViewerUp, [] { return false; });
  fill(Services.LaunchMacroViewer, [] {});
  fill(Services.RefreshMacroViewer, [] {});
  fill(Services.ResetMacroViewerListing, [] {});
  fill(Services.RefreshMacroVariablesDialog, [](Boolean_t) {});
  fill(Services.CheckForInterrupt, [] { return false; });
  fill(Services.ClearInterrupt, [] {});
  fill(Services.SetInterfaceSuspended, [](Boolean_t) {});
  fill(Services.IsInterfaceSuspended, [] { return false; });
  fill(Services.RedrawWorkArea, [] {});
  fill(Services.BroadcastCompleteReset, [] {});
  fill(Services.TopFrameIndex, [] { return 0; });
  return Services;
}

// A local static is built on first use, so code that installs or reads during static
// initialisation already finds a filled table.
SetValueInterface_s &InstalledSetValue() {
  static SetValueInterface_s installed = WithStandIns(SetValueInterface_s{});
  return installed;
}

MacroActionDispatcher &InstalledDispatcher() {
  static MacroActionDispatcher installed = StandInDispatcher;
  return installed;
}

MacroEngineServices_s &InstalledServices() {
  static MacroEngineServices_s installed = WithStandIns(MacroEngineServices_s{});
  return installed;
}

} // namespace

Boolean_t SetValueSucceeded(SetValueReturnCode_e Code) {
  return Code == SetValue_Ok || Code == SetValue_DuplicateValue;
}

SetValueInterface_s InstallSetValueInterface(SetValueInterface_s Interface) {
  return std::exchange(InstalledSetValue(), WithStandIns(std::move(Interface)));
}

// This refers to the live table, so a later install shows through it; copy it to keep the present
// functions.
const SetValueInterface_s &GetSetValueInterface() {
  return InstalledSetValue();
}

MacroActionDispatcher InstallMacroActionDispatcher(MacroActionDispatcher Dispatcher) {
  if (!Dispatcher)
    Dispatcher = StandInDispatcher;
  return std::exchange(InstalledDispatcher(), std::move(Dispatcher));
}

// The action layer's dispatcher, for the census of the start.
ZYN_SERVICE_HOOK(MacroActionDispatcher,
                 SameStandIn(InstalledDispatcher(), MacroActionDispatcher(StandInDispatcher)))

const MacroActionDispatcher &GetMacroActionDispatcher() {
  return InstalledDispatcher();
}

MacroEngineServices_s InstallMacroEngineServices(MacroEngineServices_s Services) {
  return std::exchange(InstalledServices(), WithStandIns(std::move(Services)));
}

const MacroEngineServices_s &GetMacroEngineServices() {
  return InstalledServices();
}

// Every member of SetValueInterface_s, for the census of the start.
ZYN_SERVICE_TABLE(SetValueInterface_s, InstalledSetValue(), WithStandIns(SetValueInterface_s{}),
                  SetValue, GetSetValueErrorMessage)

// Every member of MacroEngineServices_s, for the census of the start.
ZYN_SERVICE_TABLE(MacroEngineServices_s, InstalledServices(), WithStandIns(MacroEngineServices_s{}),
                  IsMacroViewerUp, LaunchMacroViewer, RefreshMacroViewer, ResetMacroViewerListing,
                  RefreshMacroVariablesDialog, CheckForInterrupt, ClearInterrupt,
                  SetInterfaceSuspended, IsInterfaceSuspended, RedrawWorkArea,
                  BroadcastCompleteReset, TopFrameIndex)
