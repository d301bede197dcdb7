// Specify Equations opened from the Data menu on the small head data set:
// the index-range fields against the largest selected zone, the modifier
// stripping, Compute with and without equations, equation files saved and
// loaded back, and what a second opening shows.
#include "EngineDialogFixture.h"

#include "engine/action/MacroRunActions.h"
#include "engine/data/DataSet.h"
#include "engine/data/FieldData.h"
#include "engine/dialogs/data/EquationsDialog.h"

#include <fstream>

namespace equations_test {

constexpr unsigned EquationsItem = 3266;
constexpr int Box = 1638, RemoveButton = 1640, LoadButton = 1641, SaveButton = 1642,
              ZoneList = 1645, NoneButton = 1649, RangeButton = 1648, IStart = 1655, IEnd = 1659,
              JEnd = 1660, KEnd = 1661, ComputeButton = 1675, DataType = 1666;

class EquationsDialogTest : public EngineDialogTest {
protected:
  // The equation text outlives the dialog, so dropping the dialog isn't enough: the remembered
  // state is reset as well, to keep one test's equations out of the next.
  void TearDown() override {
    DropDataAlterDialog();
    ResetDataAlterDialog();
    EngineDialogTest::TearDown();
  }

  // Passes the text on unchanged, so callers write the "#!MC 750" header themselves.
  void Run(const std::string &Text) { RunMacroText(Text); }

  win::testing::Driver Open() {
    ChooseMenuCommand(EquationsItem);
    EXPECT_TRUE(DlgIsUp(MakeControlId(54, 0, 0)));
    return win::testing::Driver(DlgIdToWindow(MakeControlId(54, 0, 0)));
  }

  // Replaces the whole text of the box in one step, without simulating key presses.
  static void SetBox(win::testing::Driver &D, const std::string &Text) {
    win::SetWindowText(D.Item(Box), Text.c_str());
  }
  // Carriage returns are removed so that expected texts can be written with plain newlines.
  static std::string BoxText(win::testing::Driver &D) {
    std::string text = D.Text(Box);
    std::erase(text, '\r');
    return text;
  }

  // Reads variable 3 of zone 1 directly from the data set. Index is a 0-based point number, from 0
  // to 5 in the 3 x 2 head zone.
  static double H(int32_t Index) {
    return GetFieldDataValue(GetFieldDataPtr(CurFrame->DataSet, 0, 2), Index);
  }
};

TEST_F(EquationsDialogTest, IndexFieldsAreCheckedAgainstTheLargestSelectedZone) {
  Run("#!MC 750\n$!CREATERECTANGULARZONE IMAX = 4 JMAX = 2 X2 = 3 Y2 = 1\n");
  win::testing::Driver d = Open();
  EXPECT_EQ(d.Caption(), "Specify Equations");
  EXPECT_EQ(d.Entries(ZoneList),
            (std::vector<std::string>{"  1 : ZONE 001", "  2 : Rectangular zone"}));
  EXPECT_FALSE(d.Enabled(KEnd)) << "no zone has a second K plane";
  // The list allows several selected lines, so the selection is cleared first. Otherwise zone 1
  // would stay selected beside zone 2.
  d.Click(NoneButton);
  d.SelectEntry(ZoneList, 1); // the 4 x 2 zone alone
  struct Case {
    const char *Typed;
    const char *Shown;
    std::vector<std::string> Boxes;
  };
  // The zone has I-Max 4, so 5 is refused and the field returns to Mx. Mx-3 means 1, the lowest
  // index, and is accepted. Mx-4 means 0 and is refused, and the field returns to the last
  // accepted text, Mx-3, rather than to Mx. The limit 4 itself is allowed.
  const Case cases[] = {
      {"5", "Mx", {"I-Max is 4 for selected zones"}},
      {"Mx-3", "Mx-3", {}},
      {"Mx-4", "Mx-3", {"I-Max is 4 for selected zones"}},
      {"4", "4", {}},
  };
  for (const Case &c : cases) {
    Recorder->Boxes.clear();
    d.Type(IEnd, c.Typed);
    // Clicking another field takes the focus away from the end field, after which its value has
    // been checked.
    d.Click(IStart);
    EXPECT_EQ(d.Text(IEnd), c.Shown) << c.Typed;
    EXPECT_EQ(BoxTexts(), c.Boxes) << c.Typed;
  }
  // A narrower selection that the range no longer fits resets it.
  d.Click(NoneButton);
  d.SelectEntry(ZoneList, 0); // 3 x 2
  EXPECT_EQ(d.Text(IEnd), "Mx");
  EXPECT_TRUE(d.Enabled(JEnd));
}

TEST_F(EquationsDialogTest, ComputeRunsEachLineOnceAndAnEmptyBoxIsRefused) {
  win::testing::Driver d = Open();
  d.Click(ComputeButton);
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"No equations to process"});
  Recorder->Boxes.clear();

  ASSERT_TRUE(StartMacroRecording(RecordFile.c_str()));
  SetBox(d, "{H} = {H} + 1");
  d.Screenshot("specify-equations");
  d.Click(ComputeButton);
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Data alteration successful"});
  // The first and last points held 10 and 15. Values of 12 and 17 would mean that the equation ran
  // twice.
  EXPECT_EQ(H(0), 11.0);
  EXPECT_EQ(H(5), 16.0);
  EndMacroRecording(false);
  const std::string recorded = RecordedText();
  size_t count = 0;
  for (size_t at = recorded.find("$!ALTERDATA"); at != std::string::npos;
       at = recorded.find("$!ALTERDATA", at + 1))
    count++;
  // One equation line must give one recorded command, otherwise a replay would add 1 more than
  // once.
  EXPECT_EQ(count, 1u) << recorded;
}

TEST_F(EquationsDialogTest, RemoveModifiersKeepsWhatStandsBeforeEachColon) {
  // Opens the dialog with a macro command instead of the menu, and the end of the test closes it
  // the same way.
  Run("#!MC 750\n$!LAUNCHDIALOG EQUATION\n");
  ASSERT_TRUE(DlgIsUp(MakeControlId(54, 0, 0)));
  win::testing::Driver d(DlgIdToWindow(MakeControlId(54, 0, 0)));
  SetBox(d, "{H} = 1 : <I=1,2,1><D=DOUBLE>\n{X} = 2\n{Y} = 3 :<Z=1>");
  d.Click(RemoveButton);
  // Each line is cut at its colon, and the blank before the colon stays. The line without a colon
  // is untouched.
  EXPECT_EQ(BoxText(d), "{H} = 1 \n{X} = 2\n{Y} = 3 ");
  Run("#!MC 750\n$!DROPDIALOG EQUATION\n");
  EXPECT_FALSE(DlgIsUp(MakeControlId(54, 0, 0)));
}

TEST_F(EquationsDialogTest, SavedEquationsLoadBackIntoTheBoxAndTheBoxOutlivesTheDialog) {
  win::testing::Driver d = Open();
  const std::string equations = "{H} = {H} * 2\n{X} = {X} + 1 : <I=1,2,1>";
  SetBox(d, equations);
  // Registered before the click on Save, since the file dialog is answered while that click is
  // still being handled.
  Session->OnModal([](win::testing::Driver &f) {
    EXPECT_EQ(f.Caption(), "Save Equation File");
    f.Type(win::IDC_FILE_NAME, "heads.eqn");
    f.Click(win::IDOK);
  });
  d.Click(SaveButton);
  ASSERT_TRUE(std::filesystem::exists(Root / "heads.eqn")) << testing::PrintToString(BoxTexts());
  // Empties the box so that the text compared after loading can come only from the file. The
  // modifier behind the colon must survive the round trip too.
  SetBox(d, "");
  Session->OnModal([](win::testing::Driver &f) {
    EXPECT_EQ(f.Caption(), "Load Equation File");
    f.Type(win::IDC_FILE_NAME, "heads.eqn");
    f.Click(win::IDOK);
  });
  d.Click(LoadButton);
  EXPECT_EQ(BoxText(d), equations);
  EXPECT_TRUE(BoxTexts().empty()) << testing::PrintToString(BoxTexts());

  // Closed with a narrowed range and reopened: the text stays, the rest resets.
  d.Type(IEnd, "2");
  d.Click(IStart);
  d.Click(win::IDOK);
  ASSERT_FALSE(DlgIsUp(MakeControlId(54, 0, 0)));
  win::testing::Driver again = Open();
  EXPECT_EQ(BoxText(again), equations);
  EXPECT_EQ(again.Text(IStart), "1");
  EXPECT_EQ(again.Text(IEnd), "Mx");
  EXPECT_EQ(again.Text(DataType), "Auto");
  EXPECT_EQ(win::SendMessage(again.Item(ZoneList), win::LB_GETSEL, 0, 0), 1);
}

TEST_F(EquationsDialogTest, RangeSelectsEverySkipthLineUpToTheEnd) {
  Run("#!MC 750\n$!CREATERECTANGULARZONE IMAX = 4 JMAX = 2\n"
      "$!CREATERECTANGULARZONE IMAX = 4 JMAX = 2\n");
  win::testing::Driver d = Open();
  Session->OnModal([](win::testing::Driver &r) {
    EXPECT_EQ(r.Text(3678), "1");
    EXPECT_EQ(r.Text(3680), "3");
    r.Type(3682, "2"); // skip
    r.Click(win::IDOK);
  });
  d.Click(RangeButton);
  std::vector<int> marks;
  for (int line = 0; line < 3; line++)
    marks.push_back(static_cast<int>(
        win::SendMessage(d.Item(ZoneList), win::LB_GETSEL, static_cast<win::WPARAM>(line), 0)));
  EXPECT_EQ(marks, (std::vector<int>{1, 0, 1}));
}

} // namespace equations_test
