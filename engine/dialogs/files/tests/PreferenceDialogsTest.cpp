// The preference dialogs: colours changed at once and restored by Cancel,
// size and interface fields checked on commit and applied on OK, and the
// configuration written only when the user agrees to merge.
#include "EngineDialogFixture.h"

#include "engine/action/MacroRunActions.h"
#include "engine/dialogs/files/PreferenceDialogs.h"
#include "engine/render/ColorMaps.h"
#include "engine/startup/Startup.h"
#include "engine/settings/StyleCore.h"

#include <cmath>
#include <fstream>

namespace {
namespace preference_tests {

// Drives the colour, size, miscellaneous and save dialogs from their menu items and compares the
// controls, the message boxes and GlobalStyle after each step. A test brings the style to a known
// state, calls Open, which insists that the numbered dialog is up, and works on it through Dialog.
// Leaving a field commits it and OK applies it, so the two are checked apart. Some state outlives
// a dialog, such as the colour warning given once, so SetUp and TearDown reset it between tests.
constexpr unsigned ColorsMenuItem = 3171, SizesMenuItem = 3172, MiscMenuItem = 3173,
                   SaveMenuItem = 3174;
constexpr int ColorList = 3795, Swatch = 3812, RedBar = 3813, RedValue = 3922, GreenValue = 3923,
              BlueValue = 3924, ResetColorsButton = 3825;
constexpr int ResetSizesButton = 3903;
constexpr int StatusLineCheck = 3909, ContinuousRadio = 3913, PeriodicRadio = 3914,
              MaxLinesField = 3917;
constexpr int IncludeDefaultsCheck = 3831, FileNameLabel = 3833;

class PreferenceDialogsTest : public EngineDialogTest {
protected:
  void SetUp() override {
    EngineDialogTest::SetUp();
    // The colour dialog warns at its first opening and not at the second; without this reset the
    // expected boxes would depend on which tests ran before.
    ResetTrueColorWarning();
  }
  void TearDown() override {
    // A failed assertion can leave a dialog up, and the test with the invalid macro header ends
    // with 124 still open, so these go before the engine is torn down.
    for (uint32_t number : {123u, 124u, 125u, 126u})
      if (DlgExists(MakeControlId(number, 0, 0)))
        DlgDrop(MakeControlId(number, 0, 0));
    ResetPreferenceDialogs();
    EngineDialogTest::TearDown();
  }

  void Play(const std::string &Text) {
    // The stream is a temporary, closed and flushed at the end of this statement, so the loader
    // reads a complete file. The header line is needed: a file without it is refused with "Invalid
    // Macro file header".
    std::ofstream(Root / "step.mcr") << "#!MC 750\n" << Text;
    ASSERT_TRUE(Action_RunMacro((Root / "step.mcr").string().c_str()))
        << testing::PrintToString(BoxTexts());
  }

  static win::testing::Driver Dialog(uint32_t Number) {
    return win::testing::Driver(DlgIdToWindow(MakeControlId(Number, 0, 0)));
  }
  static bool Up(uint32_t Number) { return DlgIsUp(MakeControlId(Number, 0, 0)); }
  void Open(unsigned MenuItem, uint32_t Number) {
    ChooseMenuCommand(MenuItem);
    ASSERT_TRUE(Up(Number)) << testing::PrintToString(BoxTexts());
  }

  static std::vector<std::string> ColorTexts() {
    return {Dialog(123).Text(RedValue), Dialog(123).Text(GreenValue), Dialog(123).Text(BlueValue)};
  }
  // Custom colour n (1 .. 8) of the style.
  static const RGB_s &Custom(int N) { return GlobalStyle.BasicColor.Entry[9 + N]; }

  // A click on a slider's track just before its right arrow: a page step.
  static void ClickTrackEnd(win::HWND Bar) {
    // This is a page step only while the slider's thumb is left of the clicked point, 20 pixels in
    // from the right edge, so it suits values well below the maximum.
    win::RECT r{};
    win::GetClientRect(Bar, &r);
    win::testing::Driver(Bar).MouseClick(r.right - 20, r.bottom / 2);
  }

  void StartRecording() {
    // The file prompt is modal and holds up ChooseMenuCommand until it closes, so its answer has
    // to be queued first.
    Session->OnModal([](win::testing::Driver &d) {
      d.Type(win::IDC_FILE_NAME, "record.mcr");
      d.Click(win::IDOK);
    });
    ChooseMenuCommand(3168);
    ASSERT_TRUE(MacroRecordingActive);
  }
  void StopRecording() {
    win::testing::Driver(DlgIdToWindow(MakeControlId(105, 0, 0))).Click(3081);
  }

  // Types Text into Field and leaves it, which commits it.
  static void Enter(uint32_t Number, int Field, const std::string &Text, int ClickAway) {
    // ClickAway must be a control other than Field. When the text is refused, that click is used
    // up by the message and does not act on the control.
    Dialog(Number).Type(Field, Text);
    Dialog(Number).Click(ClickAway);
  }
};

// ---- Color Preferences -------------------------------------------------------------------

TEST_F(PreferenceDialogsTest, ABarChangesTheColorAtOnceAndCancelRestoresTheOpeningColors) {
  Play("$!BASICCOLOR CUSTOM3 { R = 100 G = 110 B = 120 }\n");
  StartRecording();
  Open(ColorsMenuItem, 123);
  const std::string warning = "Your display is in true-color mode.  In order to see any color "
                              "changes in the work area, you will need to redraw the plot.";
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{warning});
  EXPECT_EQ(Dialog(123).Text(ColorList), "Black");
  EXPECT_EQ(ColorTexts(), (std::vector<std::string>{"0", "0", "0"}));
  // List entry 10 is custom colour 3, which the style keeps at Entry[12]: list positions and style
  // indexes are not the same.
  Dialog(123).SelectEntry(ColorList, 10);
  EXPECT_EQ(ColorTexts(), (std::vector<std::string>{"100", "110", "120"}));
  ClickTrackEnd(Dialog(123).Item(RedBar));
  EXPECT_EQ(Custom(3).R, 110) << "a page step of the red bar, applied at once";
  EXPECT_EQ(Custom(3).G, 110);
  // The swatch shows the edited colour.
  win::POINT origin{};
  // The surface is read relative to origin, where the swatch starts in it, and two pixels in, away
  // from the swatch's edge.
  auto pixels = win::GetWindowSurface(Dialog(123).Item(Swatch), &origin);
  ASSERT_TRUE(pixels);
  EXPECT_EQ(pixels->Pixel(origin.x + 2, origin.y + 2), gdi::RGB(110, 110, 120));
  Dialog(123).Screenshot("color-preferences");

  // Factory reset shows Black again; Cancel restores the opening colours,
  // not the factory ones.
  Dialog(123).Click(ResetColorsButton);
  EXPECT_EQ(Dialog(123).Text(ColorList), "Black");
  // Entry[12] is the factory counterpart of Custom(3), as 9 + 3 = 12. It has to be compared before
  // Cancel, which brings 100 back.
  EXPECT_EQ(Custom(3).R, FactoryGlobalStyle.BasicColor.Entry[12].R);
  Dialog(123).Click(win::IDCANCEL);
  EXPECT_FALSE(Up(123));
  EXPECT_EQ(Custom(3).R, 100);
  EXPECT_EQ(Custom(3).B, 120);

  // A second opening shows Black, whatever was edited, and warns no more.
  Open(ColorsMenuItem, 123);
  EXPECT_EQ(Dialog(123).Text(ColorList), "Black");
  // The box list was not cleared in between, so a single entry means the second opening added
  // none.
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{warning});
  Dialog(123).Click(win::IDOK);
  EXPECT_FALSE(Up(123));

  // The change, the reset and the restoring values were recorded as made.
  StopRecording();
  const std::string recorded = RecordedText();
  const size_t changed = recorded.find("CUSTOM3");
  ASSERT_NE(changed, std::string::npos) << recorded;
  EXPECT_NE(recorded.find("R = 110", changed), std::string::npos) << recorded;
  EXPECT_NE(recorded.rfind("R = 100"), std::string::npos) << recorded;
  // The last R = 100 must come after the first R = 110; a recording that ended with the edited
  // colour would play back to a different result than the session had.
  EXPECT_GT(recorded.rfind("R = 100"), recorded.find("R = 110")) << recorded;
}

// ---- Size Preferences ---------------------------------------------------------------------

TEST_F(PreferenceDialogsTest, SizeFieldsAreCheckedOnCommitAndAppliedOnOk) {
  struct Case {
    const char *Name;
    int Field;
    const char *Text;
    bool Accepted;
  };
  // Fields show percent and degrees, the style holds fractions and radians: 2 is stored as 0.02,
  // 50 as 0.5 and 180 as pi. For the rotate step 180 is still taken and 181 is not.
  const Case cases[] = {
      {"frame text height 2 percent", 3881, "2", true},
      {"frame text height above 200 percent", 3882, "250", false},
      {"point text height below 0.5", 3875, "0.4", false},
      {"rotate step of 180 degrees", 3894, "180", true},
      {"rotate step above 180 degrees", 3895, "181", false},
      {"rotate step below 0.001 degrees", 3896, "0.0005", false},
      {"translate step of 50 percent", 3890, "50", true},
  };
  Open(SizesMenuItem, 125);
  Dialog(125).Screenshot("size-preferences");
  for (const Case &c : cases) {
    SCOPED_TRACE(c.Name);
    const std::string before = Dialog(125).Text(c.Field);
    Recorder->Boxes.clear();
    // 3845, the first line thickness, is merely somewhere to click so that the tested field loses
    // the focus.
    Enter(125, c.Field, c.Text, 3845);
    if (c.Accepted) {
      EXPECT_TRUE(BoxTexts().empty()) << testing::PrintToString(BoxTexts());
      EXPECT_EQ(Dialog(125).Text(c.Field), c.Text);
    } else {
      EXPECT_EQ(BoxTexts().size(), 1u);
      EXPECT_EQ(Dialog(125).Text(c.Field), before) << "the last valid value comes back";
    }
  }
  EXPECT_NE(GlobalStyle.BasicSize.FrameTextSizes[0], 0.02) << "nothing changes before OK";
  Recorder->Boxes.clear();
  Dialog(125).Click(win::IDOK);
  EXPECT_FALSE(Up(125));
  EXPECT_TRUE(BoxTexts().empty()) << testing::PrintToString(BoxTexts());
  EXPECT_DOUBLE_EQ(GlobalStyle.BasicSize.FrameTextSizes[0], 0.02);
  EXPECT_NEAR(GlobalStyle.Interface.Rotation.SmallAngle, 3.14159265358979, 1e-9);
  EXPECT_DOUBLE_EQ(GlobalStyle.Interface.Translation.SmallStep, 0.5);
}

TEST_F(PreferenceDialogsTest, SizeResetShowsFactoryValuesAndCancelChangesNothing) {
  Play("$!BASICSIZE LINETHICKNESSES { TINY = 1 }\n");
  // Read back from the style instead of written as a number, so that the exact comparison after
  // Cancel does not depend on the unit it is stored in.
  const double lowered = GlobalStyle.BasicSize.LineThicknesses[0];
  Open(SizesMenuItem, 125);
  EXPECT_EQ(Dialog(125).Text(3845), "1");
  Dialog(125).Click(ResetSizesButton);
  EXPECT_EQ(Dialog(125).Text(3845), "0.02");
  Dialog(125).Click(win::IDCANCEL);
  EXPECT_FALSE(Up(125));
  EXPECT_EQ(GlobalStyle.BasicSize.LineThicknesses[0], lowered);
}

// ---- Miscellaneous Preferences -------------------------------------------------------------

TEST_F(PreferenceDialogsTest, MiscellaneousValuesApplyOnOk) {
  Open(MiscMenuItem, 126);
  Dialog(126).Screenshot("miscellaneous-preferences");
  EXPECT_TRUE(Dialog(126).Checked(PeriodicRadio));
  Recorder->Boxes.clear();
  Enter(126, MaxLinesField, "0", StatusLineCheck);
  EXPECT_EQ(BoxTexts().size(), 1u) << "a maximum of 0 lines is refused";
  EXPECT_EQ(Dialog(126).Text(MaxLinesField), "300");
  EXPECT_TRUE(Dialog(126).Checked(StatusLineCheck)) << "the click that met the message is dropped";
  // The box started checked and the refused 0 used up the earlier click, so it takes this second
  // one to clear it.
  Dialog(126).Click(StatusLineCheck);
  EXPECT_TRUE(GlobalStyle.Interface.ShowStatusLine) << "nothing changes before OK";
  Dialog(126).Click(ContinuousRadio);
  // The largest number of lines a configuration file reads back, and no more.
  Recorder->Boxes.clear();
  // 2147483646 is one above the limit. The click goes to a radio button that is already chosen, so
  // it changes nothing whether it is dropped or not.
  Enter(126, MaxLinesField, "2147483646", ContinuousRadio);
  EXPECT_EQ(BoxTexts(), (std::vector<std::string>{
                            "Value Out of Range.  Value must be within the range:  1 to "
                            "2147483645"}));
  Dialog(126).Click(ContinuousRadio);
  Recorder->Boxes.clear();
  Enter(126, MaxLinesField, "2147483645", ContinuousRadio);
  EXPECT_TRUE(BoxTexts().empty());
  Dialog(126).Click(win::IDOK);
  EXPECT_FALSE(Up(126));
  EXPECT_FALSE(GlobalStyle.Interface.ShowStatusLine);
  EXPECT_EQ(GlobalStyle.Interface.BackingStoreMode, 1);
  EXPECT_EQ(GlobalStyle.Interface.Rotation.MaxRotateLines, 2147483645);
}

// ---- Save Configuration ---------------------------------------------------------------------

TEST_F(PreferenceDialogsTest, SavingOverAnExistingFileAsksToMergeAndCancelWritesNothing) {
  // The file name alone has 41 characters, so the label, cut to the last 30, reads
  // "...tion-file-with-a-long-name.cfg" whatever directory Root is.
  const std::string name = (Root / "a-configuration-file-with-a-long-name.cfg").string();
  WriteText(name, "#!MC 750\n");
  StartupNames.ConfigFileName = name;
  Open(SaveMenuItem, 124);
  Dialog(124).Screenshot("save-configuration");
  EXPECT_EQ(Dialog(124).Text(FileNameLabel), "..." + name.substr(name.size() - 30));
  EXPECT_FALSE(Dialog(124).Checked(IncludeDefaultsCheck));
  // Answers for message boxes are queued before the click that raises them; false declines the
  // merge.
  Recorder->Answer({false});
  Dialog(124).Click(win::IDOK);
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"The configuration file you selected exists.  "
                                                 "Press Ok to merge the new configuration details "
                                                 "into the existing file."});
  EXPECT_TRUE(Up(124)) << "a declined merge keeps the dialog up";
  std::ifstream in(name);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "#!MC 750\n");

  Recorder->Answer({true});
  Dialog(124).Click(win::IDOK);
  EXPECT_FALSE(Up(124));
  std::ifstream merged(name);
  const std::string text(std::istreambuf_iterator<char>(merged), {});
  // The frame's position is written whatever differs from the factory.
  EXPECT_NE(text.find("$!FRAMELAYOUT"), std::string::npos) << text;
}

// An existing file that is not a macro file is not merged into: the
// macro loader's message says why, the file stays, and so does the dialog.
TEST_F(PreferenceDialogsTest, SavingOverAFileThatIsNotAMacroFileSaysWhy) {
  const std::string name = (Root / "notes.cfg").string();
  WriteText(name, "these are my notes\n");
  StartupNames.ConfigFileName = name;
  Open(SaveMenuItem, 124);
  // No answer is queued, because the header is rejected before the merge question would be asked.
  Dialog(124).Click(win::IDOK);
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Invalid Macro file header"});
  EXPECT_TRUE(Up(124));
  std::ifstream in(name);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "these are my notes\n");
}

} // namespace preference_tests
} // namespace
