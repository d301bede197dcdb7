// Grid-line editing: inserting a row or column line at a world coordinate
// (refusing lines beyond the grid, duplicates and lines closer than a
// thousandth of the grid's extent to another), removing one by its logical
// coordinate, and the choice of the line the remove modes highlight. The
// same operations serve the numeric grid editor.
#pragma once

#include "app/edit/EditState.h"

#include <cstdint>

// 1 when a row line was inserted at world Y, 0 after the refusal message.
int insertGridRow(EditContext &C, double Y);
int insertGridColumn(EditContext &C, double X);
// Removes the first row (column) line whose logical coordinate is at least
// Logical; all later lines move down one place.
void deleteGridRow(EditContext &C, int32_t LogicalY);
void deleteGridColumn(EditContext &C, int32_t LogicalX);
// The interior line nearest to the logical coordinate (a tie goes to the
// upper line), or -1 when it is a boundary line or lies outside the
// visible window. Rows when Rows, else columns.
int nearestInteriorGridLine(const ProjectState &Doc, bool Rows, int32_t Logical);
// After lines were inserted or removed: every feature's cells again.
void onGridLinesChanged(EditContext &C);
