// The equation error reporter, through which parse and evaluation errors
// reach the user with the equation and, while parsing, an "@" at the place
// of the error.
#pragma once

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
