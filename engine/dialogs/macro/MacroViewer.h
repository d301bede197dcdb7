// The Macro Viewer (dialog 107), the debugger of the macro language, and its
// companion the Macro Variables dialog (106). Neither runs a command: the
// interpreter (engine/macro/MacroInterpreter.h) keeps the run's state and
// calls the refresh functions here through its engine services, which
// InstallMacroViewer fills.
#pragma once

#include "engine/ZynTypes.h"
#include "engine/gui/StateChange.h"
#include "platform/win/Win.h"

#include <cstdint>
#include <string>

// TRUE: List Commands; FALSE: Expand Commands (the start).
extern Boolean_t MacroViewListMode;
// The viewed call level is the current one plus this offset (<= 0).
extern int32_t MacroViewLevelOffset;
// FALSE only while a run started by "Go" is in progress.
extern Boolean_t MacroPaused;

void LaunchMacroViewDialog();
void DropMacroViewDialog();
void UpdateMacroViewDialog(Boolean_t Force);
void UpdateMacroViewListing(Boolean_t Reset, Boolean_t Force);
void MacroViewDialogCallback(int32_t Event);

void UpdateMacroVariablesDialog(Boolean_t Force);
void UpdateMacroLoopList(Boolean_t Force);
void UpdateMacroWatchList(Boolean_t Force);
void UpdateMacroParameterList(Boolean_t Force);
void MacroVariablesDialogCallback(int32_t Event);
void MacroVariablesStateListener(StateChange_e Code, ArbParam_t Detail);

void AddMacroViewerResources(win::ResourceTable *Table);
// The Macro Variables dialog's template and launcher.
void InstallMacroVariablesDialog();
// The templates and launchers, the interpreter's hooks, File > Macro >
// View... and the MACROVIEWER entries of $!LAUNCHDIALOG and $!DROPDIALOG.
void InstallMacroViewer();
void ResetMacroViewer();
// The watch names back to empty (tests).
void ResetMacroVariablesDialog();
