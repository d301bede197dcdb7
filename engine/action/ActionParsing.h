// Small pieces the option parsers and actions share: one scanned option with
// the string or set it owns, the parser messages, and the record step.
#pragma once

#include "engine/ZynTypes.h"
#include "engine/base/Set.h"
#include "engine/data/FieldData.h"

#include <cstdint>
#include <functional>
#include <string>

// A double option not given.
constexpr double UnsetActionDouble = 2e150;
// An integer that must be given.
constexpr int32_t UnsetActionInteger = -2147483646;

// One option of an action command: the keyword, its value, and a string or
// set value, owned here.
struct ActionOption_s {
  int32_t Option = -1;
  double DValue = 0.0;
  ArbParam_t IValue = 0;
  std::string Text;
  Set_pa Set = nullptr;
  ActionOption_s() = default;
  ActionOption_s(const ActionOption_s &) = delete;
  ActionOption_s &operator=(const ActionOption_s &) = delete;
  ~ActionOption_s() { DeallocSet(&Set); }
  // Hands the set over to the caller.
  Set_pa TakeSet();
};

// Reads one plain option of Action (only "="): the value by its type.
Boolean_t ScanPlainActionOption(const char **Cursor, int32_t Line, const char *CommandText,
                                int32_t Action, ActionOption_s &Out);
// TRUE at the end of the command text (after blanks).
Boolean_t AtActionCommandEnd(const char **Cursor);
// A run-time macro error for the command.
void ReportActionMessage(const char *Message, int32_t Line, const char *CommandText);
// The invalid-option message of Action for Option.
void ReportActionInvalidOption(int32_t Action, int32_t Option, int32_t Line,
                               const char *CommandText);

// Reads the plain options of Action to the command's end, those inside
// Group= { ... } as the rest (the braces only group them). Take answers
// FALSE for an option Action does not have, reported as invalid. FALSE on
// any error.
Boolean_t ScanOptionsWithGroup(const char **Cursor, int32_t Line, const char *CommandText,
                               int32_t Action, int32_t Group,
                               const std::function<Boolean_t(const ActionOption_s &)> &Take);

// "Missing <Missing> sub-option(s) in $!<action> Command."; FALSE.
Boolean_t ReportActionMissingOptions(const char *Missing, int32_t Action, int32_t Line,
                                     const char *CommandText);

// For an option of the data operations' table of limits
// (engine/style/DataOptionLimits.h): TRUE when its value (IValue for an
// integer option, DValue for a real one) lies within its limits; otherwise
// reports the range message for the command and returns FALSE. TRUE for
// any other option.
Boolean_t CheckDataOptionValue(int32_t Option, double DValue, ArbParam_t IValue, int32_t Line,
                               const char *CommandText);

// Owns a set that a parser read.
struct OwnedActionSet_s {
  Set_pa Set = nullptr;
  OwnedActionSet_s() = default;
  OwnedActionSet_s(const OwnedActionSet_s &) = delete;
  OwnedActionSet_s &operator=(const OwnedActionSet_s &) = delete;
  ~OwnedActionSet_s() { DeallocSet(&Set); }
  void Take(Set_pa NewSet) {
    DeallocSet(&Set);
    Set = NewSet;
  }
};

// Takes the set of Option into Set when none was given before (Given is
// then set); a second one reports "<Name> Specified twice" and gives FALSE.
Boolean_t TakeSetOnce(ActionOption_s &Option, OwnedActionSet_s &Set, Boolean_t &Given,
                      const char *Name, int32_t Line, const char *CommandText);

// TRUE while a macro is being recorded to an open file.
Boolean_t ActionRecording();
// Flushes the command to the record file.
Boolean_t FlushActionRecord(char **Cmd);
// While a macro is being recorded, records Action with the options AddOptions
// tacks on; TRUE when not recording.
Boolean_t RecordActionWithOptions(int32_t Action,
                                  const std::function<void(char **Cmd)> &AddOptions);
// "$" Action and " " Operation: the head of an action with an operation word.
void TackOnActionWithOperation(char **Cmd, int32_t Action, int32_t Operation);

// Reads the macro variable name that starts at the first vertical bar of the
// text into Name (MacroVarNameSize characters); Message when there is none.
Boolean_t ScanMacroVariableTarget(const char **Cursor, int32_t Line, const char *CommandText,
                                  char *Name, const char *Message);

// MIN, MAX and SKIP inside an IRANGE, JRANGE or KRANGE group of Action,
// each stored less one (0-based); a closing brace ends the group.
Boolean_t ScanIndexRangeGroup(const char **Cursor, int32_t Line, const char *CommandText,
                              int32_t Action, IndexRange_t &Range);
// The group Group (IRANGE, JRANGE or KRANGE) with the values of Range that
// differ from the whole range, written 1-based; nothing for the whole range.
void TackOnIndexRangeGroup(char **Cmd, int32_t Group, const IndexRange_t &Range);

// Skips blanks and reads the operation value of an action (a value of
// Option's enumerated type). Failure: "Invalid mandatory Action Command
// option.".
Boolean_t ScanMandatoryOperation(const char **Cursor, int32_t Line, const char *CommandText,
                                 int32_t Option, int32_t *Value);

// Reports "Invalid Sub-Option for $!<command>".
void ReportInvalidSubOption(int32_t Command, int32_t Line, const char *CommandText);
