#include "engine/dialogs/style/StyleDialogs.h"

#include "engine/dialogs/style/ColorMapDialog.h"
#include "engine/dialogs/style/ColorMapFilterDialogs.h"
#include "engine/dialogs/style/ContourLabelsLegendDialogs.h"
#include "engine/dialogs/style/ContourLevelsDialog.h"
#include "engine/dialogs/style/ContourVarLineModeDialogs.h"

void InstallStyleDialogs() {
  InstallContourLevelsDialogs();
  InstallContourVarLineModeDialogs();
  InstallContourLabelsLegendDialogs();
  InstallColorMapDialog();
  InstallColorMapFilterDialogs();
}

void ResetStyleDialogs() {
  ResetContourLevelsDialogs();
  ResetColorMapDialog();
  ResetColorMapFilterDialogs();
}
