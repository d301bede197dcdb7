// Create Duplicate Zone, Create SubZone and Create Mirror Zone opened from
// the Data menu on the small head data set: their zone lists, the copies
// they make and record, and the entries they refuse.
#include "EngineDialogFixture.h"

#include "engine/action/MacroRunActions.h"
#include "engine/action/ZoneActions.h"
#include "engine/data/DataSet.h"
#include "engine/data/FieldData.h"
#include "engine/dialogs/data/ZoneCopyDialogs.h"

#include <fstream>

namespace zone_copy_test {

// Checks three dialogs that build new zones from existing ones, reading the results back from the
// current frame's data set. SetUp puts the frame in 2D mode; each test then opens its dialog from
// the menu, selects source lines and presses the create button. Value and ZoneI look into the new
// zone, and Recorded ends the macro record and returns its text. Zones count from 1 in actions and
// list texts, but from 0 in list lines and data access.
constexpr unsigned DuplicateItem = 3275, SubZoneItem = 3276, MirrorItem = 3277;
constexpr int DupList = 1439, DupCreate = 1440;
constexpr int SubSource = 1478, SubCreate = 1475, IStart = 1466, IEnd = 1469, JEnd = 1470;
constexpr int MirrorXAxis = 1452, MirrorList = 1445, MirrorCreate = 1454;

class ZoneCopyDialogsTest : public EngineDialogTest {
protected:
  // The mode is asserted because the mirror test's choice of axes and the subzone's fields depend
  // on a 2D frame.
  void SetUp() override {
    EngineDialogTest::SetUp();
    Run("#!MC 750\n$!FRAMEMODE = TWOD\n");
    ASSERT_EQ(CurFrame->FrameMode, Frame_TwoD);
  }
  // Drops the windows before the state behind them is reset.
  void TearDown() override {
    DropDupZoneDialog();
    DropCreateSubZoneDialog();
    DropCreateMirrorZoneDialog();
    ResetZoneCopyDialogs();
    EngineDialogTest::TearDown();
  }

  void Run(const std::string &Text) { RunMacroText(Text); }

  static win::testing::Driver Dialog(int32_t Number) {
    return win::testing::Driver(DlgIdToWindow(MakeControlId(static_cast<uint32_t>(Number), 0, 0)));
  }

  static int32_t NumZones() { return MemberCount(CurFrame->DataSet->EnabledZones); }

  static int32_t ZoneI(int32_t Zone) {
    int32_t i = 0, j = 0, k = 0;
    GetZoneIndicies(CurFrame->DataSet, Zone, &i, &j, &k);
    return i;
  }

  // Zone, variable and point all count from 0, so Value(1, 1, 3) is the second variable of the
  // fourth point in zone 2.
  static double Value(int32_t Zone, int32_t Var, int32_t Index) {
    return GetFieldDataValue(GetFieldDataPtr(CurFrame->DataSet, Zone, Var), Index);
  }

  // The commands recorded since recording began.
  std::string Recorded() {
    // The recorder is stopped before the file is read, so the text is complete.
    EndMacroRecording(false);
    return RecordedText();
  }

  static size_t Count(const std::string &Text, const std::string &Word) {
    size_t n = 0;
    for (size_t at = Text.find(Word); at != std::string::npos; at = Text.find(Word, at + 1))
      n++;
    return n;
  }
};

TEST_F(ZoneCopyDialogsTest, DuplicatingTwoOfFiveZonesAppendsThemKeepsTheLinesAndRecordsEach) {
  const IndexRange_t whole{0, -1, 0};
  for (int i = 0; i < 4; i++)
    ASSERT_TRUE(Action_DuplicateZone(1, whole, whole, whole));
  ASSERT_EQ(NumZones(), 5);
  // Zone 3 gets a name of its own so that its copy can be told from that of zone 2.
  ASSERT_TRUE(Action_RenameZone(3, "abc"));
  ChooseMenuCommand(DuplicateItem);
  win::testing::Driver dup = Dialog(41);
  EXPECT_EQ(dup.Caption(), "Create Duplicate Zone");
  ASSERT_EQ(dup.Entries(DupList).size(), 5u);

  // Recording begins after the four copies made above, so only the dialog's two commands are
  // counted.
  ASSERT_TRUE(StartMacroRecording(RecordFile.c_str()));
  dup.SelectEntry(DupList, 1);
  dup.SelectEntry(DupList, 2);
  dup.Click(DupCreate);
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Duplicate zone(s) created"});
  EXPECT_EQ(NumZones(), 7);
  // The copies are appended in source order: zone 2 becomes zone 6 and zone 3 becomes zone 7.
  const std::vector<std::string> lines = dup.Entries(DupList);
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_EQ(lines[2], "  3 : abc");
  EXPECT_EQ(lines[6], "  7 : abc") << "the copy of zone 3";
  // The list has grown from five to seven lines, yet the two source lines must still be selected.
  int32_t *selected = nullptr, count = 0;
  DlgListGetSelectedItems(MakeControlId(41, 0, DupList), &selected, &count);
  ASSERT_EQ(count, 2);
  EXPECT_EQ(selected[0], 1);
  EXPECT_EQ(selected[1], 2);
  std::free(selected);
  dup.Screenshot("create-duplicate-zone");
  EXPECT_EQ(Count(Recorded(), "$!DUPLICATEZONE"), 2u);
}

TEST_F(ZoneCopyDialogsTest, DuplicateWithNothingSelectedCreatesNothing) {
  ChooseMenuCommand(DuplicateItem);
  Dialog(41).Click(DupCreate);
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"No zones are selected"});
  EXPECT_EQ(NumZones(), 1);
}

TEST_F(ZoneCopyDialogsTest, SubZoneRefusesAnEndBeyondTheZoneAndCopiesTheRangeCountedFromTheEnd) {
  // Adds zone 2 with 10 by 5 points and one K plane, so J is open for entry and K is not.
  Run("#!MC 750\n$!CREATERECTANGULARZONE IMAX = 10 JMAX = 5 X2 = 9 Y2 = 4\n");
  ChooseMenuCommand(SubZoneItem);
  win::testing::Driver sub = Dialog(43);
  EXPECT_EQ(sub.Caption(), "Create SubZone");
  EXPECT_EQ(sub.Text(IStart), "1");
  EXPECT_EQ(sub.Text(IEnd), "Mx");
  sub.SelectEntry(SubSource, 1);
  EXPECT_TRUE(sub.Enabled(JEnd));
  EXPECT_FALSE(sub.Enabled(1471)) << "K has one plane";

  // 12 exceeds the zone's 10 points in I; the click on another field ends the edit, and the
  // refused text gives way to the former Mx.
  sub.Type(IEnd, "12");
  sub.Click(IStart);
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Max for this index is 10"});
  EXPECT_EQ(sub.Text(IEnd), "Mx");
  sub.Type(IEnd, "mx-2");
  sub.Click(IStart);
  EXPECT_EQ(sub.Text(IEnd), "Mx-2");
  sub.Screenshot("create-subzone");
  sub.Click(SubCreate);
  ASSERT_EQ(NumZones(), 3);
  EXPECT_EQ(ZoneI(2), 8) << "Mx-2 ends three before the last index";
  EXPECT_EQ(BoxTexts().back(), "SubZone created");
}

TEST_F(ZoneCopyDialogsTest, MirrorAboutTheXAxisFlipsYAndRefusesAnAxisThatIsAVectorVariable) {
  ChooseMenuCommand(MirrorItem);
  win::testing::Driver mirror = Dialog(42);
  EXPECT_TRUE(mirror.Visible(MirrorXAxis));
  EXPECT_FALSE(mirror.Visible(1448)) << "no planes in a 2D frame";
  // The X axis must already be chosen when the dialog opens, as the test never clicks it.
  EXPECT_EQ(win::SendMessage(mirror.Item(MirrorXAxis), win::BM_GETCHECK, 0, 0), win::BST_CHECKED);
  mirror.SelectEntry(MirrorList, 0);
  mirror.Screenshot("create-mirror-zone");
  mirror.Click(MirrorCreate);
  ASSERT_EQ(NumZones(), 2);
  // The fourth point of the 3 x 2 grid is (0, 1); mirrored about the X axis it becomes (0, -1),
  // with X unchanged.
  EXPECT_EQ(Value(1, 1, 3), -1.0) << "Y of the fourth point";
  EXPECT_EQ(Value(1, 0, 3), 0.0);

  // Makes the X axis variable the U component as well, directly in the frame, while the dialog is
  // open. The next click must therefore look at the frame afresh and add no zone.
  CurFrame->GlobalTwoDVector.UVar = CurFrame->TwoDAxis.XVar;
  mirror.Click(MirrorCreate);
  EXPECT_EQ(BoxTexts().back(), "One of your axis variables is also assigned as a vector "
                               "variable.  The mirror zone creation will not be performed.");
  EXPECT_EQ(NumZones(), 2);
}

} // namespace zone_copy_test
