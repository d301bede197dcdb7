// The codes of the engine's state-change broadcast. They sit beside the
// engine's basic types because every layer announces changes (the data model
// through its zone-change hooks, styles and frames through their services)
// while only the window framework (engine/gui) delivers them.
#pragma once

#include "engine/addonapi/ZynAddOnTypes.h"

#include <cstdint>
