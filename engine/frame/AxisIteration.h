// Walking the axes of the current frame's mode, and placing an XY axis
// that has just come into use where it covers no other axis.
#pragma once

#include "engine/framecore/FrameCore.h"

// The precise dot grid of the current frame's mode; NULL in 3D and empty
// frames.
PreciseGrid_s *GetCurrentPreciseGrid();

// Advances (*Letter, *Number) to the next axis of the current frame; set
// *Letter to -1 before the first call. 3D gives X, Y, Z; 2D and sketch X, Y;
// XY walks X0..X4 then Y0..Y4 (Descending: Y4..Y0 then X4..X0), taking only
// the axes an active XY-map uses (ActiveOnly) or any map uses. SkipHidden
// passes over axes whose ShowAxis is off. FALSE when no axis is left.
Boolean_t NextActiveAxis(char *Letter, int32_t *Number, Boolean_t Descending, Boolean_t SkipHidden,
                         Boolean_t ActiveOnly);

// Sets AxisPosition of XY axis Letter Number to the first free place among
// its current position, the grid area's two edges and points between the
// area and the frame's edge; a place is free when no other shown axis of
// the same letter used by an active map lies within 0.001 of it. FALSE
// (position unchanged) when none is free. The caller fits the axis range
// first and skips the placement while a style file is applied.
Boolean_t FindFreeXYAxisPosition(char Letter, int32_t Number);
