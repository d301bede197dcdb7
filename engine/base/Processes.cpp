// Outside commands and delays (see Processes.h).
#include "engine/base/Processes.h"

#include "engine/base/ErrorReport.h"
#include "platform/os/Os.h"

#include <cstdio>
#include <optional>

// ---- Processes and time ----------------------------------------------------

Boolean_t RunSystemCommand(const char *CommandLine, Boolean_t Wait) {
  if (!CommandLine)
    return false;
  if (VerboseFlag)
    WriteLogLine(DebugLogStream(), "Executing system command: %s", CommandLine);
  // The command may read what the engine has written so far.
  std::fflush(nullptr);
  std::optional<int> exitCode = os::RunCommandLine(CommandLine, Wait);
  if (!exitCode)
    return false;
  return !Wait || *exitCode == 0;
}

void DelaySeconds(int Seconds) {
  if (BatchModeFlag || Seconds < 0)
    return;
  os::SleepMilliseconds(static_cast<int64_t>(Seconds) * 1000);
}
