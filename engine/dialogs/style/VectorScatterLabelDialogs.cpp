/*
 * Runs the vector, scatter, symbol-legend and data-label installers in that fixed order, passing
 * no arguments and looking at no result.
 */
#include "engine/dialogs/style/VectorScatterLabelDialogs.h"

#include "engine/dialogs/style/DataLabelsDialog.h"
#include "engine/dialogs/style/ScatterDialogs.h"
#include "engine/dialogs/style/SymbolLegendDialogs.h"
#include "engine/dialogs/style/VectorDialogs.h"

void InstallVectorScatterLabelDialogs() {
  InstallVectorDialogs();
  InstallScatterDialogs();
  InstallSymbolLegendDialogs();
  InstallDataLabelsDialog();
}
