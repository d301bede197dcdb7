// Reading a data-alteration equation "left = right" against the current
// frame and its data set: the left side names the variable that receives
// the result (or a new one), the right side is compiled into a postfix token
// list (EquationTokens.h). Errors are reported through EquationErrors.h. The
// lexer is EquationLexer.cpp; evaluation is EquationEvaluator.h.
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
