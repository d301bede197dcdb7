// The handlers of the mouse modes that create objects or probe: probe,
// text, polyline, square, circle, rectangle, ellipse, create frame, contour
// label and levels, streamtrace, termination line, extract points,
// extraction line, rectangular and circular zone; their set-up on entry,
// the end of their multi-click input, the probe callbacks they install and
// the XY probe line.
#pragma once

#include "engine/gui/MouseDispatch.h"

// The handlers of a creating or probing mode (empty for others).
MouseModeHandlers_s CreateModeHandlers(int32_t Mode);
// On entry: the empty geometry of the shape modes, the probe callback of
// the contour and streamtrace modes, the cleared point list of line input.
void PrepareCreateMode(int32_t Mode);
// The mode's part of FinishMultiClickInput: the polyline committed, the
// termination line set, the point list handed to the point-list callback.
void FinishModeMultiClick(MouseEvent_t *Event);
// Ends the multi-click input of the current mode (once, however often it
// is reached while ending) and forgets its points.
void FinishMultiClickInput(MouseEvent_t *Event);
// The text being entered in the Text dialog, committed (leaving the mode).
void CommitTextBeingEntered();

// The probe line of XY frames: erased when shown; moved to the cursor.
void EraseProbeLine();
void UpdateXYProbeLine(MouseEvent_t *Event);

// The point lists of line input (grid units), PointCount entries each.
const double *LinePointsX();
const double *LinePointsY();

// Forgets the lists (tests, shut-down).
void ResetCreateModes();
