// The pluvex executable as the display tests start it.
#pragma once

#include "ChildProcess.h"

#include <filesystem>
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

// A fresh copy of the example project as site1 in the temporary folder
// Name; that folder.
inline std::filesystem::path CopyExampleProject(const std::string &Name) {
  namespace fs = std::filesystem;
  const fs::path Folder = fs::temp_directory_path() / Name;
  fs::remove_all(Folder);
  fs::create_directories(Folder);
  fs::copy(EXAMPLE_PROJECT_DIR, Folder / "site1", fs::copy_options::recursive);
  return Folder;
}

// That program, ended with the test on every way out.
inline testsupport::ChildProcess StartPluvex(const std::string &Display,
                                             const std::string &Folder) {
  return testsupport::ChildProcess(PluvexArgv(), PluvexOptions(Display, Folder));
}
