// The stored-cell source and the grid window over it: the grid keeps every
// cell's text and style itself, and offers the five table operations the
// input dialogs use (take over a dialog control and initialise; row and
// column counts with undo recording off or on; column widths and row
// heights by range; styles applied to a range; a cell's text).
#pragma once

#include "platform/PlatformApi.h"
#include "platform/grid/GridWnd.h"

#include <map>
#include <utility>
#include <vector>

namespace grid {

class PLATFORM_API StoredCellSource : public DataSource {
public:
  ROWCOL RowCount() const override { return m_rows; }
  ROWCOL ColCount() const override { return m_cols; }
  std::string CellText(ROWCOL Row, ROWCOL Col) const override;
  Style CellStyle(ROWCOL Row, ROWCOL Col) const override;
  bool StoreText(ROWCOL Row, ROWCOL Col, const std::string &Text) override;

  // Cells beyond new counts are dropped. FALSE for a negative count.
  bool SetRowCount(ROWCOL Rows);
  bool SetColCount(ROWCOL Cols);
  // Applies Cell over every cell of the range that lies within the counts
  // (headers included); FALSE when none does.
  bool ApplyStyle(const Range &Cells, const Style &Cell);

  // While recording is on, each change is kept so that Undo can take it
  // back (at most 100 are kept).
  void EnableUndo(bool On) { m_undoOn = On; }
  bool UndoEnabled() const { return m_undoOn; }
  bool CanUndo() const { return !m_undo.empty(); }
  bool Undo();

private:
  struct State {
    ROWCOL Rows = 0;
    ROWCOL Cols = 0;
    std::map<std::pair<ROWCOL, ROWCOL>, Style> Cells;
  };
  void Record();

  ROWCOL m_rows = 0;
  ROWCOL m_cols = 0;
  std::map<std::pair<ROWCOL, ROWCOL>, Style> m_cells;
  bool m_undoOn = true;
  std::vector<State> m_undo;
};

// A grid window that stores its own cells.
class PLATFORM_API StoredGridWnd : public GridWnd {
public:
  StoredGridWnd();

  // 1. (SubclassDlgItem, then) Initialize: an empty grid, undo on, the
  // current cell at the first data cell.
  void Initialize();
  // 2.
  void EnableUndo(bool On) { m_cells.EnableUndo(On); }
  bool SetRowCount(ROWCOL Rows);
  bool SetColCount(ROWCOL Cols);
  ROWCOL GetRowCount() const { return m_cells.RowCount(); }
  ROWCOL GetColCount() const { return m_cells.ColCount(); }
  // 3. SetColWidth and SetRowHeight of GridWnd.
  // 4.
  bool ApplyStyle(const Range &Cells, const Style &Cell);
  // 5. "" outside the grid.
  std::string GetCellText(ROWCOL Row, ROWCOL Col) const { return m_cells.CellText(Row, Col); }

  bool Undo();
  StoredCellSource &Cells() { return m_cells; }

private:
  StoredCellSource m_cells;
};

} // namespace grid
