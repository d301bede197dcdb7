#include "engine/dialogs/animate/AnimateDialogs.h"

// Each module of the family installs its launchers, menu commands and hooks.
void InstallAnimateDialogs() {}
