// Tests of the stored-cell source and the grid's geometry without a window:
// row and column counts with undo recording off and on, styles applied to
// ranges (attributes merge, cells outside the counts are left alone),
// reading cell texts, column widths and row heights by range.
#include "platform/grid/StoredGrid.h"

#include <gtest/gtest.h>

using namespace grid;

TEST(StoredCellSource, CountsDropCellsBeyondThemAndRefuseNegatives) {
  StoredCellSource S;
  ASSERT_TRUE(S.SetRowCount(3));
  ASSERT_TRUE(S.SetColCount(2));
  // Valid indexes run from 0 up to and including the count, row and column 0 being the headers.
  // With 3 rows, row 3 is the last one, so row 4 is refused.
  ASSERT_TRUE(S.StoreText(3, 2, "7"));
  ASSERT_TRUE(S.StoreText(0, 1, "X"));
  EXPECT_FALSE(S.StoreText(4, 1, "beyond"));
  EXPECT_FALSE(S.StoreText(-1, 1, "before"));
  EXPECT_EQ(S.CellText(3, 2), "7");
  EXPECT_EQ(S.CellText(9, 9), "");

  // A refused count must leave the old one in force, so the 3 rows stay.
  EXPECT_FALSE(S.SetRowCount(-1));
  EXPECT_EQ(S.RowCount(), 3);
  ASSERT_TRUE(S.SetRowCount(2));
  ASSERT_TRUE(S.SetRowCount(3));
  EXPECT_EQ(S.CellText(3, 2), ""); // dropped, not kept hidden
  EXPECT_EQ(S.CellText(0, 1), "X");
}

TEST(StoredCellSource, UndoRecordsOnlyWhileEnabled) {
  StoredCellSource S;
  // Recording is off during set-up, so the 100 rows and 4 columns become the starting state and
  // not steps to undo.
  S.EnableUndo(false);
  S.SetRowCount(100);
  S.SetColCount(4);
  EXPECT_FALSE(S.CanUndo());
  S.EnableUndo(true);
  // From here two steps are recorded, the row count and the text. Undo takes the newest first: the
  // text goes while the count is still 5, then the count returns to 100, and a third call has
  // nothing left.
  S.SetRowCount(5);
  S.StoreText(1, 1, "2.5");
  ASSERT_TRUE(S.Undo());
  EXPECT_EQ(S.CellText(1, 1), "");
  EXPECT_EQ(S.RowCount(), 5);
  ASSERT_TRUE(S.Undo());
  EXPECT_EQ(S.RowCount(), 100);
  EXPECT_FALSE(S.Undo());
}

TEST(StoredCellSource, StylesMergeOverARangeWithinTheCounts) {
  StoredCellSource S;
  S.SetRowCount(4);
  S.SetColCount(3);
  ASSERT_TRUE(S.ApplyStyle(Range::Cells(1, 1, 4, 3),
                           Style().SetValue(" ").SetFont("Times New Roman", 8, FontNormal)));
  // Only the attributes set here replace those of the first style, so cell (4, 3) gets a new value
  // but keeps the font.
  ASSERT_TRUE(S.ApplyStyle(
      Range::Cell(4, 3),
      Style().SetValue(" NOT USED").SetReadOnly(true).SetInterior(gdi::RGB(192, 192, 192))));
  // A range reaching past the counts is clipped; one wholly outside fails.
  EXPECT_TRUE(S.ApplyStyle(Range::Cells(0, 2, 9, 2),
                           Style().SetHorizontalAlignment(HorizontalAlignment::Center)));
  EXPECT_FALSE(S.ApplyStyle(Range::Cells(5, 1, 9, 3), Style().SetValue("x")));

  Style Corner = S.CellStyle(4, 3);
  EXPECT_EQ(Corner.Value, " NOT USED");
  EXPECT_EQ(Corner.FaceName, "Times New Roman");
  EXPECT_EQ(Corner.FontSize, 8);
  EXPECT_EQ(Corner.ReadOnly, true);
  EXPECT_FALSE(S.IsEditable(4, 3));
  EXPECT_TRUE(S.IsEditable(4, 2));
  EXPECT_EQ(S.CellText(1, 2), " ");
  EXPECT_EQ(S.CellStyle(0, 2).Horizontal, HorizontalAlignment::Center);

  // Resolve fills in what a style leaves unset. The centring above reached only column 2, so the
  // corner in column 3 falls back to Left.
  ResolvedStyle R = Resolve(Corner, false);
  EXPECT_EQ(R.Interior, gdi::RGB(192, 192, 192));
  EXPECT_EQ(R.FontWeight, FontNormal);
  EXPECT_EQ(R.Horizontal, HorizontalAlignment::Left);
  EXPECT_TRUE(Resolve(Style(), true).ReadOnly); // headers
}

TEST(StoredCellSource, HeaderAndDisabledCellsAreNotEditable) {
  StoredCellSource S;
  S.SetRowCount(2);
  S.SetColCount(2);
  S.ApplyStyle(Range::Cell(2, 2), Style().SetEnabled(false));
  // With 2 by 2 cells, (3, 1) and (1, 3) lie one past the counts; (2, 2) is inside them but
  // disabled.
  struct Case {
    ROWCOL Row, Col;
    bool Editable;
  } Cases[] = {{0, 1, false}, {1, 0, false}, {0, 0, false}, {1, 1, true},
               {2, 2, false}, {3, 1, false}, {1, 3, false}};
  for (const Case &C : Cases)
    EXPECT_EQ(S.IsEditable(C.Row, C.Col), C.Editable) << C.Row << ", " << C.Col;
}

TEST(GridGeometry, WidthsAndHeightsByRange) {
  StoredGridWnd G;
  EXPECT_TRUE(G.SetColWidth(1, 3, 70));
  // A later range overrides an earlier one only where they overlap: column 2 becomes 90, while 1
  // and 3 keep 70.
  EXPECT_TRUE(G.SetColWidth(2, 2, 90));
  EXPECT_TRUE(G.SetRowHeight(0, 0, 80));
  // A range that runs backwards or starts below 0 is refused and changes nothing, so column 3
  // still reads 70.
  EXPECT_FALSE(G.SetColWidth(3, 1, 10));
  EXPECT_FALSE(G.SetRowHeight(-1, 2, 10));
  EXPECT_EQ(G.GetColWidth(1), 70);
  EXPECT_EQ(G.GetColWidth(2), 90);
  EXPECT_EQ(G.GetColWidth(3), 70);
  EXPECT_EQ(G.GetColWidth(4), 64);
  EXPECT_EQ(G.GetRowHeight(0), 80);
  EXPECT_EQ(G.GetRowHeight(1), 20);
  // The default applies to rows without a height of their own, even after the fact: row 1 goes
  // from 20 to 18, row 0 keeps its 80.
  G.SetDefaultRowHeight(18);
  EXPECT_EQ(G.GetRowHeight(1), 18);
  EXPECT_EQ(G.GetRowHeight(0), 80);
}
