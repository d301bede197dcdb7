// Group Select after a dragged rectangle and Select All from the Edit menu:
// the kinds offered by what lies inside, the filters turned on by their
// lists, a pick that finds nothing keeping the dialog up, and the zone box
// relabelled by the frame mode.
#include "EngineDialogFixture.h"

#include "engine/action/LayoutActions.h"
#include "engine/action/MacroRunActions.h"
#include "engine/dialogs/macro/GroupSelectDialogs.h"
#include "engine/frame/Transform.h"
#include "engine/interact/MouseModes.h"

#include <algorithm>
#include <fstream>

namespace group_select_test {

// Drives Group Select (dialog 121, opened for a rectangle) and Select All (dialog 122, opened from
// the menu) against a running engine. Macro text puts objects into the frame, DragOver or a menu
// command opens the dialog, and a Driver reads and clicks its controls. Both dialogs stay up after
// the launch returns, so the tests work on them directly, without a modal script. The outcome is
// read from the pick list, the message boxes, PickAllRequest and, once, a recorded macro.
constexpr unsigned SelectAllItem = 3178;

class GroupSelectDialogsTest : public EngineDialogTest {
protected:
  // A test may end with a dialog still up, as the Select All test does, so both are dropped before
  // the engine is torn down.
  void TearDown() override {
    for (uint32_t number : {121u, 122u})
      DlgDrop(MakeControlId(number, 0, 0));
    EngineDialogTest::TearDown();
  }

  void Run(const std::string &Text) { RunMacroText(Text); }

  // Two texts and a circle in the frame's top left corner, above the grid
  // area.
  void AddTopLeftObjects() {
    Run("#!MC 750\n"
        "$!ATTACHTEXT XYPOS { X = 4 Y = 94 } TEXTSHAPE { SIZEUNITS = FRAME HEIGHT = 3 } "
        "TEXT = 'One'\n"
        "$!ATTACHTEXT XYPOS { X = 4 Y = 89 } TEXTSHAPE { SIZEUNITS = FRAME HEIGHT = 3 } "
        "TEXT = 'Two'\n"
        "$!ATTACHGEOM POSITIONCOORDSYS = FRAME GEOMTYPE = CIRCLE XYZPOS { X = 20 Y = 93 }\n"
        "RAWDATA\n2\n");
  }

  // A drag over frame percentages (from the bottom left corner) (X1, Y1) to (X2, Y2).
  static void DragOver(double X1, double Y1, double X2, double Y2) {
    // The conversions below depend on the frame transform, so it is set up first.
    SetupFrameTransform();
    const double x[2] = {TransformXCoord(CoordSys_Frame, CoordSys_Paper, X1 / 100),
                         TransformXCoord(CoordSys_Frame, CoordSys_Paper, X2 / 100)};
    const double y[2] = {TransformYCoord(CoordSys_Frame, CoordSys_Paper, Y1 / 100),
                         TransformYCoord(CoordSys_Frame, CoordSys_Paper, Y2 / 100)};
    // The region wants its lower bounds first. Sorting after the conversion keeps that true
    // whichever way the drag went and whichever way the paper axis runs.
    MouseDialogRequest.Region = {std::min(x[0], x[1]), std::min(y[0], y[1]), std::max(x[0], x[1]),
                                 std::max(y[0], y[1])};
    LaunchMouseDialog(GroupSelectDialogNumber, "Group Select");
  }

  static bool IsUp(uint32_t Number) { return DlgIsUp(MakeControlId(Number, 0, 0)); }
  // Bound to the window that is up at the time of the call; after a relaunch a new Driver is
  // needed.
  static win::testing::Driver Dialog(uint32_t Number) {
    return win::testing::Driver(DlgIdToWindow(MakeControlId(Number, 0, 0)));
  }
};

TEST_F(GroupSelectDialogsTest, TextsAndACircleInsideOfferTheirKindsAndACircleTypePicksOnlyIt) {
  AddTopLeftObjects();
  // A polyline inside the same rectangle gives the Circle filter below something to leave out.
  Run("#!MC 750\n$!ATTACHGEOM POSITIONCOORDSYS = FRAME XYZPOS { X = 10 Y = 85 }\n"
      "RAWDATA\n1\n2\n0 0\n10 0\n");
  DragOver(1, 80, 30, 99);
  ASSERT_TRUE(IsUp(121));
  win::testing::Driver group = Dialog(121);
  EXPECT_EQ(group.Caption(), "Group Select");
  struct Shown {
    int Control;
    bool Checked, Enabled;
  };
  // Texts (3726) and geometries (3727) lie inside, so they are offered and checked. The next five
  // kinds are absent and disabled. The last four are the filter boxes, available but off.
  const Shown kinds[] = {{3726, true, true},   {3727, true, true},   {3728, false, false},
                         {3729, false, false}, {3730, false, false}, {3731, false, false},
                         {3732, false, false}, {3734, false, true},  {3741, false, true},
                         {3749, false, true},  {3762, false, true}};
  for (const Shown &k : kinds) {
    EXPECT_EQ(group.Checked(k.Control), k.Checked) << k.Control;
    EXPECT_EQ(group.Enabled(k.Control), k.Enabled) << k.Control;
  }
  EXPECT_EQ(group.Text(3729), "Zones");
  // Each list belongs to the filter box one number below it and stays disabled while that box is
  // off.
  const std::pair<int, const char *> lists[] = {
      {3735, "Polyline"}, {3742, "Dashed"}, {3750, "Helvetica"}, {3763, "White"}};
  for (const auto &[list, text] : lists) {
    EXPECT_EQ(group.Text(list), text) << list;
    EXPECT_FALSE(group.Enabled(list)) << list;
  }
  group.Screenshot("group-select");

  // With no kind left, the colour filter goes and OK finds nothing.
  group.Click(3726);
  group.Click(3727);
  EXPECT_FALSE(group.Enabled(3762));
  EXPECT_FALSE(group.Enabled(3749));
  EXPECT_FALSE(group.Enabled(3734));
  group.Click(win::IDOK);
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"No objects were selected"});
  EXPECT_TRUE(IsUp(121));
  EXPECT_EQ(NumPickObjects, 0);

  // A type chosen in the list turns its filter on.
  group.Click(3727);
  group.SelectEntry(3735, "Circle");
  EXPECT_TRUE(group.Checked(3734));
  EXPECT_TRUE(group.Enabled(3735));
  EXPECT_FALSE(group.Checked(3762));
  // Started just before OK, so that the pick is what gets recorded, and ended before the file is
  // read.
  ASSERT_TRUE(StartMacroRecording(RecordFile.c_str()));
  group.Click(win::IDOK);
  EndMacroRecording(false);
  EXPECT_FALSE(IsUp(121));
  // Three objects could have been picked without the filters: the texts are excluded by their
  // unchecked box and the polyline by its type.
  ASSERT_EQ(NumPickObjects, 1);
  EXPECT_EQ(PickObjects[0].ObjectType, PickObject_Geom);
  EXPECT_NE(RecordedText().find("$!PICK ADDALLINRECT"), std::string::npos) << RecordedText();
}

TEST_F(GroupSelectDialogsTest, AFontChosenTurnsTheFontFilterOnAndLeavesTheColourAlone) {
  AddTopLeftObjects();
  DragOver(1, 80, 30, 99);
  win::testing::Driver group = Dialog(121);
  group.Click(3749);
  group.SelectEntry(3750, "User Defined");
  EXPECT_TRUE(group.Checked(3749));
  // The choice is already in the request here, before OK is clicked.
  EXPECT_TRUE(PickAllRequest.UseFontFilter);
  EXPECT_EQ(PickAllRequest.FontFilter, Font_UserDefined);
  EXPECT_FALSE(PickAllRequest.UseColorFilter);
  // No text of that font: nothing but the circle.
  group.Click(win::IDOK);
  // The font filter drops both texts but does not apply to geometries.
  ASSERT_EQ(NumPickObjects, 1);
  EXPECT_EQ(PickObjects[0].ObjectType, PickObject_Geom);
}

TEST_F(GroupSelectDialogsTest, ARegionOverTheGridAreaOffersItUncheckedAndEmptyPaperOpensNothing) {
  // Over empty paper: no dialog and no message.
  DragOver(1, 97, 3, 99);
  EXPECT_FALSE(IsUp(121));
  EXPECT_TRUE(BoxTexts().empty()) << testing::PrintToString(BoxTexts());

  // Nearly the whole frame, so the grid area lies inside. No text was added, which leaves 3726
  // disabled.
  DragOver(0.5, 0.5, 99.5, 99.5);
  ASSERT_TRUE(IsUp(121)) << testing::PrintToString(BoxTexts());
  win::testing::Driver group = Dialog(121);
  EXPECT_TRUE(group.Enabled(3730));
  EXPECT_FALSE(group.Checked(3730));
  EXPECT_FALSE(group.Enabled(3726));
  // The data drawn in the grid area are offered (chosen): left out here.
  EXPECT_TRUE(group.Checked(3729));
  // With the zones unchecked and the grid area never checked, no kind is left and OK has nothing
  // to pick.
  group.Click(3729);
  group.Click(win::IDOK);
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"No objects were selected"});
  EXPECT_TRUE(IsUp(121));
  // The grid area alone is now checked, and it is picked as a single axis object.
  group.Click(3730);
  group.Click(win::IDOK);
  EXPECT_FALSE(IsUp(121));
  ASSERT_EQ(NumPickObjects, 1);
  EXPECT_EQ(PickObjects[0].ObjectType, PickObject_Axis);
}

TEST_F(GroupSelectDialogsTest, SelectAllOffersTheKindsTheFrameHasAndNamesTheZoneBoxByMode) {
  ChooseMenuCommand(SelectAllItem);
  ASSERT_TRUE(IsUp(122));
  win::testing::Driver all = Dialog(122);
  EXPECT_EQ(all.Text(3786), "Zones");
  struct Shown {
    int Control;
    bool Enabled;
  };
  // The frame (3785) and its zones are there to select, but there are no texts or geometries yet.
  // Nothing starts checked, unlike in Group Select, so the first OK finds nothing.
  for (const Shown &s : {Shown{3785, true}, Shown{3786, true}, Shown{3787, false},
                         Shown{3788, false}, Shown{3789, false}}) {
    EXPECT_EQ(all.Enabled(s.Control), s.Enabled) << s.Control;
    EXPECT_FALSE(all.Checked(s.Control)) << s.Control;
  }
  all.Screenshot("select-all");
  all.Click(win::IDOK);
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"No objects were selected"});
  EXPECT_TRUE(IsUp(122));
  all.Click(3785);
  all.Click(win::IDOK);
  EXPECT_FALSE(IsUp(122));
  ASSERT_EQ(NumPickObjects, 1);
  EXPECT_EQ(PickObjects[0].ObjectType, PickObject_Frame);

  // Adds texts and a circle, so their boxes are enabled when the dialog opens again; the XY mode
  // changes the zone box's label.
  AddTopLeftObjects();
  Run("#!MC 750\n$!FRAMEMODE = XY\n");
  ChooseMenuCommand(SelectAllItem);
  // The earlier Driver refers to the window that OK closed.
  all = Dialog(122);
  EXPECT_EQ(all.Text(3786), "XY-Mappings");
  EXPECT_TRUE(all.Enabled(3787));
  EXPECT_TRUE(all.Enabled(3788));
  // Closed here so that the next menu command opens the dialog afresh for the new layout.
  all.Click(win::IDCANCEL);

  ASSERT_TRUE(Action_NewLayout());
  ChooseMenuCommand(SelectAllItem);
  EXPECT_FALSE(Dialog(122).Enabled(3786)) << "a sketch frame has no zones";
}

} // namespace group_select_test
