// The macro interpreter: loops and their counter, conditions, BREAK and
// CONTINUE, macro-function calls with parameters and their limits, the call
// traceback, the flow check, the configuration file's limits, stepping and
// breakpoints. Each macro marks what it ran with a probe action, whose text
// a recording dispatcher keeps.
#include "engine/macro/MacroInterpreter.h"

#include "MacroTestSupport.h"
#include "MessageRecorder.h"
#include "TestSupport.h"
#include "engine/macro/CommandExecution.h"
#include "engine/macro/MacroLoader.h"
#include "engine/macro/MacroVariables.h"
#include "engine/macro/SetValueInterface.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

using macrotest::ReportedSummaries;
using macrotest::Summary;

// The first message without its line.
std::string ErrorLine(const MessageRecorder &Recorder) {
  // at() throws when nothing was reported, so callers first make sure that there is a message.
  const std::string summary = Summary(Recorder.Boxes.at(0).Text);
  // Summary gives "message@line". The cut is at the last @, so one inside the message would stay.
  return summary.substr(0, summary.rfind('@'));
}

// "$!ADDMACROPANELTITLE "<text>"": the probe every test macro runs.
std::string Probe(const std::string &Text) {
  // A probe takes exactly one line of the macro, which the line numbers in the expected messages
  // count on.
  return "$!ADDMACROPANELTITLE \"" + Text + "\"\n";
}

// Run writes a macro to a scratch file and processes it, the dispatcher adds the text of each
// probe to Probes in the order of execution, and Boxes collects the reports. A test with several
// cases opens a recorder of its own for each, so that a case sees its own messages only.
class MacroInterpreterTest : public ::testing::Test {
protected:
  void SetUp() override {
    InstallMacroProgramView();
    InstallMacroActionDispatcher([this](const char **Cursor, int32_t, const char *, int32_t Action,
                                        RawData_pa, Boolean_t, int32_t) {
      // QUIT asks for the stop through the same flag that the stepping tests clear, and returns
      // success because it is no error. It leaves no probe.
      if (Action == MacroAction_QUIT) {
        MacroStopRequested = true;
        return true;
      }
      std::string text = *Cursor;
      // Takes the quotes off, so "a1" in quotes is kept as a1. Text too short to hold two quotes
      // is kept as it is.
      Probes.push_back(text.size() >= 2 ? text.substr(1, text.size() - 2) : text);
      // Any other action is recorded as well but counts as failed.
      return Action == MacroAction_ADDMACROPANELTITLE;
    });
  }
  void TearDown() override {
    // The dispatcher holds a pointer to this fixture and must not outlive it.
    InstallMacroActionDispatcher(nullptr);
    InstallMacroEngineServices({});
    FreeMacroFunctions(true);
    ClearMacroVariables();
    ResetMacroInterpreter();
    // These flags are global. Left set, the first would make later tests refuse ordinary commands.
    MacroConfigFileMode = false;
    LastMacroLoadFailed = false;
  }

  bool Run(const std::string &Body) {
    // Each run starts with an empty list, but Boxes keeps its messages from one run to the next.
    Probes.clear();
    const std::string path =
        testsupport::WriteFile(testsupport::ScratchPath("run.mcr"), "#!MC 750\n" + Body);
    // True does not mean that every command ran. A macro that fails the flow check, or whose main
    // level ends in an error such as a stray BREAK, also gives true, so tests look at the probes
    // and messages too.
    return ProcessMacroFile(path.c_str(), true);
  }

  std::vector<std::string> Probes;
  MessageRecorder Boxes;
};

using Strings = std::vector<std::string>;

TEST_F(MacroInterpreterTest, LoopsCountFromOne) {
  // |LOOP| is the counter of the innermost running loop. The inner loop makes no pass, so b|LOOP|
  // has to show the outer counter again.
  EXPECT_TRUE(Run("$!LOOP 3\n" + Probe("a|LOOP|") + "$!LOOP 0\n" + Probe("never") + "$!ENDLOOP\n" +
                  Probe("b|LOOP|") + "$!ENDLOOP\n" + Probe("end")));
  EXPECT_EQ(Probes, (Strings{"a1", "b1", "a2", "b2", "a3", "b3", "end"}));
  int32_t counter = 0;
  // Outside any loop there is no counter to give.
  EXPECT_FALSE(GetMacroLoopCounter(&counter));
  EXPECT_TRUE(Boxes.Boxes.empty());
}

TEST_F(MacroInterpreterTest, TenNestedLoopsAndNoMore) {
  // The innermost loop makes one pass and the nine around it two each, so the probe runs 2 to the
  // power 9, that is 512 times.
  std::string ten = "$!LOOP 1\n" + Probe("inner") + "$!ENDLOOP\n";
  for (int i = 0; i < 9; ++i)
    ten = "$!LOOP 2\n" + ten + "$!ENDLOOP\n";
  EXPECT_TRUE(Run(ten));
  EXPECT_EQ(Probes.size(), 512u);
  const std::string eleven = "$!LOOP 1\n" + ten + "$!ENDLOOP\n" + Probe("after");
  EXPECT_FALSE(Run(eleven));
  EXPECT_TRUE(Probes.empty());
  EXPECT_EQ(ReportedSummaries(Boxes), Strings{"Too Many Nested Loops@11"});
}

TEST_F(MacroInterpreterTest, ConditionsAndWhile) {
  // N goes 1, 2, 3, 4: pass 2 is cut short by CONTINUE and pass 4 by BREAK, which leaves n1 and
  // n3. The last IF shows that strings are compared without regard to case.
  EXPECT_TRUE(Run("$!VARSET |N| = 0\n"
                  "$!WHILE |N| < 5\n"
                  "$!VARSET |N| += 1\n"
                  "$!IF |N| == 2\n$!CONTINUE\n$!ENDIF\n"
                  "$!IF |N| == 4\n$!BREAK\n$!ENDIF\n" +
                  Probe("n|N|") + "$!ENDWHILE\n" + "$!IF 'abc' != 'ABC'\n" + Probe("never") +
                  "$!ENDIF\n" + Probe("end")));
  EXPECT_EQ(Probes, (Strings{"n1", "n3", "end"}));
}

TEST_F(MacroInterpreterTest, BreakAndContinueActOnTheInnermostConstruct) {
  // A BREAK in a LOOP inside a WHILE leaves the LOOP only.
  EXPECT_TRUE(Run("$!VARSET |W| = 0\n"
                  "$!WHILE |W| < 2\n"
                  "$!VARSET |W| += 1\n"
                  "$!LOOP 5\n" +
                  Probe("w|W|l|LOOP|") + "$!IF |LOOP| == 2\n$!BREAK\n$!ENDIF\n" + "$!ENDLOOP\n" +
                  "$!ENDWHILE\n" + Probe("end")));
  // Each of the two WHILE passes runs the LOOP up to its second pass, and the WHILE goes on after
  // the BREAK.
  EXPECT_EQ(Probes, (Strings{"w1l1", "w1l2", "w2l1", "w2l2", "end"}));
  int32_t counter = 0;
  EXPECT_FALSE(GetMacroLoopCounter(&counter)); // no entry left behind

  // A BREAK in a WHILE inside a LOOP leaves the WHILE only; CONTINUE in a
  // LOOP counts the pass.
  EXPECT_TRUE(Run("$!LOOP 3\n"
                  "$!WHILE 1 == 1\n$!BREAK\n$!ENDWHILE\n"
                  "$!IF |LOOP| == 2\n$!CONTINUE\n$!ENDIF\n" +
                  Probe("l|LOOP|") + "$!ENDLOOP\n"));
  EXPECT_EQ(Probes, (Strings{"l1", "l3"}));
  EXPECT_TRUE(Boxes.Boxes.empty());
}

TEST_F(MacroInterpreterTest, ErrorsThatEndTheLevelOnly) {
  // These errors are reported and skip the rest of their level, but the run itself still gives
  // true.
  struct Case {
    std::string Body;
    Strings Probes;
    std::string Message;
  };
  const Case cases[] = {
      {"$!BREAK\n" + Probe("never"),
       {},
       "BREAK is not allowed outside of the context of a LOOP or a WHILE construct.@1"},
      {Probe("a") + "$!IF 1 == 1 2\n" + Probe("never") + "$!ENDIF\n",
       {"a"},
       "Invalid conditional expression.@2"},
  };
  for (const Case &c : cases) {
    MessageRecorder boxes;
    EXPECT_TRUE(Run(c.Body)) << c.Body;
    EXPECT_EQ(Probes, c.Probes);
    EXPECT_EQ(ReportedSummaries(boxes), Strings{c.Message});
  }
  // In a function the caller goes on, its loop in step.
  MessageRecorder boxes;
  // The bad IF is met inside F's own loop, so F is left with that loop unfinished. Its entry has
  // to go with the call, or |LOOP| in the caller would show the wrong counter.
  EXPECT_TRUE(Run("$!MACROFUNCTION NAME = \"F\"\n$!LOOP 2\n$!IF 1 < 2 x\n$!ENDIF\n$!ENDLOOP\n"
                  "$!ENDMACROFUNCTION\n"
                  "$!LOOP 3\n$!RUNMACROFUNCTION \"F\"\n" +
                  Probe("l|LOOP|") + "$!ENDLOOP\n"));
  EXPECT_EQ(Probes, (Strings{"l1", "l2", "l3"}));
  // One report for each of the three calls: F ends in the first pass of its loop, so there are not
  // six.
  EXPECT_EQ(boxes.Boxes.size(), 3u);
}

// The check comes before anything is executed, which is why the probe in front of the bad
// construct must not run.
TEST_F(MacroInterpreterTest, FlowCheck) {
  struct Case {
    std::string Body;
    std::string Message;
  };
  const Case cases[] = {
      {"$!ENDIF\n", "Cannot Find Matching IF@1"},
      {"$!IF 1 == 1\n$!LOOP 2\n$!ENDIF\n", "Cannot Find Matching ENDLOOP@2"},
      {"$!LOOP 2\n$!IF 1 == 1\n$!ENDLOOP\n", "Cannot Find Matching ENDIF@2"},
      {"$!WHILE 1 == 1\n", "Cannot Find Matching ENDWHILE@1"},
      {"$!LOOP 2\n$!ENDWHILE\n$!ENDLOOP\n", "Cannot Find Matching WHILE@2"},
      {"$!MACROFUNCTION NAME = \"F\"\n$!ENDLOOP\n$!ENDMACROFUNCTION\n",
       "Cannot Find Matching LOOP@2"},
  };
  for (const Case &c : cases) {
    MessageRecorder boxes;
    // The result is true even here; the failure shows in LastMacroLoadFailed.
    EXPECT_TRUE(Run(Probe("first") + c.Body)) << c.Body;
    EXPECT_TRUE(Probes.empty());
    EXPECT_TRUE(LastMacroLoadFailed);
    // The probe takes line 1; the lines of the case follow.
    std::string message = c.Message;
    // Moves the expected line down by one for the probe: "Cannot Find Matching ENDLOOP@2" becomes
    // "Cannot Find Matching ENDLOOP@3".
    const size_t at = message.find('@');
    message = message.substr(0, at + 1) + std::to_string(std::stoi(message.substr(at + 1)) + 1);
    EXPECT_EQ(ReportedSummaries(boxes), Strings{message}) << c.Body;
  }
}

TEST_F(MacroInterpreterTest, FunctionsAndParameters) {
  // The name is found whatever its case. Parameters lose their quotes, and a comma inside quotes
  // does not split one: "a,b" stays a single parameter.
  EXPECT_TRUE(Run("$!MACROFUNCTION NAME = \"Show\"\n" + Probe("|1|/|2|/|3|") +
                  "$!ENDMACROFUNCTION\n"
                  "$!RUNMACROFUNCTION \"show\" (1, \"a,b\", 'x y')\n" +
                  Probe("back")));
  EXPECT_EQ(Probes, (Strings{"1/a,b/x y", "back"}));

  struct Case {
    std::string Call;
    std::string Message;
  };
  // Builds the list (1,2,...,21), which is too long to be accepted.
  std::string many = "(";
  for (int i = 1; i <= 21; ++i)
    many += std::to_string(i) + (i < 21 ? "," : ")");
  // A parameter may not be left empty, either between two commas or as a blank before the closing
  // parenthesis.
  const Case cases[] = {
      {"\"Show\" x", "Parameter List Must Start With \"(\"@3"},
      {"\"Show\" (a,,b)", "Invalid Macro Parameter Value@3"},
      {"\"Show\" (a, )", "Invalid Macro Parameter Value@3"},
      {"\"Show\" " + many, "Too many parameters in $!RunMacroFunction command@3"},
      {"\"Nope\"", "Invalid Macro Function Name: Nope@3"},
  };
  for (const Case &c : cases) {
    MessageRecorder boxes;
    EXPECT_FALSE(Run("$!MACROFUNCTION NAME = \"Show\"\n$!ENDMACROFUNCTION\n"
                     "$!RUNMACROFUNCTION " +
                     c.Call + "\n"))
        << c.Call;
    EXPECT_EQ(ReportedSummaries(boxes), Strings{c.Message}) << c.Call;
  }
}

TEST_F(MacroInterpreterTest, EightNestedCallsAndNoMore) {
  // Each function calls the next and then runs its own probe, so the after probes come in the
  // reverse order of the calls. The last function runs deepest in place of a call.
  auto chain = [](int Count) {
    std::string text;
    for (int i = 1; i <= Count; ++i) {
      text += "$!MACROFUNCTION NAME = \"F" + std::to_string(i) + "\"\n";
      text +=
          i < Count ? "$!RUNMACROFUNCTION \"F" + std::to_string(i + 1) + "\"\n" : Probe("deepest");
      text += Probe("after" + std::to_string(i)) + "$!ENDMACROFUNCTION\n";
    }
    return text + "$!RUNMACROFUNCTION \"F1\"\n" + Probe("main");
  };
  EXPECT_TRUE(Run(chain(8)));
  EXPECT_EQ(Probes.front(), "deepest");
  EXPECT_EQ(Probes.back(), "main");
  // The 10 are deepest, eight after probes and main.
  EXPECT_EQ(Probes.size(), 10u);
  EXPECT_FALSE(Run(chain(9)));
  // Each probe stands behind the call that leads to the ninth level, so none runs once that call
  // is refused.
  EXPECT_TRUE(Probes.empty());
  ASSERT_EQ(Boxes.Boxes.size(), 1u);
  // The first 28 characters are the message and its @; the line is left open.
  EXPECT_EQ(Summary(Boxes.Boxes[0].Text).substr(0, 28), "Too Many Nested Macro Calls@");
}

TEST_F(MacroInterpreterTest, RecursionIsRefused) {
  // The first macro calls itself, the second comes back to A by way of B. That last call is
  // written "a", so the check has to ignore case as the lookup does.
  for (const char *body :
       {"$!MACROFUNCTION NAME = \"A\"\n$!RUNMACROFUNCTION \"A\"\n$!ENDMACROFUNCTION\n",
        "$!MACROFUNCTION NAME = \"A\"\n$!RUNMACROFUNCTION \"B\"\n$!ENDMACROFUNCTION\n"
        "$!MACROFUNCTION NAME = \"B\"\n$!RUNMACROFUNCTION \"a\"\n$!ENDMACROFUNCTION\n"}) {
    MessageRecorder boxes;
    EXPECT_FALSE(Run(std::string(body) + "$!RUNMACROFUNCTION \"A\"\n"));
    ASSERT_EQ(boxes.Boxes.size(), 1u);
    EXPECT_EQ(ErrorLine(boxes), "Recursive Macro Function Calls Not Allowed");
  }
}

TEST_F(MacroInterpreterTest, TracebackNamesTheCallingLine) {
  std::string body = "$!MACROFUNCTION NAME = \"Fails\"\n"
                     "$!VARSET |X| /= 0\n"
                     "$!ENDMACROFUNCTION\n";
  for (int line = 4; line < 12; line += 2)
    body += "$!VARSET |V| = 1\n\n";
  body += "$!RUNMACROFUNCTION \"Fails\" (p1,p2)\n"; // line 12, main command 5
  EXPECT_FALSE(Run(body));
  ASSERT_EQ(Boxes.Boxes.size(), 1u);
  const std::string &report = Boxes.Boxes[0].Text;
  EXPECT_EQ(Summary(report), "Overflow or Underflow@2");
  const std::string traceback = "\n\nCall Traceback:\n"
                                "Level Offset Line Function\n"
                                "1       1          2      Fails (p1,p2)\n"
                                "0       5          12     MAIN";
  EXPECT_NE(report.find(traceback), std::string::npos) << report;
}

TEST_F(MacroInterpreterTest, ConfigurationFileAllowsOnlyStyleAndVariables) {
  MacroConfigFileMode = true;
  EXPECT_TRUE(Run("$!VARSET |A| = 1\n$!REMOVEVAR |A|\n"));
  for (const char *command :
       {"$!REDRAW\n", "$!RUNMACROFUNCTION \"F\"\n", "$!LOOP 1\n$!ENDLOOP\n"}) {
    MessageRecorder boxes;
    EXPECT_FALSE(Run(std::string("$!VARSET |A| = 1\n") + command)) << command;
    EXPECT_EQ(ReportedSummaries(boxes),
              Strings{"Only SetValue macro commands allowed in the configuration file@2"});
  }
}

TEST_F(MacroInterpreterTest, LimitsOutsideTheConfigurationFileEndsTheRun) {
  // The first probe runs, so LIMITS is refused when it is reached and not when the macro is
  // loaded.
  EXPECT_FALSE(Run(Probe("before") + "$!LIMITS MAXKELVOZONES = 10\n" + Probe("after")));
  EXPECT_EQ(Probes, Strings{"before"});
  EXPECT_EQ(ReportedSummaries(Boxes),
            Strings{"$!LIMITS command only allowed in the configuration file@2"});
}

TEST_F(MacroInterpreterTest, QuitStopsAfterItsCommand) {
  // Stopping through QUIT still counts as a successful run.
  EXPECT_TRUE(Run(Probe("a") + "$!QUIT\n" + Probe("b")));
  EXPECT_EQ(Probes, Strings{"a"});
}

TEST_F(MacroInterpreterTest, ViewerStepsAndBreakpoints) {
  bool viewerUp = true;
  MacroEngineServices_s services;
  services.IsMacroViewerUp = [&] { return viewerUp; };
  InstallMacroEngineServices(services);
  // Loaded while the viewer is open: paused before the first command.
  EXPECT_TRUE(Run(Probe("1") + Probe("2") + Probe("3") + Probe("4")));
  EXPECT_TRUE(Probes.empty());
  // Marks the first and the third command, to tell stepping from running.
  MainMacroCommands->Breakpoint = 1;
  MainMacroCommands->Next->Next->Breakpoint = 1;

  // Cleared before going on, so that a stop request left from the pause does not end the next call
  // at once.
  MacroStopRequested = false;
  EXPECT_TRUE(RunMacroCommands(false, true, false, false)); // one step, over the breakpoint
  EXPECT_EQ(Probes, Strings{"1"});
  MacroStopRequested = false;
  EXPECT_TRUE(RunMacroCommands(false, false, false, false)); // stops at the next breakpoint
  // The run halts before the third command, not after it.
  EXPECT_EQ(Probes, (Strings{"1", "2"}));
  MacroStopRequested = false;
  // Going on from a breakpoint executes the command it stands on; stopping there again would never
  // get past it.
  EXPECT_TRUE(RunMacroCommands(false, false, false, false));
  EXPECT_EQ(Probes, (Strings{"1", "2", "3", "4"}));
  EXPECT_TRUE(RunMacroCommands(false, false, false, false)); // nothing is left
  EXPECT_EQ(Probes.size(), 4u);
}

TEST_F(MacroInterpreterTest, FreedListsLeaveNothingToResume) {
  MacroEngineServices_s services;
  services.IsMacroViewerUp = [] { return true; };
  InstallMacroEngineServices(services);
  ASSERT_TRUE(Run("$!MACROFUNCTION NAME = \"F\"\n" + Probe("f") + "$!ENDMACROFUNCTION\n" +
                  "$!RUNMACROFUNCTION \"F\"\n"));
  MacroStopRequested = false;
  // The step carries out the call but not yet the first command of F, so no probe has run.
  ASSERT_TRUE(RunMacroCommands(false, true, false, false)); // paused inside F
  EXPECT_EQ(CurrentMacroCallLevel, 1);
  // Resuming would otherwise go on in commands that no longer exist, so freeing the lists must
  // also give up the saved position and the call level.
  FreeMacroFunctions(false);
  MacroStopRequested = false;
  EXPECT_TRUE(RunMacroCommands(false, false, false, false));
  EXPECT_TRUE(Probes.empty());
  EXPECT_EQ(CurrentMacroCallLevel, 0);
}

TEST_F(MacroInterpreterTest, ActionThatRunsAnotherFileEndsTheRun) {
  const std::string nested = testsupport::WriteFile(testsupport::ScratchPath("nested.mcr"),
                                                    "#!MC 750\n$!VARSET |N| = 5\n");
  // Replaces the fixture's dispatcher with one that records action numbers and lets REDRAW process
  // a second file in the middle of the run.
  InstallMacroActionDispatcher(
      [&](const char **, int32_t, const char *, int32_t Action, RawData_pa, Boolean_t, int32_t) {
        Probes.push_back(std::to_string(Action));
        return Action != MacroAction_REDRAW || ProcessMacroFile(nested.c_str(), false);
      });
  EXPECT_TRUE(Run("$!REDRAW\n$!REDRAWALL\n"));
  // Only REDRAW, number 0, is recorded: the nested file takes the place of the running macro, so
  // REDRAWALL is not reached, though the run counts as successful.
  EXPECT_EQ(Probes, Strings{"0"});
  char *value = nullptr;
  ASSERT_TRUE(GetMacroVariableValue("N", &value));
  EXPECT_STREQ(value, "5");
  // The value is handed over in memory that the caller has to free.
  std::free(value);
}

TEST_F(MacroInterpreterTest, CallMacroFunctionReturnsToTheCallingLevel) {
  ASSERT_TRUE(Run("$!MACROFUNCTION NAME = \"Tool\"\n" + Probe("tool |1|") + "$!ENDMACROFUNCTION\n" +
                  Probe("main")));
  // The functions stay loaded after the run, so Tool can still be called; only the probe of the
  // main macro is dropped here.
  Probes.clear();
  EXPECT_TRUE(CallMacroFunction("TOOL", "(x)"));
  EXPECT_EQ(Probes, Strings{"tool x"});
  EXPECT_EQ(CurrentMacroCallLevel, 0);
  EXPECT_FALSE(CallMacroFunction("missing", nullptr));
  EXPECT_EQ(ReportedSummaries(Boxes), Strings{"Invalid Macro Function Name: missing@0"});
}

} // namespace
