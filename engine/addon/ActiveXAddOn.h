// Automation ("ActiveX") add-ons: objects named by a ProgID, made in
// process through the platform's class registry and started by calling
// their init method by name. Before the first one the engine checks, once
// per process, that the automation component is registered from the
// engine's own folder and loads it as an ordinary add-on.
#pragma once

#include "engine/ZynTypes.h"

#include <cstdint>

// TRUE when the component is loaded (now or earlier); otherwise reports
// that ProgId cannot be loaded.
Boolean_t EnsureActiveXComponent(const char *ProgId);
// The once-per-process check and load of the component; later calls give
// the stored outcome without a new look-up or message.
Boolean_t LoadActiveXComponent();
// Forgets the component's outcome (tests start each case afresh).
void ResetActiveXComponent();
