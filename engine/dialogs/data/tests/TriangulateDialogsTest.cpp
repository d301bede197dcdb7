// Triangulate and Delete Zone opened from the Data menu on the small head
// data set in a 2D frame: the boundary controls, the success message with
// and without ignored points, and the lines left after a deletion.
#include "EngineDialogFixture.h"

#include "engine/action/MacroRunActions.h"
#include "engine/action/ZoneActions.h"
#include "engine/data/DataSet.h"
#include "engine/dialogs/data/TriangulateDialogs.h"

#include <fstream>

namespace triangulate_test {

// Runs Triangulate and Delete Zone on copies of the fixture's one zone and checks the boxes and
// the number of zones left. Tests first multiply the zone with Duplicate, then select list lines
// and press the dialog's button. Zone numbers in actions start at 1, while list lines start at 0.
constexpr unsigned TriangulateItem = 3293, DeleteItem = 3292;
constexpr int SourceList = 1559, UseBoundary = 1560, IncludePoints = 1561, BoundaryList = 1563,
              ComputeButton = 1566, DeleteList = 1586, DeleteButton = 1587;

class TriangulateDialogsTest : public EngineDialogTest {
protected:
  void SetUp() override {
    EngineDialogTest::SetUp();
    std::ofstream(Root / "twod.mcr") << "#!MC 750\n$!FRAMEMODE = TWOD\n";
    ASSERT_TRUE(Action_RunMacro((Root / "twod.mcr").string().c_str()));
  }
  // Both dialogs are dropped before their shared state is reset and the base fixture is taken
  // down.
  void TearDown() override {
    DropTriangulateDialog();
    DropDeleteZoneDialog();
    ResetTriangulateDialogs();
    EngineDialogTest::TearDown();
  }

  static win::testing::Driver Dialog(int32_t Number) {
    return win::testing::Driver(DlgIdToWindow(MakeControlId(static_cast<uint32_t>(Number), 0, 0)));
  }

  // Copies zone 1 each time, so all zones hold the same points. A failed ASSERT leaves only this
  // helper, not the calling test.
  static void Duplicate(int Times) {
    const IndexRange_t whole{0, -1, 0};
    for (int i = 0; i < Times; i++)
      ASSERT_TRUE(Action_DuplicateZone(1, whole, whole, whole));
  }

  // Counts the members of the set, so gaps left by deleted zones do not matter.
  static int32_t NumZones() { return MemberCount(CurFrame->DataSet->EnabledZones); }
};

TEST_F(TriangulateDialogsTest, TheMessageCountsIgnoredCoincidentPointsOnAThirdLine) {
  Duplicate(1);
  ChooseMenuCommand(TriangulateItem);
  win::testing::Driver tri = Dialog(49);
  EXPECT_EQ(tri.Caption(), "Triangulate");
  EXPECT_FALSE(tri.Enabled(IncludePoints));
  EXPECT_FALSE(tri.Enabled(BoundaryList));
  tri.Click(UseBoundary);
  EXPECT_TRUE(tri.Enabled(IncludePoints));
  // The second click switches the boundary off again, so the run below uses the source zones
  // alone.
  tri.Click(UseBoundary);
  EXPECT_FALSE(tri.Enabled(BoundaryList));
  tri.Screenshot("triangulate");

  tri.SelectEntry(SourceList, 0);
  tri.Click(ComputeButton);
  // Two source zones plus the new triangulated one.
  ASSERT_EQ(NumZones(), 3);
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Triangulation successful\n6 Nodes, 4 Triangles"});
  Recorder->Boxes.clear();
  tri.SelectEntry(SourceList, 1); // zone 2 repeats every point of zone 1
  tri.Click(ComputeButton);
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Triangulation successful\n6 Nodes, 4 "
                                                 "Triangles\n6 coincident points ignored"});
}

TEST_F(TriangulateDialogsTest, DeletingZonesTwoAndFourOfFiveLeavesThreeLinesNoneSelected) {
  Duplicate(4);
  ChooseMenuCommand(DeleteItem);
  win::testing::Driver del = Dialog(51);
  EXPECT_EQ(del.Caption(), "Delete Zone");
  // With no line selected the button only reports; all five zones must remain.
  del.Click(DeleteButton);
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"No zones are selected"});
  EXPECT_EQ(NumZones(), 5);
  Recorder->Boxes.clear();

  del.SelectEntry(DeleteList, 1);
  del.SelectEntry(DeleteList, 3);
  del.Screenshot("delete-zone");
  del.Click(DeleteButton);
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Zone deletion successful"});
  EXPECT_EQ(NumZones(), 3);
  EXPECT_EQ(del.Entries(DeleteList).size(), 3u);
  // The list hands over an allocated array that the caller frees; freeing a null pointer is
  // harmless.
  int32_t *selected = nullptr, count = 0;
  DlgListGetSelectedItems(MakeControlId(51, 0, DeleteList), &selected, &count);
  EXPECT_EQ(count, 0);
  std::free(selected);
}

} // namespace triangulate_test
