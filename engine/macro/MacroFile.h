// The text format shared by every file of macro commands (macros, the
// configuration and quick-macro files, layouts, stylesheets, colour maps,
// equation files, the paste buffer): its limits, the header check, physical
// lines, where a command starts, comments and keyword words. Turning lines
// into compressed commands is the reader's job.
#pragma once

#include "engine/settings/StyleCore.h"
#include "engine/ZynTypes.h"

#include <cstdint>
#include <cstdio>

// ---- Limits ----------------------------------------------------------------

constexpr int32_t MinMacroFileVersion = 700;
constexpr int32_t MaxMacroFileVersion = 750;
// A physical line, and one command after compression.
constexpr int32_t MaxMacroLineLength = 11999;
// One command after its macro variables are replaced.
constexpr int32_t MaxExpandedCommandLength = 12000;
constexpr int32_t MaxMacroStringLength = 11995;
constexpr int32_t MaxMacroKeywordLength = 79;
// Reads in one load, all included files together, must stay below this.
constexpr int32_t MaxMacroReadsPerLoad = 400000;
// Files included below the main file.
constexpr int32_t MaxIncludeNesting = 5;
// Major word, group words, index numbers and value option of one nesting path.
constexpr int32_t MaxMacroNestingPlaces = 6;
// Including a leading "$".
constexpr int32_t MaxMacroVarNameLength = 31;
constexpr int32_t MaxMacroVarFormatLength = 10;
constexpr int32_t MaxUserMacroVars = 399;
constexpr int32_t MaxMacroFunctionParams = 20;
// Calls nested below the main macro.
constexpr int32_t MaxNestedMacroCalls = 8;
constexpr int32_t MaxNestedLoops = 10;
constexpr int32_t MaxRawGeomPolylines = 50;

// ---- Files and lines -------------------------------------------------------

// Reads the header line ("#!MC" and a version of 700..750); when it is not
// one, reports "Invalid Macro file header" and gives FALSE. The version read
// is left in MacroFileVersion either way.
Boolean_t CheckMacroFileHeader(FILE *File);

enum MacroLineRead_e : int32_t { MacroLine_Read, MacroLine_EndOfFile, MacroLine_IOError };

// Reads one physical line into Line, which holds MaxMacroLineLength + 1
// characters: at most MaxMacroLineLength of them, the rest of a longer line
// being the next read. A trailing line feed, and a carriage return before
// it, are dropped.
MacroLineRead_e ReadMacroLine(FILE *File, char *Line);

// TRUE when C, as the first non-blank character of a line, starts a new
// command and so ends the one before: "$" (and "!" or "@", which begin
// compressed commands). Any other line continues the current command.
Boolean_t IsMacroCommandStart(char C);

// TRUE at the end of a line's tokens: its end, or a "#" where a token may
// begin, which makes the rest of the line a comment.
Boolean_t AtMacroLineEnd(const char *Cursor);

// Reads a keyword word at *Cursor: a letter, then letters and digits. Word
// receives it upper-cased, cut to MaxLength characters (Word holds
// MaxLength + 1); the cursor moves past the whole word. FALSE, the cursor
// unmoved, when no letter stands there.
Boolean_t ReadMacroKeyword(const char **Cursor, char *Word, int32_t MaxLength);
