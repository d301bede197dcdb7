// The runner CTest starts tests through, and the children that tests start:
// a process a test leaves behind neither keeps the output pipe open nor
// outlives the test, and a child's whole process group goes with it.
#include "ChildProcess.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

extern char **environ;

namespace {

struct RunnerResult {
  std::string Output;
  bool OutputEnded = false;
  std::optional<int> Status;
};

// The runner on a shell command, its output read from a pipe as CTest
// reads it, for at most Limit.
RunnerResult RunThroughRunner(const std::string &Command, std::chrono::seconds Limit) {
  RunnerResult Result;
  int Pipe[2];
  if (pipe(Pipe) != 0)
    return Result;
  posix_spawn_file_actions_t Actions;
  posix_spawn_file_actions_init(&Actions);
  posix_spawn_file_actions_adddup2(&Actions, Pipe[1], 1);
  posix_spawn_file_actions_adddup2(&Actions, Pipe[1], 2);
  posix_spawn_file_actions_addclose(&Actions, Pipe[0]);
  std::string Runner = ZYN_TEST_RUNNER, Shell = "sh", Flag = "-c", Text = Command;
  char *Argv[] = {Runner.data(), Shell.data(), Flag.data(), Text.data(), nullptr};
  pid_t Pid;
  const bool Started = posix_spawn(&Pid, Runner.c_str(), &Actions, nullptr, Argv, environ) == 0;
  posix_spawn_file_actions_destroy(&Actions);
  close(Pipe[1]);
  const auto End = std::chrono::steady_clock::now() + Limit;
  while (Started && std::chrono::steady_clock::now() < End) {
    pollfd Watch{Pipe[0], POLLIN, 0};
    if (poll(&Watch, 1, 100) <= 0)
      continue;
    char Buffer[512];
    const ssize_t Got = read(Pipe[0], Buffer, sizeof Buffer);
    if (Got <= 0) {
      Result.OutputEnded = true;
      break;
    }
    Result.Output.append(Buffer, size_t(Got));
  }
  close(Pipe[0]);
  int Status;
  if (Started && !Result.OutputEnded)
    kill(Pid, SIGKILL);
  if (Started && waitpid(Pid, &Status, 0) == Pid && WIFEXITED(Status))
    Result.Status = WEXITSTATUS(Status);
  return Result;
}

bool Alive(pid_t Pid) {
  return kill(Pid, 0) == 0;
}

pid_t ReadPid(const std::string &Path) {
  pid_t Pid = 0;
  std::ifstream(Path) >> Pid;
  return Pid;
}

TEST(TestRunner, ProcessesLeftBehindAreEndedAndDoNotHoldTheOutput) {
  const std::string PidFile = testsupport::ScratchPath("stray.pid");
  // A stray child that would hold the output for five minutes, and one that
  // detached itself into a session of its own.
  const RunnerResult Result = RunThroughRunner("sleep 300 & echo $! > " + PidFile +
                                                   "; setsid sleep 300 & echo test output; exit 3",
                                               std::chrono::seconds(60));
  EXPECT_TRUE(Result.OutputEnded) << Result.Output;
  EXPECT_EQ(Result.Status, std::optional<int>(3));
  EXPECT_NE(Result.Output.find("test output\n"), std::string::npos) << Result.Output;
  // The names are those of the moment: a stray still between its fork and
  // its exec is listed as "sh".
  EXPECT_NE(Result.Output.find("zyn_test_runner: ending processes the test left behind: "),
            std::string::npos)
      << Result.Output;
  const pid_t Stray = ReadPid(PidFile);
  ASSERT_GT(Stray, 0);
  // The runner has sent its signal; on a busy machine the stray may take a
  // moment to go.
  for (int Try = 0; Try < 250 && Alive(Stray); ++Try)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_FALSE(Alive(Stray));
}

TEST(TestRunner, GivesTheTestFoldersOfItsOwnAndRemovesThem) {
  const RunnerResult Result = RunThroughRunner(
      "echo \"$HOME|$XDG_CONFIG_HOME|$TMPDIR|${TEMP-unset}\"", std::chrono::seconds(60));
  ASSERT_EQ(Result.Status, std::optional<int>(0)) << Result.Output;
  const std::string Root = Result.Output.substr(0, Result.Output.find("/home|"));
  EXPECT_EQ(Result.Output, Root + "/home|" + Root + "/config|" + Root + "/tmp|unset\n");
  EXPECT_NE(Root.find("zyntest."), std::string::npos);
  EXPECT_FALSE(std::ifstream(Root + "/home").good());
}

TEST(ChildProcess, EndingTheChildEndsWhatItStarted) {
  const std::string PidFile = testsupport::ScratchPath("grandchild.pid");
  pid_t Grandchild = 0;
  {
    testsupport::ChildProcess Child({"sh", "-c", "sleep 300 & echo $! > " + PidFile + "; wait"});
    ASSERT_TRUE(Child.Started());
    for (int Try = 0; Try < 1000 && !Grandchild; ++Try) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      Grandchild = ReadPid(PidFile);
    }
    ASSERT_GT(Grandchild, 0);
    EXPECT_TRUE(Child.Running());
  }
  // The grandchild is not this process's child: wait for it to go.
  for (int Try = 0; Try < 250 && Alive(Grandchild); ++Try)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_FALSE(Alive(Grandchild));
}

TEST(ChildProcess, EnvironmentFolderAndOutput) {
  setenv("ZYN_CHILD_DROPPED", "x", 1);
  testsupport::ChildProcess Child(
      {"sh", "-c",
       "echo \"${ZYN_CHILD_DROPPED-none} $ZYN_CHILD_SET $(pwd)\"; echo err >&2; exit 4"},
      {.WorkingDirectory = "/",
       .Set = {"ZYN_CHILD_SET=yes"},
       .Unset = {"ZYN_CHILD_DROPPED"},
       .KeepOutput = true});
  unsetenv("ZYN_CHILD_DROPPED");
  EXPECT_EQ(Child.WaitForExit(std::chrono::seconds(60)), std::optional<int>(4));
  EXPECT_EQ(Child.Output(), "none yes /\nerr\n");
  EXPECT_EQ(testsupport::RunChild({"no-such-program-zyn"}, {}, std::chrono::seconds(60)),
            std::optional<int>(127));
  EXPECT_EQ(testsupport::RunChild({"sleep", "300"}, {}, std::chrono::milliseconds(200)),
            std::nullopt);
}

} // namespace
