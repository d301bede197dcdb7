// The "ScrollBar" control and the trackbar ("msctls_trackbar32"): range and
// position messages, SetScrollInfo / GetScrollInfo for a scroll bar
// control, and clicks and keys reported to the parent as WM_HSCROLL or
// WM_VSCROLL. A scroll bar leaves its position to the parent; a trackbar
// moves itself and then tells the parent.
#include "platform/win/CommonControls.h"
#include "platform/win/ControlDraw.h"

#include <algorithm>

namespace win {

namespace {

// Range, page and position shared by both controls.
struct Slider : WindowState {
  int Min = 0;
  int Max = 100;
  int Page = 0;
  int Line = 1;
  int Pos = 0;
  bool Dragging = false;
  int TrackPos = 0;
  bool Pressed = false; // a click on an arrow or the track is held

  int MaxPos() const { return std::max(Min, Max - std::max(Page - 1, 0)); }
  void Clamp() { Pos = std::clamp(Pos, Min, MaxPos()); }
};

template <class T>
T &StateFor(HWND Control) {
  Window *W = FindWindow(Control);
  if (!W->State || !dynamic_cast<T *>(W->State.get()))
    W->State = std::make_unique<T>();
  return *static_cast<T *>(W->State.get());
}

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
  int Span = S.MaxPos() - S.Min;
  if (Span <= 0)
    return 0;
  return static_cast<int>(static_cast<long long>(T.Length - T.Thumb) * (Pos - S.Min) / Span);
}

int PosFor(const Slider &S, const Track &T, int Along) {
  int Room = T.Length - T.Thumb;
  int Span = S.MaxPos() - S.Min;
  if (Room <= 0 || Span <= 0)
    return S.Min;
  int Offset = std::clamp(Along - T.Start - T.Thumb / 2, 0, Room);
  return S.Min + static_cast<int>((static_cast<long long>(Offset) * Span + Room / 2) / Room);
}

// ---- Scroll bar ------------------------------------------------------------

Track ScrollTrack(HWND Bar, const Slider &S) {
  RECT R;
  GetClientRect(Bar, &R);
  bool Vertical = IsVertical(Bar, SBS_VERT);
  int Long = Vertical ? R.bottom : R.right;
  int Short = Vertical ? R.right : R.bottom;
  int Arrow = std::min(Short, Long / 2);
  Track T;
  T.Start = Arrow;
  T.Length = std::max(0, Long - 2 * Arrow);
  long long Range = static_cast<long long>(S.Max) - S.Min + 1;
  T.Thumb = S.Page > 0 && Range > 0
                ? static_cast<int>(std::min<long long>(T.Length, T.Length * S.Page / Range))
                : Arrow;
  T.Thumb = std::min(T.Length, std::max(T.Thumb, std::min(8, T.Length)));
  T.ThumbAt = T.Start + OffsetFor(S, T, S.Dragging ? S.TrackPos : S.Pos);
  return T;
}

RECT Span(bool Vertical, const RECT &Client, int From, int To) {
  return Vertical ? RECT{0, From, Client.right, To} : RECT{From, 0, To, Client.bottom};
}

void PaintScrollBar(HWND Bar) {
  PaintScope Scope(Bar);
  HDC Dc = Scope.Dc();
  RECT R = Scope.Client();
  Slider &S = StateFor<Slider>(Bar);
  bool Vertical = IsVertical(Bar, SBS_VERT);
  Track T = ScrollTrack(Bar, S);
  FillSolid(Dc, R, GetSysColor(COLOR_SCROLLBAR));
  RECT Before = Span(Vertical, R, 0, T.Start);
  RECT After = Span(Vertical, R, T.Start + T.Length, T.Start + T.Length + T.Start);
  COLORREF Glyph = IsWindowEnabled(Bar) ? GetSysColor(COLOR_BTNTEXT) : GetSysColor(COLOR_GRAYTEXT);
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
  if (T.Length > 0 && IsWindowEnabled(Bar)) {
    RECT Thumb = Span(Vertical, R, T.ThumbAt, T.ThumbAt + T.Thumb);
    FillSolid(Dc, Thumb, GetSysColor(COLOR_BTNFACE));
    RaisedEdge(Dc, Thumb);
  }
}

int SetScrollValues(HWND Bar, Slider &S, const SCROLLINFO &Info, bool Redraw) {
  if (Info.fMask & SIF_RANGE) {
    S.Min = Info.nMin;
    S.Max = std::max(Info.nMin, Info.nMax);
  }
  if (Info.fMask & SIF_PAGE) {
    long long Range = static_cast<long long>(S.Max) - S.Min + 1;
    S.Page = static_cast<int>(std::min<long long>(Info.nPage, Range));
  }
  if (Info.fMask & SIF_POS)
    S.Pos = Info.nPos;
  S.Clamp();
  if (Redraw)
    InvalidateRect(Bar, nullptr, true);
  return S.Pos;
}

int AlongOf(bool Vertical, LPARAM Where) {
  return Vertical ? static_cast<short>(HIWORD(static_cast<uintptr_t>(Where)))
                  : static_cast<short>(LOWORD(static_cast<uintptr_t>(Where)));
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
    if (S.Dragging) {
      int Pos = PosFor(S, ScrollTrack(Bar, S), AlongOf(Vertical, LParam));
      if (Pos != S.TrackPos) {
        S.TrackPos = Pos;
        InvalidateRect(Bar, nullptr, true);
        Notify(Bar, Vertical, SB_THUMBTRACK, Pos);
      }
    }
    return 0;
  case WM_LBUTTONUP:
    if (GetCapture() == Bar)
      ReleaseCapture();
    if (S.Dragging) {
      S.Dragging = false;
      InvalidateRect(Bar, nullptr, true);
      Notify(Bar, Vertical, SB_THUMBPOSITION, S.TrackPos);
      Notify(Bar, Vertical, SB_ENDSCROLL, 0);
    } else if (S.Pressed) {
      S.Pressed = false;
      Notify(Bar, Vertical, SB_ENDSCROLL, 0);
    }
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

Track TrackbarTrack(HWND Bar, const Slider &S) {
  RECT R;
  GetClientRect(Bar, &R);
  bool Vertical = IsVertical(Bar, TBS_VERT);
  int Long = Vertical ? R.bottom : R.right;
  Track T;
  T.Start = std::min(TrackMargin, Long / 2);
  T.Length = std::max(0, Long - 2 * T.Start);
  T.Thumb = std::min(TrackThumb, T.Length);
  T.ThumbAt = T.Start + OffsetFor(S, T, S.Pos);
  return T;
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
  int Across = Vertical ? R.right : R.bottom;
  RECT Thumb = Vertical ? RECT{2, T.ThumbAt, Across - 2, T.ThumbAt + T.Thumb}
                        : RECT{T.ThumbAt, 2, T.ThumbAt + T.Thumb, Across - 2};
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
  int Page = S.Page > 0 ? S.Page : std::max(1, (S.Max - S.Min) / 5);
  switch (Code) {
  case TB_LINEUP:
    S.Pos -= S.Line;
    break;
  case TB_LINEDOWN:
    S.Pos += S.Line;
    break;
  case TB_PAGEUP:
    S.Pos -= Page;
    break;
  case TB_PAGEDOWN:
    S.Pos += Page;
    break;
  case TB_TOP:
    S.Pos = S.Min;
    break;
  case TB_BOTTOM:
    S.Pos = S.Max;
    break;
  default:
    break;
  }
  S.Pos = std::clamp(S.Pos, S.Min, S.Max);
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
    int Old = S.Page > 0 ? S.Page : std::max(1, (S.Max - S.Min) / 5);
    S.Page = std::max(0, static_cast<int>(LParam));
    return Old;
  }
  case TBM_GETPAGESIZE:
    return S.Page > 0 ? S.Page : std::max(1, (S.Max - S.Min) / 5);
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
      Slider Full = S;
      Full.Page = 0; // the thumb reaches the range's end
      int Pos = PosFor(Full, T, AlongOf(Vertical, LParam));
      if (Pos != S.Pos) {
        S.Pos = Pos;
        InvalidateRect(Bar, nullptr, true);
        Notify(Bar, Vertical, TB_THUMBTRACK, Pos);
      }
    }
    return 0;
  case WM_LBUTTONUP:
    if (GetCapture() == Bar)
      ReleaseCapture();
    if (S.Dragging) {
      S.Dragging = false;
      Notify(Bar, Vertical, TB_THUMBPOSITION, S.Pos);
      Notify(Bar, Vertical, TB_ENDTRACK, 0);
    } else if (S.Pressed) {
      S.Pressed = false;
      Notify(Bar, Vertical, TB_ENDTRACK, 0);
    }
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

int SetScrollInfo(HWND Window, int Bar, const SCROLLINFO *Info, bool Redraw) {
  if (Bar != SB_CTL || !Info || !FindWindow(Window) || GetClassName(Window) != "ScrollBar")
    return 0;
  return static_cast<int>(
      SendMessage(Window, SBM_SETSCROLLINFO, Redraw, reinterpret_cast<LPARAM>(Info)));
}

bool GetScrollInfo(HWND Window, int Bar, SCROLLINFO *Info) {
  if (Bar != SB_CTL || !Info || !FindWindow(Window) || GetClassName(Window) != "ScrollBar")
    return false;
  return SendMessage(Window, SBM_GETSCROLLINFO, 0, reinterpret_cast<LPARAM>(Info)) != 0;
}

} // namespace win
