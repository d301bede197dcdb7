// Each family's installer in turn.
#include "engine/dialogs/EngineDialogs.h"

#include "engine/dialogs/data/DataDialogs.h"
#include "engine/dialogs/macro/MacroDialogs.h"
#include "engine/dialogs/plotattr/PlotAttrSheet.h"
#include "engine/gui/CustomControls.h"

void InstallEngineDialogs() {
  // Dialog templates place draw areas as controls of this class.
  RegisterDrawAreaClass();
  InstallDataDialogs();
  InstallMacroDialogs();
  InstallPlotAttrDialogs();
}
