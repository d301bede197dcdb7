// The grey level of a colour for the monochrome output of every engine
// driver: the screen driver's monochrome palette and the command-file
// print drivers read it alike.
#pragma once

#include "engine/graphics/GraphicsTypes.h"

// Grey level 0 (black) .. 1 (white) of a colour index for the monochrome
// output of every engine driver: a basic colour from the line or flood map,
// a colour-map shade from its table colour, no colour 0.
double PrintDrvGrayLevel(const double (&FloodMap)[16], const double (&LineMap)[16],
                         ColorIndex_t Color, Boolean_t UseLineMap);
