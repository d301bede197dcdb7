// End to end: the example's heads loaded through File > Load DataFile(s)...
// and written as ASCII through File > Write DataFile... while recording;
// the record, replayed by `zynaris -b`, writes the same data file and the
// same EPS picture.
#include "EngineDialogFixture.h"

#include "ChildProcess.h"
#include "engine/action/MacroRunActions.h"
#include "engine/dialogs/files/DataLoadDialogs.h"
#include "engine/dialogs/files/WriteDataDialog.h"

#include <chrono>
#include <fstream>

namespace replay_test {

// Makes the data file and the picture twice, once through the dialogs and once in a child process,
// and compares the bytes. Only the load and the write are recorded; the picture comes from macro
// text that is run after recording has ended and is appended to the replay. The two pictures have
// different names and can lie side by side, while the data file has one name in both runs and is
// therefore kept in memory and deleted in between.
constexpr unsigned LoadItem = 3157, WriteItem = 3158;

// Binary mode keeps line ends as they are. A file that cannot be opened gives an empty string, so
// the test checks for content before it compares.
std::string FileText(const std::filesystem::path &File) {
  std::ifstream in(File, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The format, preview and file name are set first, because $!EXPORT itself carries none of them.
std::string EpsExport(const std::string &File) {
  return "$!EXPORTSETUP EXPORTFORMAT = EPS\n"
         "$!EXPORTSETUP EPSPREVIEWIMAGE {IMAGETYPE = NONE}\n"
         "$!EXPORTSETUP EXPORTFNAME = \"" +
         File + "\"\n$!EXPORT\n";
}

class LoadWriteReplayTest : public EngineDialogTest {
protected:
  void TearDown() override {
    ResetDataLoadDialogs();
    ResetWriteDataDialog();
    EngineDialogTest::TearDown();
  }

  // Only queues the handler, so it is called before the click that opens the file dialog.
  void Answer(const std::string &Caption, const std::string &File) {
    Session->OnModal([Caption, File](win::testing::Driver &d) {
      EXPECT_EQ(d.Caption(), Caption);
      d.Type(win::IDC_FILE_NAME, File);
      d.Click(win::IDOK);
    });
  }
};

TEST_F(LoadWriteReplayTest, TheRecordedLoadAndWriteReplayInBatchMode) {
  std::filesystem::create_directory(Root / "FL_OUT");
  std::filesystem::copy_file(std::filesystem::path(ZYN_EXAMPLE_DIR) / "FL_OUT" / "HEAD.DAT",
                             Root / "FL_OUT" / "HEAD.DAT");
  ASSERT_TRUE(StartMacroRecording(RecordFile.c_str()));
  ChooseMenuCommand(LoadItem);
  // The load dialog is already up at this point; the file dialog follows when its OK is clicked on
  // the next line.
  Answer("Load DataFile", "FL_OUT/HEAD.DAT");
  win::testing::Driver(DlgIdToWindow(MakeControlId(98, 0, 0))).Click(win::IDOK);
  ASSERT_TRUE(CurFrame->DataSet);
  ASSERT_EQ(CurFrame->DataSet->NumVars, 5);

  ChooseMenuCommand(WriteItem);
  win::testing::Driver write(DlgIdToWindow(MakeControlId(97, 0, 0)));
  write.Click(2978); // ASCII
  Answer("Write DataFile", (Root / "FL_OUT" / "HEAD-ASCII.DAT").string());
  write.Click(win::IDOK);
  // Recording ends before the picture is made, so that the export does not get into the record and
  // run twice in the replay.
  ASSERT_TRUE(EndMacroRecording(false));
  std::ofstream(Root / "export.mcr") << "#!MC 750\n" << EpsExport("headless.eps");
  ASSERT_TRUE(Action_RunMacro((Root / "export.mcr").string().c_str()));
  EXPECT_TRUE(BoxTexts().empty()) << testing::PrintToString(BoxTexts());

  const std::string written = FileText(Root / "FL_OUT" / "HEAD-ASCII.DAT");
  ASSERT_NE(written.find("HEAD(ft)"), std::string::npos) << written;
  // With the file gone, the later comparison can succeed only if the child has written it again.
  std::filesystem::remove(Root / "FL_OUT" / "HEAD-ASCII.DAT");
  std::ofstream(Root / "replay.mcr") << "#!MC 750\n$!INCLUDEMACRO \"record.mcr\"\n"
                                     << EpsExport("batch.eps");
  // Without a display variable the child has no screen to draw on, and both home directories point
  // to Root, away from the user's own settings.
  testsupport::ChildOptions options{.WorkingDirectory = Root.string(),
                                    .Set = {"HOME=" + Root.string(), "ZYN75HOME=" + Root.string()},
                                    .Unset = {"DISPLAY", "PLATFORM_DISPLAY"},
                                    .KeepOutput = true};
  EXPECT_EQ(testsupport::RunChild({ZYNARIS_EXECUTABLE, "-b", "replay.mcr"}, options,
                                  std::chrono::minutes(2)),
            0)
      << FileText(Root / "batch.log") << FileText(RecordFile);
  EXPECT_EQ(FileText(Root / "FL_OUT" / "HEAD-ASCII.DAT"), written);
  const std::string headless = FileText(Root / "headless.eps");
  ASSERT_FALSE(headless.empty());
  EXPECT_EQ(FileText(Root / "batch.eps"), headless);
}

} // namespace replay_test
