// File-name lookup: turns a name written on another system (backslashes,
// any letter case, trailing blanks or dots) into the path of the entry that
// exists here, component by component. Names stay byte strings: nothing is
// transcoded, and only ASCII letters are compared without case.
#include "platform/os/Os.h"

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <memory>
#include <sys/stat.h>

namespace os {
namespace {

// A lookup tier: how a directory entry may match a component.
enum class MatchKind { Exact, IgnoreCase, IgnoreCaseAndTrailing };

bool EntryExists(const std::string &Path) {
  if (Path.find('\0') != std::string::npos)
    return false;
  struct stat Info;
  return lstat(Path.c_str(), &Info) == 0;
}

char AsciiLower(char C) {
  return C >= 'A' && C <= 'Z' ? static_cast<char>(C - 'A' + 'a') : C;
}

bool EqualIgnoringAsciiCase(std::string_view A, std::string_view B) {
  return A.size() == B.size() && std::equal(A.begin(), A.end(), B.begin(), [](char X, char Y) {
           return AsciiLower(X) == AsciiLower(Y);
         });
}

// The name without its trailing blanks and dots, which the other system
// ignores at the end of a name.
std::string_view DropTrailingBlanksAndDots(std::string_view Name) {
  size_t End = Name.find_last_not_of(" .");
  return End == std::string_view::npos ? std::string_view() : Name.substr(0, End + 1);
}

bool Matches(MatchKind Kind, std::string_view Entry, std::string_view Component) {
  switch (Kind) {
  case MatchKind::Exact:
    return Entry == Component;
  case MatchKind::IgnoreCase:
    return EqualIgnoringAsciiCase(Entry, Component);
  case MatchKind::IgnoreCaseAndTrailing: {
    std::string_view Bare = DropTrailingBlanksAndDots(Component);
    // A component of only blanks and dots would match every such entry.
    return !Bare.empty() && EqualIgnoringAsciiCase(DropTrailingBlanksAndDots(Entry), Bare);
  }
  }
  return false;
}

// The entry of Directory that Component stands for: the exact name first,
// then the first entry in byte order that matches without case, then the
// first that matches once trailing blanks and dots are dropped. Empty when
// nothing matches or the directory cannot be read.
std::string FindEntry(const std::string &Directory, std::string_view Component) {
  std::unique_ptr<DIR, int (*)(DIR *)> Dir(opendir(Directory.c_str()), closedir);
  if (!Dir)
    return {};
  std::vector<std::string> Entries;
  while (const dirent *Entry = readdir(Dir.get())) {
    std::string_view Name = Entry->d_name;
    if (Name != "." && Name != "..")
      Entries.emplace_back(Name);
  }
  std::sort(Entries.begin(), Entries.end());
  for (MatchKind Kind : {MatchKind::Exact, MatchKind::IgnoreCase, MatchKind::IgnoreCaseAndTrailing})
    for (const std::string &Entry : Entries)
      if (Matches(Kind, Entry, Component))
        return Entry;
  return {};
}

std::string JoinName(const std::string &Prefix, std::string_view Component) {
  if (Prefix.empty())
    return std::string(Component);
  if (Prefix.back() == '/')
    return Prefix + std::string(Component);
  return Prefix + "/" + std::string(Component);
}

} // namespace

bool IsAbsoluteName(std::string_view Name) {
  if (Name.empty())
    return false;
  return Name[0] == '/' || Name[0] == '\\' || (Name.size() >= 2 && Name[1] == ':');
}

std::string ResolveFileName(std::string_view Name) {
  std::string Path(Name);
  std::replace(Path.begin(), Path.end(), '\\', '/');
  if (Path.empty() || EntryExists(Path))
    return Path;

  // Rebuild the path one component at a time. Repeated separators collapse;
  // "." and ".." are kept as written and left to the kernel. Once a
  // component matches nothing, its directory does not exist, so the rest is
  // kept as given.
  std::string Result = Path[0] == '/' ? "/" : "";
  bool Found = true;
  size_t Pos = 0;
  while (Pos < Path.size()) {
    size_t End = Path.find('/', Pos);
    if (End == std::string::npos)
      End = Path.size();
    std::string_view Component = std::string_view(Path).substr(Pos, End - Pos);
    Pos = End + 1;
    if (Component.empty())
      continue;
    std::string Candidate = JoinName(Result, Component);
    if (!Found || Component == "." || Component == ".." || EntryExists(Candidate)) {
      Result = std::move(Candidate);
      continue;
    }
    std::string Entry = FindEntry(Result.empty() ? "." : Result, Component);
    Found = !Entry.empty();
    Result = Found ? JoinName(Result, Entry) : std::move(Candidate);
  }
  if (Path.back() == '/' && Result.back() != '/')
    Result += '/';
  return Result;
}

std::string ResolveFileNameToWrite(std::string_view Name) {
  std::string Path(Name);
  std::replace(Path.begin(), Path.end(), '\\', '/');
  const size_t Slash = Path.find_last_of('/');
  // A name that ends in a separator names a folder, which is only looked up.
  if (Slash == std::string::npos)
    return Path;
  if (Slash + 1 == Path.size())
    return ResolveFileName(Path);
  std::string Folder = ResolveFileName(std::string_view(Path).substr(0, Slash + 1));
  if (Folder.empty() || Folder.back() != '/')
    Folder += '/';
  return Folder + Path.substr(Slash + 1);
}

FILE *OpenFile(std::string_view Name, const char *Mode) {
  // A C path ends at the first NUL: a name holding one would open another file.
  if (Name.find('\0') != std::string_view::npos) {
    errno = EINVAL;
    return nullptr;
  }
  return fopen(ResolveFileName(Name).c_str(), Mode);
}

FILE *OpenFileToWrite(std::string_view Name, const char *Mode) {
  if (Name.find('\0') != std::string_view::npos) {
    errno = EINVAL;
    return nullptr;
  }
  return fopen(ResolveFileNameToWrite(Name).c_str(), Mode);
}

} // namespace os
