// The expander: multi-line and single-line text of each kind of piece, the
// markers written for numbers that name nothing, short buffers, and the
// round trip of every keyword and enumerated word through the compressor
// and back.
#include "engine/macro/MacroExpander.h"

#include "TestSupport.h"
#include "engine/base/testing/MessageRecorder.h"
#include "engine/macro/MacroError.h"
#include "engine/macro/MacroReader.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// The text is kept even when the expansion fails, because the tests also compare what was written
// up to the piece that failed.
struct Expansion {
  Boolean_t Ok;
  std::string Text;
};

Expansion Expand(const std::string &Compressed, Boolean_t MultiLine = true,
                 const char *Prefix = nullptr, int32_t Size = 2 * CompressedCommandBufferSize) {
  // The buffer is exactly Size long and full of NULs, so a test can ask for a buffer as short as
  // one character.
  std::string text(Size, '\0');
  Boolean_t ok = UncompressMacroCommand(Compressed.c_str(), text.data(), Size, Prefix, MultiLine);
  // Going through c_str() ends the text at its terminator. Returning the buffer itself would carry
  // the unused NULs along and break the comparisons.
  return {ok, text.c_str()};
}

// The command of Text read as the text of one command.
std::string CompressText(const std::string &Text) {
  // Catches the report of a failed read, so that its message can be shown with the failing text.
  MessageRecorder boxes;
  char compressed[CompressedCommandBufferSize];
  int32_t lineCount;
  EXPECT_TRUE(ReadMacroCommand(nullptr, Text.c_str(), compressed, nullptr, &lineCount, 1))
      << Text << "\n"
      << (boxes.Texts().empty() ? "" : boxes.Texts()[0]);
  return compressed;
}

// Compresses Text, expands it on several lines and compresses the
// expansion again; the expansion is returned.
std::string RoundTrip(const std::string &Text) {
  // The round trip compares compressed forms, not texts: an alias such as FLOAT comes back as
  // SINGLE, but both must give the same numbers.
  std::string compressed = CompressText(Text);
  Expansion expanded = Expand(compressed);
  EXPECT_TRUE(expanded.Ok) << Text;
  EXPECT_EQ(CompressText(expanded.Text), compressed) << Text << "\n" << expanded.Text;
  return expanded.Text;
}

// Has no data of its own; the tests share just the clean-up of the error report.
class MacroExpanderTest : public ::testing::Test {
protected:
  void TearDown() override { ResetErrorReport(); }
};

// Two tables use this type. In WritesEachKindOfPiece SingleLine is the expected one-line text; in
// MarksNumbersThatNameNothing it is a flag, empty when the expansion must succeed.
struct ExpandCase {
  const char *Compressed;
  const char *MultiLine;
  const char *SingleLine;
};

// The first character of a compressed command tells which table its number belongs to: $ an
// action, ! a control command, @ an option. So "$17 6" is VIEW with the operation ZOOM, and "!8 3"
// is LOOP with the operand 3. The single-line form stops before the options of the command but
// keeps an operation word, as "$!ROTATE X" shows.
TEST_F(MacroExpanderTest, WritesEachKindOfPiece) {
  // Spaces count in these texts. A command name brings a space after it and an index or a quoted
  // string one before it, which is why "$!FIELD  [1]" has two, and "$!XYAXIS " ends in one.
  const ExpandCase cases[] = {
      {"@328[1]@135{@50=3}", "$!FIELD  [1]\n  CONTOUR\n    {\n    COLOR = BLUE\n    }",
       "$!FIELD  [1]"},
      {"$17 6", "$!VIEW ZOOM", "$!VIEW ZOOM"},
      {"$17 |Op|", "$!VIEW |Op|", "$!VIEW |Op|"},
      {"$21 2", "$!PICK ADDALLINRECT", "$!PICK ADDALLINRECT"},
      {"$40 0@80=5", "$!ROTATE X\n  ANGLE = 5", "$!ROTATE X"},
      {"!11|A|'abc'", "$!VARSET |A| = 'abc' ", "$!VARSET |A| = 'abc' "},
      {"!11|A|+=2.5E-3", "$!VARSET |A| += 2.5E-3", "$!VARSET |A| += 2.5E-3"},
      {"!11|A|=(2 * (|B| + 1))", "$!VARSET |A| = (2 * (|B| + 1))",
       "$!VARSET |A| = (2 * (|B| + 1))"},
      {"!6|A|==\"abc\"", "$!IF |A| ==  \"abc\" ", "$!IF |A| ==  \"abc\" "},
      {"!6|A|<>3", "$!IF |A| <> 3", "$!IF |A| <> 3"},
      {"!13|A|!=3", "$!WHILE |A| != 3", "$!WHILE |A| != 3"},
      {"!8 3", "$!LOOP 3", "$!LOOP 3"},
      {"!10\"f\"(\"a)\", 3)", "$!RUNMACROFUNCTION  \"f\" (\"a)\", 3)",
       "$!RUNMACROFUNCTION  \"f\" (\"a)\", 3)"},
      {"@325=2", "$!FRAMEMODE  = TWOD", "$!FRAMEMODE  = TWOD"},
      {"@326\"F 1\"", "$!FRAMENAME  = \"F 1\"", "$!FRAMENAME  = \"F 1\""},
      {"@327+=[1-3,5]", "$!ACTIVEFIELDZONES  += [1-3,5]", "$!ACTIVEFIELDZONES  += [1-3,5]"},
      {"$2'a.dat'@614=0", "$!READDATASET  'a.dat' \n  READDATAOPTION = NEW",
       "$!READDATASET  'a.dat' "},
      {"$15@61=|T|@54=-7", "$!ATTACHTEXT \n  TEXT = |T|\n  ZONE = -7", "$!ATTACHTEXT "},
      {"@259@235 2{@101=0}", "$!XYAXIS \n  XDETAIL 2\n    {\n    SHOWAXIS = NO\n    }",
       "$!XYAXIS "},
      {"@603@235{}", "$!GLOBALFRAME \n  XDETAIL\n    {\n    }", "$!GLOBALFRAME "},
      {"@339[1]@309,310{@293=5}", "$!XYMAP  [1]\n  LINES,CURVES\n    {\n    NUMPTS = 5\n    }",
       "$!XYMAP  [1]"},
      {"@344@52{@20=1.5@21=(2*|A|)}",
       "$!FRAMELAYOUT \n  XYPOS\n    {\n    X = 1.5\n    Y = (2*|A|)\n    }", "$!FRAMELAYOUT "},
      {"@330@165{@114=1@154{}}",
       "$!GLOBALCONTOUR \n  LABELS\n    {\n    SHOW = YES\n    ZEBRA\n      {\n      }\n    }",
       "$!GLOBALCONTOUR "},
  };
  for (const ExpandCase &c : cases) {
    // Only this form is compressed again below; the single-line one has lost the options and could
    // not give the same command.
    Expansion multi = Expand(c.Compressed);
    EXPECT_TRUE(multi.Ok) << c.Compressed;
    EXPECT_EQ(multi.Text, c.MultiLine);
    Expansion single = Expand(c.Compressed, false);
    EXPECT_TRUE(single.Ok) << c.Compressed;
    EXPECT_EQ(single.Text, c.SingleLine);
    // What the writer puts in a file reads back as the same command.
    EXPECT_EQ(CompressText(multi.Text), c.Compressed);
  }
}

TEST_F(MacroExpanderTest, MultiLineTextReadsBackFromAFile) {
  // Two nested groups, so that the reader has to match inner and outer braces over several lines
  // before it ends the command.
  const char *compressed = "@328[1]@135{@50=3@165{@114=1}}";
  Expansion expanded = Expand(compressed);
  ASSERT_TRUE(expanded.Ok);
  // The $!REDRAW that follows must not become part of the command that is read.
  std::string path =
      testsupport::WriteFile(testsupport::ScratchPath("x.mcr"), expanded.Text + "\n$!REDRAW\n");
  FILE *file = std::fopen(path.c_str(), "rb");
  char text[CompressedCommandBufferSize];
  int32_t lineCount;
  RawData_pa rawData;
  ASSERT_TRUE(ReadMacroCommand(file, nullptr, text, &rawData, &lineCount, 1));
  std::fclose(file);
  EXPECT_STREQ(text, compressed);
  // The lines are $!FIELD, CONTOUR, {, COLOR, LABELS, {, SHOW, } and }, which makes 9; the line of
  // $!REDRAW is not counted.
  EXPECT_EQ(lineCount, 9);
}

TEST_F(MacroExpanderTest, IndentsBelowAPrefix) {
  const char *prefix = "            MAIN:   1 (  4): ";
  // Continuation lines start one column past the prefix: its 29 characters give 30 spaces, and the
  // usual indent of two or four is added to them.
  std::string pad(std::strlen(prefix) + 1, ' ');
  Expansion expanded = Expand("@328[1]@135{@50=3}", true, prefix);
  ASSERT_TRUE(expanded.Ok);
  // The first line carries the prefix itself and gets no padding; the padding stands only after
  // line breaks.
  EXPECT_EQ(expanded.Text, std::string(prefix) + "$!FIELD  [1]\n" + pad + "  CONTOUR\n" + pad +
                               "    {\n" + pad + "    COLOR = BLUE\n" + pad + "    }");
}

// There are two outcomes. A number without a name is marked and the expansion still succeeds, as
// in "$17 99"; text that cannot be parsed ends it with failure, as in "@328@14=x". The marker
// alone does not tell them apart: "!11|A" fails with no marker, so callers have to look at the
// returned flag.
TEST_F(MacroExpanderTest, MarksNumbersThatNameNothing) {
  const ExpandCase cases[] = {
      // {compressed, expansion, "" when the expander succeeds, else "fails"}
      {"$88", "<UNKNOWN COMMAND>", ""},
      {"!14", "<UNKNOWN COMMAND>", ""},
      {"$17 99", "$!VIEW <UNKNOWN OPTION>", ""},
      {"$0$1", "$!REDRAW Unexpected Major Command!->$!REDRAWALL", ""},
      {"@328@50=99", "$!FIELD \n  COLOR = <Invalid Base Value>", ""},
      {"@328@50=", "$!FIELD \n  COLOR = <UNKNOWN BASE VALUE>", ""},
      {"@328@156{", "$!FIELD \n  COLORMAPOVERRIDE <UNKNOWN NUMBER>\n    {", ""},
      {"@328@309,50{", "$!FIELD \n  LINES<UNKNOWN PARENT COMMAND>\n    {", ""},
      {"@328@309,328{", "$!FIELD \n  LINES<UNKNOWN PARENT COMMAND>\n    {", ""},
      {"@328@14", "$!FIELD \n  X1<UNRECOGNIZABLE COMMAND>", "fails"},
      {"@328@14=x", "$!FIELD \n  X1 = <UNRECOGNIZABLE COMMAND>", "fails"},
      {"@328@61\"abc", "$!FIELD \n  TEXT = <UNRECOGNIZABLE COMMAND>", "fails"},
      // Segment point counts travel only in RAWDATA blocks.
      {"@596@64=5", "$!DEFAULTGEOM \n  NUMSEGPTS = <UNRECOGNIZABLE COMMAND>", "fails"},
      {"$0 ?", "$!REDRAW ", "fails"},
      {"!11|A", "$!VARSET ", "fails"},
      {"@327=[1-3", "$!ACTIVEFIELDZONES  = <UNRECOGNIZABLE COMMAND>", "fails"},
  };
  for (const ExpandCase &c : cases) {
    Expansion expanded = Expand(c.Compressed);
    EXPECT_EQ(expanded.Ok, c.SingleLine[0] == '\0') << c.Compressed;
    EXPECT_EQ(expanded.Text, c.MultiLine) << c.Compressed;
  }
}

// A piece that does not fit is left out whole and ends the text, so a short buffer never shows
// half a keyword or a name without its value.
TEST_F(MacroExpanderTest, ShortBufferKeepsWholePieces) {
  const char *compressed = "@328[1]@135{@50=3}";
  std::string whole = Expand(compressed).Text;
  // These are the units the expander writes, and joined they give the whole text. A line break and
  // its indent belong to the piece after them, so a cut text does not end in an empty line.
  const std::string pieces[] = {"$!FIELD ",           " [1]",   "\n  CONTOUR", "\n    {",
                                "\n    COLOR = BLUE", "\n    }"};
  // The whole text has 51 characters, so size runs from 1 to 52, and only 52 has room for the
  // terminator too and lets the expansion succeed.
  for (int32_t size = 1; size <= static_cast<int32_t>(whole.size()) + 1; ++size) {
    Expansion cut = Expand(compressed, true, nullptr, size);
    EXPECT_EQ(cut.Ok, size == static_cast<int32_t>(whole.size()) + 1) << size;
    // The text is the longest run of whole pieces that fits.
    std::string expected;
    for (const std::string &piece : pieces) {
      // The 1 is the terminator. With size 12 the second piece needs 8 + 4 + 1 = 13 and is left
      // out; with size 13 it is in.
      if (expected.size() + piece.size() + 1 > static_cast<size_t>(size))
        break;
      expected += piece;
    }
    EXPECT_EQ(cut.Text, expected) << size;
  }
  // With no buffer at all the call has to fail without writing even a terminator.
  EXPECT_FALSE(UncompressMacroCommand(compressed, nullptr, 0, nullptr, true));
}

// ---- Round trips -----------------------------------------------------------

// " = value" of an option that is not a group, in macro text.
std::string ValueText(int32_t Option) {
  // Callers keep groups away from here, since a group takes braces and not a value.
  int32_t type = MacroOptionTable[Option].ValueType;
  // Takes the first word listed for the type, which is enough here; the other words have their own
  // test below.
  if (IsEnumValueType(type))
    return std::string(" = ") + MacroEnumTable[FindEnumTypeStart(type)].Name;
  // The samples use the harder forms of each type: a blank inside a string, a sign and an
  // exponent, a set with both a range and a single number. Types without a case of their own get a
  // plain 7.
  switch (type) {
  case MacroValueType_Char:
    return " = 'X'";
  case MacroValueType_Mnemonic:
    return " = 'M'";
  case MacroValueType_String:
    return " = \"a b\"";
  case MacroValueType_Double:
    return " = -1.5E-3";
  case MacroValueType_Set:
    return " = [1-3,5]";
  default:
    return " = 7";
  }
}

// RAWDATA ends its line; NUMSEGPTS is given only inside a block; an old
// file's "STYLEBASE =" is read as the operation word of SETSTYLEBASE, the
// only place the word stands in text.
Boolean_t ReadableAsAnOption(int32_t Option) {
  return Option != MacroOption_RAWDATA && Option != MacroOption_NUMSEGPTS &&
         Option != MacroOption_STYLEBASE;
}

TEST_F(MacroExpanderTest, EveryOptionKeywordRoundTrips) {
  // Counted so that a condition that skips too many options fails the test instead of letting it
  // pass on fewer.
  int tried = 0;
  for (int32_t option = 0; option < NumMacroOptions; ++option) {
    const MacroOptionInfo_t &info = MacroOptionTable[option];
    // Options without a name have nothing to write in macro text and cannot be read by keyword.
    if (info.Name[0] == '\0' || !ReadableAsAnOption(option))
      continue;
    std::string name = info.Name;
    Boolean_t group = info.ValueType == MacroValueType_Group;
    std::string text;
    // An option that is a command itself is written alone; the others are put below $!GLOBALFRAME
    // whether or not they belong there, because the test is about words and not nesting. XDETAIL
    // becomes "$!GLOBALFRAME XDETAIL {}". Whether a group needs an index depends on its parent, so
    // the parent is passed to the question.
    if (info.IsSetValueMajor)
      text = "$!" + name + (group ? "" : ValueText(option));
    else if (group)
      text = "$!GLOBALFRAME " + name +
             (IsIndexedGroupOption(option, MacroOption_GLOBALFRAME, SetValueCommandToken) ? " 2"
                                                                                          : "") +
             " {}";
    else
      text = "$!GLOBALFRAME " + name + ValueText(option);
    std::string expanded = RoundTrip(text);
    // The space after a command name keeps it from matching the start of a longer one; an option
    // is looked for at the start of its own indented line.
    std::string expectedName = info.IsSetValueMajor ? "$!" + name + " " : "\n  " + name;
    EXPECT_NE(expanded.find(expectedName), std::string::npos) << text << "\n" << expanded;
    ++tried;
  }
  // All but the twelve unnamed options and the three above.
  EXPECT_EQ(tried, NumMacroOptions - 12 - 3);
}

TEST_F(MacroExpanderTest, EveryCommandWordRoundTrips) {
  char name[MacroKeywordNameSize];
  // The words are read without operands, $!IF and $!LOOP among them: compressing a command does
  // not ask for what must follow it. The expansion differs from the text just by the space after
  // the name.
  for (int32_t action = 0; action < NumMacroActionCommands; ++action) {
    MacroKeywordToString(action, ActionCommandToken, name);
    EXPECT_EQ(RoundTrip(std::string("$!") + name), std::string("$!") + name + " ");
  }
  for (int32_t control = 0; control < NumMacroControlCommands; ++control) {
    MacroKeywordToString(control, ControlCommandToken, name);
    EXPECT_EQ(RoundTrip(std::string("$!") + name), std::string("$!") + name + " ");
  }
}

// A named option of EnumType (not a SetValue major when another exists), or
// -1.
int32_t NamedOptionOfType(int32_t EnumType) {
  int32_t found = -1;
  // Going down from the end, a match replaces the one found before it only if it is not a command
  // itself. The result is the lowest such option, or the highest command when the type has nothing
  // else.
  for (int32_t option = NumMacroOptions - 1; option >= 0; --option) {
    const MacroOptionInfo_t &info = MacroOptionTable[option];
    if (info.ValueType == EnumType && info.Name[0] != '\0' && ReadableAsAnOption(option) &&
        (found < 0 || !info.IsSetValueMajor))
      found = option;
  }
  return found;
}

// An action whose operation word is of EnumType, or -1.
int32_t ActionWithOperationType(int32_t EnumType) {
  for (int32_t action = 0; action < NumMacroActionCommands; ++action) {
    // An action without an operation word gives a negative number, which has to be ruled out
    // before it is used as an index.
    int32_t implied = GetImpliedOption(action);
    if (implied >= 0 && MacroOptionTable[implied].ValueType == EnumType)
      return action;
  }
  return -1;
}

TEST_F(MacroExpanderTest, EveryEnumeratedWordRoundTripsAsTheFirstWordOfItsValue) {
  for (int32_t i = 1; i < NumMacroEnumEntries; ++i) {
    const MacroEnumInfo_t &entry = MacroEnumTable[i];
    int32_t option = NamedOptionOfType(entry.EnumType);
    int32_t action = ActionWithOperationType(entry.EnumType);
    // A word that neither an option nor an action can take could not be written in a macro, so the
    // test stops there.
    ASSERT_TRUE(option >= 0 || action >= 0) << entry.Name;
    const char *printed = nullptr;
    // What is expected back is the printed word and not entry.Name, since several words may share
    // a value and the expander knows only the value. Either source of the option number will do,
    // as both are of the entry's type.
    ASSERT_TRUE(
        EnumValueToString(entry.Value, option >= 0 ? option : GetImpliedOption(action), &printed));
    char name[MacroKeywordNameSize];
    // A type can be used both as an operation word and as an option value; then both ways are
    // tried.
    if (action >= 0) {
      MacroKeywordToString(action, ActionCommandToken, name);
      EXPECT_EQ(RoundTrip(std::string("$!") + name + " " + entry.Name),
                std::string("$!") + name + " " + printed);
    }
    if (option < 0)
      continue;
    MacroKeywordToString(option, SetValueCommandToken, name);
    std::string assignment = std::string(name) + " = ";
    std::string text = MacroOptionTable[option].IsSetValueMajor
                           ? "$!" + assignment + entry.Name
                           : "$!GLOBALFRAME " + assignment + entry.Name;
    std::string expanded = RoundTrip(text);
    EXPECT_NE(expanded.find(assignment + printed), std::string::npos) << text << "\n" << expanded;
  }
}

TEST_F(MacroExpanderTest, AliasesComeBackAsTheFirstWord) {
  struct Alias {
    const char *Text;
    const char *Expanded;
  };
  // The last pair also shows that keywords are read in any mix of upper and lower case and come
  // back in upper case.
  const Alias aliases[] = {
      {"$!DATASETUP SCRATCHDATAFIELDTYPE = FLOAT", "$!DATASETUP \n  SCRATCHDATAFIELDTYPE = SINGLE"},
      {"$!PICK ADDALLINREGION", "$!PICK ADDALLINRECT"},
      {"$!GLOBALSTREAM DIRECTION = BACKWARD", "$!GLOBALSTREAM \n  DIRECTION = REVERSE"},
      {"$!DrawGraphics True", "$!DRAWGRAPHICS YES"},
  };
  for (const Alias &a : aliases)
    EXPECT_EQ(RoundTrip(a.Text), a.Expanded);
}

TEST_F(MacroExpanderTest, ErrorReportShowsTheExpansionOnceInstalled) {
  // With no expander the report would show the compressed command, so the expected text can come
  // only from the installation that follows.
  MacroCommandExpander_pf old = SetMacroCommandExpander(nullptr);
  InstallMacroCommandExpander();
  MessageRecorder boxes;
  ReportMacroError("Bad value", 4, "@328[1]@135{@50=3}", true);
  // Put back before the assertions, because a failed ASSERT leaves the test and would skip it.
  SetMacroCommandExpander(old);
  ASSERT_EQ(boxes.Texts().size(), 1u);
  EXPECT_EQ(boxes.Texts()[0], "Bad value\n\nError occurred in $! command\nstarting on line 4:\n\n"
                              "$!FIELD  [1]\n  CONTOUR\n    {\n    COLOR = BLUE\n    }");
}

} // namespace
