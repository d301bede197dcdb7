// The basic colour behind the data of the current frame, for the frame
// drawing (what erasing draws in). A header of its own, free of colour
// names, so that both the graphics and the data model's colours can use it.
#pragma once

#include <cstdint>

int16_t FramePlotBackgroundColor();
