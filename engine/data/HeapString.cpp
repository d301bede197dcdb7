// Heap strings and the small text utilities shared by the engine.
#include "engine/data/HeapString.h"

#include "engine/gui/ErrorReport.h"

#include <cctype>
#include <cstring>

// Copies, replaces and trims NUL-terminated malloc strings; AssignString builds on DupString, and
// the trims work in place without reallocating.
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
  // The old string goes first, so Source must not point into it.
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
  // isspace is undefined for negative char values, hence the cast.
  while (n > 0 && std::isspace(static_cast<unsigned char>(Text[n - 1])))
    Text[--n] = '\0';
}

void TrimLeading(char *Text) {
  if (!Text)
    return;
  const char *p = Text;
  while (*p && std::isspace(static_cast<unsigned char>(*p)))
    ++p;
  // The two ranges can overlap, hence memmove; the added 1 carries the NUL.
  if (p != Text)
    std::memmove(Text, p, std::strlen(p) + 1);
}

void TrimWhiteSpace(char *Text) {
  TrimTrailing(Text);
  TrimLeading(Text);
}
