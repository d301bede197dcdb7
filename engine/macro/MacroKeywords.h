// The macro language's four keyword tables (action command words, control
// command words, option keywords, enumerated value words), the lookups
// between words and numbers, and the compressed command form in which every
// command travels inside the engine. The tables themselves are the lists of
// MacroKeywordTable.inc; the reader that builds the compressed form and the
// expander that writes it back as text sit above this file.
#pragma once

#include "engine/ZynTypes.h"

#include <cstdint>

// ---- Keyword kinds and numbers ---------------------------------------------

// The kind of a keyword, as a lookup or a compressed token gives it.
enum MacroKeywordKind_e : int32_t {
  InvalidCommandToken = 0, // not found
  ActionCommandToken = 1,
  SetValueCommandToken = 2, // option keywords, SetValue majors among them
  ControlCommandToken = 3
};

constexpr int32_t NumMacroActionCommands = 88;
constexpr int32_t NumMacroControlCommands = 14;
constexpr int32_t NumMacroOptions = 718;
// Named entries of MacroEnumTable; a terminating entry with a NULL name follows.
constexpr int32_t NumMacroEnumEntries = 391;

// The numbers are the indexes of the tables: MacroAction_VIEW is 17,
// MacroControl_LOOP 8, MacroOption_COLOR 50.
enum MacroActionCommand_e : int32_t {
#define MACRO_ACTION(Number, Name) MacroAction_##Name = Number,
#include "engine/macro/MacroKeywordTable.inc"
};

enum MacroControlCommand_e : int32_t {
#define MACRO_CONTROL(Number, Name) MacroControl_##Name = Number,
#include "engine/macro/MacroKeywordTable.inc"
};

// Option keywords; the twelve options without a keyword (reached through an
// action's operation word or from code) carry descriptive mixed-case names,
// such as MacroOption_ViewOperation.
enum MacroOption_e : int32_t {
#define MACRO_OPTION(Number, Name, IsMajor, Type) MacroOption_##Name = Number,
#define MACRO_UNNAMED_OPTION(Number, Name, IsMajor, Type) MacroOption_##Name = Number,
#include "engine/macro/MacroKeywordTable.inc"
};

// ---- Value types -----------------------------------------------------------

// The value type of an option; 100..180 are enumerated types whose words
// are in MacroEnumTable, 100 being the boolean YES/NO type.
enum MacroValueType_e : int16_t {
  MacroValueType_Group = 1,      // opens a brace block of further options
  MacroValueType_Char = 2,       // one character, a string without blanks
  MacroValueType_Double = 3,     // number or parenthesised expression
  MacroValueType_Integer = 4,    // 32-bit integer
  MacroValueType_Short = 5,      // short integer
  MacroValueType_Number = 6,     // 1-based zone, variable or map number
  MacroValueType_Byte = 7,       // 0..255
  MacroValueType_Boolean = 8,    // carried by no keyword of the table
  MacroValueType_Set = 9,        // [items]
  MacroValueType_SegPoints = 10, // segment point counts, only inside RAWDATA
  MacroValueType_Mnemonic = 13,  // one character, a string without blanks
  MacroValueType_String = 14,    // quoted string, blanks allowed
  MacroValueType_RawData = 15,   // the data block follows the command
  MacroValueType_FirstEnum = 100,
  MacroValueType_LastEnum = 180
};

constexpr int16_t MacroEnumType_Boolean = 100;

struct MacroOptionInfo_t {
  const char *Name;        // upper case; "" for the unnamed options
  int16_t IsSetValueMajor; // 1: the word opens a SetValue command after "$!"
  int16_t ValueType;       // MacroValueType_e or an enumerated type
};

struct MacroEnumInfo_t {
  const char *Name; // NULL in the terminating entry
  int16_t EnumType;
  int16_t Value;
};

// The tables, indexed by keyword number. MacroEnumTable is sorted by type;
// within one type the first word of a value is the one printed and the
// first value of a word the one read.
extern const char *const MacroActionCommandTable[NumMacroActionCommands];
extern const char *const MacroControlCommandTable[NumMacroControlCommands];
extern const MacroOptionInfo_t MacroOptionTable[NumMacroOptions];
extern const MacroEnumInfo_t MacroEnumTable[NumMacroEnumEntries + 1];

// A buffer of this size holds the longest keyword name and its terminator.
constexpr int32_t MacroKeywordNameSize = 28;

// ---- Compressed command form -----------------------------------------------
//
// CompressedMacroCommand_t is one command as heap text without line breaks.
// Its tokens, written one after another:
//
//   $n  !n  @n          action n, control n, option n; a command starts with
//                       one of them (an option only when it is a SetValue major)
//   $n v                an action with an operation word: blank, value number
//                       (or a macro variable)
//   @n=v                an enumerated option: "=" and the value number at once
//                       (COLOR = BLUE is "@50=3")
//   = += -= *= /=       assignment operators, as written
//   == != <> < <= > >=  relational operators, as written
//   values              numbers, parenthesised expressions, parameter lists and
//                       |variables| as written; strings with their quotes and
//                       escapes and no "=" before them; sets as "[1-3,5]"
//   { }                 open and close the block of the group option before
//   @n i{               an indexed group word: blank and the index
//   @n,m,k{             chained group words: each after the first is its
//                       number alone after a comma
//
// A blank separates two tokens only where a value beginning with a letter or
// digit follows text ending in one. RAWDATA is no part of the text; its
// block travels beside it. "$!VIEW ZOOM" is "$17 6".
using CompressedMacroCommand_t = char *;

constexpr char CompressedActionPrefix = '$';
constexpr char CompressedControlPrefix = '!';
constexpr char CompressedOptionPrefix = '@';
constexpr char CompressedGroupOpen = '{';
constexpr char CompressedGroupClose = '}';
constexpr char CompressedChainSeparator = ',';

// The prefix character of a keyword kind in compressed text; '\0' for none.
constexpr char CompressedPrefixOfKind(MacroKeywordKind_e Kind) {
  switch (Kind) {
  case ActionCommandToken:
    return CompressedActionPrefix;
  case SetValueCommandToken:
    return CompressedOptionPrefix;
  case ControlCommandToken:
    return CompressedControlPrefix;
  default:
    return '\0';
  }
}

// ---- Lookups ---------------------------------------------------------------

// Start-up of the macro language (engine initialisation). The sorted
// keyword indexes are built with the tables at compile time, so lookups
// work before this call as well.
void InitMacroTables();

// Finds an upper-case Word among the action, control and option keywords,
// in that order; unnamed options are never found. On success *Kind and
// *Number name it; otherwise *Kind is InvalidCommandToken and *Number -1.
Boolean_t LookUpMacroKeyword(const char *Word, MacroKeywordKind_e *Kind, int32_t *Number);

// TRUE for any action or control number, or an option that is a SetValue major.
Boolean_t IsMajorMacroCommand(int32_t Number, MacroKeywordKind_e Kind);
// TRUE for an option whose value type is a group.
Boolean_t IsGroupOption(int32_t Number, MacroKeywordKind_e Kind);
// TRUE when Option takes an index between its word and the brace under the
// given major: XDETAIL and YDETAIL under the SetValue major XYAXIS,
// COLORMAPOVERRIDE and CONTROLPOINT under any SetValue major.
Boolean_t IsIndexedGroupOption(int32_t Option, int32_t MajorNumber, MacroKeywordKind_e MajorKind);
// TRUE for the string value types: single character, mnemonic, string.
Boolean_t IsStringValueType(int32_t ValueType);
// TRUE for 100..180.
Boolean_t IsEnumValueType(int32_t ValueType);
// The option that an action's operation word sets (VIEW: the view
// operation 617), or -1 when the action has none.
int32_t GetImpliedOption(int32_t Action);

// Copies the keyword name of Number (action, option or control, by Kind)
// into Dest, which holds MacroKeywordNameSize characters. A number out of
// range or an unknown kind leaves "<?>" there and gives FALSE.
Boolean_t MacroKeywordToString(int32_t Number, MacroKeywordKind_e Kind, char *Dest);

// ---- Keywords of compressed text -------------------------------------------

// Reads one keyword token of compressed text at *Cursor and moves past it.
// Chained: the token follows a comma in a chain of group words, has no
// prefix, and must be a group option that is not a SetValue major. On
// failure the message ("Unknown Command or Sub-Command", "Invalid parent for
// Sub-Command.") goes to the macro error report with Line and CommandText
// when Report is set.
Boolean_t ScanCompressedForMacroCommand(const char **Cursor, int32_t Line, const char *CommandText,
                                        int32_t *Number, MacroKeywordKind_e *Kind,
                                        Boolean_t Chained, Boolean_t Report);
// Reads the first token of a command, which must be a major command;
// otherwise, when Report is set, "Expecting a Major Macro Command".
Boolean_t ScanMajorMacroCommand(const char **Cursor, int32_t Line, int32_t *Number,
                                MacroKeywordKind_e *Kind, Boolean_t Report);

// ---- Enumerated values -----------------------------------------------------

// The index of the first MacroEnumTable entry of EnumType. A type without
// entries reports "Internal Error: Bad enum value offset" and gives 0.
int32_t FindEnumTypeStart(int32_t EnumType);
// The index of the first entry of Option's enumerated type with Value.
Boolean_t FindEnumValue(int32_t Value, int32_t Option, int32_t *Index);
// The word printed for Value of Option's type (the first word of the value).
Boolean_t EnumValueToString(int32_t Value, int32_t Option, const char **Word);
// The value of an upper-case Word of EnumType (the first entry with it).
Boolean_t EnumStringToValue(int32_t EnumType, const char *Word, int32_t *Value);
