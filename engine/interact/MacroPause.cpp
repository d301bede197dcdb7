// The wait of a macro pause.
#include "engine/interact/MacroPause.h"

#include "engine/base/ErrorReport.h"
#include "engine/frame/PaperView.h"
#include "engine/gui/GuiServices.h"
#include "engine/gui/Interrupts.h"
#include "engine/gui/MouseDispatch.h"
#include "engine/interact/MouseCursor.h"
#include "platform/win/Win.h"

namespace {

// One step of the wait: paint, take a click or key, else pump one other
// message or wait for the next. FALSE when the wait must end (a quit).
Boolean_t WaitStep() {
  GetWorkAreaServices().ProcessPaintMessages();
  PollInterruptMessages(true);
  if (InterruptFlag)
    return true;
  win::MSG message;
  if (!win::PeekMessage(&message, win::HWND(), 0, 0, win::PM_NOREMOVE)) {
    win::WaitMessage();
    return true;
  }
  return message.message != win::WM_QUIT && win::PumpOneMessage();
}

} // namespace

void WaitForClickOrKey() {
  SetMouseMode(Mouse_Select);
  if (BatchModeFlag || !Gui().GraphicsStarted() || !Gui().MainWindowExists())
    return;
  const int32_t cursor = CurrentMouseCursorKind();
  SetMouseCursor(1);
  InterruptFlag = false;
  SetInterruptMarking(true);
  while (!InterruptFlag && WaitStep()) {
  }
  InterruptFlag = false;
  SetMouseCursor(cursor > 0 ? cursor : MouseModeCursorKind(CurrentMouseMode));
}
