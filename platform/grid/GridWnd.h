// The grid window: a window of class "GXWND" that reads its cells from a
// data source on demand (text, style, editability), paints them through
// gdi with header row 0 and header column 0, keeps a current cell and an
// in-place editor with begin, finish and continue hooks, and has uniform or
// per-range row heights and column widths. StoredGrid.h has the stored-cell
// source and the window over it.
#pragma once

#include "platform/PlatformApi.h"
#include "platform/grid/Style.h"
#include "platform/win/Win.h"

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace grid {

// What the grid shows. Counts are of data rows and columns (the headers
// come on top: RowCount() 3 shows rows 0..3).
class PLATFORM_API DataSource {
public:
  virtual ~DataSource();
  virtual ROWCOL RowCount() const = 0;
  virtual ROWCOL ColCount() const = 0;
  virtual std::string CellText(ROWCOL Row, ROWCOL Col) const = 0;
  virtual Style CellStyle(ROWCOL Row, ROWCOL Col) const;
  // Default: a data cell whose style is neither read-only nor disabled.
  virtual bool IsEditable(ROWCOL Row, ROWCOL Col) const;
  // Stores an edited text; FALSE refuses it.
  virtual bool StoreText(ROWCOL Row, ROWCOL Col, const std::string &Text) = 0;
};

// The class name dialog templates use for a grid control.
inline constexpr const char *GridClassName = "GXWND";
// Registers "GXWND" (done when the library loads; calling again is harmless).
PLATFORM_API void RegisterGridClass();

// Hooks of the in-place editor. Begin answers FALSE to keep a cell from
// being edited; Finish sees the text before it is stored and answers FALSE
// to refuse it (the editor stays open); Continue is told of the cell the
// current cell moved to after a stored edit.
struct EditHooks {
  std::function<bool(ROWCOL Row, ROWCOL Col)> Begin;
  std::function<bool(ROWCOL Row, ROWCOL Col, const std::string &Text)> Finish;
  std::function<void(ROWCOL Row, ROWCOL Col)> Continue;
};

// The window. Either Create makes a child window of its own, or
// SubclassDlgItem takes over a dialog's control (normally a "GXWND" custom
// control). The object does not own its source.
class PLATFORM_API GridWnd {
public:
  GridWnd();
  virtual ~GridWnd();
  GridWnd(const GridWnd &) = delete;
  GridWnd &operator=(const GridWnd &) = delete;

  void SetSource(DataSource *Source);
  DataSource *Source() const { return m_source; }

  bool Create(win::HWND Parent, const win::RECT &Rect, int Id);
  // FALSE when the dialog has no such control or it already is a grid.
  bool SubclassDlgItem(int Id, win::HWND Dialog);
  win::HWND GetSafeHwnd() const { return m_hWnd; }
  // The grid object attached to a window, or NULL.
  static GridWnd *FromHandle(win::HWND Window);

  // Sizes, in pixels. Defaults: rows 20, columns 64 (header column 40).
  // The header row is never lower than its wrapped texts need.
  void SetDefaultRowHeight(int Height);
  void SetDefaultColWidth(int Width);
  // First..Last inclusive; FALSE for a negative or reversed range.
  bool SetRowHeight(ROWCOL First, ROWCOL Last, int Height);
  bool SetColWidth(ROWCOL First, ROWCOL Last, int Width);
  int GetRowHeight(ROWCOL Row) const;
  int GetColWidth(ROWCOL Col) const;
  // The cell's rectangle in client pixels (empty when it is not shown).
  win::RECT CellRect(ROWCOL Row, ROWCOL Col) const;
  // The cell under a client point: FALSE outside every cell.
  bool HitTest(win::POINT Point, ROWCOL *Row, ROWCOL *Col) const;

  // The current cell (a data cell; 0, 0 while the source has none).
  // FALSE for a cell that is not a data cell. Scrolls it into view.
  bool SetCurrentCell(ROWCOL Row, ROWCOL Col);
  ROWCOL CurrentRow() const { return m_row; }
  ROWCOL CurrentCol() const { return m_col; }

  // Whether Tab, outside the in-place editor, moves to the next cell (the
  // default) or, as in a dialog, to the dialog's next control.
  void SetTabMovesBetweenCells(bool Moves) { m_tabMovesBetweenCells = Moves; }

  // The in-place editor on the current cell.
  void SetEditHooks(EditHooks Hooks) { m_hooks = std::move(Hooks); }
  bool StartEditing();
  bool IsEditing() const { return m_editing; }
  const std::string &EditText() const { return m_editText; }
  // Stores the editor's text; FALSE (editor open) when it was refused.
  bool FinishEditing();
  void CancelEditing();

  // Repaints after the source changed.
  void Redraw();

  static win::LRESULT WindowProc(win::HWND Window, win::UINT Message, win::WPARAM WParam,
                                 win::LPARAM LParam);

protected:
  // Moves the current cell inside the source's data cells (to 0, 0 when
  // there are none).
  void ClampCurrentCell();
  virtual win::LRESULT OnMessage(win::UINT Message, win::WPARAM WParam, win::LPARAM LParam);

private:
  void Attach(win::HWND Window, win::WNDPROC Previous);
  void Detach();
  void Paint(gdi::HDC Dc) const;
  void PaintCell(gdi::HDC Dc, ROWCOL Row, ROWCOL Col, const win::RECT &Cell) const;
  // The text a cell shows: the editor's while it edits the cell, a number
  // for an unnamed header.
  std::string ShownText(ROWCOL Row, ROWCOL Col) const;
  // The height the header row needs for its texts, wrapped to their columns.
  int FittedHeaderHeight() const;
  bool OnKey(win::UINT Key);
  // The keys that work inside the editor's text: FALSE for one the grid
  // handles as outside the editor.
  bool OnEditorKey(win::UINT Key, bool Control, bool Shift);
  // Replaces the editor's selection with Text (which may be empty).
  void ReplaceEditSelection(const std::string &Text);
  // Tab (Previous: Shift+Tab): the next cell along the rows, or the
  // dialog's next control from the grid's last cell (its previous from the
  // first).
  void OnTab(bool Previous);
  void OnChar(char C);
  void Move(int Rows, int Cols);
  // To the data cell nearest (Row, Col), as the arrow keys move.
  void MoveTo(ROWCOL Row, ROWCOL Col);
  // Page Down (1) and Page Up (-1): by the data rows shown whole.
  void MovePage(int Pages);
  int PageRows() const;
  bool CellEditable(ROWCOL Row, ROWCOL Col) const;
  void ScrollIntoView();
  // The horizontal bar: shown while the data columns are wider than the
  // room beside the header column, its position the first column shown.
  // The last position shows the last column whole.
  ROWCOL LastLeftCol() const;
  void UpdateHorizontalBar();
  // WM_HSCROLL from the bar.
  void ScrollColumns(win::UINT Code, int Thumb);
  // Left edges of the shown columns (index 0: the header column), and the
  // right edge of the last; the same for rows.
  std::vector<std::pair<ROWCOL, int>> ShownCols() const;
  std::vector<std::pair<ROWCOL, int>> ShownRows() const;

  DataSource *m_source = nullptr;
  win::HWND m_hWnd;
  win::WNDPROC m_previous = nullptr; // the control's procedure before subclassing
  bool m_ownsWindow = false;
  int m_defaultRowHeight = 20;
  int m_defaultColWidth = 64;
  std::map<ROWCOL, int> m_rowHeights;
  std::map<ROWCOL, int> m_colWidths;
  ROWCOL m_topRow = 1; // the first data row and column shown
  ROWCOL m_leftCol = 1;
  ROWCOL m_row = 0;
  ROWCOL m_col = 0;
  EditHooks m_hooks;
  bool m_editing = false;
  std::string m_editText;
  size_t m_caret = 0;  // in m_editText
  size_t m_anchor = 0; // the editor's selection runs from here to the caret
  bool m_tabMovesBetweenCells = true;
  bool m_updatingBar = false;
};

} // namespace grid
