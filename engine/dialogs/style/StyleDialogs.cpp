#include "engine/dialogs/style/StyleDialogs.h"

#include "engine/dialogs/style/ColorMapDialog.h"
#include "engine/dialogs/style/ColorMapFilterDialogs.h"
#include "engine/dialogs/style/ContourLabelsLegendDialogs.h"
#include "engine/dialogs/style/ContourLevelsDialog.h"
#include "engine/dialogs/style/ContourVarLineModeDialogs.h"
#include "engine/dialogs/style/LightSourceDialog.h"
#include "engine/dialogs/style/PaperRulerDialogs.h"
#include "engine/dialogs/style/StreamDetailsSheet.h"
#include "engine/dialogs/style/VectorScatterLabelDialogs.h"
#include "engine/dialogs/style/ViewStepDialogs.h"

void InstallStyleDialogs() {
  InstallContourLevelsDialogs();
  InstallContourVarLineModeDialogs();
  InstallContourLabelsLegendDialogs();
  InstallPaperRulerDialogs();
  InstallLightSourceDialog();
  InstallColorMapDialog();
  InstallColorMapFilterDialogs();
  InstallVectorScatterLabelDialogs();
  InstallViewStepDialogs();
  InstallStreamDetailsSheet();
}

void ResetStyleDialogs() {
  ResetContourLevelsDialogs();
  ResetLightSourceDialog();
  ResetColorMapDialog();
  ResetColorMapFilterDialogs();
  ResetViewStepDialogs();
  ResetStreamDetailsSheet();
}
