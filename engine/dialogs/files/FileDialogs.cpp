#include "engine/dialogs/files/FileDialogs.h"

#include "engine/dialogs/files/DataLoadDialogs.h"
#include "engine/dialogs/files/LoadStatusDialog.h"
#include "engine/dialogs/files/OutputFileDialogs.h"
#include "engine/dialogs/files/PreferenceDialogs.h"
#include "engine/dialogs/files/ReadDataOptsSheet.h"
#include "engine/dialogs/files/WriteDataDialog.h"

// Each module of the family installs its launchers, menu commands and hooks.
void InstallFileDialogs() {
  InstallPreferenceDialogs();
  InstallOutputFileDialogs();
  InstallDataLoadDialogs();
  InstallLoadStatusDialog();
  InstallReadDataOptsSheet();
  InstallWriteDataDialog();
}
