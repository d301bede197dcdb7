// The keyboard walk (KeyboardWalk.h) of the dialogs of the Field menu, on
// the example's 2D plot.
#include "KeyboardWalkRows.h"

namespace {

class KeyboardWalkFieldDisplayTest : public keywalk::KeyboardWalkTest {};

TEST_F(KeyboardWalkFieldDisplayTest, TheFieldDialogsAreWorkedByKeys) {
  WalkAll(keywalk::FieldRows());
}

} // namespace
