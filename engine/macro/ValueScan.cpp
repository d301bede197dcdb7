// The value scanners of compressed macro commands. Messages leave through
// ReportScanError, which adds the option's name when the caller gave one;
// the plain messages go to the macro error report unchanged.
#include "engine/macro/ValueScan.h"

#include "engine/base/HeapString.h"
#include "engine/base/TextScan.h"
#include "engine/data/NumberFormat.h"
#include "engine/data/ValueLimits.h"
#include "engine/macro/Expression.h"
#include "engine/macro/MacroError.h"

#include <cassert>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace {

// ScanMacroInteger's characters must read below this value.
constexpr int64_t IntegerLimit = int64_t(LargestMacroInteger) + 1;
// Characters of an integer, its sign included.
constexpr int MaxIntegerChars = 10;
// Characters of a number that is not an expression.
constexpr int MaxNumberChars = 255;
// Characters of an enumerated word.
constexpr int MaxEnumWordChars = 39;

void ReportScanError(const char *Reason, int32_t Option, int32_t Line, const char *CommandText) {
  if (Option == NoMacroOption)
    ReportMacroError(Reason, Line, CommandText, true);
  else
    ReportInvalidAssignment(Reason, Option, Line, CommandText);
}

bool ScanIsAlnum(char C) {
  return std::isalnum(static_cast<unsigned char>(C)) != 0;
}

bool ScanIsAlpha(char C) {
  return std::isalpha(static_cast<unsigned char>(C)) != 0;
}

bool ScanIsDigit(char C) {
  return C >= '0' && C <= '9';
}

bool ScanIsQuote(char C) {
  return C == '"' || C == '\'';
}

bool IsNumberChar(char C) {
  return ScanIsDigit(C) || (C != '\0' && std::strchr(".+-eEdD", C) != nullptr);
}

bool HasBlank(const char *Text) {
  return std::strpbrk(Text, " \t\n") != nullptr;
}

// An assignment operator at *Cursor, moving past it; FALSE (cursor after
// the blanks) when there is none.
bool ReadAssignOp(const char **Cursor, AssignOp_e *Op) {
  const char *p = *Cursor;
  SkipBlanks(&p);
  *Cursor = p;
  if (*p == '=') {
    *Op = AssignOp_Equals;
    *Cursor = p + 1;
    return true;
  }
  if (*p == '\0' || p[1] != '=')
    return false;
  switch (*p) {
  case '+':
    *Op = AssignOp_PlusEquals;
    break;
  case '-':
    *Op = AssignOp_MinusEquals;
    break;
  case '*':
    *Op = AssignOp_TimesEquals;
    break;
  case '/':
    *Op = AssignOp_DivideEquals;
    break;
  default:
    return false;
  }
  *Cursor = p + 2;
  return true;
}

// The characters of a parenthesised expression at P (which stands on "("),
// up to and including the matching ")"; 0 when the text ends first.
size_t ExpressionLength(const char *P) {
  int depth = 0;
  for (size_t i = 0; P[i]; ++i) {
    if (P[i] == '(')
      ++depth;
    else if (P[i] == ')' && --depth == 0)
      return i + 1;
  }
  return 0;
}

// expression-value := "(" ... ")" evaluated by EvaluateExpression
bool ScanExpressionValue(const char **Cursor, int32_t Option, int32_t Line, const char *CommandText,
                         Boolean_t Report, double *Value) {
  const char *p = *Cursor;
  size_t length = ExpressionLength(p);
  if (length == 0) {
    if (Report)
      ReportScanError("Expecting a closing \"]]\" delimeter.", Option, Line, CommandText);
    return false;
  }
  UniqueHeapString text(static_cast<char *>(std::malloc(std::strlen(p) + 1)));
  if (!text)
    return false;
  std::memcpy(text.get(), p, length);
  text.get()[length] = '\0';
  *Cursor = p + length;

  double result = 0.0;
  if (EvaluateExpression(text.get(), &result) != 0) {
    if (Report) {
      UniqueHeapString message(GetExpressionErrorMessage());
      ReportScanError(message ? message.get() : nullptr, Option, Line, CommandText);
    }
    return false;
  }
  // An expression can overflow where a typed number cannot; it gets the
  // same limits, and a result that is still no number is refused as every
  // entry refuses one.
  if (result > ValueHuge)
    result = ValueHuge;
  else if (result < -ValueHuge)
    result = -ValueHuge;
  else if (result != 0.0 && std::fabs(result) < ValueTiny)
    result = 0.0;
  if (!IsEntryNumber(result)) {
    if (Report)
      ReportScanError("Expecting a floating point value.", Option, Line, CommandText);
    return false;
  }
  *Value = result;
  return true;
}

// number-value := up to 255 of 0-9 . + - e E d D, read whole as a number;
// a longer run is refused whole, never read in part.
bool ScanNumberValue(const char **Cursor, int32_t Option, int32_t Line, const char *CommandText,
                     Boolean_t Report, double *Value) {
  const char *p = *Cursor;
  std::string number;
  while (IsNumberChar(*p))
    number += *p++;
  *Cursor = p;
  double result = 0.0;
  if (number.empty() || number.size() > MaxNumberChars ||
      !ParseDoubleValue(number.c_str(), nullptr, &result)) {
    if (Report)
      ReportScanError("Expecting a floating point value.", Option, Line, CommandText);
    return false;
  }
  *Value = result;
  return true;
}

// Adds first-1, first-1+step, ... up to last-1 to Set.
bool AddSetRange(Set_pa Set, int32_t First, int32_t Last, int32_t Step) {
  for (int64_t member = First - 1; member <= Last - 1; member += Step)
    if (!AddToSet(Set, static_cast<int32_t>(member), false))
      return false;
  return true;
}

// item := first ["-" last [":" step]], each an integer of at least 1, with
// last not below first
bool ScanSetItem(const char **Cursor, int32_t Line, const char *CommandText, Set_pa Set) {
  int32_t first = 0;
  if (!ScanMacroInteger(Cursor, NoMacroOption, Line, CommandText, false, &first) || first < 1)
    return false;
  int32_t last = first;
  int32_t step = 1;
  if (SkipBlanks(Cursor) == '-') {
    ++*Cursor;
    if (!ScanMacroInteger(Cursor, NoMacroOption, Line, CommandText, false, &last) || last < 1 ||
        last < first)
      return false;
    if (SkipBlanks(Cursor) == ':') {
      ++*Cursor;
      if (!ScanMacroInteger(Cursor, NoMacroOption, Line, CommandText, false, &step) || step < 1)
        return false;
    }
  }
  return AddSetRange(Set, first, last, step);
}

struct SetDeleter {
  void operator()(Set_s *Set) const { DeallocSet(&Set); }
};

// A word of at most MaxEnumWordChars letters and digits starting with a
// letter, upper-cased.
std::string ReadEnumWord(const char **Cursor) {
  std::string word;
  const char *p = *Cursor;
  while (ScanIsAlnum(*p) && word.size() < MaxEnumWordChars)
    word += static_cast<char>(std::toupper(static_cast<unsigned char>(*p++)));
  *Cursor = p;
  return word;
}

// A string of a condition; FALSE without a message when there is none.
bool ScanConditionString(const char **Cursor, int32_t Line, const char *CommandText,
                         UniqueHeapString *Text) {
  char *text = nullptr;
  if (!ScanMacroString(Cursor, NoMacroOption, Line, CommandText, false, &text, true))
    return false;
  Text->reset(text);
  return true;
}

bool ConditionHolds(RelOp_e Op, double Difference) {
  switch (Op) {
  case RelOp_Equal:
    return Difference == 0.0;
  case RelOp_LessThan:
    return Difference < 0.0;
  case RelOp_GreaterThan:
    return Difference > 0.0;
  case RelOp_LessThanOrEqual:
    return Difference <= 0.0;
  case RelOp_GreaterThanOrEqual:
    return Difference >= 0.0;
  case RelOp_NotEqual:
    return Difference != 0.0;
  }
  return false;
}

// The difference of the two sides of a condition: 0 or 1 for strings (equal
// ignoring case or not), left minus right for real values.
bool ScanConditionSides(const char **Cursor, int32_t Line, const char *CommandText, RelOp_e *Op,
                        double *Difference) {
  const char *invalid = "Invalid conditional expression.";
  if (ScanIsQuote(SkipBlanks(Cursor))) {
    UniqueHeapString left, right;
    if (!ScanConditionString(Cursor, Line, CommandText, &left) || !ScanRelOp(Cursor, Op) ||
        !ScanConditionString(Cursor, Line, CommandText, &right)) {
      ReportMacroError(invalid, Line, CommandText, true);
      return false;
    }
    *Difference = ustrcmp(left.get(), right.get());
    return true;
  }
  double left = 0.0;
  double right = 0.0;
  if (!ScanMacroDouble(Cursor, true, NoMacroOption, Line, CommandText, true, &left))
    return false;
  if (!ScanRelOp(Cursor, Op) || SkipBlanks(Cursor) == '\0') {
    ReportMacroError(invalid, Line, CommandText, true);
    return false;
  }
  if (!ScanMacroDouble(Cursor, true, NoMacroOption, Line, CommandText, true, &right))
    return false;
  *Difference = left - right;
  return true;
}

// The operator an option of ValueType takes before its value: none for the
// strings, any assignment for numbers and sets, "=" for the rest.
bool ScanOptionOperator(int32_t ValueType, const char **Cursor, int32_t Line,
                        const char *CommandText, AssignOp_e *Op) {
  if (IsStringValueType(ValueType))
    return true;
  switch (ValueType) {
  case MacroValueType_Double:
  case MacroValueType_Integer:
  case MacroValueType_Short:
  case MacroValueType_Number:
  case MacroValueType_Set:
    return ScanAssignOp(Cursor, Op, Line, CommandText);
  default:
    return ScanEqualsOp(Cursor, Line, CommandText);
  }
}

// The value after the operator; strings and sets go into *IValue as owned
// pointers.
bool ScanOptionValueByType(int32_t Option, int32_t ValueType, const char **Cursor, int32_t Line,
                           const char *CommandText, double *DValue, ArbParam_t *IValue) {
  if (IsStringValueType(ValueType)) {
    char *text = nullptr;
    if (!ScanMacroString(Cursor, Option, Line, CommandText, true, &text,
                         ValueType == MacroValueType_String))
      return false;
    *IValue = reinterpret_cast<ArbParam_t>(text);
    return true;
  }
  if (IsEnumValueType(ValueType)) {
    int32_t value = 0;
    if (!ScanEnumValue(Cursor, Option, Line, CommandText, true, &value))
      return false;
    *IValue = value;
    return true;
  }
  switch (ValueType) {
  case MacroValueType_Double:
    return ScanMacroDouble(Cursor, false, Option, Line, CommandText, true, DValue);
  case MacroValueType_Integer:
  case MacroValueType_Short:
  case MacroValueType_Number:
  case MacroValueType_Byte: {
    int32_t value = 0;
    if (!ScanMacroInteger(Cursor, Option, Line, CommandText, true, &value))
      return false;
    *IValue = value;
    return true;
  }
  case MacroValueType_Set: {
    Set_pa set = nullptr;
    if (!ScanMacroSet(Cursor, Option, Line, CommandText, true, &set))
      return false;
    *IValue = reinterpret_cast<ArbParam_t>(set);
    return true;
  }
  default: // groups, segment point counts and RAWDATA carry no value here
    return true;
  }
}

// Frees a string or set that ScanOptionValueByType left in *IValue.
void FreeOptionValue(int32_t ValueType, ArbParam_t *IValue) {
  if (IsStringValueType(ValueType)) {
    std::free(reinterpret_cast<char *>(*IValue));
  } else if (ValueType == MacroValueType_Set) {
    Set_pa set = reinterpret_cast<Set_pa>(*IValue);
    DeallocSet(&set);
  }
  *IValue = 0;
}

} // namespace

Boolean_t ScanAssignOp(const char **Cursor, AssignOp_e *Op, int32_t Line, const char *CommandText) {
  if (ReadAssignOp(Cursor, Op))
    return true;
  ReportMacroError("Missing Assignment Operator", Line, CommandText, true);
  return false;
}

Boolean_t ScanEqualsOp(const char **Cursor, int32_t Line, const char *CommandText) {
  AssignOp_e op = AssignOp_Equals;
  if (!ScanAssignOp(Cursor, &op, Line, CommandText))
    return false;
  if (op == AssignOp_Equals)
    return true;
  ReportMacroError("Expecting \"=\"", Line, CommandText, true);
  return false;
}

Boolean_t ScanRelOp(const char **Cursor, RelOp_e *Op) {
  struct Spelling {
    const char *Text;
    RelOp_e Op;
  };
  // Two-character operators first, so "<=" is not read as "<".
  static constexpr Spelling Spellings[] = {
      {"==", RelOp_Equal},      {"<=", RelOp_LessThanOrEqual}, {">=", RelOp_GreaterThanOrEqual},
      {"<>", RelOp_NotEqual},   {"!=", RelOp_NotEqual},        {"<", RelOp_LessThan},
      {">", RelOp_GreaterThan},
  };
  const char *p = *Cursor;
  SkipBlanks(&p);
  for (const Spelling &spelling : Spellings) {
    size_t length = std::strlen(spelling.Text);
    if (std::strncmp(p, spelling.Text, length) == 0) {
      *Op = spelling.Op;
      *Cursor = p + length;
      return true;
    }
  }
  return false;
}

Boolean_t ScanMacroInteger(const char **Cursor, int32_t Option, int32_t Line,
                           const char *CommandText, Boolean_t Report, int32_t *Value) {
  const char *p = *Cursor;
  SkipBlanks(&p);
  int taken = 0;
  bool negative = *p == '-';
  if (negative) {
    ++p;
    ++taken;
  }
  // The whole run of letters and digits is the integer's text: one longer
  // than an integer may be is refused as a whole, never read in part with
  // its rest left for the next word.
  const char *start = p;
  while (ScanIsAlnum(*p)) {
    ++p;
    ++taken;
  }
  *Cursor = p;

  // Every character counts in the range test, letters too; only the
  // leading digits make the value.
  int64_t all = 0;
  int64_t leading = 0;
  bool inDigits = true;
  for (const char *q = start; q < p && taken <= MaxIntegerChars; ++q) {
    all = all * 10 + (*q - '0');
    inDigits = inDigits && ScanIsDigit(*q);
    if (inDigits)
      leading = leading * 10 + (*q - '0');
  }
  if (start == p || !ScanIsDigit(*start) || taken > MaxIntegerChars || all >= IntegerLimit) {
    if (Report)
      ReportScanError("Expecting an integer value.", Option, Line, CommandText);
    return false;
  }
  *Value = static_cast<int32_t>(negative ? -leading : leading);
  return true;
}

Boolean_t ScanMacroSet(const char **Cursor, int32_t Option, int32_t Line, const char *CommandText,
                       Boolean_t Report, Set_pa *Set) {
  *Set = nullptr;
  std::unique_ptr<Set_s, SetDeleter> set(AllocSet(Report));
  if (!set)
    return false;
  if (SkipBlanks(Cursor) != '[') {
    if (Report)
      ReportScanError("SETS Must Start With [", Option, Line, CommandText);
    return false;
  }
  ++*Cursor;
  for (;;) {
    char next = SkipBlanks(Cursor);
    if (next == '\0')
      break;
    if (next == ']') {
      ++*Cursor;
      break;
    }
    if (!ScanSetItem(Cursor, Line, CommandText, set.get())) {
      if (Report)
        ReportScanError("Invalid SET specification.", Option, Line, CommandText);
      return false;
    }
    if (SkipBlanks(Cursor) == ',')
      ++*Cursor;
  }
  *Set = set.release();
  return true;
}

Boolean_t ScanMacroString(const char **Cursor, int32_t Option, int32_t Line,
                          const char *CommandText, Boolean_t Report, char **String,
                          Boolean_t BlanksAllowed) {
  *String = nullptr;
  char *text = nullptr;
  if (ScanIsQuote(SkipBlanks(Cursor)) && ReadQuotedString(Cursor, &text, false)) {
    if (BlanksAllowed || !HasBlank(text)) {
      *String = text;
      return true;
    }
    std::free(text);
  }
  if (Report)
    ReportScanError("Expecting a string.", Option, Line, CommandText);
  return false;
}

Boolean_t ScanMacroDouble(const char **Cursor, Boolean_t PlainMessages, int32_t Option,
                          int32_t Line, const char *CommandText, Boolean_t Report, double *Value) {
  if (PlainMessages)
    Option = NoMacroOption;
  if (SkipBlanks(Cursor) == '(')
    return ScanExpressionValue(Cursor, Option, Line, CommandText, Report, Value);
  return ScanNumberValue(Cursor, Option, Line, CommandText, Report, Value);
}

Boolean_t ScanEnumValue(const char **Cursor, int32_t Option, int32_t Line, const char *CommandText,
                        Boolean_t Report, int32_t *Value) {
  assert(Option >= 0 && Option < NumMacroOptions &&
         IsEnumValueType(MacroOptionTable[Option].ValueType) && "option of an enumerated type");
  const int32_t enumType = MacroOptionTable[Option].ValueType;
  int32_t value = 0;
  if (ScanIsAlpha(SkipBlanks(Cursor))) {
    std::string word = ReadEnumWord(Cursor);
    if (EnumStringToValue(enumType, word.c_str(), &value)) {
      *Value = value;
      return true;
    }
  } else {
    int32_t index = 0;
    if (ScanMacroInteger(Cursor, Option, Line, CommandText, false, &value) &&
        FindEnumValue(value, Option, &index)) {
      *Value = value;
      return true;
    }
  }
  if (Report)
    ReportScanError("Expecting an enumerated value.", Option, Line, CommandText);
  return false;
}

Boolean_t EvaluateMacroCondition(const char **Cursor, int32_t Line, const char *CommandText,
                                 Boolean_t *Result) {
  RelOp_e op = RelOp_Equal;
  double difference = 0.0;
  if (!ScanConditionSides(Cursor, Line, CommandText, &op, &difference))
    return false;
  *Result = ConditionHolds(op, difference);
  return true;
}

Boolean_t ScanOptionValue(int32_t Option, const char **Cursor, int32_t Line,
                          const char *CommandText, double *DValue, ArbParam_t *IValue,
                          AssignOp_e *Op, Boolean_t ArithmeticAllowed) {
  *DValue = 0.0;
  *IValue = 0;
  *Op = AssignOp_Equals;
  assert(Option >= 0 && Option < NumMacroOptions && "an option number from the keyword scan");
  const int32_t valueType = MacroOptionTable[Option].ValueType;
  if (!ScanOptionOperator(valueType, Cursor, Line, CommandText, Op))
    return false;
  if (!ScanOptionValueByType(Option, valueType, Cursor, Line, CommandText, DValue, IValue)) {
    *DValue = 0.0;
    *IValue = 0;
    return false;
  }
  if (!ArithmeticAllowed && *Op != AssignOp_Equals) {
    ReportMacroError("Only allowed to use = Assignment with this statement", Line, CommandText,
                     true);
    FreeOptionValue(valueType, IValue);
    *DValue = 0.0;
    return false;
  }
  return true;
}

Boolean_t PeekMajorMacroCommand(const char *CommandText, int32_t Line, int32_t *Number,
                                MacroKeywordKind_e *Kind) {
  const char *cursor = CommandText;
  return ScanMajorMacroCommand(&cursor, Line, Number, Kind, false);
}

void ReportInvalidAssignment(const char *Reason, int32_t Option, int32_t Line,
                             const char *CommandText) {
  char name[MacroKeywordNameSize];
  MacroKeywordToString(Option, SetValueCommandToken, name);
  char message[516];
  std::snprintf(message, sizeof message, "Invalid assignment for %s.\n%s", name,
                Reason ? Reason : "");
  ReportMacroError(message, Line, CommandText, true);
}
