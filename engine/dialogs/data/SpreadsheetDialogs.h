// The Data Spreadsheet (61): one zone of the current data set in a grid
// whose cells are read and written on demand, single values overwritten in
// place; and the Data Format dialog (62) that sets how the grid writes
// numbers. The grid window itself is engine/gui/Spreadsheet.h; this module
// says what it shows and how an edit is stored.
#pragma once

#include "engine/ZynTypes.h"

#include <cstdint>
#include <string>

void DataSpreadsheetDialogCallback(int32_t Event);
void SpreadsheetFormatDialogCallback(int32_t Event);
void UpdateDataSpreadsheet(Boolean_t Init);
void DropDataSpreadsheetDialog();

// The grid's cell functions (rows and columns 0-based, -1 the headings).
std::string GetSheetCornerText();
std::string GetSheetColumnLabel(int32_t Column);
std::string GetSheetRowLabel(int32_t Row);
std::string FormatSpreadsheetCell(int32_t Row, int32_t Column);
// Editing begins on the cell: it is remembered with its value written so
// that it reads back the same.
Boolean_t GetSpreadsheetCellText(int32_t Row, int32_t Column);
// Editing ends with Text: a text that does not parse is reported and
// replaced by the text editing began with; the edit is always accepted.
Boolean_t ValidateSpreadsheetCellEdit(std::string *Text);
// Stores the value the last accepted edit changed; nothing for an edit
// that left the text as it was or did not parse.
Boolean_t StoreSpreadsheetCellValue(const std::string &Text);

void InstallSpreadsheetDialogs();
// The zone, variable, plane, indices and format back to their start (tests).
void ResetSpreadsheetDialogs();
