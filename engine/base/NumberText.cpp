// The text of numbers written to be read back (see NumberText.h).
#include "engine/base/NumberText.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr int MaxDigits = 17; // enough for every double

std::string Format(double Value, int Digits, NumberForm_e Form) {
  char text[64];
  if (Form == NumberForm_e::Exponent)
    std::snprintf(text, sizeof text, "%.*E", Digits - 1, Value);
  else
    std::snprintf(text, sizeof text, "%.*G", Digits, Value);
  return text;
}

// The digits below which the General form turns a whole number into an
// exponent.
int FirstDigits(double Shown, NumberForm_e Form) {
  if (Form != NumberForm_e::General || !(std::fabs(Shown) >= 1.0))
    return 1;
  const int whole = int(std::floor(std::log10(std::fabs(Shown)))) + 1;
  return whole <= MaxDigits ? whole : 1;
}

} // namespace

std::string RoundTripNumberText(double Stored, double Shown,
                                const std::function<double(double)> &ReadBack, NumberForm_e Form,
                                int MinDigits) {
  if (!std::isfinite(Shown))
    return Format(Shown, MaxDigits, Form);
  // A reader's arithmetic can round Shown itself away from Stored; a
  // neighbour of Shown may still come back as Stored.
  double candidates[5] = {Shown};
  candidates[1] = std::nextafter(Shown, HUGE_VAL);
  candidates[2] = std::nextafter(Shown, -HUGE_VAL);
  candidates[3] = std::nextafter(candidates[1], HUGE_VAL);
  candidates[4] = std::nextafter(candidates[2], -HUGE_VAL);
  const int first = std::clamp(std::max(MinDigits, FirstDigits(Shown, Form)), 1, MaxDigits);
  for (int digits = first; digits <= MaxDigits; ++digits)
    for (double candidate : candidates) {
      std::string text = Format(candidate, digits, Form);
      if (ReadBack(std::strtod(text.c_str(), nullptr)) == Stored)
        return text;
    }
  return Format(Shown, MaxDigits, Form);
}

std::string RoundTripNumberText(double Value, double Scale, NumberForm_e Form, int MinDigits) {
  if (Scale == 1.0)
    return RoundTripNumberText(
        Value, Value, [](double Read) { return Read; }, Form, MinDigits);
  return RoundTripNumberText(
      Value, Value * Scale, [Scale](double Read) { return Read / Scale; }, Form, MinDigits);
}
