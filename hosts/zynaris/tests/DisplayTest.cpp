// The zynaris executable started interactively as a separate process: on a
// private X server (Xvfb) it shows its opening banner for 3 seconds, then
// its main window with the contour plot in its work area, and ends with
// status 0 when the user quits with Ctrl+Q and confirms; with neither a display nor
// the headless setting it ends at once with the message and a failure.
// GoogleTest and the drawing surfaces before Xlib, whose macros (None,
// Status) clash with their names.
#include <gtest/gtest.h>

#include "platform/gdi/Png.h"
#include "platform/gdi/Surface.h"

#include "ChildProcess.h"
#include "PlotPicture.h"
#include "platform/tests/display/XvfbServer.h"

#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

// How long the test waits for the program to do one thing: generous, since
// a loaded machine may take long, and waits end as soon as the thing is done.
constexpr std::chrono::seconds WaitLimit{120};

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

// The mapped top-level window named exactly Name (the banner's title also
// holds "Zynaris"); 0 when there is none.
::Window WindowNamedExactly(Display *Peer, const std::string &Name) {
  ::Window W = displaytest::TopLevelWindowNamed(Peer, Name);
  char *Title = nullptr;
  const bool Exact = W && XFetchName(Peer, W, &Title) && Title && Name == Title;
  if (Title)
    XFree(Title);
  if (Exact || !W)
    return Exact ? W : 0;
  // Another window matched first: look through all of them.
  ::Window Root, Parent, *Children = nullptr, Found = 0;
  unsigned Count = 0;
  if (!XQueryTree(Peer, DefaultRootWindow(Peer), &Root, &Parent, &Children, &Count))
    return 0;
  for (unsigned I = 0; I < Count && !Found; ++I) {
    XWindowAttributes Attributes;
    if (XFetchName(Peer, Children[I], &Title) && Title && Name == Title &&
        XGetWindowAttributes(Peer, Children[I], &Attributes) && Attributes.map_state == IsViewable)
      Found = Children[I];
    if (Title)
      XFree(Title);
    Title = nullptr;
  }
  if (Children)
    XFree(Children);
  return Found;
}

void SendKey(Display *Peer, ::Window Target, KeySym Sym, unsigned State = 0) {
  for (int Type : {KeyPress, KeyRelease}) {
    XEvent Event{};
    XKeyEvent &K = Event.xkey;
    K.type = Type;
    K.display = Peer;
    K.window = Target;
    K.root = DefaultRootWindow(Peer);
    K.keycode = XKeysymToKeycode(Peer, Sym);
    K.state = State;
    K.same_screen = True;
    XSendEvent(Peer, Target, True, Type == KeyPress ? KeyPressMask : KeyReleaseMask, &Event);
  }
  XSync(Peer, False);
}

// Enter on each "Warning" or "Error" box up; TRUE when there was one.
bool CloseBoxes(Display *Peer) {
  bool Closed = false;
  for (const char *Box : {"Warning", "Error"})
    if (::Window Shown = WindowNamedExactly(Peer, Box)) {
      SendKey(Peer, Shown, XK_Return);
      Closed = true;
    }
  return Closed;
}

// The pixels of Window as the X server shows them; none when they cannot
// be read.
std::optional<gdi::Surface> WindowPicture(Display *Peer, ::Window Window) {
  XWindowAttributes Attributes;
  if (!XGetWindowAttributes(Peer, Window, &Attributes) || Attributes.map_state != IsViewable ||
      !gdi::Surface::SizeAllowed(Attributes.width, Attributes.height))
    return std::nullopt;
  XImage *Image = XGetImage(Peer, Window, 0, 0, static_cast<unsigned>(Attributes.width),
                            static_cast<unsigned>(Attributes.height), AllPlanes, ZPixmap);
  if (!Image)
    return std::nullopt;
  auto Channel = [](unsigned long Pixel, unsigned long Mask) {
    if (!Mask)
      return 0;
    int Shift = 0;
    while (!((Mask >> Shift) & 1))
      ++Shift;
    return static_cast<int>(((Pixel & Mask) >> Shift) * 255 / (Mask >> Shift));
  };
  gdi::Surface Picture(Attributes.width, Attributes.height);
  for (int Y = 0; Y < Attributes.height; ++Y)
    for (int X = 0; X < Attributes.width; ++X) {
      const unsigned long P = XGetPixel(Image, X, Y);
      Picture.SetPixel(X, Y,
                       gdi::RGB(Channel(P, Image->red_mask), Channel(P, Image->green_mask),
                                Channel(P, Image->blue_mask)));
    }
  XDestroyImage(Image);
  return Picture;
}

plottest::PlotPicture ReadPlot(const gdi::Surface &Picture) {
  return plottest::ReadPlotPicture(Picture.Width(), Picture.Height(), [&](int X, int Y) {
    const gdi::COLORREF C = Picture.Pixel(X, Y);
    return (uint32_t(gdi::GetRValue(C)) << 16) | (uint32_t(gdi::GetGValue(C)) << 8) |
           gdi::GetBValue(C);
  });
}

// The example project's flow results as the site program leaves them for
// "Plot results" (tests/data/flow: head.plt, the boundary geometry and the
// line-contour macro).
fs::path FlowResults() {
  const fs::path Root = fs::path(std::getenv("TMPDIR")) / "site1";
  fs::copy(fs::path(std::getenv("ZYN_TEST_DATA")) / "flow", Root, fs::copy_options::recursive);
  return Root;
}

// bin/zynaris on the heads with the line-contour macro, in Folder, with
// DISPLAY set to Display (none when empty) and no PLATFORM_DISPLAY; what it
// says is kept for the test to read.
testsupport::ChildProcess StartZynaris(const std::string &Display, const fs::path &Folder) {
  testsupport::ChildOptions Options{.WorkingDirectory = Folder.string(),
                                    .Unset = {"DISPLAY", "PLATFORM_DISPLAY", "WAYLAND_DISPLAY"},
                                    .KeepOutput = true};
  if (!Display.empty())
    Options.Set.push_back("DISPLAY=" + Display);
  return testsupport::ChildProcess({ZYNARIS_EXECUTABLE, "head.plt", "-p", "TEMP/flow-lin.mcr"},
                                   Options);
}

TEST(ZynarisDisplay, MainWindowShowsAndCtrlQEndsWithStatusZero) {
  displaytest::XvfbServer Server;
  if (!Server.Running())
    GTEST_SKIP() << "no X server for the display test: " << Server.Why();
  const fs::path Folder = FlowResults();
  Display *Peer = XOpenDisplay(Server.Name().c_str());
  ASSERT_NE(Peer, nullptr);
  {
    testsupport::ChildProcess Zynaris = StartZynaris(Server.Name(), Folder);
    ASSERT_TRUE(Zynaris.Started());
    // The opening banner first, for at least 3 seconds.
    ASSERT_NE(WaitFor([&] { return WindowNamedExactly(Peer, "Zynaris Opening Banner"); }), 0u)
        << "the opening banner did not show";
    const auto BannerSeen = std::chrono::steady_clock::now();
    WaitFor([&] { return WindowNamedExactly(Peer, "Zynaris Opening Banner") ? 0 : 1; });
    EXPECT_GE(std::chrono::steady_clock::now() - BannerSeen, std::chrono::milliseconds(2500));
    // The start may tell of a missing configuration file and of the
    // macro's errors first: Enter closes each box.
    const ::Window Main = WaitFor([&] {
      CloseBoxes(Peer);
      return WindowNamedExactly(Peer, "Zynaris");
    });
    ASSERT_NE(Main, 0u) << "the main window did not show";
    // The window shows before the command line's files load: boxes of the
    // macro may still come. The plot is there once they are answered.
    std::optional<gdi::Surface> Picture;
    std::optional<plottest::PlotPicture> Plot;
    WaitFor([&] {
      if (CloseBoxes(Peer))
        return ::Window(0);
      Picture = WindowPicture(Peer, Main);
      Plot = Picture ? std::optional(ReadPlot(*Picture)) : std::nullopt;
      return Plot && Plot->Blue > 2000 ? Main : ::Window(0);
    });
    ASSERT_TRUE(Plot.has_value()) << "the main window's pixels could not be read";
    if (const char *Build = std::getenv("ZYN_BUILD_DIR")) {
      fs::create_directories(fs::path(Build) / "screenshots");
      std::string Error;
      EXPECT_TRUE(gdi::SavePng(
          *Picture,
          (fs::path(Build) / "screenshots" / "zynaris-xvfb-head-plt-flow-lin.png").string(),
          &Error))
          << Error;
    }
    EXPECT_GT(Plot->Blue, 2000) << "no contour lines in the window";
    EXPECT_GT(Plot->White, Plot->Blue) << "no paper in the window";
    EXPECT_GT(Plot->BlackAmongBlue, 600) << "no border or axes around the contours";
    // Ctrl+Q asks "quit?"; Enter answers OK. A key sent before a window
    // takes input is lost: send again while nothing has changed.
    const ::Window Question = WaitFor([&] {
      if (::Window Asked = WindowNamedExactly(Peer, "Question"))
        return Asked;
      if (!CloseBoxes(Peer))
        SendKey(Peer, Main, XK_q, ControlMask);
      return ::Window(0);
    });
    ASSERT_NE(Question, 0u) << "Ctrl+Q did not ask to quit";
    std::optional<int> Ended;
    for (int Try = 0; Try < 20 && !Ended; ++Try) {
      if (::Window Asked = WindowNamedExactly(Peer, "Question"))
        SendKey(Peer, Asked, XK_Return);
      Ended = Zynaris.WaitForExit(std::chrono::seconds(1));
    }
    EXPECT_EQ(Ended, std::optional<int>(0)) << Zynaris.Output();
  }
  XCloseDisplay(Peer);
}

TEST(ZynarisDisplay, InteractiveStartWithoutADisplayEndsWithTheMessage) {
  const fs::path Folder = fs::path(std::getenv("TMPDIR"));
  testsupport::ChildProcess Zynaris = StartZynaris("", Folder);
  ASSERT_TRUE(Zynaris.Started());
  const std::optional<int> Ended = Zynaris.WaitForExit(WaitLimit);
  ASSERT_TRUE(Ended.has_value());
  EXPECT_NE(*Ended, 0);
  EXPECT_EQ(Zynaris.Output(), "zynaris: no display is available: DISPLAY is not set; set "
                              "PLATFORM_DISPLAY=headless to run without a display\n");
}

} // namespace
