// The Probe At sheet opened from the Data menu: the refusal in an XY frame
// without active maps, the empty-field messages, the index limits, the
// volume choice of a 3D frame, and a typed position shown by the probe
// results sheet.
#include "EngineDialogFixture.h"

#include "engine/action/MacroRunActions.h"
#include "engine/dialogs/probe/ProbeAtSheet.h"
#include "engine/dialogs/probe/ProbeDisplay.h"
#include "engine/dialogs/probe/ProbeSheet.h"
#include "engine/gui/CustomControls.h"
#include "engine/gui/DialogBase.h"
#include "engine/gui/MouseDispatch.h"

#include <fstream>

namespace probeat_test {

// Drives the Probe At sheet through its real controls against small data files written by the
// fixture. The tests open the sheet by menu command or by its launcher, type into the position
// page (140) or the index page (141), and read the outcome from the recorded message boxes or from
// the values page (135) of the results sheet. Commands reach the engine as macro files, so the
// frame mode and active zones are set before a sheet opens. Mouse mode and dialog state are shared
// by the whole process, which is why the fixture resets them after a test.
constexpr unsigned ProbeAtItem = 3298;
constexpr int XField = 4408, YField = 4411, InVolume = 4416, CoordDoProbe = 4417;
constexpr int IField = 4421, ChoiceLabel = 4419;

// Leaves a 2D frame with the plane of grid.dat as its active zone; tests that need another data
// set or mode run a further macro on top of that.
class ProbeAtSheetTest : public EngineDialogTest {
protected:
  void SetUp() override {
    EngineDialogTest::SetUp();
    // A 12 x 3 plane, H = 10 I + J (1-based), X = I - 1, Y = J - 1; and a
    // 2 x 2 x 2 block for the 3D frame.
    {
      // The inner block closes the stream, so the file is complete on disk before the macro below
      // reads it.
      std::ofstream out(Root / "grid.dat");
      out << "VARIABLES = \"X\" \"Y\" \"Z\" \"H\"\nZONE T=\"Grid\", I=12, J=3, F=POINT\n";
      for (int j = 0; j < 3; j++)
        for (int i = 0; i < 12; i++)
          out << i << ' ' << j << " 0 " << 10 * (i + 1) + j + 1 << '\n';
    }
    {
      std::ofstream out(Root / "block.dat");
      out << "VARIABLES = \"X\" \"Y\" \"Z\" \"H\"\nZONE T=\"Block\", I=2, J=2, K=2, F=POINT\n";
      // The bits of n give the corner, X fastest and Z slowest: n = 6 yields X = 0, Y = 1, Z = 1.
      for (int n = 0; n < 8; n++)
        out << n % 2 << ' ' << (n / 2) % 2 << ' ' << n / 4 << " 0\n";
    }
    Run("$!READDATASET '\"grid.dat\"'\n$!FRAMEMODE = TWOD\n$!ACTIVEFIELDZONES = [1]\n");
  }
  void TearDown() override {
    // A successful probe from the sheet leaves the mouse in probe mode, so the mode is put back
    // before the dialogs are reset and the base fixture shuts down.
    SetMouseMode(Mouse_Select);
    ResetAtProbeSheet();
    ResetProbeSheet();
    ResetProbeDisplay();
    EngineDialogTest::TearDown();
  }

  void Run(const std::string &Commands) {
    // The temporary stream is destroyed at the end of this statement, which flushes and closes
    // run.mcr before it is run. Repeated calls overwrite the same file.
    std::ofstream(Root / "run.mcr") << "#!MC 750\n" << Commands;
    // A failed assertion returns from this helper alone; the calling test carries on, so tests
    // that depend on the result check the state themselves.
    ASSERT_TRUE(Action_RunMacro((Root / "run.mcr").string().c_str()));
  }

  static bool SheetUp(int32_t Number) { return DlgIsUp(MakeControlId(uint32_t(Number), 0, 0)); }
  static win::testing::Driver Page(int32_t Number) {
    return win::testing::Driver(DlgIdToWindow(MakeControlId(uint32_t(Number), 0, 0)));
  }
  static void SelectPage(int32_t Sheet, int Index) {
    auto *sheet = dynamic_cast<CQZBaseSheet *>(EngineWindowOf(Page(Sheet).Window()));
    ASSERT_TRUE(sheet);
    // Pending messages are pumped after the switch so that the new page has settled before a test
    // looks up its controls.
    sheet->SelectPage(Index);
    win::PumpPending();
  }
  // Typed and committed as leaving the field commits it.
  static void Enter(int32_t PageNumber, int Id, const char *Text) {
    // Typing fills the field, and the commit request carrying the control id makes the page check
    // it. The message is sent, not posted, so the check is over when this returns.
    Page(PageNumber).Type(Id, Text);
    win::SendMessage(Page(PageNumber).Window(), EditCommitRequest, static_cast<win::WPARAM>(Id),
                     0);
  }
};

TEST_F(ProbeAtSheetTest, AnXYFrameWithoutActiveMapsIsRefused) {
  Run("$!FRAMEMODE = XY\n$!ACTIVEXYMAPS = []\n");
  ASSERT_EQ(CurFrame->FrameMode, Frame_XY);
  EXPECT_EQ(MemberCount(CurFrame->ActiveXYMaps), 0);
  // The menu item is disabled then; the probe sheet's buttons still ask.
  Recorder->Answer({true});
  // Launched directly, because the menu route is closed in this state and the refusal inside the
  // launcher is what the test is after.
  LaunchAtProbeSheet();
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"No XY Maps are active."});
  EXPECT_FALSE(SheetUp(139));
}

TEST_F(ProbeAtSheetTest, AnEmptyCoordinateNamesItsLetter) {
  ChooseMenuCommand(ProbeAtItem);
  ASSERT_TRUE(SheetUp(139));
  win::testing::Driver position = Page(140);
  EXPECT_EQ(Page(139).Caption(), "Probe At");
  EXPECT_FALSE(position.Visible(4403)) << "the XY axis group is hidden in a 2D frame";
  // The same control is expected to be enabled in the 3D frame test at the end of the file.
  EXPECT_FALSE(position.Enabled(4414));
  EXPECT_FALSE(position.Checked(InVolume));
  Page(139).Screenshot("probe-at-position-2d");

  const struct {
    const char *X, *Y, *Message;
  } cases[] = {{"1", "", "Please enter a Y-Position value"},
               {"", "1", "Please enter an X-Position value"},
               {"1", "abc", "Invalid Probe"}};
  // The sheet stays open between cases, so both fields are typed every time, an empty string
  // clearing what the case before left. One answer is queued for the one box expected.
  for (const auto &c : cases) {
    Recorder->Boxes.clear();
    Recorder->Answer({true});
    position.Type(XField, c.X);
    position.Type(YField, c.Y);
    position.Click(CoordDoProbe);
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{c.Message}) << c.X << ", " << c.Y;
  }
  EXPECT_FALSE(SheetUp(134));
}

TEST_F(ProbeAtSheetTest, ATypedPositionIsProbedAndShownOnTheProbeSheet) {
  ChooseMenuCommand(ProbeAtItem);
  win::testing::Driver position = Page(140);
  position.Type(XField, "4.5");
  position.Type(YField, "1.5");
  position.Click(CoordDoProbe);
  EXPECT_EQ(CurrentMouseMode, Mouse_Probe);
  EXPECT_TRUE(BoxTexts().empty()) << testing::PrintToString(BoxTexts());
  ASSERT_TRUE(SheetUp(134));
  // Controls come in threes per variable from 4224, so 3 * 3 + 2 is the value of the fourth, H. X
  // 4.5 and Y 1.5 lie at I = 5.5 and J = 2.5, giving 55 + 2.5 = 57.5.
  EXPECT_EQ(Page(135).Text(4224 + 3 * 3 + 2), "57.5"); // H between I 5 to 6, J 2 to 3
}

// A data set with an ordered volume zone is first shown in 3D; switched to
// 2D, its plane is probed at once (before any redraw), the volume zone
// active or not.
TEST_F(ProbeAtSheetTest, APlaneIsProbedInTwoDRightAfterItsDataSetWasShownInThreeD) {
  {
    std::ofstream out(Root / "both.dat");
    out << "VARIABLES = \"X\" \"Y\" \"Z\" \"H\"\nZONE T=\"Grid\", I=12, J=3, F=POINT\n";
    for (int j = 0; j < 3; j++)
      for (int i = 0; i < 12; i++)
        out << i << ' ' << j << " 0 " << 10 * (i + 1) + j + 1 << '\n';
    out << "ZONE T=\"Block\", I=2, J=2, K=2, F=POINT\n";
    for (int n = 0; n < 8; n++)
      out << n % 2 << ' ' << (n / 2) % 2 << ' ' << n / 4 << " 0\n";
  }
  // The last case gives I = J = 1.5, hence 15 + 1.5 = 16.5. H is 0 throughout the block, so a
  // probe that hit the block instead of the plane would show a different value.
  struct Case {
    const char *Active, *X, *Y, *H;
  } cases[] = {{"[1]", "4.5", "1.5", "57.5"},
               {"[1-2]", "4.5", "1.5", "57.5"},
               {"[1]", "0.5", "0.5", "16.5"}}; // where the block lies over the plane
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << c.Active << " " << c.X << ", " << c.Y);
    // The data set is read anew in every pass, so no case profits from what an earlier probe or
    // mode switch left behind.
    Run("$!READDATASET '\"both.dat\"'\n$!FRAMEMODE = TWOD\n$!ACTIVEFIELDZONES = " +
        std::string(c.Active) + "\n");
    ASSERT_EQ(CurFrame->DataSet->NumZones, 2);
    ChooseMenuCommand(ProbeAtItem);
    win::testing::Driver position = Page(140);
    position.Type(XField, c.X);
    position.Type(YField, c.Y);
    position.Click(CoordDoProbe);
    EXPECT_TRUE(BoxTexts().empty()) << testing::PrintToString(BoxTexts());
    ASSERT_TRUE(SheetUp(134));
    EXPECT_EQ(Page(135).Text(4224 + 3 * 3 + 2), c.H);
    Recorder->Boxes.clear();
  }
}

TEST_F(ProbeAtSheetTest, ACommittedIndexBeyondTheZoneShowsTheNearestEnd) {
  ChooseMenuCommand(ProbeAtItem);
  SelectPage(139, 1);
  win::testing::Driver index = Page(141);
  EXPECT_EQ(index.Text(ChoiceLabel), "Zone");
  EXPECT_FALSE(index.Enabled(4427)) << "a plane has no K to enter";
  EXPECT_EQ(index.Text(4427), "1");
  Page(139).Screenshot("probe-at-index");
  const struct {
    const char *Typed, *Shown;
  } cases[] = {{"20", "12"}, {"-20", "1"}};
  // Both ends are covered: 20 is pulled down to 12 and -20 up to 1, while the message names the
  // maximum in either case.
  for (const auto &c : cases) {
    Recorder->Boxes.clear();
    Recorder->Answer({true});
    Enter(141, IField, c.Typed);
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"I-Max for this zone is 12"}) << c.Typed;
    EXPECT_EQ(index.Text(IField), c.Shown);
  }
}

TEST_F(ProbeAtSheetTest, AThreeDFrameWithAVolumeZoneProbesWithinTheVolume) {
  Run("$!READDATASET '\"block.dat\"'\n$!FRAMEMODE = THREED\n");
  ChooseMenuCommand(ProbeAtItem);
  win::testing::Driver position = Page(140);
  EXPECT_TRUE(position.Enabled(InVolume));
  EXPECT_TRUE(position.Checked(InVolume));
  EXPECT_TRUE(position.Enabled(4414));
  Page(139).Screenshot("probe-at-position-3d");
}

} // namespace probeat_test
