/*
 * Turns the text of an action command into option values and builds the text of recorded actions.
 * The scan functions move one shared cursor along the command, with ScanPlainActionOption reading
 * a single keyword and value and the group loops calling it until the text or the group ends.
 * Strings and sets arrive from the scanner as pointers held in an integer and pass at once to
 * ActionOption_s, so an early return on an error still frees them. The record helpers grow a
 * command in a char pointer that starts as null, and write it only when it is flushed to the
 * record file.
 */
#include "engine/action/ActionParsing.h"

#include "engine/action/MacroRecord.h"
#include "engine/base/TextScan.h"
#include "engine/macro/CommandExecution.h"
#include "engine/macro/MacroError.h"
#include "engine/macro/MacroKeywords.h"
#include "engine/macro/MacroVariables.h"
#include "engine/macro/ValueScan.h"
#include "engine/style/DataOptionLimits.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

// Leaves null behind, so the destructor of the option no longer frees a set that now belongs to
// the caller.
Set_pa ActionOption_s::TakeSet() {
  return std::exchange(Set, nullptr);
}

Boolean_t ScanPlainActionOption(const char **Cursor, int32_t Line, const char *CommandText,
                                int32_t Action, ActionOption_s &Out) {
  // Out may still hold the previous option when a caller reuses it, so its set and text are
  // dropped before the scan fills in new ones.
  DeallocSet(&Out.Set);
  Out.Text.clear();
  if (!ScanActionOption(Cursor, Line, CommandText, ActionCommandToken, Action, &Out.Option,
                        &Out.DValue, &Out.IValue))
    return false;
  const int32_t type = MacroOptionTable[Out.Option].ValueType;
  if (IsStringValueType(type)) {
    // For a string type IValue carries a pointer to heap text. The text is copied and freed here,
    // and IValue is zeroed so that nobody follows the dead pointer. A null pointer gives an empty
    // Text.
    char *text = reinterpret_cast<char *>(Out.IValue);
    Out.Text = text ? text : "";
    std::free(text);
    Out.IValue = 0;
  } else if (type == MacroValueType_Set) {
    // The set is moved, not copied. Zeroing IValue leaves Out.Set as the only owner.
    Out.Set = reinterpret_cast<Set_pa>(Out.IValue);
    Out.IValue = 0;
  }
  return true;
}

Boolean_t AtActionCommandEnd(const char **Cursor) {
  return SkipBlanks(Cursor) == '\0';
}

void ReportActionMessage(const char *Message, int32_t Line, const char *CommandText) {
  ReportMacroError(Message, Line, CommandText, true);
}

void ReportActionInvalidOption(int32_t Action, int32_t Option, int32_t Line,
                               const char *CommandText) {
  ReportInvalidOption(Action, ActionCommandToken, Option, SetValueCommandToken, Line, CommandText);
}

Boolean_t ScanOptionsWithGroup(const char **Cursor, int32_t Line, const char *CommandText,
                               int32_t Action, int32_t Group,
                               const std::function<Boolean_t(const ActionOption_s &)> &Take) {
  while (!AtActionCommandEnd(Cursor)) {
    // No nesting depth is kept: a closing brace is stepped over wherever an option could start.
    if (**Cursor == '}') {
      ++*Cursor;
      continue;
    }
    // The keyword has to be read to learn whether it opens the group. For an ordinary option the
    // cursor returns to this place, because ScanPlainActionOption reads the keyword itself.
    const char *start = *Cursor;
    int32_t keyword = -1;
    MacroKeywordKind_e kind = InvalidCommandToken;
    if (!ScanCompressedForMacroCommand(Cursor, Line, CommandText, &keyword, &kind, false, true))
      return false;
    if (kind == SetValueCommandToken && keyword == Group) {
      if (SkipBlanks(Cursor) != '{')
        return false;
      ++*Cursor;
      continue;
    }
    *Cursor = start;
    // Built anew in each round, so its string or set is freed when the round ends. Take sees it as
    // const and cannot call TakeSet, so it must copy whatever it wants to keep.
    ActionOption_s option;
    if (!ScanPlainActionOption(Cursor, Line, CommandText, Action, option))
      return false;
    if (!Take(option)) {
      ReportActionInvalidOption(Action, option.Option, Line, CommandText);
      return false;
    }
  }
  return true;
}

Boolean_t ReportActionMissingOptions(const char *Missing, int32_t Action, int32_t Line,
                                     const char *CommandText) {
  ReportMissingOptions(Missing, Action, Line, CommandText);
  return false;
}

Boolean_t CheckDataOptionValue(int32_t Option, double DValue, ArbParam_t IValue, int32_t Line,
                               const char *CommandText) {
  const InputSpec *range = FindDataOptionRange(Option);
  // An option without a range passes. The kind of the range decides which of the two values
  // counts, so the caller may leave the other one at any value.
  if (!range ||
      DataOptionValueInRange(Option, IsIntegerInputKind(range->Kind) ? double(IValue) : DValue))
    return true;
  ReportActionMessage(DataOptionRangeMessage(Option).c_str(), Line, CommandText);
  return false;
}

Boolean_t TakeSetOnce(ActionOption_s &Option, OwnedActionSet_s &Set, Boolean_t &Given,
                      const char *Name, int32_t Line, const char *CommandText) {
  // Given, not the pointer, marks the option as seen, so a first set that was null counts too. On
  // a repeat the second set stays with Option, which frees it, and the first remains in Set.
  if (Given) {
    ReportActionMessage((std::string(Name) + " Specified twice").c_str(), Line, CommandText);
    return false;
  }
  Given = true;
  Set.Take(Option.TakeSet());
  return true;
}

Boolean_t ActionRecording() {
  return MacroRecordingActive && MacroRecordFile != nullptr;
}

Boolean_t FlushActionRecord(char **Cmd) {
  return FlushMacroCommand(Cmd, false, MacroRecordFile);
}

Boolean_t RecordActionWithOptions(int32_t Action,
                                  const std::function<void(char **Cmd)> &AddOptions) {
  if (!ActionRecording())
    return true;
  // AddOptions gets the address of the pointer, since adding text may move the string.
  char *cmd = nullptr;
  TackOnCommand(&cmd, Action, 1, false);
  AddOptions(&cmd);
  return FlushActionRecord(&cmd);
}

void TackOnActionWithOperation(char **Cmd, int32_t Action, int32_t Operation) {
  TackOnCommand(Cmd, Action, 1, false);
  TackOnNumber(Cmd, ' ', Operation, 0);
}

Boolean_t ScanMacroVariableTarget(const char **Cursor, int32_t Line, const char *CommandText,
                                  char *Name, const char *Message) {
  // Text before the bar is skipped. The scan works on bar, so Cursor stays where it was when the
  // name cannot be read.
  const char *bar = std::strchr(*Cursor, '|');
  if (!bar || !ScanMacroVariableName(&bar, Name, nullptr)) {
    ReportMacroError(Message, Line, CommandText, true);
    return false;
  }
  *Cursor = bar;
  return true;
}

Boolean_t ScanIndexRangeGroup(const char **Cursor, int32_t Line, const char *CommandText,
                              int32_t Action, IndexRange_t &Range) {
  while (!AtActionCommandEnd(Cursor)) {
    if (**Cursor == '}') {
      ++*Cursor;
      return true;
    }
    ActionOption_s option;
    if (!ScanPlainActionOption(Cursor, Line, CommandText, Action, option))
      return false;
    // All three values are stored less one: MIN=5 gives Start 4, SKIP=1 gives Skip 0, and MAX=0
    // gives End -1, the value that stands for the whole range.
    int32_t *target = option.Option == MacroOption_MIN    ? &Range.Start
                      : option.Option == MacroOption_MAX  ? &Range.End
                      : option.Option == MacroOption_SKIP ? &Range.Skip
                                                          : nullptr;
    if (!target) {
      ReportActionInvalidOption(Action, option.Option, Line, CommandText);
      return false;
    }
    *target = int32_t(option.IValue) - 1;
  }
  return true;
}

void TackOnIndexRangeGroup(char **Cmd, int32_t Group, const IndexRange_t &Range) {
  // These are the values of a whole range; when all three match, not even an empty group is
  // written.
  if (Range.Start == 0 && Range.End == -1 && Range.Skip == 0)
    return;
  TackOnCommand(Cmd, Group, 2, true);
  // Start 4 is written as MIN 5. The 0, -1 and 0 in these calls are the whole-range values in
  // stored form, before one is added.
  TackOnStyleInt(Cmd, Range.Start, MacroOption_MIN, 1, 0, false);
  TackOnStyleInt(Cmd, Range.End, MacroOption_MAX, 1, -1, false);
  TackOnStyleInt(Cmd, Range.Skip, MacroOption_SKIP, 1, 0, false);
  TackOnGroupEnd(Cmd);
}

Boolean_t ScanMandatoryOperation(const char **Cursor, int32_t Line, const char *CommandText,
                                 int32_t Option, int32_t *Value) {
  SkipBlanks(Cursor);
  // The operation stands directly after the action, without an option keyword; Option only selects
  // the list of words that are accepted.
  if (!ScanEnumValue(Cursor, Option, Line, CommandText, false, Value)) {
    ReportActionMessage("Invalid mandatory Action Command option.", Line, CommandText);
    return false;
  }
  return true;
}

void ReportInvalidSubOption(int32_t Command, int32_t Line, const char *CommandText) {
  char name[MacroKeywordNameSize];
  MacroKeywordToString(Command, ActionCommandToken, name);
  const std::string message = std::string("Invalid Sub-Option for $!") + name;
  ReportActionMessage(message.c_str(), Line, CommandText);
}
