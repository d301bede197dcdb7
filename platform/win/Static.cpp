// The "Static" class: text (left, centred, right; wrapped unless
// SS_LEFTNOWORDWRAP or SS_SIMPLE; a path shortened at its start with
// SS_PATHELLIPSIS), filled rectangles, frames and etched lines. The parent
// chooses the colours through WM_CTLCOLORSTATIC.
#include "platform/win/ControlDraw.h"

namespace win {

namespace {

// Measure uses this to refuse the types that carry no caption, such as rectangles, frames and
// etched lines. Type must already be masked with SS_TYPEMASK, since a leftover style bit would
// make each comparison fail.
bool ShowsText(DWORD Type) {
  return Type == SS_LEFT || Type == SS_CENTER || Type == SS_RIGHT || Type == SS_SIMPLE ||
         Type == SS_LEFTNOWORDWRAP;
}

// How the label lays its text out, for painting and measuring alike.
TextLayout LayoutOf(DWORD Style) {
  const DWORD Type = Style & SS_TYPEMASK;
  TextLayout Layout;
  Layout.Horizontal = Type == SS_CENTER  ? Align::Center
                      : Type == SS_RIGHT ? Align::Right
                                         : Align::Left;
  Layout.WordWrap = Type == SS_LEFT || Type == SS_CENTER || Type == SS_RIGHT;
  Layout.Prefix = !(Style & SS_NOPREFIX);
  Layout.VerticalCenter = (Style & SS_CENTERIMAGE) != 0;
  // This reads WordWrap, so it has to follow the line that sets it. A wrapped SS_LEFT label
  // ignores SS_PATHELLIPSIS; an SS_LEFTNOWORDWRAP one honours it.
  Layout.PathEllipsis = !Layout.WordWrap && (Style & SS_PATHELLIPSIS);
  return Layout;
}

// Answers WM_MEASURECAPTION. On a null Extent, a type without text or an empty caption it returns
// false and leaves *Extent untouched. Otherwise it measures with the same LayoutOf that Paint
// draws with, so a change to the layout rules reaches both.
bool Measure(HWND Static, CaptionExtent *Extent) {
  const auto Style = static_cast<DWORD>(GetWindowLongPtr(Static, GWL_STYLE));
  const std::string Text = GetWindowTextString(Static);
  if (!Extent || !ShowsText(Style & SS_TYPEMASK) || Text.empty())
    return false;
  RECT R;
  GetClientRect(Static, &R);
  WithControlFont(Static, [&](HDC Dc) { *Extent = MeasureText(Dc, Text, R, LayoutOf(Style), R); });
  return true;
}

void Paint(HWND Static) {
  PaintScope Scope(Static);
  HDC Dc = Scope.Dc();
  RECT R = Scope.Client();
  DWORD Style = static_cast<DWORD>(GetWindowLongPtr(Static, GWL_STYLE));
  DWORD Type = Style & SS_TYPEMASK;
  switch (Type) {
  case SS_BLACKRECT:
  case SS_GRAYRECT:
  case SS_WHITERECT:
    // The style names a colour but the system scheme supplies it: SS_BLACKRECT takes the window
    // frame colour, SS_GRAYRECT the button shadow and SS_WHITERECT the window background.
    FillSolid(Dc, R,
              GetSysColor(Type == SS_BLACKRECT  ? COLOR_WINDOWFRAME
                          : Type == SS_GRAYRECT ? COLOR_BTNSHADOW
                                                : COLOR_WINDOW));
    return;
  case SS_BLACKFRAME:
  case SS_GRAYFRAME:
  case SS_WHITEFRAME:
    FrameSolid(Dc, R,
               GetSysColor(Type == SS_BLACKFRAME  ? COLOR_WINDOWFRAME
                           : Type == SS_GRAYFRAME ? COLOR_BTNSHADOW
                                                  : COLOR_WINDOW));
    return;
  case SS_ETCHEDHORZ:
    // A dark line with a light one a pixel further in reads as a groove. It lies along the top of
    // the client area, whatever the control's height.
    Line(Dc, R.left, R.top, R.right, R.top, GetSysColor(COLOR_BTNSHADOW));
    Line(Dc, R.left, R.top + 1, R.right, R.top + 1, GetSysColor(COLOR_BTNHIGHLIGHT));
    return;
  case SS_ETCHEDVERT:
    Line(Dc, R.left, R.top, R.left, R.bottom, GetSysColor(COLOR_BTNSHADOW));
    Line(Dc, R.left + 1, R.top, R.left + 1, R.bottom, GetSysColor(COLOR_BTNHIGHLIGHT));
    return;
  case SS_ETCHEDFRAME:
    // The two frames are the same size, one pixel apart. In a 100 by 50 client area the shadow
    // runs from 0,0 to 99,49 and the highlight from 1,1 to 100,50, drawn second so that it wins
    // where they cross.
    FrameSolid(Dc, {R.left, R.top, R.right - 1, R.bottom - 1}, GetSysColor(COLOR_BTNSHADOW));
    FrameSolid(Dc, {R.left + 1, R.top + 1, R.right, R.bottom}, GetSysColor(COLOR_BTNHIGHLIGHT));
    return;
  default:
    break;
  }
  // This comes before GetTextColor because the parent gets the DC along with WM_CTLCOLORSTATIC and
  // may set its text colour there. Read earlier, the colour would miss the parent's choice.
  HBRUSH Brush = ParentBrush(Static, Dc, WM_CTLCOLORSTATIC);
  gdi::FillRect(Dc, &R, Brush);
  // A disabled label is grey even if the parent picked another colour.
  COLORREF Colour = IsWindowEnabled(Static) ? gdi::GetTextColor(Dc) : GetSysColor(COLOR_GRAYTEXT);
  if (Style & SS_SUNKEN)
    SunkenEdge(Dc, R);
  DrawTextIn(Dc, GetWindowTextString(Static), R, LayoutOf(Style), Colour);
}

LRESULT StaticProc(HWND Static, UINT Message, WPARAM WParam, LPARAM LParam) {
  switch (Message) {
  case WM_PAINT:
    Paint(Static);
    return 0;
  case WM_ERASEBKGND:
    // Claims the background as erased, so the system does not clear it first and cause flicker;
    // Paint fills it for text labels.
    return 1;
  case WM_GETDLGCODE:
    return DLGC_STATIC;
  case WM_MEASURECAPTION:
    return Measure(Static, reinterpret_cast<CaptionExtent *>(LParam));
  case WM_LBUTTONDOWN:
    // Without SS_NOTIFY the click is swallowed and the parent hears nothing.
    if (GetWindowLongPtr(Static, GWL_STYLE) & SS_NOTIFY)
      NotifyParent(Static, 0); // STN_CLICKED
    return 0;
  default:
    return DefWindowProc(Static, Message, WParam, LParam);
  }
}

} // namespace

WNDPROC StaticWindowProc() {
  return StaticProc;
}

} // namespace win
