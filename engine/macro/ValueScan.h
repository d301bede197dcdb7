// The value scanners of compressed macro commands: assignment and relational
// operators, integers, sets, strings, real numbers and parenthesised
// expressions, enumerated values, the conditions of IF and WHILE, and the
// scan of one option's value by its value type. Every scanner skips leading
// blanks, tabs and line feeds, advances the cursor past what it read and
// returns TRUE or FALSE; a scanner that fails leaves the cursor where it
// stopped and frees what it allocated. Keywords are read by MacroKeywords.h.
#pragma once

#include "engine/addonapi/ZynAddOnTypes.h"

#include "engine/ZynTypes.h"
#include "engine/base/InputSpec.h"
#include "engine/base/Set.h"
#include "engine/macro/MacroKeywords.h"

#include <cstdint>

// The operator between an option and its value. SetValue commands may use
// all five; everything else takes "=" only. AssignOp_e (engine/addonapi/ZynAddOnTypes.h, shared
// with add-ons).

// The comparison of an IF or WHILE condition.
enum RelOp_e : int32_t {
  RelOp_Equal = 0,              // ==
  RelOp_LessThan = 1,           // <
  RelOp_GreaterThan = 2,        // >
  RelOp_LessThanOrEqual = 3,    // <=
  RelOp_GreaterThanOrEqual = 4, // >=
  RelOp_NotEqual = 5            // <> or !=
};

// Messages of the scanners that take an option number say "Invalid
// assignment for <option>." first (ReportInvalidAssignment). With this
// option number instead they go to the macro error report as they are.
constexpr int32_t NoMacroOption = -1;

// "=" gives AssignOp_Equals; "+=", "-=", "*=" and "/=" the others. Anything
// else reports "Missing Assignment Operator".
Boolean_t ScanAssignOp(const char **Cursor, AssignOp_e *Op, int32_t Line, const char *CommandText);
// Like ScanAssignOp, but any operator other than "=" reports `Expecting "="`.
Boolean_t ScanEqualsOp(const char **Cursor, int32_t Line, const char *CommandText);
// "==", "<", ">", "<=", ">=", "<>" or "!=". Reports nothing; on FALSE the
// cursor is unmoved.
Boolean_t ScanRelOp(const char **Cursor, RelOp_e *Op);

// An optional minus sign and a run of letters and digits, read whole: at
// most 10 characters (sign included),
// which must start with a digit and stay below 2147483646 when every
// character counts as a digit of its code less 48. The value is that of the
// leading digits, so "12AB" is 12 with all four characters consumed.
// Failure: "Expecting an integer value.".
// The largest integer a macro or a file written as one holds: the bound of
// every integer value that is written to be read back.
constexpr int32_t LargestMacroInteger = 2147483645;
// The least: its sign is one of the ten characters an integer may have.
constexpr int32_t LeastMacroInteger = -999999999;
// The field record of an integer that is recorded or written: shown from
// MinShown to LargestMacroInteger, a stored value shown plus Offset.
constexpr InputSpec MacroCountSpec(int32_t MinShown, int32_t Offset = 0) {
  return InputSpec{InputKind_Long, double(MinShown) - Offset,
                   double(LargestMacroInteger) - Offset, 1.0, nullptr, Offset};
}
// A signed index, stored 0-based and shown 1-based from LeastMacroInteger
// to LargestMacroInteger.
constexpr InputSpec MacroIndexSpec{InputKind_Long, double(LeastMacroInteger) - 1.0,
                                   double(LargestMacroInteger) - 1.0, 1.0, nullptr, 1};
Boolean_t ScanMacroInteger(const char **Cursor, int32_t Option, int32_t Line,
                           const char *CommandText, Boolean_t Report, int32_t *Value);
// set := "[" { first ["-" last [":" step]] [","] } ("]" | end of text), the
// numbers 1-based and at least 1; *Set gets a new 0-based set that the caller
// frees. Failure: "SETS Must Start With [" or "Invalid SET specification.".
Boolean_t ScanMacroSet(const char **Cursor, int32_t Option, int32_t Line, const char *CommandText,
                       Boolean_t Report, Set_pa *Set);
// A string in double quotes or apostrophes, a backslash before the quote
// character standing for it; *String gets a heap text without the quotes.
// Without BlanksAllowed a blank, tab or line feed in it refuses it.
// Failure: "Expecting a string.".
Boolean_t ScanMacroString(const char **Cursor, int32_t Option, int32_t Line,
                          const char *CommandText, Boolean_t Report, char **String,
                          Boolean_t BlanksAllowed);
// A parenthesised expression (Expression.h) or a number of up to 255 of the
// characters 0-9 . + - e E d D. Either is limited to plus or minus 1e150
// (magnitudes below 1e-150 read as 0); an expression whose result is not a
// number is refused. PlainMessages reports without the option's name.
// Failure: the expression's message, "Expecting a closing "]]" delimeter."
// or "Expecting a floating point value.".
Boolean_t ScanMacroDouble(const char **Cursor, Boolean_t PlainMessages, int32_t Option,
                          int32_t Line, const char *CommandText, Boolean_t Report, double *Value);
// A word of Option's enumerated type (a letter, then letters and digits, at
// most 39 of them, case ignored) or an integer that is a value of that type.
// Failure: "Expecting an enumerated value.".
Boolean_t ScanEnumValue(const char **Cursor, int32_t Option, int32_t Line, const char *CommandText,
                        Boolean_t Report, int32_t *Value);

// The condition of IF or WHILE: two strings (equal or not, ignoring case) or
// two real values around a relational operator. The cursor is left after
// the right side. Failure: "Invalid conditional expression." or the real
// value's own message.
Boolean_t EvaluateMacroCondition(const char **Cursor, int32_t Line, const char *CommandText,
                                 Boolean_t *Result);

// Reads the operator and value of Option by its value type: a string (heap
// text) or a set in *IValue as a pointer that the caller frees, an integer or
// enumerated value in *IValue, a double in *DValue. Without
// ArithmeticAllowed only "=" is taken ("Only allowed to use = Assignment with
// this statement"). The outputs are cleared first and again on failure.
Boolean_t ScanOptionValue(int32_t Option, const char **Cursor, int32_t Line,
                          const char *CommandText, double *DValue, ArbParam_t *IValue,
                          AssignOp_e *Op, Boolean_t ArithmeticAllowed);

// The major word of a compressed command, without any message.
Boolean_t PeekMajorMacroCommand(const char *CommandText, int32_t Line, int32_t *Number,
                                MacroKeywordKind_e *Kind);

// Reports "Invalid assignment for <name of Option>.\n<Reason>" as a run-time
// error; the value scanners' messages go through it.
void ReportInvalidAssignment(const char *Reason, int32_t Option, int32_t Line,
                             const char *CommandText);
