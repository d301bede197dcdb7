// Driving a grid window in tests, beside win::testing::Driver: select a
// cell by clicking it, type into a cell and commit with a key, read a
// cell's text and whether the editor is open. Header-only: it reports
// through GoogleTest.
#pragma once

#include "platform/grid/GridWnd.h"
#include "platform/win/TestDriver.h"

#include <string>

namespace grid::testing {

// The grid of the dialog's control Id; a test failure when it is none.
inline GridWnd *GridOf(const win::testing::Driver &D, int Id) {
  win::HWND Control = D.Item(Id);
  GridWnd *Grid = Control ? GridWnd::FromHandle(Control) : nullptr;
  if (Control && !Grid)
    ADD_FAILURE() << "control " << Id << " of \"" << D.Caption() << "\" is not a grid";
  return Grid;
}

// A click in the middle of the cell (scrolled into view first when it is
// not shown). FALSE when there is no such cell.
inline bool SelectCell(const win::testing::Driver &D, int Id, ROWCOL Row, ROWCOL Col) {
  GridWnd *Grid = GridOf(D, Id);
  if (!Grid)
    return false;
  win::RECT Cell = Grid->CellRect(Row, Col);
  if (Cell.right <= Cell.left && Grid->SetCurrentCell(Row, Col))
    Cell = Grid->CellRect(Row, Col);
  if (Cell.right <= Cell.left) {
    ADD_FAILURE() << "grid " << Id << " has no cell (" << Row << ", " << Col << ")";
    return false;
  }
  win::LPARAM Where = win::MAKELPARAM(static_cast<unsigned>((Cell.left + Cell.right) / 2),
                                      static_cast<unsigned>((Cell.top + Cell.bottom) / 2));
  win::PostMessage(Grid->GetSafeHwnd(), win::WM_LBUTTONDOWN, win::MK_LBUTTON, Where);
  win::PostMessage(Grid->GetSafeHwnd(), win::WM_LBUTTONUP, 0, Where);
  win::PumpPending();
  return true;
}

// Selects the cell, types Text as characters, then presses CommitKey
// (0: none, the editor stays open).
inline void TypeInCell(win::testing::Driver &D, int Id, ROWCOL Row, ROWCOL Col,
                       const std::string &Text, win::UINT CommitKey = win::VK_RETURN) {
  if (!SelectCell(D, Id, Row, Col))
    return;
  win::HWND Grid = D.Item(Id);
  for (char C : Text)
    win::PostMessage(Grid, win::WM_CHAR, static_cast<unsigned char>(C), 1);
  win::PumpPending();
  if (CommitKey)
    D.PressKey(CommitKey);
}

inline std::string CellText(const win::testing::Driver &D, int Id, ROWCOL Row, ROWCOL Col) {
  GridWnd *Grid = GridOf(D, Id);
  return Grid && Grid->Source() ? Grid->Source()->CellText(Row, Col) : std::string();
}

} // namespace grid::testing
