// The one way macro errors reach the user: ReportMacroError builds the
// message (the error, the line the command started on, the command, and
// inside macro functions a call traceback) and hands it to ReportError.
// Also the verbose trace of a running command and the listing of a loaded
// macro, both written to the debug log.
//
// The report reads three things that later stages own: the expander of
// compressed commands (the reader), the call levels (the interpreter) and
// the loaded command lists (the loader). Each installs its part below; a
// part not installed is left out of the report.
#pragma once

#include "engine/ZynTypes.h"

#include <cstdint>
#include <vector>

// A report is at most this many characters long.
constexpr int32_t MacroErrorMessageSize = 500;

// Reports Message (NULL: "<Unknown Error>") for the command that started on
// Line. RunTime: the error arose while the command ran and CommandText, when
// given, is the compressed command; otherwise the file was being read,
// the message is prefixed "(PreProcessor): " and CommandText is the raw line.
// A command text holding characters that are neither printable nor white
// space is left out, and so is whatever does not fit in the 500 characters.
void ReportMacroError(const char *Message, int32_t Line, const char *CommandText,
                      Boolean_t RunTime);

// With the verbose flag, writes Prefix and the expansion of Compressed
// (multi-line or the major word and its values only) to the debug log,
// cut to 300 characters, and a line feed.
void TraceMacroCommand(const char *Compressed, const char *Prefix, Boolean_t MultiLine);

// With the verbose flag, writes the loaded macro to the debug log:
// "Main Macro:", every command of the main list as "%4d:" with its command
// number and its single-line expansion, then each macro function under
// "Macro Function: <name>" in the same way.
void ListMacroCommands();

// ---- What the report reads from later stages -------------------------------

// Expands a compressed command into Text (TextSize characters with the
// terminator), after Prefix when given; TRUE when all of it fitted.
using MacroCommandExpander_pf = Boolean_t (*)(const char *Compressed, char *Text, int32_t TextSize,
                                              const char *Prefix, Boolean_t MultiLine);

// One call level as the traceback shows it: the level's current command
// (above level 0 that is the command running in the function, below it the
// RUNMACROFUNCTION that made the call), its function and parameters.
struct MacroTraceLevel {
  int32_t CommandNumber = 0;
  int32_t LineNumber = 0;
  const char *FunctionName = nullptr; // NULL at level 0
  const char *const *Parameters = nullptr;
  int32_t ParameterCount = 0;
};

// A command of a loaded list, and one list: the main list or a macro
// function's body.
struct MacroListedCommand {
  int32_t CommandNumber;
  const char *Text; // compressed
};
struct MacroListedBlock {
  const char *FunctionName; // NULL for the main list
  std::vector<MacroListedCommand> Commands;
};

// The running and loaded macro as the report and the listing see it.
class MacroProgramView {
public:
  virtual ~MacroProgramView() = default;
  // -1 while a file loads, 0 in the main macro, n in the n-th nested call.
  virtual int32_t CurrentCallLevel() const = 0;
  // Level 0 .. CurrentCallLevel().
  virtual MacroTraceLevel CallLevel(int32_t Level) const = 0;
  // The main list always first, then each macro function in order of
  // definition.
  virtual std::vector<MacroListedBlock> LoadedCommands() const = 0;
};

// Install (NULL removes) and return the previous one. Without an expander
// a command is shown in its compressed form; without a view there is no
// traceback and no listing.
MacroCommandExpander_pf SetMacroCommandExpander(MacroCommandExpander_pf Expander);
const MacroProgramView *SetMacroProgramView(const MacroProgramView *View);
