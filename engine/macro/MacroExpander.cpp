// The expander of compressed macro commands. The compressed text is walked
// piece by piece; each piece is built whole and appended only when it fits,
// so a short buffer keeps a clean prefix of the expansion.
#include "engine/macro/MacroExpander.h"

#include "engine/base/HeapString.h"
#include "engine/base/TextScan.h"
#include "engine/data/NumberFormat.h"
#include "engine/macro/MacroError.h"
#include "engine/macro/MacroKeywords.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Characters of a number written as an option's double value.
constexpr size_t MaxDoubleValueChars = 38;
// Characters of a set written after the major word.
constexpr size_t MaxSetChars = 11980;

// The comparison is on plain character values, so a negative char or the locale cannot change the
// answer.
Boolean_t ExpanderIsDigit(char C) {
  return C >= '0' && C <= '9';
}

Boolean_t IsQuote(char C) {
  return C == '"' || C == '\'';
}

// The two-character operators first, so "==" is never read as "=".
constexpr const char *RelationalOps[] = {"==", "!=", "<=", "<>", ">=", "<", ">"};
constexpr const char *AssignmentOps[] = {"+=", "-=", "*=", "/=", "="};

// The operator of List at *Cursor, moving past it; NULL when none.
template <size_t N>
const char *TakeOperator(const char **Cursor, const char *const (&List)[N]) {
  // The first entry that matches wins, so the order of List is the precedence: for "<=5" the entry
  // "<=" is met before "<", and the cursor ends on "5".
  for (const char *op : List) {
    size_t length = std::strlen(op);
    if (std::strncmp(*Cursor, op, length) == 0) {
      *Cursor += length;
      return op;
    }
  }
  return nullptr;
}

// A relational operator that is not the start of "=" alone.
Boolean_t AtRelationalOp(const char *P) {
  // Everything accepted here has an entry in RelationalOps. NextPiece relies on that, because it
  // joins the result of TakeOperator to a string without testing for NULL.
  return (P[0] == '=' && P[1] == '=') || (P[0] == '!' && P[1] == '=') || P[0] == '<' || P[0] == '>';
}

Boolean_t AtAssignmentOp(const char *P) {
  // strchr also finds the terminating zero, so P[0] is tested as well; without it P[1] would be
  // read beyond the end of the text. A sign such as the one in "-5" is not taken, since no "="
  // follows, and is left to the number branch of NextPiece.
  return (P[0] == '=' && P[1] != '=') || (std::strchr("+-*/", P[0]) && P[0] && P[1] == '=');
}

// What a piece builder tells Run to do with the text it has built.
enum class Piece {
  Append,       // append the piece and go on
  Finished,     // single-line text ends here; the piece is not appended
  Failed,       // nothing more can be written
  AppendAndFail // append the piece, then fail
};

// Holds the state of a single expansion. Compressed and Text are borrowed and must outlive the
// object.
class CommandExpander {
public:
  CommandExpander(const char *Compressed, char *Text, int32_t TextSize, Boolean_t MultiLine)
      : Cursor(Compressed), Text(Text), Size(static_cast<size_t>(TextSize)), MultiLine(MultiLine) {
    // Text becomes a valid empty string before anything else, so it can be read even when not even
    // the prefix fits. TextSize must be at least 1, which UncompressMacroCommand checks.
    Text[0] = '\0';
  }

  Boolean_t Run(const char *Prefix);

private:
  Boolean_t Put(const std::string &Piece);
  Piece NextPiece(std::string *Out);
  Piece KeywordPiece(std::string *Out);
  Piece MajorPiece(int32_t Number, MacroKeywordKind_e Kind, std::string *Out);
  Piece OptionPiece(int32_t Number, std::string *Out);
  void AppendOperationWord(std::string *Out);
  void AppendChain(std::string *Out);
  Boolean_t AppendOptionValue(int32_t Option, std::string *Out);
  Boolean_t AppendValueOfType(int32_t Type, int32_t Option, std::string *Out);
  Boolean_t CopyVariable(std::string *Out);
  Boolean_t CopyString(std::string *Out);
  Boolean_t CopyParenthesised(std::string *Out);
  Boolean_t CopyUpTo(char Close, size_t MaxChars, std::string *Out);
  Boolean_t ReadNumber(long *Value);
  // With no prefix, an option at depth 0 gets 2 blanks and one at depth 1 gets 4. With a prefix of
  // 5 characters Base is 6, so depth 1 gives 6 + 2 + 2 = 10.
  std::string NewLine() const { return "\n" + std::string(Base + 2 + 2 * Depth, ' '); }

  const char *Cursor;
  char *Text;
  size_t Size;
  // Characters written so far without the terminator; stays below Size.
  size_t Length = 0;
  Boolean_t MultiLine;
  size_t Base = 0;
  size_t Depth = 0;
  Boolean_t MajorWritten = false;
  // Number and kind of the first major word. The quoted-string, operation-word and indexed-group
  // cases depend on them.
  int32_t MajorNumber = -1;
  MacroKeywordKind_e MajorKind = InvalidCommandToken;
  // TRUE when the piece appended last was a macro variable; tells a VARSET value from other
  // strings.
  Boolean_t LastWasVariable = false;
};

Boolean_t CommandExpander::Put(const std::string &Piece) {
  // The extra one is the terminator: with Size 10 and Length 6, a piece of 3 characters fits
  // exactly and one of 4 is refused whole.
  if (Length + Piece.size() + 1 > Size)
    return false;
  std::memcpy(Text + Length, Piece.data(), Piece.size());
  Length += Piece.size();
  Text[Length] = '\0';
  return true;
}

Boolean_t CommandExpander::Run(const char *Prefix) {
  if (Prefix) {
    if (!Put(Prefix))
      return false;
    Base = std::strlen(Prefix) + 1;
  }
  for (;;) {
    SkipBlanks(&Cursor);
    if (*Cursor == '\0')
      return true;
    std::string piece;
    // Noted before NextPiece moves the cursor off the character.
    Boolean_t isVariable = *Cursor == '|';
    Piece next = NextPiece(&piece);
    if (next == Piece::Finished)
      return true;
    if (next == Piece::Failed || !Put(piece))
      return false;
    // The piece went in first, so the reader of the text sees the marker of the part that could
    // not be written.
    if (next == Piece::AppendAndFail)
      return false;
    LastWasVariable = isVariable;
  }
}

// Chooses the piece by the character at the cursor. The order of the tests matters where
// characters are shared: "+=" and "-=" must be tried as operators before "+" and "-" are taken as
// the sign of a number. A character that fits no case ends the expansion.
Piece CommandExpander::NextPiece(std::string *Out) {
  char c = *Cursor;
  if (c == '|')
    return CopyVariable(Out) ? Piece::Append : Piece::Failed;
  if (c == '(')
    return CopyParenthesised(Out) ? Piece::Append : Piece::Failed;
  if (c == CompressedGroupOpen) {
    if (!MultiLine)
      return Piece::Finished;
    ++Cursor;
    // Depth rises before the line is built, so the brace stands in the same column as the options
    // inside it.
    ++Depth;
    *Out = NewLine() + "{";
    return Piece::Append;
  }
  if (c == CompressedGroupClose) {
    // The line is built before Depth falls, which puts this brace under its opening one.
    ++Cursor;
    *Out = NewLine() + "}";
    // Depth is unsigned; taking one from 0 would wrap and ask NewLine for an enormous run of
    // blanks.
    if (Depth > 0)
      --Depth;
    return Piece::Append;
  }
  if (IsQuote(c)) {
    // In a VARSET the string directly after the variable is the value and gets " = " in front;
    // other strings get a blank.
    Boolean_t varSetValue =
        MajorKind == ControlCommandToken && MajorNumber == MacroControl_VARSET && LastWasVariable;
    *Out = varSetValue ? " = " : " ";
    if (!CopyString(Out))
      return Piece::Failed;
    *Out += ' ';
    return Piece::Append;
  }
  if (c == '[') {
    *Out = " ";
    return CopyUpTo(']', MaxSetChars, Out) ? Piece::Append : Piece::Failed;
  }
  if (AtRelationalOp(Cursor)) {
    *Out = std::string(" ") + TakeOperator(&Cursor, RelationalOps) + " ";
    return Piece::Append;
  }
  if (AtAssignmentOp(Cursor)) {
    *Out = std::string(" ") + TakeOperator(&Cursor, AssignmentOps) + " ";
    return Piece::Append;
  }
  if (c == CompressedActionPrefix || c == CompressedControlPrefix || c == CompressedOptionPrefix)
    return KeywordPiece(Out);
  if (ExpanderIsDigit(c) || c == '+' || c == '-' || c == '.') {
    const char *end = ScanDoubleString(Cursor);
    if (!end)
      return Piece::Failed;
    // The digits are copied as they stand, so no precision is lost by converting them.
    Out->assign(Cursor, end);
    Cursor = end;
    return Piece::Append;
  }
  return Piece::Failed;
}

Piece CommandExpander::KeywordPiece(std::string *Out) {
  int32_t number;
  MacroKeywordKind_e kind;
  if (!ScanCompressedForMacroCommand(&Cursor, 0, nullptr, &number, &kind, false, false)) {
    // Digits still at the cursor are dropped, or the next pass would write them as a number of
    // their own.
    while (ExpanderIsDigit(*Cursor))
      ++Cursor;
    *Out = "<UNKNOWN COMMAND>";
    return Piece::Append;
  }
  if (IsMajorMacroCommand(number, kind))
    return MajorPiece(number, kind, Out);
  return OptionPiece(number, Out);
}

Piece CommandExpander::MajorPiece(int32_t Number, MacroKeywordKind_e Kind, std::string *Out) {
  char name[MacroKeywordNameSize];
  MacroKeywordToString(Number, Kind, name);
  // A second major word is marked in the text but leaves MajorNumber and MajorKind with the first.
  if (MajorWritten) {
    *Out = std::string("Unexpected Major Command!->$!") + name;
    return Piece::Append;
  }
  // Set before the operation word is written, because AppendOperationWord looks up the implied
  // option by MajorNumber.
  MajorWritten = true;
  MajorNumber = Number;
  MajorKind = Kind;
  *Out = std::string("$!") + name + " ";
  if (Kind == ActionCommandToken && GetImpliedOption(Number) >= 0) {
    AppendOperationWord(Out);
    return Piece::Append;
  }
  // A set-value word that is no group is itself the option, so its value follows directly and its
  // number serves as the option number.
  if (Kind == SetValueCommandToken && !IsGroupOption(Number, Kind) &&
      !AppendOptionValue(Number, Out))
    return Piece::AppendAndFail;
  return Piece::Append;
}

// The word of an action's operation value ("$17 6" is VIEW ZOOM).
void CommandExpander::AppendOperationWord(std::string *Out) {
  SkipBlanks(&Cursor);
  if (*Cursor == '|') {
    // The result can be ignored: an unclosed variable leaves the cursor on its bar, and the next
    // pass of Run fails on it.
    CopyVariable(Out);
    return;
  }
  long value;
  if (!ReadNumber(&value))
    return;
  const char *word = nullptr;
  // A long can be wider than 32 bits, so the range is checked before the cast.
  Boolean_t known =
      value >= INT32_MIN && value <= INT32_MAX &&
      EnumValueToString(static_cast<int32_t>(value), GetImpliedOption(MajorNumber), &word);
  *Out += known ? word : "<UNKNOWN OPTION>";
}

Piece CommandExpander::OptionPiece(int32_t Number, std::string *Out) {
  if (!MultiLine)
    return Piece::Finished;
  char name[MacroKeywordNameSize];
  MacroKeywordToString(Number, SetValueCommandToken, name);
  *Out = NewLine() + name;
  if (IsGroupOption(Number, SetValueCommandToken)) {
    // An indexed group is followed by its index, a number or a variable; other groups may go on as
    // a chain.
    if (!IsIndexedGroupOption(Number, MajorNumber, MajorKind)) {
      AppendChain(Out);
      return Piece::Append;
    }
    long index;
    SkipBlanks(&Cursor);
    *Out += ' ';
    if (*Cursor == '|')
      CopyVariable(Out);
    else if (ReadNumber(&index))
      *Out += std::to_string(index);
    else
      *Out += "<UNKNOWN NUMBER>";
    return Piece::Append;
  }
  if (Number == MacroOption_RAWDATA)
    return Piece::Append;
  return AppendOptionValue(Number, Out) ? Piece::Append : Piece::AppendAndFail;
}

// The further group words of a chain, each after a comma.
void CommandExpander::AppendChain(std::string *Out) {
  // The separator must stand right at the cursor. A group word followed by two more comes out as
  // "A,B,C", the "A" having been written by OptionPiece.
  while (*Cursor == CompressedChainSeparator) {
    ++Cursor;
    int32_t number;
    MacroKeywordKind_e kind;
    if (!ScanCompressedForMacroCommand(&Cursor, 0, nullptr, &number, &kind, true, false)) {
      while (ExpanderIsDigit(*Cursor))
        ++Cursor;
      *Out += "<UNKNOWN PARENT COMMAND>";
      return;
    }
    char name[MacroKeywordNameSize];
    MacroKeywordToString(number, kind, name);
    *Out += ",";
    *Out += name;
  }
}

// value := assignment-operator value-of-type | string   (a string needs no "=")
// On FALSE "<UNRECOGNIZABLE COMMAND>" has been added.
Boolean_t CommandExpander::AppendOptionValue(int32_t Option, std::string *Out) {
  int32_t type = MacroOptionTable[Option].ValueType;
  SkipBlanks(&Cursor);
  Boolean_t written = false;
  if (AtAssignmentOp(Cursor)) {
    *Out += std::string(" ") + TakeOperator(&Cursor, AssignmentOps) + " ";
    SkipBlanks(&Cursor);
    // After an operator a variable may stand for a value of whatever type, so it is tried before
    // the type is looked at. If neither can be written, the operator stays in the text with the
    // marker behind it.
    written = *Cursor == '|' ? CopyVariable(Out) : AppendValueOfType(type, Option, Out);
  } else if (IsStringValueType(type)) {
    *Out += " = ";
    written = CopyString(Out);
  }
  if (!written)
    *Out += "<UNRECOGNIZABLE COMMAND>";
  return written;
}

Boolean_t CommandExpander::AppendValueOfType(int32_t Type, int32_t Option, std::string *Out) {
  if (IsStringValueType(Type))
    return CopyString(Out);
  // An enumeration value that cannot be named gets its own marker and counts as written, so the
  // expansion goes on; the numeric types below return FALSE instead.
  if (IsEnumValueType(Type)) {
    long value;
    const char *word = nullptr;
    if (!ReadNumber(&value))
      *Out += "<UNKNOWN BASE VALUE>";
    else if (value >= INT32_MIN && value <= INT32_MAX &&
             EnumValueToString(static_cast<int32_t>(value), Option, &word))
      *Out += word;
    else
      *Out += "<Invalid Base Value>";
    return true;
  }
  switch (Type) {
  case MacroValueType_Double: {
    if (*Cursor == '(')
      return CopyParenthesised(Out);
    const char *end = ScanDoubleString(Cursor);
    if (!end || static_cast<size_t>(end - Cursor) > MaxDoubleValueChars)
      return false;
    Out->append(Cursor, end);
    Cursor = end;
    return true;
  }
  case MacroValueType_Integer:
  case MacroValueType_Short:
  case MacroValueType_Number:
  case MacroValueType_Byte: {
    long value;
    if (!ReadNumber(&value))
      return false;
    // 24 characters hold a 64-bit long with its sign, at most 20 characters, and the terminator.
    // The number is written afresh, so "+007" becomes "7".
    char number[24];
    std::snprintf(number, sizeof number, "%ld", value);
    *Out += number;
    return true;
  }
  case MacroValueType_Set:
    // CopyUpTo does not look at the first character, so the bracket is checked here.
    return *Cursor == '[' && CopyUpTo(']', MaxSetChars, Out);
  default:
    return false;
  }
}

Boolean_t CommandExpander::CopyVariable(std::string *Out) {
  return CopyUpTo('|', std::string::npos, Out);
}

// Copies from the character at the cursor up to and including the next
// Close (at most MaxChars characters); FALSE when there is none.
Boolean_t CommandExpander::CopyUpTo(char Close, size_t MaxChars, std::string *Out) {
  // The search starts one further on, so the opening bar of a variable is not taken for its
  // closing one. The callers have made sure that the cursor is not at the end of the text.
  const char *close = std::strchr(Cursor + 1, Close);
  if (!close || static_cast<size_t>(close + 1 - Cursor) > MaxChars)
    return false;
  Out->append(Cursor, close + 1);
  Cursor = close + 1;
  return true;
}

Boolean_t CommandExpander::CopyString(std::string *Out) {
  char *string = nullptr;
  if (!ReadQuotedString(&Cursor, &string, true))
    return false;
  *Out += string;
  std::free(string);
  return true;
}

// Balanced parentheses; quoted strings inside are copied whole.
Boolean_t CommandExpander::CopyParenthesised(std::string *Out) {
  // Works on a copy of the cursor and a text of its own, so a missing ")" leaves Cursor and Out as
  // they were. In "(a(b)c)" depth runs 1, 2, 1, 0 and the copy ends at the last ")"; a parenthesis
  // inside quotes is not counted.
  const char *p = Cursor;
  std::string copy;
  int depth = 0;
  while (*p) {
    if (IsQuote(*p)) {
      char *string = nullptr;
      if (!ReadQuotedString(&p, &string, true))
        return false;
      copy += string;
      std::free(string);
      continue;
    }
    copy += *p;
    if (*p == '(')
      ++depth;
    else if (*p == ')' && --depth == 0) {
      *Out += copy;
      Cursor = p + 1;
      return true;
    }
    ++p;
  }
  return false;
}

// An optionally signed decimal integer.
Boolean_t CommandExpander::ReadNumber(long *Value) {
  const char *p = Cursor;
  if (*p == '-' || *p == '+')
    ++p;
  // strtol would skip blanks and give 0 where no number stands, so a digit is demanded first. A
  // number beyond the range of long comes back as LONG_MAX or LONG_MIN.
  if (!ExpanderIsDigit(*p))
    return false;
  char *end;
  *Value = std::strtol(Cursor, &end, 10);
  Cursor = end;
  return true;
}

} // namespace

Boolean_t UncompressMacroCommand(const char *Compressed, char *Text, int32_t TextSize,
                                 const char *Prefix, Boolean_t MultiLine) {
  // Must come before the expander is built, since its constructor writes to Text[0]. A null
  // Compressed counts as an empty command: the text is the prefix alone and the result TRUE.
  if (!Text || TextSize <= 0)
    return false;
  return CommandExpander(Compressed ? Compressed : "", Text, TextSize, MultiLine).Run(Prefix);
}

void InstallMacroCommandExpander() {
  SetMacroCommandExpander(UncompressMacroCommand);
}
