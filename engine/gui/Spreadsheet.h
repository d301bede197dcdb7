// The data spreadsheet's grid: the grid window specialised to get every
// cell's text on demand from the spreadsheet's data access and to send
// typed values back there. Nothing is stored in the grid; its size is set
// explicitly by the spreadsheet. Column 31,999 marks a column overflow.
#pragma once

#include "engine/ZynTypes.h"
#include "engine/gui/GuiServices.h"
#include "platform/grid/GridWnd.h"

#include <functional>
#include <string>

constexpr int32_t SpreadsheetMaxColumns = 32000;
constexpr int32_t SpreadsheetOverflowColumn = 31999;
constexpr const char *ColumnLimitText = "Column Limit Exceeded";
constexpr int SpreadsheetCellEditId = 124;

// The spreadsheet's data access (columns and rows 0-based). The stand-ins
// show nothing and edit nothing.
struct SpreadsheetAccess_s {
  std::function<std::string()> CornerText;
  std::function<std::string(int32_t Column)> ColumnTitle;
  std::function<std::string(int32_t Row)> RowTitle;
  std::function<std::string(int32_t Column, int32_t Row)> FormatCell;
  // Whether the cell may be edited; remembers the cell for the store.
  std::function<Boolean_t(int32_t Column, int32_t Row)> CellMayBeEdited;
  // Checks the text against the variable's type; reports a refusal itself
  // and puts the previous text back into *Text.
  std::function<Boolean_t(std::string *Text)> ParseCellText;
  // Sets the value through the action layer.
  std::function<Boolean_t(const std::string &Text)> StoreCellValue;
};
SpreadsheetAccess_s InstallSpreadsheetAccess(SpreadsheetAccess_s Access);

class CQZSpreadsheetGrid;

class CQZSpreadsheetDataSource : public grid::DataSource {
public:
  explicit CQZSpreadsheetDataSource(CQZSpreadsheetGrid *Grid) : m_grid(Grid) {}
  grid::ROWCOL RowCount() const override;
  grid::ROWCOL ColCount() const override;
  std::string CellText(grid::ROWCOL Row, grid::ROWCOL Col) const override;
  grid::Style CellStyle(grid::ROWCOL Row, grid::ROWCOL Col) const override;
  bool IsEditable(grid::ROWCOL Row, grid::ROWCOL Col) const override;
  bool StoreText(grid::ROWCOL Row, grid::ROWCOL Col, const std::string &Text) override;

private:
  CQZSpreadsheetGrid *m_grid;
};

class CQZSpreadsheetGrid : public grid::GridWnd {
public:
  CQZSpreadsheetGrid();
  // Set-up once the window exists: uniform rows, the "Courier New" font
  // at the dialog font's size, the data source, one row and one column,
  // the in-place editor's hooks.
  void SetupGrid();
  // DlgGridSetSize: the row-label column and the default column width from
  // the width of "0", the column count (at most 32,000, the last then
  // headed "Column Limit Exceeded"), the row count; the current cell kept
  // inside.
  void SetGridSize(int32_t Rows, int32_t Columns, int32_t ColumnWidthChars, int32_t RowLabelChars);
  int32_t Rows() const { return m_rows; }
  int32_t Columns() const { return m_columns; }

  // The kit's notifications (0-based columns and rows, -1 the headings).
  std::string GetCellText(int32_t Column, int32_t Row) const;
  void OnCellClick(int32_t Column, int32_t Row, Boolean_t ButtonDown);
  // The typed text, or for a cancelled edit nothing at all; FALSE keeps
  // the editor open.
  Boolean_t FinishCellEdit(int32_t Column, int32_t Row, const std::string &Text,
                           Boolean_t Cancelled);
  Boolean_t ContinueCellEdit(int32_t OldColumn, int32_t OldRow, int32_t NewColumn, int32_t NewRow);

  int m_fontPoints = 8;
  int m_fontWeight = 400;

protected:
  win::LRESULT OnMessage(win::UINT Message, win::WPARAM WParam, win::LPARAM LParam) override;

private:
  CQZSpreadsheetDataSource m_source{this};
  int32_t m_rows = 1;
  int32_t m_columns = 1;
  // Whether the last press was on the cell that was current already: only
  // such a click opens the editor; the first click on a cell selects it.
  bool m_pressOnCurrent = false;
};

// The spreadsheet grid of a dialog's control; NULL when the dialog is not up
// or the control is no spreadsheet grid.
CQZSpreadsheetGrid *DlgGridOf(ControlId_t Id);
// SetGridSize of the control's grid, then a repaint.
void DlgGridSetDimensions(ControlId_t Id, int32_t Rows, int32_t Columns, int32_t ColumnWidthChars,
                          int32_t RowLabelChars);
// Repaints the control's grid after its data changed.
void DlgGridRefresh(ControlId_t Id);
