// Each family's installer in turn.
#include "engine/dialogs/EngineDialogs.h"

#include "engine/dialogs/data/DataDialogs.h"

void InstallEngineDialogs() {
  InstallDataDialogs();
}
