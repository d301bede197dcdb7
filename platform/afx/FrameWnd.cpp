// The frame window: creation from its resources, bar layout, command
// routing and the idle update of its bars.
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
  if (m_accel)
    m_preTranslate = win::AddPreTranslateHook([this](win::MSG &Message) {
      return win::IsWindow(m_hWnd) && win::IsWindowEnabled(m_hWnd) &&
             (Message.hwnd == m_hWnd || win::IsChild(m_hWnd, Message.hwnd)) &&
             win::TranslateAccelerator(m_hWnd, m_accel, &Message);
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
