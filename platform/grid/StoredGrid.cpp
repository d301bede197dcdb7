// The stored-cell source (cells as styles keyed by row and column, with a
// bounded undo list of whole states) and the grid window over it.
#include "platform/grid/StoredGrid.h"

#include <algorithm>

namespace grid {

namespace {
// Keeps a sparse map of cells, each a style that also carries its text, and saves the whole state
// before a change so that Undo can restore it. Changes check their arguments first, then call
// Record, then alter the map, so a refused call adds no undo entry. The window's versions pass the
// call to its source and, on success, repaint, first clamping the current cell where the counts
// may have changed.
constexpr size_t MaxUndo = 100;
} // namespace

std::string StoredCellSource::CellText(ROWCOL Row, ROWCOL Col) const {
  auto Found = m_cells.find({Row, Col});
  if (Found == m_cells.end() || !Found->second.Value)
    return "";
  return *Found->second.Value;
}

Style StoredCellSource::CellStyle(ROWCOL Row, ROWCOL Col) const {
  auto Found = m_cells.find({Row, Col});
  return Found == m_cells.end() ? Style{} : Found->second;
}

bool StoredCellSource::StoreText(ROWCOL Row, ROWCOL Col, const std::string &Text) {
  if (Row < 0 || Col < 0 || Row > m_rows || Col > m_cols)
    return false;
  Record();
  // A cell without an entry gets one here with only Value set; an existing one keeps its other
  // attributes.
  m_cells[{Row, Col}].Value = Text;
  return true;
}

bool StoredCellSource::SetRowCount(ROWCOL Rows) {
  if (Rows < 0)
    return false;
  if (Rows == m_rows)
    return true;
  Record();
  m_rows = Rows;
  // Counts leave out the header, so Rows = 3 keeps rows 0 to 3.
  std::erase_if(m_cells, [Rows](const auto &Cell) { return Cell.first.first > Rows; });
  return true;
}

bool StoredCellSource::SetColCount(ROWCOL Cols) {
  if (Cols < 0)
    return false;
  if (Cols == m_cols)
    return true;
  Record();
  m_cols = Cols;
  std::erase_if(m_cells, [Cols](const auto &Cell) { return Cell.first.second > Cols; });
  return true;
}

bool StoredCellSource::ApplyStyle(const Range &Cells, const Style &Cell) {
  ROWCOL Top = std::max(Cells.Top, 0), Left = std::max(Cells.Left, 0);
  // With 3 rows, Top -2 and Bottom 9 are clipped to 0 and 3.
  ROWCOL Bottom = std::min(Cells.Bottom, m_rows), Right = std::min(Cells.Right, m_cols);
  if (Top > Bottom || Left > Right)
    return false;
  Record();
  for (ROWCOL Row = Top; Row <= Bottom; ++Row)
    for (ROWCOL Col = Left; Col <= Right; ++Col)
      m_cells[{Row, Col}].Apply(Cell);
  return true;
}

void StoredCellSource::Record() {
  if (!m_undoOn)
    return;
  if (m_undo.size() == MaxUndo)
    m_undo.erase(m_undo.begin());
  m_undo.push_back({m_rows, m_cols, m_cells});
}

// Each entry is a whole state, so restoring one also takes back changes made after it while
// recording was off.
bool StoredCellSource::Undo() {
  if (m_undo.empty())
    return false;
  State &Last = m_undo.back();
  m_rows = Last.Rows;
  m_cols = Last.Cols;
  m_cells = std::move(Last.Cells);
  m_undo.pop_back();
  return true;
}

StoredGridWnd::StoredGridWnd() {
  SetSource(&m_cells);
}

void StoredGridWnd::Initialize() {
  // Assigned in place, so the address given to SetSource stays valid.
  m_cells = StoredCellSource();
  ClampCurrentCell();
  Redraw();
}

bool StoredGridWnd::SetRowCount(ROWCOL Rows) {
  if (!m_cells.SetRowCount(Rows))
    return false;
  ClampCurrentCell();
  Redraw();
  return true;
}

bool StoredGridWnd::SetColCount(ROWCOL Cols) {
  if (!m_cells.SetColCount(Cols))
    return false;
  ClampCurrentCell();
  Redraw();
  return true;
}

bool StoredGridWnd::ApplyStyle(const Range &Cells, const Style &Cell) {
  if (!m_cells.ApplyStyle(Cells, Cell))
    return false;
  Redraw();
  return true;
}

bool StoredGridWnd::Undo() {
  CancelEditing();
  if (!m_cells.Undo())
    return false;
  ClampCurrentCell();
  Redraw();
  return true;
}

} // namespace grid
