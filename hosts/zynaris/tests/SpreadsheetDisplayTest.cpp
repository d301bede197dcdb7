// Data > Spreadsheet... in a real window: on a private X server (Xvfb) the
// user opens the Data menu with Alt+D, chooses Spreadsheet..., picks the
// head in the variable list, types 95 into the head at I 2, J 1 and closes
// the dialog; the contours are drawn again around the lower head. The
// grid moves as grids do, and Tab leaves it for the dialog's buttons; in
// the editor Home and End move the caret within the text.
// Screenshots of the grid and of the plot before and after go to
// ${ZYN_BUILD_DIR}/screenshots. GoogleTest and the drawing surfaces before
// Xlib, whose macros (None, Status) clash with their names.
#include <gtest/gtest.h>

#include "PlotPicture.h"
#include "ZynarisWindowTest.h"

#include <X11/keysym.h>

#include <chrono>
#include <initializer_list>
#include <optional>
#include <string>
#include <thread>

namespace {

using namespace displaytest;
using namespace std::chrono_literals;

using SpreadsheetDisplayTest = zynaristest::ZynarisWindowTest;

TEST_F(SpreadsheetDisplayTest, AHeadTypedIntoTheGridIsDrawn) {
  std::optional<gdi::Surface> Start = KeepPlotShown("zynaris-spreadsheet-1-start");
  ASSERT_TRUE(Start.has_value()) << "the plot did not show";

  // "&Smooth..." marks the same letter: the second S reaches Spreadsheet.
  const ::Window Sheet = OpenFromMenu({XK_d, XK_s, XK_s, XK_Return}, "Data Spreadsheet");
  ASSERT_NE(Sheet, 0u) << "Spreadsheet... showed no dialog";
  // The variable list (dialog units 206, 5; 4 x 8 units are 6 x 13
  // pixels): dropped, two lines down to the head, confirmed.
  Click(Sheet, 330, 14);
  Key(Sheet, XK_Down);
  Key(Sheet, XK_Down);
  Key(Sheet, XK_Return);
  // The grid starts at (9, 68): a 20-pixel header row and a 104-pixel
  // row-label column, then 88-pixel columns of 20-pixel rows. A click on
  // the cell makes it current, typing opens the editor on it.
  Click(Sheet, 9 + 104 + 44, 68 + 20 + 20 + 10);
  for (int N = 0; N < 12; ++N)
    Key(Sheet, XK_BackSpace);
  Key(Sheet, XK_9);
  Key(Sheet, XK_5);
  Key(Sheet, XK_Return);
  std::optional<gdi::Surface> Grid = KeepResting(Sheet, "zynaris-spreadsheet-2-grid");
  ASSERT_TRUE(Grid.has_value());
  EXPECT_EQ(WindowTitled(Peer, "Error"), 0u);

  EXPECT_TRUE(CloseAndRedraw(Sheet, "Data Spreadsheet"));
  std::optional<gdi::Surface> Redrawn = PlotDiffersFrom(
      *Start, 500, "zynaris-spreadsheet-3-redrawn", "zynaris-spreadsheet-3-unchanged");
  ASSERT_TRUE(Redrawn.has_value()) << "the plot was not drawn with the new head";

  EXPECT_EQ(Quit(), std::optional<int>(0)) << Zynaris->Output();
}

// Pixels that differ between A and B inside (Left, Top) .. (Right, Bottom).
int DifferingIn(const gdi::Surface &A, const gdi::Surface &B, int Left, int Top, int Right,
                int Bottom) {
  int Count = 0;
  for (int Y = Top; Y < Bottom; ++Y)
    for (int X = Left; X < Right; ++X)
      Count += A.Pixel(X, Y) != B.Pixel(X, Y);
  return Count;
}

// The grid moves as grids do: a click selects a cell and a second click
// on it opens the editor (its caret shows); Page Down, Ctrl+End and
// Ctrl+Home move the current cell and scroll the rows with it. Tab leaves
// the grid for Close and Help, Shift+Tab comes back to Close, and Space
// presses it.
TEST_F(SpreadsheetDisplayTest, ClicksSelectThenEditAndThePageKeysMove) {
  ASSERT_TRUE(PlotShown().has_value()) << "the plot did not show";
  const ::Window Sheet = OpenFromMenu({XK_d, XK_s, XK_s, XK_Return}, "Data Spreadsheet");
  ASSERT_NE(Sheet, 0u) << "Spreadsheet... showed no dialog";
  // The cell at I 3, J 1 of the first column (see above for the layout).
  const int CellX = 9 + 104, CellY = 68 + 20 + 2 * 20;
  Click(Sheet, CellX + 44, CellY + 10);
  std::optional<gdi::Surface> Selected = KeepResting(Sheet, "zynaris-spreadsheet-4-selected");
  ASSERT_TRUE(Selected.has_value());
  Click(Sheet, CellX + 44, CellY + 10);
  std::optional<gdi::Surface> Editing = KeepResting(Sheet, "zynaris-spreadsheet-5-editing");
  ASSERT_TRUE(Editing.has_value());
  EXPECT_GT(DifferingIn(*Selected, *Editing, CellX, CellY, CellX + 88, CellY + 20), 5)
      << "the second click opened no editor (or the first already had)";
  Key(Sheet, XK_Escape);

  // The rows shown: below the header row, left of the first column's end.
  const int Right = 9 + 104 + 88, Top = 68 + 20, Bottom = Selected->Height() - 60;
  std::optional<gdi::Surface> Before = RestingPicture(Sheet);
  ASSERT_TRUE(Before.has_value());
  struct Step {
    KeySym Sym;
    unsigned State;
    const char *Name;
  };
  for (const Step &S : {Step{XK_Next, 0, "page-down"}, Step{XK_End, ControlMask, "ctrl-end"},
                        Step{XK_Home, ControlMask, "ctrl-home"}}) {
    Key(Sheet, S.Sym, S.State);
    std::optional<gdi::Surface> After =
        KeepResting(Sheet, std::string("zynaris-spreadsheet-6-") + S.Name);
    ASSERT_TRUE(After.has_value());
    EXPECT_GT(DifferingIn(*Before, *After, 9, Top, Right, Bottom), 200)
        << S.Name << " did not move the rows shown";
    Before = After;
  }
  EXPECT_EQ(WindowTitled(Peer, "Error"), 0u);
  Key(Sheet, XK_Tab);
  Key(Sheet, XK_Tab);
  Key(Sheet, XK_Tab, ShiftMask);
  Key(Sheet, XK_space);
  EXPECT_TRUE(Closed("Data Spreadsheet")) << "Tab from the grid did not reach Close";
  EXPECT_EQ(Quit(), std::optional<int>(0)) << Zynaris->Output();
}

// Inside the editor End and Home move the caret within the text, so that
// what is typed next goes in there: with the head at I 1, J 1 made 100, a
// double click on it, then End, 9 and Return store 1009 in that cell, and
// Home, 2 and Return then 21009; the cell beside it keeps its head. Each
// time the grid shows what the same value typed in full shows.
TEST_F(SpreadsheetDisplayTest, EndAndHomeMoveTheCaretInTheEditedText) {
  ASSERT_TRUE(PlotShown().has_value()) << "the plot did not show";
  const ::Window Sheet = OpenFromMenu({XK_d, XK_s, XK_s, XK_Return}, "Data Spreadsheet");
  ASSERT_NE(Sheet, 0u) << "Spreadsheet... showed no dialog";
  Click(Sheet, 330, 14); // the variable list, down to the head (see above)
  Key(Sheet, XK_Down);
  Key(Sheet, XK_Down);
  Key(Sheet, XK_Return);
  // The cells at I 1 of the columns J 1 and J 2, and the grid's rows shown.
  const int Left = 9 + 104, Top = 68 + 20, Width = 88, Height = 20;
  const int GridRight = Left + 2 * Width, GridBottom = Top + 3 * Height;

  auto DoubleClickFirstCell = [&] {
    XWindowAttributes Place{};
    XGetWindowAttributes(Peer, Sheet, &Place);
    for (int Press = 0; Press < 2; ++Press) {
      Button(Sheet, Place, ButtonPress, Left + Width / 2, Top + Height / 2, Clock += 100);
      Button(Sheet, Place, ButtonRelease, Left + Width / 2, Top + Height / 2, Clock += 20);
    }
    Settle();
  };
  auto TypeKeys = [&](std::initializer_list<KeySym> Keys) {
    for (KeySym Sym : Keys)
      Key(Sheet, Sym);
  };
  // The grid once the value Typed (in full, over the old text) is stored
  // in the first cell.
  auto TypedInFull = [&](std::initializer_list<KeySym> Typed, const std::string &Name) {
    DoubleClickFirstCell();
    for (int N = 0; N < 12; ++N)
      Key(Sheet, XK_BackSpace);
    TypeKeys(Typed);
    Key(Sheet, XK_Return);
    return KeepResting(Sheet, Name);
  };

  std::optional<gdi::Surface> Before = TypedInFull({XK_1, XK_0, XK_0}, "zynaris-spreadsheet-7");
  ASSERT_TRUE(Before.has_value());
  DoubleClickFirstCell();
  TypeKeys({XK_End, XK_9, XK_Return});
  std::optional<gdi::Surface> AfterEnd = KeepResting(Sheet, "zynaris-spreadsheet-8-end");
  ASSERT_TRUE(AfterEnd.has_value());
  EXPECT_GT(DifferingIn(*Before, *AfterEnd, Left, Top, Left + Width, Top + Height), 5)
      << "the edited cell kept its head";
  EXPECT_EQ(DifferingIn(*Before, *AfterEnd, Left + Width, Top, GridRight, Top + Height), 0)
      << "the cell beside the edited one changed";
  std::optional<gdi::Surface> Full = TypedInFull({XK_1, XK_0, XK_0, XK_9}, "zynaris-spreadsheet-9");
  ASSERT_TRUE(Full.has_value());
  EXPECT_EQ(DifferingIn(*AfterEnd, *Full, 9, Top, GridRight, GridBottom), 0)
      << "End and 9 did not make the head 1009";

  DoubleClickFirstCell();
  TypeKeys({XK_Home, XK_2, XK_Return});
  std::optional<gdi::Surface> AfterHome = KeepResting(Sheet, "zynaris-spreadsheet-10-home");
  ASSERT_TRUE(AfterHome.has_value());
  Full = TypedInFull({XK_2, XK_1, XK_0, XK_0, XK_9}, "zynaris-spreadsheet-11");
  ASSERT_TRUE(Full.has_value());
  EXPECT_GT(DifferingIn(*AfterEnd, *AfterHome, Left, Top, Left + Width, Top + Height), 5);
  EXPECT_EQ(DifferingIn(*AfterHome, *Full, 9, Top, GridRight, GridBottom), 0)
      << "Home and 2 did not make the head 21009";
  EXPECT_EQ(WindowTitled(Peer, "Error"), 0u);
  EXPECT_TRUE(CloseAndRedraw(Sheet, "Data Spreadsheet"));
  EXPECT_EQ(Quit(), std::optional<int>(0)) << Zynaris->Output();
}

// An edit begins from the shortest text that reads back as the value: with
// 0.1 stored in the first cell, a double click, End, 5 and Return store
// 0.15, as 0.15 typed in full does (the editor began at
// "0.10000000000000001", and the 5 went after its last digit).
TEST_F(SpreadsheetDisplayTest, AnEditBeginsFromTheValuesShortestText) {
  ASSERT_TRUE(PlotShown().has_value()) << "the plot did not show";
  const ::Window Sheet = OpenFromMenu({XK_d, XK_s, XK_s, XK_Return}, "Data Spreadsheet");
  ASSERT_NE(Sheet, 0u) << "Spreadsheet... showed no dialog";
  Click(Sheet, 330, 14); // the variable list, down to the head (see above)
  Key(Sheet, XK_Down);
  Key(Sheet, XK_Down);
  Key(Sheet, XK_Return);
  const int Left = 9 + 104, Top = 68 + 20, Width = 88, Height = 20;
  const int GridRight = Left + 2 * Width, GridBottom = Top + 3 * Height;
  auto DoubleClickFirstCell = [&] {
    XWindowAttributes Place{};
    XGetWindowAttributes(Peer, Sheet, &Place);
    for (int Press = 0; Press < 2; ++Press) {
      Button(Sheet, Place, ButtonPress, Left + Width / 2, Top + Height / 2, Clock += 100);
      Button(Sheet, Place, ButtonRelease, Left + Width / 2, Top + Height / 2, Clock += 20);
    }
    Settle();
  };
  auto TypedInFull = [&](std::initializer_list<KeySym> Typed, const std::string &Name) {
    DoubleClickFirstCell();
    for (int N = 0; N < 24; ++N)
      Key(Sheet, XK_BackSpace);
    for (KeySym Sym : Typed)
      Key(Sheet, Sym);
    Key(Sheet, XK_Return);
    return KeepResting(Sheet, Name);
  };
  std::optional<gdi::Surface> Tenth =
      TypedInFull({XK_0, XK_period, XK_1}, "zynaris-spreadsheet-12-tenth");
  ASSERT_TRUE(Tenth.has_value());
  DoubleClickFirstCell();
  Key(Sheet, XK_End);
  Key(Sheet, XK_5);
  Key(Sheet, XK_Return);
  std::optional<gdi::Surface> AfterEnd = KeepResting(Sheet, "zynaris-spreadsheet-13-end");
  ASSERT_TRUE(AfterEnd.has_value());
  std::optional<gdi::Surface> Full =
      TypedInFull({XK_0, XK_period, XK_1, XK_5}, "zynaris-spreadsheet-14-full");
  ASSERT_TRUE(Full.has_value());
  EXPECT_GT(DifferingIn(*Tenth, *Full, Left, Top, Left + Width, Top + Height), 5)
      << "0.1 and 0.15 look alike in the grid";
  EXPECT_EQ(DifferingIn(*AfterEnd, *Full, 9, Top, GridRight, GridBottom), 0)
      << "End and 5 did not make 0.1 into 0.15";
  EXPECT_EQ(WindowTitled(Peer, "Error"), 0u);
  EXPECT_TRUE(CloseAndRedraw(Sheet, "Data Spreadsheet"));
  EXPECT_EQ(Quit(), std::optional<int>(0)) << Zynaris->Output();
}

} // namespace
