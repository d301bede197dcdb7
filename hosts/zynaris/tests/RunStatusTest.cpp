// The exit status of the zynaris executable, run as a separate process: a
// batch run (-b) or a headless interactive run (-p) that reported any error
// ends with a failure status, and the macro stops at the failing command.
// Each child runs in its own process group, which is killed on every way out
// of a test.
#include "BuiltPrograms.h"
#include "ChildProcess.h"
#include "TempFolderTest.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using testsupport::ReadFile;

// How long one run may take on a loaded machine.
constexpr std::chrono::minutes RunLimit{1};

using zynaristest::BuildDir;

class RunStatus : public testsupport::TempFolderTest {
protected:
  RunStatus() : TempFolderTest("zyn_runstatus") {}

  // zynaris in Root with Args, in its own process group; what it said is
  // kept in Output.
  std::optional<int> Run(const std::string &Macro, const std::vector<std::string> &Args,
                         bool Headless) {
    std::ofstream(Root / "run.mcr") << Macro;
    std::vector<std::string> argv = {BuildDir() + "/bin/zynaris"};
    argv.insert(argv.end(), Args.begin(), Args.end());
    testsupport::ChildOptions options{.WorkingDirectory = Root.string(),
                                      .Unset = {"PLATFORM_DISPLAY"},
                                      .KeepOutput = true};
    if (Headless)
      options.Set.push_back("PLATFORM_DISPLAY=headless");
    testsupport::ChildProcess child(argv, options);
    std::optional<int> status = child.WaitForExit(RunLimit);
    Output = child.Output();
    return status;
  }
  std::optional<int> RunBatch(const std::string &Macro) {
    return Run(Macro, {"-b", "run.mcr"}, false);
  }
  std::string BatchLog() { return ReadFile((Root / "batch.log").string()); }

  std::string Output;
};

// Each macro fails at its second line; the command after it never runs.
struct FailingMacro {
  const char *Failure;
  const char *Logged;
};
constexpr FailingMacro FailingMacros[] = {
    // Without a data set (the log wraps the rest of the message).
    {"$!SMOOTH ZONE = 1 VAR = 1",
     "Err: Cannot Smooth: The current frame does not have an attached"},
    {"$!SYSTEM 'exit 3'", "Err: Cannot execute system command."},
    {"$!SYSTEM './no-such-program-here'", "Err: Cannot execute system command."},
};

TEST_F(RunStatus, BatchRunStopsAtAFailedCommandAndEndsWithAFailureStatus) {
  for (const FailingMacro &m : FailingMacros) {
    fs::remove(Root / "after.txt");
    const std::optional<int> status =
        RunBatch(std::string("#!MC 750\n") + m.Failure + "\n$!SYSTEM 'touch after.txt'\n");
    EXPECT_EQ(status, 1) << m.Failure;
    const std::string log = BatchLog();
    EXPECT_NE(log.find(m.Logged), std::string::npos) << m.Failure << "\n" << log;
    EXPECT_FALSE(fs::exists(Root / "after.txt")) << m.Failure << ": the macro went on";
  }
}

TEST_F(RunStatus, UnmatchedBlocksFailTheBatchRun) {
  for (const char *opener : {"$!IF 1 == 1", "$!LOOP 2", "$!WHILE 1 == 2"}) {
    const std::optional<int> status = RunBatch(std::string("#!MC 750\n") + opener + "\n");
    EXPECT_EQ(status, 1) << opener;
    EXPECT_NE(BatchLog().find("Err: Cannot Find Matching END"), std::string::npos) << BatchLog();
  }
}

// The converter's messages carry their own "Err:" mark; the log line does
// not repeat it, and the failed load fails the run. A headless run shows
// the message under its box's caption alone: its text on standard error
// reads "Error: " and the message, with no second mark.
TEST_F(RunStatus, ConverterMessagesAreMarkedOnce) {
  std::ofstream(Root / "bad.dat") << "VARIABLES = \"X\" \"Y\"\nZONE I=2\n1 2\n";
  const std::string Macro = "#!MC 750\n$!READDATASET '\"bad.dat\"'\n";
  EXPECT_EQ(RunBatch(Macro), 1);
  const std::string log = BatchLog();
  EXPECT_NE(log.find("\nErr:"), std::string::npos) << log;
  EXPECT_EQ(log.find("Err: Err:"), std::string::npos) << log;
  EXPECT_EQ(Run(Macro + "$!QUIT\n", {"-p", "run.mcr"}, true), 1) << Output;
  EXPECT_NE(Output.find("Error: "), std::string::npos) << Output;
  EXPECT_EQ(Output.find("Err:"), std::string::npos) << Output;
}

// A program the engine starts inherits neither the batch log nor the
// engine's scratch file (the paste buffer).
TEST_F(RunStatus, StartedProgramsInheritNoEngineFiles) {
  EXPECT_EQ(RunBatch("#!MC 750\n$!SYSTEM 'ls -l /proc/self/fd/ > fds.txt'\n"), 0) << BatchLog();
  const std::string fds = ReadFile((Root / "fds.txt").string());
  ASSERT_NE(fds.find("fds.txt"), std::string::npos) << fds;
  EXPECT_EQ(fds.find("batch.log"), std::string::npos) << fds;
  EXPECT_EQ(fds.find("/qza"), std::string::npos) << fds;
}

// A headless interactive run of a -p macro that fails before its $!QUIT
// ends when nothing is left to do, with a failure status; one that runs
// through ends with 0.
TEST_F(RunStatus, HeadlessInteractiveRunEndsWithTheMacrosOutcome) {
  EXPECT_EQ(Run("#!MC 750\n$!VARSET |A| = 1\n$!QUIT\n", {"-p", "run.mcr"}, true), 0)
      << Output;
  EXPECT_EQ(Run("#!MC 750\n$!SMOOTH ZONE = 1 VAR = 1\n$!QUIT\n", {"-p", "run.mcr"}, true), 1)
      << Output;
  EXPECT_EQ(Run("#!MC 750\n$!IF 1 == 1\n$!QUIT\n", {"-p", "run.mcr"}, true), 1)
      << Output;
}

// Under a file-size limit a write that outgrows it fails as on a full disk:
// the run reports it and ends with status 1, and neither the file nor its
// temporary stand-in is left (the system's default would kill the process).
TEST_F(RunStatus, WriteBeyondTheFileSizeLimitIsReportedAndLeavesNoFile) {
  const struct {
    const char *Command;
    const char *Target;
  } writes[] = {{"$!WRITEDATASET \"big.plt\"", "big.plt"}, {"$!SAVELAYOUT \"big.lay\"", "big.lay"}};
  for (const auto &w : writes) {
    SCOPED_TRACE(w.Command);
    fs::remove(Root / "batch.log");
    std::ofstream(Root / "run.mcr")
        << "#!MC 750\n$!CREATERECTANGULARZONE IMAX = 60 JMAX = 60 X1 = 0 Y1 = 0 X2 = 1 Y2 = 1\n"
        << w.Command << "\n";
    // Two blocks of 512 bytes: room for the log, not for the file.
    testsupport::ChildProcess child(
        {"/bin/sh", "-c", "ulimit -f 2 && exec \"$0\" -b run.mcr", BuildDir() + "/bin/zynaris"},
        {.WorkingDirectory = Root.string(), .Unset = {"PLATFORM_DISPLAY"}, .KeepOutput = true});
    EXPECT_EQ(child.WaitForExit(RunLimit), 1) << child.Output();
    EXPECT_NE(BatchLog().find("Err:"), std::string::npos) << BatchLog();
    for (const fs::directory_entry &entry : fs::directory_iterator(Root))
      EXPECT_NE(entry.path().filename().string().rfind(w.Target, 0), 0u) << entry.path();
  }
}

} // namespace
