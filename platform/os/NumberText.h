// The one rule for the digits of a number shown in a field, a table cell, a
// read-out or a message: the fewest significant digits that read back as
// the very value shown (or a caller's fixed form where that reads back). A
// float takes at most 9, a double at most 17; the digits of the whole part
// are always written, so that 4500546.75 is never cut to "4.50055e+06" and
// 10 is "10", not "1e+01". Readers are strtod (a float field keeps the
// float nearest to what strtod gives) and strtof: the text satisfies both.
// Header-only, so that every half links the same few lines. The engine's
// numbers written into files (RoundTripNumberText) use the same search.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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

// Value's text with Digits significant digits, in the general form (%g)
// or the exponent form (%e), in Case.
inline std::string DigitsText(double Value, int Digits, bool Exponent, NumberCase Case) {
  char Text[64] = "";
  if (Exponent)
    std::snprintf(Text, sizeof Text, Case == NumberCase::Upper ? "%.*E" : "%.*e", Digits - 1,
                  Value);
  else
    std::snprintf(Text, sizeof Text, Case == NumberCase::Upper ? "%.*G" : "%.*g", Digits, Value);
  return Text;
}

// The one search for the shortest text: from MinDigits (in the general form
// at least the whole part's digits) up to MaxDigits, the first text of one
// of Candidates (the first is the value shown; more are its neighbours, for
// a reader whose arithmetic rounds) that Same accepts; the first
// candidate's text with MaxDigits when none does, and a value that is not
// finite as the C library writes it.
template <class Accept>
std::string ShortestOf(const double *Candidates, size_t Count, int MinDigits, int MaxDigits,
                       bool Exponent, NumberCase Case, Accept Same) {
  const double Value = Candidates[0];
  if (!std::isfinite(Value))
    return DigitsText(Value, MaxDigits, Exponent, Case);
  const int Whole = Exponent ? 1 : WholeDigits(Value, MaxDigits);
  const int First = std::clamp(std::max(MinDigits, Whole), 1, MaxDigits);
  for (int Digits = First; Digits <= MaxDigits; ++Digits)
    for (size_t I = 0; I < Count; ++I) {
      std::string Text = DigitsText(Candidates[I], Digits, Exponent, Case);
      if (Same(Text.c_str()))
        return Text;
    }
  return DigitsText(Value, MaxDigits, Exponent, Case);
}

// The general form's search for Value alone.
template <class Accept>
std::string Shortest(double Value, int MaxDigits, NumberCase Case, Accept Same) {
  return ShortestOf(&Value, 1, 1, MaxDigits, false, Case, Same);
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

namespace number_text {

// The power of ten Scale is exactly (3 for 1000, -3 for 0.001), or a value
// outside -22..22 when it is none.
inline int DecimalExponentOf(double Scale) {
  const double Whole = Scale >= 1.0 ? Scale : 1.0 / Scale;
  if (!(Whole <= 1e22) || Whole != std::floor(Whole))
    return 99;
  for (int Exponent = -22; Exponent <= 22; ++Exponent) {
    char Text[8];
    std::snprintf(Text, sizeof Text, "1e%d", Exponent);
    if (std::strtod(Text, nullptr) == Scale)
      return Exponent;
  }
  return 99;
}

} // namespace number_text

// The stored value of a number read as Text in a unit Scale times the
// stored one. A power of ten moves the text's decimal point, which is
// exact ("0.03" ug/L is the double nearest 0.00003 mg/L, as typed in mg/L);
// any other scale divides the value read.
inline double UnscaledValue(const char *Text, double Scale) {
  char *End = nullptr;
  const double Read = std::strtod(Text, &End);
  const int Shift = number_text::DecimalExponentOf(Scale);
  if (Shift == 0)
    return Read;
  if (Shift == 99 || !std::isfinite(Read) || End == Text)
    return Read / Scale;
  std::string Number(Text, static_cast<size_t>(End - Text));
  const size_t Mark = Number.find_first_of("eE");
  long Exponent = Mark == std::string::npos ? 0 : std::strtol(Number.c_str() + Mark + 1, nullptr, 10);
  Number.resize(std::min(Mark, Number.size()));
  Number += "e" + std::to_string(Exponent - Shift);
  return std::strtod(Number.c_str(), nullptr);
}

// The same for a value already read: by a power of ten its shortest text
// moved, by any other scale the value divided.
inline double UnscaledValue(double Shown, double Scale) {
  const int Shift = number_text::DecimalExponentOf(Scale);
  return Shift == 0 || Shift == 99 ? Shown / Scale
                                   : UnscaledValue(RoundTripText(Shown).c_str(), Scale);
}
inline double UnscaledValue(float Shown, double Scale) {
  const int Shift = number_text::DecimalExponentOf(Scale);
  return Shift == 0 || Shift == 99 ? Shown / Scale
                                   : UnscaledValue(RoundTripText(Shown).c_str(), Scale);
}

// TRUE when Text, shown for Value in a unit Scale times the stored one,
// gives Value back: moved by its unit (UnscaledValue, how a typed value is
// kept) or divided by it (how older values were kept).
inline bool ReadsBackAs(const char *Text, double Scale, double Value) {
  return std::strtod(Text, nullptr) / Scale == Value || UnscaledValue(Text, Scale) == Value;
}
inline bool ReadsBackAs(const char *Text, double Scale, float Value) {
  return static_cast<float>(std::strtod(Text, nullptr) / Scale) == Value ||
         static_cast<float>(UnscaledValue(Text, Scale)) == Value;
}

// A value shown in another unit: the fewest digits of Value × Scale that
// read back as Value (ReadsBackAs: 30 for a stored 0.3 shown in percent,
// not 30.000000000000004; 0.03 for 0.00003 mg/L shown in ug/L, not
// 0.030000000000000002); the product's own round-trip text when none does.
inline std::string ScaledRoundTripText(double Value, double Scale,
                                       NumberCase Case = NumberCase::Lower) {
  const double Shown = Value * Scale;
  if (Scale == 1.0 || !std::isfinite(Shown) || Shown == 0.0)
    return RoundTripText(Shown, Case);
  std::string Text = number_text::Shortest(Shown, 17, Case, [Value, Scale](const char *Text) {
    return ReadsBackAs(Text, Scale, Value);
  });
  return ReadsBackAs(Text.c_str(), Scale, Value) ? Text : RoundTripText(Shown, Case);
}

// The same for a single-precision value, read back into a float.
inline std::string ScaledRoundTripText(float Value, double Scale,
                                       NumberCase Case = NumberCase::Lower) {
  const double Shown = Value * Scale;
  const auto Back = [Value, Scale](const char *Text) { return ReadsBackAs(Text, Scale, Value); };
  if (Scale == 1.0 || !std::isfinite(Shown) || Shown == 0.0)
    return RoundTripText(Value, Case);
  std::string Text = number_text::Shortest(Shown, 9, Case, Back);
  return Back(Text.c_str()) ? Text : RoundTripText(static_cast<float>(Shown), Case);
}

namespace number_text {

// The case of Format's exponent: upper for %G and %E.
inline NumberCase CaseOf(const char *Format) {
  return std::strpbrk(Format, "GE") ? NumberCase::Upper : NumberCase::Lower;
}

inline std::string Printed(const char *Format, double Value) {
  const int Length = std::snprintf(nullptr, 0, Format, Value);
  std::string Text(static_cast<size_t>(Length > 0 ? Length : 0) + 1, '\0');
  std::snprintf(Text.data(), Text.size(), Format, Value);
  Text.resize(Text.size() - 1);
  return Text;
}

} // namespace number_text

// Format's text of Value × Scale (Format one conversion of a double, as
// "%g", "%.6lG" or "%f") when it reads back, divided by Scale, as Value;
// else the fewest digits that do, in Format's case. A fixed form keeps its
// look wherever it holds and gives way only where it would misread.
inline std::string FormatOrRoundTripText(const char *Format, double Value, double Scale = 1.0) {
  const std::string Text = number_text::Printed(Format, Value * Scale);
  if (ReadsBackAs(Text.c_str(), Scale, Value))
    return Text;
  return ScaledRoundTripText(Value, Scale, number_text::CaseOf(Format));
}

// The same for a single-precision value, read back as a float.
inline std::string FormatOrRoundTripText(const char *Format, float Value, double Scale = 1.0) {
  const std::string Text = number_text::Printed(Format, Value * Scale);
  if (ReadsBackAs(Text.c_str(), Scale, Value))
    return Text;
  return ScaledRoundTripText(Value, Scale, number_text::CaseOf(Format));
}

// A value known only to within Resolution (a pointer's position, where a
// pixel is the resolution): Format, which takes a precision and the value
// ("%.*f", "%+.*G"), written with Precision and then more until the text
// lies within half a resolution of the value, so that values a resolution
// apart never read alike; or until it reads back as the value itself. A
// resolution of 0 or less marks an exact value: its round-trip text.
inline std::string ResolvedText(double Value, double Resolution, const char *Format, int Precision,
                                NumberCase Case = NumberCase::Upper) {
  if (!(Resolution > 0.0) || !std::isfinite(Value))
    return RoundTripText(Value, Case);
  std::string Text;
  for (int P = Precision; P < Precision + 40; ++P) {
    const int Length = std::snprintf(nullptr, 0, Format, P, Value);
    Text.assign(static_cast<size_t>(Length) + 1, '\0');
    std::snprintf(Text.data(), Text.size(), Format, P, Value);
    Text.resize(static_cast<size_t>(Length));
    const double Back = std::strtod(Text.c_str(), nullptr);
    if (Back == Value || std::fabs(Back - Value) < 0.5 * Resolution)
      break;
  }
  return Text;
}

} // namespace os
