// The add-on interface's menu items, data-set readers and add-on
// information: an item at the end of the Tools menu, converters and loaders
// for the read-data dialogs with a loader's instructions for the current
// data set, and the name, version and author an add-on registers while it
// is initialised.
#pragma once

#include "engine/ZynTypes.h"
#include "engine/addon/AddOnFrame.h"
#include "engine/base/StringList.h"
#include "engine/data/DataLoad.h"

// The exports themselves are declared in the public header, ZynAddOn.h.
