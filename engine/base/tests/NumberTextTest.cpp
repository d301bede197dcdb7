// The text of numbers written to be read back: the shortest that gives the
// value again, through the reader's own division by the shown unit; over a
// spread of values from every decade and far from zero, and with the
// percent and degree scales of the style files.
#include "engine/base/NumberText.h"
#include "platform/os/NumberText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <random>

namespace {

constexpr double Percent = 100.0, Degrees = 57.29577951308232;

TEST(NumberTextTest, TheShortestTextThatReadsBack) {
  const struct {
    double Value, Scale;
    NumberForm_e Form;
    const char *Text;
  } cases[] = {
      {10, 1, NumberForm_e::General, "10"},
      {0.25, 1, NumberForm_e::General, "0.25"},
      {1e-5, 1, NumberForm_e::General, "1E-05"},
      {-0.0, 1, NumberForm_e::General, "-0"},
      {1e300, 1, NumberForm_e::General, "1E+300"},
      {4500000.123, 1, NumberForm_e::General, "4500000.123"},
      {4500000 + 1e-9 * 4500000, 1, NumberForm_e::General, "4500000.0045"},
      {0.1 + 0.2, 1, NumberForm_e::General, "0.30000000000000004"},
      {100000000000000000000.0, 1, NumberForm_e::General, "1E+20"},
      {0.15, Percent, NumberForm_e::General, "15"},
      {0.001, Percent, NumberForm_e::General, "0.1"},
      {M_PI / 4, Degrees, NumberForm_e::General, "45"},
      {4500000.5, 1, NumberForm_e::Exponent, "4.5000005E+06"},
      {2, 1, NumberForm_e::Exponent, "2E+00"},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(RoundTripNumberText(c.Value, c.Scale, c.Form), c.Text) << c.Value;
    EXPECT_EQ(os::FromShownUnit(
                  std::strtod(RoundTripNumberText(c.Value, c.Scale, c.Form).c_str(), nullptr),
                  c.Scale),
              c.Value);
  }
}

// Whether some double near Value in the shown unit reads back as Value.
bool SomeTextReadsBack(double Value, double Scale) {
  double d = os::ToShownUnit(Value, Scale);
  for (int k = 0; k < 3; ++k)
    d = std::nextafter(d, -HUGE_VAL);
  for (int k = 0; k < 7; ++k, d = std::nextafter(d, HUGE_VAL))
    if (os::FromShownUnit(d, Scale) == Value)
      return true;
  return false;
}

TEST(NumberTextTest, EveryValueReadsBackBitForBit) {
  std::mt19937_64 random(20261217);
  std::uniform_real_distribution<double> fraction(-1.0, 1.0);
  std::uniform_int_distribution<int> decade(-30, 30);
  const double offsets[] = {0, 500000, 4500000, -1e6};
  for (double scale : {1.0, Percent, Degrees}) {
    for (int n = 0; n < 5000; ++n) {
      const double value = offsets[n % 4] + fraction(random) * std::pow(10.0, decade(random));
      const std::string text = RoundTripNumberText(value, scale);
      const double back = os::FromShownUnit(std::strtod(text.c_str(), nullptr), scale);
      if (!SomeTextReadsBack(value, scale)) {
        // No number of the shown unit gives it back (a fraction that came
        // from arithmetic, not from a percent): the nearest there is.
        EXPECT_LE(std::fabs(back - value), 2 * std::fabs(std::nextafter(value, 0) - value));
        EXPECT_EQ(RoundTripNumberText(back, scale), text)
            << "the value read back writes another text";
        continue;
      }
      uint64_t a, b;
      std::memcpy(&a, &value, sizeof a);
      std::memcpy(&b, &back, sizeof b);
      EXPECT_EQ(a, b) << text << " for " << value << " times " << scale;
      EXPECT_LE(text.size(), 24u) << "at most 17 digits, a sign, a point and an exponent";
    }
  }
}

TEST(NumberTextTest, AReaderOfSinglePrecisionTakesTheTextItStores) {
  // A geometry's point held in single precision and written in percent is
  // read into a float and divided there: the text is the one that gives
  // the float back that way.
  const auto readBack = [](double Read) { return double(float(double(float(Read)) / 100.0)); };
  for (float stored : {0.1f, 0.123456f, 0.3333333f, 0.015625f}) {
    const std::string text = RoundTripNumberText(stored, stored * 100.0, readBack);
    EXPECT_EQ(float(readBack(std::strtod(text.c_str(), nullptr))), stored) << text;
  }
}

} // namespace
