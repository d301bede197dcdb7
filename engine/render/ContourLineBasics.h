// What every contour drawer shares: where a level crosses a cell edge, and
// the colour and style of a level's line. The line tracer, the flooding,
// the labels, the cell cutter and the 3D drawer use them alike.
#pragma once

#include "engine/ZynTypes.h"
#include "engine/graphics/GraphicsTypes.h"

#include <cstdint>

// The crossing of level L on an edge with end values A and B: FALSE when
// both lie on the same side (a value equal to L counts as above). Equal
// values are raised by max(|A - B| 1e-4, Tiny) first.
Boolean_t EdgeCrossing(double A, double B, double L, double Tiny, double *T);

// The graphics colour and line style of level Level (value LevelValue) of
// the current frame, in the current zone's contour line style.
void SetContourLineColorAndStyle(ColorIndex_t Color, double LevelValue, int32_t Level);
