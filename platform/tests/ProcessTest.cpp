// Starting programs from an argument vector: exit codes, start failures,
// the working folder, detached starts that leave no child behind, and the
// shell for a user's command line.
#include "platform/os/Os.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <sys/wait.h>
#include <thread>

namespace {

using testsupport::ReadFile;

// Waits (really, up to a few seconds) for a detached program to write a file.
std::string WaitForFile(const std::string &Path) {
  for (int Try = 0; Try < 500; ++Try) {
    std::string Content = ReadFile(Path);
    // An empty read counts as not written yet: the shell's redirection creates the file before the
    // command puts text in it.
    if (!Content.empty())
      return Content;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return "";
}

// With WNOHANG, waitpid gives 0 while a child still runs and a process id for one that has ended
// but was not collected; only having no child at all gives -1 with ECHILD. A call that finds an
// ended child also collects it, so a repeated call could pass.
bool HasNoChildren() {
  errno = 0;
  return waitpid(-1, nullptr, WNOHANG) < 0 && errno == ECHILD;
}

TEST(RunProcess, ExitCodes) {
  struct Case {
    std::vector<std::string> Argv;
    std::optional<int> Expected;
  } Cases[] = {
      {{"sh", "-c", "exit 3"}, 3},
      {{"/bin/sh", "-c", "exit 0"}, 0},
      {{"sh", "-c", "kill -9 $$"}, std::nullopt}, // killed, no exit code
      {{"no-such-program-zyn"}, std::nullopt},
      {{"/no/such/program"}, std::nullopt},
      {{}, std::nullopt},
      {{std::string("sh\0x", 4)}, std::nullopt}, // would run another program
  };
  for (const Case &C : Cases)
    EXPECT_EQ(os::RunProcess(C.Argv), C.Expected) << (C.Argv.empty() ? "" : C.Argv[0]);
  EXPECT_TRUE(HasNoChildren());
}

TEST(RunProcess, ArgumentsArePassedAsGiven) {
  // The second "sh" becomes $0, so "$@" starts at "a b". printf repeats its format for each
  // argument, and the empty last one adds the lone final bar.
  EXPECT_EQ(
      os::RunProcess({"sh", "-c", "printf '%s|' \"$@\" > args.txt", "sh", "a b", "$HOME;x", ""}),
      0);
  EXPECT_EQ(ReadFile("args.txt"), "a b|$HOME;x||");
}

TEST(RunProcess, HonoursTheWorkingDirectory) {
  ASSERT_TRUE(os::MakeDirectories("folder"));
  std::string Here = *os::CurrentDirectory();
  EXPECT_EQ(os::RunProcess({"sh", "-c", "pwd > out.txt"}, {.WorkingDirectory = "folder"}), 0);
  EXPECT_EQ(ReadFile("folder/out.txt"), Here + "/folder\n");
  EXPECT_EQ(*os::CurrentDirectory(), Here); // only the child moved
  EXPECT_EQ(os::RunProcess({"sh", "-c", "exit 0"}, {.WorkingDirectory = "none"}), std::nullopt);
}

TEST(StartProcess, StartsDetached) {
  EXPECT_TRUE(os::StartProcess({"true"}));
  // Checked at once, with no wait for the program to end.
  EXPECT_TRUE(HasNoChildren());

  ASSERT_TRUE(os::MakeDirectories("folder"));
  EXPECT_TRUE(os::StartProcess({"sh", "-c", "pwd > out.txt"}, {.WorkingDirectory = "folder"}));
  EXPECT_EQ(WaitForFile("folder/out.txt"), *os::CurrentDirectory() + "/folder\n");
  EXPECT_TRUE(HasNoChildren());
}

TEST(StartProcess, ReportsAFailedStart) {
  EXPECT_FALSE(os::StartProcess({"no-such-program-zyn"}));
  EXPECT_FALSE(os::StartProcess({"/no/such/program"}));
  // The program is the one started above, so the missing folder alone makes this fail.
  EXPECT_FALSE(os::StartProcess({"true"}, {.WorkingDirectory = "none"}));
  EXPECT_FALSE(os::StartProcess({}));
  EXPECT_TRUE(HasNoChildren());
}

TEST(RunCommandLine, RunsThroughTheShell) {
  EXPECT_EQ(os::RunCommandLine("exit 3", true), 3);
  EXPECT_EQ(os::RunCommandLine("true", false), 0);
  EXPECT_EQ(os::RunCommandLine("echo one > a.txt; echo two >> a.txt", true), 0);
  EXPECT_EQ(ReadFile("a.txt"), "one\ntwo\n");
  // $$ is the shell's own process id, so the shell itself dies by the signal and has no exit code.
  EXPECT_EQ(os::RunCommandLine("kill -9 $$", true), std::nullopt);
  EXPECT_TRUE(HasNoChildren());
}

} // namespace
