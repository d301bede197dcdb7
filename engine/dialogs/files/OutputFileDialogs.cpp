// Installs the layout, stylesheet, colour-map, printing and export commands.
#include "engine/dialogs/files/OutputFileDialogs.h"

#include "engine/dialogs/files/ExportDialog.h"
#include "engine/dialogs/files/LayoutCommands.h"
#include "engine/dialogs/files/PrintDialogs.h"

void InstallOutputFileDialogs() {
  InstallLayoutCommands();
  InstallPrintDialogs();
  InstallExportDialog();
}

void ResetOutputFileDialogs() {
  ResetLayoutCommands();
  ResetPrintDialogs();
  ResetExportDialog();
}
