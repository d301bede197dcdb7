// The frame window: creation from its resources, bar layout, command
// routing, the idle update of its bars and the pane road between its view
// and its dialog bars.
#include "platform/afx/FrameWnd.h"

#include "platform/afx/Dialog.h"
#include "platform/afx/RecentFileList.h"
#include "platform/afx/View.h"
#include "platform/win/Menu.h"

#include <algorithm>

namespace afx {

CFrameWnd::CFrameWnd() {
  OnCommandId(ID_VIEW_TOOLBAR, [this] {
    for (CControlBar *Bar : m_bars)
      if (Bar->m_nID == AFX_IDW_TOOLBAR)
        ShowControlBar(Bar, !Bar->IsVisible());
  });
  OnCommandId(ID_VIEW_STATUS_BAR, [this] {
    for (CControlBar *Bar : m_bars)
      if (Bar->m_nID == AFX_IDW_STATUS_BAR)
        ShowControlBar(Bar, !Bar->IsVisible());
  });
  OnCommandId(ID_APP_EXIT, [this] { win::SendMessage(m_hWnd, win::WM_CLOSE, 0, 0); });
  OnCommandId(ID_NEXT_PANE, [this] { NextPane(false); });
  OnCommandId(ID_PREV_PANE, [this] { NextPane(true); });
}

CFrameWnd::~CFrameWnd() {
  if (m_idleHandler)
    win::RemoveIdleHandler(m_idleHandler);
  if (m_preTranslate)
    win::RemoveMessageHook(m_preTranslate);
}

bool CFrameWnd::LoadFrame(int ResourceId, const std::string &Title, win::HINSTANCE Module) {
  if (!Module)
    Module = AfxGetResourceHandle();
  const win::RECT Screen{0, 0, win::GetSystemMetrics(win::SM_CXSCREEN),
                         win::GetSystemMetrics(win::SM_CYSCREEN)};
  if (!CreateEx(0, Title.c_str(), win::WS_OVERLAPPEDWINDOW | win::WS_CLIPCHILDREN, Screen, {}, 0))
    return false;
  if (win::HMENU Menu = win::LoadMenu(Module, ResourceId))
    win::SetMenu(m_hWnd, Menu);
  m_accel = win::LoadAccelerators(Module, ResourceId);
  m_preTranslate = win::AddPreTranslateHook([this](win::MSG &Message) {
    return win::IsWindow(m_hWnd) && win::IsWindowEnabled(m_hWnd) &&
           (Message.hwnd == m_hWnd || win::IsChild(m_hWnd, Message.hwnd)) && PreTranslate(Message);
  });
  m_idleHandler = win::AddIdleHandler([this] {
    if (win::IsWindow(m_hWnd))
      OnIdleUpdate();
  });
  return true;
}

void CFrameWnd::ShowControlBar(CControlBar *Bar, bool Show) {
  win::ShowWindow(Bar->m_hWnd, Show ? win::SW_SHOW : win::SW_HIDE);
  RecalcLayout();
}

void CFrameWnd::RecalcLayout() {
  win::RECT Free;
  win::GetClientRect(m_hWnd, &Free);
  for (CControlBar *Bar : m_bars) {
    if (!Bar->IsVisible())
      continue;
    const int Thick = Bar->Thickness();
    const int Width = Free.right - Free.left;
    const int Height = Free.bottom - Free.top;
    switch (Bar->m_align) {
    case BarAlign::Top:
      win::MoveWindow(Bar->m_hWnd, Free.left, Free.top, Width, Thick, true);
      Free.top += Thick;
      break;
    case BarAlign::Bottom:
      win::MoveWindow(Bar->m_hWnd, Free.left, Free.bottom - Thick, Width, Thick, true);
      if (auto *Status = dynamic_cast<CStatusBar *>(Bar))
        Status->LayOutPanes(); // its first pane stretches with the frame
      Free.bottom -= Thick;
      break;
    case BarAlign::Left:
      win::MoveWindow(Bar->m_hWnd, Free.left, Free.top, Thick, Height, true);
      Free.left += Thick;
      break;
    case BarAlign::Right:
      win::MoveWindow(Bar->m_hWnd, Free.right - Thick, Free.top, Thick, Height, true);
      Free.right -= Thick;
      break;
    }
  }
  if (m_pViewActive && win::IsWindow(m_pViewActive->m_hWnd))
    win::MoveWindow(m_pViewActive->m_hWnd, Free.left, Free.top,
                    std::max(0, static_cast<int>(Free.right - Free.left)),
                    std::max(0, static_cast<int>(Free.bottom - Free.top)), true);
}

bool CFrameWnd::OnCmdMsg(win::UINT Id, CCmdUI *pUpdate) {
  if (m_pViewActive && m_pViewActive->OnCmdMsg(Id, pUpdate))
    return true;
  return CCmdTarget::OnCmdMsg(Id, pUpdate);
}

void CFrameWnd::OnIdleUpdate() {
  for (CControlBar *Bar : m_bars)
    if (Bar->IsVisible())
      Bar->UpdateCommandUI(this);
}

bool CFrameWnd::SendCommand(win::UINT Id) {
  // A disabled command does nothing, as a grayed item or button cannot be
  // chosen.
  CCmdUI State(Id);
  if (OnCmdMsg(Id, &State) && State.m_enabled == false)
    return false;
  return OnCmdMsg(Id, nullptr);
}

// ---- The pane road ----------------------------------------------------------
//
// The panes, in their order: the view, then the shown bars that take the
// keyboard, in the order added. The keyboard is in a pane while the focus is
// on one of the bar's controls; anywhere else in the frame it counts as the
// view's.

namespace {

constexpr win::UINT VK_F6 = win::VK_F1 + 5;

win::LRESULT CodeOf(win::HWND Control, win::MSG *Message = nullptr) {
  return win::SendMessage(Control, win::WM_GETDLGCODE, Message ? Message->wParam : 0,
                          reinterpret_cast<win::LPARAM>(Message));
}

// A control the arrows stop at: shown and enabled, able to take the focus
// (a button box with no enabled button is not), and a Tab stop or a radio
// button (the arrows go through a radio group button by button).
bool ArrowStop(win::HWND Control) {
  const auto Style = static_cast<win::DWORD>(win::GetWindowLongPtr(Control, win::GWL_STYLE));
  if (!(Style & win::WS_VISIBLE) || (Style & win::WS_DISABLED))
    return false;
  const win::LRESULT Code = CodeOf(Control);
  if (Code & (win::DLGC_STATIC | win::DLGC_NOFOCUS))
    return false;
  return (Style & win::WS_TABSTOP) || (Code & win::DLGC_RADIOBUTTON);
}

// The arrow stop after (or before) From among Bar's controls, going round;
// From itself when there is no other.
win::HWND NextArrowStop(win::HWND Bar, win::HWND From, bool Previous) {
  std::vector<win::HWND> Stops;
  for (win::HWND C = win::GetWindow(Bar, win::GW_CHILD); C; C = win::GetWindow(C, win::GW_HWNDNEXT))
    if (C == From || ArrowStop(C))
      Stops.push_back(C);
  const auto At = std::find(Stops.begin(), Stops.end(), From);
  if (Stops.empty() || At == Stops.end())
    return From;
  const long N = static_cast<long>(Stops.size());
  const long I = ((At - Stops.begin()) + (Previous ? N - 1 : 1)) % N;
  return Stops[static_cast<size_t>(I)];
}

// Moves the focus inside Bar as the dialog's own keyboard moves do (a
// field's text is selected whole).
void NavigateInBar(win::HWND Bar, win::HWND Control) {
  if (Control)
    win::SendMessage(Bar, win::WM_NEXTDLGCTL, static_cast<win::WPARAM>(Control.Id), 1);
}

} // namespace

bool CDialogBar::TakesKeyboard() const {
  return IsVisible() && win::IsWindowEnabled(m_hWnd) &&
         static_cast<bool>(win::GetNextDlgTabItem(m_hWnd, nullptr, false));
}

CControlBar *CFrameWnd::PaneOfFocus() const {
  const win::HWND Focus = win::GetFocus();
  if (!Focus)
    return nullptr;
  for (CControlBar *Bar : m_bars)
    if (Bar->IsVisible() && win::IsChild(Bar->m_hWnd, Focus))
      return Bar;
  return nullptr;
}

void CFrameWnd::FocusView() {
  if (m_pViewActive && win::IsWindow(m_pViewActive->m_hWnd) &&
      win::IsWindowVisible(m_pViewActive->m_hWnd))
    win::SetFocus(m_pViewActive->m_hWnd);
  else
    win::SetFocus(m_hWnd);
}

void CFrameWnd::NextPane(bool Previous) {
  // The ring: the view (null), then the bars that take the keyboard, then
  // the windows the frame owns (a modeless dialog), each of which sends F6
  // on to the next and the last back to the frame (the platform's keys).
  std::vector<CControlBar *> Ring{nullptr};
  for (CControlBar *Bar : m_bars)
    if (Bar->TakesKeyboard())
      Ring.push_back(Bar);
  CControlBar *From = PaneOfFocus();
  auto At = std::find(Ring.begin(), Ring.end(), From);
  if (At == Ring.end())
    At = Ring.begin();
  if (auto *Left = dynamic_cast<CDialogBar *>(From))
    Left->m_paneFocus = win::GetFocus();
  const long N = static_cast<long>(Ring.size());
  const long Place = At - Ring.begin();
  if (const std::vector<win::HWND> Owned = win::OwnedWindowsOf(m_hWnd);
      !Owned.empty() && (Previous ? Place == 0 : Place == N - 1)) {
    // Out of the frame: the keyboard comes back to the view.
    FocusView();
    win::SetActiveWindow(Previous ? Owned.back() : Owned.front());
    return;
  }
  CControlBar *To = Ring[static_cast<size_t>((Place + (Previous ? N - 1 : 1)) % N)];
  auto *Pane = dynamic_cast<CDialogBar *>(To);
  if (!Pane) {
    FocusView();
    return;
  }
  win::HWND Back = Pane->m_paneFocus;
  if (!Back || !win::IsChild(Pane->m_hWnd, Back) || !ArrowStop(Back))
    Back = win::GetNextDlgTabItem(Pane->m_hWnd, nullptr, false);
  NavigateInBar(Pane->m_hWnd, Back);
}

bool CFrameWnd::PaneKey(win::MSG &Message) {
  const bool Shift = win::GetKeyState(static_cast<int>(win::VK_SHIFT)) < 0;
  if (Message.message == win::WM_KEYDOWN && Message.wParam == VK_F6) {
    NextPane(Shift);
    return true;
  }
  CControlBar *Pane = PaneOfFocus();
  if (!Pane || (Message.message != win::WM_KEYDOWN && Message.message != win::WM_CHAR))
    return false;
  const win::HWND Bar = Pane->m_hWnd;
  const win::HWND Focus = win::GetFocus();
  // Where the keyboard comes back to after what the key opens (a dialog,
  // a box) has taken it away.
  if (auto *Keyed = dynamic_cast<CDialogBar *>(Pane))
    Keyed->m_paneFocus = Focus;
  const win::LRESULT Code = CodeOf(Focus, &Message);
  if (Code & win::DLGC_WANTMESSAGE) // a dropped list takes every key
    return false;
  if (Message.message == win::WM_CHAR) {
    // The characters of the keys taken below, and a control's letter typed
    // at a control that takes no characters, as a dialog takes them.
    return win::IsDialogMessage(Bar, &Message);
  }
  switch (static_cast<win::UINT>(Message.wParam)) {
  case win::VK_ESCAPE:
    FocusView();
    return true;
  case win::VK_TAB:
    if (Code & win::DLGC_WANTTAB)
      return false;
    NavigateInBar(Bar, win::GetNextDlgTabItem(Bar, Focus, Shift));
    return true;
  case win::VK_LEFT:
  case win::VK_UP:
  case win::VK_RIGHT:
  case win::VK_DOWN:
    if (Code & win::DLGC_WANTARROWS)
      return false;
    NavigateInBar(
        Bar,
        NextArrowStop(Bar, Focus, Message.wParam == win::VK_LEFT || Message.wParam == win::VK_UP));
    return true;
  case win::VK_RETURN:
    // A pane has no default button: Enter presses the push button that has
    // the focus and does nothing elsewhere.
    if (Code & (win::DLGC_DEFPUSHBUTTON | win::DLGC_UNDEFPUSHBUTTON))
      win::SendMessage(Focus, win::BM_CLICK, 0, 0);
    return true;
  default:
    return false;
  }
}

bool CFrameWnd::PreTranslate(win::MSG &Message) {
  if (Message.message >= win::WM_KEYFIRST && Message.message <= win::WM_KEYLAST &&
      PaneKey(Message)) {
    if (auto *Moved = dynamic_cast<CDialogBar *>(PaneOfFocus()))
      Moved->m_paneFocus = win::GetFocus();
    return true;
  }
  return m_accel && win::TranslateAccelerator(m_hWnd, m_accel, &Message);
}

void CFrameWnd::OnClose() {
  DestroyWindow();
}

win::LRESULT CFrameWnd::WindowProc(win::UINT Message, win::WPARAM WParam, win::LPARAM LParam) {
  switch (Message) {
  case win::WM_CREATE:
    return OnCreate();
  case win::WM_SIZE:
    RecalcLayout();
    return 0;
  case win::WM_COMMAND: {
    // Menus (0), accelerators (1) and button clicks are commands; other
    // notifications of controls are not.
    const win::UINT Code = win::HIWORD(static_cast<win::DWORD>(WParam));
    const win::UINT Id = win::LOWORD(static_cast<win::DWORD>(WParam));
    if (LParam != 0 && Code != win::BN_CLICKED)
      OnControlNotify(Id, Code, win::HWND(static_cast<uint32_t>(LParam)));
    else
      SendCommand(Id);
    return 0;
  }
  case win::WM_INITMENUPOPUP:
    UpdateRecentFileMenu(win::HMENU(static_cast<uint32_t>(WParam)));
    UpdateMenuPopup(win::HMENU(static_cast<uint32_t>(WParam)), this);
    return 0;
  case win::WM_SETFOCUS:
    // The frame itself takes no keys: they go to its view (the keyboard
    // the frame gets when it is shown or activated again).
    if (m_pViewActive && win::IsWindow(m_pViewActive->m_hWnd) &&
        win::IsWindowVisible(m_pViewActive->m_hWnd) && win::IsWindowEnabled(m_pViewActive->m_hWnd))
      win::SetFocus(m_pViewActive->m_hWnd);
    return 0;
  case win::WM_CLOSE:
    OnClose();
    return 0;
  case win::WM_DESTROY:
    win::PostQuitMessage(0);
    return 0;
  default:
    return CWnd::WindowProc(Message, WParam, LParam);
  }
}

} // namespace afx
