// The command reader and compressor: the compressed form of each kind of
// token, line grouping, comments and line numbers across a file, compressed
// lines taken as they are, text sources, and every refusal with its message
// and the line the command started on.
#include "engine/macro/MacroReader.h"

#include "TestSupport.h"
#include "engine/base/testing/MessageRecorder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

struct ReadCommand {
  std::string Compressed;
  int32_t Line;
  UniqueRawData RawData;
};

struct FileRead {
  std::vector<ReadCommand> Commands;
  // Turns false at the first refused command, after which nothing more is read; a file that simply
  // ends leaves it true.
  Boolean_t Ok = true;
  std::vector<std::string> Messages;
};

// Reads every command of a file holding Text the way the loader does: the
// next command's line is the last one's plus the lines it consumed.
FileRead ReadAll(const std::string &Text) {
  FileRead result;
  MessageRecorder boxes;
  std::string path = testsupport::WriteFile(testsupport::ScratchPath("commands.mcr"), Text);
  FILE *file = std::fopen(path.c_str(), "rb");
  int32_t line = 1;
  char compressed[CompressedCommandBufferSize];
  for (;;) {
    // Both outputs start afresh for each command, so a block already handed to the result can't be
    // stored a second time.
    RawData_pa rawData = nullptr;
    int32_t lineCount = 0;
    if (!ReadMacroCommand(file, nullptr, compressed, &rawData, &lineCount, line)) {
      // A refused command must leave no block behind, as nothing here would free it.
      EXPECT_EQ(rawData, nullptr);
      result.Ok = false;
      break;
    }
    // Success with an empty compressed form means the end of the file; without this test the loop
    // would never leave a file that reads well.
    if (compressed[0] == '\0')
      break;
    // UniqueRawData takes over the block here, while the characters are copied into a string, so
    // the same buffer can serve the next command.
    result.Commands.push_back({compressed, line, UniqueRawData(rawData)});
    line += lineCount;
  }
  std::fclose(file);
  result.Messages = boxes.Texts();
  return result;
}

// The one command of Text, or "" (with a failure) when it did not read.
std::string CompressOneCommand(const std::string &Text) {
  FileRead read = ReadAll(Text);
  // ASSERT can't be used in a function that returns a value. The checks carry on after a failure,
  // so the uses of element 0 test for an empty vector first.
  EXPECT_TRUE(read.Ok) << Text << "\n" << (read.Messages.empty() ? "" : read.Messages[0]);
  EXPECT_EQ(read.Commands.size(), 1u) << Text;
  return read.Commands.empty() ? "" : read.Commands[0].Compressed;
}

// Builds the report up to the blank line after the line number. The text at fault that may follow
// is left for the caller to add or to ignore.
std::string LoadTimeHead(const std::string &Message, int Line) {
  return "(PreProcessor): " + Message + "\n\nError occurred in $! command\nstarting on line " +
         std::to_string(Line) + ":\n\n";
}

class MacroReaderTest : public ::testing::Test {
protected:
  void TearDown() override { ResetErrorReport(); }
};

struct CompressCase {
  const char *Text;
  const char *Compressed;
};

// The first case shows the scheme: FIELD becomes @328, its set [1] is kept, CONTOUR becomes @135,
// COLOR @50 and BLUE the value 3. A word written with $! can yield any of the three markers: VIEW
// gives $17, LOOP !8 and FIELD @328.
TEST_F(MacroReaderTest, CompressesEachKindOfToken) {
  // The blank in "$17 6" is needed, since 17 and 6 would otherwise read as 176; a quote or an @
  // separates by itself, as in "$2'a.dat'@614=0".
  const CompressCase cases[] = {
      {"$!FIELD [1]  CONTOUR{COLOR = BLUE}", "@328[1]@135{@50=3}"},
      {"$!VIEW ZOOM", "$17 6"},
      {"$!VIEW |Op|", "$17 |Op|"},
      {"$!DrawGraphics On", "$63 1"},
      {"$!drawgraphics off", "$63 0"},
      {"$!PICK ADDALLINREGION", "$21 2"},
      {"$!ROTATE X ANGLE = 5", "$40 0@80=5"},
      // Operation options of older files become operation words.
      {"$!CONTOURLEVELS LEVELOP = ADD", "$34 0"},
      {"$!VIEW VIEWOP = FIT", "$17 0"},
      {"$!SETSTYLEBASE STYLEBASE = FACTORY", "$38 0"},
      // Strings lose the "=" before them, except after a relational operator.
      {"$!VARSET |A| = 'abc'", "!11|A|'abc'"},
      {"$!IF |A| == \"abc\"", "!6|A|==\"abc\""},
      {"$!IF |A| <= \"abc\"", "!6|A|<=\"abc\""},
      {"$!IF |A| <> 3", "!6|A|<>3"},
      {"$!WHILE |A| != 3", "!13|A|!=3"},
      {"$!READDATASET 'a.dat' READDATAOPTION = NEW", "$2'a.dat'@614=0"},
      {"$!ATTACHTEXT TEXT = \"a # b \\\" c\" # comment", "$15@61\"a # b \\\" c\""},
      // A blank only where two values would run together.
      {"$!LOOP 3", "!8 3"},
      {"$!VARSET |A| += 2.5E-3", "!11|A|+=2.5E-3"},
      {"$!VARSET |A| = (2 * (|B| + 1))", "!11|A|=(2 * (|B| + 1))"},
      {"$!RUNMACROFUNCTION \"f\" (\"a)\", 3)", "!10\"f\"(\"a)\", 3)"},
      // Sets are normalised.
      {"$!ACTIVEFIELDZONES = [ 1 - 10 : 3 , 12 ]", "@327=[1-10:3,12]"},
      {"$!ACTIVEFIELDZONES = [1 2]", "@327=[1,2]"},
      {"$!ACTIVEFIELDZONES = []", "@327=[]"},
      {"$!ACTIVEFIELDZONES += [|Z| - 3]", "@327+=[|Z|-3]"},
      // Indexed and chained group words.
      {"$!XYAXIS XDETAIL 2 {SHOWAXIS = NO}", "@259@235 2{@101=0}"},
      {"$!GLOBALFRAME XDETAIL {SHOWAXIS = NO}", "@603@235{@101=0}"},
      {"$!GLOBALCONTOUR COLORMAPOVERRIDE |N| {INCLUDE = YES}", "@330@156 |N|{@185=1}"},
      {"$!XYMAP [1] LINES, CURVES {NUMPTS = 5}", "@339[1]@309,310{@293=5}"},
      {"$!FRAMELAYOUT XYPOS {X = 1.5 Y = -.2}", "@344@52{@20=1.5@21=-.2}"},
      {"$!FRAMEMODE = TWOD", "@325=2"},
      {"$!FRAMENAME = \"Frame 001\"", "@326\"Frame 001\""},
      // A line already in compressed form is taken as it is.
      {"$17 6", "$17 6"},
      {"  @328[1]@135{@50=3}", "@328[1]@135{@50=3}"},
  };
  for (const CompressCase &c : cases)
    EXPECT_EQ(CompressOneCommand(c.Text), c.Compressed) << c.Text;
}

// The numbers of the compressed form are what compressed lines in files
// carry, so each word must keep its number; the words come from every part
// of the three tables, with the value each kind of option is written with.
TEST_F(MacroReaderTest, KeywordsCompressToTheirNumbers) {
  // NO and YES are written as 0 and 1, enumeration words as their number, such as A4 as 2, and
  // plain numbers like 255 unchanged. VIEWOP = ZOOM must give the same "$17 6" as the short VIEW
  // ZOOM.
  const CompressCase cases[] = {
      {"$!REDRAW", "$0"},
      {"$!STREAMTRACE DELETEALL", "$36 1"},
      {"$!KRIG", "$54"},
      {"$!SYSTEM \"ls\" WAIT = NO", "$72\"ls\"@717=0"},
      {"$!LAUNCHDIALOG MACROVIEWER", "$77 2"},
      {"$!QUIT", "$87"},
      {"$!BREAK", "!0"},
      {"$!ENDMACROFUNCTION", "!4"},
      {"$!INCLUDEMACRO \"a.mcr\"", "!7\"a.mcr\""},
      {"$!REMOVEVAR |A|", "!12|A|"},
      {"$!FIELDLAYERS TWODDRAWORDER = BYLAYER SHOWMESH = YES", "@329@0=1@1=1"},
      {"$!FIELD [1] MESH {SHOW = YES}", "@328[1]@134{@114=1}"},
      {"$!BASICCOLOR RED {R = 255}", "@593@449{@11=255}"},
      {"$!FRAMELAYOUT XYPOS {X = 1.5}", "@344@52{@20=1.5}"},
      {"$!THREEDAXIS XDETAIL {SHOWAXIS = NO}", "@257@235{@101=0}"},
      {"$!DATASETUP DATAFILEVARLOADMODE = BYPOSITION", "@602@405=1"},
      {"$!DATASETUP SCRATCHDATAFIELDTYPE = DOUBLE", "@602@580=2"},
      {"$!PAPER PAPERSIZE = A4", "@589@389=2"},
      {"$!ATTACHTEXT TEXT = \"t\" ZONE = 2", "$15@61\"t\"@54=2"},
      {"$!VIEW VIEWOP = ZOOM", "$17 6"},
  };
  for (const CompressCase &c : cases)
    EXPECT_EQ(CompressOneCommand(c.Text), c.Compressed) << c.Text;
}

TEST_F(MacroReaderTest, GroupsLinesIntoCommandsAndNumbersThem) {
  FileRead read = ReadAll("# a comment before the first command\n"   // 1
                          "\n"                                       // 2
                          "$!REDRAW\n"                               // 3
                          "$!FIELD [1]\n"                            // 4
                          "  # a comment between two option lines\n" // 5
                          "  MESH\n"                                 // 6
                          "  {\n"                                    // 7
                          "  COLOR = RED # trailing comment\n"       // 8
                          "  }\n"                                    // 9
                          "\n"                                       // 10
                          "   $!View Fit\n"                          // 11
                          "!8 3\n"                                   // 12
                          "@50=3\r\n"                                // 13
                          "$!LOOP\r\n"                               // 14
                          "\t  5\r\n");                              // 15
  ASSERT_TRUE(read.Ok);
  EXPECT_TRUE(read.Messages.empty());
  struct Expected {
    const char *Compressed;
    int32_t Line;
  };
  const Expected expected[] = {{"$0", 1},     {"@328[1]@134{@50=1}", 4},
                               {"$17 0", 11}, {"!8 3", 12},
                               {"@50=3", 13}, {"!8 5", 14}};
  ASSERT_EQ(read.Commands.size(), std::size(expected));
  for (size_t i = 0; i < std::size(expected); ++i) {
    EXPECT_EQ(read.Commands[i].Compressed, expected[i].Compressed);
    EXPECT_EQ(read.Commands[i].Line, expected[i].Line) << expected[i].Compressed;
    EXPECT_EQ(read.Commands[i].RawData, nullptr);
  }
}

struct ErrorCase {
  const char *Text; // follows "$!REDRAW\n", so the command starts on line 2
  const char *Message;
};

TEST_F(MacroReaderTest, RefusesBadCommandsNamingTheirFirstLine) {
  const ErrorCase cases[] = {
      {"$!FOO", "Unknown major command."},
      {"$FIELD", "Major commands expect the '$!' prefix."},
      {"$!REDRAW\n  FOO = 3", "Invalid macro command option."},
      {"$!REDRAW\n  VIEW", "Attempting to use a major command as a sub-option (command is "
                           "probably missing the '$!' prefix)."},
      {"$!REDRAW\n  FIELD", "Attempting to use a major command as a sub-option."},
      {"$!COLOR = RED", "Attempting to use a sub-option as a major command."},
      {"$!REDRAW $!REDRAW", "Macro Commands Must Start On a New Line"},
      {"$!FIELD MESH\n SHOW = YES", "Expecting Start of sub-command"},
      {"$!FIELD MESH.SHOW = YES", "Expecting Start of sub-command"},
      {"$!FIELD {", "Unexpected sub-command starting brace"},
      {"$!FIELD MESH {}\n}", "Unexpected sub-command close"},
      {"$!FIELD MESH {COLOR RED}", "Expecting = "},
      {"$!FIELD MESH {COLOR += RED}", "Expecting = "},
      {"$!VIEW\nZOOM", "Invalid macro command option."},
      {"$!ATTACHTEXT TEXT = \"abc", "Invalid String"},
      {"$!ATTACHTEXT TEXT = 'abc\\' x", "Invalid String"},
      {"$!ACTIVEFIELDZONES = [1-3", "Missing ']'"},
      {"$!ACTIVEFIELDZONES = [1,,2]", "Invalid Integer Value"},
      {"$!ACTIVEFIELDZONES = [-1]", "Invalid Integer Value"},
      {"$!FRAMELAYOUT XYPOS {X = (1+(2)}", "Missing ')'"},
      {"$!RUNMACROFUNCTION \"f\" (\"a\", \"b)\"", "Missing ')'"},
      {"$!VARSET |A| = ?", "Invalid Value or Identifier"},
      {"$!VARSET |A| = 1e", "Invalid Value or Identifier"},
      {"$!VARSET |ABCDEFGHIJKLMNOPQRSTUVWXYZ012345| = 1", "Macro Variable Name Too Long"},
      {"$!VARSET |A = 1", "Cannot find closing \"|\" for macro variable"},
      {"$!XYMAP LINES, COLOR = RED {", "Expecting A Macro Sub-command Parent option"},
      {"$!XYMAP LINES, 3 {", "Expecting A Macro Sub-command Parent option"},
      {"$!XYMAP LINES, FOO {", "Invalid macro command option."},
  };
  for (const ErrorCase &c : cases) {
    FileRead read = ReadAll(std::string("$!REDRAW\n") + c.Text + "\n$!REDRAW\n");
    EXPECT_FALSE(read.Ok) << c.Text;
    ASSERT_EQ(read.Messages.size(), 1u) << c.Text;
    // The message shows the raw line at fault, without the blanks before it
    // that the reader skipped looking for the next command.
    std::string faultLine = c.Text;
    // For a text of one line rfind gives npos, and npos + 1 wraps to 0, so the whole text is kept;
    // for two lines the part after the newline remains.
    faultLine = faultLine.substr(faultLine.rfind('\n') + 1);
    faultLine = faultLine.substr(faultLine.find_first_not_of(' '));
    EXPECT_EQ(read.Messages[0],
              LoadTimeHead(c.Message, 2) + "Text where error occurred: " + faultLine)
        << c.Text;
  }
}

TEST_F(MacroReaderTest, FirstTokenMustBeAMajorWord) {
  for (const char *text : {"COLOR = RED", "# comment\n  X = 3", "{", "3"}) {
    FileRead read = ReadAll(text);
    EXPECT_FALSE(read.Ok);
    ASSERT_EQ(read.Messages.size(), 1u);
    // rfind with position 0 can match only at the very start, so this is a prefix test; what the
    // report says after the head is not compared.
    EXPECT_EQ(read.Messages[0].rfind(LoadTimeHead("Macro Must Start With a Major Command", 1), 0),
              0u)
        << read.Messages[0];
  }
}

TEST_F(MacroReaderTest, EnumeratedValuesMustBeWordsOfTheType) {
  // COLOR = 3 is refused while reading; only a variable may stand for a number.
  FileRead read = ReadAll("$!FIELD MESH {COLOR = 3}");
  ASSERT_EQ(read.Messages.size(), 1u);
  // The refusal lists the words one to a line behind twelve blanks. Their order is that of the
  // compressed values: RED, second in the list, is written as 1 and BLUE, the fourth, as 3.
  std::string words;
  for (const char *word :
       {"BLACK", "RED", "GREEN", "BLUE", "CYAN", "YELLOW", "PURPLE", "WHITE", "CUSTOM1", "CUSTOM2",
        "CUSTOM3", "CUSTOM4", "CUSTOM5", "CUSTOM6", "CUSTOM7", "CUSTOM8", "MULTI"})
    words += std::string("\n            ") + word;
  EXPECT_EQ(read.Messages[0].rfind(LoadTimeHead("Expecting One of: " + words, 1), 0), 0u)
      << read.Messages[0];
  EXPECT_EQ(CompressOneCommand("$!FIELD MESH {COLOR = |C|}"), "@328@134{@50=|C|}");
}

TEST_F(MacroReaderTest, CommandsOverTheLimitsAreRefused) {
  // Each line adds "@134{@50=1}", 11 characters: 1100 lines pass 12000.
  std::string big = "$!FIELD [1]\n";
  for (int i = 0; i < 1100; ++i)
    big += "  MESH {COLOR = RED}\n";
  FileRead read = ReadAll(big);
  EXPECT_FALSE(read.Ok);
  ASSERT_EQ(read.Messages.size(), 1u);
  EXPECT_EQ(read.Messages[0].rfind(LoadTimeHead("Macro Command Too Big", 1), 0), 0u);

  // A command of exactly 11999 characters fits.
  std::string fits = "$!REDRAW\n  \"" + std::string(11995, 'x') + "\"\n";
  // "$0" is 2 characters and the string 11995 plus its two quotes, 11997, together 11999.
  EXPECT_EQ(CompressOneCommand(fits).size(), 2u + 11997u);

  // One x more than the string that fits: with its quotes it has 11998 characters and is refused
  // with the message for strings, not the one for whole commands.
  std::string tooLong = "$!ATTACHTEXT\n\"" + std::string(11996, 'x') + "\"";
  read = ReadAll(tooLong);
  EXPECT_FALSE(read.Ok);
  ASSERT_EQ(read.Messages.size(), 1u);
  EXPECT_EQ(read.Messages[0].rfind(LoadTimeHead("String Too Long", 1), 0), 0u);
}

TEST_F(MacroReaderTest, ReadsOneCommandFromAText) {
  MessageRecorder boxes;
  char compressed[CompressedCommandBufferSize];
  int32_t lineCount = -1;
  RawData_pa rawData = nullptr;
  // With a null file the command comes from the text. Its two lines hold one newline, so the count
  // is 1.
  ASSERT_TRUE(ReadMacroCommand(nullptr, "$!FIELD [1]\n CONTOUR {COLOR = BLUE}", compressed,
                               &rawData, &lineCount, 7));
  EXPECT_STREQ(compressed, "@328[1]@135{@50=3}");
  EXPECT_EQ(lineCount, 1);
  EXPECT_EQ(rawData, nullptr);

  // A null block pointer is accepted as long as the command carries no raw data.
  ASSERT_TRUE(ReadMacroCommand(nullptr, "$!CONTOURLEVELS LEVELOP = NEW", compressed, nullptr,
                               &lineCount, 7));
  EXPECT_STREQ(compressed, "$34 1");

  EXPECT_FALSE(ReadMacroCommand(nullptr, "$!CONTOURLEVELS NEW RAWDATA", compressed, &rawData,
                                &lineCount, 7));
  ASSERT_EQ(boxes.Texts().size(), 1u);
  EXPECT_EQ(boxes.Texts()[0], LoadTimeHead("Commands using RAW DATA currently not supported via "
                                           "ACTION_EXECUTEMACROCOMMAND",
                                           7));
}

TEST_F(MacroReaderTest, CompressedLinesCarryTheirRawData) {
  // The line after @628 gives the count 3, and the values 1.5, 2.5 and 3.5 may share lines. The
  // block is read along with its command, so @628 is gone from the compressed form and REDRAW
  // starts at 1 + 4 = 5.
  FileRead read = ReadAll("$34 1@628\n3\n1.5\n2.5 3.5\n$!REDRAW\n");
  ASSERT_TRUE(read.Ok);
  ASSERT_EQ(read.Commands.size(), 2u);
  EXPECT_EQ(read.Commands[0].Compressed, "$34 1");
  ASSERT_NE(read.Commands[0].RawData, nullptr);
  EXPECT_EQ(read.Commands[0].RawData->Kind, RawData_ContourLevels);
  EXPECT_EQ(read.Commands[0].RawData->Count, 3);
  EXPECT_EQ(read.Commands[1].Line, 5);

  // An at sign inside the last string is no RAWDATA option.
  EXPECT_EQ(CompressOneCommand("$15@61\"x@628\""), "$15@61\"x@628\"");

  struct Refusal {
    const char *Text;
    const char *Message;
  };
  const Refusal refusals[] = {
      {"@328@628\n3\n", "Invalid command to use Raw Data"},
      {"$0@628\n3\n", "Unexpected RAWDATA"},
  };
  for (const Refusal &r : refusals) {
    FileRead bad = ReadAll(r.Text);
    EXPECT_FALSE(bad.Ok);
    ASSERT_EQ(bad.Messages.size(), 1u);
    EXPECT_EQ(bad.Messages[0], LoadTimeHead(r.Message, 1));
  }

  // A caller that takes no block refuses commands that carry one.
  for (const char *text : {"$34 1@628\n1\n1\n", "$!CONTOURLEVELS NEW RAWDATA\n1\n1\n"}) {
    // ReadAll can't serve here, as it passes a place for the block; the null pointer in the call
    // below makes this a caller that takes none. Compressed and written forms must both be
    // refused.
    MessageRecorder boxes;
    std::string path = testsupport::WriteFile(testsupport::ScratchPath("c.mcr"), text);
    FILE *file = std::fopen(path.c_str(), "rb");
    char compressed[CompressedCommandBufferSize];
    int32_t lineCount;
    EXPECT_FALSE(ReadMacroCommand(file, nullptr, compressed, nullptr, &lineCount, 4));
    std::fclose(file);
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{
                                 LoadTimeHead("Macro command not allowed in this context", 4)});
  }
}

TEST_F(MacroReaderTest, RecognisesCompressedLines) {
  struct Case {
    const char *Text;
    Boolean_t Compressed;
  };
  // A marker $, ! or @ needs a digit right behind it, which tells "$17 6" from "$!VIEW". Leading
  // blanks are passed over, but another character before the marker is not, as "X$1" shows.
  const Case cases[] = {{"$17 6", true}, {"  !8 3", true}, {"@328[1]", true}, {"$!VIEW", false},
                        {"!", false},    {"@x", false},    {"", false},       {"X$1", false}};
  for (const Case &c : cases)
    EXPECT_EQ(IsCompressedLine(c.Text), c.Compressed) << c.Text;
}

TEST_F(MacroReaderTest, EmptyFileGivesNoCommand) {
  for (const char *text : {"", "\n\n", "# only a comment\n", "   \t\n"}) {
    // The read succeeds with an empty result instead of being refused, which is how ReadAll tells
    // the end of the input from an error.
    FileRead read = ReadAll(text);
    EXPECT_TRUE(read.Ok);
    EXPECT_TRUE(read.Commands.empty()) << text;
    EXPECT_TRUE(read.Messages.empty());
  }
}

} // namespace
