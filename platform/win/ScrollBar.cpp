// The "ScrollBar" control, the trackbar ("msctls_trackbar32") and the
// scroll bars of any window with WS_HSCROLL / WS_VSCROLL: range and position
// messages and calls (SetScrollInfo and its smaller siblings), and clicks
// and keys reported as WM_HSCROLL or WM_VSCROLL. A scroll bar leaves its
// position to its owner; a trackbar moves itself and then tells the parent.
#include "platform/win/CommonControls.h"
#include "platform/win/ControlDraw.h"

#include <algorithm>
#include <climits>
#include <optional>

namespace win {

namespace {

// A value worked out in a wider type, back in an int's range.
int ToInt(long long Value) {
  return static_cast<int>(std::clamp<long long>(Value, INT_MIN, INT_MAX));
}

// Range, page and position shared by both controls. A range may take the
// whole of an int (from INT_MIN to INT_MAX), and a scroll bar's page the
// whole of that range (2^32 positions): pages, spans and steps are kept and
// worked out in a wider type.
struct Slider : WindowState {
  int Min = 0;
  int Max = 100;
  long long Page = 0;
  int Line = 1;
  int Pos = 0;
  bool Dragging = false;
  int TrackPos = 0;
  bool Pressed = false; // a click on an arrow or the track is held

  int MaxPos() const {
    return ToInt(std::max<long long>(Min, static_cast<long long>(Max) - std::max(Page - 1, 0LL)));
  }
  // From the first position to the last one the thumb can take.
  long long Span() const { return static_cast<long long>(MaxPos()) - Min; }
  // A trackbar's page: its own, or a fifth of its range.
  long long PageOrFifth() const {
    return Page > 0 ? Page : std::max<long long>(1, (static_cast<long long>(Max) - Min) / 5);
  }
  void Clamp() { Pos = std::clamp(Pos, Min, MaxPos()); }
};

bool IsVertical(HWND Control, DWORD VerticalBit) {
  return (static_cast<DWORD>(GetWindowLongPtr(Control, GWL_STYLE)) & VerticalBit) != 0;
}

void Notify(HWND Control, bool Vertical, UINT Code, int Pos) {
  HWND Parent = GetParent(Control);
  if (Parent)
    SendMessage(Parent, Vertical ? WM_VSCROLL : WM_HSCROLL,
                MAKEWPARAM(Code, static_cast<unsigned>(Pos)), static_cast<LPARAM>(Control.Id));
}

// Geometry along the bar's long axis: where the track starts, its length,
// the thumb's length and offset from the track start.
struct Track {
  int Start = 0;
  int Length = 0;
  int Thumb = 0;
  int ThumbAt = 0;
};

int OffsetFor(const Slider &S, const Track &T, int Pos) {
  const long long Span = S.Span();
  if (Span <= 0)
    return 0;
  // Room times a span of up to 2^32 fits a long long with room to spare.
  return static_cast<int>(static_cast<long long>(T.Length - T.Thumb) *
                          (static_cast<long long>(Pos) - S.Min) / Span);
}

int PosFor(const Slider &S, const Track &T, int Along) {
  int Room = T.Length - T.Thumb;
  const long long Span = S.Span();
  if (Room <= 0 || Span <= 0)
    return S.Min;
  int Offset = std::clamp(Along - T.Start - T.Thumb / 2, 0, Room);
  return ToInt(S.Min + (static_cast<long long>(Offset) * Span + Room / 2) / Room);
}

// ---- Scroll bar ------------------------------------------------------------

// The track of a bar that fills R (from R's top left).
Track BarTrack(const RECT &R, bool Vertical, const Slider &S) {
  int Long = Vertical ? Height(R) : Width(R);
  int Short = Vertical ? Width(R) : Height(R);
  int Arrow = std::min(Short, Long / 2);
  Track T;
  T.Start = Arrow;
  T.Length = std::max(0, Long - 2 * Arrow);
  long long Range = static_cast<long long>(S.Max) - S.Min + 1;
  T.Thumb = S.Page > 0 && Range > 0
                ? static_cast<int>(std::min<long long>(T.Length, static_cast<long long>(T.Length) *
                                                                     S.Page / Range))
                : Arrow;
  T.Thumb = std::min(T.Length, std::max(T.Thumb, std::min(8, T.Length)));
  T.ThumbAt = T.Start + OffsetFor(S, T, S.Dragging ? S.TrackPos : S.Pos);
  return T;
}

Track ScrollTrack(HWND Bar, const Slider &S) {
  RECT R;
  GetClientRect(Bar, &R);
  return BarTrack(R, IsVertical(Bar, SBS_VERT), S);
}

// The part of Bar from From to To along its long axis.
RECT Span(bool Vertical, const RECT &Bar, int From, int To) {
  return Vertical ? RECT{Bar.left, Bar.top + From, Bar.right, Bar.top + To}
                  : RECT{Bar.left + From, Bar.top, Bar.left + To, Bar.bottom};
}

// The track: every other pixel in the highlight colour, the others in the
// scroll bar colour, so that it shows on a face of the scroll bar colour.
void FillTrack(HDC Dc, const RECT &R) {
  static const unsigned char Checker[8][2] = {{0xAA, 0}, {0x55, 0}, {0xAA, 0}, {0x55, 0},
                                              {0xAA, 0}, {0x55, 0}, {0xAA, 0}, {0x55, 0}};
  gdi::HBITMAP Pattern = gdi::CreateBitmap(8, 8, 1, 1, Checker);
  HBRUSH Brush = gdi::CreatePatternBrush(Pattern);
  if (!Brush) {
    FillSolid(Dc, R, GetSysColor(COLOR_SCROLLBAR));
  } else {
    COLORREF OldText = gdi::SetTextColor(Dc, GetSysColor(COLOR_BTNHIGHLIGHT));
    COLORREF OldBack = gdi::SetBkColor(Dc, GetSysColor(COLOR_SCROLLBAR));
    gdi::FillRect(Dc, &R, Brush);
    gdi::SetTextColor(Dc, OldText);
    gdi::SetBkColor(Dc, OldBack);
    gdi::DeleteObject(Brush);
  }
  gdi::DeleteObject(Pattern);
}

// Arrows, track and thumb of a bar filling R.
void DrawBar(HDC Dc, const RECT &R, bool Vertical, const Slider &S, bool Enabled) {
  Track T = BarTrack(R, Vertical, S);
  FillTrack(Dc, R);
  RECT Before = Span(Vertical, R, 0, T.Start);
  RECT After = Span(Vertical, R, T.Start + T.Length, T.Start + T.Length + T.Start);
  COLORREF Glyph = Enabled ? GetSysColor(COLOR_BTNTEXT) : GetSysColor(COLOR_GRAYTEXT);
  for (int Which = 0; Which < 2; ++Which) {
    const RECT &A = Which == 0 ? Before : After;
    if (IsEmpty(A))
      continue;
    FillSolid(Dc, A, GetSysColor(COLOR_BTNFACE));
    RaisedEdge(Dc, A);
    // A small triangle pointing away from the track.
    int Cx = (A.left + A.right) / 2, Cy = (A.top + A.bottom) / 2;
    for (int I = 0; I < 4; ++I) {
      int Tip = Which == 0 ? -2 + I : 2 - I;
      if (Vertical)
        Line(Dc, Cx - I, Cy + Tip, Cx + I + 1, Cy + Tip, Glyph);
      else
        Line(Dc, Cx + Tip, Cy - I, Cx + Tip, Cy + I + 1, Glyph);
    }
  }
  if (T.Length > 0 && Enabled) {
    RECT Thumb = Span(Vertical, R, T.ThumbAt, T.ThumbAt + T.Thumb);
    FillSolid(Dc, Thumb, GetSysColor(COLOR_BTNFACE));
    RaisedEdge(Dc, Thumb);
  }
}

// A scroll bar control with the focus (a slider worked by its keys) marks
// its thumb (the whole bar while it has no track) with a focus rectangle.
void PaintScrollBar(HWND Bar) {
  PaintScope Scope(Bar);
  const RECT R = Scope.Client();
  const bool Vertical = IsVertical(Bar, SBS_VERT);
  const Slider &S = StateFor<Slider>(Bar);
  DrawBar(Scope.Dc(), R, Vertical, S, IsWindowEnabled(Bar));
  if (GetFocus() != Bar)
    return;
  const Track T = BarTrack(R, Vertical, S);
  const RECT Marked = T.Length > 0 ? Span(Vertical, R, T.ThumbAt, T.ThumbAt + T.Thumb) : R;
  FocusRect(Scope.Dc(), {Marked.left + 2, Marked.top + 2, Marked.right - 2, Marked.bottom - 2});
}

// Takes the range, page and position that Info's mask names, kept in range.
void ApplyScrollInfo(Slider &S, const SCROLLINFO &Info) {
  if (Info.fMask & SIF_RANGE) {
    S.Min = Info.nMin;
    S.Max = std::max(Info.nMin, Info.nMax);
  }
  if (Info.fMask & SIF_PAGE) {
    long long Range = static_cast<long long>(S.Max) - S.Min + 1;
    S.Page = std::min<long long>(Info.nPage, Range);
  }
  if (Info.fMask & SIF_POS)
    S.Pos = Info.nPos;
  S.Clamp();
}

int SetScrollValues(HWND Bar, Slider &S, const SCROLLINFO &Info, bool Redraw) {
  ApplyScrollInfo(S, Info);
  if (Redraw)
    InvalidateRect(Bar, nullptr, true);
  return S.Pos;
}

int AlongOf(bool Vertical, LPARAM Where) {
  return Vertical ? static_cast<short>(HIWORD(static_cast<uintptr_t>(Where)))
                  : static_cast<short>(LOWORD(static_cast<uintptr_t>(Where)));
}

// The mouse moving a held thumb of either control: Shown, the position the
// thumb stands at, takes Pos; a change repaints the bar and tells the parent
// with TrackCode.
void DragThumb(HWND Bar, bool Vertical, int &Shown, int Pos, UINT TrackCode) {
  if (Pos == Shown)
    return;
  Shown = Pos;
  InvalidateRect(Bar, nullptr, true);
  Notify(Bar, Vertical, TrackCode, Pos);
}

// The button's release on either control ends the capture and a drag or a
// held click: a drag tells the parent PositionCode with Pos (where the thumb
// was let go), then EndCode; a click EndCode alone. RepaintAfterDrag: the
// bar showed the thumb elsewhere than its position while dragged.
void ReleaseButton(HWND Bar, bool Vertical, Slider &S, UINT PositionCode, int Pos, UINT EndCode,
                   bool RepaintAfterDrag) {
  if (GetCapture() == Bar)
    ReleaseCapture();
  if (S.Dragging) {
    S.Dragging = false;
    if (RepaintAfterDrag)
      InvalidateRect(Bar, nullptr, true);
    Notify(Bar, Vertical, PositionCode, Pos);
    Notify(Bar, Vertical, EndCode, 0);
  } else if (S.Pressed) {
    S.Pressed = false;
    Notify(Bar, Vertical, EndCode, 0);
  }
}

UINT KeyCode(WPARAM Key) {
  switch (Key) {
  case VK_LEFT:
  case VK_UP:
    return SB_LINEUP;
  case VK_RIGHT:
  case VK_DOWN:
    return SB_LINEDOWN;
  case VK_PRIOR:
    return SB_PAGEUP;
  case VK_NEXT:
    return SB_PAGEDOWN;
  case VK_HOME:
    return SB_TOP;
  case VK_END:
    return SB_BOTTOM;
  default:
    return SB_ENDSCROLL; // not a scrolling key
  }
}

LRESULT ScrollBarProc(HWND Bar, UINT Message, WPARAM WParam, LPARAM LParam) {
  Slider &S = StateFor<Slider>(Bar);
  bool Vertical = IsVertical(Bar, SBS_VERT);
  switch (Message) {
  case WM_PAINT:
    PaintScrollBar(Bar);
    return 0;
  case WM_ERASEBKGND:
    return 1;
  case WM_GETDLGCODE:
    return DLGC_WANTARROWS;
  case WM_SETFOCUS:
  case WM_KILLFOCUS:
    InvalidateRect(Bar, nullptr, true);
    return 0;
  case SBM_SETPOS: {
    int Old = S.Pos;
    S.Pos = static_cast<int>(WParam);
    S.Clamp();
    if (LParam)
      InvalidateRect(Bar, nullptr, true);
    return Old;
  }
  case SBM_GETPOS:
    return S.Pos;
  case SBM_SETRANGE:
  case SBM_SETRANGEREDRAW: {
    int Old = S.Pos;
    SCROLLINFO Info;
    Info.fMask = SIF_RANGE;
    Info.nMin = static_cast<int>(WParam);
    Info.nMax = static_cast<int>(LParam);
    SetScrollValues(Bar, S, Info, Message == SBM_SETRANGEREDRAW);
    return Old;
  }
  case SBM_GETRANGE:
    if (WParam)
      *reinterpret_cast<int *>(WParam) = S.Min;
    if (LParam)
      *reinterpret_cast<int *>(LParam) = S.Max;
    return 0;
  case SBM_SETSCROLLINFO:
    if (!LParam)
      return S.Pos;
    return SetScrollValues(Bar, S, *reinterpret_cast<const SCROLLINFO *>(LParam), WParam != 0);
  case SBM_GETSCROLLINFO: {
    auto *Info = reinterpret_cast<SCROLLINFO *>(LParam);
    if (!Info)
      return 0;
    if (Info->fMask & SIF_RANGE) {
      Info->nMin = S.Min;
      Info->nMax = S.Max;
    }
    if (Info->fMask & SIF_PAGE)
      Info->nPage = static_cast<UINT>(S.Page);
    if (Info->fMask & SIF_POS)
      Info->nPos = S.Pos;
    if (Info->fMask & SIF_TRACKPOS)
      Info->nTrackPos = S.Dragging ? S.TrackPos : S.Pos;
    return 1;
  }
  case WM_LBUTTONDOWN: {
    SetFocus(Bar);
    Track T = ScrollTrack(Bar, S);
    int Along = AlongOf(Vertical, LParam);
    SetCapture(Bar);
    if (Along >= T.ThumbAt && Along < T.ThumbAt + T.Thumb && T.Length > 0) {
      S.Dragging = true;
      S.TrackPos = S.Pos;
      return 0;
    }
    UINT Code = Along < T.Start               ? SB_LINEUP
                : Along >= T.Start + T.Length ? SB_LINEDOWN
                : Along < T.ThumbAt           ? SB_PAGEUP
                                              : SB_PAGEDOWN;
    S.Pressed = true;
    Notify(Bar, Vertical, Code, 0);
    return 0;
  }
  case WM_MOUSEMOVE:
    if (S.Dragging)
      DragThumb(Bar, Vertical, S.TrackPos,
                PosFor(S, ScrollTrack(Bar, S), AlongOf(Vertical, LParam)), SB_THUMBTRACK);
    return 0;
  case WM_LBUTTONUP:
    // The thumb goes back to the position until the owner sets the new one.
    ReleaseButton(Bar, Vertical, S, SB_THUMBPOSITION, S.TrackPos, SB_ENDSCROLL, true);
    return 0;
  case WM_KEYDOWN:
    if (UINT Code = KeyCode(WParam); Code != SB_ENDSCROLL)
      Notify(Bar, Vertical, Code, 0);
    return 0;
  case WM_KEYUP:
    if (KeyCode(WParam) != SB_ENDSCROLL)
      Notify(Bar, Vertical, SB_ENDSCROLL, 0);
    return 0;
  case WM_ENABLE:
    InvalidateRect(Bar, nullptr, true);
    return 0;
  default:
    return DefWindowProc(Bar, Message, WParam, LParam);
  }
}

// ---- Trackbar --------------------------------------------------------------

constexpr int TrackThumb = 10; // thumb length along the channel
constexpr int TrackMargin = 4;

// A trackbar's page is the step of a page key or a click on the channel: its
// thumb goes from the range's start to its end whatever the page.
Slider ThumbRange(const Slider &S) {
  Slider Whole = S;
  Whole.Page = 0;
  return Whole;
}

Track TrackbarTrack(HWND Bar, const Slider &S) {
  RECT R;
  GetClientRect(Bar, &R);
  bool Vertical = IsVertical(Bar, TBS_VERT);
  int Long = Vertical ? R.bottom : R.right;
  Track T;
  T.Start = std::min(TrackMargin, Long / 2);
  T.Length = std::max(0, Long - 2 * T.Start);
  T.Thumb = std::min(TrackThumb, T.Length);
  T.ThumbAt = T.Start + OffsetFor(ThumbRange(S), T, S.Pos);
  return T;
}

// TBS_AUTOTICKS: a tick under every position of the range (one per pixel
// at most), along the top with TBS_TOP, else along the bottom.
void PaintTrackbarTicks(HWND Bar, HDC Dc, const Slider &Control, const Track &T, const RECT &R) {
  const Slider S = ThumbRange(Control);
  const DWORD Style = static_cast<DWORD>(GetWindowLongPtr(Bar, GWL_STYLE));
  const long long Span = S.Span();
  if (!(Style & TBS_AUTOTICKS) || Span <= 0)
    return;
  // Rounded up, so that the ticks never outnumber the pixels of the track.
  const long long Room = std::max(1, T.Length - T.Thumb);
  const long long Step = std::max(1LL, (Span + Room - 1) / Room);
  const int Top = (Style & TBS_TOP) ? 1 : R.bottom - 5;
  for (long long Pos = S.Min; Pos <= S.MaxPos(); Pos += Step) {
    const int X = T.Start + OffsetFor(S, T, static_cast<int>(Pos)) + T.Thumb / 2;
    Line(Dc, X, Top, X, Top + 4, GetSysColor(COLOR_BTNTEXT));
  }
}

void PaintTrackbar(HWND Bar) {
  PaintScope Scope(Bar);
  HDC Dc = Scope.Dc();
  RECT R = Scope.Client();
  Slider &S = StateFor<Slider>(Bar);
  bool Vertical = IsVertical(Bar, TBS_VERT);
  Track T = TrackbarTrack(Bar, S);
  gdi::FillRect(Dc, &R, ParentBrush(Bar, Dc, WM_CTLCOLORSTATIC));
  int Mid = (Vertical ? R.right : R.bottom) / 2;
  RECT Channel = Vertical ? RECT{Mid - 2, T.Start, Mid + 2, T.Start + T.Length}
                          : RECT{T.Start, Mid - 2, T.Start + T.Length, Mid + 2};
  if (!IsEmpty(Channel)) {
    FillSolid(Dc, Channel, GetSysColor(COLOR_WINDOW));
    SunkenEdge(Dc, Channel);
  }
  if (!Vertical)
    PaintTrackbarTicks(Bar, Dc, S, T, R);
  int Across = Vertical ? R.right : R.bottom;
  RECT Thumb = Vertical ? RECT{2, T.ThumbAt, Across - 2, T.ThumbAt + T.Thumb}
                        : RECT{T.ThumbAt, 2, T.ThumbAt + T.Thumb, Across - 2};
  // The thumb leaves the ticks' band free.
  const DWORD Style = static_cast<DWORD>(GetWindowLongPtr(Bar, GWL_STYLE));
  if (!Vertical && (Style & TBS_AUTOTICKS)) {
    if (Style & TBS_TOP)
      Thumb.top = std::min<LONG>(6, Mid - 2);
    else
      Thumb.bottom = std::max<LONG>(Across - 6, Mid + 2);
  }
  if (!IsEmpty(Thumb)) {
    FillSolid(Dc, Thumb, GetSysColor(COLOR_BTNFACE));
    RaisedEdge(Dc, Thumb);
  }
  if (GetFocus() == Bar)
    FocusRect(Dc, R);
}

// Moves the trackbar by a code's step and tells the parent.
void TrackbarStep(HWND Bar, Slider &S, UINT Code) {
  bool Vertical = IsVertical(Bar, TBS_VERT);
  const long long Page = S.PageOrFifth();
  long long Pos = S.Pos;
  switch (Code) {
  case TB_LINEUP:
    Pos -= S.Line;
    break;
  case TB_LINEDOWN:
    Pos += S.Line;
    break;
  case TB_PAGEUP:
    Pos -= Page;
    break;
  case TB_PAGEDOWN:
    Pos += Page;
    break;
  case TB_TOP:
    Pos = S.Min;
    break;
  case TB_BOTTOM:
    Pos = S.Max;
    break;
  default:
    break;
  }
  S.Pos = ToInt(std::clamp<long long>(Pos, S.Min, S.Max));
  InvalidateRect(Bar, nullptr, true);
  Notify(Bar, Vertical, Code, 0);
}

LRESULT TrackbarProc(HWND Bar, UINT Message, WPARAM WParam, LPARAM LParam) {
  Slider &S = StateFor<Slider>(Bar);
  bool Vertical = IsVertical(Bar, TBS_VERT);
  auto Changed = [&](bool Redraw) {
    S.Pos = std::clamp(S.Pos, S.Min, S.Max);
    if (Redraw)
      InvalidateRect(Bar, nullptr, true);
  };
  switch (Message) {
  case WM_PAINT:
    PaintTrackbar(Bar);
    return 0;
  case WM_ERASEBKGND:
    return 1;
  case WM_GETDLGCODE:
    return DLGC_WANTARROWS;
  case WM_SETFOCUS:
  case WM_KILLFOCUS:
  case WM_ENABLE:
    InvalidateRect(Bar, nullptr, true);
    return 0;
  case TBM_GETPOS:
    return S.Pos;
  case TBM_GETRANGEMIN:
    return S.Min;
  case TBM_GETRANGEMAX:
    return S.Max;
  case TBM_SETPOS:
    S.Pos = static_cast<int>(LParam);
    Changed(WParam != 0);
    return 0;
  case TBM_SETRANGE:
    S.Min = static_cast<short>(LOWORD(static_cast<uintptr_t>(LParam)));
    S.Max = std::max(S.Min,
                     static_cast<int>(static_cast<short>(HIWORD(static_cast<uintptr_t>(LParam)))));
    Changed(WParam != 0);
    return 0;
  case TBM_SETRANGEMIN:
    S.Min = static_cast<int>(LParam);
    S.Max = std::max(S.Min, S.Max);
    Changed(WParam != 0);
    return 0;
  case TBM_SETRANGEMAX:
    S.Max = std::max(S.Min, static_cast<int>(LParam));
    Changed(WParam != 0);
    return 0;
  case TBM_SETPAGESIZE: {
    const long long Old = S.PageOrFifth();
    S.Page = std::max(0, static_cast<int>(LParam));
    return static_cast<LRESULT>(Old);
  }
  case TBM_GETPAGESIZE:
    return static_cast<LRESULT>(S.PageOrFifth());
  case TBM_SETLINESIZE: {
    int Old = S.Line;
    S.Line = std::max(0, static_cast<int>(LParam));
    return Old;
  }
  case TBM_GETLINESIZE:
    return S.Line;
  case WM_LBUTTONDOWN: {
    SetFocus(Bar);
    Track T = TrackbarTrack(Bar, S);
    int Along = AlongOf(Vertical, LParam);
    if (Along >= T.ThumbAt && Along < T.ThumbAt + T.Thumb) {
      SetCapture(Bar);
      S.Dragging = true;
      return 0;
    }
    TrackbarStep(Bar, S, Along < T.ThumbAt ? TB_PAGEUP : TB_PAGEDOWN);
    S.Pressed = true;
    SetCapture(Bar);
    return 0;
  }
  case WM_MOUSEMOVE:
    if (S.Dragging) {
      Track T = TrackbarTrack(Bar, S);
      DragThumb(Bar, Vertical, S.Pos, PosFor(ThumbRange(S), T, AlongOf(Vertical, LParam)),
                TB_THUMBTRACK);
    }
    return 0;
  case WM_LBUTTONUP:
    // The thumb already stands at its position.
    ReleaseButton(Bar, Vertical, S, TB_THUMBPOSITION, S.Pos, TB_ENDTRACK, false);
    return 0;
  case WM_KEYDOWN:
    if (UINT Code = KeyCode(WParam); Code != SB_ENDSCROLL)
      TrackbarStep(Bar, S, Code);
    return 0;
  case WM_KEYUP:
    if (KeyCode(WParam) != SB_ENDSCROLL)
      Notify(Bar, Vertical, TB_ENDTRACK, 0);
    return 0;
  default:
    return DefWindowProc(Bar, Message, WParam, LParam);
  }
}

} // namespace

WNDPROC ScrollBarWindowProc() {
  return ScrollBarProc;
}

WNDPROC TrackbarWindowProc() {
  return TrackbarProc;
}

// ---- Window scroll bars ----------------------------------------------------
//
// A window with WS_HSCROLL or WS_VSCROLL shows a bar along its bottom or
// right edge, outside its client area. The style bit is the bar's
// visibility: ShowScrollBar sets it, and a range that leaves nothing to
// scroll clears it (or, with SIF_DISABLENOSCROLL, keeps the bar disabled).
// Clicks on a bar send WM_HSCROLL / WM_VSCROLL (lParam 0) to the window,
// which moves the position itself.

namespace {

struct WindowBars : WindowState {
  Slider Bars[2]; // SB_HORZ, SB_VERT; 0 to 100 until set
  bool Disabled[2] = {false, false};
};

// The bar that a click holds: its window and which bar; moves and the
// release go to it.
struct BarClick {
  HWND Window;
  int Bar = SB_HORZ;
  bool HadCapture = false; // the window held the mouse before (a drop-down list)
};
std::optional<BarClick> g_barClick;

DWORD StyleBit(int Bar) {
  return Bar == SB_VERT ? WS_VSCROLL : WS_HSCROLL;
}

WindowBars *BarsOf(HWND Handle, bool Make) {
  Window *W = FindWindow(Handle);
  if (!W)
    return nullptr;
  if (!W->Bars && Make)
    W->Bars = std::make_unique<WindowBars>();
  return static_cast<WindowBars *>(W->Bars.get());
}

bool IsShown(const Window &W, int Bar) {
  return (W.Style & StyleBit(Bar)) != 0;
}

// The bar's rectangle in window pixels (empty when it is hidden).
RECT BarRect(const Window &W, int Bar) {
  if (!IsShown(W, Bar))
    return {};
  SIZE Client = ClientSize(W);
  if (Bar == SB_VERT)
    return {Client.cx, 0, Width(W.Rect), Client.cy};
  return {0, Client.cy, Client.cx, Height(W.Rect)};
}

void InvalidateBars(HWND Handle) {
  if (Window *W = FindWindow(Handle))
    W->Update = W->Update ? Union(*W->Update, RECT{0, 0, Width(W->Rect), Height(W->Rect)})
                          : RECT{0, 0, Width(W->Rect), Height(W->Rect)};
}

// Shows or hides a bar by its style bit; the client area changes size.
void SetShown(HWND Handle, int Bar, bool Show) {
  Window *W = FindWindow(Handle);
  if (!W || IsShown(*W, Bar) == Show)
    return;
  if (Show)
    W->Style |= StyleBit(Bar);
  else
    W->Style &= ~StyleBit(Bar);
  InvalidateRect(Handle, nullptr, true);
  SIZE Client = ClientSize(*W);
  SendMessage(Handle, WM_SIZE, SIZE_RESTORED,
              MAKELPARAM(static_cast<unsigned>(Client.cx), static_cast<unsigned>(Client.cy)));
}

bool CanScroll(const Slider &S) {
  return S.Page > 0 ? static_cast<long long>(S.Max) - S.Min + 1 > S.Page : S.Max > S.Min;
}

int SetWindowBar(HWND Handle, int Bar, const SCROLLINFO &Info, bool Redraw) {
  WindowBars *Bars = BarsOf(Handle, true);
  if (!Bars)
    return 0;
  Slider &S = Bars->Bars[Bar];
  ApplyScrollInfo(S, Info);
  int Pos = S.Pos;
  if (Info.fMask & (SIF_RANGE | SIF_PAGE)) {
    bool Scrolls = CanScroll(S);
    Bars->Disabled[Bar] = !Scrolls;
    SetShown(Handle, Bar, Scrolls || (Info.fMask & SIF_DISABLENOSCROLL));
  }
  if (Redraw)
    InvalidateBars(Handle);
  return Pos;
}

void SendScroll(HWND Handle, int Bar, UINT Code, int Pos) {
  SendMessage(Handle, Bar == SB_VERT ? WM_VSCROLL : WM_HSCROLL,
              MAKEWPARAM(Code, static_cast<unsigned>(Pos)), 0);
}

// A press on a bar: an arrow steps a line, the track a page, the thumb
// starts a drag.
void PressBar(HWND Handle, Window &W, WindowBars &Bars, int Bar, POINT At) {
  RECT R = BarRect(W, Bar);
  bool Vertical = Bar == SB_VERT;
  Slider &S = Bars.Bars[Bar];
  Track T = BarTrack(R, Vertical, S);
  int Along = Vertical ? At.y - R.top : At.x - R.left;
  const bool HadCapture = GetCapture() == Handle;
  SetCapture(Handle);
  g_barClick = BarClick{Handle, Bar, HadCapture};
  if (Along >= T.ThumbAt && Along < T.ThumbAt + T.Thumb && T.Length > 0) {
    S.Dragging = true;
    S.TrackPos = S.Pos;
    return;
  }
  UINT Code = Along < T.Start               ? SB_LINEUP
              : Along >= T.Start + T.Length ? SB_LINEDOWN
              : Along < T.ThumbAt           ? SB_PAGEUP
                                            : SB_PAGEDOWN;
  S.Pressed = true;
  SendScroll(Handle, Bar, Code, 0);
}

// Moves and the release of a click held on a bar.
void ContinueClick(const MSG &Message) {
  HWND Handle = g_barClick->Window;
  int Bar = g_barClick->Bar;
  Window *W = FindWindow(Handle);
  WindowBars *Bars = BarsOf(Handle, false);
  if (!W || !Bars) {
    g_barClick.reset();
    return;
  }
  Slider &S = Bars->Bars[Bar];
  POINT At{GET_X_LPARAM(Message.lParam), GET_Y_LPARAM(Message.lParam)};
  if (Message.message == WM_MOUSEMOVE) {
    if (!S.Dragging)
      return;
    RECT R = BarRect(*W, Bar);
    int Pos =
        PosFor(S, BarTrack(R, Bar == SB_VERT, S), Bar == SB_VERT ? At.y - R.top : At.x - R.left);
    if (Pos != S.TrackPos) {
      S.TrackPos = Pos;
      InvalidateBars(Handle);
      SendScroll(Handle, Bar, SB_THUMBTRACK, Pos);
    }
    return;
  }
  if (Message.message != WM_LBUTTONUP)
    return;
  const bool HadCapture = g_barClick->HadCapture;
  g_barClick.reset();
  if (GetCapture() == Handle && !HadCapture)
    ReleaseCapture();
  if (S.Dragging) {
    S.Dragging = false;
    InvalidateBars(Handle);
    SendScroll(Handle, Bar, SB_THUMBPOSITION, S.TrackPos);
  }
  S.Pressed = false;
  if (IsWindow(Handle))
    SendScroll(Handle, Bar, SB_ENDSCROLL, 0);
}

} // namespace

void PaintWindowBars(HWND Handle) {
  Window *W = FindWindow(Handle);
  if (!W || !(W->Style & (WS_HSCROLL | WS_VSCROLL)))
    return;
  WindowBars *Bars = BarsOf(Handle, true);
  HDC Dc = WindowAreaDC(Handle);
  if (!Dc)
    return;
  bool Enabled = IsWindowEnabled(Handle);
  for (int Bar : {SB_HORZ, SB_VERT}) {
    RECT R = BarRect(*W, Bar);
    if (!IsEmpty(R))
      DrawBar(Dc, R, Bar == SB_VERT, Bars->Bars[Bar], Enabled && !Bars->Disabled[Bar]);
  }
  if (IsShown(*W, SB_HORZ) && IsShown(*W, SB_VERT)) {
    SIZE Client = ClientSize(*W);
    FillSolid(Dc, {Client.cx, Client.cy, Width(W->Rect), Height(W->Rect)},
              GetSysColor(COLOR_BTNFACE));
  }
  gdi::DeleteDC(Dc);
}

bool HandleWindowBarMouse(const MSG &Message) {
  if (g_barClick && g_barClick->Window == Message.hwnd) {
    ContinueClick(Message);
    return true;
  }
  if (Message.message != WM_LBUTTONDOWN && Message.message != WM_LBUTTONDBLCLK)
    return false;
  Window *W = FindWindow(Message.hwnd);
  if (!W || !(W->Style & (WS_HSCROLL | WS_VSCROLL)))
    return false;
  // Client and window pixels share their origin.
  POINT At{GET_X_LPARAM(Message.lParam), GET_Y_LPARAM(Message.lParam)};
  SIZE Client = ClientSize(*W);
  if (At.x < Client.cx && At.y < Client.cy)
    return false;
  // Outside the window: a press the window takes while it holds the mouse.
  if (At.x < 0 || At.y < 0 || At.x >= Width(W->Rect) || At.y >= Height(W->Rect))
    return false;
  WindowBars *Bars = BarsOf(Message.hwnd, true);
  for (int Bar : {SB_HORZ, SB_VERT}) {
    RECT R = BarRect(*W, Bar);
    if (At.x >= R.left && At.x < R.right && At.y >= R.top && At.y < R.bottom) {
      if (!Bars->Disabled[Bar])
        PressBar(Message.hwnd, *W, *Bars, Bar, At);
      return true;
    }
  }
  return true; // the corner between two bars
}

int SetScrollInfo(HWND Window, int Bar, const SCROLLINFO *Info, bool Redraw) {
  if (!Info || !FindWindow(Window))
    return 0;
  if (Bar == SB_HORZ || Bar == SB_VERT)
    return SetWindowBar(Window, Bar, *Info, Redraw);
  if (Bar != SB_CTL || GetClassName(Window) != "ScrollBar")
    return 0;
  return static_cast<int>(
      SendMessage(Window, SBM_SETSCROLLINFO, Redraw, reinterpret_cast<LPARAM>(Info)));
}

bool GetScrollInfo(HWND Window, int Bar, SCROLLINFO *Info) {
  if (!Info || !FindWindow(Window))
    return false;
  if (Bar == SB_HORZ || Bar == SB_VERT) {
    const Slider &S = BarsOf(Window, true)->Bars[Bar];
    if (Info->fMask & SIF_RANGE) {
      Info->nMin = S.Min;
      Info->nMax = S.Max;
    }
    if (Info->fMask & SIF_PAGE)
      Info->nPage = static_cast<UINT>(S.Page);
    if (Info->fMask & SIF_POS)
      Info->nPos = S.Pos;
    if (Info->fMask & SIF_TRACKPOS)
      Info->nTrackPos = S.Dragging ? S.TrackPos : S.Pos;
    return true;
  }
  if (Bar != SB_CTL || GetClassName(Window) != "ScrollBar")
    return false;
  return SendMessage(Window, SBM_GETSCROLLINFO, 0, reinterpret_cast<LPARAM>(Info)) != 0;
}

int SetScrollPos(HWND Window, int Bar, int Pos, bool Redraw) {
  SCROLLINFO Old;
  Old.fMask = SIF_POS;
  if (!GetScrollInfo(Window, Bar, &Old))
    return 0;
  SCROLLINFO Info;
  Info.fMask = SIF_POS;
  Info.nPos = Pos;
  SetScrollInfo(Window, Bar, &Info, Redraw);
  return Old.nPos;
}

int GetScrollPos(HWND Window, int Bar) {
  SCROLLINFO Info;
  Info.fMask = SIF_POS;
  return GetScrollInfo(Window, Bar, &Info) ? Info.nPos : 0;
}

bool SetScrollRange(HWND Window, int Bar, int Min, int Max, bool Redraw) {
  if (!FindWindow(Window) || (Bar != SB_HORZ && Bar != SB_VERT && Bar != SB_CTL))
    return false;
  SCROLLINFO Info;
  Info.fMask = SIF_RANGE;
  Info.nMin = Min;
  Info.nMax = Max;
  SetScrollInfo(Window, Bar, &Info, Redraw);
  return true;
}

bool GetScrollRange(HWND Window, int Bar, int *Min, int *Max) {
  SCROLLINFO Info;
  Info.fMask = SIF_RANGE;
  if (!GetScrollInfo(Window, Bar, &Info))
    return false;
  if (Min)
    *Min = Info.nMin;
  if (Max)
    *Max = Info.nMax;
  return true;
}

bool ShowScrollBar(HWND Window, int Bar, bool Show) {
  if (!FindWindow(Window))
    return false;
  if (Bar == SB_CTL) {
    ShowWindow(Window, Show ? SW_SHOW : SW_HIDE);
    return true;
  }
  if (Bar != SB_HORZ && Bar != SB_VERT && Bar != SB_BOTH)
    return false;
  for (int One : {SB_HORZ, SB_VERT})
    if (Bar == One || Bar == SB_BOTH)
      SetShown(Window, One, Show);
  return true;
}

bool GetScrollBarInfo(HWND Handle, LONG Object, SCROLLBARINFO *Info) {
  Window *W = FindWindow(Handle);
  if (!W || !Info || (Object != OBJID_HSCROLL && Object != OBJID_VSCROLL))
    return false;
  int Bar = Object == OBJID_VSCROLL ? SB_VERT : SB_HORZ;
  WindowBars *Bars = BarsOf(Handle, true);
  *Info = SCROLLBARINFO{};
  RECT R = BarRect(*W, Bar);
  POINT Corner;
  ClientToScreen(Handle, &Corner);
  Info->rcScrollBar = {R.left + Corner.x, R.top + Corner.y, R.right + Corner.x,
                       R.bottom + Corner.y};
  if (IsEmpty(R)) {
    Info->rgstate[0] = STATE_SYSTEM_INVISIBLE;
    return true;
  }
  Track T = BarTrack(R, Bar == SB_VERT, Bars->Bars[Bar]);
  Info->dxyLineButton = T.Start;
  Info->xyThumbTop = T.ThumbAt;
  Info->xyThumbBottom = T.ThumbAt + T.Thumb;
  if (Bars->Disabled[Bar] || !IsWindowEnabled(Handle))
    Info->rgstate[0] = STATE_SYSTEM_UNAVAILABLE;
  return true;
}

} // namespace win
