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

#include "PlotPicture.h"
#include "platform/tests/display/XvfbServer.h"

#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

extern char **environ;

namespace {

namespace fs = std::filesystem;

::Window WaitFor(const std::function<::Window()> &Found, int Seconds) {
  const auto End = std::chrono::steady_clock::now() + std::chrono::seconds(Seconds);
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
// DISPLAY set to Display (none when empty) and no PLATFORM_DISPLAY; its
// standard error goes to a pipe.
class ZynarisProcess {
public:
  ZynarisProcess(const std::string &Display, const fs::path &Folder) {
    std::vector<std::string> Keep;
    for (char **E = environ; *E; ++E)
      if (std::strncmp(*E, "DISPLAY=", 8) != 0 && std::strncmp(*E, "PLATFORM_DISPLAY=", 17) != 0 &&
          std::strncmp(*E, "WAYLAND_DISPLAY=", 16) != 0)
        Keep.emplace_back(*E);
    if (!Display.empty())
      Keep.push_back("DISPLAY=" + Display);
    std::vector<char *> Env;
    for (std::string &E : Keep)
      Env.push_back(E.data());
    Env.push_back(nullptr);
    std::string Program = ZYNARIS_EXECUTABLE, Data = "head.plt", Play = "-p",
                Macro = "TEMP/flow-lin.mcr";
    char *Argv[] = {Program.data(), Data.data(), Play.data(), Macro.data(), nullptr};
    int Pipe[2];
    if (pipe(Pipe) != 0)
      return;
    posix_spawn_file_actions_t Actions;
    posix_spawn_file_actions_init(&Actions);
    posix_spawn_file_actions_addchdir_np(&Actions, Folder.c_str());
    posix_spawn_file_actions_adddup2(&Actions, Pipe[1], 2);
    posix_spawn_file_actions_addclose(&Actions, Pipe[0]);
    if (posix_spawn(&m_pid, Program.c_str(), &Actions, nullptr, Argv, Env.data()) != 0)
      m_pid = 0;
    posix_spawn_file_actions_destroy(&Actions);
    close(Pipe[1]);
    m_stderr = Pipe[0];
  }
  ~ZynarisProcess() {
    if (m_pid) {
      kill(m_pid, SIGTERM);
      int ExitStatus;
      waitpid(m_pid, &ExitStatus, 0);
    }
    if (m_stderr >= 0)
      close(m_stderr);
  }
  ZynarisProcess(const ZynarisProcess &) = delete;
  ZynarisProcess &operator=(const ZynarisProcess &) = delete;

  bool Started() const { return m_pid != 0; }
  // The exit status once the process ended within Seconds; none otherwise.
  std::optional<int> WaitForExit(int Seconds) {
    const auto End = std::chrono::steady_clock::now() + std::chrono::seconds(Seconds);
    while (m_pid && std::chrono::steady_clock::now() < End) {
      int ExitStatus;
      if (waitpid(m_pid, &ExitStatus, WNOHANG) == m_pid) {
        m_pid = 0;
        return WIFEXITED(ExitStatus) ? std::optional<int>(WEXITSTATUS(ExitStatus)) : std::nullopt;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return std::nullopt;
  }
  // What the process wrote on standard error (after it ended).
  std::string Said() {
    std::string Out;
    char Buffer[256];
    for (ssize_t Got; (Got = read(m_stderr, Buffer, sizeof Buffer)) > 0;)
      Out.append(Buffer, static_cast<size_t>(Got));
    return Out;
  }

private:
  pid_t m_pid = 0;
  int m_stderr = -1;
};

TEST(ZynarisDisplay, MainWindowShowsAndCtrlQEndsWithStatusZero) {
  displaytest::XvfbServer Server;
  if (!Server.Running())
    GTEST_SKIP() << "no X server for the display test: " << Server.Why();
  const fs::path Folder = FlowResults();
  Display *Peer = XOpenDisplay(Server.Name().c_str());
  ASSERT_NE(Peer, nullptr);
  {
    ZynarisProcess Zynaris(Server.Name(), Folder);
    ASSERT_TRUE(Zynaris.Started());
    // The opening banner first, for at least 3 seconds.
    ASSERT_NE(WaitFor([&] { return WindowNamedExactly(Peer, "Zynaris Opening Banner"); }, 30), 0u)
        << "the opening banner did not show";
    const auto BannerSeen = std::chrono::steady_clock::now();
    WaitFor([&] { return WindowNamedExactly(Peer, "Zynaris Opening Banner") ? 0 : 1; }, 30);
    EXPECT_GE(std::chrono::steady_clock::now() - BannerSeen, std::chrono::milliseconds(2500));
    // The start may tell of a missing configuration file and of the
    // macro's errors first: Enter closes each box.
    const ::Window Main = WaitFor(
        [&] {
          CloseBoxes(Peer);
          return WindowNamedExactly(Peer, "Zynaris");
        },
        30);
    ASSERT_NE(Main, 0u) << "the main window did not show";
    // The window shows before the command line's files load: boxes of the
    // macro may still come. The plot is there once they are answered.
    std::optional<gdi::Surface> Picture;
    std::optional<plottest::PlotPicture> Plot;
    WaitFor(
        [&] {
          if (CloseBoxes(Peer))
            return ::Window(0);
          Picture = WindowPicture(Peer, Main);
          Plot = Picture ? std::optional(ReadPlot(*Picture)) : std::nullopt;
          return Plot && Plot->Blue > 2000 ? Main : ::Window(0);
        },
        30);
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
    const ::Window Question = WaitFor(
        [&] {
          if (::Window Asked = WindowNamedExactly(Peer, "Question"))
            return Asked;
          if (!CloseBoxes(Peer))
            SendKey(Peer, Main, XK_q, ControlMask);
          return ::Window(0);
        },
        30);
    ASSERT_NE(Question, 0u) << "Ctrl+Q did not ask to quit";
    std::optional<int> Ended;
    for (int Try = 0; Try < 20 && !Ended; ++Try) {
      if (::Window Asked = WindowNamedExactly(Peer, "Question"))
        SendKey(Peer, Asked, XK_Return);
      Ended = Zynaris.WaitForExit(1);
    }
    EXPECT_EQ(Ended, std::optional<int>(0)) << Zynaris.Said();
  }
  XCloseDisplay(Peer);
}

TEST(ZynarisDisplay, InteractiveStartWithoutADisplayEndsWithTheMessage) {
  const fs::path Folder = fs::path(std::getenv("TMPDIR"));
  ZynarisProcess Zynaris("", Folder);
  ASSERT_TRUE(Zynaris.Started());
  const std::optional<int> Ended = Zynaris.WaitForExit(30);
  ASSERT_TRUE(Ended.has_value());
  EXPECT_NE(*Ended, 0);
  EXPECT_EQ(Zynaris.Said(), "zynaris: no display is available: DISPLAY is not set; set "
                            "PLATFORM_DISPLAY=headless to run without a display\n");
}

} // namespace
