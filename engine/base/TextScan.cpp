// Text scanning, case-insensitive comparison, wildcard matching and the
// multi-line string form of macro commands. Built texts are measured first
// and written into one exact allocation, so running out of memory gives NULL
// and never a half-built string.
#include "engine/base/TextScan.h"

#include "engine/base/HeapString.h"

#include <cctype>
#include <cstring>

namespace {

int Upper(char C) {
  return std::toupper(static_cast<unsigned char>(C));
}

Boolean_t IsBlank(char C) {
  return C == ' ' || C == '\t' || C == '\n';
}

Boolean_t IsQuote(char C) {
  return C == '"' || C == '\'';
}

// Whether the first Length characters of Text equal Part, ignoring case.
Boolean_t MatchesAt(const char *Text, const char *Part, size_t Length) {
  for (size_t i = 0; i < Length; ++i)
    if (Text[i] == '\0' || Upper(Text[i]) != Upper(Part[i]))
      return false;
  return true;
}

// The first occurrence of Part[0 .. Length-1] in Text, ignoring case.
const char *FindNoCase(const char *Text, const char *Part, size_t Length) {
  for (const char *p = Text;; ++p) {
    if (MatchesAt(p, Part, Length))
      return p;
    if (*p == '\0')
      return nullptr;
  }
}

// One part of a multi-line macro string: a quoted string (an unterminated
// one runs to the end) or a bare word up to a blank, tab, line feed or plus.
const char *UnquotePart(const char *P, char *&Out) {
  if (IsQuote(*P)) {
    char quote = *P++;
    while (*P && *P != quote) {
      if (P[0] == '\\' && P[1] == quote)
        ++P;
      *Out++ = *P++;
    }
    return *P ? P + 1 : P;
  }
  while (*P && !IsBlank(*P) && *P != '+')
    *Out++ = *P++;
  return P;
}

} // namespace

char SkipBlanks(const char **Cursor) {
  while (IsBlank(**Cursor))
    ++*Cursor;
  return **Cursor;
}

char SkipSeparators(const char **Cursor) {
  while (IsBlank(**Cursor) || **Cursor == ',')
    ++*Cursor;
  return **Cursor;
}

Boolean_t SkipPastChar(const char **Cursor, char Char, Boolean_t BlanksOnly) {
  if (BlanksOnly)
    SkipBlanks(Cursor);
  else
    while (**Cursor && **Cursor != Char && (*Cursor)[1] != '\0')
      ++*Cursor;
  if (**Cursor != Char || Char == '\0')
    return false;
  ++*Cursor;
  return true;
}

Boolean_t ReadQuotedString(const char **Cursor, char **Result, Boolean_t KeepQuotes) {
  *Result = nullptr;
  const char *p = *Cursor;
  SkipBlanks(&p);
  if (!IsQuote(*p))
    return false;
  const char quote = *p++;
  const char *start = p;
  while (*p && *p != quote)
    p += (p[0] == '\\' && p[1] == quote && p[2] != '\0') ? 2 : 1;
  if (*p != quote)
    return false;
  const char *end = p;

  // The result is never longer than the quoted text and its two quotes.
  char *text = static_cast<char *>(std::malloc(end - start + 3));
  if (!text)
    return false;
  char *out = text;
  if (KeepQuotes)
    *out++ = quote;
  for (const char *q = start; q < end; ++q) {
    // The scan above stepped over every escaped quote, so a pair that starts
    // inside the string also ends inside it.
    if (q[0] == '\\' && q + 1 < end && q[1] == quote) {
      if (KeepQuotes)
        *out++ = '\\';
      ++q;
    }
    *out++ = *q;
  }
  if (KeepQuotes)
    *out++ = quote;
  *out = '\0';
  *Result = text;
  *Cursor = end + 1;
  return true;
}

int ustrncmp(const char *A, const char *B, int N) {
  if (!A || !B)
    return (A == B) ? 0 : 1;
  for (int i = 0; i < N; ++i) {
    if (Upper(A[i]) != Upper(B[i]))
      return 1;
    if (A[i] == '\0')
      return 0;
  }
  return 0;
}

int ustrcmp(const char *A, const char *B) {
  if (!A || !B)
    return (A == B) ? 0 : 1;
  size_t length = std::strlen(A);
  if (length != std::strlen(B))
    return 1;
  for (size_t i = 0; i < length; ++i)
    if (Upper(A[i]) != Upper(B[i]))
      return 1;
  return 0;
}

const char *ustrstr(const char *Text, const char *Part) {
  if (!Part || !Text)
    return Text;
  return FindNoCase(Text, Part, std::strlen(Part));
}

// Pattern grammar: segments of literal text separated by runs of asterisks.
// Each segment must occur after the previous one; the first must occur at
// the start of Text unless the pattern starts with an asterisk.
Boolean_t MatchWildcardPattern(const char *Text, const char *Pattern) {
  if (!Text || !Pattern || !*Text || !*Pattern)
    return false;
  const char *cursor = Text;
  const char *p = Pattern;
  for (;;) {
    Boolean_t afterAsterisk = false;
    while (*p == '*') {
      afterAsterisk = true;
      ++p;
    }
    if (*p == '\0')
      return true;
    const char *segmentEnd = std::strchr(p, '*');
    size_t length = segmentEnd ? static_cast<size_t>(segmentEnd - p) : std::strlen(p);
    const char *found = afterAsterisk ? FindNoCase(cursor, p, length)
                                      : (MatchesAt(cursor, p, length) ? cursor : nullptr);
    if (!found)
      return false;
    cursor = found + length;
    p += length;
  }
}

char *QuoteMultiLineString(const char *Text, Boolean_t UsePlus) {
  if (!Text)
    Text = "";
  return BuildHeapString([&](HeapStringWriter &Out) {
    Boolean_t first = true;
    for (const char *line = Text; *line;) {
      const char *lineEnd = std::strchr(line, '\n');
      if (!lineEnd)
        lineEnd = line + std::strlen(line);
      if (lineEnd > line) {
        if (!first)
          Out.Put(UsePlus ? '+' : ' ');
        first = false;
        Out.Put('"');
        for (const char *c = line; c < lineEnd; ++c) {
          if (*c == '"')
            Out.Put('\\');
          Out.Put(*c);
        }
        Out.Put('"');
      }
      line = *lineEnd ? lineEnd + 1 : lineEnd;
    }
  });
}

// Grammar: blanks* part (separator+ part)* separator*, where a separator is
// a blank, tab, line feed or plus sign; the parts become lines.
char *UnquoteMultiLineString(const char *Text) {
  if (!Text)
    return nullptr;
  const char *p = Text;
  if (SkipBlanks(&p) == '\0')
    return nullptr;
  // No part is longer than its text, and each line feed replaces at least
  // one character (a separator or a quote), so the text's length suffices.
  char *lines = static_cast<char *>(std::malloc(std::strlen(p) + 1));
  if (!lines)
    return nullptr;
  char *out = lines;
  for (;;) {
    p = UnquotePart(p, out);
    while (IsBlank(*p) || *p == '+')
      ++p;
    if (*p == '\0')
      break;
    *out++ = '\n';
  }
  *out = '\0';
  return lines;
}

char *ReplaceAtSign(const char *Template, const char *Text) {
  if (!Template || !std::strchr(Template, '@'))
    return nullptr;
  if (!Text)
    Text = "";
  return BuildHeapString([&](HeapStringWriter &Out) {
    for (const char *c = Template; *c; ++c) {
      if (*c != '@') {
        Out.Put(*c);
        continue;
      }
      for (const char *t = Text; *t; ++t)
        Out.Put(*t);
    }
  });
}
