// Tests of the cell-text conventions of the site program's tables: single
// and double precision formatting, the blank of an empty cell, reading a
// cell with atof, and blanks-only texts counting as empty.
#include "app/document/DataGridWnd.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(DataGridWnd, NumbersAsCellText) {
  struct Case {
    double Value;
    const char *AsFloat, *AsDouble;
  } Cases[] = {
      {0.1, "0.1", "0.1"},
      {1.0 / 3.0, "0.3333333", "0.3333333333333"},
      {-2500000.0, "-2500000", "-2500000"},
      {1.0e-9, "1e-09", "1e-09"},
      {123456789.0, "1.234568e+08", "123456789"},
      {0.0, "0", "0"},
  };
  for (const Case &C : Cases) {
    EXPECT_EQ(FloatCellText(static_cast<float>(C.Value)), C.AsFloat) << C.Value;
    EXPECT_EQ(DoubleCellText(C.Value), C.AsDouble) << C.Value;
  }
}

TEST(DataGridWnd, AValueShownAsFloatComesBackWithSevenDigits) {
  double Stored = 0.123456789012;
  EXPECT_EQ(FloatCellText(static_cast<float>(Stored)), "0.1234568");
  EXPECT_EQ(CellValue(FloatCellText(static_cast<float>(Stored))), 0.1234568);
  EXPECT_EQ(CellValue(DoubleCellText(Stored)), Stored);
}

TEST(DataGridWnd, EmptyAndBlankCells) {
  EXPECT_STREQ(EmptyCellText, " ");
  for (const char *Empty : {"", " ", "    "}) {
    EXPECT_TRUE(IsEmptyCellText(Empty)) << '"' << Empty << '"';
    EXPECT_EQ(CellValue(Empty), 0.0);
  }
  for (const char *Full : {"0", " 1.5", "x", " NOT USED"})
    EXPECT_FALSE(IsEmptyCellText(Full)) << '"' << Full << '"';
  EXPECT_EQ(CellValue(" 12.5abc"), 12.5); // atof stops at the first non-number
  EXPECT_EQ(CellValue("abc"), 0.0);
}

TEST(DataGridWnd, IsTheStoredCellGrid) {
  CDataGridWnd Grid;
  Grid.SetRowCount(2);
  Grid.SetColCount(2);
  Grid.ApplyStyle(grid::Range::Cell(1, 1), grid::Style().SetValue(FloatCellText(2.5f)));
  EXPECT_EQ(Grid.GetCellText(1, 1), "2.5");
  EXPECT_EQ(Grid.GetCellText(5, 5), "");
}
