// The lexer of the equation language (see EquationLexer.h). It decides by
// the first character, upper-cased; keywords match when the input starts
// with them, with no separator needed after them (SINX reads SIN, then X).
#include "engine/dataops/EquationLexer.h"

#include "engine/base/HeapString.h"
#include "engine/base/Set.h"
#include "engine/data/DataSet.h"
#include "engine/data/NumberFormat.h"
#include "engine/data/VarNameAlt.h"
#include "engine/dataops/EquationErrors.h"
#include "engine/frame/Redraw.h"
#include "engine/frame/Transform.h"
#include "engine/framecore/FrameCore.h"

#include <array>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Index and zone digits stop growing here, so a long run of digits cannot
// wrap into a small number: such a zone does not exist and such an index
// is clamped into the zone like any other.
constexpr int64_t EqnDigitsLimit = 2147483646;

// The cast matters because isalpha is undefined for negative values, which a plain char above 127
// can have.
Boolean_t IsLetter(char C) {
  return std::isalpha(static_cast<unsigned char>(C)) != 0;
}

// The digits at the cursor, saturating at EqnDigitsLimit.
int64_t ReadEqnDigits(const char **Cursor) {
  // Every digit is consumed even after the value has saturated, so the cursor still ends on the
  // first non-digit. With no digit at the cursor the result is 0 and nothing moves; callers that
  // need a number must test for that themselves.
  int64_t n = 0;
  while (IsEqnDigit(**Cursor)) {
    // The value never exceeds 2147483647, so n * 10 cannot overflow 64 bits and the result, or its
    // negative, still fits an int32_t. For example 12345678901 reaches 1234567890 after ten
    // digits, and the eleventh pins it at 2147483647.
    n = std::min(n * 10 + (**Cursor - '0'), EqnDigitsLimit + 1);
    ++*Cursor;
  }
  return n;
}

// Consumes Keyword (and the blanks after it) when the input starts with it.
Boolean_t MatchEqnKeyword(const char **Cursor, const char *Keyword) {
  const size_t n = std::strlen(Keyword);
  // Keyword must be upper case, since only the input is folded. The terminating zero of a short
  // input mismatches and ends the loop, so nothing past the end is read. The cursor moves only
  // after a full match, which lets callers try one keyword after another from the same place.
  for (size_t i = 0; i < n; ++i)
    if (EqnUpper((*Cursor)[i]) != Keyword[i])
      return false;
  *Cursor += n;
  SkipEqnBlanks(Cursor);
  return true;
}

// Null when there is no current frame, or when the frame has no data set.
const DataSet_s *EqnDataSet() {
  return CurFrame ? CurFrame->DataSet : nullptr;
}

// Var is a 0-based number; the sign test turns away -1, which stands for "no variable" in this
// code, before it reaches IsVarEnabled.
Boolean_t IsDataSetVar(int32_t Var) {
  return Var >= 0 && IsVarEnabled(EqnDataSet(), Var);
}

Boolean_t IsThreeD() {
  return CurFrame && CurFrame->FrameMode == Frame_ThreeD;
}

// Frames in any mode but 3D get the 2D vector settings. The reference points into CurFrame, which
// must not be null.
const GlobalVector_s &FrameVectors() {
  return IsThreeD() ? CurFrame->GlobalThreeDVector : CurFrame->GlobalTwoDVector;
}

// A contour variable counts only in 2D and 3D frames; in other modes the letter C is refused even
// if GlobalContour.Var holds an enabled variable. CurFrame must not be null.
Boolean_t ContourVarValid() {
  const FrameMode_e mode = CurFrame->FrameMode;
  return (mode == Frame_TwoD || mode == Frame_ThreeD) && IsDataSetVar(CurFrame->GlobalContour.Var);
}

// Wraps the letter in a string because ReportEqnRefError takes a name. Reason may be null where
// there is nothing more specific to say.
void RefError(char Letter, const char *Reason) {
  const char name[2] = {Letter, '\0'};
  ReportEqnRefError(name, Reason);
}

// The whole token is reset first, so no zone, offset or value of an earlier token survives.
// Subscripts therefore have to be parsed after this call, or they would be wiped.
void SetVariable(EquationToken_t *Token, int32_t Var) {
  *Token = EquationToken_t{};
  Token->Kind = EqnToken_Variable;
  Token->Var = static_cast<int16_t>(Var);
}

// Resets the token in the same way as SetVariable, so a caller that also stores a Value must do so
// afterwards.
void SetKind(EquationToken_t *Token, int32_t Kind, int32_t SubKind) {
  *Token = EquationToken_t{};
  Token->Kind = Kind;
  Token->SubKind = SubKind;
}

// Reports and returns false in one step, so that a failing branch can simply return its result.
Boolean_t Unrecognized() {
  ReportEqnError("Unrecognized Command");
  return false;
}

constexpr const char *VectorsUnavailable = "Vector variables are not available";

// ---- Variables by letter -------------------------------------------------------

// X, Y or Z: the frame's axis variable of that letter.
Boolean_t ReadAxisLetter(char Letter, EquationToken_t *Token) {
  // CurFrame must be set. The variable stays -1 in a mode that has no axis variables here, and the
  // IsDataSetVar test below then turns it into a reference error.
  const FrameMode_e mode = CurFrame->FrameMode;
  int16_t var = -1;
  // Z is an axis only in 3D. This has to come before the branches below, which treat any letter
  // other than X as Y in 2D, and would otherwise read Z as the Y variable.
  if (Letter == 'Z' && mode != Frame_ThreeD) {
    RefError('Z', nullptr);
    return false;
  }
  if (mode == Frame_ThreeD)
    var = Letter == 'X'   ? CurFrame->ThreeDAxis.XVar
          : Letter == 'Y' ? CurFrame->ThreeDAxis.YVar
                          : CurFrame->ThreeDAxis.ZVar;
  else if (mode == Frame_TwoD)
    var = Letter == 'X' ? CurFrame->TwoDAxis.XVar : CurFrame->TwoDAxis.YVar;
  else if (mode == Frame_XY) {
    // GetXYAxisVar has already reported why it failed, so no second error is added here.
    if (!GetXYAxisVar(Letter, &var))
      return false;
  }
  if (!IsDataSetVar(var)) {
    RefError(Letter, nullptr);
    return false;
  }
  SetVariable(Token, var);
  return true;
}

Boolean_t ReadVectorLetter(char Letter, EquationToken_t *Token) {
  // W is a vector component in 3D frames only. The test precedes FrameVectors so that the
  // components are read only once VerifyVectorVariables has accepted them.
  if (!VerifyVectorVariables() || (Letter == 'W' && !IsThreeD())) {
    RefError(Letter, VectorsUnavailable);
    return false;
  }
  const GlobalVector_s &v = FrameVectors();
  SetVariable(Token, Letter == 'U' ? v.UVar : Letter == 'V' ? v.VVar : v.WVar);
  return true;
}

// V followed by digits: the 1-based variable number, read while it does
// not exceed the number of variables.
Boolean_t ReadVarNumber(const char **Cursor, EquationToken_t *Token) {
  // Needs a data set, and the caller has checked that a digit is at the cursor.
  const int32_t numVars = EqnDataSet()->NumVars;
  int32_t n = 0;
  // Stopping once n exceeds numVars keeps n small however many digits follow. With 12 variables,
  // V12 gives 12 and is accepted, while V123 reads 1, 12, then 123 and is refused below.
  while (IsEqnDigit(**Cursor) && n <= numVars) {
    n = n * 10 + (**Cursor - '0');
    ++*Cursor;
  }
  // The number typed is 1-based, so V1 is variable 0, and V0 becomes -1 and is refused.
  if (!IsDataSetVar(n - 1)) {
    ReportEqnError("Invalid variable number");
    return false;
  }
  SetVariable(Token, n - 1);
  return true;
}

// ---- Keywords -----------------------------------------------------------------

struct EqnKeyword {
  const char *Text;
  int32_t Kind;
  int32_t SubKind;
  // Outside 3D such a keyword still matches but fails with its own message, rather than counting
  // as unknown.
  Boolean_t ThreeDOnly;
};

// The keywords of each first letter, in the order they are tried.
constexpr std::array AKeywords = {EqnKeyword{"ABS", EqnToken_Function, EqnFn_Abs, false},
                                  EqnKeyword{"ALOG10", EqnToken_Function, EqnFn_Log10, false},
                                  EqnKeyword{"ALOG", EqnToken_Function, EqnFn_Log, false},
                                  EqnKeyword{"ATAN2", EqnToken_Function2, EqnFn2_Atan2, false},
                                  EqnKeyword{"ATAN", EqnToken_Function, EqnFn_Atan, false},
                                  EqnKeyword{"ASIN", EqnToken_Function, EqnFn_Asin, false},
                                  EqnKeyword{"ACOS", EqnToken_Function, EqnFn_Acos, false}};
// Mixed derivatives have a single spelling each: D2DXY is listed, while D2DYX matches no entry and
// is an unrecognized command.
constexpr std::array DKeywords = {EqnKeyword{"DDX", EqnToken_Function, EqnFn_DDX, false},
                                  EqnKeyword{"DDY", EqnToken_Function, EqnFn_DDY, false},
                                  EqnKeyword{"D2DX2", EqnToken_Function, EqnFn_D2DX2, false},
                                  EqnKeyword{"D2DY2", EqnToken_Function, EqnFn_D2DY2, false},
                                  EqnKeyword{"D2DXY", EqnToken_Function, EqnFn_D2DXY, false},
                                  EqnKeyword{"DDI", EqnToken_Function, EqnFn_DDI, false},
                                  EqnKeyword{"DDJ", EqnToken_Function, EqnFn_DDJ, false},
                                  EqnKeyword{"D2DI2", EqnToken_Function, EqnFn_D2DI2, false},
                                  EqnKeyword{"D2DJ2", EqnToken_Function, EqnFn_D2DJ2, false},
                                  EqnKeyword{"D2DIJ", EqnToken_Function, EqnFn_D2DIJ, false},
                                  EqnKeyword{"DDZ", EqnToken_Function, EqnFn_DDZ, true},
                                  EqnKeyword{"D2DZ2", EqnToken_Function, EqnFn_D2DZ2, true},
                                  EqnKeyword{"D2DYZ", EqnToken_Function, EqnFn_D2DYZ, true},
                                  EqnKeyword{"D2DXZ", EqnToken_Function, EqnFn_D2DXZ, true},
                                  EqnKeyword{"DDK", EqnToken_Function, EqnFn_DDK, true},
                                  EqnKeyword{"D2DK2", EqnToken_Function, EqnFn_D2DK2, true},
                                  EqnKeyword{"D2DJK", EqnToken_Function, EqnFn_D2DJK, true},
                                  EqnKeyword{"D2DIK", EqnToken_Function, EqnFn_D2DIK, true}};
constexpr std::array EKeywords = {EqnKeyword{"EXP", EqnToken_Function, EqnFn_Exp, false}};
// LOG10 has to stand before LOG. The first entry that matches wins, so in the other order LOG10(X)
// would read as LOG followed by the number 10. ALOG10 before ALOG and ATAN2 before ATAN follow the
// same rule.
constexpr std::array LKeywords = {EqnKeyword{"LOG10", EqnToken_Function, EqnFn_Log10, false},
                                  EqnKeyword{"LOG", EqnToken_Function, EqnFn_Log, false}};
constexpr std::array RKeywords = {EqnKeyword{"ROUND", EqnToken_Function, EqnFn_Round, false},
                                  EqnKeyword{"RAND", EqnToken_Function, EqnFn_Rand, false}};
constexpr std::array TKeywords = {EqnKeyword{"TAN", EqnToken_Function, EqnFn_Tan, false},
                                  EqnKeyword{"TRUNC", EqnToken_Function, EqnFn_Trunc, false}};
constexpr std::array SKeywords = {EqnKeyword{"SIN", EqnToken_Function, EqnFn_Sin, false},
                                  EqnKeyword{"SIGN", EqnToken_Function, EqnFn_Sign, false},
                                  EqnKeyword{"SQRT", EqnToken_Function, EqnFn_Sqrt, false}};
constexpr std::array CKeywords = {EqnKeyword{"COS", EqnToken_Function, EqnFn_Cos, false}};

// Failed means a keyword matched but may not be used here, and the error is already reported.
// NoMatch reports nothing and leaves the cursor alone, which lets C and S fall back to their
// letter variables.
enum class KeywordResult { Matched, NoMatch, Failed };

// In an XY frame the derivatives along X and Y need a common axis
// variable of that letter.
Boolean_t CheckXYDerivative(int32_t Function) {
  if (CurFrame->FrameMode != Frame_XY)
    return true;
  // The variable found is not used; the calls are made for their verdict and their error message.
  // D2DXY needs both letters, and X is checked first, so only one error is reported when both are
  // ambiguous.
  int16_t var = -1;
  const Boolean_t needsX =
      Function == EqnFn_DDX || Function == EqnFn_D2DX2 || Function == EqnFn_D2DXY;
  const Boolean_t needsY =
      Function == EqnFn_DDY || Function == EqnFn_D2DY2 || Function == EqnFn_D2DXY;
  return (!needsX || GetXYAxisVar('X', &var)) && (!needsY || GetXYAxisVar('Y', &var));
}

template <size_t N>
KeywordResult ReadKeyword(const char **Cursor, const std::array<EqnKeyword, N> &Keywords,
                          EquationToken_t *Token) {
  // A new keyword that begins with the text of another must be placed ahead of it in its table.
  for (const EqnKeyword &k : Keywords) {
    if (!MatchEqnKeyword(Cursor, k.Text))
      continue;
    if (k.ThreeDOnly && !IsThreeD()) {
      ReportEqnError("Frame must be in 3D to use this function");
      return KeywordResult::Failed;
    }
    // CheckXYDerivative compares with one-argument function codes. Two-argument functions number
    // their SubKind from a separate set, so -1 is passed for them to keep a code from being
    // mistaken for a derivative.
    if (!CheckXYDerivative(k.Kind == EqnToken_Function ? k.SubKind : -1))
      return KeywordResult::Failed;
    SetKind(Token, k.Kind, k.SubKind);
    return KeywordResult::Matched;
  }
  return KeywordResult::NoMatch;
}

// ---- MIN and MAX ---------------------------------------------------------------

// In an XY frame: "(" passes, X and Y pass when at most one axis of that
// letter is active, anything else is a reference error.
Boolean_t CheckXYMinMaxLetter(char Letter) {
  if (CurFrame->FrameMode != Frame_XY || Letter == '(')
    return true;
  if (Letter != 'X' && Letter != 'Y') {
    RefError(Letter, nullptr);
    return false;
  }
  // Counts the active axes of this letter over the five axis numbers; map only receives an output
  // that is not needed. Zero active axes pass as well as one.
  int32_t active = 0, map = 0;
  for (int32_t axis = 0; axis < 5; ++axis)
    if (XYMapAxisIsActive(Letter, axis, &map))
      ++active;
  if (active <= 1)
    return true;
  char message[120];
  std::snprintf(message, sizeof message,
                "Cannot use %cMin or %cMax in equation.  More\nthan one %c-Axisis active", Letter,
                Letter, Letter);
  ReportEqnError(message);
  return false;
}

// The letter after MIN or MAX names a usable variable.
Boolean_t CheckMinMaxLetter(char Letter) {
  // X, Y and letters without a case pass here; X and Y in an XY frame have been through
  // CheckXYMinMaxLetter already.
  switch (Letter) {
  case 'C':
    if (ContourVarValid())
      return true;
    RefError('C', "Contour variable not defined");
    return false;
  case 'S':
    if (IsDataSetVar(CurFrame->GlobalScatter.Var))
      return true;
    RefError('S', "Scatter sizing variable is not defined");
    return false;
  case 'U':
  case 'V':
  case 'W':
    if (VerifyVectorVariables() && (Letter != 'W' || IsThreeD()))
      return true;
    RefError(Letter, VectorsUnavailable);
    return false;
  case 'Z':
    if (IsThreeD())
      return true;
    RefError('Z', nullptr);
    return false;
  default:
    return true;
  }
}

Boolean_t ReadMinMax(const char **Cursor, EquationToken_t *Token) {
  // MatchEqnKeyword also skips blanks, so "MAX X" and "MAXX" read alike. An M that starts neither
  // word is an unrecognized command.
  const Boolean_t isMax = MatchEqnKeyword(Cursor, "MAX");
  if (!isMax && !MatchEqnKeyword(Cursor, "MIN"))
    return Unrecognized();
  const char letter = EqnUpper(**Cursor);
  // Runs before the index letters are looked at, so in an XY frame MAXI, MAXJ and MAXK are refused
  // as well.
  if (!CheckXYMinMaxLetter(letter))
    return false;
  // Only MAX has index forms. The codes for I, J and K must be consecutive from EqnSpecial_MaxI:
  // MAXK gives EqnSpecial_MaxI + 2.
  if (isMax && (letter == 'I' || letter == 'J' || letter == 'K')) {
    SetKind(Token, EqnToken_Special, EqnSpecial_MaxI + (letter - 'I'));
    ++*Cursor;
    return true;
  }
  // The zero test is needed because strchr finds the terminator when asked for '\0', and the end
  // of the text would then pass for a letter of the list.
  const char *pair = letter ? std::strchr(EqnMinMaxLetters, letter) : nullptr;
  if (!pair) {
    // Without a variable letter this is the two-argument function. The character looked at,
    // normally "(", is not consumed and becomes the next token.
    SetKind(Token, EqnToken_Function2, isMax ? EqnFn2_Max : EqnFn2_Min);
    return true;
  }
  if (!CheckMinMaxLetter(letter))
    return false;
  // The special codes must lie in MIN, MAX pairs in the order of EqnMinMaxLetters. For the letter
  // at position 1, MIN gives EqnSpecial_MinX + 2 and MAX gives EqnSpecial_MinX + 3.
  SetKind(Token, EqnToken_Special,
          EqnSpecial_MinX + 2 * int32_t(pair - EqnMinMaxLetters) + (isMax ? 1 : 0));
  ++*Cursor;
  return true;
}

// ---- Subscripts ----------------------------------------------------------------

Boolean_t InvalidSubscript() {
  ReportEqnError("Invalid subscript");
  return false;
}

// One index item for Letter: "L", "L+n", "L-n", "n", "-n", "MX", "MX-n".
Boolean_t ParseIndexSubscript(const char **Cursor, char Letter, uint8_t *Absolute,
                              int32_t *Number) {
  SkipEqnBlanks(Cursor);
  Boolean_t negative = false;
  *Absolute = EqnUpper(**Cursor) != Letter;
  if (!*Absolute) {
    ++*Cursor;
    SkipEqnBlanks(Cursor);
    if (**Cursor == ')' || **Cursor == ',') {
      *Number = 0;
      return true;
    }
    // A plus is consumed here but a minus is left for the number code below, which sets the sign.
    // So I+2 stores 2 and I-2 stores -2, both with Absolute at 0.
    if (**Cursor == '+') {
      ++*Cursor;
      SkipEqnBlanks(Cursor);
    } else if (**Cursor != '-')
      return InvalidSubscript();
  }
  int64_t n = 0;
  // Reading the second character is fine at the end of the text: it is looked at only when the
  // first is M. MX alone stores 0 and MX-3 stores -3, with Absolute set; a plain -3 is stored the
  // same way.
  if (EqnUpper((*Cursor)[0]) == 'M' && EqnUpper((*Cursor)[1]) == 'X') {
    *Cursor += 2;
    SkipEqnBlanks(Cursor);
    if (**Cursor == '-') {
      negative = true;
      ++*Cursor;
      SkipEqnBlanks(Cursor);
      n = ReadEqnDigits(Cursor);
    } else if (**Cursor != ',' && **Cursor != ')')
      return InvalidSubscript();
  } else {
    if (**Cursor == '-') {
      negative = true;
      ++*Cursor;
      SkipEqnBlanks(Cursor);
    } else if (!IsEqnDigit(**Cursor))
      return InvalidSubscript();
    n = ReadEqnDigits(Cursor);
  }
  SkipEqnBlanks(Cursor);
  *Number = static_cast<int32_t>(negative ? -n : n);
  return true;
}

Boolean_t ParseZoneSubscript(const char **Cursor, EquationToken_t *Token) {
  // Steps over the "[" that the caller has seen.
  ++*Cursor;
  SkipEqnBlanks(Cursor);
  const int64_t zone = ReadEqnDigits(Cursor);
  SkipEqnBlanks(Cursor);
  // The range is checked before the value is narrowed. Empty brackets and [0] both give 0 and are
  // refused, as is a saturated number. The zone is judged before the closing bracket, so a bad
  // zone is the error reported when both are wrong.
  if (zone < 1 || zone > MaxDataSetZones || !IsZoneEnabled(EqnDataSet(), int32_t(zone - 1))) {
    ReportEqnError("Zone specified not available");
    return false;
  }
  if (**Cursor != ']') {
    ReportEqnError("Missing \"]\"");
    return false;
  }
  ++*Cursor;
  // Stored 0-based: [3] becomes zone 2.
  Token->Zone = static_cast<int16_t>(zone - 1);
  return true;
}

// "[zone]" and "(I, J, K)" directly after a variable reference.
Boolean_t ParseVarSubscripts(const char **Cursor, EquationToken_t *Token, Boolean_t *Subscripted) {
  // No blanks are skipped before "[" or "(", so a subscript has to touch the name or the "]"
  // before it. A "(" that touches a variable is always read as subscripts, never as a parenthesis
  // of the expression.
  if (**Cursor == '[') {
    *Subscripted = true;
    if (!ParseZoneSubscript(Cursor, Token))
      return false;
  }
  if (**Cursor != '(')
    return true;
  *Subscripted = true;
  ++*Cursor;
  // The arrays let one loop fill the I, J and K fields by position. Fewer than three items are
  // allowed: after (I+1) the J and K fields keep the defaults that SetVariable gave them.
  uint8_t *absolute[3] = {&Token->IAbsolute, &Token->JAbsolute, &Token->KAbsolute};
  int32_t *number[3] = {&Token->IOffset, &Token->JOffset, &Token->KOffset};
  for (int item = 0; item < 3; ++item) {
    if (!ParseIndexSubscript(Cursor, "IJK"[item], absolute[item], number[item]))
      return false;
    if (**Cursor == ')')
      break;
    // A comma after the third item is refused here, before item could run past the arrays.
    if (**Cursor != ',' || item == 2)
      return InvalidSubscript();
    ++*Cursor;
  }
  ++*Cursor;
  return true;
}

// ---- Names in braces -------------------------------------------------------------

Boolean_t ParseVarNameInBraces(const char **Cursor, EquationToken_t *Token) {
  // Steps over the "{" and the blanks after it. Blanks before the "}" stay part of the name that
  // is looked up.
  const char *start = *Cursor + 1;
  while (IsEqnBlank(*start))
    ++start;
  const char *end = std::strchr(start, '}');
  if (!end) {
    ReportEqnError("Invalid variable name, missing \"}\"");
    return false;
  }
  const std::string name(start, end);
  const int16_t var = FindEqnVarByName(name.c_str());
  if (var < 0) {
    ReportEqnError("Invalid variable name");
    return false;
  }
  *Cursor = end + 1;
  SetVariable(Token, var);
  return true;
}

// ---- By first character ----------------------------------------------------------

template <size_t N>
Boolean_t KeywordOrUnrecognized(const char **Cursor, const std::array<EqnKeyword, N> &Keywords,
                                EquationToken_t *Token) {
  // Only NoMatch is reported here; a Failed result has had its message already, and a second one
  // would follow it otherwise.
  const KeywordResult r = ReadKeyword(Cursor, Keywords, Token);
  if (r == KeywordResult::NoMatch)
    return Unrecognized();
  return r == KeywordResult::Matched;
}

// A letter variable that follows a failed keyword is read only when
// nothing that could continue a name follows the letter.
Boolean_t StandsAlone(const char *Cursor) {
  // Cursor must still be on the letter itself, which holds because a failed ReadKeyword does not
  // move it. C+1 passes, while C2 and CX do not.
  return !IsLetter(Cursor[1]) && !IsEqnDigit(Cursor[1]);
}

// Returns whether a variable reference was read (its subscripts follow).
EqnLex ReadVariableOrKeyword(const char **Cursor, EquationToken_t *Token, Boolean_t *IsVariable) {
  *IsVariable = false;
  // IsVariable is set only through the variable helper, and only on success; ReadEqnToken uses it
  // to decide whether subscripts may follow. Functions and specials go through done, so a "("
  // after them stays a token of its own.
  auto done = [](Boolean_t Ok) { return Ok ? EqnLex::Token : EqnLex::Failed; };
  auto variable = [&](Boolean_t Ok) {
    *IsVariable = Ok;
    return done(Ok);
  };
  // From here on CurFrame is used without a null test, so callers need a current frame.
  const char c = EqnUpper(**Cursor);
  switch (c) {
  case '{':
    return variable(ParseVarNameInBraces(Cursor, Token));
  case 'A':
    return done(KeywordOrUnrecognized(Cursor, AKeywords, Token));
  case 'B':
    ++*Cursor;
    if (!IsDataSetVar(CurFrame->Blanking.Value.Var)) {
      RefError('B', "Value blanking variable is not defined");
      return EqnLex::Failed;
    }
    SetVariable(Token, CurFrame->Blanking.Value.Var);
    return variable(true);
  case 'C': {
    // COS is tried first; only if it does not match can C be the contour variable.
    const KeywordResult r = ReadKeyword(Cursor, CKeywords, Token);
    if (r != KeywordResult::NoMatch)
      return done(r == KeywordResult::Matched);
    if (!StandsAlone(*Cursor))
      return done(Unrecognized());
    ++*Cursor;
    if (!ContourVarValid()) {
      RefError('C', "Contour variable not defined");
      return EqnLex::Failed;
    }
    SetVariable(Token, CurFrame->GlobalContour.Var);
    return variable(true);
  }
  case 'D':
    return done(KeywordOrUnrecognized(Cursor, DKeywords, Token));
  case 'E':
    return done(KeywordOrUnrecognized(Cursor, EKeywords, Token));
  case 'I':
  case 'J':
  case 'K':
    ++*Cursor;
    // The three codes must be consecutive from EqnSpecial_I. These letters are taken whatever
    // follows them, so IJ reads as two tokens.
    SetKind(Token, EqnToken_Special, EqnSpecial_I + (c - 'I'));
    return EqnLex::Token;
  case 'L':
    return done(KeywordOrUnrecognized(Cursor, LKeywords, Token));
  case 'M':
    return done(ReadMinMax(Cursor, Token));
  case 'R':
    return done(KeywordOrUnrecognized(Cursor, RKeywords, Token));
  case 'T':
    return done(KeywordOrUnrecognized(Cursor, TKeywords, Token));
  case 'S': {
    const KeywordResult r = ReadKeyword(Cursor, SKeywords, Token);
    if (r != KeywordResult::NoMatch)
      return done(r == KeywordResult::Matched);
    if (!StandsAlone(*Cursor))
      return done(Unrecognized());
    ++*Cursor;
    if (!IsDataSetVar(CurFrame->GlobalScatter.Var)) {
      RefError('S', "Scatter sizing variable is not defined");
      return EqnLex::Failed;
    }
    SetVariable(Token, CurFrame->GlobalScatter.Var);
    return variable(true);
  }
  case 'U':
  case 'W':
    ++*Cursor;
    return variable(ReadVectorLetter(c, Token));
  case 'V':
    ++*Cursor;
    // V has three readings: a digit after it makes it a variable number, another letter makes it
    // an error, and anything else makes it the vector component.
    if (IsEqnDigit(**Cursor))
      return variable(ReadVarNumber(Cursor, Token));
    if (IsLetter(**Cursor))
      return done(Unrecognized());
    return variable(ReadVectorLetter('V', Token));
  case 'X':
  case 'Y':
  case 'Z':
    // ZONENUM has to be tried before the next check, which refuses a Z with a letter after it.
    if (c == 'Z' && MatchEqnKeyword(Cursor, "ZONENUM")) {
      SetKind(Token, EqnToken_Special, EqnSpecial_ZoneNum);
      return EqnLex::Token;
    }
    if (IsLetter((*Cursor)[1]) || IsEqnDigit((*Cursor)[1]) || (*Cursor)[1] == '_')
      return done(Unrecognized());
    ++*Cursor;
    // These modes have no axis variables, so the letter is refused before ReadAxisLetter is asked.
    if (CurFrame->FrameMode == Frame_Sketch || CurFrame->FrameMode == Frame_Empty) {
      RefError(c, nullptr);
      return EqnLex::Failed;
    }
    return variable(ReadAxisLetter(c, Token));
  default:
    return done(Unrecognized());
  }
}

// Operators, parentheses, commas and numbers; FALSE when C starts none.
Boolean_t ReadPunctuation(const char **Cursor, EquationToken_t *Token, EqnLex *Result) {
  *Result = EqnLex::Token;
  const char c = **Cursor;
  switch (c) {
  case '(':
    SetKind(Token, EqnToken_LeftParen, 0);
    break;
  case ')':
    SetKind(Token, EqnToken_RightParen, 0);
    break;
  case ',':
    SetKind(Token, EqnToken_Comma, 0);
    break;
  case '+':
    SetKind(Token, EqnToken_Operator, EqnOp_Plus);
    break;
  case '-':
    SetKind(Token, EqnToken_Operator, EqnOp_Minus);
    break;
  case '/':
    SetKind(Token, EqnToken_Operator, EqnOp_Divide);
    break;
  case '>':
    SetKind(Token, EqnToken_Operator, EqnOp_Greater);
    break;
  case '<':
    SetKind(Token, EqnToken_Operator, EqnOp_Less);
    break;
  case '*':
    if ((*Cursor)[1] == '*') {
      SetKind(Token, EqnToken_Operator, EqnOp_Power);
      // Steps over the first star only; the shared step at the end of the function takes the
      // second.
      ++*Cursor;
    } else
      SetKind(Token, EqnToken_Operator, EqnOp_Times);
    break;
  default:
    if (c != '.' && !IsEqnDigit(c))
      return false;
    {
      // A number never carries a sign: a leading minus is the unary minus.
      double value = 0;
      const char *end = ScanUnboundedDoubleToken(*Cursor, &value);
      if (!end) {
        *Result = EqnLex::End;
        return true;
      }
      SetKind(Token, EqnToken_Number, 0);
      // Set after SetKind, which clears the token. The cursor is already behind the number, so
      // this branch returns without the shared step below.
      Token->Value = value;
      *Cursor = end;
    }
    return true;
  }
  ++*Cursor;
  return true;
}

} // namespace

void SkipEqnBlanks(const char **Cursor) {
  while (IsEqnBlank(**Cursor))
    ++*Cursor;
}

int16_t FindEqnVarByName(const char *Name) {
  const DataSet_s *dataSet = EqnDataSet();
  if (!dataSet)
    return -1;
  // The lowest-numbered match wins when names are duplicated. Disabled variables are passed over,
  // so their names cannot be referenced.
  for (int32_t v = 0; v < dataSet->NumVars; ++v) {
    if (!IsVarEnabled(dataSet, v))
      continue;
    // Takes ownership of the name, so it is released on each pass and also on the early return.
    UniqueHeapString item(GetVarName(dataSet, v));
    if (item && NameMatchesAlias(Name, item.get()))
      return static_cast<int16_t>(v);
  }
  return -1;
}

EqnLex ReadEqnToken(const char **Cursor, EquationToken_t *Token, Boolean_t *Subscripted) {
  // The result is collected locally and the caller's flag is cleared at once, so the flag reads
  // false whenever the call ends in End or Failed at any stage.
  Boolean_t subscripted = false;
  if (Subscripted)
    *Subscripted = false;
  SkipEqnBlanks(Cursor);
  if (!**Cursor)
    return EqnLex::End;
  EqnLex result = EqnLex::Token;
  // Punctuation and numbers are tried first; when that returns false the cursor has not moved and
  // the variable and keyword reader starts from the same character.
  if (!ReadPunctuation(Cursor, Token, &result)) {
    Boolean_t isVariable = false;
    result = ReadVariableOrKeyword(Cursor, Token, &isVariable);
    if (result == EqnLex::Token && isVariable && !ParseVarSubscripts(Cursor, Token, &subscripted))
      return EqnLex::Failed;
  }
  if (Subscripted)
    *Subscripted = subscripted;
  // Skipping the blanks behind a token leaves the cursor on the next token's first character, or
  // on the end of the text, so a caller can look ahead directly.
  if (result == EqnLex::Token)
    SkipEqnBlanks(Cursor);
  return result;
}

Boolean_t GetXYAxisVar(char Letter, int16_t *Var) {
  // All active mappings have to agree on one variable: two maps that use variable 2 give 2, while
  // 2 and then 5 is an error. Any letter but X is taken as Y. *Var is written on success only, and
  // both failures are reported here, so callers just return.
  int16_t found = -1;
  for (int32_t m = GetNextMember(CurFrame->ActiveXYMaps, BAD_SET_VALUE); m != BAD_SET_VALUE;
       m = GetNextMember(CurFrame->ActiveXYMaps, m)) {
    // The active set may hold numbers that have no mapping attributes; those are skipped rather
    // than dereferenced.
    if (m >= int32_t(CurFrame->XYMapAttributes.size()) || !CurFrame->XYMapAttributes[m])
      continue;
    const auto &assign = CurFrame->XYMapAttributes[m]->Assign;
    const int16_t var = Letter == 'X' ? assign.XAxisVar : assign.YAxisVar;
    if (found >= 0 && var != found) {
      char message[120];
      std::snprintf(
          message, sizeof message,
          "Cannot reference %c in equation.  More\nthan one variable is used to define %c", Letter,
          Letter);
      ReportEqnError(message);
      return false;
    }
    found = var;
  }
  if (found < 0) {
    ReportEqnError("No XYMappings are active,\ncannot determine axis variables");
    return false;
  }
  *Var = found;
  return true;
}
