// The tool bar and its tool tips: buttons with their glyphs and states,
// pressed with the mouse, or, in a bar that is a dialog's Tab stop, marked
// with the arrow keys and pressed with Space; a command goes to the parent
// through WM_COMMAND.
#include "platform/win/CommonControls.h"
#include "platform/win/ControlDraw.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace win {

namespace {

// ---- Tool bar --------------------------------------------------------------

struct ToolButton {
  int Command = 0;
  BYTE State = TBSTATE_ENABLED;
  BYTE Style = TBSTYLE_BUTTON;
  std::vector<std::string> Glyph; // rows of colour letters (TB_SETGLYPH)
  std::string Tip;
};

constexpr int ToolButtonSize = 22;
constexpr int ToolSeparator = 8;

struct Toolbar : WindowState {
  std::vector<ToolButton> Buttons;
  int Pressed = -1; // the button a held click started on
  int ButtonWidth = ToolButtonSize;
  int ButtonHeight = ToolButtonSize;
  int BitmapWidth = 16;
  int BitmapHeight = 15;
  int Images = 0;
  int Rows = 1;
  int TipShown = -1; // the button whose tip shows
  HWND TipWindow;
  bool Focused = false;
  int Marked = -1; // the button the keyboard presses while the bar has the focus
};

// Each button's rectangle (separators and hidden buttons included), in rows
// of ceiling(count / rows).
std::vector<RECT> ToolRects(const Toolbar &T) {
  std::vector<RECT> Out;
  size_t Count = T.Buttons.size();
  size_t Rows = static_cast<size_t>(std::max(1, T.Rows));
  size_t PerRow = std::max<size_t>(1, (Count + Rows - 1) / Rows);
  int Left = 2;
  int Top = 2;
  for (size_t I = 0; I < Count; ++I) {
    if (I > 0 && I % PerRow == 0) {
      Left = 2;
      Top += T.ButtonHeight;
    }
    const ToolButton &B = T.Buttons[I];
    int W = (B.State & TBSTATE_HIDDEN) ? 0
            : (B.Style & TBSTYLE_SEP)  ? ToolSeparator
                                       : T.ButtonWidth;
    Out.push_back(RECT{Left, Top, Left + W, Top + T.ButtonHeight});
    Left += W;
  }
  return Out;
}

int ToolIndex(const Toolbar &T, WPARAM Command) {
  for (size_t I = 0; I < T.Buttons.size(); ++I)
    if (!(T.Buttons[I].Style & TBSTYLE_SEP) && T.Buttons[I].Command == static_cast<int>(Command))
      return static_cast<int>(I);
  return -1;
}

void PaintGlyph(HDC Dc, const ToolButton &B, const RECT &Box);

// Whether the keyboard can mark button I: shown, enabled, no separator.
bool Markable(const Toolbar &T, int I) {
  if (I < 0 || static_cast<size_t>(I) >= T.Buttons.size())
    return false;
  const ToolButton &B = T.Buttons[size_t(I)];
  return !(B.Style & TBSTYLE_SEP) && (B.State & TBSTATE_ENABLED) && !(B.State & TBSTATE_HIDDEN);
}

// The markable button nearest From in direction Step (From itself when
// Step is 0 and it is markable); -1 when there is none.
int NextMarkable(const Toolbar &T, int From, int Step) {
  for (int I = From; I >= 0 && static_cast<size_t>(I) < T.Buttons.size(); I += Step) {
    if (Markable(T, I))
      return I;
    if (Step == 0)
      break;
  }
  return -1;
}

void PaintToolbar(HWND Bar) {
  PaintScope Scope(Bar);
  HDC Dc = Scope.Dc();
  RECT R = Scope.Client();
  Toolbar &T = StateFor<Toolbar>(Bar);
  FillSolid(Dc, R, GetSysColor(COLOR_BTNFACE));
  std::vector<RECT> Rects = ToolRects(T);
  for (size_t I = 0; I < T.Buttons.size(); ++I) {
    const ToolButton &B = T.Buttons[I];
    RECT Box = Rects[I];
    if (IsEmpty(Box))
      continue;
    if (B.Style & TBSTYLE_SEP) {
      int X = (Box.left + Box.right) / 2;
      Line(Dc, X, Box.top, X, Box.bottom, GetSysColor(COLOR_BTNSHADOW));
      Line(Dc, X + 1, Box.top, X + 1, Box.bottom, GetSysColor(COLOR_BTNHIGHLIGHT));
      continue;
    }
    if (B.State & (TBSTATE_PRESSED | TBSTATE_CHECKED))
      SunkenEdge(Dc, Box);
    else
      RaisedEdge(Dc, Box);
    if (!B.Glyph.empty()) {
      PaintGlyph(Dc, B, Box);
    } else {
      // Without a glyph of its own: a square, grey when disabled.
      RECT Glyph{Box.left + 7, Box.top + 7, Box.right - 7, Box.bottom - 7};
      FillSolid(Dc, Glyph,
                GetSysColor((B.State & TBSTATE_ENABLED) ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
    }
    if (T.Focused && static_cast<int>(I) == T.Marked)
      FocusRect(Dc, {Box.left + 3, Box.top + 3, Box.right - 3, Box.bottom - 3});
  }
}

// The letters of a glyph and their colours.
struct GlyphLetter {
  char Letter;
  COLORREF Colour;
};
constexpr GlyphLetter GlyphLetters[] = {
    {'k', gdi::RGB(0, 0, 0)},       {'w', gdi::RGB(255, 255, 255)}, {'g', gdi::RGB(128, 128, 128)},
    {'l', gdi::RGB(192, 192, 192)}, {'r', gdi::RGB(192, 0, 0)},     {'b', gdi::RGB(0, 0, 192)},
    {'c', gdi::RGB(0, 160, 160)},   {'y', gdi::RGB(255, 224, 0)},   {'n', gdi::RGB(128, 64, 0)},
    {'e', gdi::RGB(0, 128, 0)},     {'p', gdi::RGB(128, 0, 128)},
};

// The colour of a glyph letter; CLR_INVALID for '.' (the button's face) and
// any letter not in the table.
COLORREF GlyphColour(char Letter) {
  for (const GlyphLetter &Entry : GlyphLetters)
    if (Entry.Letter == Letter)
      return Entry.Colour;
  return gdi::CLR_INVALID;
}

// The glyph centred on the button; a disabled button's glyph is grey.
void PaintGlyph(HDC Dc, const ToolButton &B, const RECT &Box) {
  const int Height = static_cast<int>(B.Glyph.size());
  const int Width = static_cast<int>(B.Glyph.front().size());
  const int Left = (Box.left + Box.right - Width) / 2 + ((B.State & TBSTATE_PRESSED) ? 1 : 0);
  const int Top = (Box.top + Box.bottom - Height) / 2 + ((B.State & TBSTATE_PRESSED) ? 1 : 0);
  const bool Enabled = B.State & TBSTATE_ENABLED;
  for (int Y = 0; Y < Height; ++Y)
    for (int X = 0; X < Width && X < static_cast<int>(B.Glyph[size_t(Y)].size()); ++X) {
      const COLORREF Colour = GlyphColour(B.Glyph[size_t(Y)][size_t(X)]);
      if (Colour == gdi::CLR_INVALID)
        continue;
      gdi::SetPixel(Dc, Left + X, Top + Y, Enabled ? Colour : GetSysColor(COLOR_GRAYTEXT));
    }
}

// ---- Tool tips: a small pop-up with the tip of the button under the mouse.

constexpr uintptr_t TipTimer = 0x7001;
constexpr UINT TipShowMilliseconds = 5000;

LRESULT TipProc(HWND Tip, UINT Message, WPARAM WParam, LPARAM LParam) {
  if (Message != WM_PAINT)
    return DefWindowProc(Tip, Message, WParam, LParam);
  PaintScope Scope(Tip);
  RECT R = Scope.Client();
  FillSolid(Scope.Dc(), R, gdi::RGB(255, 255, 225));
  FrameSolid(Scope.Dc(), R, gdi::RGB(0, 0, 0));
  RECT Text{R.left + 3, R.top + 1, R.right - 3, R.bottom - 1};
  TextLayout Layout;
  Layout.VerticalCenter = true;
  Layout.Prefix = false;
  DrawTextIn(Scope.Dc(), GetWindowTextString(Tip), Text, Layout, gdi::RGB(0, 0, 0));
  return 0;
}

void HideTip(HWND Bar, Toolbar &T) {
  if (T.TipWindow && IsWindow(T.TipWindow))
    DestroyWindow(T.TipWindow);
  T.TipWindow = HWND();
  T.TipShown = -1;
  KillTimer(Bar, TipTimer);
}

// Shows button I's tip under the button, for a few seconds.
void ShowTip(HWND Bar, Toolbar &T, int I, const RECT &Box) {
  if (I == T.TipShown)
    return;
  HideTip(Bar, T);
  const std::string &Text = T.Buttons[size_t(I)].Tip;
  POINT At{Box.left, Box.bottom + 2};
  ClientToScreen(Bar, &At);
  // The tip is sized for its text in the GUI font and takes that font as
  // its own, so that it paints the text it was measured for.
  const HFONT Font(gdi::GetStockObject(gdi::DEFAULT_GUI_FONT));
  HDC Dc = GetDC(Bar);
  const gdi::HGDIOBJ Old = gdi::SelectObject(Dc, Font);
  const int Width = TextWidth(Dc, Text) + 8, Height = LineHeight(Dc) + 4;
  gdi::SelectObject(Dc, Old);
  ReleaseDC(Bar, Dc);
  T.TipWindow = CreateWindowEx(WS_EX_TOPMOST, "tooltips_class32", Text.c_str(), WS_POPUP, At.x,
                               At.y, Width, Height, Bar, 0, {}, nullptr);
  if (!T.TipWindow)
    return;
  SendMessage(T.TipWindow, WM_SETFONT, static_cast<WPARAM>(Font.Id), 0);
  ShowWindow(T.TipWindow, SW_SHOWNOACTIVATE);
  T.TipShown = I;
  SetTimer(Bar, TipTimer, TipShowMilliseconds, nullptr);
}

// The enabled button under the bar's client point P, or -1.
int ToolAt(const Toolbar &T, POINT P) {
  std::vector<RECT> Rects = ToolRects(T);
  for (size_t I = 0; I < Rects.size(); ++I)
    if (P.x >= Rects[I].left && P.x < Rects[I].right && P.y >= Rects[I].top &&
        P.y < Rects[I].bottom && !(T.Buttons[I].Style & TBSTYLE_SEP) &&
        (T.Buttons[I].State & TBSTATE_ENABLED))
      return static_cast<int>(I);
  return -1;
}

// Button I pressed, by a click or by Space: a check group's button becomes
// the one checked, a check button turns over, and the command goes to the
// parent.
void Press(HWND Bar, Toolbar &T, int I) {
  ToolButton &B = T.Buttons[static_cast<size_t>(I)];
  if ((B.Style & TBSTYLE_CHECKGROUP) == TBSTYLE_CHECKGROUP) {
    for (ToolButton &Other : T.Buttons)
      if ((Other.Style & TBSTYLE_CHECKGROUP) == TBSTYLE_CHECKGROUP)
        Other.State &= static_cast<BYTE>(~TBSTATE_CHECKED);
    B.State |= TBSTATE_CHECKED;
  } else if (B.Style & TBSTYLE_CHECK) {
    B.State ^= TBSTATE_CHECKED;
  }
  InvalidateRect(Bar, nullptr, true);
  if (HWND Parent = GetParent(Bar))
    SendMessage(Parent, WM_COMMAND, MAKEWPARAM(static_cast<unsigned>(B.Command), 0),
                static_cast<LPARAM>(Bar.Id));
}

LRESULT ToolbarProc(HWND Bar, UINT Message, WPARAM WParam, LPARAM LParam) {
  Toolbar &T = StateFor<Toolbar>(Bar);
  auto SetFlag = [&](WPARAM Command, BYTE Flag, bool On) -> LRESULT {
    int I = ToolIndex(T, Command);
    if (I < 0)
      return 0;
    BYTE &State = T.Buttons[static_cast<size_t>(I)].State;
    State = On ? (State | Flag) : (State & ~Flag);
    InvalidateRect(Bar, nullptr, true);
    return 1;
  };
  auto HasFlag = [&](WPARAM Command, BYTE Flag) -> LRESULT {
    int I = ToolIndex(T, Command);
    return I < 0 ? -1 : (T.Buttons[static_cast<size_t>(I)].State & Flag) != 0;
  };
  switch (Message) {
  case WM_PAINT:
    PaintToolbar(Bar);
    return 0;
  case WM_ERASEBKGND:
    return 1;
  case TB_BUTTONSTRUCTSIZE:
    return 0;
  case TB_ADDBUTTONS: {
    auto *From = reinterpret_cast<const TBBUTTON *>(LParam);
    if (!From)
      return 0;
    for (WPARAM I = 0; I < WParam; ++I)
      T.Buttons.push_back(ToolButton{From[I].idCommand, From[I].fsState, From[I].fsStyle, {}, {}});
    InvalidateRect(Bar, nullptr, true);
    return 1;
  }
  case TB_BUTTONCOUNT:
    return static_cast<LRESULT>(T.Buttons.size());
  case TB_GETBUTTON: {
    auto *Out = reinterpret_cast<TBBUTTON *>(LParam);
    if (!Out || WParam >= T.Buttons.size())
      return 0;
    const ToolButton &B = T.Buttons[WParam];
    Out->idCommand = B.Command;
    Out->fsState = B.State;
    Out->fsStyle = B.Style;
    return 1;
  }
  case TB_ENABLEBUTTON:
    return SetFlag(WParam, TBSTATE_ENABLED, LOWORD(static_cast<uintptr_t>(LParam)) != 0);
  case TB_CHECKBUTTON:
    return SetFlag(WParam, TBSTATE_CHECKED, LOWORD(static_cast<uintptr_t>(LParam)) != 0);
  case TB_PRESSBUTTON:
    return SetFlag(WParam, TBSTATE_PRESSED, LOWORD(static_cast<uintptr_t>(LParam)) != 0);
  case TB_HIDEBUTTON:
    return SetFlag(WParam, TBSTATE_HIDDEN, LOWORD(static_cast<uintptr_t>(LParam)) != 0);
  case TB_ISBUTTONENABLED:
    return HasFlag(WParam, TBSTATE_ENABLED);
  case TB_ISBUTTONCHECKED:
    return HasFlag(WParam, TBSTATE_CHECKED);
  case TB_ISBUTTONPRESSED:
    return HasFlag(WParam, TBSTATE_PRESSED);
  case TB_ADDBITMAP: {
    int First = T.Images;
    T.Images += static_cast<int>(WParam);
    return First;
  }
  case TB_DELETEBUTTON:
    if (WParam >= T.Buttons.size())
      return 0;
    T.Buttons.erase(T.Buttons.begin() + static_cast<ptrdiff_t>(WParam));
    InvalidateRect(Bar, nullptr, true);
    return 1;
  case TB_GETITEMRECT: {
    std::vector<RECT> Rects = ToolRects(T);
    auto *Out = reinterpret_cast<RECT *>(LParam);
    if (WParam >= Rects.size() || !Out)
      return 0;
    *Out = Rects[WParam];
    return 1;
  }
  case TB_SETBUTTONSIZE:
  case TB_SETBITMAPSIZE: {
    int W = LOWORD(static_cast<uintptr_t>(LParam));
    int H = HIWORD(static_cast<uintptr_t>(LParam));
    (Message == TB_SETBUTTONSIZE ? T.ButtonWidth : T.BitmapWidth) = W;
    (Message == TB_SETBUTTONSIZE ? T.ButtonHeight : T.BitmapHeight) = H;
    InvalidateRect(Bar, nullptr, true);
    return 1;
  }
  case TB_GETBUTTONSIZE:
    return MAKELONG(static_cast<unsigned>(T.ButtonWidth), static_cast<unsigned>(T.ButtonHeight));
  case TB_SETROWS: {
    T.Rows = std::max(1, static_cast<int>(LOWORD(WParam)));
    InvalidateRect(Bar, nullptr, true);
    if (auto *Out = reinterpret_cast<RECT *>(LParam)) {
      *Out = RECT{0, 0, 0, 0};
      for (const RECT &R : ToolRects(T)) {
        Out->right = std::max(Out->right, R.right);
        Out->bottom = std::max(Out->bottom, R.bottom);
      }
    }
    return 0;
  }
  case TB_GETROWS:
    return T.Rows;
  case TB_SETGLYPH: {
    const int I = ToolIndex(T, WParam);
    const auto *Rows = reinterpret_cast<const std::vector<std::string> *>(LParam);
    if (I < 0 || !Rows || Rows->empty())
      return 0;
    T.Buttons[size_t(I)].Glyph = *Rows;
    InvalidateRect(Bar, nullptr, true);
    return 1;
  }
  case TB_SETTIPTEXT: {
    const int I = ToolIndex(T, WParam);
    if (I < 0)
      return 0;
    T.Buttons[size_t(I)].Tip = LParam ? reinterpret_cast<const char *>(LParam) : "";
    return 1;
  }
  case TB_GETTIPWINDOW:
    return static_cast<LRESULT>(T.TipWindow.Id);
  case WM_MOUSEMOVE: {
    POINT P{static_cast<short>(LOWORD(static_cast<uintptr_t>(LParam))),
            static_cast<short>(HIWORD(static_cast<uintptr_t>(LParam)))};
    const int Hit = T.Pressed < 0 ? ToolAt(T, P) : -1;
    if (Hit >= 0 && !T.Buttons[size_t(Hit)].Tip.empty())
      ShowTip(Bar, T, Hit, ToolRects(T)[size_t(Hit)]);
    else
      HideTip(Bar, T);
    return 0;
  }
  case WM_TIMER:
    if (WParam == TipTimer)
      HideTip(Bar, T);
    return 0;
  case WM_DESTROY:
    HideTip(Bar, T);
    return 0;
  case WM_LBUTTONDOWN:
  case WM_LBUTTONUP: {
    POINT P{static_cast<short>(LOWORD(static_cast<uintptr_t>(LParam))),
            static_cast<short>(HIWORD(static_cast<uintptr_t>(LParam)))};
    const int Hit = ToolAt(T, P);
    HideTip(Bar, T);
    if (Message == WM_LBUTTONDOWN) {
      T.Pressed = Hit;
      if (Hit >= 0) {
        SetCapture(Bar);
        T.Buttons[static_cast<size_t>(Hit)].State |= TBSTATE_PRESSED;
        InvalidateRect(Bar, nullptr, true);
      }
      return 0;
    }
    if (GetCapture() == Bar)
      ReleaseCapture();
    int Was = T.Pressed;
    T.Pressed = -1;
    if (Was < 0 || static_cast<size_t>(Was) >= T.Buttons.size())
      return 0;
    T.Buttons[static_cast<size_t>(Was)].State &= static_cast<BYTE>(~TBSTATE_PRESSED);
    InvalidateRect(Bar, nullptr, true);
    if (Hit != Was)
      return 0; // released off the button: no command
    T.Marked = Was;
    Press(Bar, T, Was);
    return 0;
  }
  case WM_GETDLGCODE:
    return DLGC_WANTARROWS | (NextMarkable(T, 0, 1) < 0 ? DLGC_NOFOCUS : 0);
  case WM_SETFOCUS:
  case WM_KILLFOCUS:
    // The focus comes to the checked button, else to the first that can
    // take it.
    T.Focused = Message == WM_SETFOCUS;
    if (T.Focused && !Markable(T, T.Marked)) {
      T.Marked = -1;
      for (size_t I = 0; I < T.Buttons.size() && T.Marked < 0; ++I)
        if (Markable(T, int(I)) && (T.Buttons[I].State & TBSTATE_CHECKED))
          T.Marked = int(I);
      if (T.Marked < 0)
        T.Marked = NextMarkable(T, 0, 1);
    }
    InvalidateRect(Bar, nullptr, true);
    return 0;
  case WM_KEYDOWN:
    switch (WParam) {
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN: {
      const int Step = WParam == VK_LEFT || WParam == VK_UP ? -1 : 1;
      if (const int Next = NextMarkable(T, T.Marked + Step, Step); Next >= 0) {
        T.Marked = Next;
        InvalidateRect(Bar, nullptr, true);
      }
      return 0;
    }
    case VK_SPACE:
      if (Markable(T, T.Marked))
        Press(Bar, T, T.Marked);
      return 0;
    default:
      return DefWindowProc(Bar, Message, WParam, LParam);
    }
  default:
    return DefWindowProc(Bar, Message, WParam, LParam);
  }
}

} // namespace

WNDPROC ToolbarWindowProc() {
  return ToolbarProc;
}

WNDPROC TooltipWindowProc() {
  return TipProc;
}

} // namespace win
