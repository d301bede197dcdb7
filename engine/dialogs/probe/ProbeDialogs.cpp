#include "engine/dialogs/probe/ProbeDialogs.h"

#include "engine/dialogs/probe/EditprobeDialog.h"
#include "engine/dialogs/probe/ProbeAtSheet.h"
#include "engine/dialogs/probe/ProbeSheet.h"

// Each module of the family installs its launchers, menu commands and hooks.
void InstallProbeDialogs() {
  InstallEditprobeDialog();
  InstallProbeSheet();
  InstallAtProbeSheet();
}
