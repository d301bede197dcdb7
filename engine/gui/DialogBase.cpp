// The dialog bases (see DialogBase.h).
#include "engine/gui/DialogBase.h"

#include "engine/gui/DialogBaseInternal.h"
#include "engine/gui/FrameworkResources.h"
#include "engine/gui/StateChange.h"

#include <iterator>
#include <map>

namespace {

// Carries an engine dialog from creation to destruction, with a table that leads from a window
// back to its object. OnInitDialog enters the window there, attaches the controls and places the
// dialog; a show or hide of the dialog itself then goes through OnShowWindow. m_modalState
// remembers an announced ModalBegin, so that hiding, ending or destroying the dialog sends one
// ModalEnd, whichever comes first. m_openedFrom has to be taken before the dialog is activated,
// since ReturnKeyboard hands the activation back to it. PostNcDestroy comes last and deletes a
// dialog that is not modal.
std::map<uint32_t, CQZEngineWindow *> &EngineWindows() {
  static std::map<uint32_t, CQZEngineWindow *> Table;
  return Table;
}

// Only a radio button: another control's style bits may match the button
// type (a list box's LBS_NOTIFY | LBS_MULTIPLESEL is BS_AUTORADIOBUTTON).
bool IsUncheckedAutoRadio(win::HWND Control) {
  auto style = static_cast<win::DWORD>(win::GetWindowLongPtr(Control, win::GWL_STYLE));
  return (win::SendMessage(Control, win::WM_GETDLGCODE, 0, 0) & win::DLGC_RADIOBUTTON) &&
         (style & win::BS_TYPEMASK) == win::BS_AUTORADIOBUTTON &&
         win::SendMessage(Control, win::BM_GETCHECK, 0, 0) != win::BST_CHECKED;
}

// From an unchecked automatic radio button on through its group to the
// checked one (or a control of another kind).
win::HWND CheckedOfGroup(win::HWND Dialog, win::HWND Control) {
  // The walk wraps round the group, so meeting Control again ends it; the guard stops it after 64
  // steps should it circle without meeting Control. With the third of three buttons checked, it
  // goes from the first over the second to the third.
  win::HWND at = Control;
  for (int guard = 0; at && IsUncheckedAutoRadio(at) && guard < 64; guard++) {
    win::HWND next = win::GetNextDlgGroupItem(Dialog, at, false);
    if (!next || next == Control)
      break;
    at = next;
  }
  return at;
}

} // namespace

namespace dialogbase {

void Remember(win::HWND Window, CQZEngineWindow *Object) {
  if (Window)
    EngineWindows()[Window.Id] = Object;
}

void Forget(CQZEngineWindow *Object) {
  for (auto it = EngineWindows().begin(); it != EngineWindows().end();)
    it = it->second == Object ? EngineWindows().erase(it) : std::next(it);
}

// Disables are counted and only the last matching enable takes effect: after two disables the
// first enable leaves the count at 1 and the window disabled, the second brings 0 and enables it.
// A surplus enable is held at 0, so the next disable still works.
void NestEnable(win::HWND Window, int32_t *Count, Boolean_t Enable) {
  if (!Enable) {
    if (++*Count > 0)
      win::EnableWindow(Window, false);
    return;
  }
  if (--*Count <= 0) {
    *Count = 0;
    win::EnableWindow(Window, true);
  }
}

void CentreOnParent(win::HWND Window) {
  win::CenterWindow(Window, win::GetWindow(Window, win::GW_OWNER));
}

void MoveToSavedOrCentre(win::HWND Window, int32_t Number, DialogMode_e Mode) {
  win::RECT saved;
  if (Mode == DialogMode_Modeless && GetSavedDialogPosition(Number, &saved))
    win::MoveWindow(Window, saved.left, saved.top, saved.right - saved.left,
                    saved.bottom - saved.top, true);
  else
    CentreOnParent(Window);
}

} // namespace dialogbase

CQZEngineWindow::CQZEngineWindow(int32_t Number) : m_registeredNumber(Number) {
  RegisterDialogWindow(Number, this);
}

CQZEngineWindow::~CQZEngineWindow() {
  dialogbase::Forget(this);
  UnregisterDialogWindow(m_registeredNumber, this);
}

CQZEngineWindow *EngineWindowOf(win::HWND Window) {
  auto found = EngineWindows().find(Window.Id);
  return found == EngineWindows().end() ? nullptr : found->second;
}

win::HWND FirstFocusControl(win::HWND Dialog) {
  win::HWND first = win::GetWindow(Dialog, win::GW_CHILD);
  if (!first)
    return first;
  // GetNextDlgTabItem looks past the control it is given, so the first child has to be tested by
  // itself.
  auto style = static_cast<win::DWORD>(win::GetWindowLongPtr(first, win::GWL_STYLE));
  if (!(style & win::WS_TABSTOP) || !win::IsWindowEnabled(first))
    first = win::GetNextDlgTabItem(Dialog, first, false);
  return first ? CheckedOfGroup(Dialog, first) : first;
}

// ---- CQZBaseDialog -------------------------------------------------------------------

CQZBaseDialog::CQZBaseDialog(int TemplateId, win::HWND Parent, int32_t Number)
    : afx::CDialog(TemplateId, Parent, EngineResourceModule()), CQZEngineWindow(Number),
      m_launchMode(DialogMode_Modal), m_number(Number) {}

CQZBaseDialog::CQZBaseDialog(DialogMode_e Mode, int TemplateId, int32_t Number)
    : afx::CDialog(TemplateId, {}, EngineResourceModule()), CQZEngineWindow(Number),
      m_launchMode(Mode), m_number(Number) {}

CQZBaseDialog::~CQZBaseDialog() = default;

Boolean_t CQZBaseDialog::CreateModeless(win::HWND Parent) {
  m_openedFrom = win::GetActiveWindow();
  return Create(Parent);
}

void CQZBaseDialog::ReturnKeyboard() {
  if (m_launchMode == DialogMode_Modal || !m_openedFrom || m_openedFrom == m_hWnd ||
      win::GetActiveWindow() != m_hWnd)
    return;
  const win::HWND owner = win::GetWindow(m_hWnd, win::GW_OWNER);
  if (m_openedFrom == owner)
    return; // the platform activates the owner itself
  // At once, while this dialog still has the keyboard: the platform then
  // has no owner to activate.
  if (win::IsWindow(m_openedFrom) && win::IsWindowVisible(m_openedFrom) &&
      win::IsWindowEnabled(m_openedFrom))
    win::SetActiveWindow(m_openedFrom);
}

void CQZBaseDialog::EndModalState() {
  if (m_launchMode != DialogMode_Modeless && m_modalState) {
    // The flag is cleared before the broadcast, so a call that comes back here meanwhile sends
    // nothing more.
    m_modalState = 0;
    BroadcastStateChange(StateChange_ModalEnd, 0);
  }
}

Boolean_t CQZBaseDialog::DestroyWindow() {
  // Before the window goes: the platform takes the keyboard from it first.
  ReturnKeyboard();
  EndModalState();
  return afx::CDialog::DestroyWindow();
}

void CQZBaseDialog::EndDialogNotify(intptr_t Result) {
  EndModalState();
  EndDialog(Result);
}

void CQZBaseDialog::EnableWindowNested(Boolean_t Enable) {
  dialogbase::NestEnable(m_hWnd, &m_disableCount, Enable);
}

bool CQZBaseDialog::OnInitDialog() {
  afx::CDialog::OnInitDialog();
  dialogbase::Remember(m_hWnd, this);
  RegisterDialogWindow(m_number, this);
  if (win::HWND help = GetDlgItem(HelpButtonControl))
    win::ShowWindow(help, win::SW_SHOW);
  SubclassControls();
  dialogbase::MoveToSavedOrCentre(m_hWnd, m_number, m_launchMode);
  return true;
}

void CQZBaseDialog::OnShowWindow(Boolean_t Show) {
  if (!Show)
    ReturnKeyboard();
  else if (win::GetActiveWindow() != m_hWnd)
    m_openedFrom = win::GetActiveWindow(); // shown again, from wherever the user is
  if (m_launchMode == DialogMode_Modeless) {
    if (!Show) {
      win::RECT r;
      win::GetWindowRect(m_hWnd, &r);
      SetSavedDialogPosition(m_number, r);
    }
  } else if (Show && !m_modalState) {
    BroadcastStateChange(StateChange_ModalBegin, 0);
    // Takes back one disable, in case the broadcast counted one on this dialog too.
    EnableWindowNested(true);
    m_modalState = 1;
  } else if (!Show && m_modalState) {
    BroadcastStateChange(StateChange_ModalEnd, 0);
    m_modalState = 0;
  }
  if (Show)
    if (win::HWND first = FirstFocusControl(m_hWnd))
      win::SendMessage(m_hWnd, win::WM_NEXTDLGCTL, static_cast<win::WPARAM>(first.Id), 1);
}

bool CQZBaseDialog::OnMessage(win::UINT Message, win::WPARAM WParam, win::LPARAM LParam,
                              intptr_t *Result) {
  switch (Message) {
  case win::WM_SHOWWINDOW:
    // A nonzero LParam means that the owner is being minimised or restored, for example; that
    // neither saves a position nor ends the modal state.
    if (LParam == 0)
      OnShowWindow(WParam != 0);
    return false;
  case win::WM_ACTIVATE:
    // An automatic radio button can check itself on getting the focus. Moving the focus to the
    // checked one as the dialog goes inactive keeps the user's choice when the focus is restored.
    if (win::LOWORD(WParam) == win::WA_INACTIVE) {
      win::HWND focus = win::GetFocus();
      if (focus && win::IsChild(m_hWnd, focus) && IsUncheckedAutoRadio(focus))
        win::SendMessage(m_hWnd, win::WM_NEXTDLGCTL,
                         static_cast<win::WPARAM>(CheckedOfGroup(m_hWnd, focus).Id), 1);
    }
    return false;
  case win::WM_ENABLE:
    // Something other than NestEnable enabled the window while disables are still counted, so it
    // is disabled again. NestEnable itself sets the count to 0 first and so passes.
    if (WParam && m_disableCount > 0) {
      win::EnableWindow(m_hWnd, false);
      *Result = 0;
      return true;
    }
    return false;
  case win::WM_DESTROY:
    // Also reached when the window goes without DestroyWindow, as with its owner.
    ReturnKeyboard();
    EndModalState();
    return false;
  default:
    return afx::CDialog::OnMessage(Message, WParam, LParam, Result);
  }
}

void CQZBaseDialog::PostNcDestroy() {
  // A modal object outlives its window, and the platform may reuse the window's number, so the
  // entry goes now.
  dialogbase::Forget(this);
  if (m_launchMode != DialogMode_Modal)
    delete this; // modeless dialogs live on the heap
}
