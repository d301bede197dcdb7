// Smooth, Transform Polar Coordinates, Shift Cell-Centered Data and 2D
// Rotate opened from the Data menu: when smoothing is possible, the preset
// angles and their range, the polar variable texts of 2D and 3D frames.
#include "EngineDialogFixture.h"

#include "engine/action/MacroRunActions.h"
#include "engine/data/DataSet.h"
#include "engine/data/FieldData.h"
#include "engine/dialogs/data/DataPredicates.h"
#include "engine/dialogs/data/TransformDialogs.h"

#include <cmath>
#include <fstream>

namespace transform_test {

// Opens four Data menu dialogs by menu command and checks their controls, message boxes and
// results against the engine's own state. A test prepares data and frame mode with macro text,
// opens a dialog through Open and then works it by control number. Boxes collect in Recorder until
// cleared, so a test clears them before it compares the whole list again. Dialogs, frame and data
// set are shared by the process, which is why TearDown has to undo them for the next test.
constexpr unsigned SmoothItem = 3267, PolarItem = 3268, RotateItem = 3269, CellItem = 3270;

class TransformDialogsTest : public EngineDialogTest {
protected:
  // The windows go first, then the dialogs' settings, and the base fixture last, since the dialogs
  // work on the frame it set up.
  void TearDown() override {
    for (int32_t n : {56, 57, 58, 59})
      DropTransformDialog(n);
    ResetTransformDialogs();
    EngineDialogTest::TearDown();
  }

  // Puts the macro header line in front, so callers pass bare commands, each ended by a newline.
  void Run(const std::string &Text) { RunMacroText("#!MC 750\n" + Text); }

  // Writes the file under Root but reads it by its bare name, so it works only while relative
  // names resolve to Root.
  void Load(const std::string &Name, const std::string &Text) {
    WriteText(Root / Name, Text);
    Run("$!READDATASET '\"" + Name + "\"'\n");
  }

  // Uses EXPECT because an ASSERT cannot return from a function with a result; a driver comes back
  // even when the dialog did not open.
  win::testing::Driver Open(unsigned Item, int32_t Number) {
    ChooseMenuCommand(Item);
    EXPECT_TRUE(DlgIsUp(MakeControlId(static_cast<uint32_t>(Number), 0, 0)))
        << testing::PrintToString(BoxTexts());
    return win::testing::Driver(DlgIdToWindow(MakeControlId(static_cast<uint32_t>(Number), 0, 0)));
  }
};

// Three node rows, then one element row that joins nodes 1, 2 and 3.
constexpr const char *Triangle = "VARIABLES = \"X\" \"Y\" \"H\"\n"
                                 "ZONE N=3, E=1, F=FEPOINT, ET=TRIANGLE\n"
                                 "0 0 1\n1 0 2\n0 1 3\n1 2 3\n";
// All three variables serve as axes in a 3D frame, so none is left to smooth; Volume4 adds P for
// that.
constexpr const char *Volume3 = "VARIABLES = \"X\" \"Y\" \"Z\"\n"
                                "ZONE I=2, J=2, K=2, F=POINT\n"
                                "0 0 0\n1 0 0\n0 1 0\n1 1 0\n0 0 1\n1 0 1\n0 1 1\n1 1 1\n";
constexpr const char *Volume4 = "VARIABLES = \"X\" \"Y\" \"Z\" \"P\"\n"
                                "ZONE I=2, J=2, K=2, F=POINT\n"
                                "0 0 0 1\n1 0 0 2\n0 1 0 3\n1 1 0 4\n"
                                "0 0 1 5\n1 0 1 6\n0 1 1 7\n1 1 1 8\n";

TEST_F(TransformDialogsTest, SmoothingNeedsAnOrderedZoneAndAVariableBesideTheAxes) {
  struct Case {
    const char *Name;
    const char *Data; // NULL: the fixture's 3 x 2 head grid
    const char *Mode;
    bool Expected;
  };
  const Case cases[] = {
      {"2D grid", nullptr, "TWOD", true},
      {"finite elements only", Triangle, "TWOD", false},
      {"volume with 3 variables", Volume3, "THREED", false},
      {"volume with 4 variables", Volume4, "THREED", true},
      {"sketch", nullptr, "SKETCH", false},
  };
  // The mode is set after the load, so it is the one in force when CanSmooth is asked. Each pass
  // overwrites the same case.dat.
  for (const Case &c : cases) {
    Load("case.dat", c.Data ? c.Data
                            : "VARIABLES = \"X\" \"Y\" \"H\"\nZONE I=3, J=2, F=POINT\n"
                              "0 0 10\n1 0 11\n2 0 12\n0 1 13\n1 1 14\n2 1 15\n");
    Run(std::string("$!FRAMEMODE = ") + c.Mode + "\n");
    EXPECT_EQ(CanSmooth(), c.Expected) << c.Name;
  }
}

TEST_F(TransformDialogsTest, SmoothDialogShowsItsSettingsAndClosesWhenNothingCanBeSmoothed) {
  Run("$!FRAMEMODE = TWOD\n");
  win::testing::Driver smooth = Open(SmoothItem, 56);
  EXPECT_EQ(smooth.Caption(), "Smooth");
  EXPECT_EQ(smooth.Text(1776), "V3 : H") << "the first variable beside the axes";
  EXPECT_EQ(smooth.Text(1777), "1 : ZONE 001");
  EXPECT_EQ(smooth.Text(1711), "1");
  EXPECT_EQ(smooth.Text(1712), "0.5");
  EXPECT_EQ(smooth.Text(1713), "Fixed");
  // The click on another control ends the edit: 0.99 is refused with one box and the field returns
  // to 0.5.
  smooth.Type(1712, "0.99");
  smooth.Click(1711);
  ASSERT_EQ(BoxTexts().size(), 1u);
  EXPECT_EQ(smooth.Text(1712), "0.5");
  Recorder->Boxes.clear();
  smooth.Screenshot("smooth");
  smooth.Click(1717);
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Smoothing was successful"});

  // The triangle replaces the only ordered zone, so the open dialog must cease to exist, not
  // merely be hidden.
  Load("fe.dat", Triangle);
  EXPECT_FALSE(DlgExists(MakeControlId(56, 0, 0)));
}

TEST_F(TransformDialogsTest, PresetAngleRotatesAndIsRecordedAndTooLargeAnAngleIsRefused) {
  Run("$!FRAMEMODE = TWOD\n");
  win::testing::Driver rotate = Open(RotateItem, 59);
  EXPECT_EQ(rotate.Caption(), "2D Rotate");
  EXPECT_EQ(rotate.Text(1747), "90");
  {
    // The Angle list opens on the angle shown (" 90").
    SetFocus(rotate.Item(1747));
    rotate.PressKey(win::VK_F1 + 3); // F4
    win::COMBOBOXINFO info;
    ASSERT_TRUE(win::GetComboBoxInfo(rotate.Item(1747), &info) && info.hwndList);
    // List indices start at 0, so 1 means the second entry is highlighted.
    EXPECT_EQ(win::SendMessage(info.hwndList, win::LB_GETCURSEL, 0, 0), 1);
    rotate.PressKey(win::VK_ESCAPE);
  }
  rotate.SelectEntry(1747, "-135");
  EXPECT_EQ(rotate.Text(1747), "-135");
  win::testing::Driver(rotate.Item(1747)).Type(1001, "1500"); // the combo's edit field
  rotate.Click(1755);
  ASSERT_EQ(BoxTexts().size(), 1u);
  EXPECT_NE(BoxTexts()[0].find("Value Out of Range"), std::string::npos) << BoxTexts()[0];
  EXPECT_EQ(rotate.Text(1747), "-135");
  Recorder->Boxes.clear();

  // Recording starts after the refused entry, so the record can only hold the angle that was
  // accepted.
  ASSERT_TRUE(StartMacroRecording(RecordFile.c_str()));
  rotate.SelectEntry(1758, 0);
  rotate.Screenshot("rotate-2d");
  rotate.Click(1759);
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"2D Rotation successful"});
  EndMacroRecording(false);
  EXPECT_NE(RecordedText().find("ANGLE = -135"), std::string::npos) << RecordedText();
  // The point (1, 0) turned by -135 degrees about the origin.
  const double x = GetFieldDataValue(GetFieldDataPtr(CurFrame->DataSet, 0, 0), 1);
  const double y = GetFieldDataValue(GetFieldDataPtr(CurFrame->DataSet, 0, 1), 1);
  // cos(-135) and sin(-135) are both -0.7071, so (1, 0) lands on (-0.7071, -0.7071).
  EXPECT_NEAR(x, -std::sqrt(0.5), 1e-6);
  EXPECT_NEAR(y, -std::sqrt(0.5), 1e-6);
}

TEST_F(TransformDialogsTest, PolarTextsNameTheAxisVariablesAndHideTheThirdInTwoD) {
  Run("$!FRAMEMODE = TWOD\n");
  win::testing::Driver polar = Open(PolarItem, 57);
  EXPECT_EQ(polar.Caption(), "Transform Polar to Rectangular");
  EXPECT_EQ(polar.Text(1721), "The current XY-variables will be treated as polar coordinates.");
  EXPECT_EQ(polar.Text(1725), "  V1 : X");
  EXPECT_EQ(polar.Text(1726), "  V2 : Y");
  // Unused lines hold a single space, not an empty string.
  EXPECT_EQ(polar.Text(1727), " ");
  EXPECT_EQ(polar.Text(1724), " ");
  polar.Screenshot("polar-to-rectangular");

  Load("vol.dat", Volume4);
  Run("$!FRAMEMODE = THREED\n");
  // The dialog is still open; the driver from the first Open keeps reading it, so the texts must
  // change in place.
  ChooseMenuCommand(PolarItem);
  EXPECT_EQ(polar.Text(1724), "Psi : ");
  EXPECT_EQ(polar.Text(1727), "  V3 : Z");

  win::testing::Driver cell = Open(CellItem, 58);
  EXPECT_EQ(cell.Caption(), "Shift Cell-Centered Data");
  EXPECT_EQ(cell.Entries(1738).size(), 4u);
  cell.Screenshot("cell-centered");
}

} // namespace transform_test
