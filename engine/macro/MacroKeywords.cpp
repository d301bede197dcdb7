// The keyword tables built from MacroKeywordTable.inc, their sorted indexes
// (computed at compile time), the lookups between words and numbers, the
// enumerated-value lookups and the scan of keyword tokens in compressed text.
#include "engine/macro/MacroKeywords.h"

#include "engine/base/ErrorReport.h"
#include "engine/base/TextScan.h"
#include "engine/macro/MacroError.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>
#include <iterator>
#include <string_view>

// ---- The tables ------------------------------------------------------------

constexpr const char *const MacroActionCommandTable[NumMacroActionCommands] = {
#define MACRO_ACTION(Number, Name) #Name,
#include "engine/macro/MacroKeywordTable.inc"
};

// The .inc list is read once per table, and this pass keeps the name column of the control
// entries. The same macros are defined again further down with other bodies and no #undef between,
// so the .inc itself has to drop them at its end.
constexpr const char *const MacroControlCommandTable[NumMacroControlCommands] = {
#define MACRO_CONTROL(Number, Name) #Name,
#include "engine/macro/MacroKeywordTable.inc"
};

// Unnamed options still take a row, with "" as their name, because an option's number is its row
// here. Leaving one out would shift the options after it.
constexpr MacroOptionInfo_t MacroOptionTable[NumMacroOptions] = {
#define MACRO_OPTION(Number, Name, IsMajor, Type) {#Name, IsMajor, Type},
#define MACRO_UNNAMED_OPTION(Number, Name, IsMajor, Type) {"", IsMajor, Type},
#include "engine/macro/MacroKeywordTable.inc"
};

// The extra last row has a null Name and ends the walks in FindEnumValue and EnumStringToValue
// when the wanted type is the last one in the table.
constexpr MacroEnumInfo_t MacroEnumTable[NumMacroEnumEntries + 1] = {
#define MACRO_ENUM(Word, Type, Value) {Word, Type, Value},
#include "engine/macro/MacroKeywordTable.inc"
    {nullptr, 0, 0},
};

namespace {

// Each list entry carries its number; it must be its index, so a line lost
// or doubled in a list stops the build. The enumerated words are counted.
constexpr int32_t ActionNumbers[] = {
#define MACRO_ACTION(Number, Name) Number,
#include "engine/macro/MacroKeywordTable.inc"
};
constexpr int32_t ControlNumbers[] = {
#define MACRO_CONTROL(Number, Name) Number,
#include "engine/macro/MacroKeywordTable.inc"
};
// Named and unnamed options both add their number, in list order, so the check below sees the same
// rows as MacroOptionTable.
constexpr int32_t OptionNumbers[] = {
#define MACRO_OPTION(Number, Name, IsMajor, Type) Number,
#define MACRO_UNNAMED_OPTION(Number, Name, IsMajor, Type) Number,
#include "engine/macro/MacroKeywordTable.inc"
};

// The array has no declared size, so its length is the true number of enumerated words.
// MacroEnumTable has a fixed size and would fill missing rows with zeros without an error.
constexpr int16_t EnumTypes[] = {
#define MACRO_ENUM(Word, Type, Value) Type,
#include "engine/macro/MacroKeywordTable.inc"
};

// Numbers 0, 1, 3 fail at i = 2, where 3 is found instead of 2.
template <size_t N>
constexpr bool NumberedInOrder(const int32_t (&Numbers)[N]) {
  for (size_t i = 0; i < N; ++i)
    if (Numbers[i] != static_cast<int32_t>(i))
      return false;
  return true;
}

// The size test is needed beside the order test: a short list would pass as 0, 1, 2 and so on,
// while the name table, sized by the constant, ended in null pointers.
static_assert(std::size(ActionNumbers) == NumMacroActionCommands && NumberedInOrder(ActionNumbers));
static_assert(std::size(ControlNumbers) == NumMacroControlCommands &&
              NumberedInOrder(ControlNumbers));
static_assert(std::size(OptionNumbers) == NumMacroOptions && NumberedInOrder(OptionNumbers));
static_assert(std::size(EnumTypes) == NumMacroEnumEntries);

// FindEnumTypeStart does a binary search on EnumType, and the value lookups stop at the first row
// of another type, so the rows of one type must lie together in ascending order of type. Equal
// neighbours are fine. The last line confirms that the closing row is in place.
constexpr bool EnumTableSortedByType() {
  for (int32_t i = 1; i < NumMacroEnumEntries; ++i)
    if (MacroEnumTable[i].EnumType < MacroEnumTable[i - 1].EnumType)
      return false;
  return MacroEnumTable[NumMacroEnumEntries].Name == nullptr;
}
static_assert(EnumTableSortedByType(), "MacroEnumTable must be sorted by EnumType");

constexpr int32_t CountSetValueMajors() {
  int32_t count = 0;
  for (const MacroOptionInfo_t &option : MacroOptionTable)
    count += option.IsSetValueMajor;
  return count;
}
// Marking or unmarking an option as major in the .inc list stops the build until this count is
// changed with it.
static_assert(CountSetValueMajors() == 38);

constexpr size_t LongestKeywordName() {
  size_t longest = 0;
  for (const char *name : MacroActionCommandTable)
    longest = std::max(longest, std::string_view(name).size());
  for (const char *name : MacroControlCommandTable)
    longest = std::max(longest, std::string_view(name).size());
  for (const MacroOptionInfo_t &option : MacroOptionTable)
    longest = std::max(longest, std::string_view(option.Name).size());
  return longest;
}
// The added one is the terminating zero. MacroKeywordToString copies without a length, so a buffer
// of MacroKeywordNameSize holds whatever name it may write. A longer name in the list stops the
// build here before it could overrun such a buffer.
static_assert(LongestKeywordName() + 1 == MacroKeywordNameSize);

// ---- Sorted indexes --------------------------------------------------------

// The names as views, measured once: the sorts and checks below compare
// names many times, and measuring a C string on every comparison would cost
// the compiler more evaluation steps than it allows by default.
template <size_t N, class Entry, class NameOf>
constexpr std::array<std::string_view, N> NameViews(const Entry (&Table)[N], NameOf Name) {
  std::array<std::string_view, N> views{};
  for (size_t i = 0; i < N; ++i)
    views[i] = Name(Table[i]);
  return views;
}

// The views point into string literals, which last for the whole program, so they can be kept
// without copying.
constexpr auto ActionNames =
    NameViews(MacroActionCommandTable, [](const char *Name) { return Name; });
constexpr auto ControlNames =
    NameViews(MacroControlCommandTable, [](const char *Name) { return Name; });
constexpr auto OptionNames =
    NameViews(MacroOptionTable, [](const MacroOptionInfo_t &Option) { return Option.Name; });

constexpr std::string_view ActionName(int32_t I) {
  return ActionNames[I];
}
constexpr std::string_view KeywordControlName(int32_t I) {
  return ControlNames[I];
}
constexpr std::string_view OptionName(int32_t I) {
  return OptionNames[I];
}

// Table indexes ordered by name in byte order; equal names (the unnamed
// options) keep table order.
template <size_t N, class NameFn>
constexpr std::array<int16_t, N> SortedIndex(NameFn Name) {
  // The index holds table numbers, not names: for the names "B", "A", "" it becomes 2, 1, 0.
  // Entries are 16 bits wide, so a table must stay below 32768 rows.
  std::array<int16_t, N> index{};
  for (size_t i = 0; i < N; ++i)
    index[i] = static_cast<int16_t>(i);
  std::sort(index.begin(), index.end(), [&](int16_t A, int16_t B) {
    int order = Name(A).compare(Name(B));
    // std::sort does not keep equal elements in order, so the table number breaks ties and the
    // result is fully determined.
    return order < 0 || (order == 0 && A < B);
  });
  return index;
}

constexpr auto SortedActions = SortedIndex<NumMacroActionCommands>(ActionName);
constexpr auto SortedControls = SortedIndex<NumMacroControlCommands>(KeywordControlName);
constexpr auto SortedOptions = SortedIndex<NumMacroOptions>(OptionName);

// The table index of Word in a sorted index, or -1.
template <size_t N, class NameFn>
constexpr int32_t FindInIndex(const std::array<int16_t, N> &Index, NameFn Name,
                              std::string_view Word) {
  // Unnamed options are stored as "", so without this test an empty word would match the first of
  // them.
  if (Word.empty())
    return -1;
  // The search yields the first entry not less than Word, which need not be equal to it: looking
  // for "B" among "A" and "C" lands on "C". Hence the comparison of names afterwards, and the test
  // for the end before the entry is read.
  auto at = std::lower_bound(Index.begin(), Index.end(), Word,
                             [&](int16_t Entry, std::string_view W) { return Name(Entry) < W; });
  if (at == Index.end() || Name(*at) != Word)
    return -1;
  return *at;
}

// No word occurs twice in one table: sorted neighbours differ.
template <size_t N, class NameFn>
constexpr bool NamesUnique(const std::array<int16_t, N> &Index, NameFn Name) {
  // Empty names are passed over, since the unnamed options all share "".
  for (size_t i = 1; i < N; ++i)
    if (!Name(Index[i]).empty() && Name(Index[i]) == Name(Index[i - 1]))
      return false;
  return true;
}

// No word occurs in two tables: the lookup tries them in turn. The sorted
// indexes are walked side by side, so each pair of tables costs one pass.
template <size_t N, class NameFn, size_t M, class OtherNameFn>
constexpr bool NoNameShared(const std::array<int16_t, N> &Index, NameFn Name,
                            const std::array<int16_t, M> &Other, OtherNameFn OtherName) {
  size_t i = 0;
  size_t j = 0;
  // The side with the smaller word moves on. With A, C against B, C, the walk passes A, then B,
  // then meets C on both sides and fails. Once one side is used up, nothing left on the other can
  // match. Empty names sort first and are stepped over on either side.
  while (i < N && j < M) {
    std::string_view word = Name(Index[i]);
    std::string_view otherWord = OtherName(Other[j]);
    if (word.empty() || word < otherWord)
      ++i;
    else if (otherWord.empty() || otherWord < word)
      ++j;
    else
      return false;
  }
  return true;
}

static_assert(NamesUnique(SortedActions, ActionName) && NamesUnique(SortedControls, KeywordControlName) &&
              NamesUnique(SortedOptions, OptionName));
// LookUpMacroKeyword tries actions, then controls, then options, so a word present in two tables
// would hide the later entry.
static_assert(NoNameShared(SortedActions, ActionName, SortedControls, KeywordControlName) &&
              NoNameShared(SortedActions, ActionName, SortedOptions, OptionName) &&
              NoNameShared(SortedControls, KeywordControlName, SortedOptions, OptionName));

constexpr int32_t FindOption(std::string_view Word) {
  return FindInIndex(SortedOptions, OptionName, Word);
}
// This runs the finished search at compile time on two known words, and on the empty word, which
// must not find an unnamed option.
static_assert(FindOption("COLOR") == MacroOption_COLOR && FindOption("FIELD") == 328 &&
              FindOption("") == -1);

// ---- Operation words -------------------------------------------------------

struct ImpliedOption {
  MacroActionCommand_e Action;
  // The mapping goes from action to option and cannot be turned round: LAUNCHDIALOG and DROPDIALOG
  // share DIALOGOP.
  MacroOption_e Option;
};

// The actions whose operation word follows the command word directly.
constexpr ImpliedOption ImpliedOptions[] = {
    {MacroAction_VIEW, MacroOption_ViewOperation},
    {MacroAction_WORKSPACEVIEW, MacroOption_WorkspaceViewOperation},
    {MacroAction_FRAMECONTROL, MacroOption_FrameControlOperation},
    {MacroAction_PICK, MacroOption_PickOperation},
    {MacroAction_CONTOURLABELS, MacroOption_ContourLabelsOperation},
    {MacroAction_CONTOURLEVELS, MacroOption_ContourLevelsOperation},
    {MacroAction_COLORMAPCONTROL, MacroOption_ColorMapControlOperation},
    {MacroAction_STREAMTRACE, MacroOption_StreamTraceOperation},
    {MacroAction_SETSTYLEBASE, MacroOption_STYLEBASE},
    {MacroAction_ROTATE, MacroOption_RotateOperation},
    {MacroAction_DOUBLEBUFFER, MacroOption_DoubleBufferOperation},
    {MacroAction_DRAWGRAPHICS, MacroOption_DrawGraphicsOperation},
    {MacroAction_LAUNCHDIALOG, MacroOption_DIALOGOP},
    {MacroAction_DROPDIALOG, MacroOption_DIALOGOP},
};

// ---- Compressed tokens -----------------------------------------------------

// The integer of a keyword token: an optional minus sign, then letters and
// digits while fewer than ten characters are taken; the first after the
// sign must be a digit, and the characters read as digits (letters too, by
// their code) must stay below 2147483646. The value is that of the leading
// digits.
Boolean_t ScanTokenNumber(const char **Cursor, int32_t *Value) {
  // The scan works on a copy, so Cursor and Value stay untouched when it fails.
  const char *p = *Cursor;
  SkipBlanks(&p);
  // The ten-character limit counts from here, so a minus sign uses up one of the ten.
  const char *start = p;
  Boolean_t negative = *p == '-';
  if (negative)
    ++p;
  if (!std::isdigit(static_cast<unsigned char>(*p)))
    return false;
  // Two sums run side by side: checked takes in the whole token for the size test, value stops at
  // the first letter. For "12A3", A counts as 17, so checked goes 1, 12, 137, 1373 while value
  // stays 12, and the cursor ends behind the 3. Ten characters cannot overflow 64 bits.
  int64_t checked = 0;
  int64_t value = 0;
  Boolean_t inDigits = true;
  while (p - start < 10 && std::isalnum(static_cast<unsigned char>(*p))) {
    checked = checked * 10 + (static_cast<unsigned char>(*p) - '0');
    if (!std::isdigit(static_cast<unsigned char>(*p)))
      inDigits = false;
    if (inDigits)
      value = value * 10 + (*p - '0');
    ++p;
  }
  // 2147483645 is the largest token accepted, so the result fits 32 bits with either sign.
  if (checked >= 2147483646)
    return false;
  *Cursor = p;
  *Value = static_cast<int32_t>(negative ? -value : value);
  return true;
}

// TRUE when Number is an entry of the table of Kind.
Boolean_t InTableRange(int32_t Number, MacroKeywordKind_e Kind) {
  // Callers index the tables straight after a TRUE from here. ScanTokenNumber lets negative
  // numbers through, and this is where they are turned away.
  switch (Kind) {
  case ActionCommandToken:
    return Number >= 0 && Number < NumMacroActionCommands;
  case SetValueCommandToken:
    return Number >= 0 && Number < NumMacroOptions;
  case ControlCommandToken:
    return Number >= 0 && Number < NumMacroControlCommands;
  // InvalidCommandToken ends up here, so it has no valid number at all.
  default:
    return false;
  }
}

} // namespace

// ---- Lookups ---------------------------------------------------------------

void InitMacroTables() {
  // The indexes are compile-time data; the macro state that start-up clears
  // (functions, call levels, variables, panel titles) belongs to the loader,
  // interpreter and variable modules.
}

// Both results are reset first, so a null, empty or unknown word leaves InvalidCommandToken and
// -1. The match is exact, including upper and lower case.
Boolean_t LookUpMacroKeyword(const char *Word, MacroKeywordKind_e *Kind, int32_t *Number) {
  *Kind = InvalidCommandToken;
  *Number = -1;
  if (!Word || !*Word)
    return false;
  std::string_view word(Word);
  if (int32_t n = FindInIndex(SortedActions, ActionName, word); n >= 0) {
    *Kind = ActionCommandToken;
    *Number = n;
  } else if (n = FindInIndex(SortedControls, KeywordControlName, word); n >= 0) {
    *Kind = ControlCommandToken;
    *Number = n;
  } else if (n = FindInIndex(SortedOptions, OptionName, word); n >= 0) {
    *Kind = SetValueCommandToken;
    *Number = n;
  }
  return *Kind != InvalidCommandToken;
}

// An action or control command in range is always major; an option is major when its table row
// says so. The range test has to come first because Number indexes the option table.
Boolean_t IsMajorMacroCommand(int32_t Number, MacroKeywordKind_e Kind) {
  if (!InTableRange(Number, Kind))
    return false;
  return Kind != SetValueCommandToken || MacroOptionTable[Number].IsSetValueMajor == 1;
}

Boolean_t IsGroupOption(int32_t Number, MacroKeywordKind_e Kind) {
  return Kind == SetValueCommandToken && InTableRange(Number, Kind) &&
         MacroOptionTable[Number].ValueType == MacroValueType_Group;
}

// COLORMAPOVERRIDE and CONTROLPOINT are indexed below whichever major option holds them, XDETAIL
// and YDETAIL only below XYAXIS. Below an action or control command the answer is FALSE for all
// four.
Boolean_t IsIndexedGroupOption(int32_t Option, int32_t MajorNumber, MacroKeywordKind_e MajorKind) {
  if (MajorKind != SetValueCommandToken || !IsMajorMacroCommand(MajorNumber, MajorKind))
    return false;
  if (Option == MacroOption_COLORMAPOVERRIDE || Option == MacroOption_CONTROLPOINT)
    return true;
  return (Option == MacroOption_XDETAIL || Option == MacroOption_YDETAIL) &&
         MajorNumber == MacroOption_XYAXIS;
}

Boolean_t IsStringValueType(int32_t ValueType) {
  return ValueType == MacroValueType_Char || ValueType == MacroValueType_Mnemonic ||
         ValueType == MacroValueType_String;
}

// This relies on the enumerated types being numbered without other types between the first and the
// last.
Boolean_t IsEnumValueType(int32_t ValueType) {
  return ValueType >= MacroValueType_FirstEnum && ValueType <= MacroValueType_LastEnum;
}

// The result is -1 for an action that has no operation word.
int32_t GetImpliedOption(int32_t Action) {
  for (const ImpliedOption &implied : ImpliedOptions)
    if (implied.Action == Action)
      return implied.Option;
  return -1;
}

// Dest receives a string in both cases, "<?>" on failure. An unnamed option is a success that
// yields "".
Boolean_t MacroKeywordToString(int32_t Number, MacroKeywordKind_e Kind, char *Dest) {
  if (!InTableRange(Number, Kind)) {
    std::strcpy(Dest, "<?>");
    return false;
  }
  const char *name = Kind == ActionCommandToken    ? MacroActionCommandTable[Number]
                     : Kind == ControlCommandToken ? MacroControlCommandTable[Number]
                                                   : MacroOptionTable[Number].Name;
  std::strcpy(Dest, name);
  return true;
}

// ---- Keywords of compressed text -------------------------------------------

Boolean_t ScanCompressedForMacroCommand(const char **Cursor, int32_t Line, const char *CommandText,
                                        int32_t *Number, MacroKeywordKind_e *Kind,
                                        Boolean_t Chained, Boolean_t Report) {
  *Number = -1;
  *Kind = InvalidCommandToken;
  // This message covers a bad prefix, a bad number and a number out of range; only the parent test
  // below replaces it.
  const char *failure = "Unknown Command or Sub-Command";
  MacroKeywordKind_e kind = SetValueCommandToken;
  // A chained token has no prefix character and is taken to be an option. Otherwise the prefix
  // picks the table, and an unknown character is left unread.
  if (!Chained) {
    char prefix = SkipBlanks(Cursor);
    kind = prefix == CompressedActionPrefix    ? ActionCommandToken
           : prefix == CompressedControlPrefix ? ControlCommandToken
           : prefix == CompressedOptionPrefix  ? SetValueCommandToken
                                               : InvalidCommandToken;
    if (kind != InvalidCommandToken)
      ++*Cursor;
  }
  int32_t number = -1;
  Boolean_t ok =
      kind != InvalidCommandToken && ScanTokenNumber(Cursor, &number) && InTableRange(number, kind);
  // A chained token must be a group option that is not itself major, as it stands between a major
  // command and its sub-command.
  if (ok && Chained && (!IsGroupOption(number, kind) || IsMajorMacroCommand(number, kind))) {
    ok = false;
    failure = "Invalid parent for Sub-Command.";
  }
  // On failure Number and Kind keep their invalid values, but Cursor may already be past the
  // prefix or the number.
  if (!ok) {
    if (Report)
      ReportMacroError(failure, Line, CommandText, true);
    return false;
  }
  *Number = number;
  *Kind = kind;
  return true;
}

Boolean_t ScanMajorMacroCommand(const char **Cursor, int32_t Line, int32_t *Number,
                                MacroKeywordKind_e *Kind, Boolean_t Report) {
  // The inner scan is told not to report, so a failure gives one message, the one below. Number
  // and Kind are still filled in when a valid command turns out not to be major.
  if (ScanCompressedForMacroCommand(Cursor, Line, nullptr, Number, Kind, false, false) &&
      IsMajorMacroCommand(*Number, *Kind))
    return true;
  if (Report)
    ReportMacroError("Expecting a Major Macro Command", Line, nullptr, true);
  return false;
}

// ---- Enumerated values -----------------------------------------------------

int32_t FindEnumTypeStart(int32_t EnumType) {
  const MacroEnumInfo_t *first = MacroEnumTable;
  // The closing row is left out of the search, because its type 0 would break the ascending order.
  const MacroEnumInfo_t *last = MacroEnumTable + NumMacroEnumEntries;
  const MacroEnumInfo_t *at =
      std::lower_bound(first, last, EnumType, [](const MacroEnumInfo_t &Entry, int32_t Type) {
        return Entry.EnumType < Type;
      });
  // With rows of types 3, 3, 5, 5, type 5 gives index 2. Type 4 also lands on index 2, but the
  // type there differs, so it is reported.
  if (at == last || at->EnumType != EnumType) {
    ReportError("Internal Error: Bad enum value offset");
    // Row 0 is a harmless answer: its type cannot be the missing one, so the callers' loops end
    // before their first pass and return FALSE.
    return 0;
  }
  return static_cast<int32_t>(at - first);
}

Boolean_t FindEnumValue(int32_t Value, int32_t Option, int32_t *Index) {
  if (Option < 0 || Option >= NumMacroOptions)
    return false;
  int32_t type = MacroOptionTable[Option].ValueType;
  // If two words of a type share a value, the one listed first is found. Index is written only on
  // success.
  for (int32_t i = FindEnumTypeStart(type);
       MacroEnumTable[i].Name && MacroEnumTable[i].EnumType == type; ++i) {
    if (MacroEnumTable[i].Value == Value) {
      *Index = i;
      return true;
    }
  }
  return false;
}

// Word is set to point at the table's own text, so the caller must not free or change it.
Boolean_t EnumValueToString(int32_t Value, int32_t Option, const char **Word) {
  int32_t index;
  if (!FindEnumValue(Value, Option, &index))
    return false;
  *Word = MacroEnumTable[index].Name;
  return true;
}

// Unlike the two lookups above, this one takes the enumerated type itself and not an option
// number. The word must match exactly, including case, and Value is left alone when nothing
// matches.
Boolean_t EnumStringToValue(int32_t EnumType, const char *Word, int32_t *Value) {
  if (!Word)
    return false;
  for (int32_t i = FindEnumTypeStart(EnumType);
       MacroEnumTable[i].Name && MacroEnumTable[i].EnumType == EnumType; ++i) {
    if (std::strcmp(MacroEnumTable[i].Name, Word) == 0) {
      *Value = MacroEnumTable[i].Value;
      return true;
    }
  }
  return false;
}
