// The "Edit" class: typing, Backspace and Delete, caret moves, selection
// (EM_SETSEL, select-all on tabbing in; a single-line field without the
// focus keeps its view until EM_SCROLLCARET or the focus comes), a text
// limit, the modified flag,
// read-only fields, digits-only fields and multi-line text (lines end with
// CRLF) that scrolls vertically: by its window scroll bar (WS_VSCROLL,
// shown always and disabled while all lines fit) and, with ES_AUTOVSCROLL,
// to keep the caret in view. Sideways the caret is always in view: a
// single-line field and a multi-line one with ES_AUTOHSCROLL (or a
// horizontal bar) scroll along its row; any other multi-line field breaks
// a line wider than itself into rows (after a blank where the row has one,
// else between characters), and the caret keys, the vertical scrolling and
// the mouse go by those rows. The selection is copied, cut and pasted
// through the clipboard (Ctrl+C, Ctrl+X, Ctrl+V, Ctrl+Insert, Shift+Delete,
// Shift+Insert, WM_COPY, WM_CUT, WM_PASTE, WM_CLEAR). Changes notify the parent with EN_UPDATE and
// EN_CHANGE; focus changes with EN_SETFOCUS and EN_KILLFOCUS.
#include "platform/win/Clipboard.h"
#include "platform/win/CommonControls.h"
#include "platform/win/ControlDraw.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <optional>

namespace win {

namespace {

constexpr size_t DefaultLimit = 30000;
constexpr size_t MaxLimit = 0x7FFFFFFE;

struct EditState : WindowState {
  size_t Anchor = 0; // the selection runs from Anchor to Caret
  size_t Caret = 0;
  size_t Limit = DefaultLimit;
  bool Modified = false;
  bool Focused = false;
  int ScrollX = 0;
  size_t TopLine = 0; // the first line shown by a multi-line field
  bool HasVBar = false;
};

DWORD StyleOf(HWND Edit) {
  return static_cast<DWORD>(GetWindowLongPtr(Edit, GWL_STYLE));
}

std::string &TextOf(HWND Edit) {
  return FindWindow(Edit)->Text;
}

size_t SelStart(const EditState &S) {
  return std::min(S.Anchor, S.Caret);
}
size_t SelEnd(const EditState &S) {
  return std::max(S.Anchor, S.Caret);
}

// Byte offsets where each line starts (lines end with CRLF).
std::vector<size_t> LineStarts(const std::string &Text) {
  std::vector<size_t> Starts{0};
  for (size_t I = 0; I + 1 < Text.size(); ++I)
    if (Text[I] == '\r' && Text[I + 1] == '\n')
      Starts.push_back(I + 2);
  return Starts;
}

// The text area: the client area (the scroll bar lies outside it) inside
// the border.
RECT TextArea(HWND Edit) {
  RECT R;
  GetClientRect(Edit, &R);
  if ((StyleOf(Edit) & WS_BORDER) || (FindWindow(Edit)->ExStyle & WS_EX_CLIENTEDGE))
    R = {R.left + 2, R.top + 2, R.right - 2, R.bottom - 2};
  return R;
}

int TextLineHeight(HWND Edit) {
  return std::max(FontLineHeight(ControlFont(Edit)), 1);
}

size_t VisibleLines(HWND Edit) {
  return static_cast<size_t>(std::max(Height(TextArea(Edit)) / TextLineHeight(Edit), 1));
}

// The pixels of text a row shows: the text area less the pixel before the
// text and the caret's after it.
int VisibleWidth(HWND Edit) {
  return std::max(Width(TextArea(Edit)) - 2, 1);
}

// Whether a multi-line field breaks its long lines into rows rather than
// scrolling sideways.
bool Wraps(HWND Edit) {
  const DWORD Style = StyleOf(Edit);
  return (Style & ES_MULTILINE) && !(Style & (ES_AUTOHSCROLL | WS_HSCROLL));
}

// Where each row the field shows starts: each line of the text, and where
// the field wraps, each part of a line wider than the field. A row breaks
// after the blanks that follow its last word that fits, or between
// characters in a word wider than the field; each row holds at least one
// character.
std::vector<size_t> RowStarts(HWND Edit) {
  const std::string &Text = TextOf(Edit);
  std::vector<size_t> Lines = LineStarts(Text);
  if (!(StyleOf(Edit) & ES_MULTILINE) || !Wraps(Edit))
    return (StyleOf(Edit) & ES_MULTILINE) ? Lines : std::vector<size_t>{0};
  const int Room = VisibleWidth(Edit);
  HDC Dc = GetDC(Edit);
  gdi::HGDIOBJ Old = gdi::SelectObject(Dc, ControlFont(Edit));
  int CharWidth[256];
  for (int C = 0; C < 256; ++C)
    CharWidth[C] = TextWidth(Dc, std::string(1, static_cast<char>(C)));
  gdi::SelectObject(Dc, Old);
  ReleaseDC(Edit, Dc);
  std::vector<size_t> Rows;
  for (size_t L = 0; L < Lines.size(); ++L) {
    const size_t End = Lines[L] + [&] {
      const size_t Break = Text.find("\r\n", Lines[L]);
      return (Break == std::string::npos ? Text.size() : Break) - Lines[L];
    }();
    size_t At = Lines[L];
    Rows.push_back(At);
    while (At < End) {
      size_t Fit = At;
      int Across = 0;
      while (Fit < End && Across + CharWidth[static_cast<unsigned char>(Text[Fit])] <= Room)
        Across += CharWidth[static_cast<unsigned char>(Text[Fit++])];
      if (Fit >= End)
        break;
      size_t Next = std::max(Fit, At + 1);
      if (Text[Fit] == ' ') {
        // Blanks at the break hang past the row's end.
        while (Next < End && Text[Next] == ' ')
          ++Next;
      } else {
        size_t Blank = Fit;
        while (Blank > At && Text[Blank - 1] != ' ')
          --Blank;
        if (Blank > At)
          Next = Blank;
      }
      if (Next >= End)
        break;
      Rows.push_back(Next);
      At = Next;
    }
  }
  return Rows;
}

// The row holding the offset At (a break between rows is the next row's
// start).
size_t RowOf(const std::vector<size_t> &Rows, size_t At) {
  return static_cast<size_t>(std::upper_bound(Rows.begin(), Rows.end(), At) - Rows.begin() - 1);
}

// Where row Row ends: before the line's CRLF, or at the next row's start
// where the line wraps there.
size_t RowEnd(const std::string &Text, const std::vector<size_t> &Rows, size_t Row) {
  if (Row + 1 >= Rows.size()) {
    const size_t Break = Text.find("\r\n", Rows[Row]);
    return Break == std::string::npos ? Text.size() : Break;
  }
  const size_t Next = Rows[Row + 1];
  return Next >= 2 && Text.compare(Next - 2, 2, "\r\n") == 0 ? Next - 2 : Next;
}

// Whether row Row runs on in the next (the line wraps after it).
bool RunsOn(const std::string &Text, const std::vector<size_t> &Rows, size_t Row) {
  return Row + 1 < Rows.size() && RowEnd(Text, Rows, Row) == Rows[Row + 1];
}

// Keeps the first line shown where a multi-line field can scroll, and its
// scroll bar in step.
void UpdateVerticalScroll(HWND Edit, EditState &S) {
  if (!(StyleOf(Edit) & ES_MULTILINE))
    return;
  size_t Lines = RowStarts(Edit).size(), Shown = VisibleLines(Edit);
  S.TopLine = std::min(S.TopLine, Lines > Shown ? Lines - Shown : 0);
  if (!S.HasVBar)
    return;
  SCROLLINFO Info;
  Info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL;
  Info.nMax = static_cast<int>(Lines - 1);
  Info.nPage = static_cast<UINT>(Shown);
  Info.nPos = static_cast<int>(S.TopLine);
  SetScrollInfo(Edit, SB_VERT, &Info, true);
}

// With ES_AUTOVSCROLL a multi-line field scrolls to show the caret's line.
void FollowCaret(HWND Edit, EditState &S) {
  DWORD Style = StyleOf(Edit);
  if (!(Style & ES_MULTILINE))
    return;
  if (Style & ES_AUTOVSCROLL) {
    size_t Line = RowOf(RowStarts(Edit), S.Caret), Shown = VisibleLines(Edit);
    if (Line < S.TopLine)
      S.TopLine = Line;
    else if (Line >= S.TopLine + Shown)
      S.TopLine = Line - Shown + 1;
  }
  UpdateVerticalScroll(Edit, S);
}

void Changed(HWND Edit) {
  InvalidateRect(Edit, nullptr, true);
  NotifyParent(Edit, EN_UPDATE);
  if (IsWindow(Edit))
    NotifyParent(Edit, EN_CHANGE);
}

// Replaces the selection with Insert, within the limit; FALSE when nothing
// could be inserted of a non-empty Insert.
bool ReplaceSelection(HWND Edit, EditState &S, std::string Insert) {
  std::string &Text = TextOf(Edit);
  size_t Start = SelStart(S), End = SelEnd(S);
  size_t Room = S.Limit > Text.size() - (End - Start) ? S.Limit - (Text.size() - (End - Start)) : 0;
  bool Truncated = Insert.size() > Room;
  if (Truncated)
    Insert.resize(Room);
  if (Insert.empty() && Start == End) {
    if (Truncated)
      NotifyParent(Edit, EN_MAXTEXT);
    return false;
  }
  Text.replace(Start, End - Start, Insert);
  S.Anchor = S.Caret = Start + Insert.size();
  S.Modified = true;
  Changed(Edit);
  if (Truncated && IsWindow(Edit))
    NotifyParent(Edit, EN_MAXTEXT);
  return true;
}

// ---- Clipboard ------------------------------------------------------------

// WM_COPY: the selected text as CF_TEXT; a password field gives none away.
void CopySelection(HWND Edit, const EditState &S) {
  size_t Start = SelStart(S), End = SelEnd(S);
  if (Start == End || (StyleOf(Edit) & ES_PASSWORD) || !OpenClipboard(Edit))
    return;
  std::string Text = TextOf(Edit).substr(Start, End - Start);
  EmptyClipboard();
  SetClipboardData(CF_TEXT, Text.c_str(), Text.size() + 1);
  CloseClipboard();
}

// WM_CLEAR: the selection removed.
void ClearSelection(HWND Edit, EditState &S) {
  if (!(StyleOf(Edit) & ES_READONLY) && SelStart(S) != SelEnd(S))
    ReplaceSelection(Edit, S, "");
}

// WM_CUT: copied, then removed.
void CutSelection(HWND Edit, EditState &S) {
  if (StyleOf(Edit) & ES_READONLY)
    return;
  CopySelection(Edit, S);
  ClearSelection(Edit, S);
}

// Clipboard text as the field takes it: a single-line field its first
// line; a multi-line field every line, ending with CRLF whatever the
// other program ended them with.
std::string PastedText(HWND Edit, const std::string &Text) {
  if (!(StyleOf(Edit) & ES_MULTILINE))
    return Text.substr(0, Text.find_first_of("\r\n"));
  std::string Lines;
  for (size_t I = 0; I < Text.size(); ++I) {
    if (Text[I] == '\r' || Text[I] == '\n') {
      Lines += "\r\n";
      if (Text[I] == '\r' && I + 1 < Text.size() && Text[I + 1] == '\n')
        ++I;
    } else {
      Lines += Text[I];
    }
  }
  return Lines;
}

// WM_PASTE: the clipboard's text replaces the selection.
void PasteText(HWND Edit, EditState &S) {
  if ((StyleOf(Edit) & ES_READONLY) || !OpenClipboard(Edit))
    return;
  std::optional<std::string> Text = GetClipboardData(CF_TEXT);
  CloseClipboard();
  if (Text && !Text->empty())
    ReplaceSelection(Edit, S, PastedText(Edit, *Text));
}

// The control characters that Ctrl+C, Ctrl+V and Ctrl+X type.
constexpr unsigned char CtrlC = 0x03, CtrlV = 0x16, CtrlX = 0x18;

void TypeChar(HWND Edit, EditState &S, unsigned char Char) {
  DWORD Style = StyleOf(Edit);
  if (Char == CtrlC) { // a read-only field's text may be copied too
    CopySelection(Edit, S);
    return;
  }
  if (Style & ES_READONLY)
    return;
  std::string &Text = TextOf(Edit);
  if (Char == '\b') {
    if (SelStart(S) == SelEnd(S)) {
      if (S.Caret == 0)
        return;
      size_t Back = (S.Caret >= 2 && Text.compare(S.Caret - 2, 2, "\r\n") == 0) ? 2 : 1;
      S.Anchor = S.Caret - Back;
    }
    ReplaceSelection(Edit, S, "");
    return;
  }
  if (Char == CtrlV || Char == CtrlX) {
    if (Char == CtrlV)
      PasteText(Edit, S);
    else
      CutSelection(Edit, S);
    return;
  }
  if (Char == '\r' || Char == '\n') {
    if (Style & ES_MULTILINE)
      ReplaceSelection(Edit, S, "\r\n");
    return;
  }
  if (Char < 0x20 && Char != '\t')
    return;
  if (Char == '\t' && !(Style & ES_MULTILINE))
    return;
  if ((Style & ES_NUMBER) && !std::isdigit(Char))
    return;
  if (Style & ES_UPPERCASE)
    Char = static_cast<unsigned char>(std::toupper(Char));
  if (Style & ES_LOWERCASE)
    Char = static_cast<unsigned char>(std::tolower(Char));
  ReplaceSelection(Edit, S, std::string(1, static_cast<char>(Char)));
}

size_t LineLength(const std::string &Text, size_t Start);
size_t OffsetAtX(HWND Edit, size_t RowStart, size_t RowLength, int X);
int XOfOffset(HWND Edit, size_t LineStart, size_t At);

// Where the caret may stand on row Row: up to its end, or before its last
// character where the line runs on in the next row (the end is the next
// row's start).
size_t RowCaretEnd(const std::string &Text, const std::vector<size_t> &Rows, size_t Row) {
  const size_t End = RowEnd(Text, Rows, Row);
  return RunsOn(Text, Rows, Row) && End > Rows[Row] ? End - 1 : End;
}

// Where Up and Down (Lines -1 and 1) or Page Up and Page Down (a page of
// lines) take the caret of a multi-line field: the row that many rows
// away, kept within the text, at the point nearest the caret's across.
size_t CaretLinesAway(HWND Edit, const EditState &S, long long Lines) {
  const std::string &Text = TextOf(Edit);
  const std::vector<size_t> Rows = RowStarts(Edit);
  const auto Row = static_cast<long long>(RowOf(Rows, S.Caret));
  const auto Last = static_cast<long long>(Rows.size()) - 1;
  const auto Target = static_cast<size_t>(std::clamp(Row + Lines, 0LL, Last));
  const size_t From = Rows[static_cast<size_t>(Row)];
  return OffsetAtX(Edit, Rows[Target], RowCaretEnd(Text, Rows, Target) - Rows[Target],
                   XOfOffset(Edit, From, S.Caret));
}

// The keys that move the caret, Shift with them extending the selection:
// Left and Right by a character; in a single-line field Home and End to
// the text's ends; in a multi-line field Home and End to the ends of the
// caret's row, Control with them to the text's, Up and Down by a row and
// Page Up and Page Down by the rows shown, which scroll along. Delete and
// the clipboard keys change the text.
void KeyDown(HWND Edit, EditState &S, UINT Key) {
  const std::string &Text = TextOf(Edit);
  bool Shift = GetKeyState(static_cast<int>(VK_SHIFT)) < 0;
  bool Ctrl = GetKeyState(static_cast<int>(VK_CONTROL)) < 0;
  const bool Lines = (StyleOf(Edit) & ES_MULTILINE) != 0;
  const std::vector<size_t> Rows = Lines ? RowStarts(Edit) : std::vector<size_t>{0};
  const size_t Row = RowOf(Rows, S.Caret);
  const auto Page = static_cast<long long>(VisibleLines(Edit));
  size_t Caret = S.Caret;
  switch (Key) {
  case VK_INSERT:
    if (Ctrl)
      CopySelection(Edit, S);
    else if (Shift)
      PasteText(Edit, S);
    return;
  case VK_LEFT:
    if (Caret > 0)
      Caret -= (Caret >= 2 && Text.compare(Caret - 2, 2, "\r\n") == 0) ? 2 : 1;
    break;
  case VK_RIGHT:
    if (Caret < Text.size())
      Caret += Text.compare(Caret, 2, "\r\n") == 0 ? 2 : 1;
    break;
  case VK_HOME:
    Caret = Lines && !Ctrl ? Rows[Row] : 0;
    break;
  case VK_END:
    Caret = Lines && !Ctrl ? RowCaretEnd(Text, Rows, Row) : Text.size();
    break;
  case VK_UP:
  case VK_DOWN:
    if (!Lines)
      return;
    Caret = CaretLinesAway(Edit, S, Key == VK_UP ? -1 : 1);
    break;
  case VK_PRIOR:
  case VK_NEXT: {
    if (!Lines)
      return;
    const long long By = Key == VK_PRIOR ? -Page : Page;
    Caret = CaretLinesAway(Edit, S, By);
    S.TopLine = static_cast<size_t>(std::max(static_cast<long long>(S.TopLine) + By, 0LL));
    UpdateVerticalScroll(Edit, S);
    break;
  }
  case VK_DELETE:
    if (StyleOf(Edit) & ES_READONLY)
      return;
    if (Shift && SelStart(S) != SelEnd(S)) {
      CutSelection(Edit, S);
      return;
    }
    if (SelStart(S) == SelEnd(S)) {
      if (S.Caret >= Text.size())
        return;
      S.Anchor = S.Caret + (Text.compare(S.Caret, 2, "\r\n") == 0 ? 2 : 1);
    }
    ReplaceSelection(Edit, S, "");
    return;
  default:
    return;
  }
  S.Caret = Caret;
  if (!Shift)
    S.Anchor = Caret;
  InvalidateRect(Edit, nullptr, true);
}

size_t LineLength(const std::string &Text, size_t Start) {
  size_t End = Text.find("\r\n", Start);
  return (End == std::string::npos ? Text.size() : End) - Start;
}

void Paint(HWND Edit) {
  EditState *S = StateOf<EditState>(Edit);
  PaintScope Scope(Edit);
  if (!S)
    return;
  HDC Dc = Scope.Dc();
  RECT R = Scope.Client();
  DWORD Style = StyleOf(Edit);
  bool Grey = (Style & ES_READONLY) || !IsWindowEnabled(Edit);
  HBRUSH Brush = ParentBrush(Edit, Dc, Grey ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT);
  gdi::FillRect(Dc, &R, Brush);
  COLORREF TextColour = IsWindowEnabled(Edit) ? gdi::GetTextColor(Dc) : GetSysColor(COLOR_GRAYTEXT);
  Window *W = FindWindow(Edit);
  if ((Style & WS_BORDER) || (W->ExStyle & WS_EX_CLIENTEDGE)) {
    SunkenEdge(Dc, R);
    R = {R.left + 2, R.top + 2, R.right - 2, R.bottom - 2};
  }
  R.left += 1;
  gdi::IntersectClipRect(Dc, R.left, R.top, R.right, R.bottom);
  std::string Text = W->Text;
  if (Style & ES_PASSWORD)
    Text.assign(Text.size(), '*');
  int Height = LineHeight(Dc);
  bool ShowSel = S->Focused || (Style & ES_NOHIDESEL);
  const std::vector<size_t> Starts = RowStarts(Edit);
  const size_t CaretRow = RowOf(Starts, S->Caret);
  for (size_t L = S->TopLine; L < Starts.size(); ++L) {
    size_t Start = Starts[L], Length = RowEnd(Text, Starts, L) - Start;
    int Y = R.top + static_cast<int>(L - S->TopLine) * Height;
    if (Y >= R.bottom)
      break;
    int X = R.left - S->ScrollX;
    std::string Shown = Text.substr(Start, Length);
    gdi::SetTextColor(Dc, TextColour);
    gdi::TextOut(Dc, X, Y, Shown.data(), static_cast<int>(Shown.size()));
    size_t A = std::clamp(SelStart(*S), Start, Start + Length),
           B = std::clamp(SelEnd(*S), Start, Start + Length);
    if (ShowSel && A < B) {
      int X1 = X + TextWidth(Dc, Text.substr(Start, A - Start));
      int X2 = X + TextWidth(Dc, Text.substr(Start, B - Start));
      RECT Sel{X1, Y, X2, Y + Height};
      FillSolid(Dc, Sel, GetSysColor(COLOR_HIGHLIGHT));
      std::string Part = Text.substr(A, B - A);
      gdi::SetTextColor(Dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
      gdi::TextOut(Dc, X1, Y, Part.data(), static_cast<int>(Part.size()));
    }
    if (S->Focused && SelStart(*S) == SelEnd(*S) && L == CaretRow) {
      int Cx = X + TextWidth(Dc, Text.substr(Start, S->Caret - Start));
      Line(Dc, Cx, Y, Cx, Y + Height, GetSysColor(COLOR_WINDOWTEXT));
    }
  }
}

// Keeps the caret in view: down the rows of a multi-line field
// (FollowCaret), and along its row where the field scrolls sideways. The
// view never stands further right than its widest row needs, so that a
// shorter text typed over a scrolled one shows from its start.
void ScrollToCaret(HWND Edit, EditState &S) {
  if (StyleOf(Edit) & ES_MULTILINE)
    FollowCaret(Edit, S);
  if (Wraps(Edit)) {
    S.ScrollX = 0;
    return;
  }
  const std::vector<size_t> Rows = RowStarts(Edit);
  const size_t Row = RowOf(Rows, S.Caret);
  const int CaretX = XOfOffset(Edit, Rows[Row], S.Caret);
  int Widest = 0;
  for (size_t R = 0; R < Rows.size(); ++R)
    Widest = std::max(Widest, XOfOffset(Edit, Rows[R], RowCaretEnd(TextOf(Edit), Rows, R)));
  const int Visible = VisibleWidth(Edit);
  if (CaretX - S.ScrollX > Visible)
    S.ScrollX = CaretX - Visible;
  S.ScrollX = std::clamp(S.ScrollX, 0, std::max(Widest - Visible, 0));
  if (CaretX < S.ScrollX)
    S.ScrollX = CaretX;
}

// The offset nearest X (in text pixels from the row's left end) along
// the RowLength characters of the row that starts at LineStart.
size_t OffsetAtX(HWND Edit, size_t LineStart, size_t Length, int X) {
  const std::string &Text = TextOf(Edit);
  HDC Dc = GetDC(Edit);
  gdi::HGDIOBJ Old = gdi::SelectObject(Dc, ControlFont(Edit));
  size_t Best = 0;
  for (size_t I = 0; I <= Length; ++I)
    if (TextWidth(Dc, Text.substr(LineStart, I)) <= X + 1)
      Best = I;
  gdi::SelectObject(Dc, Old);
  ReleaseDC(Edit, Dc);
  return LineStart + Best;
}

// The pixels from the left end of the line starting at LineStart to the
// offset At on it.
int XOfOffset(HWND Edit, size_t LineStart, size_t At) {
  HDC Dc = GetDC(Edit);
  gdi::HGDIOBJ Old = gdi::SelectObject(Dc, ControlFont(Edit));
  const int X = TextWidth(Dc, TextOf(Edit).substr(LineStart, At - LineStart));
  gdi::SelectObject(Dc, Old);
  ReleaseDC(Edit, Dc);
  return X;
}

// The character offset nearest a click: on the line under it in a
// multi-line field, at X along that line.
size_t CharAt(HWND Edit, EditState &S, int X, int Y) {
  const std::string &Text = TextOf(Edit);
  if (!(StyleOf(Edit) & ES_MULTILINE))
    return OffsetAtX(Edit, 0, Text.size(), X);
  const std::vector<size_t> Rows = RowStarts(Edit);
  const int Shown = std::max((Y - TextArea(Edit).top) / TextLineHeight(Edit), 0);
  const size_t Row = std::min(S.TopLine + static_cast<size_t>(Shown), Rows.size() - 1);
  return OffsetAtX(Edit, Rows[Row], RowCaretEnd(Text, Rows, Row) - Rows[Row], X);
}

// WM_VSCROLL from the field's bar, and EM_LINESCROLL (Code SB_ENDSCROLL,
// Lines lines down).
void ScrollLines(HWND Edit, EditState &S, UINT Code, int Thumb, long long Lines) {
  long long Top = static_cast<long long>(S.TopLine);
  long long Page = static_cast<long long>(VisibleLines(Edit));
  switch (Code) {
  case SB_LINEUP:
    --Top;
    break;
  case SB_LINEDOWN:
    ++Top;
    break;
  case SB_PAGEUP:
    Top -= Page;
    break;
  case SB_PAGEDOWN:
    Top += Page;
    break;
  case SB_THUMBTRACK:
  case SB_THUMBPOSITION:
    Top = Thumb;
    break;
  case SB_TOP:
    Top = 0;
    break;
  case SB_BOTTOM:
    Top = static_cast<long long>(TextOf(Edit).size());
    break;
  case SB_ENDSCROLL:
    Top += Lines;
    break;
  default:
    return;
  }
  S.TopLine = static_cast<size_t>(std::max(Top, 0LL));
  UpdateVerticalScroll(Edit, S);
  InvalidateRect(Edit, nullptr, true);
}

// WM_NCCREATE: the field's state. Only a multi-line field keeps its bars.
void CreateState(HWND Edit) {
  auto State = std::make_unique<EditState>();
  State->HasVBar = (StyleOf(Edit) & ES_MULTILINE) && (StyleOf(Edit) & WS_VSCROLL);
  if (!(StyleOf(Edit) & ES_MULTILINE))
    FindWindow(Edit)->Style &= ~(WS_HSCROLL | WS_VSCROLL);
  FindWindow(Edit)->State = std::move(State);
}

// WM_CREATE, WM_SIZE and WM_SETFONT: the lines shown may have changed.
void UpdateBars(HWND Edit, EditState *S) {
  if (S)
    UpdateVerticalScroll(Edit, *S);
}

// WM_GETDLGCODE: characters, arrows and the selection are the field's; a
// multi-line field that wants Enter takes it and its character as well.
LRESULT DialogCode(HWND Edit, const MSG *Msg) {
  LRESULT Code = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
  bool Enter = Msg && ((Msg->message == WM_KEYDOWN && Msg->wParam == VK_RETURN) ||
                       (Msg->message == WM_CHAR && Msg->wParam == '\r'));
  if ((StyleOf(Edit) & ES_MULTILINE) && (StyleOf(Edit) & ES_WANTRETURN) && Enter)
    Code |= DLGC_WANTMESSAGE;
  return Code;
}

// WM_SETTEXT: the new text, unmodified, with the caret and view at its
// start. A field with the focus keeps what the user sees of its selection
// when its text is set again (a dialog that fills its fields anew after a
// change): the same text keeps its caret and selection, and a text that
// was selected whole is selected whole, so that what is typed next
// replaces it. The change notification may destroy the field.
LRESULT SetText(HWND Edit, EditState &S, const char *Text) {
  std::string &Now = TextOf(Edit);
  const std::string New = Text ? Text : "";
  const bool Same = S.Focused && New == Now;
  const bool Whole = S.Focused && !Now.empty() && SelStart(S) == 0 && SelEnd(S) == Now.size();
  Now = New;
  if (!Same) {
    S.Anchor = S.Caret = 0;
    S.ScrollX = 0;
    S.TopLine = 0;
    if (Whole)
      S.Caret = Now.size();
  }
  S.Modified = false;
  Changed(Edit);
  if (EditState *After = StateOf<EditState>(Edit)) {
    UpdateBars(Edit, After);
    if (After->Focused)
      ScrollToCaret(Edit, *After);
  }
  return 1;
}

// Runs Step, an edit that notifies the parent (which may destroy the
// field), then keeps the caret in view while the field exists.
template <class EditStep>
void EditThenShowCaret(HWND Edit, EditState *S, EditStep Step) {
  if (!S)
    return;
  Step(*S);
  if ((S = StateOf<EditState>(Edit)))
    ScrollToCaret(Edit, *S);
}

// WM_LBUTTONDOWN: focus (which selects all on the way in), then the caret
// at the character under the pointer.
void Click(HWND Edit, LPARAM Point) {
  SetFocus(Edit);
  EditState *S = StateOf<EditState>(Edit);
  if (!S)
    return;
  S->Anchor = S->Caret =
      CharAt(Edit, *S, GET_X_LPARAM(Point) + S->ScrollX - 3, GET_Y_LPARAM(Point));
  InvalidateRect(Edit, nullptr, true);
}

// WM_LBUTTONDBLCLK: the whole text selected.
void SelectAll(HWND Edit, EditState *S) {
  if (!S)
    return;
  S->Anchor = 0;
  S->Caret = TextOf(Edit).size();
  InvalidateRect(Edit, nullptr, true);
}

// WM_SETFOCUS and WM_KILLFOCUS: the caret and selection show only with
// the focus; the parent hears EN_SETFOCUS or EN_KILLFOCUS.
void FocusChanged(HWND Edit, EditState *S, bool Focused) {
  if (S) {
    S->Focused = Focused;
    if (Focused)
      ScrollToCaret(Edit, *S);
  }
  InvalidateRect(Edit, nullptr, true);
  NotifyParent(Edit, Focused ? EN_SETFOCUS : EN_KILLFOCUS);
}

// EM_GETSEL: the selection's start and end, into the words Start and End
// point to when given, and packed into the result.
LRESULT GetSelection(const EditState &S, WPARAM Start, LPARAM End) {
  auto First = static_cast<DWORD>(SelStart(S)), Last = static_cast<DWORD>(SelEnd(S));
  if (Start)
    *reinterpret_cast<DWORD *>(Start) = First;
  if (End)
    *reinterpret_cast<DWORD *>(End) = Last;
  return MAKELRESULT(First, Last);
}

// EM_SETSEL: a negative start removes the selection; a negative end runs
// to the end of the text; both are cut to the text.
void SetSelection(HWND Edit, EditState &S, WPARAM Start, LPARAM End) {
  size_t Size = TextOf(Edit).size();
  auto First = static_cast<intptr_t>(Start);
  if (First < 0) {
    S.Anchor = S.Caret;
  } else {
    S.Anchor = std::min(static_cast<size_t>(First), Size);
    S.Caret = End < 0 ? Size : std::min(static_cast<size_t>(End), Size);
  }
  // A single-line field without the focus keeps its view: a field that was
  // left shows its start whatever its selection.
  if (S.Focused || (StyleOf(Edit) & ES_MULTILINE))
    ScrollToCaret(Edit, S);
  InvalidateRect(Edit, nullptr, true);
}

// EM_SETREADONLY.
void SetReadOnly(HWND Edit, bool ReadOnly) {
  DWORD Style = StyleOf(Edit);
  SetWindowLongPtr(Edit, GWL_STYLE, ReadOnly ? (Style | ES_READONLY) : (Style & ~ES_READONLY));
  InvalidateRect(Edit, nullptr, true);
}

// The start of the line holding At.
size_t StartOfLineAt(const std::vector<size_t> &Starts, size_t At) {
  return *std::prev(std::upper_bound(Starts.begin(), Starts.end(), At));
}

// EM_LINEINDEX: where line Line starts (-1 past the last line); a negative
// line is the caret's.
LRESULT LineIndex(HWND Edit, const EditState *S, intptr_t Line) {
  auto Starts = LineStarts(TextOf(Edit));
  if (Line < 0)
    return static_cast<LRESULT>(StartOfLineAt(Starts, S ? S->Caret : 0));
  return static_cast<size_t>(Line) < Starts.size()
             ? static_cast<LRESULT>(Starts[static_cast<size_t>(Line)])
             : -1;
}

// EM_LINEFROMCHAR: the line holding character Char; a negative one is the
// caret.
LRESULT LineFromChar(HWND Edit, const EditState *S, WPARAM Char) {
  auto Starts = LineStarts(TextOf(Edit));
  size_t At = static_cast<intptr_t>(Char) < 0 && S ? S->Caret : static_cast<size_t>(Char);
  return static_cast<LRESULT>(std::upper_bound(Starts.begin(), Starts.end(), At) - Starts.begin() -
                              1);
}

// EM_LINELENGTH: the length of the line holding character Char.
LRESULT LineLengthAt(HWND Edit, WPARAM Char) {
  const std::string &Text = TextOf(Edit);
  size_t At = std::min(static_cast<size_t>(Char), Text.size());
  return static_cast<LRESULT>(LineLength(Text, StartOfLineAt(LineStarts(Text), At)));
}

// EM_GETLINE: line Line copied into Buffer, whose first word holds its
// size; the line is not terminated. The count copied.
LRESULT CopyLine(HWND Edit, WPARAM Line, char *Buffer) {
  const std::string &Text = TextOf(Edit);
  auto Starts = LineStarts(Text);
  if (!Buffer || Line >= Starts.size())
    return 0;
  WORD Size;
  std::memcpy(&Size, Buffer, sizeof Size);
  size_t Start = Starts[Line];
  size_t Count = std::min<size_t>(LineLength(Text, Start), Size);
  std::memcpy(Buffer, Text.data() + Start, Count);
  return static_cast<LRESULT>(Count);
}

// Messages that read or change the text and the selection.
std::optional<LRESULT> EditMessage(HWND Edit, EditState *S, UINT Message, WPARAM WParam,
                                   LPARAM LParam) {
  switch (Message) {
  case WM_SETTEXT:
    return S ? SetText(Edit, *S, reinterpret_cast<const char *>(LParam)) : 0;
  case WM_CHAR:
    EditThenShowCaret(Edit, S, [&](EditState &State) {
      TypeChar(Edit, State, static_cast<unsigned char>(WParam));
    });
    return 0;
  case WM_KEYDOWN:
    EditThenShowCaret(Edit, S,
                      [&](EditState &State) { KeyDown(Edit, State, static_cast<UINT>(WParam)); });
    return 0;
  case EM_REPLACESEL:
    EditThenShowCaret(Edit, S, [&](EditState &State) {
      ReplaceSelection(Edit, State, LParam ? reinterpret_cast<const char *>(LParam) : "");
    });
    return 0;
  case WM_COPY:
    if (S)
      CopySelection(Edit, *S);
    return 0;
  case WM_CUT:
  case WM_PASTE:
  case WM_CLEAR:
    EditThenShowCaret(Edit, S, [&](EditState &State) {
      if (Message == WM_CUT)
        CutSelection(Edit, State);
      else if (Message == WM_PASTE)
        PasteText(Edit, State);
      else
        ClearSelection(Edit, State);
    });
    return 0;
  case EM_GETSEL:
    return S ? GetSelection(*S, WParam, LParam) : 0;
  case EM_SETSEL:
    if (S)
      SetSelection(Edit, *S, WParam, LParam);
    return 0;
  case EM_SCROLLCARET:
    if (S)
      ScrollToCaret(Edit, *S);
    return 1;
  case EM_LIMITTEXT:
    if (S)
      S->Limit = WParam == 0 ? MaxLimit : std::min<size_t>(WParam, MaxLimit);
    return 0;
  case EM_GETLIMITTEXT:
    return S ? static_cast<LRESULT>(S->Limit) : 0;
  case EM_GETMODIFY:
    return S && S->Modified;
  case EM_SETMODIFY:
    if (S)
      S->Modified = WParam != 0;
    return 0;
  case EM_SETREADONLY:
    SetReadOnly(Edit, WParam != 0);
    return 1;
  default:
    return std::nullopt;
  }
}

// Messages that ask about the lines of the text.
std::optional<LRESULT> LineMessage(HWND Edit, const EditState *S, UINT Message, WPARAM WParam,
                                   LPARAM LParam) {
  switch (Message) {
  case EM_GETLINECOUNT:
    return static_cast<LRESULT>(LineStarts(TextOf(Edit)).size());
  case EM_LINEINDEX:
    return LineIndex(Edit, S, static_cast<intptr_t>(WParam));
  case EM_LINEFROMCHAR:
    return LineFromChar(Edit, S, WParam);
  case EM_LINELENGTH:
    return LineLengthAt(Edit, WParam);
  case EM_GETLINE:
    return CopyLine(Edit, WParam, reinterpret_cast<char *>(LParam));
  default:
    return std::nullopt;
  }
}

// Messages of the window itself: creation, size, font, scrolling,
// painting, the dialog code, the mouse and the focus.
std::optional<LRESULT> WindowMessage(HWND Edit, EditState *S, UINT Message, WPARAM WParam,
                                     LPARAM LParam) {
  switch (Message) {
  case WM_NCCREATE:
    CreateState(Edit);
    return DefWindowProc(Edit, Message, WParam, LParam);
  case WM_CREATE:
  case WM_SIZE:
    UpdateBars(Edit, S);
    return 0;
  case WM_SETFONT:
    DefWindowProc(Edit, Message, WParam, LParam);
    UpdateBars(Edit, S);
    return 0;
  case WM_VSCROLL:
    if (S && !LParam)
      ScrollLines(Edit, *S, LOWORD(WParam), HIWORD(WParam), 0);
    return 0;
  case EM_LINESCROLL:
    if (S && (StyleOf(Edit) & ES_MULTILINE))
      ScrollLines(Edit, *S, SB_ENDSCROLL, 0, LParam);
    return 1;
  case EM_GETFIRSTVISIBLELINE:
    return S ? static_cast<LRESULT>(S->TopLine) : 0;
  case WM_PAINT:
    Paint(Edit);
    return 0;
  case WM_ERASEBKGND:
    return 1;
  case WM_GETDLGCODE:
    return DialogCode(Edit, reinterpret_cast<const MSG *>(LParam));
  case WM_LBUTTONDOWN:
    Click(Edit, LParam);
    return 0;
  case WM_LBUTTONDBLCLK:
    SelectAll(Edit, S);
    return 0;
  case WM_SETFOCUS:
  case WM_KILLFOCUS:
    FocusChanged(Edit, S, Message == WM_SETFOCUS);
    return 0;
  default:
    return std::nullopt;
  }
}

LRESULT EditProc(HWND Edit, UINT Message, WPARAM WParam, LPARAM LParam) {
  EditState *S = StateOf<EditState>(Edit);
  if (std::optional<LRESULT> Result = WindowMessage(Edit, S, Message, WParam, LParam))
    return *Result;
  if (std::optional<LRESULT> Result = EditMessage(Edit, S, Message, WParam, LParam))
    return *Result;
  if (std::optional<LRESULT> Result = LineMessage(Edit, S, Message, WParam, LParam))
    return *Result;
  return DefWindowProc(Edit, Message, WParam, LParam);
}

} // namespace

WNDPROC EditWindowProc() {
  return EditProc;
}

} // namespace win
