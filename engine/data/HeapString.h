// Heap strings: every text field of an engine record is a NUL-terminated
// string from malloc, owned by its record and replaced or freed through
// AssignString. Functions that return text return a new heap string that the
// caller frees with free().
#pragma once

#include "engine/ZynTypes.h"

#include <cstdlib>
#include <memory>

// Owns a heap string in C++ code.
struct HeapStringDeleter {
  void operator()(char *Text) const { std::free(Text); }
};
using UniqueHeapString = std::unique_ptr<char, HeapStringDeleter>;

// A heap copy of Text, or NULL (for NULL, or when out of memory; no message).
char *DupString(const char *Text);

// Frees *Target and stores a heap copy of Source (NULL stores NULL). When the
// copy cannot be made *Target becomes NULL, "out of space trying to malloc
// string" is reported when ShowErr, and the result is FALSE.
Boolean_t AssignString(char **Target, const char *Source, Boolean_t ShowErr);

// Remove trailing, then leading white space in place (the text moves to the
// start of its buffer); NULL is ignored.
void TrimWhiteSpace(char *Text);
void TrimLeading(char *Text);
void TrimTrailing(char *Text);
