// The menu commands that ask for plot variables in the variable dialogs:
// Axis > Assign XYZ..., Field > Vector Variables... (and the vector check
// before the vector items), and the contour variable asked for before the
// contour items. What they assign is checked in the recorded macro.
#include "EngineDialogFixture.h"

#include "engine/action/MacroRecord.h"
#include "engine/action/MacroRunActions.h"

#include <fstream>

namespace {

constexpr unsigned AssignXYZ = 3205, ContourLevels = 3214, VectorVariables = 3223,
                   VectorLength = 3222;

// Each test starts in a 2D frame with recording on, queues its answer to a modal dialog, then
// chooses the menu command that opens it. The result is checked in the frame, in the recorded
// text, or in both.
class VariableQuestionsTest : public EngineDialogTest {
protected:
  void SetUp() override {
    EngineDialogTest::SetUp();
    std::ofstream(Root / "twod.mcr") << "#!MC 750\n$!FRAMEMODE = TWOD\n";
    // The mode is switched before recording starts, which keeps this command out of what Recorded
    // returns.
    ASSERT_TRUE(Action_RunMacro((Root / "twod.mcr").string().c_str()));
    ASSERT_EQ(CurFrame->FrameMode, Frame_TwoD);
    ASSERT_TRUE(StartMacroRecording(RecordFile.c_str()));
  }

  // The commands recorded since SetUp.
  std::string Recorded() {
    // Recording ends here, so a test calls this once, after its last command, and keeps the text
    // if it needs it twice. The slice runs from the line after the first $!VarSet up to
    // $!RemoveVar; with nothing recorded between them it is empty.
    EndMacroRecording(false);
    const std::string text = RecordedText();
    const size_t start = text.find('\n', text.find("$!VarSet")) + 1;
    const size_t end = text.find("$!RemoveVar");
    return text.substr(start, end - start);
  }

  // The two-variable dialog answered with the entries First and Second.
  void Choose(const std::string &Prompt, int First, int Second,
              const std::string &Screenshot = "") {
    // Captured by value, because the handler runs after Choose has returned and its arguments are
    // gone.
    Session->OnModal([=](win::testing::Driver &d) {
      EXPECT_EQ(d.Caption(), "Select Variables");
      EXPECT_EQ(d.Text(3687), Prompt);
      d.SelectEntry(3693, First);
      d.SelectEntry(3694, Second);
      if (!Screenshot.empty())
        d.Screenshot(Screenshot);
      d.Click(win::IDOK);
    });
  }
};

TEST_F(VariableQuestionsTest, AssignXYZWithTheAxesSwappedAssignsAndRecordsBoth) {
  Session->OnModal([](win::testing::Driver &d) {
    EXPECT_EQ(d.Text(3688), "X:");
    EXPECT_EQ(d.Text(3689), "Y:");
    EXPECT_EQ(d.Selection(3693), 0); // preset to the current axes
    EXPECT_EQ(d.Selection(3694), 1);
    d.SelectEntry(3693, 1);
    d.SelectEntry(3694, 0);
    d.Screenshot("assign-xyz");
    d.Click(win::IDOK);
  });
  ChooseMenuCommand(AssignXYZ);
  // The frame counts variables from 0 and the macro from 1: entry 1 is stored as XVar 1 and
  // recorded as XVAR = 2.
  EXPECT_EQ(CurFrame->TwoDAxis.XVar, 1);
  EXPECT_EQ(CurFrame->TwoDAxis.YVar, 0);
  // Compared whole, so an extra command or a second redraw between the two assignments would fail.
  EXPECT_EQ(Recorded(),
            "$!TWODAXIS XVAR = 2\n$!TWODAXIS YVAR = 1\n$!REDRAW \n  DOFULLDRAWING = NO\n");
  EXPECT_TRUE(BoxTexts().empty());
}

TEST_F(VariableQuestionsTest, AssignXYZInThreeDAsksForThreeVariables) {
  std::ofstream(Root / "threed.mcr") << "#!MC 750\n$!FRAMEMODE = THREED\n";
  ASSERT_TRUE(Action_RunMacro((Root / "threed.mcr").string().c_str()));
  ASSERT_EQ(CurFrame->FrameMode, Frame_ThreeD);
  Session->OnModal([](win::testing::Driver &d) {
    EXPECT_EQ(d.Caption(), "Select Variables");
    EXPECT_EQ(d.Text(3696), "Choose the variables to assign to the axes");
    EXPECT_EQ(d.Text(3699), "Z:");
    // Each axis other than the first variables the mode switch gave them.
    d.SelectEntry(3703, 2);
    d.SelectEntry(3704, 0);
    d.SelectEntry(3705, 1);
    d.Screenshot("assign-xyz-3d");
    d.Click(win::IDOK);
  });
  ChooseMenuCommand(AssignXYZ);
  EXPECT_EQ(CurFrame->ThreeDAxis.XVar, 2);
  EXPECT_EQ(CurFrame->ThreeDAxis.YVar, 0);
  EXPECT_EQ(CurFrame->ThreeDAxis.ZVar, 1);
  const std::string recorded = Recorded();
  // Searched for rather than compared whole, as the mode was switched with recording already on.
  // The entries 2, 0 and 1 appear as 3, 1 and 2.
  EXPECT_NE(recorded.find("$!THREEDAXIS XVAR = 3\n$!THREEDAXIS YVAR = 1\n$!THREEDAXIS ZVAR = 2\n"),
            std::string::npos)
      << recorded;
}

TEST_F(VariableQuestionsTest, VectorVariablesChosenAgainDoNotResetTheVectorLength) {
  const std::string prompt = "Choose the vector variables:";
  Choose(prompt, 0, 2, "vector-variables");
  ChooseMenuCommand(VectorVariables);
  // The same pair again: the second answer changes nothing, so it must not bring another length
  // reset.
  Choose(prompt, 0, 2);
  ChooseMenuCommand(VectorVariables);
  EXPECT_EQ(CurFrame->GlobalTwoDVector.UVar, 0);
  EXPECT_EQ(CurFrame->GlobalTwoDVector.VVar, 2);
  const std::string recorded = Recorded();
  const std::string first = "$!GLOBALTWODVECTOR UVAR = 1\n$!GLOBALTWODVECTOR VVAR = 3\n"
                            "$!RESETVECTORLENGTH \n";
  EXPECT_EQ(recorded.substr(0, first.size()), first);
  // The search starts behind the first block, whose own reset is expected; a match after it would
  // come from the second choice.
  EXPECT_EQ(recorded.find("RESETVECTORLENGTH", first.size()), std::string::npos) << recorded;
}

TEST_F(VariableQuestionsTest, AVectorItemAsksForMissingVariablesAndStopsOnCancel) {
  Session->OnModal([](win::testing::Driver &d) {
    EXPECT_EQ(d.Text(3687), "The vector variables are not defined.\nChoose the vector variables:");
    d.Click(win::IDCANCEL);
  });
  ChooseMenuCommand(VectorLength);
  // Cancelling the question must also keep the item's own dialog from opening.
  EXPECT_FALSE(DlgIsUp(MakeControlId(88, 0, 0)));
  EXPECT_TRUE(BoxTexts().empty()) << "cancelled: the item does nothing more";
  EXPECT_EQ(Recorded(), "");
}

TEST_F(VariableQuestionsTest, AContourItemAsksForTheContourVariableFirst) {
  // Set directly in the frame, not through a command. Variables count from 0, so -1 is free to
  // mean none.
  CurFrame->GlobalContour.Var = -1; // none assigned yet
  Session->OnModal([](win::testing::Driver &d) {
    EXPECT_EQ(d.Caption(), "Select Variable");
    EXPECT_EQ(d.Text(3707), "Select the Contour Variable");
    EXPECT_EQ(d.Selection(3712), 2); // H: not a coordinate
    d.Screenshot("select-contour-variable");
    d.Click(win::IDCANCEL);
  });
  // Cancelled the first time, which must leave the variable unset, or the second command would not
  // ask again.
  ChooseMenuCommand(ContourLevels);
  Session->OnModal([](win::testing::Driver &d) {
    d.SelectEntry(3712, 1);
    d.Click(win::IDOK);
  });
  ChooseMenuCommand(ContourLevels);
  EXPECT_EQ(CurFrame->GlobalContour.Var, 1);
  // Position 0 means the assignment is recorded ahead of anything the contour item itself adds.
  EXPECT_EQ(Recorded().find("$!GLOBALCONTOUR VAR = 2\n"), 0u);
}

} // namespace
