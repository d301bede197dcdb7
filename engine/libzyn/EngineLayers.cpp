// The upper layers' installer (see EngineLayers.h).
#include "engine/libzyn/EngineLayers.h"

#include "engine/addon/AddOnRegistry.h"
#include "engine/addon/AddOnServices.h"
#include "engine/addon/ObjectUtilExports.h"
#include "engine/dialogs/EngineDialogs.h"
#include "engine/interact/Interaction.h"

void InstallUpperLayers() {
  InstallInteraction();
  InstallEngineDialogs();
  // The add-on interface: loading, the callback lists, the about list.
  InstallAddOnServices();
  // An add-on's error message is freed only when the engine allocated it.
  InstallAddOnErrorMessageRelease(ReleaseHandedOutString);
}
