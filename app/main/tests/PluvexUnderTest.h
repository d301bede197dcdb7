// The pluvex executable as the display tests start it.
#pragma once

#include "ChildProcess.h"

#include <string>
#include <vector>

// bin/pluvex on the copy of the example project in Folder/site1, with
// DISPLAY set to the test's server.
inline std::vector<std::string> PluvexArgv() {
  return {PLUVEX_EXECUTABLE, "site1/site1.pvx"};
}
inline testsupport::ChildOptions PluvexOptions(const std::string &Display,
                                               const std::string &Folder) {
  return {.WorkingDirectory = Folder, .Set = {"DISPLAY=" + Display}, .Unset = {"PLATFORM_DISPLAY"}};
}

// That program, ended with the test on every way out.
inline testsupport::ChildProcess StartPluvex(const std::string &Display,
                                             const std::string &Folder) {
  return testsupport::ChildProcess(PluvexArgv(), PluvexOptions(Display, Folder));
}
