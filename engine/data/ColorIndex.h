// Colour indices: the eight basic colours, the eight custom colours and the
// multi-colour index, their names as the user sees them, and the colour
// behind the current frame's data. The RGB values behind the indices live in
// the global style.
#pragma once

#include "engine/ZynTypes.h"

#include <cstdint>
#include <string>

using ColorIndex_t = int16_t;

constexpr ColorIndex_t MultiColor_C = 255;

// "Black" .. "White", "Custom1" .. "Custom8", "Multi"; an empty text for an
// index that names no colour.
std::string GetColorName(ColorIndex_t ColorIndex);

struct RGB_s;

// The RGB triple of a colour index from the global style's basic colour
// table: indices 0..7 read entries 0..7, an index n of 8 or more reads entry
// n + 2 (past GRAY and the light-grey entry). FALSE for an index outside the
// table, which leaves *Result unchanged.
Boolean_t GetColorRGB(ColorIndex_t ColorIndex, RGB_s *Result);

// Black when the index's colour is light (0.3 R + 0.59 G + 0.11 B above
// 105), else white.
ColorIndex_t GetContrastColor(ColorIndex_t ColorIndex);

// The colour behind the data of the current frame, for markers and labels
// that must stand out: the fill colour of the grid area of the frame's mode
// when that is filled (in a 3D frame 254 gives white); otherwise the frame's
// background, or the paper's when the frame is transparent (or there is no
// current frame). The palette's gray (16) gives white in every case.
ColorIndex_t GetPlotBackgroundColor();
