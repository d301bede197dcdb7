// The grid area of the current frame's mode. The records themselves live
// with the frame (engine/frame/FrameCore.h); this accessor sits here because
// it reports its misuse through the engine's error report, which the frame
// record's own library does not link.
#pragma once

#include "engine/frame/FrameCore.h"

// The grid area of the current frame's mode (3D, 2D, XY or sketch). An
// empty frame, or no current frame, reports "Internal Err: Bad call to
// GetCurrentGridArea()" and gives NULL.
GridArea_s *GetCurrentGridArea();
