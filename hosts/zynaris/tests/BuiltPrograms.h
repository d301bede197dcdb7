// What the tests that start the built programs share: the folder the build
// put them in, batch runs of zynaris in a folder of the test's own, and the
// rows of numbers of the text files they write.
#pragma once

#include "ChildProcess.h"
#include "TempFolderTest.h"
#include "TestSupport.h"

#include <chrono>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace zynaristest {

using testsupport::BuildDir;

// A test that runs zynaris -b in a folder of its own, Root.
class BatchFolderTest : public testsupport::TempFolderTest {
protected:
  explicit BatchFolderTest(std::string Name) : TempFolderTest(std::move(Name)) {}

  // zynaris -b on Macro, written to the file Name in Root, within Limit:
  // its exit status, or nothing when it did not end.
  std::optional<int> RunBatch(const std::string &Name, const std::string &Macro,
                              std::chrono::seconds Limit) {
    std::ofstream(Root / Name) << Macro;
    return testsupport::RunChild({BuildDir() + "/bin/zynaris", "-b", Name},
                                 {.WorkingDirectory = Root.string()}, Limit);
  }
  // The log of the batch runs in Root.
  std::string BatchLog() const { return testsupport::ReadFile((Root / "batch.log").string()); }
};

// The rows of numbers of a text file (lines made of numbers only).
inline std::vector<std::vector<double>> NumberRows(const std::string &Text) {
  std::vector<std::vector<double>> rows;
  std::istringstream in(Text);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    std::vector<double> row;
    double v;
    while (fields >> v)
      row.push_back(v);
    if (!row.empty() && fields.eof())
      rows.push_back(row);
  }
  return rows;
}

} // namespace zynaristest
