// Tests of the ASCII data file's lexical level: token kinds, numbers in every
// written form, repeats, strings and words, comment lines and line numbers,
// the line limit and the integer rounding.
#include "engine/data/AsciiTokenizer.h"

#include "engine/data/ConverterError.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace {

// A token as a short text: "V:<value>", "W:<text>", "S:<text>", a record
// word's name, or a symbol.
std::string Describe(const AsciiTokenizer &T) {
  switch (T.Token) {
  case Token_Value: {
    char text[64];
    std::snprintf(text, sizeof text, "V:%.17g", T.TokenValue);
    return text;
  }
  case Token_Word:
    return "W:" + T.TokenText;
  case Token_String:
    return "S:" + T.TokenText;
  case Token_Title:
    return "TITLE";
  case Token_Variables:
    return "VARIABLES";
  case Token_Zone:
    return "ZONE";
  case Token_FEConnect:
    return "FECONNECT";
  case Token_Equals:
    return "=";
  case Token_LeftParen:
    return "(";
  case Token_RightParen:
    return ")";
  case Token_EndOfLine:
    return "EOL";
  case Token_Bad:
    return "BAD";
  default:
    return "?";
  }
}

struct Scan {
  std::vector<std::string> Tokens;
  std::string Error; // the message that stopped the scan
  int64_t ErrorLine = 0;
};

// Every token of Text up to the end of the file.
Scan Tokenize(const std::string &Text, bool ParensInWords = false) {
  Scan scan;
  FILE *file = fmemopen(const_cast<char *>(Text.data()), Text.size(), "r");
  AsciiTokenizer tokens(file);
  try {
    if (tokens.ReadNextDataLine()) {
      for (tokens.GetNextToken(ParensInWords, true); tokens.Token != Token_EndOfFile;
           tokens.GetNextToken(ParensInWords, true))
        scan.Tokens.push_back(Describe(tokens));
    }
  } catch (const ConvertError &error) {
    scan.Error = error.Message;
    scan.ErrorLine = tokens.LineNumber();
  }
  std::fclose(file);
  return scan;
}

using Tokens = std::vector<std::string>;

TEST(AsciiTokenizerTest, Numbers) {
  struct Case {
    const char *Text;
    Tokens Expected;
  };
  const Case cases[] = {
      {"1.0D-2 1.0e-2 1.0-2", {"V:0.01", "V:0.01", "V:0.01"}},
      {"1.5D+03 2+4 -3 +.5 7.", {"V:1500", "V:20000", "V:-3", "V:0.5", "V:7"}},
      {"1.0E5-3", {"BAD"}},
      {". +", {"BAD", "BAD"}},
      {"-A", {"BAD", "W:A"}},
      {"-.5", {"V:-0.5"}},
      {"3*1.0 2", {"V:1", "V:1", "V:1", "V:2"}},
      {"1*7", {"V:7"}},
      {"2.9*4", {"V:4", "V:4"}},
      {"2*\n\n# comment\n5", {"V:5", "V:5"}},
      // 40 characters: the longest number.
      {"0000000000000000000000000000000000000007 -0000000000000000000000000000000000001D0",
       {"V:7", "V:-1"}},
  };
  for (const Case &c : cases) {
    Scan scan = Tokenize(c.Text);
    EXPECT_EQ(scan.Tokens, c.Expected) << c.Text;
    EXPECT_EQ(scan.Error, "") << c.Text;
  }
}

// Every number form the data files use reads to the very double its text
// names (the nearest one), bit for bit, whichever way it is scanned.
TEST(AsciiTokenizerTest, NumberFormsReadBitForBit) {
  struct Case {
    const char *Text;
    double Expected;
  };
  const double inf = std::numeric_limits<double>::infinity();
  const Case cases[] = {
      {"1.0D-2", 0.01},
      {"1.0d-2", 0.01},
      {"1.0e-2", 0.01},
      {"1.0E-2", 0.01},
      {"1.0-2", 0.01},
      {"1.5D+03", 1500.0},
      {"1.5d3", 1500.0},
      {"2+4", 20000.0},
      {"+.5", 0.5},
      {"+7", 7.0},
      {"7.", 7.0},
      {"-.5", -0.5},
      {"-0", -0.0},
      {"0.1", 0.1},
      {"1E-05", 1e-05},
      {"-3.141592654E+000", -3.141592654},
      {"1.234567890123456789E+002", 123.4567890123456789},
      {"123456789012345678901234567890", 123456789012345678901234567890.0},
      {"0.1000000000000000055511151231257827", 0.1000000000000000055511151231257827},
      {"2.2250738585072011e-308", 2.2250738585072011e-308},
      {"4.9406564584124654D-324", 4.9406564584124654e-324},
      {"1e-400", 0.0},
      {"-1D-400", -0.0},
      {"1e400", inf},
      {"-1.0+400", -inf},
      {"9.999999999999999999e22", 9.999999999999999999e22},
  };
  for (const Case &c : cases) {
    FILE *file = fmemopen(const_cast<char *>(c.Text), std::strlen(c.Text), "r");
    AsciiTokenizer tokens(file);
    ASSERT_TRUE(tokens.ReadNextDataLine());
    tokens.GetNextToken(false, true);
    std::fclose(file);
    ASSERT_EQ(tokens.Token, Token_Value) << c.Text;
    EXPECT_EQ(std::bit_cast<uint64_t>(tokens.TokenValue), std::bit_cast<uint64_t>(c.Expected))
        << c.Text << " read as " << tokens.TokenValue;
    EXPECT_EQ(tokens.Position(), std::strlen(c.Text)) << c.Text;
  }
  // Runs that look like numbers but are none stay bad tokens.
  for (const char *text : {"1e5e3", "1e", "1E+", "1-", "+-5", "--5", "-.", "1.5E3.2"}) {
    Scan scan = Tokenize(text);
    ASSERT_FALSE(scan.Tokens.empty()) << text;
    EXPECT_EQ(scan.Tokens[0], "BAD") << text;
  }
}

// The file is read in blocks of 1 MB; lines that straddle two blocks come
// out whole. The first line's blanks put the "\r" of a CRLF last in the
// first block; the second block ends inside a line.
TEST(AsciiTokenizerTest, LinesAcrossReadBlocks) {
  std::string text = "1.5      2.5\r\n";
  for (int line = 1; line < 250000; ++line)
    text += "1.5 2.5\r\n";
  ASSERT_EQ(text[(size_t(1) << 20) - 1], '\r');
  FILE *file = fmemopen(text.data(), text.size(), "r");
  AsciiTokenizer tokens(file);
  ASSERT_TRUE(tokens.ReadNextDataLine());
  int64_t count = 0;
  double sum = 0;
  for (tokens.GetNextToken(false, true); tokens.Token == Token_Value;
       tokens.GetNextToken(false, true)) {
    ++count;
    sum += tokens.TokenValue;
  }
  std::fclose(file);
  EXPECT_EQ(tokens.Token, Token_EndOfFile);
  EXPECT_EQ(count, 500000);
  EXPECT_EQ(sum, 1000000.0);
  EXPECT_EQ(tokens.LineNumber(), 250000);
}

TEST(AsciiTokenizerTest, RefusedRepeatsAndLines) {
  struct Case {
    std::string Text;
    const char *Error;
    int64_t Line;
  };
  const Case cases[] = {
      {"1 2\n0*1.0", "Bad Repeat", 2},
      {"-2*1.0", "Bad Repeat", 1},
      {"2*ZONE", "Bad Repeat", 1},
      {"2*", "Bad Repeat", 1},
      {"1\n" + std::string(4022, '1'), "Line Too Long", 2},
      // A run longer than a number may be is refused whole, never read in part,
      // in the plain form and in the forms read the long way.
      {"1 2\n" + std::string(40, '0') + "7 3", "Bad Value", 2},
      {"1\n2 -" + std::string(39, '0') + "1D0", "Bad Value", 2},
      {"1 1.5" + std::string(38, '0') + "D3", "Bad Value", 1},
  };
  for (const Case &c : cases) {
    Scan scan = Tokenize(c.Text);
    EXPECT_EQ(scan.Error, c.Error) << c.Text.substr(0, 20);
    EXPECT_EQ(scan.ErrorLine, c.Line) << c.Text.substr(0, 20);
  }
  std::string longest; // a line of 4021 characters: "7 7 ... 7"
  for (int n = 0; n < 2010; ++n)
    longest += "7 ";
  longest += '7';
  EXPECT_EQ(Tokenize(longest).Error, "");
  EXPECT_EQ(Tokenize(longest + "\r\n").Error, "");
}

TEST(AsciiTokenizerTest, WordsStringsAndRecordWords) {
  struct Case {
    const char *Text;
    bool ParensInWords;
    Tokens Expected;
  };
  const Case cases[] = {
      {"title Variables ZONE feconnect", false, {"TITLE", "VARIABLES", "ZONE", "FECONNECT"}},
      {"T=\"a \\\"b\\\" c\",x", false, {"W:T", "=", "S:a \"b\" c", "W:x"}},
      {"\"tab\there\"", false, {"S:tab here"}},
      {"\"open", false, {"BAD"}},
      {"X(m) Y", false, {"W:X(m", ")", "W:Y"}},
      {"X(m) Y", true, {"W:X(m)", "W:Y"}},
      {"D=(1,2)", false, {"W:D", "=", "(", "V:1", "V:2", ")"}},
      {"a\\b\tc\r", false, {"W:a", "W:b", "W:c"}},
      {"#x\n\nx#y", false, {"W:x#y"}},
      {"\"ZONE\"", false, {"S:ZONE"}},
      // Codes 128 to 159 are blanks, as old files hold them, unless a
      // backslash marks them as characters (the engine's writer does).
      {"\"\xCE\x94h \xE2\x82\xAC\"", false, {"S:\xCE h \xE2 \xAC"}},
      {"\"\xCE\\\x94h \xE2\\\x82\\\xAC\"", false, {"S:\xCE\x94h \xE2\x82\xAC"}},
      {"w\x85x", false, {"W:w x"}},
  };
  for (const Case &c : cases)
    EXPECT_EQ(Tokenize(c.Text, c.ParensInWords).Tokens, c.Expected) << c.Text;

  // A string of 1025 characters is kept; one more makes it a bad token.
  EXPECT_EQ(Tokenize("\"" + std::string(1025, 's') + "\"").Tokens,
            Tokens{"S:" + std::string(1025, 's')});
  EXPECT_EQ(Tokenize("\"" + std::string(1026, 's') + "\"").Tokens, Tokens{"BAD"});
}

TEST(AsciiTokenizerTest, LinesAreCountedWithComments) {
  const std::string text = "# one\n\n1 2\n# four\n3\n";
  FILE *file = fmemopen(const_cast<char *>(text.data()), text.size(), "r");
  AsciiTokenizer tokens(file);
  ASSERT_TRUE(tokens.ReadNextDataLine());
  EXPECT_EQ(tokens.LineNumber(), 3);
  tokens.GetNextToken(false, false);
  tokens.GetNextToken(false, false);
  tokens.GetNextToken(false, false);
  EXPECT_EQ(tokens.Token, Token_EndOfLine);
  tokens.GetNextToken(false, true);
  EXPECT_EQ(tokens.TokenValue, 3);
  EXPECT_EQ(tokens.LineNumber(), 5);
  EXPECT_FALSE(tokens.ReadNextDataLine());
  std::fclose(file);
}

TEST(AsciiTokenizerTest, ValueToIntRoundsAndRefusesBeyondTheRange) {
  struct Case {
    double Value;
    int32_t Expected;
  };
  const Case cases[] = {{2.5, 2},
                        {2.51, 3},
                        {-2.5, -2},
                        {-2.51, -3},
                        {0.0, 0},
                        {2147483646.0, 2147483646},
                        {-2147483646.0, -2147483646}};
  for (const Case &c : cases)
    EXPECT_EQ(ValueToInt(c.Value), c.Expected) << c.Value;
  for (double value : {2147483646.5, -2147483647.0, 1e300}) {
    try {
      ValueToInt(value);
      ADD_FAILURE() << value;
    } catch (const ConvertError &error) {
      EXPECT_EQ(error.Message, "Integer out of range");
    }
  }
}

} // namespace
