// The keyboard walk (KeyboardWalk.h) of the engine's dialogs, by families,
// each family in an engine start of its own.
#include "KeyboardWalk.h"

namespace {

using keywalk::DialogRow;

class KeyboardWalkDisplayTest : public keywalk::KeyboardWalkTest {};

TEST_F(KeyboardWalkDisplayTest, TheFieldDialogsAreWorkedByKeys) {
  WalkAll({
      {"Field > Contour Levels", {XK_i, XK_o}},
      {"Style > Data Labels", {XK_s, XK_d}},
  });
}

} // namespace
