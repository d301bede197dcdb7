// The text of a number that the engine writes into a file it reads back
// (layouts, stylesheets, the configuration, recorded macros, RAWDATA
// blocks, ASCII data files, curve information): the one rule by which such
// a number is written, so that what a file holds reads back as the very
// value that was written. Numbers shown for people only (labels, messages,
// logs) have their own formats.
// The digit search is the platform's (os::number_text::ShortestOf in
// platform/os/NumberText.h), the one the fields' texts use.
#pragma once

#include <functional>
#include <string>

enum class NumberForm_e {
  General, // the C library's "%.*G": 4500000, 0.25, 1E-05
  Exponent // "%.*E": 4.5E+06, 2.5E-01
};

// The fewest significant digits, at most 17 and in General form at least
// those of the whole part (10 is written "10", not "1E+01"), of Value times
// Scale whose text, read back and taken to the stored unit as the readers
// do (a magnitude below 1e-150 as 0, os::FromShownUnit), is Value again. The glibc form
// is the reference: two-digit exponents, which the engine's readers accept
// in any width. Where no text gives Value back (a stored fraction between
// two that any percent gives, say, or a magnitude below 1e-150, which the
// readers take as 0), the fewest digits of the nearest value there is, as
// the reader will hold it: read and written again, the text is the same.
// MinDigits keeps at least that many digits (a table's columns).
std::string RoundTripNumberText(double Value, double Scale = 1.0,
                                NumberForm_e Form = NumberForm_e::General, int MinDigits = 1);

// The same rule for a number that the reader does not simply divide: the
// fewest digits of a number near Shown whose value, given to ReadBack as
// the reader takes it, is Stored (a frame's width that the reader adds to
// its left edge to give the right edge, say).
std::string RoundTripNumberText(double Stored, double Shown,
                                const std::function<double(double)> &ReadBack,
                                NumberForm_e Form = NumberForm_e::General, int MinDigits = 1);
