// Recording a macro as a user does: File > Macro > Record..., a name typed
// into the file dialog, operations from the menus and lines inserted from
// the Macro Recorder, then Stop or Cancel; and the Quick Macro Panel's pages
// and buttons.
#include "EngineDialogFixture.h"

#include "engine/action/MacroRunActions.h"
#include "engine/dialogs/macro/MacroRecording.h"
#include "engine/dialogs/macro/QuickMacroPanel.h"
#include "engine/macro/MacroLoader.h"
#include "engine/settings/StyleCore.h"
#include "platform/win/DialogCheck.h"

#include <filesystem>
#include <fstream>

namespace {

constexpr unsigned RecordCommand = 3168, RedrawCommand = 3192, FitCommand = 3194;
constexpr unsigned QuickMacroCommand = 3325;
constexpr int PauseButton = 3077, RawButton = 3078, StopButton = 3081;

class MacroRecordingTest : public EngineDialogTest {
protected:
  void TearDown() override {
    DropQuickMacroDialog();
    ResetMacroDialogs();
    ResetQuickMacroPanel();
    EngineDialogTest::TearDown();
  }

  // File > Macro > Record... with Name typed into the file dialog.
  void StartRecording(const std::string &Name) {
    Session->OnModal([Name](win::testing::Driver &d) {
      EXPECT_EQ(d.Caption(), "Write Macro File");
      d.Type(win::IDC_FILE_NAME, Name);
      d.Click(win::IDOK);
    });
    ChooseMenuCommand(RecordCommand);
  }

  static win::testing::Driver Recorder105() {
    return win::testing::Driver(DlgIdToWindow(MakeControlId(105, 0, 0)));
  }

  // A recorder button whose question is answered by typing Text.
  void InsertTyped(int Button, const std::string &Text) {
    Session->OnModal([Text](win::testing::Driver &d) {
      EXPECT_EQ(d.Caption(), "Enter Text String");
      d.Type(3660, Text);
      d.Click(win::IDOK);
    });
    Recorder105().Click(Button);
  }

  std::string StartLines() const { return "#!MC 750\n$!VarSet |MFBD| = '" + Root.string() + "'\n"; }
};

// The record file's save dialog, like the open dialogs, starts with the
// focus in the file name, so that the user can type the name at once.
TEST_F(MacroRecordingTest, TheRecordFileDialogStartsInTheFileName) {
  for (unsigned command : {RecordCommand, 3153u}) {
    Session->OnModal([](win::testing::Driver &d) {
      EXPECT_EQ(win::GetFocus(), d.Item(win::IDC_FILE_NAME)) << d.Caption();
      d.Click(win::IDCANCEL);
    });
    ChooseMenuCommand(command);
  }
  EXPECT_FALSE(MacroRecordingActive);
}

TEST_F(MacroRecordingTest, ARecordingHoldsTheOperationsAndTheInsertedLinesBetweenItsHeadAndTail) {
  StartRecording("record.mcr");
  ASSERT_TRUE(MacroRecordingActive);
  ASSERT_TRUE(DlgIsUp(MakeControlId(105, 0, 0)));
  Recorder105().Screenshot("macro-recorder");
  ChooseMenuCommand(FitCommand);
  InsertTyped(PauseButton, "Next slide");
  InsertTyped(PauseButton, "Don't blink"); // the apostrophe is escaped, so it replays
  InsertTyped(RawButton, "$!REDRAWALL");
  Recorder->Answer({true});
  Recorder105().Click(StopButton);
  EXPECT_FALSE(MacroRecordingActive);
  EXPECT_FALSE(DlgIsUp(MakeControlId(105, 0, 0)));
  EXPECT_EQ(BoxTexts(),
            (std::vector<std::string>{"Are you sure you want to stop\nthe current recording "
                                      "session?"}));
  EXPECT_EQ(RecordedText(), StartLines() + "$!VIEW FIT\n"
                                           "$!PAUSE 'Next slide'\n"
                                           "$!PAUSE 'Don\\'t blink'\n"
                                           "$!REDRAWALL\n"
                                           "$!RemoveVar |MFBD|\n");
  EXPECT_EQ(LastMacroFileName, RecordFile);
}

// The pause question's prompt is three lines long: all of it shows above
// the field.
TEST_F(MacroRecordingTest, TheInsertPausePromptShowsWholeAboveItsField) {
  StartRecording("record.mcr");
  Session->OnModal([](win::testing::Driver &d) {
    d.Screenshot("insert-pause-prompt");
    EXPECT_EQ(win::testing::CaptionFaults(d.Window(), d.Caption(), true),
              std::vector<std::string>{});
    const win::CaptionExtent prompt = win::MeasureCaption(d.Item(3659));
    ASSERT_FALSE(prompt.Lines.empty());
    EXPECT_EQ(prompt.Lines.back().substr(prompt.Lines.back().size() - 12), "played back.");
    win::RECT label, field;
    win::GetWindowRect(d.Item(3659), &label);
    win::GetWindowRect(d.Item(3660), &field);
    EXPECT_LE(label.bottom, field.top);
    d.Click(win::IDCANCEL);
  });
  Recorder105().Click(PauseButton);
  Recorder->Answer({true});
  Recorder105().Click(StopButton);
}

TEST_F(MacroRecordingTest, ACancelledRecordingLeavesTheEarlierFileAndACancelledQuestionGoesOn) {
  std::ofstream(RecordFile) << "#!MC 750\n$!REDRAW\n";
  Recorder->Answer({true}); // overwrite
  StartRecording("record.mcr");
  ASSERT_TRUE(MacroRecordingActive);
  Recorder->Answer({false});
  Recorder105().Click(win::IDCANCEL);
  EXPECT_TRUE(MacroRecordingActive); // not confirmed: recording goes on
  Recorder->Answer({true});
  Recorder105().Click(win::IDCANCEL);
  EXPECT_FALSE(MacroRecordingActive);
  EXPECT_EQ(RecordedText(), "#!MC 750\n$!REDRAW\n");
  EXPECT_EQ(BoxTexts().back(), "Are you sure you want to clear\nthe current recording session?");

  // A cancelled recording into a new name leaves no file.
  StartRecording("fresh.mcr");
  ASSERT_TRUE(MacroRecordingActive);
  Recorder->Answer({true});
  Recorder105().Click(win::IDCANCEL);
  EXPECT_FALSE(std::filesystem::exists(Root / "fresh.mcr"));
}

TEST_F(MacroRecordingTest, CancellingTheFileDialogStartsNothingAndASecondRecordIsRefused) {
  Session->OnModal([](win::testing::Driver &d) { d.Click(win::IDCANCEL); });
  ChooseMenuCommand(RecordCommand);
  EXPECT_FALSE(MacroRecordingActive);
  EXPECT_FALSE(std::filesystem::exists(RecordFile));
  StartRecording("record.mcr");
  ChooseMenuCommand(RecordCommand);
  EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"Need to terminate current recording session "
                                                  "before starting a new one."}));
}

TEST_F(MacroRecordingTest, QuittingWhileRecordingEndsTheFileWithQuit) {
  StartRecording("record.mcr");
  ChooseMenuCommand(RedrawCommand);
  EngineMopUp();
  EXPECT_EQ(RecordedText(), StartLines() + "$!REDRAW \n$!RemoveVar |MFBD|\n$!Quit\n");
}

// ---- Quick Macro Panel ----------------------------------------------------------

std::string PanelFunctions(int Count, const std::string &Prefix = "F") {
  std::string text = "#!MC 750\n";
  for (int i = 1; i <= Count; i++)
    text += "$!MACROFUNCTION NAME = \"" + Prefix + std::to_string(i) +
            "\" SHOWINMACROPANEL = TRUE\n$!REDRAW\n$!ENDMACROFUNCTION\n";
  return text;
}

class QuickMacroPanelTest : public MacroRecordingTest {
protected:
  void Load(const std::string &Text) {
    std::ofstream(Root / "panel.mcr") << Text;
    ASSERT_TRUE(Action_RunMacro((Root / "panel.mcr").string().c_str()));
  }
  static win::testing::Driver PanelDriver() {
    return win::testing::Driver(DlgIdToWindow(MakeControlId(104, 0, 0)));
  }
};

TEST_F(QuickMacroPanelTest, PagesHoldFifteenFunctionsAndTheRestReadNotUsed) {
  ChooseMenuCommand(QuickMacroCommand);
  win::testing::Driver d = PanelDriver();
  EXPECT_EQ(d.Caption(), "Quick Macro Panel");
  EXPECT_EQ(d.Text(3057), "Not Used");
  EXPECT_FALSE(d.Enabled(3057));
  EXPECT_FALSE(d.Enabled(3072));
  EXPECT_FALSE(d.Enabled(3073));

  // The open panel follows a processed macro file.
  Load(PanelFunctions(16) + "$!ADDMACROPANELTITLE \"Slides\"\n");
  EXPECT_EQ(d.Caption(), "Slides");
  EXPECT_EQ(d.Text(3071), "F15");
  EXPECT_TRUE(d.Enabled(3073));
  d.Click(3073);
  EXPECT_EQ(QuickMacroPage, 1);
  EXPECT_EQ(d.Caption(), "Quick Macro Panel");
  EXPECT_EQ(d.Text(3057), "F16");
  EXPECT_TRUE(d.Enabled(3057));
  for (int id = 3058; id <= 3071; id++) {
    EXPECT_EQ(d.Text(id), "Not Used");
    EXPECT_FALSE(d.Enabled(id));
  }
  EXPECT_TRUE(d.Enabled(3072));
  EXPECT_FALSE(d.Enabled(3073));
  d.Screenshot("quick-macro-panel");

  // Closed and reopened on the same page; the page falls back to 0 when
  // it no longer holds a function.
  d.Click(win::IDOK);
  EXPECT_FALSE(DlgIsUp(MakeControlId(104, 0, 0)));
  ChooseMenuCommand(QuickMacroCommand);
  EXPECT_EQ(PanelDriver().Text(3057), "F16");
  FreeMacroFunctions(true);
  Load(PanelFunctions(15));
  EXPECT_EQ(QuickMacroPage, 0);
  EXPECT_FALSE(PanelDriver().Enabled(3073));
}

TEST_F(QuickMacroPanelTest, ALongNameIsCutAndAButtonRecordsItsCall) {
  Load(PanelFunctions(1, "A_function_name_of_30_chars_x"));
  EXPECT_TRUE(LaunchDialogByKind(DialogKind_QuickMacroPanel));
  EXPECT_EQ(PanelDriver().Text(3057), "A_function_name_of_30_ch");
  // The buttons take "&" as a mnemonic prefix: a name's own is doubled.
  Load("#!MC 750\n$!MACROFUNCTION NAME = \"R&D\" SHOWINMACROPANEL = TRUE\n$!ENDMACROFUNCTION\n");
  EXPECT_EQ(PanelDriver().Text(3058), "R&&D");
  StartRecording("record.mcr");
  PanelDriver().Click(3057);
  Recorder->Answer({true});
  Recorder105().Click(StopButton);
  EXPECT_EQ(RecordedText(), StartLines() + "$!RUNMACROFUNCTION \"A_function_name_of_30_chars_x1\"\n"
                                           "$!RemoveVar |MFBD|\n");
  EXPECT_TRUE(DropDialogByKind(DialogKind_QuickMacroPanel));
  EXPECT_FALSE(DlgIsUp(MakeControlId(104, 0, 0)));
}

} // namespace
