// What the tests that start the built programs share: the folder the build
// put them in, and the rows of numbers of the text files they write.
#pragma once

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace zynaristest {

// The build folder as the test runner gives it in ZYN_BUILD_DIR; the
// current folder without it.
inline std::string BuildDir() {
  const char *dir = std::getenv("ZYN_BUILD_DIR");
  return dir ? dir : ".";
}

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
