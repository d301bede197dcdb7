// What the dialog, sheet and file dialog bases share (DialogBase.cpp,
// DialogSheets.cpp, FileDialogBase.cpp).
#pragma once

#include "engine/ZynTypes.h"
#include "engine/gui/DialogRegistry.h"
#include "platform/win/WinTypes.h"

#include <cstdint>

class CQZEngineWindow;

namespace dialogbase {

// The engine window object of a window, for EngineWindowOf; Forget drops
// every window of the object.
void Remember(win::HWND Window, CQZEngineWindow *Object);
void Forget(CQZEngineWindow *Object);
// The nesting rule shared by dialogs, sheets and file dialogs.
void NestEnable(win::HWND Window, int32_t *Count, Boolean_t Enable);
// The platform's placement of dialogs: over the owner, within the screen.
void CentreOnParent(win::HWND Window);
// A modeless dialog goes back to its saved place; any other is centred.
void MoveToSavedOrCentre(win::HWND Window, int32_t Number, DialogMode_e Mode);

} // namespace dialogbase
