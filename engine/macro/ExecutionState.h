// Whether one macro command is executing. The command runner sets the flag
// for exactly the span of one command and refuses a nested command while it
// is set; the file utilities read it to skip the overwrite question, since a
// macro that writes a file has already decided to.
#pragma once

#include "engine/ZynTypes.h"
#include "engine/base/Files.h"
#include "engine/base/MacroHeader.h"

// MacroCommandExecuting (TRUE while one macro command runs) belongs to the
// file helpers, which read it; MacroFileVersion to the header-line reader.

// Sets the flag for the life of the object and restores the old value after.
class MacroCommandExecutionScope {
public:
  MacroCommandExecutionScope() : Saved(MacroCommandExecuting) { MacroCommandExecuting = true; }
  ~MacroCommandExecutionScope() { MacroCommandExecuting = Saved; }
  MacroCommandExecutionScope(const MacroCommandExecutionScope &) = delete;
  MacroCommandExecutionScope &operator=(const MacroCommandExecutionScope &) = delete;

private:
  Boolean_t Saved;
};
