// Key symbols of X to the platform's virtual keys.
#include "platform/display/X11Keys.h"

#include "platform/win/WinConstants.h"

#include <X11/keysym.h>

#include <array>
#include <utility>

namespace display {

namespace {

// Maps an X key symbol to a virtual key in two stages: letters, digits, keypad digits and F1 to
// F12 are computed by offset within their runs, and the remaining symbols are looked up in this
// constant table. Several symbols may share one key, so left and right Shift both give VK_SHIFT
// and the side is lost. X11Presenter::Key passes in the unshifted symbol, so the table needs no
// entries for shifted punctuation.
constexpr std::array<std::pair<unsigned long, unsigned>, 57> Named{{
    {XK_BackSpace, win::VK_BACK},
    {XK_Tab, win::VK_TAB},
    {XK_ISO_Left_Tab, win::VK_TAB},
    {XK_Return, win::VK_RETURN},
    {XK_KP_Enter, win::VK_RETURN},
    {XK_Escape, win::VK_ESCAPE},
    {XK_space, win::VK_SPACE},
    {XK_Prior, win::VK_PRIOR},
    {XK_Next, win::VK_NEXT},
    {XK_End, win::VK_END},
    {XK_Home, win::VK_HOME},
    {XK_Left, win::VK_LEFT},
    {XK_Up, win::VK_UP},
    {XK_Right, win::VK_RIGHT},
    {XK_Down, win::VK_DOWN},
    {XK_Insert, win::VK_INSERT},
    {XK_Delete, win::VK_DELETE},
    {XK_Help, win::VK_HELP},
    {XK_KP_Prior, win::VK_PRIOR},
    {XK_KP_Next, win::VK_NEXT},
    {XK_KP_End, win::VK_END},
    {XK_KP_Home, win::VK_HOME},
    {XK_KP_Left, win::VK_LEFT},
    {XK_KP_Up, win::VK_UP},
    {XK_KP_Right, win::VK_RIGHT},
    {XK_KP_Down, win::VK_DOWN},
    {XK_KP_Insert, win::VK_INSERT},
    {XK_KP_Delete, win::VK_DELETE},
    {XK_KP_Multiply, win::VK_MULTIPLY},
    {XK_KP_Add, win::VK_ADD},
    {XK_KP_Separator, win::VK_SEPARATOR},
    {XK_KP_Subtract, win::VK_SUBTRACT},
    {XK_KP_Decimal, win::VK_DECIMAL},
    {XK_KP_Divide, win::VK_DIVIDE},
    {XK_Shift_L, win::VK_SHIFT},
    {XK_Shift_R, win::VK_SHIFT},
    {XK_Control_L, win::VK_CONTROL},
    {XK_Control_R, win::VK_CONTROL},
    {XK_Alt_L, win::VK_MENU},
    {XK_Alt_R, win::VK_MENU},
    {XK_Meta_L, win::VK_MENU},
    {XK_Pause, win::VK_PAUSE},
    {XK_Caps_Lock, win::VK_CAPITAL},
    {XK_Num_Lock, win::VK_NUMLOCK},
    {XK_Scroll_Lock, win::VK_SCROLL},
    {XK_Clear, win::VK_CLEAR},
    // The punctuation keys of a US keyboard.
    {XK_semicolon, 0xBA},
    {XK_equal, 0xBB},
    {XK_comma, 0xBC},
    {XK_minus, 0xBD},
    {XK_period, 0xBE},
    {XK_slash, 0xBF},
    {XK_grave, 0xC0},
    {XK_bracketleft, 0xDB},
    {XK_backslash, 0xDC},
    {XK_bracketright, 0xDD},
    {XK_apostrophe, 0xDE},
}};

} // namespace

unsigned VirtualKeyOf(unsigned long KeySym) {
  // Both cases give the capital's code: XK_c is two past XK_a, so it becomes 'A' + 2, 'C'.
  if (KeySym >= XK_a && KeySym <= XK_z)
    return static_cast<unsigned>('A' + (KeySym - XK_a));
  if (KeySym >= XK_A && KeySym <= XK_Z)
    return static_cast<unsigned>('A' + (KeySym - XK_A));
  if (KeySym >= XK_0 && KeySym <= XK_9)
    return static_cast<unsigned>('0' + (KeySym - XK_0));
  // Keypad digits stay distinct from the top row: XK_KP_7 gives VK_NUMPAD0 + 7, not '7'.
  // XK_KP_Home falls through to the table and gives VK_HOME.
  if (KeySym >= XK_KP_0 && KeySym <= XK_KP_9)
    return win::VK_NUMPAD0 + static_cast<unsigned>(KeySym - XK_KP_0);
  // XK_F10 gives VK_F1 + 9. F13 and above have no table entry either and end as 0.
  if (KeySym >= XK_F1 && KeySym <= XK_F12)
    return win::VK_F1 + static_cast<unsigned>(KeySym - XK_F1);
  // No symbol is listed twice, so the order of entries does not affect the result.
  for (const auto &[Sym, Key] : Named)
    if (Sym == KeySym)
      return Key;
  // On 0, X11Presenter::Key posts VK_PACKET if the event typed one character, else it only updates
  // the modifier states.
  return 0;
}

} // namespace display
