// Heap strings: copies, assignment, appending and the in-place edits
// (trimming, truncating, case and character replacement) of engine texts.
// Out of memory leaves the target unchanged and answers FALSE.
#include "engine/base/HeapString.h"

#include "engine/base/ErrorReport.h"

#include <algorithm>
#include <cctype>
#include <cstring>

char *DupString(const char *Text) {
  if (!Text)
    return nullptr;
  size_t n = std::strlen(Text) + 1;
  char *copy = static_cast<char *>(std::malloc(n));
  if (copy)
    std::memcpy(copy, Text, n);
  return copy;
}

Boolean_t AssignString(char **Target, const char *Source, Boolean_t ShowErr) {
  // The old text is freed before Source is read, so Source must not point into *Target.
  std::free(*Target);
  *Target = nullptr;
  if (!Source)
    return true;
  *Target = DupString(Source);
  if (*Target)
    return true;
  if (ShowErr)
    ReportError("out of space trying to malloc string");
  return false;
}

void TrimTrailing(char *Text) {
  if (!Text)
    return;
  size_t n = std::strlen(Text);
  // The cast keeps bytes above 127 from reaching isspace as negative values where char is signed.
  // The test of n ends the walk on an all-blank text.
  while (n > 0 && std::isspace(static_cast<unsigned char>(Text[n - 1])))
    Text[--n] = '\0';
}

void TrimLeading(char *Text) {
  if (!Text)
    return;
  const char *p = Text;
  while (*p && std::isspace(static_cast<unsigned char>(*p)))
    ++p;
  if (p != Text)
    std::memmove(Text, p, std::strlen(p) + 1);
}

void TrimWhiteSpace(char *Text) {
  // Trailing first: an all-blank text is then already empty, and TrimLeading has fewer bytes to
  // move.
  TrimTrailing(Text);
  TrimLeading(Text);
}

Boolean_t AppendString(char **Target, const char *Text, Boolean_t FreeText,
                       Boolean_t EscapeNewlines) {
  // Taken over before the first return, so that every exit frees Text, and only after the copy
  // below has read it.
  UniqueHeapString freeLater(FreeText ? const_cast<char *>(Text) : nullptr);
  if (!Text || !*Text)
    return true;
  if (!Target)
    return false;
  size_t oldLength = *Target ? std::strlen(*Target) : 0;
  size_t addLength = std::strlen(Text);
  // Each line feed needs one byte more: "a", LF, "b" grows from 3 to 4 characters.
  if (EscapeNewlines)
    for (const char *p = Text; *p; ++p)
      addLength += *p == '\n';

  // A new buffer rather than realloc, so that Text may point into *Target.
  char *joined = static_cast<char *>(std::malloc(oldLength + addLength + 1));
  if (!joined)
    return false;
  if (oldLength > 0)
    std::memcpy(joined, *Target, oldLength);
  char *out = joined + oldLength;
  for (const char *p = Text; *p; ++p) {
    if (EscapeNewlines && *p == '\n') {
      *out++ = '\\';
      *out++ = 'n';
    } else {
      *out++ = *p;
    }
  }
  *out = '\0';
  std::free(*Target);
  *Target = joined;
  return true;
}

Boolean_t AppendChar(char **Target, char Char) {
  const char text[2] = {Char, '\0'};
  return AppendString(Target, text, false, false);
}

Boolean_t ConvertEscapedNewlines(char **Text) {
  if (!Text || !*Text)
    return true;
  char *out = *Text;
  // The text can be rewritten in its own buffer because out never passes p: a pair shrinks to one
  // character.
  for (const char *p = *Text; *p; ++p) {
    if (p[0] == '\\' && p[1] == 'n') {
      *out++ = '\n';
      ++p;
    } else {
      *out++ = *p;
    }
  }
  *out = '\0';
  return true;
}

void CopySubString(char *Dest, const char *Source, int Offset, int N) {
  if (!Dest)
    return;
  // Stays 0 for a NULL Source, an Offset that is negative or not before the end, or N below 1;
  // Dest then becomes empty.
  size_t count = 0;
  if (Source && Offset >= 0 && N > 0) {
    size_t length = std::strlen(Source);
    if (static_cast<size_t>(Offset) < length) {
      // Source "abcdef" with Offset 4 and N 5 gives min(5, 2) = 2, the text "ef".
      count = std::min(static_cast<size_t>(N), length - Offset);
      std::memmove(Dest, Source + Offset, count);
    }
  }
  Dest[count] = '\0';
}

void UpperCaseString(char *Text) {
  for (char *p = Text; p && *p; ++p)
    *p = static_cast<char>(std::toupper(static_cast<unsigned char>(*p)));
}

void ReplaceChar(char *Text, char From, char To) {
  for (char *p = Text; p && *p; ++p)
    if (*p == From)
      *p = To;
}

void TruncateString(char *Text, int N) {
  if (!Text || N < 0)
    return;
  // A shorter text is not touched, since its buffer may end before Text[N].
  if (std::strlen(Text) > static_cast<size_t>(N))
    Text[N] = '\0';
}

void TrimAndTruncate(char *Text, int N) {
  // Trimmed first, so that leading blanks do not count towards N. The cut can leave a blank at the
  // end: "ab cd" with N = 3 becomes "ab ".
  TrimWhiteSpace(Text);
  TruncateString(Text, N);
}
