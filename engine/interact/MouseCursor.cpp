// Cursor kinds shown through the platform's stock cursors.
#include "engine/interact/MouseCursor.h"

#include "engine/base/ErrorReport.h"
#include "engine/gui/StatusLine.h"
#include "platform/win/Cursor.h"

namespace {

int32_t CursorKind = 1;
constexpr int32_t WaitCursorKind = 17;

int StockCursorOf(int32_t Kind) {
  switch (Kind) {
  case 3:
    return win::IDC_SIZEALL;
  case 6:
  case 4:
  case 5:
    return win::IDC_CROSS;
  case 7:
  case 11:
    return win::IDC_SIZENWSE;
  case 8:
  case 10:
    return win::IDC_SIZENESW;
  case 9:
  case 12:
  case 16:
    return win::IDC_SIZEWE;
  case 13:
  case 14:
  case 15:
    return win::IDC_SIZENS;
  case 17:
    return win::IDC_WAIT;
  default:
    return win::IDC_ARROW;
  }
}

} // namespace

void SetMouseCursor(int32_t Kind) {
  if (WorkingBusy)
    Kind = WaitCursorKind;
  // A new kind tells on the status line what a drag does from here (the
  // handle under the pointer).
  if (Kind != CursorKind && !BatchModeFlag)
    ShowHandleDragHint(Kind);
  CursorKind = Kind;
  win::SetCursor(win::LoadCursor(win::HINSTANCE(), StockCursorOf(Kind)));
}

int32_t CurrentMouseCursorKind() {
  return CursorKind;
}

void ResetMouseCursor() {
  CursorKind = 1;
}
