// The macro error report (load-time and run-time forms, the command text,
// the call traceback and the 500-character bound), invalid assignments, and
// the trace and listing written to the debug log.
#include "engine/macro/MacroError.h"

#include "TestSupport.h"
#include "engine/base/testing/MessageRecorder.h"
#include "engine/macro/MacroKeywords.h"
#include "engine/macro/ValueScan.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Stands in for the reader's expander: Prefix, then the command in angle
// brackets, as much as fits.
Boolean_t BracketExpander(const char *Compressed, char *Text, int32_t TextSize, const char *Prefix,
                          Boolean_t MultiLine) {
  std::string whole = std::string(Prefix ? Prefix : "") + (MultiLine ? "<" : "[") + Compressed +
                      (MultiLine ? ">" : "]");
  size_t fits = std::min(whole.size(), static_cast<size_t>(TextSize - 1));
  std::memcpy(Text, whole.data(), fits);
  Text[fits] = '\0';
  return fits == whole.size();
}

struct FakeProgram : MacroProgramView {
  int32_t Current = 0;
  std::vector<MacroTraceLevel> Levels;
  std::vector<MacroListedBlock> Blocks;

  int32_t CurrentCallLevel() const override { return Current; }
  MacroTraceLevel CallLevel(int32_t Level) const override { return Levels.at(Level); }
  std::vector<MacroListedBlock> LoadedCommands() const override { return Blocks; }
};

class MacroErrorTest : public ::testing::Test {
protected:
  void SetUp() override {
    OldExpander = SetMacroCommandExpander(BracketExpander);
    OldView = SetMacroProgramView(&Program);
  }
  void TearDown() override {
    SetMacroCommandExpander(OldExpander);
    SetMacroProgramView(OldView);
    if (DebugLog)
      std::fclose(DebugLog);
    ResetErrorReport();
  }

  // The one report that Report() produced.
  template <class Report>
  std::string ReportedBy(Report report) {
    MessageRecorder boxes;
    report();
    EXPECT_EQ(boxes.Boxes.size(), 1u);
    return boxes.Boxes.empty() ? "" : boxes.Boxes[0].Text;
  }

  void OpenDebugLog() {
    VerboseFlag = true;
    DebugLog = std::fopen(LogPath().c_str(), "w");
    ASSERT_NE(DebugLog, nullptr);
  }
  std::string ReadDebugLog() {
    std::fclose(DebugLog);
    DebugLog = nullptr;
    return testsupport::ReadFile(LogPath());
  }
  static std::string LogPath() { return testsupport::ScratchPath("debug.log"); }

  FakeProgram Program;
  MacroCommandExpander_pf OldExpander = nullptr;
  const MacroProgramView *OldView = nullptr;
};

std::string Head(const char *Message, int Line) {
  return std::string(Message) + "\n\nError occurred in $! command\nstarting on line " +
         std::to_string(Line) + ":\n\n";
}

TEST_F(MacroErrorTest, MessageFormsWithLineAndCommand) {
  struct Case {
    const char *Message;
    int32_t Line;
    const char *Text;
    bool RunTime;
    std::string Expected;
  };
  const Case cases[] = {
      // Load time: the prefix and the raw line.
      {"Unknown major command.", 3, "$!FOO X = 1", false,
       "(PreProcessor): " + Head("Unknown major command.", 3) +
           "Text where error occurred: $!FOO X = 1"},
      {"Invalid String", 1, nullptr, false, "(PreProcessor): " + Head("Invalid String", 1)},
      // Run time: the expanded command.
      {"No Dataset Available", 5, "@328[1]", true, Head("No Dataset Available", 5) + "<@328[1]>"},
      {nullptr, 2, "$0", true, Head("<Unknown Error>", 2) + "<$0>"},
      {"Bad Loop", 9, nullptr, true, Head("Bad Loop", 9)},
      // White space is fine; other unprintable characters leave the text out.
      {"Bad", 4, "$0\t\n", true, Head("Bad", 4) + "<$0\t\n>"},
      {"Bad", 4, "$0\x01", true, Head("Bad", 4)},
      {"Bad", 4, "$!X\x7f", false, "(PreProcessor): " + Head("Bad", 4)},
  };
  for (const Case &c : cases)
    EXPECT_EQ(ReportedBy([&] { ReportMacroError(c.Message, c.Line, c.Text, c.RunTime); }),
              c.Expected)
        << (c.Message ? c.Message : "NULL");
}

TEST_F(MacroErrorTest, ReportStaysWithin500Characters) {
  // Load time: the raw line only when it and the message take fewer than 470.
  std::string head = "(PreProcessor): " + Head("M", 1);
  std::string fits(470 - head.size() - 1, 'a'), tooLong(470 - head.size(), 'a');
  EXPECT_EQ(ReportedBy([&] { ReportMacroError("M", 1, fits.c_str(), false); }),
            head + "Text where error occurred: " + fits);
  EXPECT_EQ(ReportedBy([&] { ReportMacroError("M", 1, tooLong.c_str(), false); }), head);

  // Run time: the expansion is cut where the 500 characters end.
  std::string command(1000, '@');
  std::string report = ReportedBy([&] { ReportMacroError("M", 1, command.c_str(), true); });
  EXPECT_EQ(report, (Head("M", 1) + "<" + command).substr(0, 500));

  std::string message(700, 'm');
  report = ReportedBy([&] { ReportMacroError(message.c_str(), 1, "$0", true); });
  EXPECT_EQ(report, message.substr(0, 500));
}

TEST_F(MacroErrorTest, TracebackNamesEveryCallLevel) {
  // The error is in the first command of a function called from line 12.
  const char *params[] = {"1", "abc"};
  Program.Current = 1;
  Program.Levels = {{4, 12, nullptr, nullptr, 0}, {1, 3, "ShowLevels", params, 2}};
  EXPECT_EQ(ReportedBy([&] { ReportMacroError("Too Many Nested Loops", 3, "!8 11", true); }),
            Head("Too Many Nested Loops", 3) +
                "<!8 11>\n\nCall Traceback:\nLevel Offset Line Function\n"
                "1       1          3      ShowLevels (1,abc)\n"
                "0       4          12     MAIN");

  // Function names are cut to 15 characters; a call without parameters.
  Program.Current = 2;
  Program.Levels.push_back({17, 40, "AVeryLongFunctionName", nullptr, 0});
  EXPECT_EQ(ReportedBy([&] { ReportMacroError("X", 40, nullptr, true); }),
            Head("X", 40) + "\n\nCall Traceback:\nLevel Offset Line Function\n"
                            "2       17         40     AVeryLongFuncti ()\n"
                            "1       1          3      ShowLevels (1,abc)\n"
                            "0       4          12     MAIN");

  // No traceback at load time or in the main macro.
  EXPECT_EQ(ReportedBy([&] { ReportMacroError("X", 40, nullptr, false); }),
            "(PreProcessor): " + Head("X", 40));
  Program.Current = 0;
  EXPECT_EQ(ReportedBy([&] { ReportMacroError("X", 4, nullptr, true); }), Head("X", 4));
}

TEST_F(MacroErrorTest, DeepTracebackStopsBeforeTheLimit) {
  std::string longParam(60, 'p');
  const char *params[] = {longParam.c_str(), longParam.c_str(), longParam.c_str()};
  Program.Current = 8;
  Program.Levels.assign(9, MacroTraceLevel{2, 20, "Deep", params, 3});
  Program.Levels[0].FunctionName = nullptr;
  std::string report = ReportedBy([&] { ReportMacroError("Stop", 20, "$0", true); });
  EXPECT_LE(report.size(), 500u);
  EXPECT_NE(report.find("Call Traceback:"), std::string::npos);
  EXPECT_NE(report.find("8       2          20     Deep ("), std::string::npos);
  EXPECT_EQ(report.find("MAIN"), std::string::npos);

  // A level's line starts only while more than 70 characters are left: here
  // the first call line leaves 50, so the main level is not shown.
  std::string param(310, 'p');
  const char *oneParam[] = {param.c_str()};
  Program.Current = 1;
  Program.Levels[1].Parameters = oneParam;
  Program.Levels[1].ParameterCount = 1;
  report = ReportedBy([&] { ReportMacroError("Stop", 20, "$0", true); });
  EXPECT_EQ(report.size(), 450u);
  EXPECT_EQ(report.substr(report.size() - 2), ")\n");

  // With little room left after the command there is no traceback at all.
  std::string command(440, '@');
  report = ReportedBy([&] { ReportMacroError("Stop", 20, command.c_str(), true); });
  EXPECT_EQ(report.find("Call Traceback:"), std::string::npos);
}

TEST_F(MacroErrorTest, InvalidAssignmentNamesTheOption) {
  EXPECT_EQ(ReportedBy([] {
              ReportInvalidAssignment("Expecting an integer value.", MacroOption_COLOR, 9, "@50=X");
            }),
            Head("Invalid assignment for COLOR.\nExpecting an integer value.", 9) + "<@50=X>");
  EXPECT_EQ(ReportedBy([] {
              ReportInvalidAssignment("Expecting a string.", MacroOption_NAME, 2, nullptr);
            }),
            Head("Invalid assignment for NAME.\nExpecting a string.", 2));
}

TEST_F(MacroErrorTest, CommandWithoutExpanderShowsItsCompressedForm) {
  SetMacroCommandExpander(nullptr);
  EXPECT_EQ(ReportedBy([] { ReportMacroError("Bad", 1, "$17 6", true); }),
            Head("Bad", 1) + "$17 6");
}

TEST_F(MacroErrorTest, TraceWritesOnlyWithVerboseFlag) {
  TraceMacroCommand("$17 6", "MAIN: ", true); // not verbose: nothing, nowhere
  OpenDebugLog();
  TraceMacroCommand("$17 6", "            MAIN:   1 (  3): ", true);
  TraceMacroCommand("$0", nullptr, false);
  std::string longCommand(400, '@');
  TraceMacroCommand(longCommand.c_str(), "P: ", true);
  SetMacroCommandExpander(nullptr);
  TraceMacroCommand("$17 6", "P: ", true);
  EXPECT_EQ(ReadDebugLog(), "            MAIN:   1 (  3): <$17 6>\n"
                            "[$0]\n" +
                                ("P: <" + longCommand).substr(0, 299) +
                                "\n"
                                "P: $17 6\n");
}

TEST_F(MacroErrorTest, ListingShowsMainMacroAndFunctions) {
  Program.Blocks = {{nullptr, {{1, "$17 6"}, {2, "@328[1]@135{@50=3}"}}},
                    {"ShowLevels", {{1, "!8 3"}, {2, "!3"}}},
                    {"Empty", {}}};
  ListMacroCommands(); // not verbose: nothing
  OpenDebugLog();
  ListMacroCommands();
  EXPECT_EQ(ReadDebugLog(), "Main Macro:\n"
                            "   1:[$17 6]\n"
                            "   2:[@328[1]@135{@50=3}]\n"
                            "\n\nMacro Function: ShowLevels\n"
                            "   1:[!8 3]\n"
                            "   2:[!3]\n"
                            "\n\nMacro Function: Empty\n");
}

} // namespace
