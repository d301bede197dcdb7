// The main window and its document (see MainWindow.h).
#include "engine/gui/MainWindow.h"

#include "engine/action/OutputActions.h"
#include "engine/gui/AppState.h"
#include "engine/gui/Help.h"
#include "engine/gui/MainMenu.h"
#include "engine/gui/PrintSetupWindow.h"
#include "engine/gui/StatusLine.h"
#include "engine/gui/WorkArea.h"
#include "engine/settings/StyleCore.h"
#include "platform/win/CommonControls.h"
#include "platform/win/Cursor.h"
#include "platform/win/Menu.h"

AddOnMenuCallback_pf AddOnMenuCallbackTable[NumAddOnMenuCommands] = {};
int32_t MenuStatusHelpActive = 0;

namespace {

MainWindowEngineStart_pf EngineStartOnActivation = nullptr;
Boolean_t FirstActivation = true;

constexpr win::UINT FirstMenuCommand = 3152;
constexpr win::UINT LastMenuCommand = 3339;
constexpr win::UINT MenuClosedFlags = 0xFFFF;
constexpr win::UINT MenuPopupFlag = 0x10;

// The main window's view; the work area is its child and fills it.
class CQZPlainView : public afx::CView {
public:
  void OnDraw(afx::CDC *) override {}
  bool OnMessage(win::UINT Message, win::WPARAM, win::LPARAM LParam, win::LRESULT *) override {
    if (Message == win::WM_SIZE && WorkAreaWindow())
      win::MoveWindow(WorkAreaWindow(), 0, 0, win::LOWORD(uintptr_t(LParam)),
                      win::HIWORD(uintptr_t(LParam)), true);
    // The plot takes the keys given to the view (its tools' keys).
    if (Message == win::WM_SETFOCUS && WorkAreaWindow() && win::IsWindowVisible(WorkAreaWindow()))
      win::SetFocus(WorkAreaWindow());
    return false;
  }
};

} // namespace

int32_t FirstFreeAddOnMenuSlot() {
  for (int32_t slot = 0; slot < NumAddOnMenuCommands; slot++)
    if (!AddOnMenuCallbackTable[slot])
      return slot;
  return -1;
}

void SetMainWindowEngineStart(MainWindowEngineStart_pf Start) {
  EngineStartOnActivation = Start;
}

CQZMainWnd *GetMainWnd() {
  return static_cast<CQZMainWnd *>(DialogRegistry.Window[MainWindowDialogNumber]);
}

std::unique_ptr<afx::CView> MakeMainWindowView(afx::CFrameWnd &Frame, afx::CDocument &) {
  auto view = std::make_unique<CQZPlainView>();
  if (!view->Create(&Frame))
    return nullptr;
  return view;
}

// ---- CQZMainWnd -----------------------------------------------------------------

CQZMainWnd::CQZMainWnd() {
  RegisterDialogWindow(MainWindowDialogNumber, this);
  for (AddOnMenuCallback_pf &entry : AddOnMenuCallbackTable)
    entry = nullptr;
}

CQZMainWnd::~CQZMainWnd() {
  UnregisterDialogWindow(MainWindowDialogNumber, this);
}

void CQZMainWnd::ActivateFrame(int nCmdShow) {
  if (!FirstActivation) {
    ShowWindow(nCmdShow);
    win::SetActiveWindow(m_hWnd);
    return;
  }
  FirstActivation = false;
  m_firstShowCommand = nCmdShow;
  if (EngineStartOnActivation && !EngineStartOnActivation())
    QuitEngine(false);
}

void CQZMainWnd::EnableWindowNested(Boolean_t Enable) {
  if (!Enable) {
    if (++m_disableCount > 0)
      win::EnableWindow(m_hWnd, false);
    return;
  }
  if (--m_disableCount > 0)
    return;
  m_disableCount = 0;
  win::EnableWindow(m_hWnd, true);
  RecalcLayout();
}

void CQZMainWnd::SetStatusPaneText(int32_t Pane, const char *Text) {
  m_statusBar.SetPaneText(Pane, Text ? Text : "");
}

void CQZMainWnd::ShowStatusBar(Boolean_t Show) {
  if (m_statusBar.GetSafeHwnd())
    win::ShowWindow(m_statusBar.GetSafeHwnd(), Show ? win::SW_SHOW : win::SW_HIDE);
}

int CQZMainWnd::OnCreate() {
  // Dialog base units wider than 9 pixels take the sidebar's large-font
  // template.
  const Boolean_t largeFonts = win::LOWORD(static_cast<win::DWORD>(win::GetDialogBaseUnits())) > 9;
  // The sidebar's button boxes are tool bars.
  win::InitCommonControls();
  if (!m_sidebar.CreateBar(m_hWnd, largeFonts) || !m_sidebar.SubclassControls())
    return -1;
  win::ShowWindow(m_sidebar.m_hWnd, win::SW_SHOW);
  // Three panes: 0 help and messages, 1 and 2 the cursor coordinates.
  if (!m_statusBar.Create(m_hWnd, afx::AFX_IDW_STATUS_BAR,
                          {afx::ID_SEPARATOR, afx::ID_SEPARATOR, afx::ID_SEPARATOR}))
    return -1;
  // The status bar is laid out first, so that it runs under the sidebar
  // too; the sidebar takes the left edge of what is left, the work area
  // the rest.
  AddControlBar(&m_statusBar);
  AddControlBar(&m_sidebar);
  return 0;
}

void CQZMainWnd::OnMenuSelect(win::UINT Item, win::UINT Flags, win::HMENU Menu) {
  if (Flags == MenuClosedFlags && !Menu) {
    CurStatusHelpId = 0;
    MenuStatusHelpActive = 0;
  } else if (Flags & MenuPopupFlag) {
    win::UINT first = 0;
    if (win::HMENU popup = win::GetSubMenu(Menu, static_cast<int>(Item)))
      for (int pos = 0; pos < win::GetMenuItemCount(popup) && !first; pos++) {
        const win::UINT id = win::GetMenuItemID(popup, pos);
        if (id != 0 && id != static_cast<win::UINT>(-1))
          first = id;
      }
    CurStatusHelpId = MenuPopupId(first);
    MenuStatusHelpActive = 1;
  } else {
    CurStatusHelpId = MenuCommandId(Item & 0xFFFF);
    MenuStatusHelpActive = 1;
  }
  win::SendMessage(m_hWnd, StatusHelpMessage, 0, CurStatusHelpId);
}

void CQZMainWnd::OnAddOnCommand(win::UINT Command) {
  if (AddOnMenuCallback_pf callback =
          AddOnMenuCallbackTable[static_cast<int32_t>(Command) - FirstAddOnMenuCommand])
    callback();
}

void CQZMainWnd::OnStatusHelp(ControlId_t Id) {
  ShowStatusHelpForId(Id);
}

Boolean_t CQZMainWnd::OnCommand(win::UINT Command) {
  if (Command >= FirstMenuCommand && Command <= LastMenuCommand)
    return RunMainMenuCommand(Command);
  if (Command == ExportAppendCommand) {
    Action_Export(true);
    return true;
  }
  if (Command >= static_cast<win::UINT>(FirstAddOnMenuCommand) &&
      Command <= static_cast<win::UINT>(LastAddOnMenuCommand)) {
    OnAddOnCommand(Command);
    return true;
  }
  return false;
}

void CQZMainWnd::ShowWaitCursor(Boolean_t Begin) {
  if (Begin == m_waitCursor)
    return;
  m_waitCursor = Begin;
  if (Begin)
    m_cursorBeforeWait = win::SetCursor(win::LoadCursor(win::HINSTANCE(), win::IDC_WAIT));
  else
    win::SetCursor(m_cursorBeforeWait);
}

win::LRESULT CQZMainWnd::WindowProc(win::UINT Message, win::WPARAM WParam, win::LPARAM LParam) {
  switch (Message) {
  case win::WM_SETCURSOR:
    // Asked first for every window in it: the wait cursor wins over theirs.
    if (m_waitCursor) {
      win::SetCursor(win::LoadCursor(win::HINSTANCE(), win::IDC_WAIT));
      return 1;
    }
    break;
  case win::WM_COMMAND:
    if (OnCommand(win::LOWORD(static_cast<win::DWORD>(WParam))))
      return 0;
    break;
  case win::WM_SYSCOMMAND:
    if ((WParam & 0xFFF0) == win::SC_CLOSE) {
      RunQuitPath();
      return 0;
    }
    break;
  case win::WM_MENUSELECT:
    OnMenuSelect(win::LOWORD(static_cast<win::DWORD>(WParam)),
                 win::HIWORD(static_cast<win::DWORD>(WParam)),
                 win::HMENU(static_cast<uint32_t>(LParam)));
    return 0;
  case win::WM_INITMENUPOPUP:
    // The high word of lParam is set for the system menu, which is left alone.
    if (!win::HIWORD(static_cast<win::DWORD>(LParam)))
      UpdateMainMenuPopup(win::HMENU(static_cast<uint32_t>(WParam)));
    return 0;
  case win::WM_CLOSE:
    RunQuitPath();
    return 0;
  case WM_QUERYENDSESSION:
    // The session may end only when the quit was accepted; a refused quit
    // keeps the engine running.
    return RunQuitPath() ? 1 : 0;
  case win::WM_ENABLE:
    if (WParam && m_disableCount > 0) {
      win::EnableWindow(m_hWnd, false);
      return 0;
    }
    break;
  case FrameActivationMessage:
    ActivateFrame(static_cast<int>(WParam));
    return 0;
  case StatusHelpMessage:
    OnStatusHelp(static_cast<ControlId_t>(LParam));
    return 0;
  case MaximizedWorkAreaSizeMessage:
    if (m_maximizedWorkArea) {
      m_maximizedWidth = win::LOWORD(static_cast<win::DWORD>(LParam));
      m_maximizedHeight = win::HIWORD(static_cast<win::DWORD>(LParam));
    }
    return 0;
  case MaximizedWorkAreaPaintMessage:
    // Drawing pumps messages: a paint that arrives meanwhile is not nested.
    if (m_maximizedWorkArea && !m_paintingMaximized) {
      m_paintingMaximized = true;
      PaintMaximizedWorkArea(m_maximizedWidth, m_maximizedHeight);
      m_paintingMaximized = false;
    }
    return 0;
  case win::WM_DESTROY:
    // The engine ends through its own quit, not by the window going.
    return 0;
  default:
    break;
  }
  return afx::CFrameWnd::WindowProc(Message, WParam, LParam);
}

// ---- Status bar ----------------------------------------------------------------

void UpdateStatusBarVisibility() {
  CQZMainWnd *main = GetMainWnd();
  if (!main)
    return;
  main->ShowStatusBar(GlobalStyle.Interface.ShowStatusLine);
  main->RecalcLayout();
}

void ResetMainWindowState() {
  for (AddOnMenuCallback_pf &entry : AddOnMenuCallbackTable)
    entry = nullptr;
  CurStatusHelpId = 0;
  MenuStatusHelpActive = 0;
  ResetPrintSetupWindow();
  EngineStartOnActivation = nullptr;
  FirstActivation = true;
}
