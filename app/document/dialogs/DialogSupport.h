// Small helpers the input dialogs share: printf-style message texts and the
// steps an opener takes after a dialog that edits document values returned
// OK. The logical position of a world point is the shell's worldToLogical
// (app/document/ShellServices.h).
#pragma once

#include "platform/grid/GridWnd.h"

#include <cstdint>
#include <string>

class CPluvexDoc;
struct ProjectState;

// The text of a printf format, of any length.
std::string formatMessage(const char *Format, ...) __attribute__((format(printf, 1, 2)));

// A table's cell takes the keyboard: the table has the focus in its dialog,
// on that cell, so that what is typed replaces the cell's value.
void focusCell(grid::GridWnd &Table, grid::ROWCOL Row, grid::ROWCOL Col);
// Refuses the value of a table's cell: Message in a box, then the cell
// takes the keyboard (focusCell), as a dialog's RefuseControl leaves a
// field.
void refuseCell(grid::GridWnd &Table, grid::ROWCOL Row, grid::ROWCOL Col,
                const std::string &Message);

// After OK: marks the document modified, repaints the view when a dialog
// asked for it, and clears the three repaint requests.
void finishValueEdit(CPluvexDoc &Doc);
