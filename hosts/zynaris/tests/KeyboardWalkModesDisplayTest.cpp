// The keyboard walk (KeyboardWalk.h) of the dialogs that need an XY plot or
// a 3D plot, each on the example's data shown in that mode; with each, the
// sidebar as a pane of the main window (F6).
#include "KeyboardWalk.h"

namespace {

class KeyboardWalkModesDisplayTest : public keywalk::KeyboardWalkTest {
protected:
  // A 3D block of 4 x 3 x 2 points with X, Y, Z and H.
  void PrepareFolder(const std::filesystem::path &Folder) override {
    std::ofstream Block(Folder / "block.dat");
    Block << "VARIABLES = \"X\" \"Y\" \"Z\" \"H\"\nZONE I=4, J=3, K=2, F=POINT\n";
    for (int K = 0; K < 2; ++K)
      for (int J = 0; J < 3; ++J)
        for (int I = 0; I < 4; ++I)
          Block << I << " " << J << " " << K << " " << I + J + K << "\n";
  }
};

TEST_F(KeyboardWalkModesDisplayTest, TheXYDialogsAreWorkedByKeys) {
  Setup("$!FRAMEMODE = XY");
  WalkAll(
      {
          {"XY > Define XY-Mappings...", {XK_x, XK_d}},
          {"XY > Line Attributes...", {XK_x, XK_l}},
          {"XY > Curve-Fit Attributes...", {XK_x, XK_c}},
          {"XY > Symbol Attributes...", {XK_x, XK_s}},
          {"XY > Bar Chart Attributes...", {XK_x, XK_b}},
          {"XY > Error Bar Attributes...", {XK_x, XK_e}},
          {"XY > Index Attributes...", {XK_x, XK_i}},
          {"XY > XY Legend...", {XK_x, XK_x}},
          {"Data > XY-Plot Curve Info...", {XK_d, XK_x}},
          {"Data > Create Zone > Enter XY-Values...", {XK_d, XK_c, XK_e}},
          {"Tools > Animate > XY-Mappings...", {XK_t, XK_a, XK_x}},
      },
      {{"The sidebar (F6)", 3340}});
}

TEST_F(KeyboardWalkModesDisplayTest, The3DDialogsAreWorkedByKeys) {
  Setup("$!READDATASET '\"block.dat\"'");
  Setup("$!FRAMEMODE = THREED");
  WalkAll(
      {
          {"View > 3D Rotate...", {XK_v, XK_3}},
          {"Axis > 3D Orientation Axis...", {XK_a, XK_o}},
          {"Axis > 3D Axis Limits...", {XK_a, XK_l}},
          {"Field > 3D Details...", {XK_i, XK_3}},
          {"Workspace > 3D Light-Source Color...", {XK_w, XK_3}},
          {"Data > Extract > Slice...", {XK_d, XK_e, XK_s}},
          {"Data > Extract > Iso-Surfaces...", {XK_d, XK_e, XK_i}},
          {"Tools > Animate > IJK-Planes...", {XK_t, XK_a, XK_p}},
          {"Style > IJK-Blanking...",
           {XK_s, XK_i},
           "",
           "$!BLANKING IJK { INCLUDE = YES ZONE = 2 }"},
          {"Tools > Animate > IJK-Blanking...",
           {XK_t, XK_a, XK_b},
           "",
           "$!BLANKING IJK { INCLUDE = YES ZONE = 2 }"},
      },
      {{"The sidebar (F6)", 3340}});
}

} // namespace
