#include "engine/dialogs/macro/MacroDialogs.h"

#include "engine/dialogs/macro/EntryDialogs.h"

void InstallMacroDialogs() {
  InstallEntryDialogs();
}
