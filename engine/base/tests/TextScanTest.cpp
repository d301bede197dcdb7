// Text scanning: cursors, quoted strings, case-insensitive comparison and
// search, wildcard patterns and the multi-line string form of macros.
#include "engine/base/TextScan.h"

#include "HeapText.h"
#include "engine/base/HeapString.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using basetest::Taken;
using basetest::Text;

// Runs tables of texts through the scanning functions and compares both the result and, for
// functions that take a cursor, the text left after it. Those functions move the caller's pointer
// forward, so each case starts with a cursor of its own or a reset one. Text turns a null into a
// visible word, which lets null and empty results be told apart in plain string comparisons, and
// Taken also frees what a function returned.
TEST(TextScanTest, CompareIgnoringCase) {
  struct Case {
    const char *A, *B;
    int Result;
  };
  const Case cases[] = {
      {"Zone", "ZONE", 0}, {"Zone", "Zones", 1}, {nullptr, nullptr, 0},
      {nullptr, "", 1},    {"", "", 0},          {"a1", "A2", 1},
  };
  for (const Case &c : cases)
    EXPECT_EQ(ustrcmp(c.A, c.B), c.Result) << Text(c.A) << " " << Text(c.B);

  struct NCase {
    const char *A, *B;
    int N, Result;
  };
  // At most N characters count: ZoneA and zoneb agree in the first 4 and differ in the fifth. An N
  // beyond both ends is fine, but where only one string has ended, as with ab and abc, they
  // differ.
  const NCase ncases[] = {
      {"ZoneA", "zoneb", 4, 0}, {"ZoneA", "zoneb", 5, 1}, {"ab", "AB", 10, 0},
      {"ab", "abc", 5, 1},      {nullptr, nullptr, 3, 0}, {"a", nullptr, 3, 1},
  };
  for (const NCase &c : ncases)
    EXPECT_EQ(ustrncmp(c.A, c.B, c.N), c.Result) << Text(c.A) << " " << Text(c.B) << " " << c.N;
}

TEST(TextScanTest, SearchIgnoringCase) {
  const char *text = "Rect Zone 3";
  // The result points into the searched text, not to a copy. A null or empty search string is
  // found at the start.
  EXPECT_EQ(ustrstr(text, "zONE"), text + 5);
  EXPECT_EQ(ustrstr(text, nullptr), text);
  EXPECT_EQ(ustrstr(text, ""), text);
  EXPECT_EQ(ustrstr(text, "zones"), nullptr);
  EXPECT_EQ(ustrstr(nullptr, "a"), nullptr);
}

TEST(TextScanTest, WildcardPatterns) {
  struct Case {
    const char *Text, *Pattern;
    bool Matches;
  };
  // The start of the text is tested, so abc does not match xabc. The parts around a star may not
  // overlap: the single A cannot serve both ends of A*A. An empty text matches nothing, not even a
  // lone star.
  const Case cases[] = {
      {"Rect Zone 3", "rect*", true},
      {"Rect Zone", "*zone*", true},
      {"zone", "rect*", false},
      {"A", "A*A", false},
      {"AbA", "A*A", true},
      // The end of the text is not tested.
      {"abc", "AB", true},
      {"x.dat.bak", "*.DAT", true},
      {"x.dat", "*.txt", false},
      {"xabc", "abc", false},
      {"aXbXc", "a**c", true},
      {"abc", "*", true},
      {"", "*", false},
      {"a", "", false},
      {nullptr, "*", false},
      {"a", nullptr, false},
  };
  for (const Case &c : cases)
    EXPECT_EQ(MatchWildcardPattern(c.Text, c.Pattern), c.Matches)
        << Text(c.Text) << " ~ " << Text(c.Pattern);
}

TEST(TextScanTest, MultiLineStringsRoundTrip) {
  struct Case {
    const char *Lines;
    bool UsePlus;
    const char *Quoted;
  };
  const Case cases[] = {
      {"a\n\nb", true, "\"a\"+\"b\""},
      {"a\nb", false, "\"a\" \"b\""},
      {"say \"hi\"", true, "\"say \\\"hi\\\"\""},
      {"x y\n", true, "\"x y\""},
  };
  for (const Case &c : cases) {
    char *quoted = QuoteMultiLineString(c.Lines, c.UsePlus);
    EXPECT_EQ(Text(quoted), c.Quoted);
    // Quoting drops empty lines, so the text read back is not the original but its filled lines
    // joined: a, an empty line and b come back as a and b.
    std::string lines = c.Lines;
    std::string joined;
    // The bound includes the size itself, so that the piece after a trailing line feed is visited
    // as well. Without a further line feed, find gives npos and min turns it into the end of the
    // text.
    for (size_t start = 0; start <= lines.size();) {
      size_t end = std::min(lines.find('\n', start), lines.size());
      if (end > start)
        joined += (joined.empty() ? "" : "\n") + lines.substr(start, end - start);
      start = end + 1;
    }
    EXPECT_EQ(Taken(UnquoteMultiLineString(quoted)), joined) << c.Quoted;
    std::free(quoted);
  }
  // With only empty lines the result is an empty string, not NULL.
  EXPECT_EQ(Taken(QuoteMultiLineString("\n\n", true)), "");
}

TEST(TextScanTest, UnquoteTable) {
  // Blanks, line feeds and plus signs all separate lines, and repeated plus signs add no empty
  // ones. A quote that is never closed is accepted here, unlike in ReadQuotedString. Two quotes in
  // a row are no escape: they end one string and start the next, so 'it''s' gives two lines.
  // Blanks alone give NULL.
  const std::pair<const char *, const char *> cases[] = {
      {"  \t\n", nullptr}, {"", nullptr},          {"\n 'x y' z", "x y\nz"}, {"\"a\\\"b\"", "a\"b"},
      {"\"open", "open"},  {"a + + b\n+", "a\nb"}, {"'it''s'", "it\ns"},
  };
  for (const auto &[text, lines] : cases)
    EXPECT_EQ(Taken(UnquoteMultiLineString(text)), Text(lines)) << text;
}

TEST(TextScanTest, ReadQuotedStringTable) {
  struct Case {
    const char *Text;
    bool KeepQuotes;
    std::optional<std::string> Result; // nullopt: FALSE
    const char *Rest;
  };
  // Only the kind of quote that opened the string closes it, so "a'b" is whole. With KeepQuotes
  // the result is the raw text, its backslashes included. In the last case the escaped quote has
  // text after it, so it does not close the string and the read fails.
  const Case cases[] = {
      {"  \"abc\" tail", false, "abc", " tail"},
      {"\t'it\\'s' x", false, "it's", " x"},
      {"'it\\'s' x", true, "'it\\'s'", " x"},
      // A backslash before a quote that ends the text is an ordinary character.
      {"\"ab\\\"", false, "ab\\", ""},
      {"\"a'b\"", false, "a'b", ""},
      {"\"\"", true, "\"\"", ""},
      {"abc", false, std::nullopt, nullptr},
      {"\"abc", false, std::nullopt, nullptr},
      {"\"a\\\" b", false, std::nullopt, nullptr},
  };
  for (const Case &c : cases) {
    const char *cursor = c.Text;
    char *result = nullptr;
    bool ok = ReadQuotedString(&cursor, &result, c.KeepQuotes);
    UniqueHeapString owned(result);
    EXPECT_EQ(ok, c.Result.has_value()) << c.Text;
    // After a failure only the null result is checked; where the cursor stands is left open.
    if (!c.Result) {
      EXPECT_EQ(result, nullptr) << c.Text;
      continue;
    }
    EXPECT_EQ(Text(result), *c.Result) << c.Text;
    EXPECT_STREQ(cursor, c.Rest) << c.Text;
  }
}

TEST(TextScanTest, SkippingCursors) {
  const char *cursor = " \t\n,x";
  EXPECT_EQ(SkipBlanks(&cursor), ',');
  // The first call moved the cursor up to the comma, so it is set back. SkipSeparators passes the
  // comma as well.
  cursor = " \t\n,x";
  EXPECT_EQ(SkipSeparators(&cursor), 'x');

  struct Case {
    const char *Text;
    bool BlanksOnly;
    bool Found;
    const char *Rest;
  };
  // With BlanksOnly the search stops at the first other character, so in "  x=" the cursor rests
  // on the x. Without it, a failed search ends on the last character, not behind it: "abc" leaves
  // "c".
  const Case cases[] = {
      {"  =x", true, true, "x"},  {"  x=", true, false, "x="}, {"ab=c", false, true, "c"},
      {"abc", false, false, "c"}, {"", false, false, ""},      {"=", false, true, ""},
  };
  for (const Case &c : cases) {
    cursor = c.Text;
    EXPECT_EQ(SkipPastChar(&cursor, '=', c.BlanksOnly), c.Found) << c.Text;
    EXPECT_STREQ(cursor, c.Rest) << c.Text;
  }
}

TEST(TextScanTest, ReplaceAtSign) {
  EXPECT_EQ(Taken(ReplaceAtSign("Zone @ of @", "3")), "Zone 3 of 3");
  EXPECT_EQ(Taken(ReplaceAtSign("@", "")), "");
  // A null replacement removes the sign, just as an empty one does.
  EXPECT_EQ(Taken(ReplaceAtSign("@-", nullptr)), "-");
  // Without an at sign the result is NULL rather than a copy, so the caller has to go on with its
  // own text.
  EXPECT_EQ(ReplaceAtSign("none", "x"), nullptr);
  EXPECT_EQ(ReplaceAtSign(nullptr, "x"), nullptr);
}

} // namespace
