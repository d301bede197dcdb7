#include "engine/dialogs/files/FileDialogs.h"
#include "engine/dialogs/files/OutputFileDialogs.h"

// Each module of the family installs its launchers, menu commands and hooks.
void InstallFileDialogs() {
  InstallOutputFileDialogs();
}
