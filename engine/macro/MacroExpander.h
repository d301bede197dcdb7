// The expander: writes a compressed macro command (MacroKeywords.h) back as
// macro text for files, the debug log, error messages and the macro viewer.
// Multi-line text puts the major word on the first line and each option and
// brace on its own line, indented two blanks per group level; single-line
// text stops at the first option word or brace. It reports nothing.
#pragma once

#include "engine/ZynTypes.h"

#include <cstdint>

// Expands Compressed into Text (TextSize characters with the terminator),
// after Prefix when one is given; sub-options are then indented by the
// prefix's length plus one more. TRUE when the whole command was expanded;
// FALSE when it did not fit (Text holds what fitted) or a part of it could
// not be written ("<UNRECOGNIZABLE COMMAND>" marks an option value that
// could not). Chained group words are written joined by commas, the form
// the reader takes back.
Boolean_t UncompressMacroCommand(const char *Compressed, char *Text, int32_t TextSize,
                                 const char *Prefix, Boolean_t MultiLine);

// Makes the macro error report, the trace and the listing show commands
// through UncompressMacroCommand (engine start-up and tests).
void InstallMacroCommandExpander();
