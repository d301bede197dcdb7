// PICK from macro text: the parser's messages, the calls into the pick
// services, and recorded pick commands read back by the parser.
#include "engine/action/PickActions.h"

#include "ActionTestFixture.h"
#include "MessageRecorder.h"
#include "engine/action/ActionDispatch.h"
#include "engine/action/ActionParsing.h"
#include "engine/action/MacroRecord.h"
#include "engine/frame/FrameStack.h"
#include "engine/frame/PaperView.h"
#include "engine/framecore/FrameCore.h"
#include "engine/macro/CommandExecution.h"
#include "engine/macro/MacroExpander.h"
#include "engine/macro/MacroInterpreter.h"
#include "engine/macro/tests/MacroTestSupport.h"
#include "engine/settings/StyleCore.h"
#include "engine/templates/FrameTemplates.h"
#include "testsupport/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using testsupport::ReadFile;

// Feeds $!PICK command text to the parser and compares the messages and the pick service calls
// that come out, string for string. InstallLoggingServices fills the pick services with lambdas
// that append one line per call to Calls, so a test runs commands first and then compares the
// whole log. One test installs no services and expects the commands to be unavailable. The last
// test also records its commands to a macro file, plays that file back and requires the second log
// to equal the first.
class PickActionsTest : public ActionTest {
protected:
  void SetUp() override {
    // StartActions can fail fatally, which by itself would only leave that function; the wrapper
    // makes SetUp stop too.
    ASSERT_NO_FATAL_FAILURE(StartActions());
    ASSERT_TRUE(CreateNewFrame(nullptr, false));
    MakeDir("pickactions/");
  }
  void TearDown() override {
    ResetMacroRecording();
    // The logging lambdas hold a pointer to this fixture, so they must not be called after the
    // test ends.
    ResetPickActions();
    ResetPaperView();
    StopActions();
  }

  // Services that log each call.
  void InstallLoggingServices(int32_t MouseMode) {
    PickServices_s s;
    // Captured by value, because the parameter is gone by the time the service is called.
    s.GetMouseMode = [MouseMode] { return MouseMode; };
    s.ClearPickList = [this] { Calls.push_back("clear"); };
    s.PickAtPoint = [this](double X, double Y, Boolean_t C, Boolean_t D) {
      Calls.push_back("at " + Num(X) + " " + Num(Y) + " " + Num(C) + " " + Num(D));
      return Boolean_t(true);
    };
    // Logs three of the select flags and both corners. A colour filter does not show in Calls, so
    // the recording test can check it only in the recorded text.
    s.PickAddAllInRect = [this](const PickSelectSpec_s &S, Boolean_t Whole) {
      Calls.push_back("all " + Num(Whole) + " text " + Num(S.SelectText) + " grid " +
                      Num(S.SelectGridArea) + " labels " + Num(S.SelectContourLabels) + " rect " +
                      Num(S.X1) + " " + Num(S.Y1) + " " + Num(S.X2) + " " + Num(S.Y2));
      return Boolean_t(true);
    };
    s.EditPickedObjects = [this](int32_t Option, int32_t Sub, ArbParam_t Value, double D) {
      // Value carries either a pointer to text or an integer, and Option tells which. Option and
      // Sub are written with to_string because Num would round a long id such as -2147483646 to
      // -2.14748e+09.
      Calls.push_back("edit " + std::to_string(Option) + " " + std::to_string(Sub) + " " +
                      (Option == MacroOption_ASCIICHAR ? reinterpret_cast<const char *>(Value)
                                                       : Num(double(Value))) +
                      " " + Num(D));
      return Boolean_t(true);
    };
    s.CopyPickedObjects = [this] {
      Calls.push_back("copy");
      return Boolean_t(true);
    };
    s.DeletePickedObjects = [this] {
      Calls.push_back("delete");
      return Boolean_t(true);
    };
    s.ShiftPickedObjects = [this](double X, double Y, int32_t Style) {
      Calls.push_back("shift " + Num(X) + " " + Num(Y) + " " + Num(Style));
      return Boolean_t(true);
    };
    InstallPickServices(s);
  }
  // Default stream formatting keeps six significant digits and drops trailing zeros, so 2.0 gives
  // "2" and 1.5 stays "1.5". Whole numbers above 999999 turn into exponent form, so the expected
  // option ids match to_string only while they have at most six digits.
  static std::string Num(double V) {
    std::ostringstream s;
    s << V;
    return s.str();
  }

  std::vector<std::string> Calls;
};

TEST_F(PickActionsTest, ParserRefusesWhatThePickCannotDo) {
  // With the services in place a refusal must come from the parser, not from a service that is
  // absent.
  InstallLoggingServices(PickMouseMode_Select);
  // Command and its one expected message, compared exactly, including the two spaces in "Missing
  // sub-option(s)". SELECTGRIDAREA is refused for ADDALL here but accepted by ADDALLINRECT in the
  // tests below.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"$!PICK", "Invalid mandatory Action Command option."},
      {"$!PICK COPY X = 1", "This command does not take parameters"},
      {"$!PICK PASTEATPOSITION", "Missing  sub-option(s) in $!PICK Command."},
      {"$!PICK ADD X = 1", "Missing  sub-option(s) in $!PICK Command."},
      {"$!PICK ADD X = 1 Y = 2 MAG = 3", "Invalid Sub-Option for $!PICK"},
      {"$!PICK ADDALL SELECTAXES = YES",
       "Invalid object type in $!PICK ADDALL or $!PICK ADDALLINRECT command."},
      {"$!PICK ADDALL SELECTGRIDAREA = YES",
       "Invalid object type in $!PICK ADDALL or $!PICK ADDALLINRECT command."},
      {"$!PICK ADDALLINRECT SELECTTEXT = YES X1 = 1 Y1 = 1 X2 = 2",
       "Missing  sub-option(s) in $!PICK Command."},
      {"$!PICK EDIT COLOR = RED FILLCOLOR = BLUE",
       "Only allowed one sub-option per $!PICK EDIT command"},
      {"$!PICK EDIT MESH { COLOR = RED }", "Layer Specific Pick Sub-Option is missing or invalid"},
      {"$!PICK EDIT MESH { SHOW = YES SHOW = NO }",
       "Layer Specific Pick Sub-Option is missing or invalid"},
      {"$!PICK EDIT MAG = 2", "Invalid Sub-Option for $!PICK"},
      {"$!PICK MAGNIFY", "Missing  sub-option(s) in $!PICK Command."},
  };
  for (const auto &[command, message] : cases)
    EXPECT_EQ(Run(command, false), Errors{message}) << command;
  // Checked once after the loop: if a refused command had still reached a logging service, its
  // entry would be left here.
  EXPECT_TRUE(Calls.empty());
}

TEST_F(PickActionsTest, WithoutThePickListTheActionsAreNotAvailable) {
  // No services are installed in this test, so it depends on none being left over from a test that
  // ran before it.
  EXPECT_EQ(Run("$!PICK COPY", false), Errors{"Action command not available yet."});
  // A pick at a point that reported an error is no success: the macro
  // stops there.
  EXPECT_EQ(Run("$!PICK ADD X = 1 Y = 2", false), Errors{"Action command not available yet."});
}

TEST_F(PickActionsTest, OperationsReachThePickServices) {
  InstallLoggingServices(PickMouseMode_Adjust);
  // COLLECTINGOBJECTS becomes the third value of the log entry, 1; the fourth is 0 because the
  // command does not ask for it.
  EXPECT_EQ(Run("$!PICK ADD X = 1.5 Y = 2 COLLECTINGOBJECTS = YES", true), Errors{});
  EXPECT_EQ(Run("$!PICK ADDALLINRECT SELECTTEXT = YES SELECTGRIDAREA = YES X1 = 1 Y1 = 2 X2 = 3 "
                "Y2 = 4",
                true),
            Errors{});
  EXPECT_EQ(Run("$!PICK EDIT CONTOUR { CONTOURTYPE = FLOOD }", true), Errors{});
  EXPECT_EQ(Run("$!PICK EDIT LINETHICKNESS = 0.4", true), Errors{});
  EXPECT_EQ(Run("$!PICK EDIT ASCIICHAR = 'xy'", true), Errors{});
  // Two service calls come from this one command, copy before delete; the other order would leave
  // nothing to copy.
  EXPECT_EQ(Run("$!PICK CUT", true), Errors{});
  EXPECT_EQ(Run("$!PICK SHIFT X = 1 Y = -1", true), Errors{});
  EXPECT_EQ(Run("$!PICK DESELECTALL", true), Errors{});
  // Adds no entry to Calls, as the mouse mode is not set through a logging pick service. Nine
  // commands still give nine entries because CUT adds two.
  EXPECT_EQ(Run("$!PICK SETMOUSEMODE MOUSEMODE = ADJUST", true), Errors{});
  // The edits without a nested sub-option log -2147483646 in the second place, and those whose
  // value is not a real number log 2e+150 in the last. Of 'xy' just the x arrives, and SHIFT
  // without a style logs 3.
  const std::vector<std::string> expected = {
      "at 1.5 2 1 0",
      "all 0 text 1 grid 1 labels 0 rect 1 2 3 4",
      "edit " + Num(MacroOption_CONTOUR) + " " + Num(MacroOption_CONTOURTYPE) + " 1 2e+150",
      "edit " + Num(MacroOption_LINETHICKNESS) + " -2147483646 0 0.4",
      "edit " + Num(MacroOption_ASCIICHAR) + " -2147483646 x 2e+150",
      "copy",
      "delete",
      "shift 1 -1 3",
      "clear",
  };
  EXPECT_EQ(Calls, expected);
}

TEST_F(PickActionsTest, RecordedPicksAreReadBackByTheParser) {
  InstallLoggingServices(PickMouseMode_Select);
  // The mouse-mode change records its own line, as the framework's does.
  WorkAreaServices_s workArea = GetWorkAreaServices();
  // Replaces one member of a copy of the current services, so the others keep working. The check
  // for recording keeps it from writing a line during the playback below, which starts after
  // recording has ended.
  workArea.SetMouseMode = [](int32_t Mode) {
    if (ActionRecording())
      RecordPickSetMouseMode(Mode);
  };
  InstallWorkAreaServices(workArea);
  const std::string path = Dir + "picks.mcr";
  ASSERT_TRUE(StartMacroRecording(path.c_str()));
  EXPECT_EQ(Run("$!PICK ADD X = 1.5 Y = 2", true), Errors{});
  EXPECT_EQ(Run("$!PICK ADDALL SELECTCONTOURLABELS = YES", true), Errors{});
  EXPECT_EQ(Run("$!PICK ADDALLINRECT SELECTGRIDAREA = YES COLORFILTER = RED X1 = 1 Y1 = 2 X2 = 3 "
                "Y2 = 4",
                true),
            Errors{});
  EXPECT_EQ(Run("$!PICK EDIT COLOR = BLUE", true), Errors{});
  EXPECT_EQ(Run("$!PICK DESELECTALL", true), Errors{});
  EXPECT_EQ(Run("$!PICK SETMOUSEMODE MOUSEMODE = SELECT", true), Errors{});
  // Recording has to end before the file is read, both for the text search and for the playback.
  ASSERT_TRUE(EndMacroRecording(false));
  const std::string text = ReadFile(path);
  // Looks for each fragment on its own, so the order of the commands is not checked here. The
  // rectangle is written X1, X2, Y1, Y2 although the command gave X1, Y1, X2, Y2. SETMOUSEMODE
  // stands twice in a row: once from the command and once from the work area lambda above.
  for (const char *line :
       {"$!PICK ADD\n  X = 1.5\n  Y = 2\n", "$!PICK ADDALL\n  SELECTCONTOURLABELS = YES\n",
        "$!PICK ADDALLINRECT\n  SELECTGRIDAREA = YES\n  COLORFILTER = RED\n  X1 = 1\n  X2 = 3\n"
        "  Y1 = 2\n  Y2 = 4\n",
        "$!PICK EDIT\n  COLOR = BLUE\n", "$!PICK DESELECTALL\n",
        "$!PICK SETMOUSEMODE\n  MOUSEMODE = SELECT\n$!PICK SETMOUSEMODE\n  MOUSEMODE = SELECT\n"})
    EXPECT_NE(text.find(line), std::string::npos) << line << "\nin\n" << text;

  // Keeps the log of the typed commands and empties Calls, so that the playback fills it from
  // nothing.
  const std::vector<std::string> first = Calls;
  Calls.clear();
  MessageRecorder recorder;
  EXPECT_TRUE(ProcessMacroFile(path.c_str(), false));
  // The streamed message is evaluated only when the check fails, so Boxes[0] is not touched while
  // Boxes is empty.
  EXPECT_TRUE(recorder.Boxes.empty()) << recorder.Boxes[0].Text;
  EXPECT_EQ(Calls, first);
}

} // namespace
