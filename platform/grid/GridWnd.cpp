// The grid window: the "GXWND" class, attaching objects to windows (by
// Create or by subclassing a dialog control), layout of the shown cells,
// painting through gdi, the current cell and the in-place editor.
//
// Editor states: idle -> editing (StartEditing: typing a character,
// Backspace, F2, a double click; refused for a read-only or disabled cell or
// by the Begin hook) -> idle (FinishEditing stores the text: Enter, Tab, the
// moving keys, a click elsewhere, losing the focus; or CancelEditing:
// Escape). The moving keys: arrows, Page Up and Down (a page of whole rows),
// Home and End (the row's first and last cell), Ctrl+Home and Ctrl+End (the
// grid's first and last cell). While editing, the editor has a caret, at
// the text's end when editing starts, and a selection: typing replaces the
// selection or inserts at the caret, Backspace and Delete take the
// selection or the character before and after the caret, Home and End move
// the caret to the text's start and end, and Left and Right move it by a
// character (at the text's start or end they move to the next cell, as
// outside the editor); with Shift these four extend the selection and stay
// in the cell. Tab and Shift+Tab go along the rows and, from the grid's
// last cell and first cell, on to the dialog's next and previous control.
#include "platform/grid/GridWnd.h"
#include "platform/win/CommonControls.h"
#include "platform/win/ControlDraw.h"

#include <algorithm>
#include <cctype>
#include <unordered_map>

namespace grid {

using namespace win;

namespace {

constexpr int HeaderColWidth = 40;
constexpr UINT KeyF2 = VK_F1 + 1;
constexpr COLORREF GridLineColour = gdi::RGB(160, 160, 160);
constexpr COLORREF BackgroundColour = gdi::RGB(255, 255, 255);

std::unordered_map<uint32_t, GridWnd *> &Attached() {
  static std::unordered_map<uint32_t, GridWnd *> Map;
  return Map;
}

GridWnd *ObjectOf(HWND Window) {
  auto Found = Attached().find(Window.Id);
  return Found == Attached().end() ? nullptr : Found->second;
}

// A "GXWND" window no object has taken over yet: an empty white box.
LRESULT UnattachedProc(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam) {
  if (Message != WM_PAINT)
    return DefWindowProc(Window, Message, WParam, LParam);
  PaintScope Scope(Window);
  FillSolid(Scope.Dc(), Scope.Client(), BackgroundColour);
  FrameSolid(Scope.Dc(), Scope.Client(), GridLineColour);
  return 0;
}

// Registered when the library loads, so dialog templates can hold a grid.
const bool ClassRegistered = (RegisterGridClass(), true);

} // namespace

DataSource::~DataSource() = default;

Style DataSource::CellStyle(ROWCOL, ROWCOL) const {
  return {};
}

bool DataSource::IsEditable(ROWCOL Row, ROWCOL Col) const {
  if (Row < 1 || Col < 1 || Row > RowCount() || Col > ColCount())
    return false;
  ResolvedStyle S = Resolve(CellStyle(Row, Col), false);
  return !S.ReadOnly && S.Enabled;
}

void RegisterGridClass() {
  (void)ClassRegistered;
  WNDCLASS Class;
  Class.lpszClassName = GridClassName;
  Class.lpfnWndProc = &GridWnd::WindowProc;
  Class.style = CS_DBLCLKS;
  RegisterClass(&Class); // FALSE once registered
}

GridWnd::GridWnd() {
  RegisterGridClass();
}

GridWnd::~GridWnd() {
  if (!m_hWnd)
    return;
  HWND Window = m_hWnd;
  if (m_ownsWindow) {
    DestroyWindow(Window); // WM_NCDESTROY detaches
    return;
  }
  if (m_previous)
    SetWindowLongPtr(Window, GWLP_WNDPROC, reinterpret_cast<intptr_t>(m_previous));
  Detach();
  InvalidateRect(Window, nullptr, true);
}

GridWnd *GridWnd::FromHandle(HWND Window) {
  return ObjectOf(Window);
}

void GridWnd::SetSource(DataSource *Source) {
  CancelEditing();
  m_source = Source;
  ClampCurrentCell();
  Redraw();
}

bool GridWnd::Create(HWND Parent, const RECT &Rect, int Id) {
  if (m_hWnd)
    return false;
  HWND Window = CreateWindowEx(0, GridClassName, "", WS_CHILD | WS_VISIBLE | WS_TABSTOP, Rect.left,
                               Rect.top, Rect.right - Rect.left, Rect.bottom - Rect.top, Parent,
                               static_cast<uintptr_t>(Id), {}, nullptr);
  if (!Window)
    return false;
  Attach(Window, nullptr);
  m_ownsWindow = true;
  return true;
}

bool GridWnd::SubclassDlgItem(int Id, HWND Dialog) {
  HWND Control = GetDlgItem(Dialog, Id);
  if (m_hWnd || !Control || ObjectOf(Control))
    return false;
  auto Previous = reinterpret_cast<WNDPROC>(GetWindowLongPtr(Control, GWLP_WNDPROC));
  if (Previous == &GridWnd::WindowProc) {
    Attach(Control, nullptr);
    return true;
  }
  Attach(Control, Previous);
  SetWindowLongPtr(Control, GWLP_WNDPROC, reinterpret_cast<intptr_t>(&GridWnd::WindowProc));
  return true;
}

void GridWnd::Attach(HWND Window, WNDPROC Previous) {
  m_hWnd = Window;
  m_previous = Previous;
  m_ownsWindow = false;
  Attached()[Window.Id] = this;
  ClampCurrentCell();
  Redraw();
}

void GridWnd::Detach() {
  Attached().erase(m_hWnd.Id);
  m_hWnd = nullptr;
  m_previous = nullptr;
  m_ownsWindow = false;
  m_editing = false;
  m_editText.clear();
}

// ---- Geometry ----------------------------------------------------------------

void GridWnd::SetDefaultRowHeight(int Height) {
  m_defaultRowHeight = std::max(Height, 0);
  Redraw();
}

void GridWnd::SetDefaultColWidth(int Width) {
  m_defaultColWidth = std::max(Width, 0);
  Redraw();
}

bool GridWnd::SetRowHeight(ROWCOL First, ROWCOL Last, int Height) {
  if (First < 0 || Last < First || Height < 0)
    return false;
  for (ROWCOL Row = First; Row <= Last; ++Row)
    m_rowHeights[Row] = Height;
  Redraw();
  return true;
}

bool GridWnd::SetColWidth(ROWCOL First, ROWCOL Last, int Width) {
  if (First < 0 || Last < First || Width < 0)
    return false;
  for (ROWCOL Col = First; Col <= Last; ++Col)
    m_colWidths[Col] = Width;
  Redraw();
  return true;
}

int GridWnd::GetRowHeight(ROWCOL Row) const {
  auto Found = m_rowHeights.find(Row);
  const int Height = Found != m_rowHeights.end() ? Found->second : m_defaultRowHeight;
  // The header row is at least tall enough for its wrapped texts.
  return Row == 0 ? std::max(Height, FittedHeaderHeight()) : Height;
}

int GridWnd::GetColWidth(ROWCOL Col) const {
  auto Found = m_colWidths.find(Col);
  if (Found != m_colWidths.end())
    return Found->second;
  return Col == 0 ? HeaderColWidth : m_defaultColWidth;
}

namespace {

// The header line (0) and the lines from First to Count that start before
// Limit, each with its start, then (-1) the end of the last one.
std::vector<std::pair<ROWCOL, int>> ShownLines(ROWCOL First, ROWCOL Count, int Limit,
                                               const std::function<int(ROWCOL)> &Size) {
  std::vector<std::pair<ROWCOL, int>> Out;
  int At = 0;
  Out.push_back({0, At});
  At += Size(0);
  for (ROWCOL Line = First; Line <= Count && At < Limit; ++Line) {
    Out.push_back({Line, At});
    At += Size(Line);
  }
  Out.push_back({-1, At});
  return Out;
}

} // namespace

std::vector<std::pair<ROWCOL, int>> GridWnd::ShownCols() const {
  RECT Client{};
  if (m_hWnd)
    GetClientRect(m_hWnd, &Client);
  const ROWCOL Count = m_source ? m_source->ColCount() : 0;
  return ShownLines(m_leftCol, Count, Client.right,
                    [this](ROWCOL Col) { return GetColWidth(Col); });
}

std::vector<std::pair<ROWCOL, int>> GridWnd::ShownRows() const {
  RECT Client{};
  if (m_hWnd)
    GetClientRect(m_hWnd, &Client);
  const ROWCOL Count = m_source ? m_source->RowCount() : 0;
  return ShownLines(m_topRow, Count, Client.bottom,
                    [this](ROWCOL Row) { return GetRowHeight(Row); });
}

RECT GridWnd::CellRect(ROWCOL Row, ROWCOL Col) const {
  auto Cols = ShownCols();
  auto Rows = ShownRows();
  for (size_t C = 0; C + 1 < Cols.size(); ++C)
    for (size_t R = 0; R + 1 < Rows.size(); ++R)
      if (Cols[C].first == Col && Rows[R].first == Row)
        return {Cols[C].second, Rows[R].second, Cols[C + 1].second, Rows[R + 1].second};
  return {};
}

bool GridWnd::HitTest(POINT Point, ROWCOL *Row, ROWCOL *Col) const {
  auto Cols = ShownCols();
  auto Rows = ShownRows();
  for (size_t C = 0; C + 1 < Cols.size(); ++C)
    for (size_t R = 0; R + 1 < Rows.size(); ++R)
      if (Point.x >= Cols[C].second && Point.x < Cols[C + 1].second && Point.y >= Rows[R].second &&
          Point.y < Rows[R + 1].second) {
        *Row = Rows[R].first;
        *Col = Cols[C].first;
        return true;
      }
  return false;
}

// ---- Current cell and editor -------------------------------------------------

bool GridWnd::SetCurrentCell(ROWCOL Row, ROWCOL Col) {
  if (!m_source || Row < 1 || Col < 1 || Row > m_source->RowCount() || Col > m_source->ColCount())
    return false;
  if (m_editing && !FinishEditing())
    return false;
  m_row = Row;
  m_col = Col;
  ScrollIntoView();
  Redraw();
  return true;
}

void GridWnd::ClampCurrentCell() {
  ROWCOL Rows = m_source ? m_source->RowCount() : 0;
  ROWCOL Cols = m_source ? m_source->ColCount() : 0;
  if (Rows < 1 || Cols < 1) {
    CancelEditing();
    m_row = m_col = 0;
    m_topRow = m_leftCol = 1;
    return;
  }
  ROWCOL Row = std::clamp(m_row, 1, Rows), Col = std::clamp(m_col, 1, Cols);
  if (Row != m_row || Col != m_col)
    CancelEditing();
  m_row = Row;
  m_col = Col;
  m_topRow = std::clamp(m_topRow, 1, Rows);
  m_leftCol = std::clamp(m_leftCol, 1, Cols);
  ScrollIntoView();
}

void GridWnd::ScrollIntoView() {
  if (!m_hWnd || m_row < 1 || m_col < 1)
    return;
  RECT Client;
  GetClientRect(m_hWnd, &Client);
  m_topRow = std::min(m_topRow, m_row);
  m_leftCol = std::min(m_leftCol, m_col);
  // Advance the first shown row or column until the current one fits.
  auto Fits = [](int Start, int Limit, ROWCOL From, ROWCOL To, auto Size) {
    int End = Start;
    for (ROWCOL I = From; I <= To; ++I)
      End += Size(I);
    return End <= Limit;
  };
  auto RowHeight = [this](ROWCOL R) { return GetRowHeight(R); };
  auto ColWidth = [this](ROWCOL C) { return GetColWidth(C); };
  while (m_topRow < m_row && !Fits(GetRowHeight(0), Client.bottom, m_topRow, m_row, RowHeight))
    ++m_topRow;
  while (m_leftCol < m_col && !Fits(GetColWidth(0), Client.right, m_leftCol, m_col, ColWidth))
    ++m_leftCol;
}

bool GridWnd::CellEditable(ROWCOL Row, ROWCOL Col) const {
  return m_source && m_source->IsEditable(Row, Col);
}

bool GridWnd::StartEditing() {
  if (m_editing)
    return true;
  if (!CellEditable(m_row, m_col))
    return false;
  if (m_hooks.Begin && !m_hooks.Begin(m_row, m_col))
    return false;
  m_editing = true;
  m_editText = m_source->CellText(m_row, m_col);
  m_caret = m_anchor = m_editText.size();
  Redraw();
  return true;
}

bool GridWnd::FinishEditing() {
  if (!m_editing)
    return true;
  if (m_hooks.Finish && !m_hooks.Finish(m_row, m_col, m_editText))
    return false;
  if (!m_source->StoreText(m_row, m_col, m_editText))
    return false;
  m_editing = false;
  m_editText.clear();
  Redraw();
  return true;
}

void GridWnd::CancelEditing() {
  if (!m_editing)
    return;
  m_editing = false;
  m_editText.clear();
  Redraw();
}

void GridWnd::Move(int Rows, int Cols) {
  MoveTo(m_row + Rows, m_col + Cols);
}

void GridWnd::MoveTo(ROWCOL Row, ROWCOL Col) {
  if (m_row < 1 || m_col < 1)
    return;
  bool WasEditing = m_editing;
  if (!FinishEditing())
    return;
  SetCurrentCell(std::clamp(Row, 1, m_source->RowCount()),
                 std::clamp(Col, 1, m_source->ColCount()));
  if (WasEditing && m_hooks.Continue)
    m_hooks.Continue(m_row, m_col);
}

int GridWnd::PageRows() const {
  RECT Client{};
  if (m_hWnd)
    GetClientRect(m_hWnd, &Client);
  // The data rows shown whole (entry 0 is the header, the last the end).
  auto Rows = ShownRows();
  int Whole = 0;
  for (size_t R = 1; R + 1 < Rows.size(); ++R)
    Whole += Rows[R + 1].second <= Client.bottom;
  return std::max(Whole, 1);
}

void GridWnd::MovePage(int Pages) {
  if (m_row < 1 || m_col < 1)
    return;
  const int Rows = Pages * PageRows();
  const ROWCOL Top = m_topRow;
  MoveTo(m_row + Rows, m_col);
  // The rows shown go along by the same page, so that the current cell
  // keeps its place on the screen while there are rows to show.
  m_topRow = std::clamp(Top + Rows, 1, std::max(m_row, 1));
  ScrollIntoView();
  Redraw();
}

void GridWnd::Redraw() {
  if (!m_hWnd)
    return;
  UpdateHorizontalBar();
  InvalidateRect(m_hWnd, nullptr, false);
}

ROWCOL GridWnd::LastLeftCol() const {
  const ROWCOL Cols = m_source ? m_source->ColCount() : 0;
  if (!m_hWnd || Cols < 1)
    return 1;
  RECT Client{};
  GetClientRect(m_hWnd, &Client);
  const int Room = Client.right - GetColWidth(0);
  ROWCOL Left = Cols;
  int Width = GetColWidth(Cols);
  while (Left > 1 && Width + GetColWidth(Left - 1) <= Room)
    Width += GetColWidth(--Left);
  return Left;
}

void GridWnd::UpdateHorizontalBar() {
  if (!m_hWnd || m_updatingBar)
    return;
  m_updatingBar = true;
  const ROWCOL Cols = m_source ? m_source->ColCount() : 0;
  const ROWCOL Last = LastLeftCol();
  m_leftCol = std::clamp(m_leftCol, 1, std::max(Last, 1));
  SCROLLINFO Info;
  Info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  Info.nMin = 1;
  Info.nMax = std::max(Cols, 1);
  // A page of every column but the positions before the last hides the
  // bar when everything fits.
  Info.nPage = static_cast<UINT>(std::max(Cols - Last + 1, 1));
  Info.nPos = m_leftCol;
  SetScrollInfo(m_hWnd, SB_HORZ, &Info, true);
  m_updatingBar = false;
}

void GridWnd::ScrollColumns(UINT Code, int Thumb) {
  const ROWCOL Last = LastLeftCol();
  // The data columns shown whole: the step of a page.
  RECT Client{};
  GetClientRect(m_hWnd, &Client);
  const auto Cols = ShownCols();
  int Whole = 0;
  for (size_t C = 1; C + 1 < Cols.size(); ++C)
    Whole += Cols[C + 1].second <= Client.right;
  ROWCOL Left = m_leftCol;
  switch (Code) {
  case SB_LINELEFT:
    --Left;
    break;
  case SB_LINERIGHT:
    ++Left;
    break;
  case SB_PAGELEFT:
    Left -= std::max(Whole, 1);
    break;
  case SB_PAGERIGHT:
    Left += std::max(Whole, 1);
    break;
  case SB_THUMBTRACK:
  case SB_THUMBPOSITION:
    Left = Thumb;
    break;
  case SB_LEFT:
    Left = 1;
    break;
  case SB_RIGHT:
    Left = Last;
    break;
  default:
    return;
  }
  m_leftCol = std::clamp(Left, 1, std::max(Last, 1));
  Redraw();
}

// ---- Messages ----------------------------------------------------------------

LRESULT GridWnd::WindowProc(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam) {
  GridWnd *Object = ObjectOf(Window);
  if (!Object)
    return UnattachedProc(Window, Message, WParam, LParam);
  return Object->OnMessage(Message, WParam, LParam);
}

LRESULT GridWnd::OnMessage(UINT Message, WPARAM WParam, LPARAM LParam) {
  HWND Window = m_hWnd;
  switch (Message) {
  case WM_PAINT: {
    PaintScope Scope(Window);
    Paint(Scope.Dc());
    return 0;
  }
  case WM_ERASEBKGND:
    return 1;
  case WM_HSCROLL:
    if (!LParam)
      ScrollColumns(LOWORD(WParam), static_cast<short>(HIWORD(WParam)));
    return 0;
  case WM_SIZE:
    UpdateHorizontalBar();
    break;
  case WM_GETDLGCODE:
    return DLGC_WANTARROWS | DLGC_WANTCHARS | (m_tabMovesBetweenCells ? DLGC_WANTTAB : 0) |
           (m_editing ? DLGC_WANTMESSAGE : 0);
  case WM_SETFOCUS:
  case WM_KILLFOCUS:
    if (Message == WM_KILLFOCUS && m_editing && !FinishEditing())
      CancelEditing(); // a refused text is dropped when the grid loses the focus
    Redraw();
    return 0;
  case WM_KEYDOWN:
    if (OnKey(static_cast<UINT>(WParam)))
      return 0;
    break;
  case WM_CHAR:
    OnChar(static_cast<char>(WParam));
    return 0;
  case WM_LBUTTONDOWN:
  case WM_LBUTTONDBLCLK: {
    SetFocus(Window);
    POINT At{static_cast<short>(LParam & 0xFFFF), static_cast<short>((LParam >> 16) & 0xFFFF)};
    ROWCOL Row = -1, Col = -1;
    if (HitTest(At, &Row, &Col) && (Row != m_row || Col != m_col))
      SetCurrentCell(Row, Col);
    if (Message == WM_LBUTTONDBLCLK && Row == m_row && Col == m_col && Row > 0)
      StartEditing();
    return 0;
  }
  case WM_NCDESTROY: {
    WNDPROC Previous = m_previous;
    Detach();
    if (Previous)
      return CallWindowProc(Previous, Window, Message, WParam, LParam);
    return DefWindowProc(Window, Message, WParam, LParam);
  }
  default:
    break;
  }
  if (m_previous)
    return CallWindowProc(m_previous, Window, Message, WParam, LParam);
  return DefWindowProc(Window, Message, WParam, LParam);
}

void GridWnd::ReplaceEditSelection(const std::string &Text) {
  const size_t From = std::min(m_anchor, m_caret), To = std::max(m_anchor, m_caret);
  m_editText.replace(From, To - From, Text);
  m_caret = m_anchor = From + Text.size();
}

bool GridWnd::OnEditorKey(UINT Key, bool Control, bool Shift) {
  size_t Caret = m_caret;
  switch (Key) {
  case VK_HOME:
  case VK_END:
    if (Control)
      return false;
    Caret = Key == VK_HOME ? 0 : m_editText.size();
    break;
  case VK_LEFT:
    if (m_caret == 0 && !Shift)
      return false;
    Caret = m_caret > 0 ? m_caret - 1 : 0;
    break;
  case VK_RIGHT:
    if (m_caret >= m_editText.size() && !Shift)
      return false;
    Caret = std::min(m_caret + 1, m_editText.size());
    break;
  case VK_DELETE:
    if (m_anchor == m_caret && m_caret < m_editText.size())
      m_anchor = m_caret + 1;
    ReplaceEditSelection("");
    Redraw();
    return true;
  default:
    return false;
  }
  m_caret = Caret;
  if (!Shift)
    m_anchor = Caret;
  Redraw();
  return true;
}

void GridWnd::OnTab(bool Previous) {
  if (!m_source || m_row < 1 || m_col < 1)
    return;
  const ROWCOL Rows = m_source->RowCount(), Cols = m_source->ColCount();
  const bool AtEnd = Previous ? (m_row == 1 && m_col == 1) : (m_row == Rows && m_col == Cols);
  if (AtEnd) {
    if (FinishEditing())
      SendMessage(GetAncestorTopLevel(m_hWnd), WM_NEXTDLGCTL, Previous ? 1 : 0, 0);
    return;
  }
  if (!Previous && m_col == Cols)
    MoveTo(m_row + 1, 1);
  else if (Previous && m_col == 1)
    MoveTo(m_row - 1, Cols);
  else
    Move(0, Previous ? -1 : 1);
}

bool GridWnd::OnKey(UINT Key) {
  bool Shift = GetKeyState(static_cast<int>(VK_SHIFT)) < 0;
  bool Control = GetKeyState(static_cast<int>(VK_CONTROL)) < 0;
  if (m_editing && OnEditorKey(Key, Control, Shift))
    return true;
  switch (Key) {
  case VK_NEXT:
  case VK_PRIOR:
    MovePage(Key == VK_NEXT ? 1 : -1);
    return true;
  case VK_HOME:
    // The row's first cell; with Ctrl the grid's first.
    MoveTo(Control ? 1 : m_row, 1);
    return true;
  case VK_END:
    // The row's last cell; with Ctrl the grid's last.
    if (m_source)
      MoveTo(Control ? m_source->RowCount() : m_row, m_source->ColCount());
    return true;
  case VK_RETURN:
    Move(1, 0);
    return true;
  case VK_TAB:
    OnTab(Shift);
    return true;
  case VK_LEFT:
    Move(0, -1);
    return true;
  case VK_RIGHT:
    Move(0, 1);
    return true;
  case VK_UP:
    Move(-1, 0);
    return true;
  case VK_DOWN:
    Move(1, 0);
    return true;
  case VK_ESCAPE:
    if (!m_editing)
      return false;
    CancelEditing();
    return true;
  case KeyF2:
    StartEditing();
    return true;
  case VK_DELETE:
    if (!m_editing && StartEditing()) {
      m_editText.clear();
      m_caret = m_anchor = 0;
    }
    Redraw();
    return true;
  default:
    return false;
  }
}

void GridWnd::OnChar(char C) {
  auto Code = static_cast<unsigned char>(C);
  if (Code == '\r' || Code == '\n' || Code == '\t' || Code == 0x1B)
    return; // handled as keys
  if (Code == '\b') {
    if (m_editing && m_anchor == m_caret && m_caret > 0)
      m_anchor = m_caret - 1;
    if (m_editing)
      ReplaceEditSelection("");
    Redraw();
    return;
  }
  if (Code < 0x20)
    return;
  if (!m_editing) {
    if (!StartEditing())
      return;           // a read-only cell refuses typing
    m_editText.clear(); // typing replaces the text
    m_caret = m_anchor = 0;
  }
  ReplaceEditSelection(std::string(1, C));
  Redraw();
}

// ---- Painting ----------------------------------------------------------------

void GridWnd::Paint(HDC Dc) const {
  RECT Client;
  GetClientRect(m_hWnd, &Client);
  FillSolid(Dc, Client, BackgroundColour);
  if (!m_source)
    return;
  auto Cols = ShownCols();
  auto Rows = ShownRows();
  for (size_t R = 0; R + 1 < Rows.size(); ++R)
    for (size_t C = 0; C + 1 < Cols.size(); ++C)
      PaintCell(Dc, Rows[R].first, Cols[C].first,
                {Cols[C].second, Rows[R].second, Cols[C + 1].second, Rows[R + 1].second});
  FrameSolid(Dc, Client, GridLineColour);
}

namespace {

constexpr int MinimumFontPoints = 10;

// The text box inside a cell: clear of the grid lines on its right and
// bottom edges.
RECT TextBox(const RECT &Cell) {
  return {Cell.left + 2, Cell.top + 1, Cell.right - 3, Cell.bottom - 2};
}
constexpr int TextBoxSpareHeight = 3;

// The cell's font; NULL when it cannot be made.
gdi::HFONT CellFont(const ResolvedStyle &S) {
  gdi::LOGFONT Face;
  // Our glyphs are drawn unhinted in one colour: below 10 points a serif
  // face loses the flag that tells 1 from l, so cell text is never smaller.
  Face.lfHeight = -(std::max(S.FontSize, MinimumFontPoints) * 96 + 36) / 72;
  Face.lfWeight = S.FontWeight;
  S.FaceName.copy(Face.lfFaceName, gdi::LF_FACESIZE - 1);
  return gdi::CreateFontIndirect(&Face);
}

// Where a word too wide for its header may break: before an opening
// parenthesis, and after a full stop that ends an abbreviation (one
// followed by a letter), so that "Conduct.(1./days)" breaks into
// "Conduct." and "(1./days)", never inside the unit.
std::vector<std::string> WordPieces(const std::string &Word) {
  std::vector<std::string> Pieces(1);
  for (size_t I = 0; I < Word.size(); ++I) {
    if (Word[I] == '(' && !Pieces.back().empty())
      Pieces.emplace_back();
    Pieces.back() += Word[I];
    if (Word[I] == '.' && I + 1 < Word.size() &&
        std::isalpha(static_cast<unsigned char>(Word[I + 1])))
      Pieces.emplace_back();
  }
  return Pieces;
}

// The lines of a header's text in a box Width wide: wrapped at blanks, and a
// line still too wide broken at its pieces, as many on a line as fit.
std::vector<std::string> HeaderLines(HDC Dc, const std::string &Text, int Width) {
  TextLayout Layout;
  Layout.Prefix = false;
  Layout.WordWrap = true;
  std::vector<std::string> Lines;
  for (const std::string &Line : LayOutLines(Dc, Text, {0, 0, Width, 0}, Layout)) {
    if (TextWidth(Dc, Line) <= Width) {
      Lines.push_back(Line);
      continue;
    }
    std::string Current;
    for (const std::string &Piece : WordPieces(Line)) {
      if (!Current.empty() && TextWidth(Dc, Current + Piece) > Width) {
        Lines.push_back(Current);
        Current.clear();
      }
      Current += Piece;
    }
    Lines.push_back(Current);
  }
  return Lines;
}

std::string JoinLines(const std::vector<std::string> &Lines) {
  std::string Joined;
  for (size_t I = 0; I < Lines.size(); ++I)
    Joined += (I ? "\n" : "") + Lines[I];
  return Joined;
}

} // namespace

std::string GridWnd::ShownText(ROWCOL Row, ROWCOL Col) const {
  if (Row == m_row && Col == m_col && m_editing && Row > 0 && Col > 0)
    return m_editText;
  std::string Text = m_source->CellText(Row, Col);
  if ((Row == 0 || Col == 0) && Text.empty() && (Row > 0 || Col > 0))
    Text = std::to_string(Row > 0 ? Row : Col); // unnamed headers show their number
  return Text;
}

int GridWnd::FittedHeaderHeight() const {
  if (!m_source)
    return 0;
  HDC Dc = gdi::CreateCompatibleDC(nullptr);
  int Height = 0;
  for (ROWCOL Col = 0; Col <= m_source->ColCount(); ++Col) {
    gdi::HFONT Font = CellFont(Resolve(m_source->CellStyle(0, Col), true));
    gdi::HGDIOBJ Old = Font ? gdi::SelectObject(Dc, Font) : gdi::HGDIOBJ();
    const RECT Box = TextBox({0, 0, GetColWidth(Col), 0});
    const int Lines =
        static_cast<int>(HeaderLines(Dc, ShownText(0, Col), Box.right - Box.left).size());
    Height = std::max(Height, Lines * LineHeight(Dc) + TextBoxSpareHeight);
    if (Font) {
      gdi::SelectObject(Dc, Old);
      gdi::DeleteObject(Font);
    }
  }
  gdi::DeleteDC(Dc);
  return Height;
}

void GridWnd::PaintCell(HDC Dc, ROWCOL Row, ROWCOL Col, const RECT &Cell) const {
  if (Cell.right <= Cell.left || Cell.bottom <= Cell.top)
    return;
  bool Header = Row == 0 || Col == 0;
  bool Current = Row == m_row && Col == m_col && !Header;
  ResolvedStyle S = Resolve(m_source->CellStyle(Row, Col), Header);
  std::string Text = ShownText(Row, Col);
  FillSolid(Dc, Cell, Current && m_editing ? BackgroundColour : S.Interior);
  // Grid lines on the right and bottom edges.
  Line(Dc, Cell.right - 1, Cell.top, Cell.right - 1, Cell.bottom, GridLineColour);
  Line(Dc, Cell.left, Cell.bottom - 1, Cell.right, Cell.bottom - 1, GridLineColour);

  gdi::HFONT Font = CellFont(S);
  gdi::HGDIOBJ Old = Font ? gdi::SelectObject(Dc, Font) : gdi::HGDIOBJ();

  RECT Inside = TextBox(Cell);
  TextLayout Layout;
  Layout.Prefix = false;
  Layout.Horizontal = S.Horizontal == HorizontalAlignment::Center  ? Align::Center
                      : S.Horizontal == HorizontalAlignment::Right ? Align::Right
                                                                   : Align::Left;
  // A header wider than its column wraps onto more lines (the header row
  // grows to hold them).
  Layout.WordWrap = Header;
  if (Header)
    Text = JoinLines(HeaderLines(Dc, Text, Inside.right - Inside.left));
  int Lines = static_cast<int>(LayOutLines(Dc, Text, Inside, Layout).size());
  if (S.Vertical != VerticalAlignment::Top) {
    int Spare = Inside.bottom - Inside.top - LineHeight(Dc) * Lines;
    Inside.top += S.Vertical == VerticalAlignment::Center ? Spare / 2 : Spare;
    Inside.top = std::max(Inside.top, Cell.top + 1);
  }
  COLORREF Colour = S.Enabled ? S.TextColor : GetSysColor(COLOR_GRAYTEXT);
  DrawTextIn(Dc, Text, Inside, Layout, Colour);
  if (Current && m_editing) {
    // The caret and the selection, where the text drawn puts their
    // characters.
    const int Spare = static_cast<int>(Inside.right - Inside.left) - TextWidth(Dc, Text);
    const int Start = std::max(Inside.left + (Layout.Horizontal == Align::Right    ? Spare
                                              : Layout.Horizontal == Align::Center ? Spare / 2
                                                                                   : 0),
                               Inside.left);
    auto XAt = [&](size_t At) {
      return std::min(Start + TextWidth(Dc, Text.substr(0, std::min(At, Text.size()))),
                      static_cast<int>(Inside.right));
    };
    const int Bottom = std::min(Inside.top + LineHeight(Dc), Cell.bottom - 2);
    const size_t From = std::min(m_anchor, m_caret), To = std::max(m_anchor, m_caret);
    if (From < To && To <= Text.size()) {
      const RECT Selected{XAt(From), Inside.top, XAt(To), Bottom};
      FillSolid(Dc, Selected, GetSysColor(COLOR_HIGHLIGHT));
      TextLayout Plain;
      Plain.Prefix = false;
      DrawTextIn(Dc, Text.substr(From, To - From),
                 {Selected.left, Inside.top, Inside.right, Inside.bottom}, Plain,
                 GetSysColor(COLOR_HIGHLIGHTTEXT));
    }
    const int X = XAt(m_caret);
    Line(Dc, X, Inside.top, X, Bottom, Colour);
  }
  if (Font) {
    gdi::SelectObject(Dc, Old);
    gdi::DeleteObject(Font);
  }
  // The current cell's frame: double and black while the grid has the
  // focus, so that the focus is seen; a thin grey one without it.
  if (Current && GetFocus() == m_hWnd) {
    FrameSolid(Dc, {Cell.left, Cell.top, Cell.right - 1, Cell.bottom - 1}, gdi::RGB(0, 0, 0));
    FrameSolid(Dc, {Cell.left + 1, Cell.top + 1, Cell.right - 2, Cell.bottom - 2},
               gdi::RGB(0, 0, 0));
  } else if (Current) {
    FrameSolid(Dc, {Cell.left, Cell.top, Cell.right - 1, Cell.bottom - 1},
               gdi::RGB(128, 128, 128));
  }
}

} // namespace grid
