// The "#!" header line of macro-syntax files.
#pragma once

#include "engine/ZynTypes.h"

#include <cstdio>

// The version number of the header line last read by IsMacroFile (-1 when
// none could be read); the macro reader checks included files against it.
extern int MacroFileVersion;

// Writes "#!MC 750" and LF; TRUE when it was written.
Boolean_t WriteMacroFileHeader(FILE *File);

// Reads the first line: "#!", Name exactly, then a decimal number (blanks
// before it allowed) into *Version (-1 when none). TRUE when all three held.
// The stream is left after the line.
Boolean_t ReadFileHeaderVersion(FILE *File, const char *Name, int *Version);

// TRUE for a macro header of version 700..750. The number read is kept in
// MacroFileVersion also when the test fails.
Boolean_t IsMacroFile(FILE *File);
