// Tests of the text markup, dynamic text and the measurement of texts.
#include "engine/text/RichText.h"

#include "engine/base/StringList.h"
#include "engine/data/DataSet.h"
#include "engine/fonts/StrokeFontFile.h"
#include "engine/framecore/FrameCore.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The defaulted comparison lets whole vectors be checked with EXPECT_EQ.
struct Char {
  int Code, Font, Script;
  bool operator==(const Char &) const = default;
};

// Leaves out the terminator, so the size of the result is the number of characters. A NULL
// conversion gives an empty vector.
std::vector<Char> Convert(const char *Text, int32_t Font = 0) {
  RichChar *rich = ConvertTextToRichChars(Font, Text);
  std::vector<Char> out;
  for (const RichChar *c = rich; c && c->Code; ++c)
    out.push_back({c->Code, c->Font, c->Script});
  std::free(rich);
  return out;
}

// Drops font and script, for cases where only the resulting text matters.
std::string Plain(const char *Text) {
  std::string s;
  for (const Char &c : Convert(Text))
    s.push_back(static_cast<char>(c.Code));
  return s;
}

class RichTextTest : public ::testing::Test {
protected:
  void SetUp() override { CurFrame = &Frame; }
  void TearDown() override {
    // The data set is detached first, so that disposing of the frame's contents does not meet one
    // already deallocated.
    Frame.DataSet = nullptr;
    DeallocDataSet(&DataSet);
    DisposeFrameContents(&Frame);
    ResetFrameCore();
    ResetRichText();
    ResetStyleCore();
  }
  void ThreeZones() {
    DataSet = AllocDataSet("Site run", false);
    ASSERT_TRUE(AllocDataSetArrays(DataSet, 3, 2, false));
    for (int z = 0; z < 3; z++) {
      ZoneSpec_t spec;
      // One point per zone is enough, since the tests use only the names.
      spec.IMax = spec.JMax = spec.KMax = 1;
      ASSERT_TRUE(AddZoneToDataSet(DataSet, z, &spec, false));
      std::free(DataSet->Zones[z].Name);
      DataSet->Zones[z].Name = strdup(("Zone " + std::to_string(z + 1)).c_str());
    }
    ASSERT_TRUE(AddVarToDataSet(DataSet, 0, "X", false));
    Frame.DataSet = DataSet;
  }
  Frame_s Frame;
  DataSet_s *DataSet = nullptr;
};

TEST_F(RichTextTest, Markup) {
  // A script mark applies to one character: the O after the 2 is back to normal.
  EXPECT_EQ(Convert("H_2O"), (std::vector<Char>{{'H', 0, 0}, {'2', 0, 2}, {'O', 0, 0}}));
  EXPECT_EQ(Convert("x^2^3"), (std::vector<Char>{{'x', 0, 0}, {'2', 0, 1}, {'3', 0, 1}}));
  // The digits are decimal: 65 is 'A', whereas an octal reading would give '5'.
  EXPECT_EQ(Convert("\\065"), (std::vector<Char>{{'A', 0, 0}}));
  EXPECT_EQ(Convert("a\\nb\nc"),
            (std::vector<Char>{{'a', 0, 0}, {10, 0, 0}, {'b', 0, 0}, {10, 0, 0}, {'c', 0, 0}}));
  EXPECT_EQ(Convert("`a~b@c"), (std::vector<Char>{{'a', 2, 0}, {'b', 3, 0}, {'c', 4, 0}}));
  // Greek and Math share stroke font 1. The code of 'a' is 97: Greek takes slot 97 - 32 = 65, Math
  // takes slot 97 + 64 = 161.
  RichCharMetrics_s greek = GetRichCharMetrics({'a', 2, 0});
  EXPECT_EQ(greek.StrokeFont, 1);
  EXPECT_EQ(greek.Slot, 65);
  RichCharMetrics_s math = GetRichCharMetrics({'a', 3, 0});
  EXPECT_EQ(math.StrokeFont, 1);
  EXPECT_EQ(math.Slot, 161);
  EXPECT_EQ(Convert("\\^\\x\\\\"), (std::vector<Char>{{'^', 0, 0}, {'x', 0, 0}, {'\\', 0, 0}}));
  // Codes 1 and 127 lie outside the allowed ranges and become blanks, while 160 is the first code
  // of the upper range.
  EXPECT_EQ(Convert("\x01\x7f\xa0"), (std::vector<Char>{{' ', 0, 0}, {' ', 0, 0}, {160, 0, 0}}));
  // In the Greek font escapes stand for themselves; scripts still apply.
  EXPECT_EQ(Convert("`a^b", 2), (std::vector<Char>{{'`', 2, 0}, {'a', 2, 0}, {'b', 2, 1}}));
  // Markup at the very end reads nothing beyond the text.
  EXPECT_EQ(Convert("a^"), (std::vector<Char>{{'a', 0, 0}}));
  EXPECT_EQ(Convert("a_"), (std::vector<Char>{{'a', 0, 0}}));
  EXPECT_EQ(Convert("a\\"), (std::vector<Char>{{'a', 0, 0}, {'\\', 0, 0}}));
  EXPECT_EQ(Convert("a`"), (std::vector<Char>{{'a', 0, 0}, {'`', 0, 0}}));
  // A character code needs three digits; with two, the backslash is dropped and the digits remain
  // as text.
  EXPECT_EQ(Convert("\\06"), (std::vector<Char>{{'0', 0, 0}, {'6', 0, 0}}));
  EXPECT_EQ(ConvertTextToRichChars(0, nullptr), nullptr);
}

TEST_F(RichTextTest, DynamicText) {
  ThreeZones();
  std::free(Frame.Name);
  Frame.Name = strdup("Frame 001");
  std::time_t fifth = 0;
  std::tm day{};
  day.tm_year = 2026 - 1900;
  // Months count from 0, so 11 is December. mktime takes the fields as local time, which makes the
  // expected noon independent of the machine's time zone.
  day.tm_mon = 11;
  day.tm_mday = 5;
  day.tm_hour = 12;
  fifth = std::mktime(&day);
  InstallDynamicTextClock([fifth] { return fifth; });
  setenv("ZYN_TEXT_TEST", "from env", 1);
  struct Case {
    const char *Text, *Want;
  };
  // Forms that are unknown, unfinished or name nothing come back as typed. Zone 4 is just past the
  // three zones, and the one-digit day is padded with a blank.
  const Case cases[] = {
      {"&(DATE)", " 5 Dec 2026"},
      {"at &(time)", "at 12:00:00"},
      {"&(FRAMENAME)", "Frame 001"},
      {"&(DATASETTITLE)", "Site run"},
      {"&(ZONENAME:2)", "Zone 2"},
      {"&(ZONENAME:99)", "&(ZONENAME:99)"},
      {"&(ZONENAME:4)", "&(ZONENAME:4)"},
      {"&(VARNAME:1)!", "X!"},
      {"&(NOSUCH)", "&(NOSUCH)"},
      {"&(FRAMENAME", "&(FRAMENAME"},
      {"&($ZYN_TEXT_TEST)", "from env"},
      {"&($ZYNNOTSET)", "&($ZYNNOTSET)"},
      {"^&(DATE)", "&(DATE)"},              // a superscript '&' is no dynamic text
      {"&(LAYOUTFNAME)", "&(LAYOUTFNAME)"}, // no layout
  };
  for (const Case &c : cases)
    EXPECT_EQ(Plain(c.Text), c.Want) << c.Text;
  // The seven characters of the form itself, so nothing was expanded.
  EXPECT_EQ(Convert("&(DATE)", 2).size(), 7u); // literal in the Greek font
}

TEST_F(RichTextTest, LayoutFileNameShortened) {
  std::string layout = "c:\\work\\layouts\\result.lay";
  // Captures layout by reference, so the new name assigned further down is seen without installing
  // the source again.
  InstallLayoutFileNameSource([&] { return layout.c_str(); });
  // A negative count keeps the end of the name, here the 10 characters of "result.lay"; a positive
  // one keeps the beginning.
  EXPECT_EQ(Plain("&(LAYOUTFNAME:-10)"), "...result.lay");
  EXPECT_EQ(Plain("&(LAYOUTFNAME:6)"), "c:\\wor...");
  EXPECT_EQ(Plain("&(LAYOUTFNAME)"), layout);
  layout = "abcdefgh.lay"; // 12 characters: k = 10 needs 14
  EXPECT_EQ(Plain("&(LAYOUTFNAME:10)"), "abcdefgh.lay");
  EXPECT_EQ(Plain("&(LAYOUTFNAME:-10)"), "abcdefgh.lay");
  // Counts too large for an integer type, of either sign, must leave the name whole.
  EXPECT_EQ(Plain("&(LAYOUTFNAME:99999999999999999999)"), "abcdefgh.lay");
  EXPECT_EQ(Plain("&(LAYOUTFNAME:-99999999999999999999)"), "abcdefgh.lay");
  // Anything after the digits makes the form invalid, so it stays literal.
  EXPECT_EQ(Plain("&(LAYOUTFNAME:1x)"), "&(LAYOUTFNAME:1x)");
}

TEST_F(RichTextTest, NoDataSetTitle) {
  // ThreeZones is not called, so the frame has no data set and a fixed wording takes the place of
  // the title.
  EXPECT_EQ(Plain("&(DATASETTITLE)"), "No Dataset");
}

TEST_F(RichTextTest, WidthsFromTheStrokeFonts) {
  auto &T = StrokeFontFileTables;
  // At text height 2 a font unit measures 2 / 20 = 0.1, so 'A' is 1.0 wide and 'B' 2.0, together
  // 3.0.
  T.StrokeFontHeight = 20;
  T.StrokeFontTable[0]['A' - 32].Width = 10;
  T.StrokeFontTable[0]['B' - 32].Width = 20;
  T.StrokeFontTable[1]['a' - 32].Width = 30;
  T.StrokeFontTable[1]['+' + 64].Width = 8; // Math characters after the Greek half
  GlobalStyle.FontAdjust.SubSupFraction = 0.5;
  GlobalStyle.FontAdjust.BoldFactor = 10;
  int32_t lines = 0;
  EXPECT_DOUBLE_EQ(GetTextWidth("AB", 0, 2.0, 0, &lines), 3.0);
  EXPECT_EQ(lines, 1);
  // The second line is the widest: 2.0 + 2.0 plus a superscript at half size, 1.0.
  EXPECT_DOUBLE_EQ(GetTextWidth("A\\nBB^B", 0, 2.0, 0, &lines), 5.0);
  EXPECT_EQ(lines, 2);
  EXPECT_DOUBLE_EQ(GetTextWidth("A\\nBB^B", 0, 2.0, 1, nullptr), 1.0);
  // Greek 'a' gives 3.0 and Math '+' gives 0.8.
  EXPECT_DOUBLE_EQ(GetTextWidth("`a~+", 0, 2.0, 0, nullptr), 3.8);
  EXPECT_DOUBLE_EQ(GetTextWidth("A", 1, 2.0, 0, nullptr), 1.0 * 1.23);
  TextShape_s shape{0, 2.0, Units_Frame};
  EXPECT_DOUBLE_EQ(GetStringWidth("AB  ", shape), 3.0);
  // Three blanks measure as one: 4 units times 0.1.
  T.StrokeFontTable[0][0].Width = 4;
  EXPECT_DOUBLE_EQ(GetStringWidth("   ", shape), 0.4);
  // The font tables are global and TearDown does not reset them, so the widths set here must be
  // cleared before other tests run.
  ResetStrokeFonts();
}

} // namespace
