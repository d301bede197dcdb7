// The level actions: adding, replacing, resetting and deleting contour
// levels of the current frame. Interactive changes of a few levels show
// them (or erase them) at once, without a redraw.
#pragma once

#include "engine/ZynTypes.h"
#include "engine/render/ContourLevels.h"

#include <cstdint>

// The one entry of the level actions. FALSE only when ADD or NEW refuse
// their values (none, or a total above the limit).
Boolean_t ChangeContourLevels(ContourLevelAction_e Action, double Value1, double Value2,
                              int32_t Count, const double *Values, Boolean_t Interactive);
