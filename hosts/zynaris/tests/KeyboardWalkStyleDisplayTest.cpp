// The keyboard walk (KeyboardWalk.h) of the dialogs of the Style, Frame,
// Workspace and Tools menus, and of Quick Edit (opened by the sidebar's
// mouse or a macro), on the example's 2D plot.
#include "KeyboardWalk.h"

namespace {

class KeyboardWalkStyleDisplayTest : public keywalk::KeyboardWalkTest {};

// Tools > Animate > XY-Mappings... is walked on an XY plot; IJK-Planes...,
// the animation of IJK-blanking and Style > IJK-Blanking... on a 3D block
// (KeyboardWalkModesDisplayTest.cpp).
TEST_F(KeyboardWalkStyleDisplayTest, TheStyleFrameWorkspaceAndToolsDialogsAreWorkedByKeys) {
  WalkAll({
      {"Style > Data Labels...", {XK_s, XK_d}},
      {"Style > Value-Blanking...", {XK_s, XK_v}},
      {"Style > Copy Style to File...", {XK_s, XK_f}},
      {"Style > Paste Style from File...", {XK_s, XK_p}},
      {"Frame > Edit Current Frame...", {XK_r, XK_e}},
      {"Frame > Order Frames...", {XK_r, XK_o}},
      {"Workspace > Ruler/Grid...", {XK_w, XK_r}},
      {"Workspace > ColorMap...", {XK_w, XK_c}},
      {"Tools > Quick Macro Panel...", {XK_t, XK_q}},
      {"Tools > Animate > Zones...", {XK_t, XK_a, XK_z}},
      {"Tools > Animate > Contour Levels...", {XK_t, XK_a, XK_c}},
      {"Tools > Animate > Streamtraces...",
       {XK_t, XK_a, XK_s},
       "",
       "$!GLOBALTWODVECTOR UVAR = 4\n$!GLOBALTWODVECTOR VVAR = 5\n"
       "$!STREAMTRACE ADD STREAMTYPE = TWODLINE STARTPOS { X = 1000 Y = 1000 }"},
      {"Quick Edit", {}, "$!LAUNCHDIALOG QUICKEDIT"},
  });
}

} // namespace
