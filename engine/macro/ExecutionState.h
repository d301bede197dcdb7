// Whether one macro command is executing. The command runner sets the flag
// for exactly the span of one command and refuses a nested command while it
// is set; the file utilities read it to skip the overwrite question, since a
// macro that writes a file has already decided to.
#pragma once

#include "engine/ZynTypes.h"

// TRUE while one macro command runs.
extern Boolean_t MacroCommandExecuting;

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

// The version number of the header line last read by IsMacroFile (-1 when
// none could be read); the macro reader checks included files against it.
extern int MacroFileVersion;
