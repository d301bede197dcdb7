/*
 * Runs macro files and single macro functions, and records a function call as one line in place of
 * the lines its body would produce. For that, Action_RunMacroFunction clears MacroRecordingActive
 * around the call, restores it, and then writes the call as plain macro text through
 * FlushMacroCommand. Action_RunMacro leaves the flag alone.
 */
#include "engine/action/MacroRunActions.h"

#include "engine/action/ActionParsing.h"
#include "engine/action/MacroQuote.h"
#include "engine/action/MacroRecord.h"
#include "engine/base/ErrorReport.h"
#include "engine/base/HeapString.h"
#include "engine/macro/MacroInterpreter.h"
#include "engine/macro/MacroKeywords.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// RUNMACROFUNCTION "Name" and Parameters as passed. A name or parameter
// text with a line break cannot be written as one macro line: refused.
Boolean_t RecordRunMacroFunction(const char *Name, const char *Parameters) {
  char word[MacroKeywordNameSize];
  MacroKeywordToString(MacroControl_RUNMACROFUNCTION, ControlCommandToken, word);
  std::string text = std::string("$!") + word + " ";
  // Parameters are added unquoted, so AppendMacroQuoted never sees them and their line breaks need
  // this check of their own.
  if (!AppendMacroQuoted(text, Name, '"', MacroLineFeeds::Refuse) ||
      (Parameters && std::strpbrk(Parameters, "\r\n"))) {
    ReportError("Cannot record a macro function call whose name or parameters hold a line break.");
    return false;
  }
  if (Parameters)
    text += Parameters;
  char *cmd = nullptr;
  return AppendString(&cmd, text.c_str(), false, false) &&
         FlushMacroCommand(&cmd, true, MacroRecordFile);
}

} // namespace

Boolean_t Action_RunMacro(const char *FileName) {
  if (VerboseFlag)
    WriteLogLine(DebugLogStream(), "Action_RunMacro\n %s", FileName ? FileName : "");
  return ProcessMacroFile(FileName, true);
}

Boolean_t Action_RunMacroFunction(const char *Name, const char *Parameters, Boolean_t FinishRun) {
  const Boolean_t wasRecording = MacroRecordingActive;
  MacroRecordingActive = false;
  const Boolean_t ok = CallMacroFunction(Name, Parameters);
  if (FinishRun)
    FinishMacroRun();
  // Restored before the result is looked at, so a failed call does not leave recording switched
  // off.
  MacroRecordingActive = wasRecording;
  if (!ok || !wasRecording || !ActionRecording())
    return ok;
  return RecordRunMacroFunction(Name, Parameters);
}
