// The data queries: the current frame's data set (title, counts, names,
// kinds of zones), the zones, variables and XY maps that are enabled or
// active, the variables assigned to the plot's roles, a variable by name,
// a variable's range and the configured limits. Reads only; strings and
// sets handed out belong to the add-on. Declared in ZynAddOn.h.
#pragma once

#include "engine/addon/AddOnFrame.h"
