// The keyboard walk (KeyboardWalk.h) of the dialogs of the Field menu, on
// the example's 2D plot.
#include "KeyboardWalk.h"

namespace {

class KeyboardWalkFieldDisplayTest : public keywalk::KeyboardWalkTest {};

// Field > 3D Details... is walked on a 3D plot
// (KeyboardWalkModesDisplayTest.cpp).
TEST_F(KeyboardWalkFieldDisplayTest, TheFieldDialogsAreWorkedByKeys) {
  WalkAll({
      {"Field > Mesh Attributes...", {XK_i, XK_m}},
      {"Field > Contour Levels...", {XK_i, XK_o}},
      {"Field > Contour Variable...", {XK_i, XK_t}},
      {"Field > Contour Labels...", {XK_i, XK_l}},
      {"Field > Contour Line Mode...", {XK_i, XK_d}},
      {"Field > Contour Legend...", {XK_i, XK_g}},
      {"Field > ColorMap Adjustments...", {XK_i, XK_j}},
      {"Field > Vector Length...", {XK_i, XK_n}},
      {"Field > Vector Variables...", {XK_i, XK_e}},
      {"Field > Vector Arrowheads...", {XK_i, XK_w}},
      {"Field > Reference Vector...", {XK_i, XK_f}},
      {"Field > Streamtrace Placement...", {XK_i, XK_p}},
      {"Field > Streamtrace Details...", {XK_i, XK_r}},
      {"Field > Scatter Size/Font...", {XK_i, XK_z}},
      {"Field > Scatter Legend...", {XK_i, XK_a}},
      {"Field > Reference Scatter Symbol...", {XK_i, XK_y}},
      {"Field > 2D Draw Order...", {XK_i, XK_2}},
  });
}

} // namespace
