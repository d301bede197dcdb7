// The data spreadsheet's grid (see Spreadsheet.h).
#include "engine/gui/Spreadsheet.h"
#include "engine/base/ServiceCensus.h"

#include "engine/gui/DialogRegistry.h"

#include <algorithm>

namespace {

// Feeds a grid window with cell texts fetched on demand and passes typed text back, both through
// one replaceable set of callbacks held in Access. The grid kit asks the data source, which shifts
// its 1-based rows and columns to the 0-based ones of the callbacks and forwards to the grid
// object. An edit needs its calls in order: CellMayBeEdited names the cell, ParseCellText checks
// the text, and StoreCellValue, which gets no cell, stores it.
SpreadsheetAccess_s Access;

template <typename F, typename G>
void FillStandIn(F &Member, G StandIn) {
  if (!Member)
    Member = StandIn;
}

SpreadsheetAccess_s AccessWithStandIns(SpreadsheetAccess_s A) {
  FillStandIn(A.CornerText, [] { return std::string(); });
  FillStandIn(A.ColumnTitle, [](int32_t) { return std::string(); });
  FillStandIn(A.RowTitle, [](int32_t) { return std::string(); });
  FillStandIn(A.FormatCell, [](int32_t, int32_t) { return std::string(); });
  FillStandIn(A.CellMayBeEdited, [](int32_t, int32_t) { return Boolean_t(false); });
  FillStandIn(A.ParseCellText, [](std::string *) { return Boolean_t(false); });
  FillStandIn(A.StoreCellValue, [](const std::string &) { return Boolean_t(false); });
  return A;
}

// Fills gaps on first use after an install, so callers may call any member without a test. The
// reference is to Access itself, so a later install changes what it shows.
const SpreadsheetAccess_s &Data() {
  if (!Access.CornerText || !Access.ColumnTitle || !Access.RowTitle || !Access.FormatCell ||
      !Access.CellMayBeEdited || !Access.ParseCellText || !Access.StoreCellValue)
    Access = AccessWithStandIns(std::move(Access));
  return Access;
}

constexpr int CharacterWidth = 8; // the width of "0" in the grid's font, pixels

} // namespace

SpreadsheetAccess_s InstallSpreadsheetAccess(SpreadsheetAccess_s NewAccess) {
  // The caller gets the previous access back and can reinstall it later.
  std::swap(NewAccess, Access);
  return NewAccess;
}

// ---- The data source: grid rows and columns are the kit's plus one ------------------

grid::ROWCOL CQZSpreadsheetDataSource::RowCount() const {
  return m_grid->Rows();
}

grid::ROWCOL CQZSpreadsheetDataSource::ColCount() const {
  return m_grid->Columns();
}

std::string CQZSpreadsheetDataSource::CellText(grid::ROWCOL Row, grid::ROWCOL Col) const {
  // The argument order turns round as well as the base: grid row 3, column 2 asks for column 1,
  // row 2, and grid row 0 becomes -1, the headings.
  return m_grid->GetCellText(Col - 1, Row - 1);
}

grid::Style CQZSpreadsheetDataSource::CellStyle(grid::ROWCOL, grid::ROWCOL) const {
  grid::Style style;
  style.SetFont("Courier New", m_grid->m_fontPoints, m_grid->m_fontWeight);
  return style;
}

bool CQZSpreadsheetDataSource::IsEditable(grid::ROWCOL Row, grid::ROWCOL Col) const {
  // Headings are row or column 0 and stay read-only, as does grid column 32000, which only carries
  // the overflow text.
  return Row >= 1 && Col >= 1 && Row <= RowCount() && Col <= ColCount() &&
         Col - 1 != SpreadsheetOverflowColumn;
}

bool CQZSpreadsheetDataSource::StoreText(grid::ROWCOL, grid::ROWCOL, const std::string &Text) {
  // The position is ignored because the access stores into the cell it remembered at the last
  // CellMayBeEdited.
  return Data().StoreCellValue(Text);
}

// ---- The grid ---------------------------------------------------------------------------

CQZSpreadsheetGrid::CQZSpreadsheetGrid() = default;

void CQZSpreadsheetGrid::SetupGrid() {
  SetSource(&m_source);
  SetDefaultRowHeight(20);
  m_rows = 1;
  m_columns = 1;
  SetDefaultColWidth(CharacterWidth * 10);
  // Tab goes on to the dialog's buttons; the arrow keys move between cells.
  SetTabMovesBetweenCells(false);
  grid::EditHooks hooks;
  hooks.Begin = [this](grid::ROWCOL Row, grid::ROWCOL Col) {
    return Data().CellMayBeEdited(Col - 1, Row - 1) != 0;
  };
  hooks.Finish = [this](grid::ROWCOL Row, grid::ROWCOL Col, const std::string &Text) {
    return FinishCellEdit(Col - 1, Row - 1, Text, false) != 0;
  };
  // The answer is dropped here; the call still lets the access remember the new cell.
  hooks.Continue = [this](grid::ROWCOL Row, grid::ROWCOL Col) {
    ContinueCellEdit(CurrentCol() - 1, CurrentRow() - 1, Col - 1, Row - 1);
  };
  SetEditHooks(std::move(hooks));
}

void CQZSpreadsheetGrid::SetGridSize(int32_t Rows, int32_t Columns, int32_t ColumnWidthChars,
                                     int32_t RowLabelChars) {
  int w = CharacterWidth;
  // One character of margin is added: 6 label characters give 7 * 8 = 56 pixels.
  if (GetColWidth(0) != (RowLabelChars + 1) * w)
    SetColWidth(0, 0, (RowLabelChars + 1) * w);
  // The data source reports this count, so the kit sees no columns while the default width
  // changes.
  m_columns = 0;
  SetDefaultColWidth(w * (ColumnWidthChars + 1));
  // 40000 columns become 32000 and a negative count becomes 0.
  m_columns = std::clamp(Columns, 0, SpreadsheetMaxColumns);
  if (m_columns == SpreadsheetMaxColumns) {
    // The 21 characters of the text need 168 pixels. The column number is the kit's, so 32000 here
    // is overflow column 31999.
    int width = 8 * static_cast<int>(std::char_traits<char>::length(ColumnLimitText));
    SetColWidth(SpreadsheetMaxColumns, SpreadsheetMaxColumns, width);
  }
  m_rows = std::max(Rows, 0);
  // Both counts must be set by now, as the current cell is to be fitted to the new size.
  ClampCurrentCell();
  Redraw();
}

std::string CQZSpreadsheetGrid::GetCellText(int32_t Column, int32_t Row) const {
  // Headings pass this test even in an empty grid, because -1 is below a count of 0.
  if (Row >= m_rows || Column >= m_columns)
    return std::string();
  const SpreadsheetAccess_s &data = Data();
  // The corner must come first, or the row test below would ask for the title of column -1.
  if (Row < 0 && Column < 0)
    return data.CornerText();
  if (Row < 0)
    return Column == SpreadsheetOverflowColumn ? ColumnLimitText : data.ColumnTitle(Column);
  if (Column < 0)
    return data.RowTitle(Row);
  return Column == SpreadsheetOverflowColumn ? ColumnLimitText : data.FormatCell(Column, Row);
}

void CQZSpreadsheetGrid::OnCellClick(int32_t Column, int32_t Row, Boolean_t ButtonDown) {
  if (ButtonDown || Column < 0 || Row < 0)
    return;
  if (Data().CellMayBeEdited(Column, Row))
    StartEditing();
}

Boolean_t CQZSpreadsheetGrid::FinishCellEdit(int32_t, int32_t, const std::string &Text,
                                             Boolean_t Cancelled) {
  if (Cancelled)
    return true; // a cancelled edit stores nothing
  // ParseCellText may rewrite its argument, so it works on a copy. Nothing is stored here; that is
  // the task of the data source's StoreText.
  std::string text = Text;
  return Data().ParseCellText(&text);
}

Boolean_t CQZSpreadsheetGrid::ContinueCellEdit(int32_t, int32_t, int32_t NewColumn,
                                               int32_t NewRow) {
  return Data().CellMayBeEdited(NewColumn, NewRow);
}

win::LRESULT CQZSpreadsheetGrid::OnMessage(win::UINT Message, win::WPARAM WParam,
                                           win::LPARAM LParam) {
  // The casts to short keep the sign, so a low word of 0xFFFF gives x = -1 for a point left of the
  // window.
  const win::POINT at{static_cast<short>(LParam & 0xFFFF),
                      static_cast<short>((LParam >> 16) & 0xFFFF)};
  grid::ROWCOL row = -1, col = -1;
  // This must be judged before the base class handles the press, which can move the current cell.
  // A press that first brings the focus, or one made while editing, does not count.
  if (Message == win::WM_LBUTTONDOWN)
    m_pressOnCurrent = win::GetFocus() == GetSafeHwnd() && HitTest(at, &row, &col) &&
                       row == CurrentRow() && col == CurrentCol() && !IsEditing();
  win::LRESULT result = GridWnd::OnMessage(Message, WParam, LParam);
  // A click selects a cell; a second click on it, as a double click, F2
  // or typing does, opens the editor.
  if (Message == win::WM_LBUTTONUP && m_pressOnCurrent) {
    // Cleared before the editor opens, so one press leads to at most one opening.
    m_pressOnCurrent = false;
    if (HitTest(at, &row, &col) && row == CurrentRow() && col == CurrentCol())
      OnCellClick(col - 1, row - 1, false);
  }
  return result;
}

CQZSpreadsheetGrid *DlgGridOf(ControlId_t Id) {
  const win::HWND window = DlgIdToWindow(Id);
  if (!window)
    return nullptr;
  // The cast gives null for a window of another class, and the two functions below then do
  // nothing.
  return dynamic_cast<CQZSpreadsheetGrid *>(grid::GridWnd::FromHandle(window));
}

void DlgGridSetDimensions(ControlId_t Id, int32_t Rows, int32_t Columns, int32_t ColumnWidthChars,
                          int32_t RowLabelChars) {
  if (CQZSpreadsheetGrid *grid = DlgGridOf(Id))
    grid->SetGridSize(Rows, Columns, ColumnWidthChars, RowLabelChars);
}

void DlgGridRefresh(ControlId_t Id) {
  if (CQZSpreadsheetGrid *grid = DlgGridOf(Id))
    grid->Redraw();
}

// Every member of SpreadsheetAccess_s, for the census of the start.
ZYN_SERVICE_TABLE(SpreadsheetAccess_s, Data(), AccessWithStandIns({}), CornerText, ColumnTitle,
                  RowTitle, FormatCell, CellMayBeEdited, ParseCellText, StoreCellValue)
