// The exit status of the zynaris executable, run as a separate process: a
// batch run (-b) or a headless interactive run (-p) that reported any error
// ends with a failure status, and the macro stops at the failing command.
// Each child runs in its own process group, which is killed on every way out
// of a test.
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace fs = std::filesystem;

namespace {

std::string BuildDir() {
  const char *dir = std::getenv("ZYN_BUILD_DIR");
  return dir ? dir : ".";
}

std::string ReadFile(const fs::path &Path) {
  std::ifstream in(Path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// zynaris started in Folder with Args, its output in Folder/output.txt. The
// child leads a process group of its own; the group is killed when the
// object goes, unless the child ended before.
class ZynarisChild {
public:
  ZynarisChild(const fs::path &Folder, const std::vector<std::string> &Args, bool Headless) {
    std::vector<std::string> argv = {BuildDir() + "/bin/zynaris"};
    argv.insert(argv.end(), Args.begin(), Args.end());
    std::vector<char *> argp;
    for (std::string &a : argv)
      argp.push_back(a.data());
    argp.push_back(nullptr);
    std::vector<std::string> env;
    for (char **e = environ; *e; ++e)
      if (std::string(*e).rfind("PLATFORM_DISPLAY=", 0) != 0)
        env.emplace_back(*e);
    if (Headless)
      env.emplace_back("PLATFORM_DISPLAY=headless");
    std::vector<char *> envp;
    for (std::string &e : env)
      envp.push_back(e.data());
    envp.push_back(nullptr);
    const std::string output = (Folder / "output.txt").string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, Folder.c_str());
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attributes, 0);
    if (posix_spawn(&Pid, argp[0], &actions, &attributes, argp.data(), envp.data()) != 0)
      Pid = 0;
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
  }
  ~ZynarisChild() {
    if (Pid > 0) {
      kill(-Pid, SIGKILL);
      int status;
      waitpid(Pid, &status, 0);
    }
  }
  ZynarisChild(const ZynarisChild &) = delete;
  ZynarisChild &operator=(const ZynarisChild &) = delete;

  // The exit status once the child ended within the time; none when it did
  // not end normally or in time (it is killed then).
  std::optional<int> Wait(std::chrono::seconds Limit = std::chrono::seconds(60)) {
    const auto end = std::chrono::steady_clock::now() + Limit;
    while (Pid > 0 && std::chrono::steady_clock::now() < end) {
      int status;
      if (waitpid(Pid, &status, WNOHANG) == Pid) {
        Pid = 0;
        return WIFEXITED(status) ? std::optional<int>(WEXITSTATUS(status)) : std::nullopt;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return std::nullopt;
  }

private:
  pid_t Pid = 0;
};

class RunStatus : public ::testing::Test {
protected:
  void SetUp() override {
    char pattern[] = "/tmp/zyn_runstatus_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    Root = pattern;
  }
  void TearDown() override { fs::remove_all(Root); }

  std::optional<int> Run(const std::string &Macro, const std::vector<std::string> &Args,
                         bool Headless) {
    std::ofstream(Root / "run.mcr") << Macro;
    ZynarisChild child(Root, Args, Headless);
    return child.Wait();
  }
  std::optional<int> RunBatch(const std::string &Macro) {
    return Run(Macro, {"-b", "run.mcr"}, false);
  }
  std::string BatchLog() { return ReadFile(Root / "batch.log"); }

  fs::path Root;
};

// Each macro fails at its second line; the command after it never runs.
struct FailingMacro {
  const char *Failure;
  const char *Logged;
};
constexpr FailingMacro FailingMacros[] = {
    {"$!SMOOTH ZONE = 1 VAR = 1", "Err: Action command not available yet."},
    {"$!PICK ADD X = 1 Y = 2", "Err: Action command not available yet."},
    {"$!SYSTEM 'exit 3'", "Err: Cannot execute system command."},
    {"$!SYSTEM './no-such-program-here'", "Err: Cannot execute system command."},
};

TEST_F(RunStatus, BatchRunStopsAtAFailedCommandAndEndsWithAFailureStatus) {
  for (const FailingMacro &m : FailingMacros) {
    fs::remove(Root / "after.txt");
    const std::optional<int> status =
        RunBatch(std::string("#!MC 750\n") + m.Failure + "\n$!SYSTEM 'touch after.txt'\n");
    EXPECT_EQ(status, 1) << m.Failure;
    const std::string log = BatchLog();
    EXPECT_NE(log.find(m.Logged), std::string::npos) << m.Failure << "\n" << log;
    EXPECT_FALSE(fs::exists(Root / "after.txt")) << m.Failure << ": the macro went on";
  }
}

TEST_F(RunStatus, UnmatchedBlocksFailTheBatchRun) {
  for (const char *opener : {"$!IF 1 == 1", "$!LOOP 2", "$!WHILE 1 == 2"}) {
    const std::optional<int> status = RunBatch(std::string("#!MC 750\n") + opener + "\n");
    EXPECT_EQ(status, 1) << opener;
    EXPECT_NE(BatchLog().find("Err: Cannot Find Matching END"), std::string::npos) << BatchLog();
  }
}

// The converter's messages carry their own "Err:" mark; the log line does
// not repeat it, and the failed load fails the run.
TEST_F(RunStatus, ConverterMessagesAreLoggedOnceMarked) {
  std::ofstream(Root / "bad.dat") << "VARIABLES = \"X\" \"Y\"\nZONE I=2\n1 2\n";
  EXPECT_EQ(RunBatch("#!MC 750\n$!READDATASET '\"bad.dat\"'\n"), 1);
  const std::string log = BatchLog();
  EXPECT_NE(log.find("\nErr:"), std::string::npos) << log;
  EXPECT_EQ(log.find("Err: Err:"), std::string::npos) << log;
}

// A program the engine starts inherits neither the batch log nor the
// engine's scratch file (the paste buffer).
TEST_F(RunStatus, StartedProgramsInheritNoEngineFiles) {
  EXPECT_EQ(RunBatch("#!MC 750\n$!SYSTEM 'ls -l /proc/self/fd/ > fds.txt'\n"), 0) << BatchLog();
  const std::string fds = ReadFile(Root / "fds.txt");
  ASSERT_NE(fds.find("fds.txt"), std::string::npos) << fds;
  EXPECT_EQ(fds.find("batch.log"), std::string::npos) << fds;
  EXPECT_EQ(fds.find("/qza"), std::string::npos) << fds;
}

// A headless interactive run of a -p macro that fails before its $!QUIT
// ends when nothing is left to do, with a failure status; one that runs
// through ends with 0.
TEST_F(RunStatus, HeadlessInteractiveRunEndsWithTheMacrosOutcome) {
  EXPECT_EQ(Run("#!MC 750\n$!VARSET |A| = 1\n$!QUIT\n", {"-p", "run.mcr"}, true), 0)
      << ReadFile(Root / "output.txt");
  EXPECT_EQ(Run("#!MC 750\n$!SMOOTH ZONE = 1 VAR = 1\n$!QUIT\n", {"-p", "run.mcr"}, true), 1)
      << ReadFile(Root / "output.txt");
  EXPECT_EQ(Run("#!MC 750\n$!IF 1 == 1\n$!QUIT\n", {"-p", "run.mcr"}, true), 1)
      << ReadFile(Root / "output.txt");
}

} // namespace
