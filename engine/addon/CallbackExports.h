// The add-on interface's connections to engine events: the probe and
// extraction callbacks with the getters that read the last probe, the
// quit-query, state-change and macro-command callbacks, the add-on's own
// state-change announcement, and writing add-on commands into the macro
// being recorded. The lists the callbacks go into are AddOnRegistry.h's.
#pragma once

#include "engine/ZynTypes.h"
#include "engine/addon/AddOnFrame.h"
#include "engine/addon/AddOnRegistry.h"

#include <cstdint>

// What the engine's probe callback slot calls: remembers the probe record
// for the getters and tells the add-on whether it was a nearest-point probe.
void ForwardProbeToAddOn(ArbParam_t ProbeRecord);
// Forgets the add-on's probe and extraction callbacks and the last probe.
void ResetCallbackExports();
