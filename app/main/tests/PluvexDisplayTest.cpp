// The pluvex executable on a real X display (a private Xvfb): started on the
// example project it shows its main window with the site map.
// GoogleTest before Xlib, whose macros (None, Status) clash with its names.
#include <gtest/gtest.h>

#include "PluvexUnderTest.h"
#include "platform/tests/display/XPeer.h"

#include <X11/keysym.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>

namespace {

namespace fs = std::filesystem;
using displaytest::SendKey;

// Generous for a loaded machine; a wait ends as soon as its thing is there.
constexpr std::chrono::seconds WaitLimit{120};

::Window WaitFor(const std::function<::Window()> &Found) {
  return displaytest::WaitFor(Found, WaitLimit);
}

// Pixels of the grid colour the X server shows in the window.
int GridPixels(Display *Peer, ::Window Shown) {
  const std::optional<gdi::Surface> Picture = displaytest::WindowPicture(Peer, Shown);
  return Picture ? displaytest::PixelsOf(*Picture, gdi::RGB(150, 0, 0)) : 0;
}

TEST(PluvexDisplay, ExampleProjectShowsTheMainWindowWithTheSiteMap) {
  displaytest::XvfbServer Server;
  if (!Server.Running())
    GTEST_SKIP() << "no X server for the display test: " << Server.Why();
  const fs::path Folder = CopyExampleProject("pluvex-display");
  Display *Peer = XOpenDisplay(Server.Name().c_str());
  ASSERT_NE(Peer, nullptr);

  {
    testsupport::ChildProcess Pluvex = StartPluvex(Server.Name(), Folder.string());
    ASSERT_TRUE(Pluvex.Started());
    // Start-up greets first; Escape closes the greeting.
    ::Window Welcome =
        WaitFor([&] { return displaytest::TopLevelWindowNamed(Peer, "Welcome to the Plumora"); });
    ASSERT_NE(Welcome, 0u) << "the welcome dialog did not show";
    SendKey(Peer, Welcome, XK_Escape);

    // A key sent before the greeting takes input is lost: send it again
    // while the greeting is still up.
    ::Window Main = WaitFor([&] {
      if (::Window Still = displaytest::TopLevelWindowNamed(Peer, "Welcome to the Plumora"))
        SendKey(Peer, Still, XK_Escape);
      return displaytest::TopLevelWindowNamed(Peer, "Plumora - site1.pvx");
    });
    ASSERT_NE(Main, 0u) << "the main window did not show";
    // The map is drawn once the view paints: its grid lines in the grid
    // colour.
    const ::Window Drawn =
        WaitFor([&] { return GridPixels(Peer, Main) > 1000 ? Main : ::Window(0); });
    EXPECT_NE(Drawn, 0u) << "the site map's grid is not on the screen (" << GridPixels(Peer, Main)
                         << " grid pixels)";
    EXPECT_TRUE(Pluvex.Running());
  }
  XCloseDisplay(Peer);
}

} // namespace
