// The progress bar, status bar, tab control and tool bar, and the
// registration of every common control class. Each keeps its data beside
// the window record and paints itself through gdi; the tab control reports
// to its parent through WM_NOTIFY, the tool bar through WM_COMMAND.
#include "platform/win/CommonControls.h"
#include "platform/win/ControlDraw.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace win {

WNDPROC ScrollBarWindowProc();
WNDPROC TrackbarWindowProc();

namespace {

template <class T>
T &StateFor(HWND Control) {
  Window *W = FindWindow(Control);
  if (!W->State || !dynamic_cast<T *>(W->State.get()))
    W->State = std::make_unique<T>();
  return *static_cast<T *>(W->State.get());
}

// Copies Text into a caller's buffer of Size bytes (terminated, cut to
// fit); returns the bytes copied.
int CopyOut(const std::string &Text, char *Buffer, size_t Size) {
  if (!Buffer || Size == 0)
    return 0;
  size_t N = std::min(Text.size(), Size - 1);
  std::memcpy(Buffer, Text.data(), N);
  Buffer[N] = '\0';
  return static_cast<int>(N);
}

// ---- Progress bar ----------------------------------------------------------

struct Progress : WindowState {
  int Min = 0;
  int Max = 100;
  int Pos = 0;
  int Step = 10;
};

void PaintProgress(HWND Bar) {
  PaintScope Scope(Bar);
  HDC Dc = Scope.Dc();
  RECT R = Scope.Client();
  Progress &P = StateFor<Progress>(Bar);
  FillSolid(Dc, R, GetSysColor(COLOR_BTNFACE));
  SunkenEdge(Dc, R);
  RECT Inner{R.left + 2, R.top + 2, R.right - 2, R.bottom - 2};
  if (IsEmpty(Inner) || P.Max <= P.Min)
    return;
  long long Done = static_cast<long long>(Width(Inner)) * (P.Pos - P.Min) / (P.Max - P.Min);
  RECT Bar2 = Inner;
  Bar2.right = Inner.left + static_cast<int>(Done);
  if (!IsEmpty(Bar2))
    FillSolid(Dc, Bar2, GetSysColor(COLOR_HIGHLIGHT));
}

LRESULT ProgressProc(HWND Bar, UINT Message, WPARAM WParam, LPARAM LParam) {
  Progress &P = StateFor<Progress>(Bar);
  auto SetPos = [&](long long Pos) {
    int Old = P.Pos;
    P.Pos = static_cast<int>(std::clamp<long long>(Pos, P.Min, P.Max));
    if (P.Pos != Old)
      InvalidateRect(Bar, nullptr, true);
    return Old;
  };
  auto SetRange = [&](int Min, int Max) {
    LRESULT Old =
        static_cast<LRESULT>(MAKELONG(static_cast<unsigned>(P.Min), static_cast<unsigned>(P.Max)));
    P.Min = Min;
    P.Max = std::max(Min, Max);
    P.Pos = std::clamp(P.Pos, P.Min, P.Max);
    InvalidateRect(Bar, nullptr, true);
    return Old;
  };
  switch (Message) {
  case WM_PAINT:
    PaintProgress(Bar);
    return 0;
  case WM_ERASEBKGND:
    return 1;
  case PBM_SETRANGE:
    return SetRange(static_cast<short>(LOWORD(static_cast<uintptr_t>(LParam))),
                    static_cast<short>(HIWORD(static_cast<uintptr_t>(LParam))));
  case PBM_SETRANGE32:
    return SetRange(static_cast<int>(WParam), static_cast<int>(LParam));
  case PBM_GETRANGE:
    return WParam ? P.Min : P.Max;
  case PBM_SETPOS:
    return SetPos(static_cast<int>(WParam));
  case PBM_DELTAPOS:
    return SetPos(static_cast<long long>(P.Pos) + static_cast<int>(WParam));
  case PBM_GETPOS:
    return P.Pos;
  case PBM_SETSTEP: {
    int Old = P.Step;
    P.Step = static_cast<int>(WParam);
    return Old;
  }
  case PBM_STEPIT: {
    // Past the end the bar starts again from the beginning.
    long long Next = static_cast<long long>(P.Pos) + P.Step;
    int Span = P.Max - P.Min;
    if (Span > 0 && (Next > P.Max || Next < P.Min))
      Next = P.Min + ((Next - P.Min) % Span + Span) % Span;
    return SetPos(Next);
  }
  default:
    return DefWindowProc(Bar, Message, WParam, LParam);
  }
}

// ---- Status bar ------------------------------------------------------------

constexpr size_t MaxStatusParts = 256;

struct StatusPart {
  int Right = -1; // -1: to the right edge
  std::string Text;
  UINT Type = 0;
};

struct Status : WindowState {
  std::vector<StatusPart> Parts{StatusPart{}};
};

void PaintStatus(HWND Bar) {
  PaintScope Scope(Bar);
  HDC Dc = Scope.Dc();
  RECT R = Scope.Client();
  Status &S = StateFor<Status>(Bar);
  FillSolid(Dc, R, GetSysColor(COLOR_BTNFACE));
  int Left = 0;
  for (const StatusPart &Part : S.Parts) {
    int Right = Part.Right < 0 ? R.right : std::min(Part.Right, static_cast<int>(R.right));
    RECT Box{Left, R.top + 2, Right, R.bottom};
    if (!IsEmpty(Box)) {
      if (Part.Type & SBT_POPOUT)
        RaisedEdge(Dc, Box);
      else if (!(Part.Type & SBT_NOBORDERS))
        SunkenEdge(Dc, Box);
      RECT TextBox{Box.left + 4, Box.top, Box.right - 2, Box.bottom};
      TextLayout Layout;
      Layout.VerticalCenter = true;
      Layout.Prefix = false;
      DrawTextIn(Dc, Part.Text, TextBox, Layout, GetSysColor(COLOR_BTNTEXT));
    }
    Left = Right + 2;
  }
}

LRESULT StatusProc(HWND Bar, UINT Message, WPARAM WParam, LPARAM LParam) {
  Status &S = StateFor<Status>(Bar);
  switch (Message) {
  case WM_PAINT:
    PaintStatus(Bar);
    return 0;
  case WM_ERASEBKGND:
    return 1;
  case SB_SETPARTS: {
    size_t Count = WParam;
    if (Count == 0 || Count > MaxStatusParts || !LParam)
      return 0;
    const int *Edges = reinterpret_cast<const int *>(LParam);
    S.Parts.resize(Count);
    for (size_t I = 0; I < Count; ++I)
      S.Parts[I].Right = Edges[I];
    InvalidateRect(Bar, nullptr, true);
    return 1;
  }
  case SB_GETPARTS: {
    size_t Count = std::min<size_t>(WParam, S.Parts.size());
    if (int *Edges = reinterpret_cast<int *>(LParam))
      for (size_t I = 0; I < Count; ++I)
        Edges[I] = S.Parts[I].Right;
    return static_cast<LRESULT>(S.Parts.size());
  }
  case SB_SETTEXT: {
    size_t Index = WParam & 0xFF;
    if (Index >= S.Parts.size())
      return 0;
    S.Parts[Index].Text = LParam ? reinterpret_cast<const char *>(LParam) : "";
    S.Parts[Index].Type = static_cast<UINT>(WParam & 0xFF00);
    InvalidateRect(Bar, nullptr, true);
    return 1;
  }
  case SB_GETTEXT:
  case SB_GETTEXTLENGTH: {
    if (WParam >= S.Parts.size())
      return 0;
    const StatusPart &Part = S.Parts[WParam];
    if (Message == SB_GETTEXT) {
      if (char *Buffer = reinterpret_cast<char *>(LParam)) {
        // The caller's buffer holds the text and its terminating zero.
        std::memcpy(Buffer, Part.Text.c_str(), Part.Text.size() + 1);
      }
    }
    return static_cast<LRESULT>(MAKELONG(static_cast<unsigned>(Part.Text.size()), Part.Type));
  }
  case WM_SIZE:
    InvalidateRect(Bar, nullptr, true);
    return 0;
  default:
    return DefWindowProc(Bar, Message, WParam, LParam);
  }
}

// ---- Tab control -----------------------------------------------------------

struct TabItem {
  std::string Text;
  int Image = -1;
  LPARAM Data = 0;
};

struct Tabs : WindowState {
  std::vector<TabItem> Items;
  int CurSel = -1;
};

constexpr int TabHeight = 20;
constexpr int TabPadding = 12;

// The tab headers' rectangles, left to right on one row.
std::vector<RECT> TabRects(HWND Control, const Tabs &T) {
  HDC Dc = GetDC(Control);
  gdi::HGDIOBJ Old = gdi::SelectObject(Dc, gdi::HGDIOBJ(ControlFont(Control).Id));
  std::vector<RECT> Out;
  int Left = 2;
  for (const TabItem &Item : T.Items) {
    int W = TextWidth(Dc, Item.Text) + TabPadding;
    Out.push_back(RECT{Left, 2, Left + W, TabHeight});
    Left += W;
  }
  gdi::SelectObject(Dc, Old);
  ReleaseDC(Control, Dc);
  return Out;
}

void PaintTabs(HWND Control) {
  Tabs &T = StateFor<Tabs>(Control);
  std::vector<RECT> Heads = TabRects(Control, T);
  PaintScope Scope(Control);
  HDC Dc = Scope.Dc();
  RECT R = Scope.Client();
  gdi::FillRect(Dc, &R, ParentBrush(Control, Dc, WM_CTLCOLORSTATIC));
  RECT Page{R.left, TabHeight, R.right, R.bottom};
  if (!IsEmpty(Page)) {
    FillSolid(Dc, Page, GetSysColor(COLOR_BTNFACE));
    RaisedEdge(Dc, Page);
  }
  for (size_t I = 0; I < Heads.size(); ++I) {
    RECT Head = Heads[I];
    bool Selected = static_cast<int>(I) == T.CurSel;
    if (Selected) {
      Head.top -= 2;
      Head.bottom += 2;
    }
    FillSolid(Dc, Head, GetSysColor(COLOR_BTNFACE));
    RaisedEdge(Dc, Head);
    TextLayout Layout;
    Layout.Horizontal = Align::Center;
    Layout.VerticalCenter = true;
    DrawTextIn(Dc, T.Items[I].Text, Heads[I], Layout, GetSysColor(COLOR_BTNTEXT));
    if (Selected && GetFocus() == Control)
      FocusRect(Dc, RECT{Head.left + 3, Head.top + 3, Head.right - 3, Head.bottom - 5});
  }
}

// TRUE when the parent lets the selection change.
bool TabNotify(HWND Control, UINT Code) {
  HWND Parent = GetParent(Control);
  if (!Parent)
    return true;
  NMHDR Header;
  Header.hwndFrom = Control;
  Header.idFrom = static_cast<uintptr_t>(GetDlgCtrlID(Control));
  Header.code = Code;
  LRESULT Answer = SendMessage(Parent, WM_NOTIFY, Header.idFrom, reinterpret_cast<LPARAM>(&Header));
  return !(Code == TCN_SELCHANGING && Answer);
}

void SelectTab(HWND Control, Tabs &T, int Index) {
  if (Index == T.CurSel || Index < 0 || Index >= static_cast<int>(T.Items.size()))
    return;
  if (!TabNotify(Control, TCN_SELCHANGING))
    return;
  T.CurSel = Index;
  InvalidateRect(Control, nullptr, true);
  TabNotify(Control, TCN_SELCHANGE);
}

void ApplyTabItem(TabItem &Item, const TCITEM &From) {
  if (From.mask & TCIF_TEXT)
    Item.Text = From.pszText ? From.pszText : "";
  if (From.mask & TCIF_IMAGE)
    Item.Image = From.iImage;
  if (From.mask & TCIF_PARAM)
    Item.Data = From.lParam;
}

LRESULT TabProc(HWND Control, UINT Message, WPARAM WParam, LPARAM LParam) {
  Tabs &T = StateFor<Tabs>(Control);
  int Count = static_cast<int>(T.Items.size());
  auto Valid = [&](WPARAM I) {
    return static_cast<intptr_t>(I) >= 0 && static_cast<intptr_t>(I) < Count;
  };
  switch (Message) {
  case WM_PAINT:
    PaintTabs(Control);
    return 0;
  case WM_ERASEBKGND:
    return 1;
  case WM_GETDLGCODE:
    return DLGC_WANTARROWS;
  case WM_SETFOCUS:
  case WM_KILLFOCUS:
    InvalidateRect(Control, nullptr, true);
    return 0;
  case TCM_GETITEMCOUNT:
    return Count;
  case TCM_INSERTITEM: {
    auto *Item = reinterpret_cast<const TCITEM *>(LParam);
    if (!Item || static_cast<intptr_t>(WParam) < 0)
      return -1;
    int At = static_cast<int>(std::min<WPARAM>(WParam, static_cast<WPARAM>(Count)));
    TabItem New;
    ApplyTabItem(New, *Item);
    T.Items.insert(T.Items.begin() + At, New);
    if (T.CurSel < 0)
      T.CurSel = 0;
    else if (At <= T.CurSel)
      ++T.CurSel;
    InvalidateRect(Control, nullptr, true);
    return At;
  }
  case TCM_SETITEM:
    if (!Valid(WParam) || !LParam)
      return 0;
    ApplyTabItem(T.Items[WParam], *reinterpret_cast<const TCITEM *>(LParam));
    InvalidateRect(Control, nullptr, true);
    return 1;
  case TCM_GETITEM: {
    auto *Item = reinterpret_cast<TCITEM *>(LParam);
    if (!Valid(WParam) || !Item)
      return 0;
    const TabItem &From = T.Items[WParam];
    if (Item->mask & TCIF_TEXT)
      CopyOut(From.Text, Item->pszText, static_cast<size_t>(std::max(0, Item->cchTextMax)));
    if (Item->mask & TCIF_IMAGE)
      Item->iImage = From.Image;
    if (Item->mask & TCIF_PARAM)
      Item->lParam = From.Data;
    return 1;
  }
  case TCM_DELETEITEM:
    if (!Valid(WParam))
      return 0;
    T.Items.erase(T.Items.begin() + static_cast<ptrdiff_t>(WParam));
    if (static_cast<int>(WParam) < T.CurSel || T.CurSel >= static_cast<int>(T.Items.size()))
      --T.CurSel;
    if (T.CurSel < 0 && !T.Items.empty())
      T.CurSel = 0;
    InvalidateRect(Control, nullptr, true);
    return 1;
  case TCM_DELETEALLITEMS:
    T.Items.clear();
    T.CurSel = -1;
    InvalidateRect(Control, nullptr, true);
    return 1;
  case TCM_GETCURSEL:
    return T.CurSel;
  case TCM_SETCURSEL: {
    int Old = T.CurSel;
    if (!Valid(WParam))
      return -1;
    T.CurSel = static_cast<int>(WParam);
    InvalidateRect(Control, nullptr, true);
    return Old;
  }
  case WM_LBUTTONDOWN: {
    SetFocus(Control);
    POINT P{static_cast<short>(LOWORD(static_cast<uintptr_t>(LParam))),
            static_cast<short>(HIWORD(static_cast<uintptr_t>(LParam)))};
    std::vector<RECT> Heads = TabRects(Control, T);
    for (size_t I = 0; I < Heads.size(); ++I)
      if (P.x >= Heads[I].left && P.x < Heads[I].right && P.y >= 0 && P.y < Heads[I].bottom)
        SelectTab(Control, T, static_cast<int>(I));
    return 0;
  }
  case WM_KEYDOWN:
    if (WParam == VK_LEFT)
      SelectTab(Control, T, T.CurSel - 1);
    else if (WParam == VK_RIGHT)
      SelectTab(Control, T, T.CurSel + 1);
    return 0;
  default:
    return DefWindowProc(Control, Message, WParam, LParam);
  }
}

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
      continue;
    }
    // Without a glyph of its own: a square, grey when disabled.
    RECT Glyph{Box.left + 7, Box.top + 7, Box.right - 7, Box.bottom - 7};
    FillSolid(Dc, Glyph, GetSysColor((B.State & TBSTATE_ENABLED) ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
  }
}

// The colour of a glyph letter; CLR_INVALID for '.' (the button's face).
COLORREF GlyphColour(char Letter) {
  switch (Letter) {
  case 'k': return gdi::RGB(0, 0, 0);
  case 'w': return gdi::RGB(255, 255, 255);
  case 'g': return gdi::RGB(128, 128, 128);
  case 'l': return gdi::RGB(192, 192, 192);
  case 'r': return gdi::RGB(192, 0, 0);
  case 'b': return gdi::RGB(0, 0, 192);
  case 'c': return gdi::RGB(0, 160, 160);
  case 'y': return gdi::RGB(255, 224, 0);
  case 'n': return gdi::RGB(128, 64, 0);
  case 'e': return gdi::RGB(0, 128, 0);
  case 'p': return gdi::RGB(128, 0, 128);
  default: return gdi::CLR_INVALID;
  }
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
    ToolButton &B = T.Buttons[static_cast<size_t>(Was)];
    B.State &= static_cast<BYTE>(~TBSTATE_PRESSED);
    InvalidateRect(Bar, nullptr, true);
    if (Hit != Was)
      return 0; // released off the button: no command
    if ((B.Style & TBSTYLE_CHECKGROUP) == TBSTYLE_CHECKGROUP) {
      for (ToolButton &Other : T.Buttons)
        if ((Other.Style & TBSTYLE_CHECKGROUP) == TBSTYLE_CHECKGROUP)
          Other.State &= static_cast<BYTE>(~TBSTATE_CHECKED);
      B.State |= TBSTATE_CHECKED;
    } else if (B.Style & TBSTYLE_CHECK) {
      B.State ^= TBSTATE_CHECKED;
    }
    if (HWND Parent = GetParent(Bar))
      SendMessage(Parent, WM_COMMAND, MAKEWPARAM(static_cast<unsigned>(B.Command), 0),
                  static_cast<LPARAM>(Bar.Id));
    return 0;
  }
  default:
    return DefWindowProc(Bar, Message, WParam, LParam);
  }
}

} // namespace

void InitCommonControls() {
  struct Entry {
    const char *Name;
    WNDPROC Proc;
  };
  const Entry Classes[] = {
      {"ScrollBar", ScrollBarWindowProc()},
      {"msctls_progress32", ProgressProc},
      {"msctls_trackbar32", TrackbarWindowProc()},
      {"msctls_statusbar32", StatusProc},
      {"SysTabControl32", TabProc},
      {"ToolbarWindow32", ToolbarProc},
      {"tooltips_class32", TipProc},
  };
  for (const Entry &E : Classes) {
    WNDCLASS Class;
    Class.lpszClassName = E.Name;
    Class.lpfnWndProc = E.Proc;
    Class.style = CS_DBLCLKS;
    RegisterClass(&Class); // FALSE once registered: nothing to do
  }
}

} // namespace win
