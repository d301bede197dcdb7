// The one rule for the digits of a number shown in a field or a table cell:
// the fewest significant digits that read back as the very value shown. A
// float takes at most 9, a double at most 17; the digits of the whole part
// are always written, so that 4500546.75 is never cut to "4.50055e+06" and
// 10 is "10", not "1e+01". Readers are strtod (a float field keeps the
// float nearest to what strtod gives) and strtof: the text satisfies both.
// Header-only, so that every half links the same few lines.
#pragma once

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace os {

// The style of the exponent and of "inf"/"nan": "e" (the C library's %g) or
// "E" (%G).
enum class NumberCase { Lower, Upper };

namespace number_text {

// The digits of the whole part, when all of them can be written (at most
// Max); else 1, as a number that needs an exponent anyway starts there.
inline int WholeDigits(double Value, int Max) {
  if (!std::isfinite(Value) || std::fabs(Value) < 1.0)
    return 1;
  const int Digits = static_cast<int>(std::floor(std::log10(std::fabs(Value)))) + 1;
  return Digits < 1 || Digits > Max ? 1 : Digits;
}

// The first text, from the whole part's digits on, that Same accepts; the
// longest one (which always reads back) when none does.
template <class Accept>
std::string Shortest(double Value, int MaxDigits, NumberCase Case, Accept Same) {
  char Text[64] = "";
  for (int Digits = WholeDigits(Value, MaxDigits); Digits <= MaxDigits; ++Digits) {
    std::snprintf(Text, sizeof Text, Case == NumberCase::Upper ? "%.*G" : "%.*g", Digits, Value);
    if (!std::isfinite(Value) || Same(Text))
      break;
  }
  return Text;
}

} // namespace number_text

inline std::string RoundTripText(double Value, NumberCase Case = NumberCase::Lower) {
  return number_text::Shortest(
      Value, 17, Case, [Value](const char *Text) { return std::strtod(Text, nullptr) == Value; });
}

inline std::string RoundTripText(float Value, NumberCase Case = NumberCase::Lower) {
  return number_text::Shortest(Value, 9, Case, [Value](const char *Text) {
    return static_cast<float>(std::strtod(Text, nullptr)) == Value &&
           std::strtof(Text, nullptr) == Value;
  });
}

// A value shown in another unit: the fewest digits of Value × Scale that,
// read and divided by Scale, give Value back (30 for a stored 0.3 shown in
// percent, not 30.000000000000004); the product's own round-trip text
// when none does (the division cannot give every value back).
inline std::string ScaledRoundTripText(double Value, double Scale,
                                       NumberCase Case = NumberCase::Lower) {
  const double Shown = Value * Scale;
  if (Scale == 1.0 || !std::isfinite(Shown) || Shown == 0.0)
    return RoundTripText(Shown, Case);
  std::string Text = number_text::Shortest(Shown, 17, Case, [Value, Scale](const char *Text) {
    return std::strtod(Text, nullptr) / Scale == Value;
  });
  return std::strtod(Text.c_str(), nullptr) / Scale == Value ? Text : RoundTripText(Shown, Case);
}

// The same for a single-precision value, read back into a float.
inline std::string ScaledRoundTripText(float Value, double Scale,
                                       NumberCase Case = NumberCase::Lower) {
  const double Shown = Value * Scale;
  const auto Back = [Value, Scale](const char *Text) {
    return static_cast<float>(std::strtod(Text, nullptr) / Scale) == Value;
  };
  if (Scale == 1.0 || !std::isfinite(Shown) || Shown == 0.0)
    return RoundTripText(Value, Case);
  std::string Text = number_text::Shortest(Shown, 9, Case, Back);
  return Back(Text.c_str()) ? Text : RoundTripText(static_cast<float>(Shown), Case);
}

} // namespace os
