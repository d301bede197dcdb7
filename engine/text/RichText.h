// Text markup: a string with line breaks, super- and subscripts, Greek,
// Math and user-defined characters, decimal character codes and dynamic
// text (&(DATE), &(ZONENAME:n), ...) becomes an array of rich characters,
// which the stroke-font tables measure. Drawing is in TextDrawing.h.
#pragma once

#include "engine/settings/StyleCore.h"

#include <cstdint>
#include <ctime>
#include <functional>

// One converted character: Code 0 ends the array, 10 is a line break,
// otherwise 32..126 or 160..255; Script 0 normal, 1 superscript, 2
// subscript.
struct RichChar {
  int16_t Code;
  int32_t Font;
  int32_t Script;
};

// The converted text, ended by a Code 0 record; a heap array the caller
// frees with std::free. NULL for a NULL text, and when out of memory
// ("Cannot alloc temp space for text conversion").
RichChar *ConvertTextToRichChars(int32_t Font, const char *Text);

// The replacement of the dynamic text form at Cursor (which stands on
// "&("): a new heap string, and *End just after the closing parenthesis;
// NULL when the form is unknown, unfinished or names nothing.
char *ExpandDynamicText(const char *Cursor, const char **End);

// The stroke font, slot and width factor of a character, from the
// FONTADJUST settings.
struct RichCharMetrics_s {
  int32_t StrokeFont;
  int32_t Slot;
  double SizeFactor;   // bold
  double ScriptFactor; // super- and subscripts
};
RichCharMetrics_s GetRichCharMetrics(const RichChar &Char);

// The width of line Line (from 1), or of the widest line for 0, for a text
// of Height; *NumLines receives the number of lines (may be NULL).
double GetRichTextWidth(const RichChar *Text, double Height, int32_t Line, int32_t *NumLines);
// The same for markup text in Font (converted, measured, freed).
double GetTextWidth(const char *Text, int32_t Font, double Height, int32_t Line, int32_t *NumLines);
// The width in frame units, trailing blanks ignored (a text of blanks
// keeps its first character).
double GetStringWidth(const char *Text, const TextShape_s &Shape);

// Where dynamic text takes the time and the current layout's file name.
// The clock is the system's unless another is installed (an empty one puts
// the system's back); an empty layout source: no layout.
using DynamicTextClock = std::function<std::time_t()>;
DynamicTextClock InstallDynamicTextClock(DynamicTextClock Clock);
using LayoutFileNameSource = std::function<const char *()>;
LayoutFileNameSource InstallLayoutFileNameSource(LayoutFileNameSource Source);

// Back to the system clock and no layout (tests).
void ResetRichText();
