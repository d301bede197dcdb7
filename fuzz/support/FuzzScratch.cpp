/*
 * Creates one scratch tree per process on first use and hands out paths inside it. Every function
 * here reaches the tree through Folders(), so whichever runs first also redirects the environment.
 * WorkFolderScope then moves the process into the work folder and back, while WriteWorkFile uses
 * the full path and works from any directory.
 */
#include "FuzzScratch.h"

#include "platform/os/ReplacementFile.h"

#include <cstdio>
#include <cstdlib>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

namespace fuzz {
namespace {

struct Scratch {
  fs::path Root, Work, Tmp;
  std::string WorkText;
};

Scratch &Folders() {
  // Never deleted, so the exit handler below can still read the paths.
  static Scratch *scratch = [] {
    const char *base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/zyn_fuzz_XXXXXX";
    // mkdtemp replaces the X's in place, so pattern then holds the real folder name.
    if (!mkdtemp(pattern.data())) {
      std::perror("fuzz: mkdtemp");
      std::abort();
    }
    auto *s = new Scratch;
    s->Root = pattern;
    s->Work = s->Root / "work";
    s->Tmp = s->Root / "tmp";
    s->WorkText = s->Work.string();
    fs::create_directories(s->Root / "home");
    fs::create_directories(s->Root / "config");
    fs::create_directories(s->Tmp);
    setenv("HOME", (s->Root / "home").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (s->Root / "config").c_str(), 1);
    for (const char *name : {"TEMP", "temp", "TMP", "tmp", "DISPLAY", "PLATFORM_DISPLAY"})
      unsetenv(name);
    setenv("TMPDIR", s->Tmp.c_str(), 1);
    std::atexit([] {
      std::error_code ec;
      // Steps out of the tree before deleting it.
      fs::current_path(Folders().Root.parent_path(), ec);
      fs::remove_all(Folders().Root, ec);
    });
    return s;
  }();
  return *scratch;
}

} // namespace

const fs::path &ScratchRoot() {
  return Folders().Root;
}

fs::path HomeFolder() {
  return Folders().Root / "home";
}

WorkFolderScope::WorkFolderScope(bool Empty) : Before(fs::current_path()) {
  Scratch &s = Folders();
  std::error_code ec;
  fs::current_path(s.Root, ec);
  // Home and config are left alone, so what they hold carries over between inputs.
  if (Empty) {
    fs::remove_all(s.Work, ec);
    fs::remove_all(s.Tmp, ec);
  }
  fs::create_directories(s.Work);
  fs::create_directories(s.Tmp);
  fs::current_path(s.Work);
}

WorkFolderScope::~WorkFolderScope() {
  std::error_code ec;
  // The error code form does not throw, as a destructor must not.
  fs::current_path(Before, ec);
}

const std::string &WorkFolder() {
  return Folders().WorkText;
}

std::string WriteWorkFile(const std::string &Name, std::string_view Bytes) {
  const fs::path path = Folders().Work / Name;
  os::ReplacementFile out;
  // Empty Bytes pass too, since 0 written equals size 0; a short write is never committed.
  if (!out.Open(path.string()) ||
      std::fwrite(Bytes.data(), 1, Bytes.size(), out.Stream()) != Bytes.size() || !out.Commit()) {
    // The harness cannot run an input it cannot write: a fault of the
    // machine, not of the engine.
    std::perror(path.c_str());
    std::abort();
  }
  return path.string();
}

} // namespace fuzz
