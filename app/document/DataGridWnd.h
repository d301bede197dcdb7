// The site program's table window and the cell-text conventions its input
// dialogs share. CDataGridWnd is the stored-cell grid as it comes: the
// owning dialog configures it (grid::StoredGridWnd has the operations).
// Numbers go into cells as text and come back through atof.
#pragma once

#include "platform/grid/StoredGrid.h"

#include <optional>
#include <string>

class CDataGridWnd : public grid::StoredGridWnd {
public:
  CDataGridWnd() = default;
  ~CDataGridWnd() override;
};

// A single-precision or double value as cell text: the fewest digits that
// read back as the same value (os::RoundTripText), so a cell the user leaves
// alone gives back the very value it was filled with.
std::string FloatCellText(float Value);
std::string DoubleCellText(double Value);
// The text of a cell meant to stay empty: a single blank.
inline constexpr const char *EmptyCellText = " ";
// An empty text or one of blanks (spaces) only.
bool IsEmptyCellText(const std::string &Text);
// The number in a cell's text, as atof reads it (0 for a text without a
// number in front, such as letters or a blank cell); nothing when what it
// reads is not a finite number ("nan", "inf", or beyond the range of a
// double, such as 1e999), which no table takes.
std::optional<double> CellNumber(const std::string &Text);

// The width in pixels a column needs to show the whole text of the cell
// (Row, Col) in the cell's font, with the grid's margins.
int CellTextWidth(const grid::GridWnd &Grid, grid::ROWCOL Row, grid::ROWCOL Col);
// Widens each data column of Grid whose cells hold a text wider than the
// column, so that every cell shows its whole text (the grid scrolls
// sideways to the columns beyond its window). Columns are never narrowed.
void FitColumnsToText(grid::GridWnd &Grid);
