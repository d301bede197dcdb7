// The handlers of the mouse modes: one button, motion and key handler per
// mode, installed by SetMouseMode from the mode table (MouseModeTable.h).
// This file holds the select and adjust modes and the middle and right
// buttons; zoom, translate and the rotations are in ViewModes.*, the modes
// that create objects or probe in CreateModes.*, the operations the
// handlers share in ModeOperations.h.
#pragma once

#include "engine/gui/MouseDispatch.h"
#include "engine/interact/ModeOperations.h"

// The handlers of a mode (empty for 12 and unknown modes).
MouseModeHandlers_s MouseModeHandlersOf(int32_t Mode);
// The set-up of a mode on entry and the end of its input on leaving.
void PrepareMouseMode(int32_t Mode);
void FinishModeInput(int32_t Mode);
// The redraw of the frame under the event's point (or of all frames), the
// XY probe line taken off and put back around it.
void RedrawAtPoint(const MouseEvent_t *Event);

// The handlers of buttons 2 and 3 by MOUSEBUTTON mode (REDRAW 0,
// REVERTTOSELECT 1).
void SetMouseButtonHandlerChoice(int32_t Button, int32_t Choice);
