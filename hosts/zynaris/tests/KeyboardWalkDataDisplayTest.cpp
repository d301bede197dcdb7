// The keyboard walk (KeyboardWalk.h) of the dialogs of the Data menu, on
// the example's 2D plot.
#include "KeyboardWalkRows.h"

namespace {

class KeyboardWalkDataDisplayTest : public keywalk::KeyboardWalkTest {};

TEST_F(KeyboardWalkDataDisplayTest, TheDataDialogsAreWorkedByKeys) {
  WalkAll(keywalk::DataRows());
}

} // namespace
