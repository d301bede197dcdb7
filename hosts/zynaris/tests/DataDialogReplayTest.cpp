// The Data menu's dialogs end to end: the engine started headless in this
// process on the small head grid plays the example's line-contour macro on
// the flow results, and with recording on the user creates a rectangular
// zone over the field, adds a drawdown by an equation and interpolates the
// heads onto the new zone; the data set is written as text. The record,
// played after the same line-contour macro by zynaris in batch mode, writes
// the same file.
#include "ChildProcess.h"
#include "EngineDialogFixture.h"
#include "TestSupport.h"

#include "engine/action/DataSetActions.h"
#include "engine/action/MacroRunActions.h"
#include "engine/data/DataSet.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

using testsupport::ReadFile;

constexpr unsigned RectangularItem = 3273, EquationsItem = 3266, LinearItem = 3289;

class DataDialogReplay : public EngineDialogTest {
protected:
  static win::testing::Driver Dialog(int32_t Number) {
    EXPECT_TRUE(DlgIsUp(MakeControlId(static_cast<uint32_t>(Number), 0, 0))) << Number;
    return win::testing::Driver(DlgIdToWindow(MakeControlId(static_cast<uint32_t>(Number), 0, 0)));
  }
  void TearDown() override {
    for (int32_t n : {47, 54, 60})
      DlgDrop(MakeControlId(static_cast<uint32_t>(n), 0, 0));
    EngineDialogTest::TearDown();
  }

  // Plays the line-contour macro and Before, then records the three
  // dialogs and writes the data set as text with Precision digits; the same
  // start and the record in batch mode write the same file.
  void RecordAndReplay(const std::string &Before, int16_t Precision) {
    fs::copy(fs::path(std::getenv("ZYN_TEST_DATA")) / "flow", Root, fs::copy_options::recursive);
    const std::string start = ReadFile((Root / "TEMP" / "flow-lin.mcr").string()) + Before;
    std::ofstream(Root / "start.mcr") << start;
    ASSERT_TRUE(Action_RunMacro("start.mcr")) << testing::PrintToString(BoxTexts());
    ASSERT_EQ(MemberCount(CurFrame->DataSet->EnabledZones), 1);
    ASSERT_TRUE(StartMacroRecording(RecordFile.c_str()));

    ChooseMenuCommand(RectangularItem);
    win::testing::Driver rect = Dialog(47);
    rect.Click(1548); // Create, over the data's extent
    rect.Click(win::IDOK);
    ASSERT_EQ(MemberCount(CurFrame->DataSet->EnabledZones), 2)
        << testing::PrintToString(BoxTexts());

    ChooseMenuCommand(EquationsItem);
    win::testing::Driver equations = Dialog(54);
    win::SetWindowText(equations.Item(1638), "{DRAWDOWN} = 100 - V3");
    equations.Click(1675);
    equations.Click(win::IDOK);

    ChooseMenuCommand(LinearItem);
    win::testing::Driver linear = Dialog(60);
    linear.SelectEntry(1763, 0); // the heads
    linear.SelectEntry(1779, 1); // onto the rectangle
    linear.Click(1773);
    linear.Click(win::IDOK);
    EXPECT_EQ(BoxTexts(),
              (std::vector<std::string>{"Rectangular zone created", "Data alteration successful",
                                        "Linear Interpolation successful"}));

    ASSERT_TRUE(Action_WriteDataSet("interp.dat", true, false, false, false, true, nullptr, nullptr,
                                    false, true, Precision));
    EndMacroRecording(false);
    const std::string record = RecordedText();
    for (const char *command :
         {"$!CREATERECTANGULARZONE", "$!ALTERDATA", "$!LINEARINTERPOLATE", "$!WRITEDATASET"})
      EXPECT_NE(record.find(command), std::string::npos) << command << " in\n" << record;
    const std::string interactive = ReadFile((Root / "interp.dat").string());
    ASSERT_NE(interactive.find("DRAWDOWN"), std::string::npos) << interactive;
    fs::rename(Root / "interp.dat", Root / "interactive.dat");

    // The same start, then the record, in batch mode.
    std::ofstream(Root / "replay.mcr") << start << record.substr(record.find('\n') + 1);
    testsupport::ChildProcess zynaris(
        {std::string(std::getenv("ZYN_BUILD_DIR")) + "/bin/zynaris", "-b", "replay.mcr"},
        {.WorkingDirectory = Root.string(), .KeepOutput = true});
    EXPECT_EQ(zynaris.WaitForExit(std::chrono::minutes(2)), std::optional<int>(0))
        << zynaris.Output();
    ASSERT_TRUE(fs::exists(Root / "interp.dat")) << zynaris.Output();
    EXPECT_EQ(ReadFile((Root / "interp.dat").string()), interactive);
  }
};

TEST_F(DataDialogReplay, RecordedZoneEquationAndInterpolationReplayToTheSameFile) {
  RecordAndReplay("", 9);
}

// The same at map coordinates, the file written with every digit: the
// rectangle's corners are recorded with the digits that read back.
TEST_F(DataDialogReplay, RecordedDialogsOfDataAtMapCoordinatesReplayToTheSameFile) {
  RecordAndReplay("$!ALTERDATA EQUATION = 'V1 = V1 + 500000.123456789'\n"
                  "$!ALTERDATA EQUATION = 'V2 = V2 + 4500000.987654321'\n",
                  16);
}

} // namespace
