// Test helper: results of named cases held, line for line, against a file
// in tests/data that holds each case as a line "case <name>" followed by its
// result lines. The first line of every case says how the operation ended
// ("ok" expected). ZYN_UPDATE_REFERENCE=1 rewrites the file from the
// results first.
#pragma once

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace storedcases {

using CaseLines = std::vector<std::pair<std::string, std::vector<std::string>>>;

inline void ExpectStoredCases(const std::string &FileName, const CaseLines &Got) {
  const std::string path = testsupport::FixtureDir() + "/" + FileName;
  if (std::getenv("ZYN_UPDATE_REFERENCE")) {
    std::ofstream out(path);
    for (const auto &[name, lines] : Got) {
      out << "case " << name << "\n";
      for (const std::string &line : lines)
        out << line << "\n";
    }
  }
  std::map<std::string, std::vector<std::string>> stored;
  std::istringstream in(testsupport::ReadFile(path));
  std::vector<std::string> *current = nullptr;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("case ", 0) == 0)
      current = &stored[line.substr(5)];
    else if (current && !line.empty())
      current->push_back(line);
  }
  for (const auto &[name, lines] : Got) {
    SCOPED_TRACE(name);
    const auto found = stored.find(name);
    ASSERT_NE(found, stored.end()) << path;
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], "ok");
    ASSERT_EQ(lines.size(), found->second.size());
    for (size_t n = 0; n < lines.size(); ++n)
      EXPECT_EQ(lines[n], found->second[n]) << "line " << n;
  }
}

} // namespace storedcases
