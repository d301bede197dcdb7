// The locked folder and the full disk of the writers' tests (FailingWrites.h).
#include "FailingWrites.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace testsupport {

LockedFolder::LockedFolder(const fs::path &Folder) : Folder(Folder) {
  fs::permissions(Folder, fs::perms::owner_read | fs::perms::owner_exec, Ec);
  // Mode bits don't stop a process with root's override capability; the immutable flag does, but
  // setting it needs privilege and filesystem support, so failure is only remembered.
  Immutable = SetImmutable(true);
}

LockedFolder::~LockedFolder() {
  // The flag must go first: an immutable folder refuses the permission change below.
  if (Immutable)
    SetImmutable(false);
  fs::permissions(Folder, fs::perms::owner_all, Ec);
}

bool LockedFolder::Locked() const {
  const fs::path probe = Folder / "probe";
  // Creating a file tests both locks at once; any open failure counts as locked, even an existing
  // "probe".
  const int fd = open(probe.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0600);
  if (fd < 0)
    return true;
  close(fd);
  unlink(probe.c_str());
  return false;
}

bool LockedFolder::SetImmutable(bool On) const {
  const int fd = open(Folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0)
    return false;
  int flags = 0;
  bool done = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
  if (done) {
    flags = On ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
    done = ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
  }
  close(fd);
  return done;
}

bool WithFullDisk(std::uintmax_t Bytes, const std::function<bool()> &Do) {
  rlimit old{};
  getrlimit(RLIMIT_FSIZE, &old);
  rlimit full = old;
  // Caps each file's size, not total space: with 100, a write at offset 100 fails with EFBIG,
  // provided SIGXFSZ doesn't end the process first.
  full.rlim_cur = Bytes;
  setrlimit(RLIMIT_FSIZE, &full);
  const bool result = Do();
  setrlimit(RLIMIT_FSIZE, &old);
  return result;
}

} // namespace testsupport
