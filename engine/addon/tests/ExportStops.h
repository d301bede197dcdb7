// Runs each case in a child process and expects the export's check to end
// it with exit code 1 after a report whose explanation is Explanation.
#pragma once

#include "engine/base/ErrorReport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace exportstops {

struct StopCase {
  const char *Name;
  std::function<void()> Call;
  const char *Explanation;
};

// The explanation as a death-test pattern: "Explanation: " and the text
// with its regex characters escaped, up to the end of its line.
inline std::string ExplanationPattern(const char *Explanation) {
  std::string pattern = "Explanation: ";
  for (const char *c = Explanation; *c; ++c) {
    if (std::string(".,()[]*+?|^$\\{}").find(*c) != std::string::npos)
      pattern += '\\';
    pattern += *c;
  }
  return pattern + "\n";
}

inline void ExpectStops(const std::vector<StopCase> &Cases) {
  for (const StopCase &c : Cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EXIT(
        {
          // The report goes to standard error, not to a box of the window layer.
          BatchModeFlag = true;
          SetMessageBoxHandler(MessageBoxHandler());
          c.Call();
        },
        ::testing::ExitedWithCode(1), ExplanationPattern(c.Explanation));
  }
}

} // namespace exportstops
