// Macro files and macro functions run as actions, and what a recording
// holds of them.
#include "engine/action/MacroRunActions.h"

#include "ActionTestFixture.h"
#include "MessageRecorder.h"
#include "engine/action/ActionDispatch.h"
#include "engine/action/MacroRecord.h"
#include "engine/frame/FrameStack.h"
#include "engine/framecore/FrameCore.h"
#include "engine/macro/MacroExpander.h"
#include "engine/macro/MacroInterpreter.h"
#include "engine/render/Streamtraces.h"
#include "engine/settings/StyleCore.h"
#include "engine/templates/FrameTemplates.h"
#include "testsupport/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

using testsupport::ReadFile;

// The lines of a record between its start and end lines.
std::string Body(const std::string &Record) {
  const size_t start = Record.find("$!VarSet |MFBD|");
  // A record without the variable line starts its body after the header line instead. Either way
  // this is the position of a newline, so the body begins one character later.
  const size_t from = start == std::string::npos ? Record.find('\n') : Record.find('\n', start);
  const size_t end = Record.find("$!RemoveVar |MFBD|");
  // The length keeps the newline of the last recorded line. With nothing recorded, the end line
  // follows at once and the length is 0.
  return Record.substr(from + 1, end - from - 1);
}

class MacroRunActionsTest : public ActionTest {
protected:
  void SetUp() override {
    // A fatal failure inside a helper only leaves that helper, so this wrapper is what stops SetUp
    // as well.
    ASSERT_NO_FATAL_FAILURE(StartActions());
    GlobalStyle = FactoryGlobalStyle;
    InstallFrameCoreAccess();
    ASSERT_TRUE(CreateNewFrame(nullptr, false));
    MakeDir("macrorunactions/");
    // Running this file defines the function add, which adds no streamtrace by itself, and then
    // adds one at (5, 5). A test that runs it therefore starts with one streamtrace.
    std::ofstream(Dir + "functions.mcr")
        << "#!MC 750\n$!MACROFUNCTION NAME = \"add\"\n"
           "$!STREAMTRACE ADD STARTPOS { X = |1| Y = 2 }\n$!ENDMACROFUNCTION\n"
           "$!STREAMTRACE ADD STARTPOS { X = 5 Y = 5 }\n";
  }
  // Also runs after a failed ASSERT, so a recording left open by a test is dropped here.
  void TearDown() override {
    ResetMacroRecording();
    ResetMacroInterpreter();
    ResetStreamtraces();
    StopActions();
  }
  // Looks up the current frame at each call, so the result follows whatever the actions did to it.
  std::vector<StreamtracePosition> &TwoD() { return GetFrameStreams(CurFrame).TwoD; }
};

TEST_F(MacroRunActionsTest, RunMacroRecordsOnlyTheActionsItRuns) {
  const std::string record = Dir + "runmacro.mcr";
  ASSERT_TRUE(StartMacroRecording(record.c_str()));
  EXPECT_TRUE(Action_RunMacro((Dir + "functions.mcr").c_str()));
  ASSERT_TRUE(EndMacroRecording(false));
  ASSERT_EQ(TwoD().size(), 1u);
  // Neither the run of the file nor the function definition appears, only the streamtrace command
  // in its spelled-out form.
  EXPECT_EQ(Body(ReadFile(record)),
            "$!STREAMTRACE ADD\n  STREAMTYPE = TWODLINE\n  STARTPOS\n    {\n    X = 5\n"
            "    Y = 5\n    }\n");
  EXPECT_STREQ(RememberedMacroPath, (Dir + "functions.mcr").c_str());
}

TEST_F(MacroRunActionsTest, RunMacroFunctionRecordsOneLineForTheCall) {
  // Run before recording starts, so add is defined but the streamtrace at (5, 5) stays out of the
  // record.
  ASSERT_TRUE(Action_RunMacro((Dir + "functions.mcr").c_str()));
  const std::string record = Dir + "function.mcr";
  ASSERT_TRUE(StartMacroRecording(record.c_str()));
  EXPECT_TRUE(Action_RunMacroFunction("add", "(3)", true));
  EXPECT_TRUE(MacroRecordingActive) << "recording goes on after the call";
  {
    MessageRecorder recorder;
    // An unknown function fails and must leave no line, which the comparison of the body below
    // confirms.
    EXPECT_FALSE(Action_RunMacroFunction("none", nullptr, true));
  }
  ASSERT_TRUE(EndMacroRecording(false));
  ASSERT_EQ(TwoD().size(), 2u);
  // Index 0 is the streamtrace from the file. The call put 3 in place of |1| and added this one,
  // yet its streamtrace command is not recorded beside the call.
  EXPECT_EQ(TwoD()[1].X, 3);
  const std::string body = Body(ReadFile(record));
  EXPECT_EQ(body, "$!RUNMACROFUNCTION \"add\"(3)\n");

  // The recorded call replays beside the function's definition.
  std::ofstream(Dir + "replay.mcr") << "#!MC 750\n$!MACROFUNCTION NAME = \"add\"\n"
                                       "$!STREAMTRACE ADD STARTPOS { X = |1| Y = 2 }\n"
                                       "$!ENDMACROFUNCTION\n"
                                    << body;
  EXPECT_TRUE(Action_RunMacro((Dir + "replay.mcr").c_str()));
  ASSERT_EQ(TwoD().size(), 3u);
  // The replay adds a third streamtrace with the same X, so the argument survived the trip through
  // the file.
  EXPECT_EQ(TwoD()[2].X, 3);
}

TEST_F(MacroRunActionsTest, ACallThatCannotBeOneLineIsNotRecorded) {
  // In the file the name's quotes carry backslashes; the reader removes them, so the calls below
  // use the bare name say "hi".
  std::ofstream(Dir + "quoted.mcr") << "#!MC 750\n$!MACROFUNCTION NAME = \"say \\\"hi\\\"\"\n"
                                       "$!ENDMACROFUNCTION\n";
  ASSERT_TRUE(Action_RunMacro((Dir + "quoted.mcr").c_str()));
  const std::string record = Dir + "quoted-record.mcr";
  ASSERT_TRUE(StartMacroRecording(record.c_str()));
  EXPECT_TRUE(Action_RunMacroFunction("say \"hi\"", "", true));
  {
    MessageRecorder recorder;
    // The newline in the arguments would split the recorded call over two lines, so the action
    // fails. Only the first call is in the record, with its quotes escaped again and no
    // parentheses for the empty arguments.
    EXPECT_FALSE(Action_RunMacroFunction("say \"hi\"", "(1,\n2)", true));
  }
  ASSERT_TRUE(EndMacroRecording(false));
  EXPECT_EQ(Body(ReadFile(record)), "$!RUNMACROFUNCTION \"say \\\"hi\\\"\"\n");
}

} // namespace
