// Processes started from an argument vector with posix_spawn; no shell
// except RunCommandLine, whose job is a user's command line. StartProcess
// detaches the program through a short-lived intermediate child, so nothing
// is left for this process to reap and a failed start is still reported.
#include "platform/os/Os.h"

#include <cerrno>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace os {
namespace {

// Everything posix_spawn needs, built before any fork so that the
// intermediate child of StartProcess allocates nothing.
class SpawnRequest {
public:
  SpawnRequest(const std::vector<std::string> &Argv, const ProcessOptions &Options) {
    for (const std::string &Arg : Argv) {
      if (Arg.find('\0') != std::string::npos)
        return; // it would reach the program cut short
      Pointers.push_back(const_cast<char *>(Arg.c_str()));
    }
    Pointers.push_back(nullptr);
    if (posix_spawn_file_actions_init(&Actions) != 0)
      return;
    HaveActions = true;
    if (!Options.WorkingDirectory.empty() &&
        posix_spawn_file_actions_addchdir_np(&Actions, Options.WorkingDirectory.c_str()) != 0)
      return;
    SearchPath = Argv[0].find('/') == std::string::npos;
    Valid = true;
  }
  ~SpawnRequest() {
    if (HaveActions)
      posix_spawn_file_actions_destroy(&Actions);
  }
  SpawnRequest(const SpawnRequest &) = delete;
  SpawnRequest &operator=(const SpawnRequest &) = delete;

  // The started process, or -1.
  pid_t Spawn() {
    if (!Valid)
      return -1;
    pid_t Pid = -1;
    int Error = SearchPath
                    ? posix_spawnp(&Pid, Pointers[0], &Actions, nullptr, Pointers.data(), environ)
                    : posix_spawn(&Pid, Pointers[0], &Actions, nullptr, Pointers.data(), environ);
    return Error == 0 ? Pid : -1;
  }

private:
  std::vector<char *> Pointers;
  posix_spawn_file_actions_t Actions;
  bool HaveActions = false;
  bool SearchPath = false;
  bool Valid = false;
};

// The wait status of the child, or nullopt when it cannot be had.
std::optional<int> WaitFor(pid_t Pid) {
  int Status = 0;
  while (waitpid(Pid, &Status, 0) < 0)
    if (errno != EINTR)
      return std::nullopt;
  return Status;
}

} // namespace

bool StartProcess(const std::vector<std::string> &Argv, const ProcessOptions &Options) {
  if (Argv.empty())
    return false;
  SpawnRequest Request(Argv, Options);
  // Unflushed output would otherwise be written twice, once by the child.
  fflush(nullptr);
  pid_t Intermediate = fork();
  if (Intermediate < 0)
    return false;
  if (Intermediate == 0)
    _exit(Request.Spawn() > 0 ? 0 : 1);
  // The intermediate exits at once; the program it started is adopted by
  // init, which reaps it.
  std::optional<int> Status = WaitFor(Intermediate);
  return Status && WIFEXITED(*Status) && WEXITSTATUS(*Status) == 0;
}

std::optional<int> RunProcess(const std::vector<std::string> &Argv, const ProcessOptions &Options) {
  if (Argv.empty())
    return std::nullopt;
  SpawnRequest Request(Argv, Options);
  fflush(nullptr);
  pid_t Pid = Request.Spawn();
  if (Pid < 0)
    return std::nullopt;
  std::optional<int> Status = WaitFor(Pid);
  if (!Status || !WIFEXITED(*Status))
    return std::nullopt;
  return WEXITSTATUS(*Status);
}

std::optional<int> RunCommandLine(const std::string &CommandLine, bool Wait) {
  std::vector<std::string> Argv = {"/bin/sh", "-c", CommandLine};
  if (Wait)
    return RunProcess(Argv);
  if (!StartProcess(Argv))
    return std::nullopt;
  return 0;
}

} // namespace os
