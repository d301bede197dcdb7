/*
 * Runs the five installers of the macro family in turn, so that start-up needs one call to
 * register them all.
 */
#include "engine/dialogs/macro/MacroDialogs.h"

#include "engine/dialogs/macro/EntryDialogs.h"
#include "engine/dialogs/macro/GroupSelectDialogs.h"
#include "engine/dialogs/macro/MacroRecording.h"
#include "engine/dialogs/macro/MacroViewer.h"
#include "engine/dialogs/macro/QuickMacroPanel.h"

void InstallMacroDialogs() {
  InstallEntryDialogs();
  InstallMacroRecording();
  InstallQuickMacroPanel();
  InstallMacroViewer();
  InstallGroupSelectDialogs();
}
