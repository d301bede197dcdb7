#include "engine/dialogs/probe/ProbeDialogs.h"

#include "engine/dialogs/probe/EditprobeDialog.h"
#include "engine/dialogs/probe/ProbeSheet.h"

void LaunchAtProbeSheet() {}

// Each module of the family installs its launchers, menu commands and hooks.
void InstallProbeDialogs() {
  InstallEditprobeDialog();
  InstallProbeSheet();
}
