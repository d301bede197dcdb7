// The mouse modes that change the view: zoom, translate and the six
// rotations. Their handlers reach SetMouseMode through the mode table in
// MouseModes.*.
#pragma once

#include "engine/gui/MouseDispatch.h"

// The handlers of a zoom, translate or rotation mode (empty for others).
MouseModeHandlers_s ViewModeHandlers(int32_t Mode);
// Ends a move drawn into the back buffer (paper translate, rotation) that
// is still running: the buffer goes to the screen and drawing resumes.
void EndBufferedMove();
