// The animation dialogs as a user drives them from Tools > Animate: the
// first fill, the "+" and "-" steps through levels, zones, planes and
// blanking boxes, the typed limits, the Animate button with its recorded
// command, and the movie file asked for and written.
#include "EngineDialogFixture.h"

#include "engine/action/MacroRecord.h"
#include "engine/action/MacroRunActions.h"
#include "engine/dialogs/animate/AnimateDialogs.h"
#include "engine/gui/CustomControls.h"
#include "engine/gui/StateChange.h"
#include "platform/win/CommonControls.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

constexpr unsigned ZonesCommand = 3327, ContourCommand = 3329, PlanesCommand = 3330,
                   BlankCommand = 3331;

class AnimateDialogsTest : public EngineDialogTest {
protected:
  void TearDown() override {
    ResetAnimateDialogs();
    EngineDialogTest::TearDown();
  }

  void Run(const std::string &Text) { RunMacroText("#!MC 750\n" + Text + "$!REDRAW\n"); }

  // 2D contours of H with levels 1 to Count.
  void ContourLevels(int Count) {
    std::ostringstream text;
    text << "$!FIELDLAYERS SHOWCONTOUR = YES\n$!GLOBALCONTOUR VAR = 3\n"
         << "$!CONTOURLEVELS NEW\n  RAWDATA\n"
         << Count << "\n";
    for (int i = 1; i <= Count; i++)
      text << 9.5 + i * 0.4 << "\n";
    Run(text.str());
  }

  // A 3D block of I x 3 x 2 points, with X, Y, Z and H.
  void VolumeData(int IMax) {
    std::ostringstream data;
    data << "VARIABLES = \"X\" \"Y\" \"Z\" \"H\"\nZONE I=" << IMax << ", J=3, K=2, F=POINT\n";
    for (int k = 0; k < 2; k++)
      for (int j = 0; j < 3; j++)
        for (int i = 0; i < IMax; i++)
          data << i << " " << j << " " << k << " " << i + j + k << "\n";
    WriteText(Root / "block.dat", data.str());
    Run("$!READDATASET '\"block.dat\"'\n$!FRAMEMODE = THREED\n");
  }

  static win::testing::Driver Dialog(int Number) {
    return win::testing::Driver(DlgIdToWindow(MakeControlId(static_cast<uint32_t>(Number), 0, 0)));
  }
  static Boolean_t Up(int Number) {
    return DlgIsUp(MakeControlId(static_cast<uint32_t>(Number), 0, 0));
  }
  // A button of a step box: 1 "+", 2 "-".
  static Boolean_t StepEnabled(int Number, int Box, int Button) {
    return win::SendMessage(DlgIdToWindow(MakeControlId(static_cast<uint32_t>(Number), 0,
                                                        static_cast<uint32_t>(Box))),
                            win::TB_ISBUTTONENABLED, static_cast<win::WPARAM>(Box + Button),
                            0) != 0;
  }
  // A step button as the box sends it.
  static void Step(int Number, int Command) {
    win::SendMessage(DlgIdToWindow(MakeControlId(static_cast<uint32_t>(Number), 0, 0)),
                     win::WM_COMMAND, static_cast<win::WPARAM>(Command), 0);
  }
  // Types into a field and moves on, which commits it.
  static void Enter(int Number, int Field, const std::string &Text) {
    win::testing::Driver d = Dialog(Number);
    d.Type(Field, Text);
    win::SendMessage(d.Window(), EditCommitRequest, static_cast<win::WPARAM>(Field), 0);
    win::PumpPending();
  }
  std::string Recorded() {
    EndMacroRecording(false);
    const std::string text = RecordedText();
    const size_t start = text.find('\n', text.find("$!VarSet")) + 1;
    return text.substr(start, text.find("$!RemoveVar") - start);
  }
};

TEST_F(AnimateDialogsTest, ContourLevelsOpenOnTheFirstLevelAndStepTowardsTheEnd) {
  ContourLevels(12);
  ChooseMenuCommand(ContourCommand);
  ASSERT_TRUE(Up(7));
  win::testing::Driver d = Dialog(7);
  EXPECT_EQ(d.Caption(), "Animate Contour Levels");
  EXPECT_EQ(d.Text(183), "1");
  EXPECT_EQ(d.Text(184), "12");
  EXPECT_EQ(d.Text(185), "1");
  EXPECT_EQ(d.Text(187), "1");
  EXPECT_TRUE(StepEnabled(7, 188, 1));
  EXPECT_FALSE(StepEnabled(7, 188, 2));
  d.Screenshot("animate-contour-levels");

  // Start 5, end 2: "+" walks down to the end and stops there.
  Enter(7, 183, "5");
  Enter(7, 184, "2");
  EXPECT_EQ(d.Text(187), "5");
  std::vector<std::string> shown;
  for (int i = 0; i < 3; i++) {
    Step(7, 189);
    shown.push_back(d.Text(187));
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"4", "3", "2"}));
  EXPECT_FALSE(StepEnabled(7, 188, 1));
  EXPECT_TRUE(StepEnabled(7, 188, 2));
  // A level beyond the field's range is refused and the old one shown.
  Enter(7, 185, "40000");
  EXPECT_EQ(d.Text(185), "1");
  EXPECT_EQ(BoxTexts().size(), 1u);
}

TEST_F(AnimateDialogsTest, AnimateRecordsItsCommandAndTheDialogComesBack) {
  ContourLevels(4);
  ChooseMenuCommand(ContourCommand);
  ASSERT_TRUE(StartMacroRecording(RecordFile.c_str()));
  Dialog(7).Click(192);
  EXPECT_TRUE(Up(7));
  EXPECT_EQ(Dialog(7).Text(187), "4"); // the current level is the end
  EXPECT_EQ(Recorded(), "$!ANIMATECONTOURLEVELS \n  START = 1\n  END = 4\n  SKIP = 1\n"
                        "  CREATEMOVIEFILE = NO\n");
}

// Each dialog's Animate runs its action, which records its command, and
// the dialog comes back.
TEST_F(AnimateDialogsTest, EveryAnimateButtonRecordsItsCommand) {
  // Short animations: fields typed before Animate.
  struct Case_s {
    const char *Setup;
    int Number, Button;
    const char *Command;
    bool Volume;
    std::vector<std::pair<int, const char *>> Fields = {};
  };
  const Case_s cases[] = {
      {"$!FRAMEMODE = TWOD\n", 9, 222, "$!ANIMATEZONES", false},
      {"$!FRAMEMODE = XY\n", 8, 206, "$!ANIMATEXYMAPS", false},
      {"$!FRAMEMODE = TWOD\n$!FIELDLAYERS SHOWCONTOUR = YES\n$!GLOBALCONTOUR VAR = 3\n", 7, 192,
       "$!ANIMATECONTOURLEVELS", false},
      {"$!GLOBALTWODVECTOR UVAR = 3\n$!GLOBALTWODVECTOR VVAR = 3\n"
       "$!STREAMTRACE ADD STREAMTYPE = TWODLINE STARTPOS { X = 1 Y = 0.5 }\n"
       "$!GLOBALSTREAM STREAMTIMING { DOTIMEMARKS = YES DELTATIME = 0.5 }\n",
       5,
       156,
       "$!ANIMATESTREAM",
       false,
       {{152, "2"}, {154, "1"}}},
      {"", 6, 176, "$!ANIMATEIJKPLANES", true},
      {"$!BLANKING IJK { INCLUDE = YES ZONE = 1 }\n",
       4,
       147,
       "$!ANIMATEIJKBLANKING",
       true,
       {{140, "2"}}},
  };
  bool volume = false;
  for (const Case_s &c : cases) {
    if (c.Volume && !volume) {
      VolumeData(4);
      volume = true;
    }
    Run(c.Setup);
    DlgLaunch(MakeControlId(MainWindowDialogNumber, 0, 0),
              MakeControlId(static_cast<uint32_t>(c.Number), 0, 0), FindDialogLauncher(c.Number),
              DialogMode_Modeless);
    ASSERT_TRUE(Up(c.Number)) << c.Command;
    for (const auto &[field, text] : c.Fields)
      Enter(c.Number, field, text);
    ASSERT_TRUE(StartMacroRecording(RecordFile.c_str()));
    Dialog(c.Number).Click(c.Button);
    EXPECT_TRUE(Up(c.Number)) << c.Command;
    const std::string recorded = Recorded();
    EXPECT_EQ(recorded.substr(0, recorded.find(' ')), c.Command) << recorded;
  }
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{});
}

// With the movie box ticked the file dialog asks for the movie: Cancel
// draws nothing and brings the dialog back; a typed name is written and
// kept as the export file name.
TEST_F(AnimateDialogsTest, TheMovieNameIsAskedForAndKept) {
  ContourLevels(5);
  ChooseMenuCommand(ContourCommand);
  Dialog(7).Click(191);
  ASSERT_TRUE(StartMacroRecording(RecordFile.c_str()));
  std::string caption;
  Session->OnModal([&](win::testing::Driver &f) {
    caption = f.Caption();
    f.Click(win::IDCANCEL);
  });
  Dialog(7).Click(192);
  EXPECT_EQ(caption, "Create Movie File");
  EXPECT_TRUE(Up(7));
  EXPECT_EQ(Recorded(), "");

  Session->OnModal([](win::testing::Driver &f) {
    f.Type(win::IDC_FILE_NAME, "levels.rm");
    f.Click(win::IDOK);
  });
  Dialog(7).Click(192);
  EXPECT_TRUE(Up(7));
  EXPECT_GT(std::filesystem::file_size(Root / "levels.rm"), 0u);
  EXPECT_EQ(std::string(GlobalStyle.ExportSetup.ExportFName), (Root / "levels.rm").string());
  EXPECT_EQ(Dialog(7).Text(187), "1"); // a movie leaves the current level
  Dialog(7).Screenshot("animate-contour-levels-movie");
}

// Zones 1, 2 and 5 (3 and 4 not in the data set): "+" from zone 2 goes on
// to zone 5.
TEST_F(AnimateDialogsTest, ZoneStepsSkipMissingZones) {
  std::string zones = "VARIABLES = \"X\" \"Y\" \"H\"\n";
  for (int z = 0; z < 5; z++)
    zones += "ZONE I=2, J=2, F=POINT\n0 0 1\n1 0 2\n0 1 3\n1 1 4\n";
  WriteText(Root / "zones.dat", zones);
  Run("$!READDATASET '\"zones.dat\"'\n");
  RemoveFromSet(CurFrame->DataSet->EnabledZones, 2);
  RemoveFromSet(CurFrame->DataSet->EnabledZones, 3);
  ChooseMenuCommand(ZonesCommand);
  ASSERT_TRUE(Up(9));
  win::testing::Driver d = Dialog(9);
  EXPECT_EQ(d.Text(215), "1");
  EXPECT_EQ(d.Text(217), "1");
  Step(9, 219);
  EXPECT_EQ(d.Text(217), "2");
  Step(9, 219);
  EXPECT_EQ(d.Text(217), "5");
  EXPECT_FALSE(StepEnabled(9, 218, 1));
  EXPECT_TRUE(Up(9)); // its own steps do not reset it
  d.Screenshot("animate-zones");
}

TEST_F(AnimateDialogsTest, PlaneDirectionsAndTheLargestIndex) {
  VolumeData(40);
  ChooseMenuCommand(PlanesCommand);
  ASSERT_TRUE(Up(6));
  win::testing::Driver d = Dialog(6);
  EXPECT_TRUE(d.Checked(161));
  EXPECT_EQ(d.Text(167), "40");
  d.Click(162);
  EXPECT_EQ(d.Text(165), "1");
  EXPECT_EQ(d.Text(167), "3");
  EXPECT_EQ(d.Text(169), "1");
  EXPECT_EQ(d.Text(172), "1");
  d.Click(161);
  Enter(6, 167, "9999");
  EXPECT_EQ(d.Text(167), "40");
  EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"Max index is 40"}));
  d.Screenshot("animate-ijk-planes");
}

// Ten steps from the box 0..0 % to 0..90 %: step 2 draws the box a ninth
// of the way, its maximum 10 % (0.9 / 9, recorded as the very fraction the
// step drew).
TEST_F(AnimateDialogsTest, ABlankingStepDrawsItsShareOfTheWay) {
  VolumeData(5);
  Run("$!BLANKING IJK { INCLUDE = YES ZONE = 1 }\n");
  ChooseMenuCommand(BlankCommand);
  ASSERT_TRUE(Up(4));
  win::testing::Driver d = Dialog(4);
  EXPECT_EQ(d.Text(140), "10");
  EXPECT_EQ(d.Text(134), "90");
  EXPECT_FALSE(StepEnabled(4, 143, 2));
  ASSERT_TRUE(StartMacroRecording(RecordFile.c_str()));
  Step(4, 144);
  EXPECT_EQ(d.Text(142), "2");
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{});
  const std::string recorded = Recorded();
  EXPECT_NE(recorded.find("$!ANIMATEIJKBLANKING"), std::string::npos) << recorded;
  EXPECT_NE(recorded.find("IMAXFRACT = 0.09999999999999999\n"), std::string::npos) << recorded;
  EXPECT_NE(recorded.find("NUMSTEPS = 1\n"), std::string::npos) << recorded;
  d.Screenshot("animate-ijk-blanking");
  // Past 32767 steps the current step still counts: an animation that
  // ends at once (an I-Min above its I-Max) leaves the display at the end.
  Enter(4, 140, "40000");
  Enter(4, 115, "95");
  d.Click(147);
  ASSERT_TRUE(Up(4));
  EXPECT_EQ(Dialog(4).Text(142), "40000");
  EXPECT_TRUE(StepEnabled(4, 143, 2));
  EXPECT_FALSE(StepEnabled(4, 143, 1));
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Invalid IJK Blanking Index Fractions"});
  // Leaving 3D drops the dialog.
  Run("$!FRAMEMODE = TWOD\n");
  EXPECT_FALSE(Up(4));
}

// Any state change while the streamtrace dialog is up puts its defaults
// back; the mappings dialog lists the frame's mappings.
TEST_F(AnimateDialogsTest, StreamFieldsGoBackToTheirDefaultsOnAnyChange) {
  Run("$!GLOBALTWODVECTOR UVAR = 3\n$!GLOBALTWODVECTOR VVAR = 3\n"
      "$!STREAMTRACE ADD STREAMTYPE = TWODLINE STARTPOS { X = 1 Y = 0.5 }\n");
  DlgLaunch(MakeControlId(MainWindowDialogNumber, 0, 0), MakeControlId(5, 0, 0),
            FindDialogLauncher(5), DialogMode_Modeless);
  ASSERT_TRUE(Up(5));
  win::testing::Driver d = Dialog(5);
  Enter(5, 152, "7");
  Enter(5, 154, "2");
  EXPECT_EQ(d.Text(152), "7");
  // A message box between keeps what was typed.
  BroadcastStateChange(StateChange_ModalBegin, 0);
  BroadcastStateChange(StateChange_ModalEnd, 0);
  EXPECT_EQ(d.Text(152), "7");
  BroadcastStateChange(StateChange_TopFrameChanged, 0);
  EXPECT_EQ(d.Text(152), "20");
  EXPECT_EQ(d.Text(154), "3");
  d.Screenshot("animate-streamtraces");

  Run("$!FRAMEMODE = XY\n");
  EXPECT_FALSE(Up(5)); // not in an XY frame
  ChooseMenuCommand(3328);
  ASSERT_TRUE(Up(8));
  EXPECT_EQ(Dialog(8).Text(202), "1");
  Dialog(8).Screenshot("animate-xy-mappings");
}

// Every step box shows its "+" and "-" pictures, which differ; both
// buttons enabled, so that the pictures show in black.
TEST_F(AnimateDialogsTest, StepButtonsShowTheirSigns) {
  VolumeData(5);
  Run("$!BLANKING IJK { INCLUDE = YES ZONE = 1 }\n");
  ContourLevels(3);
  struct Case {
    int Number, Box;
  };
  for (const Case c : {Case{9, 218}, Case{7, 188}, Case{6, 173}, Case{4, 143}, Case{8, 203}}) {
    if (c.Number == 8)
      Run("$!FRAMEMODE = XY\n");
    DlgLaunch(MakeControlId(MainWindowDialogNumber, 0, 0),
              MakeControlId(static_cast<uint32_t>(c.Number), 0, 0), FindDialogLauncher(c.Number),
              DialogMode_Modeless);
    ASSERT_TRUE(Up(c.Number)) << c.Number;
    const win::HWND box = Dialog(c.Number).Item(c.Box);
    for (int button : {1, 2})
      win::SendMessage(box, win::TB_ENABLEBUTTON, static_cast<win::WPARAM>(c.Box + button), 1);
    const auto faces = win::testing::ToolButtonFaces(box);
    EXPECT_EQ(faces.size(), 2u) << c.Number;
    EXPECT_EQ(win::testing::AlikeFaces(faces), std::vector<std::string>{}) << c.Number;
    EXPECT_EQ(win::testing::ToolButtonsWithoutPicture(box), std::vector<int>{}) << c.Number;
    if (c.Number == 7)
      Dialog(7).Screenshot("animate-contour-levels-steps");
  }
}

} // namespace
