// Lists of equations: the text of the Specify Equations dialog's field, one
// equation per line, each optionally followed by ":" and its own modifiers
// (<Z=[1-3]>, <I=2,MX-1,2>, <J=...>, <K=...>, <D=DOUBLE>) over the dialog's
// defaults; one line as an $!ALTERDATA command; and equation files (.eqn),
// macro files of $!ALTERDATA commands that may also set and remove macro
// variables. Ranges are 0-based IndexRange_t; sets hold 0-based zones.
#pragma once

#include "engine/ZynTypes.h"
#include "engine/base/Set.h"
#include "engine/data/FieldData.h"

#include <cstdint>
#include <cstdio>

// The next line that holds anything but blanks into *Line (a heap string,
// the caller's), without its line feed and a carriage return before it;
// the cursor moves past the line and the line breaks and blanks after it.
// FALSE at the end of the text.
Boolean_t ReadEquationLine(const char **Cursor, char **Line);

// Splits Line into its equation (*Equation, a heap string, the caller's)
// and its modifiers, which replace *Zones (the caller frees the set it
// ends with) and update the ranges and the data type in place. FALSE
// (reported, with the line and an "@" for modifier errors) when the line
// is empty or a modifier is malformed.
Boolean_t ParseEquationModifiers(const char *Line, char **Equation, Set_pa *Zones,
                                 IndexRange_t *IRange, IndexRange_t *JRange, IndexRange_t *KRange,
                                 int32_t *DataType);

// Runs one line through the AlterData action with the defaults its
// modifiers leave.
Boolean_t ExecuteEquationLine(const char *Line, const Set_s *Zones, const IndexRange_t &IRange,
                              const IndexRange_t &JRange, const IndexRange_t &KRange,
                              int32_t DataType);
// Runs every line in turn; the first failure ends the list (the lines
// before it stay applied). "No equations to process" for a text without one.
Boolean_t ExecuteEquationList(const char *Text, const Set_s *Zones, const IndexRange_t &IRange,
                              const IndexRange_t &JRange, const IndexRange_t &KRange,
                              int32_t DataType);

// Writes the line as one $!ALTERDATA command to File: the zone set (only
// when it lacks a zone of the data set), IRANGE, JRANGE and KRANGE (only
// what differs from the whole range), DATATYPE (unless AUTO) and EQUATION.
// FALSE, nothing written, for a malformed line.
Boolean_t WriteAlterDataCommand(const char *Line, FILE *File, const Set_s *Zones,
                                const IndexRange_t &IRange, const IndexRange_t &JRange,
                                const IndexRange_t &KRange, int32_t DataType);

// Appends the equations of the file to the equation field, each with the
// modifiers its command gives.
Boolean_t LoadEquationFile(const char *Path);
// Writes every line of Text to Path (asking before overwriting it); a
// failure keeps the file that was there.
Boolean_t SaveEquationFile(const char *Path, const char *Text, const Set_s *Zones,
                           const IndexRange_t &IRange, const IndexRange_t &JRange,
                           const IndexRange_t &KRange, int32_t DataType);
