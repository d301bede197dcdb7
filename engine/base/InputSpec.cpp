// The range message of text fields and style values, and the acceptance of
// a real value that its limits are shown by.
#include "engine/base/InputSpec.h"

#include "platform/os/NumberText.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

double LimitTypedNumber(double Value) {
  if (Value != 0.0 && std::fabs(Value) < TypedNumberTiny)
    return 0.0;
  if (Value > TypedNumberHuge)
    return TypedNumberHuge;
  if (Value < -TypedNumberHuge)
    return -TypedNumberHuge;
  return Value;
}

double KeptStoredValue(double Stored) {
  return std::fabs(Stored) < TypedNumberTiny ? 0.0 : Stored;
}

double ShownToStored(const InputSpec &Spec, double Shown) {
  return KeptStoredValue(os::FromShownUnit(Shown, Spec.Scale));
}

double FieldShownToStored(const InputSpec &Spec, double Shown, double Stored) {
  return KeptStoredValue(os::FromShownUnit(Shown, Spec.Scale, Stored));
}

Boolean_t IsStoredWithinSpec(double Stored, const InputSpec &Spec) {
  return std::isfinite(Stored) && Stored >= Spec.Min && Stored <= Spec.Max;
}

Boolean_t IsShownWithinSpec(double Shown, const InputSpec &Spec) {
  return IsStoredWithinSpec(ShownToStored(Spec, Shown), Spec);
}

namespace {

// A real kind's limit text, typed, is taken: read as the readers read it.
bool IsTakenText(const InputSpec &Spec, const char *Text) {
  return IsShownWithinSpec(LimitTypedNumber(std::strtod(Text, nullptr)), Spec);
}

// Shown with Digits significant digits, rounded to the nearest and then,
// where that lies beyond the limit, one unit of the last digit inwards
// (Up: towards +infinity); in the "%G" style.
std::string InwardText(const InputSpec &Spec, double Shown, int Digits, bool Up) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*G", Digits, Shown);
  if (IsTakenText(Spec, text))
    return text;
  // The nearest text's digits as a whole number N and its exponent, so
  // that the value is N x 10^Exponent; one unit of N inwards.
  char mantissa[64];
  std::snprintf(mantissa, sizeof mantissa, "%.*E", Digits - 1, Shown);
  const bool negative = mantissa[0] == '-';
  long long n = 0;
  const char *p = mantissa + (negative ? 1 : 0);
  for (; *p && *p != 'E'; ++p)
    if (*p >= '0' && *p <= '9')
      n = n * 10 + (*p - '0');
  const long exponent = std::strtol(p + 1, nullptr, 10) - (Digits - 1);
  // Up is away from zero for a positive value, towards it for a negative.
  n += (Up != negative) ? 1 : -1;
  char moved[64];
  std::snprintf(moved, sizeof moved, "%s%lldE%ld", negative ? "-" : "", n, exponent);
  std::snprintf(text, sizeof text, "%.*G", Digits, std::strtod(moved, nullptr));
  return text;
}

// A real kind's limit as a field shows it (Lower: the least).
std::string LimitText(const InputSpec &Spec, double Stored, bool Lower) {
  const double shown = Stored * Spec.Scale;
  char text[64];
  std::snprintf(text, sizeof text, "%G", shown);
  if (!std::isfinite(shown) || IsTakenText(Spec, text))
    return text;
  for (int digits = 7; digits <= 17; ++digits) {
    const std::string inward = InwardText(Spec, shown, digits, Lower);
    if (IsTakenText(Spec, inward.c_str()))
      return inward;
  }
  // No text of it is taken (a range without values): the plain text.
  return text;
}

} // namespace

std::string FormatRangeError(const InputSpec &Spec) {
  std::string range;
  if (IsIntegerInputKind(Spec.Kind)) {
    char text[100];
    std::snprintf(text, sizeof text, "%ld to %ld",
                  static_cast<long>(std::trunc(Spec.Min)) + Spec.Offset,
                  static_cast<long>(std::trunc(Spec.Max)) + Spec.Offset);
    range = text;
  } else {
    range = LimitText(Spec, Spec.Min, true) + " to " + LimitText(Spec, Spec.Max, false);
  }
  return std::string("Value Out of Range.  Value must be within the range:  ") + range;
}
