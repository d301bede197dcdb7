// XY-Plot Curve Information opened from the Data menu on an XY frame whose
// first map is a polynomial fit and whose second draws line segments: the
// labels and details, the two file writes, the proposed name, the record.
#include "EngineDialogFixture.h"

#include "engine/action/MacroRunActions.h"
#include "engine/dialogs/data/CurveInfoDialog.h"
#include "engine/frame/DataSetAttach.h"
#include "engine/render/XYCurves.h"

#include <fstream>
#include <sstream>

namespace curveinfo_test {

constexpr unsigned CurveInfoItem = 3295;
constexpr int MapList = 1583, XVarText = 1574, YVarText = 1575, ZoneText = 1576, DetailsBox = 1578,
              CoefficientsButton = 1579, PointsButton = 1580;

// Gives each test an XY frame with exactly two active maps: map 1 fits a curve to variable 2, map
// 2 joins variable 3 with line segments. The tests tell the maps apart by these Y variables.
class CurveInfoDialogTest : public EngineDialogTest {
protected:
  void SetUp() override {
    EngineDialogTest::SetUp();
    RunMacro("$!FRAMEMODE = XY\n");
    // The macros below edit maps 1 and 2, so default maps are made when the switch to XY mode left
    // none active.
    if (IsEmpty(CurFrame->ActiveXYMaps))
      CreateDefaultXYMaps(CurFrame);
    RunMacro("$!XYMAP [1] LINES{FORM = CURVFIT}\n$!XYMAP [2] ASSIGN{XAXISVAR = 1 YAXISVAR = 3}\n"
             "$!ACTIVEXYMAPS = [1,2]\n");
    ASSERT_EQ(MemberCount(CurFrame->ActiveXYMaps), 2);
  }
  // The dialog goes first, then its remembered choice is reset so that it can't reach the next
  // test, and the fixture is torn down last.
  void TearDown() override {
    DlgDrop(MakeControlId(50, 0, 0));
    ResetCurveInfoDialog();
    EngineDialogTest::TearDown();
  }

  // Adds the macro header line, so callers pass only commands.
  void RunMacro(const std::string &Text) { RunMacroText("#!MC 750\n" + Text); }

  // Uses EXPECT because the fatal ASSERT macros can't be used in a function that returns a value.
  win::testing::Driver Open() {
    ChooseMenuCommand(CurveInfoItem);
    win::testing::Driver d(DlgIdToWindow(MakeControlId(50, 0, 0)));
    EXPECT_EQ(d.Caption(), "XY-Plot Curve Information");
    return d;
  }

  // A file that can't be opened gives an empty string, so a comparison with the expected contents
  // fails instead of stopping the test.
  std::string FileText(const std::string &Name) const {
    std::ifstream in(Root / Name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  // Answers the file dialog with Name, checking its title and proposal.
  void AnswerFileDialog(const std::string &Title, const std::string &Proposed,
                        const std::string &Name) {
    // The handler must be registered before the click that opens the file dialog. It runs after
    // this method has returned, so it captures the strings by value. Proposed need only occur
    // somewhere in the name field, which lets a full path pass.
    Session->OnModal([=](win::testing::Driver &f) {
      EXPECT_EQ(f.Caption(), Title);
      EXPECT_NE(f.Text(win::IDC_FILE_NAME).find(Proposed), std::string::npos)
          << f.Text(win::IDC_FILE_NAME);
      f.Type(win::IDC_FILE_NAME, Name);
      f.Click(win::IDOK);
    });
  }
};

TEST_F(CurveInfoDialogTest, AFitShowsItsCoefficientsAndLineSegmentsTheirNote) {
  win::testing::Driver d = Open();
  EXPECT_EQ(d.Entries(MapList).size(), 2u);
  EXPECT_EQ(d.Text(XVarText), "V1: X");
  EXPECT_EQ(d.Text(YVarText), "V2: Y");
  EXPECT_EQ(d.Text(ZoneText), "1: ZONE 001");
  const std::string details = d.Text(DetailsBox);
  // Calling rfind with position 0 can match only at the start, so this tests the prefix. The
  // coefficients after it are left unchecked.
  EXPECT_EQ(details.rfind("\r\nPOLYNOMIAL FIT DATA:\r\n\r\nPwr,Coef\r\n", 0), 0u) << details;
  EXPECT_EQ(details.find("X-Axis Variable"), std::string::npos); // the labels show them
  d.Screenshot("curve-information");

  // List entries count from 0, so entry 1 is map 2, which SetUp gave variable 3 as its Y variable.
  d.SelectEntry(MapList, 1);
  EXPECT_EQ(d.Text(YVarText), "V3: H");
  EXPECT_EQ(d.Text(DetailsBox),
            "No Curve Data - This XY-Map Is assigned\r\nto draw simple line segments\r\n");
}

// Writes coefficients and then points while a macro is being recorded, then replays the record.
// The order matters: the second file dialog must propose the name typed into the first.
TEST_F(CurveInfoDialogTest, TheWritesProduceTheFilesRecordAndProposeTheLastName) {
  win::testing::Driver d = Open();
  ASSERT_TRUE(StartMacroRecording(RecordFile.c_str()));
  AnswerFileDialog("Write Coefficients to File", "", "coef.txt");
  d.Click(CoefficientsButton);
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Curve coefficient information written"});
  // Unlike the details box, the file names the zone and both variables, and its lines are compared
  // with plain newlines.
  const std::string coefficients = FileText("coef.txt");
  EXPECT_EQ(coefficients.rfind("\nPOLYNOMIAL FIT DATA:\n"
                               "ZONE            = ZONE 001 (Zone  1)\n"
                               "X-Axis Variable = X (Variable  1)\n"
                               "Y-Axis Variable = Y (Variable  2)\n"
                               "\nPwr,Coef\n"
                               " 0 |   ",
                               0),
            0u)
      << coefficients;

  // Clearing the recorded boxes makes the next comparison see only the message of the second
  // write.
  Recorder->Boxes.clear();
  AnswerFileDialog("Write DataPoints to File", "coef.txt", "points.dat");
  d.Click(PointsButton);
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Curve data points written"});
  const std::string points = FileText("points.dat");
  EXPECT_EQ(points.rfind("\nTITLE=\"POLYNOMIAL FIT DATAPOINTS:\"\n"
                         "VARIABLES = \"X\",\"Y\"\n"
                         "ZONE T= \"ZONE 001\"\n"
                         "          0 ",
                         0),
            0u)
      << points;
  // Recording ends before its text is read and before the same file is run as a macro.
  EndMacroRecording(false);
  const std::string recorded = RecordedText();
  EXPECT_NE(recorded.find("$!WRITECURVEINFO"), std::string::npos) << recorded;
  EXPECT_NE(recorded.find("CURVEINFOMODE = CURVEPOINTS"), std::string::npos) << recorded;

  // The record replays: the files are written again.
  DlgDrop(MakeControlId(50, 0, 0));
  // With the file removed, only the replay can bring it back, so equal contents prove that the
  // recorded command carries all it needs.
  std::filesystem::remove(Root / "points.dat");
  ASSERT_TRUE(Action_RunMacro(RecordFile.c_str()));
  EXPECT_EQ(FileText("points.dat"), points);
}

// A fit that cannot be made (every point at one X) is told when the
// dialog shows it and again at a write, which then asks for no file,
// writes none and says nothing of success.
TEST_F(CurveInfoDialogTest, AFitThatCannotBeMadeWritesNothingAndClaimsNothing) {
  // Gives every point X = 1, which leaves the polynomial fit no spread in X to work with.
  RunMacro("$!ALTERDATA EQUATION = 'V1 = 1'\n");
  // An earlier file under the name the other tests write shows whether a failed write truncates or
  // replaces it.
  std::ofstream(Root / "coef.txt") << "the earlier file\n";
  win::testing::Driver d = Open();
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Cannot Determine Curve Coefficients"});
  Recorder->Boxes.clear();
  d.Click(CoefficientsButton);
  d.Click(PointsButton);
  // One message per click and nothing else: the exact comparison also rules out a success message.
  // No file dialog handler is registered, as none should open.
  EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"Cannot Determine Curve Coefficients",
                                                  "Cannot Determine Curve Coefficients"}));
  EXPECT_EQ(FileText("coef.txt"), "the earlier file\n");
}

// The choice survives closing with OK and shows again at the next opening. Once map 2 is no longer
// active, the dialog falls back to map 1, whose Y variable is V2.
TEST_F(CurveInfoDialogTest, TheChosenMapIsRememberedWhileItStaysActive) {
  win::testing::Driver d = Open();
  d.SelectEntry(MapList, 1);
  d.Click(win::IDOK);
  EXPECT_FALSE(DlgIsUp(MakeControlId(50, 0, 0)));
  EXPECT_EQ(Open().Text(YVarText), "V3: H");
  DlgDrop(MakeControlId(50, 0, 0));
  RunMacro("$!ACTIVEXYMAPS = [1]\n");
  EXPECT_EQ(Open().Text(YVarText), "V2: Y");
}

// Argument 0 asks for maps with X independent, 1 for maps with Y independent. Map 2 switches the
// second answer to true, and deactivating it switches it back, so inactive maps don't count.
TEST_F(CurveInfoDialogTest, AMapWithYIndependentIsFoundAmongTheActiveMaps) {
  EXPECT_TRUE(AnyActiveXYMapHasIndVar(0));
  EXPECT_FALSE(AnyActiveXYMapHasIndVar(1));
  RunMacro("$!XYMAP [2] ASSIGN{FUNCTIONDEPENDENCY = YINDEPENDENT}\n");
  EXPECT_TRUE(AnyActiveXYMapHasIndVar(1));
  RunMacro("$!ACTIVEXYMAPS = [1]\n");
  EXPECT_FALSE(AnyActiveXYMapHasIndVar(1));
}

// The menu offers the dialog only with an active map; opened without one
// it shows nothing and refuses to write.
TEST_F(CurveInfoDialogTest, WithoutAnActiveMapTheTextIsEmptyAndWritesAreRefused) {
  // Empties the set directly and then launches the dialog by number, which goes past the menu
  // entry.
  ClearSet(CurFrame->ActiveXYMaps);
  DlgLaunch(MakeControlId(1, 0, 0), MakeControlId(50, 0, 0), FindDialogLauncher(50),
            DialogMode_ModelessLocked);
  win::testing::Driver d(DlgIdToWindow(MakeControlId(50, 0, 0)));
  EXPECT_EQ(d.Text(DetailsBox), "");
  EXPECT_EQ(d.Text(XVarText), "");
  d.Click(CoefficientsButton);
  d.Click(PointsButton);
  // Each button refuses by itself, hence the same message twice.
  EXPECT_EQ(BoxTexts(),
            (std::vector<std::string>{"No XY Maps are active.", "No XY Maps are active."}));
}

} // namespace curveinfo_test
