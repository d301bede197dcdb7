// File helpers for tests.
#include "TestSupport.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace testsupport {
namespace fs = std::filesystem;

std::string ScratchPath(const std::string &relative) { return ScratchDir() + "/" + relative; }

std::string WriteFile(const std::string &path, const std::string &bytes) {
  fs::path p(path);
  // A bare file name such as "a.txt" has an empty parent path, which create_directories must not
  // be given.
  if (p.has_parent_path())
    fs::create_directories(p.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
  return path;
}

std::string ReadFile(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  if (!in)
    return "";
  std::ostringstream ss;
  // For an empty file this inserts nothing and sets failbit on ss, but str() still gives "", the
  // same result as for an unreadable file.
  ss << in.rdbuf();
  return ss.str();
}

std::string FixtureDir() {
  const char *dir = std::getenv("ZYN_TEST_DATA");
  return dir ? dir : "tests/data";
}

std::string MakeTempFolder(const std::string &Prefix) {
  std::string pattern = Prefix + "XXXXXX";
  // mkdtemp replaces the six X's inside pattern itself, so after success pattern is the new
  // folder's name.
  return mkdtemp(pattern.data()) ? pattern : "";
}

std::string BuildDir() {
  const char *dir = std::getenv("ZYN_BUILD_DIR");
  return dir ? dir : ".";
}

void CopyEngineHome(const std::string &Home) {
  fs::create_directories(Home);
  for (const auto &entry : fs::directory_iterator(fs::path(BuildDir()) / "share/zynaris"))
    fs::copy(entry.path(), fs::path(Home) / entry.path().filename());
}

bool IsNumberText(const std::string &Text) {
  const char *Start = Text.c_str();
  char *End = nullptr;
  std::strtod(Start, &End);
  // strtod leaves End at Start when it converts nothing, as for "" or "abc"; for "12 mm" the loop
  // below stops at 'm', so that is refused too.
  if (End == Start)
    return false;
  while (*End == ' ')
    ++End;
  return *End == '\0';
}

} // namespace testsupport
