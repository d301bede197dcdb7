// Each family's installer in turn. $!LAUNCHDIALOG and $!DROPDIALOG reach each
// kind's launch and drop entry points through the action services the engine's
// start installs.
#include "engine/dialogs/EngineDialogs.h"

#include "engine/dialogs/animate/AnimateDialogs.h"
#include "engine/dialogs/axis/AxisEditSheet.h"
#include "engine/dialogs/blank/BlankDialogs.h"
#include "engine/dialogs/data/DataDialogs.h"
#include "engine/dialogs/files/FileDialogs.h"
#include "engine/dialogs/macro/MacroDialogs.h"
#include "engine/dialogs/plotattr/PlotAttrSheet.h"
#include "engine/dialogs/probe/ProbeDialogs.h"
#include "engine/dialogs/sidebar/SidebarController.h"
#include "engine/dialogs/style/StyleDialogs.h"
#include "engine/gui/CustomControls.h"

void InstallEngineDialogs() {
  // Dialog templates place draw areas as controls of this class.
  RegisterDrawAreaClass();
  InstallDataDialogs();
  InstallMacroDialogs();
  InstallPlotAttrDialogs();
  InstallStyleDialogs();
  InstallAxisDialogs();
  InstallBlankDialogs();
  InstallAnimateDialogs();
  InstallFileDialogs();
  InstallProbeDialogs();
  InstallSidebarController();
}
