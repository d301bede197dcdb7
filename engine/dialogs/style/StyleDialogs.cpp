#include "engine/dialogs/style/StyleDialogs.h"

#include "engine/dialogs/style/ContourLevelsDialog.h"

void InstallStyleDialogs() {
  InstallContourLevelsDialogs();
}

void ResetStyleDialogs() {
  ResetContourLevelsDialogs();
}
