// The engine's custom controls (see CustomControls.h).
#include "engine/gui/CustomControls.h"

#include <strings.h>

#include "engine/gui/AppState.h"
#include "engine/gui/ButtonPictures.h"
#include "engine/gui/FrameworkResources.h"
#include "platform/win/CommonControls.h"
#include "platform/win/Cursor.h"

#include <algorithm>
#include <cstdio>
#include <map>

namespace {

// Attaches C++ objects to dialog controls and gives them behaviour of their own, from edit fields
// that ask for a commit to buttons, scroll bars, a draw area and a spinner. Subclass enters the
// object in one table by window id and puts SubclassProc in front of the control's old procedure.
// Messages then go through the table to the object's WindowProc, and what that leaves goes on
// through Default to the old procedure. An object must be attached before its window can be used;
// WM_NCDESTROY or the destructor detaches it.
std::map<uint32_t, CQZWindow *> &Attached() {
  static std::map<uint32_t, CQZWindow *> Table;
  return Table;
}

constexpr size_t MaxCaption = 48;
// MaxComboItem and MaxLayoutString leave out the terminating null, so their buffers are one char
// larger.
constexpr size_t MaxComboItem = 31;
constexpr size_t MaxLayoutString = 19;
// The timer's id is 0, so the id can't serve as the sign of a running timer; m_timer is set to 1
// for that.
constexpr win::UINT SpinnerTimer = 0;
// Milliseconds a spinner is held before its first repeat. RepeatInterval applies from then on,
// about 20 steps a second.
constexpr int32_t FirstInterval = 200;
constexpr int32_t RepeatInterval = 50;

// Picks the right button when the user has swapped the two. GetKeyState reports a key that is down
// in its top bit, which makes the result negative.
bool PrimaryButtonDown() {
  int key = win::GetSystemMetrics(win::SM_SWAPBUTTON) ? win::VK_RBUTTON : win::VK_LBUTTON;
  return win::GetKeyState(key) < 0;
}

// Both halves are cast to short because a captured mouse can have negative coordinates: a low word
// of 0xFFFF is x = -1, not 65535.
win::POINT PointOf(win::LPARAM LParam) {
  auto bits = static_cast<uintptr_t>(LParam);
  return {static_cast<short>(win::LOWORD(bits)), static_cast<short>(win::HIWORD(bits))};
}

// Gives the rectangle in the parent's client coordinates, the ones MoveWindow expects for a child.
// GetWindowRect answers in screen coordinates, so both corners are converted.
win::RECT RectInParent(win::HWND Window) {
  win::RECT r;
  win::GetWindowRect(Window, &r);
  win::POINT topLeft{r.left, r.top}, bottomRight{r.right, r.bottom};
  win::HWND parent = win::GetParent(Window);
  win::ScreenToClient(parent, &topLeft);
  win::ScreenToClient(parent, &bottomRight);
  return {topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
}

// Posts the commit request of a field that lost the focus to its dialog.
void PostCommit(win::HWND Field, int Id) {
  // Posted rather than sent, so the dialog handles it after the focus change has run its course.
  if (win::HWND dialog = win::GetParent(Field))
    win::PostMessage(dialog, EditCommitRequest, static_cast<win::WPARAM>(Id), 0);
}

} // namespace

// ---- CQZWindow -------------------------------------------------------------------

CQZWindow::~CQZWindow() {
  // Puts the old procedure back, so that a window outliving its object doesn't call into freed
  // memory.
  Unsubclass();
}

// Keeps one object to one window: it fails and changes nothing when the window doesn't exist, when
// this object already has one, or when another object holds this window.
Boolean_t CQZWindow::Subclass(win::HWND Window) {
  if (!win::IsWindow(Window) || m_hWnd || Attached().count(Window.Id))
    return false;
  m_hWnd = Window;
  // Entered before the procedure is swapped, so SubclassProc finds the object from its first
  // message on.
  Attached()[Window.Id] = this;
  m_oldProc = reinterpret_cast<win::WNDPROC>(win::SetWindowLongPtr(
      Window, win::GWLP_WNDPROC, reinterpret_cast<intptr_t>(&CQZWindow::SubclassProc)));
  return true;
}

Boolean_t CQZWindow::SubclassDlgItem(int Id, win::HWND Parent) {
  return Subclass(win::GetDlgItem(Parent, Id));
}

// May run twice, from WM_NCDESTROY and then from the destructor: the cleared m_hWnd makes the
// second call do nothing. Clearing it also leaves the object free to take another window.
void CQZWindow::Unsubclass() {
  if (!m_hWnd)
    return;
  if (win::IsWindow(m_hWnd) && m_oldProc)
    win::SetWindowLongPtr(m_hWnd, win::GWLP_WNDPROC, reinterpret_cast<intptr_t>(m_oldProc));
  Attached().erase(m_hWnd.Id);
  m_hWnd = win::HWND();
  m_oldProc = nullptr;
}

CQZWindow *CQZWindow::FromHandle(win::HWND Window) {
  auto found = Attached().find(Window.Id);
  return found == Attached().end() ? nullptr : found->second;
}

// Gets each message except WM_NCDESTROY, which SubclassProc deals with itself. Derived controls
// override it and hand on what they don't handle.
win::LRESULT CQZWindow::WindowProc(win::UINT Message, win::WPARAM WParam, win::LPARAM LParam) {
  return Default(Message, WParam, LParam);
}

win::LRESULT CQZWindow::Default(win::UINT Message, win::WPARAM WParam, win::LPARAM LParam) {
  if (!m_oldProc)
    return win::DefWindowProc(m_hWnd, Message, WParam, LParam);
  return win::CallWindowProc(m_oldProc, m_hWnd, Message, WParam, LParam);
}

win::LRESULT CQZWindow::SubclassProc(win::HWND Window, win::UINT Message, win::WPARAM WParam,
                                     win::LPARAM LParam) {
  CQZWindow *object = FromHandle(Window);
  if (!object)
    return win::DefWindowProc(Window, Message, WParam, LParam);
  if (Message == win::WM_NCDESTROY) {
    // Read before Unsubclass clears it. The object lets go here because the handle names no window
    // after this message, and the old procedure still gets the message for its own cleanup.
    win::WNDPROC old = object->m_oldProc;
    object->Unsubclass();
    return old ? win::CallWindowProc(old, Window, Message, WParam, LParam)
               : win::DefWindowProc(Window, Message, WParam, LParam);
  }
  return object->WindowProc(Message, WParam, LParam);
}

// ---- Edit fields -------------------------------------------------------------------

void ShowFieldStart(win::HWND Field) {
  // Scrolls the field to its first character and keeps the selection. EM_SCROLLCARET follows the
  // caret, so the caret goes to 0 for it; the last EM_SETSEL restores the saved range and doesn't
  // scroll.
  win::DWORD start = 0, end = 0;
  win::SendMessage(Field, win::EM_GETSEL, reinterpret_cast<win::WPARAM>(&start),
                   reinterpret_cast<win::LPARAM>(&end));
  win::SendMessage(Field, win::EM_SETSEL, 0, 0);
  win::SendMessage(Field, win::EM_SCROLLCARET, 0, 0);
  win::SendMessage(Field, win::EM_SETSEL, start, static_cast<win::LPARAM>(end));
}

Boolean_t FieldChangedByUser(win::HWND Field) {
  // The answer comes from the edit control's modify flag, which typing sets and WM_SETTEXT clears.
  // A window that is gone or isn't an edit field has no such flag, and then the answer is true, as
  // for a changed field.
  if (!win::IsWindow(Field))
    return true;
  // A combo box's text is that of its edit field.
  win::HWND edit = win::GetDlgItem(Field, ComboEditId);
  if (!edit)
    edit = Field;
  if (strcasecmp(win::GetClassName(edit).c_str(), "Edit") != 0)
    return true;
  return win::SendMessage(edit, win::EM_GETMODIFY, 0, 0) != 0;
}

// Keeps ActiveEditWindow on the field that has the focus and asks the dialog for a commit when the
// focus leaves. Everything else about editing stays with the standard control.
win::LRESULT CQZEdit::WindowProc(win::UINT Message, win::WPARAM WParam, win::LPARAM LParam) {
  switch (Message) {
  case win::WM_SETFOCUS:
    ActiveEditWindow = m_hWnd;
    return Default(Message, WParam, LParam);
  case win::WM_KILLFOCUS: {
    // The edit control finishes its own focus handling first. A hidden field posts nothing, and
    // while EditCommitInProgress is set a loss of focus doesn't ask for a further commit.
    win::LRESULT result = Default(Message, WParam, LParam);
    if (win::IsWindowVisible(m_hWnd) && !EditCommitInProgress)
      PostCommit(m_hWnd, GetDlgCtrlID());
    // Windows sends WM_KILLFOCUS to the old field before WM_SETFOCUS to the new one, so this
    // doesn't wipe out the next field's entry.
    ActiveEditWindow = win::HWND();
    return result;
  }
  default:
    return Default(Message, WParam, LParam);
  }
}

// Sits on the edit child inside a combo box but speaks for the combo: ActiveEditWindow and the id
// in the commit request are the owner's, not the child's.
win::LRESULT CQZComboEdit::WindowProc(win::UINT Message, win::WPARAM WParam, win::LPARAM LParam) {
  switch (Message) {
  case win::WM_SETFOCUS:
    ActiveEditWindow = m_owner ? m_owner->m_hWnd : win::HWND();
    return Default(Message, WParam, LParam);
  case win::WM_KILLFOCUS: {
    win::LRESULT result = Default(Message, WParam, LParam);
    if (m_owner && win::IsWindowVisible(m_hWnd))
      PostCommit(m_owner->m_hWnd, m_owner->GetDlgCtrlID());
    ActiveEditWindow = win::HWND();
    return result;
  }
  case win::WM_SETTEXT: {
    const char *text = reinterpret_cast<const char *>(LParam);
    if (!text || !*text)
      return 1; // a combo's own selection changes never blank a typed value
    return Default(Message, WParam, LParam);
  }
  case win::WM_DESTROY:
    // The edit child is going away. Without an owner, a later WM_KILLFOCUS posts no commit.
    m_owner = nullptr;
    return Default(Message, WParam, LParam);
  default:
    return Default(Message, WParam, LParam);
  }
}

CQZCombo::~CQZCombo() {
  // The window is destroyed while m_edit still exists, because the edit child's last messages go
  // through it. WM_NCDESTROY clears m_hWnd, so the base destructor then has nothing left to
  // detach.
  if (m_hWnd && win::IsWindow(m_hWnd))
    win::DestroyWindow(m_hWnd);
}

// Attaches this object to the combo and m_edit to the edit field inside it. A drop-down list
// without an edit field gives false. Until m_owner is set, m_edit's handlers cope with a null
// owner.
Boolean_t CQZCombo::SubclassDlgItem(int Id, win::HWND Parent) {
  if (!CQZWindow::SubclassDlgItem(Id, Parent))
    return false;
  win::HWND edit = win::GetDlgItem(m_hWnd, ComboEditId);
  if (!edit || !m_edit.Subclass(edit))
    return false;
  m_edit.m_owner = this;
  return true;
}

// Adds the texts of the menu's first popup to the combo one by one. The list isn't emptied first,
// so a second call adds them again. Texts over 31 characters are cut, and a menu without a popup
// gives false.
Boolean_t FillComboFromMenuResource(win::HWND Combo, int MenuId) {
  win::HMENU menu = win::LoadMenu(EngineResourceModule(), MenuId);
  if (!menu)
    return false;
  win::HMENU popup = win::GetSubMenu(menu, 0);
  if (!popup) {
    win::DestroyMenu(menu);
    return false;
  }
  int count = win::GetMenuItemCount(popup);
  for (int i = 0; i < count; i++) {
    char text[MaxComboItem + 1] = {};
    win::GetMenuString(popup, static_cast<win::UINT>(i), text, sizeof text, win::MF_BYPOSITION);
    win::SendMessage(Combo, win::CB_ADDSTRING, 0, reinterpret_cast<win::LPARAM>(text));
  }
  // Destroying the menu takes its popup along, so popup needs no call of its own.
  win::DestroyMenu(menu);
  return true;
}

// ---- Multi-line and menu buttons ---------------------------------------------------

namespace {

// LineTo leaves out the end point: a line from (0,0) to (5,0) paints x 0 to 4. Callers therefore
// pass an end one past the last pixel they want.
void SolidLine(win::HDC Dc, int X1, int Y1, int X2, int Y2, win::COLORREF Colour) {
  gdi::HPEN pen = gdi::CreatePen(gdi::PS_SOLID, 1, Colour);
  gdi::HGDIOBJ old = gdi::SelectObject(Dc, pen);
  gdi::MoveToEx(Dc, X1, Y1, nullptr);
  gdi::LineTo(Dc, X2, Y2);
  // The old pen goes back first, as a pen must not be deleted while a DC has it selected.
  gdi::SelectObject(Dc, old);
  gdi::DeleteObject(pen);
}

// A 3D rectangle: top and left in one colour, right and bottom in another.
void Draw3dRect(win::HDC Dc, const win::RECT &R, win::COLORREF TopLeft, win::COLORREF BottomRight) {
  // In a 10 by 10 rectangle at the origin the top line paints x 0 to 8 and the left line y 0 to 8.
  // The corners (9,0) and (0,9) thus fall to the right and bottom lines and take BottomRight.
  SolidLine(Dc, R.left, R.top, R.right - 1, R.top, TopLeft);
  SolidLine(Dc, R.left, R.top, R.left, R.bottom - 1, TopLeft);
  SolidLine(Dc, R.right - 1, R.top, R.right - 1, R.bottom, BottomRight);
  SolidLine(Dc, R.left, R.bottom - 1, R.right, R.bottom - 1, BottomRight);
}

win::RECT Inset(win::RECT R, int By) {
  return {R.left + By, R.top + By, R.right - By, R.bottom - By};
}

// The width of one caption line as the platform's text layout draws it
// ('&' prefixes taken as the standard buttons take them).
int CaptionLineWidth(win::HDC Dc, const std::string &Line) {
  // DT_CALCRECT only measures and widens the rectangle. Its left edge stays 0, so the right edge
  // is the width.
  win::RECT measured{0, 0, 0, 0};
  win::DrawText(Dc, Line.c_str(), static_cast<int>(Line.size()), &measured, win::DT_CALCRECT);
  return measured.right;
}

// The frame and the two bevels around a multi-line button's face.
constexpr int MultilineButtonEdge = 3;

} // namespace

// Cuts the caption to 48 characters, backslashes included, and starts a new line at each
// backslash. The result has at least one line: an empty caption gives one empty line, and a
// backslash at the end adds an empty one.
std::vector<std::string> CQZMultilineButton::CaptionLines(const std::string &Caption) {
  std::string text = Caption.substr(0, MaxCaption);
  std::vector<std::string> lines(1);
  for (char c : text) {
    if (c == '\\')
      lines.emplace_back();
    else
      lines.back() += c;
  }
  return lines;
}

// Paints from back to front, as later steps cover earlier ones: face, frame, bevels, caption, then
// the focus box. Each object selected into the DC is put back before the end, since the caller
// still owns the DC.
void CQZMultilineButton::DrawItem(win::HDC Dc, const ButtonDrawState_s &State) {
  win::RECT r;
  win::GetClientRect(m_hWnd, &r);
  win::COLORREF frame = win::GetSysColor(win::COLOR_WINDOWFRAME);
  win::COLORREF face = win::GetSysColor(win::COLOR_BTNFACE);
  win::COLORREF shadow = win::GetSysColor(win::COLOR_BTNSHADOW);
  win::COLORREF highlight = win::GetSysColor(win::COLOR_BTNHIGHLIGHT);
  win::HBRUSH faceBrush = gdi::CreateSolidBrush(face);
  gdi::FillRect(Dc, &r, faceBrush);
  gdi::DeleteObject(faceBrush);
  // The four frame lines stop one pixel short of the corners, which keep the face colour and make
  // the button look rounded.
  SolidLine(Dc, r.left + 1, r.top, r.right - 1, r.top, frame);
  SolidLine(Dc, r.left + 1, r.bottom - 1, r.right - 1, r.bottom - 1, frame);
  SolidLine(Dc, r.left, r.top + 1, r.left, r.bottom - 1, frame);
  SolidLine(Dc, r.right - 1, r.top + 1, r.right - 1, r.bottom - 1, frame);
  int offset = 0;
  // A pressed button has one shadow line at the top and left in place of the two bevels, and its
  // caption and focus box move one pixel right and down.
  if (State.Selected) {
    win::RECT inner = Inset(r, 1);
    SolidLine(Dc, inner.left, inner.top, inner.right, inner.top, shadow);
    SolidLine(Dc, inner.left, inner.top, inner.left, inner.bottom, shadow);
    offset = 1;
  } else {
    Draw3dRect(Dc, Inset(r, 1), highlight, shadow);
    Draw3dRect(Dc, Inset(r, 2), highlight, shadow);
  }
  std::vector<std::string> lines = CaptionLines(win::GetWindowTextString(m_hWnd));
  gdi::SetTextColor(Dc,
                    win::GetSysColor(State.Disabled ? win::COLOR_GRAYTEXT : win::COLOR_BTNTEXT));
  gdi::SetBkColor(Dc, face);
  gdi::SetBkMode(Dc, gdi::TRANSPARENT);
  win::HFONT font{static_cast<uint32_t>(win::SendMessage(m_hWnd, win::WM_GETFONT, 0, 0))};
  // WM_GETFONT gives 0 for a control that uses the system font. The DC then keeps the font it has,
  // and there is none to restore at the end.
  gdi::HGDIOBJ oldFont = font ? gdi::SelectObject(Dc, font) : gdi::HGDIOBJ();
  gdi::TEXTMETRIC metrics{};
  gdi::GetTextMetrics(Dc, &metrics);
  int height = metrics.tmHeight;
  // Centres the block of lines: in a button 40 high, two lines of 13 start at (40 - 26) / 2 = 7,
  // or at 8 when pressed. A block taller than the button starts above it and is cut by the clip
  // rectangle.
  int top = (r.bottom - height * static_cast<int>(lines.size())) / 2 + offset;
  gdi::IntersectClipRect(Dc, r.left, r.top, r.right, r.bottom);
  // The platform's text layout takes '&' prefixes as the standard buttons do:
  // "&&" shows one '&', a single '&' is dropped.
  int widest = 0;
  for (size_t i = 0; i < lines.size(); i++) {
    const int y = top + static_cast<int>(i) * height;
    widest = std::max(widest, CaptionLineWidth(Dc, lines[i]));
    win::RECT line{r.left + offset, y, r.right + offset, y + height};
    win::DrawText(Dc, lines[i].c_str(), static_cast<int>(lines[i].size()), &line, win::DT_CENTER);
  }
  if (State.Focused) {
    // The width is rounded up to an even number and gets one pixel more on each side. In an
    // unpressed button 75 wide, a widest line of 31 becomes 32, and the box runs from x = 21 - 1 =
    // 20 to 54.
    widest += widest % 2;
    int left = (r.right - widest) / 2 - 1 + offset;
    win::RECT focus{left, top - 1, left + widest + 2,
                    top + height * static_cast<int>(lines.size()) + 1};
    gdi::HPEN pen = gdi::CreatePen(gdi::PS_DOT, 1, win::GetSysColor(win::COLOR_BTNTEXT));
    gdi::HGDIOBJ oldPen = gdi::SelectObject(Dc, pen);
    // With the null brush Rectangle draws only its outline; a filled one would cover the caption.
    gdi::HGDIOBJ oldBrush = gdi::SelectObject(Dc, gdi::GetStockObject(gdi::NULL_BRUSH));
    gdi::Rectangle(Dc, focus.left, focus.top, focus.right, focus.bottom);
    gdi::SelectObject(Dc, oldBrush);
    gdi::SelectObject(Dc, oldPen);
    gdi::DeleteObject(pen);
  }
  if (oldFont)
    gdi::SelectObject(Dc, oldFont);
}

// Reports the room a caption needs and the box it has. It uses the same line split, font and width
// measure as DrawItem, so a change to one must be made in the other. A null Extent or an empty
// caption gives false, and nothing is written.
Boolean_t CQZMultilineButton::MeasureCaption(win::CaptionExtent *Extent) const {
  const std::string caption = win::GetWindowTextString(m_hWnd);
  if (!Extent || caption.empty())
    return false;
  win::RECT r;
  win::GetClientRect(m_hWnd, &r);
  // A memory DC will do, as the text is only measured.
  win::HDC dc = gdi::CreateCompatibleDC(nullptr);
  win::HFONT font{static_cast<uint32_t>(win::SendMessage(m_hWnd, win::WM_GETFONT, 0, 0))};
  gdi::HGDIOBJ oldFont = font ? gdi::SelectObject(dc, font) : gdi::HGDIOBJ();
  gdi::TEXTMETRIC metrics{};
  gdi::GetTextMetrics(dc, &metrics);
  *Extent = win::CaptionExtent();
  Extent->Measured = true;
  Extent->Box = Inset(r, MultilineButtonEdge);
  Extent->Lines = CaptionLines(caption);
  for (const std::string &line : Extent->Lines)
    Extent->Needed.cx = std::max<int>(Extent->Needed.cx, CaptionLineWidth(dc, line));
  Extent->Needed.cy = metrics.tmHeight * static_cast<int>(Extent->Lines.size());
  if (oldFont)
    gdi::SelectObject(dc, oldFont);
  gdi::DeleteDC(dc);
  return true;
}

win::LRESULT CQZMultilineButton::WindowProc(win::UINT Message, win::WPARAM WParam,
                                            win::LPARAM LParam) {
  if (Message == win::WM_MEASURECAPTION)
    return MeasureCaption(reinterpret_cast<win::CaptionExtent *>(LParam));
  // Only painting is replaced. Pressing, clicks and focus stay with the button's old procedure,
  // and the state it keeps is read back here for DrawItem.
  if (Message != win::WM_PAINT)
    return Default(Message, WParam, LParam);
  win::PAINTSTRUCT paint;
  // BeginPaint also marks the window as painted; without it Windows would keep sending WM_PAINT.
  win::HDC dc = win::BeginPaint(m_hWnd, &paint);
  ButtonDrawState_s state;
  state.Selected = (win::SendMessage(m_hWnd, win::BM_GETSTATE, 0, 0) & win::BST_PUSHED) != 0;
  state.Disabled = !win::IsWindowEnabled(m_hWnd);
  state.Focused = win::GetFocus() == m_hWnd;
  DrawItem(dc, state);
  win::EndPaint(m_hWnd, &paint);
  return 0;
}

CQZMenuButton::~CQZMenuButton() {
  if (m_menu)
    win::DestroyMenu(m_menu);
}

// If the menu can't be loaded the result is false, but the button stays attached. TrackMenu then
// finds no popup and does nothing.
Boolean_t CQZMenuButton::SubclassDlgItem(int Id, win::HWND Parent, int MenuId) {
  if (!CQZWindow::SubclassDlgItem(Id, Parent))
    return false;
  m_menu = win::LoadMenu(EngineResourceModule(), MenuId);
  return static_cast<bool>(m_menu);
}

void CQZMenuButton::TrackMenu() {
  win::HMENU popup = m_menu ? win::GetSubMenu(m_menu, 0) : win::HMENU();
  if (!popup)
    return;
  win::RECT r;
  win::GetWindowRect(m_hWnd, &r);
  // The popup is centred below the button, in screen coordinates: edges at 100 and 180 put its
  // middle at 140. The button is the menu's owner, so WM_INITMENUPOPUP and WM_COMMAND come to its
  // WindowProc, which passes them to the dialog.
  win::TrackPopupMenu(popup, win::TPM_CENTERALIGN, (r.left + r.right) / 2, r.bottom, 0, m_hWnd, &r);
}

namespace {

// The keys that open a focused menu button's popup, as they drop a combo
// box's list: Space, Enter, Alt+Down and F4.
bool OpensMenu(win::UINT Message, win::WPARAM Key) {
  constexpr win::WPARAM F4 = win::VK_F1 + 3;
  // A key pressed with Alt comes as WM_SYSKEYDOWN, and only Down counts there, so Alt+F4 keeps its
  // usual meaning.
  if (Message == win::WM_SYSKEYDOWN)
    return Key == win::VK_DOWN;
  return Message == win::WM_KEYDOWN && (Key == win::VK_SPACE || Key == win::VK_RETURN || Key == F4);
}

} // namespace

win::LRESULT CQZMenuButton::WindowProc(win::UINT Message, win::WPARAM WParam, win::LPARAM LParam) {
  switch (Message) {
  case win::WM_LBUTTONDOWN:
  case win::WM_LBUTTONDBLCLK:
    win::SetFocus(m_hWnd);
    // Taking the focus runs the handlers of the control that loses it. If the mouse button has
    // come up by then, no menu opens.
    if (PrimaryButtonDown())
      TrackMenu();
    return 0;
  case win::WM_GETDLGCODE: {
    // Enter opens the popup here rather than pressing the dialog's default
    // button.
    const win::LRESULT code = CQZMultilineButton::WindowProc(Message, WParam, LParam);
    // LParam is null when the question is a general one rather than about a particular message.
    const auto *key = reinterpret_cast<const win::MSG *>(LParam);
    if (key && key->message == win::WM_KEYDOWN && key->wParam == win::VK_RETURN)
      return code | win::DLGC_WANTMESSAGE;
    return code;
  }
  case win::WM_KEYDOWN:
  case win::WM_SYSKEYDOWN:
    if (OpensMenu(Message, WParam)) {
      TrackMenu();
      return 0;
    }
    return CQZMultilineButton::WindowProc(Message, WParam, LParam);
  case win::WM_INITMENUPOPUP:
    // The dialog is told, by the button's id, before the popup appears. SendMessage waits until it
    // has finished.
    if (win::HWND parent = win::GetParent(m_hWnd))
      win::SendMessage(parent, MenuButtonOpenMessage, static_cast<win::WPARAM>(GetDlgCtrlID()), 0);
    return 0;
  case win::WM_COMMAND:
    // The chosen item's command goes on with its parameters unchanged, so the dialog gets it as if
    // it owned the menu itself.
    if (win::HWND parent = win::GetParent(m_hWnd))
      return win::SendMessage(parent, Message, WParam, LParam);
    return 0;
  default:
    return CQZMultilineButton::WindowProc(Message, WParam, LParam);
  }
}

// ---- Bitmap button box -------------------------------------------------------------

namespace {

// The defaults hold for whatever the layout string leaves out.
struct BoxLayout {
  int PerRow = 1;
  int ButtonWidth = 24, ButtonHeight = 22;
  int BitmapWidth = 16, BitmapHeight = 15;
  bool LeftAligned = false;
};

// Takes five numbers or just one: buttons per row, button width and height, bitmap width and
// height. A negative first number asks for left alignment, so "-4,24,22,16,15" gives 4 per row at
// the left edge. Text that doesn't start with a number gives one per row.
BoxLayout ReadBoxLayout(const char *Text) {
  BoxLayout layout;
  int perRow = 0, bw = 0, bh = 0, iw = 0, ih = 0;
  if (std::sscanf(Text, "%d,%d,%d,%d,%d", &perRow, &bw, &bh, &iw, &ih) == 5) {
    layout = {perRow, bw, bh, iw, ih, false};
  } else if (std::sscanf(Text, "%d", &perRow) == 1) {
    layout.PerRow = perRow;
  } else {
    layout.PerRow = 1;
  }
  if (layout.PerRow < 0) {
    layout.LeftAligned = true;
    layout.PerRow = -layout.PerRow;
  }
  // Setup divides by PerRow, so 0 can't be let through.
  if (layout.PerRow == 0)
    layout.PerRow = 1;
  return layout;
}

// The toolbar's size messages take the width in the low word and the height in the high word.
win::LPARAM PackSize(int Width, int Height) {
  return static_cast<win::LPARAM>(
      win::MAKELONG(static_cast<unsigned>(Width), static_cast<unsigned>(Height)));
}

} // namespace

Boolean_t CQZBMButtonBox::Setup(int Id, win::HWND Parent, const int *CommandIds, int32_t Count,
                                Boolean_t Toggle) {
  // The array is kept by pointer and not copied. CommandId, GetPressedButton and the other methods
  // read it later, so it must live as long as the box.
  m_ids = CommandIds;
  m_count = Count;
  m_toggle = Toggle;
  win::HWND placeholder = win::GetDlgItem(Parent, Id);
  if (!placeholder)
    return false;
  // Taken before the bar is laid out, since the finished bar is placed inside this original
  // rectangle.
  win::RECT place = RectInParent(placeholder);
  // A second Setup keeps the attachment it has, because Subclass refuses an object that already
  // holds a window.
  if (!m_hWnd && !Subclass(placeholder))
    return false;
  // Every box is a Tab stop, whatever its template says: the arrows mark a
  // button and Space presses it, as the mouse does.
  win::SetWindowLongPtr(m_hWnd, win::GWL_STYLE,
                        win::GetWindowLongPtr(m_hWnd, win::GWL_STYLE) | win::WS_TABSTOP);
  char text[MaxLayoutString + 1] = {};
  if (win::LoadString(EngineResourceModule(), static_cast<win::UINT>(Id), text, sizeof text) <= 0)
    return false;
  BoxLayout layout = ReadBoxLayout(text);
  // The order matters: a toolbar has to know the structure size before buttons are added, and the
  // bitmap size before the bitmap is.
  win::SendMessage(m_hWnd, win::TB_BUTTONSTRUCTSIZE, sizeof(win::TBBUTTON), 0);
  win::SendMessage(m_hWnd, win::TB_SETBITMAPSIZE, 0,
                   PackSize(layout.BitmapWidth, layout.BitmapHeight));
  win::SendMessage(m_hWnd, win::TB_SETBUTTONSIZE, 0,
                   PackSize(layout.ButtonWidth, layout.ButtonHeight));
  win::TBADDBITMAP bitmap{EngineResourceModule(), static_cast<uintptr_t>(Id)};
  win::SendMessage(m_hWnd, win::TB_ADDBITMAP, static_cast<win::WPARAM>(Count),
                   reinterpret_cast<win::LPARAM>(&bitmap));
  for (int32_t i = 0; i < Count; i++) {
    win::TBBUTTON button;
    button.iBitmap = i;
    button.idCommand = CommandIds[i];
    button.fsState = win::TBSTATE_ENABLED;
    // In a check group the toolbar keeps one button down and releases the others; plain buttons
    // spring back.
    button.fsStyle = Toggle ? win::TBSTYLE_CHECKGROUP : win::TBSTYLE_BUTTON;
    if (!win::SendMessage(m_hWnd, win::TB_ADDBUTTONS, 1, reinterpret_cast<win::LPARAM>(&button)))
      break;
  }
  // The box's bitmap: one picture a button, in button order.
  if (const std::vector<GlyphRows> *pictures = FindBoxPictures(Id))
    for (size_t i = 0; i < pictures->size() && i < static_cast<size_t>(Count); i++)
      win::SendMessage(m_hWnd, win::TB_SETGLYPH, static_cast<win::WPARAM>(CommandIds[i]),
                       reinterpret_cast<win::LPARAM>(&(*pictures)[i]));
  // Rounds up: 7 buttons at 3 per row take (7 + 2) / 3 = 3 rows.
  int rows = (Count + layout.PerRow - 1) / layout.PerRow;
  win::RECT bounds{};
  if (rows == 1) {
    if (layout.PerRow == 1 && Count == 1) {
      // A single button: a second copy gives the bar a layout of its own.
      win::TBBUTTON copy;
      copy.idCommand = CommandIds[0];
      copy.fsState = win::TBSTATE_ENABLED;
      win::SendMessage(m_hWnd, win::TB_ADDBUTTONS, 1, reinterpret_cast<win::LPARAM>(&copy));
      win::SendMessage(m_hWnd, win::TB_SETROWS, win::MAKEWPARAM(2, 1),
                       reinterpret_cast<win::LPARAM>(&bounds));
      // Index 1 is the copy. It is removed before the last TB_SETROWS, so the final size counts
      // the real button alone.
      win::SendMessage(m_hWnd, win::TB_DELETEBUTTON, 1, 0);
    } else {
      win::SendMessage(m_hWnd, win::TB_SETROWS, win::MAKEWPARAM(layout.PerRow, 1),
                       reinterpret_cast<win::LPARAM>(&bounds));
    }
  }
  // Sets the final number of rows and fills bounds with the resulting size, from which the window
  // is sized and placed below.
  win::SendMessage(m_hWnd, win::TB_SETROWS, win::MAKEWPARAM(static_cast<unsigned>(rows), 1),
                   reinterpret_cast<win::LPARAM>(&bounds));
  int width = bounds.right - bounds.left;
  int height = bounds.bottom - bounds.top;
  // Centres the bar on the placeholder: a bar 24 high in a space of 40 starts 8 below its top.
  // Sideways it does the same unless the layout asked for the left edge.
  int top = place.top + (place.bottom - place.top - height) / 2;
  int left = layout.LeftAligned ? place.left : place.left + (place.right - place.left - width) / 2;
  win::MoveWindow(m_hWnd, left, top, width, height, true);
  return true;
}

// Gives 0 for an index outside the box, and also before Setup has supplied the ids.
int CQZBMButtonBox::CommandId(int Index) const {
  return m_ids && Index >= 0 && Index < m_count ? m_ids[Index] : 0;
}

// Point is in the box's client coordinates, and -1 means no button. Right and bottom edges are
// left out, so a point on an edge shared by two buttons belongs to one of them.
int CQZBMButtonBox::HitTest(win::POINT Point) const {
  for (int32_t i = 0; i < m_count; i++) {
    win::RECT r;
    if (win::SendMessage(m_hWnd, win::TB_GETITEMRECT, static_cast<win::WPARAM>(i),
                         reinterpret_cast<win::LPARAM>(&r)) &&
        Point.x >= r.left && Point.x < r.right && Point.y >= r.top && Point.y < r.bottom)
      return i;
  }
  return -1;
}

// The result is an index, not a command id. It is 0 when no button is down as well as when the
// first one is.
int CQZBMButtonBox::GetPressedButton() const {
  for (int32_t i = 0; i < m_count; i++)
    if (win::SendMessage(m_hWnd, win::TB_ISBUTTONPRESSED, static_cast<win::WPARAM>(m_ids[i]), 0) ==
        1)
      return i;
  return 0;
}

// With Exclusive the button at Index goes down and the others come up; an Index outside the box
// then releases them all. Without it the button at Index is released and the rest keep their
// state.
void CQZBMButtonBox::CheckButton(int Index, Boolean_t Exclusive) {
  for (int32_t i = 0; i < m_count; i++) {
    bool press = Exclusive && i == Index;
    if (i == Index || Exclusive)
      win::SendMessage(m_hWnd, win::TB_PRESSBUTTON, static_cast<win::WPARAM>(m_ids[i]),
                       press ? 1 : 0);
  }
}

void CQZBMButtonBox::EnableButton(int Index, Boolean_t Enable) {
  // An index outside the box is ignored, which keeps the read of m_ids within its bounds.
  if (Index >= 0 && Index < m_count)
    win::SendMessage(m_hWnd, win::TB_ENABLEBUTTON, static_cast<win::WPARAM>(m_ids[Index]),
                     Enable ? 1 : 0);
}

// ---- Value scroll bar --------------------------------------------------------------

std::string CQZValueScrollBar::FormatValue(int32_t Position, int32_t Decimals) {
  char text[64];
  if (Decimals <= 0) {
    std::snprintf(text, sizeof text, "%d", Position);
    return text;
  }
  // Position is a whole number of the smallest unit shown: 1234 with 2 decimals has unit 100 and
  // prints 12.34. Zero padding turns 5 into 0.05 rather than 0.5.
  int64_t unit = 1;
  for (int32_t i = 0; i < Decimals && i < 9; i++)
    unit *= 10;
  // Widened before negating, since the lowest int32_t has no positive counterpart. The sign is
  // printed apart because -5 / 100 is 0 and would lose it; -5 with 2 decimals gives -0.05.
  int64_t magnitude = Position < 0 ? -static_cast<int64_t>(Position) : Position;
  std::snprintf(text, sizeof text, Position < 0 ? "-%lld.%0*lld" : "%lld.%0*lld",
                static_cast<long long>(magnitude / unit), static_cast<int>(Decimals),
                static_cast<long long>(magnitude % unit));
  return text;
}

// Looked up by id at each use instead of being stored, so a buddy that is gone gives a null handle
// and its callers skip it.
win::HWND CQZValueScrollBar::Buddy() const {
  return win::GetDlgItem(win::GetParent(m_hWnd), m_buddyId);
}

void CQZValueScrollBar::ShowValue() {
  if (win::HWND buddy = Buddy())
    win::SetWindowText(buddy, FormatValue(m_position, m_decimals).c_str());
}

Boolean_t CQZValueScrollBar::SubclassDlgItem(int Id, win::HWND Parent, int BuddyId) {
  if (!CQZWindow::SubclassDlgItem(Id, Parent))
    return false;
  m_buddyId = BuddyId;
  // Brings the control in line with the members. The range goes in without a redraw, and
  // SetPosition then draws once and fills in the value text.
  SetRange(m_min, m_max, false);
  SetPosition(m_position, true);
  return true;
}

void CQZValueScrollBar::SetRange(int32_t Minimum, int32_t Maximum, Boolean_t Redraw) {
  m_min = Minimum;
  m_max = Maximum;
  // std::clamp requires a low bound not above the high one. With a maximum below the minimum, both
  // bounds are m_min and so is the position.
  m_position = std::clamp(m_position, m_min, std::max(m_min, m_max));
  win::SetScrollRange(m_hWnd, win::SB_CTL, m_min, m_max, false);
  win::SetScrollPos(m_hWnd, win::SB_CTL, m_position, Redraw);
  if (Redraw)
    ShowValue();
}

// Keeps the position within the range and returns the one it replaces. The value text changes only
// with Redraw, so a call without it leaves the old text standing.
int32_t CQZValueScrollBar::SetPosition(int32_t Position, Boolean_t Redraw) {
  int32_t previous = m_position;
  m_position = Position < m_min ? m_min : Position > m_max ? m_max : Position;
  win::SetScrollPos(m_hWnd, win::SB_CTL, m_position, Redraw);
  if (Redraw)
    ShowValue();
  return previous;
}

// Turns a scroll code into a new position; ThumbPosition counts only for the two thumb codes. The
// result is true only for SB_ENDSCROLL, which ends the user's action and leaves the position as it
// is.
Boolean_t CQZValueScrollBar::OnScroll(win::UINT Code, int32_t ThumbPosition) {
  // A step from an end of a range that takes a whole int leaves it.
  int64_t position = m_position;
  switch (Code) {
  case win::SB_LINEUP:
    position -= m_lineStep;
    break;
  case win::SB_LINEDOWN:
    position += m_lineStep;
    break;
  case win::SB_PAGEUP:
    position -= m_pageStep;
    break;
  case win::SB_PAGEDOWN:
    position += m_pageStep;
    break;
  case win::SB_THUMBPOSITION:
  case win::SB_THUMBTRACK:
    position = ThumbPosition;
    break;
  case win::SB_TOP:
    position = m_min;
    break;
  case win::SB_BOTTOM:
    position = m_max;
    break;
  default:
    break;
  }
  // Clamped while still 64 bits wide: 2147483647 plus a step of 1 is 2147483648, which comes back
  // to m_max before the cast.
  SetPosition(static_cast<int32_t>(std::clamp<int64_t>(position, m_min, std::max(m_min, m_max))),
              true);
  return Code == win::SB_ENDSCROLL;
}

win::LRESULT CQZValueScrollBar::WindowProc(win::UINT Message, win::WPARAM WParam,
                                           win::LPARAM LParam) {
  switch (Message) {
  case win::WM_LBUTTONDOWN:
    win::SetFocus(m_hWnd);
    // The standard scroll bar follows the mouse until its button comes up. It is started only if
    // the button is still down after the focus change, or it would wait for a release that has
    // already happened.
    if (PrimaryButtonDown())
      return Default(Message, WParam, LParam);
    return 0;
  case win::WM_ENABLE:
  case win::WM_SHOWWINDOW:
    // WParam is nonzero both for enabled and for shown, so the value text disappears when the bar
    // is disabled as well as when it is hidden.
    if (win::HWND buddy = Buddy())
      win::ShowWindow(buddy, WParam ? win::SW_SHOW : win::SW_HIDE);
    return Default(Message, WParam, LParam);
  default:
    return Default(Message, WParam, LParam);
  }
}

// ---- Draw area ---------------------------------------------------------------------

CQZDrawArea::CQZDrawArea(DrawAreaMouseCallback_pf Callback, DrawAreaKeyCallback_pf Keys)
    : m_callback(Callback), m_keys(Keys),
      m_mouse([this](int32_t X, int32_t Y, int32_t Button, int32_t Event, Boolean_t Shift,
                     Boolean_t,
                     Boolean_t Ctrl) { m_callback(X, Y, Button, Event, Shift, false, Ctrl); },
              true) {}

// Size and paint go through the class procedure; only the mouse and the
// keys are the object's.
win::LRESULT CQZDrawArea::WindowProc(win::UINT Message, win::WPARAM WParam, win::LPARAM LParam) {
  // Without a key callback these messages take the usual way, and the dialog keeps the arrow keys
  // for itself.
  if (m_keys) {
    switch (Message) {
    case win::WM_GETDLGCODE:
      // Claims the arrows, which a dialog would otherwise use to move between controls. Tab isn't
      // claimed and still moves the focus.
      return win::DLGC_WANTARROWS;
    case win::WM_KEYDOWN:
      // A key the callback doesn't take goes on to the class procedure.
      if (m_keys(static_cast<uint32_t>(WParam), win::GetKeyState(int(win::VK_SHIFT)) < 0,
                 win::GetKeyState(int(win::VK_CONTROL)) < 0))
        return 0;
      break;
    case win::WM_SETFOCUS:
    case win::WM_KILLFOCUS:
      // Repaints on gaining and losing the focus, without erasing first; the message itself still
      // goes on below.
      win::InvalidateRect(m_hWnd, nullptr, false);
      break;
    default:
      break;
    }
  }
  const Boolean_t mouse = Message != win::WM_KEYDOWN && Message != win::WM_CHAR;
  // The callback is tested first because the function given to m_mouse in the constructor calls it
  // without a test of its own.
  if (m_callback && mouse && m_mouse.Handle(m_hWnd, Message, WParam, LParam))
    return 0;
  return Default(Message, WParam, LParam);
}

// ---- Spinner -----------------------------------------------------------------------

Boolean_t RegisterSpinnerWindowClass() {
  // The class has only the default procedure; painting and mouse handling begin once a CQZSpinner
  // is attached. The two redraw styles repaint the whole window when its size changes.
  win::WNDCLASS spinner{};
  spinner.style = win::CS_HREDRAW | win::CS_VREDRAW;
  spinner.lpfnWndProc = win::DefWindowProc;
  spinner.hCursor = win::LoadCursor(win::HINSTANCE(), win::IDC_ARROW);
  spinner.lpszClassName = "CQZSpinner";
  return RegisterEngineWindowClass(spinner);
}

namespace {

// The fields that spinners step, with the procedure each had before: Up and
// Down typed in one step its spinner.
struct SpinnerBuddy_s {
  win::WNDPROC OldProc = nullptr;
  CQZSpinner *Spinner = nullptr;
};

std::map<uint32_t, SpinnerBuddy_s> &SpinnerBuddies() {
  static std::map<uint32_t, SpinnerBuddy_s> buddies;
  return buddies;
}

win::LRESULT SpinnerBuddyProc(win::HWND Window, win::UINT Message, win::WPARAM WParam,
                              win::LPARAM LParam) {
  auto at = SpinnerBuddies().find(Window.Id);
  if (at == SpinnerBuddies().end())
    return win::DefWindowProc(Window, Message, WParam, LParam);
  // A copy, not a reference: WM_NCDESTROY erases the entry below, and OldProc is needed after
  // that.
  const SpinnerBuddy_s buddy = at->second;
  if (Message == win::WM_KEYDOWN && (WParam == win::VK_UP || WParam == win::VK_DOWN) &&
      buddy.Spinner) {
    // The key stops here, so the field doesn't move its caret as well.
    buddy.Spinner->StepByKey(WParam == win::VK_UP);
    return 0;
  }
  if (Message == win::WM_NCDESTROY) {
    win::SetWindowLongPtr(Window, win::GWLP_WNDPROC, reinterpret_cast<intptr_t>(buddy.OldProc));
    SpinnerBuddies().erase(Window.Id);
  }
  return win::CallWindowProc(buddy.OldProc, Window, Message, WParam, LParam);
}

// Spinner's field passes Up and Down to it.
void AttachSpinnerBuddy(win::HWND Field, CQZSpinner *Spinner) {
  auto at = SpinnerBuddies().find(Field.Id);
  // A field that is already hooked only changes its spinner. Hooking it again would save
  // SpinnerBuddyProc as its own OldProc, and each message would then call itself without end.
  if (at != SpinnerBuddies().end()) {
    at->second.Spinner = Spinner;
    return;
  }
  const auto old = reinterpret_cast<win::WNDPROC>(win::GetWindowLongPtr(Field, win::GWLP_WNDPROC));
  if (!old)
    return;
  SpinnerBuddies()[Field.Id] = {old, Spinner};
  win::SetWindowLongPtr(Field, win::GWLP_WNDPROC, reinterpret_cast<intptr_t>(&SpinnerBuddyProc));
}

} // namespace

CQZSpinner::~CQZSpinner() {
  // The window can outlive the object, so its timer is stopped while the handle is still known;
  // the base destructor clears it.
  if (m_timer && win::IsWindow(m_hWnd))
    win::KillTimer(m_hWnd, SpinnerTimer);
  // The field keeps passing its messages on, but to no spinner.
  for (auto &[field, buddy] : SpinnerBuddies())
    if (buddy.Spinner == this)
      buddy.Spinner = nullptr;
}

Boolean_t CQZSpinner::SubclassDlgItem(int Id, win::HWND Parent, int BuddyId) {
  if (!CQZWindow::SubclassDlgItem(Id, Parent))
    return false;
  m_buddyId = BuddyId;
  if (win::HWND buddy = win::GetDlgItem(Parent, BuddyId)) {
    AttachSpinnerBuddy(buddy, this);
    win::RECT b = RectInParent(buddy);
    int height = b.bottom - b.top;
    // Places the spinner one pixel to the right of its field, equally high and two thirds as wide:
    // a field 21 high gives a spinner 14 wide.
    win::MoveWindow(m_hWnd, b.right + 1, b.top, height * 2 / 3, height, true);
  }
  return true;
}

// Returns 1 for the upper half, -1 for the lower and 0 outside the window. With a height of 21 the
// split is at (21 - 1) / 2 = 10, so y 9 is up and y 10 is down.
int CQZSpinner::HalfAt(win::POINT Point) const {
  win::RECT r;
  win::GetClientRect(m_hWnd, &r);
  if (Point.x < 0 || Point.y < 0 || Point.x >= r.right || Point.y >= r.bottom)
    return 0;
  return Point.y < (r.bottom - 1) / 2 ? 1 : -1;
}

// Inverting a second time restores the pixels. Callers must therefore keep m_pressed equal to the
// half shown inverted, or a highlight stays behind.
void CQZSpinner::InvertHalf(int Half) {
  if (Half == 0)
    return;
  win::RECT r;
  win::GetClientRect(m_hWnd, &r);
  win::RECT half = Half > 0 ? win::RECT{1, 0, r.right - 1, (r.bottom - 1) / 2}
                            : win::RECT{1, r.bottom / 2, r.right - 1, r.bottom - 1};
  win::HDC dc = win::GetDC(m_hWnd);
  gdi::InvertRect(dc, &half);
  win::ReleaseDC(m_hWnd, dc);
}

// The spinner holds no value; the dialog does the stepping. The message is sent, so the dialog has
// finished before the next line of the caller runs.
void CQZSpinner::Step(int Half) {
  if (Half == 0)
    return;
  if (win::HWND parent = win::GetParent(m_hWnd))
    win::SendMessage(parent, Half > 0 ? SpinnerUpMessage : SpinnerDownMessage,
                     static_cast<win::WPARAM>(GetDlgCtrlID()), 0);
}

// Can be called with nothing pressed, since InvertHalf ignores 0. The highlight is removed before
// m_pressed forgets which half had it, and the capture is released only if the spinner still holds
// it.
void CQZSpinner::Stop() {
  if (m_timer)
    win::KillTimer(m_hWnd, SpinnerTimer);
  m_timer = 0;
  m_interval = 0;
  InvertHalf(m_pressed);
  m_pressed = 0;
  if (win::GetCapture() == m_hWnd)
    win::ReleaseCapture();
}

void CQZSpinner::Paint() {
  win::PAINTSTRUCT paint;
  win::HDC dc = win::BeginPaint(m_hWnd, &paint);
  win::RECT r;
  win::GetClientRect(m_hWnd, &r);
  gdi::HGDIOBJ oldPen = gdi::SelectObject(dc, gdi::GetStockObject(gdi::BLACK_PEN));
  gdi::HGDIOBJ oldBrush = gdi::SelectObject(dc, gdi::GetStockObject(gdi::WHITE_BRUSH));
  gdi::Rectangle(dc, 0, 0, r.right, r.bottom);
  gdi::SelectObject(dc, gdi::GetStockObject(gdi::BLACK_BRUSH));
  int divider = (r.bottom + 1) / 2;
  gdi::MoveToEx(dc, 0, divider, nullptr);
  gdi::LineTo(dc, r.right, divider);
  int mid = r.right / 2;
  // Half the width of an arrow, at least 1 so a narrow spinner still has triangles. At a width of
  // 14, mid is 7 and reach 5, so the arrows span x 2 to 12.
  int reach = std::max(1, r.right / 2 - 2);
  win::POINT up[3] = {{mid, 2}, {mid - reach, divider - 2}, {mid + reach, divider - 2}};
  win::POINT down[3] = {
      {mid - reach, divider + 2}, {mid + reach, divider + 2}, {mid, r.bottom - 2}};
  gdi::Polygon(dc, up, 3);
  gdi::Polygon(dc, down, 3);
  gdi::SelectObject(dc, oldBrush);
  gdi::SelectObject(dc, oldPen);
  win::EndPaint(m_hWnd, &paint);
  // The fresh picture has no highlight, so a half that is pressed is inverted again.
  InvertHalf(m_pressed);
}

win::LRESULT CQZSpinner::WindowProc(win::UINT Message, win::WPARAM WParam, win::LPARAM LParam) {
  switch (Message) {
  case win::WM_PAINT:
    Paint();
    return 0;
  case win::WM_LBUTTONDOWN: {
    win::SetFocus(m_hWnd);
    // The focus goes on to the field, so that Up and Down reach the spinner through
    // SpinnerBuddyProc. When there is no field, the spinner keeps it.
    if (win::HWND buddy = win::GetDlgItem(win::GetParent(m_hWnd), m_buddyId))
      win::SetFocus(buddy);
    if (!PrimaryButtonDown())
      return 0;
    // With the capture, moves and the release arrive even when the mouse has left the small
    // window.
    win::SetCapture(m_hWnd);
    m_cursor = PointOf(LParam);
    win::RECT r;
    win::GetClientRect(m_hWnd, &r);
    m_pressed = m_cursor.y < (r.bottom - 1) / 2 ? 1 : -1;
    InvertHalf(m_pressed);
    // The first step comes at once, so a short click counts; repeats wait for the timer.
    Step(m_pressed);
    win::SetTimer(m_hWnd, SpinnerTimer, FirstInterval, nullptr);
    m_timer = 1; // running
    m_interval = FirstInterval;
    return 0;
  }
  case win::WM_MOUSEMOVE:
    m_cursor = PointOf(LParam); // the capture brings moves from anywhere
    return 0;
  case win::WM_TIMER: {
    // Ends the repeat when the button came up without a WM_LBUTTONUP reaching this window.
    if (!PrimaryButtonDown()) {
      Stop();
      return 0;
    }
    // Dragging to the other half reverses the direction. Outside the window half is 0: the
    // highlight goes off and Step does nothing, but the timer runs on, so stepping resumes when
    // the mouse returns.
    int half = HalfAt(m_cursor);
    if (half != m_pressed) {
      InvertHalf(m_pressed);
      InvertHalf(half);
      m_pressed = half;
    }
    Step(half);
    if (m_interval == FirstInterval) {
      // Setting a timer with the same id replaces the running one, so the long first wait gives
      // way to the short interval.
      win::SetTimer(m_hWnd, SpinnerTimer, RepeatInterval, nullptr);
      m_interval = RepeatInterval;
    }
    return 0;
  }
  case win::WM_LBUTTONUP:
    Stop();
    return 0;
  default:
    return Default(Message, WParam, LParam);
  }
}
