// Each family's installer in turn, the shared pattern first.
#include "engine/dialogs/EngineDialogs.h"

void InstallEngineDialogs() {}
