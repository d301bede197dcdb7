// Shorthands of the dialog classes, custom controls and value entry on the
// dialog registry: the window and text of a ControlId_t, the parent window
// a launcher is given, and windows that no dialog object stands behind.
#pragma once

#include "engine/ZynTypes.h"
#include "engine/gui/DialogRegistry.h"
#include "platform/win/Win.h"

#include <string>

// The window of an id (DlgIdToWindow): the dialog for control 0, else its
// control; NULL when it is not up.
win::HWND ControlWindow(ControlId_t Id);
std::string ControlText(ControlId_t Id);
// A null text empties the control; nothing for an id that is not up.
void SetControlText(ControlId_t Id, const char *Text);

// The window of a launcher's parent; NULL for none.
win::HWND ParentWindow(const RegisteredWindow_c *Parent);

// Registers a plain window (one with no engine dialog object behind it) as
// dialog Number; a drop only hides it.
// A null window clears the entry when it holds a plain window.
void RegisterPlainWindow(int32_t Number, win::HWND Window);

// The remembered screen rectangle of a modeless dialog; FALSE when none.
Boolean_t GetSavedDialogPosition(int32_t Number, win::RECT *Rect);
void SetSavedDialogPosition(int32_t Number, const win::RECT &Rect);
