/*
 * Gathers the style dialogs' modules behind two calls: one installs each module, the other puts
 * the modules that have a reset here back to their start. Neither keeps state of its own; both
 * only pass the call on.
 */
#include "engine/dialogs/style/StyleDialogs.h"

#include "engine/dialogs/style/ColorMapDialog.h"
#include "engine/dialogs/style/ColorMapFilterDialogs.h"
#include "engine/dialogs/style/ContourLabelsLegendDialogs.h"
#include "engine/dialogs/style/ContourLevelsDialog.h"
#include "engine/dialogs/style/ContourVarLineModeDialogs.h"
#include "engine/dialogs/style/FrameDialogs.h"
#include "engine/dialogs/style/GeomDialog.h"
#include "engine/dialogs/style/LightSourceDialog.h"
#include "engine/dialogs/style/PaperRulerDialogs.h"
#include "engine/dialogs/style/QuickEditDialog.h"
#include "engine/dialogs/style/StreamDetailsSheet.h"
#include "engine/dialogs/style/StreamPlacementDialog.h"
#include "engine/dialogs/style/TextDialogs.h"
#include "engine/dialogs/style/ThreeDDetailsDialogs.h"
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
  InstallFrameDialogs();
  InstallThreeDDetailsDialogs();
  InstallTextDialogs();
  InstallGeomDialog();
  InstallViewStepDialogs();
  InstallStreamDetailsSheet();
  InstallStreamPlacementDialog();
  InstallQuickEditDialog();
}

// Covers ten of the sixteen modules installed above. Contour variable and line mode, contour
// labels and legend, paper and ruler, vector/scatter/label, 3D details and quick edit have no
// reset here. A module that gains state kept between tests needs its call added.
void ResetStyleDialogs() {
  ResetContourLevelsDialogs();
  ResetLightSourceDialog();
  ResetColorMapDialog();
  ResetColorMapFilterDialogs();
  ResetFrameDialogs();
  ResetTextDialogs();
  ResetGeomDialog();
  ResetViewStepDialogs();
  ResetStreamDetailsSheet();
  ResetStreamPlacementDialog();
}
