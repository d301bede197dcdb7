// The text of numbers written to be read back (see NumberText.h).
#include "engine/base/NumberText.h"

#include "platform/os/NumberText.h"

#include <cmath>
#include <cstdlib>

std::string RoundTripNumberText(double Stored, double Shown,
                                const std::function<double(double)> &ReadBack, NumberForm_e Form,
                                int MinDigits) {
  // A reader's arithmetic can round Shown itself away from Stored; a
  // neighbour of Shown may still come back as Stored.
  double candidates[5] = {Shown};
  candidates[1] = std::nextafter(Shown, HUGE_VAL);
  candidates[2] = std::nextafter(Shown, -HUGE_VAL);
  candidates[3] = std::nextafter(candidates[1], HUGE_VAL);
  candidates[4] = std::nextafter(candidates[2], -HUGE_VAL);
  // The platform's search, the one the fields use; files take the upper
  // case and every digit a double can need.
  return os::number_text::ShortestOf(
      candidates, 5, MinDigits, 17, Form == NumberForm_e::Exponent, os::NumberCase::Upper,
      [&](const char *Text) { return ReadBack(std::strtod(Text, nullptr)) == Stored; });
}

std::string RoundTripNumberText(double Value, double Scale, NumberForm_e Form, int MinDigits) {
  if (Scale == 1.0)
    return RoundTripNumberText(
        Value, Value, [](double Read) { return Read; }, Form, MinDigits);
  const auto ReadBack = [Scale](double Read) { return os::FromShownUnit(Read, Scale); };
  std::string Text =
      RoundTripNumberText(Value, os::ToShownUnit(Value, Scale), ReadBack, Form, MinDigits);
  // The product may have rounded away digits that the value's own text,
  // its point moved, keeps.
  int K = 0;
  if (Form == NumberForm_e::General && std::isfinite(Value) &&
      ReadBack(std::strtod(Text.c_str(), nullptr)) != Value &&
      os::number_text::DecimalExponentOf(Scale, &K)) {
    const std::string Own = os::number_text::MovedDigits(Value, K, os::NumberCase::Upper);
    if (!Own.empty() && ReadBack(std::strtod(Own.c_str(), nullptr)) == Value &&
        os::number_text::SignificantDigitsOf(Own) >= MinDigits)
      return Own;
  }
  // No text gives Value back: the reader will hold the nearest value there
  // is, whose own text is written, the one it writes again once read (a
  // layout opened and saved is the same file).
  const double Held = ReadBack(std::strtod(Text.c_str(), nullptr));
  if (Held == Value || !std::isfinite(Held))
    return Text;
  std::string Again =
      RoundTripNumberText(Held, os::ToShownUnit(Held, Scale), ReadBack, Form, MinDigits);
  return ReadBack(std::strtod(Again.c_str(), nullptr)) == Held ? Again : Text;
}
