// The add-on's message box and entry dialogs and the queries of the
// engine's situation. The exports are declared in the public header,
// ZynAddOn.h.
#pragma once

#include "engine/addon/AddOnFrame.h"
