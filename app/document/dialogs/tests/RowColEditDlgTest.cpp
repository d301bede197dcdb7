// The row and column editing dialog: the lists of interior lines, deletion
// by double click through the view's operation at the line's logical
// position, additions read one number a line (other lines skipped), and
// what its opener does afterwards.
#include "DialogTestSupport.h"

#include "app/document/dialogs/RowColEditDlg.h"

#include <algorithm>

namespace {

using Strings = std::vector<std::string>;

// The hooks note each call as text in the order it is made. Only deleteGridColumn and
// insertGridRow also change the document, so only those two operations can be followed through the
// dialog's lists; the others are checked by their calls alone.
class RowColEditTest : public DialogTest {
protected:
  void SetUp() override {
    DialogTest::SetUp();
    Doc.m_colLineX1 = {0, 100, 200, 300};
    Doc.m_rowLineY1 = {0, 25.5, 50, 75, 100};
    // Scale and offset for each axis: column 200 maps to 2 * 200 - 1000 = -600, and row 50 to 4 *
    // 50 - 500 = -300.
    Doc.m_viewTransform[0][2] = 2, Doc.m_viewTransform[1][2] = -1000;
    Doc.m_viewTransform[2][2] = 4, Doc.m_viewTransform[3][2] = -500;
    GridEditHooks Hooks;
    Hooks.deleteGridColumn = [this](CPluvexView *, ProjectState &P, int32_t LogicalX) {
      Calls.push_back("delete column " + std::to_string(LogicalX));
      // Inverts the transform, (-600 + 1000) / 2 = 200. The erase compares doubles exactly, which
      // works because these values have no rounding error.
      const double X = (LogicalX + 1000) / 2.0;
      std::erase(P.m_colLineX1, X);
    };
    Hooks.deleteGridRow = [this](CPluvexView *, ProjectState &, int32_t LogicalY) {
      Calls.push_back("delete row " + std::to_string(LogicalY));
    };
    Hooks.insertGridRow = [this](CPluvexView *, ProjectState &P, double Y) {
      Calls.push_back("insert row " + std::to_string(Y));
      // Inserts at the upper bound to keep the lines in ascending order.
      P.m_rowLineY1.insert(std::upper_bound(P.m_rowLineY1.begin(), P.m_rowLineY1.end(), Y), Y);
    };
    Hooks.insertGridColumn = [this](CPluvexView *, ProjectState &, double X) {
      Calls.push_back("insert column " + std::to_string(X));
    };
    Hooks.resetEditState = [this](CPluvexView *) { Calls.push_back("reset edit state"); };
    m_oldHooks = SetGridEditHooks(std::move(Hooks));
  }
  void TearDown() override {
    // The hooks capture this fixture, so they must be replaced before it is destroyed.
    SetGridEditHooks(std::move(m_oldHooks));
    DialogTest::TearDown();
  }

  CPluvexDoc Doc;
  Strings Calls;

private:
  GridEditHooks m_oldHooks;
};

TEST_F(RowColEditTest, ListsInteriorLinesAndDeletesByDoubleClick) {
  OnDialog("Row / Column numeric editting", "rowcol-edit", [this](Driver &D) {
    // The first and last lines are the grid's edges and are not offered for deletion.
    EXPECT_EQ(D.Entries(1050), (Strings{"100", "200"}));
    EXPECT_EQ(D.Entries(1052), (Strings{"25.5", "50", "75"}));
    D.SelectEntry(1050, "200", true);
    EXPECT_EQ(D.Entries(1050), (Strings{"100"}));
    D.SelectEntry(1052, "50", true);
    // Both calls are made at the double click, before OK is pressed.
    EXPECT_EQ(Calls, (Strings{"delete column -600", "delete row -300"}));
    D.Click(win::IDOK);
  });
  runRowColEditDlg(Doc);
  // The edit state is reset after the dialog's own operations, as the last call.
  EXPECT_EQ(Calls.back(), "reset edit state");
  EXPECT_TRUE(Doc.IsModified());
}

TEST_F(RowColEditTest, AppliesTheTypedAdditionsLineByLine) {
  OnDialog("Row / Column numeric editting", "rowcol-edit-add", [this](Driver &D) {
    // Four lines yield two numbers: the words and the empty line are skipped, and the blanks
    // before 80.5 do no harm.
    D.Type(1042, "60\r\nnot a number\r\n\r\n  80.5\r\n");
    D.Type(1045, "150");
    D.Click(1008);
    // std::to_string writes six decimals, hence 60.000000. Rows are applied before columns.
    EXPECT_EQ(Calls, (Strings{"insert row 60.000000", "insert row 80.500000",
                              "insert column 150.000000"}));
    EXPECT_EQ(D.Text(1042), "");
    EXPECT_EQ(D.Text(1045), "");
    EXPECT_EQ(D.Entries(1052), (Strings{"25.5", "50", "60", "75", "80.5"}));
    // Three insertions lead to a single repaint.
    EXPECT_EQ(Repaints, 1);
    D.Click(win::IDOK);
  });
  runRowColEditDlg(Doc);
  EXPECT_TRUE(Doc.IsModified());
}

} // namespace
