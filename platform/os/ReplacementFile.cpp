// The crash-safe replacement of a file (see ReplacementFile.h): the
// temporary file beside the target, its permission bits, the commit by
// rename, the removal of unfinished files on a terminating signal, and the
// write-failure seam for tests.
#include "platform/os/ReplacementFile.h"

#include "platform/os/Os.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace os {
namespace {

// ---- Files removed on a terminating signal ------------------------------------------

// The table the signal handler reads: each entry a heap copy of a name and
// the process that registered it. An entry is published by storing its
// name last and withdrawn by taking its name first, so the handler, which
// may interrupt either, sees a whole entry or none. Nothing in the handler
// allocates, locks or touches the C library's streams.
constexpr int MaxRemovedOnSignal = 256;
struct RemovedOnSignalEntry {
  std::atomic<char *> Name{nullptr};
  std::atomic<pid_t> Owner{0};
  std::atomic<bool> Taken{false};
};
RemovedOnSignalEntry RemovedOnSignalTable[MaxRemovedOnSignal];

constexpr int TerminatingSignals[] = {SIGTERM, SIGINT, SIGHUP};
constexpr int NumTerminatingSignals = 3;
// The action each signal had before ours; set once, before ours is in place.
struct sigaction PreviousActions[NumTerminatingSignals];
std::once_flag HandlersInstalled;

extern "C" void RemoveFilesOnSignal(int Signal, siginfo_t *Info, void *Context) {
  const int savedErrno = errno;
  const pid_t self = getpid();
  for (RemovedOnSignalEntry &entry : RemovedOnSignalTable) {
    const char *name = entry.Name.load();
    if (name && entry.Owner.load() == self)
      unlink(name);
  }
  int which = 0;
  while (which < NumTerminatingSignals && TerminatingSignals[which] != Signal)
    ++which;
  if (which == NumTerminatingSignals)
    return;
  const struct sigaction &previous = PreviousActions[which];
  if (previous.sa_flags & SA_SIGINFO) {
    if (previous.sa_sigaction)
      previous.sa_sigaction(Signal, Info, Context);
  } else if (previous.sa_handler == SIG_DFL) {
    // The signal is blocked while this runs: raised again, it ends the
    // process by the default action as soon as the handler returns.
    sigaction(Signal, &previous, nullptr);
    raise(Signal);
  } else if (previous.sa_handler != SIG_IGN) {
    previous.sa_handler(Signal);
  }
  errno = savedErrno;
}

void InstallRemovalHandlers() {
  for (int i = 0; i < NumTerminatingSignals; ++i) {
    struct sigaction previous {};
    if (sigaction(TerminatingSignals[i], nullptr, &previous) != 0)
      continue;
    // A signal the process was told to ignore (nohup) stays ignored.
    if (!(previous.sa_flags & SA_SIGINFO) && previous.sa_handler == SIG_IGN)
      continue;
    PreviousActions[i] = previous;
    struct sigaction ours {};
    ours.sa_sigaction = RemoveFilesOnSignal;
    ours.sa_flags = SA_SIGINFO | SA_RESTART;
    sigemptyset(&ours.sa_mask);
    for (int s : TerminatingSignals)
      sigaddset(&ours.sa_mask, s);
    sigaction(TerminatingSignals[i], &ours, nullptr);
  }
}

int64_t WriteLimit = -1; // bytes a new file may take before its writes fail

// The mode a new file gets: 0666 less the process's umask.
mode_t NewFileMode() {
  mode_t Mask = umask(0);
  umask(Mask);
  return 0666 & ~Mask;
}

// A file descriptor that takes at most Left more bytes.
struct LimitedFd {
  int Fd;
  int64_t Left;
};

ssize_t LimitedWrite(void *Cookie, const char *Buffer, size_t Size) {
  auto *Limited = static_cast<LimitedFd *>(Cookie);
  if (Limited->Left <= 0) {
    errno = ENOSPC;
    return 0;
  }
  size_t Count = std::min<size_t>(Size, static_cast<size_t>(Limited->Left));
  ssize_t Written = write(Limited->Fd, Buffer, Count);
  if (Written > 0)
    Limited->Left -= Written;
  return Written < 0 ? 0 : Written;
}

int LimitedSeek(void *Cookie, off64_t *Offset, int Whence) {
  off64_t Result = lseek64(static_cast<LimitedFd *>(Cookie)->Fd, *Offset, Whence);
  if (Result < 0)
    return -1;
  *Offset = Result;
  return 0;
}

int LimitedClose(void *Cookie) {
  auto *Limited = static_cast<LimitedFd *>(Cookie);
  int Result = close(Limited->Fd);
  delete Limited;
  return Result;
}

// The stream over Fd: a plain one, or one that fails once the test limit
// is reached. NULL (Fd still open) when it cannot be made.
FILE *StreamOver(int Fd) {
  if (WriteLimit < 0)
    return fdopen(Fd, "wb");
  auto *Limited = new LimitedFd{Fd, WriteLimit};
  FILE *Stream = fopencookie(Limited, "wb", {nullptr, LimitedWrite, LimitedSeek, LimitedClose});
  if (!Stream)
    delete Limited;
  return Stream;
}

} // namespace

int RemoveOnSignal(const std::string &Path) {
  std::call_once(HandlersInstalled, InstallRemovalHandlers);
  for (int i = 0; i < MaxRemovedOnSignal; ++i) {
    RemovedOnSignalEntry &entry = RemovedOnSignalTable[i];
    if (entry.Taken.exchange(true))
      continue;
    char *name = strdup(Path.c_str());
    if (!name) {
      entry.Taken.store(false);
      return -1;
    }
    entry.Owner.store(getpid());
    entry.Name.store(name);
    return i;
  }
  return -1;
}

TerminatingSignalsHeld::TerminatingSignalsHeld() {
  sigset_t held;
  sigemptyset(&held);
  for (int s : TerminatingSignals)
    sigaddset(&held, s);
  pthread_sigmask(SIG_BLOCK, &held, &Previous);
}

TerminatingSignalsHeld::~TerminatingSignalsHeld() {
  pthread_sigmask(SIG_SETMASK, &Previous, nullptr);
}

void ForgetOnSignal(int Entry) {
  if (Entry < 0 || Entry >= MaxRemovedOnSignal)
    return;
  RemovedOnSignalEntry &entry = RemovedOnSignalTable[Entry];
  std::free(entry.Name.exchange(nullptr));
  entry.Owner.store(0);
  entry.Taken.store(false);
}

void ForgetOnSignal(const std::string &Path) {
  const pid_t self = getpid();
  for (int i = 0; i < MaxRemovedOnSignal; ++i) {
    RemovedOnSignalEntry &entry = RemovedOnSignalTable[i];
    const char *name = entry.Name.load();
    if (name && entry.Owner.load() == self && Path == name)
      ForgetOnSignal(i);
  }
}

void FailWritesPastFileSizeLimit() {
  struct sigaction Ignore {};
  Ignore.sa_handler = SIG_IGN;
  sigemptyset(&Ignore.sa_mask);
  sigaction(SIGXFSZ, &Ignore, nullptr);
}

void FailReplacementWritesAfter(int64_t Bytes) {
  WriteLimit = Bytes;
}

ReplacementFile::ReplacementFile(ReplacementFile &&Other) noexcept {
  *this = std::move(Other);
}

ReplacementFile &ReplacementFile::operator=(ReplacementFile &&Other) noexcept {
  if (this != &Other) {
    Abandon();
    Target = std::move(Other.Target);
    Temp = std::exchange(Other.Temp, {});
    File = std::exchange(Other.File, nullptr);
    Fd = std::exchange(Other.Fd, -1);
    SignalEntry = std::exchange(Other.SignalEntry, -1);
  }
  return *this;
}

bool ReplacementFile::Open(std::string_view Name, Naming How) {
  Abandon();
  if (Name.empty() || Name.find('\0') != std::string_view::npos) {
    errno = EINVAL;
    return false;
  }
  Target = How == Naming::AsGiven ? ResolveFileNameToWrite(Name) : ResolveFileName(Name);
  struct stat Info;
  bool Exists = stat(Target.c_str(), &Info) == 0;
  if (Exists && S_ISDIR(Info.st_mode)) {
    errno = EISDIR;
    return false;
  }
  if (Exists && !S_ISREG(Info.st_mode)) {
    Fd = open(Target.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
  } else {
    Temp = Target + ".XXXXXX";
    const TerminatingSignalsHeld held;
    Fd = mkostemp(Temp.data(), O_CLOEXEC);
    if (Fd >= 0)
      SignalEntry = RemoveOnSignal(Temp);
    if (Fd >= 0 && fchmod(Fd, Exists ? Info.st_mode & 07777 : NewFileMode()) != 0) {
      int Error = errno;
      Abandon();
      errno = Error;
      return false;
    }
  }
  if (Fd < 0) {
    Temp.clear();
    return false;
  }
  File = StreamOver(Fd);
  if (!File) {
    int Error = errno;
    Abandon();
    errno = Error;
    return false;
  }
  return true;
}

bool ReplacementFile::Commit() {
  if (!File)
    return false;
  bool Written = fflush(File) == 0 && !ferror(File);
  // Data reaches the disk before the rename makes it the file; a device
  // or pipe written in place may not sync, which is no failure.
  if (Written && !Temp.empty())
    Written = fsync(Fd) == 0;
  FILE *Closing = std::exchange(File, nullptr);
  Fd = -1;
  Written = fclose(Closing) == 0 && Written;
  if (!Written || (!Temp.empty() && !RenameReplace(Temp, Target))) {
    Abandon();
    return false;
  }
  // A signal from here on finds no file under the old name.
  ForgetOnSignal(std::exchange(SignalEntry, -1));
  Temp.clear();
  return true;
}

void ReplacementFile::Abandon() {
  if (File)
    fclose(File);
  else if (Fd >= 0)
    close(Fd);
  File = nullptr;
  Fd = -1;
  if (!Temp.empty())
    RemoveFile(Temp);
  ForgetOnSignal(std::exchange(SignalEntry, -1));
  Temp.clear();
}

} // namespace os
