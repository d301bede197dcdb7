// A private X server for the display tests: Xvfb on the first free display
// number, started for a test and stopped after it (also when the test fails,
// exits or is killed: it runs as a testsupport::ChildProcess). Tests skip,
// saying why, when Xvfb cannot be started (make test installs it). Shared by
// the display tests of the platform and of the programs
// (platform_display_testing).
//
// Display test programs run side by side: two servers that start on one
// number at once settle it by the number's lock, and the loser moves on to
// the next number (see Start).
//
// A test is a client of the server too, watching the windows of the program
// under test; those windows may close between two of its requests. The
// server then answers BadWindow (or BadDrawable, BadMatch for a picture of a
// window that just went), which is expected: the test's own error handler
// ignores these, where Xlib's default one would end the test process.
#pragma once

#include "ChildProcess.h"

#include <X11/Xlib.h>
#include <X11/Xproto.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <thread>

namespace displaytest {

// X errors of the test's own connection: those about a window that went
// away are expected; others are written on standard error and the test goes
// on (its checks tell whether it got what it wanted).
inline int PeerErrorHandler(Display *Peer, XErrorEvent *Error) {
  if (Error->error_code == BadWindow || Error->error_code == BadDrawable ||
      Error->error_code == BadMatch)
    return 0;
  char Text[256];
  XGetErrorText(Peer, Error->error_code, Text, sizeof Text);
  std::fprintf(stderr, "X error on the test's connection: %s (request %d)\n", Text,
               Error->request_code);
  return 0;
}

class XvfbServer {
public:
  // Screen is Xvfb's screen geometry, width x height x depth.
  explicit XvfbServer(std::string Screen = "1280x1024x24") : m_screen(std::move(Screen)) {
    XSetErrorHandler(PeerErrorHandler);
    for (int Number = 71; Number < 200 && !m_server && !m_cannotSpawn; ++Number) {
      std::string Socket = "/tmp/.X11-unix/X" + std::to_string(Number);
      std::string Lock = "/tmp/.X" + std::to_string(Number) + "-lock";
      struct stat Ignored;
      if (stat(Socket.c_str(), &Ignored) == 0 || stat(Lock.c_str(), &Ignored) == 0)
        continue;
      m_name = ":" + std::to_string(Number);
      Start();
    }
  }
  XvfbServer(const XvfbServer &) = delete;
  XvfbServer &operator=(const XvfbServer &) = delete;

  bool Running() const { return m_server != nullptr; }
  const std::string &Name() const { return m_name; }
  const std::string &Why() const { return m_why; }

private:
  void Start() {
    auto Server = std::make_unique<testsupport::ChildProcess>(std::vector<std::string>{
        "Xvfb", m_name, "-screen", "0", m_screen, "-noreset", "-nolisten", "tcp"});
    if (!Server->Started()) {
      m_why = "Xvfb could not be started";
      m_cannotSpawn = true;
      m_name.clear();
      return;
    }
    // Ready once a client can connect; a server that exits lost a race for
    // the number or cannot run at all (127: not installed).
    for (int Try = 0; Try < 600 && Server->Running(); ++Try) {
      if (Display *Probe = XOpenDisplay(m_name.c_str())) {
        XCloseDisplay(Probe);
        // Another test's server may have taken the number a moment before
        // ours, which then exits: the server answering is ours only when
        // the number's lock names our process.
        if (LockOwner() != Server->Pid()) {
          Server->End();
          m_name.clear();
          return;
        }
        m_server = std::move(Server);
        return;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    if (Server->WaitForExit(std::chrono::milliseconds(0)) == 127) {
      m_why = "Xvfb could not be started (is the xvfb package installed?)";
      m_cannotSpawn = true;
      m_name.clear();
      return;
    }
    m_why = "Xvfb did not accept connections on " + m_name;
  }

  // The process that holds the lock of the display number (Xvfb writes
  // its process id into it); 0 when it cannot be read.
  pid_t LockOwner() const {
    std::ifstream Lock("/tmp/.X" + m_name.substr(1) + "-lock");
    long Pid = 0;
    Lock >> Pid;
    return static_cast<pid_t>(Pid);
  }

  std::string m_screen;
  std::string m_name;
  std::string m_why = "no free display number";
  std::unique_ptr<testsupport::ChildProcess> m_server;
  bool m_cannotSpawn = false;
};

} // namespace displaytest
