/*
 * Checks where reported errors, warnings and questions end up: in a message box, in the batch log
 * or nowhere. Most tests put a MessageRecorder in place of the box handler, set the global batch,
 * style or counting state, and then compare the recorded boxes, the log text or the error flag.
 * The log tests write to a scratch file and close it before reading it back. The wrapping tests
 * stand outside the fixture, so the one that sets batch state resets it itself.
 */
#include "engine/base/ErrorReport.h"
#include "MessageRecorder.h"
#include "TestSupport.h"
#include "engine/settings/StyleCore.h"

#include <gtest/gtest.h>

namespace {

class ErrorReportTest : public ::testing::Test {
protected:
  // Runs after the test body, when a local MessageRecorder has already put the old handler back,
  // and also after a failed ASSERT. The style reset is needed because some tests switch off
  // EnableWarnings or EnablePauses.
  void TearDown() override {
    ResetErrorReport();
    ResetStyleCore();
  }
};

TEST_F(ErrorReportTest, ErrorShowsBoxCaptionedError) {
  MessageRecorder boxes;
  ReportError("Cannot Find: x.dat");
  // ASSERT ends the test here on a wrong count, so Boxes[0] is not read from an empty vector.
  ASSERT_EQ(boxes.Boxes.size(), 1u);
  EXPECT_EQ(boxes.Boxes[0].Text, "Cannot Find: x.dat");
  EXPECT_EQ(boxes.Boxes[0].Caption, "Error");
  EXPECT_EQ(boxes.Boxes[0].Kind, MessageBox_Error);
}

TEST_F(ErrorReportTest, BatchModeWritesErrLinesToTheBatchLog) {
  MessageRecorder boxes;
  std::string path = testsupport::ScratchPath("batch.log");
  BatchLogFile = std::fopen(path.c_str(), "w");
  BatchModeFlag = true;
  ReportError("Invalid filename");
  ReportWarning("careful");
  // The data-file converter's texts carry the mark already.
  ReportError("Err: Unexpected end of file");
  // The report adds one line feed of its own, so the two at the end of this text become three in
  // the log.
  ReportError("Err:  Bad value\n\nError occurred on line number 3\n\n");
  std::fclose(BatchLogFile);
  BatchLogFile = nullptr;
  EXPECT_TRUE(boxes.Boxes.empty());
  EXPECT_EQ(testsupport::ReadFile(path),
            "Err: Invalid filename\nWarning: careful\nErr: Unexpected end of file\n"
            "Err:  Bad value\n\nError occurred on line number 3\n\n\n");
}

TEST_F(ErrorReportTest, ErrorsCountAgainstBatchRunsAndCountedInteractiveStretches) {
  MessageRecorder boxes;
  ReportError("before counting");
  ReportWarning("only a warning");
  EXPECT_FALSE(RunErrorReported());
  CountRunErrors(true);
  ReportWarning("still only a warning");
  EXPECT_FALSE(RunErrorReported());
  ReportError("while the -p macro runs");
  CountRunErrors(false);
  EXPECT_TRUE(RunErrorReported()) << "counting stops, what was counted stays";
  ResetRunErrors();
  EXPECT_FALSE(RunErrorReported());
  // Counting is off and the flag cleared by now, so batch mode alone must make the next error
  // count.
  BatchModeFlag = true;
  ReportError("anywhere in a batch run");
  EXPECT_TRUE(RunErrorReported());
}

TEST_F(ErrorReportTest, BatchModeWithoutLogStillShowsTheError) {
  MessageRecorder boxes;
  BatchModeFlag = true;
  ReportError("lost?");
  ReportWarning("dropped");
  ASSERT_EQ(boxes.Boxes.size(), 1u);
  EXPECT_EQ(boxes.Boxes[0].Caption, "Zynaris Error");
}

TEST_F(ErrorReportTest, WarningsFollowEnableWarnings) {
  MessageRecorder boxes;
  GlobalStyle.Interface.EnableWarnings = false;
  ReportWarning("hidden");
  GlobalStyle.Interface.EnableWarnings = true;
  ReportWarning("shown");
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"shown"});
}

TEST_F(ErrorReportTest, MessageBoxAnswersComeFromTheScript) {
  MessageRecorder boxes;
  boxes.Answer({false, true});
  EXPECT_FALSE(ShowMessageBox("Overwrite?", MessageBox_OkCancelQuestion));
  EXPECT_TRUE(ShowMessageBox("Sure?", MessageBox_YesNoQuestion));
  EXPECT_EQ(boxes.Boxes[1].Caption, "Question");
}

TEST_F(ErrorReportTest, InformationBoxSuppressedWhenPausesDisabled) {
  MessageRecorder boxes;
  // An empty script answers TRUE, so the queued FALSE shows that the TRUE below was not taken from
  // the script.
  boxes.Answer({false});
  GlobalStyle.Interface.EnablePauses = false;
  EXPECT_TRUE(ShowMessageBox("paused", MessageBox_Information));
  EXPECT_TRUE(boxes.Boxes.empty());
  EXPECT_FALSE(ShowMessageBox("odd", static_cast<MessageBoxType_e>(9)));
}

} // namespace

namespace {

// In the second case "folder" would end exactly at column 60, but "it" would then start at offset
// 61, so "folder" moves down. In the last case "blank." starts at offset 60, so "a" stays.
TEST(LogWrapTest, LongTextsBreakAtBlanksIntoLinesOfAtMostSixty) {
  const std::string word70(70, 'w');
  struct Case {
    std::string Text;
    std::string Wrapped;
  };
  // A word is kept on a line when the word after it starts within 60
  // characters of the line start.
  const Case cases[] = {
      // 60 characters stay as they are.
      {std::string(30, 'a') + " " + std::string(29, 'b'),
       std::string(30, 'a') + " " + std::string(29, 'b')},
      {"Cannot open the file named in the layout, because the folder it is in does not exist.",
       "Cannot open the file named in the layout, because the\n"
       "folder it is in does not exist."},
      {"short " + word70 + " tail", "short\n" + word70 + "\ntail"},
      {word70 + " tail", word70 + "\ntail"},
      {"first line\nand a second line that is long enough to need wrapping at a blank.",
       "first line\nand a second line that is long enough to need wrapping at a\nblank."},
  };
  for (const Case &c : cases) {
    std::string wrapped = WrapTextForLog(c.Text.c_str());
    EXPECT_EQ(wrapped, c.Wrapped);
    size_t start = 0;
    for (size_t end = wrapped.find('\n');; end = wrapped.find('\n', start)) {
      std::string line = wrapped.substr(start, end == std::string::npos ? end : end - start);
      // A line without a blank is a single word that cannot be broken, such as the 70 letters of
      // word70, and may exceed the limit.
      if (line.find(' ') != std::string::npos) {
        EXPECT_LE(line.size(), 60u) << line;
      }
      if (end == std::string::npos)
        break;
      start = end + 1;
    }
  }
}

TEST(LogWrapTest, BatchLogGetsTheWrappedText) {
  std::string path = testsupport::ScratchPath("wrap.log");
  BatchLogFile = std::fopen(path.c_str(), "w");
  BatchModeFlag = true;
  ReportError("Cannot open the file named in the layout, because the folder it is in does not "
              "exist.");
  std::fclose(BatchLogFile);
  ResetErrorReport();
  EXPECT_EQ(testsupport::ReadFile(path),
            "Err: Cannot open the file named in the layout, because the\n"
            "folder it is in does not exist.\n");
}

} // namespace
