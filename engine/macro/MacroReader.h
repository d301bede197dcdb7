// The macro command reader and compressor: gathers the physical lines of one
// command from a macro file (or takes one text), checks the words against
// the keyword tables and writes the compressed form (MacroKeywords.h),
// reading a RAWDATA block when the command asks for one. Values are checked
// only when the command runs; the way back to text is MacroExpander.h.
#pragma once

#include "engine/ZynTypes.h"
#include "engine/macro/MacroKeywords.h"
#include "engine/macro/RawData.h"

#include <cstdint>
#include <cstdio>

// The buffer a compressed command is written into: the longest command and
// its terminator.
constexpr int32_t CompressedCommandBufferSize = 12000;

// What the compressor remembers over the lines of one command.
struct MacroCompressorState_s {
  int16_t BraceDepth = 0;                             // open option groups
  int32_t CurrentMajor = -1;                          // the last major word ...
  MacroKeywordKind_e MajorKind = InvalidCommandToken; // ... and its kind
  Boolean_t OperationWordDone = false; // an action's operation word read, or an option seen
  Boolean_t RawDataSeen = false;       // RAWDATA ended the line
  Boolean_t BraceExpected = false;     // a group word waits for its "{"
};

// Reads one command into Compressed (CompressedCommandBufferSize
// characters) from File, or from Text when File is NULL. A file is read
// line by line from the current position up to the line that starts the
// next command; an empty Compressed means the end of the file. *RawData
// receives the command's RAWDATA block, or NULL; RawData may be NULL when
// the caller takes no block. *LineCount is the number of physical lines
// consumed, the block's included. Line is the number of the command's
// first line; every message names it. FALSE after reporting a load-time
// macro error; the caller stops reading the file.
Boolean_t ReadMacroCommand(FILE *File, const char *Text, char *Compressed, RawData_pa *RawData,
                           int32_t *LineCount, int32_t Line);

// Appends the tokens of one physical line to Compressed. FirstLine is TRUE
// while nothing of the command has been compressed yet. FALSE after
// reporting, with LineText as the text of the message.
Boolean_t CompressMacroLine(const char *LineText, char *Compressed, int32_t LineNumber,
                            MacroCompressorState_s *State, Boolean_t FirstLine);

// TRUE when the first non-blank character of Text is "!", "$" or "@"
// followed by a digit: the line is a command in compressed form already.
Boolean_t IsCompressedLine(const char *Text);
