// Helpers for tests: the per-test scratch folder that the test main creates,
// and one-line ways to write and read small files in it.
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

} // namespace testsupport
