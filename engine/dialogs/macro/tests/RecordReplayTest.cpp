// End to end: a macro recorded while a user works the menus and dialogs of
// the engine on the headless display replays through `zynaris -b` to the
// same exported plot.
#include "EngineDialogFixture.h"

#include "ChildProcess.h"
#include "engine/action/MacroRunActions.h"
#include "engine/dialogs/macro/MacroRecording.h"

#include <chrono>
#include <fstream>

namespace {

constexpr unsigned RecordMenuItem = 3168, AssignXYZMenuItem = 3205;

// Gives the commands without the #!MC header, so they can follow other commands. The two exports
// below differ only in File, so their output can be compared as text.
std::string EpsExport(const std::string &File) {
  return "$!EXPORTSETUP EXPORTFORMAT = EPS\n"
         "$!EXPORTSETUP EPSPREVIEWIMAGE {IMAGETYPE = NONE}\n"
         "$!EXPORTSETUP EXPORTFNAME = \"" +
         File + "\"\n$!EXPORT\n";
}

// A file that cannot be opened yields an empty string, so two missing files would compare equal;
// the test asserts that one has content first.
std::string FileText(const std::filesystem::path &File) {
  std::ifstream in(File);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class RecordReplayTest : public EngineDialogTest {
protected:
  void TearDown() override {
    ResetMacroDialogs();
    EngineDialogTest::TearDown();
  }
};

TEST_F(RecordReplayTest, ARecordedSessionReplaysInBatchModeToTheSameExportedPlot) {
  // The handler is set before the menu command, which runs the modal dialog before it returns.
  Session->OnModal([](win::testing::Driver &d) {
    d.Type(win::IDC_FILE_NAME, "record.mcr");
    d.Click(win::IDOK);
  });
  ChooseMenuCommand(RecordMenuItem);
  ASSERT_TRUE(MacroRecordingActive);
  Session->OnModal([](win::testing::Driver &d) {
    d.SelectEntry(3693, 2); // X: H
    d.SelectEntry(3694, 0); // Y: X
    d.Click(win::IDOK);
  });
  ChooseMenuCommand(AssignXYZMenuItem);
  Recorder->Answer({true});
  win::testing::Driver(DlgIdToWindow(MakeControlId(105, 0, 0))).Click(3081); // Stop
  ASSERT_FALSE(MacroRecordingActive);
  // Exported only after Stop, so the recording holds no export and each run writes its own file.
  std::ofstream(Root / "export.mcr") << "#!MC 750\n" << EpsExport("headless.eps");
  ASSERT_TRUE(Action_RunMacro((Root / "export.mcr").string().c_str()));

  // The recording began with data already loaded, so the replay must read heads.dat before
  // including it.
  std::ofstream(Root / "replay.mcr") << "#!MC 750\n$!READDATASET '\"heads.dat\"'\n"
                                        "$!INCLUDEMACRO \"record.mcr\"\n"
                                     << EpsExport("batch.eps");
  testsupport::ChildOptions options{.WorkingDirectory = Root.string(),
                                    .Set = {"HOME=" + Root.string(), "ZYN75HOME=" + Root.string()},
                                    .Unset = {"DISPLAY", "PLATFORM_DISPLAY"},
                                    .KeepOutput = true};
  EXPECT_EQ(testsupport::RunChild({ZYNARIS_EXECUTABLE, "-b", "replay.mcr"}, options,
                                  std::chrono::minutes(2)),
            0)
      << FileText(Root / "batch.log");
  const std::string headless = FileText(Root / "headless.eps");
  ASSERT_FALSE(headless.empty());
  EXPECT_EQ(FileText(Root / "batch.eps"), headless);
  // List entries count from 0 and macro variables from 1: entry 2, chosen for X, is recorded as 3.
  EXPECT_NE(FileText(Root / "record.mcr").find("$!TWODAXIS XVAR = 3"), std::string::npos);
}

} // namespace
