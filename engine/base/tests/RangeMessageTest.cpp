// The limits a range message names are taken when typed as it names them,
// and lie within half a unit of the sixth significant digit of the true
// ones: limits of either sign computed from a width far from the origin, a
// float's least magnitude, limits kept in radians and fractions shown in
// degrees and percent; a range without values names its limits plainly.
#include "engine/base/InputSpec.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace rangemessage {

constexpr double Percent = 100.0, Degrees = 57.29577951308232;

InputSpec Real(double Min, double Max, double Scale = 1.0) {
  return InputSpec{InputKind_Double, Min, Max, Scale, nullptr};
}

// The limit texts of a message ("...:  <min> to <max>").
std::vector<std::string> LimitTexts(const std::string &Message) {
  const std::string head = "within the range:  ";
  const std::string range = Message.substr(Message.find(head) + head.size());
  const size_t to = range.find(" to ");
  return {range.substr(0, to), range.substr(to + 4)};
}

TEST(RangeMessageTest, NamedLimitsAreTakenWhenTyped) {
  // A grid spacing's range on an axis 400 wide at 500000, as its ends are
  // read from their texts.
  const double width = std::strtod("500410.985", nullptr) - 500000;
  const double narrow = std::strtod("500000.0004", nullptr) - 500000;
  const struct {
    InputSpec Spec;
    const char *Range; // the text named, where it is known
  } cases[] = {
      {Real(width * 0.0001, width * 10), "0.0410985 to 4109.849"},
      {Real(-width * 10, -width * 0.0001), "-4109.849 to -0.0410985"},
      {Real(narrow * 0.0001, narrow * 10), "4.000001E-08 to 0.004"},
      {Real(-narrow * 10, narrow * 10), nullptr},
      {Real(1.17549435e-38, 0.95), "1.175495E-38 to 0.95"},
      {Real(-3.40282347e38, -1.17549435e-38), "-3.40282E+38 to -1.175495E-38"},
      {Real(0.017453292419943294, 1.5707963268948966, Degrees), "1 to 90"},
      {Real(1.7453292519943296e-05, 3.141592653689793, Degrees), "0.001 to 180"},
      {Real(-6.283185307279586, 6.283185307279586, Degrees), "-360 to 360"},
      {Real(1e-06, 1, Percent), "0.0001 to 100"},
      {Real(0.0001 / Percent, 1, Percent), "0.0001 to 100"},
      {Real(0.1 - 1e-9, 500), "0.1 to 500"},
      {Real(-1e150, 1e150), "-1E+150 to 1E+150"},
      {Real(1e-150, 1e150), "1E-150 to 1E+150"},
  };
  for (const auto &c : cases) {
    const std::string message = FormatRangeError(c.Spec);
    if (c.Range) {
      EXPECT_EQ(message,
                std::string("Value Out of Range.  Value must be within the range:  ") + c.Range);
    }
    const std::vector<std::string> texts = LimitTexts(message);
    const double limits[] = {c.Spec.Min * c.Spec.Scale, c.Spec.Max * c.Spec.Scale};
    for (int i = 0; i < 2; ++i) {
      const double shown = std::strtod(texts[i].c_str(), nullptr);
      EXPECT_TRUE(IsShownWithinSpec(LimitTypedNumber(shown), c.Spec))
          << message << ": " << texts[i] << " is refused";
      EXPECT_LE(std::fabs(shown - limits[i]), std::fabs(limits[i]) * 5e-6)
          << message << ": " << texts[i] << " is far from its limit";
    }
  }
}

// A range no value lies in (its least above its largest) has no text any
// setter takes: its limits are named as they are. So are those of the
// integer kinds, plus their offset.
TEST(RangeMessageTest, RangesWithoutTakenTextsNameTheirLimitsPlainly) {
  const struct {
    InputSpec Spec;
    const char *Range;
  } cases[] = {
      {Real(5, 1), "5 to 1"},
      {Real(0.30000000000000004, 0.3), "0.3 to 0.3"},
      {InputSpec{InputKind_Short, 0, 32699, 1, nullptr, 1}, "1 to 32700"},
      {InputSpec{InputKind_Long, 0.5, 9.9, 1, nullptr, 0}, "0 to 9"},
  };
  for (const auto &c : cases)
    EXPECT_EQ(FormatRangeError(c.Spec),
              std::string("Value Out of Range.  Value must be within the range:  ") + c.Range);
}

} // namespace rangemessage
