// A user's road through the Data Spreadsheet on the example project's flow
// results: FLOW-LIN.MCR loaded, a head corrected in the grid while the
// macro recorder runs, and the record replayed by the zynaris executable in
// batch mode, whose written data file holds the corrected head.
#include "ChildProcess.h"
#include "EngineDialogFixture.h"
#include "TestSupport.h"

#include "engine/action/MacroRunActions.h"
#include "engine/data/DataSet.h"
#include "engine/dialogs/data/SpreadsheetDialogs.h"
#include "platform/grid/GridTestDriver.h"

#include <chrono>
#include <fstream>
#include <sstream>

namespace spreadsheet_flow_test {


constexpr unsigned SpreadsheetItem = 3297;
constexpr int VarList = 1811, Grid = 1793;

class SpreadsheetFlowTest : public EngineDialogTest {
protected:
  void SetUp() override {
    EngineDialogTest::SetUp();
    CopyFlowExample(Root);
  }
  void TearDown() override {
    DropDataSpreadsheetDialog();
    ResetSpreadsheetDialogs();
    EngineDialogTest::TearDown();
  }
};

TEST_F(SpreadsheetFlowTest, AHeadCorrectedInTheGridIsRecordedAndReplayedInBatch) {
  ASSERT_TRUE(Action_RunMacro((Root / "FLOW-LIN.MCR").string().c_str()));
  ASSERT_TRUE(StartMacroRecording(RecordFile.c_str()));
  ChooseMenuCommand(SpreadsheetItem);
  win::testing::Driver d(DlgIdToWindow(MakeControlId(61, 0, 0)));
  d.SelectEntry(VarList, 2); // HEAD(ft)
  ASSERT_EQ(grid::testing::CellText(d, Grid, 2, 1), "      99.9");
  grid::testing::TypeInCell(d, Grid, 2, 1, std::string(20, '\b') + "95");
  EXPECT_EQ(grid::testing::CellText(d, Grid, 2, 1), "        95");
  d.Click(win::IDOK);
  EXPECT_FALSE(DlgIsUp(MakeControlId(61, 0, 0)));
  EndMacroRecording(false);
  const std::string recorded = RecordedText();
  ASSERT_NE(recorded.find("$!SETFIELDVALUE"), std::string::npos) << recorded;

  // The flow macro, then the record, then the data written as text.
  std::string replay = testsupport::ReadFile((Root / "FLOW-LIN.MCR").string());
  replay += recorded.substr(recorded.find('\n') + 1);
  replay += "$!WRITEDATASET \"edited.dat\" BINARY = NO\n";
  std::ofstream(Root / "replay.mcr") << replay;
  const char *build = std::getenv("ZYN_BUILD_DIR");
  ASSERT_TRUE(build);
  testsupport::ChildProcess child({std::string(build) + "/bin/zynaris", "-b", "replay.mcr"},
                                  {.WorkingDirectory = Root.string(), .KeepOutput = true});
  EXPECT_EQ(child.WaitForExit(std::chrono::minutes(2)), 0) << child.Output();
  const std::string text = testsupport::ReadFile((Root / "edited.dat").string());
  // Block format after the zone header: X, Y, then the six heads.
  std::istringstream values(text.substr(text.find('\n', text.find("DT=(")) + 1));
  std::vector<float> numbers;
  for (double v; values >> v;)
    numbers.push_back(static_cast<float>(v));
  ASSERT_GE(numbers.size(), 18u) << text;
  EXPECT_EQ(std::vector<float>(numbers.begin() + 12, numbers.begin() + 18),
            (std::vector<float>{100, 95, 99.8f, 100, 99.9f, 99.8f}))
      << text;
}

} // namespace spreadsheet_flow_test
