// The zynaris executable as the display tests start it: on the example
// project's flow results, playing the line-contour macro.
#pragma once

#include "ChildProcess.h"
#include "TestSupport.h"

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

namespace zynaristest {

// The example project's flow results as the site program leaves them for
// "Plot results" (tests/data/flow: head.plt, the boundary geometry and the
// line-contour macro), copied into the test's own folder.
inline std::filesystem::path FlowResults() {
  namespace fs = std::filesystem;
  // Outside the test runner TMPDIR may be unset: the system's folder then.
  const char *Tmp = std::getenv("TMPDIR");
  const fs::path Root = fs::path(Tmp ? Tmp : "/tmp") / "site1";
  fs::copy(fs::path(testsupport::FixtureDir()) / "flow", Root, fs::copy_options::recursive);
  return Root;
}

// bin/zynaris on the heads with the line-contour macro.
inline std::vector<std::string> ZynarisCommand() {
  return {ZYNARIS_EXECUTABLE, "head.plt", "-p", "TEMP/flow-lin.mcr"};
}

// In Folder, with DISPLAY set to Display (none when empty) and no other
// display setting; what it says is kept for the test to read.
inline testsupport::ChildOptions ZynarisOptions(const std::string &Display,
                                                const std::filesystem::path &Folder) {
  testsupport::ChildOptions Options{.WorkingDirectory = Folder.string(),
                                    .Unset = {"DISPLAY", "PLATFORM_DISPLAY", "WAYLAND_DISPLAY"},
                                    .KeepOutput = true};
  if (!Display.empty())
    Options.Set.push_back("DISPLAY=" + Display);
  return Options;
}

// "ZYN_TEST_STARTED_MS=" and the monotonic clock's milliseconds now: set
// just before a start, it tells the test add-on a moment before the opening
// banner showed.
inline std::string StartedNowVariable() {
  timespec Now{};
  clock_gettime(CLOCK_MONOTONIC, &Now);
  return "ZYN_TEST_STARTED_MS=" +
         std::to_string(static_cast<long long>(Now.tv_sec) * 1000 + Now.tv_nsec / 1000000);
}

} // namespace zynaristest
