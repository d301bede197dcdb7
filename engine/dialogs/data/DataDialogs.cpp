#include "engine/dialogs/data/DataDialogs.h"

#include "engine/dialogs/data/PercentDone.h"

void InstallDataDialogs() {
  InstallPercentDoneDialog();
}
