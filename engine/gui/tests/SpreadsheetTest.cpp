/*
 * Checks a spreadsheet grid that reads and writes its cells through installed access callbacks.
 * The fixture backs them with a table of two columns and four rows and counts stores and refusals,
 * so that a case can tell a cancelled edit from a refused or a stored one. An edit first asks
 * whether the cell may be edited, then has its text parsed, and stores it only if the parser
 * accepts it.
 */
#include "DialogFixture.h"

#include "engine/gui/Spreadsheet.h"
#include "platform/grid/GridTestDriver.h"

#include <cstdlib>
#include <cstring>

namespace {

class SpreadsheetTest : public DialogTest {
protected:
  void SetUp() override {
    DialogTest::SetUp();
    grid::RegisterGridClass();
    // The outer index is the column: Values[0][1] is column 0, row 1, which holds 2.5.
    Values = {{1.5, 2.5, 3.5, 4.5}, {10, 20, 30, 40}};
    SpreadsheetAccess_s access;
    access.CornerText = [] { return std::string("Zone 1"); };
    access.ColumnTitle = [](int32_t C) { return "V" + std::to_string(C + 1); };
    access.RowTitle = [](int32_t R) { return std::to_string(R + 1); };
    access.FormatCell = [this](int32_t C, int32_t R) {
      char text[32];
      std::snprintf(text, sizeof text, "%.6g",
                    Values[static_cast<size_t>(C)][static_cast<size_t>(R)]);
      return std::string(text);
    };
    access.CellMayBeEdited = [this](int32_t C, int32_t R) {
      // StoreCellValue receives only the text, so the cell asked about here is remembered as its
      // target.
      Editing = {C, R};
      return Boolean_t(C < 2);
    };
    access.ParseCellText = [this](std::string *Text) {
      char *end = nullptr;
      std::strtod(Text->c_str(), &end);
      // strtod stops at the first character it cannot use, so "abc" leaves end on the a and is
      // refused. Empty text leaves end on the terminator and needs its own test.
      if (Text->empty() || *end) {
        Refusals++;
        return Boolean_t(false);
      }
      return Boolean_t(true);
    };
    access.StoreCellValue = [this](const std::string &Text) {
      Stores++;
      Values[static_cast<size_t>(Editing.first)][static_cast<size_t>(Editing.second)] =
          std::strtod(Text.c_str(), nullptr);
      return Boolean_t(true);
    };
    InstallSpreadsheetAccess(access);
    Dialog = MakeDialog(
        61, {win::DialogItem(130, grid::GridClassName, "", win::WS_TABSTOP, 4, 4, 280, 180)});
    ASSERT_TRUE(Grid.SubclassDlgItem(130, Dialog));
    Grid.SetupGrid();
    Grid.SetGridSize(4, 2, 10, 4);
  }
  void TearDown() override {
    // The callbacks capture this, so they are removed before the fixture is destroyed.
    InstallSpreadsheetAccess({});
    DialogTest::TearDown();
  }
  std::vector<std::vector<double>> Values;
  std::pair<int32_t, int32_t> Editing{-1, -1};
  int Stores = 0;
  int Refusals = 0;
  win::HWND Dialog;
  CQZSpreadsheetGrid Grid;
};

TEST_F(SpreadsheetTest, CellsAreReadOnDemand) {
  EXPECT_EQ(Grid.GetCellText(-1, -1), "Zone 1");
  EXPECT_EQ(Grid.GetCellText(1, -1), "V2");
  EXPECT_EQ(Grid.GetCellText(-1, 3), "4");
  EXPECT_EQ(Grid.GetCellText(0, 1), "2.5");
  // FormatCell does not check its indices, so the grid itself must answer for cells past the edge.
  EXPECT_EQ(Grid.GetCellText(2, 1), "");
  EXPECT_EQ(Grid.GetCellText(0, 4), "");
  win::testing::Driver d(Dialog);
  // The driver counts from 1 and takes the row first.
  EXPECT_EQ(grid::testing::CellText(d, 130, 2, 2), "20");
  d.Screenshot("spreadsheet");
}

TEST_F(SpreadsheetTest, TheLastOfTooManyColumnsMarksTheOverflow) {
  Grid.SetGridSize(4, 40000, 10, 4);
  EXPECT_EQ(Grid.Columns(), SpreadsheetMaxColumns);
  EXPECT_EQ(Grid.GetCellText(SpreadsheetOverflowColumn, -1), "Column Limit Exceeded");
  EXPECT_EQ(Grid.GetCellText(SpreadsheetOverflowColumn, 2), "Column Limit Exceeded");
  // The overflow text has 21 characters, at 8 each. Column 0 is the row heading here.
  EXPECT_EQ(Grid.GetColWidth(SpreadsheetMaxColumns), 8 * 21);
  EXPECT_EQ(Grid.GetColWidth(0), 5 * 8);
}

TEST_F(SpreadsheetTest, EditsAreParsedStoredOrRefusedAndCancelChangesNothing) {
  win::testing::Driver d(Dialog);
  ASSERT_TRUE(grid::testing::SelectCell(d, 130, 1, 1));
  EXPECT_TRUE(Grid.IsEditing()); // the release over a data cell starts the editor
  d.PressKey(win::VK_ESCAPE);
  EXPECT_FALSE(Grid.IsEditing());
  grid::testing::TypeInCell(d, 130, 2, 1, "7.25", win::VK_ESCAPE);
  double before = 2.5;
  EXPECT_EQ(std::memcmp(&Values[0][1], &before, sizeof before), 0);
  EXPECT_EQ(Stores, 0);
  // The final true cancels: the empty text would fail to parse, yet the call succeeds and stores
  // nothing.
  EXPECT_TRUE(Grid.FinishCellEdit(0, 1, "", true));
  EXPECT_EQ(Stores, 0);

  // The two backspaces erase the cell's 30 before 99 is typed.
  grid::testing::TypeInCell(d, 130, 3, 2, "\b\b99"); // the editor opens on the cell's text
  EXPECT_EQ(Values[1][2], 99);
  EXPECT_EQ(Stores, 1);
  grid::testing::TypeInCell(d, 130, 1, 1, "abc");
  EXPECT_TRUE(Grid.IsEditing()); // refused: the editor stays
  EXPECT_EQ(Refusals, 1);
  d.PressKey(win::VK_ESCAPE);
  EXPECT_EQ(Values[0][0], 1.5);
  EXPECT_EQ(Stores, 1);
}

TEST_F(SpreadsheetTest, HeadingsAreNotEdited) {
  win::testing::Driver d(Dialog);
  ASSERT_TRUE(grid::testing::SelectCell(d, 130, 1, 1));
  d.PressKey(win::VK_ESCAPE);
  Grid.OnCellClick(-1, 0, false);
  Grid.OnCellClick(0, -1, false);
  EXPECT_FALSE(Grid.IsEditing());
  // This cell may be edited, so it is the true flag that keeps the editor closed.
  Grid.OnCellClick(0, 0, true);
  EXPECT_FALSE(Grid.IsEditing());
}

} // namespace
