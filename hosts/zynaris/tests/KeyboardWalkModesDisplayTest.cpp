// The keyboard walk (KeyboardWalk.h) of the dialogs that need an XY plot or
// a 3D plot, each on the example's data shown in that mode; with each, the
// sidebar as a pane of the main window (F6).
#include "KeyboardWalkRows.h"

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
  WalkAll(keywalk::XYRows(), {{"The sidebar (F6)", 3340}});
}

TEST_F(KeyboardWalkModesDisplayTest, The3DDialogsAreWorkedByKeys) {
  Setup("$!READDATASET '\"block.dat\"'");
  Setup("$!FRAMEMODE = THREED");
  WalkAll(keywalk::ThreeDRows(), {{"The sidebar (F6)", 3340}});
}

} // namespace
