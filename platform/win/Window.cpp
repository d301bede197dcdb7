// Window classes and windows in a tree: creation and destruction with their
// messages, relations, texts, styles, visibility, enabling, geometry, the
// synchronous send, DefWindowProc, focus, activation and capture.
#include "platform/win/Cursor.h"
#include "platform/win/WinInternal.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <utility>

namespace win {

namespace {

struct NoCaseLess {
  bool operator()(const std::string &A, const std::string &B) const {
    return std::lexicographical_compare(A.begin(), A.end(), B.begin(), B.end(), [](char X, char Y) {
      auto Lower = [](char C) { return (C >= 'A' && C <= 'Z') ? char(C - 'A' + 'a') : C; };
      return Lower(X) < Lower(Y);
    });
  }
};

std::map<std::string, std::shared_ptr<WindowClassInfo>, NoCaseLess> &Classes() {
  static std::map<std::string, std::shared_ptr<WindowClassInfo>, NoCaseLess> Table;
  return Table;
}

HWND g_focus;
HWND g_active;
HWND g_capture;
// The owner of an active window that went while the owner was disabled
// (a window in front locked the others): it becomes active when it is
// enabled again, unless another window has become active meanwhile.
HWND g_ownerToActivate;
// The popup each owner had active last, by the owner's id.
std::map<uint32_t, HWND> g_lastActivePopup;
// The top-level windows in the order they were last activated, the latest
// last: an active window without an owner that goes hands the activation
// back to the window that had it before.
std::vector<HWND> g_activationOrder;
// The window SetFocus is giving the focus to while it activates that
// window's top-level window: the activation puts the focus straight there,
// not first on the child the top-level window had before.
HWND g_focusWanted;

// The top-level windows in creation order (children are in their parents).
std::vector<HWND> &TopLevels() {
  static std::vector<HWND> List;
  return List;
}

void RemoveFrom(std::vector<HWND> &List, HWND Handle) {
  List.erase(std::remove(List.begin(), List.end(), Handle), List.end());
}

// Through parents only, not owners.
bool IsAncestorOrSelf(HWND Ancestor, HWND Handle) {
  for (Window *W = FindWindow(Handle); W;
       W = (W->Style & WS_CHILD) ? FindWindow(W->Parent) : nullptr)
    if (W->Self == Ancestor)
      return true;
  return false;
}

} // namespace

gdi::HandleTable<Window> &Windows() {
  static gdi::HandleTable<Window> Table(static_cast<gdi::HandleKind>(WindowHandleKind));
  return Table;
}

std::shared_ptr<WindowClassInfo> FindClass(const std::string &Name) {
  RegisterBuiltinClasses();
  auto Found = Classes().find(Name);
  return Found == Classes().end() ? nullptr : Found->second;
}

bool RegisterClass(const WNDCLASS *Class) {
  if (!Class || !Class->lpszClassName || !*Class->lpszClassName || !Class->lpfnWndProc)
    return false;
  RegisterBuiltinClasses();
  if (Classes().count(Class->lpszClassName))
    return false;
  auto Info = std::make_shared<WindowClassInfo>();
  Info->Name = Class->lpszClassName;
  Info->Proc = Class->lpfnWndProc;
  Info->Style = Class->style;
  Info->Background = Class->hbrBackground;
  Info->Cursor = Class->hCursor;
  Info->ExtraSlots = (std::max(Class->cbWndExtra, 0) + 7) / 8;
  Info->Instance = Class->hInstance;
  Classes()[Info->Name] = std::move(Info);
  return true;
}

bool UnregisterClass(const char *ClassName, HINSTANCE) {
  if (!ClassName)
    return false;
  return Classes().erase(ClassName) > 0;
}

// ---- Geometry helpers --------------------------------------------------------

int Width(const RECT &R) {
  return R.right - R.left;
}
int Height(const RECT &R) {
  return R.bottom - R.top;
}
bool IsEmpty(const RECT &R) {
  return R.right <= R.left || R.bottom <= R.top;
}
RECT Intersect(const RECT &A, const RECT &B) {
  RECT R{std::max(A.left, B.left), std::max(A.top, B.top), std::min(A.right, B.right),
         std::min(A.bottom, B.bottom)};
  return IsEmpty(R) ? RECT{} : R;
}
RECT Union(const RECT &A, const RECT &B) {
  if (IsEmpty(A))
    return B;
  if (IsEmpty(B))
    return A;
  return {std::min(A.left, B.left), std::min(A.top, B.top), std::max(A.right, B.right),
          std::max(A.bottom, B.bottom)};
}

int MenuBarHeight(const Window &W) {
  if ((W.Style & WS_CHILD) || !W.Menu || !IsMenu(W.Menu))
    return 0;
  return GetSystemMetrics(SM_CYMENU);
}

POINT SurfaceOrigin(const Window &W) {
  POINT P;
  const Window *C = &W;
  for (; C && (C->Style & WS_CHILD); C = FindWindow(C->Parent)) {
    P.x += C->Rect.left;
    P.y += C->Rect.top;
  }
  if (C)
    P.y += MenuBarHeight(*C);
  return P;
}

SIZE ClientSize(const Window &W) {
  int Cx = Width(W.Rect), Cy = Height(W.Rect) - MenuBarHeight(W);
  if (W.Style & WS_VSCROLL)
    Cx -= GetSystemMetrics(SM_CXVSCROLL);
  if (W.Style & WS_HSCROLL)
    Cy -= GetSystemMetrics(SM_CYHSCROLL);
  return {std::max(Cx, 0), std::max(Cy, 0)};
}

namespace {

RECT VisibleArea(const Window &W, bool Whole) {
  SIZE Own = ClientSize(W);
  int Bar = MenuBarHeight(W);
  RECT Visible =
      Whole ? RECT{0, -Bar, Width(W.Rect), Height(W.Rect) - Bar} : RECT{0, 0, Own.cx, Own.cy};
  // Walk up, cutting by each ancestor's client area in this window's pixels.
  int Dx = 0, Dy = 0;
  for (const Window *C = &W; C->Style & WS_CHILD;) {
    Dx += C->Rect.left;
    Dy += C->Rect.top;
    const Window *P = FindWindow(C->Parent);
    if (!P)
      break;
    if (!(C->Style & WS_VISIBLE))
      return {};
    SIZE Client = ClientSize(*P);
    RECT ParentArea{-Dx, -Dy, Client.cx - Dx, Client.cy - Dy};
    Visible = Intersect(Visible, ParentArea);
    C = P;
  }
  return Visible;
}

} // namespace

RECT VisibleClientRect(const Window &W) {
  return VisibleArea(W, false);
}

RECT VisibleWindowRect(const Window &W) {
  return VisibleArea(W, true);
}

// ---- Creation and destruction ----------------------------------------------

HWND CreateWindowEx(DWORD ExStyle, const char *ClassName, const char *WindowName, DWORD Style,
                    int X, int Y, int Cx, int Cy, HWND Parent, uintptr_t MenuOrId,
                    HINSTANCE Instance, void *Param) {
  auto Class = ClassName ? FindClass(ClassName) : nullptr;
  if (!Class)
    return nullptr;
  if ((Style & WS_CHILD) && !FindWindow(Parent))
    return nullptr;
  if (X == CW_USEDEFAULT) {
    X = 0;
    Y = 0;
  }
  if (Cx == CW_USEDEFAULT) {
    Cx = 640;
    Cy = 480;
  }
  Cx = std::clamp(Cx, 0, gdi::Surface::MaxSide);
  Cy = std::clamp(Cy, 0, gdi::Surface::MaxSide);
  auto W = std::make_shared<Window>();
  W->Class = Class;
  W->Proc = Class->Proc;
  W->Style = Style & ~WS_VISIBLE;
  W->ExStyle = ExStyle;
  W->Instance = Instance;
  W->Text = WindowName ? WindowName : "";
  W->Rect = {X, Y, X + Cx, Y + Cy};
  W->Extra.assign(Class->ExtraSlots, 0);
  if (Style & WS_CHILD) {
    W->Parent = Parent;
    W->CtrlId = static_cast<int>(MenuOrId);
  } else {
    // A top-level window's "parent" argument is its owner.
    W->Owner = FindWindow(Parent) ? GetAncestorTopLevel(Parent) : HWND();
    if (!gdi::Surface::SizeAllowed(Cx, Cy))
      return nullptr;
    W->Pixels = std::make_shared<gdi::Surface>(Cx, Cy, GetSysColor(COLOR_WINDOW));
  }
  HWND Handle(Windows().Add(W));
  if (!Handle)
    return nullptr;
  W->Self = Handle;
  if (Style & WS_CHILD)
    FindWindow(Parent)->Children.push_back(Handle);
  else
    TopLevels().push_back(Handle);

  CREATESTRUCT Create;
  Create.lpCreateParams = Param;
  Create.hInstance = Instance;
  Create.hMenu = MenuOrId;
  Create.hwndParent = Parent;
  Create.x = X;
  Create.y = Y;
  Create.cx = Cx;
  Create.cy = Cy;
  Create.style = static_cast<LONG>(Style);
  Create.lpszName = WindowName;
  Create.lpszClass = ClassName;
  Create.dwExStyle = ExStyle;
  LPARAM CreateParam = reinterpret_cast<LPARAM>(&Create);
  if (!SendMessage(Handle, WM_NCCREATE, 0, CreateParam) ||
      SendMessage(Handle, WM_CREATE, 0, CreateParam) == -1) {
    DestroyWindow(Handle);
    return nullptr;
  }
  if (!IsWindow(Handle))
    return nullptr;
  if (Style & WS_VISIBLE)
    ShowWindow(Handle, SW_SHOW);
  return Handle;
}

namespace {

void SendDestroy(HWND Handle) {
  SendMessage(Handle, WM_DESTROY, 0, 0);
  Window *W = FindWindow(Handle);
  if (!W)
    return;
  std::vector<HWND> Children = W->Children;
  for (HWND Child : Children) {
    if (Window *C = FindWindow(Child))
      C->Destroying = true;
    SendDestroy(Child);
  }
}

void SendNcDestroyAndFree(HWND Handle) {
  Window *W = FindWindow(Handle);
  if (!W)
    return;
  std::vector<HWND> Children = W->Children;
  for (HWND Child : Children)
    SendNcDestroyAndFree(Child);
  SendMessage(Handle, WM_NCDESTROY, 0, 0);
  RemoveWindowFromQueue(Handle);
  KillWindowTimers(Handle);
  if (Window *Still = FindWindow(Handle)) {
    if (Window *P = FindWindow(Still->Parent))
      RemoveFrom(P->Children, Handle);
    RemoveFrom(TopLevels(), Handle);
    // The state may hold resources whose release calls back into us.
    auto Keep = Windows().Share(Handle.Id);
    Windows().Remove(Handle.Id);
    Keep->State.reset();
    // A window's menu goes with it.
    if (Keep->Menu)
      DestroyMenu(Keep->Menu);
  }
}

} // namespace

bool DestroyWindow(HWND Handle) {
  Window *W = FindWindow(Handle);
  if (!W || W->Destroying)
    return false;
  W->Destroying = true;
  // Owned windows go first.
  std::vector<HWND> Owned;
  for (HWND Top : TopLevels())
    if (Window *T = FindWindow(Top); T && T->Owner == Handle)
      Owned.push_back(Top);
  for (HWND O : Owned)
    DestroyWindow(O);
  if ((W->Style & WS_CHILD) && (W->Style & WS_VISIBLE)) {
    HWND Parent = W->Parent;
    RECT Area = W->Rect;
    InvalidateRect(Parent, &Area, true);
  }
  ForgetFocusAndCapture(Handle);
  SendDestroy(Handle);
  SendNcDestroyAndFree(Handle);
  return true;
}

namespace {

bool IsGoing(HWND Handle) {
  const Window *W = FindWindow(Handle);
  return !W || W->Destroying;
}

// The window that becomes active when the active top-level window Handle
// hides or goes: its owner, else the shown window that was active before
// it. NULL when none can be; *Later then names a disabled owner that
// becomes active when it is enabled again.
HWND NextActiveAfter(HWND Handle, HWND *Later) {
  *Later = nullptr;
  const Window *W = FindWindow(Handle);
  if (!W)
    return nullptr;
  if (W->Owner && !IsGoing(W->Owner)) {
    if (IsWindowEnabled(W->Owner))
      return W->Owner;
    *Later = W->Owner;
    return nullptr;
  }
  for (auto It = g_activationOrder.rbegin(); It != g_activationOrder.rend(); ++It)
    if (*It != Handle && !IsGoing(*It) && IsWindowVisible(*It) && IsWindowEnabled(*It))
      return *It;
  return nullptr;
}

// The active top-level window Handle goes or hides: the next window
// becomes active and takes the keyboard (see NextActiveAfter), at once or,
// while its owner is disabled, when the owner is enabled again. A window
// that hides is told (WA_INACTIVE, its control WM_KILLFOCUS); one that
// goes (Going) gets no messages, its focus already dropped.
void PassActivationOn(HWND Handle, bool Going) {
  HWND Later;
  const HWND Next = NextActiveAfter(Handle, &Later);
  if (Going)
    g_active = nullptr;
  SetActiveWindow(Next);
  if (Later && !GetActiveWindow())
    g_ownerToActivate = Later;
}

} // namespace

// Called before a window goes: the focus and capture leave it and its
// children, without messages to the window that goes.
void ForgetFocusAndCapture(HWND Handle) {
  if (g_capture && IsAncestorOrSelf(Handle, g_capture))
    ReleaseCapture();
  if (g_focus && IsAncestorOrSelf(Handle, g_focus)) {
    Window *W = FindWindow(Handle);
    HWND Parent = W && (W->Style & WS_CHILD) ? W->Parent : HWND();
    g_focus = nullptr;
    if (Parent && IsWindowEnabled(Parent))
      SetFocus(Parent);
  }
  if (g_active && IsAncestorOrSelf(Handle, g_active))
    PassActivationOn(g_active, true);
  RemoveFrom(g_activationOrder, Handle);
}

bool IsWindow(HWND Handle) {
  return FindWindow(Handle) != nullptr;
}

bool IsChild(HWND Parent, HWND Handle) {
  return Handle != Parent && FindWindow(Parent) && IsAncestorOrSelf(Parent, Handle);
}

// ---- Relations ---------------------------------------------------------------

HWND SetParent(HWND Child, HWND NewParent) {
  Window *W = FindWindow(Child);
  Window *P = FindWindow(NewParent);
  if (!W || !P || !(W->Style & WS_CHILD) || IsAncestorOrSelf(Child, NewParent))
    return nullptr;
  const HWND Old = W->Parent;
  if (Window *O = FindWindow(Old)) {
    InvalidateRect(Old, nullptr, true);
    RemoveFrom(O->Children, Child);
  }
  W->Parent = NewParent;
  P->Children.push_back(Child);
  InvalidateRect(Child, nullptr, true);
  return Old;
}

HWND GetParent(HWND Handle) {
  Window *W = FindWindow(Handle);
  if (!W)
    return nullptr;
  return (W->Style & WS_CHILD) ? W->Parent : W->Owner;
}

HWND GetAncestorTopLevel(HWND Handle) {
  Window *W = FindWindow(Handle);
  while (W && (W->Style & WS_CHILD)) {
    Window *P = FindWindow(W->Parent);
    if (!P)
      break;
    W = P;
  }
  return W ? W->Self : HWND();
}

HWND GetWindow(HWND Handle, UINT Relation) {
  Window *W = FindWindow(Handle);
  if (!W)
    return nullptr;
  if (Relation == GW_CHILD)
    return W->Children.empty() ? HWND() : W->Children.front();
  if (Relation == GW_OWNER)
    return (W->Style & WS_CHILD) ? HWND() : W->Owner;
  Window *P = (W->Style & WS_CHILD) ? FindWindow(W->Parent) : nullptr;
  const std::vector<HWND> &Siblings = P ? P->Children : TopLevels();
  auto At = std::find(Siblings.begin(), Siblings.end(), Handle);
  if (At == Siblings.end())
    return nullptr;
  switch (Relation) {
  case GW_HWNDFIRST:
    return Siblings.front();
  case GW_HWNDLAST:
    return Siblings.back();
  case GW_HWNDNEXT:
    return At + 1 == Siblings.end() ? HWND() : *(At + 1);
  case GW_HWNDPREV:
    return At == Siblings.begin() ? HWND() : *(At - 1);
  default:
    return nullptr;
  }
}

HWND GetDlgItem(HWND Dialog, int Id) {
  Window *W = FindWindow(Dialog);
  if (!W)
    return nullptr;
  for (HWND Child : W->Children)
    if (Window *C = FindWindow(Child); C && C->CtrlId == Id)
      return Child;
  return nullptr;
}

int GetDlgCtrlID(HWND Handle) {
  Window *W = FindWindow(Handle);
  return W && (W->Style & WS_CHILD) ? W->CtrlId : 0;
}

std::string GetClassName(HWND Handle) {
  Window *W = FindWindow(Handle);
  return W ? W->Class->Name : std::string();
}

// ---- Text --------------------------------------------------------------------

bool SetWindowText(HWND Handle, const char *Text) {
  if (!IsWindow(Handle))
    return false;
  return SendMessage(Handle, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(Text ? Text : "")) != 0;
}

int GetWindowText(HWND Handle, char *Buffer, int MaxCount) {
  if (!IsWindow(Handle) || !Buffer || MaxCount <= 0)
    return 0;
  return static_cast<int>(SendMessage(Handle, WM_GETTEXT, static_cast<WPARAM>(MaxCount),
                                      reinterpret_cast<LPARAM>(Buffer)));
}

int GetWindowTextLength(HWND Handle) {
  if (!IsWindow(Handle))
    return 0;
  return static_cast<int>(SendMessage(Handle, WM_GETTEXTLENGTH, 0, 0));
}

std::string GetWindowTextString(HWND Handle) {
  int Length = GetWindowTextLength(Handle);
  std::string Text(static_cast<size_t>(Length) + 1, '\0');
  int Got = GetWindowText(Handle, Text.data(), Length + 1);
  Text.resize(static_cast<size_t>(std::max(Got, 0)));
  return Text;
}

// ---- Visibility and enabling ---------------------------------------------------

bool ShowWindow(HWND Handle, int Command) {
  Window *W = FindWindow(Handle);
  if (!W)
    return false;
  bool WasVisible = (W->Style & WS_VISIBLE) != 0;
  bool Show = Command != SW_HIDE;
  if (Show == WasVisible)
    return WasVisible;
  SendMessage(Handle, WM_SHOWWINDOW, Show, 0);
  W = FindWindow(Handle);
  if (!W)
    return WasVisible;
  if (Show) {
    W->Style |= WS_VISIBLE;
    InvalidateRect(Handle, nullptr, true);
    const bool TopLevel = !(W->Style & WS_CHILD);
    if (TopLevel && Command != SW_SHOWNA && Command != SW_SHOWNOACTIVATE && IsWindowEnabled(Handle))
      SetActiveWindow(Handle);
    if (TopLevel && IsDialogWindow(Handle))
      SettleDialogFocus(Handle);
  } else {
    if (g_focus && IsAncestorOrSelf(Handle, g_focus) && (W->Style & WS_CHILD)) {
      HWND Parent = W->Parent;
      SetFocus(Parent);
    }
    W = FindWindow(Handle);
    if (!W)
      return WasVisible;
    W->Style &= ~WS_VISIBLE;
    if (W->Style & WS_CHILD) {
      RECT Area = W->Rect;
      InvalidateRect(W->Parent, &Area, true);
    } else if (g_active == Handle) {
      PassActivationOn(Handle, false);
    }
    // A hidden window keeps no keyboard, wherever the activation went.
    if (g_focus && IsAncestorOrSelf(Handle, g_focus))
      SetFocus(nullptr);
  }
  return WasVisible;
}

bool IsWindowVisible(HWND Handle) {
  for (Window *W = FindWindow(Handle); W;
       W = (W->Style & WS_CHILD) ? FindWindow(W->Parent) : nullptr)
    if (!(W->Style & WS_VISIBLE))
      return false;
  return IsWindow(Handle);
}

bool EnableWindow(HWND Handle, bool Enable) {
  Window *W = FindWindow(Handle);
  if (!W)
    return false;
  bool WasDisabled = (W->Style & WS_DISABLED) != 0;
  if (WasDisabled == !Enable)
    return WasDisabled;
  if (Enable) {
    W->Style &= ~WS_DISABLED;
  } else {
    W->Style |= WS_DISABLED;
    if (g_focus && IsAncestorOrSelf(Handle, g_focus))
      SetFocus(nullptr);
    if (g_capture && IsAncestorOrSelf(Handle, g_capture))
      ReleaseCapture();
  }
  SendMessage(Handle, WM_ENABLE, Enable, 0);
  // A control shows whether it is enabled (grey text, a grey frame): it is
  // painted again. A top-level window looks the same either way, only its
  // own scroll bars turn grey; painting it again whole (every control in
  // it, a large work area) would cost each modal box and dialog that
  // disables its owner a full repaint for nothing.
  W = FindWindow(Handle);
  if (W && (W->Style & WS_CHILD))
    InvalidateRect(Handle, nullptr, true);
  else if (W && (W->Style & (WS_HSCROLL | WS_VSCROLL)))
    PaintWindowBars(Handle);
  if (Enable && Handle == g_ownerToActivate && IsWindowEnabled(Handle)) {
    g_ownerToActivate = nullptr;
    if (!g_active && IsWindowVisible(Handle))
      SetActiveWindow(Handle);
  }
  return WasDisabled;
}

bool IsWindowEnabled(HWND Handle) {
  Window *W = FindWindow(Handle);
  return W && !(W->Style & WS_DISABLED);
}

// ---- Geometry ----------------------------------------------------------------

bool SetWindowPos(HWND Handle, HWND InsertAfter, int X, int Y, int Cx, int Cy, UINT Flags) {
  Window *W = FindWindow(Handle);
  if (!W)
    return false;
  if (!(Flags & SWP_NOZORDER) && InsertAfter == HWND_TOPMOST)
    W->ExStyle |= WS_EX_TOPMOST;
  if (!(Flags & SWP_NOZORDER) && InsertAfter == HWND_NOTOPMOST)
    W->ExStyle &= ~WS_EX_TOPMOST;
  // A child placed after a sibling follows it in its parent's order (the
  // tab order of a dialog's controls).
  if (Window *Parent = FindWindow(W->Parent); !(Flags & SWP_NOZORDER) && Parent &&
                                              InsertAfter != Handle && FindWindow(InsertAfter) &&
                                              FindWindow(InsertAfter)->Parent == W->Parent) {
    std::vector<HWND> &Order = Parent->Children;
    Order.erase(std::remove(Order.begin(), Order.end(), Handle), Order.end());
    Order.insert(std::find(Order.begin(), Order.end(), InsertAfter) + 1, Handle);
    InvalidateRect(Handle, nullptr, true);
  }
  if ((Flags & (SWP_NOMOVE | SWP_NOSIZE)) != (SWP_NOMOVE | SWP_NOSIZE)) {
    RECT R = W->Rect;
    const int Left = (Flags & SWP_NOMOVE) ? R.left : X, Top = (Flags & SWP_NOMOVE) ? R.top : Y;
    const int Wide = (Flags & SWP_NOSIZE) ? Width(R) : Cx,
              High = (Flags & SWP_NOSIZE) ? Height(R) : Cy;
    if (!MoveWindow(Handle, Left, Top, Wide, High, true))
      return false;
  }
  if (Flags & SWP_SHOWWINDOW)
    ShowWindow(Handle, SW_SHOW);
  else if (Flags & SWP_HIDEWINDOW)
    ShowWindow(Handle, SW_HIDE);
  return true;
}

bool MoveWindow(HWND Handle, int X, int Y, int Cx, int Cy, bool Repaint) {
  Window *W = FindWindow(Handle);
  if (!W)
    return false;
  Cx = std::clamp(Cx, 0, gdi::Surface::MaxSide);
  Cy = std::clamp(Cy, 0, gdi::Surface::MaxSide);
  RECT Old = W->Rect;
  RECT New{X, Y, X + Cx, Y + Cy};
  // A move to where the window is changes nothing and paints nothing (a
  // frame lays out its bars again after every modal box).
  if (Old.left == New.left && Old.top == New.top && Old.right == New.right &&
      Old.bottom == New.bottom)
    return true;
  if (!(W->Style & WS_CHILD)) {
    if (!gdi::Surface::SizeAllowed(Cx, Cy))
      return false;
    W->Pixels->Resize(Cx, Cy, GetSysColor(COLOR_WINDOW));
  }
  W->Rect = New;
  if (Repaint && (W->Style & WS_CHILD) && (W->Style & WS_VISIBLE)) {
    InvalidateRect(W->Parent, &Old, true);
  }
  if (Repaint)
    InvalidateRect(Handle, nullptr, true);
  if (Old.left != New.left || Old.top != New.top)
    SendMessage(Handle, WM_MOVE, 0, MAKELPARAM(static_cast<unsigned>(X), static_cast<unsigned>(Y)));
  if (Width(Old) != Cx || Height(Old) != Cy) {
    SIZE Client = ClientSize(*W);
    SendMessage(Handle, WM_SIZE, SIZE_RESTORED,
                MAKELPARAM(static_cast<unsigned>(Client.cx), static_cast<unsigned>(Client.cy)));
  }
  return true;
}

bool GetWindowRect(HWND Handle, RECT *Rect) {
  Window *W = FindWindow(Handle);
  if (!W || !Rect)
    return false;
  POINT Corner;
  ClientToScreen(Handle, &Corner);
  Corner.y -= MenuBarHeight(*W);
  *Rect = {Corner.x, Corner.y, Corner.x + Width(W->Rect), Corner.y + Height(W->Rect)};
  return true;
}

bool GetClientRect(HWND Handle, RECT *Rect) {
  Window *W = FindWindow(Handle);
  if (!W || !Rect)
    return false;
  SIZE Client = ClientSize(*W);
  *Rect = {0, 0, Client.cx, Client.cy};
  return true;
}

bool ClientToScreen(HWND Handle, POINT *Point) {
  Window *W = FindWindow(Handle);
  if (!W || !Point)
    return false;
  for (; W; W = (W->Style & WS_CHILD) ? FindWindow(W->Parent) : nullptr) {
    Point->x += W->Rect.left;
    Point->y += W->Rect.top + MenuBarHeight(*W);
  }
  return true;
}

bool ScreenToClient(HWND Handle, POINT *Point) {
  POINT Corner;
  if (!Point || !ClientToScreen(Handle, &Corner))
    return false;
  Point->x -= Corner.x;
  Point->y -= Corner.y;
  return true;
}

// ---- Window fields -----------------------------------------------------------

intptr_t GetWindowLongPtr(HWND Handle, int Index) {
  Window *W = FindWindow(Handle);
  if (!W)
    return 0;
  switch (Index) {
  case GWL_STYLE:
    return static_cast<intptr_t>(W->Style);
  case GWL_EXSTYLE:
    return static_cast<intptr_t>(W->ExStyle);
  case GWLP_ID:
    return W->CtrlId;
  case GWLP_USERDATA:
    return W->UserData;
  case GWLP_WNDPROC:
    return reinterpret_cast<intptr_t>(W->Proc);
  case GWLP_HWNDPARENT:
    return static_cast<intptr_t>(GetParent(Handle).Id);
  case GWLP_HINSTANCE:
    return static_cast<intptr_t>(W->Instance.Id);
  default:
    break;
  }
  if (Index < 0 || Index % 8 != 0 || static_cast<size_t>(Index / 8) >= W->Extra.size())
    return 0;
  return W->Extra[static_cast<size_t>(Index / 8)];
}

intptr_t SetWindowLongPtr(HWND Handle, int Index, intptr_t Value) {
  Window *W = FindWindow(Handle);
  if (!W)
    return 0;
  intptr_t Old = GetWindowLongPtr(Handle, Index);
  switch (Index) {
  case GWL_STYLE: {
    DWORD Visible = W->Style & WS_VISIBLE;
    W->Style = (static_cast<DWORD>(Value) & ~WS_VISIBLE) | Visible;
    return Old;
  }
  case GWL_EXSTYLE:
    W->ExStyle = static_cast<DWORD>(Value);
    return Old;
  case GWLP_ID:
    W->CtrlId = static_cast<int>(Value);
    return Old;
  case GWLP_USERDATA:
    W->UserData = Value;
    return Old;
  case GWLP_WNDPROC:
    if (!Value)
      return 0;
    W->Proc = reinterpret_cast<WNDPROC>(Value);
    return Old;
  default:
    break;
  }
  if (Index < 0 || Index % 8 != 0 || static_cast<size_t>(Index / 8) >= W->Extra.size())
    return 0;
  W->Extra[static_cast<size_t>(Index / 8)] = Value;
  return Old;
}

// ---- Messages ----------------------------------------------------------------

LRESULT SendMessage(HWND Handle, UINT Message, WPARAM WParam, LPARAM LParam) {
  // Keep the record alive for the call: the procedure may destroy it.
  auto Keep = Windows().Share(Handle.Id);
  if (!Keep || !Keep->Proc)
    return 0;
  return Keep->Proc(Handle, Message, WParam, LParam);
}

LRESULT CallWindowProc(WNDPROC Proc, HWND Handle, UINT Message, WPARAM WParam, LPARAM LParam) {
  if (!Proc)
    return 0;
  auto Keep = Windows().Share(Handle.Id);
  return Proc(Handle, Message, WParam, LParam);
}

namespace {

LRESULT CopyText(const std::string &Text, WPARAM MaxCount, LPARAM Buffer) {
  char *Out = reinterpret_cast<char *>(Buffer);
  if (!Out || MaxCount == 0)
    return 0;
  size_t Count = std::min(Text.size(), static_cast<size_t>(MaxCount) - 1);
  std::memcpy(Out, Text.data(), Count);
  Out[Count] = '\0';
  return static_cast<LRESULT>(Count);
}

} // namespace

LRESULT DefWindowProc(HWND Handle, UINT Message, WPARAM WParam, LPARAM LParam) {
  Window *W = FindWindow(Handle);
  if (!W)
    return 0;
  switch (Message) {
  case WM_NCCREATE:
    return 1;
  case WM_SETTEXT:
    W->Text = LParam ? reinterpret_cast<const char *>(LParam) : "";
    InvalidateRect(Handle, nullptr, true);
    return 1;
  case WM_GETTEXT:
    return CopyText(W->Text, WParam, LParam);
  case WM_GETTEXTLENGTH:
    return static_cast<LRESULT>(W->Text.size());
  case WM_SETFONT:
    W->Font = HFONT(static_cast<uint32_t>(WParam));
    if (LParam)
      InvalidateRect(Handle, nullptr, true);
    return 0;
  case WM_GETFONT:
    return static_cast<LRESULT>(W->Font.Id);
  case WM_PAINT: {
    PAINTSTRUCT Paint;
    BeginPaint(Handle, &Paint);
    EndPaint(Handle, &Paint);
    return 0;
  }
  case WM_ERASEBKGND: {
    if (!W->Class->Background)
      return 0;
    RECT Client{0, 0, Width(W->Rect), Height(W->Rect)};
    gdi::FillRect(HDC(static_cast<uint32_t>(WParam)), &Client, W->Class->Background);
    return 1;
  }
  case WM_CLOSE:
    DestroyWindow(Handle);
    return 0;
  case WM_ACTIVATE:
    if (LOWORD(static_cast<uintptr_t>(WParam)) != WA_INACTIVE && !(W->Style & WS_CHILD))
      FocusOnActivation(Handle);
    return 0;
  case WM_MOUSEACTIVATE:
    return MA_ACTIVATE;
  case WM_NCLBUTTONDOWN:
    HandleMenuBarInput(Handle, Message, WParam, LParam);
    return 0;
  case WM_SYSKEYDOWN:
  case WM_KEYDOWN:
    // The menu keys (Alt and a letter, F10) that reach a child unused open
    // the menu bar of its top-level window, whichever child has the focus.
    HandleMenuBarInput((W->Style & WS_CHILD) ? GetAncestorTopLevel(Handle) : Handle, Message,
                       WParam, LParam);
    return 0;
  case WM_SYSCOMMAND:
    // The window manager's close button arrives as SC_CLOSE.
    if ((WParam & 0xFFF0) == SC_CLOSE)
      SendMessage(Handle, WM_CLOSE, 0, 0);
    return 0;
  case WM_SETCURSOR: {
    // A parent may set the cursor for its children first.
    if ((W->Style & WS_CHILD) && SendMessage(W->Parent, WM_SETCURSOR, WParam, LParam))
      return 1;
    // Its own cursor only for itself: passed up from a child it answers
    // FALSE, so that the child's class cursor shows.
    W = FindWindow(Handle);
    if (!W || WParam != static_cast<WPARAM>(Handle.Id) ||
        LOWORD(static_cast<uintptr_t>(LParam)) != HTCLIENT || !W->Class->Cursor)
      return 0;
    SetCursor(W->Class->Cursor);
    return 1;
  }
  case WM_CTLCOLORMSGBOX:
  case WM_CTLCOLOREDIT:
  case WM_CTLCOLORLISTBOX:
  case WM_CTLCOLORBTN:
  case WM_CTLCOLORDLG:
  case WM_CTLCOLORSCROLLBAR:
  case WM_CTLCOLORSTATIC: {
    HDC Dc(static_cast<uint32_t>(WParam));
    bool WindowBack = Message == WM_CTLCOLOREDIT || Message == WM_CTLCOLORLISTBOX;
    gdi::SetTextColor(Dc, GetSysColor(COLOR_WINDOWTEXT));
    gdi::SetBkColor(Dc, GetSysColor(WindowBack ? COLOR_WINDOW : COLOR_BTNFACE));
    return static_cast<LRESULT>(GetSysColorBrush(WindowBack ? COLOR_WINDOW : COLOR_BTNFACE).Id);
  }
  default:
    return 0;
  }
}

// ---- Focus, activation, capture ------------------------------------------------

namespace {

// Whether a child window or one of its parents below its top-level window
// is hidden: it can take no keys then.
bool HiddenInItsWindow(HWND Handle) {
  for (const Window *W = FindWindow(Handle); W && (W->Style & WS_CHILD); W = FindWindow(W->Parent))
    if (!(W->Style & WS_VISIBLE))
      return true;
  return false;
}

} // namespace

HWND SetFocus(HWND Handle) {
  if (Handle && (!IsWindow(Handle) || !IsWindowEnabled(Handle) || HiddenInItsWindow(Handle)))
    return nullptr;
  HWND Old = g_focus;
  if (Old == Handle)
    return Old;
  if (Handle) {
    HWND Top = GetAncestorTopLevel(Handle);
    if (Top != g_active) {
      const HWND Outer = std::exchange(g_focusWanted, Handle);
      SetActiveWindow(Top);
      g_focusWanted = Outer;
    }
    if (!IsWindow(Handle))
      return nullptr;
  }
  if (g_focus == Handle) // activation already put it there
    return IsWindow(Old) ? Old : HWND();
  Old = g_focus;
  g_focus = Handle;
  if (Handle)
    if (Window *Top = FindWindow(GetAncestorTopLevel(Handle)))
      Top->LastFocus = Handle;
  if (Old && IsWindow(Old))
    SendMessage(Old, WM_KILLFOCUS, static_cast<WPARAM>(Handle.Id), 0);
  // The old window's handler may have moved the focus on; then it stays there.
  if (Handle && g_focus == Handle && IsWindow(Handle))
    SendMessage(Handle, WM_SETFOCUS, static_cast<WPARAM>(Old.Id), 0);
  return IsWindow(Old) ? Old : HWND();
}

HWND GetFocus() {
  return IsWindow(g_focus) ? g_focus : HWND();
}

HWND GetActiveWindow() {
  return IsWindow(g_active) ? g_active : HWND();
}

HWND SetActiveWindow(HWND Handle) {
  HWND Top = Handle ? GetAncestorTopLevel(Handle) : HWND();
  if (Handle && !Top)
    return nullptr;
  HWND Old = g_active;
  if (Old == Top)
    return Old;
  g_active = Top;
  if (Top) {
    g_ownerToActivate = nullptr;
    RemoveFrom(g_activationOrder, Top);
    g_activationOrder.push_back(Top);
  }
  for (Window *W = FindWindow(Top); W && FindWindow(W->Owner); W = FindWindow(W->Owner))
    g_lastActivePopup[W->Owner.Id] = Top;
  if (Old && IsWindow(Old)) {
    if (g_focus && GetAncestorTopLevel(g_focus) == Old)
      SetFocus(nullptr);
    SendMessage(Old, WM_ACTIVATE, WA_INACTIVE, static_cast<LPARAM>(Top.Id));
  }
  if (Top && IsWindow(Top) && g_active == Top)
    SendMessage(Top, WM_ACTIVATE, WA_ACTIVE, static_cast<LPARAM>(Old.Id));
  return IsWindow(Old) ? Old : HWND();
}

HWND FocusWantedIn(HWND Top) {
  return g_focusWanted && (g_focusWanted == Top || IsChild(Top, g_focusWanted)) ? g_focusWanted
                                                                                : HWND();
}

void FocusOnActivation(HWND Top) {
  const HWND Focus = GetFocus();
  if (!IsWindowEnabled(Top) || (Focus && (Focus == Top || IsChild(Top, Focus))))
    return;
  HWND Target = FocusWantedIn(Top);
  if (const Window *W = FindWindow(Top); !Target && W && IsChild(Top, W->LastFocus) &&
                                         IsWindowVisible(W->LastFocus) &&
                                         IsWindowEnabled(W->LastFocus))
    Target = W->LastFocus;
  SetFocus(Target ? Target : Top);
}

HWND SetCapture(HWND Handle) {
  if (!IsWindow(Handle))
    return nullptr;
  HWND Old = g_capture;
  g_capture = Handle;
  if (Old && Old != Handle && IsWindow(Old))
    SendMessage(Old, WM_CAPTURECHANGED, 0, static_cast<LPARAM>(Handle.Id));
  return Old;
}

bool ReleaseCapture() {
  HWND Old = g_capture;
  g_capture = nullptr;
  if (Old && IsWindow(Old))
    SendMessage(Old, WM_CAPTURECHANGED, 0, 0);
  return true;
}

HWND GetLastActivePopup(HWND Owner) {
  if (!IsWindow(Owner))
    return HWND();
  auto Found = g_lastActivePopup.find(Owner.Id);
  return Found != g_lastActivePopup.end() && IsWindow(Found->second) ? Found->second : Owner;
}

HWND GetCapture() {
  return IsWindow(g_capture) ? g_capture : HWND();
}

void DestroyAllWindows() {
  std::vector<HWND> All = TopLevels();
  for (auto It = All.rbegin(); It != All.rend(); ++It)
    DestroyWindow(*It);
  TopLevels().clear();
  g_focus = g_active = g_capture = g_ownerToActivate = g_focusWanted = nullptr;
  g_lastActivePopup.clear();
  g_activationOrder.clear();
}

std::vector<HWND> TopLevelWindows() {
  return TopLevels();
}

} // namespace win
