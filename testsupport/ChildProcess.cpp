// Children of tests in process groups of their own, ended on every way out.
// The live groups are kept in a fixed table that the exit and signal paths
// read without allocating.
#include "ChildProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <sstream>
#include <thread>

extern char **environ;

namespace testsupport {
namespace {

struct LiveGroup {
  volatile pid_t Group = 0;
  volatile int Signal = SIGTERM;
};
constexpr int MaxLiveGroups = 64;
LiveGroup g_live[MaxLiveGroups];

bool GroupGone(pid_t Group) {
  return kill(-Group, 0) != 0 && errno == ESRCH;
}

void PauseBriefly() {
  timespec Step{0, 20 * 1000 * 1000};
  nanosleep(&Step, nullptr);
}

// Ends the group: its end signal, up to GraceSteps pauses for it to go,
// then KILL. Reaps the leader when it is this process's child. Safe in a
// signal handler.
void EndGroup(pid_t Group, int Signal, int GraceSteps) {
  kill(-Group, Signal);
  int Status;
  for (int Step = 0; Step < GraceSteps; ++Step) {
    waitpid(Group, &Status, WNOHANG);
    if (GroupGone(Group))
      return;
    PauseBriefly();
  }
  kill(-Group, SIGKILL);
  for (int Step = 0; Step < 50 && !GroupGone(Group); ++Step) {
    waitpid(Group, &Status, WNOHANG);
    PauseBriefly();
  }
}

void EndAllGroups() {
  for (LiveGroup &Live : g_live)
    if (const pid_t Group = Live.Group) {
      EndGroup(Group, Live.Signal, 100);
      Live.Group = 0;
    }
}

void EndAllAndDie(int Signal) {
  EndAllGroups();
  signal(Signal, SIG_DFL);
  raise(Signal);
}

// The exit and signal paths, installed with the first child.
void InstallGuards() {
  static bool Installed = false;
  if (Installed)
    return;
  Installed = true;
  std::atexit(EndAllGroups);
  struct sigaction Action {};
  Action.sa_handler = EndAllAndDie;
  Action.sa_flags = SA_RESETHAND;
  for (int Signal : {SIGTERM, SIGINT, SIGHUP, SIGQUIT, SIGABRT})
    sigaction(Signal, &Action, nullptr);
}

int Register(pid_t Group, int Signal) {
  for (int Slot = 0; Slot < MaxLiveGroups; ++Slot)
    if (!g_live[Slot].Group) {
      g_live[Slot].Signal = Signal;
      g_live[Slot].Group = Group;
      return Slot;
    }
  return -1;
}

std::string NameOf(const std::string &Entry) {
  return Entry.substr(0, Entry.find('='));
}

std::vector<std::string> ChildEnvironment(const ChildOptions &Options) {
  std::vector<std::string> Names = Options.Unset;
  for (const std::string &Entry : Options.Set)
    Names.push_back(NameOf(Entry));
  std::vector<std::string> Result;
  for (char **Entry = environ; *Entry; ++Entry) {
    bool Dropped = false;
    for (const std::string &Name : Names)
      Dropped = Dropped || NameOf(*Entry) == Name;
    if (!Dropped)
      Result.emplace_back(*Entry);
  }
  Result.insert(Result.end(), Options.Set.begin(), Options.Set.end());
  return Result;
}

std::vector<char *> Pointers(std::vector<std::string> &Strings) {
  std::vector<char *> Result;
  for (std::string &S : Strings)
    Result.push_back(S.data());
  Result.push_back(nullptr);
  return Result;
}

// A new file for the child's output in the temporary directory; its
// descriptor, and its path in *Path.
int OpenOutputFile(std::string *Path) {
  const char *Tmp = std::getenv("TMPDIR");
  std::string Pattern = std::string(Tmp && *Tmp ? Tmp : "/tmp") + "/child-output.XXXXXX";
  const int Fd = mkostemp(Pattern.data(), O_CLOEXEC);
  if (Fd >= 0)
    *Path = Pattern;
  return Fd;
}

// In the forked child: only calls that are safe after fork.
[[noreturn]] void BecomeChild(pid_t Parent, const ChildOptions &Options, int Input, int Output,
                              char **Argv, char **Env) {
  setpgid(0, 0);
  prctl(PR_SET_PDEATHSIG, Options.EndSignal);
  if (getppid() != Parent)
    _exit(127);
  if (!Options.WorkingDirectory.empty() && chdir(Options.WorkingDirectory.c_str()) != 0)
    _exit(127);
  dup2(Input, STDIN_FILENO);
  dup2(Output, STDOUT_FILENO);
  dup2(Output, STDERR_FILENO);
  execvpe(Argv[0], Argv, Env);
  _exit(127);
}

} // namespace

ChildProcess::ChildProcess(const std::vector<std::string> &Argv, ChildOptions Options)
    : m_endSignal(Options.EndSignal) {
  if (Argv.empty())
    return;
  InstallGuards();
  std::vector<std::string> Args = Argv, Env = ChildEnvironment(Options);
  std::vector<char *> ArgPointers = Pointers(Args), EnvPointers = Pointers(Env);
  const int Input = open("/dev/null", O_RDONLY | O_CLOEXEC);
  const int Output =
      Options.KeepOutput ? OpenOutputFile(&m_outputPath) : open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (Input >= 0 && Output >= 0) {
    const pid_t Parent = getpid();
    m_pid = fork();
    if (m_pid == 0)
      BecomeChild(Parent, Options, Input, Output, ArgPointers.data(), EnvPointers.data());
    if (m_pid > 0) {
      setpgid(m_pid, m_pid); // either side may run first
      m_slot = Register(m_pid, m_endSignal);
    }
  }
  if (Input >= 0)
    close(Input);
  if (Output >= 0)
    close(Output);
}

ChildProcess::~ChildProcess() {
  End();
  if (!m_outputPath.empty())
    unlink(m_outputPath.c_str());
}

bool ChildProcess::Running() {
  if (m_pid <= 0 || m_reaped)
    return false;
  int Status;
  const pid_t Ended = waitpid(m_pid, &Status, WNOHANG);
  if (Ended == 0 || (Ended < 0 && errno == EINTR))
    return true;
  // Reaped here, or already by End (no status then).
  m_reaped = true;
  if (Ended == m_pid && WIFEXITED(Status))
    m_status = WEXITSTATUS(Status);
  return false;
}

std::optional<int> ChildProcess::WaitForExit(std::chrono::milliseconds Limit) {
  const auto End = std::chrono::steady_clock::now() + Limit;
  while (Running() && std::chrono::steady_clock::now() < End)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  return Running() ? std::nullopt : m_status;
}

void ChildProcess::End() {
  if (m_slot < 0)
    return;
  // The table's entry goes first, so the exit path does not end it twice.
  g_live[m_slot].Group = 0;
  m_slot = -1;
  EndGroup(m_pid, m_endSignal, 150);
  Running();
}

std::string ChildProcess::Output() const {
  std::ifstream In(m_outputPath, std::ios::binary);
  std::ostringstream Text;
  Text << In.rdbuf();
  return Text.str();
}

std::optional<int> RunChild(const std::vector<std::string> &Argv, const ChildOptions &Options,
                            std::chrono::milliseconds Limit) {
  ChildProcess Child(Argv, Options);
  return Child.Started() ? Child.WaitForExit(Limit) : std::nullopt;
}

} // namespace testsupport
