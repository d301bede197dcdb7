// Three small exports beside the annotation families: a data-set loader
// add-on records its load into the macro being recorded, an add-on asks for
// the current layout file's name, and an add-on takes the opening banner
// down. Declared in ZynAddOn.h.
#pragma once

#include "engine/addon/AddOnFrame.h"
