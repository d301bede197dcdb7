// The extraction dialogs: data points from the points and line mouse modes
// or a picked geometry (their targets, the count field, the file dialog),
// the finite-element boundary and the streamtrace and iso-surface dialogs.
#include "EngineDialogFixture.h"

#include "engine/action/MacroRunActions.h"
#include "engine/data/DataSet.h"
#include "engine/dialogs/data/ExtractDialogs.h"
#include "engine/gui/MouseDispatch.h"

#include <fstream>

namespace extract_test {

constexpr unsigned FEBoundItem = 3280, DiscretePointsItem = 3285, PolylineItem = 3286;
constexpr int FileRadio = 1857, ZoneRadio = 1858, DistanceCheck = 1859, CountField = 1861,
              RegularRadio = 1862, ExtractButton = 1864;

class ExtractDialogsTest : public EngineDialogTest {
protected:
  // The tests here start from a 2D frame.
  void SetUp() override {
    EngineDialogTest::SetUp();
    Run("$!FRAMEMODE = TWOD\n");
  }
  // Drops the dialogs before their shared extraction state is reset, and the fixture goes last.
  void TearDown() override {
    for (int32_t n : {65, 66, 68, 69})
      DlgDrop(MakeControlId(static_cast<uint32_t>(n), 0, 0));
    ResetExtractDialogs();
    EngineDialogTest::TearDown();
  }

  void Run(const std::string &Text) { RunMacroText("#!MC 750\n" + Text); }

  // The mode's points finished, as the mode hands them on.
  void FinishPoints(unsigned Item) {
    ChooseMenuCommand(Item);
    ExtractCallback_pf callback = CurrentExtractCallback();
    ASSERT_NE(callback, nullptr);
    double x[] = {0.5, 1.5}, y[] = {0.5, 0.5};
    ASSERT_TRUE(callback(2, x, y));
  }

  // Counts the enabled zones of the data set. The head data starts with one, so 2 means that an
  // extraction added a zone.
  static int32_t NumZones() { return MemberCount(CurFrame->DataSet->EnabledZones); }
};

TEST_F(ExtractDialogsTest, ZoneTargetTurnsTheDistanceVariableOffAndExtractsThePoints) {
  FinishPoints(DiscretePointsItem);
  win::testing::Driver data = Dialog(66);
  EXPECT_EQ(data.Caption(), "Extract DataPoints");
  EXPECT_FALSE(data.Enabled(CountField)) << "points mode: exactly the points";
  EXPECT_FALSE(data.Enabled(RegularRadio));
  EXPECT_TRUE(data.Checked(FileRadio));
  EXPECT_TRUE(data.Enabled(DistanceCheck));
  data.Click(DistanceCheck);
  EXPECT_TRUE(data.Checked(DistanceCheck));
  // Choosing the zone target clears the distance option as well as disabling it. Going back to the
  // file target enables it again but doesn't restore the check mark.
  data.Click(ZoneRadio);
  EXPECT_FALSE(data.Checked(DistanceCheck));
  EXPECT_FALSE(data.Enabled(DistanceCheck));
  data.Click(FileRadio);
  EXPECT_TRUE(data.Enabled(DistanceCheck));
  EXPECT_FALSE(data.Checked(DistanceCheck));
  data.Screenshot("extract-data-points");

  data.Click(ZoneRadio);
  data.Click(ExtractButton);
  // One zone from the head data plus the extracted one. After success the dialog is gone and the
  // mouse returns to the selection mode.
  EXPECT_EQ(NumZones(), 2) << testing::PrintToString(BoxTexts());
  EXPECT_FALSE(DlgExists(MakeControlId(66, 0, 0)));
  EXPECT_EQ(CurrentMouseMode, Mouse_Select);
}

TEST_F(ExtractDialogsTest, LineModeEnablesTheCountAndACancelledFileDialogKeepsTheDialog) {
  FinishPoints(PolylineItem);
  win::testing::Driver data = Dialog(66);
  EXPECT_TRUE(data.Enabled(CountField));
  // The count applies only in line mode, where 20 is proposed. The 7 typed next differs from it,
  // so a dialog rebuilt after the cancel would show.
  EXPECT_EQ(data.Text(CountField), "20");
  data.Type(CountField, "7");
  data.Click(FileRadio);
  Session->OnModal([](win::testing::Driver &File) {
    EXPECT_EQ(File.Caption(), "Extract DataPoints to File");
    File.Click(win::IDCANCEL);
  });
  data.Click(ExtractButton);
  // Cancelling the file dialog ends only that attempt: the dialog, the typed count and the mouse
  // mode stay, so the second click can use the same line.
  ASSERT_TRUE(DlgIsUp(MakeControlId(66, 0, 0)));
  EXPECT_EQ(data.Text(CountField), "7");
  EXPECT_EQ(CurrentMouseMode, Mouse_ExtractLine);

  Session->OnModal([](win::testing::Driver &File) {
    File.Type(win::IDC_FILE_NAME, "line.dat");
    File.Click(win::IDOK);
  });
  data.Click(ExtractButton);
  EXPECT_FALSE(DlgExists(MakeControlId(66, 0, 0))) << testing::PrintToString(BoxTexts());
  EXPECT_TRUE(std::filesystem::exists(Root / "line.dat"));
  // Extracting to a file leaves the data set with its one zone.
  EXPECT_EQ(NumZones(), 1);
}

TEST_F(ExtractDialogsTest, WithoutPointsOrAPickedPolylineExtractIsRefused) {
  // Opened as the menu's geometry entry opens it, while a line mode is on
  // and no geometry is picked.
  SetMouseMode(Mouse_ExtractLine);
  DlgLaunch(MakeControlId(MainWindowDialogNumber, 0, 0), MakeControlId(66, 0, 0),
            FindDialogLauncher(66), DialogMode_ModelessLocked);
  win::testing::Driver data = Dialog(66);
  EXPECT_TRUE(data.Enabled(RegularRadio)) << "a geometry source";
  // With the zone target no file dialog comes into play, so the refusal is all there is to see.
  data.Click(ZoneRadio);
  data.Click(ExtractButton);
  EXPECT_EQ(BoxTexts(),
            std::vector<std::string>{"There are no points or polyline to extract from"});
  EXPECT_TRUE(DlgIsUp(MakeControlId(66, 0, 0)));
  // The refusal leaves the dialog open and adds no zone.
  EXPECT_EQ(NumZones(), 1);
}

TEST_F(ExtractDialogsTest, FEBoundaryListsOnlyFiniteElementZones) {
  // Two zones on the same four points: an ordered 2 x 2 grid, which the list must leave out, and a
  // mesh of two triangles.
  WriteText(Root / "mixed.dat", "VARIABLES = \"X\" \"Y\" \"H\"\n"
                                "ZONE T=\"grid\" I=2, J=2, F=POINT\n"
                                "0 0 1\n1 0 2\n0 1 3\n1 1 4\n"
                                "ZONE T=\"mesh\" N=4, E=2, F=FEPOINT, ET=TRIANGLE\n"
                                "0 0 1\n1 0 2\n0 1 3\n1 1 4\n1 2 3\n2 4 3\n");
  Run("$!READDATASET '\"mixed.dat\"'\n$!FRAMEMODE = TWOD\n");
  ChooseMenuCommand(FEBoundItem);
  win::testing::Driver fe = Dialog(68);
  EXPECT_EQ(fe.Caption(), "Extract FE-Boundary");
  // The mesh keeps its number 2 from the data set although it stands on the first line of the
  // list, so line and zone number differ.
  EXPECT_EQ(fe.Entries(1913), std::vector<std::string>{"2 : mesh"});
  EXPECT_FALSE(fe.Enabled(1909)) << "value blanking is off";
  fe.Screenshot("extract-fe-boundary");
  fe.Click(1910);
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Boundary zone created"});
  // The two zones read from the file plus the new boundary. The dialog stays open and its list
  // grows from one line to two.
  EXPECT_EQ(NumZones(), 3);
  EXPECT_EQ(fe.Entries(1913).size(), 2u) << "the new boundary zone is finite-element too";
}

} // namespace extract_test
