// Field values, macro variables, pauses, delays and the macro panel: the
// actions and the option parsers of their macro commands.
#include "engine/action/VariableActions.h"
#include "engine/action/ActionServices.h"

#include "engine/action/ActionParsing.h"
#include "engine/action/Actions.h"
#include "engine/action/MacroQuote.h"
#include "engine/action/MacroRecord.h"
#include "engine/base/ErrorReport.h"
#include "engine/base/HeapString.h"
#include "engine/base/Processes.h"
#include "engine/base/Set.h"
#include "engine/base/TextScan.h"
#include "engine/data/DataSet.h"
#include "engine/data/FieldData.h"
#include "engine/data/FrameAccess.h"
#include "engine/data/VarNameAlt.h"
#include "engine/data/ZoneVarEdit.h"
#include "engine/framecore/FrameCore.h"
#include "engine/macro/CommandExecution.h"
#include "engine/macro/MacroError.h"
#include "engine/macro/MacroKeywords.h"
#include "engine/macro/MacroLoader.h"
#include "engine/macro/MacroVariables.h"
#include "engine/macro/ValueScan.h"
#include "engine/settings/StyleCore.h"
#include "engine/settings/StyleServices.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Both are tested because some actions print straight into MacroRecordFile once this is true.
Boolean_t Recording() {
  return MacroRecordingActive && MacroRecordFile != nullptr;
}

// A recorded line that holds one quoted text: "$!<word> '<text>'". A text
// with a line break is not written.
Boolean_t RecordQuotedLine(const char *Word, const char *Text, MacroLineFeeds LineFeeds) {
  std::string line = std::string("$!") + Word + " ";
  if (!AppendMacroQuoted(line, Text, '\'', LineFeeds)) {
    ReportError("A text with a line break cannot be recorded.");
    return false;
  }
  // The line is already finished $! text, which is why the flush gets true here;
  // Action_SetFieldValue, which builds its command from option calls, passes false.
  char *cmd = nullptr;
  AppendString(&cmd, line.c_str(), false, false);
  return FlushMacroCommand(&cmd, true, MacroRecordFile);
}

// Tells the listeners and the add-ons that the values of variable Var
// (0-based) changed.
void BroadcastVarValuesAltered(int32_t Var) {
  // The set lives only for the broadcast: its pointer travels as the parameter and is freed right
  // after, so a listener must not keep it. When the set cannot be built, nothing is announced.
  Set_pa vars = AllocSet(false);
  if (vars && AddToSet(vars, Var, false))
    GetStyleServices().BroadcastStateChange(StateChange_VarValuesAltered,
                                            reinterpret_cast<ArbParam_t>(vars));
  DeallocSet(&vars);
}

} // namespace

// Zone, Var and Index count from 1, as in the macro language, and are lowered by one for the data:
// zone 1, variable 3, index 10 address 0, 2 and 9. The log and the recorded command keep the
// numbers as given.
Boolean_t Action_SetFieldValue(int32_t Zone, int32_t Var, int32_t Index, double Value) {
  char log[160];
  std::snprintf(log, sizeof log, "SetFieldValue Z=%d V=%d O=%ld Value=%.12G\n", int(Zone), int(Var),
                long(Index), Value);
  LogAction(log);
  Boolean_t changed = false;
  if (!SetFieldValue(Zone - 1, Var - 1, Index - 1, Value, &changed))
    return false;
  // Storing the value that is already there succeeds without a redraw, an announcement or a
  // recorded command.
  if (!changed)
    return true;
  // The announcement marks the data set modified: the data file no longer
  // holds this value, and a layout saved now would reload the old one.
  GetStyleServices().SetRedrawPending(true);
  BroadcastVarValuesAltered(Var - 1);
  if (!Recording())
    return true;
  char *cmd = nullptr;
  TackOnCommand(&cmd, MacroAction_SETFIELDVALUE, 1, false);
  TackOnIntOption(&cmd, Zone, MacroOption_ZONE);
  TackOnIntOption(&cmd, Var, MacroOption_VAR);
  TackOnIntOption(&cmd, Index, MacroOption_INDEX);
  TackOnDoubleOption(&cmd, Value, MacroOption_FIELDVALUE);
  return FlushMacroCommand(&cmd, false, MacroRecordFile);
}

// Shows a text in a message box, or waits for a click or key when the text is NULL or empty. In
// batch mode, or with pauses switched off, it does neither but still records the command, so the
// recorded macro can pause elsewhere.
Boolean_t Action_Pause(const char *Text) {
  if (GlobalStyle.Interface.EnablePauses && !BatchModeFlag) {
    if (Text && *Text) {
      // The line breaks are converted in a copy, because the recording below needs the text as it
      // was given.
      UniqueHeapString shown(DupString(Text));
      char *text = shown.get();
      if (text && ConvertEscapedNewlines(&text))
        ShowMessageBox(text, MessageBox_Information);
    } else {
      GetActionServices().WaitForClickOrKey();
    }
  }
  // Text breaks are escaped here rather than refused as for titles. The outcome of the recording
  // does not affect the action's result.
  if (Recording())
    RecordQuotedLine("PAUSE", Text ? Text : "", MacroLineFeeds::Escape);
  return true;
}

Boolean_t Action_Delay(int32_t Seconds) {
  // The settings suppress only the waiting; the command is recorded with its full number of
  // seconds either way.
  if (GlobalStyle.Interface.EnableDelays && !BatchModeFlag)
    DelaySeconds(Seconds);
  if (Recording())
    std::fprintf(MacroRecordFile, "$!DELAY %d\n", int(Seconds));
  return true;
}

Boolean_t Action_GetCurFrameName(const char *VarName) {
  LogAction("GetCurFrameName");
  // Without a current frame, or with an unnamed one, the variable is set to an empty text and the
  // action still succeeds.
  if (!SetMacroVariable(VarName, CurFrame && CurFrame->Name ? CurFrame->Name : "", true))
    return false;
  if (Recording())
    std::fprintf(MacroRecordFile, "$!GETCURFRAMENAME |%s|\n", VarName);
  return true;
}

// The title is added before it is recorded, so FALSE can also mean that the panel has the title
// but the recording refused it, as with a line break.
Boolean_t Action_AddMacroPanelTitle(const char *Title) {
  LogAction("AddMacroPanelTitle");
  if (!AppendMacroPanelTitle(Title))
    return false;
  if (Recording())
    return RecordQuotedLine("ADDMACROPANELTITLE", Title, MacroLineFeeds::Refuse);
  return true;
}

Boolean_t Action_SetDataSetTitle(const char *Title) {
  LogActionWithArg("SetDataSetTitle", Title);
  if (!VerifyCurFrameHasDataSet("set the dataset title"))
    return false;
  DataSet_s *dataSet = CurFrame->DataSet;
  // Taken as a copy, since SetDataSetTitle gets the address of the title pointer and may replace
  // the text behind it. The comparison below is then by content, and setting the same title again
  // does not mark the data set modified.
  const std::string before = dataSet->Title ? dataSet->Title : "";
  // A NULL title becomes a single blank, and the recorded line below uses the same substitute.
  if (!SetDataSetTitle(&dataSet->Title, Title ? Title : " "))
    return false;
  // The title is part of the data: a new one is kept only by saving the
  // data set, not by a layout that reads its file again.
  if (before != (dataSet->Title ? dataSet->Title : ""))
    MarkDataSetModified(dataSet);
  // Frame headers show the title (&(DataSetTitle)).
  GetStyleServices().SetRedrawPending(true);
  if (!Recording())
    return true;
  // Built here and not by RecordQuotedLine because this command takes its text in double quotes,
  // not apostrophes.
  std::string line = "$!SETDATASETTITLE ";
  if (!AppendMacroQuoted(line, Title ? Title : " ", '"', MacroLineFeeds::Refuse)) {
    ReportError("A text with a line break cannot be recorded.");
    return false;
  }
  char *cmd = nullptr;
  AppendString(&cmd, line.c_str(), false, false);
  return FlushMacroCommand(&cmd, true, MacroRecordFile);
}

// ---- Parsers -----------------------------------------------------------------

Boolean_t ParseSetFieldValueCommand(const char **Cursor, int32_t Line, const char *CommandText) {
  // -1 stands for an option not given, so a typed ZONE=-1 is reported as missing too, while 0 goes
  // on to the action. The value needs a flag of its own, as no double could be set aside to mean
  // "none".
  int32_t zone = -1, var = -1, index = -1;
  double value = 0.0;
  Boolean_t haveValue = false;
  // Options may come in any order, and a repeated one replaces the earlier value.
  while (SkipBlanks(Cursor) != '\0') {
    int32_t option = -1;
    double d = 0.0;
    ArbParam_t i = 0;
    if (!ScanActionOption(Cursor, Line, CommandText, ActionCommandToken, MacroAction_SETFIELDVALUE,
                          &option, &d, &i))
      return false;
    if (option == MacroOption_ZONE)
      zone = int32_t(i);
    else if (option == MacroOption_VAR)
      var = int32_t(i);
    else if (option == MacroOption_INDEX)
      index = int32_t(i);
    else if (option == MacroOption_FIELDVALUE) {
      value = d;
      haveValue = true;
    } else {
      ReportInvalidOption(MacroAction_SETFIELDVALUE, ActionCommandToken, option,
                          SetValueCommandToken, Line, CommandText);
      return false;
    }
  }
  // Finds the first absent option in this fixed order, so one message names one option even when
  // several are absent: with only VAR given, it is ZONE=.
  const char *missing = zone == -1    ? "ZONE="
                        : var == -1   ? "VAR="
                        : index == -1 ? "INDEX="
                        : !haveValue  ? "FIELDVALUE="
                                      : nullptr;
  if (missing) {
    ReportMissingOptions(missing, MacroAction_SETFIELDVALUE, Line, CommandText);
    return false;
  }
  return Action_SetFieldValue(zone, var, index, value);
}

Boolean_t ParsePauseCommand(const char **Cursor, int32_t Line, const char *CommandText) {
  char *text = nullptr;
  SkipBlanks(Cursor);
  if (!ScanMacroString(Cursor, MacroOption_NAME, Line, CommandText, false, &text, true)) {
    ReportMacroError("Invalid message text in PAUSE command", Line, CommandText, true);
    return false;
  }
  // The text is passed on without a NULL test, unlike in the title parsers, because Action_Pause
  // takes NULL as a request to wait for a click. It stays owned here and is freed after the action
  // has returned.
  Action_Pause(text);
  std::free(text);
  return true;
}

Boolean_t ParseDelayCommand(const char **Cursor, int32_t Line, const char *CommandText) {
  int32_t seconds = 0;
  SkipBlanks(Cursor);
  if (!ScanMacroInteger(Cursor, MacroOption_START, Line, CommandText, false, &seconds)) {
    ReportMacroError("Expecting value for delay (in Seconds)", Line, CommandText, true);
    return false;
  }
  // Zero is a valid delay; only negative numbers are refused.
  if (seconds < 0) {
    ReportMacroError("Invalid delay period", Line, CommandText, true);
    return false;
  }
  return Action_Delay(seconds);
}

Boolean_t ParseGetCurFrameNameCommand(const char **Cursor, int32_t Line, const char *CommandText) {
  // The buffer has the size of a macro variable name and is filled by the scan before any use; the
  // action is reached only when the target was accepted.
  char name[MacroVarNameSize];
  if (!ScanMacroVariableTarget(Cursor, Line, CommandText, name,
                               "Invalid or undefined Variable name"))
    return false;
  return Action_GetCurFrameName(name);
}

Boolean_t ParseAddMacroPanelTitleCommand(const char **Cursor, int32_t Line,
                                         const char *CommandText) {
  char *title = nullptr;
  SkipBlanks(Cursor);
  if (!ScanMacroString(Cursor, MacroOption_NAME, Line, CommandText, false, &title, true) ||
      !title) {
    ReportMacroError("Invalid macro panel title", Line, CommandText, true);
    return false;
  }
  // The result is held so that the scanned title can be freed before returning.
  const Boolean_t ok = Action_AddMacroPanelTitle(title);
  std::free(title);
  return ok;
}

Boolean_t ParseSetDataSetTitleCommand(const char **Cursor, int32_t Line, const char *CommandText) {
  char *title = nullptr;
  SkipBlanks(Cursor);
  if (!ScanMacroString(Cursor, MacroOption_NAME, Line, CommandText, false, &title, true) ||
      !title) {
    ReportMacroError("Invalid dataset title", Line, CommandText, true);
    return false;
  }
  // Trimming comes before the cut, so blanks at the ends do not use up the 256 characters: a title
  // of 260 with four leading blanks keeps its other 256. A title of blanks alone arrives at the
  // action as an empty text, not as NULL.
  TrimWhiteSpace(title);
  std::string text = title;
  std::free(title);
  if (text.size() > 256)
    text.resize(256);
  return Action_SetDataSetTitle(text.c_str());
}

// ---- Field values and variable numbers into macro variables ---------------------

Boolean_t Action_GetFieldValue(int32_t Zone, int32_t Var, int32_t Index, const char *VarName) {
  char log[200];
  // The variable name is limited to 64 characters in the log only; the full name is used below.
  std::snprintf(log, sizeof log, "GetFieldValue Z=%d V=%d O=%ld MacroVName=%.64s\n", int(Zone),
                int(Var), long(Index), VarName ? VarName : "");
  LogAction(log);
  if (!VerifyCurFrameHasDataSet("get field value"))
    return false;
  // Numbers from 1 are turned into offsets from 0; a zone or variable without field data gives
  // NULL and is reported here.
  const FieldData_s *field = GetFieldDataPtr(CurFrame->DataSet, Zone - 1, Var - 1);
  if (!field) {
    ReportError("Invalid zone or var in GetFieldValue command.");
    return false;
  }
  // With a count of 100, index 1 reads offset 0 and index 100 reads offset 99; 0 and 101 are
  // refused with the valid range in the message.
  if (Index < 1 || Index > field->Count) {
    char message[120];
    std::snprintf(message, sizeof message,
                  "Invalid INDEX (%d) in GetFieldValue command.\n(1 <= Index <= %d)", int(Index),
                  int(field->Count));
    ReportError(message);
    return false;
  }
  char value[64];
  // Fifteen significant digits without trailing zeros: 2.0 becomes 2, and one third becomes
  // 0.333333333333333.
  std::snprintf(value, sizeof value, "%0.*lG", 15, GetFieldDataValue(field, Index - 1));
  return SetMacroVariable(VarName, value, true);
}

Boolean_t Action_GetVarOffsetByName(const char *VarName, const char *Name) {
  LogAction("GetVarOffsetByName");
  if (!VerifyCurFrameHasDataSet("Get Var Offset"))
    return false;
  const DataSet_s *dataSet = CurFrame->DataSet;
  // Missing variable names or a NULL Name give -1 and so end in the same error as a name that
  // matches nothing.
  const int32_t var = dataSet->VarNames && Name ? FindNameAliasMatch(dataSet->VarNames, Name) : -1;
  if (var < 0) {
    ReportError("Invalid Variable Name");
    return false;
  }
  // The match is an offset from 0, but macros count variables from 1, so a match on the first
  // variable stores 1.
  const std::string number = std::to_string(var + 1);
  if (!SetMacroVariable(VarName, number.c_str(), true))
    return false;
  // The macro variable is already set at this point; a name that cannot be quoted makes the action
  // fail but does not undo that.
  if (!Recording())
    return true;
  std::string line = std::string("$!GETVARNUMBYNAME |") + VarName + "| NAME = ";
  if (!AppendMacroQuoted(line, Name, '\'', MacroLineFeeds::Refuse)) {
    ReportError("A text with a line break cannot be recorded.");
    return false;
  }
  char *cmd = nullptr;
  AppendString(&cmd, line.c_str(), false, false);
  return FlushMacroCommand(&cmd, true, MacroRecordFile);
}

Boolean_t ParseGetFieldValueCommand(const char **Cursor, int32_t Line, const char *CommandText) {
  char name[MacroVarNameSize];
  if (!ScanMacroVariableTarget(Cursor, Line, CommandText, name,
                               "Invalid or undefined Variable name."))
    return false;
  // As in the SETFIELDVALUE parser, -1 marks an option not given. Whether the index fits is left
  // to the action, which has the field and its count.
  int32_t zone = -1, var = -1, index = -1;
  while (SkipBlanks(Cursor) != '\0') {
    ActionOption_s option;
    if (!ScanPlainActionOption(Cursor, Line, CommandText, MacroAction_GETFIELDVALUE, option))
      return false;
    if (option.Option == MacroOption_ZONE)
      zone = int32_t(option.IValue);
    else if (option.Option == MacroOption_VAR)
      var = int32_t(option.IValue);
    else if (option.Option == MacroOption_INDEX)
      index = int32_t(option.IValue);
    else {
      ReportActionInvalidOption(MacroAction_GETFIELDVALUE, option.Option, Line, CommandText);
      return false;
    }
  }
  const char *missing = zone == -1    ? "ZONE="
                        : var == -1   ? "VAR="
                        : index == -1 ? "INDEX="
                                      : nullptr;
  if (missing) {
    ReportMissingOptions(missing, MacroAction_GETFIELDVALUE, Line, CommandText);
    return false;
  }
  return Action_GetFieldValue(zone, var, index, name);
}

Boolean_t ParseGetVarNumByNameCommand(const char **Cursor, int32_t Line, const char *CommandText) {
  char name[MacroVarNameSize];
  if (!ScanMacroVariableTarget(Cursor, Line, CommandText, name,
                               "Invalid or undefined Variable name"))
    return false;
  // Tested before scanning so that a command ending after its variable gets a message naming the
  // option it lacks.
  if (SkipBlanks(Cursor) == '\0') {
    ReportMacroError("Missing NAME = option", Line, CommandText, true);
    return false;
  }
  ActionOption_s option;
  if (!ScanPlainActionOption(Cursor, Line, CommandText, MacroAction_GETVARNUMBYNAME, option))
    return false;
  if (option.Option != MacroOption_NAME) {
    ReportActionInvalidOption(MacroAction_GETVARNUMBYNAME, option.Option, Line, CommandText);
    return false;
  }
  // Trimming works in place on a terminated character buffer, so the text is copied into one with
  // its own closing zero.
  std::vector<char> text(option.Text.begin(), option.Text.end());
  text.push_back('\0');
  TrimWhiteSpace(text.data());
  std::string varName = text.data();
  // Cut after trimming, so only the first 64 characters of a longer name are matched and recorded.
  if (varName.size() > 64)
    varName.resize(64);
  return Action_GetVarOffsetByName(name, varName.c_str());
}
