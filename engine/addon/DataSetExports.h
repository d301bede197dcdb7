// The data-set construction exports: an add-on makes a data set of its own
// for the current frame, adds zones and variables, resizes zones, stores
// single values and node numbers into the engine's arrays, and feeds events
// into the work area. The declarations are in ZynAddOn.h; the data model
// does the work (engine/data).
#pragma once

#include "engine/addon/AddOnFrame.h"
