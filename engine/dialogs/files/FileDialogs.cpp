#include "engine/dialogs/files/FileDialogs.h"

// Each module of the family installs its launchers, menu commands and hooks.
void InstallFileDialogs() {}
