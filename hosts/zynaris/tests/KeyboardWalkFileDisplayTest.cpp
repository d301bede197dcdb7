// The keyboard walk (KeyboardWalk.h) of the dialogs of the File, Edit,
// View, Axis and Help menus, on the example's 2D plot; and the check that
// every item of the main menu that opens a dialog has a row of a walk or a
// reason why it has none (KeyboardWalkRows.h).
#include "KeyboardWalkRows.h"

namespace {

class KeyboardWalkFileDisplayTest : public keywalk::KeyboardWalkTest {};

TEST_F(KeyboardWalkFileDisplayTest, TheFileEditViewAxisAndHelpDialogsAreWorkedByKeys) {
  WalkAll(keywalk::FileEditViewAxisHelpRows());
}

TEST(KeyboardWalkRows, EveryMenuItemThatOpensADialogHasARowOrAReason) {
  std::string Missing;
  for (const std::string &Name : keywalk::MenuItemsWithoutARow())
    Missing += "  " + Name + "\n";
  EXPECT_TRUE(Missing.empty()) << "menu items that open a dialog with no row of the walk:\n"
                               << Missing;
}

} // namespace
