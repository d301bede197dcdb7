// Drawing and behaviour pieces the standard controls share (see
// ControlDraw.h).
#include "platform/win/ControlDraw.h"

#include <algorithm>
#include <cstring>

namespace win {

// Draws and measures for the standard controls, and carries the messages they exchange with their
// parents. LayOut is the centre of the text half: LayOutLines, DrawTextIn, MeasureText and
// DrawText all take their lines from it, so measured text breaks where drawn text does. Widths and
// heights come from the font selected into the device context, so one has to be selected before
// measuring: PaintScope does that while painting, WithControlFont at other times.
PaintScope::PaintScope(HWND Window) : m_window(Window) {
  BeginPaint(Window, &m_paint);
  GetClientRect(Window, &m_client);
  m_oldFont = gdi::SelectObject(m_paint.hdc, ControlFont(Window));
  gdi::SetBkMode(m_paint.hdc, gdi::TRANSPARENT);
}

PaintScope::~PaintScope() {
  if (m_oldFont)
    gdi::SelectObject(m_paint.hdc, m_oldFont);
  EndPaint(m_window, &m_paint);
}

HFONT ControlFont(HWND Handle) {
  Window *W = FindWindow(Handle);
  if (W && W->Font)
    return W->Font;
  return HFONT(gdi::GetStockObject(gdi::SYSTEM_FONT));
}

void NotifyParent(HWND Control, UINT Code) {
  Window *W = FindWindow(Control);
  if (!W || !(W->Style & WS_CHILD))
    return;
  SendMessage(W->Parent, WM_COMMAND, MAKEWPARAM(static_cast<unsigned>(W->CtrlId), Code),
              static_cast<LPARAM>(Control.Id));
}

void FillSolid(HDC Dc, const RECT &Rect, COLORREF Colour) {
  HBRUSH Brush = gdi::CreateSolidBrush(Colour);
  gdi::FillRect(Dc, &Rect, Brush);
  gdi::DeleteObject(Brush);
}

// A rectangle's right and bottom lie just outside it: {0, 0, 10, 5} is framed on rows 0 and 4 and
// columns 0 and 9.
void FrameSolid(HDC Dc, const RECT &R, COLORREF Colour) {
  FillSolid(Dc, {R.left, R.top, R.right, R.top + 1}, Colour);
  FillSolid(Dc, {R.left, R.bottom - 1, R.right, R.bottom}, Colour);
  FillSolid(Dc, {R.left, R.top, R.left + 1, R.bottom}, Colour);
  FillSolid(Dc, {R.right - 1, R.top, R.right, R.bottom}, Colour);
}

void Line(HDC Dc, int X1, int Y1, int X2, int Y2, COLORREF Colour) {
  gdi::HPEN Pen = gdi::CreatePen(gdi::PS_SOLID, 1, Colour);
  gdi::HGDIOBJ Old = gdi::SelectObject(Dc, Pen);
  gdi::MoveToEx(Dc, X1, Y1, nullptr);
  gdi::LineTo(Dc, X2, Y2);
  gdi::SelectObject(Dc, Old);
  gdi::DeleteObject(Pen);
}

namespace {

// One pixel wide: TopLeft along the top and left, BottomRight along the
// bottom and right.
void Bevel(HDC Dc, const RECT &R, COLORREF TopLeft, COLORREF BottomRight) {
  // The TopLeft sides stop one pixel short, leaving the top right and bottom left corners to
  // BottomRight: ten pixels wide, the top covers columns 0 to 8.
  FillSolid(Dc, {R.left, R.top, R.right - 1, R.top + 1}, TopLeft);
  FillSolid(Dc, {R.left, R.top, R.left + 1, R.bottom - 1}, TopLeft);
  FillSolid(Dc, {R.left, R.bottom - 1, R.right, R.bottom}, BottomRight);
  FillSolid(Dc, {R.right - 1, R.top, R.right, R.bottom}, BottomRight);
}

RECT Inset(const RECT &R, int By) {
  return {R.left + By, R.top + By, R.right - By, R.bottom - By};
}

} // namespace

void RaisedEdge(HDC Dc, const RECT &R) {
  Bevel(Dc, R, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_3DDKSHADOW));
  Bevel(Dc, Inset(R, 1), GetSysColor(COLOR_3DLIGHT), GetSysColor(COLOR_BTNSHADOW));
}

// Not RaisedEdge with its colours swapped: the darkest shadow is in the inner ring here and in the
// outer one there.
void SunkenEdge(HDC Dc, const RECT &R) {
  Bevel(Dc, R, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT));
  Bevel(Dc, Inset(R, 1), GetSysColor(COLOR_3DDKSHADOW), GetSysColor(COLOR_3DLIGHT));
}

// Writes black dots rather than inverting what is there, so a second call does not take the
// rectangle away.
void FocusRect(HDC Dc, const RECT &R) {
  for (int X = R.left; X < R.right; X += 2) {
    gdi::SetPixel(Dc, X, R.top, 0);
    gdi::SetPixel(Dc, X, R.bottom - 1, 0);
  }
  for (int Y = R.top; Y < R.bottom; Y += 2) {
    gdi::SetPixel(Dc, R.left, Y, 0);
    gdi::SetPixel(Dc, R.right - 1, Y, 0);
  }
}

std::vector<std::string> SplitLines(const std::string &Text) {
  // Starting with one line makes the result one longer than the number of breaks: empty text gives
  // one empty line.
  std::vector<std::string> Lines(1);
  for (size_t I = 0; I < Text.size(); ++I) {
    char C = Text[I];
    if (C == '\r' || C == '\n') {
      if (C == '\r' && I + 1 < Text.size() && Text[I + 1] == '\n')
        ++I;
      Lines.emplace_back();
    } else {
      Lines.back() += C;
    }
  }
  return Lines;
}

int TextWidth(HDC Dc, const std::string &Text) {
  SIZE Size;
  gdi::GetTextExtentPoint32(Dc, Text.data(), static_cast<int>(Text.size()), &Size);
  return Size.cx;
}

int LineHeight(HDC Dc) {
  gdi::TEXTMETRIC Metrics;
  if (!gdi::GetTextMetrics(Dc, &Metrics))
    return 16;
  return Metrics.tmHeight;
}

int FontLineHeight(HFONT Font) {
  HDC Dc = gdi::CreateCompatibleDC(nullptr);
  gdi::HGDIOBJ Old = gdi::SelectObject(Dc, Font);
  int Height = LineHeight(Dc);
  gdi::SelectObject(Dc, Old);
  gdi::DeleteDC(Dc);
  return Height;
}

namespace {

// "A && &B" becomes "A & B"; a single '&' at the very end is dropped. MnemonicOffset has to count
// by the same rules.
std::string StripPrefix(const std::string &Text) {
  std::string Out;
  for (size_t I = 0; I < Text.size(); ++I) {
    if (Text[I] == '&') {
      if (I + 1 < Text.size() && Text[I + 1] == '&')
        Out += '&', ++I;
      continue;
    }
    Out += Text[I];
  }
  return Out;
}

// Breaks a line at blanks so that each piece fits Width (a word longer than
// the width stands alone). The blanks a line begins with stay at the start
// of its first piece.
std::vector<std::string> Wrap(HDC Dc, const std::string &Line, int Width) {
  std::vector<std::string> Out;
  size_t I = Line.find_first_not_of(' ');
  if (I == std::string::npos)
    return {Line};
  std::string Current = Line.substr(0, I);
  bool Started = false; // Current holds a word
  while (I < Line.size()) {
    size_t End = Line.find(' ', I);
    if (End == std::string::npos)
      End = Line.size();
    std::string Word = Line.substr(I, End - I);
    std::string Tried = Started ? Current + " " + Word : Current + Word;
    // With room for five equal characters "ab cd ef" breaks into "ab cd" and "ef"; the blank at
    // the break is lost, which LayOut allows for. Without the Started test a first word that is
    // too wide would push out a piece with no word in it.
    if (Started && TextWidth(Dc, Tried) > Width) {
      Out.push_back(Current);
      Current = Word;
    } else {
      Current = Tried;
    }
    Started = true;
    I = End + 1;
  }
  Out.push_back(Current);
  return Out;
}

} // namespace

std::string ShortenAtStart(HDC Dc, const std::string &Text, int Width) {
  if (TextWidth(Dc, Text) <= Width)
    return Text;
  // The first slash that fits keeps the most folders: with room for 15 equal characters
  // "/usr/share/docs/a.txt" becomes ".../docs/a.txt".
  const std::string Ellipsis = "...";
  // Whole folders go first; a last name too long even alone loses its
  // start too.
  for (size_t Slash = Text.find('/', 1); Slash != std::string::npos;
       Slash = Text.find('/', Slash + 1))
    if (TextWidth(Dc, Ellipsis + Text.substr(Slash)) <= Width)
      return Ellipsis + Text.substr(Slash);
  // When not even the dots fit, they are returned alone, wider than Width.
  size_t Start = 0;
  while (Start < Text.size() && TextWidth(Dc, Ellipsis + Text.substr(Start)) > Width)
    ++Start;
  return Ellipsis + Text.substr(Start);
}

namespace {

// Where the mnemonic of Text (the character after a single "&") falls in
// the text as shown, with its prefixes removed; npos when it has none.
size_t MnemonicOffset(const std::string &Text) {
  // In "A && &B" the count is 4 at the last '&', the index of B in "A & B".
  size_t Shown = 0;
  for (size_t I = 0; I < Text.size(); ++I) {
    if (Text[I] != '&') {
      ++Shown;
    } else if (I + 1 < Text.size() && Text[I + 1] == '&') {
      ++I;
      ++Shown;
    } else if (I + 1 < Text.size()) {
      return Shown;
    }
  }
  return std::string::npos;
}

// The laid-out line and column of the mnemonic.
struct MnemonicPlace {
  // npos equals no line index, so a text without a mnemonic gets no underline.
  size_t Line = std::string::npos;
  size_t Column = 0;
};

// The lines as LayOutLines gives them; Mark, when asked for, receives the
// place of the mnemonic (none in a line shortened with "...").
std::vector<std::string> LayOut(HDC Dc, const std::string &Text, const RECT &Rect,
                                const TextLayout &Layout, MnemonicPlace *Mark) {
  const std::string Shown = Layout.Prefix ? StripPrefix(Text) : Text;
  // The mnemonic's line and column before wrapping.
  const size_t Offset = Mark && Layout.Prefix ? MnemonicOffset(Text) : std::string::npos;
  // MarkRaw stays npos when Mark is null, since Offset is then npos too, and no R equals it. That
  // keeps the writes to *Mark below from going through a null pointer.
  size_t MarkRaw = std::string::npos, MarkColumn = 0;
  if (Offset != std::string::npos) {
    size_t LineStart = 0;
    MarkRaw = 0;
    for (size_t I = 0; I < Offset; ++I)
      if (Shown[I] == '\r' || Shown[I] == '\n') {
        if (Shown[I] == '\r' && I + 1 < Shown.size() && Shown[I + 1] == '\n')
          ++I;
        ++MarkRaw;
        LineStart = I + 1;
      }
    MarkColumn = Offset - LineStart;
  }
  std::vector<std::string> Lines;
  const std::vector<std::string> Raws = SplitLines(Shown);
  for (size_t R = 0; R < Raws.size(); ++R) {
    const std::string &Raw = Raws[R];
    if (!Layout.WordWrap) {
      std::string Shortened =
          Layout.PathEllipsis ? ShortenAtStart(Dc, Raw, Rect.right - Rect.left) : Raw;
      if (R == MarkRaw && Shortened == Raw)
        *Mark = {Lines.size(), MarkColumn};
      Lines.push_back(std::move(Shortened));
      continue;
    }
    // A wrapped piece begins one blank after the end of the one before.
    size_t Start = 0;
    for (std::string &Piece : Wrap(Dc, Raw, Rect.right - Rect.left)) {
      // "Open the &file" has its mark at 9: after "Open the", 8 long, the next piece starts at 9
      // and the mark is its column 0.
      if (R == MarkRaw && MarkColumn >= Start && MarkColumn < Start + Piece.size())
        *Mark = {Lines.size(), MarkColumn - Start};
      Start += Piece.size() + 1;
      Lines.push_back(std::move(Piece));
    }
  }
  return Lines;
}

} // namespace

std::vector<std::string> LayOutLines(HDC Dc, const std::string &Text, const RECT &Rect,
                                     const TextLayout &Layout) {
  return LayOut(Dc, Text, Rect, Layout, nullptr);
}

// The mnemonic shows underlined, so that a keyboard user sees which letter
// to press with Alt.
void DrawTextIn(HDC Dc, const std::string &Text, const RECT &Rect, const TextLayout &Layout,
                COLORREF Colour) {
  MnemonicPlace Mark;
  std::vector<std::string> Lines = LayOut(Dc, Text, Rect, Layout, &Mark);
  int Height = LineHeight(Dc);
  gdi::TEXTMETRIC Metrics;
  // One row below the baseline, but within the line: with height 16, an ascent of 12 gives row 13
  // and one of 15 gives row 15.
  const int Underline = gdi::GetTextMetrics(Dc, &Metrics)
                            ? std::min<int>(Metrics.tmAscent + 1, Height - 1)
                            : Height - 1;
  int Y = Rect.top;
  // Text taller than the box starts above it: three lines of 16 in a height of 40 start 4 above,
  // and the clipping cuts both ends.
  if (Layout.VerticalCenter)
    Y += (Rect.bottom - Rect.top - Height * static_cast<int>(Lines.size())) / 2;
  // Clipping, colour and background mode last until RestoreDC at the end, so no path in between
  // may return early.
  gdi::SaveDC(Dc);
  gdi::IntersectClipRect(Dc, Rect.left, Rect.top, Rect.right, Rect.bottom);
  gdi::SetTextColor(Dc, Colour);
  gdi::SetBkMode(Dc, gdi::TRANSPARENT);
  for (size_t I = 0; I < Lines.size(); ++I) {
    const std::string &L = Lines[I];
    int X = Rect.left;
    // A wrapped word wider than the box shows its beginning.
    int Spare = Rect.right - Rect.left - TextWidth(Dc, L);
    // An unwrapped line that is too wide is still aligned: 70 in a box of 50 starts 10 left of it
    // when centred and 20 when right-aligned.
    if (Layout.Horizontal != Align::Left && (Spare >= 0 || !Layout.WordWrap))
      X += Layout.Horizontal == Align::Center ? Spare / 2 : Spare;
    gdi::TextOut(Dc, X, Y, L.data(), static_cast<int>(L.size()));
    if (I == Mark.Line && Mark.Column < L.size()) {
      const int From = X + TextWidth(Dc, L.substr(0, Mark.Column));
      const int To = X + TextWidth(Dc, L.substr(0, Mark.Column + 1));
      Line(Dc, From, Y + Underline, To, Y + Underline, Colour);
    }
    Y += Height;
  }
  gdi::RestoreDC(Dc, -1);
}

// For a line of blanks find_last_not_of gives npos, and adding 1 wraps to 0: the line has no width
// but still counts in the height.
CaptionExtent MeasureText(HDC Dc, const std::string &Text, const RECT &Rect,
                          const TextLayout &Layout, const RECT &Box) {
  CaptionExtent Extent;
  Extent.Measured = true;
  Extent.Box = Box;
  Extent.Lines = LayOutLines(Dc, Text, Rect, Layout);
  // Blanks at a line's end show nothing.
  for (const std::string &L : Extent.Lines)
    Extent.Needed.cx =
        std::max<int>(Extent.Needed.cx, TextWidth(Dc, L.substr(0, L.find_last_not_of(' ') + 1)));
  Extent.Needed.cy = LineHeight(Dc) * static_cast<int>(Extent.Lines.size());
  return Extent;
}

void WithControlFont(HWND Control, const std::function<void(HDC Dc)> &Measure) {
  HDC Dc = gdi::CreateCompatibleDC(nullptr);
  gdi::HGDIOBJ Old = gdi::SelectObject(Dc, ControlFont(Control));
  Measure(Dc);
  gdi::SelectObject(Dc, Old);
  gdi::DeleteDC(Dc);
}

// The control fills Extent through the pointer before SendMessage returns. A zero answer, or a
// caption with no lines at all, gives a default CaptionExtent.
CaptionExtent MeasureCaption(HWND Control) {
  CaptionExtent Extent;
  if (!SendMessage(Control, WM_MEASURECAPTION, 0, reinterpret_cast<LPARAM>(&Extent)))
    return CaptionExtent();
  // A caption of blanks shows nothing that could be cut.
  if (std::all_of(Extent.Lines.begin(), Extent.Lines.end(), [](const std::string &L) {
        return L.find_first_not_of(' ') == std::string::npos;
      }))
    return CaptionExtent();
  return Extent;
}

bool HasPicture(HWND PictureButton) {
  return SendMessage(PictureButton, WM_HASPICTURE, 0, 0) == 1;
}

// The parent may set text colours in Dc while it answers, so call this before drawing text.
// Without a parent, or when it answers 0, the default procedure chooses.
HBRUSH ParentBrush(HWND Control, HDC Dc, UINT Message) {
  HWND Parent = GetParent(Control);
  LRESULT Brush = Parent ? SendMessage(Parent, Message, static_cast<WPARAM>(Dc.Id),
                                       static_cast<LPARAM>(Control.Id))
                         : 0;
  if (!Brush)
    Brush = DefWindowProc(Control, Message, static_cast<WPARAM>(Dc.Id),
                          static_cast<LPARAM>(Control.Id));
  return HBRUSH(static_cast<uint32_t>(Brush));
}

// With siblings A, B, C, D and WS_GROUP on A and D, the group of C is A, B, C. Hidden and disabled
// members are included. A control that is no child, or is not in its parent's list, is a group of
// its own.
std::vector<HWND> GroupOf(HWND Control) {
  HWND Parent = GetParent(Control);
  Window *P = FindWindow(Parent);
  if (!P || !(GetWindowLongPtr(Control, GWL_STYLE) & WS_CHILD))
    return {Control};
  const std::vector<HWND> &All = P->Children;
  auto At = std::find(All.begin(), All.end(), Control);
  if (At == All.end())
    return {Control};
  auto Start = At;
  while (Start != All.begin() && !(GetWindowLongPtr(*Start, GWL_STYLE) & WS_GROUP))
    --Start;
  auto End = Start + 1;
  while (End != All.end() && !(GetWindowLongPtr(*End, GWL_STYLE) & WS_GROUP))
    ++End;
  return std::vector<HWND>(Start, End);
}

// DrawText: the controls' text layout for any device context.

int DrawText(HDC Dc, const char *Text, int Count, RECT *Rect, UINT Format) {
  if (!Text || !Rect)
    return 0;
  const std::string text(Text, Count < 0 ? std::strlen(Text) : size_t(Count));
  TextLayout layout;
  layout.WordWrap = (Format & DT_WORDBREAK) != 0;
  layout.Prefix = (Format & DT_NOPREFIX) == 0;
  layout.VerticalCenter = (Format & DT_VCENTER) != 0;
  layout.Horizontal = (Format & DT_CENTER)  ? Align::Center
                      : (Format & DT_RIGHT) ? Align::Right
                                            : Align::Left;
  const std::vector<std::string> lines = LayOutLines(Dc, text, *Rect, layout);
  const int height = LineHeight(Dc) * int(lines.size());
  // Measures without drawing. When wrapping, the width given is the wrapping width and stays;
  // otherwise right moves to the widest line, trailing blanks included. Two lines of 16 at top 10
  // put bottom at 42.
  if (Format & DT_CALCRECT) {
    int widest = 0;
    for (const std::string &line : lines)
      widest = std::max(widest, TextWidth(Dc, line));
    if (!layout.WordWrap)
      Rect->right = Rect->left + widest;
    Rect->bottom = Rect->top + height;
    return height;
  }
  // DrawTextIn sets the text colour itself, so the context's present one is handed back to it.
  DrawTextIn(Dc, text, *Rect, layout, gdi::GetTextColor(Dc));
  return height;
}

} // namespace win
