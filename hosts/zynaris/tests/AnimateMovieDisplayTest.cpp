// The animation dialogs after a movie in a real window: on a private X
// server (Xvfb) the user ticks "Create Animated Movie File" and presses
// Animate by keys typed through the server (XTEST), takes the offered
// movie file with Enter (Enter again to replace it), and the dialog that comes back after the movie
// is closed by Space on its Close button, and after a second movie by a pointer click on it.
// GoogleTest before Xlib, whose macros (None, Status) clash with its names.
#include <gtest/gtest.h>

#include "ZynarisWindowTest.h"

#include <X11/keysym.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace displaytest;
using namespace std::chrono_literals;

// The flow results with a vector field and a streamtrace with time dashes,
// so that the streamtrace animation has something to move.
class AnimateMovieDisplayTest : public zynaristest::ZynarisWindowTest {
protected:
  void PrepareFolder(const std::filesystem::path &Folder) override {
    std::ofstream(Folder / "TEMP" / "flow-lin.mcr", std::ios::app)
        << "$!GLOBALTWODVECTOR UVAR = 4\n$!GLOBALTWODVECTOR VVAR = 5\n"
           "$!STREAMTRACE ADD STREAMTYPE = TWODLINE STARTPOS { X = 1000 Y = 1000 }\n"
           "$!GLOBALSTREAM STREAMTIMING { DOTIMEDASHES = YES }\n";
  }

  // The titles of the windows up, for a failure's message.
  std::string WindowsUp() {
    for (const char *Box : {"Error", "Warning"})
      if (::Window E = WindowTitled(Peer, Box))
        if (auto P = WindowPicture(Peer, E))
          Keep(*P, std::string("zynaris-animate-") + Box);
    std::string Up;
    for (const TopLevel &T : TopLevels(Peer))
      Up += " \"" + T.Name + "\"";
    return Up;
  }

  // Opens the dialog titled Title by its menu letters (Alt with the
  // first); whether it showed.
  bool Open(const std::string &Title, const std::vector<KeySym> &Letters) {
    bool First = true;
    for (KeySym Letter : Letters) {
      if (First)
        Type(Letter, {XK_Alt_L});
      else
        Type(Letter);
      First = false;
    }
    return Shown(Title) != 0;
  }

  // The dialog titled Title once it shows again after a movie: Space on
  // Animate (it has the focus), then Enter in the file dialog takes the
  // offered name. 0 when a step showed nothing.
  ::Window AfterMovie(const std::string &Title) {
    Type(XK_space);
    if (!Shown("Create Movie File")) {
      ADD_FAILURE() << "Animate with the movie box ticked showed no file dialog";
      return 0;
    }
    Type(XK_Return);
    EXPECT_TRUE(Closed("Create Movie File")) << "Enter did not take the movie file";
    // A movie file that is there already is replaced when the question
    // about it is answered; the warning about the streamtraces' time step
    // is taken. The dialog once it has the keyboard.
    const ::Window Back = WaitFor(
        [&] {
          EnterOnWindowsTitled(Peer, {"Question", "Warning"});
          return WindowTitled(Peer, Title);
        },
        60s);
    if (Back) {
      EXPECT_EQ(WaitFor([&] { return FocusedWindow(Peer) == Back ? Back : ::Window(0); }, 10s),
                Back)
          << "the dialog back after the movie did not get the keyboard";
    }
    return Back;
  }
};

// Contour levels and streamtraces: their menu letters, and where Close is
// (the centre of the button, dialog units 72 .. 128 across and 14 high at
// 22 units above the dialog's bottom; 4 x 8 units are 6 x 13 pixels).
struct Case {
  const char *Title;
  std::vector<KeySym> Letters;
  int Bottom; // the dialog's height in dialog units
};

TEST_F(AnimateMovieDisplayTest, TheDialogBackAfterAMovieIsClosedBySpaceOnCloseAndByAClick) {
  ASSERT_TRUE(CanMovePointer(Peer)) << "the X server offers no XTEST";
  ASSERT_TRUE(PlotShown().has_value()) << "the plot did not show";
  const Case Cases[] = {{"Animate Contour Levels", {XK_t, XK_a, XK_c}, 130},
                        {"Animate Streamtraces", {XK_t, XK_a, XK_s}, 90}};
  for (const Case &C : Cases) {
    SCOPED_TRACE(C.Title);
    ASSERT_TRUE(Open(C.Title, C.Letters)) << "the menu keys opened no dialog";
    // The box ticked by its letter, and Tab on to Animate.
    Type(XK_c, {XK_Alt_L});
    Type(XK_Tab);
    ASSERT_NE(AfterMovie(C.Title), 0u)
        << "the dialog did not come back after the movie; up:" << WindowsUp();
    // Close is two Shift+Tabs back from the first field (Help, then Close).
    Type(XK_Tab, {XK_Shift_L});
    Type(XK_Tab, {XK_Shift_L});
    Type(XK_space);
    EXPECT_TRUE(Closed(C.Title)) << "Space on Close left the dialog up";
    EXPECT_EQ(WindowTitled(Peer, "Error"), 0u) << "a box came up on the way";

    // The box stays ticked: the next movie by Animate alone, then a click
    // on Close.
    ASSERT_TRUE(Open(C.Title, C.Letters)) << "the menu keys opened no dialog";
    // From the first field back past Help and Close to Animate.
    for (int Back = 0; Back < 3; ++Back)
      Type(XK_Tab, {XK_Shift_L});
    const ::Window Back = AfterMovie(C.Title);
    ASSERT_NE(Back, 0u) << "the dialog did not come back after the second movie; up:"
                        << WindowsUp();
    RealClickOn(Back, 100 * 6 / 4, (C.Bottom - 15) * 13 / 8);
    EXPECT_TRUE(Closed(C.Title)) << "a click on Close left the dialog up";
    EXPECT_EQ(WindowTitled(Peer, "Error"), 0u) << "a box came up on the way";
  }
  EXPECT_EQ(Quit(), std::optional<int>(0)) << Zynaris->Output();
}

} // namespace
