// Marks placed on the map with single clicks: pumping wells, monitor
// points, constant-concentration cells and the reference head point.
#pragma once

#include "app/edit/EditState.h"

#include <cstdint>
#include <string>

// Sub-mode 101: a well at the last mouse position (not on a river or lake
// cell nor on a cell that has a well).
void addWellAtCursor(EditContext &C);
// Sub-mode 102, mouse move: marks the well nearest to the cursor (within
// 200 logical units); click: removes the marked wells.
void markNearestWell(EditContext &C);
void deleteMarkedWells(EditContext &C);
// Sub-modes 130 and 131, as for the wells; a monitor point lies between
// the centres of the outer rows and columns.
void addMonitorPointAtCursor(EditContext &C);
void markNearestMonitorPoint(EditContext &C);
void deleteMarkedMonitorPoints(EditContext &C);

// Sub-mode 129: adds the cell under the cursor with the concentrations
// typed into the constant-concentration palette, or removes it when it is
// listed already. Every field is checked before anything changes.
void toggleConstantConcentrationCell(EditContext &C);
// The text "12" (blanks around it allowed) as a number; FALSE for anything
// else ("12 mg", "", "abc").
bool parseConcentrationEntry(const std::string &Text, double &Value);

// Sub-mode 123: places the reference head point (when none is placed) and
// opens the regional flow entry.
void placeReferenceHead(EditContext &C);
// The reference-head palette's Add/Rem button: the point is dropped, and
// the next click places a new one.
void onAddRemoveReferenceHead(EditContext &C);
