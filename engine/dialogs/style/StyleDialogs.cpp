#include "engine/dialogs/style/StyleDialogs.h"

#include "engine/dialogs/style/ContourLabelsLegendDialogs.h"
#include "engine/dialogs/style/ContourLevelsDialog.h"
#include "engine/dialogs/style/ContourVarLineModeDialogs.h"
#include "engine/dialogs/style/FrameDialogs.h"
#include "engine/dialogs/style/GeomDialog.h"
#include "engine/dialogs/style/TextDialogs.h"
#include "engine/dialogs/style/ThreeDDetailsDialogs.h"

void InstallStyleDialogs() {
  InstallContourLevelsDialogs();
  InstallContourVarLineModeDialogs();
  InstallContourLabelsLegendDialogs();
  InstallFrameDialogs();
  InstallThreeDDetailsDialogs();
  InstallTextDialogs();
  InstallGeomDialog();
}

void ResetStyleDialogs() {
  ResetContourLevelsDialogs();
  ResetFrameDialogs();
  ResetTextDialogs();
  ResetGeomDialog();
}
