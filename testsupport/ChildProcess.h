// A program that a test starts (a server, the program under test) and that
// must not outlive the test on any way out of it.
//
// The child runs in a process group of its own, so ending it ends whatever
// it started too. The group is ended when the object goes away (a failed
// ASSERT included), at exit() (Xlib's default error handlers exit), and when
// the test is ended by TERM, INT, HUP, QUIT or ABRT; the child itself also
// gets a signal when the test process dies in any other way (even KILL).
// Its standard input is /dev/null and its output goes to a file or to
// /dev/null, never to the test's own output, which belongs to CTest.
// Start children from the test's main thread: the death signal follows the
// thread that started the child.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <csignal>
#include <optional>
#include <string>
#include <vector>

namespace testsupport {

struct ChildOptions {
  // Empty: the test's current directory.
  std::string WorkingDirectory = {};
  // Variables to set (NAME=value) and names to remove from the test's own
  // environment for the child.
  std::vector<std::string> Set = {};
  std::vector<std::string> Unset = {};
  // TRUE: standard output and error are kept in a file that Output() reads;
  // FALSE: they go to /dev/null.
  bool KeepOutput = false;
  // The signal that ends the child (TERM lets a server clean up).
  int EndSignal = SIGTERM;
};

class ChildProcess {
public:
  // Starts Argv[0] (looked up in PATH when it holds no '/').
  explicit ChildProcess(const std::vector<std::string> &Argv, ChildOptions Options = {});
  ~ChildProcess();
  ChildProcess(const ChildProcess &) = delete;
  ChildProcess &operator=(const ChildProcess &) = delete;

  bool Started() const { return m_pid > 0; }
  pid_t Pid() const { return m_pid; }
  // TRUE while the child has not ended.
  bool Running();
  // The exit status once the child ends within Limit; none when it is still
  // running then or was ended by a signal.
  std::optional<int> WaitForExit(std::chrono::milliseconds Limit);
  // Ends the child's whole process group: EndSignal, then KILL after a
  // grace period.
  void End();
  // What the child wrote on standard output and error (KeepOutput).
  std::string Output() const;

private:
  pid_t m_pid = -1;
  int m_slot = -1; // in the table of live groups
  bool m_reaped = false;
  std::optional<int> m_status;
  std::string m_outputPath;
  int m_endSignal;
};

// Runs a program to its end within Limit; its exit status, or none when it
// could not start, was ended by a signal or ran too long (then it is ended).
std::optional<int> RunChild(const std::vector<std::string> &Argv, const ChildOptions &Options,
                            std::chrono::milliseconds Limit);

} // namespace testsupport
