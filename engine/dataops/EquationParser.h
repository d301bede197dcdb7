// Reading a data-alteration equation "left = right" against the current
// frame and its data set: the left side names the variable that receives
// the result (or a new one), the right side is compiled into a postfix token
// list (EquationTokens.h). Also the equation error reporter, through which
// parse and evaluation errors reach the user with the equation and, while
// parsing, an "@" at the place of the error. The lexer is EquationLexer.cpp;
// evaluation is EquationEvaluator.h.
#pragma once

#include "engine/ZynTypes.h"
#include "engine/dataops/EquationTokens.h"

#include <cstdint>

// Parses the equation at *Cursor, advancing it (the error marker follows
// it). Tokens must hold EqnTokenListSize entries. On success the list holds
// the right side in postfix order, and either *LeftVar is the 0-based
// variable on the left or it is -1 and *NewName is a heap string (the
// caller's) naming the variable to create. On failure the messages have
// been reported and the outputs mean nothing.
Boolean_t ParseEquation(const char **Cursor, int16_t *NumTokens, EquationToken_t *Tokens,
                        int16_t *LeftVar, char **NewName);

// The equation error context: the equation being processed and the address
// of the parser's cursor (NULL: no marker). Every report clears both.
void SetEquationErrorContext(const char *Equation, const char *const *Cursor);
void ClearEquationErrorCursor();
void ClearEquationErrorContext();

// Message, ".", then (the first time after the context was set) the
// equation with an "@" before the character at the cursor.
void ReportEqnError(const char *Message);
// "Cannot reference <Name> in equation.  <Reason>", or without a reason
// "... <Name> is undefined".
void ReportEqnRefError(const char *Name, const char *Reason);

// The variable that every active XY-map of the current frame uses for
// Letter ('X' or 'Y'); FALSE (reported) when the maps disagree or none is
// active.
Boolean_t GetXYAxisVar(char Letter, int16_t *Var);
