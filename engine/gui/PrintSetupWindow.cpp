// The print set-up dialog's window and nesting count (see PrintSetupWindow.h).
#include "engine/gui/PrintSetupWindow.h"

#include "platform/win/Win.h"

#include <cstdint>

// Keeps one count of outstanding disable requests for the recorded dialog window, so nested
// callers can disable it and the window turns usable again only when the last request is undone.
win::HWND PrintSetupDialogWindow;

namespace {

int32_t PrintSetupDisableCount = 0;

} // namespace

Boolean_t PrintSetupDialogUp() {
  return PrintSetupDialogWindow && win::IsWindow(PrintSetupDialogWindow);
}

void EnablePrintSetupDialogNested(Boolean_t Enable) {
  if (!Enable) {
    if (++PrintSetupDisableCount > 0 && PrintSetupDialogUp())
      win::EnableWindow(PrintSetupDialogWindow, false);
    return;
  }
  // With two holders the count falls 2, 1, 0 and only 0 enables the window; a surplus enable gives
  // -1, which is put back to 0 so the next disable still counts.
  if (--PrintSetupDisableCount > 0)
    return;
  PrintSetupDisableCount = 0;
  if (PrintSetupDialogUp())
    win::EnableWindow(PrintSetupDialogWindow, true);
}

Boolean_t PrintSetupDialogHeldDisabled() {
  return PrintSetupDisableCount > 0;
}

void ResetPrintSetupDialogNesting() {
  PrintSetupDisableCount = 0;
  if (PrintSetupDialogUp())
    win::EnableWindow(PrintSetupDialogWindow, true);
}

void ResetPrintSetupWindow() {
  PrintSetupDialogWindow = win::HWND();
  PrintSetupDisableCount = 0;
}
