// Tests of the stroke font file reader, on small files written here and on
// the engine's generated font.
#include "engine/fonts/StrokeFontFile.h"
#include "platform/fonts/Encoding.h"

#include "MessageRecorder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

class StrokeFontFileTest : public ::testing::Test {
protected:
  void TearDown() override {
    ResetStrokeFonts();
    std::filesystem::remove(Path);
  }
  // Loads Text as a font file; the result of the load.
  Boolean_t Load(const std::string &Text) {
    std::ofstream(Path) << Text;
    FontFileName = Path;
    Boolean_t status = true;
    LoadStrokeFontFile(&status);
    return status;
  }
  const StrokeFontSlot_s &Slot(int Font, int Index) {
    return StrokeFontFileTables.StrokeFontTable[Font][Index];
  }
  std::string Path =
      (std::filesystem::temp_directory_path() / ("zynfont" + std::to_string(::getpid()) + ".fnt"))
          .string();
  MessageRecorder Messages;
};

TEST_F(StrokeFontFileTest, Version4CodesGoToTheirSlots) {
  std::string text = "#!FF 4\n30 height\n32 0 12\n";
  for (int code = 33; code <= 126; code++)
    text += std::to_string(code) + " 1 20\nda5 5\n";
  text += "161 2 15\nma1 2\ndr3 -4\n\n";
  ASSERT_TRUE(Load(text)) << ::testing::PrintToString(Messages.Texts());
  EXPECT_EQ(StrokeFontFileTables.StrokeFontHeight, 30);
  EXPECT_EQ(Slot(0, 0).Width, 12);
  for (int slot = 1; slot <= 94; slot++)
    EXPECT_EQ(Slot(0, slot).NumStrokes, 1) << slot;
  EXPECT_EQ(Slot(0, 95).NumStrokes, 0);
  const StrokeFontSlot_s &s = Slot(0, 97);
  ASSERT_EQ(s.NumStrokes, 2);
  EXPECT_EQ(s.Width, 15);
  EXPECT_EQ(StrokeFontFileTables.StrokeDX[s.FirstStroke], 1 + 192); // pen up
  EXPECT_EQ(StrokeFontFileTables.StrokeDY[s.FirstStroke], 2 + 192);
  EXPECT_EQ(StrokeFontFileTables.StrokeDX[s.FirstStroke + 1], 3 + 64); // relative draw
  EXPECT_EQ(StrokeFontFileTables.StrokeDY[s.FirstStroke + 1], -4 + 64);
  EXPECT_TRUE(Messages.Texts().empty());
}

TEST_F(StrokeFontFileTest, Version2ThirdStartShiftsFontOne) {
  std::string text = "#!FF 2\n20\n";
  for (int start = 0; start < 4; start++)
    text += "0 0 10\n5 1 " + std::to_string(11 + start) + "\nda1 1\n";
  ASSERT_TRUE(Load(text));
  EXPECT_EQ(Slot(0, 5).Width, 11);
  EXPECT_EQ(Slot(1, 5).Width, 12);
  EXPECT_EQ(Slot(1, 101).Width, 13);
  EXPECT_EQ(Slot(2, 5).Width, 14);
  EXPECT_EQ(Slot(3, 5).NumStrokes, 0);
}

TEST_F(StrokeFontFileTest, ErrorsNameTheFault) {
  struct Case {
    const char *Text;
    std::vector<std::string> Messages;
  };
  const std::string near = "Invalid entry in font file on or near line: ";
  const Case cases[] = {
      {"#!MC 750\n20\n", {"Invalid Font File Header\n"}},
      {"#!FF 5\n20\n", {"Font file version 5 not supported\n"}},
      {"#!FF 4\n20\n32 0 10\n33 1 10\ndr64 0\n", {}},
      {"#!FF 4\n20\n32 0 10\n33 1 10\ndr65 0\n", {"Pen move too large", near + "4\n"}},
      {"#!FF 4\n20\n32 0 10\n33 1 10\nxa1 1\n",
       {"Stroke command must start with 'm' or 'd'", near + "4\n"}},
      {"#!FF 4\n20\n32 0 10\n33 1\n", {"Missing parameters", near + "3\n"}},
      {"#!FF 4\n20\n32 0 10\nabc\n", {"Cannot find start of next character", near + "3\n"}},
      {"#!FF 4\n20\n32 0 0\n", {"Indirect font referencing not allowed anymore", near + "2\n"}},
      {"#!FF 4\n20\n32 0 10\n33 256 10\n", {"Font Moves too large", near + "3\n"}},
      {"#!FF 4\n20\n32 0 10\n33 -1 10\n", {"Font Moves too large", near + "3\n"}},
      {"#!FF 3\n20\n192 0 10\n", {"Invalid character offset", near + "2\n"}},
      {"#!FF 4\n20\n20 0 10\n", {"Invalid character offset", near + "2\n"}},
      // A character before the first font start, a shifted slot beyond 191.
      {"#!FF 4\n20\n33 1 10\nda1 1\n", {"Invalid character offset", near + "2\n"}},
      {"#!FF 2\n20\n0 0 10\n0 0 10\n0 0 10\n100 1 10\nda1 1\n",
       {"Invalid character offset", near + "5\n"}},
      {"#!FF 3\n20\n0 0 10\n0 0 10\n0 0 10\n0 0 10\n0 0 10\n0 0 10\n0 0 10\n",
       {"Too many font types in font definition file", near + "8\n"}},
      {"#!FF 3\n20\n0 0 10\n1 2 10\nda1 1\n", {"Missing parameters", near + "4\n"}},
  };
  for (const Case &c : cases) {
    if (c.Messages.empty())
      continue;
    Messages.Boxes.clear();
    EXPECT_FALSE(Load(c.Text)) << c.Text;
    EXPECT_EQ(Messages.Texts(), c.Messages) << c.Text;
    ResetStrokeFonts();
  }
  EXPECT_TRUE(Load(cases[2].Text)); // a move of exactly 64
}

TEST_F(StrokeFontFileTest, TooManyStrokesInAll) {
  std::string text = "#!FF 3\n20\n0 0 10\n";
  for (int c = 1; c <= 79; c++) {
    text += std::to_string(c) + " 255 10\n";
    for (int i = 0; i < 255; i++)
      text += "da0 0\n";
  }
  text += "80 255 10\n";
  EXPECT_FALSE(Load(text));
  ASSERT_FALSE(Messages.Texts().empty());
  EXPECT_EQ(Messages.Texts()[0], "Internal Error: Out of space for internal fonts");
}

TEST_F(StrokeFontFileTest, MissingFile) {
  FontFileName = "no-such-font.fnt";
  Boolean_t status = true;
  LoadStrokeFontFile(&status);
  EXPECT_FALSE(status);
  EXPECT_EQ(Messages.Texts(), std::vector<std::string>{"Cannot find font input file"});
  status = false;
  LoadStrokeFontFile(&status); // nothing happens
  EXPECT_EQ(Messages.Texts().size(), 1u);
}

// The font the build generates, loaded; the test is skipped without it.
void LoadGeneratedFont() {
  if (!std::filesystem::exists(ZYN_FONT_FILE))
    GTEST_SKIP() << "no generated font (package hershey-fonts-data missing)";
  FontFileName = ZYN_FONT_FILE;
  Boolean_t status = true;
  LoadStrokeFontFile(&status);
  ASSERT_TRUE(status);
}

TEST(GeneratedFontTest, EveryCharacterHasStrokes) {
  LoadGeneratedFont();
  if (IsSkipped() || HasFatalFailure())
    return;
  const auto &T = StrokeFontFileTables;
  EXPECT_GT(T.StrokeFontHeight, 0);
  // Every font that holds text, the user-defined font 2 among them.
  for (int font : {0, 2, 3, 4, 5}) {
    for (int code = 33; code <= 126; code++)
      EXPECT_GT(T.StrokeFontTable[font][code - 32].NumStrokes, 0) << font << " " << code;
    // The Latin-1 half, as the printers' fonts have it; the no-break space
    // is a move alone, as wide as the blank.
    for (int code = 160; code <= 255; code++)
      EXPECT_GT(T.StrokeFontTable[font][code - 64].NumStrokes, 0) << font << " " << code;
    EXPECT_EQ(T.StrokeFontTable[font][160 - 64].Width, T.StrokeFontTable[font][0].Width) << font;
    EXPECT_EQ(T.StrokeFontTable[font][233 - 64].Width, T.StrokeFontTable[font]['e' - 32].Width)
        << font;
  }
  // Every Latin letter of font 1 is a Greek letter, as in the Symbol set.
  for (int code : {'A', 'a'})
    for (int letter = 0; letter < 26; letter++)
      EXPECT_GT(T.StrokeFontTable[1][code + letter - 32].NumStrokes, 0) << code + letter;
  // Math characters after the Greek half: Math '0' is the degree sign.
  EXPECT_GT(T.StrokeFontTable[1]['0' + 64].NumStrokes, 0);
  // Every character the printers' Symbol font has, Greek (codes 33..126)
  // and Math (text codes 32..126, Symbol codes 160..254), has strokes.
  for (int code = 33; code <= 254; code++)
    if ((code <= 126 || code >= 160) && fonts::SymbolToUnicode(static_cast<unsigned char>(code))) {
      EXPECT_GT(T.StrokeFontTable[1][code < 160 ? code - 32 : code - 64].NumStrokes, 0)
          << "Symbol code " << code;
    }
  ResetStrokeFonts();
}

TEST(GeneratedFontTest, TheTextFontsHyphenIsNarrowerThanTheirPlus) {
  // The printers draw code 45 of the text fonts with their own narrow
  // hyphen at the advance of the stroke glyph: a minus-wide hyphen left a
  // gap after it on paper.
  LoadGeneratedFont();
  if (IsSkipped() || HasFatalFailure())
    return;
  const auto &T = StrokeFontFileTables;
  for (int font : {0, 3, 4}) {
    EXPECT_LT(T.StrokeFontTable[font]['-' - 32].Width, T.StrokeFontTable[font]['+' - 32].Width)
        << font;
    EXPECT_LE(T.StrokeFontTable[font]['-' - 32].Width, T.StrokeFontHeight / 2) << font;
  }
  ResetStrokeFonts();
}

// The fixed-width font advances as the printers' Courier does, 0.6 of the
// text height a character, so that Courier text is as wide on the screen
// as on paper; every glyph's strokes stay within its advance.
TEST(GeneratedFontTest, CourierCharactersAdvanceAsThePrintersCourier) {
  LoadGeneratedFont();
  if (IsSkipped() || HasFatalFailure())
    return;
  const auto &T = StrokeFontFileTables;
  const int advance = T.StrokeFontHeight * 6 / 10;
  ASSERT_EQ(advance * 10, T.StrokeFontHeight * 6) << "an advance of whole font units";
  for (int slot = 0; slot < NumFontSlots; slot++) {
    const StrokeFontSlot_s &c = T.StrokeFontTable[5][slot];
    if (c.NumStrokes == 0 && slot != 0)
      continue;
    EXPECT_EQ(c.Width, advance) << "slot " << slot;
    int x = 0;
    for (int i = c.FirstStroke; i < c.FirstStroke + c.NumStrokes; i++) {
      const int16_t code = T.StrokeDX[i];
      x += code > 128 ? code - StrokeMoveBase : code - StrokeDrawBase;
      EXPECT_GE(x, 0) << "slot " << slot;
      EXPECT_LE(x, advance) << "slot " << slot;
    }
  }
  ResetStrokeFonts();
}

} // namespace
