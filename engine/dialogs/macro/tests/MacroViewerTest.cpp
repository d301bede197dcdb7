// The Macro Viewer and Macro Variables as a user debugs a macro with them:
// opened by a macro command, a macro played while the viewer is up, Step
// Over, breakpoints and Go, the end of the run, the call levels, and the
// parameter rows of the variables dialog.
#include "EngineDialogFixture.h"

#include "engine/action/MacroRunActions.h"
#include "engine/dialogs/macro/MacroRecording.h"
#include "engine/dialogs/macro/MacroViewer.h"
#include "engine/gui/CustomControls.h"
#include "engine/macro/MacroInterpreter.h"
#include "engine/macro/MacroVariables.h"

#include <cstdlib>
#include <fstream>

namespace {

constexpr int ListBox = 3131, ListRadio = 3132, StepButton = 3134, StepOverButton = 3135,
              GoButton = 3136, ResetButton = 3138, AddBreakButton = 3142, WatchButton = 3145;

class MacroViewerTest : public EngineDialogTest {
protected:
  void TearDown() override {
    DropMacroViewDialog();
    ResetMacroViewer();
    ResetMacroVariablesDialog();
    ResetMacroDialogs();
    EngineDialogTest::TearDown();
  }

  void Play(const std::string &Name, const std::string &Text) {
    std::ofstream(Root / Name) << Text;
    EXPECT_TRUE(Action_RunMacro((Root / Name).string().c_str())) << testing::PrintToString(BoxTexts());
  }

  static win::testing::Driver Viewer() {
    return win::testing::Driver(DlgIdToWindow(MakeControlId(107, 0, 0)));
  }

  static std::string Line(int Index) { return Viewer().Entries(ListBox).at(Index); }

  static std::string Variable(const char *Name) {
    char *value = nullptr;
    if (!GetMacroVariableValue(Name, &value))
      return "";
    std::string text = value;
    std::free(value);
    return text;
  }
};

const char *const Debugged = "#!MC 750\n"
                             "$!MACROFUNCTION NAME = \"inner\"\n"
                             "$!VARSET |A| = 1\n"
                             "$!VARSET |A| += 1\n"
                             "$!ENDMACROFUNCTION\n"
                             "$!VARSET |A| = 0\n"
                             "$!RUNMACROFUNCTION \"inner\"\n"
                             "$!VARSET |B| = 1\n"
                             "$!VARSET |B| = 2\n"
                             "$!VARSET |B| = 3\n";

TEST_F(MacroViewerTest, AMacroPlayedWhileTheViewerIsUpIsSteppedAndRunToItsBreaks) {
  Play("open.mcr", "#!MC 750\n$!LAUNCHDIALOG MACROVIEWER\n");
  ASSERT_TRUE(DlgIsUp(MakeControlId(107, 0, 0)));
  Play("debugged.mcr", Debugged);
  EXPECT_EQ(Line(0), "  1: $!VARSET |A| = 0"); // Expand Commands: the command alone
  Viewer().SelectEntry(ListBox, 0);
  EXPECT_FALSE(Viewer().Enabled(AddBreakButton)) << "its lines are not commands";
  Viewer().Click(ListRadio);
  EXPECT_EQ(Line(0).substr(0, 6), "  1: >") << "stopped before the first command";
  EXPECT_EQ(Variable("A"), "");
  Viewer().Screenshot("macro-viewer");

  // Step Over runs the called function whole and stops after the call.
  Viewer().Click(StepOverButton);
  EXPECT_EQ(Line(1).substr(0, 6), "  2: >");
  EXPECT_EQ(Line(0).substr(0, 6), "  1:  ");
  Viewer().Click(StepOverButton);
  EXPECT_EQ(Line(2).substr(0, 6), "  3: >");
  EXPECT_EQ(Variable("A"), "2");

  // A break on the line a run starts from does not stop it; a later one does.
  Viewer().SelectEntry(ListBox, 4);
  Viewer().Click(AddBreakButton);
  Viewer().SelectEntry(ListBox, 2);
  Viewer().Click(AddBreakButton);
  EXPECT_EQ(Line(2).substr(0, 6), "  3:B>");
  Viewer().Click(GoButton);
  EXPECT_EQ(Line(4).substr(0, 6), "  5:B>");
  EXPECT_EQ(Variable("B"), "2");

  // After the end nothing runs until Reset.
  Viewer().Click(GoButton);
  EXPECT_EQ(Variable("B"), "3");
  EXPECT_FALSE(Viewer().Enabled(StepButton));
  EXPECT_FALSE(Viewer().Enabled(StepOverButton));
  EXPECT_FALSE(Viewer().Enabled(GoButton));
  EXPECT_TRUE(Viewer().Enabled(ResetButton));

  // Up from the main level: a press on the spinner's upper half.
  const win::HWND spinner = Viewer().Item(3141);
  win::SetKeyState(static_cast<int>(win::VK_LBUTTON), true);
  win::SendMessage(spinner, win::WM_LBUTTONDOWN, win::MK_LBUTTON, win::MAKELPARAM(3, 2));
  win::SetKeyState(static_cast<int>(win::VK_LBUTTON), false);
  win::SendMessage(spinner, win::WM_LBUTTONUP, 0, win::MAKELPARAM(3, 2));
  EXPECT_EQ(BoxTexts(),
            (std::vector<std::string>{"At Main Macro Level, No More Call Levels Up"}));
}

TEST_F(MacroViewerTest, TheVariablesDialogClosesWithTheViewerAndHoldsNoParametersAtTheMainLevel) {
  Play("open.mcr", "#!MC 750\n$!VARSET |NAME| = 'heads'\n$!LAUNCHDIALOG MACROVIEWER\n");
  Viewer().Click(WatchButton);
  ASSERT_TRUE(DlgIsUp(MakeControlId(106, 0, 0)));
  win::testing::Driver variables(DlgIdToWindow(MakeControlId(106, 0, 0)));
  EXPECT_EQ(variables.Caption(), "Macro Variables");
  variables.Type(3086, "name");
  variables.Click(3113); // leaving the field commits it
  EXPECT_EQ(variables.Text(3093), "heads");
  variables.Type(3113, "x");
  variables.Click(3086);
  EXPECT_EQ(variables.Text(3113), "");
  EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"Current Function Call only has 0 Parameters"}));
  variables.Screenshot("macro-variables");

  // Played while the viewer is up, the macro waits for Go.
  Play("close.mcr", "#!MC 750\n$!DROPDIALOG MACROVIEWER\n");
  EXPECT_TRUE(DlgIsUp(MakeControlId(107, 0, 0)));
  Viewer().Click(GoButton);
  EXPECT_FALSE(DlgIsUp(MakeControlId(107, 0, 0)));
  EXPECT_FALSE(DlgIsUp(MakeControlId(106, 0, 0)));
}

TEST_F(MacroViewerTest, LinesPastTheSixteenBitOrdinalAreFoundByTheirPosition) {
  // 32770 commands: the ordinal of the last ones wraps to negative numbers.
  std::string text = "#!MC 750\n$!LAUNCHDIALOG MACROVIEWER\n";
  for (int i = 0; i < 32770; i++)
    text += "$!VARSET |C| = 1\n";
  Play("open.mcr", "#!MC 750\n$!LAUNCHDIALOG MACROVIEWER\n");
  Play("long.mcr", text);
  Viewer().Click(ListRadio);
  Viewer().SelectEntry(ListBox, 32769);
  Viewer().Click(AddBreakButton);
  EXPECT_EQ(Line(32769).substr(0, 8), "32770:B ");
  EXPECT_EQ(Line(0).substr(0, 6), "  1: >");
}

// The engine started with -Z and -SHOWPANEL: the command line's macro
// waits in the viewer, and the Quick Macro Panel is up.
class StartInViewerTest : public MacroViewerTest {
protected:
  std::vector<std::string> ExtraArguments() const override { return {"-Z", "-SHOWPANEL"}; }
};

TEST_F(StartInViewerTest, TheCommandLinesMacroWaitsInTheViewerBesideThePanel) {
  ASSERT_TRUE(DlgIsUp(MakeControlId(107, 0, 0)));
  EXPECT_TRUE(DlgIsUp(MakeControlId(104, 0, 0)));
  EXPECT_EQ(Line(0), "  1: $!READDATASET  '\"heads.dat\"' ");
  EXPECT_FALSE(CurFrame && CurFrame->DataSet);
  Viewer().Click(GoButton);
  EXPECT_TRUE(CurFrame && CurFrame->DataSet);
}

} // namespace
