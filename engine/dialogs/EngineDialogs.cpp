// Each family's installer in turn.
#include "engine/dialogs/EngineDialogs.h"

#include "engine/dialogs/data/DataDialogs.h"
#include "engine/dialogs/macro/MacroDialogs.h"

void InstallEngineDialogs() {
  InstallDataDialogs();
  InstallMacroDialogs();
}
