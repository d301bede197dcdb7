// The keyword tables, the lookups between words and numbers in both
// directions, enumerated words and their aliases, the keyword tokens of
// compressed text, and the file-format helpers.
#include "engine/macro/MacroKeywords.h"

#include "TestSupport.h"
#include "engine/base/testing/MessageRecorder.h"
#include "engine/macro/ExecutionState.h"
#include "engine/macro/MacroFile.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// Checks the conversions between macro words and numbers by walking the tables themselves and by
// pinning chosen values. The table-driven tests turn each number into a word and back, so a
// renamed, duplicated or shifted entry shows up without its own test case. The later tests feed
// text through the compressed-token scanners and the file-format helpers, comparing the result,
// the cursor position and the recorded message boxes. The numbers written as literals, such as
// option 617 or action 87, tie the tests to the table order, so inserting an entry means updating
// them.
class MacroKeywordsTest : public ::testing::Test {
protected:
  // Several tests provoke reported errors, so the report is reset after each one to keep it from
  // reaching the next test.
  void TearDown() override { ResetErrorReport(); }
};

// Drops the success flag: a refused number comes back as "<?>" and an unnamed option as an empty
// string, which callers must tell apart themselves.
std::string KeywordName(int32_t Number, MacroKeywordKind_e Kind) {
  char name[MacroKeywordNameSize];
  MacroKeywordToString(Number, Kind, name);
  return name;
}

// The first option of each enumerated type, to reach the type's words.
std::map<int, int32_t> OptionOfEachEnumType() {
  std::map<int, int32_t> options;
  // Counts down so that a later assignment overwrites an earlier one and the lowest-numbered
  // option of each type is the one left in the map.
  for (int32_t option = NumMacroOptions - 1; option >= 0; --option)
    if (IsEnumValueType(MacroOptionTable[option].ValueType))
      options[MacroOptionTable[option].ValueType] = option;
  return options;
}

TEST_F(MacroKeywordsTest, EveryEnumeratedOptionHasWords) {
  std::set<int> types;
  // An entry with a null Name ends the table, so no count is needed.
  for (int32_t i = 0; MacroEnumTable[i].Name; ++i)
    types.insert(MacroEnumTable[i].EnumType);
  // Compares types only: an option passes as soon as one entry of the table carries its ValueType.
  for (const MacroOptionInfo_t &option : MacroOptionTable) {
    if (IsEnumValueType(option.ValueType)) {
      EXPECT_TRUE(types.count(option.ValueType)) << option.Name;
    }
  }
}

// Also shows that the three tables share no word: if two entries had the same name, the lookup
// could return only one of them and the other would fail on kind or number.
TEST_F(MacroKeywordsTest, EveryKeywordRoundTrips) {
  struct Table {
    MacroKeywordKind_e Kind;
    int32_t Count;
  };
  for (Table table : {Table{ActionCommandToken, NumMacroActionCommands},
                      Table{ControlCommandToken, NumMacroControlCommands},
                      Table{SetValueCommandToken, NumMacroOptions}}) {
    for (int32_t number = 0; number < table.Count; ++number) {
      std::string name = KeywordName(number, table.Kind);
      // Only the option table may hold nameless entries. They are skipped because the lookup
      // refuses an empty word.
      if (name.empty()) { // an unnamed option: never found by name
        EXPECT_EQ(table.Kind, SetValueCommandToken);
        continue;
      }
      MacroKeywordKind_e kind;
      int32_t found;
      ASSERT_TRUE(LookUpMacroKeyword(name.c_str(), &kind, &found)) << name;
      EXPECT_EQ(kind, table.Kind) << name;
      EXPECT_EQ(found, number) << name;
    }
  }
}

TEST_F(MacroKeywordsTest, LookUpNeedsAnExactUpperCaseWord) {
  MacroKeywordKind_e kind;
  int32_t number;
  // ZOOM is an enumerated word only.
  for (const char *word : {"", "view", "View", "VIEWS", "VIE", "NOTAKEYWORD", "$!VIEW", "ZOOM"}) {
    // A refused lookup still writes both outputs, so a caller never sees a stale kind or number.
    // "VIE" and "VIEWS" show that neither a prefix nor a longer word matches, and "$!VIEW" that
    // the command prefix must be removed first.
    EXPECT_FALSE(LookUpMacroKeyword(word, &kind, &number)) << word;
    EXPECT_EQ(kind, InvalidCommandToken);
    EXPECT_EQ(number, -1);
  }
}

TEST_F(MacroKeywordsTest, KeywordToStringRefusesNumbersOutsideTheTables) {
  struct Case {
    int32_t Number;
    // Held as an int so that a case can pass 4, which is none of the keyword kinds.
    int Kind;
    const char *Name;
    bool Ok;
  };
  // Each table is tried at its last valid number and one past it: 87 and 88 for actions, 13 and 14
  // for control commands, 717 and 718 for options. Option 617 succeeds with an empty name, since
  // its number is valid although it has no word.
  const Case cases[] = {
      {87, ActionCommandToken, "QUIT", true},    {88, ActionCommandToken, "<?>", false},
      {-1, ActionCommandToken, "<?>", false},    {13, ControlCommandToken, "WHILE", true},
      {14, ControlCommandToken, "<?>", false},   {717, SetValueCommandToken, "WAIT", true},
      {718, SetValueCommandToken, "<?>", false}, {617, SetValueCommandToken, "", true},
      {0, InvalidCommandToken, "<?>", false},    {0, 4, "<?>", false},
  };
  for (const Case &c : cases) {
    // Starts as "junk" to prove that a refusal overwrites the buffer with "<?>" and does not leave
    // it untouched.
    char name[MacroKeywordNameSize] = "junk";
    EXPECT_EQ(MacroKeywordToString(c.Number, static_cast<MacroKeywordKind_e>(c.Kind), name), c.Ok)
        << c.Number << " " << c.Kind;
    EXPECT_STREQ(name, c.Name);
  }
}

// Aliases make the trip back inexact. FLOAT and SINGLE both mean 1 for DATATYPE: FLOAT converts to
// 1, but 1 converts back to SINGLE, the earlier entry. The expected results are therefore taken
// from the first entry with the same word and the first with the same value.
TEST_F(MacroKeywordsTest, EveryEnumeratedWordRoundTrips) {
  std::map<int, int32_t> optionOf = OptionOfEachEnumType();
  // Starts at 1 because index 0 is also what FindEnumTypeStart returns for a type that has no
  // words.
  for (int32_t i = 1; MacroEnumTable[i].Name; ++i) {
    const MacroEnumInfo_t &entry = MacroEnumTable[i];
    // The first entry of the type with this word, and with this value.
    int32_t firstWord = i, firstValue = i;
    // Scans from the start of the type up to this entry without comparing types, so it relies on
    // the entries of one type standing next to each other in the table.
    for (int32_t j = FindEnumTypeStart(entry.EnumType); j < i; ++j) {
      // The test against i keeps the first match: once firstWord has moved, later duplicates are
      // ignored. firstValue works the same way.
      if (firstWord == i && std::string(MacroEnumTable[j].Name) == entry.Name)
        firstWord = j;
      if (firstValue == i && MacroEnumTable[j].Value == entry.Value)
        firstValue = j;
    }
    int32_t value = -1;
    ASSERT_TRUE(EnumStringToValue(entry.EnumType, entry.Name, &value)) << entry.Name;
    EXPECT_EQ(value, MacroEnumTable[firstWord].Value) << entry.Name;

    // Must come before the map is indexed, because operator[] would add a missing type with option
    // 0 and the conversion would then run on the wrong option.
    ASSERT_TRUE(optionOf.count(entry.EnumType)) << entry.EnumType;
    const char *word = nullptr;
    // This direction takes an option number, while EnumStringToValue takes the type itself, hence
    // the map from type to option.
    ASSERT_TRUE(EnumValueToString(entry.Value, optionOf[entry.EnumType], &word)) << entry.Name;
    EXPECT_STREQ(word, MacroEnumTable[firstValue].Name) << entry.Name;
  }
}

TEST_F(MacroKeywordsTest, AliasesPrintAsTheFirstWordOfTheirValue) {
  struct Case {
    int32_t Option;
    const char *Word;
    int32_t Value;
    const char *Printed;
  };
  // ZOOM is 6 for a view and 5 for a workspace view, so a value means nothing without its type.
  // DATATYPE AUTO and COLOR MULTI show that 255 is an ordinary value that converts both ways.
  const Case cases[] = {
      {MacroOption_DATATYPE, "FLOAT", 1, "SINGLE"},
      {MacroOption_DATATYPE, "SINGLE", 1, "SINGLE"},
      {MacroOption_DATATYPE, "AUTO", 255, "AUTO"},
      {MacroOption_PickOperation, "ADDALLINREGION", 2, "ADDALLINRECT"},
      {MacroOption_DIRECTION, "BACKWARD", 1, "REVERSE"},
      {MacroOption_DERIVATIVEBOUNDARY, "ATPOINT", 0, "SIMPLE"},
      {MacroOption_DERIVATIVEBOUNDARY, "ATPOINTB2", 1, "COMPLEX"},
      {MacroOption_SHOWMESH, "ON", 1, "YES"},
      {MacroOption_SHOWMESH, "FALSE", 0, "NO"},
      {MacroOption_ViewOperation, "ZOOM", 6, "ZOOM"},
      {MacroOption_WorkspaceViewOperation, "ZOOM", 5, "ZOOM"},
      {MacroOption_COLOR, "MULTI", 255, "MULTI"},
      {MacroOption_POSITIONCOORDSYS, "FRAMEOFFSET", 2, "FRAMEOFFSET"},
  };
  for (const Case &c : cases) {
    int32_t value = -1;
    EXPECT_TRUE(EnumStringToValue(MacroOptionTable[c.Option].ValueType, c.Word, &value));
    EXPECT_EQ(value, c.Value) << c.Word;
    const char *printed = nullptr;
    EXPECT_TRUE(EnumValueToString(c.Value, c.Option, &printed));
    EXPECT_STREQ(printed, c.Printed) << c.Word;
  }
}

// Separates two sorts of failure: a word or value that its type lacks just returns false, while
// asking for a type that has no words at all is an internal error and raises a message box.
TEST_F(MacroKeywordsTest, WordsAndValuesOutsideTheirType) {
  MessageRecorder boxes;
  int32_t value = -1, index = -1;
  const char *word = nullptr;
  EXPECT_FALSE(FindEnumValue(7, MacroOption_DATATYPE, &index));
  EXPECT_FALSE(EnumValueToString(16, MacroOption_COLOR, &word));
  EXPECT_FALSE(EnumStringToValue(101, "ZOOM", &value));
  EXPECT_FALSE(EnumStringToValue(101, "blue", &value)); // byte for byte
  // NumMacroOptions is one past the last option, and it is refused quietly as well.
  EXPECT_FALSE(EnumValueToString(0, NumMacroOptions, &word));
  // Checked at this point so that the messages expected at the end can come only from the calls
  // that follow.
  EXPECT_TRUE(boxes.Boxes.empty());

  // Type 0 starts at index 0 and type 100, the lowest enumerated type, directly after it. The two
  // checks by name pin the first word of types 180 and 152 without fixing their indices.
  EXPECT_EQ(FindEnumTypeStart(0), 0);
  EXPECT_EQ(FindEnumTypeStart(100), 1);
  EXPECT_EQ(std::string(MacroEnumTable[FindEnumTypeStart(180)].Name), "BYNAME");
  EXPECT_EQ(std::string(MacroEnumTable[FindEnumTypeStart(152)].Name), "FIT");

  // An enumerated type without words, as a non-enumerated option asks for.
  EXPECT_EQ(FindEnumTypeStart(181), 0);
  EXPECT_FALSE(EnumValueToString(0, MacroOption_X, &word));
  EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{"Internal Error: Bad enum value offset",
                                                     "Internal Error: Bad enum value offset"}));
}

TEST_F(MacroKeywordsTest, KindsOfKeyword) {
  // Actions and control commands are major over their whole range, so only the limits are tried.
  // Among options it depends on the entry: FIELD and FRAMENAME can open a command, LEGEND and
  // COLOR cannot.
  EXPECT_TRUE(IsMajorMacroCommand(0, ActionCommandToken));
  EXPECT_TRUE(IsMajorMacroCommand(87, ActionCommandToken));
  EXPECT_FALSE(IsMajorMacroCommand(88, ActionCommandToken));
  EXPECT_TRUE(IsMajorMacroCommand(13, ControlCommandToken));
  EXPECT_FALSE(IsMajorMacroCommand(14, ControlCommandToken));
  EXPECT_TRUE(IsMajorMacroCommand(MacroOption_FIELD, SetValueCommandToken));
  EXPECT_TRUE(IsMajorMacroCommand(MacroOption_FRAMENAME, SetValueCommandToken));
  EXPECT_FALSE(IsMajorMacroCommand(MacroOption_LEGEND, SetValueCommandToken));
  EXPECT_FALSE(IsMajorMacroCommand(MacroOption_COLOR, SetValueCommandToken));
  EXPECT_FALSE(IsMajorMacroCommand(-1, SetValueCommandToken));
  EXPECT_FALSE(IsMajorMacroCommand(0, InvalidCommandToken));

  // Being a group and being major are separate properties: FIELD is both, CONTOUR is a group only.
  // The kind matters too, because the number of CONTOUR is no group when read as an action.
  EXPECT_TRUE(IsGroupOption(MacroOption_CONTOUR, SetValueCommandToken));
  EXPECT_TRUE(IsGroupOption(MacroOption_FIELD, SetValueCommandToken));
  EXPECT_FALSE(IsGroupOption(MacroOption_COLOR, SetValueCommandToken));
  EXPECT_FALSE(IsGroupOption(MacroOption_CONTOUR, ActionCommandToken));
  EXPECT_FALSE(IsGroupOption(NumMacroOptions, SetValueCommandToken));

  // Runs one past the last enumerated type, so both edges are covered: 99 and 181 are outside, 100
  // and 180 inside.
  for (int type = 0; type <= 181; ++type) {
    EXPECT_EQ(IsStringValueType(type), type == 2 || type == 13 || type == 14) << type;
    EXPECT_EQ(IsEnumValueType(type), type >= 100 && type <= 180) << type;
  }
}

// Whether a group takes an index cannot be told from the option alone: XDETAIL is indexed under
// XYAXIS but not under THREEDAXIS.
TEST_F(MacroKeywordsTest, IndexedGroupsDependOnTheMajor) {
  struct Case {
    int32_t Option, Major;
    MacroKeywordKind_e MajorKind;
    bool Indexed;
  };
  // The major's kind counts as well as its number. XDETAIL under the number of XYAXIS stops being
  // indexed once that number is marked as an action, since the kinds number their entries
  // separately.
  const Case cases[] = {
      {MacroOption_XDETAIL, MacroOption_XYAXIS, SetValueCommandToken, true},
      {MacroOption_YDETAIL, MacroOption_XYAXIS, SetValueCommandToken, true},
      {MacroOption_XDETAIL, MacroOption_THREEDAXIS, SetValueCommandToken, false},
      {MacroOption_ZDETAIL, MacroOption_XYAXIS, SetValueCommandToken, false},
      {MacroOption_COLORMAPOVERRIDE, MacroOption_GLOBALCONTOUR, SetValueCommandToken, true},
      {MacroOption_CONTROLPOINT, MacroOption_COLORSPECTRUM, SetValueCommandToken, true},
      {MacroOption_CONTROLPOINT, MacroAction_RAWCOLORMAP, ActionCommandToken, false},
      {MacroOption_XDETAIL, MacroOption_XYAXIS, ActionCommandToken, false},
      {MacroOption_CONTOUR, MacroOption_FIELD, SetValueCommandToken, false},
  };
  for (const Case &c : cases)
    EXPECT_EQ(IsIndexedGroupOption(c.Option, c.Major, c.MajorKind), c.Indexed)
        << c.Option << " under " << c.Major;
}

TEST_F(MacroKeywordsTest, OperationWordsOfActions) {
  struct Case {
    int32_t Action, Option, EnumType;
  };
  // Literal option numbers are used because such an option can be nameless, as 617 is.
  // LAUNCHDIALOG and DROPDIALOG share option 702 and so accept the same words.
  const Case cases[] = {
      {MacroAction_VIEW, 617, 152},
      {MacroAction_WORKSPACEVIEW, 618, 151},
      {MacroAction_FRAMECONTROL, 638, 172},
      {MacroAction_PICK, 619, 162},
      {MacroAction_CONTOURLABELS, 622, 164},
      {MacroAction_CONTOURLEVELS, 621, 163},
      {MacroAction_COLORMAPCONTROL, 620, 171},
      {MacroAction_STREAMTRACE, 623, 165},
      {MacroAction_SETSTYLEBASE, 632, 169},
      {MacroAction_ROTATE, 657, 174},
      {MacroAction_DOUBLEBUFFER, 673, 176},
      {MacroAction_DRAWGRAPHICS, 674, 100},
      {MacroAction_LAUNCHDIALOG, 702, 178},
      {MacroAction_DROPDIALOG, 702, 178},
  };
  std::set<int32_t> withOperation;
  for (const Case &c : cases) {
    EXPECT_EQ(GetImpliedOption(c.Action), c.Option) << c.Action;
    EXPECT_EQ(MacroOptionTable[c.Option].ValueType, c.EnumType) << c.Action;
    withOperation.insert(c.Action);
  }
  // Covers the remaining actions plus one number beyond each end, so an action that gains an
  // operation word fails here until it is added to the cases.
  for (int32_t action = -1; action <= NumMacroActionCommands; ++action) {
    if (!withOperation.count(action)) {
      EXPECT_EQ(GetImpliedOption(action), -1) << action;
    }
  }
}

// ---- Compressed keyword tokens ---------------------------------------------

TEST_F(MacroKeywordsTest, ScanKeywordTokensOfCompressedText) {
  struct Case {
    const char *Text;
    bool Chained;
    MacroKeywordKind_e Kind; // InvalidCommandToken: refused
    int32_t Number;
    const char *Rest; // after a token read
    const char *Message = nullptr;
  };
  // A leading $, ! or @ selects the table. A chained token has no prefix, as the text before it
  // already implies an option: "135{" is read, "@135" is refused. 50 and 328 are valid options but
  // may not stand as a chained parent, which gives a message of its own.
  const Case cases[] = {
      {"$17 6", false, ActionCommandToken, 17, " 6"},
      {"  !8 3", false, ControlCommandToken, 8, " 3"},
      {"@50=3", false, SetValueCommandToken, 50, "=3"},
      {"@328[1]@135{@50=3}", false, SetValueCommandToken, 328, "[1]@135{@50=3}"},
      {"@717", false, SetValueCommandToken, 717, ""},
      {"@0", false, SetValueCommandToken, 0, ""},
      {"135{", true, SetValueCommandToken, 135, "{"},
      {"!14", false, InvalidCommandToken, -1, "", "Unknown Command or Sub-Command"},
      {"$88", false, InvalidCommandToken, -1, "", "Unknown Command or Sub-Command"},
      {"@718", false, InvalidCommandToken, -1, "", "Unknown Command or Sub-Command"},
      {"$-1", false, InvalidCommandToken, -1, "", "Unknown Command or Sub-Command"},
      {"$", false, InvalidCommandToken, -1, "", "Unknown Command or Sub-Command"},
      {"$!17", false, InvalidCommandToken, -1, "", "Unknown Command or Sub-Command"},
      {"17", false, InvalidCommandToken, -1, "", "Unknown Command or Sub-Command"},
      {"@2147483646", false, InvalidCommandToken, -1, "", "Unknown Command or Sub-Command"},
      {"@135", true, InvalidCommandToken, -1, "", "Unknown Command or Sub-Command"},
      {"50", true, InvalidCommandToken, -1, "", "Invalid parent for Sub-Command."},
      {"328{", true, InvalidCommandToken, -1, "", "Invalid parent for Sub-Command."},
  };
  for (const Case &c : cases) {
    // Each text is scanned twice because the report flag may change only whether a box appears,
    // not the result or the outputs.
    for (bool report : {false, true}) {
      MessageRecorder boxes;
      const char *cursor = c.Text;
      // Preset to values that no refusal may leave behind, so the checks below prove that number
      // and kind are overwritten with -1 and InvalidCommandToken.
      int32_t number = 99;
      MacroKeywordKind_e kind = ActionCommandToken;
      bool ok =
          ScanCompressedForMacroCommand(&cursor, 7, c.Text, &number, &kind, c.Chained, report);
      EXPECT_EQ(ok, c.Kind != InvalidCommandToken) << c.Text;
      EXPECT_EQ(kind, c.Kind) << c.Text;
      EXPECT_EQ(number, c.Number) << c.Text;
      if (ok) {
        // The cursor stops right after the digits, leaving an index, brace, equals sign or operand
        // for the next reader. Its position after a refusal is not checked.
        EXPECT_STREQ(cursor, c.Rest);
        EXPECT_TRUE(boxes.Boxes.empty());
      } else if (report) {
        // The message ends with the line number and command text passed to the scanner, here 7 and
        // the scanned text itself.
        EXPECT_EQ(boxes.Texts(),
                  std::vector<std::string>{
                      std::string(c.Message) +
                      "\n\nError occurred in $! command\nstarting on line 7:\n\n" + c.Text})
            << c.Text;
      } else {
        EXPECT_TRUE(boxes.Boxes.empty()) << c.Text;
      }
    }
  }
}

TEST_F(MacroKeywordsTest, ScanMajorCommandAndItsOperationWord) {
  MessageRecorder boxes;
  // $!VIEW ZOOM
  const char *cursor = "$17 6";
  int32_t number;
  MacroKeywordKind_e kind;
  ASSERT_TRUE(ScanMajorMacroCommand(&cursor, 1, &number, &kind, true));
  EXPECT_EQ(KeywordName(number, kind), "VIEW");
  const char *word = nullptr;
  // After "$17" the text still holds 6, the operation word as a value. GetImpliedOption supplies
  // the option whose type gives that value its meaning, so 6 becomes ZOOM.
  EXPECT_TRUE(EnumValueToString(6, GetImpliedOption(number), &word));
  EXPECT_STREQ(word, "ZOOM");

  for (const char *major : {"@328[1]", "!11 |A| = 1", " $0"}) {
    cursor = major;
    EXPECT_TRUE(ScanMajorMacroCommand(&cursor, 1, &number, &kind, true)) << major;
  }
  EXPECT_TRUE(boxes.Boxes.empty());

  // "@50=3" and "@617" are valid tokens that cannot open a command, "$99" is out of range and "x"
  // has no prefix. All four give the same message here, not the one for unknown commands.
  for (const char *minor : {"@50=3", "@617", "$99", "x"}) {
    cursor = minor;
    EXPECT_FALSE(ScanMajorMacroCommand(&cursor, 4, &number, &kind, false)) << minor;
    cursor = minor;
    EXPECT_FALSE(ScanMajorMacroCommand(&cursor, 4, &number, &kind, true)) << minor;
  }
  const std::string expecting =
      "Expecting a Major Macro Command\n\nError occurred in $! command\nstarting on line 4:\n\n";
  // Four boxes for eight calls: the scans made with reporting off must add none.
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>(4, expecting));
}

// ---- File format -----------------------------------------------------------

TEST_F(MacroKeywordsTest, FileHeaderNeedsMacroVersion700To750) {
  struct Case {
    const char *Header;
    bool IsMacro;
    int Version;
  };
  // Blanks between "#!MC" and the number are optional, but the letters must be upper case and
  // unbroken. Both limits are tried from each side: 699 and 700, 750 and 751.
  const Case cases[] = {
      {"#!MC 750\n", true, 750},  {"#!MC700\n", true, 700},    {"#!MC   725\r\n", true, 725},
      {"#!MC 699\n", false, 699}, {"#!MC 751\n", false, 751},  {"#!mc 750\n", false, -1},
      {"#! MC 750\n", false, -1}, {"$!VIEW FIT\n", false, -1}, {"", false, -1},
  };
  for (const Case &c : cases) {
    MessageRecorder boxes;
    std::string path = testsupport::WriteFile(testsupport::ScratchPath("h.mcr"),
                                              std::string(c.Header) + "$!REDRAW\n");
    FILE *file = std::fopen(path.c_str(), "r");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(CheckMacroFileHeader(file), c.IsMacro) << c.Header;
    // The version is stored even when it is out of range, as with 699. It is -1 only where no
    // version could be read, so a valid header has to be judged by the returned flag.
    EXPECT_EQ(MacroFileVersion, c.Version) << c.Header;
    std::fclose(file);
    EXPECT_EQ(boxes.Texts(), c.IsMacro ? std::vector<std::string>{}
                                       : std::vector<std::string>{"Invalid Macro file header"})
        << c.Header;
  }
}

TEST_F(MacroKeywordsTest, PhysicalLinesDropTheirLineEnd) {
  // Five characters over the limit, so the line comes back as one full piece and a second piece of
  // "xxxxx".
  std::string longLine(MaxMacroLineLength + 5, 'x');
  std::string path =
      testsupport::WriteFile(testsupport::ScratchPath("l.mcr"),
                             "$!REDRAW\r\n\n  ZONE = 1 # c\r\n" + longLine + "\nlast\r");
  FILE *file = std::fopen(path.c_str(), "r");
  ASSERT_NE(file, nullptr);
  // One more than the longest line, for the terminating null.
  std::vector<char> line(MaxMacroLineLength + 1);
  std::vector<std::string> lines;
  while (ReadMacroLine(file, line.data()) == MacroLine_Read)
    lines.push_back(line.data());
  std::fclose(file);
  // A longer line is read in pieces; a carriage return without a line feed stays.
  EXPECT_EQ(lines,
            (std::vector<std::string>{"$!REDRAW", "", "  ZONE = 1 # c",
                                      std::string(MaxMacroLineLength, 'x'), "xxxxx", "last\r"}));
}

TEST_F(MacroKeywordsTest, CommandStartsCommentsAndKeywordWords) {
  for (char c : std::string("$!@"))
    EXPECT_TRUE(IsMacroCommandStart(c)) << c;
  for (char c : std::string("#ZX{ 1|"))
    EXPECT_FALSE(IsMacroCommandStart(c)) << c;
  EXPECT_TRUE(AtMacroLineEnd(""));
  // Only the current position is looked at: text starting with # counts as the end of the line,
  // while "ZONE # 1" still has a word to read.
  EXPECT_TRUE(AtMacroLineEnd("# ZONE = 1"));
  EXPECT_FALSE(AtMacroLineEnd("ZONE # 1"));

  struct Case {
    const char *Text;
    int32_t MaxLength;
    const char *Word; // NULL: no word
    const char *Rest;
  };
  // The word is raised to upper case and must start with a letter. With a limit of 4, "ABCDEFGH"
  // is stored as "ABCD", yet the cursor passes the whole word and stops at " IJ", so the cut-off
  // letters are not read as a second word.
  const Case cases[] = {
      {"DrawGraphics On", 79, "DRAWGRAPHICS", " On"},
      {"x2=1", 79, "X2", "=1"},
      {"Custom1}", 79, "CUSTOM1", "}"},
      {"ABCDEFGH IJ", 4, "ABCD", " IJ"},
      {"1ZONE", 79, nullptr, "1ZONE"},
      {"|V|", 79, nullptr, "|V|"},
      {"", 79, nullptr, ""},
  };
  for (const Case &c : cases) {
    // Room for the 79 characters most cases allow, and the terminating null.
    char word[80] = "";
    const char *cursor = c.Text;
    EXPECT_EQ(ReadMacroKeyword(&cursor, word, c.MaxLength), c.Word != nullptr) << c.Text;
    if (c.Word) {
      EXPECT_STREQ(word, c.Word);
    }
    // Checked for refused text as well, where the cursor must not have moved.
    EXPECT_STREQ(cursor, c.Rest);
  }
}

} // namespace
