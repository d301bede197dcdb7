// Helpers the analysis tests share: the lines of a written file and lookups
// in them, and engine starts that are recorded instead of run.
#pragma once

#include "app/analysis/PlotLauncher.h"

#include "testsupport/TestSupport.h"

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace analysistest {

using Strings = std::vector<std::string>;

// The lines of Text, without their line ends.
inline Strings SplitLines(const std::string &Text) {
  Strings Lines;
  std::istringstream In(Text);
  for (std::string Line; std::getline(In, Line);)
    Lines.push_back(Line);
  return Lines;
}

// Whether Lines hold Line.
inline bool Has(const Strings &Lines, const std::string &Line) {
  return std::find(Lines.begin(), Lines.end(), Line) != Lines.end();
}

// Index of the first line equal to Line, or -1.
inline int IndexOf(const Strings &Lines, const std::string &Line) {
  auto Found = std::find(Lines.begin(), Lines.end(), Line);
  return Found == Lines.end() ? -1 : static_cast<int>(Found - Lines.begin());
}

// While it lives, a stand-in engine executable in Folder/bin (an empty file:
// the launcher only needs to open it) and every engine start recorded
// instead of run. Afterwards the previous starter is back and the
// executable path empty.
class RecordedEngine {
public:
  struct Start {
    Strings Argv;
    std::string WorkingDirectory;
  };

  explicit RecordedEngine(const std::string &Folder)
      : Executable(testsupport::WriteFile(Folder + "/bin/zynaris", "")) {
    EngineExecutablePath = Executable;
    m_oldStarter = SetEngineStarter([this](const Strings &Argv, const std::string &Directory) {
      Starts.push_back({Argv, Directory});
      return true;
    });
  }
  ~RecordedEngine() {
    SetEngineStarter(m_oldStarter);
    EngineExecutablePath.clear();
  }
  RecordedEngine(const RecordedEngine &) = delete;
  RecordedEngine &operator=(const RecordedEngine &) = delete;

  const std::string Executable;
  std::vector<Start> Starts;

private:
  EngineStarter m_oldStarter;
};

} // namespace analysistest
