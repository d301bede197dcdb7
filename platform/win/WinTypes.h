// The value types of the window system: window and module handles, message
// parameters, the message record, class and paint descriptions, and the
// word-packing helpers. Handles are opaque nonzero 32-bit ids from typed
// tables (platform/gdi/HandleTable.h, kinds 8 and up); the functions that
// take them are declared in Win.h.
#pragma once

#include "platform/gdi/GdiTypes.h"

#include <cstdint>

namespace win {

using gdi::BYTE;
using gdi::COLORREF;
using gdi::DWORD;
using gdi::HBRUSH;
using gdi::HDC;
using gdi::HFONT;
using gdi::LONG;
using gdi::POINT;
using gdi::RECT;
using gdi::SIZE;
using gdi::UINT;
using gdi::WORD;

using WPARAM = uintptr_t;
using LPARAM = intptr_t;
using LRESULT = intptr_t;
using ULONG_PTR = uintptr_t;

// Handle kinds of the window system in the shared id layout.
constexpr uint32_t WindowHandleKind = 8;
constexpr uint32_t ModuleHandleKind = 9;
constexpr uint32_t MenuHandleKind = 10;
constexpr uint32_t AcceleratorHandleKind = 11;
constexpr uint32_t CursorHandleKind = 12;

struct WindowTag;
struct ModuleTag;
struct MenuTag;
struct AcceleratorTag;
struct CursorTag;
using HWND = gdi::Handle<WindowTag>;
using HINSTANCE = gdi::Handle<ModuleTag>;
using HMENU = gdi::Handle<MenuTag>;
using HACCEL = gdi::Handle<AcceleratorTag>;
using HCURSOR = gdi::Handle<CursorTag>;
using HMODULE = HINSTANCE;

using WNDPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);
// A dialog procedure answers TRUE for a message it handled; the value a
// message returns then comes from DWLP_MSGRESULT.
using DLGPROC = intptr_t (*)(HWND, UINT, WPARAM, LPARAM);
using TIMERPROC = void (*)(HWND, UINT, uintptr_t, DWORD);

struct MSG {
  HWND hwnd;
  UINT message = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
  DWORD time = 0;
  POINT pt;
  // The platform's own: for a WM_KEYDOWN that the display made, the
  // character that key press typed plus 0x100 (0: none); TranslateMessage
  // takes it, so that each press keeps its own character however many wait.
  UINT typed = 0;
  // The platform's own: for a key message that the display made, the Shift,
  // Ctrl and Alt keys as that key found them (KeyModifiers), so that
  // GetKeyState answers as of this key when the program takes it, however
  // much input was read after it (0: the key states stay as they are).
  UINT modifiers = 0;
};

struct WNDCLASS {
  UINT style = 0;
  WNDPROC lpfnWndProc = nullptr;
  int cbClsExtra = 0;
  int cbWndExtra = 0; // bytes, rounded up to whole LONG_PTR slots
  HINSTANCE hInstance;
  HBRUSH hbrBackground; // erased with by DefWindowProc; NULL: not erased
  const char *lpszClassName = nullptr;
  HCURSOR hCursor; // set by DefWindowProc over the client area; NULL: left as it is
};

struct CREATESTRUCT {
  void *lpCreateParams = nullptr;
  HINSTANCE hInstance;
  uintptr_t hMenu = 0; // a child's control id
  HWND hwndParent;
  int cy = 0;
  int cx = 0;
  int y = 0;
  int x = 0;
  LONG style = 0;
  const char *lpszName = nullptr;
  const char *lpszClass = nullptr;
  DWORD dwExStyle = 0;
};

struct PAINTSTRUCT {
  HDC hdc;
  bool fErase = false;
  RECT rcPaint;
};

// WM_DRAWITEM's lParam: one item of an owner-drawn control to draw.
struct DRAWITEMSTRUCT {
  UINT CtlType = 0;
  UINT CtlID = 0;
  UINT itemID = 0;
  UINT itemAction = 0;
  UINT itemState = 0;
  HWND hwndItem;
  HDC hDC;
  RECT rcItem;
  uintptr_t itemData = 0;
};

// Packed values use the low and high words of the low 32 bits.
constexpr WORD LOWORD(uintptr_t Value) {
  return static_cast<WORD>(Value & 0xFFFF);
}
constexpr WORD HIWORD(uintptr_t Value) {
  return static_cast<WORD>((Value >> 16) & 0xFFFF);
}
constexpr DWORD MAKELONG(unsigned Low, unsigned High) {
  return static_cast<DWORD>((Low & 0xFFFF) | ((High & 0xFFFF) << 16));
}
constexpr WPARAM MAKEWPARAM(unsigned Low, unsigned High) {
  return MAKELONG(Low, High);
}
constexpr LPARAM MAKELPARAM(unsigned Low, unsigned High) {
  return static_cast<LPARAM>(MAKELONG(Low, High));
}
constexpr LRESULT MAKELRESULT(unsigned Low, unsigned High) {
  return static_cast<LRESULT>(MAKELONG(Low, High));
}
// Signed coordinates of a mouse message.
constexpr int GET_X_LPARAM(LPARAM Value) {
  return static_cast<int16_t>(LOWORD(static_cast<uintptr_t>(Value)));
}
constexpr int GET_Y_LPARAM(LPARAM Value) {
  return static_cast<int16_t>(HIWORD(static_cast<uintptr_t>(Value)));
}

} // namespace win
