// The probe results sheet as the probe mouse mode opens it: the values in
// one or two lines per variable, the zone and cell details of an ordered
// and a tetrahedral zone, and when it stays shut or closes.
#include "EngineDialogFixture.h"

#include "engine/action/MacroRunActions.h"
#include "engine/dialogs/probe/ProbeDisplay.h"
#include "engine/dialogs/probe/ProbeSheet.h"
#include "engine/gui/DialogBase.h"
#include "engine/gui/MouseDispatch.h"
#include "engine/interact/Probe.h"

#include <fstream>

namespace probesheet_test {

// Checks the probe results sheet by running probes directly and reading the text, visibility and
// enabled state of its controls. The fixture loads an ordered and a tetrahedral zone and enters
// probe mode; a successful probe then fills the shared CurrentProbeInfo record and brings up the
// sheet through the installed callback. Control ids are computed from a row number, so the helpers
// below must agree with the numbering of the pages. Later tests alter the record, the callback,
// the mouse mode or the frame mode to see the sheet follow or stay shut.
constexpr int OneLinePerVariable = 4221, ZoneText = 4273, ScrollDown = 4271;
// Rows of the two layouts of the values page, 1-based: label, name, value.
constexpr int OneLine(int Row) { return 4224 + 3 * (Row - 1); }
// Row 4 starts at 4255 + 9 = 4264, so its value is control 4266.
constexpr int TwoLine(int Row) { return 4255 + 3 * (Row - 1); }
// Label and value alternate, two controls per row: row 3 has its label at 4292 and its value at
// 4293.
constexpr int InfoLabel(int Row) { return 4288 + 2 * (Row - 1); }
constexpr int InfoValue(int Row) { return InfoLabel(Row) + 1; }

// The tests start in a 3D frame with both zones active and the mouse in probe mode.
class ProbeSheetTest : public EngineDialogTest {
protected:
  void SetUp() override {
    EngineDialogTest::SetUp();
    // A 10 x 5 x 3 zone whose P is the point's 0-based index divided by 7,
    // and a one-tetrahedron zone.
    {
      std::ofstream out(Root / "block.dat");
      // P is declared double so that values such as 123 / 7 keep digits that single precision
      // would lose.
      out << "VARIABLES = \"X\" \"Y\" \"Z\" \"P\"\n"
             "ZONE T=\"Block\", I=10, J=5, K=3, F=POINT, DT=(DOUBLE DOUBLE DOUBLE DOUBLE)\n";
      // Seventeen significant digits are enough to bring any double back unchanged from text.
      out.precision(17);
      for (int n = 0; n < 150; n++)
        out << n % 10 << ' ' << (n / 10) % 5 << ' ' << n / 50 << ' ' << n / 7.0 << '\n';
      // The tetrahedron starts at X = 20, clear of the block that ends at X = 9, so a position
      // falls in one zone at most. P equals the node number.
      out << "ZONE T=\"Tet\", N=4, E=1, F=FEPOINT, ET=TETRAHEDRON\n"
             "20 0 0 1\n30 0 0 2\n20 10 0 3\n20 0 10 4\n1 2 3 4\n";
    }
    std::ofstream(Root / "block.mcr") << "#!MC 750\n$!READDATASET '\"block.dat\"'\n"
                                         "$!FRAMEMODE = THREED\n$!ACTIVEFIELDZONES = [1-2]\n";
    ASSERT_TRUE(Action_RunMacro((Root / "block.mcr").string().c_str()));
    // Probe mode is needed for the sheet to open; outside it the callback stores the result
    // without showing anything.
    SetMouseMode(Mouse_Probe);
  }
  void TearDown() override {
    // Probe mode is left before the sheet and the stored display are reset, so the next test does
    // not inherit them.
    SetMouseMode(Mouse_Select);
    ResetProbeSheet();
    ResetProbeDisplay();
    EngineDialogTest::TearDown();
  }

  static bool SheetUp() { return DlgIsUp(MakeControlId(134, 0, 0)); }
  static win::testing::Driver Page(int32_t Number) {
    return win::testing::Driver(DlgIdToWindow(MakeControlId(uint32_t(Number), 0, 0)));
  }
  static win::testing::Driver Sheet() { return Page(134); }
  static void SelectPage(int Index) {
    auto *sheet = dynamic_cast<CQZBaseSheet *>(EngineWindowOf(Sheet().Window()));
    // A failure here ends the helper but not the test that called it.
    ASSERT_TRUE(sheet);
    sheet->SelectPage(Index);
    win::PumpPending();
  }
};

TEST_F(ProbeSheetTest, AnIndexProbeShowsTheValuesInOneOrTwoLinesAndThePointsIndexes) {
  // The indexes are 0-based: 3 + 2 * 10 + 2 * 50 = 123, and 123 / 7 is the value expected below.
  // The zone page shows them 1-based as 4, 3 and 3.
  ASSERT_TRUE(ProbeAtIndex(0, 3, 2, 2, true, true)); // point 123
  ASSERT_TRUE(SheetUp());
  EXPECT_EQ(Sheet().Caption(), "Probe");
  win::testing::Driver vars = Page(135);
  EXPECT_TRUE(vars.Checked(OneLinePerVariable));
  EXPECT_EQ(vars.Text(OneLine(4)), "V4:");
  EXPECT_EQ(vars.Text(OneLine(4) + 1), "P");
  // A stored double that six digits do not give back shows the digits that
  // do, in either layout.
  EXPECT_EQ(vars.Text(OneLine(4) + 2), "17.571428571428573");
  // The data set has four variables, so rows from the fifth on hold dashes, and with nothing
  // further to show the scroll button is disabled.
  EXPECT_EQ(vars.Text(OneLine(5)), "---");
  EXPECT_EQ(vars.Text(OneLine(10) + 2), "---------");
  EXPECT_EQ(vars.Text(ZoneText), "1 : Block");
  EXPECT_FALSE(vars.Enabled(ScrollDown));
  EXPECT_FALSE(vars.Visible(TwoLine(1)));
  Sheet().Screenshot("probe-sheet-values-one-line");

  // The box starts checked, so one click switches to the two-line layout and hides the first set
  // of rows.
  vars.Click(OneLinePerVariable);
  EXPECT_FALSE(vars.Visible(OneLine(1)));
  EXPECT_TRUE(vars.Visible(TwoLine(5)));
  EXPECT_EQ(vars.Text(TwoLine(4) + 2), "17.571428571428573");
  EXPECT_EQ(vars.Text(TwoLine(5)), "---");
  Sheet().Screenshot("probe-sheet-values-two-lines");

  SelectPage(1);
  win::testing::Driver info = Page(136);
  EXPECT_EQ(info.Text(4277), "1 : Block");
  EXPECT_EQ(info.Text(4279), "Ordered");
  EXPECT_EQ(info.Text(4281), "10");
  EXPECT_EQ(info.Text(4285), "3");
  const std::vector<std::pair<std::string, std::string>> rows = {
      {"I-Index : ", "4"}, {"J-Index : ", "3"}, {"K-Index : ", "3"}};
  for (int row = 1; row <= 3; row++) {
    EXPECT_EQ(info.Text(InfoLabel(row)), rows[size_t(row - 1)].first);
    EXPECT_EQ(info.Text(InfoValue(row)), rows[size_t(row - 1)].second);
  }
  Sheet().Screenshot("probe-sheet-zone-info");
}

TEST_F(ProbeSheetTest, ValuesBeyondWhatTheRecordHoldsShowEmpty) {
  ASSERT_TRUE(ProbeAtIndex(0, 3, 2, 2, true, true));
  // Cutting the record to two values leaves X and Y. The names come from elsewhere and stay, while
  // the third and fourth values must turn blank instead of being read past the end.
  CurrentProbeInfo.Field.ProbeValues[0].resize(2);
  RefillProbeSheet();
  win::testing::Driver vars = Page(135);
  EXPECT_EQ(vars.Text(OneLine(2) + 2), "2");
  EXPECT_EQ(vars.Text(OneLine(3) + 1), "Z");
  EXPECT_EQ(vars.Text(OneLine(3) + 2), "");
  EXPECT_EQ(vars.Text(OneLine(4) + 2), "");
}

TEST_F(ProbeSheetTest, ATetrahedronShowsFourNodeRowsAndDisablesTheOthers) {
  ProbePosition_s at;
  // Measured from the corner at (20, 0, 0) the point lies 1 along each edge of length 10; 0.1 +
  // 0.1 + 0.1 is below 1, so it is inside.
  at.X = 21, at.Y = 1, at.Z = 1;
  at.WithinVolume = true;
  ASSERT_TRUE(ProbeAtPositionRecord(at));
  ASSERT_TRUE(SheetUp());
  SelectPage(1);
  win::testing::Driver info = Page(136);
  EXPECT_EQ(info.Text(4279), "FE-Tetra");
  EXPECT_EQ(info.Text(4280), "Total Pts : ");
  EXPECT_EQ(info.Text(4281), "4");
  EXPECT_EQ(info.Text(4287), "1");
  // The page has eight node rows. The four that a tetrahedron lacks must be both disabled and
  // empty, so nothing from another cell type lingers.
  for (int row = 1; row <= 8; row++) {
    EXPECT_EQ(info.Enabled(InfoLabel(row)), row <= 4) << row;
    EXPECT_EQ(info.Text(InfoValue(row)), row <= 4 ? std::to_string(row) : "") << row;
  }
  Sheet().Screenshot("probe-sheet-tetra");
}

TEST_F(ProbeSheetTest, TheSheetStaysShutOutsideTheModeAndForAnAddOnsCallback) {
  // Another callback in the probe mode, as an add-on installs its own.
  InstallProbeCallback([](ArbParam_t) {});
  // The probe itself succeeds; the sheet stays shut because the replaced callback was what would
  // have opened it.
  ASSERT_TRUE(ProbeAtIndex(0, 0, 0, 0, true, true));
  EXPECT_FALSE(SheetUp());

  SetMouseMode(Mouse_Select);
  // Called by hand with the record of the probe above. Outside probe mode the result is still kept
  // as valid, but no sheet appears.
  ProbeModeCallback(reinterpret_cast<ArbParam_t>(&CurrentProbeInfo));
  EXPECT_FALSE(SheetUp());
  EXPECT_TRUE(ProbeDisplay().ProbeResultValid);
}

TEST_F(ProbeSheetTest, ChangingTheFrameModeClosesTheSheet) {
  ASSERT_TRUE(ProbeAtIndex(0, 0, 0, 0, true, true));
  ASSERT_TRUE(SheetUp());
  std::ofstream(Root / "twod.mcr") << "#!MC 750\n$!FRAMEMODE = TWOD\n";
  ASSERT_TRUE(Action_RunMacro((Root / "twod.mcr").string().c_str()));
  EXPECT_FALSE(SheetUp());
}

} // namespace probesheet_test

namespace probesheet_test {

// An XY frame shows the interpolated page for a probe at a value and the
// nearest-point page for a probe of a map's point.
TEST_F(ProbeSheetTest, AnXYFrameSwitchesBetweenTheInterpolatedAndTheNearestPointPage) {
  std::ofstream(Root / "line.dat") << "VARIABLES = \"X\" \"P\"\nZONE T=\"Line\", I=5, F=POINT\n"
                                      "0 0\n1 2\n2 4\n3 6\n4 8\n";
  std::ofstream(Root / "xy.mcr") << "#!MC 750\n$!READDATASET '\"line.dat\"'\n$!FRAMEMODE = XY\n"
                                    "$!XYMAP [1] ASSIGN{ZONE = 1 XAXISVAR = 1 YAXISVAR = 2}\n"
                                    "$!ACTIVEXYMAPS = [1]\n";
  ASSERT_TRUE(Action_RunMacro((Root / "xy.mcr").string().c_str()));
  SetMouseMode(Mouse_Probe);
  // P is twice X at all five points, so the value 1.5 falls between points 2 and 3 and
  // interpolates to 3.
  ASSERT_TRUE(ProbeXYAtValue(1.5, true, 0));
  ASSERT_TRUE(SheetUp());
  win::testing::Driver interpolated = Page(137);
  EXPECT_EQ(interpolated.Text(4308), " 1:");
  EXPECT_EQ(interpolated.Text(4310), "3");
  EXPECT_EQ(interpolated.Text(4356), "X1 : ");
  EXPECT_EQ(interpolated.Text(4357), "1.5");
  EXPECT_EQ(interpolated.Text(4311), "---");
  Sheet().Screenshot("probe-sheet-xy-interpolated");

  // Index 3 is 0-based, so the page shows point 4 with X = 3 and P = 6.
  ASSERT_TRUE(ProbeXYMapAtIndex(0, 3, 0, 0));
  ASSERT_TRUE(DlgIdIsValid(MakeControlId(138, 0, 0)));
  // The interpolated page is destroyed when the other replaces it, so the driver obtained for it
  // above must not be used from here on.
  EXPECT_FALSE(DlgIdIsValid(MakeControlId(137, 0, 0)));
  win::testing::Driver node = Page(138);
  EXPECT_EQ(node.Text(4361), "3");
  EXPECT_EQ(node.Text(4363), "6");
  EXPECT_EQ(node.Text(4365), "4");
  EXPECT_EQ(node.Text(4371), "1 : Line");
  EXPECT_EQ(node.Text(4381), "X1");
  Sheet().Screenshot("probe-sheet-xy-nearest-point");
}

} // namespace probesheet_test
