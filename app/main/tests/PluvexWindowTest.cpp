// pluvex in a real window on a private X server, driven with X events as a
// user drives it: Enter closes the welcome dialog, the map shows with its
// annotations, and closing the main window asks the exit question in a box
// that carries no "Error" caption; Enter answers Yes and the program ends
// with status 0. Screenshots of each step go to the build folder.
// GoogleTest before Xlib, whose macros (None, Status) clash with its names.
#include <gtest/gtest.h>

#include "PluvexUnderTest.h"
#include "platform/tests/display/XPeer.h"

#include <X11/keysym.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

namespace {

namespace fs = std::filesystem;
using namespace displaytest;
using namespace std::chrono_literals;

// The window's pixels as the server shows them, written as PNG into the
// build folder's screenshots; the count of pixels of Colour.
int Screenshot(Display *Peer, ::Window Shown, const std::string &Name, gdi::COLORREF Colour) {
  const std::optional<gdi::Surface> Picture = WindowPicture(Peer, Shown);
  if (!Picture)
    return 0;
  std::string Error;
  EXPECT_TRUE(SaveScreenshot(*Picture, Name, &Error)) << Error;
  return PixelsOf(*Picture, Colour);
}

TEST(PluvexWindow, WelcomeEnterMapAndTheExitQuestion) {
  displaytest::XvfbServer Server;
  if (!Server.Running())
    GTEST_SKIP() << "no X server for the display test: " << Server.Why();
  const fs::path Folder = fs::temp_directory_path() / "pluvex-window";
  fs::remove_all(Folder);
  fs::create_directories(Folder);
  fs::copy(EXAMPLE_PROJECT_DIR, Folder / "site1", fs::copy_options::recursive);
  Display *Peer = XOpenDisplay(Server.Name().c_str());
  ASSERT_NE(Peer, nullptr);
  {
    testsupport::ChildProcess Pluvex = StartPluvex(Server.Name(), Folder.string());
    ASSERT_TRUE(Pluvex.Started());
    ::Window Welcome =
        WaitFor([&] { return TopLevelWindowNamed(Peer, "Welcome to the Plumora"); }, 30s);
    ASSERT_NE(Welcome, 0u) << "the welcome dialog did not show";
    // Painted once its texts are there in black.
    WaitFor(
        [&] { return Screenshot(Peer, Welcome, "pluvex-window-welcome", 0) > 50 ? Welcome : 0; },
        10s);
    // Enter answers the greeting; a key sent before it takes input is lost,
    // so it is sent again while the greeting is up.
    ::Window Main = WaitFor(
        [&] {
          if (::Window Still = TopLevelWindowNamed(Peer, "Welcome to the Plumora"))
            SendKey(Peer, Still, XK_Return);
          return TopLevelWindowNamed(Peer, "Plumora Program");
        },
        30s);
    ASSERT_NE(Main, 0u) << "Enter did not close the welcome dialog";

    // The map with its annotations, in the grid colour RGB(150, 0, 0).
    const ::Window Drawn = WaitFor(
        [&] {
          return Screenshot(Peer, Main, "pluvex-window-map", gdi::RGB(150, 0, 0)) > 1000
                     ? Main
                     : ::Window(0);
        },
        30s);
    EXPECT_NE(Drawn, 0u) << "the site map is not on the screen";

    // Closing asks whether to exit, in a box of its own; no box of the
    // program is captioned "Error".
    SendClose(Peer, Main);
    TopLevel Box;
    WaitFor(
        [&] {
          for (const TopLevel &W : TopLevels(Peer))
            if (W.Id != Main && !W.OverrideRedirect)
              Box = W;
          return Box.Id;
        },
        30s);
    ASSERT_NE(Box.Id, 0u) << "no question when closing";
    EXPECT_EQ(Box.Name, "") << "the exit question's caption";
    WaitFor(
        [&] {
          return Screenshot(Peer, Box.Id, "pluvex-window-exit-question", 0) > 50 ? Box.Id : 0;
        },
        10s);
    // Enter answers Yes, the default button: the program ends.
    std::optional<int> Exit;
    for (int Try = 0; Try < 20 && !Exit; ++Try) {
      SendKey(Peer, Box.Id, XK_Return);
      Exit = Pluvex.WaitForExit(1s);
    }
    EXPECT_EQ(Exit, std::optional<int>(0));
  }
  XCloseDisplay(Peer);
}

} // namespace
