// The crash-layout offer answered Yes in a started engine: every frame's
// data set that needs saving is written to a file of its own, the layout
// is saved as crash.lay in the user's settings folder, the frames keep
// their order.
#include "engine/addon/AddOnFrame.h"

#include "MessageRecorder.h"
#include "TestSupport.h"
#include "engine/base/ErrorReport.h"
#include "engine/data/Lock.h"
#include "engine/framecore/FrameCore.h"
#include "engine/frame/FrameStack.h"
#include "engine/gui/EngineStart.h"
#include "engine/gui/GuiServices.h"
#include "engine/macro/MacroInterpreter.h"
#include "engine/startup/Startup.h"
#include "platform/os/Os.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <string>

namespace {

using testsupport::ReadFile;
using testsupport::ScratchPath;
using testsupport::WriteFile;

// Starts the engine on a user's macro, with the scratch folder as its home.
void StartEngineOn(const std::string &Macro) {
  const std::string home = ScratchPath("home");
  os::MakeDirectories(home);
  WriteFile(home + "/zynaris.fnt", ReadFile(ZYN_FONT_FILE));
  os::SetEnv("ZYN75HOME", home);
  os::ChangeDirectory(home);
  WriteFile(home + "/run.mcr", "#!MC 750\n" + Macro);
  const char *argv[] = {"zynaris", "run.mcr"};
  InstallEngineServices();
  GuiServices_s gui;
  gui.MainWindowExists = [] { return Boolean_t(true); };
  InstallGuiServices(gui);
  ASSERT_TRUE(StartEngine(2, argv));
}

using CrashLayoutDeathTest = ::testing::Test;

TEST_F(CrashLayoutDeathTest, YesSavesEveryModifiedDataSetAndTheLayoutOnce) {
  const std::string order = ScratchPath("order.txt");
  EXPECT_EXIT(
      {
        StartEngineOn("$!CREATERECTANGULARZONE IMAX=3 JMAX=3 KMAX=1\n"
                      "$!FRAMENAME = \"first\"\n"
                      "$!CREATENEWFRAME\n"
                      "$!CREATERECTANGULARZONE IMAX=2 JMAX=2 KMAX=1\n"
                      "$!FRAMENAME = \"second\"\n");
        ResetLockAndCurZone();
        MessageRecorder recorder; // every box answered Yes
        ReportAddOnAssertion(AddOnPreCondition, "A", "first failure", "F");
        std::string names;
        for (int i = 0; i <= FrameStackTop; ++i)
          names += FrameStack[i]->Name + std::string(" ");
        names += std::to_string(recorder.Boxes.size());
        WriteFile(order, names);
        ZynUtilLockOff();
      },
      ::testing::ExitedWithCode(1), "");
  // The error box and the question, nothing else; the frames in their order.
  EXPECT_EQ(ReadFile(order), "first second 2");
  const std::string layout = ReadFile(CrashLayoutPath());
  ASSERT_FALSE(layout.empty());
  std::set<std::string> dataFiles;
  const std::regex dataFile("\"([^\"]*qza[^\"]*)\"");
  for (std::sregex_iterator m(layout.begin(), layout.end(), dataFile), end; m != end; ++m)
    dataFiles.insert((*m)[1]);
  EXPECT_EQ(dataFiles.size(), 2u) << layout;
  for (const std::string &file : dataFiles)
    EXPECT_FALSE(ReadFile(file).empty()) << file;
  EXPECT_LT(layout.find("first"), layout.find("second")) << layout;
}

} // namespace
