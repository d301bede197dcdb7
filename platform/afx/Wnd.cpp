// Window objects of the framework and the control bars of a frame.
#include "platform/afx/Wnd.h"

#include "platform/afx/CmdTarget.h"
#include "platform/afx/Dialog.h"
#include "platform/win/CommonControls.h"

#include <algorithm>

namespace afx {

namespace {

// CreateEx makes windows of this class and FromHandle accepts no other, because only here is
// GWLP_USERDATA known to hold a CWnd pointer.
constexpr const char *FrameworkClass = "AfxWnd";
// The object whose window CreateEx is making: its first message ties them.
thread_local CWnd *Creating = nullptr;

void RegisterFrameworkClass(win::WNDPROC Proc) {
  win::WNDCLASS Class;
  Class.lpfnWndProc = Proc;
  Class.lpszClassName = FrameworkClass;
  Class.hbrBackground = win::GetSysColorBrush(win::COLOR_BTNFACE);
  win::RegisterClass(&Class); // already registered: the same procedure
}

} // namespace

// Clears the window's link to the object before destroying it, so the messages sent during
// destruction find no object in FrameworkProc and go to DefWindowProc. With the link left in place
// they would call WindowProc on an object whose derived part is already destroyed.
CWnd::~CWnd() {
  if (win::IsWindow(m_hWnd)) {
    win::SetWindowLongPtr(m_hWnd, win::GWLP_USERDATA, 0);
    win::DestroyWindow(m_hWnd);
  }
}

// Ties window and object through the thread's Creating pointer: FrameworkProc picks it up on the
// first message, so WindowProc already serves the messages sent while CreateWindowEx is still
// running. Rect is left, top, right and bottom, while the window system wants a width and height,
// hence the subtractions.
bool CWnd::CreateEx(win::DWORD ExStyle, const char *WindowName, win::DWORD Style,
                    const win::RECT &Rect, win::HWND Parent, win::UINT Id) {
  RegisterFrameworkClass(FrameworkProc);
  Creating = this;
  const win::HWND Made =
      win::CreateWindowEx(ExStyle, FrameworkClass, WindowName, Style, Rect.left, Rect.top,
                          Rect.right - Rect.left, Rect.bottom - Rect.top, Parent, Id, {}, nullptr);
  // FrameworkProc normally has cleared this already. When creation fails before any message
  // arrives, a pointer left here would tie the next unlinked framework window of this thread to
  // the wrong object.
  Creating = nullptr;
  if (!Made)
    m_hWnd = {};
  return static_cast<bool>(Made);
}

// Gives FALSE when there is no window. m_hWnd is not cleared here but in FrameworkProc, when
// WM_NCDESTROY comes through.
bool CWnd::DestroyWindow() {
  return win::IsWindow(m_hWnd) && win::DestroyWindow(m_hWnd);
}

CWnd *CWnd::FromHandle(win::HWND Window) {
  // The class test must come before the cast below, since a window of another class may keep any
  // value in its user data. The result is still NULL for a framework window whose link ~CWnd has
  // cleared.
  if (!win::IsWindow(Window) || win::GetClassName(Window) != FrameworkClass)
    return nullptr;
  return reinterpret_cast<CWnd *>(win::GetWindowLongPtr(Window, win::GWLP_USERDATA));
}

win::LRESULT CWnd::WindowProc(win::UINT Message, win::WPARAM WParam, win::LPARAM LParam) {
  return win::DefWindowProc(m_hWnd, Message, WParam, LParam);
}

win::LRESULT CWnd::FrameworkProc(win::HWND Window, win::UINT Message, win::WPARAM WParam,
                                 win::LPARAM LParam) {
  CWnd *Object = reinterpret_cast<CWnd *>(win::GetWindowLongPtr(Window, win::GWLP_USERDATA));
  if (!Object && Creating) {
    Object = Creating;
    // Cleared before the message is handled, so that a window made inside a handler, such as a
    // child made in WM_CREATE, is not taken for this object.
    Creating = nullptr;
    Object->m_hWnd = Window;
    win::SetWindowLongPtr(Window, win::GWLP_USERDATA, reinterpret_cast<intptr_t>(Object));
  }
  if (!Object)
    return win::DefWindowProc(Window, Message, WParam, LParam);
  const win::LRESULT Result = Object->WindowProc(Message, WParam, LParam);
  // WM_NCDESTROY is the last message of a window. The handle is cleared only after WindowProc has
  // returned, so the handler can still use m_hWnd, and PostNcDestroy then sees an object without a
  // window. Object is not used after that call.
  if (Message == win::WM_NCDESTROY) {
    Object->m_hWnd = {};
    Object->PostNcDestroy();
  }
  return Result;
}

// ---- Control bars ----------------------------------------------------------

CControlBar::~CControlBar() {
  // A frame that is destroyed first takes its child windows with it, so the bar's window may be
  // gone by now.
  if (win::IsWindow(m_hWnd))
    win::DestroyWindow(m_hWnd);
}

bool CControlBar::IsVisible() const {
  return win::IsWindow(m_hWnd) &&
         (win::GetWindowLongPtr(m_hWnd, win::GWL_STYLE) & win::WS_VISIBLE) != 0;
}

// Measures the whole window across the side it sits on. A window 200 wide and 28 high gives 28 at
// the top or bottom and 200 at the left or right. It needs an existing window, so a class that
// asks for its thickness during creation must override it.
int CControlBar::Thickness() const {
  win::RECT R;
  win::GetWindowRect(m_hWnd, &R);
  return m_align == BarAlign::Left || m_align == BarAlign::Right ? R.right - R.left
                                                                 : R.bottom - R.top;
}

bool CToolBar::Create(win::HWND Frame, win::UINT Id, const std::vector<win::UINT> &Buttons,
                      BarAlign Align) {
  win::InitCommonControls();
  m_nID = Id;
  m_align = Align;
  m_buttons = Buttons;
  // Thickness() can be used here before the window exists because the tool bar's override is a
  // constant.
  m_hWnd = win::CreateWindowEx(0, "ToolbarWindow32", "", win::WS_CHILD | win::WS_VISIBLE, 0, 0, 200,
                               Thickness(), Frame, Id, {}, nullptr);
  if (!m_hWnd)
    return false;
  std::vector<win::TBBUTTON> Entries;
  for (win::UINT Button : Buttons) {
    win::TBBUTTON Entry;
    Entry.idCommand = static_cast<int>(Button);
    Entry.fsState = win::TBSTATE_ENABLED;
    // Id 0 is a gap, so it becomes a separator. UpdateCommandUI skips the same entries, as they
    // have no command to ask about.
    Entry.fsStyle = Button == 0 ? win::TBSTYLE_SEP : win::TBSTYLE_BUTTON;
    Entries.push_back(Entry);
  }
  // The control has to know the size of a TBBUTTON before it is given an array of them, so this
  // message comes before TB_ADDBUTTONS.
  win::SendMessage(m_hWnd, win::TB_BUTTONSTRUCTSIZE, sizeof(win::TBBUTTON), 0);
  win::SendMessage(m_hWnd, win::TB_ADDBUTTONS, Entries.size(),
                   reinterpret_cast<win::LPARAM>(Entries.data()));
  return true;
}

void CToolBar::SetToolTip(win::UINT Id, const std::string &Tip) {
  m_tips.emplace_back(Id, Tip);
  win::SendMessage(m_hWnd, win::TB_SETTIPTEXT, Id, reinterpret_cast<win::LPARAM>(Tip.c_str()));
}

void CToolBar::SetButtonGlyph(win::UINT Id, const std::vector<std::string> &Rows) {
  win::SendMessage(m_hWnd, win::TB_SETGLYPH, Id, reinterpret_cast<win::LPARAM>(&Rows));
}

std::string CToolBar::GetToolTip(win::UINT Id) const {
  // SetToolTip appends without removing an older entry, so the search runs from the back and the
  // latest tip for Id wins. An unknown Id gives an empty string.
  for (auto It = m_tips.rbegin(); It != m_tips.rend(); ++It)
    if (It->first == Id)
      return It->second;
  return "";
}

bool CToolBar::IsButtonEnabled(win::UINT Id) const {
  return win::SendMessage(m_hWnd, win::TB_ISBUTTONENABLED, Id, 0) != 0;
}

void CToolBar::UpdateCommandUI(CCmdTarget *Target) {
  if (!Target)
    return;
  for (win::UINT Button : m_buttons) {
    if (Button == 0)
      continue;
    // A new state for each button keeps one command's answer from carrying over to the next.
    CCmdUI State(Button);
    Target->OnCmdMsg(Button, &State);
    // Commands without an update handler stay enabled.
    win::SendMessage(m_hWnd, win::TB_ENABLEBUTTON, Button, State.m_enabled.value_or(true));
  }
}

bool CStatusBar::Create(win::HWND Frame, win::UINT Id, const std::vector<win::UINT> &Indicators) {
  win::InitCommonControls();
  m_nID = Id;
  m_align = BarAlign::Bottom;
  m_indicators = Indicators;
  m_hWnd = win::CreateWindowEx(0, "msctls_statusbar32", "", win::WS_CHILD | win::WS_VISIBLE, 0, 0,
                               200, Thickness(), Frame, Id, {}, nullptr);
  if (!m_hWnd)
    return false;
  // Needs the window, since the pane edges are worked out from its client width.
  LayOutPanes();
  return true;
}

int CStatusBar::PaneWidth(size_t Pane) const {
  // A plain pane beside the first one is 100 pixels; a key's indicator
  // has room for its name ("CAP", "NUM", "SCRL").
  return m_indicators[Pane] == ID_SEPARATOR ? 100 : 48;
}

// Turns pane widths into right edges, which is what SB_SETPARTS takes. With a client width of 600
// and a first pane followed by two key indicators, Others is 2 * (48 + 2) = 100, so the edges are
// 500, 550 and 600, and the last is then replaced by -1.
void CStatusBar::LayOutPanes() {
  if (!m_hWnd || m_indicators.empty())
    return;
  win::RECT Client;
  win::GetClientRect(m_hWnd, &Client);
  // The first pane takes what the others leave; each ends where the next
  // begins, 2 pixels on.
  int Others = 0;
  for (size_t Pane = 1; Pane < m_indicators.size(); ++Pane)
    Others += PaneWidth(Pane) + 2;
  std::vector<int> Edges(m_indicators.size());
  // In a bar narrower than the other panes together the first pane shrinks to nothing, rather than
  // getting a negative edge.
  int Right = std::max(0, static_cast<int>(Client.right) - Others);
  for (size_t Pane = 0; Pane < m_indicators.size(); ++Pane) {
    if (Pane > 0)
      Right += 2 + PaneWidth(Pane);
    Edges[Pane] = Right;
  }
  Edges.back() = -1; // the last runs to the bar's right edge
  std::vector<int> Now(m_indicators.size());
  win::SendMessage(m_hWnd, win::SB_GETPARTS, Now.size(), reinterpret_cast<win::LPARAM>(Now.data()));
  // UpdateCommandUI calls this repeatedly, so the edges are sent only when they differ from those
  // the bar has.
  if (Now != Edges)
    win::SendMessage(m_hWnd, win::SB_SETPARTS, Edges.size(),
                     reinterpret_cast<win::LPARAM>(Edges.data()));
}

bool CStatusBar::SetPaneText(int Pane, const std::string &Text) {
  return win::SendMessage(m_hWnd, win::SB_SETTEXT, static_cast<win::WPARAM>(Pane),
                          reinterpret_cast<win::LPARAM>(Text.c_str())) != 0;
}

std::string CStatusBar::GetPaneText(int Pane) const {
  // The low word of the answer is the length; the high word holds the pane's drawing style and
  // must be cut off.
  const auto Length = win::LOWORD(static_cast<win::DWORD>(
      win::SendMessage(m_hWnd, win::SB_GETTEXTLENGTH, static_cast<win::WPARAM>(Pane), 0)));
  // One extra byte takes the terminator that SB_GETTEXT writes, and the resize below drops it
  // again: "CAP" is read into 4 bytes and returned as 3.
  std::string Text(Length + 1, '\0');
  win::SendMessage(m_hWnd, win::SB_GETTEXT, static_cast<win::WPARAM>(Pane),
                   reinterpret_cast<win::LPARAM>(Text.data()));
  Text.resize(Length);
  return Text;
}

bool CDialogBar::Create(win::HWND Frame, int TemplateId, BarAlign Align, win::UINT Id,
                        win::HINSTANCE Module) {
  m_align = Align;
  m_nID = Id;
  const win::DialogTemplate *Found =
      win::FindDialogTemplate(Module ? Module : AfxGetResourceHandle(), TemplateId);
  if (!Found)
    return false;
  // Works on a copy, because the template found is shared and must keep its own style and position
  // for other uses.
  win::DialogTemplate Bar = *Found;
  // Of the template's own style only DS_SETFONT survives. Caption, border, popup and visible
  // styles are dropped, so the dialog becomes a plain child that the frame can place.
  Bar.Style = win::WS_CHILD | win::DS_CONTROL | (Found->Style & win::DS_SETFONT);
  Bar.X = Bar.Y = 0;
  m_hWnd = win::CreateDialogIndirectParam(Module ? Module : AfxGetResourceHandle(), &Bar, Frame,
                                          BarProc, 0);
  return static_cast<bool>(m_hWnd);
}

int CDialogBar::Thickness() const {
  win::RECT R;
  win::GetWindowRect(m_hWnd, &R);
  return R.right - R.left;
}

void CDialogBar::UpdateCommandUI(CCmdTarget *Target) {
  UpdateDialogControls(m_hWnd, Target);
}

intptr_t CDialogBar::BarProc(win::HWND Window, win::UINT Message, win::WPARAM WParam,
                             win::LPARAM LParam) {
  // Buttons of a bar are commands of the frame, never the bar's own OK and
  // Cancel.
  if (Message == win::WM_COMMAND) {
    // The parent is the frame given to Create. Both parameters go on unchanged, so the frame sees
    // the same command and control as if the button were its own.
    win::SendMessage(win::GetParent(Window), win::WM_COMMAND, WParam, LParam);
    return 1;
  }
  // FALSE to WM_INITDIALOG: a bar made beside the frame's view never takes
  // the keyboard focus from it.
  return 0;
}

} // namespace afx
