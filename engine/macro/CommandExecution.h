// Running one compressed command once its macro variables are replaced: an
// action command goes to the action dispatcher, a SetValue command is walked
// option by option and each value becomes one SetValue call with the path of
// options that leads to it. Also one command given as text, the option scan
// of the action parsers and the parsers' shared messages.
#pragma once

#include "engine/ZynTypes.h"
#include "engine/macro/MacroKeywords.h"
#include "engine/macro/RawData.h"
#include "engine/macro/ValueScan.h"

#include <cstdint>

struct Frame_s;

// TRUE while a layout, stylesheet, colour map or the paste buffer is read:
// its commands may run inside the command that opened it, and SetValue
// does not record them.
extern Boolean_t ProcessingRestrictedFile;
// The frame the configuration file sets up (current while that file runs);
// NULL when none. Kept with the frame templates of the style layer.
extern Frame_s *ConfigFrameTemplate;

// TRUE while a style (SetValue) command of a macro is carried out; warnings
// are not shown then.
extern Boolean_t ExecutingMacroCommand;
// The number of the SetValue command being carried out, 0 outside one. Two
// options of one command (an axis range's two bounds) ask for one change
// together; the same options in separate commands are separate changes.
int64_t CurrentSetValueCommand();

// ---- Commands --------------------------------------------------------------

// Runs one compressed command that started on Line. AllowDuplicates and
// FrameBase go to the action dispatcher (FALSE and 0 in a macro run).
Boolean_t ExecuteCompressedCommand(const char *CommandText, int32_t Line, RawData_pa RawData,
                                   Boolean_t AllowDuplicates, int32_t FrameBase);

// Reads one command from Text and runs it with line 0, duplicates allowed
// and the top frame as frame base, then tells the listeners that everything
// may have changed. FALSE when the text is no command or the command failed.
Boolean_t ExecuteMacroCommandString(const char *Text);

// ---- Options of action commands --------------------------------------------

// option := "@" number "=" value      (only "=" is taken)
// Reads one option of an action command, tests it with CheckActionOption
// and reads its value by its type: strings and sets arrive as pointers in
// *IValue that the caller frees.
Boolean_t ScanActionOption(const char **Cursor, int32_t Line, const char *CommandText,
                           MacroKeywordKind_e CommandKind, int32_t CommandNumber, int32_t *Option,
                           double *DValue, ArbParam_t *IValue);

// TRUE when the token is a plain option (no group, no SetValue major);
// otherwise reports the invalid-option message for it and the command.
Boolean_t CheckActionOption(MacroKeywordKind_e Kind, int32_t Option, MacroKeywordKind_e CommandKind,
                            int32_t CommandNumber, int32_t Line, const char *CommandText);

// Reports "Missing <Missing> sub-option(s) in $!<action> Command.".
void ReportMissingOptions(const char *Missing, int32_t Action, int32_t Line,
                          const char *CommandText);

// ---- Messages shared by the option parsers ---------------------------------

// A buffer of this size holds the invalid-option message.
constexpr int32_t InvalidOptionMessageSize = 120;

// Writes "Invalid option "<option>"\nfor command: "<command>"" into Buffer
// (InvalidOptionMessageSize characters); nothing when Buffer is NULL.
void FormatInvalidOptionMessage(int32_t Command, MacroKeywordKind_e CommandKind, int32_t Option,
                                MacroKeywordKind_e OptionKind, char *Buffer);
// Reports that message as a run-time macro error.
void ReportInvalidOption(int32_t Command, MacroKeywordKind_e CommandKind, int32_t Option,
                         MacroKeywordKind_e OptionKind, int32_t Line, const char *CommandText);
// TRUE when the current frame has a data set; otherwise FALSE, after
// reporting "No Dataset Available" when Report is set.
Boolean_t CheckDataSetAvailable(int32_t Line, const char *CommandText, Boolean_t Report);
