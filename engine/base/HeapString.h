// Heap strings: every text field of an engine record is a NUL-terminated
// string from malloc, owned by its record and replaced or freed through
// AssignString. Functions that return text return a new heap string that the
// caller frees with free(). Scanning, comparison and macro quoting of text
// live in TextScan.h.
#pragma once

#include "engine/ZynTypes.h"

#include <cstddef>
#include <cstdlib>
#include <memory>

// Owns a heap string in C++ code.
struct HeapStringDeleter {
  void operator()(char *Text) const { std::free(Text); }
};
using UniqueHeapString = std::unique_ptr<char, HeapStringDeleter>;

// Builds a heap string in one exact allocation: BuildHeapString runs Build
// twice, first with a writer that only counts, then with one that writes.
// NULL when out of memory.
struct HeapStringWriter {
  char *Out;
  size_t Length;

  void Put(char C) {
    if (Out)
      Out[Length] = C;
    ++Length;
  }
};

template <class BuildFn>
char *BuildHeapString(BuildFn Build) {
  HeapStringWriter counter{nullptr, 0};
  Build(counter);
  char *text = static_cast<char *>(std::malloc(counter.Length + 1));
  if (!text)
    return nullptr;
  HeapStringWriter writer{text, 0};
  Build(writer);
  text[writer.Length] = '\0';
  return text;
}

// A heap copy of Text, or NULL (for NULL, or when out of memory; no message).
char *DupString(const char *Text);

// Frees *Target and stores a heap copy of Source (NULL stores NULL). When the
// copy cannot be made *Target becomes NULL, "out of space trying to malloc
// string" is reported when ShowErr, and the result is FALSE.
Boolean_t AssignString(char **Target, const char *Source, Boolean_t ShowErr);

// *Target (NULL counts as empty) becomes *Target followed by Text; with
// EscapeNewlines each line feed of Text is written as backslash and n. A NULL
// or empty Text changes nothing. With FreeText, Text is freed in every case.
// FALSE, *Target unchanged, when out of memory.
Boolean_t AppendString(char **Target, const char *Text, Boolean_t FreeText,
                       Boolean_t EscapeNewlines);
// Appends one character to *Target.
Boolean_t AppendChar(char **Target, char Char);
// Replaces every backslash-n pair of *Text by a line feed, in place.
Boolean_t ConvertEscapedNewlines(char **Text);
// Copies at most N characters from Source + Offset (fewer when Source ends
// first) to Dest, which must hold N + 1 characters, and terminates Dest.
void CopySubString(char *Dest, const char *Source, int Offset, int N);

// In-place edits; a NULL Text is ignored.
void UpperCaseString(char *Text);
void ReplaceChar(char *Text, char From, char To);
// Remove trailing, then leading white space in place (the text moves to the
// start of its buffer).
void TrimWhiteSpace(char *Text);
void TrimLeading(char *Text);
void TrimTrailing(char *Text);
// Cuts Text to at most N characters.
void TruncateString(char *Text, int N);
// TrimWhiteSpace, then TruncateString (names are stored with N = 64).
void TrimAndTruncate(char *Text, int N);
