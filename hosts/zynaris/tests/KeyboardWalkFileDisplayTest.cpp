// The keyboard walk (KeyboardWalk.h) of the dialogs of the File, Edit,
// View, Axis and Help menus, on the example's 2D plot.
#include "KeyboardWalk.h"

namespace {

class KeyboardWalkFileDisplayTest : public keywalk::KeyboardWalkTest {};

// Help > Contents..., Keyboard Shortcuts... and Getting Help... show help
// pages, not dialogs; File > Import... is enabled only with more than one
// data-set reader, and the engine started here has its own reader alone;
// the 3D items are walked on a 3D plot (KeyboardWalkModesDisplayTest.cpp).
TEST_F(KeyboardWalkFileDisplayTest, TheFileEditViewAxisAndHelpDialogsAreWorkedByKeys) {
  WalkAll({
      {"File > Open Layout...", {XK_f, XK_o}},
      {"File > Save Layout as...", {XK_f, XK_a}},
      {"File > Load DataFile(s)...", {XK_f, XK_l}},
      {"File > Write DataFile...", {XK_f, XK_w}},
      {"File > Print...", {XK_f, XK_p}},
      {"File > Print Setup...", {XK_f, XK_t}},
      {"File > Paper Setup...", {XK_f, XK_r}},
      {"File > Export...", {XK_f, XK_e}},
      {"File > Macro > Play...", {XK_f, XK_m, XK_p}},
      {"File > Macro > View...", {XK_f, XK_m, XK_v}},
      {"File > Macro > Record...", {XK_f, XK_m, XK_r}},
      {"File > Preferences > Colors...", {XK_f, XK_f, XK_c}},
      {"File > Preferences > Sizes...", {XK_f, XK_f, XK_z}},
      {"File > Preferences > Miscellaneous...", {XK_f, XK_f, XK_m}},
      {"File > Preferences > Save Configuration...", {XK_f, XK_f, XK_s}},
      {"Edit > Select All...", {XK_e, XK_s}},
      {"View > Translate/Magnify...", {XK_v, XK_t}},
      {"Axis > Edit...", {XK_a, XK_e}},
      {"Axis > Assign XYZ...", {XK_a, XK_a}},
      {"Help > About Add-Ons...", {XK_h, XK_a}},
      {"Help > About Zynaris...", {XK_h, XK_z}},
  });
}

} // namespace
