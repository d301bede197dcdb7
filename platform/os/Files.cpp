// Files and folders by the names given (no lookup: callers holding a user's
// name resolve it first with ResolveFileName): existence and kind, removal,
// folder creation, replacing renames, listings and the current and
// executable folders.
#include "platform/os/Os.h"
#include "platform/os/ReplacementFile.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <dirent.h>
#include <filesystem>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace os {
namespace {

bool StatMode(const std::string &Path, mode_t *Mode) {
  struct stat Info;
  if (stat(Path.c_str(), &Info) != 0)
    return false;
  *Mode = Info.st_mode;
  return true;
}

} // namespace

bool IsDirectory(const std::string &Path) {
  mode_t Mode;
  return StatMode(Path, &Mode) && S_ISDIR(Mode);
}

bool PathExists(const std::string &Path) {
  mode_t Mode;
  return StatMode(Path, &Mode);
}

bool IsRegularFile(const std::string &Path) {
  mode_t Mode;
  return StatMode(Path, &Mode) && S_ISREG(Mode);
}

bool RemoveFile(const std::string &Path) {
  // A temporary file that is gone is no longer removed on a signal (its
  // name may be another file's later).
  ForgetOnSignal(Path);
  return unlink(Path.c_str()) == 0;
}

bool MakeDirectories(const std::string &Path) {
  if (Path.empty())
    return false;
  std::error_code Error;
  std::filesystem::create_directories(Path, Error);
  return IsDirectory(Path);
}

bool RenameReplace(const std::string &From, const std::string &To) {
  return rename(From.c_str(), To.c_str()) == 0;
}

std::vector<std::string> ListDirectory(const std::string &Path) {
  std::vector<std::string> Names;
  std::unique_ptr<DIR, int (*)(DIR *)> Dir(opendir(Path.c_str()), closedir);
  if (!Dir)
    return Names;
  while (const dirent *Entry = readdir(Dir.get())) {
    std::string_view Name = Entry->d_name;
    if (Name != "." && Name != "..")
      Names.emplace_back(Name);
  }
  std::sort(Names.begin(), Names.end());
  return Names;
}

std::optional<std::string> CurrentDirectory() {
  std::string Buffer(PATH_MAX, '\0');
  while (!getcwd(Buffer.data(), Buffer.size())) {
    if (errno != ERANGE)
      return std::nullopt;
    Buffer.resize(Buffer.size() * 2);
  }
  Buffer.resize(Buffer.find('\0'));
  return Buffer;
}

bool ChangeDirectory(const std::string &Path) {
  return chdir(Path.c_str()) == 0;
}

std::optional<std::string> ExecutableDirectory() {
  std::string Buffer(PATH_MAX, '\0');
  for (;;) {
    ssize_t Length = readlink("/proc/self/exe", Buffer.data(), Buffer.size());
    if (Length < 0)
      return std::nullopt;
    // A result that fills the buffer may have been cut short.
    if (static_cast<size_t>(Length) < Buffer.size()) {
      Buffer.resize(static_cast<size_t>(Length));
      break;
    }
    Buffer.resize(Buffer.size() * 2);
  }
  size_t Slash = Buffer.rfind('/');
  if (Slash == std::string::npos)
    return std::nullopt;
  return Slash == 0 ? std::string("/") : Buffer.substr(0, Slash);
}

} // namespace os
