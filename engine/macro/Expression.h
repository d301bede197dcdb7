// The arithmetic expression evaluator of macro commands. Wherever a command
// expects a real number it may give a parenthesised expression instead; the
// value scanners (ValueScan.h) hand its text here. The text is parsed and
// computed in one pass; only the first error of an evaluation is kept, and
// the caller reports it. Nothing here reports by itself.
#pragma once

// The deepest nesting of operands an expression may have: parentheses,
// signs, the exponents of a chain of powers, function arguments and the
// branches of conditionals each add a level. Deeper nesting stops the
// evaluation with "Yacc stack overflow".
constexpr int MaxExpressionDepth = 500;

// Evaluates Text, the whole parenthesised expression. Returns 0 and sets
// *Value, or returns nonzero when an error was recorded (*Value is then
// meaningless).
int EvaluateExpression(const char *Text, double *Value);

// A heap copy of the message recorded by the last evaluation ("" when it
// succeeded), owned by the caller. At most 255 characters.
char *GetExpressionErrorMessage();
