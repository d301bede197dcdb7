// The pluvex executable on a real X display (a private Xvfb): started on the
// example project it shows its main window with the site map.
// GoogleTest before Xlib, whose macros (None, Status) clash with its names.
#include <gtest/gtest.h>

#include "ChildProcess.h"
#include "platform/tests/display/XvfbServer.h"

#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

namespace {

namespace fs = std::filesystem;

// The example project's grid colour, RGB(150, 0, 0).
constexpr unsigned long GridRed = 150;

// Generous for a loaded machine; a wait ends as soon as its thing is there.
constexpr std::chrono::seconds WaitLimit{120};

// Polls Found every 50 ms for up to WaitLimit; its last answer.
::Window WaitFor(const std::function<::Window()> &Found) {
  const auto End = std::chrono::steady_clock::now() + WaitLimit;
  for (;;) {
    if (::Window W = Found())
      return W;
    if (std::chrono::steady_clock::now() > End)
      return 0;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
}

// Pixels of the grid colour the X server shows in the window.
int GridPixels(Display *Peer, ::Window Shown) {
  XWindowAttributes Attributes;
  if (!XGetWindowAttributes(Peer, Shown, &Attributes))
    return 0;
  XImage *Image = XGetImage(Peer, Shown, 0, 0, static_cast<unsigned>(Attributes.width),
                            static_cast<unsigned>(Attributes.height), AllPlanes, ZPixmap);
  if (!Image)
    return 0;
  int Count = 0;
  for (int Y = 0; Y < Attributes.height; ++Y)
    for (int X = 0; X < Attributes.width; ++X)
      Count += XGetPixel(Image, X, Y) == GridRed << 16;
  XDestroyImage(Image);
  return Count;
}

void SendKey(Display *Peer, ::Window Target, KeySym Sym) {
  for (int Type : {KeyPress, KeyRelease}) {
    XEvent Event{};
    XKeyEvent &K = Event.xkey;
    K.type = Type;
    K.display = Peer;
    K.window = Target;
    K.root = DefaultRootWindow(Peer);
    K.keycode = XKeysymToKeycode(Peer, Sym);
    K.same_screen = True;
    XSendEvent(Peer, Target, True, Type == KeyPress ? KeyPressMask : KeyReleaseMask, &Event);
  }
  XSync(Peer, False);
}

// bin/pluvex on a copy of the example project with DISPLAY set to the
// test's server; ended when the test is over.
testsupport::ChildProcess StartPluvex(const std::string &Display, const std::string &Folder) {
  return testsupport::ChildProcess(
      {PLUVEX_EXECUTABLE, "site1/site1.pvx"},
      {.WorkingDirectory = Folder, .Set = {"DISPLAY=" + Display}, .Unset = {"PLATFORM_DISPLAY"}});
}

TEST(PluvexDisplay, ExampleProjectShowsTheMainWindowWithTheSiteMap) {
  displaytest::XvfbServer Server;
  if (!Server.Running())
    GTEST_SKIP() << "no X server for the display test: " << Server.Why();
  const fs::path Folder = fs::temp_directory_path() / "pluvex-display";
  fs::create_directories(Folder);
  fs::copy(EXAMPLE_PROJECT_DIR, Folder / "site1", fs::copy_options::recursive);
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
      return displaytest::TopLevelWindowNamed(Peer, "Plumora Program");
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
