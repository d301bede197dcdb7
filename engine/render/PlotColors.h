// The plot colours of the data model (engine/data/ColorIndex.h) as basic
// colour numbers, for drawers that also include the graphics layer's
// colour names.
#pragma once

#include <cstdint>

// The colour behind the current frame's data, gray given as white.
int16_t PlotBackgroundBasicColor();
// Black for a light basic colour, else white.
int16_t ContrastBasicColor(int16_t BasicColor);
