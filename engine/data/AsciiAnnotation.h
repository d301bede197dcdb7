// The annotation records of the ASCII data file: GEOMETRY, TEXT,
// CUSTOMLABELS and USERREC. Each is read with the tokenizer of the data file
// (its word is the current token) and written at once, as the matching
// record of the binary data file, to the header section the converter is
// writing. Frame percentages become fractions and degrees radians here.
#pragma once

#include "engine/data/AsciiDataFile.h"
#include "engine/data/AsciiTokenizer.h"
#include "engine/datawriter/AnnotationRanges.h"

#include <cstdio>
#include <span>

// The numbers of the records as the converter takes them: a percent of the
// frame as a fraction, degrees as radians. The writer of ASCII data files
// writes the numbers that these give the record's values back from.
double AnnotationFraction(double Percent);
double AnnotationRadians(double Degrees);

// The token after the record is left current. Checks stop the conversion
// through ReportConvertError; a failed write through ReportConvertWriteError.
void ReadAsciiGeometryRecord(AsciiTokenizer &Tokens, FILE *Header, int DebugLevel);
void ReadAsciiTextRecord(AsciiTokenizer &Tokens, FILE *Header, int DebugLevel);
void ReadAsciiCustomLabelsRecord(AsciiTokenizer &Tokens, FILE *Header, int DebugLevel);
void ReadAsciiUserRecord(AsciiTokenizer &Tokens, FILE *Header, int DebugLevel);

// The words a record's enumerated Field is given in (T: the geometry type;
// for a text, C is its colour); empty for a field given as a number or not
// given by a word.
std::span<const AsciiKeyword> AsciiAnnotationWords(AnnotationRecord Record, AnnotationField Field);
