// The grid area of the current frame's mode, and the variables a field
// frame gives its role letters.
#pragma once

#include "engine/framecore/FrameCore.h"

#include <cstdint>
#include <optional>

// The grid area of the current frame's mode (3D, 2D, XY or sketch). An
// empty frame, or no current frame, reports "Internal Err: Bad call to
// GetCurrentGridArea()" and gives NULL.
GridArea_s *GetCurrentGridArea();

// The variable (0-based, -1 unassigned) a 2D or 3D field frame gives the
// role letter X, Y, Z, U, V, W, C or S; none for a letter its mode does not
// have (Z and W in 2D) or any other letter.
std::optional<int32_t> FieldRoleVariable(const Frame_s *Frame, char Letter);
