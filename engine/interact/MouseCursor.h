// The work-area cursor and the kind it shows, which the select and adjust
// handlers read: 1 select, 2 adjust, 3 move, 4 rotate, 5 zoom, 6 cross
// hair, 7..16 the handle codes of PointerStyle_e, 17 wait.
#pragma once

#include <cstdint>

// Shows the cursor of Kind (the wait cursor while the engine is busy); a
// kind other than the current one also shows its instruction on the status
// line (the handle under the pointer: what a drag from there does).
void SetMouseCursor(int32_t Kind);
int32_t CurrentMouseCursorKind();
// Back to the select cursor's kind (tests).
void ResetMouseCursor();
