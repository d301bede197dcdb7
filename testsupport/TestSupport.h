// Helpers for tests: the per-test scratch folder that the test main creates,
// one-line ways to write and read small files in it, folders of a test's
// own, and the build folder with the engine home it holds.
#pragma once

#include <string>

namespace testsupport {

// The folder that HOME, XDG_CONFIG_HOME and TMPDIR live under for the
// running test case; removed when the test case ends.
const std::string &ScratchDir();

// A path inside ScratchDir (no file is created).
std::string ScratchPath(const std::string &relative);

// Writes bytes to a file, creating parent folders; returns the path.
std::string WriteFile(const std::string &path, const std::string &bytes);

// The whole content of a file, or "" when it cannot be read.
std::string ReadFile(const std::string &path);

// The folder of the module's fixtures (its tests/data folder).
std::string FixtureDir();

// A new folder Prefix followed by six random characters (Prefix a path
// such as "/tmp/zyn_run_"); "" when it cannot be made.
std::string MakeTempFolder(const std::string &Prefix);

// The build folder as the test runner gives it in ZYN_BUILD_DIR; the
// current folder without it.
std::string BuildDir();

// TRUE when the whole of Text (blanks after it allowed) is one number as
// strtod reads it: what a number field shows.
bool IsNumberText(const std::string &Text);

// Home, made, holds a copy of the engine home the build put together
// (share/zynaris in the build folder).
void CopyEngineHome(const std::string &Home);

} // namespace testsupport
