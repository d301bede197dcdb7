// The zone-creation dialogs opened from the Data menu and by the zone
// drags: the coordinates they propose, the first and later zones of a
// sketch frame, a refused XY list, and the mouse mode after Close.
#include "EngineDialogFixture.h"

#include "engine/action/LayoutActions.h"
#include "engine/action/MacroRunActions.h"
#include "engine/data/DataSet.h"
#include "engine/dialogs/data/ZoneCreateDialogs.h"
#include "engine/interact/MouseModes.h"

#include <fstream>

namespace zone_create_test {

// Checks the dialogs that make zones from typed numbers or from a mouse drag, both in a frame with
// data and in an empty layout. A dialog is opened by menu command or by LaunchMouseDialog with the
// values in MouseDialogRequest, then read and worked by control number. Tests of the first zone
// call Action_NewLayout to drop the fixture's data set, and NumZones copes with a frame that has
// none.
constexpr unsigned RectItem = 3273, CircleItem = 3274, XYItem = 3278;

class ZoneCreateDialogsTest : public EngineDialogTest {
protected:
  // Drops the four dialogs by number, whichever the test opened, before their stored values are
  // reset.
  void TearDown() override {
    for (int32_t number : {44, 45, 46, 47})
      DlgDrop(MakeControlId(static_cast<uint32_t>(number), 0, 0));
    ResetZoneCreateDialogs();
    EngineDialogTest::TearDown();
  }

  void Run(const std::string &Text) { RunMacroText(Text); }

  static win::testing::Driver Dialog(int32_t Number) {
    return win::testing::Driver(DlgIdToWindow(MakeControlId(static_cast<uint32_t>(Number), 0, 0)));
  }

  // A new layout has no data set until the first zone is created, so a null pointer counts as no
  // zones.
  static int32_t NumZones() {
    return CurFrame->DataSet ? MemberCount(CurFrame->DataSet->EnabledZones) : 0;
  }
};

TEST_F(ZoneCreateDialogsTest, TheRectangularDialogOfA2DFrameProposesTheDataExtentInXAndYOnly) {
  Run("#!MC 750\n$!FRAMEMODE = TWOD\n");
  ChooseMenuCommand(RectItem);
  win::testing::Driver rect = Dialog(47);
  EXPECT_EQ(rect.Caption(), "Create Rectangular Zone");
  struct Shown {
    int Control;
    const char *Text;
    bool Enabled;
  };
  // The extents come from the fixture's 3 x 2 grid: X from 0 to 2 and Y from 0 to 1. The fields
  // for K and Z are shown but closed in a 2D frame.
  const Shown fields[] = {{1532, "10", true}, {1533, "10", true}, {1534, "1", false},
                          {1537, "0", true},  {1543, "2", true},  {1539, "0", true},
                          {1545, "1", true},  {1541, "0", false}, {1547, "0", false}};
  for (const Shown &f : fields) {
    EXPECT_EQ(rect.Text(f.Control), f.Text) << f.Control;
    EXPECT_EQ(rect.Enabled(f.Control), f.Enabled) << f.Control;
  }
  rect.Screenshot("create-rectangular-zone");

  // A refused entry keeps the stored value.
  rect.Type(1532, "0");
  // Moving to another field ends the edit, and only then is the 0 refused.
  rect.Click(1533);
  EXPECT_EQ(rect.Text(1532), "10");
  EXPECT_EQ(BoxTexts().size(), 1u);
}

TEST_F(ZoneCreateDialogsTest, ACircularDragProposesItsCentreAndRadiusAndCloseReturnsToSelect) {
  Run("#!MC 750\n$!FRAMEMODE = TWOD\n");
  // Sets the mode a drag would have been made in, so that the return to Select on closing can be
  // seen.
  SetMouseMode(Mouse_CircularZone);
  MouseDialogRequest.CentreX = 1;
  MouseDialogRequest.CentreY = 2;
  // From (1, 2) to (4, 6) is 3 across and 4 up, which gives a radius of 5.
  MouseDialogRequest.Radius = 5; // released at (4, 6)
  LaunchMouseDialog(CreateCircularZoneDialogNumber, "Create Circular Zone");
  win::testing::Driver circle = Dialog(46);
  EXPECT_EQ(circle.Text(1520), "1");
  EXPECT_EQ(circle.Text(1521), "2");
  EXPECT_EQ(circle.Text(1519), "5");
  circle.Screenshot("create-circular-zone");

  // A second drag refills the open dialog.
  MouseDialogRequest.CentreX = 3;
  // The same driver reads the new centre, so the open window was refilled and not replaced.
  LaunchMouseDialog(CreateCircularZoneDialogNumber, "Create Circular Zone");
  EXPECT_EQ(circle.Text(1520), "3");
  circle.Click(win::IDOK);
  EXPECT_FALSE(DlgIsUp(MakeControlId(46, 0, 0)));
  EXPECT_EQ(CurrentMouseMode, Mouse_Select);
}

TEST_F(ZoneCreateDialogsTest, TheFirstZoneOfAnEmptySketchFrameIsNotAnnouncedTheSecondIs) {
  ASSERT_TRUE(Action_NewLayout());
  ASSERT_EQ(CurFrame->FrameMode, Frame_Sketch);
  ChooseMenuCommand(RectItem);
  win::testing::Driver rect = Dialog(47);
  EXPECT_EQ(rect.Text(1547), "1") << "the unit cube";
  EXPECT_TRUE(rect.Enabled(1534)) << "no data set: K is free";
  ASSERT_TRUE(StartMacroRecording(RecordFile.c_str()));
  rect.Click(1548);
  EXPECT_EQ(NumZones(), 1);
  // The first zone also creates the data set and must appear without a box; only the second click
  // brings the message.
  EXPECT_TRUE(BoxTexts().empty()) << testing::PrintToString(BoxTexts());
  rect.Click(1548);
  EXPECT_EQ(NumZones(), 2);
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Rectangular zone created"});
  EndMacroRecording(false);
  EXPECT_NE(RecordedText().find("$!CREATERECTANGULARZONE"), std::string::npos);
}

TEST_F(ZoneCreateDialogsTest, AnXYListWithALetterOnItsThirdLineCreatesNothing) {
  ASSERT_TRUE(Action_NewLayout());
  ChooseMenuCommand(XYItem);
  win::testing::Driver xy = Dialog(44);
  EXPECT_EQ(xy.Text(1482), "Auto");
  // Lines in a Windows multi-line edit control are separated by a carriage return and a line feed.
  win::SetWindowText(xy.Item(1481), "1 2\r\n3 4\r\n5 a\r\n");
  xy.Screenshot("enter-xy-values");
  // One bad line refuses the whole list: the two good lines before it make no zone, and the
  // message counts lines from 1.
  xy.Click(1491);
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Invalid value(s) on Line 3"});
  EXPECT_EQ(NumZones(), 0);
  EXPECT_NE(xy.Text(1481), "") << "the text stays for correction";

  win::SetWindowText(xy.Item(1481), "1 2\r\n3 4\r\n5 6\r\n");
  xy.Click(1491);
  EXPECT_EQ(NumZones(), 1);
  // A successful entry empties the field, ready for the next list.
  EXPECT_EQ(xy.Text(1481), "");
}

// A second list entered into the XY frame the first one made: the new zone
// gets a map of its own, with the variables of the first active map.
TEST_F(ZoneCreateDialogsTest, AnXYListIntoAnXYFrameWithDataAddsAZoneAndItsMap) {
  ASSERT_TRUE(Action_NewLayout());
  ChooseMenuCommand(XYItem);
  win::testing::Driver xy = Dialog(44);
  win::SetWindowText(xy.Item(1481), "1 2\r\n3 4\r\n");
  xy.Click(1491);
  ASSERT_EQ(NumZones(), 1);
  win::SetWindowText(xy.Item(1481), "5 6\r\n7 8\r\n9 9\r\n");
  xy.Click(1491);
  // The boxes were never cleared, so a single message shows that the first zone was made silently.
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"XY zone created"});
  EXPECT_EQ(NumZones(), 2);
  ASSERT_EQ(CurFrame->NumXYMaps, 2);
  // Both numbers count from 0: the second map shows the second zone.
  EXPECT_EQ(CurFrame->XYMapAttributes[1]->Assign.Zone, 1);
  EXPECT_TRUE(InSet(CurFrame->ActiveXYMaps, 1));
}

} // namespace zone_create_test
