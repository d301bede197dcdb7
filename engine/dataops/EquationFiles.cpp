// Equation lists, their modifiers, the $!ALTERDATA writer and equation
// files (see EquationFiles.h).
#include "engine/dataops/EquationFiles.h"

#include "engine/action/ActionParsing.h"
#include "engine/action/DataOperationActions.h"
#include "engine/action/MacroRecord.h"
#include "engine/base/ErrorReport.h"
#include "engine/base/Files.h"
#include "engine/base/HeapString.h"
#include "engine/base/MacroHeader.h"
#include "engine/data/DataSet.h"
#include "engine/dataops/EquationErrors.h"
#include "engine/dataops/EquationField.h"
#include "engine/dataops/EquationLexer.h"
#include "engine/dataops/OwnedSet.h"
#include "engine/framecore/FrameCore.h"
#include "engine/macro/MacroError.h"
#include "engine/macro/MacroFile.h"
#include "engine/macro/MacroKeywords.h"
#include "engine/macro/MacroReader.h"
#include "engine/macro/MacroVariables.h"
#include "engine/macro/ValueScan.h"
#include "engine/style/RecordLine.h"
#include "platform/os/ReplacementFile.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Stored values are one less than typed ones: Start 0 is the first index, End -1 the last (MX,
// parsed as 0) and Skip 0 a step of one.
constexpr IndexRange_t EquationWholeRange = {0, -1, 0};
constexpr int32_t AutoDataType = FieldDataType_Invalid;

// The words of <D=...>; the first word of a value is the one written.
struct DataTypeWord {
  const char *Word;
  int32_t Type;
};
constexpr DataTypeWord DataTypeWords[] = {{"AUTO", AutoDataType},
                                          {"SINGLE", FieldDataType_Float},
                                          {"FLOAT", FieldDataType_Float},
                                          {"DOUBLE", FieldDataType_Double},
                                          {"LONGINT", FieldDataType_LongInt},
                                          {"SHORTINT", FieldDataType_ShortInt},
                                          {"BYTE", FieldDataType_Byte},
                                          {"BIT", FieldDataType_Bit}};
// More than the longest word in the table. Reading stops one letter past this, so an overlong run
// of letters stays bounded and simply fails to match.
constexpr size_t MaxDataTypeWord = 11;

const char *DataTypeWordOf(int32_t Type) {
  for (const DataTypeWord &w : DataTypeWords)
    if (w.Type == Type)
      return w.Word;
  return "AUTO";
}

// Compares the stored form only: {0, 9, 0} does not count as whole even where ten is the last
// index, so ModifierText spells it out.
Boolean_t IsRangeWhole(const IndexRange_t &R) {
  return R.Start == EquationWholeRange.Start && R.End == EquationWholeRange.End &&
         R.Skip == EquationWholeRange.Skip;
}

void SkipLineBlanks(const char **Cursor) {
  while (**Cursor == ' ' || **Cursor == '\t')
    ++*Cursor;
}

// Blanks, line feeds, and carriage returns that end a line.
void SkipLineBreaks(const char **Cursor) {
  for (;;) {
    const char c = **Cursor;
    if (c == ' ' || c == '\t' || c == '\n' || (c == '\r' && (*Cursor)[1] == '\n'))
      ++*Cursor;
    else
      return;
  }
}

Boolean_t ModifierError(const char *Message) {
  ReportEqnError(Message);
  return false;
}

// ---- Modifiers ------------------------------------------------------------------------

// value := ["-"] digit+ | "MX" [blanks] ["-" digit+]; MX is 0, the last index.
Boolean_t ParseRangeIndex(const char **Cursor, int32_t *Value) {
  SkipLineBlanks(Cursor);
  if (EqnUpper(**Cursor) == 'M') {
    if (EqnUpper((*Cursor)[1]) != 'X')
      return ModifierError("Invalid index");
    *Cursor += 2;
    SkipLineBlanks(Cursor);
    if (**Cursor != '-') {
      *Value = 0;
      return true;
    }
  }
  // MX-3 and a plain -3 both arrive here with the cursor on the minus sign and both give -3. A
  // digit must follow the sign directly: MX -3 is accepted, MX- 3 is not.
  const Boolean_t negative = **Cursor == '-';
  if (negative)
    ++*Cursor;
  if (!IsEqnDigit(**Cursor))
    return ModifierError("Invalid index");
  // Past the largest index the digits stop growing rather than wrap.
  int64_t n = 0;
  while (IsEqnDigit(**Cursor))
    n = std::min<int64_t>(n * 10 + (*(*Cursor)++ - '0'), 2147483646);
  *Value = static_cast<int32_t>(negative ? -n : n);
  return true;
}

// "=" start ["," end ["," skip]], 1-based; stored minus one.
Boolean_t ParseRangeModifier(const char **Cursor, IndexRange_t *Range) {
  *Range = EquationWholeRange;
  SkipLineBlanks(Cursor);
  if (**Cursor != '=')
    return ModifierError("Missing \"=\"");
  ++*Cursor;
  int32_t *fields[3] = {&Range->Start, &Range->End, &Range->Skip};
  // Trailing parts left out keep the whole-range defaults set above, not the values the caller
  // passed in. <I=2,MX-1,3> parses to 2, -1 and 3 and is stored as {1, -2, 2}; <I=2> gives {1, -1,
  // 0}.
  for (int n = 0; n < 3; ++n) {
    if (n > 0) {
      SkipLineBlanks(Cursor);
      if (**Cursor != ',')
        return true;
      ++*Cursor;
    }
    int32_t value = 0;
    if (!ParseRangeIndex(Cursor, &value))
      return false;
    *fields[n] = value - 1;
  }
  return true;
}

Boolean_t ParseDataTypeModifier(const char **Cursor, int32_t *DataType) {
  SkipLineBlanks(Cursor);
  if (**Cursor != '=')
    return ModifierError("Invalid destination data type specifier");
  ++*Cursor;
  SkipLineBlanks(Cursor);
  std::string word;
  while (std::isalpha(static_cast<unsigned char>(**Cursor)) && word.size() <= MaxDataTypeWord)
    word += EqnUpper(*(*Cursor)++);
  for (const DataTypeWord &w : DataTypeWords)
    if (word == w.Word) {
      *DataType = w.Type;
      return true;
    }
  return ModifierError("Invalid destination data type specifier");
}

// On success the set in *Zones is freed and replaced, so callers must pass one they own. The new
// set is scanned separately first, so a malformed list leaves *Zones as it was.
Boolean_t ParseZoneModifier(const char **Cursor, Set_pa *Zones) {
  SkipLineBlanks(Cursor);
  Set_pa set = nullptr;
  if (**Cursor != '=' || (++*Cursor, !ScanMacroSet(Cursor, NoMacroOption, 0, "", false, &set))) {
    DeallocSet(&set);
    return ModifierError("Invalid zone set specifier");
  }
  DeallocSet(Zones);
  *Zones = set;
  return true;
}

// modifier := "<" (D|I|J|K|Z) ... ">"
Boolean_t ParseOneModifier(const char **Cursor, Set_pa *Zones, IndexRange_t *Ranges[3],
                           int32_t *DataType) {
  if (**Cursor != '<')
    return ModifierError("Expecting \"<\"");
  ++*Cursor;
  SkipLineBlanks(Cursor);
  const char letter = EqnUpper(**Cursor);
  if (letter)
    ++*Cursor;
  Boolean_t ok;
  switch (letter) {
  case 'D':
    ok = ParseDataTypeModifier(Cursor, DataType);
    break;
  case 'I':
  case 'J':
  case 'K':
    // I, J and K are consecutive letters, so the difference is 0, 1 or 2, the order in which
    // ParseEquationModifiers fills Ranges.
    ok = ParseRangeModifier(Cursor, Ranges[letter - 'I']);
    break;
  case 'Z':
    ok = ParseZoneModifier(Cursor, Zones);
    break;
  default:
    // Steps back onto the rejected letter before reporting, since ParseEquationModifiers gave the
    // error context the address of this cursor.
    --*Cursor;
    return ModifierError("Invalid equation modifier");
  }
  if (!ok)
    return false;
  SkipLineBlanks(Cursor);
  if (**Cursor != '>')
    return ModifierError("Missing \">\"");
  ++*Cursor;
  SkipLineBlanks(Cursor);
  return true;
}

char *HeapCopy(const std::string &Text) {
  return DupString(Text.c_str());
}

// ---- Writing ---------------------------------------------------------------------------

// A copy of Zones, or NULL when it holds every zone of the current data set.
Set_pa ZonesLackingOne(const Set_s *Zones) {
  if (!Zones)
    return nullptr;
  const DataSet_s *dataSet = CurFrame ? CurFrame->DataSet : nullptr;
  // A set that covers the enabled zones counts as all of them. Without a current frame or data set
  // there is nothing to compare with, so the set is copied as it stands.
  if (dataSet && IsSubSet(dataSet->EnabledZones, Zones))
    return nullptr;
  Set_pa copy = AllocSet(false);
  if (copy && !CopySet(copy, Zones, false))
    DeallocSet(&copy);
  return copy;
}

// ---- Loading ---------------------------------------------------------------------------

// The modifiers that give back what an $!ALTERDATA command holds.
std::string ModifierText(const Set_s *Zones, const IndexRange_t Ranges[3], int32_t DataType) {
  std::string text;
  if (Zones && !IsEmpty(Zones)) {
    text += "<Z=";
    TackOnSet(text, Zones);
    text += ">";
  }
  for (int n = 0; n < 3; ++n) {
    const IndexRange_t &r = Ranges[n];
    if (IsRangeWhole(r))
      continue;
    // Adds back the one that ParseRangeModifier takes off, in 64 bits so that the largest 32-bit
    // index cannot overflow. {1, -1, 0} becomes <I=2,0,1>, whose 0 reads back as the last index
    // just as MX does.
    text += "<" + std::string(1, "IJK"[n]) + "=" + std::to_string(int64_t(r.Start) + 1) + "," +
            std::to_string(int64_t(r.End) + 1) + "," + std::to_string(int64_t(r.Skip) + 1) + ">";
  }
  if (DataType != AutoDataType)
    text += "<D=" + std::string(DataTypeWordOf(DataType)) + ">";
  return text;
}

// One command of an equation file; FALSE (reported) stops the load.
Boolean_t LoadEquationCommand(const char *Compressed, int32_t Line, Boolean_t *First,
                              Boolean_t FieldWasEmpty) {
  std::vector<char> expanded(MaxExpandedCommandLength + 1);
  if (!ExpandMacroVariables(Compressed, Line, nullptr, 0, expanded.data()))
    return false;
  const char *text = expanded.data();
  const char *cursor = text;
  int32_t major = -1;
  MacroKeywordKind_e kind = InvalidCommandToken;
  if (!ScanMajorMacroCommand(&cursor, Line, &major, &kind, true))
    return false;
  if (kind == ControlCommandToken) {
    // Variable commands are executed during the load, so that later commands in the file expand
    // with the new values. They put no text into the field.
    if (major == MacroControl_VARSET)
      return ExecuteVarSet(&cursor, Line, text);
    if (major == MacroControl_REMOVEVAR)
      return ExecuteRemoveVar(&cursor, Line, text);
    ReportMacroError("Not allowed to use control commands in equation files", Line, text, true);
    return false;
  }
  if (kind != ActionCommandToken || major != MacroAction_ALTERDATA) {
    ReportMacroError("Invalid macro command for equation file", Line, text, true);
    return false;
  }
  std::string equation;
  OwnedSet zones;
  IndexRange_t ranges[3];
  int32_t dataType = AutoDataType;
  if (!ParseAlterDataOptions(&cursor, Line, text, &equation, &zones.Set, &ranges[0], &ranges[1],
                             &ranges[2], &dataType))
    return false;
  const std::string modifiers = ModifierText(zones.Set, ranges, dataType);
  std::string insert = (*First && FieldWasEmpty) ? "" : "\r\n";
  insert += equation;
  if (!modifiers.empty())
    insert += " : " + modifiers;
  EquationField().InsertAtCaret(insert.c_str());
  *First = false;
  return true;
}

// The caret goes to the end first because each command inserts at the caret, and emptiness is
// sampled once, before the first insertion changes it. A failing command stops the load with the
// text of the earlier ones already in the field.
Boolean_t LoadEquationCommands(FILE *File) {
  EquationField().MoveCaretToEnd();
  const Boolean_t wasEmpty = EquationField().IsEmpty();
  Boolean_t first = true;
  int32_t line = 1; // the line after the header
  for (;;) {
    // Zero-filled anew for each command, so a read that stores nothing leaves an empty string,
    // which the loop takes as the end of the commands.
    std::vector<char> compressed(CompressedCommandBufferSize);
    int32_t lineCount = 0;
    if (!ReadMacroCommand(File, nullptr, compressed.data(), nullptr, &lineCount, line))
      return false;
    if (!compressed[0])
      return true;
    if (!LoadEquationCommand(compressed.data(), line, &first, wasEmpty))
      return false;
    line += lineCount;
  }
}

// One line of the verbose log: Text and then the file's path.
void TraceVerbose(const char *Text, const char *Path) {
  if (VerboseFlag)
    WriteLogLine(DebugLogStream(), "%s%s", Text, Path);
}

} // namespace

// Hands out one line per call as a heap string that the caller frees, and moves *Cursor on to the
// next text that is not blank. FALSE means no line is left or the allocation failed, with *Line
// NULL in both cases. For V1=1, CR, LF, V2=2 the first call gives the four characters V1=1 and
// leaves the cursor on V2.
Boolean_t ReadEquationLine(const char **Cursor, char **Line) {
  *Line = nullptr;
  SkipLineBreaks(Cursor);
  if (!**Cursor)
    return false;
  const char *start = *Cursor;
  const char *end = std::strchr(start, '\n');
  if (!end)
    end = start + std::strlen(start);
  // A line of a CRLF file or of a multi-line field ends in a carriage
  // return, which is part of the line break, not of the equation.
  const char *last = end;
  if (last > start && last[-1] == '\r')
    --last;
  *Line = static_cast<char *>(std::malloc(size_t(last - start) + 1));
  if (!*Line) {
    ReportError("Cannot alloc space for equation line");
    return false;
  }
  std::memcpy(*Line, start, size_t(last - start));
  (*Line)[last - start] = '\0';
  *Cursor = end;
  SkipLineBreaks(Cursor);
  return true;
}

Boolean_t ParseEquationModifiers(const char *Line, char **Equation, Set_pa *Zones,
                                 IndexRange_t *IRange, IndexRange_t *JRange, IndexRange_t *KRange,
                                 int32_t *DataType) {
  *Equation = nullptr;
  const char *cursor = Line ? Line : "";
  SkipLineBlanks(&cursor);
  // A NULL Line was turned into empty text and ends here, which is why Line can be used unchecked
  // below.
  if (!*cursor || *cursor == ':')
    return ModifierError("Empty equation");
  SetEquationErrorContext(Line, &cursor);
  const char *colon = std::strchr(Line, ':');
  std::string equation(Line, colon ? colon : Line + std::strlen(Line));
  while (!equation.empty() && (equation.back() == ' ' || equation.back() == '\t'))
    equation.pop_back();
  IndexRange_t *ranges[3] = {IRange, JRange, KRange};
  if (colon) {
    cursor = colon + 1;
    SkipLineBlanks(&cursor);
    while (*cursor)
      if (!ParseOneModifier(&cursor, Zones, ranges, DataType))
        return false;
  }
  ClearEquationErrorContext();
  *Equation = HeapCopy(equation);
  return *Equation != nullptr;
}

Boolean_t ExecuteEquationLine(const char *Line, const Set_s *Zones, const IndexRange_t &IRange,
                              const IndexRange_t &JRange, const IndexRange_t &KRange,
                              int32_t DataType) {
  OwnedSet zones;
  if (Zones) {
    // A copy is needed because a <Z=...> modifier frees the set it replaces, while Zones stays the
    // caller's. NULL remains NULL, which stands for every zone.
    zones.Set = AllocSet(true);
    if (!zones.Set || !CopySet(zones.Set, Zones, true))
      return false;
  }
  // Local copies keep this line's modifiers from carrying over to the next line of
  // ExecuteEquationList.
  IndexRange_t i = IRange, j = JRange, k = KRange;
  int32_t dataType = DataType;
  char *equation = nullptr;
  if (!ParseEquationModifiers(Line, &equation, &zones.Set, &i, &j, &k, &dataType))
    return false;
  UniqueHeapString owned(equation);
  const Boolean_t ok = Action_AlterData(equation, zones.Set, i, j, k, dataType);
  ClearEquationErrorContext();
  return ok;
}

// Runs the lines in order, each starting from the same defaults. The first failure ends the run,
// and nothing here undoes what earlier lines altered.
Boolean_t ExecuteEquationList(const char *Text, const Set_s *Zones, const IndexRange_t &IRange,
                              const IndexRange_t &JRange, const IndexRange_t &KRange,
                              int32_t DataType) {
  const char *cursor = Text ? Text : "";
  char *line = nullptr;
  Boolean_t any = false;
  while (ReadEquationLine(&cursor, &line)) {
    UniqueHeapString owned(line);
    any = true;
    if (!ExecuteEquationLine(line, Zones, IRange, JRange, KRange, DataType))
      return false;
  }
  // Text made up only of blanks and line breaks yields no line, which counts as an error rather
  // than as success.
  if (!any)
    ReportError("No equations to process");
  return any;
}

Boolean_t WriteAlterDataCommand(const char *Line, FILE *File, const Set_s *Zones,
                                const IndexRange_t &IRange, const IndexRange_t &JRange,
                                const IndexRange_t &KRange, int32_t DataType) {
  OwnedSet zones;
  zones.Set = ZonesLackingOne(Zones);
  IndexRange_t i = IRange, j = JRange, k = KRange;
  int32_t dataType = DataType;
  char *equation = nullptr;
  if (!ParseEquationModifiers(Line, &equation, &zones.Set, &i, &j, &k, &dataType))
    return false;
  UniqueHeapString owned(equation);
  OwnedSet written;
  // Checked again after parsing, since a <Z=...> modifier may itself name every zone; NULL then
  // leaves the zone set out of the command.
  written.Set = ZonesLackingOne(zones.Set);
  char *cmd = nullptr;
  TackOnCommand(&cmd, MacroAction_ALTERDATA, 1, false);
  if (written.Set && !IsEmpty(written.Set))
    TackOnSet(&cmd, written.Set);
  TackOnIndexRangeGroup(&cmd, MacroOption_IRANGE, i);
  TackOnIndexRangeGroup(&cmd, MacroOption_JRANGE, j);
  TackOnIndexRangeGroup(&cmd, MacroOption_KRANGE, k);
  TackOnStyleInt(&cmd, dataType, MacroOption_DATATYPE, 0, AutoDataType, false);
  TackOnStyleString(&cmd, equation, MacroOption_EQUATION, true);
  return FlushMacroCommand(&cmd, false, File);
}

Boolean_t LoadEquationFile(const char *Path) {
  TraceVerbose("Loading Equation File: ", Path);
  UniqueHeapString name(DupString(Path ? Path : ""));
  FILE *file = nullptr;
  if (!name || !OpenFileChecked(&file, name.get(), true, false, true, true, true))
    return false;
  // The header has to be consumed first, as LoadEquationCommands reads and counts lines from just
  // after it. A bad header leaves the field untouched.
  const Boolean_t ok = CheckMacroFileHeader(file) && LoadEquationCommands(file);
  CloseFileChecked(&file);
  return ok;
}

Boolean_t SaveEquationFile(const char *Path, const char *Text, const Set_s *Zones,
                           const IndexRange_t &IRange, const IndexRange_t &JRange,
                           const IndexRange_t &KRange, int32_t DataType) {
  TraceVerbose("Writing Equation File: ", Path);
  os::ReplacementFile file;
  if (!OpenReplacementChecked(Path, false, &file))
    return false;
  Boolean_t ok = WriteMacroFileHeader(file.Stream());
  const char *cursor = Text ? Text : "";
  char *line = nullptr;
  while (ok && ReadEquationLine(&cursor, &line)) {
    UniqueHeapString owned(line);
    ok = WriteAlterDataCommand(line, file.Stream(), Zones, IRange, JRange, KRange, DataType);
  }
  const Boolean_t writeFailed = std::ferror(file.Stream()) != 0;
  // Commit is tried only while no step has failed. Getting past this point with ok still true
  // therefore means that Commit itself failed, which has to be reported below.
  if (ok && file.Commit())
    return true;
  file.Abandon();
  // A malformed line has been reported; a failed write has not.
  if (ok || writeFailed)
    ReportFileIOError();
  return false;
}
