/*
 * Asks the user for a text, a yes or no, or a file name, stores the answer in a macro variable,
 * and loads add-ons or sends them commands. Each parser reads the options of one macro command
 * from the cursor, reports what it can't accept, and then calls the matching action or, for an
 * add-on command, the dispatch service. The prompt and load actions do their work first and append
 * a command to the macro recording only after it succeeded. A recorded prompt holds the question
 * rather than the answer, so a replay asks again.
 */
#include "engine/action/PromptActions.h"

#include "engine/action/ActionParsing.h"
#include "engine/action/ActionServices.h"
#include "engine/action/Actions.h"
#include "engine/action/MacroQuote.h"
#include "engine/action/MacroRecord.h"
#include "engine/base/ErrorReport.h"
#include "engine/base/HeapString.h"
#include "engine/macro/CommandExecution.h"
#include "engine/macro/MacroKeywords.h"
#include "engine/macro/MacroVariables.h"
#include "engine/macro/SetValueInterface.h"
#include "engine/macro/ValueScan.h"

#include <cstdlib>
#include <string>

namespace {

// Text with each backslash-n pair turned into a line feed.
std::string ConvertedText(const char *Text) {
  UniqueHeapString copy(DupString(Text ? Text : ""));
  char *text = copy.get();
  if (!text || !ConvertEscapedNewlines(&text))
    return Text ? Text : "";
  return text;
}

// "$<action> |<variable>|", the head of a recorded prompt.
char *PromptHead(int32_t Action, const char *VarName) {
  char *cmd = nullptr;
  const std::string head = "$" + std::to_string(Action) + " |" + VarName + "|";
  AppendString(&cmd, head.c_str(), false, false);
  return cmd;
}

// Takes the instructions as the caller gave them, with their backslash-n pairs still in place, so
// that a replay converts them again. With no recording active there is nothing to do, which counts
// as success.
Boolean_t RecordPrompt(int32_t Action, const char *VarName, const char *Instructions) {
  if (!ActionRecording())
    return true;
  char *cmd = PromptHead(Action, VarName);
  TackOnStyleString(&cmd, Instructions, MacroOption_INSTRUCTIONS, true);
  return FlushActionRecord(&cmd);
}

// Either condition alone is enough to refuse. The prompt parsers ask this before they read
// options, so no dialog opens when nobody can answer it.
Boolean_t PromptingAllowed(int32_t Line, const char *CommandText) {
  if (BatchModeFlag || GetMacroEngineServices().IsInterfaceSuspended()) {
    ReportActionMessage("User prompting not allowed while Zynaris is in batch mode or when "
                        "graphics are suspended.",
                        Line, CommandText);
    return false;
  }
  return true;
}

} // namespace

Boolean_t Action_PromptForTextString(const char *VarName, const char *Instructions) {
  const std::string instructions = ConvertedText(Instructions);
  LogAction("PromptForTextString");
  std::string text;
  // The order matters: a cancelled entry ends the test before SetMacroVariable runs, which keeps
  // the variable's old value.
  if (!GetActionServices().EnterString(instructions.c_str(), &text) ||
      !SetMacroVariable(VarName, text.c_str(), true))
    return false;
  return RecordPrompt(MacroAction_PROMPTFORTEXTSTRING, VarName, Instructions);
}

Boolean_t Action_PromptForYesNo(const char *VarName, const char *Instructions) {
  // Null and empty instructions both fall back to the standard question. The fallback is used for
  // display only; the recording below gets the original Instructions.
  const std::string question =
      Instructions && *Instructions ? ConvertedText(Instructions) : "Are You Sure?";
  LogAction("PromptForYesNo");
  const Boolean_t yes = ShowMessageBox(question.c_str(), MessageBox_YesNoQuestion);
  // A "no" is a valid answer and not a failure: the variable gets "NO" and the action goes on to
  // record. FALSE comes from a variable that can't be set or a record that can't be written.
  if (!SetMacroVariable(VarName, yes ? "YES" : "NO", true))
    return false;
  return RecordPrompt(MacroAction_PROMPTFORYESNO, VarName, Instructions);
}

Boolean_t Action_PromptForFileName(const char *VarName, const char *DialogTitle,
                                   const char *DefaultFName, const char *FileFilter) {
  LogAction("PromptForFileName");
  std::string name;
  if (!GetActionServices().GetFileName(DialogTitle, DefaultFName, FileFilter, &name) ||
      !SetMacroVariable(VarName, name.c_str(), true))
    return false;
  if (!ActionRecording())
    return true;
  // Title, default name and filter are recorded as passed in, not the name the user chose.
  char *cmd = PromptHead(MacroAction_PROMPTFORFILENAME, VarName);
  TackOnStyleString(&cmd, DialogTitle, MacroOption_DIALOGTITLE, true);
  TackOnStyleString(&cmd, DefaultFName, MacroOption_DEFAULTFNAME, true);
  TackOnStyleString(&cmd, FileFilter, MacroOption_FILEFILTER, true);
  return FlushActionRecord(&cmd);
}

Boolean_t Action_LoadAddOn(const char *LibraryName, const char *InitFunction, int32_t AddOnStyle) {
  const ActionServices_s &services = GetActionServices();
  constexpr int32_t AddOnStyle_V7ActiveX = 2;
  // The component check applies to style 2 alone and comes before loading, so a failure here
  // leaves the add-on unloaded.
  if (AddOnStyle == AddOnStyle_V7ActiveX && !services.EnsureActiveXComponent(LibraryName))
    return false;
  if (!services.LoadAndInitAddOn(LibraryName, InitFunction, AddOnStyle))
    return false;
  if (!ActionRecording())
    return true;
  std::string head = "$" + std::to_string(MacroAction_LOADADDON) + " ";
  // The name is written between double quotes on one command line, hence the refusal of line
  // breaks. The add-on is already loaded by now, so FALSE from here on concerns the recording.
  if (!AppendMacroQuoted(head, LibraryName, '"', MacroLineFeeds::Refuse)) {
    ReportError("An add-on name with a line break cannot be recorded.");
    return false;
  }
  char *cmd = nullptr;
  AppendString(&cmd, head.c_str(), false, false);
  TackOnStyleString(&cmd, InitFunction, MacroOption_INITFUNCTION, true);
  TackOnIntOption(&cmd, AddOnStyle, MacroOption_ADDONSTYLE);
  return FlushActionRecord(&cmd);
}

// ---- Parsers -------------------------------------------------------------------------

Boolean_t ParsePromptForTextCommand(const char **Cursor, int32_t Line, const char *CommandText,
                                    int32_t Action) {
  char name[MacroVarNameSize];
  if (!ScanMacroVariableTarget(Cursor, Line, CommandText, name,
                               "Invalid or undefined Variable name") ||
      !PromptingAllowed(Line, CommandText))
    return false;
  std::string instructions;
  Boolean_t haveInstructions = false;
  while (!AtActionCommandEnd(Cursor)) {
    ActionOption_s option;
    if (!ScanPlainActionOption(Cursor, Line, CommandText, Action, option))
      return false;
    // INSTRUCTIONS is the one option accepted; if it is given more than once, the last text wins.
    if (option.Option != MacroOption_INSTRUCTIONS) {
      ReportActionInvalidOption(Action, option.Option, Line, CommandText);
      return false;
    }
    instructions = option.Text;
    haveInstructions = true;
  }
  // Null tells the action that no instructions were given, as distinct from an empty text.
  const char *text = haveInstructions ? instructions.c_str() : nullptr;
  // Every action except PROMPTFORYESNO ends in the text prompt, so GETUSERINPUT is recorded as
  // PROMPTFORTEXTSTRING.
  return Action == MacroAction_PROMPTFORYESNO ? Action_PromptForYesNo(name, text)
                                              : Action_PromptForTextString(name, text);
}

Boolean_t ParsePromptForFileNameCommand(const char **Cursor, int32_t Line,
                                        const char *CommandText) {
  char name[MacroVarNameSize];
  if (!ScanMacroVariableTarget(Cursor, Line, CommandText, name,
                               "Invalid or undefined Variable name") ||
      !PromptingAllowed(Line, CommandText))
    return false;
  // The title has a default text, but the default name and filter need flags, because the service
  // receives null for an option that was left out.
  std::string title = "Select File", defaultName, filter;
  Boolean_t haveDefault = false, haveFilter = false;
  while (!AtActionCommandEnd(Cursor)) {
    ActionOption_s option;
    if (!ScanPlainActionOption(Cursor, Line, CommandText, MacroAction_PROMPTFORFILENAME, option))
      return false;
    if (option.Option == MacroOption_DIALOGTITLE)
      title = option.Text;
    else if (option.Option == MacroOption_DEFAULTFNAME) {
      defaultName = option.Text;
      haveDefault = true;
    } else if (option.Option == MacroOption_FILEFILTER) {
      filter = option.Text;
      haveFilter = true;
    } else {
      ReportActionInvalidOption(MacroAction_PROMPTFORFILENAME, option.Option, Line, CommandText);
      return false;
    }
  }
  return Action_PromptForFileName(name, title.c_str(), haveDefault ? defaultName.c_str() : nullptr,
                                  haveFilter ? filter.c_str() : nullptr);
}

Boolean_t ParseLoadAddOnCommand(const char **Cursor, int32_t Line, const char *CommandText) {
  char *library = nullptr;
  // The result is dropped here; a missing or empty name is turned down by the test that follows.
  AtActionCommandEnd(Cursor);
  if (!ScanMacroString(Cursor, MacroOption_NAME, Line, CommandText, false, &library, true) ||
      !library || !*library) {
    // The scan may have allocated a string before the test failed, so it is released on this path
    // too; freeing null does nothing.
    std::free(library);
    ReportActionMessage("Invalid Library Name", Line, CommandText);
    return false;
  }
  // Copying into a std::string lets the heap string go at once, so the returns in the option loop
  // have nothing to release.
  const std::string libraryName = library;
  std::free(library);
  std::string initFunction;
  Boolean_t haveInit = false;
  // Style 1, the standard kind, applies when ADDONSTYLE is absent.
  int32_t style = 1;
  while (!AtActionCommandEnd(Cursor)) {
    ActionOption_s option;
    if (!ScanPlainActionOption(Cursor, Line, CommandText, MacroAction_LOADADDON, option))
      return false;
    if (option.Option == MacroOption_INITFUNCTION) {
      // A second INITFUNCTION is an error, whereas a repeated ADDONSTYLE replaces the earlier
      // value.
      if (haveInit) {
        ReportActionMessage("Init Function already specified", Line, CommandText);
        return false;
      }
      haveInit = true;
      initFunction = option.Text;
    } else if (option.Option == MacroOption_ADDONSTYLE)
      style = int32_t(option.IValue);
    else {
      ReportActionInvalidOption(MacroAction_LOADADDON, option.Option, Line, CommandText);
      return false;
    }
  }
  return Action_LoadAddOn(libraryName.c_str(), haveInit ? initFunction.c_str() : nullptr, style);
}

Boolean_t ParseAddOnCommand(const char **Cursor, int32_t Line, const char *CommandText,
                            RawData_pa RawData) {
  std::string addOnId, command;
  Boolean_t haveId = false, haveCommand = false;
  while (!AtActionCommandEnd(Cursor)) {
    ActionOption_s option;
    if (!ScanPlainActionOption(Cursor, Line, CommandText, MacroAction_ADDONCOMMAND, option))
      return false;
    // Points at the flag of the option just read, so one piece of code can check for duplicates
    // and store the text for both options. Null marks any other option.
    Boolean_t *given = option.Option == MacroOption_ADDONID   ? &haveId
                       : option.Option == MacroOption_COMMAND ? &haveCommand
                                                              : nullptr;
    // The keyword only announces the block, whose content arrives through the RawData parameter.
    // This test must precede the null check below, which would report RAWDATA as invalid.
    if (option.Option == MacroOption_RAWDATA)
      continue;
    if (!given) {
      ReportActionInvalidOption(MacroAction_ADDONCOMMAND, option.Option, Line, CommandText);
      return false;
    }
    if (*given) {
      ReportActionMessage(given == &haveId ? "ADDONID specified twice" : "COMMAND specified twice",
                          Line, CommandText);
      return false;
    }
    *given = true;
    (given == &haveId ? addOnId : command) = option.Text;
  }
  // The flags are tested and not the texts, so an option given with an empty text still counts as
  // supplied.
  if (!haveId || !haveCommand) {
    ReportActionMessage("Must supply ADDONID and COMMAND options.", Line, CommandText);
    return false;
  }
  // A COMMAND of "load" with the raw text "a=1" becomes "load", a blank, a line feed and "a=1".
  // Blocks of another kind are ignored.
  if (RawData && RawData->Kind == RawData_AddOnText && RawData->Data.Text)
    command += std::string(" \n") + RawData->Data.Text;
  return GetActionServices().DispatchAddOnMacroCommand(addOnId.c_str(), command.c_str(), Line,
                                                       CommandText);
}
