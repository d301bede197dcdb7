// The add-on queries of the current frame, the pick list, axis ranges,
// value blanking and probing, with help files and the pre-message hook.
// The exports themselves are declared in the public header, ZynAddOn.h.
#pragma once

#include "engine/addon/AddOnFrame.h"
