// Numbers as text: the scanners that read a number for the macro language,
// the dialogs and the data files, the number-format record of labels, legends
// and the data spreadsheet with FormatNumber, and the text of index limits.
// The scanners report nothing themselves: a caller that refuses the text says
// why in its own words. The limits applied to values are in ValueLimits.h.
#pragma once

#include "engine/ZynTypes.h"

#include <cstdint>
#include <string>
#include <vector>

// How FormatNumber writes a value (the FORMATTING words of NUMFORMAT).
enum NumberFormat_e : int32_t {
  NumberFormat_Integer = 0,
  NumberFormat_FixedFloat = 1,
  NumberFormat_Exponential = 2,
  NumberFormat_BestFloat = 3,
  NumberFormat_SuperScript = 4,
  NumberFormat_CustomLabel = 5,
  NumberFormat_LogSuperScript = 6
};

struct NumberFormat_t {
  int32_t Formatting;     // a NumberFormat_e
  int16_t CustomLabelSet; // 0 .. 9: the data set's custom-label list for CUSTOMLABEL
  int16_t Precision;      // digits after the point: FIXEDFLOAT, EXPONENTIAL, SUPERSCRIPT
};

// number := ' '* [+-] digit* ['.' digit*] [(E|e|D|d) [+-] digit{1,3}]
// with at least one mantissa digit and an exponent within -307 .. 308.
// Returns the character just after the number at the start of Text, or NULL
// when Text does not start with one.
const char *ScanDoubleString(const char *Text);

// The whole of Text (up to the end or a blank) as a number, limited to plus
// or minus 1e150 with non-zero magnitudes below 1e-150 read as 0. A D
// exponent is not converted: "1.5D3" reads 1.5. *WasLimited (when given) is
// set as soon as a number is found and cleared only when the value is taken
// unchanged; it is not touched when Text does not start with a number.
Boolean_t ParseDoubleValue(const char *Text, Boolean_t *WasLimited, double *Value);

// For scanners walking a longer text: the number at the start of Text into
// *Value (limited as by ParseDoubleValue), returning where it ends. NULL when
// there is no number or its text is longer than 31 characters.
const char *ScanDoubleToken(const char *Text, double *Value);
// As ScanDoubleToken, but the exponent may have any size: a magnitude beyond
// the double range is limited like any other large one, and a tiny one
// reads as 0 (the literals of an equation).
const char *ScanUnboundedDoubleToken(const char *Text, double *Value);

// int := ' '* [+-] digit+ followed by the end, a tab, an LF or a blank, with
// a magnitude of at most 2147483646. *Value is set only on success.
Boolean_t ParseIntValue(const char *Text, int *Value);

// The text of an index limit as the user sees it (the caller has already
// added the index base 1): "Mx" for 0 (the maximum), "Mx-2" for -2 (the
// maximum less 2), the number otherwise.
std::string FormatIndexValue(int32_t Value);

// Value written by Format. CUSTOMLABEL and unknown modes give an empty text.
// The text has whatever length the value and precision need.
std::string FormatNumber(double Value, const NumberFormat_t &Format);
// BESTFLOAT writes BestFloatDigits significant digits; FormatBestFloat the
// same text with Digits of them (1 to MaxBestFloatDigits), for labels whose
// values differ only further down. A whole number that more digits write
// no longer than the exponent form is written whole (4500200, not
// 4.5002E+06).
constexpr int32_t BestFloatDigits = 6, MaxBestFloatDigits = 15;
// The labels of one axis or legend read in one form: all fixed or all with
// an exponent (never "200000" beside "1E+06"), chosen for the whole set of
// values (LabelForm). With a form, a value is written to the decimal place
// of Digits significant digits of the set's largest magnitude (10 to the
// TopExponent): what lies further down is the rounding of the tick walk.
enum BestFloatForm_e : int32_t { BestFloatForm_Shortest, BestFloatForm_Fixed, BestFloatForm_Exponent };
struct LabelForm_t {
  int32_t Form = BestFloatForm_Shortest; // a BestFloatForm_e
  int32_t TopExponent = 0;
};
std::string FormatBestFloat(double Value, int32_t Digits, const LabelForm_t *Form = nullptr);

// Labels that tell neighbours apart. The automatic (BESTFLOAT) labels of
// axes, contour levels and data write BestFloatDigits significant digits,
// never fewer, and more where the values lie far from 0 against the steps
// between them (map coordinates): as many as reach the decimal place
// 10^Place in values up to Top in magnitude, at most MaxBestFloatDigits.
int32_t LabelDigits(double Top, int32_t Place);
// The form of labels of values up to Top in magnitude that reach the
// decimal place 10^Place: fixed unless the exponent form is shorter (or a
// fixed text would need more than MaxBestFloatDigits digits); fixed too
// where "%G" writes the values in digits and for whole numbers below 1E+07.
LabelForm_t LabelForm(double Top, int32_t Place);
// The decimal place that shows values on a grid of Step (ticks, contour
// levels) as they are: the last place of Step and of each of Values (each a
// multiple of 10^q to within its rounding), not below a thousandth of Step.
int32_t ExactLabelPlace(double Step, const std::vector<double> &Values);
// The digits with which the labels of Values tell each from the next
// larger and smaller of them: shown as they are (OnAGrid: levels) or only
// apart (data values, to the decimal place of the smallest step between
// them). BestFloatDigits for fewer than two different values.
int32_t DigitsTellingApart(std::vector<double> Values, Boolean_t OnAGrid);
// The one form of those labels (Shortest for fewer than two values).
LabelForm_t FormTellingApart(std::vector<double> Values, Boolean_t OnAGrid);
