/*
 * Checks how macro commands are built in memory and how a recording reaches its file. The first
 * tests append options, strings, data types and sets to a growing heap string and compare the
 * exact compressed text, which Expanded can turn into the readable form. The later ones write
 * whole recordings and compare the files byte for byte, including one whose writes are made to
 * fail. The recording tests change process-wide state, such as the start directory and the
 * write-failure switch, so each puts it back before it ends.
 */
#include "engine/action/MacroRecord.h"

#include "MessageRecorder.h"
#include "engine/base/HeapString.h"
#include "engine/macro/MacroExpander.h"
#include "engine/macro/MacroKeywords.h"
#include "engine/settings/StyleCore.h"
#include "platform/os/ReplacementFile.h"
#include "testsupport/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// Hands the text over and leaves the pointer null, so the next append starts a fresh command. A
// null command reads as "", which lets a test check that nothing was appended.
std::string Take(char *&Cmd) {
  std::string text = Cmd ? Cmd : "";
  std::free(Cmd);
  Cmd = nullptr;
  return text;
}

std::string Expanded(const std::string &Compressed) {
  char text[2000];
  EXPECT_TRUE(UncompressMacroCommand(Compressed.c_str(), text, sizeof text, nullptr, true));
  return text;
}

TEST(TackOn, DoubleOptionWritesTheDigitsThatReadBack) {
  // The text has to be short and still read back to the same double: one third needs 16 digits,
  // while 0.1 stays "0.1" and zero loses its decimal point.
  struct Case {
    double Value;
    const char *Expected;
  } cases[] = {{1.0 / 3.0, "0.3333333333333333"}, {0.1, "0.1"}, {0.0, "0"}, {1e20, "1E+20"}};
  for (const Case &c : cases) {
    char *cmd = nullptr;
    ASSERT_TRUE(TackOnDoubleOption(&cmd, c.Value, MacroOption_ANGLE));
    EXPECT_EQ(Take(cmd), "@" + std::to_string(MacroOption_ANGLE) + "=" + c.Expected);
  }
}

TEST(TackOn, DefaultSuppressingFormsLeaveDefaultsOut) {
  char *cmd = nullptr;
  // The value equals the fifth argument, the default, so the call succeeds without writing. The
  // same holds for the 4 in the next call.
  EXPECT_TRUE(TackOnStyleDouble(&cmd, 2.0, MacroOption_ANGLE, 1.0, 2.0, false));
  EXPECT_TRUE(TackOnStyleInt(&cmd, 4, MacroOption_SKIP, 0, 4, false));
  EXPECT_EQ(Take(cmd), "");
  // This form takes no default to compare with, so even a zero is written.
  EXPECT_TRUE(TackOnIntOption(&cmd, 0, MacroOption_SKIP));
  EXPECT_EQ(Take(cmd), "@" + std::to_string(MacroOption_SKIP) + "=0");
}

TEST(TackOn, TypeMismatchIsAnInternalErrorAndAppendsNothing) {
  MessageRecorder recorder;
  char *cmd = nullptr;
  // MacroOption_SKIP is an integer option, so the double and the string form both refuse it. Each
  // refusal shows one message box and leaves the command null.
  EXPECT_FALSE(TackOnStyleDouble(&cmd, 1.0, MacroOption_SKIP, 1.0, 0.0, true));
  TackOnStyleString(&cmd, "x", MacroOption_SKIP, true);
  EXPECT_EQ(Take(cmd), "");
  ASSERT_EQ(recorder.Boxes.size(), 2u);
  EXPECT_EQ(recorder.Boxes[0].Text, "Internal Error: TackOnStyleDouble passed non-command");
  EXPECT_EQ(recorder.Boxes[1].Text, "Internal Error: TackOnStyleString passed non-string");
}

TEST(TackOn, StringsAreQuotedAsTheReaderTakesThemBack) {
  const std::string fname = "@" + std::to_string(MacroOption_FNAME);
  struct Case {
    const char *Text;
    Boolean_t Apostrophe;
    // Apostrophe picks the quote mark, and only that mark is escaped inside the text: a"b passes
    // unchanged between apostrophes, but say "hi" needs backslashes between double quotes. A
    // newline becomes a backslash and an n, which keeps the command on one line. Empty and null
    // text write nothing, not even the option number.
    std::string Expected;
  } cases[] = {{"it's", true, fname + "'it\\'s'"},
               {"say \"hi\"", false, fname + "\"say \\\"hi\\\"\""},
               {"a\"b", true, fname + "'a\"b'"},
               {"two\nlines", true, fname + "'two\\nlines'"},
               {"", true, ""},
               {nullptr, true, ""}};
  for (const Case &c : cases) {
    char *cmd = nullptr;
    TackOnStyleString(&cmd, c.Text, MacroOption_FNAME, c.Apostrophe);
    EXPECT_EQ(Take(cmd), c.Expected) << (c.Text ? c.Text : "NULL");
  }
}

TEST(TackOn, DataTypeOnlyWhenNotTheDefault) {
  char *cmd = nullptr;
  EXPECT_TRUE(TackOnDataType(&cmd, 1));
  EXPECT_TRUE(TackOnDataType(&cmd, 255));
  EXPECT_EQ(Take(cmd), "");
  // The option is tacked on to a command here, so that Expanded has a whole command to spell out.
  TackOnCommand(&cmd, MacroAction_READDATASET, 1, false);
  TackOnDataType(&cmd, 2);
  EXPECT_NE(Expanded(Take(cmd)).find("DATATYPE = DOUBLE"), std::string::npos);
}

TEST(TackOn, SetsAreWrittenAsRunsOfOneBasedMembers) {
  struct Case {
    // Members count from zero and are written from one: 0, 1, 2, 4, 6, 7 becomes 1-3, 5, 7-8. A
    // run of two already takes the dash, and an empty set still writes its brackets.
    std::vector<int32_t> Members;
    const char *Expected;
  } cases[] = {{{0, 1, 2, 4, 6, 7}, "[1-3,5,7-8]"}, {{4}, "[5]"}, {{0, 1}, "[1-2]"}, {{}, "[]"}};
  for (const Case &c : cases) {
    Set_pa set = AllocSet(false);
    for (int32_t m : c.Members)
      AddToSet(set, m, false);
    char *cmd = nullptr;
    EXPECT_TRUE(TackOnSet(&cmd, set));
    EXPECT_EQ(Take(cmd), c.Expected);
    DeallocSet(&set);
  }
}

TEST(FlushMacroCommand, EmptyCommandWritesNothing) {
  FILE *file = std::tmpfile();
  char *cmd = nullptr;
  EXPECT_TRUE(FlushMacroCommand(&cmd, false, file));
  EXPECT_EQ(std::ftell(file), 0);
  std::fclose(file);
}

using testsupport::ReadFile;

TEST(RecordFile, HeaderStartDirectoryCommandsAndEnd) {
  InstallMacroCommandExpander();
  char *saved = StartDirectory;
  // The start directory goes into the file's second line, so a fixed one makes the expected text
  // the same on every machine. It is a heap copy, freed below before the saved pointer returns.
  StartDirectory = DupString("/tmp/site");
  const std::string path = testing::TempDir() + "record.mcr";
  ASSERT_TRUE(StartMacroRecording(path.c_str()));
  EXPECT_TRUE(RecordRedrawCommand(false, false));
  char *cmd = nullptr;
  EXPECT_TRUE(RecordFileCommand(&cmd, MacroAction_WRITEDATASET, "out \"1\".plt", true));
  EXPECT_TRUE(EndMacroRecording(false));
  EXPECT_EQ(ReadFile(path), "#!MC 750\n"
                            "$!VarSet |MFBD| = '/tmp/site'\n"
                            "$!REDRAW \n  DOFULLDRAWING = NO\n"
                            "$!WRITEDATASET  \"out \\\"1\\\".plt\" \n"
                            "$!RemoveVar |MFBD|\n");
  // A relative name gets the variable put before it, while an absolute path comes back unchanged.
  // Neither needs a recording to be open.
  EXPECT_EQ(RecordedDataFileName("a.dat"), "|MFBD|/a.dat");
  EXPECT_EQ(RecordedDataFileName("/elsewhere/b.plt"), "/elsewhere/b.plt");
  std::free(StartDirectory);
  StartDirectory = saved;
}

// A recording that cannot be written whole leaves an earlier macro of the
// same name as it was, and nothing beside it.
TEST(RecordFile, AFailedRecordingKeepsTheOldMacro) {
  const std::string path = testing::TempDir() + "kept.mcr";
  // The temporary stream closes at the end of this statement, so the old macro is complete on disk
  // before the recording starts.
  std::ofstream(path) << "#!MC 750\n$!REDRAW\n";
  MessageRecorder messages;
  os::FailReplacementWritesAfter(4);
  const bool started = StartMacroRecording(path.c_str());
  // The failure may show at the start or at the end, and the test accepts either. The && keeps the
  // end call from running when no recording began.
  const bool ended = started && EndMacroRecording(false);
  // Switched off before the checks, so that the failure cannot carry over into later tests.
  os::FailReplacementWritesAfter(-1);
  EXPECT_FALSE(ended);
  EXPECT_EQ(ReadFile(path), "#!MC 750\n$!REDRAW\n");
  EXPECT_FALSE(messages.Texts().empty());
  ResetMacroRecording();
}

} // namespace
