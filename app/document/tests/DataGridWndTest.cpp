// Tests of the cell-text conventions of the site program's tables: single
// and double precision values in the fewest digits that read back, the blank of an empty cell,
// reading a cell with atof (a text that reads as no finite number refused), and blanks-only
// texts counting as empty.
#include "app/document/DataGridWnd.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(DataGridWnd, NumbersAsCellText) {
  struct Case {
    double Value;
    const char *AsFloat, *AsDouble;
  } Cases[] = {
      {0.1, "0.1", "0.1"},
      {1.0 / 3.0, "0.33333334", "0.3333333333333333"},
      {-2500000.0, "-2500000", "-2500000"},
      {1.0e-9, "1e-09", "1e-09"},
      {123456789.0, "123456792", "123456789"},
      {4500546.83, "4500547", "4500546.83"},
      {-500480.125, "-500480.12", "-500480.125"},
      {0.0, "0", "0"},
  };
  for (const Case &C : Cases) {
    EXPECT_EQ(FloatCellText(static_cast<float>(C.Value)), C.AsFloat) << C.Value;
    EXPECT_EQ(DoubleCellText(C.Value), C.AsDouble) << C.Value;
  }
}

TEST(DataGridWnd, AValueShownComesBackToTheBit) {
  for (double Stored : {0.123456789012, 4500700.46, 1.23456789e-7, -500480.125}) {
    const auto Single = static_cast<float>(Stored);
    EXPECT_EQ(static_cast<float>(CellNumber(FloatCellText(Single)).value()), Single) << Stored;
    EXPECT_EQ(CellNumber(DoubleCellText(Stored)), Stored) << Stored;
  }
}

TEST(DataGridWnd, EmptyAndBlankCells) {
  EXPECT_STREQ(EmptyCellText, " ");
  for (const char *Empty : {"", " ", "    "}) {
    EXPECT_TRUE(IsEmptyCellText(Empty)) << '"' << Empty << '"';
    EXPECT_EQ(CellNumber(Empty), 0.0);
  }
  for (const char *Full : {"0", " 1.5", "x", " NOT USED"})
    EXPECT_FALSE(IsEmptyCellText(Full)) << '"' << Full << '"';
  EXPECT_EQ(CellNumber(" 12.5abc"), 12.5); // atof stops at the first non-number
  EXPECT_EQ(CellNumber("abc"), 0.0);
}

// What atof reads as no finite number is no value of any table; a number
// too small for a double reads as atof reads it.
TEST(DataGridWnd, TextsThatReadAsNoFiniteNumber) {
  for (const char *Text : {"nan", "NaN", "-nan", " inf", "-inf", "Infinity", "1e999", "-1e999",
                           "0x1p99999", "nan(1)", "infx"})
    EXPECT_EQ(CellNumber(Text), std::nullopt) << '"' << Text << '"';
  EXPECT_EQ(CellNumber("1e-999"), 0.0);
  EXPECT_EQ(CellNumber("1.7976931348623157e308"), 1.7976931348623157e308);
  EXPECT_EQ(CellNumber("n"), 0.0);
}

TEST(DataGridWnd, IsTheStoredCellGrid) {
  CDataGridWnd Grid;
  Grid.SetRowCount(2);
  Grid.SetColCount(2);
  Grid.ApplyStyle(grid::Range::Cell(1, 1), grid::Style().SetValue(FloatCellText(2.5f)));
  EXPECT_EQ(Grid.GetCellText(1, 1), "2.5");
  EXPECT_EQ(Grid.GetCellText(5, 5), "");
}
