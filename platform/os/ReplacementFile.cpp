// The crash-safe replacement of a file (see ReplacementFile.h): the
// temporary file beside the target, its permission bits, the commit by
// rename, and the write-failure seam for tests.
#include "platform/os/ReplacementFile.h"

#include "platform/os/Os.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace os {
namespace {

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
  }
  return *this;
}

bool ReplacementFile::Open(std::string_view Name) {
  Abandon();
  if (Name.empty() || Name.find('\0') != std::string_view::npos) {
    errno = EINVAL;
    return false;
  }
  Target = ResolveFileName(Name);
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
    Fd = mkostemp(Temp.data(), O_CLOEXEC);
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
  Temp.clear();
}

} // namespace os
