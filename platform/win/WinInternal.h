// The window record behind an HWND and the registries the window system
// keeps (classes, windows, focus and capture). Internal to the platform;
// Win.h has the calls.
#pragma once

#include "platform/gdi/HandleTable.h"
#include "platform/win/Win.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace win {

struct WindowClassInfo {
  std::string Name;
  WNDPROC Proc = nullptr;
  UINT Style = 0;
  HBRUSH Background;
  HCURSOR Cursor;
  int ExtraSlots = 0; // LONG_PTR slots of extra window memory
  HINSTANCE Instance;
};

// What a control or a dialog keeps beside the window record.
struct WindowState {
  virtual ~WindowState() = default;
};

struct Window {
  HWND Self;
  std::shared_ptr<WindowClassInfo> Class;
  WNDPROC Proc = nullptr;
  HWND Parent;
  HWND Owner;
  std::vector<HWND> Children; // creation order: the tab order of a dialog
  DWORD Style = 0;
  DWORD ExStyle = 0;
  int CtrlId = 0;
  HINSTANCE Instance;
  std::string Text;
  RECT Rect; // a child's in its parent's client pixels; a top-level's on the screen
  std::shared_ptr<gdi::Surface> Pixels; // top-level windows only
  std::optional<RECT> Update;           // client pixels
  bool UpdateErase = false;
  HFONT Font;
  intptr_t UserData = 0;
  std::vector<intptr_t> Extra;
  bool Destroying = false;
  std::unique_ptr<WindowState> State;
  // The window's own scroll bars (WS_HSCROLL, WS_VSCROLL), made on first
  // use; see ScrollBar.cpp.
  std::unique_ptr<WindowState> Bars;
  HMENU Menu; // a top-level window's menu bar (SetMenu)
  // A top-level window's: the window in it that last had the focus, which
  // it gets back when it is activated (a dialog's control, a frame's view)
  // or, a dialog's, enabled again.
  HWND LastFocus;
};

gdi::HandleTable<Window> &Windows();
inline Window *FindWindow(HWND Handle) {
  return Windows().Find(Handle.Id);
}
std::shared_ptr<WindowClassInfo> FindClass(const std::string &Name);
void RegisterBuiltinClasses();

template <class T>
T *StateOf(HWND Handle) {
  Window *W = FindWindow(Handle);
  return W ? dynamic_cast<T *>(W->State.get()) : nullptr;
}
// A control's state of kind T, made fresh when the window has none or one
// of another kind.
template <class T>
T &StateFor(HWND Control) {
  Window *W = FindWindow(Control);
  if (!W->State || !dynamic_cast<T *>(W->State.get()))
    W->State = std::make_unique<T>();
  return *static_cast<T *>(W->State.get());
}

// Copies Text into a caller's buffer of Size bytes (terminated, cut to
// fit); returns the bytes copied.
int CopyOut(const std::string &Text, char *Buffer, size_t Size);

// The height of a top-level window's menu bar, above its client area (0
// without a menu).
int MenuBarHeight(const Window &W);
// Menu bars and pop-up menus (MenuTracking.cpp): draws a window's bar on its
// surface; BeginPaint calls it.
void PaintMenuBar(HWND Window);
// DefWindowProc's part in menus: a click on the bar (WM_NCLBUTTONDOWN,
// HTMENU), Alt and a letter of a bar item, F10. TRUE when it took the message.
bool HandleMenuBarInput(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam);
// A dialog that shows (ShowWindow): the focus inside it moves off a control
// that is hidden or disabled (or inside a hidden page) to the first that can
// take it, and a field that took the focus before it got its text (its
// caret at the start, nothing selected) shows that text selected whole, as
// the keys that reach a field leave it.
void SettleDialogFocus(HWND Dialog);
// Whether the input being handled came from the keyboard: the last key or
// mouse message taken from the queue was a key.
bool HandlingKeyInput();
// Whether Alt and Letter (lower case) belong to Window's menu: a title of its
// bar marks the letter, or a menu is being worked.
bool MenuBarTakesLetter(HWND Window, unsigned char Letter);
// Whether a virtual key is a letter's or a digit's ('A'..'Z', '0'..'9'): the
// keys that Alt makes shortcuts of.
inline bool IsLetterOrDigitKey(UINT Key) {
  return (Key >= '0' && Key <= '9') || (Key >= 'A' && Key <= 'Z');
}
// The client area's top left on the top-level surface. The client area
// starts at the window's top left: the only non-client parts are the
// window's scroll bars, at its right and bottom.
POINT SurfaceOrigin(const Window &W);
// The client area's size: the window less the scroll bars it shows.
SIZE ClientSize(const Window &W);
// The part of the window's client area that ancestors let show, in client
// pixels (empty when a window on the way is hidden).
RECT VisibleClientRect(const Window &W);
// The same for the whole window, scroll bars included.
RECT VisibleWindowRect(const Window &W);

// Window scroll bars (ScrollBar.cpp). The bars of a window, drawn on the
// window's surface; BeginPaint calls it.
void PaintWindowBars(HWND Window);
// A mouse message on a window's scroll bar, or one that continues a click
// on it: TRUE when the bar took it (it then sends WM_HSCROLL or WM_VSCROLL
// to the window), and the window procedure does not see it.
bool HandleWindowBarMouse(const MSG &Message);
// A device context over the whole window (scroll bars included), clipped to
// what ancestors let show.
HDC WindowAreaDC(HWND Window);
int Width(const RECT &R);
int Height(const RECT &R);
bool IsEmpty(const RECT &R);
RECT Intersect(const RECT &A, const RECT &B);
RECT Union(const RECT &A, const RECT &B);

// Pump internals used by the dialog manager.
void RemoveWindowFromQueue(HWND Window);
void KillWindowTimers(HWND Window);
void ForgetFocusAndCapture(HWND Window);
// The window in Top (or Top) that SetFocus is giving the focus to while it
// activates Top, else NULL: the activation gives the focus there at once.
HWND FocusWantedIn(HWND Top);
// What WM_ACTIVATE's default handling does for a top-level window that
// becomes active: unless the focus is already in it, the focus goes to the
// window SetFocus wants there, else to the child that had it last (still
// shown and enabled), else to the window itself.
void FocusOnActivation(HWND Top);
// Runs a modal loop for Modal until Done() answers TRUE; FALSE when WM_QUIT
// ended it (WM_QUIT is then posted again, and Modal was ended unanswered).
bool RunModalLoop(HWND Modal, const std::function<bool()> &Done);
// Ends a modal window that nobody answered (WM_ENDUNANSWERED in Win.h).
void EndUnanswered(HWND Modal);
// The window a stall names: the innermost modal, else the active or first
// visible top-level window.
HWND TopWindowForStall();
// Whether a mouse-button press (or double click) waits in the queue: input
// that follows it is read once it is taken, since handling it may capture
// the mouse or move the focus, which decides where that input goes.
bool ButtonPressQueued();
// Whether a mouse move waits in the queue: a move taken before a press may
// give up the capture, which decides where the press goes.
bool MouseMoveQueued();
// The modifier keys a key message carries (MSG::modifiers).
// ForFocus is none: it marks a key from the display that waits for its
// window (the queue's own, never seen by the program). Keyboard is none
// either: the key was typed on the keyboard, which the screen gave to the
// window that had it then, not sent to one window; it goes to the
// program's focus in whichever of its windows that is when it is taken.
namespace KeyModifiers {
constexpr UINT Known = 0x100, Shift = 0x1, Control = 0x2, Alt = 0x4, ForFocus = 0x200,
               Keyboard = 0x400;
}
// Posts a key message from the display with the character the press typed,
// if any (see MSG::typed), and the modifier keys held at it (KeyModifiers).
// Top is the top-level window the display gave it to; the window it goes to
// is chosen when the program takes it (display::Presenter::KeyTarget), so
// that keys typed ahead follow the focus the keys before them moved.
bool PostKeyMessage(HWND Window, UINT Message, WPARAM Key, LPARAM Flags,
                    std::optional<unsigned char> Typed, UINT Modifiers);

// Control helpers.
// The font controls draw with: the window's WM_SETFONT font, else the system
// font.
HFONT ControlFont(HWND Window);
// Sends a notification to the parent: WM_COMMAND(MAKEWPARAM(id, Code), hwnd).
void NotifyParent(HWND Control, UINT Code);
// Raw queue access for control-level helpers: post keyboard input to a window.
bool IsDialogWindow(HWND Window);

} // namespace win

namespace win {
void DestroyAllWindows();
std::vector<HWND> TopLevelWindows();
} // namespace win
