#include "engine/dialogs/style/StyleDialogs.h"

#include "engine/dialogs/style/ContourLabelsLegendDialogs.h"
#include "engine/dialogs/style/ContourLevelsDialog.h"
#include "engine/dialogs/style/ContourVarLineModeDialogs.h"
#include "engine/dialogs/style/VectorScatterLabelDialogs.h"

void InstallStyleDialogs() {
  InstallContourLevelsDialogs();
  InstallContourVarLineModeDialogs();
  InstallContourLabelsLegendDialogs();
  InstallVectorScatterLabelDialogs();
}

void ResetStyleDialogs() {
  ResetContourLevelsDialogs();
}
