// The scratch folders of a fuzz target's process: one root made at the
// first input under $TMPDIR (removed when the process ends), which is also
// the user's home, settings folder and temporary folder, and a work folder
// in it that is the current directory while an input runs
// (WorkFolderScope), usually emptied first. Nothing of the user's own settings is seen.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>

namespace fuzz {

// The root; the first call makes it and points HOME, XDG_CONFIG_HOME and
// TMPDIR into it.
const std::filesystem::path &ScratchRoot();
// The user's home in the root.
std::filesystem::path HomeFolder();

// While it lives, the work folder (emptied first, and the temporary folder
// with it, unless Empty is false) is the current directory; the directory
// the process had before is current again afterwards, so that libFuzzer
// finds its corpus folders by relative names.
class WorkFolderScope {
public:
  explicit WorkFolderScope(bool Empty = true);
  ~WorkFolderScope();
  WorkFolderScope(const WorkFolderScope &) = delete;
  WorkFolderScope &operator=(const WorkFolderScope &) = delete;

private:
  std::filesystem::path Before;
};
const std::string &WorkFolder();

// Writes Bytes as the file Name inside the work folder; returns its path.
std::string WriteWorkFile(const std::string &Name, std::string_view Bytes);

// The bytes of an input as text (NUL bytes included).
inline std::string_view InputText(const uint8_t *Data, size_t Size) {
  return {reinterpret_cast<const char *>(Data), Size};
}

// Data-file text with a repeat ("count*value") of more than a million
// values. Such a file is a large data set: it loads, or is refused for its
// size, in time and disk space in proportion to the count, so it only makes
// the data targets time out; they skip it and explore the rest.
inline bool HasHugeRepeat(std::string_view Text) {
  constexpr double MaxRepeat = 1e6;
  for (size_t star = Text.find('*'); star != std::string_view::npos;
       star = Text.find('*', star + 1)) {
    size_t start = star;
    while (start > 0 && std::strchr("0123456789+-.eEdD", Text[start - 1]) != nullptr &&
           Text[start - 1] != '\0')
      --start;
    std::string count(Text.substr(start, star - start));
    for (char &c : count)
      if (c == 'd' || c == 'D')
        c = 'e';
    if (!count.empty() && std::strtod(count.c_str(), nullptr) > MaxRepeat)
      return true;
  }
  return false;
}

} // namespace fuzz
