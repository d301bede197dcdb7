// An engine started in process on a user's macro, with the add-on lock
// held, for the export tests; and the table of calls that end the process
// with their explanation.
#pragma once

#include "EngineHomeFixture.h"
#include "MessageRecorder.h"
#include "engine/addonapi/ZynAddOn.h"
#include "engine/base/ErrorReport.h"
#include "engine/gui/EngineStart.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

class StartedEngineTest : public EngineHomeTest {
protected:
  void TearDown() override {
    while (ZynUtilLockIsOn())
      ZynUtilLockOff();
    Recorder.reset();
    EngineHomeTest::TearDown();
  }

  // Starts the engine on Macro (the body of a macro file) and takes the
  // add-on lock.
  void StartOn(const std::string &Macro) {
    std::ofstream(Root / "start.mcr") << "#!MC 750\n" << Macro;
    const char *argv[] = {"zynaris", "start.mcr"};
    InstallEngineServices();
    ASSERT_TRUE(StartEngine(2, argv));
    // Start-up installs the engine's own boxes; the test answers from here.
    Recorder.emplace();
    ZynUtilLockOn();
  }

  // The texts of the errors reported so far.
  std::vector<std::string> Errors() const { return Recorder->Texts(); }

  std::optional<MessageRecorder> Recorder;
};

// One call that must end the process: the report names the failed
// assertion or its explanation (matched literally).
struct StopCase {
  const char *Name;
  std::function<void()> Call;
  const char *Expected;
};

// Runs each case in a child process whose message boxes go to standard
// error (the crash layout's offer answered No) and expects exit code 1
// with the text in the report.
inline void ExpectEachStops(const std::vector<StopCase> &Cases) {
  for (const StopCase &c : Cases) {
    SCOPED_TRACE(c.Name);
    std::string pattern;
    for (const char *p = c.Expected; *p; ++p) {
      if (std::string("\\.^$|()[]{}*+?").find(*p) != std::string::npos)
        pattern += '\\';
      pattern += *p;
    }
    EXPECT_EXIT(
        {
          SetMessageBoxHandler([](const char *Text, const char *, MessageBoxType_e) {
            std::fputs(Text, stderr);
            return false;
          });
          c.Call();
        },
        ::testing::ExitedWithCode(1), pattern);
  }
}
