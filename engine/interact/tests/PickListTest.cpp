// The pick list: one entry per object, the limit, the status texts, the
// broadcasts of emptying, entries following deleted objects, and a pending
// dialog edit dropped with its object.
#include "InteractFixture.h"

#include "engine/data/DataSet.h"
#include "engine/data/ZoneChangeHooks.h"
#include "engine/frame/Annotations.h"
#include "engine/interact/PickHandles.h"

#include <string>

namespace {

// Exercises the pick list on a started engine whose frame shows a zone and carries two texts, set
// up again before each test. Entries built with MakePickEntry or MakeAxisPickEntry go in through
// AddPickedObject, and the outcome is read from state shared with the engine: NumPickObjects,
// PickObjects, the status pane, the message boxes and the broadcasts. A text entry holds the
// address of its record as an integer, so deleting a record has to reach the list too.
// CurrentMouseMode is shared as well and has to be set before axis entries are compared or added.
class PickListTest : public InteractTest {
protected:
  void SetUp() override {
    InteractTest::SetUp();
    WriteZone("a zone name of exactly forty characters!");
    StartWith("$!READDATASET '\"grid.dat\"'\n$!FRAMEMODE = TWOD\n"
              "$!ATTACHTEXT XYPOS { X = 20 Y = 80 } TEXT = 'First'\n"
              "$!ATTACHTEXT XYPOS { X = 60 Y = 80 } TEXT = 'Second'\n");
  }
  // Walks N links from the head without an end check, so N has to stay below the number of texts
  // on the frame.
  static TextRecord_s *Text(int N) {
    TextRecord_s *t = CurFrame->TextList;
    while (N-- > 0)
      t = t->Next;
    return t;
  }
  static PickListEntry_t TextEntry(int N) {
    return MakePickEntry(PickObject_Text, intptr_t(Text(N)));
  }
};

TEST_F(PickListTest, TextPickedTwiceIsOneEntryAndStillSaysSelected) {
  ASSERT_TRUE(AddPickedObject(TextEntry(0)));
  // Wipes the text left by the first pick, so that the check below sees what the second one wrote.
  ResetStatusLine();
  ASSERT_TRUE(AddPickedObject(TextEntry(0)));
  EXPECT_EQ(NumPickObjects, 1);
  EXPECT_EQ(StatusPaneText(0), "Text Selected");
}

TEST_F(PickListTest, StatusTexts) {
  const std::string name = "a zone name of exactly forty characters!";
  // The name must be longer than the 29 characters the status line keeps, or the cut would not
  // show.
  ASSERT_EQ(name.size(), 40u);
  // Zones, streamtraces and mappings are stored counting from 0 and announced counting from 1:
  // streamtrace 2 reads "Streamtrace 3".
  struct Case {
    PickListEntry_t Entry;
    std::string Expected;
  } cases[] = {
      {MakePickEntry(PickObject_Zone, 0, -1), "Zone 1 (" + name.substr(0, 29) + ") selected"},
      {MakePickEntry(PickObject_XYLegend, 0), "XYPlot Legend  Selected"},
      {MakePickEntry(PickObject_StreamtracePosition, 2), "Streamtrace 3 selected"},
      {MakePickEntry(PickObject_XYMapping, 0, -1), "XYMap 1 selected"},
      {MakePickEntry(PickObject_Frame, intptr_t(CurFrame)), "Frame Selected"},
  };
  // The list is not emptied between cases; the pane shows the entry added last.
  for (const Case &c : cases) {
    ASSERT_TRUE(AddPickedObject(c.Entry));
    EXPECT_EQ(StatusPaneText(0), c.Expected);
  }
}

TEST_F(PickListTest, TheListHoldsAtMost1499Objects) {
  // Contour-label entries differ by their record only.
  for (intptr_t i = 1; i <= 1499; i++)
    ASSERT_TRUE(AddPickedObject(MakePickEntry(PickObject_ContourLabel, i)));
  EXPECT_FALSE(AddPickedObject(MakePickEntry(PickObject_ContourLabel, 1500)));
  EXPECT_EQ(NumPickObjects, 1499);
  EXPECT_EQ(MessageTexts(),
            std::vector<std::string>{"Exceeded limit for number of objects that can be picked"});
  // The last slot still holds the 1499th object, so the refused entry did not overwrite it.
  EXPECT_EQ(PickObjects[1498].Object, 1499);
}

// IsSamePickedObject depends on the mouse mode: the same two entries count as one object in select
// mode and as two in adjust mode.
TEST_F(PickListTest, AxisEntriesAreOneInSelectModeAndPerAxisInAdjustMode) {
  const PickListEntry_t grid = MakeAxisPickEntry(0, 'X', 0);
  const PickListEntry_t x1 = MakeAxisPickEntry(1, 'X', 0);
  const PickListEntry_t x2 = MakeAxisPickEntry(1, 'X', 1);
  CurrentMouseMode = Mouse_Select;
  EXPECT_TRUE(IsSamePickedObject(grid, x1));
  EXPECT_TRUE(IsSamePickedObject(x1, x2));
  CurrentMouseMode = Mouse_Adjust;
  EXPECT_FALSE(IsSamePickedObject(grid, x1));
  EXPECT_FALSE(IsSamePickedObject(x1, x2));
  EXPECT_TRUE(IsSamePickedObject(x2, MakeAxisPickEntry(1, 'X', 1)));
  ASSERT_TRUE(AddPickedObject(x1));
  ASSERT_TRUE(AddPickedObject(x2));
  EXPECT_EQ(NumPickObjects, 2);
}

TEST_F(PickListTest, EmptyingBroadcastsOnlyWhenThereWasSomething) {
  // Drops what was broadcast during start-up, which would spoil the check for an empty list.
  Broadcasts().clear();
  ClearPickList(false, true);
  EXPECT_TRUE(Broadcasts().empty());
  ASSERT_TRUE(AddPickedObject(TextEntry(0)));
  ASSERT_TRUE(AddPickedObject(TextEntry(1)));
  ClearPickList(false, true);
  EXPECT_EQ(NumPickObjects, 0);
  // Two entries left but one broadcast came: it is sent per emptying, not per entry.
  EXPECT_EQ(Broadcasts(), std::vector<StateChange_e>{StateChange_PickListCleared});
}

TEST_F(PickListTest, DeletedTextsLeaveAndRemovedZonesRenumber) {
  ASSERT_TRUE(AddPickedObject(TextEntry(0)));
  ASSERT_TRUE(AddPickedObject(TextEntry(1)));
  // Taken before the delete, because the positions in the text list change with it.
  TextRecord_s *second = Text(1);
  DeleteTextRecord(Text(0), CurFrame);
  ASSERT_EQ(NumPickObjects, 1);
  EXPECT_EQ(PickObjects[0].Object, intptr_t(second));

  ClearPickList(false, true);
  CurrentMouseMode = Mouse_Adjust;
  ASSERT_TRUE(AddPickedObject(MakePickEntry(PickObject_Zone, 0, 3)));
  ASSERT_TRUE(AddPickedObject(MakePickEntry(PickObject_Zone, 2, 4)));
  // Removing zone 0 takes two steps in this order: its own entries go, then higher zone numbers
  // drop by one. Zone 2 becomes 1 and its point index 4 stays. Lowering first would turn a picked
  // zone 1 into 0 and lose it.
  ZoneHooks().RemoveZonePicks(0);
  ZoneHooks().LowerPickedZonesAbove(0);
  ASSERT_EQ(NumPickObjects, 1);
  EXPECT_EQ(PickObjects[0].Object, 1);
  EXPECT_EQ(PickObjects[0].SubIndex, 4);
}

// Object Details on one text asks for the Text dialog and leaves an edit
// pending; deleting the text drops the edit, so finishing it later writes
// into nothing.
TEST_F(PickListTest, PendingTextEditIsDroppedWithTheText) {
  // Static, so that the lambdas below can use the lists without capturing; they outlive the test
  // body and are therefore cleared first.
  static std::vector<int32_t> launched;
  static std::vector<const TextRecord_s *> committed;
  launched.clear();
  committed.clear();
  RegisterDialogLauncher(151, [](RegisteredWindow_c *, DialogMode_e) { launched.push_back(151); });
  PickEditHooks_s hooks;
  hooks.CommitTextDialog = [](TextRecord_s *Text) { committed.push_back(Text); };
  InstallPickEditHooks(hooks);

  ASSERT_TRUE(AddPickedObject(TextEntry(0)));
  ASSERT_TRUE(OpenPickedObjectDialog());
  EXPECT_EQ(PickEditState, 1);
  EXPECT_EQ(launched, std::vector<int32_t>{151});

  DeleteTextRecord(Text(0), CurFrame);
  EXPECT_EQ(NumPickObjects, 0);
  EXPECT_EQ(PickEditState, 0);
  // The state is already back to 0, so no commit hook may be called with the address of the
  // deleted text.
  FinishPickEdit(false);
  EXPECT_TRUE(committed.empty());
  // The registration outlasts this test, and the next one needs the Text dialog to have no
  // launcher.
  RegisterDialogLauncher(151, nullptr);
}

// A dialog that cannot be opened still returns true, with a message; false is the answer to an
// empty pick list.
TEST_F(PickListTest, ObjectDetailsWithoutItsDialogSaysSo) {
  ASSERT_TRUE(AddPickedObject(TextEntry(0)));
  ASSERT_TRUE(OpenPickedObjectDialog());
  EXPECT_EQ(MessageTexts(),
            std::vector<std::string>{"Text Details is not available in this version of Zynaris."});
  ClearPickList(false, true);
  EXPECT_FALSE(OpenPickedObjectDialog());
}

} // namespace
