// The Workspace and Help menus of the zynaris executable in a real window:
// on a private X server (Xvfb) the user opens the menus with Alt and a
// letter and chooses Fit all frames, Last View, Maximize Workarea and
// About Zynaris by their mnemonics; each does its work without an error
// box. Screenshots of each step go to ${ZYN_BUILD_DIR}/screenshots.
// GoogleTest and the drawing surfaces before Xlib, whose macros (None,
// Status) clash with their names.
#include <gtest/gtest.h>

#include "platform/gdi/Png.h"
#include "platform/gdi/Surface.h"

#include "PlotPicture.h"
#include "platform/tests/display/XvfbServer.h"

#include <X11/Xutil.h>
#include <X11/keysym.h>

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

// The mapped top-level window titled exactly Name; 0 when there is none.
::Window WindowTitled(Display *Peer, const std::string &Name) {
  ::Window Root, Parent, *Children = nullptr, Found = 0;
  unsigned Count = 0;
  if (!XQueryTree(Peer, DefaultRootWindow(Peer), &Root, &Parent, &Children, &Count))
    return 0;
  for (unsigned I = 0; I < Count && !Found; ++I) {
    char *Title = nullptr;
    XWindowAttributes Attributes;
    if (XFetchName(Peer, Children[I], &Title) && Title && Name == Title &&
        XGetWindowAttributes(Peer, Children[I], &Attributes) && Attributes.map_state == IsViewable)
      Found = Children[I];
    if (Title)
      XFree(Title);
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

// The number of pixels in which two pictures of the same size differ.
int Differing(const gdi::Surface &A, const gdi::Surface &B) {
  if (A.Width() != B.Width() || A.Height() != B.Height())
    return A.Width() * A.Height();
  int Count = 0;
  for (int Y = 0; Y < A.Height(); ++Y)
    for (int X = 0; X < A.Width(); ++X)
      Count += A.Pixel(X, Y) != B.Pixel(X, Y);
  return Count;
}

void SaveScreenshot(const gdi::Surface &Picture, const std::string &Name) {
  const char *Build = std::getenv("ZYN_BUILD_DIR");
  if (!Build)
    return;
  fs::create_directories(fs::path(Build) / "screenshots");
  std::string Error;
  EXPECT_TRUE(
      gdi::SavePng(Picture, (fs::path(Build) / "screenshots" / (Name + ".png")).string(), &Error))
      << Error;
}

// The example project's flow results as the site program leaves them for
// "Plot results".
fs::path FlowResults() {
  const fs::path Root = fs::path(std::getenv("TMPDIR")) / "site1";
  fs::copy(fs::path(std::getenv("ZYN_TEST_DATA")) / "flow", Root, fs::copy_options::recursive);
  return Root;
}

// bin/zynaris on the heads with the line-contour macro, in Folder, on the
// X display Display, in a process group of its own that is ended with it
// on every way out.
class ZynarisProcess {
public:
  ZynarisProcess(const std::string &Display, const fs::path &Folder) {
    std::vector<std::string> Keep;
    for (char **E = environ; *E; ++E)
      if (std::strncmp(*E, "DISPLAY=", 8) != 0 && std::strncmp(*E, "PLATFORM_DISPLAY=", 17) != 0 &&
          std::strncmp(*E, "WAYLAND_DISPLAY=", 16) != 0)
        Keep.emplace_back(*E);
    Keep.push_back("DISPLAY=" + Display);
    std::vector<char *> Env;
    for (std::string &E : Keep)
      Env.push_back(E.data());
    Env.push_back(nullptr);
    std::string Program = ZYNARIS_EXECUTABLE, Data = "head.plt", Play = "-p",
                Macro = "TEMP/flow-lin.mcr";
    char *Argv[] = {Program.data(), Data.data(), Play.data(), Macro.data(), nullptr};
    posix_spawn_file_actions_t Actions;
    posix_spawn_file_actions_init(&Actions);
    posix_spawn_file_actions_addchdir_np(&Actions, Folder.c_str());
    posix_spawnattr_t Attributes;
    posix_spawnattr_init(&Attributes);
    posix_spawnattr_setflags(&Attributes, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&Attributes, 0);
    if (posix_spawn(&m_pid, Program.c_str(), &Actions, &Attributes, Argv, Env.data()) != 0)
      m_pid = 0;
    posix_spawnattr_destroy(&Attributes);
    posix_spawn_file_actions_destroy(&Actions);
  }
  ~ZynarisProcess() {
    if (!m_pid)
      return;
    kill(-m_pid, SIGKILL);
    int ExitStatus;
    waitpid(m_pid, &ExitStatus, 0);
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

private:
  pid_t m_pid = 0;
};

// The engine's main window on a private X server, showing the flow plot.
class MenuDisplayTest : public ::testing::Test {
protected:
  void SetUp() override {
    if (!Server.Running())
      GTEST_SKIP() << "no X server for the display test: " << Server.Why();
    Peer = XOpenDisplay(Server.Name().c_str());
    ASSERT_NE(Peer, nullptr);
    Zynaris = std::make_unique<ZynarisProcess>(Server.Name(), FlowResults());
    ASSERT_TRUE(Zynaris->Started());
    // The banner goes after 3 seconds; the start may tell of a missing
    // configuration file first.
    Main = WaitFor(
        [&] {
          CloseBoxes();
          return WindowTitled(Peer, "Zynaris");
        },
        60);
    ASSERT_NE(Main, 0u) << "the main window did not show";
  }
  void TearDown() override {
    Zynaris.reset();
    if (Peer)
      XCloseDisplay(Peer);
  }

  // Enter on each "Warning" or "Error" box up; TRUE when there was one.
  bool CloseBoxes() {
    bool Closed = false;
    for (const char *Box : {"Warning", "Error"})
      if (::Window Shown = WindowTitled(Peer, Box)) {
        SendKey(Peer, Shown, XK_Return);
        Closed = true;
      }
    return Closed;
  }

  // The main window's picture once the drawing has come to rest (the same
  // picture twice, half a second apart) and Wanted holds for it; none when
  // that does not come within 30 seconds.
  std::optional<gdi::Surface>
  RestingPicture(const std::function<bool(const gdi::Surface &)> &Wanted) {
    std::optional<gdi::Surface> Picture, Before;
    const ::Window Found = WaitFor(
        [&] {
          Before = std::move(Picture);
          std::this_thread::sleep_for(std::chrono::milliseconds(500));
          Picture = WindowPicture(Peer, Main);
          const bool Resting = Before && Picture && Differing(*Before, *Picture) == 0;
          return Resting && Wanted(*Picture) ? Main : ::Window(0);
        },
        30);
    return Found ? Picture : std::nullopt;
  }

  // Opens the popup of the menu bar with Alt+Popup and chooses the item
  // with mnemonic Item.
  void Choose(KeySym Popup, KeySym Item) {
    SendKey(Peer, Main, Popup, Mod1Mask);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    SendKey(Peer, Main, Item);
  }

  // TRUE when an error box came up within Seconds (it is closed).
  bool ErrorBoxWithin(int Seconds) {
    return WaitFor([&] { return WindowTitled(Peer, "Error"); }, Seconds) != 0 && CloseBoxes();
  }

  displaytest::XvfbServer Server;
  Display *Peer = nullptr;
  std::unique_ptr<ZynarisProcess> Zynaris;
  ::Window Main = 0;
};

TEST_F(MenuDisplayTest, WorkspaceViewsAndHelpAboutWorkFromTheMenus) {
  std::optional<gdi::Surface> Start =
      RestingPicture([](const gdi::Surface &P) { return ReadPlot(P).Blue > 2000; });
  ASSERT_TRUE(Start.has_value()) << "the plot did not show";
  SaveScreenshot(*Start, "zynaris-menu-1-start");
  const int StartBlue = ReadPlot(*Start).Blue;

  // Fit all frames: the paper view closes in on the frame; the page is
  // drawn again at the new scale, the plot a little larger.
  Choose(XK_w, XK_a);
  EXPECT_FALSE(ErrorBoxWithin(2)) << "Fit all frames reported an error";
  std::optional<gdi::Surface> Fitted = RestingPicture([&](const gdi::Surface &P) {
    return Differing(P, *Start) > 20000 && ReadPlot(P).Blue > StartBlue;
  });
  ASSERT_TRUE(Fitted.has_value()) << "Fit all frames did not enlarge the plot";
  SaveScreenshot(*Fitted, "zynaris-menu-2-fit-all-frames");

  // Last View: the page as it was.
  Choose(XK_w, XK_l);
  EXPECT_FALSE(ErrorBoxWithin(2)) << "Last View reported an error";
  std::optional<gdi::Surface> Back = RestingPicture([&](const gdi::Surface &P) {
    return Differing(P, *Fitted) > 20000 && Differing(P, *Start) < Differing(P, *Fitted) / 4;
  });
  ASSERT_TRUE(Back.has_value()) << "Last View did not return to the first view";
  SaveScreenshot(*Back, "zynaris-menu-3-last-view");

  // Maximize Workarea: the plot alone over the main window until a key.
  Choose(XK_w, XK_m);
  const ::Window Maximized = WaitFor([&] { return WindowTitled(Peer, "Maximized WorkArea"); }, 10);
  ASSERT_NE(Maximized, 0u) << "Maximize Workarea showed no window";
  // Until the engine has drawn into it, the new window shows what lay
  // below: the main window with its menu bar and rulers.
  std::optional<gdi::Surface> Alone;
  const ::Window Drawn = WaitFor(
      [&] {
        Alone = WindowPicture(Peer, Maximized);
        return Alone && Differing(*Alone, *Back) > 20000 && ReadPlot(*Alone).Blue > 2000
                   ? Maximized
                   : ::Window(0);
      },
      20);
  ASSERT_TRUE(Alone.has_value());
  EXPECT_NE(Drawn, 0u) << "the maximized window shows the main window's picture";
  SaveScreenshot(*Alone, "zynaris-menu-4-maximized-workarea");
  EXPECT_GT(ReadPlot(*Alone).Blue, 2000) << "no plot in the maximized window";
  SendKey(Peer, Maximized, XK_space);
  EXPECT_NE(WaitFor([&] { return WindowTitled(Peer, "Maximized WorkArea") ? 0 : Main; }, 10), 0u)
      << "a key did not end the maximized view";

  // Help > About Zynaris: the About dialog, closed with Enter.
  Choose(XK_h, XK_z);
  const ::Window About = WaitFor([&] { return WindowTitled(Peer, "About Zynaris"); }, 10);
  ASSERT_NE(About, 0u) << "About Zynaris showed no dialog";
  // Its texts once it has painted them.
  std::optional<gdi::Surface> Dialog;
  WaitFor(
      [&] {
        Dialog = WindowPicture(Peer, About);
        return Dialog && ReadPlot(*Dialog).White < Dialog->Width() * Dialog->Height() * 9 / 10
                   ? About
                   : ::Window(0);
      },
      10);
  if (Dialog)
    SaveScreenshot(*Dialog, "zynaris-menu-5-about");
  SendKey(Peer, About, XK_Return);
  EXPECT_NE(WaitFor([&] { return WindowTitled(Peer, "About Zynaris") ? 0 : Main; }, 10), 0u)
      << "Enter did not close the About dialog";
  EXPECT_FALSE(ErrorBoxWithin(1));

  // Ctrl+Q and Enter end the engine with status 0.
  std::optional<int> Ended;
  for (int Try = 0; Try < 20 && !Ended; ++Try) {
    if (::Window Asked = WindowTitled(Peer, "Question"))
      SendKey(Peer, Asked, XK_Return);
    else
      SendKey(Peer, Main, XK_q, ControlMask);
    Ended = Zynaris->WaitForExit(1);
  }
  EXPECT_EQ(Ended, std::optional<int>(0));
}

} // namespace
