// The pluvex executable on a real X display (a private Xvfb): started on the
// example project it shows its main window with the site map.
// GoogleTest before Xlib, whose macros (None, Status) clash with its names.
#include <gtest/gtest.h>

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
#include <string>
#include <thread>
#include <vector>

extern char **environ;

namespace {

namespace fs = std::filesystem;

// The example project's grid colour, RGB(150, 0, 0).
constexpr unsigned long GridRed = 150;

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

// Runs bin/pluvex on a copy of the example project with DISPLAY set to the
// test's server; ends it when the test is over.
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
    if (posix_spawn(&m_pid, Program.c_str(), &Actions, nullptr, Argv, Env.data()) != 0)
      m_pid = 0;
    posix_spawn_file_actions_destroy(&Actions);
  }
  ~PluvexProcess() {
    if (!m_pid)
      return;
    kill(m_pid, SIGTERM);
    int ExitStatus;
    waitpid(m_pid, &ExitStatus, 0);
  }
  PluvexProcess(const PluvexProcess &) = delete;
  PluvexProcess &operator=(const PluvexProcess &) = delete;

  bool Started() const { return m_pid != 0; }
  // TRUE while the program runs.
  bool Running() {
    int ExitStatus;
    return m_pid && waitpid(m_pid, &ExitStatus, WNOHANG) == 0;
  }

private:
  pid_t m_pid = 0;
};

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
    PluvexProcess Pluvex(Server.Name(), Folder.string());
    ASSERT_TRUE(Pluvex.Started());
    // Start-up greets first; Escape closes the greeting.
    ::Window Welcome = WaitFor(
        [&] { return displaytest::TopLevelWindowNamed(Peer, "Welcome to the Plumora"); }, 30);
    ASSERT_NE(Welcome, 0u) << "the welcome dialog did not show";
    SendKey(Peer, Welcome, XK_Escape);

    // A key sent before the greeting takes input is lost: send it again
    // while the greeting is still up.
    ::Window Main = WaitFor(
        [&] {
          if (::Window Still = displaytest::TopLevelWindowNamed(Peer, "Welcome to the Plumora"))
            SendKey(Peer, Still, XK_Escape);
          return displaytest::TopLevelWindowNamed(Peer, "Plumora Program");
        },
        30);
    ASSERT_NE(Main, 0u) << "the main window did not show";
    // The map is drawn once the view paints: its grid lines in the grid
    // colour.
    const ::Window Drawn =
        WaitFor([&] { return GridPixels(Peer, Main) > 1000 ? Main : ::Window(0); }, 30);
    EXPECT_NE(Drawn, 0u) << "the site map's grid is not on the screen (" << GridPixels(Peer, Main)
                         << " grid pixels)";
    EXPECT_TRUE(Pluvex.Running());
  }
  XCloseDisplay(Peer);
}

} // namespace
