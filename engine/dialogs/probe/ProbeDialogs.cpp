#include "engine/dialogs/probe/ProbeDialogs.h"

#include "engine/dialogs/probe/EditprobeDialog.h"

// Each module of the family installs its launchers, menu commands and hooks.
void InstallProbeDialogs() {
  InstallEditprobeDialog();
}
