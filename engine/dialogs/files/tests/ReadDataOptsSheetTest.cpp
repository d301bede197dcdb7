// The Load DataFile Options sheet as the loading loop opens it: the by-name
// editor on two files whose names differ, the questions of OK, and the
// zones list that cannot be emptied.
#include "EngineDialogFixture.h"

#include "engine/action/MacroRunActions.h"
#include "engine/data/DataSet.h"
#include "engine/data/VarNameAlt.h"
#include "engine/dialogs/files/DataLoadDialogs.h"
#include "engine/dialogs/files/ReadDataOptsSheet.h"

#include <string>

namespace readopts_test {

// Drives the load options sheet through its windows, from the menu command to the data set that
// results. Load queues handlers for the modal file dialogs, presses OK in dialog 98 and expects
// sheet 91 to be up; the tests then reach the pages by number, 92 for page 0, 93 for page 1 and 94
// for the variables. A handler has to be queued before the click that opens its dialog. Results
// are read from the message boxes, PendingDataLoad and the current frame's data set.
constexpr unsigned LoadItem = 3157;
constexpr int NamesList = 2938, MoveButton = 2939, CombineButton = 2940, LoadList = 2944,
              UnmatchedNote = 2947, ZoneList = 2930, SpecifyOptionsToggle = 105;

class ReadDataOptsSheetTest : public EngineDialogTest {
protected:
  // The files a.dat and b.dat share X and Y and differ in the third name, which is what provokes
  // the mismatch. The file xy.dat has two variables and two titled zones, for the 3D question and
  // the zones list.
  void SetUp() override {
    EngineDialogTest::SetUp();
    WriteText(Root / "a.dat", "VARIABLES = \"X\" \"Y\" \"P\"\nZONE I=2, F=POINT\n0 0 1\n1 0 2\n");
    WriteText(Root / "b.dat", "VARIABLES = \"X\" \"Y\" \"Q\"\nZONE I=2, F=POINT\n0 1 3\n1 1 4\n");
    WriteText(Root / "xy.dat", "VARIABLES = \"X\" \"Y\"\nZONE T=\"first\" I=2, F=POINT\n0 0\n1 0\n"
                               "ZONE T=\"second\" I=2, F=POINT\n0 1\n1 1\n");
  }

  // Sheet 91 is dropped before the state behind it is reset, and both come before the base fixture
  // goes down. A test that stops at a failed assertion can leave the sheet open, so this cannot
  // rely on OK or Cancel having run.
  void TearDown() override {
    DlgDrop(MakeControlId(91, 0, 0));
    ResetDataLoadDialogs();
    ResetReadDataOptsSheet();
    EngineDialogTest::TearDown();
  }

  // The window is looked up at the moment of the call, so the dialog or page must already exist.
  static win::testing::Driver Window(uint32_t Number) {
    return win::testing::Driver(DlgIdToWindow(MakeControlId(Number, 0, 0)));
  }

  // Load DataFile(s) with a new data set: Files chosen in the file dialog
  // (several through its Multiple Files... button), with Specify Options
  // as given.
  void Load(const std::vector<std::string> &Files, bool Specify) {
    ChooseMenuCommand(LoadItem);
    if (Files.size() == 1) {
      Session->OnModal([=](win::testing::Driver &d) {
        // A click flips the box, so it is pressed just when its present state differs from the one
        // wanted.
        if (d.Checked(SpecifyOptionsToggle) != Specify)
          d.Click(SpecifyOptionsToggle);
        d.Type(win::IDC_FILE_NAME, Files[0]);
        d.Click(win::IDOK);
      });
    } else {
      // Two dialogs open one after the other here, so two handlers are queued in that order: the
      // first presses the button that leads to the second, and the second fills the list.
      Session->OnModal([](win::testing::Driver &d) { d.Click(104); });
      Session->OnModal([=](win::testing::Driver &d) {
        if (d.Checked(SpecifyOptionsToggle) != Specify)
          d.Click(SpecifyOptionsToggle);
        // The names of the last load start the list, all selected.
        d.Click(111);
        // Each name is typed and then added with button 110, so the list ends up in the order of
        // Files.
        for (const std::string &file : Files) {
          d.Type(win::IDC_FILE_NAME, file);
          d.Click(110);
        }
        d.Click(win::IDOK);
      });
    }
    Window(98).Click(win::IDOK);
    // A failed ASSERT leaves this function but not the test that called it, so the open message
    // boxes are printed here, where the cause is still visible.
    ASSERT_TRUE(DlgIsUp(MakeControlId(91, 0, 0))) << testing::PrintToString(BoxTexts());
  }

  // A list box sends no LBN_SELCHANGE when its selection is changed by a message such as
  // LB_SETSEL. The notification is therefore sent by hand, or the page would not learn of the
  // change.
  static void Notify(win::testing::Driver &Page, int List) {
    win::SendMessage(Page.Window(), win::WM_COMMAND,
                     win::MAKEWPARAM(static_cast<unsigned>(List), win::LBN_SELCHANGE),
                     static_cast<win::LPARAM>(Page.Item(List).Id));
  }
};

TEST_F(ReadDataOptsSheetTest, DifferentNamesAreCombinedIntoOneVariable) {
  Load({"a.dat", "b.dat"}, false);
  // Specify Options was left off, yet the sheet opens: the differing names P and Q force it, after
  // this warning.
  EXPECT_EQ(BoxTexts(), (std::vector<std::string>{
                            "The files that are being loaded \"By Name\" have variable names which "
                            "do not match.  The Load DataFile Options dialog will allow you to "
                            "specify which variables to load."}));
  win::testing::Driver sheet = Window(91);
  EXPECT_EQ(sheet.Caption(), "Load DataFile Options");
  win::testing::Driver vars = Window(94);
  EXPECT_EQ(vars.Entries(LoadList), (std::vector<std::string>{"1      X", "2      Y"}));
  // P and Q carry a star and no number: each is missing from one of the two files and not yet in
  // the load list.
  EXPECT_EQ(vars.Entries(NamesList),
            (std::vector<std::string>{"1      X", "2      Y", "     * P", "     * Q"}));
  EXPECT_TRUE(vars.Visible(UnmatchedNote));
  EXPECT_FALSE(vars.Enabled(CombineButton));
  sheet.Screenshot("load-options-91-vars");

  // Rows count from 0, so 2 is P. Moving it adds a third row to the load list and selects that
  // row, which gives Combine a target when Q is picked next.
  vars.SelectEntry(NamesList, 2); // P
  vars.Click(MoveButton);
  EXPECT_EQ(vars.Selection(LoadList), 2);
  vars.SelectEntry(NamesList, 3); // Q
  EXPECT_TRUE(vars.Enabled(CombineButton));
  vars.Click(CombineButton);
  EXPECT_EQ(vars.Entries(LoadList),
            (std::vector<std::string>{"1      X", "2      Y", "3      P;Q"}));
  // Both names now show the number 3, since they feed the same loaded variable.
  EXPECT_EQ(vars.Entries(NamesList),
            (std::vector<std::string>{"1      X", "2      Y", "3    * P", "3    * Q"}));

  // The order matters: page 1 is visited last, and the check of ReadDataOptsStartPage at the end
  // expects that 1.
  for (int32_t page : {0, 1}) {
    SelectReadDataOptsPage(page);
    sheet.Screenshot(page == 0 ? "load-options-91-general" : "load-options-91-zones");
  }
  sheet.Click(win::IDOK);
  EXPECT_FALSE(DlgExists(MakeControlId(91, 0, 0)));
  ASSERT_TRUE(CurFrame->DataSet);
  EXPECT_EQ(CurFrame->DataSet->NumZones, 2);
  ASSERT_EQ(CurFrame->DataSet->NumVars, 3);
  // The index counts from 0, so 2 is the combined variable. The text comes back as a heap string
  // that the caller frees.
  char *third = GetNameAliasesText(CurFrame->DataSet->VarNames, 2);
  EXPECT_STREQ(third, "P;Q");
  std::free(third);
  EXPECT_EQ(PendingDataLoad.LoadInfo.FileList, nullptr);
  EXPECT_EQ(ReadDataOptsStartPage, 1); // the last page shown opens first next time
}

TEST_F(ReadDataOptsSheetTest, TheFrameModeButtonsShowTheirModes) {
  Load({"xy.dat"}, true);
  SelectReadDataOptsPage(0);
  // The three mode buttons must have distinct pictures: the list of faces that look alike and the
  // list of buttons without a picture are both expected to be empty.
  const auto faces = win::testing::ToolButtonFaces(Window(92).Item(2924));
  EXPECT_EQ(faces.size(), 3u);
  EXPECT_EQ(win::testing::AlikeFaces(faces), std::vector<std::string>{});
  EXPECT_EQ(win::testing::ToolButtonsWithoutPicture(Window(92).Item(2924)), std::vector<int>{});
  Window(91).Screenshot("load-options-91-frame-modes");
}

// OK asks before loading two variables into a 3D frame; No keeps the sheet
// and the pending load, Cancel frees it.
TEST_F(ReadDataOptsSheetTest, TwoVariablesIn3DAskFirst) {
  Load({"xy.dat"}, true);
  SelectReadDataOptsPage(0);
  win::testing::Driver general = Window(92);
  // The click is sent straight to the page as a WM_COMMAND for button 2925, and the mode must
  // change at once in PendingDataLoad, before OK.
  win::SendMessage(general.Window(), win::WM_COMMAND, win::MAKEWPARAM(2925, win::BN_CLICKED), 0);
  EXPECT_EQ(PendingDataLoad.InitialFrameMode, 1);
  // The answer No has to be queued before OK is pressed, because the question is asked during that
  // click.
  Recorder->Answer({false});
  // The pointer is kept to show that a cancelled load leaves the frame with the very same data
  // set, not an equal one.
  DataSet_s *before = CurFrame->DataSet;
  Window(91).Click(win::IDOK);
  EXPECT_EQ(BoxTexts(),
            (std::vector<std::string>{
                "Only two variables are listed in the \"Variables to Load\" list with a "
                "default frame mode of 3D.  Do you want to continue loading the data?"}));
  EXPECT_TRUE(DlgIsUp(MakeControlId(91, 0, 0)));
  EXPECT_NE(PendingDataLoad.LoadInfo.FileList, nullptr);
  Window(91).Click(win::IDCANCEL);
  EXPECT_FALSE(DlgExists(MakeControlId(91, 0, 0)));
  EXPECT_EQ(PendingDataLoad.LoadInfo.FileList, nullptr);
  EXPECT_EQ(CurFrame->DataSet, before);
}

// Every zone deselected is refused and the selection comes back; one zone
// left out loads only the other.
TEST_F(ReadDataOptsSheetTest, TheZonesListCannotBeEmptied) {
  Load({"xy.dat"}, true);
  SelectReadDataOptsPage(1);
  win::testing::Driver zones = Window(93);
  EXPECT_EQ(zones.Entries(ZoneList), (std::vector<std::string>{"1   first", "2   second"}));
  // An index of -1 with a zero flag deselects all rows in one message.
  win::SendMessage(zones.Item(ZoneList), win::LB_SETSEL, 0, -1);
  Notify(zones, ZoneList);
  EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"All zones have been disabled"}));
  EXPECT_EQ(win::SendMessage(zones.Item(ZoneList), win::LB_GETSELCOUNT, 0, 0), 2);
  // With both rows selected again, this takes out row 0, the zone "first".
  win::SendMessage(zones.Item(ZoneList), win::LB_SETSEL, 0, 0);
  Notify(zones, ZoneList);
  Window(91).Click(win::IDOK);
  ASSERT_FALSE(DlgExists(MakeControlId(91, 0, 0)));
  ASSERT_TRUE(CurFrame->DataSet);
  EXPECT_EQ(MemberCount(CurFrame->DataSet->EnabledZones), 1);
  // The remaining zone stays at index 1, its place in the file, instead of moving down to 0.
  EXPECT_STREQ(CurFrame->DataSet->Zones[1].Name, "second");
}

// Appending by name keeps the current variables: removing one of them is
// refused with a warning and the list stays as it was.
TEST_F(ReadDataOptsSheetTest, AppendingByNameKeepsTheCurrentNames) {
  // The macro loads heads.dat by name first, because appending needs current variable names to
  // keep.
  WriteText(Root / "byname.mcr", "#!MC 750\n$!READDATASET '\"heads.dat\"' VARLOADMODE = BYNAME\n");
  ASSERT_TRUE(Action_RunMacro((Root / "byname.mcr").string().c_str()));
  ChooseMenuCommand(LoadItem);
  Window(98).Click(2991); // Add to current Dataset
  Session->OnModal([](win::testing::Driver &d) {
    if (!d.Checked(SpecifyOptionsToggle))
      d.Click(SpecifyOptionsToggle);
    d.Type(win::IDC_FILE_NAME, "a.dat");
    d.Click(win::IDOK);
  });
  Window(98).Click(win::IDOK);
  ASSERT_TRUE(DlgIsUp(MakeControlId(91, 0, 0))) << testing::PrintToString(BoxTexts());
  win::testing::Driver vars = Window(94);
  // H is starred because a.dat, the file being added, has no variable of that name, yet it holds
  // its place as number 3.
  const std::vector<std::string> current = {"1      X", "2      Y", "3    * H"};
  EXPECT_EQ(vars.Entries(LoadList), current);
  vars.SelectEntry(LoadList, 0);
  vars.Click(2941); // Remove
  EXPECT_EQ(BoxTexts(), (std::vector<std::string>{
                            "When appending or replacing data \"By Name\", you cannot remove any "
                            "of the current variable names in Zynaris."}));
  EXPECT_EQ(vars.Entries(LoadList), current);
  Window(91).Click(win::IDCANCEL);
  EXPECT_EQ(PendingDataLoad.LoadInfo.FileList, nullptr);
}

} // namespace readopts_test
