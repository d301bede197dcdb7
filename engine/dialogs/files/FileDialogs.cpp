#include "engine/dialogs/files/FileDialogs.h"

#include "engine/dialogs/files/OutputFileDialogs.h"
#include "engine/dialogs/files/PreferenceDialogs.h"

// Each module of the family installs its launchers, menu commands and hooks.
void InstallFileDialogs() {
  InstallPreferenceDialogs();
  InstallOutputFileDialogs();
}
