// The text of numbers written to be read back (see NumberText.h).
#include "engine/base/NumberText.h"

#include "engine/base/InputSpec.h"
#include "platform/os/NumberText.h"

#include <cmath>
#include <cstdlib>

namespace {

// A number's text as the engine's readers take it: a non-zero magnitude
// below 1e-150 as 0 (LimitTypedNumber). (A value beyond 1e150 is written
// as it is: the readers' bound is theirs to tell.)
double ReadAsTheReaders(const char *Text) {
  const double read = std::strtod(Text, nullptr);
  return std::fabs(read) < TypedNumberTiny ? 0.0 * read : read;
}

} // namespace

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
      [&](const char *Text) { return ReadBack(ReadAsTheReaders(Text)) == Stored; });
}

std::string RoundTripNumberText(double Value, double Scale, NumberForm_e Form, int MinDigits) {
  const auto ReadBack = [Scale](double Read) {
    return Scale == 1.0 ? Read : os::FromShownUnit(Read, Scale);
  };
  std::string Text =
      RoundTripNumberText(Value, os::ToShownUnit(Value, Scale), ReadBack, Form, MinDigits);
  // The product may have rounded away digits that the value's own text,
  // its point moved, keeps.
  int K = 0;
  if (Scale != 1.0 && Form == NumberForm_e::General && std::isfinite(Value) &&
      ReadBack(ReadAsTheReaders(Text.c_str())) != Value &&
      os::number_text::DecimalExponentOf(Scale, &K)) {
    const std::string Own = os::number_text::MovedDigits(Value, K, os::NumberCase::Upper);
    if (!Own.empty() && ReadBack(ReadAsTheReaders(Own.c_str())) == Value &&
        os::number_text::SignificantDigitsOf(Own) >= MinDigits)
      return Own;
  }
  // No text gives Value back (a value between two that any percent gives,
  // or a magnitude below 1e-150, which every reader takes as 0): the reader
  // will hold the nearest value there is, whose own text is written, the
  // one it writes again once read (a layout opened and saved is the same
  // file).
  const double Held = ReadBack(ReadAsTheReaders(Text.c_str()));
  if (Held == Value || !std::isfinite(Held))
    return Text;
  std::string Again =
      RoundTripNumberText(Held, os::ToShownUnit(Held, Scale), ReadBack, Form, MinDigits);
  return ReadBack(ReadAsTheReaders(Again.c_str())) == Held ? Again : Text;
}
