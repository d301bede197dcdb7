// zyn_test_runner: how CTest runs every test command. It gives the command
// a HOME, XDG_CONFIG_HOME and TMPDIR of its own (removed afterwards), and
// makes sure that nothing the command started outlives it:
//   - the runner is a child subreaper, so every process the test leaves
//     behind (its own children, grandchildren, detached daemons) becomes the
//     runner's child once its parent is gone, and is ended when the test is
//     over;
//   - the test's standard output and error are a pipe that the runner copies
//     to its own: only the runner holds CTest's pipes, so a stray process can
//     never keep CTest waiting for the end of the output;
//   - the test dies with the runner (parent-death signal), and a TERM, INT or
//     HUP sent to the runner goes on to the test.
// Usage: zyn_test_runner <program> [arguments...]
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

volatile sig_atomic_t g_forward = 0;

void RememberSignal(int Signal) {
  g_forward = Signal;
}

void Say(const std::string &Text) {
  std::fprintf(stderr, "zyn_test_runner: %s\n", Text.c_str());
}

// The scratch root with home, config and tmp below it; empty on failure.
std::string MakeScratchRoot() {
  const char *Tmp = std::getenv("TMPDIR");
  std::string Pattern = std::string(Tmp && *Tmp ? Tmp : "/tmp") + "/zyntest.XXXXXX";
  if (!mkdtemp(Pattern.data()))
    return "";
  for (const char *Sub : {"home", "config", "tmp"})
    fs::create_directory(Pattern + "/" + Sub);
  return Pattern;
}

// An interactive engine rewrites its calibration file when it shuts down,
// by default the one in the build's engine home, which every batch run then
// reads. The test gets a copy of its own, so that no test changes the build
// tree or what another test's batch run reads.
void GiveTestItsOwnCalibrationFile(const std::string &Root) {
  const char *Build = std::getenv("ZYN_BUILD_DIR");
  if (!Build || !*Build)
    return;
  const fs::path Built = fs::path(Build) / "share/zynaris/zynaris.phy";
  const fs::path Copy = fs::path(Root) / "zynaris.phy";
  std::error_code Error;
  if (fs::copy_file(Built, Copy, Error))
    setenv("ZYNPHYFILE", Copy.c_str(), 1);
}

void SetTestEnvironment(const std::string &Root) {
  setenv("HOME", (Root + "/home").c_str(), 1);
  setenv("XDG_CONFIG_HOME", (Root + "/config").c_str(), 1);
  setenv("TMPDIR", (Root + "/tmp").c_str(), 1);
  for (const char *Name : {"TEMP", "temp", "TMP", "tmp", "ZYN75HOME", "ZYNADDONFILE", "ZYNPHYFILE",
                           "HOMEDRIVE", "HOMEPATH", "XDG_DATA_HOME"})
    unsetenv(Name);
  GiveTestItsOwnCalibrationFile(Root);
}

// Forks the test with its output on Output; its pid, or -1.
pid_t StartTest(char **Argv, int Output) {
  const pid_t Runner = getpid();
  const int Input = open("/dev/null", O_RDONLY | O_CLOEXEC);
  const pid_t Pid = fork();
  if (Pid != 0)
    return Pid;
  // In the child: dies with the runner, even when the runner is killed.
  prctl(PR_SET_PDEATHSIG, SIGTERM);
  if (getppid() != Runner)
    _exit(127);
  dup2(Output, STDOUT_FILENO);
  dup2(Output, STDERR_FILENO);
  if (Input >= 0)
    dup2(Input, STDIN_FILENO);
  execvp(Argv[0], Argv);
  const char Failed[] = "zyn_test_runner: the test program could not be started\n";
  (void)!write(STDERR_FILENO, Failed, sizeof Failed - 1);
  _exit(127);
}

// Copies what is in the pipe to standard output; FALSE at its end.
bool CopyOutput(int From) {
  char Buffer[8192];
  for (;;) {
    const ssize_t Got = read(From, Buffer, sizeof Buffer);
    if (Got > 0) {
      for (ssize_t Done = 0; Done < Got;) {
        const ssize_t Wrote = write(STDOUT_FILENO, Buffer + Done, size_t(Got - Done));
        if (Wrote <= 0)
          break;
        Done += Wrote;
      }
      continue;
    }
    if (Got < 0 && errno == EINTR)
      continue;
    return Got < 0 && errno == EAGAIN;
  }
}

// The runner's own children (the test's leftovers, adopted), with names.
std::vector<std::pair<pid_t, std::string>> Children() {
  std::vector<std::pair<pid_t, std::string>> Found;
  const std::string Self = std::to_string(getpid());
  std::error_code Error;
  for (const fs::directory_entry &Task : fs::directory_iterator("/proc/self/task", Error)) {
    std::ifstream List(Task.path() / "children");
    for (pid_t Pid; List >> Pid;) {
      std::string Name;
      std::ifstream(fs::path("/proc") / std::to_string(Pid) / "comm") >> Name;
      Found.emplace_back(Pid, Name);
    }
  }
  return Found;
}

// Reaps every child that has ended; FALSE once there is no child left.
bool ReapEnded() {
  for (;;) {
    int Status;
    const pid_t Pid = waitpid(-1, &Status, WNOHANG);
    if (Pid > 0)
      continue;
    if (Pid < 0 && errno == EINTR)
      continue;
    return Pid == 0;
  }
}

// Ends whatever the test left behind: TERM first, KILL after a grace
// period; repeats for processes adopted meanwhile.
void EndLeftovers() {
  bool Told = false;
  for (int Round = 0; ReapEnded(); ++Round) {
    const auto Left = Children();
    if (!Told && !Left.empty()) {
      std::string Names;
      for (const auto &[Pid, Name] : Left)
        Names += " " + Name + " (" + std::to_string(Pid) + ")";
      Say("ending processes the test left behind:" + Names);
      Told = true;
    }
    const int Signal = Round < 20 ? SIGTERM : SIGKILL;
    for (const auto &[Pid, Name] : Left)
      if (Round % 10 == 0 || Signal == SIGKILL)
        kill(Pid, Signal);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
}

// Runs the test to its end while copying its output; its wait status.
int RunTest(pid_t Test, int From) {
  for (;;) {
    if (g_forward) {
      kill(Test, g_forward);
      g_forward = 0;
    }
    pollfd Watch{From, POLLIN, 0};
    if (poll(&Watch, 1, 100) > 0 && !CopyOutput(From))
      From = -1; // every writer closed the pipe: the test may still run
    // Processes the test left to the runner are reaped as they end, so
    // that the test sees them gone.
    for (;;) {
      int Status;
      const pid_t Ended = waitpid(-1, &Status, WNOHANG);
      if (Ended == Test)
        return Status;
      if (Ended == 0 || (Ended < 0 && errno == EINTR))
        break;
      if (Ended < 0)
        return -1;
    }
  }
}

int ExitCodeOf(int Status) {
  if (Status < 0)
    return 1;
  if (WIFEXITED(Status))
    return WEXITSTATUS(Status);
  Say(std::string("the test was ended by signal ") + strsignal(WTERMSIG(Status)));
  return 128 + WTERMSIG(Status);
}

} // namespace

int main(int Argc, char **Argv) {
  if (Argc < 2) {
    Say("usage: zyn_test_runner <program> [arguments...]");
    return 2;
  }
  const std::string Root = MakeScratchRoot();
  if (Root.empty()) {
    Say("no scratch folder could be made in the temporary directory");
    return 1;
  }
  SetTestEnvironment(Root);
  prctl(PR_SET_CHILD_SUBREAPER, 1);
  struct sigaction Forward {};
  Forward.sa_handler = RememberSignal;
  for (int Signal : {SIGTERM, SIGINT, SIGHUP})
    sigaction(Signal, &Forward, nullptr);

  int Pipe[2];
  if (pipe2(Pipe, O_CLOEXEC) != 0) {
    Say("no pipe for the test's output");
    return 1;
  }
  const pid_t Test = StartTest(Argv + 1, Pipe[1]);
  close(Pipe[1]);
  if (Test < 0) {
    Say("the test could not be started");
    return 1;
  }
  fcntl(Pipe[0], F_SETFL, O_NONBLOCK);
  const int Status = RunTest(Test, Pipe[0]);
  CopyOutput(Pipe[0]);
  EndLeftovers();
  CopyOutput(Pipe[0]);
  close(Pipe[0]);
  std::error_code Ignored;
  fs::remove_all(Root, Ignored);
  return ExitCodeOf(Status);
}
