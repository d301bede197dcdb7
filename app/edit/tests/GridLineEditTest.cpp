// Inserting and removing grid lines: the three refusals, the sorted arrays,
// and the line the remove modes highlight.
#include "app/edit/GridLineEdit.h"
#include "app/edit/tests/EditTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Checks inserting, deleting and picking grid lines on 21 x 21 cells of 100, which gives 22 lines
// per direction, boundaries included. An insertion must update the parallel world and logical
// arrays together with the cell count, or show one message and change nothing. Deletion and
// picking work from logical positions, so the tests take these from the logical arrays.
class GridLineEditTest : public EditTest {
protected:
  void SetUp() override {
    EditTest::SetUp();
    MakeGrid(21, 21, 0, 2100, 0, 2100);
  }
  // Every one of the eight arrays of a direction has Count entries and the
  // lines are sorted.
  void ExpectRowsConsistent(size_t Count) {
    for (const auto *V :
         {&Doc.m_rowLineLX1, &Doc.m_rowLineLY1, &Doc.m_rowLineLX2, &Doc.m_rowLineLY2})
      EXPECT_EQ(V->size(), Count);
    for (const auto *V : {&Doc.m_rowLineX1, &Doc.m_rowLineY1, &Doc.m_rowLineX2, &Doc.m_rowLineY2})
      EXPECT_EQ(V->size(), Count);
    EXPECT_TRUE(std::is_sorted(Doc.m_rowLineY1.begin(), Doc.m_rowLineY1.end()));
    EXPECT_TRUE(std::is_sorted(Doc.m_rowLineLY1.begin(), Doc.m_rowLineLY1.end()));
    // A row line is horizontal, so both its ends have the same Y.
    EXPECT_EQ(Doc.m_rowLineY1, Doc.m_rowLineY2);
  }
};

TEST_F(GridLineEditTest, RefusedInsertionsChangeNothing) {
  struct Case {
    double Y;
    const char *Message;
  };
  // The minimum spacing is 2100 / 1000 = 2.1, so 1.5 is too close to the line at 0. A position on
  // the boundary itself, 2100, is refused as beyond it, and 499.5, half a unit from the line at
  // 500, is reported as a duplicate rather than as too close.
  const Case Cases[] = {
      {1.5, "Row 1.5 is too close to existing row at 0\r\nRequest ignored\r\n\r\nSpacing is "
            "1.5\r\nMinimum spacing is 1/1000th of full scale (2.1)."},
      {-1, "Row -1 is beyond grid boundary.  Request ignored."},
      {2100, "Row 2100 is beyond grid boundary.  Request ignored."},
      {499.5, "Row 499.5 is duplicate of existing row.  Request ignored."},
  };
  const auto Before = Doc.m_rowLineY1;
  for (const Case &Row : Cases) {
    Messages.clear();
    EXPECT_EQ(insertGridRow(C, Row.Y), 0);
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0], Row.Message);
    EXPECT_EQ(Doc.m_rowLineY1, Before);
  }
  ExpectRowsConsistent(22);
}

TEST_F(GridLineEditTest, InsertedRowKeepsTheArraysSorted) {
  // 2.2 is just over the minimum of 2.1 and lands at index 1, between 0 and 100.
  ASSERT_EQ(insertGridRow(C, 2.2), 1);
  EXPECT_TRUE(Messages.empty());
  ExpectRowsConsistent(23);
  EXPECT_EQ(Doc.m_rowLineY1[1], 2.2);
  EXPECT_EQ(Doc.m_rowLineX1[1], 0);
  EXPECT_EQ(Doc.m_rowLineX2[1], 2100);
  EXPECT_EQ(Doc.m_rowLineLX1[1], Doc.m_rowLineLX1[0]);
  EXPECT_EQ(Doc.m_nGridRows, 22);
  ASSERT_EQ(insertGridRow(C, 1550), 1);
  ExpectRowsConsistent(24);
  // The line at 1500 has moved from index 15 to 16 because of the row at 2.2, so 1550 follows at
  // 17.
  EXPECT_EQ(Doc.m_rowLineY1[17], 1550);
}

TEST_F(GridLineEditTest, ColumnMessagesAndRemoval) {
  EXPECT_EQ(insertGridColumn(C, 2101), 0);
  ASSERT_EQ(Messages.size(), 1u);
  EXPECT_EQ(Messages[0], "Column 2101 is beyond grid boundary.  Request ignored.");
  ASSERT_EQ(insertGridColumn(C, 150), 1);
  EXPECT_EQ(Doc.m_colLineX1[2], 150);
  EXPECT_EQ(Doc.m_colLineY2[2], 2100);
  // The column is named by its logical position, not its index; afterwards the line at 200 is back
  // at index 2.
  deleteGridColumn(C, Doc.m_colLineLX1[2]);
  EXPECT_EQ(Doc.m_colLineX1[2], 200);
  EXPECT_EQ(Doc.m_colLineLX1.size(), 22u);
  EXPECT_EQ(Doc.m_nGridCols, 21);
}

TEST_F(GridLineEditTest, HighlightTakesTheNearerInteriorLine) {
  const auto &L = Doc.m_rowLineLY1;
  EXPECT_EQ(nearestInteriorGridLine(Doc, true, L[3] + 1), 3);
  EXPECT_EQ(nearestInteriorGridLine(Doc, true, L[4] - 1), 4);
  // With an even gap this is the exact middle, and the tie goes to the higher line. With an odd
  // gap the division rounds down and the added 1 passes the middle: for lines at 300 and 401 it
  // gives 351, which is nearer 401.
  EXPECT_EQ(nearestInteriorGridLine(Doc, true, (L[3] + L[4]) / 2 + ((L[4] - L[3]) % 2)), 4);
  // The boundary lines are never offered.
  EXPECT_EQ(nearestInteriorGridLine(Doc, true, L[0]), -1);
  EXPECT_EQ(nearestInteriorGridLine(Doc, true, L[21]), -1);
  // A single cell has just its two boundary lines, so there is nothing to pick.
  MakeGrid(1, 1, 0, 100, 0, 100);
  EXPECT_EQ(nearestInteriorGridLine(Doc, true, 0), -1);
}

} // namespace
