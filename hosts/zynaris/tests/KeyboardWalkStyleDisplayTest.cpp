// The keyboard walk (KeyboardWalk.h) of the dialogs of the Style, Frame,
// Workspace and Tools menus, and of Quick Edit (opened by the sidebar's
// mouse or a macro), on the example's 2D plot.
#include "KeyboardWalkRows.h"

namespace {

class KeyboardWalkStyleDisplayTest : public keywalk::KeyboardWalkTest {};

TEST_F(KeyboardWalkStyleDisplayTest, TheStyleFrameWorkspaceAndToolsDialogsAreWorkedByKeys) {
  WalkAll(keywalk::StyleFrameWorkspaceToolsRows());
}

} // namespace
