// Drawing and behaviour pieces the standard controls share: a paint scope
// with the control's font, the classic three-dimensional edges, text laid
// out in a rectangle (with '&' prefixes), parent notifications, and the
// radio group a control belongs to. Internal to the platform.
#pragma once

#include "platform/win/WinInternal.h"

#include <functional>
#include <string>
#include <vector>

namespace win {

// BeginPaint with the control's font selected and transparent text; the
// destructor puts the font back and calls EndPaint.
class PaintScope {
public:
  explicit PaintScope(HWND Window);
  ~PaintScope();
  PaintScope(const PaintScope &) = delete;
  PaintScope &operator=(const PaintScope &) = delete;

  HDC Dc() const { return m_paint.hdc; }
  RECT Client() const { return m_client; }

private:
  HWND m_window;
  PAINTSTRUCT m_paint;
  RECT m_client;
  gdi::HGDIOBJ m_oldFont;
};

void FillSolid(HDC Dc, const RECT &Rect, COLORREF Colour);
void FrameSolid(HDC Dc, const RECT &Rect, COLORREF Colour);
void Line(HDC Dc, int X1, int Y1, int X2, int Y2, COLORREF Colour);
// Two-pixel classic edges: raised (buttons) or sunken (fields).
void RaisedEdge(HDC Dc, const RECT &Rect);
void SunkenEdge(HDC Dc, const RECT &Rect);
// A dotted focus rectangle.
void FocusRect(HDC Dc, const RECT &Rect);

enum class Align { Left, Center, Right };
struct TextLayout {
  Align Horizontal = Align::Left;
  bool VerticalCenter = false;
  bool WordWrap = false;
  bool Prefix = true; // "&&" is "&", a single '&' is dropped
  // A line too wide for the box loses its start to "..." (not with
  // WordWrap): a path keeps its last folders.
  bool PathEllipsis = false;
};
// Lines break at CRLF, LF and a lone CR (and at blanks when wrapping).
void DrawTextIn(HDC Dc, const std::string &Text, const RECT &Rect, const TextLayout &Layout,
                COLORREF Colour);
// The lines DrawTextIn draws Text in, wrapped to the box when asked.
std::vector<std::string> LayOutLines(HDC Dc, const std::string &Text, const RECT &Rect,
                                     const TextLayout &Layout);
std::vector<std::string> SplitLines(const std::string &Text);
// Text as it fits Width: whole when it fits, else "..." and as much of its
// end as fits with it (a path's whole last folders when they fit).
std::string ShortenAtStart(HDC Dc, const std::string &Text, int Width);
// A control's caption measured in the font selected into Dc: laid out in
// Rect as DrawTextIn lays it out, to stay in Box.
CaptionExtent MeasureText(HDC Dc, const std::string &Text, const RECT &Rect,
                          const TextLayout &Layout, const RECT &Box);
// Runs Measure with a scratch device context holding the control's font.
void WithControlFont(HWND Control, const std::function<void(HDC Dc)> &Measure);
int TextWidth(HDC Dc, const std::string &Text);
int LineHeight(HDC Dc);
// The line height of a control's font, measured on a scratch device context.
int FontLineHeight(HFONT Font);

// The brush and colours the parent chooses for the control (WM_CTLCOLOR*).
HBRUSH ParentBrush(HWND Control, HDC Dc, UINT Message);

// The controls of Control's group: from the sibling with WS_GROUP at or
// before it to the next one with WS_GROUP.
std::vector<HWND> GroupOf(HWND Control);

} // namespace win
