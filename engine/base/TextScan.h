// Text scanning, comparison and quoting shared by the macro language, the
// data-file readers and the dialogs: cursors that skip blanks and separators,
// quoted strings, case-insensitive comparison and search, wildcard matching
// and the multi-line string form of macro commands. Character tests use the
// C locale; returned texts are heap strings freed with free().
#pragma once

#include "engine/ZynTypes.h"

// Skip blanks, tabs and line feeds; the result is the character now under
// the cursor.
char SkipBlanks(const char **Cursor);
// Skip blanks, tabs, line feeds and commas.
char SkipSeparators(const char **Cursor);
// With BlanksOnly skips blanks; otherwise moves forward until Char or the
// last character of the text. If the cursor then stands on Char it moves past
// it and the result is TRUE.
Boolean_t SkipPastChar(const char **Cursor, char Char, Boolean_t BlanksOnly);
// Reads a string in double or single quotes after optional blanks. A
// backslash before the quote character is an escaped quote unless that quote
// ends the text. KeepQuotes keeps the quotes and the escaping backslashes.
// The cursor ends after the closing quote. FALSE, *Result NULL and the
// cursor unmoved, when no quote opens the string or none closes it.
Boolean_t ReadQuotedString(const char **Cursor, char **Result, Boolean_t KeepQuotes);

// Case-insensitive equality: 0 when equal, 1 otherwise (not an ordering).
// Two NULLs are equal, one NULL differs.
int ustrcmp(const char *A, const char *B);
// 0 when the first N characters agree (or both texts end together first).
int ustrncmp(const char *A, const char *B, int N);
// The first position of Text where Part occurs, ignoring case; Text for a
// NULL Part; NULL when Part does not occur.
const char *ustrstr(const char *Text, const char *Part);
// Matches Text against a pattern whose asterisks stand for any run of
// characters, ignoring case. The end of Text is not tested: a pattern
// without a final asterisk matches texts that continue after it.
Boolean_t MatchWildcardPattern(const char *Text, const char *Pattern);

// Each non-empty line of Text in double quotes (inner double quotes escaped
// by a backslash), joined by a plus sign (UsePlus) or a blank.
char *QuoteMultiLineString(const char *Text, Boolean_t UsePlus);
// The inverse: quoted strings and bare words separated by blanks, tabs, plus
// signs and line feeds become lines. NULL for a text of only blanks.
char *UnquoteMultiLineString(const char *Text);
// Template with each at sign replaced by Text; NULL when it has no at sign.
char *ReplaceAtSign(const char *Template, const char *Text);
