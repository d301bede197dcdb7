// Action commands run from macro text: the option parsers' messages, the
// frame-stack and view actions, the commands refused in restricted files,
// and a recorded session replayed.
#include "engine/action/ActionDispatch.h"

#include "ActionTestFixture.h"
#include "MessageRecorder.h"
#include "engine/action/ActionServices.h"
#include "engine/action/Actions.h"
#include "engine/action/MacroRecord.h"
#include "engine/base/HeapString.h"
#include "engine/frame/FrameStack.h"
#include "engine/frame/Redraw.h"
#include "engine/framecore/FrameCore.h"
#include "engine/macro/CommandExecution.h"
#include "engine/macro/MacroExpander.h"
#include "engine/macro/MacroInterpreter.h"
#include "engine/macro/SetValueInterface.h"
#include "engine/macro/tests/MacroTestSupport.h"
#include "engine/settings/StyleCore.h"
#include "engine/settings/StyleServices.h"
#include "engine/templates/FrameTemplates.h"
#include "testsupport/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using testsupport::ReadFile;

// Feeds macro command text through Run and checks what comes out: the error reports, the order of
// the frame stack, the calls reaching installed hooks, or the text of a recorded macro file. Tests
// observe the engine by installing lambdas or a renderer that write into local variables, then
// compare those with exact expected lists. The frame stack, action services, recording state,
// start directory and restricted-file flag are global, so each test starts the action layer in
// SetUp and puts what it changed back, partly itself and partly in TearDown. Expected strings are
// compared whole, including line breaks and double blanks.
class ActionDispatchTest : public ActionTest {
protected:
  // StartActions asserts inside itself, which by itself would only return from that function. The
  // wrapper makes its failure fatal here too, so the test body is not run on a half-started
  // engine.
  void SetUp() override { ASSERT_NO_FATAL_FAILURE(StartActions()); }
  // Also runs when a test stopped at a failed ASSERT, so a recording may still be open, the flag
  // still set, and services still installed that refer to locals already gone. All of that is
  // cleared before StopActions frees the frames and styles.
  void TearDown() override {
    ResetMacroRecording();
    InstallActionServices({});
    ProcessingRestrictedFile = false;
    StopActions();
  }

  // The stack is empty after SetUp, so Count is also the resulting stack size and the first frame
  // made sits at index 0, the bottom.
  void MakeFrames(int32_t Count) {
    for (int32_t i = 0; i < Count; i++)
      ASSERT_TRUE(CreateNewFrame(nullptr, false));
  }

  // Bottom to top. The names are copied, so a list taken earlier can still be compared after
  // frames were deleted or the stack was reset.
  std::vector<std::string> FrameNames() {
    std::vector<std::string> names;
    // FrameStackTop is the index of the top frame, not a count, hence the inclusive bound.
    for (int32_t i = 0; i <= FrameStackTop; i++)
      names.push_back(FrameStack[i]->Name);
    return names;
  }
};

using Errors = std::vector<std::string>;

// Each command must fail with exactly one error, the given one. No action services are installed,
// so these messages come from checks made before any service is needed.
TEST_F(ActionDispatchTest, ParsersReportWhatIsMissingOrOutOfRange) {
  struct Case {
    const char *Command;
    const char *Message;
  } cases[] = {
      {"$!SMOOTH VAR = 2", "Missing ZONE= sub-option(s) in $!SMOOTH Command."},
      {"$!SMOOTH ZONE = 1", "Missing VAR= sub-option(s) in $!SMOOTH Command."},
      {"$!ANIMATEZONES START = 1 END = 40000", "Invalid START or END sub-option"},
      {"$!ANIMATEZONES END = 4", "Missing START= sub-option(s) in $!ANIMATEZONES Command."},
      {"$!ANIMATEXYMAPS START = 1 END = 2 CREATEMOVIEFILE = YES",
       "Missing FNAME= sub-option(s) in $!ANIMATEXYMAPS Command."},
      {"$!VIEW ZOOM X1 = 1 Y1 = 2 X2 = 3",
       "View Zoom command must contain X1=, Y1=, X2=, and Y2=  statements"},
      {"$!VIEW SETMAGNIFICATION", "View Magnify command must contain MAG = statement"},
      {"$!VIEW AXISFIT AXISNUM = 6", "Invalid axis number in View command"},
      {"$!FRAMECONTROL DELETETOP FRAME = 1", "This command does not take parameters"},
      {"$!FRAMECONTROL POPBYNAME", "Missing Frame Name"},
      {"$!SYSTEM ''", "Invalid command string"},
      {"$!REDRAW ANGLE = 3", "Invalid option \"ANGLE\"\nfor command: \"REDRAW\""},
  };
  for (const Case &c : cases)
    EXPECT_EQ(Run(c.Command, false), Errors{c.Message}) << c.Command;
}

TEST_F(ActionDispatchTest, ActionsWithoutTheirSubsystemSayNotAvailable) {
  // Both options are present, so parsing succeeds and the action itself reports the error.
  EXPECT_EQ(Run("$!SMOOTH ZONE = 1 VAR = 2", false), Errors{"Action command not available yet."});
  // The END of 40000 that ANIMATEZONES refuses above passes here: the zone limit does not apply to
  // IJK planes.
  EXPECT_EQ(Run("$!ANIMATEIJKPLANES START = 1 END = 40000", false),
            Errors{"Action command not available yet."});
}

TEST_F(ActionDispatchTest, SystemCommandThatFailsIsReported) {
  // The first two cases give the same result, so leaving out WAIT acts like WAIT = YES. A missing
  // program is noticed through the shell's failing exit status.
  for (const char *command :
       {"$!SYSTEM 'exit 3'", "$!SYSTEM 'exit 3' WAIT = YES", "$!SYSTEM './no-such-program-here'"})
    EXPECT_EQ(Run(command, false), Errors{"Cannot execute system command."}) << command;
  // Without waiting, the exit status 3 is not reported and the command counts as successful.
  EXPECT_EQ(Run("$!SYSTEM 'exit 3' WAIT = NO", true), Errors{});
}

TEST_F(ActionDispatchTest, FrameControlTakesFrameNumbersOfTheStack) {
  MakeFrames(3);
  const std::vector<std::string> before = FrameNames();
  // Frame numbers are 1-based from the bottom: FRAME = 3 is before[2], which moves to index 0
  // while the other two shift up.
  EXPECT_EQ(Run("$!FRAMECONTROL PUSH FRAME = 3", true), Errors{});
  EXPECT_EQ(FrameNames(), (std::vector<std::string>{before[2], before[0], before[1]}));
  // With three frames the valid numbers are 1 to 3, so 0 and 4 are the nearest values outside.
  for (const char *bad : {"$!FRAMECONTROL PUSH FRAME = 0", "$!FRAMECONTROL PUSH FRAME = 4",
                          "$!FRAMECONTROL POP FRAME = 4"})
    EXPECT_EQ(Run(bad, false), Errors{"Invalid frame number"}) << bad;
  // Numbers follow the current stack, not the order of creation: after the push, frame 1 is
  // before[2], and popping it brings it back to the top.
  EXPECT_EQ(Run("$!FRAMECONTROL POP FRAME = 1", true), Errors{});
  EXPECT_EQ(FrameStack[FrameStackTop]->Name, before[2]);
  const std::string popByName = "$!FRAMECONTROL POPBYNAME NAME = '" + before[0] + "'";
  EXPECT_EQ(Run(popByName.c_str(), true), Errors{});
  EXPECT_EQ(FrameStack[FrameStackTop]->Name, before[0]);
  EXPECT_EQ(Run("$!FRAMECONTROL POPBYNAME NAME = 'nothing'", false),
            Errors{"Attempted to pop a frame by an invalid frame name.\nFrame name used: "
                   "\"nothing\"."});
}

// Records the names of the frames the redraw driver draws.
class NamingRenderer final : public FrameRenderer {
public:
  Boolean_t ComputeAxisDataRanges(Frame_s *) override { return true; }
  void ResetAxisTickSpacing(Frame_s *) override {}
  Boolean_t PerformThreeDSort(Frame_s *) override { return true; }
  void DrawFrameBackground(Frame_s *, Boolean_t) override {}
  void DrawFrameBorder(Frame_s *, int16_t) override {}
  Boolean_t DrawFrameByMode(Frame_s *Frame, Boolean_t, Boolean_t) override {
    // One entry per call in drawing order, so a frame drawn twice would show up twice.
    Drawn.push_back(Frame->Name);
    return true;
  }
  void DrawFrameHeader(Frame_s *, Boolean_t) override {}
  std::vector<std::string> Drawn;
};

// Positions[0] goes to the bottom frame. There must be at least as many frames as positions, since
// the index is not checked. Rectangles are X1, Y1, X2, Y2 with the larger Y first: {1, 5, 5, 1}
// spans 1 to 5 both ways.
void PlaceFrames(const std::vector<Rect_s> &Positions) {
  for (size_t i = 0; i < Positions.size(); i++)
    FrameStack[i]->FrameLayout.Position = Positions[i];
}

TEST_F(ActionDispatchTest, DeleteTopRedrawsWhatItHidAndTellsTheListeners) {
  GlobalStyle.Paper = FactoryGlobalStyle.Paper; // Letter in landscape
  MakeFrames(4);
  // Bottom to top: one the top frame covers, one apart, the next top, the top.
  PlaceFrames({{1, 5, 5, 1}, {8, 8, 10, 6}, {8, 3, 10, 1}, {3, 7, 7, 3}});
  const std::vector<std::string> names = FrameNames();
  std::vector<int32_t> broadcasts;
  InstallStyleServices({[&](StateChange_e Code, ArbParam_t) { broadcasts.push_back(Code); }, {}});
  NamingRenderer renderer;
  InstallFrameRenderer(&renderer);
  EXPECT_EQ(Run("$!FRAMECONTROL DELETETOP", true), Errors{});
  // The renderer and the broadcast list are locals, so both hooks are removed before the test
  // returns and TearDown resets the frames.
  InstallFrameRenderer(nullptr);
  InstallStyleServices({});
  EXPECT_EQ(FrameNames(), (std::vector<std::string>{names[0], names[1], names[2]}));
  // The deleted frame spanned 3 to 7 both ways and overlapped names[0] from 3 to 5, so that one is
  // redrawn. names[2] is drawn as the new top, although it starts at X = 8. names[1] is neither
  // and stays untouched.
  EXPECT_EQ(renderer.Drawn, (std::vector<std::string>{names[0], names[2]}));
  EXPECT_EQ(broadcasts,
            (std::vector<int32_t>{StateChange_FrameRemoved, StateChange_TopFrameChanged}));
}

TEST_F(ActionDispatchTest, PopAtPositionBringsUpTheFrameUnderThePaperPoint) {
  GlobalStyle.Paper = FactoryGlobalStyle.Paper; // Letter in landscape
  MakeFrames(2);
  PlaceFrames({{1, 5, 5, 1}, {3, 7, 7, 3}});
  const std::vector<std::string> names = FrameNames();
  // Outside every frame, and on the top frame: nothing changes.
  for (const char *unchanged :
       {"$!FRAMECONTROL POPATPOSITION X = 9 Y = 8", "$!FRAMECONTROL POPATPOSITION X = 6 Y = 6"}) {
    EXPECT_EQ(Run(unchanged, true), Errors{}) << unchanged;
    EXPECT_EQ(FrameNames(), names) << unchanged;
  }
  // The point lies inside the bottom frame (1 to 5) but outside the top one (3 to 7), so the
  // bottom frame is popped.
  EXPECT_EQ(Run("$!FRAMECONTROL POPATPOSITION X = 2 Y = 2.5", true), Errors{});
  EXPECT_EQ(FrameNames(), (std::vector<std::string>{names[1], names[0]}));
}

TEST_F(ActionDispatchTest, FitAllToPaperBringsEveryFrameIntoThePrintableArea) {
  GlobalStyle.Paper = FactoryGlobalStyle.Paper; // Letter in landscape
  MakeFrames(2);
  // Together the frames span X from -2 to 14, wider than the paper's 11 inches and starting off
  // its left edge, so moving alone cannot make them fit. They share the edge X = 5, which the last
  // check relies on.
  PlaceFrames({{-2, 5, 5, 1}, {5, 9, 14, 2}});
  EXPECT_EQ(Run("$!FRAMECONTROL FITALLTOPAPER", true), Errors{});
  Rect_s box, printable;
  GetFramesBoundingBox(&box);
  // Frame rectangles keep the larger Y in Y1; the comparisons below need the smaller value in X1
  // and Y1.
  NormalizeRect(&box);
  ASSERT_TRUE(GetPaperHardClipRect(&printable));
  EXPECT_GE(box.X1, printable.X1 - 1e-9);
  EXPECT_LE(box.X2, printable.X2 + 1e-9);
  EXPECT_GE(box.Y1, printable.Y1 - 1e-9);
  EXPECT_LE(box.Y2, printable.Y2 + 1e-9);
  // The frames keep their arrangement: the first still meets the second.
  EXPECT_DOUBLE_EQ(FrameStack[0]->FrameLayout.Position.X2, FrameStack[1]->FrameLayout.Position.X1);
}

TEST_F(ActionDispatchTest, ViewMagnificationCombinesWithTheCurrentOne) {
  double magnification = 1.5;
  std::vector<double> set;
  ActionServices_s services;
  services.CurrentMagnification = [&](double *Mag) {
    *Mag = magnification;
    return true;
  };
  // For SetMagnification, X carries the final magnification, already combined with the current
  // one.
  services.ViewCommand = [&](int32_t Op, char, int32_t, double X, double, double, double) {
    if (Op == ViewOp_SetMagnification)
      set.push_back(X);
    return true;
  };
  InstallActionServices(services);
  // 1.5 * 2 gives 3.0. The plain assignment after it passes 4 on unchanged, and the division by
  // zero is refused before ViewCommand is called, so the list ends up with two entries.
  EXPECT_EQ(Run("$!VIEW SETMAGNIFICATION MAG *= 2", true), Errors{});
  EXPECT_EQ(Run("$!VIEW SETMAGNIFICATION MAG = 4", true), Errors{});
  EXPECT_EQ(Run("$!VIEW SETMAGNIFICATION MAG /= 0", false), Errors{"Divide by Zero."});
  EXPECT_EQ(set, (std::vector<double>{3.0, 4.0}));
  // Without the CurrentMagnification service there is no value to add to, so the relative form has
  // to fail.
  InstallActionServices({});
  EXPECT_EQ(Run("$!VIEW SETMAGNIFICATION MAG += 1", false),
            Errors{"Cannot determine current scale.  Try using this command after a view has "
                   "been established."});
}

TEST_F(ActionDispatchTest, RotationAndAnimationsCheckTheirOptions) {
  struct Case {
    const char *Command;
    const char *Message;
  } cases[] = {
      {"$!ROTATE X", "Missing ANGLE= sub-option(s) in $!ROTATE Command."},
      {"$!ROTATE PSI X = 3", "Missing ANGLE= sub-option(s) in $!ROTATE Command."},
      {"$!ANIMATEIJKBLANKING IMINFRACT = 0.2",
       "Missing NUMSTEPS= sub-option(s) in $!ANIMATEIJKBLANKING Command."},
      {"$!ANIMATEIJKBLANKING NUMSTEPS = 5001", "Invalid NUMSTEPS value"},
      {"$!ANIMATESTREAM NUMCYCLES = 0", "Invalid NUMCYCLES or STEPSPERCYCLE value"},
      {"$!ANIMATESTREAM FNAME = 'a' FNAME = 'b'", "FName specified twice"},
      {"$!ANIMATESTREAM CREATEMOVIEFILE = YES",
       "Missing FNAME= sub-option(s) in $!ANIMATESTREAM Command."},
      {"$!RESET3DORIGIN", "Action command not available yet."},
  };
  // Run before any service is installed: the malformed commands fail on their options, while
  // RESET3DORIGIN, which is complete, gets as far as the unavailable action.
  for (const Case &c : cases)
    EXPECT_EQ(Run(c.Command, false), Errors{c.Message}) << c.Command;

  std::vector<std::string> calls;
  ActionServices_s services;
  services.RotateView = [&](int32_t Axis, double Angle) {
    calls.push_back("rotate " + std::to_string(Axis) + " " + std::to_string(Angle));
    return true;
  };
  services.AnimateStreamtraces = [&](int32_t Steps, int32_t Cycles, Boolean_t, const char *) {
    calls.push_back("stream " + std::to_string(Steps) + " " + std::to_string(Cycles));
    return true;
  };
  InstallActionServices(services);
  const std::string path = testing::TempDir() + "rotate.mcr";
  ASSERT_TRUE(StartMacroRecording(path.c_str()));
  EXPECT_EQ(Run("$!ROTATE PSI ANGLE = 90", true), Errors{});
  EXPECT_EQ(Run("$!ANIMATESTREAM", true), Errors{});
  ASSERT_TRUE(EndMacroRecording(false));
  // PSI arrives as axis 3 and the 90 degrees as radians, pi / 2 printed with six decimals. A bare
  // ANIMATESTREAM uses 10 steps per cycle and 4 cycles.
  EXPECT_EQ(calls, (std::vector<std::string>{"rotate 3 1.570796", "stream 10 4"}));
  // The recording keeps the angle in degrees, so a replay converts it once, and writes out the
  // defaults that the command left unsaid.
  EXPECT_EQ(ReadFile(path), "#!MC 750\n$!ROTATE PSI\n  ANGLE = 90\n$!ANIMATESTREAM \n"
                            "  NUMCYCLES = 4\n  STEPSPERCYCLE = 10\n  CREATEMOVIEFILE = NO\n");
}

TEST_F(ActionDispatchTest, RestrictedFilesRunNoShellAndWriteNoFile) {
  const std::string marker = testing::TempDir() + "system-ran";
  // A marker left by an earlier run would make the first existence check fail.
  std::remove(marker.c_str());
  ProcessingRestrictedFile = true;
  const std::string command = "$!SYSTEM 'touch " + marker + "'";
  EXPECT_EQ(Run(command.c_str(), false),
            Errors{"$!SYSTEM is not allowed in this type of macro file"});
  EXPECT_EQ(Run("$!WRITEDATASET \"x.plt\"", false),
            Errors{"$!WRITEDATASET is not allowed in this type of macro file"});
  EXPECT_FALSE(std::ifstream(marker).good());
  ProcessingRestrictedFile = false;
  // The same command now succeeds, which shows that the flag caused the refusal. SYSTEM waits by
  // default, so the marker exists by the next line.
  EXPECT_EQ(Run(command.c_str(), true), Errors{});
  EXPECT_TRUE(std::ifstream(marker).good());
  std::remove(marker.c_str());
}

TEST_F(ActionDispatchTest, RecordedSessionReplaysToTheSameFrameOrder) {
  MakeFrames(3);
  const std::vector<std::string> start = FrameNames();
  char *saved = StartDirectory;
  // A fixed directory makes the |MFBD| line in the recording predictable. StartDirectory is a heap
  // string released with std::free, so the old pointer is kept aside and put back at the end.
  StartDirectory = DupString("/tmp/site");
  const std::string path = testing::TempDir() + "session.mcr";
  ASSERT_TRUE(StartMacroRecording(path.c_str()));
  // The actions are called directly, without macro text, so the recorded lines come from the
  // actions themselves. The push turns start into {start[2], start[0], start[1]}; the pop then
  // names the frame already on top.
  ASSERT_TRUE(Action_FrameControl(FrameControl_Push, 3, nullptr, 0, 0));
  ASSERT_TRUE(Action_FrameControl(FrameControl_PopByName, 0, start[1].c_str(), 0, 0));
  ASSERT_TRUE(Action_ReDraw(false));
  ASSERT_TRUE(EndMacroRecording(false));
  const std::vector<std::string> recorded = FrameNames();
  const std::string text = ReadFile(path);
  EXPECT_EQ(text, "#!MC 750\n"
                  "$!VarSet |MFBD| = '/tmp/site'\n"
                  "$!FRAMECONTROL PUSH\n  FRAME = 3\n"
                  "$!FRAMECONTROL POPBYNAME\n  NAME = '" +
                      start[1] +
                      "'\n"
                      "$!REDRAW \n  DOFULLDRAWING = NO\n"
                      "$!RemoveVar |MFBD|\n");

  // Back to the starting order, then the recorded macro replays the session.
  ResetFrameStack();
  ResetMacroInterpreter();
  MakeFrames(3);
  // The recording finds a frame by name, so the new frames must have received the same names as
  // the first ones.
  ASSERT_EQ(FrameNames(), start);
  MessageRecorder recorder;
  EXPECT_TRUE(ProcessMacroFile(path.c_str(), false));
  // The streamed text is evaluated only when the check fails, so Boxes[0] is not read while the
  // list is empty.
  EXPECT_TRUE(recorder.Boxes.empty()) << recorder.Boxes[0].Text;
  EXPECT_EQ(FrameNames(), recorded);
  std::free(StartDirectory);
  StartDirectory = saved;
}

// QUIT asks the application to quit and ends a running recording with
// "$!Quit"; the macro stops after it.
TEST_F(ActionDispatchTest, QuitAsksTheApplicationToQuitAndEndsTheRecording) {
  int quits = 0;
  ActionServices_s services;
  services.RequestQuit = [&] { quits++; };
  InstallActionServices(services);
  char *saved = StartDirectory;
  StartDirectory = DupString("/tmp/site");
  const std::string path = testing::TempDir() + "quit.mcr";
  ASSERT_TRUE(StartMacroRecording(path.c_str()));
  EXPECT_EQ(Run("$!QUIT", true), Errors{});
  EXPECT_EQ(quits, 1);
  EXPECT_FALSE(MacroRecordingActive);
  // The file is complete without a call to EndMacroRecording here. |MFBD| is removed before $!Quit
  // because a replay stops there and would not reach a later line.
  EXPECT_EQ(ReadFile(path),
            "#!MC 750\n$!VarSet |MFBD| = '/tmp/site'\n$!RemoveVar |MFBD|\n$!Quit\n");
  std::free(StartDirectory);
  StartDirectory = saved;
}

} // namespace
