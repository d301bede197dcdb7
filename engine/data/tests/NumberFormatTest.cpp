// Tests of the number scanners, FormatNumber in every mode, the index-limit
// text and the colour names.
#include "engine/data/NumberFormat.h"
#include "MessageRecorder.h"
#include "engine/data/ColorIndex.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace {

const std::string Zeros60(60, '0');

// ---- FormatNumber ----

struct FormatCase {
  double Value;
  int32_t Formatting;
  int16_t Precision;
  std::string Expected;
};

TEST(NumberFormatTest, EveryMode) {
  const double Inf = std::numeric_limits<double>::infinity();
  const FormatCase Cases[] = {
      {2.5, NumberFormat_Integer, 0, "2"},
      {2.6, NumberFormat_Integer, 0, "3"},
      {-2.6, NumberFormat_Integer, 0, "-3"},
      {-0.3, NumberFormat_Integer, 0, "0"},
      {0, NumberFormat_Integer, 5, "0"},
      {5e12, NumberFormat_Integer, 0, "2000000000"},
      {-1e150, NumberFormat_Integer, 0, "-2000000000"},
      {Inf, NumberFormat_Integer, 0, "2000000000"},
      {std::nan(""), NumberFormat_Integer, 0, "nan"},

      {3.14159, NumberFormat_FixedFloat, 2, "3.14"},
      {0, NumberFormat_FixedFloat, 2, "0.00"},
      {-2.5, NumberFormat_FixedFloat, 0, "-2"},
      {-1.25, NumberFormat_FixedFloat, 1, "-1.2"},
      {1.5, NumberFormat_FixedFloat, -1, "1.500000"}, // a negative precision is none
      {0.5, NumberFormat_FixedFloat, 60, "0.5" + Zeros60.substr(1)},
      {1e-150, NumberFormat_FixedFloat, 3, "0.000"},

      {0.00123, NumberFormat_Exponential, 1, "1.2E-03"},
      {0, NumberFormat_Exponential, 2, "0.00E+00"},
      {-150000, NumberFormat_Exponential, 2, "-1.50E+05"},
      {1e150, NumberFormat_Exponential, 3, "1.000E+150"},
      {-1e-150, NumberFormat_Exponential, 0, "-1E-150"},
      {0.5, NumberFormat_Exponential, 60, "5." + Zeros60 + "E-01"},
      {Inf, NumberFormat_Exponential, 2, "INF"},

      {1e300, NumberFormat_BestFloat, 0, "1E+300"},
      {0, NumberFormat_BestFloat, 0, "0"},
      {-2.5, NumberFormat_BestFloat, 9, "-2.5"},
      {123456789, NumberFormat_BestFloat, 0, "1.23457E+08"},
      {0.0001, NumberFormat_BestFloat, 0, "0.0001"},
      {-1e-150, NumberFormat_BestFloat, 0, "-1E-150"},

      {150000, NumberFormat_SuperScript, 2, "1.50x10^+^0^5"},
      {-0.00123, NumberFormat_SuperScript, 1, "-1.2x10^-^0^3"},
      {0, NumberFormat_SuperScript, 0, "0x10^+^0^0"},
      {1e150, NumberFormat_SuperScript, 1, "1.0x10^+^1^5^0"},
      {0.5, NumberFormat_SuperScript, 60, "5." + Zeros60 + "x10^-^0^1"},
      {-Inf, NumberFormat_SuperScript, 2, "-INF"},

      {2.6, NumberFormat_LogSuperScript, 0, "3"},
      {1000.2, NumberFormat_LogSuperScript, 4, "1000"},
      {-2.6, NumberFormat_LogSuperScript, 0, "-2"}, // Value + 0.499, truncated
      {0, NumberFormat_LogSuperScript, 0, "0"},
      {1234567.3, NumberFormat_LogSuperScript, 0, "1.23457E+06"},
      {1e150, NumberFormat_LogSuperScript, 0, "1E+150"},

      {5, NumberFormat_CustomLabel, 2, ""},
      {5, 7, 2, ""},
      {5, -1, 2, ""},
  };
  for (const FormatCase &C : Cases) {
    SCOPED_TRACE(testing::Message() << "value " << C.Value << " mode " << C.Formatting
                                    << " precision " << C.Precision);
    NumberFormat_t Format{C.Formatting, 0, C.Precision};
    EXPECT_EQ(FormatNumber(C.Value, Format), C.Expected);
  }
}

// Texts far longer than a label's usual 19 characters come out whole.
TEST(NumberFormatTest, LongTextsAreWhole) {
  const double Values[] = {0, -1.5, 1e150, -1e150, 1e-150, -1e-150};
  for (int16_t Precision : {int16_t(0), int16_t(60), int16_t(32767)}) {
    for (int32_t Mode = NumberFormat_Integer; Mode <= NumberFormat_LogSuperScript; ++Mode) {
      for (double Value : Values) {
        SCOPED_TRACE(testing::Message()
                     << "value " << Value << " mode " << Mode << " precision " << Precision);
        std::string Text = FormatNumber(Value, NumberFormat_t{Mode, 0, Precision});
        EXPECT_EQ(Text.empty(), Mode == NumberFormat_CustomLabel);
        EXPECT_EQ(Text.find(' '), std::string::npos);
      }
    }
  }
  // -2^499 (about -1.6e150) is exact in binary, so its text is known: 151
  // integer digits, the point and the precision's digits.
  const double Big = std::ldexp(-1.0, 499);
  std::string Fixed = FormatNumber(Big, NumberFormat_t{NumberFormat_FixedFloat, 0, 32767});
  EXPECT_EQ(Fixed.size(), 1u + 151u + 1u + 32767u);
  EXPECT_EQ(Fixed.substr(0, 6), "-16366");
  EXPECT_EQ(Fixed.substr(152, 4), ".000");
  std::string Super = FormatNumber(Big, NumberFormat_t{NumberFormat_SuperScript, 0, 32767});
  EXPECT_EQ(Super.size(), 1u + 2u + 32767u + 3u + 8u);
  EXPECT_EQ(Super.substr(0, 6), "-1.636");
  EXPECT_EQ(Super.substr(Super.size() - 11), "x10^+^1^5^0");
}

// ---- Labels that tell neighbours apart ----

// The label form: the digits asked for, a whole number written whole where
// that is no longer than its exponent form.
TEST(NumberFormatLabels, BestFloatWithDigits) {
  const struct {
    double Value;
    int32_t Digits;
    std::string Expected;
  } cases[] = {
      {0.25, 6, "0.25"},
      {4500200, 6, "4500200"},   // not 4.5002E+06
      {4500000, 6, "4500000"},   // as long as 4.5E+06
      {5000000, 6, "5E+06"},     // shorter than 5000000
      {1234567.8, 6, "1234568"}, // rounded to its whole digits, no longer
      {4500000.25, 9, "4500000.25"},
      {-4500000.25, 9, "-4500000.25"},
      {4.5e15, 6, "4.5E+15"},             // more whole digits than the most there are
      {4500000.0001, 20, "4500000.0001"}, // at most fifteen
      {1.5e-7, 6, "1.5E-07"},
  };
  for (const auto &c : cases)
    EXPECT_EQ(FormatBestFloat(c.Value, c.Digits), c.Expected) << c.Value << " with " << c.Digits;
}

// The labels of one axis in one form: in digits wherever "%G" writes
// them so (six digits, values from 1E-04 on), and whole numbers of up to
// seven digits (map coordinates) whole, so that the axes of one picture
// read alike; the exponent form where the digits would run long.
TEST(NumberFormatLabels, LabelFormWritesDigitsWherePrintfDoes) {
  const struct {
    double Top;
    int32_t Place;
    std::vector<double> Values;
    std::string Expected;
  } cases[] = {
      {8e5, 5, {2e5, 5e5, 8e5}, "200000 500000 800000"}, // not 2E+05 5E+05 8E+05
      {1e6, 5, {0, 5e5, 1e6}, "0 500000 1000000"},
      {5e6, 6, {1e6, 3e6, 5e6}, "1000000 3000000 5000000"}, // as 2500000 beside them
      {6.5e6, 5, {2.5e6, 6.5e6}, "2500000 6500000"},
      {4e-4, -4, {1e-4, 4e-4}, "0.0001 0.0004"},
      {0.6, -1, {0.2, 0.6}, "0.2 0.6"},
      {5e7, 7, {1e7, 5e7}, "1E+07 5E+07"},     // eight digits: shorter with an exponent
      {3e-5, -5, {1e-5, 3e-5}, "1E-05 3E-05"}, // as "%G" writes them
      {1e12, 11, {2e11, 1e12}, "2E+11 1E+12"},
      {4500000.001, -4, {4500000.0002}, "4500000.0002"},
  };
  for (const auto &c : cases) {
    const LabelForm_t form = LabelForm(c.Top, c.Place);
    const int32_t digits = LabelDigits(c.Top, c.Place);
    std::string text;
    for (double v : c.Values)
      text += (text.empty() ? "" : " ") + FormatBestFloat(v, digits, &form);
    EXPECT_EQ(text, c.Expected) << c.Top << " to the place " << c.Place;
  }
}

// Values on a grid read as they are, data values just apart; never fewer
// digits than the format's own, never more than a double holds.
TEST(NumberFormatLabels, DigitsTellingNeighboursApart) {
  const struct {
    std::vector<double> Values;
    bool OnAGrid;
    int32_t Expected;
  } cases[] = {
      {{2, 5, 8, 11, 14}, true, 6},                                // near 0: the format's own
      {{}, true, 6},                                               // nothing to tell apart
      {{4500000.05, 4500000.15, 4500000.25}, true, 9},             // 4500000.05
      {{4500000.25, 4500000.05, 4500000.15, 4500000.05}, true, 9}, // any order, repeats
      {{1e6, 1e6 + 2.5}, true, 8},                                 // 1000002.5
      {{4500000.2222, 4500000.4444}, true, 11},                    // a thousandth of the step
      {{4500000.12345, 4500000.23456, 4500000.34567}, false, 8},   // a tenth apart: 4500000.1
      {{0.123456789, 0.523456789}, false, 6},                      // near 0, far apart
      {{1.23456, 1.234561}, false, 7},                             // apart only in the seventh
      {{4.5e6, 4.5e6 + 1e-9}, false, 15},                          // no more than a double holds
      {{-4500000.5, -4500000.0}, false, 8},
  };
  for (const auto &c : cases) {
    std::string values;
    for (double v : c.Values)
      values += " " + std::to_string(v);
    EXPECT_EQ(DigitsTellingApart(c.Values, c.OnAGrid), c.Expected)
        << (c.OnAGrid ? "on a grid:" : "apart:") << values;
  }
}

// ---- Scanners ----

enum class Flag { Cleared, Set, Untouched };

struct ParseCase {
  std::string Text;
  bool Ok;
  double Value;
  Flag Limited;
};

TEST(NumberFormatParse, ParseDoubleValue) {
  const ParseCase Cases[] = {
      {"  1.5e3", true, 1500, Flag::Cleared},
      {"2e200", true, 1e150, Flag::Set},
      {"-2e200", true, -1e150, Flag::Set},
      {"1e151", true, 1e150, Flag::Set},
      {"1e308", true, 1e150, Flag::Set},
      {"1e-200", true, 0, Flag::Set},
      {"-1e-151", true, 0, Flag::Set},
      // Below the smallest double: the value underflows to 0 as a tiny one does.
      {"1e-308", true, 0, Flag::Set},
      {"1e-320", true, 0, Flag::Set},
      {"-4.5E-999", true, 0, Flag::Set},
      {"1" + std::string(400, '0'), true, 1e150, Flag::Set},
      {"1e150", true, 1e150, Flag::Cleared},
      {"1e-150", true, 1e-150, Flag::Cleared},
      {"0", true, 0, Flag::Cleared},
      {"1.5 and more", true, 1.5, Flag::Cleared},
      {"+.5", true, 0.5, Flag::Cleared},
      {"5.", true, 5, Flag::Cleared},
      {"1e005", true, 1e5, Flag::Cleared},
      {"1.5D3", true, 1500, Flag::Cleared},
      {"2.5d-2", true, 0.025, Flag::Cleared},
      {"-1E+2 ", true, -100, Flag::Cleared},
      // A number at the start with something else after it: refused, flag set.
      {"1.5x", false, 0, Flag::Set},
      {"1.5\t", false, 0, Flag::Set},
      {"0x1p3", false, 0, Flag::Set},
      {"1,5", false, 0, Flag::Set},
      // No number at the start.
      {"1e309", false, 0, Flag::Untouched},
      {"1e0005", false, 0, Flag::Untouched},
      {"1.5e", false, 0, Flag::Untouched},
      {"1.5e+", false, 0, Flag::Untouched},
      {"1.5ex", false, 0, Flag::Untouched},
      {".", false, 0, Flag::Untouched},
      {"-", false, 0, Flag::Untouched},
      {"- 1", false, 0, Flag::Untouched},
      {"", false, 0, Flag::Untouched},
      {"   ", false, 0, Flag::Untouched},
      {"\t1", false, 0, Flag::Untouched},
      {"inf", false, 0, Flag::Untouched},
      {"nan", false, 0, Flag::Untouched},
      {"e5", false, 0, Flag::Untouched},
  };
  MessageRecorder Boxes;
  for (const ParseCase &C : Cases) {
    SCOPED_TRACE("text \"" + C.Text + "\"");
    for (bool Before : {false, true}) {
      Boolean_t Limited = Before;
      double Value = -42;
      ASSERT_EQ(ParseDoubleValue(C.Text.c_str(), &Limited, &Value), C.Ok);
      EXPECT_EQ(Value, C.Ok ? C.Value : -42);
      bool Expected = C.Limited == Flag::Set || (C.Limited == Flag::Untouched && Before);
      EXPECT_EQ(Limited, Expected);
    }
    double Value = 0;
    EXPECT_EQ(ParseDoubleValue(C.Text.c_str(), nullptr, &Value), C.Ok);
  }
  EXPECT_FALSE(ParseDoubleValue(nullptr, nullptr, nullptr));
  EXPECT_TRUE(Boxes.Boxes.empty()); // callers report a refused text in their own words
}

TEST(NumberFormatParse, ScanDoubleStringAndToken) {
  struct Case {
    std::string Text;
    int End; // offset of the returned end; -1 for NULL
    double Value;
  };
  const Case Cases[] = {
      {"  -1.5e+03xyz", 10, -1500},
      {"7", 1, 7},
      {"1.5 2.5", 3, 1.5},
      {"1.5,2.5", 3, 1.5},
      {"2.5D+03)", 7, 2500},
      {"  -2e200 next", 8, -1e150},
      {"1e-200", 6, 0},
      {"1.e1", 4, 10},
      {"abc", -1, 0},
      {"1e", -1, 0},
      {"1e1000", -1, 0},
      {"1e-320)", 6, 0},
      {"", -1, 0},
  };
  for (const Case &C : Cases) {
    SCOPED_TRACE("text \"" + C.Text + "\"");
    const char *Text = C.Text.c_str();
    const char *End = ScanDoubleString(Text);
    EXPECT_EQ(End == nullptr ? -1 : End - Text, C.End);
    double Value = -42;
    End = ScanDoubleToken(Text, &Value);
    EXPECT_EQ(End == nullptr ? -1 : End - Text, C.End);
    if (End != nullptr) {
      EXPECT_EQ(Value, C.Value);
    }
  }
  EXPECT_EQ(ScanDoubleString(nullptr), nullptr);

  // A token of 31 characters is read, one of 32 refused; blanks before it
  // do not count.
  std::string Token31 = "1." + std::string(29, '0');
  std::string Token32 = Token31 + "0";
  double Value = 0;
  EXPECT_NE(ScanDoubleToken(("   " + Token31).c_str(), &Value), nullptr);
  EXPECT_EQ(Value, 1);
  EXPECT_NE(ScanDoubleString(Token32.c_str()), nullptr);
  EXPECT_EQ(ScanDoubleToken(Token32.c_str(), &Value), nullptr);
}

TEST(NumberFormatParse, ParseIntValue) {
  struct Case {
    std::string Text;
    bool Ok;
    int Value;
  };
  const Case Cases[] = {
      {"+12", true, 12},
      {"-12", true, -12},
      {"12\t", true, 12},
      {"12\n", true, 12},
      {"  7 and more", true, 7},
      {"0000000000000012", true, 12},
      {"2147483646", true, 2147483646},
      {"-2147483646", true, -2147483646},
      {"12.5", false, 0},
      {"3000000000", false, 0},
      {"2147483647", false, 0},
      {"-2147483647", false, 0},
      {"99999999999999999999", false, 0},
      {"12\r", false, 0},
      {"12x", false, 0},
      {"\t5", false, 0},
      {"- 5", false, 0},
      {"+", false, 0},
      {"", false, 0},
  };
  for (const Case &C : Cases) {
    SCOPED_TRACE("text \"" + C.Text + "\"");
    int Value = 99;
    ASSERT_EQ(ParseIntValue(C.Text.c_str(), &Value), C.Ok);
    EXPECT_EQ(Value, C.Ok ? C.Value : 99);
  }
  int Value = 0;
  EXPECT_FALSE(ParseIntValue(nullptr, &Value));
}

// ---- Texts ----

TEST(NumberFormatTexts, IndexValues) {
  const std::pair<int32_t, std::string> Cases[] = {
      {0, "Mx"}, {-3, "Mx-3"}, {-1, "Mx-1"}, {7, "7"}, {1, "1"}, {INT32_MIN, "Mx-2147483648"}};
  for (const auto &[Value, Expected] : Cases)
    EXPECT_EQ(FormatIndexValue(Value), Expected) << Value;
}

TEST(NumberFormatTexts, ColorNames) {
  const std::pair<ColorIndex_t, std::string> Cases[] = {
      {Black_C, "Black"},     {1, "Red"},    {2, "Green"},       {3, "Blue"},    {4, "Cyan"},
      {5, "Yellow"},          {6, "Purple"}, {White_C, "White"}, {8, "Custom1"}, {12, "Custom5"},
      {Custom8_C, "Custom8"}, {16, ""},      {255, "Multi"},     {254, ""},      {-1, ""}};
  for (const auto &[Index, Expected] : Cases)
    EXPECT_EQ(GetColorName(Index), Expected) << Index;
}

} // namespace
