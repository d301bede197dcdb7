// PRINT and EXPORT run from macro text: the jobs they call, what they
// record, the batch log line of a print and the print-to-file setting kept.
#include "engine/action/OutputActions.h"

#include "MessageRecorder.h"
#include "engine/action/ActionDispatch.h"
#include "engine/action/MacroRecord.h"
#include "engine/base/ErrorReport.h"
#include "engine/base/HeapString.h"
#include "engine/macro/CommandExecution.h"
#include "engine/macro/MacroExpander.h"
#include "engine/macro/MacroInterpreter.h"
#include "engine/settings/StyleCore.h"
#include "testsupport/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Errors = std::vector<std::string>;

using testsupport::ReadFile;

// Replaces the real print and export jobs with ones that count their calls and return JobResult,
// so a test chooses whether a job succeeds.
class OutputActionsTest : public ::testing::Test {
protected:
  void SetUp() override {
    InitFactoryGlobalStyle();
    InstallMacroCommandExpander();
    InstallActionLayer();
    InstallOutputJobs(
        [this] {
          Prints++;
          // The job spoils the setting on purpose: only an action that puts it back afterwards
          // passes the print test.
          GlobalStyle.PrintSetup.SendPrintToFile = !GlobalStyle.PrintSetup.SendPrintToFile;
          return JobResult;
        },
        [this](Boolean_t Append) {
          Exports.push_back(Append);
          return JobResult;
        });
  }
  void TearDown() override {
    ResetMacroRecording();
    // The installed jobs hold a pointer to this fixture, so they must be replaced before it is
    // destroyed.
    InstallOutputJobs({}, {});
    InstallMacroActionDispatcher({});
    ResetStyleCore();
  }

  // Runs one command, checks its result and returns the texts of the message boxes it raised.
  Errors Run(const char *Text, Boolean_t Expected) {
    MessageRecorder recorder;
    EXPECT_EQ(ExecuteMacroCommandString(Text), Expected) << Text;
    Errors errors;
    // Cuts off the trailer that names the failing command. A message without it is kept whole,
    // since find then returns npos.
    for (const RecordedBox &box : recorder.Boxes)
      errors.push_back(box.Text.substr(0, box.Text.find("\n\nError occurred in $! command")));
    return errors;
  }

  // Runs Commands while recording and returns the recorded lines between
  // the header and the closing line.
  std::string Record(const std::vector<const char *> &Commands) {
    char *saved = StartDirectory;
    StartDirectory = DupString("/tmp/site");
    const std::string path = testing::TempDir() + "output.mcr";
    EXPECT_TRUE(StartMacroRecording(path.c_str()));
    // A command should succeed exactly when its job does, so JobResult serves as the expected
    // result too.
    for (const char *command : Commands)
      Run(command, JobResult);
    EXPECT_TRUE(EndMacroRecording(false));
    std::free(StartDirectory);
    StartDirectory = saved;
    std::string text = ReadFile(path);
    const std::string head = "#!MC 750\n$!VarSet |MFBD| = '/tmp/site'\n";
    const std::string tail = "$!RemoveVar |MFBD|\n";
    // rfind from position 0 tests whether the text starts with the header. The size check after it
    // makes sure header and closing line both fit before the middle is cut out.
    EXPECT_EQ(text.rfind(head, 0), 0u) << text;
    EXPECT_GE(text.size(), head.size() + tail.size()) << text;
    return text.substr(head.size(), text.size() - head.size() - tail.size());
  }

  Boolean_t JobResult = true;
  int Prints = 0;
  std::vector<Boolean_t> Exports;
};

TEST_F(OutputActionsTest, ExportTakesOnlyAppend) {
  EXPECT_EQ(Run("$!EXPORT", true), Errors{});
  EXPECT_EQ(Run("$!EXPORT APPEND = YES", true), Errors{});
  // Without the option the job is told not to append. The invalid option below is refused before
  // the job runs, so the count stays at two.
  EXPECT_EQ(Exports, (std::vector<Boolean_t>{false, true}));
  EXPECT_EQ(Run("$!EXPORT ANGLE = 3", false),
            Errors{"Invalid option \"ANGLE\"\nfor command: \"EXPORT\""});
  EXPECT_EQ(Exports.size(), 2u);
}

TEST_F(OutputActionsTest, SuccessfulJobsAreRecordedAndFailedOnesAreNot) {
  EXPECT_EQ(Record({"$!PRINT", "$!EXPORT APPEND = YES"}), "$!PRINT \n$!EXPORT \n  APPEND = YES\n");
  JobResult = false;
  // The jobs run and fail, so the record holds just its header and closing line.
  EXPECT_EQ(Record({"$!PRINT", "$!EXPORT"}), "");
}

TEST_F(OutputActionsTest, PrintKeepsThePrintToFileSettingAndLogsItsTarget) {
  std::FILE *log = std::tmpfile();
  ASSERT_NE(log, nullptr);
  BatchModeFlag = true;
  BatchLogFile = log;
  GlobalStyle.PrintSetup.SendPrintToFile = true;
  GlobalStyle.PrintSetup.PrintFName = DupString("plot.ps");
  EXPECT_TRUE(Action_Print());
  EXPECT_TRUE(GlobalStyle.PrintSetup.SendPrintToFile);
  // The second pass starts from the opposite setting and with a failing job, as the setting must
  // be restored after a failure too.
  GlobalStyle.PrintSetup.SendPrintToFile = false;
  JobResult = false;
  EXPECT_FALSE(Action_Print());
  EXPECT_FALSE(GlobalStyle.PrintSetup.SendPrintToFile);
  // The checks above do not stop the test, so these globals are reset before the log is closed.
  BatchModeFlag = false;
  BatchLogFile = nullptr;
  EXPECT_EQ(Prints, 2);
  std::rewind(log);
  std::string text;
  // The character is held in an int so that EOF stays distinct from every byte.
  for (int c; (c = std::fgetc(log)) != EOF;)
    text += char(c);
  std::fclose(log);
  // The target follows the setting as it was before the job: the file name when printing to a
  // file, SPOOLER otherwise. The failed print is logged as well.
  EXPECT_EQ(text, "Action_Print\nPrinting to : plot.ps\nAction_Print\nPrinting to : SPOOLER\n");
}

// Without the engine's own drivers, a system printer on the port "FILE:"
// makes the print a print to the print file, for this print only.
TEST_F(OutputActionsTest, APrinterThatPrintsToAFileTakesThePrintFile) {
  Boolean_t sentToFile = false;
  Boolean_t portIsFile = true;
  InstallOutputJobs(
      [&] {
        // Notes the setting as the job sees it, since the action has put it back by the time it
        // returns.
        sentToFile = GlobalStyle.PrintSetup.SendPrintToFile;
        return Boolean_t(true);
      },
      {}, [&] { return portIsFile; });
  GlobalStyle.PrintSetup.SendPrintToFile = false;
  // With own drivers off, the port check turns print-to-file on for the job. With them on, the
  // port makes no difference and the job sees false.
  for (const Boolean_t ownDrivers : {false, true}) {
    GlobalStyle.Interface.UseZynarisPrintDrivers = ownDrivers;
    EXPECT_TRUE(Action_Print());
    EXPECT_EQ(sentToFile, !ownDrivers);
    EXPECT_FALSE(GlobalStyle.PrintSetup.SendPrintToFile);
  }
  GlobalStyle.Interface.UseZynarisPrintDrivers = false;
  // Own drivers off is not enough by itself: with an ordinary port the setting stays false.
  portIsFile = false;
  EXPECT_TRUE(Action_Print());
  EXPECT_FALSE(sentToFile);
}

TEST_F(OutputActionsTest, WithoutJobsTheCommandsSayNotAvailable) {
  // Takes away the jobs that SetUp installed. Both commands are still recognised, but fail with
  // the message.
  InstallOutputJobs({}, {});
  EXPECT_EQ(Run("$!PRINT", false), Errors{"Action command not available yet."});
  EXPECT_EQ(Run("$!EXPORT", false), Errors{"Action command not available yet."});
}

} // namespace
