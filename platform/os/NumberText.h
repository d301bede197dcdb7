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
#include <charconv>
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

namespace number_text {

// K where Scale is exactly the double nearest to 10^K for a K of -22..22,
// else a value outside that range.
inline int PowerOfTenOf(double Scale) {
  static const auto Powers = [] {
    struct Table {
      double Value[45];
    } T{};
    for (int I = -22; I <= 22; ++I)
      T.Value[I + 22] = std::strtod(("1e" + std::to_string(I)).c_str(), nullptr);
    return T;
  }();
  for (int I = 0; I < 45; ++I)
    if (Powers.Value[I] == Scale)
      return I - 22;
  return 100;
}

} // namespace number_text

// The stored value that a value read in a shown unit stands for, where the
// unit shows the stored value times Scale: the one rule of every reader of
// a scaled value (fields, macros, add-ons, files) and of the writers'
// searches. A unit a power of ten away moves the decimal point of the
// number's own fewest digits, so that 3.6 percent is the fraction 0.036
// exactly (dividing the double nearest 3.6 by 100 gives the one above it);
// any other unit divides.
inline double FromShownUnit(double Shown, double Scale) {
  const int K = number_text::PowerOfTenOf(Scale);
  if (K < -22 || K > 22 || !std::isfinite(Shown) || Shown == 0.0)
    return Shown / Scale;
  char Digits[48];
  const auto Done = std::to_chars(Digits, Digits + sizeof Digits - 8, Shown,
                                  std::chars_format::scientific);
  if (Done.ec != std::errc())
    return Shown / Scale;
  *Done.ptr = '\0';
  char *E = std::strchr(Digits, 'e');
  if (!E)
    return Shown / Scale;
  const long Exponent = std::strtol(E + 1, nullptr, 10) - K;
  std::snprintf(E, static_cast<size_t>(Digits + sizeof Digits - E), "e%ld", Exponent);
  return std::strtod(Digits, nullptr);
}

// The value a stored value is shown as where the unit shows it times Scale.
inline double ToShownUnit(double Value, double Scale) {
  return Value * Scale;
}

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

// The significant digits of a number's text (its mantissa's, less the
// zeros before the first and after the last other digit).
inline int SignificantDigitsOf(const std::string &Text) {
  int First = -1, Last = -1, Count = 0;
  for (char C : Text) {
    if (C == 'e' || C == 'E')
      break;
    if (C < '0' || C > '9')
      continue;
    if (C != '0') {
      if (First < 0)
        First = Count;
      Last = Count;
    }
    ++Count;
  }
  return First < 0 ? 0 : Last - First + 1;
}

} // namespace number_text

namespace number_text {

// TRUE when Scale is exactly the double nearest to 10^K for a K of -22..22
// (which it sets).
inline bool DecimalExponentOf(double Scale, int *K) {
  for (int I = -22; I <= 22; ++I)
    if (Scale == std::strtod(("1e" + std::to_string(I)).c_str(), nullptr)) {
      *K = I;
      return true;
    }
  return false;
}

// Value's own fewest digits with the point moved K places to the right, in
// the general form: the fraction 0.036 is 3.6 percent.
inline std::string MovedDigits(double Value, int K, NumberCase Case) {
  const std::string Digits = ShortestOf(
      &Value, 1, 1, 17, true, NumberCase::Lower,
      [Value](const char *Text) { return std::strtod(Text, nullptr) == Value; });
  const size_t E = Digits.find('e');
  if (E == std::string::npos)
    return "";
  const long Exponent = std::strtol(Digits.c_str() + E + 1, nullptr, 10) + K;
  const double Moved =
      std::strtod((Digits.substr(0, E) + "e" + std::to_string(Exponent)).c_str(), nullptr);
  return Shortest(Moved, 17, Case,
                  [Moved](const char *Text) { return std::strtod(Text, nullptr) == Moved; });
}

} // namespace number_text

// TRUE when Text, shown for Value in a unit Scale times the stored one,
// gives Value back: taken back to the stored unit (FromShownUnit, how a
// typed value is kept) or divided by the scale (how values were kept
// before, in files that still hold them). A field left showing the text
// keeps the value itself (FromShownUnit with the stored value).
inline bool ReadsBackAs(const char *Text, double Scale, double Value) {
  const double Read = std::strtod(Text, nullptr);
  return FromShownUnit(Read, Scale) == Value || Read / Scale == Value;
}
inline bool ReadsBackAs(const char *Text, double Scale, float Value) {
  const double Read = std::strtod(Text, nullptr);
  return static_cast<float>(FromShownUnit(Read, Scale)) == Value ||
         static_cast<float>(Read / Scale) == Value;
}

// A value shown in another unit: the fewest digits of Value × Scale that,
// read and taken back to the stored unit (FromShownUnit), give Value back
// (30 for a stored 0.3 shown in percent, not 30.000000000000004; 3.6 for
// 0.036). A unit that is a power of ten of the stored one shows the value's
// own digits where they are fewer and read back as the value or a
// neighbour of it (a field left showing them keeps the value: FromShownUnit
// with the stored value). Where no text gives Value back, the product's
// own round-trip text.
inline std::string ScaledRoundTripText(double Value, double Scale,
                                       NumberCase Case = NumberCase::Lower) {
  const double Shown = ToShownUnit(Value, Scale);
  if (Scale == 1.0 || !std::isfinite(Shown) || Shown == 0.0)
    return RoundTripText(Shown, Case);
  const auto Back = [Value, Scale](const char *Text) { return ReadsBackAs(Text, Scale, Value); };
  std::string Text = number_text::Shortest(Shown, 17, Case, Back);
  const bool Exact = Back(Text.c_str());
  if (!Exact)
    Text = RoundTripText(Shown, Case);
  int K = 0;
  if (number_text::DecimalExponentOf(Scale, &K)) {
    // The product may have rounded away digits the value's own text keeps.
    const std::string Own = number_text::MovedDigits(Value, K, Case);
    if (!Own.empty() && Back(Own.c_str()) &&
        (!Exact ||
         number_text::SignificantDigitsOf(Own) < number_text::SignificantDigitsOf(Text)))
      return Own;
    const double Read = Own.empty() ? Value : FromShownUnit(std::strtod(Own.c_str(), nullptr), Scale);
    if (!Own.empty() && !Exact &&
        number_text::SignificantDigitsOf(Own) < number_text::SignificantDigitsOf(Text) &&
        (Read == std::nextafter(Value, HUGE_VAL) || Read == std::nextafter(Value, -HUGE_VAL)))
      return Own;
  }
  return Text;
}

// The same for a single-precision value, read back into a float.
inline std::string ScaledRoundTripText(float Value, double Scale,
                                       NumberCase Case = NumberCase::Lower) {
  const double Shown = ToShownUnit(Value, Scale);
  const auto Back = [Value, Scale](const char *Text) { return ReadsBackAs(Text, Scale, Value); };
  if (Scale == 1.0 || !std::isfinite(Shown) || Shown == 0.0)
    return RoundTripText(Value, Case);
  std::string Text = number_text::Shortest(Shown, 9, Case, Back);
  return Back(Text.c_str()) ? Text : RoundTripText(static_cast<float>(Shown), Case);
}

// What a field holding Stored, shown in a unit of Scale, stores when it
// reads Shown: Stored itself while Shown is the number the field shows for
// it (a fraction that no percent gives back keeps its value while its
// field is left as it shows it), else Shown taken back to the stored unit.
inline double FromShownUnit(double Shown, double Scale, double Stored) {
  if (Scale != 1.0 && std::strtod(ScaledRoundTripText(Stored, Scale).c_str(), nullptr) == Shown)
    return Stored;
  return FromShownUnit(Shown, Scale);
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
  const std::string Text = number_text::Printed(Format, ToShownUnit(Value, Scale));
  if (ReadsBackAs(Text.c_str(), Scale, Value))
    return Text;
  return ScaledRoundTripText(Value, Scale, number_text::CaseOf(Format));
}

namespace number_text {

// TRUE for a format whose conversion is the general one (%g, %G), which
// writes as many digits as its precision asks for.
inline bool IsGeneralFormat(const char *Format) {
  const char *Conversion = std::strpbrk(Format, "gGeEfF");
  return Conversion && (*Conversion == 'g' || *Conversion == 'G');
}

} // namespace number_text

// The same for a single-precision value, read back as a float. A general
// form that asks for more digits than a float holds ("%.12lG") shows the
// float's own fewest digits (123.45679, not 123.456787109), as the float
// does not know the digits past them.
inline std::string FormatOrRoundTripText(const char *Format, float Value, double Scale = 1.0) {
  const std::string Text = number_text::Printed(Format, ToShownUnit(Value, Scale));
  const std::string Shortest = ScaledRoundTripText(Value, Scale, number_text::CaseOf(Format));
  if (ReadsBackAs(Text.c_str(), Scale, Value) &&
      (!number_text::IsGeneralFormat(Format) ||
       number_text::SignificantDigitsOf(Text) <= number_text::SignificantDigitsOf(Shortest)))
    return Text;
  return Shortest;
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
