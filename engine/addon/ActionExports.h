// The action exports (declared for add-ons in ZynAddOn.h) and what of them
// the engine's own code and tests share.
#pragma once

#include "engine/addonapi/ZynAddOn.h"

#include <cstdint>
#include <string>

// The macro command that selects every object of one kind inside the paper
// rectangle, with the add-on's further options (Filter, may be NULL) after
// the selection word.
std::string PickAddAllInRectCommand(double X1, double Y1, double X2, double Y2, int32_t ObjectType,
                                    const char *Filter);
