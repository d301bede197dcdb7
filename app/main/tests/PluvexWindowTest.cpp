// pluvex in a real window on a private X server, driven with X events as a
// user drives it: Enter closes the welcome dialog, the map shows with its
// annotations, and closing the main window asks the exit question in a box
// that carries no "Error" caption; Enter answers Yes and the program ends
// with status 0. Screenshots of each step go to the build folder.
// GoogleTest before Xlib, whose macros (None, Status) clash with its names.
#include <gtest/gtest.h>

#include "platform/gdi/Png.h"
#include "platform/gdi/Surface.h"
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
#include <string>
#include <thread>
#include <vector>

extern char **environ;

namespace {

namespace fs = std::filesystem;

// Polls Found every 50 ms for up to Seconds; its last answer.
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

struct TopLevel {
  ::Window Id = 0;
  std::string Name;
};

// The viewable top-level windows with their names.
std::vector<TopLevel> TopLevels(Display *Peer) {
  std::vector<TopLevel> Found;
  ::Window Root, Parent, *Children = nullptr;
  unsigned Count = 0;
  if (!XQueryTree(Peer, DefaultRootWindow(Peer), &Root, &Parent, &Children, &Count))
    return Found;
  for (unsigned I = 0; I < Count; ++I) {
    XWindowAttributes Attributes;
    if (!XGetWindowAttributes(Peer, Children[I], &Attributes) ||
        Attributes.map_state != IsViewable || Attributes.override_redirect)
      continue;
    char *Title = nullptr;
    TopLevel Window{Children[I], ""};
    if (XFetchName(Peer, Children[I], &Title) && Title)
      Window.Name = Title;
    if (Title)
      XFree(Title);
    Found.push_back(Window);
  }
  if (Children)
    XFree(Children);
  return Found;
}

// The window's pixels as the server shows them, written as PNG into the
// build folder's screenshots; the count of pixels of Colour (0x00RRGGBB).
int Screenshot(Display *Peer, ::Window Shown, const std::string &Name, unsigned long Colour) {
  XWindowAttributes Attributes;
  if (!XGetWindowAttributes(Peer, Shown, &Attributes))
    return 0;
  XImage *Image = XGetImage(Peer, Shown, 0, 0, static_cast<unsigned>(Attributes.width),
                            static_cast<unsigned>(Attributes.height), AllPlanes, ZPixmap);
  if (!Image)
    return 0;
  gdi::Surface Pixels(Attributes.width, Attributes.height);
  int Count = 0;
  for (int Y = 0; Y < Attributes.height; ++Y)
    for (int X = 0; X < Attributes.width; ++X) {
      const unsigned long P = XGetPixel(Image, X, Y);
      Count += P == Colour;
      Pixels.SetPixel(X, Y, gdi::RGB((P >> 16) & 0xFF, (P >> 8) & 0xFF, P & 0xFF));
    }
  XDestroyImage(Image);
  if (const char *Build = std::getenv("ZYN_BUILD_DIR")) {
    fs::create_directories(fs::path(Build) / "screenshots");
    std::string Error;
    gdi::SavePng(Pixels, (fs::path(Build) / "screenshots" / (Name + ".png")).string(), &Error);
  }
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

// The window manager's close request, as the title bar's close button sends.
void SendClose(Display *Peer, ::Window Target) {
  XEvent Event{};
  Event.xclient.type = ClientMessage;
  Event.xclient.window = Target;
  Event.xclient.message_type = XInternAtom(Peer, "WM_PROTOCOLS", False);
  Event.xclient.format = 32;
  Event.xclient.data.l[0] = static_cast<long>(XInternAtom(Peer, "WM_DELETE_WINDOW", False));
  Event.xclient.data.l[1] = CurrentTime;
  XSendEvent(Peer, Target, False, NoEventMask, &Event);
  XSync(Peer, False);
}

// bin/pluvex on the example project in its own process group, with DISPLAY
// set to the test's server; the group is ended on every way out.
class PluvexProcess {
public:
  PluvexProcess(const std::string &Display, const std::string &Folder) {
    std::vector<std::string> Keep;
    for (char **E = environ; *E; ++E)
      if (std::strncmp(*E, "DISPLAY=", 8) != 0 && std::strncmp(*E, "PLATFORM_DISPLAY=", 17) != 0)
        Keep.emplace_back(*E);
    Keep.push_back("DISPLAY=" + Display);
    std::vector<char *> Env;
    for (std::string &E : Keep)
      Env.push_back(E.data());
    Env.push_back(nullptr);
    std::string Program = PLUVEX_EXECUTABLE, Project = "site1/site1.pvx";
    char *Argv[] = {Program.data(), Project.data(), nullptr};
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
  ~PluvexProcess() {
    if (!m_pid || m_exited)
      return;
    kill(-m_pid, SIGTERM);
    int ExitStatus;
    waitpid(m_pid, &ExitStatus, 0);
  }
  PluvexProcess(const PluvexProcess &) = delete;
  PluvexProcess &operator=(const PluvexProcess &) = delete;

  bool Started() const { return m_pid != 0; }
  // The exit status once the program ended within Seconds, else -1.
  int WaitExit(int Seconds) {
    const auto End = std::chrono::steady_clock::now() + std::chrono::seconds(Seconds);
    while (std::chrono::steady_clock::now() < End) {
      int ExitStatus;
      if (waitpid(m_pid, &ExitStatus, WNOHANG) == m_pid) {
        m_exited = true;
        return WIFEXITED(ExitStatus) ? WEXITSTATUS(ExitStatus) : 128;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return -1;
  }

private:
  pid_t m_pid = 0;
  bool m_exited = false;
};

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
    PluvexProcess Pluvex(Server.Name(), Folder.string());
    ASSERT_TRUE(Pluvex.Started());
    ::Window Welcome = WaitFor(
        [&] { return displaytest::TopLevelWindowNamed(Peer, "Welcome to the Plumora"); }, 30);
    ASSERT_NE(Welcome, 0u) << "the welcome dialog did not show";
    // Painted once its texts are there in black.
    WaitFor(
        [&] { return Screenshot(Peer, Welcome, "pluvex-window-welcome", 0) > 50 ? Welcome : 0; },
        10);
    // Enter answers the greeting; a key sent before it takes input is lost,
    // so it is sent again while the greeting is up.
    ::Window Main = WaitFor(
        [&] {
          if (::Window Still = displaytest::TopLevelWindowNamed(Peer, "Welcome to the Plumora"))
            SendKey(Peer, Still, XK_Return);
          return displaytest::TopLevelWindowNamed(Peer, "Plumora Program");
        },
        30);
    ASSERT_NE(Main, 0u) << "Enter did not close the welcome dialog";

    // The map with its annotations, in the grid colour RGB(150, 0, 0).
    const ::Window Drawn = WaitFor(
        [&] {
          return Screenshot(Peer, Main, "pluvex-window-map", 150ul << 16) > 1000 ? Main
                                                                                 : ::Window(0);
        },
        30);
    EXPECT_NE(Drawn, 0u) << "the site map is not on the screen";

    // Closing asks whether to exit, in a box of its own; no box of the
    // program is captioned "Error".
    SendClose(Peer, Main);
    TopLevel Box;
    WaitFor(
        [&] {
          for (const TopLevel &W : TopLevels(Peer))
            if (W.Id != Main)
              Box = W;
          return Box.Id;
        },
        30);
    ASSERT_NE(Box.Id, 0u) << "no question when closing";
    EXPECT_EQ(Box.Name, "") << "the exit question's caption";
    WaitFor(
        [&] {
          return Screenshot(Peer, Box.Id, "pluvex-window-exit-question", 0) > 50 ? Box.Id : 0;
        },
        10);
    // Enter answers Yes, the default button: the program ends.
    int Exit = -1;
    for (int Try = 0; Try < 20 && Exit < 0; ++Try) {
      SendKey(Peer, Box.Id, XK_Return);
      Exit = Pluvex.WaitExit(1);
    }
    EXPECT_EQ(Exit, 0);
  }
  XCloseDisplay(Peer);
}

} // namespace
