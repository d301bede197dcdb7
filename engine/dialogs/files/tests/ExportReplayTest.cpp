// End to end: the example's heads exported as EPS through File > Export...
// while a macro is recorded; the record replayed by `zynaris -b` writes the
// same drawing.
#include "EngineDialogFixture.h"

#include "ChildProcess.h"
#include "engine/action/MacroRunActions.h"
#include "engine/dialogs/files/OutputFileDialogs.h"

#include <chrono>
#include <filesystem>
#include <fstream>

namespace exportreplaytest {

// Records one export made by hand in the dialogs, then compares its EPS with the one a child
// process makes from the record. The steps build on each other: recording starts before the export
// and stops before the record is included, and the first picture is moved aside before the child
// writes the same name. Root is also the child's working directory, so relative names in the
// replay macro are found there.
std::string ReadWhole(const std::filesystem::path &File) {
  std::ifstream in(File, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class ExportReplayTest : public EngineDialogTest {
protected:
  void TearDown() override {
    ResetOutputFileDialogs();
    EngineDialogTest::TearDown();
  }
};

TEST_F(ExportReplayTest, AnEpsExportMadeInTheDialogsReplaysInBatchModeToTheSameDrawing) {
  std::filesystem::create_directories(Root / "FL_OUT");
  std::filesystem::copy_file(std::filesystem::path(ZYN_EXAMPLES_DIR) / "site1/FL_OUT/HEAD.DAT",
                             Root / "FL_OUT/HEAD.DAT");
  WriteText(Root / "heads.mcr", "#!MC 750\n$!READDATASET '\"FL_OUT/HEAD.DAT\"'\n");
  ASSERT_TRUE(Action_RunMacro((Root / "heads.mcr").string().c_str()));

  // The handler is queued before the command, because the modal dialog opens and closes while
  // ChooseMenuCommand is still running.
  Session->OnModal([](win::testing::Driver &d) {
    d.Type(win::IDC_FILE_NAME, "record.mcr");
    d.Click(win::IDOK);
  });
  ChooseMenuCommand(3168); // File > Macro > Record...
  ASSERT_TRUE(MacroRecordingActive);
  ChooseMenuCommand(3164); // File > Export...
  win::testing::Driver exporting(DlgIdToWindow(MakeControlId(127, 0, 0)));
  exporting.SelectEntry(3926, "EPS");
  exporting.SelectEntry(3958, "None"); // batch mode draws no preview
  Session->OnModal([](win::testing::Driver &d) {
    EXPECT_EQ(d.Caption(), "Select Export File");
    d.Type(win::IDC_FILE_NAME, "heads.eps");
    d.Click(win::IDOK);
  });
  exporting.Click(win::IDOK);
  Recorder->Answer({true});
  win::testing::Driver(DlgIdToWindow(MakeControlId(105, 0, 0))).Click(3081); // Stop
  ASSERT_FALSE(MacroRecordingActive);
  const std::string headless = ReadWhole(Root / "heads.eps");
  // ReadWhole gives an empty string for a file that cannot be opened, so this check keeps two
  // missing pictures from passing as equal.
  ASSERT_NE(headless.find("%!PS-Adobe"), std::string::npos);
  // Without the move, a child that wrote nothing would leave the first picture in place to be
  // compared with itself.
  std::filesystem::rename(Root / "heads.eps", Root / "headless.eps");

  WriteText(Root / "replay.mcr", "#!MC 750\n$!READDATASET '\"FL_OUT/HEAD.DAT\"'\n"
                                 "$!INCLUDEMACRO \"record.mcr\"\n");
  testsupport::ChildOptions options{.WorkingDirectory = Root.string(),
                                    .Set = {"HOME=" + Root.string(), "ZYN75HOME=" + Root.string()},
                                    .Unset = {"DISPLAY", "PLATFORM_DISPLAY"},
                                    .KeepOutput = true};
  EXPECT_EQ(testsupport::RunChild({ZYNARIS_EXECUTABLE, "-b", "replay.mcr"}, options,
                                  std::chrono::minutes(2)),
            0)
      << ReadWhole(Root / "batch.log");
  // The comparison is byte for byte, so a difference in the EPS header comments fails it as well
  // as one in the drawing.
  EXPECT_EQ(ReadWhole(Root / "heads.eps"), headless);
  const std::string recorded = ReadWhole(Root / "record.mcr");
  EXPECT_NE(recorded.find("EXPORTFORMAT = EPS"), std::string::npos) << recorded;
  EXPECT_NE(recorded.find("$!EXPORT"), std::string::npos) << recorded;
}

} // namespace exportreplaytest
