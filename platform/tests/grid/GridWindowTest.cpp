// Tests of the grid window under the headless display: a dialog template
// holding a "GXWND" control, a dialog that takes the control over and lays
// out a table as the input dialogs do, typing into cells through the
// driver (Enter, Tab, arrows, Escape, losing the focus), read-only and
// header cells refusing edits, the editor hooks, scrolling to a far row and
// a screenshot of a small table.
#include "platform/afx/Dialog.h"
#include "platform/grid/GridTestDriver.h"
#include "platform/grid/StoredGrid.h"

#include <filesystem>

using namespace grid;
using namespace win;
using win::testing::Driver;
using win::testing::HeadlessSession;
namespace gt = grid::testing;

namespace {

constexpr int TableId = 1386;
constexpr int TemplateId = 400;
constexpr COLORREF Grey = gdi::RGB(192, 192, 192);

DialogTemplate TableTemplate(const char *ControlClass) {
  DialogTemplate T;
  T.Caption = "Table";
  T.Style = WS_POPUP | DS_SETFONT;
  T.FontFace = "MS Sans Serif";
  T.PointSize = 8;
  T.Cx = 200;
  T.Cy = 140;
  DialogItemTemplate Grid;
  Grid.Id = TableId;
  Grid.ClassName = ControlClass;
  Grid.Text = "Custom1";
  Grid.Style = WS_VISIBLE | WS_TABSTOP | WS_BORDER;
  Grid.X = 5;
  Grid.Y = 5;
  Grid.Cx = 190;
  Grid.Cy = 100;
  DialogItemTemplate Ok;
  Ok.Id = IDOK;
  Ok.ClassName = "Button";
  Ok.Text = "OK";
  Ok.Style = WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON;
  Ok.X = 140;
  Ok.Y = 115;
  Ok.Cx = 50;
  Ok.Cy = 14;
  T.Items = {Grid, Ok};
  return T;
}

// A dialog with a table of Rows x 3 laid out as the input dialogs do it:
// the grid sized with undo off, column headers, a grey read-only cell.
class CTableDlg : public afx::CDialog {
public:
  explicit CTableDlg(int Rows) : CDialog(TemplateId), m_rows(Rows) {}
  StoredGridWnd m_grid;
  std::vector<std::string> m_read; // column 1 as read on OK

protected:
  bool OnInitDialog() override {
    CDialog::OnInitDialog();
    m_grid.SubclassDlgItem(TableId, m_hWnd);
    m_grid.Initialize();
    m_grid.EnableUndo(false);
    m_grid.SetRowCount(100);
    m_grid.SetColCount(3);
    m_grid.EnableUndo(true);
    m_grid.SetRowCount(m_rows);
    m_grid.SetColCount(3);
    m_grid.SetColWidth(1, 3, 70);
    m_grid.ApplyStyle(Range::Cell(0, 0), Style().SetValue("Index"));
    m_grid.ApplyStyle(Range::Cell(0, 1), Style().SetValue(" X (m)"));
    m_grid.ApplyStyle(Range::Cell(0, 2), Style().SetValue(" Y (m)"));
    m_grid.ApplyStyle(Range::Cells(1, 1, m_rows, 3),
                      Style().SetValue(" ").SetFont("Times New Roman", 8, FontNormal));
    m_grid.ApplyStyle(Range::Cell(2, 3),
                      Style().SetValue(" NOT USED").SetReadOnly(true).SetInterior(Grey));
    return true;
  }
  void OnOK() override {
    for (ROWCOL Row = 1; Row <= m_grid.GetRowCount(); ++Row)
      m_read.push_back(m_grid.GetCellText(Row, 1));
    CDialog::OnOK();
  }

private:
  int m_rows;
};

class GridWindowTest : public ::testing::Test {
protected:
  void SetUp() override { Register("GXWND"); }
  void Register(const char *ControlClass) {
    ResourceTable Table;
    Table.Dialogs[TemplateId] = TableTemplate(ControlClass);
    afx::AfxSetResourceHandle(RegisterResources("gridtest", std::move(Table)));
  }
  HeadlessSession Session;
};

TEST_F(GridWindowTest, TemplateControlOfClassGxwndMakesAnEmptyGrid) {
  DialogTemplate T = TableTemplate("GXWND");
  HWND Dialog = CreateDialogIndirectParam({}, &T, {}, nullptr, 0);
  ASSERT_TRUE(Dialog);
  HWND Control = GetDlgItem(Dialog, TableId);
  ASSERT_TRUE(Control);
  EXPECT_EQ(GetClassName(Control), "GXWND");
  EXPECT_EQ(GridWnd::FromHandle(Control), nullptr); // no object has taken it over
  UpdateWindow(Dialog);
  Driver(Dialog).Screenshot("grid_unattached");
}

TEST_F(GridWindowTest, TypingCommitsWithEnterTabAndArrowsAndOkReadsTheCells) {
  CTableDlg Dlg(4);
  Session.OnModal([&](Driver &D) {
    EXPECT_EQ(GridWnd::FromHandle(D.Item(TableId)), &Dlg.m_grid);
    EXPECT_EQ(gt::CellText(D, TableId, 0, 1), " X (m)");
    gt::TypeInCell(D, TableId, 1, 1, "12.5"); // Enter: down
    EXPECT_EQ(Dlg.m_grid.CurrentRow(), 2);
    gt::TypeInCell(D, TableId, 2, 1, "-3", VK_TAB); // Tab: right
    EXPECT_EQ(Dlg.m_grid.CurrentCol(), 2);
    gt::TypeInCell(D, TableId, 3, 1, "4e2", VK_UP);
    EXPECT_EQ(Dlg.m_grid.CurrentRow(), 2);
    gt::TypeInCell(D, TableId, 4, 1, "99", VK_ESCAPE); // Escape: dropped
    EXPECT_FALSE(Dlg.m_grid.IsEditing());
    // Backspace edits the typed text; clicking OK commits the open editor.
    gt::TypeInCell(D, TableId, 4, 1, "78", 0);
    D.PressKey(VK_BACK);
    EXPECT_TRUE(Dlg.m_grid.IsEditing());
    EXPECT_EQ(Dlg.m_grid.EditText(), "7");
    D.Click(IDOK);
  });
  ASSERT_EQ(Dlg.DoModal(), IDOK);
  EXPECT_EQ(Dlg.m_read, (std::vector<std::string>{"12.5", "-3", "4e2", "7"}));
  EXPECT_TRUE(Dlg.m_grid.Cells().CanUndo());
}

TEST_F(GridWindowTest, ReadOnlyAndHeaderCellsRefuseTyping) {
  CTableDlg Dlg(3);
  Session.OnModal([&](Driver &D) {
    gt::TypeInCell(D, TableId, 2, 3, "5");
    EXPECT_EQ(gt::CellText(D, TableId, 2, 3), " NOT USED");
    EXPECT_FALSE(Dlg.m_grid.IsEditing());
    // A click on a header cell leaves the current cell where it was.
    ASSERT_TRUE(gt::SelectCell(D, TableId, 1, 2));
    ASSERT_TRUE(gt::SelectCell(D, TableId, 0, 1));
    EXPECT_EQ(Dlg.m_grid.CurrentRow(), 1);
    EXPECT_EQ(Dlg.m_grid.CurrentCol(), 2);
    gt::TypeInCell(D, TableId, 0, 1, "Z", 0);
    EXPECT_EQ(gt::CellText(D, TableId, 0, 1), " X (m)");
    EXPECT_EQ(Dlg.m_grid.EditText(), "Z"); // typed into the current cell
    D.PressKey(VK_ESCAPE);
    D.Click(IDOK);
  });
  ASSERT_EQ(Dlg.DoModal(), IDOK);
  EXPECT_EQ(Dlg.m_grid.GetCellText(1, 2), " ");
}

TEST_F(GridWindowTest, HooksCanRefuseBeginAndFinishAndHearContinue) {
  CTableDlg Dlg(3);
  std::vector<std::string> Heard;
  Session.OnModal([&](Driver &D) {
    Dlg.m_grid.SetEditHooks({
        [](ROWCOL Row, ROWCOL) { return Row != 3; },
        [](ROWCOL, ROWCOL, const std::string &Text) { return Text != "bad"; },
        [&](ROWCOL Row, ROWCOL Col) {
          Heard.push_back(std::to_string(Row) + "," + std::to_string(Col));
        },
    });
    gt::TypeInCell(D, TableId, 1, 1, "bad");
    EXPECT_TRUE(Dlg.m_grid.IsEditing()); // refused: still in (1, 1)
    EXPECT_EQ(Dlg.m_grid.CurrentRow(), 1);
    D.PressKey(VK_BACK);
    D.PressKey(VK_BACK);
    D.PressKey(VK_BACK);
    gt::TypeInCell(D, TableId, 1, 1, "ok", 0);
    D.PressKey(VK_RETURN);
    gt::TypeInCell(D, TableId, 3, 1, "no");
    EXPECT_EQ(gt::CellText(D, TableId, 3, 1), " ");
    D.Click(IDOK);
  });
  ASSERT_EQ(Dlg.DoModal(), IDOK);
  EXPECT_EQ(Dlg.m_grid.GetCellText(1, 1), "ok");
  EXPECT_EQ(Heard, (std::vector<std::string>{"2,1"}));
}

TEST_F(GridWindowTest, FarRowsScrollIntoView) {
  CTableDlg Dlg(60);
  Session.OnModal([&](Driver &D) {
    gt::TypeInCell(D, TableId, 55, 2, "55");
    EXPECT_EQ(Dlg.m_grid.CurrentRow(), 56);
    win::RECT Cell = Dlg.m_grid.CellRect(56, 2);
    EXPECT_LT(Cell.top, Cell.bottom);
    D.Click(IDOK);
  });
  ASSERT_EQ(Dlg.DoModal(), IDOK);
  EXPECT_EQ(Dlg.m_grid.GetCellText(55, 2), "55");
}

TEST_F(GridWindowTest, PageHomeAndEndKeysMoveTheCurrentCell) {
  CTableDlg Dlg(60);
  Session.OnModal([&](Driver &D) {
    ASSERT_TRUE(Dlg.m_grid.SetCurrentCell(2, 2));
    SetFocus(Dlg.m_grid.GetSafeHwnd());
    auto Press = [&](UINT Key, bool Control = false) {
      SetKeyState(static_cast<int>(VK_CONTROL), Control);
      D.PressKey(Key);
      SetKeyState(static_cast<int>(VK_CONTROL), false);
      return std::pair(Dlg.m_grid.CurrentRow(), Dlg.m_grid.CurrentCol());
    };
    // A page is the data rows the grid shows whole; the rows shown move
    // with it.
    const ROWCOL Page = Press(VK_NEXT).first - 2;
    EXPECT_GE(Page, 3);
    EXPECT_GT(Dlg.m_grid.CellRect(2 + Page, 2).bottom, 0);
    EXPECT_EQ(Dlg.m_grid.CellRect(2, 2).bottom, 0) << "the rows shown stayed";
    EXPECT_EQ(Press(VK_NEXT), std::pair(2 + 2 * Page, 2));
    EXPECT_EQ(Press(VK_PRIOR), std::pair(2 + Page, 2));
    struct Case {
      UINT Key;
      bool Control;
      std::pair<ROWCOL, ROWCOL> Cell;
    };
    for (const Case &C : {Case{VK_END, false, {2 + Page, 3}}, Case{VK_HOME, false, {2 + Page, 1}},
                          Case{VK_END, true, {60, 3}}, Case{VK_NEXT, false, {60, 3}},
                          Case{VK_HOME, true, {1, 1}}, Case{VK_PRIOR, false, {1, 1}}})
      EXPECT_EQ(Press(C.Key, C.Control), C.Cell) << C.Key << (C.Control ? " with Ctrl" : "");
    EXPECT_GT(Dlg.m_grid.CellRect(1, 1).bottom, 0);
    D.Click(IDOK);
  });
  ASSERT_EQ(Dlg.DoModal(), IDOK);
}

// The editor's caret starts at the end of the cell's text; Home, End, Left
// and Right move it within the text, typing goes in at it, Backspace and
// Delete take the character before and after it. Left at the text's start
// and Right at its end leave the editor for the next cell, as outside it.
TEST_F(GridWindowTest, TheEditorsCaretMovesWithinItsText) {
  CTableDlg Dlg(3);
  struct Case {
    std::vector<UINT> Keys; // after F2 opens the editor on "123" in (1, 2)
    std::string Typed;
    UINT Commit; // 0: the keys left the editor
    std::string Stored;
    std::pair<ROWCOL, ROWCOL> Cell; // the current cell afterwards
  };
  const Case Cases[] = {
      {{VK_END}, "9", VK_RETURN, "1239", {2, 2}},
      {{VK_HOME}, "9", VK_RETURN, "9123", {2, 2}},
      {{VK_LEFT}, "9", VK_RETURN, "1293", {2, 2}},
      {{VK_HOME, VK_RIGHT}, "9", VK_RETURN, "1923", {2, 2}},
      {{VK_HOME, VK_DELETE}, "", VK_RETURN, "23", {2, 2}},
      {{VK_LEFT, VK_BACK}, "", VK_RETURN, "13", {2, 2}},
      {{VK_END, VK_DELETE, VK_HOME, VK_BACK}, "", VK_RETURN, "123", {2, 2}},
      {{VK_HOME, VK_LEFT}, "", 0, "123", {1, 1}},
      {{VK_RIGHT}, "", 0, "123", {1, 3}},
  };
  Session.OnModal([&](Driver &D) {
    const HWND Grid = D.Item(TableId);
    for (const Case &C : Cases) {
      SCOPED_TRACE(C.Stored + " typed " + C.Typed);
      gt::TypeInCell(D, TableId, 1, 2, "123");
      ASSERT_EQ(gt::CellText(D, TableId, 1, 2), "123");
      ASSERT_TRUE(Dlg.m_grid.SetCurrentCell(1, 2));
      SetFocus(Grid);
      D.PressKey(VK_F1 + 1);
      ASSERT_TRUE(Dlg.m_grid.IsEditing());
      for (UINT Key : C.Keys)
        D.PressKey(Key);
      for (char Character : C.Typed)
        PostMessage(Grid, WM_CHAR, static_cast<unsigned char>(Character), 1);
      PumpPending();
      if (C.Commit)
        D.PressKey(C.Commit);
      EXPECT_FALSE(Dlg.m_grid.IsEditing());
      EXPECT_EQ(gt::CellText(D, TableId, 1, 2), C.Stored);
      EXPECT_EQ(std::pair(Dlg.m_grid.CurrentRow(), Dlg.m_grid.CurrentCol()), C.Cell);
    }
    D.Click(IDOK);
  });
  ASSERT_EQ(Dlg.DoModal(), IDOK);
}

TEST_F(GridWindowTest, AnotherControlCanBeTakenOverAndGivenBack) {
  Register("Static");
  HWND Control;
  {
    CTableDlg Dlg(2);
    ASSERT_TRUE(Dlg.Create());
    Control = Dlg.GetDlgItem(TableId);
    EXPECT_EQ(GridWnd::FromHandle(Control), &Dlg.m_grid);
    Driver D(Dlg.m_hWnd);
    gt::TypeInCell(D, TableId, 1, 1, "1.5");
    EXPECT_EQ(Dlg.m_grid.GetCellText(1, 1), "1.5");
    EXPECT_FALSE(Dlg.m_grid.SubclassDlgItem(TableId, Dlg.m_hWnd)); // already a grid
    Dlg.DestroyWindow();
    EXPECT_FALSE(Dlg.m_grid.GetSafeHwnd());
  }
  EXPECT_FALSE(IsWindow(Control));
}

TEST_F(GridWindowTest, ObjectGoneBeforeItsWindowLeavesAPlainControl) {
  DialogTemplate T = TableTemplate("GXWND");
  HWND Dialog = CreateDialogIndirectParam({}, &T, {}, nullptr, 0);
  ASSERT_TRUE(Dialog);
  {
    StoredGridWnd Grid;
    ASSERT_TRUE(Grid.SubclassDlgItem(TableId, Dialog));
    Grid.SetRowCount(2);
    Grid.SetColCount(2);
  }
  HWND Control = GetDlgItem(Dialog, TableId);
  EXPECT_EQ(GridWnd::FromHandle(Control), nullptr);
  UpdateWindow(Dialog); // paints as an unattached grid
  SendMessage(Control, WM_CHAR, 'x', 1);
  EXPECT_TRUE(IsWindow(Control));
}

TEST_F(GridWindowTest, ScreenshotOfASmallTable) {
  CTableDlg Dlg(3);
  Session.OnModal([&](Driver &D) {
    gt::TypeInCell(D, TableId, 1, 1, "0.1");
    gt::TypeInCell(D, TableId, 1, 2, "250", VK_DOWN);
    std::string Path = D.Screenshot("grid_small_table");
    if (!Path.empty()) {
      EXPECT_TRUE(std::filesystem::exists(Path));
    }
    // The read-only cell's interior is painted grey, a plain cell white.
    POINT Origin;
    auto Pixels = GetWindowSurface(Dlg.m_grid.GetSafeHwnd(), &Origin);
    ASSERT_TRUE(Pixels);
    win::RECT Grey = Dlg.m_grid.CellRect(2, 3), White = Dlg.m_grid.CellRect(3, 3);
    EXPECT_EQ(Pixels->Pixel(Origin.x + Grey.left + 1, Origin.y + Grey.top + 1), ::Grey);
    EXPECT_EQ(Pixels->Pixel(Origin.x + White.left + 1, Origin.y + White.top + 1),
              gdi::RGB(255, 255, 255));
    D.Click(IDOK);
  });
  ASSERT_EQ(Dlg.DoModal(), IDOK);
  EXPECT_EQ(Dlg.m_grid.GetCellText(1, 2), "250");
}

// The rows of Area (on the window's surface) that hold dark ink, as bands
// of consecutive rows: one band per line of text.
std::vector<std::pair<int, int>> InkBands(HWND Window, const win::RECT &Area, int *FirstColumn) {
  POINT Origin;
  auto Pixels = GetWindowSurface(Window, &Origin);
  std::vector<std::pair<int, int>> Bands;
  *FirstColumn = Area.right;
  bool InBand = false;
  for (int Y = Area.top; Y < Area.bottom; ++Y) {
    bool Ink = false;
    for (int X = Area.left; X < Area.right; ++X) {
      COLORREF P = Pixels->Pixel(Origin.x + X, Origin.y + Y);
      if ((P & 0xFF) + ((P >> 8) & 0xFF) + ((P >> 16) & 0xFF) < 200) {
        Ink = true;
        *FirstColumn = std::min(*FirstColumn, X);
      }
    }
    if (Ink && !InBand)
      Bands.push_back({Y, Y + 1});
    else if (Ink)
      Bands.back().second = Y + 1;
    InBand = Ink;
  }
  return Bands;
}

TEST_F(GridWindowTest, HeadersWiderThanTheirColumnWrapOntoMoreLines) {
  CTableDlg Dlg(3);
  Session.OnModal([&](Driver &D) {
    Dlg.m_grid.SetColWidth(1, 1, 60);
    Dlg.m_grid.SetRowHeight(0, 0, 52);
    Dlg.m_grid.ApplyStyle(Range::Cell(0, 1),
                          Style()
                              .SetValue("Hydraulic conductivity (m/d)")
                              .SetHorizontalAlignment(HorizontalAlignment::Center));
    D.Screenshot("grid_header_wrap");
    win::RECT Cell = Dlg.m_grid.CellRect(0, 1);
    // Inside the grid lines at the cell's right and bottom.
    win::RECT Inside{Cell.left, Cell.top, Cell.right - 1, Cell.bottom - 1};
    int FirstColumn = 0;
    auto Bands = InkBands(Dlg.m_grid.GetSafeHwnd(), Inside, &FirstColumn);
    EXPECT_GE(Bands.size(), 3u) << "one line per word";
    // Nothing is cut at the left: the longest word starts inside the cell.
    EXPECT_GT(FirstColumn, Cell.left);
    D.Click(IDOK);
  });
  ASSERT_EQ(Dlg.DoModal(), IDOK);
}

// The box of the dark ink inside Area of the window's surface; empty when
// there is none.
win::RECT InkBox(HWND Window, const win::RECT &Area) {
  POINT Origin;
  auto Pixels = GetWindowSurface(Window, &Origin);
  win::RECT Box{Area.right, Area.bottom, Area.left, Area.top};
  for (int Y = Area.top; Y < Area.bottom; ++Y)
    for (int X = Area.left; X < Area.right; ++X) {
      const COLORREF P = Pixels->Pixel(Origin.x + X, Origin.y + Y);
      if ((P & 0xFF) + ((P >> 8) & 0xFF) + ((P >> 16) & 0xFF) < 200)
        Box = {std::min(Box.left, X), std::min(Box.top, Y), std::max(Box.right, X + 1),
               std::max(Box.bottom, Y + 1)};
    }
  return Box.right > Box.left ? Box : win::RECT{};
}

// A header that is one word wider than its column breaks where such a
// header is read in parts (before "(", after an abbreviation's "."), and
// the header row grows to hold its lines: the whole text shows, with room
// to spare inside the cell's grid lines. A header that fits keeps the row
// as set.
TEST_F(GridWindowTest, HeaderRowGrowsForAHeaderBrokenAtItsPunctuation) {
  struct Case {
    const char *Text;
    size_t Lines;
    bool Taller; // than the row height set
    const char *Screenshot;
  };
  const Case Cases[] = {
      {"Conduct.(1./days)", 2, true, "grid_header_broken_at_punctuation"},
      {"Stage(feet)", 1, false, "grid_header_stage"},
      {"Index", 1, false, "grid_header_index"},
  };
  for (const Case &C : Cases) {
    SCOPED_TRACE(C.Text);
    CTableDlg Dlg(3);
    Session.OnModal([&](Driver &D) {
      Dlg.m_grid.SetColWidth(1, 1, 100);
      Dlg.m_grid.ApplyStyle(Range::Cell(0, 1), Style().SetValue(C.Text));
      D.Screenshot(C.Screenshot); // paints the table as it now is
      EXPECT_EQ(Dlg.m_grid.GetRowHeight(0) > 20, C.Taller) << Dlg.m_grid.GetRowHeight(0);
      const win::RECT Cell = Dlg.m_grid.CellRect(0, 1);
      const win::RECT Inside{Cell.left, Cell.top, Cell.right - 1, Cell.bottom - 1};
      int FirstColumn = 0;
      EXPECT_EQ(InkBands(Dlg.m_grid.GetSafeHwnd(), Inside, &FirstColumn).size(), C.Lines);
      // Nothing cut: the ink lies inside the cell's text box.
      const win::RECT Ink = InkBox(Dlg.m_grid.GetSafeHwnd(), Inside);
      EXPECT_GE(Ink.left, Cell.left + 2);
      EXPECT_LE(Ink.right, Cell.right - 3);
      EXPECT_LE(Ink.bottom, Cell.bottom - 2);
      D.Click(IDOK);
    });
    ASSERT_EQ(Dlg.DoModal(), IDOK);
  }
}

// The shape of a cell's text: its ink, row by row, cut to the ink's
// bounding box inside the cell's grid lines.
std::vector<std::string> InkShape(HWND Window, const win::RECT &Cell) {
  POINT Origin;
  auto Pixels = GetWindowSurface(Window, &Origin);
  std::vector<std::string> Rows;
  for (int Y = Cell.top + 1; Y < Cell.bottom - 2; ++Y) {
    std::string Row;
    for (int X = Cell.left + 1; X < Cell.right - 2; ++X) {
      const COLORREF P = Pixels->Pixel(Origin.x + X, Origin.y + Y);
      Row += (P & 0xFF) + ((P >> 8) & 0xFF) + ((P >> 16) & 0xFF) < 200 ? '#' : '.';
    }
    if (Row.find('#') != std::string::npos)
      Rows.push_back(Row);
  }
  size_t Left = std::string::npos, Right = 0;
  for (const std::string &Row : Rows) {
    Left = std::min(Left, Row.find('#'));
    Right = std::max(Right, Row.rfind('#'));
  }
  for (std::string &Row : Rows)
    Row = Row.substr(Left, Right - Left + 1);
  return Rows;
}

// The dialogs' small serif face still tells the digit 1 from the letter l.
TEST_F(GridWindowTest, SmallSerifTextTellsOneFromEll) {
  CTableDlg Dlg(3);
  Session.OnModal([&](Driver &D) {
    const Style Small = Style().SetFont("Times New Roman", 8, grid::FontNormal);
    Dlg.m_grid.ApplyStyle(Range::Cell(2, 1), Style(Small).SetValue("1"));
    Dlg.m_grid.ApplyStyle(Range::Cell(2, 2), Style(Small).SetValue("l"));
    D.Screenshot("grid_one_and_ell");
    const std::vector<std::string> One =
        InkShape(Dlg.m_grid.GetSafeHwnd(), Dlg.m_grid.CellRect(2, 1));
    ASSERT_FALSE(One.empty());
    EXPECT_NE(One, InkShape(Dlg.m_grid.GetSafeHwnd(), Dlg.m_grid.CellRect(2, 2)));
    // The 1 shows its flag: ink left of its stem in its upper half.
    size_t Stem = 0, Most = 0;
    for (size_t X = 0; X < One.front().size(); ++X) {
      size_t Count = 0;
      for (const std::string &Row : One)
        Count += Row[X] == '#';
      if (Count > Most)
        Most = Count, Stem = X;
    }
    bool Flag = false;
    for (size_t Y = 0; Y < One.size() / 2; ++Y)
      Flag = Flag || One[Y].substr(0, Stem).find('#') != std::string::npos;
    EXPECT_TRUE(Flag) << "the digit 1 reads as the letter l";
    D.Click(IDOK);
  });
  ASSERT_EQ(Dlg.DoModal(), IDOK);
}

} // namespace
