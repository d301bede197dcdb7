// The engine plot launcher: the argument vector and working directory of
// each launch kind, the user's own transport macro, the boundary file and
// the hand-over of the plume plots, the question and file dialog when the
// executable is missing (and the profile that remembers the answer), the
// message and no start when a file of the plot is missing, and a real start
// of a stand-in host that records what it was given.
#include "app/analysis/PlotLauncher.h"

#include "AnalysisTestSupport.h"
#include "TestSupport.h"
#include "app/document/tests/DocTestSupport.h"

#include "platform/os/Os.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <thread>

namespace {

using Strings = analysistest::Strings;

const std::string NotFound =
    "ZynAris executable file %s not found.\r\n\r\nFind file ZYNARIS.EXE  ???";

std::string NotFoundText(const std::string &Path) {
  std::string Text = NotFound;
  Text.replace(Text.find("%s"), 2, Path);
  return Text;
}

class PlotLauncherTest : public DocTest {
protected:
  void SetUp() override {
    DocTest::SetUp();
    Here = std::filesystem::current_path().string();
    ProjectDirectory = Here + "/project";
    // The files the plots below hand the engine.
    for (const char *Name : {"head.plt", "m.mcr", "TEMP/flow-lin.mcr", "myTRANSP.MCR"})
      testsupport::WriteFile(ProjectDirectory + "/" + Name, "plot file");
    Recorded.emplace(Here);
    Engine = Recorded->Executable;
    m_oldPlotter = SetPlumePlotter(
        [this](CPluvexDoc &, int Kind, const std::string &Data, const std::string &Macro) {
          PlumePlots.push_back({std::to_string(Kind), Data, Macro});
        });
  }
  void TearDown() override {
    Recorded.reset();
    SetPlumePlotter(m_oldPlotter);
    EngineExecutablePath.clear();
    DocTest::TearDown();
  }

  CPluvexDoc Doc;
  std::string Here, Engine;
  std::optional<analysistest::RecordedEngine> Recorded;
  std::vector<Strings> PlumePlots;

private:
  PlumePlotter m_oldPlotter;
};

TEST_F(PlotLauncherTest, EachKindStartsTheEngineInTheProjectDirectory) {
  struct Case {
    int Kind;
    int UserMacros;
    const char *Macro; // nullptr: the engine is not started by the launcher
    bool BoundaryFile;
    bool PlumePlot;
  };
  const Case Cases[] = {
      {1, 0, "TEMP/flow-lin.mcr", false, false},
      {1, 1, "TEMP/flow-lin.mcr", false, false}, // the user's macros are for kinds 2 to 4
      {4, 0, "TEMP/flow-lin.mcr", true, false},
      {4, 1, "myTRANSP.MCR", true, false},
      {2, 0, nullptr, true, true},
      {3, 1, nullptr, true, true},
      {0, 0, nullptr, false, false},
      {5, 0, nullptr, false, false},
  };
  for (const Case &C : Cases) {
    SCOPED_TRACE("kind " + std::to_string(C.Kind));
    Recorded->Starts.clear();
    PlumePlots.clear();
    std::filesystem::remove(ProjectDirectory + "/TEMP/BDY.DAT");
    Doc.m_useUserMacros = C.UserMacros;
    launchEnginePlot(Doc, C.Kind, "head.plt", "TEMP/flow-lin.mcr");
    if (C.Macro) {
      ASSERT_EQ(Recorded->Starts.size(), 1u);
      EXPECT_EQ(Recorded->Starts[0].Argv, (Strings{Engine, ProjectDirectory + "/head.plt", "-p",
                                                   ProjectDirectory + "/" + C.Macro}));
      EXPECT_EQ(Recorded->Starts[0].WorkingDirectory, ProjectDirectory);
    } else {
      EXPECT_TRUE(Recorded->Starts.empty());
    }
    EXPECT_EQ(std::filesystem::exists(ProjectDirectory + "/TEMP/BDY.DAT"), C.BoundaryFile);
    if (C.PlumePlot)
      EXPECT_EQ(PlumePlots,
                (std::vector<Strings>{{std::to_string(C.Kind), "head.plt", "TEMP/flow-lin.mcr"}}));
    else
      EXPECT_TRUE(PlumePlots.empty());
  }
  EXPECT_TRUE(Messages.empty());
  // The launcher never changes pluvex's own working directory.
  EXPECT_EQ(os::CurrentDirectory().value_or(""), Here);
}

// The engine works in the project directory: a name relative to it, or a
// relative project directory, must reach the engine as an absolute path,
// or the engine would look for it in a folder below the project.
TEST_F(PlotLauncherTest, EveryPathHandedToTheEngineIsAbsolute) {
  struct Case {
    std::string Directory, Data, Macro;
    Strings Argv;
    std::string WorkingDirectory;
  };
  const Case Cases[] = {
      {"project",
       "head.plt",
       "TEMP/flow-lin.mcr",
       {Engine, Here + "/project/head.plt", "-p", Here + "/project/TEMP/flow-lin.mcr"},
       Here + "/project"},
      {Here + "/project",
       "head.plt",
       Here + "/elsewhere/m.mcr",
       {Engine, Here + "/project/head.plt", "-p", Here + "/elsewhere/m.mcr"},
       Here + "/project"},
      {"", "head.plt", "m.mcr", {Engine, Here + "/head.plt", "-p", Here + "/m.mcr"}, Here},
  };
  for (const char *Name : {"elsewhere/m.mcr", "head.plt", "m.mcr"})
    testsupport::WriteFile(Here + "/" + Name, "plot file");
  for (const Case &C : Cases) {
    SCOPED_TRACE("project directory '" + C.Directory + "'");
    Recorded->Starts.clear();
    ProjectDirectory = C.Directory;
    launchEnginePlot(Doc, FlowResultPlot, C.Data, C.Macro);
    ASSERT_EQ(Recorded->Starts.size(), 1u);
    EXPECT_EQ(Recorded->Starts[0].Argv, C.Argv);
    EXPECT_EQ(Recorded->Starts[0].WorkingDirectory, C.WorkingDirectory);
  }
}

TEST_F(PlotLauncherTest, ARelativeExecutableIsStartedByItsFullPath) {
  EngineExecutablePath = "bin/zynaris";
  launchEnginePlot(Doc, 1, "head.plt", "m.mcr");
  ASSERT_EQ(Recorded->Starts.size(), 1u);
  EXPECT_EQ(Recorded->Starts[0].Argv[0], Engine);
  // The name finds its file whatever its case.
  Recorded->Starts.clear();
  EngineExecutablePath = Here + "/BIN/ZYNARIS";
  launchEnginePlot(Doc, 1, "head.plt", "m.mcr");
  ASSERT_EQ(Recorded->Starts.size(), 1u);
  EXPECT_EQ(Recorded->Starts[0].Argv[0], Engine);
}

TEST_F(PlotLauncherTest, AMissingExecutableIsAskedForUntilPicked) {
  const std::string Missing = Here + "/old/zynaris";
  EngineExecutablePath = Missing;
  // No: nothing is asked further, nothing started.
  Answers = {afx::IDNO};
  launchEnginePlot(Doc, 1, "head.plt", "m.mcr");
  EXPECT_EQ(Messages, Strings{NotFoundText(Missing)});
  EXPECT_TRUE(DialogRequests.empty());
  // Yes, then Cancel in the file dialog: the same.
  Answers = {afx::IDYES};
  DialogChoices = {std::nullopt};
  launchEnginePlot(Doc, 1, "head.plt", "m.mcr");
  EXPECT_EQ(Messages.size(), 2u);
  ASSERT_EQ(DialogRequests.size(), 1u);
  EXPECT_TRUE(DialogRequests[0].OpenFileDialog);
  EXPECT_EQ(DialogRequests[0].Flags, afx::OFN_HIDEREADONLY | afx::OFN_OVERWRITEPROMPT);
  // The host has no extension here: none is added to the name picked.
  EXPECT_EQ(DialogRequests[0].DefaultExtension, "");
  EXPECT_EQ(DialogRequests[0].InitialFileName, "zynaris");
  EXPECT_TRUE(Recorded->Starts.empty());
  EXPECT_EQ(EngineExecutablePath, Missing);

  // A pick that does not exist either asks again; the next one is taken,
  // stored in the profile and started at once.
  Answers = {afx::IDYES, afx::IDYES};
  DialogChoices = {Here + "/nowhere/zynaris", Engine};
  launchEnginePlot(Doc, 1, "head.plt", "m.mcr");
  EXPECT_EQ(Messages.back(), NotFoundText(Here + "/nowhere/zynaris"));
  ASSERT_EQ(Recorded->Starts.size(), 1u);
  EXPECT_EQ(Recorded->Starts[0].Argv,
            (Strings{Engine, ProjectDirectory + "/head.plt", "-p", ProjectDirectory + "/m.mcr"}));
  EXPECT_EQ(EngineExecutablePath, Engine);
  EXPECT_EQ(profile::GetProfileString("SETTINGS", "zynaris exe"), Engine);

  // The next plot starts without asking.
  const size_t Asked = Messages.size();
  launchEnginePlot(Doc, 4, "head.plt", "m.mcr");
  EXPECT_EQ(Messages.size(), Asked);
  EXPECT_EQ(Recorded->Starts.size(), 2u);
}

TEST_F(PlotLauncherTest, AnyKindChecksTheExecutableFirst) {
  EngineExecutablePath.clear();
  for (int Kind : {1, 2, 3, 4, 9}) {
    Messages.clear();
    Answers = {afx::IDNO};
    launchEnginePlot(Doc, Kind, "head.plt", "m.mcr");
    EXPECT_EQ(Messages, Strings{NotFoundText("")}) << Kind;
  }
  EXPECT_TRUE(Recorded->Starts.empty());
  EXPECT_TRUE(PlumePlots.empty());
  EXPECT_FALSE(std::filesystem::exists(ProjectDirectory + "/TEMP/BDY.DAT"));
}

// A file the engine would read that is not there is named, each one that
// is missing, and nothing is started.
TEST_F(PlotLauncherTest, MissingFilesOfAPlotAreNamedAndNothingStarts) {
  const std::string P = ProjectDirectory + "/";
  const struct {
    int Kind;
    const char *Data, *Macro;
    std::string Message;
  } Cases[] = {
      {1, "gone.plt", "m.mcr", "File " + P + "gone.plt not found, Zynaris command ignored"},
      {1, "head.plt", "TEMP/gone.mcr",
       "File " + P + "TEMP/gone.mcr not found, Zynaris command ignored"},
      {4, "gone.plt", "TEMP/gone.mcr",
       "Files " + P + "gone.plt and " + P + "TEMP/gone.mcr not found, Zynaris command ignored"},
  };
  for (const auto &C : Cases) {
    Messages.clear();
    launchEnginePlot(Doc, C.Kind, C.Data, C.Macro);
    EXPECT_EQ(Messages, Strings{C.Message});
  }
  // The user's own transport macro counts in place of the one given.
  std::filesystem::remove(P + "myTRANSP.MCR");
  Doc.m_useUserMacros = 1;
  Messages.clear();
  launchEnginePlot(Doc, TransportResultPlot, "head.plt", "m.mcr");
  EXPECT_EQ(Messages, Strings{"File " + P + "myTRANSP.MCR not found, Zynaris command ignored"});
  EXPECT_TRUE(Recorded->Starts.empty());
}

// The real process start: a stand-in host that writes its working
// directory and its arguments, one a line, into a file beside itself.
TEST_F(PlotLauncherTest, TheStandInHostRecordsItsArguments) {
  SetEngineStarter({});
  const std::string Host = testsupport::WriteFile(
      Here + "/host/zynaris",
      "#!/bin/sh\n"
      "out=\"$(dirname \"$0\")/args.txt\"\n"
      "{ pwd; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; } > \"$out.tmp\"\n"
      "mv \"$out.tmp\" \"$out\"\n");
  std::filesystem::permissions(Host, std::filesystem::perms::owner_all);
  EngineExecutablePath = Host;
  // Names a shell would split or expand arrive as they are.
  const std::string Macro = "TEMP/my plot $(x) 'q'.mcr";
  testsupport::WriteFile(ProjectDirectory + "/" + Macro, "plot file");
  launchEnginePlot(Doc, 1, "head.plt", Macro);

  const std::string Record = Here + "/host/args.txt";
  for (int Wait = 0; Wait < 500 && !std::filesystem::exists(Record); ++Wait)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(testsupport::ReadFile(Record), ProjectDirectory + "\n" + ProjectDirectory +
                                               "/head.plt\n-p\n" + ProjectDirectory + "/" + Macro +
                                               "\n");
  EXPECT_TRUE(Messages.empty());
}

TEST_F(PlotLauncherTest, AnExecutableThatCannotRunFailsQuietly) {
  SetEngineStarter({});
  // Found (it opens) but not a program: the start fails without a message.
  launchEnginePlot(Doc, 1, "head.plt", "m.mcr");
  EXPECT_TRUE(Messages.empty());
  EXPECT_FALSE(startEngine("head.plt", "m.mcr"));
}

} // namespace
