#include "engine/dialogs/probe/ProbeDialogs.h"

// Each module of the family installs its launchers, menu commands and hooks.
void InstallProbeDialogs() {}
