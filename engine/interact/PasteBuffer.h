// Editing of the picked objects through the paste buffer: copy, cut (copy
// and clear), clear, paste, push and pop, and the tests that enable the
// Edit menu's items. The paste buffer is the engine's scratch file (opened
// at start-up and kept open): a macro file whose commands recreate the
// copied objects.
#pragma once

#include "engine/ZynTypes.h"

#include <cstdio>

Boolean_t CopyPickedObjects();
// Deletes the picked objects (frames last).
Boolean_t ClearPickedObjects();
// Deletes a text (Kind PickObject_Text) or geometry (PickObject_Geom)
// record of the current frame as Clear deletes a picked one: the frame is
// then drawn again without it, with the frames over it and, when it is
// transparent, what lies under it.
void DeleteAnnotationShown(int32_t Kind, void *Record);
// Runs the paste buffer; the buffer stays as it was, so it pastes again.
Boolean_t PastePickedObjects(Boolean_t Redraw);
// Sends the picked objects to the back / brings them to the front.
Boolean_t PushPickedObjects();
Boolean_t PopPickedObjects();
// Asks "Are you sure you want to clear the selected items?" (with the
// Shift-Delete hint line) and on OK clears them through the pick action.
Boolean_t ConfirmClearPickedObjects(Boolean_t WithHint);

// The tests of the Edit menu, the palette and the Delete key; all FALSE
// while an edit dialog holds the pick.
Boolean_t PickCommandsAvailable();
Boolean_t PickedObjectsCopyable();
Boolean_t CanCopyPickedObjects();
// A buffer holding a frame whose data set left every frame is reset here.
Boolean_t CanPastePickedObjects();
Boolean_t CanPushOrPopPicked();

// Empties the buffer file in place (never reopened by name) and forgets
// what it held.
void ResetPasteBuffer();
Boolean_t PasteBufferEmpty();

// The buffer's flags back to their start (tests).
void ResetPasteBufferState();
