// A display test ended half way leaves nothing running: the zynaris display
// test is started while its X server and the program under test are up,
// killed the ways CTest or a user end it, and every process it started must
// be gone soon after. This test adopts the orphans of its descendants
// (child subreaper), so a survivor would stay its child and be seen here.
#include "ChildProcess.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Process {
  pid_t Pid;
  std::string Name;
};

// The children of Pid, with their command names.
std::vector<Process> ChildrenOf(pid_t Pid) {
  std::vector<Process> Found;
  std::error_code Error;
  const fs::path Tasks = fs::path("/proc") / std::to_string(Pid) / "task";
  for (const fs::directory_entry &Task : fs::directory_iterator(Tasks, Error)) {
    std::ifstream List(Task.path() / "children");
    for (pid_t Child; List >> Child;) {
      std::string Name;
      std::ifstream(fs::path("/proc") / std::to_string(Child) / "comm") >> Name;
      Found.push_back({Child, Name});
    }
  }
  return Found;
}

bool HasChildNamed(pid_t Pid, const std::string &Name) {
  for (const Process &Child : ChildrenOf(Pid))
    if (Child.Name == Name)
      return true;
  return false;
}

// Reaps what has ended; TRUE while this process still has children.
bool ChildrenLeft() {
  for (;;) {
    int Status;
    const pid_t Ended = waitpid(-1, &Status, WNOHANG);
    if (Ended > 0 || (Ended < 0 && errno == EINTR))
      continue;
    return Ended == 0;
  }
}

// Waits up to Limit for every child to end; the names of those still there,
// which are then killed so that this test leaves nothing either.
std::string Survivors(std::chrono::seconds Limit) {
  const auto End = std::chrono::steady_clock::now() + Limit;
  while (ChildrenLeft() && std::chrono::steady_clock::now() < End)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  std::string Names;
  for (const Process &Left : ChildrenOf(getpid())) {
    Names += Left.Name + " ";
    kill(Left.Pid, SIGKILL);
  }
  while (ChildrenLeft())
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  return Names;
}

TEST(DisplayTestEndedHalfWay, LeavesNoProcessBehind) {
  ASSERT_EQ(prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
  for (int Signal : {SIGTERM, SIGINT, SIGKILL}) {
    SCOPED_TRACE(strsignal(Signal));
    testsupport::ChildProcess Display(
        {ZYNARIS_DISPLAY_TESTS, "--gtest_filter=ZynarisDisplay.MainWindowShows*"},
        {.KeepOutput = true});
    ASSERT_TRUE(Display.Started());
    // Half way: the server and the program under test are running.
    const auto Limit = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    while (Display.Running() && !HasChildNamed(Display.Pid(), "zynaris") &&
           std::chrono::steady_clock::now() < Limit)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    if (!Display.Running())
      GTEST_SKIP() << "the display test ended before the program started:\n" << Display.Output();
    ASSERT_TRUE(HasChildNamed(Display.Pid(), "Xvfb")) << Display.Output();
    std::this_thread::sleep_for(std::chrono::seconds(1));
    kill(Display.Pid(), Signal);
    EXPECT_FALSE(Display.WaitForExit(std::chrono::minutes(1)).has_value());
    EXPECT_FALSE(Display.Running());
    EXPECT_EQ(Survivors(std::chrono::seconds(30)), "") << Display.Output();
  }
}

} // namespace
