// Command execution: the nesting guard, the action hand-off, the walk of a
// SetValue command's option groups into six-slot paths, one command from a
// text, and the option scan and messages the action parsers share.
#include "engine/macro/CommandExecution.h"

#include "engine/base/Set.h"
#include "engine/base/TextScan.h"
#include "engine/data/DataSet.h"
#include "engine/framecore/FrameCore.h"
#include "engine/macro/ExecutionState.h"
#include "engine/macro/MacroError.h"
#include "engine/macro/MacroFile.h"
#include "engine/macro/MacroReader.h"
#include "engine/macro/MacroRunState.h"
#include "engine/macro/SetValueInterface.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

// Runs one command held in compressed text: the leading keyword decides whether the action
// dispatcher gets the rest or the options are walked here and set one at a time through the
// SetValue interface. The walk is recursive and shares one cursor and one path, while each level
// keeps its own count of filled slots. A failure returns false through every level, and values set
// before it stay set. ProcessingRestrictedFile lets a command run inside another one and turns
// SetValue's last argument to false. Readable text must first be compressed, which
// ExecuteMacroCommandString does.
Boolean_t ProcessingRestrictedFile = false;

namespace {

// DeallocSet wants the address of a pointer, so the deleter passes that of its own parameter.
// unique_ptr skips the deleter for NULL, so a command without a modifier set frees nothing.
struct SetDeleter {
  void operator()(Set_s *Set) const { DeallocSet(&Set); }
};
using UniqueSet = std::unique_ptr<Set_s, SetDeleter>;

void Report(const char *Message, int32_t Line, const char *CommandText) {
  ReportMacroError(Message, Line, CommandText, true);
}

// The configuration file is running on its frame template.
bool OnConfigTemplate() {
  // The first test keeps a missing template from matching when CurFrame is NULL too.
  return ConfigFrameTemplate && CurFrame == ConfigFrameTemplate;
}

// The path of one value: slot 0 the major, then group options, indexes and
// the value option; -1 in the slots after the last.
struct OptionPath {
  // SetValue is handed slots 0 to 5. A FIELD command with one plain group fills 0 to 3 with FIELD,
  // the set's pointer, the group and the value option, and leaves -1 in 4 and 5.
  ArbParam_t Slot[MaxMacroNestingPlaces];
};

constexpr const char *TooManySubOptions = "Macro has Too Many Sub-Options";

// Frees what ScanOptionValue left in IValue for Option.
void FreeOptionValue(int32_t Option, ArbParam_t IValue) {
  // The option's value type is the sole record of whether IValue is a pointer, so Option must be
  // the one the value was scanned for. Other types need no release.
  const int32_t type = MacroOptionTable[Option].ValueType;
  if (IsStringValueType(type)) {
    std::free(reinterpret_cast<char *>(IValue));
  } else if (type == MacroValueType_Set) {
    Set_pa set = reinterpret_cast<Set_pa>(IValue);
    DeallocSet(&set);
  }
}

// Reads the value of Option and sets it through SetValue at Path, whose
// value option sits in LastSlot.
Boolean_t ExecuteSetValueOption(int32_t Option, const char **Cursor, int32_t Line,
                                const char *CommandText, OptionPath *Path, int32_t LastSlot) {
  // Options share the path, so an earlier and deeper one may have left its slots filled. After a
  // value in slot 4, one in slot 2 must clear 3, 4 and 5, or SetValue would get a path mixed from
  // both.
  for (int32_t slot = LastSlot + 1; slot < MaxMacroNestingPlaces; ++slot)
    Path->Slot[slot] = -1;
  double dValue = 0.0;
  ArbParam_t iValue = 0;
  AssignOp_e op = AssignOp_Equals;
  if (!ScanOptionValue(Option, Cursor, Line, CommandText, &dValue, &iValue, &op, true))
    return false;
  const SetValueInterface_s &setValue = GetSetValueInterface();
  const ArbParam_t *p = Path->Slot;
  const SetValueReturnCode_e result =
      setValue.SetValue(0, dValue, iValue, op, static_cast<int32_t>(p[0]), p[1], p[2], p[3], p[4],
                        p[5], !ProcessingRestrictedFile);
  // Released before the result is tested, so that success and failure both leave no string or set
  // behind.
  FreeOptionValue(Option, iValue);
  if (SetValueSucceeded(result))
    return true;
  Report(setValue.GetSetValueErrorMessage(), Line, CommandText);
  return false;
}

// Puts Value into the next slot after *LastSlot.
bool PushSlot(OptionPath *Path, int32_t *LastSlot, ArbParam_t Value, int32_t Line,
              const char *CommandText) {
  // The slot after the last filled one must still lie in the array: with six slots, a push from 4
  // fills 5 and a push from 5 is refused. *LastSlot is unchanged on refusal.
  if (*LastSlot + 1 >= MaxMacroNestingPlaces) {
    Report(TooManySubOptions, Line, CommandText);
    return false;
  }
  Path->Slot[++*LastSlot] = Value;
  return true;
}

const char *MissingIndexMessage(int32_t Group) {
  switch (Group) {
  case MacroOption_COLORMAPOVERRIDE:
    return "Invalid ColorMap Override number";
  case MacroOption_CONTROLPOINT:
    return "Invalid color spectrum control point";
  default:
    return "Invalid Axis Number for X- or Y-Axis Detail";
  }
}

// A group word's index, or the further group words chained after it.
bool ReadGroupTail(int32_t Group, const char **Cursor, int32_t Line, const char *CommandText,
                   OptionPath *Path, int32_t ParentSlot, int32_t *LastSlot) {
  // The same group word may take an index under one major and none under another, so the major is
  // read back from slot 0.
  const int32_t major = static_cast<int32_t>(Path->Slot[0]);
  bool indexed = IsIndexedGroupOption(Group, major, SetValueCommandToken);
  // XDETAIL and YDETAIL take an index only directly under XYAXIS.
  if (Group == MacroOption_XDETAIL || Group == MacroOption_YDETAIL)
    indexed = indexed && ParentSlot == 0;
  // The index takes a slot of its own: a group in slot 1 puts its index in 2, and the options
  // inside its braces start at 3.
  if (indexed) {
    int32_t index = 0;
    if (!ScanMacroInteger(Cursor, NoMacroOption, Line, CommandText, false, &index)) {
      Report(MissingIndexMessage(Group), Line, CommandText);
      return false;
    }
    return PushSlot(Path, LastSlot, index, Line, CommandText);
  }
  // Each chained word takes one more slot. The loop stops in front of the opening brace, which the
  // caller checks and consumes.
  while (SkipBlanks(Cursor) == CompressedChainSeparator) {
    ++*Cursor;
    int32_t chained = -1;
    MacroKeywordKind_e kind = InvalidCommandToken;
    if (!ScanCompressedForMacroCommand(Cursor, Line, CommandText, &chained, &kind, true, false)) {
      Report("Invalid Macro sub-option command.", Line, CommandText);
      return false;
    }
    if (!PushSlot(Path, LastSlot, chained, Line, CommandText))
      return false;
  }
  return true;
}

// block := { "@" option ( value | group-tail "{" block "}" ) } [ "}" ]
// Walks the options at Depth below the slots up to LastSlot.
Boolean_t ExecuteOptionGroup(const char **Cursor, int32_t Line, const char *CommandText,
                             int32_t Depth, OptionPath *Path, int32_t LastSlot) {
  // Every option is set as soon as it is read, so an error later in the text does not undo the
  // ones before it.
  while (SkipBlanks(Cursor) == CompressedOptionPrefix) {
    int32_t option = -1;
    MacroKeywordKind_e kind = InvalidCommandToken;
    if (!ScanCompressedForMacroCommand(Cursor, Line, CommandText, &option, &kind, false, true))
      return false;
    // A copy, so that siblings start from the same place: with LastSlot 0, each option of this
    // level goes into slot 1, however deep the one before it went.
    int32_t slot = LastSlot;
    if (!PushSlot(Path, &slot, option, Line, CommandText))
      return false;
    if (IsGroupOption(option, kind)) {
      if (!ReadGroupTail(option, Cursor, Line, CommandText, Path, LastSlot, &slot))
        return false;
      if (SkipBlanks(Cursor) != CompressedGroupOpen) {
        Report("Expecting Start of sub-command section.", Line, CommandText);
        return false;
      }
      ++*Cursor;
      if (!ExecuteOptionGroup(Cursor, Line, CommandText, Depth + 1, Path, slot))
        return false;
    } else if (!ExecuteSetValueOption(option, Cursor, Line, CommandText, Path, slot)) {
      return false;
    }
    // The text may end after an option at any depth, and closing braces still open are then not
    // required: the callers see the same end and return true in turn.
    if (SkipBlanks(Cursor) == '\0')
      return true;
  }
  // Reached when the next character is not an option prefix. A closing brace counts only inside a
  // group, so an empty group passes, while a stray brace at depth 0 or a command without options
  // is an error.
  if (Depth < 1 || **Cursor != CompressedGroupClose) {
    Report("Internal Error: Invalid Identifier in Sub-Command", Line, CommandText);
    return false;
  }
  ++*Cursor;
  return true;
}

// modifier := "[" set "]" | (nothing before the first "@")
// The zones or maps FIELD and XYMAP apply to; NULL for those SetValue
// chooses. On the configuration template only the first one.
bool ScanCommandModifier(const char **Cursor, int32_t Line, const char *CommandText,
                         UniqueSet *Modifier) {
  const char next = SkipBlanks(Cursor);
  if (next == '[') {
    if (OnConfigTemplate()) {
      Report("Modifier set not allowed when command is used in the config file", Line, CommandText);
      return false;
    }
    Set_pa set = nullptr;
    if (!ScanMacroSet(Cursor, NoMacroOption, Line, CommandText, false, &set)) {
      Report("Invalid Modifier List On Main Command", Line, CommandText);
      return false;
    }
    // From here the caller's UniqueSet owns the set and frees it on every return.
    Modifier->reset(set);
    return true;
  }
  if (next != CompressedOptionPrefix) {
    Report("Invalid Command Modifier or Empty command", Line, CommandText);
    return false;
  }
  // No brackets were given. Off the template the modifier stays NULL; on it a set holding just
  // member 0 is built, and a failure to build it returns false with no message from here.
  if (OnConfigTemplate()) {
    Modifier->reset(AllocSet(true));
    if (!*Modifier || !AddToSet(Modifier->get(), 0, true))
      return false;
  }
  return true;
}

// The first counter only grows; the second is the number of the innermost command running, 0 when
// none is. If command 7 opens a file whose command becomes 8, the second goes back to 7
// afterwards, and the next command is 9.
int64_t SetValueCommandsStarted = 0;
int64_t SetValueCommandNow = 0;

// Numbers the SetValue command it spans (a command read inside another one,
// from a file that command opened, has its own number).
class SetValueCommandScope {
public:
  SetValueCommandScope() : Outer(SetValueCommandNow) {
    SetValueCommandNow = ++SetValueCommandsStarted;
  }
  // Runs on every return of the command, failed ones included, so the outer number always comes
  // back.
  ~SetValueCommandScope() { SetValueCommandNow = Outer; }
  // A copy would put the outer number back a second time, at the wrong moment.
  SetValueCommandScope(const SetValueCommandScope &) = delete;
  SetValueCommandScope &operator=(const SetValueCommandScope &) = delete;

private:
  int64_t Outer;
};

// The rest of a SetValue command whose major is Major.
Boolean_t ExecuteSetValueCommand(int32_t Major, const char **Cursor, int32_t Line,
                                 const char *CommandText) {
  // Declared first, so even a command refused below uses up a number.
  SetValueCommandScope numbered;
  if (Major == MacroOption_LIMITS && !MacroConfigFileMode) {
    Report("$!LIMITS command only allowed in the configuration file", Line, CommandText);
    return false;
  }
  OptionPath path;
  path.Slot[0] = Major;
  int32_t lastSlot = 0;
  // The path holds only the raw pointer of this set, so the owner must live until the whole walk
  // is over.
  UniqueSet modifier;
  if (Major == MacroOption_FIELD || Major == MacroOption_XYMAP) {
    // The configuration template is exempt from needing a data set.
    if (!OnConfigTemplate() && !CheckDataSetAvailable(Line, CommandText, true))
      return false;
    if (!ScanCommandModifier(Cursor, Line, CommandText, &modifier))
      return false;
    // Slot 1 is filled even without a modifier, with a null pointer, so the options of FIELD and
    // XYMAP start at slot 2 and those of other majors at slot 1.
    path.Slot[++lastSlot] = reinterpret_cast<ArbParam_t>(modifier.get());
  }
  if (IsGroupOption(Major, SetValueCommandToken))
    return ExecuteOptionGroup(Cursor, Line, CommandText, 0, &path, lastSlot);
  // A major that is no group carries its value directly: its path is slot 0 alone, with -1 in the
  // rest.
  return ExecuteSetValueOption(Major, Cursor, Line, CommandText, &path, lastSlot);
}

} // namespace

// ---- Commands ------------------------------------------------------------------

Boolean_t ExecutingMacroCommand = false;

int64_t CurrentSetValueCommand() {
  return SetValueCommandNow;
}

Boolean_t ExecuteCompressedCommand(const char *CommandText, int32_t Line, RawData_pa RawData,
                                   Boolean_t AllowDuplicates, int32_t FrameBase) {
  // Tested before the scope below is entered, so that a command does not refuse itself.
  if (MacroCommandExecuting && !ProcessingRestrictedFile) {
    Report("Not allowed to execute macro commands during execution of another macro command.", Line,
           CommandText);
    return false;
  }
  const char *cursor = CommandText;
  int32_t number = -1;
  MacroKeywordKind_e kind = InvalidCommandToken;
  if (!ScanCompressedForMacroCommand(&cursor, Line, CommandText, &number, &kind, false, true) ||
      !IsMajorMacroCommand(number, kind))
    return false;

  MacroCommandExecutionScope executing;
  // The cursor now stands just behind the command word, where the dispatcher goes on reading.
  if (kind == ActionCommandToken)
    return GetMacroActionDispatcher()(&cursor, Line, CommandText, number, RawData, AllowDuplicates,
                                      FrameBase);
  if (kind == SetValueCommandToken) {
    // Saved and put back, not cleared: a command nested through a restricted file must leave the
    // flag set for the outer one. Action commands do not touch it here.
    const Boolean_t saved = ExecutingMacroCommand;
    ExecutingMacroCommand = true;
    const Boolean_t ok = ExecuteSetValueCommand(number, &cursor, Line, CommandText);
    ExecutingMacroCommand = saved;
    return ok;
  }
  // Control commands are the interpreter's; they do not run on their own.
  return false;
}

Boolean_t ExecuteMacroCommandString(const char *Text) {
  char compressed[CompressedCommandBufferSize];
  int32_t lineCount = 0;
  if (!ReadMacroCommand(nullptr, Text, compressed, nullptr, &lineCount, 0) || !compressed[0])
    return false;
  const Boolean_t ok = ExecuteCompressedCommand(compressed, 0, nullptr, true,
                                                GetMacroEngineServices().TopFrameIndex());
  // Sent even when the command failed, since some of its options may have been set by then. Text
  // that could not be read, or held no command, has returned earlier without it.
  GetMacroEngineServices().BroadcastCompleteReset();
  return ok;
}

// ---- Options of action commands ------------------------------------------------

Boolean_t ScanActionOption(const char **Cursor, int32_t Line, const char *CommandText,
                           MacroKeywordKind_e CommandKind, int32_t CommandNumber, int32_t *Option,
                           double *DValue, ArbParam_t *IValue) {
  *DValue = 0.0;
  *IValue = 0;
  MacroKeywordKind_e kind = InvalidCommandToken;
  if (!ScanCompressedForMacroCommand(Cursor, Line, CommandText, Option, &kind, false, true) ||
      !CheckActionOption(kind, *Option, CommandKind, CommandNumber, Line, CommandText))
    return false;
  // The operator stays local, so the caller never learns of it. A string or set left in *IValue is
  // not freed here but passes to the caller.
  AssignOp_e op = AssignOp_Equals;
  return ScanOptionValue(*Option, Cursor, Line, CommandText, DValue, IValue, &op, false);
}

Boolean_t CheckActionOption(MacroKeywordKind_e Kind, int32_t Option, MacroKeywordKind_e CommandKind,
                            int32_t CommandNumber, int32_t Line, const char *CommandText) {
  // An action takes plain value options only; group words and words that are commands themselves
  // are reported as invalid.
  if (Kind == SetValueCommandToken && !IsGroupOption(Option, Kind) &&
      !IsMajorMacroCommand(Option, Kind))
    return true;
  ReportInvalidOption(CommandNumber, CommandKind, Option, Kind, Line, CommandText);
  return false;
}

void ReportMissingOptions(const char *Missing, int32_t Action, int32_t Line,
                          const char *CommandText) {
  char name[MacroKeywordNameSize];
  MacroKeywordToString(Action, ActionCommandToken, name);
  // Adding a null char pointer to a std::string is undefined, hence the empty text in its place.
  std::string message = std::string("Missing ") + (Missing ? Missing : "") +
                        " sub-option(s) in $!" + name + " Command.";
  Report(message.c_str(), Line, CommandText);
}

// ---- Messages shared by the option parsers -------------------------------------

void FormatInvalidOptionMessage(int32_t Command, MacroKeywordKind_e CommandKind, int32_t Option,
                                MacroKeywordKind_e OptionKind, char *Buffer) {
  if (!Buffer)
    return;
  // Two name slots of 40 characters, as the message has always had.
  char optionName[40];
  char commandName[40];
  // MacroKeywordToString is given no buffer size, so the slots must be proved large enough at
  // compile time.
  static_assert(sizeof optionName >= MacroKeywordNameSize, "a slot holds every keyword");
  MacroKeywordToString(Option, OptionKind, optionName);
  MacroKeywordToString(Command, CommandKind, commandName);
  // Buffer must hold InvalidOptionMessageSize characters; snprintf cuts a longer message there and
  // still ends it with a zero.
  std::snprintf(Buffer, InvalidOptionMessageSize, "Invalid option \"%s\"\nfor command: \"%s\"",
                optionName, commandName);
}

void ReportInvalidOption(int32_t Command, MacroKeywordKind_e CommandKind, int32_t Option,
                         MacroKeywordKind_e OptionKind, int32_t Line, const char *CommandText) {
  char message[InvalidOptionMessageSize];
  FormatInvalidOptionMessage(Command, CommandKind, Option, OptionKind, message);
  Report(message, Line, CommandText);
}

// The parameter Report hides the function of that name, hence the :: in the call below. Passing
// false makes this a silent test.
Boolean_t CheckDataSetAvailable(int32_t Line, const char *CommandText, Boolean_t Report) {
  if (CurFrame && CurFrame->DataSet)
    return true;
  if (Report)
    ::Report("No Dataset Available", Line, CommandText);
  return false;
}
