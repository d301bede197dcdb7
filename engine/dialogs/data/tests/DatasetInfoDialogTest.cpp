// Dataset Information opened from the Data menu and from Specify Equations
// on the small head data set: the zone and variable details, the file list,
// the renames (case-only changes ignored, long names cut) and their records.
#include "EngineDialogFixture.h"

#include "engine/action/MacroRunActions.h"
#include "engine/data/DataSet.h"
#include "engine/dialogs/data/DatasetInfoDialog.h"

namespace datasetinfo_test {

constexpr unsigned DatasetInfoItem = 3296, EquationsItem = 3266;
constexpr int TitleField = 1680, FilesBox = 1682, ZoneListBox = 1684, ZoneNameField = 1686,
              ZoneTypeText = 1691, ZoneIMaxText = 1692, ZoneJMaxText = 1693, VarListBox = 1696,
              VarNameField = 1698, MinLabel = 1699, VarMinText = 1701, VarMaxText = 1702;

class DatasetInfoDialogTest : public EngineDialogTest {
protected:
  // Only Dataset Information is dropped here, so a test that opens another dialog has to drop it
  // itself.
  void TearDown() override {
    DropDatasetInfoDialog();
    ResetDatasetInfoDialog();
    EngineDialogTest::TearDown();
  }

  win::testing::Driver Open() {
    ChooseMenuCommand(DatasetInfoItem);
    win::testing::Driver d(DlgIdToWindow(MakeControlId(55, 0, 0)));
    EXPECT_EQ(d.Caption(), "Dataset Information");
    return d;
  }

  void RunMacro(const std::string &Text) { RunMacroText("#!MC 750\n" + Text); }

  // The Tab moves the focus out of the field after typing. The tests look for the new name only
  // after that, as a user would leave the field to apply it.
  static void Commit(win::testing::Driver &D, int Field, const std::string &Text) {
    D.Type(Field, Text);
    D.PressKey(win::VK_TAB);
  }
};

TEST_F(DatasetInfoDialogTest, ShowsTheFileTheZoneAndTheVariableRange) {
  win::testing::Driver d = Open();
  EXPECT_EQ(d.Text(TitleField), "Heads");
  EXPECT_NE(d.Text(FilesBox).find("heads.dat"), std::string::npos) << d.Text(FilesBox);
  EXPECT_EQ(d.Entries(ZoneListBox).size(), 1u);
  EXPECT_EQ(d.Entries(VarListBox), (std::vector<std::string>{"  1 : X", "  2 : Y", "  3 : H"}));
  EXPECT_EQ(d.Text(ZoneTypeText), "Ordered");
  EXPECT_EQ(d.Text(ZoneIMaxText), "3");
  EXPECT_EQ(d.Text(ZoneJMaxText), "2");
  EXPECT_EQ(d.Text(MinLabel), "Min (Active Zones) :");
  // Entry 2 counts from 0 and is variable 3. The 3 x 2 zone has six points whose H runs from 10 to
  // 15, which gives the two limits below.
  d.SelectEntry(VarListBox, 2);
  EXPECT_EQ(d.Text(VarNameField), "H");
  EXPECT_EQ(d.Text(VarMinText), "10");
  EXPECT_EQ(d.Text(VarMaxText), "15");
  d.Screenshot("dataset-information");

  // Macros refuse to deactivate every zone; a frame can still be left so.
  RunMacro("$!FRAMEMODE = THREED\n");
  ClearSet(CurFrame->ActiveFieldZones);
  // Clearing the set directly announces nothing, so the dialog is told to refresh by hand. With no
  // active zone there is no range, and dashes replace the old numbers.
  UpdateDatasetInfoDialog(false, true);
  EXPECT_EQ(d.Text(VarMinText), "--------");
  EXPECT_EQ(d.Text(VarMaxText), "--------");
}

TEST_F(DatasetInfoDialogTest, ADataSetMadeInTheEngineHasNoFiles) {
  // The zone is created in a new frame, so its data set doesn't come from the file that the
  // fixture loaded.
  RunMacro("$!CREATENEWFRAME\n$!CREATERECTANGULARZONE IMAX=2 JMAX=2 KMAX=1\n");
  win::testing::Driver d = Open();
  EXPECT_EQ(d.Text(FilesBox), "No files are associated\r\nwith the current dataset");
}

TEST_F(DatasetInfoDialogTest, RenamesIgnoreCaseCutLongNamesAndAreRecorded) {
  win::testing::Driver d = Open();
  ASSERT_TRUE(StartMacroRecording(RecordFile.c_str()));
  // Six characters over the 64 that a zone name keeps, so the cut is visible in the name, the
  // field and the list line.
  const std::string long70(70, 'z');
  struct Case {
    std::string Typed, Name, Line;
  } cases[] = {
      {"Top", "Top", "  1 : Top"},
      {"TOP", "Top", "  1 : Top"}, // a change of case only: not applied
      {long70, long70.substr(0, 64), "  1 : " + long70.substr(0, 64)},
  };
  for (const Case &c : cases) {
    Commit(d, ZoneNameField, c.Typed);
    EXPECT_EQ(GetZoneName(CurFrame->DataSet, 0), c.Name);
    // The field must show the name that was kept, not the text typed: after "TOP" it reads "Top"
    // again.
    EXPECT_EQ(d.Text(ZoneNameField), c.Name);
    EXPECT_EQ(d.Entries(ZoneListBox).at(0), c.Line);
  }
  d.SelectEntry(VarListBox, 2);
  Commit(d, VarNameField, "Head");
  EXPECT_EQ(d.Entries(VarListBox).at(2), "  3 : Head");
  // The blanks around the title are dropped, while the one between its words stays.
  Commit(d, TitleField, "  New title ");
  EXPECT_STREQ(CurFrame->DataSet->Title, "New title");
  EndMacroRecording(false);
  const std::string recorded = RecordedText();
  size_t zoneRenames = 0;
  // Each search starts one character past the last hit, so every recorded rename is counted once.
  for (size_t at = recorded.find("$!RENAMEDATASETZONE"); at != std::string::npos;
       at = recorded.find("$!RENAMEDATASETZONE", at + 1))
    zoneRenames++;
  EXPECT_EQ(zoneRenames, 2u) << recorded; // "Top" and the long name, not "TOP"
  EXPECT_NE(recorded.find("NAME = 'Top'"), std::string::npos) << recorded;
  EXPECT_NE(recorded.find("$!RENAMEDATASETVAR"), std::string::npos) << recorded;
  // Ignoring a rename and cutting a long name both happen without a message.
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{});
}

TEST_F(DatasetInfoDialogTest, SpecifyEquationsOpensIt) {
  ChooseMenuCommand(EquationsItem);
  win::testing::Driver eq(DlgIdToWindow(MakeControlId(54, 0, 0)));
  eq.Click(1639); // "Dataset Info..."
  EXPECT_TRUE(DlgIsUp(MakeControlId(55, 0, 0)));
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{});
  // TearDown doesn't drop Specify Equations, so this test does it.
  DlgDrop(MakeControlId(54, 0, 0));
}

} // namespace datasetinfo_test
