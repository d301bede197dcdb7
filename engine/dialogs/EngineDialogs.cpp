// Each family's installer in turn, and $!LAUNCHDIALOG and $!DROPDIALOG
// connected to each kind's launch and drop entry points.
#include "engine/dialogs/EngineDialogs.h"

#include "engine/action/ActionServices.h"
#include "engine/dialogs/axis/AxisEditSheet.h"
#include "engine/dialogs/blank/BlankDialogs.h"
#include "engine/dialogs/data/DataDialogs.h"
#include "engine/dialogs/macro/MacroDialogs.h"
#include "engine/dialogs/plotattr/PlotAttrSheet.h"
#include "engine/gui/CustomControls.h"
#include "engine/gui/DialogRegistry.h"

void InstallEngineDialogs() {
  // Dialog templates place draw areas as controls of this class.
  RegisterDrawAreaClass();
  InstallDataDialogs();
  InstallMacroDialogs();
  InstallPlotAttrDialogs();
  InstallAxisDialogs();
  InstallBlankDialogs();
  ActionServices_s actions = InstallActionServices(ActionServices_s{});
  actions.LaunchDialog = [](int32_t Kind) { return LaunchDialogByKind(Kind); };
  actions.DropDialog = [](int32_t Kind) { return DropDialogByKind(Kind); };
  InstallActionServices(std::move(actions));
}
