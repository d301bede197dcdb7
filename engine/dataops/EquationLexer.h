// The lexer of the equation language: one token at the cursor, with the
// blanks after it skipped. Variable references are resolved against the
// current frame and its data set, with their subscripts read.
#pragma once

#include "engine/ZynTypes.h"
#include "engine/dataops/EquationTokens.h"

#include <cctype>

enum class EqnLex { Token, End, Failed };

// Blanks are space, tab and line feed.
inline Boolean_t IsEqnBlank(char C) {
  return C == ' ' || C == '\t' || C == '\n';
}
void SkipEqnBlanks(const char **Cursor);
// Letters and digits as the equation language and its files read them (C
// locale).
inline char EqnUpper(char C) {
  return static_cast<char>(std::toupper(static_cast<unsigned char>(C)));
}
inline Boolean_t IsEqnDigit(char C) {
  return std::isdigit(static_cast<unsigned char>(C)) != 0;
}

// Reads the token at *Cursor. End: nothing but blanks is left (nothing
// reported). Failed: the message was reported. *Subscripted (when given)
// tells whether a variable reference carried a zone or index subscript.
EqnLex ReadEqnToken(const char **Cursor, EquationToken_t *Token, Boolean_t *Subscripted = nullptr);

// The variable whose name (or one of its line-feed-separated alternatives)
// equals Name ignoring case; -1 when none.
int16_t FindEqnVarByName(const char *Name);

// The variable that every active XY-map of the current frame uses for
// Letter ('X' or 'Y'); FALSE (reported) when the maps disagree or none is
// active.
Boolean_t GetXYAxisVar(char Letter, int16_t *Var);
