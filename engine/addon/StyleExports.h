// The add-on's style setters over SetValue. The exports are declared in the
// public header, ZynAddOn.h.
#pragma once

#include "engine/addon/AddOnFrame.h"
