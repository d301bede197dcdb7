// Number scanners and number formats. Text is converted by the C library
// (strtod, printf) in the "C" locale the engine runs in; every text is built
// in a std::string, so no value or precision can overrun a buffer.
#include "engine/data/NumberFormat.h"

#include "engine/data/ValueLimits.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace {

constexpr int MaxExponentDigits = 3;
constexpr int MaxExponent = 308;
constexpr std::ptrdiff_t MaxTokenLength = 31;
constexpr int32_t MaxIntMagnitude = 2147483646;
constexpr double IntegerFormatLimit = 2e9;
constexpr double RoundingOffset = 0.499;
// Longer exponent digit runs than this are left as the C library wrote them.
constexpr size_t MaxRewrittenExponentDigits = 4;

bool IsDigit(char C) {
  return C >= '0' && C <= '9';
}

bool IsExponentLetter(char C) {
  return C == 'E' || C == 'e' || C == 'D' || C == 'd';
}

bool IsIntEnd(char C) {
  return C == '\0' || C == '\t' || C == '\n' || C == ' ';
}

const char *SkipBlanks(const char *Text) {
  while (*Text == ' ')
    ++Text;
  return Text;
}

const char *SkipDigits(const char *Text, int *Count) {
  while (IsDigit(*Text)) {
    ++Text;
    ++*Count;
  }
  return Text;
}

// exponent := (E|e|D|d) [+-] digit{1,3}, its value at most MaxExponent.
// Text points at the letter; NULL when the exponent is malformed. A very
// negative exponent is a number all the same: it underflows, and the limits
// of the callers read it as 0 like any other tiny magnitude.
// With Bounded FALSE the exponent may have any number of digits and any
// value: the caller limits the magnitude it converts to.
const char *ScanExponent(const char *Text, bool Bounded = true) {
  ++Text;
  bool Negative = *Text == '-';
  if (*Text == '+' || *Text == '-')
    ++Text;
  int Digits = 0;
  int Exponent = 0;
  for (; IsDigit(*Text); ++Text) {
    if (++Digits > MaxExponentDigits && Bounded)
      return nullptr;
    if (Digits <= MaxExponentDigits)
      Exponent = Exponent * 10 + (*Text - '0');
  }
  if (Digits == 0)
    return nullptr;
  if (Negative)
    Exponent = -Exponent;
  if (Exponent > MaxExponent && Bounded)
    return nullptr;
  return Text;
}

// Start .. End, a number ScanDoubleString accepted, converted by the C
// library. A D exponent is read as an E exponent: the scanner accepts it as
// one, so the value must not quietly drop it. *OutOfRange (when given) tells
// that the library itself had to round the number to 0 or to infinity.
bool ConvertNumberText(const char *Start, const char *End, double *Value,
                       bool *OutOfRange = nullptr) {
  std::string Text(Start, End);
  std::replace_if(
      Text.begin(), Text.end(), [](char C) { return C == 'D' || C == 'd'; }, 'E');
  char *Stop = nullptr;
  errno = 0;
  *Value = std::strtod(Text.c_str(), &Stop);
  if (OutOfRange != nullptr)
    *OutOfRange = errno == ERANGE;
  return Stop != Text.c_str();
}

// Text numbers stay within plus or minus ValueHuge; tiny magnitudes read as 0.
double LimitTextValue(double Value) {
  return LimitTypedNumber(Value);
}

__attribute__((format(printf, 1, 2))) std::string PrintText(const char *Format, ...) {
  va_list Args;
  va_start(Args, Format);
  va_list Again;
  va_copy(Again, Args);
  int Length = std::vsnprintf(nullptr, 0, Format, Args);
  va_end(Args);
  std::string Text;
  if (Length > 0) {
    Text.resize(static_cast<size_t>(Length));
    std::vsnprintf(Text.data(), Text.size() + 1, Format, Again);
  }
  va_end(Again);
  return Text;
}

// INTEGER: limited to plus or minus 2e9 and rounded by moving 0.499 away
// from zero and truncating. A value that is not a number has no integer and
// is written as the C library writes it.
std::string FormatInteger(double Value) {
  if (std::isnan(Value))
    return PrintText("%.0f", Value);
  Value = std::clamp(Value, -IntegerFormatLimit, IntegerFormatLimit);
  Value += Value < 0.0 ? -RoundingOffset : RoundingOffset;
  return PrintText("%ld", static_cast<long>(Value));
}

// The text of step 1: the mode's own C format; BESTFLOAT with Digits
// significant digits. LOGSUPERSCRIPT truncates in
// double precision, so no value is too large for it.
std::string FormatByMode(double Value, const NumberFormat_t &Format, int32_t Digits) {
  switch (Format.Formatting) {
  case NumberFormat_Integer:
    return FormatInteger(Value);
  case NumberFormat_FixedFloat:
    return PrintText("%.*f", static_cast<int>(Format.Precision), Value);
  case NumberFormat_Exponential:
  case NumberFormat_SuperScript:
    return PrintText("%.*E", static_cast<int>(Format.Precision), Value);
  case NumberFormat_BestFloat:
    return PrintText("%.*G", static_cast<int>(Digits), Value);
  case NumberFormat_LogSuperScript:
    return PrintText("%G", std::trunc(Value + RoundingOffset));
  default:
    return "";
  }
}

// Writes the digits after "E" and its sign again: two digits below 100,
// three from 100 on, whatever width the C library used.
void FixExponentWidth(std::string &Text) {
  size_t Letter = Text.find('E');
  if (Letter == std::string::npos)
    return;
  size_t First = Letter + 1;
  if (First < Text.size() && (Text[First] == '+' || Text[First] == '-'))
    ++First;
  size_t Last = First;
  while (Last < Text.size() && IsDigit(Text[Last]))
    ++Last;
  if (Last == First || Last - First > MaxRewrittenExponentDigits)
    return;
  int Exponent = std::atoi(Text.substr(First, Last - First).c_str());
  Text.replace(First, Last - First,
               Exponent < 100 ? PrintText("%02d", Exponent) : PrintText("%3d", Exponent));
}

void TrimBlanks(std::string &Text) {
  while (Text.size() > 1 && Text.back() == ' ')
    Text.pop_back();
  size_t First = Text.find_first_not_of(' ');
  if (First != std::string::npos)
    Text.erase(0, First);
}

// "1.50E+05" becomes "1.50x10^+^0^5"; a text without an exponent stays.
std::string SuperscriptExponent(const std::string &Text) {
  size_t Letter = Text.find('E');
  if (Letter == std::string::npos)
    return Text;
  std::string Result = Text.substr(0, Letter) + "x10";
  for (size_t I = Letter + 1; I < Text.size(); ++I) {
    Result += '^';
    Result += Text[I];
  }
  return Result;
}

} // namespace

namespace {

const char *ScanNumber(const char *Text, bool BoundedExponent) {
  if (Text == nullptr)
    return nullptr;
  const char *P = SkipBlanks(Text);
  if (*P == '+' || *P == '-')
    ++P;
  int Digits = 0;
  P = SkipDigits(P, &Digits);
  if (*P == '.')
    P = SkipDigits(P + 1, &Digits);
  if (Digits == 0)
    return nullptr;
  if (IsExponentLetter(*P))
    return ScanExponent(P, BoundedExponent);
  return P;
}

const char *ScanLimitedToken(const char *Text, double *Value, bool BoundedExponent) {
  const char *End = ScanNumber(Text, BoundedExponent);
  if (End == nullptr)
    return nullptr;
  const char *Start = SkipBlanks(Text);
  if (End - Start > MaxTokenLength)
    return nullptr;
  double Converted = 0.0;
  if (!ConvertNumberText(Start, End, &Converted))
    return nullptr;
  *Value = LimitTextValue(Converted);
  return End;
}

} // namespace

const char *ScanDoubleString(const char *Text) {
  return ScanNumber(Text, true);
}

Boolean_t ParseDoubleValue(const char *Text, Boolean_t *WasLimited, double *Value) {
  const char *End = ScanDoubleString(Text);
  if (End == nullptr)
    return false;
  if (WasLimited != nullptr)
    *WasLimited = true;
  if (*End != '\0' && *End != ' ')
    return false;
  double Converted = 0.0;
  bool OutOfRange = false;
  if (!ConvertNumberText(SkipBlanks(Text), End, &Converted, &OutOfRange))
    return false;
  *Value = LimitTextValue(Converted);
  if (WasLimited != nullptr && *Value == Converted && !OutOfRange)
    *WasLimited = false;
  return true;
}

const char *ScanDoubleToken(const char *Text, double *Value) {
  return ScanLimitedToken(Text, Value, true);
}

const char *ScanUnboundedDoubleToken(const char *Text, double *Value) {
  return ScanLimitedToken(Text, Value, false);
}

Boolean_t ParseIntValue(const char *Text, int *Value) {
  if (Text == nullptr)
    return false;
  const char *P = SkipBlanks(Text);
  bool Negative = *P == '-';
  if (*P == '+' || *P == '-')
    ++P;
  if (!IsDigit(*P))
    return false;
  int32_t Magnitude = 0;
  for (; IsDigit(*P); ++P) {
    int Digit = *P - '0';
    if (Magnitude > (MaxIntMagnitude - Digit) / 10)
      return false;
    Magnitude = Magnitude * 10 + Digit;
  }
  if (!IsIntEnd(*P))
    return false;
  *Value = Negative ? -Magnitude : Magnitude;
  return true;
}

std::string FormatIndexValue(int32_t Value) {
  if (Value == 0)
    return "Mx";
  if (Value < 0)
    return "Mx" + std::to_string(Value);
  return std::to_string(Value);
}

namespace {

std::string FormatWithDigits(double Value, const NumberFormat_t &Format, int32_t Digits) {
  std::string Text = FormatByMode(Value, Format, Digits);
  if (Text.empty())
    return Text;
  if (Format.Formatting != NumberFormat_Integer)
    FixExponentWidth(Text);
  TrimBlanks(Text);
  if (Format.Formatting == NumberFormat_SuperScript)
    return SuperscriptExponent(Text);
  return Text;
}

} // namespace

std::string FormatNumber(double Value, const NumberFormat_t &Format) {
  return FormatWithDigits(Value, Format, BestFloatDigits);
}

namespace {

// "1.2300" becomes "1.23", "5.000E+06" "5E+06", "40" stays.
void TrimTrailingZeros(std::string &Text) {
  const size_t point = Text.find('.');
  if (point == std::string::npos)
    return;
  size_t end = Text.find('E', point);
  if (end == std::string::npos)
    end = Text.size();
  size_t last = end;
  while (last > point + 1 && Text[last - 1] == '0')
    --last;
  if (last == point + 1)
    --last;
  Text.erase(last, end - last);
}

// Value in the form of a set of labels (see LabelForm_t).
std::string FormatInLabelForm(double Value, int32_t Digits, const LabelForm_t &Form) {
  const int32_t place = Form.TopExponent - Digits + 1;
  const double unit = std::pow(10.0, place);
  if (!(unit > 0.0) || !std::isfinite(Value / unit))
    return FormatBestFloat(Value, Digits);
  const double rounded = std::round(Value / unit) * unit;
  if (rounded == 0.0)
    return "0";
  std::string text;
  if (Form.Form == BestFloatForm_Fixed) {
    text = PrintText("%.*f", static_cast<int>(std::max(0, -place)), rounded);
  } else {
    const int32_t exponent = static_cast<int32_t>(std::floor(std::log10(std::fabs(rounded))));
    const int32_t digits = std::clamp<int32_t>(exponent - place + 1, 1, 17);
    text = PrintText("%.*E", static_cast<int>(digits - 1), rounded);
    FixExponentWidth(text);
  }
  TrimTrailingZeros(text);
  return text;
}

} // namespace

std::string FormatBestFloat(double Value, int32_t Digits, const LabelForm_t *Form) {
  const NumberFormat_t format{NumberFormat_BestFloat, 0, 0};
  Digits = std::clamp<int32_t>(Digits, 1, MaxBestFloatDigits);
  if (Form && Form->Form != BestFloatForm_Shortest && std::isfinite(Value))
    return FormatInLabelForm(Value, Digits, *Form);
  std::string text = FormatWithDigits(Value, format, Digits);
  // The exponent form of a whole number of up to MaxBestFloatDigits digits
  // may be the longer one; of two as long, the whole number reads better.
  const double magnitude = std::fabs(Value);
  if (!(magnitude >= 1.0) || !(magnitude < 1e15) || text.find('E') == std::string::npos)
    return text;
  const int32_t whole = static_cast<int32_t>(std::floor(std::log10(magnitude))) + 1;
  if (whole <= Digits || whole > MaxBestFloatDigits)
    return text;
  std::string plain = FormatWithDigits(Value, format, whole);
  return plain.size() <= text.size() && plain.find('E') == std::string::npos ? plain : text;
}

namespace {

int32_t DecimalExponent(double V) {
  return static_cast<int32_t>(std::floor(std::log10(std::fabs(V))));
}

// The exponent of the last decimal place that V needs (V a multiple of
// 10^q to within its rounding and far below 10^Lowest), not below Lowest.
int32_t LastDecimalPlace(double V, int32_t Lowest) {
  if (V == 0.0 || !std::isfinite(V))
    return Lowest + 1000;
  const double Tolerance = std::max(1e-3 * std::pow(10.0, Lowest),
                                    4 * std::numeric_limits<double>::epsilon() * std::fabs(V));
  int32_t Q = std::max(DecimalExponent(V), Lowest);
  for (; Q > Lowest; --Q) {
    const double Unit = std::pow(10.0, Q);
    if (std::fabs(V - std::round(V / Unit) * Unit) <= Tolerance)
      break;
  }
  return Q;
}

} // namespace

int32_t LabelDigits(double Top, int32_t Place) {
  if (!(Top > 0.0) || !std::isfinite(Top))
    return BestFloatDigits;
  return std::clamp<int32_t>(DecimalExponent(Top) - Place + 1, BestFloatDigits, MaxBestFloatDigits);
}

LabelForm_t LabelForm(double Top, int32_t Place) {
  if (!(Top > 0.0) || !std::isfinite(Top))
    return {};
  const int32_t exponent = DecimalExponent(Top);
  const int32_t digits = std::max(1, exponent - Place + 1);
  const int32_t fixedWidth = (exponent >= 0 ? exponent + 1 : 1) + (Place < 0 ? 1 - Place : 0);
  const int32_t exponentWidth = digits + (digits > 1 ? 1 : 0) + (std::abs(exponent) >= 100 ? 5 : 4);
  // Labels that "%G" writes in digits, and whole numbers of up to seven
  // digits (as map coordinates are written), stay in digits even where the
  // exponent form is shorter: the axes of one picture read alike.
  const bool printfDigits =
      exponent >= -4 && exponent < BestFloatDigits && digits <= BestFloatDigits;
  const bool wholeDigits = Place >= 0 && exponent <= BestFloatDigits;
  const bool fixed = exponent < MaxBestFloatDigits && digits <= MaxBestFloatDigits &&
                     (fixedWidth <= exponentWidth || printfDigits || wholeDigits);
  return {fixed ? BestFloatForm_Fixed : BestFloatForm_Exponent, exponent};
}

int32_t ExactLabelPlace(double Step, const std::vector<double> &Values) {
  const int32_t lowest = DecimalExponent(Step) - 3;
  int32_t place = LastDecimalPlace(Step, lowest);
  for (double v : Values)
    place = std::min(place, LastDecimalPlace(v, lowest));
  return place;
}

namespace {

// The largest magnitude of Values and the decimal place that tells them
// apart (see DigitsTellingApart); FALSE for fewer than two values.
bool SpanTellingApart(std::vector<double> Values, Boolean_t OnAGrid, double *Top,
                      int32_t *Place) {
  Values.erase(
      std::remove_if(Values.begin(), Values.end(), [](double V) { return !std::isfinite(V); }),
      Values.end());
  std::sort(Values.begin(), Values.end());
  Values.erase(std::unique(Values.begin(), Values.end()), Values.end());
  if (Values.size() < 2)
    return false;
  double step = Values[1] - Values[0];
  for (size_t n = 2; n < Values.size(); ++n)
    step = std::min(step, Values[n] - Values[n - 1]);
  *Top = std::max(std::fabs(Values.front()), std::fabs(Values.back()));
  if (!(step > 0.0) || !std::isfinite(step))
    return false;
  // The step between values written with a few decimals carries their
  // rounding: 1.234561 - 1.23456 is a little short of 1e-6.
  const double rounding = 4 * std::numeric_limits<double>::epsilon() * *Top;
  *Place = OnAGrid ? ExactLabelPlace(step, Values) : DecimalExponent(step + rounding);
  return true;
}

} // namespace

int32_t DigitsTellingApart(std::vector<double> Values, Boolean_t OnAGrid) {
  double top = 0.0;
  int32_t place = 0;
  if (!SpanTellingApart(std::move(Values), OnAGrid, &top, &place))
    return BestFloatDigits;
  return LabelDigits(top, place);
}

LabelForm_t FormTellingApart(std::vector<double> Values, Boolean_t OnAGrid) {
  double top = 0.0;
  int32_t place = 0;
  if (!SpanTellingApart(std::move(Values), OnAGrid, &top, &place))
    return {};
  return LabelForm(top, place);
}
