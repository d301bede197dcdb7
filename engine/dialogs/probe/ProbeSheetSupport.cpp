#include "engine/dialogs/probe/ProbeSheetSupport.h"

#include "engine/gui/DialogBase.h"

#include <algorithm>

void ShowCloseAndHelp(win::HWND Sheet) {
  win::HWND ok = win::GetDlgItem(Sheet, win::IDOK);
  if (win::HWND cancel = win::GetDlgItem(Sheet, win::IDCANCEL))
    win::ShowWindow(cancel, win::SW_HIDE);
  if (!ok)
    return;
  win::SetWindowText(ok, "Close");
  win::RECT r;
  win::GetWindowRect(ok, &r);
  win::POINT at{r.left, r.top};
  win::ScreenToClient(Sheet, &at);
  const int w = r.right - r.left, h = r.bottom - r.top;
  win::RECT client;
  win::GetClientRect(Sheet, &client);
  const int gap = std::max(0, (client.right - 2 * w) / 3);
  win::HWND help = win::CreateWindowEx(
      0, "Button", "Help", win::WS_CHILD | win::WS_VISIBLE | win::BS_PUSHBUTTON | win::WS_TABSTOP,
      2 * gap + w, at.y, w, h, Sheet, HelpButtonControl, nullptr, nullptr);
  win::SendMessage(help, win::WM_SETFONT, win::SendMessage(ok, win::WM_GETFONT, 0, 0), 0);
  win::MoveWindow(ok, gap, at.y, w, h, false);
}
