// The built-in converter: turns an ASCII data file, or a set of PLOT3D
// files, into a binary data file of version 75. It has the interface of a
// command-line tool (options, then the input and output names) and is what
// the loader runs on every data file that is not already binary. The ASCII
// language is in AsciiDataFile.h and AsciiAnnotation.h, PLOT3D in Plot3D.h.
#pragma once

#include "engine/ZynTypes.h"

#include <cstdint>

// Runs one conversion. Args are the options and file names, without a
// program name in front. TRUE on success; on failure FALSE and, when
// ErrorText is given, a new heap string (free()) with the first error in
// the converter's "Err:" form, or empty for a failure without a message of
// its own. The output file never survives a failure.
Boolean_t ConvertToBinaryDataFile(int32_t NumArgs, const char *const *Args, char **ErrorText);
