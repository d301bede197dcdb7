// The arrows in a radio group of a dialog whose choice redraws the plot, in a
// real window: on a private X server (Xvfb, no window manager) every key is
// typed through the server as a keyboard types it (XTEST). Down on a checked
// button moves the focus to the next one and checks it, Up moves back; what
// the choice set is read back from a layout saved by Ctrl+W. GoogleTest and
// the drawing surfaces before Xlib, whose macros (None, Status) clash with
// their names.
#include <gtest/gtest.h>

#include "ZynarisWindowTest.h"

#include <X11/keysym.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {
namespace radio_arrows {

using namespace displaytest;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

// A 3D block of 2 x 2 x 2 points.
constexpr const char *Block = R"(TITLE = "block"
VARIABLES = "X" "Y" "Z"
ZONE T="block", I=2, J=2, K=2, F=POINT
0 0 0
1 0 0
0 1 0
1 1 0
0 0 1
1 0 1
0 1 1
1 1 1
)";

class RadioArrowsDisplayTest : public zynaristest::ZynarisWindowTest {
protected:
  std::vector<std::string> Command() override { return {ZYNARIS_EXECUTABLE, "-p", "radio.mcr"}; }
  void PrepareFolder(const fs::path &Folder) override {
    Site = Folder;
    std::ofstream(Folder / "block.dat") << Block;
    std::ofstream(Folder / "radio.mcr")
        << "#!MC 750\n$!READDATASET '\"block.dat\"'\n$!FRAMEMODE = THREED\n";
  }

  // Field > 3D Details... by its letters; whether it showed.
  bool OpenThreeDDetails() {
    Type(XK_i, {XK_Alt_L});
    Type(XK_3);
    const bool Opened = Shown("3D Details") != 0;
    Settle();
    return Opened;
  }

  // Escape closes 3D Details, Ctrl+W saves the layout as Name (typed into
  // the file dialog); the layout's text, empty when none was written.
  std::string CloseAndSaveLayout(const std::string &Name) {
    Type(XK_Escape);
    EXPECT_TRUE(Closed("3D Details")) << "Escape did not close 3D Details";
    Settle();
    Type(XK_w, {XK_Control_L});
    if (!Shown("Save Layout")) {
      ADD_FAILURE() << "Ctrl+W showed no file dialog";
      return "";
    }
    Settle();
    for (char C : Name)
      Type(C == '.' ? XK_period : static_cast<KeySym>(C));
    Type(XK_Return);
    EXPECT_TRUE(Closed("Save Layout"));
    std::ifstream In(Site / Name);
    std::stringstream Text;
    Text << In.rdbuf();
    return Text.str();
  }

  fs::path Site;
};

bool InPerspective(const std::string &Layout) {
  return Layout.find("DRAWINPERSPECTIVE = YES") != std::string::npos;
}

// A round of Tab through 3D Details passes "Eye Distance" (and a field
// edited back to what it showed) without typing a distance: the projection
// stays orthographic, and Tab enters the projection buttons at
// "Orthographic", where Down chooses "Perspective".
TEST_F(RadioArrowsDisplayTest, PassingTheEyeDistanceLeavesTheProjection) {
  ASSERT_TRUE(CanMovePointer(Peer)) << "the X server offers no XTEST";
  ASSERT_TRUE(RestingPicture(Main).has_value()) << "the window did not come to rest";

  ASSERT_TRUE(OpenThreeDDetails()) << "Alt+I, 3 showed no 3D Details";
  // From the light-source ball, the first Tab stop: the lift fractions,
  // Sort Level, Orthographic, Eye Distance (edited and put back), on round
  // the dialog's 14 Tab stops to the projection buttons again.
  for (KeySym Sym : {XK_Tab, XK_Tab, XK_Tab, XK_Tab, XK_Tab, XK_Tab, XK_End, XK_0, XK_BackSpace})
    Type(Sym);
  for (int Step = 0; Step < 13; ++Step)
    Type(XK_Tab);
  Type(XK_Down);
  const std::string Passed = CloseAndSaveLayout("passed.lay");
  ASSERT_FALSE(Passed.empty()) << "no layout was saved";
  EXPECT_TRUE(InPerspective(Passed))
      << "Tab did not enter the projection buttons at Orthographic, or Down did not move on";

  EXPECT_EQ(WindowTitled(Peer, "Error"), 0u);
  EXPECT_EQ(Quit(), std::optional<int>(0)) << Zynaris->Output();
}

// Alt+O puts the focus on the checked "Orthographic"; Down moves to
// "Perspective" and checks it, and the frame is drawn in perspective. Back
// in the dialog, Alt+P puts the focus on "Perspective" and Up goes back to
// "Orthographic".
TEST_F(RadioArrowsDisplayTest, TheProjectionIsChosenByTheArrows) {
  ASSERT_TRUE(CanMovePointer(Peer)) << "the X server offers no XTEST";
  ASSERT_TRUE(RestingPicture(Main).has_value()) << "the window did not come to rest";

  ASSERT_TRUE(OpenThreeDDetails()) << "Alt+I, 3 showed no 3D Details";
  Type(XK_o, {XK_Alt_L});
  Type(XK_Down);
  const std::string Down = CloseAndSaveLayout("down.lay");
  ASSERT_FALSE(Down.empty()) << "no layout was saved";
  EXPECT_TRUE(InPerspective(Down)) << "Down on Orthographic did not choose Perspective";

  ASSERT_TRUE(OpenThreeDDetails()) << "Alt+I, 3 showed no 3D Details again";
  Type(XK_p, {XK_Alt_L});
  Type(XK_Up);
  const std::string Up = CloseAndSaveLayout("up.lay");
  ASSERT_FALSE(Up.empty()) << "no layout was saved";
  EXPECT_FALSE(InPerspective(Up)) << "Up on Perspective did not choose Orthographic";

  EXPECT_EQ(WindowTitled(Peer, "Error"), 0u);
  EXPECT_EQ(Quit(), std::optional<int>(0)) << Zynaris->Output();
}

} // namespace radio_arrows
} // namespace
