/*
 * Turns a sheet's OK and Cancel pair into a Close and Help row and routes the commands of those
 * buttons. The base class builds the row when controls are created, then passes filling and
 * closing on to the callback.
 */
#include "engine/dialogs/probe/ProbeSheetSupport.h"

#include "engine/gui/HelpTopics.h"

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
  // GetWindowRect gives screen coordinates, but child windows are placed in the parent's client
  // coordinates.
  win::ScreenToClient(Sheet, &at);
  const int w = r.right - r.left, h = r.bottom - r.top;
  win::RECT client;
  win::GetClientRect(Sheet, &client);
  // A client width of 300 and buttons 75 wide give gap 50: Close at 50, Help at 175. Too narrow a
  // sheet gives 0, so the buttons touch.
  const int gap = std::max(0, (client.right - 2 * w) / 3);
  win::HWND help = win::CreateWindowEx(
      0, "Button", "Help", win::WS_CHILD | win::WS_VISIBLE | win::BS_PUSHBUTTON | win::WS_TABSTOP,
      2 * gap + w, at.y, w, h, Sheet, HelpButtonControl, nullptr, nullptr);
  win::SendMessage(help, win::WM_SETFONT, win::SendMessage(ok, win::WM_GETFONT, 0, 0), 0);
  win::MoveWindow(ok, gap, at.y, w, h, false);
}

// Title is kept as a pointer and must stay valid until the controls are created.
CQZProbeSheetBase::CQZProbeSheetBase(const char *Title, win::HWND Parent, int32_t Number,
                                     void (*Callback)(int32_t Event), int32_t HelpTopic)
    : CQZBaseSheet(Title, Parent, Number, 0), m_title(Title), m_callback(Callback),
      m_helpTopic(HelpTopic) {
  m_psh.dwFlags |= afx::PSH_NOAPPLYNOW;
}

void CQZProbeSheetBase::CreateSheetControls() {
  SetTitle(m_title);
  ShowCloseAndHelp(m_hWnd);
}

void CQZProbeSheetBase::InitSheetControls() {
  m_callback(0);
}

bool CQZProbeSheetBase::OnCommand(win::WPARAM WParam, win::LPARAM LParam) {
  const int id = win::LOWORD(WParam);
  // Escape still sends IDCANCEL though that button is hidden. The base handler is bypassed,
  // leaving the closing to the callback.
  if (id == win::IDOK || id == win::IDCANCEL) {
    m_callback(20);
    return true;
  }
  if (id == HelpButtonControl) {
    ShowContextHelp(m_helpTopic);
    return true;
  }
  return CQZBaseSheet::OnCommand(WParam, LParam);
}
