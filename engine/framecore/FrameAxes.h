// The grid area of the current frame's mode.
#pragma once

#include "engine/framecore/FrameCore.h"

// The grid area of the current frame's mode (3D, 2D, XY or sketch). An
// empty frame, or no current frame, reports "Internal Err: Bad call to
// GetCurrentGridArea()" and gives NULL.
GridArea_s *GetCurrentGridArea();
