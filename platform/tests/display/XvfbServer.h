// A private X server for the display tests: Xvfb on the first free display
// number, started for a test and stopped after it. Tests skip, saying why,
// when Xvfb cannot be started (make test installs it). Shared by the display
// tests of the platform and of the programs (platform_display_testing).
#pragma once

#include <X11/Xlib.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

extern char **environ;

namespace displaytest {

class XvfbServer {
public:
  XvfbServer() {
    for (int Number = 71; Number < 200 && !m_pid && !m_cannotSpawn; ++Number) {
      std::string Socket = "/tmp/.X11-unix/X" + std::to_string(Number);
      std::string Lock = "/tmp/.X" + std::to_string(Number) + "-lock";
      struct stat Ignored;
      if (stat(Socket.c_str(), &Ignored) == 0 || stat(Lock.c_str(), &Ignored) == 0)
        continue;
      m_name = ":" + std::to_string(Number);
      Start();
    }
  }
  ~XvfbServer() {
    if (!m_pid)
      return;
    kill(m_pid, SIGTERM);
    int ExitStatus;
    waitpid(m_pid, &ExitStatus, 0);
  }
  XvfbServer(const XvfbServer &) = delete;
  XvfbServer &operator=(const XvfbServer &) = delete;

  bool Running() const { return m_pid != 0; }
  const std::string &Name() const { return m_name; }
  const std::string &Why() const { return m_why; }

private:
  void Start() {
    std::vector<std::string> Args{"Xvfb",         m_name,     "-screen",   "0",
                                  "1280x1024x24", "-noreset", "-nolisten", "tcp"};
    std::vector<char *> Argv;
    for (std::string &A : Args)
      Argv.push_back(A.data());
    Argv.push_back(nullptr);
    posix_spawn_file_actions_t Actions;
    posix_spawn_file_actions_init(&Actions);
    posix_spawn_file_actions_addopen(&Actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&Actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t Pid = 0;
    int Failed = posix_spawnp(&Pid, "Xvfb", &Actions, nullptr, Argv.data(), environ);
    posix_spawn_file_actions_destroy(&Actions);
    if (Failed) {
      m_why = "Xvfb could not be started (is the xvfb package installed?)";
      m_cannotSpawn = true;
      m_name.clear();
      return;
    }
    // Ready once a client can connect; a server that exits lost a race for
    // the number or cannot run at all.
    for (int Try = 0; Try < 100; ++Try) {
      if (Display *Probe = XOpenDisplay(m_name.c_str())) {
        XCloseDisplay(Probe);
        m_pid = Pid;
        return;
      }
      int ExitStatus;
      if (waitpid(Pid, &ExitStatus, WNOHANG) == Pid)
        break;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    kill(Pid, SIGTERM);
    int ExitStatus;
    waitpid(Pid, &ExitStatus, 0);
    m_why = "Xvfb did not accept connections on " + m_name;
  }

  std::string m_name;
  std::string m_why = "no free display number";
  pid_t m_pid = 0;
  bool m_cannotSpawn = false;
};

// The mapped top-level window whose name contains Part, as a client of the
// server sees it; 0 when there is none (yet).
inline ::Window TopLevelWindowNamed(Display *Peer, const std::string &Part) {
  ::Window Root, Parent, *Children = nullptr, Found = 0;
  unsigned Count = 0;
  if (!XQueryTree(Peer, DefaultRootWindow(Peer), &Root, &Parent, &Children, &Count))
    return 0;
  for (unsigned I = 0; I < Count && !Found; ++I) {
    char *Title = nullptr;
    XWindowAttributes Attributes;
    if (XFetchName(Peer, Children[I], &Title) && Title &&
        std::string(Title).find(Part) != std::string::npos &&
        XGetWindowAttributes(Peer, Children[I], &Attributes) && Attributes.map_state == IsViewable)
      Found = Children[I];
    if (Title)
      XFree(Title);
  }
  if (Children)
    XFree(Children);
  return Found;
}

} // namespace displaytest
