// Two ways a test makes every write of a writer fail: a folder in which
// nothing can be created (the write of a new file or of the temporary file
// beside an old one), and a full disk, which a file-size limit on the
// process stands for. The program under test must ignore SIGXFSZ (the
// platform's os::FailWritesPastFileSizeLimit), so that a write past the
// limit fails with EFBIG instead of ending the process.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <system_error>

namespace testsupport {

// Folder is made unwritable while this lives: its write bits cleared and,
// since those do not stop root, marked immutable where the file system
// allows it. Locked() tells whether nothing can be created in it.
class LockedFolder {
public:
  explicit LockedFolder(const std::filesystem::path &Folder);
  ~LockedFolder();
  LockedFolder(const LockedFolder &) = delete;
  LockedFolder &operator=(const LockedFolder &) = delete;

  bool Locked() const;

private:
  bool SetImmutable(bool On) const;

  std::filesystem::path Folder;
  std::error_code Ec;
  bool Immutable = false;
};

// Runs Do while files of the process cannot grow beyond Bytes; its result.
bool WithFullDisk(std::uintmax_t Bytes, const std::function<bool()> &Do);

} // namespace testsupport
