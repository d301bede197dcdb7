// Writing the current frame's data set (or chosen zones and variables of
// it), with the frame's text and geometry records and the data set's custom
// labels, as a binary data file of version 75 or as an ASCII data file that
// the built-in converter reads back. The file is written beside the target
// and renamed over it, so a failed write leaves the old file in place.
#pragma once

#include "engine/ZynTypes.h"
#include "engine/base/Set.h"

#include <cstdint>

// Writes WriteFileName. NoOverwriteQuery writes over an existing file
// without asking. ZonesToWrite and VarsToWrite are NULL for all. Binary
// files are always written block by block; UsePointFormat orders ASCII
// values point by point. AsciiPrecision (0..50) is the number of
// significant digits of floating-point values and the field width of int32
// values. KeepNumbering (zone and variable sets equal to the data set's, or
// NULL) keeps every zone and variable number: a zone outside the set is
// written as an empty placeholder "ZOMBIE", a variable outside it as bytes
// of 0. FALSE after reporting; a refused overwrite fails silently.
Boolean_t WriteDataSetFile(const char *WriteFileName, Boolean_t NoOverwriteQuery,
                           Boolean_t IncludeText, Boolean_t IncludeGeom,
                           Boolean_t IncludeCustomLabels, Boolean_t IncludeData,
                           const Set_s *ZonesToWrite, const Set_s *VarsToWrite,
                           Boolean_t WriteBinary, Boolean_t UsePointFormat, int16_t AsciiPrecision,
                           Boolean_t KeepNumbering);
