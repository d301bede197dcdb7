// The interrupt-button table and the polling of pending input.
#include "engine/gui/Interrupts.h"

#include "engine/base/ErrorReport.h"
#include "platform/win/Win.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <vector>

Boolean_t InterruptFlag = false;

namespace {

struct InterruptButton {
  Boolean_t *Flag;
  ControlId_t Id;
};
std::vector<InterruptButton> InterruptButtonTable;
Boolean_t InterruptMarking = true;

// The input kinds polled, in this order: mouse buttons in the client area,
// the same in the non-client area, then system and plain key-downs.
constexpr win::UINT PolledKinds[] = {0x0201,
                                     0x0203,
                                     0x0207,
                                     0x0209,
                                     0x0204,
                                     0x0206, // L, M, R down and double-click
                                     0x00A1,
                                     0x00A3,
                                     0x00A7,
                                     0x00A9,
                                     0x00A4,
                                     0x00A6, // the non-client ones
                                     win::WM_SYSKEYDOWN,
                                     win::WM_KEYDOWN};
constexpr win::UINT LeftDown = 0x0201, LeftDoubleClick = 0x0203;

// One look at the queue for all the kinds: long operations poll often, and
// a poll must cost next to nothing. A pending quit is no input: it stays
// for the host's loop.
Boolean_t FindPendingInput(win::MSG *Message, Boolean_t Remove) {
  return win::PeekMessageOfKinds(Message, win::HWND(), PolledKinds,
                                 Remove ? win::PM_REMOVE : win::PM_NOREMOVE);
}

Boolean_t HitsButton(const win::MSG &Message) {
  if (Message.message == LeftDown || Message.message == LeftDoubleClick)
    return true;
  if (Message.message != win::WM_KEYDOWN)
    return false;
  return Message.wParam == win::VK_RETURN || Message.wParam == win::VK_ESCAPE ||
         Message.wParam == win::VK_SPACE;
}

} // namespace

void RegisterInterruptButton(ControlId_t Id, Boolean_t *Flag) {
  if (Flag)
    *Flag = false;
  if (InterruptButtonTable.size() >= MaxInterruptButtons) {
    ReportError("Internal Err: Attempt to register too many interrupt buttons");
    return;
  }
  auto known = std::find_if(InterruptButtonTable.begin(), InterruptButtonTable.end(),
                            [&](const InterruptButton &b) { return b.Id == Id; });
  if (known == InterruptButtonTable.end())
    InterruptButtonTable.push_back({Flag, Id});
}

void UnregisterInterruptButton(ControlId_t Id) {
  auto known = std::find_if(InterruptButtonTable.begin(), InterruptButtonTable.end(),
                            [&](const InterruptButton &b) { return b.Id == Id; });
  if (known != InterruptButtonTable.end())
    InterruptButtonTable.erase(known);
}

int32_t InterruptButtonCount() {
  return static_cast<int32_t>(InterruptButtonTable.size());
}

void SetInterruptMarking(Boolean_t Marking) {
  InterruptMarking = Marking;
}

Boolean_t PollInterruptMessages(Boolean_t Remove) {
  win::MSG message;
  if (!FindPendingInput(&message, Remove))
    return false;
  if (message.message == win::WM_KEYDOWN &&
      (message.wParam == win::VK_CONTROL || message.wParam == win::VK_SHIFT))
    return false;
  Boolean_t hit = false;
  if (HitsButton(message))
    for (const InterruptButton &b : InterruptButtonTable)
      if (message.hwnd && Gui().WindowOfControl(b.Id) == message.hwnd) {
        if (b.Flag)
          *b.Flag = true;
        hit = true;
      }
  if (InterruptMarking) {
    InterruptFlag = true;
    if (VerboseFlag)
      WriteLogLine(DebugLogStream(), "Interrupted. W=%8.8" PRIx32, message.hwnd.Id);
  }
  // The click that interrupted a redraw must not act on the picture.
  win::HWND workArea = Gui().WorkAreaWindow();
  if (!Remove && workArea && message.hwnd == workArea)
    win::PeekMessage(&message, workArea, message.message, message.message, win::PM_REMOVE);
  return hit;
}

Boolean_t CheckForInterrupt(const char *Text) {
  if (BatchModeFlag || !Gui().GraphicsStarted() || !GuiSettings.EnableInterrupts)
    return InterruptFlag;
  if (PollInterruptMessages(!InterruptButtonTable.empty()) && Text)
    ReportError(Text);
  return InterruptFlag;
}

void BeepOnFrameInterrupt() {
  if (!BatchModeFlag && GuiSettings.BeepOnFrameInterrupt)
    std::fputc('\a', stderr);
}

void ResetInterrupts() {
  InterruptFlag = false;
  InterruptButtonTable.clear();
  InterruptMarking = true;
}
