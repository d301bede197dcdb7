// The blanking panels as a user drives them from the Style menu: index and
// percent entry of the IJK box on a zone of 11 x 3 x 2 points, the zone list
// of volume zones only, and the value panel in field and XY frames.
#include "EngineDialogFixture.h"

#include "engine/action/MacroRunActions.h"
#include "engine/dialogs/blank/BlankDialogs.h"

#include <fstream>

namespace {

constexpr unsigned ValueBlankingCommand = 3259, IJKBlankingCommand = 3260;
constexpr int IStart = 1410;

class BlankDialogsTest : public EngineDialogTest {
protected:
  void TearDown() override {
    ResetBlankDialogs();
    EngineDialogTest::TearDown();
  }

  void Run(const std::string &Text) { RunMacroText("#!MC 750\n" + Text); }

  // A volume zone of 11 x 3 x 2 points and a plane of 4 x 4 x 1 in 3D.
  void LoadVolume() {
    std::ofstream data(Root / "box.dat");
    data << "VARIABLES = \"X\" \"Y\" \"Z\" \"P\"\nZONE T=\"Box\", I=11, J=3, K=2, F=POINT\n";
    for (int k = 0; k < 2; k++)
      for (int j = 0; j < 3; j++)
        for (int i = 0; i < 11; i++)
          data << i << ' ' << j << ' ' << k << ' ' << i + j + k << '\n';
    data << "ZONE T=\"Plane\", I=4, J=4, K=1, F=POINT\n";
    for (int j = 0; j < 4; j++)
      for (int i = 0; i < 4; i++)
        data << i << ' ' << j << " 0 " << i * j << '\n';
    data.close();
    Run("$!READDATASET '\"box.dat\"'\n$!FRAMEMODE = THREED\n");
  }

  static win::testing::Driver Panel(int Number) {
    return win::testing::Driver(DlgIdToWindow(MakeControlId(static_cast<uint32_t>(Number), 0, 0)));
  }
  // The focus moves on, which commits the field it leaves.
  static void Leave(win::testing::Driver &D, int Next) {
    win::SetFocus(D.Item(Next));
    win::PumpPending();
  }
};

TEST_F(BlankDialogsTest, IndexEntryStoresFractionsOfTheZoneRange) {
  LoadVolume();
  ChooseMenuCommand(IJKBlankingCommand);
  ASSERT_TRUE(DlgIsUp(MakeControlId(39, 0, 0)));
  win::testing::Driver ijk = Panel(39);
  EXPECT_EQ(ijk.Entries(1435), std::vector<std::string>{"1 : Box"});
  EXPECT_EQ(CurFrame->Blanking.IJK.Zone, 0);
  ijk.Click(1400);
  ASSERT_TRUE(CurFrame->Blanking.IJK.Include);
  ijk.Click(1405); // index entry
  struct Case_s {
    const char *Typed;
    double Stored;
  };
  for (const Case_s &c : {Case_s{"6", 0.5}, Case_s{"1", 0.0}, Case_s{"11", 1.0}}) {
    ijk.Type(IStart, c.Typed);
    Leave(ijk, 1411);
    EXPECT_DOUBLE_EQ(CurFrame->Blanking.IJK.IMinFract, c.Stored) << c.Typed;
  }
  ijk.Type(IStart, "6");
  Leave(ijk, 1411);
  ijk.Click(1406); // percent entry shows the same fraction
  EXPECT_EQ(ijk.Text(IStart), "50.00");
  ijk.Screenshot("ijk-blanking");
  // An index past the range names the field's letter and the maximum.
  ijk.Click(1405);
  Recorder->Answer({true});
  ijk.Type(IStart, "25");
  Leave(ijk, 1411);
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"I-Max for this zone is 11"});
  EXPECT_DOUBLE_EQ(CurFrame->Blanking.IJK.IMinFract, 0.5);
  EXPECT_EQ(ijk.Text(IStart), "6");
  // A 2D frame has no IJK box to blank.
  Run("$!FRAMEMODE = TWOD\n");
  EXPECT_FALSE(DlgIsUp(MakeControlId(39, 0, 0)));
}

// The menu offers the panel only with a volume zone; a launch by other
// means (a macro, an add-on) finds none to offer.
TEST_F(BlankDialogsTest, WithNoVolumeZoneNoZoneIsSetAndTheRangesAreDisabled) {
  Run("$!FRAMEMODE = THREED\n");
  const int16_t zone = CurFrame->Blanking.IJK.Zone;
  DlgLaunch(MakeControlId(1, 0, 0), MakeControlId(39, 0, 0), FindDialogLauncher(39),
            DialogMode_Modeless);
  ASSERT_TRUE(DlgIsUp(MakeControlId(39, 0, 0)));
  win::testing::Driver ijk = Panel(39);
  EXPECT_TRUE(ijk.Entries(1435).empty());
  EXPECT_EQ(CurFrame->Blanking.IJK.Zone, zone);
  EXPECT_FALSE(ijk.Enabled(IStart));
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{});
}

TEST_F(BlankDialogsTest, TheValuePanelKeepsItsCellModeOffInXYFrames) {
  Run("$!FRAMEMODE = TWOD\n");
  ChooseMenuCommand(ValueBlankingCommand);
  ASSERT_TRUE(DlgIsUp(MakeControlId(40, 0, 0)));
  win::testing::Driver value = Panel(40);
  value.Click(1422);
  ASSERT_TRUE(CurFrame->Blanking.Value.Include);
  EXPECT_EQ(value.Entries(1436), (std::vector<std::string>{"V1 : X", "V2 : Y", "V3 : H"}));
  value.SelectEntry(1436, 2);
  EXPECT_EQ(CurFrame->Blanking.Value.Var, 2);
  value.Type(1425, "12.5");
  Leave(value, 1436);
  EXPECT_DOUBLE_EQ(CurFrame->Blanking.Value.ValueCutoff, 12.5);
  EXPECT_TRUE(value.Enabled(1431));
  value.Screenshot("value-blanking");
  Run("$!FRAMEMODE = XY\n");
  ASSERT_TRUE(DlgIsUp(MakeControlId(40, 0, 0)));
  for (int control : {1429, 1430, 1431, 1432})
    EXPECT_FALSE(value.Enabled(control)) << control;
  EXPECT_TRUE(value.Enabled(1425));
}

} // namespace
