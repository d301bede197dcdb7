// The Windows-style print set-up dialog while it is up (recorded by its
// hook), with its own nesting count of being disabled while modal boxes and
// dialogs are up.
#pragma once

#include "engine/ZynTypes.h"
#include "platform/win/WinTypes.h"

extern win::HWND PrintSetupDialogWindow;
Boolean_t PrintSetupDialogUp();
void EnablePrintSetupDialogNested(Boolean_t Enable);
// TRUE while a modal box or dialog in front holds the dialog disabled.
Boolean_t PrintSetupDialogHeldDisabled();
// The dialog enabled, its count back at 0 (when it starts).
void ResetPrintSetupDialogNesting();

// The window and the count back to their start values (tests).
void ResetPrintSetupWindow();
