// The start-up entry installs the engine's services and runs what the
// command line names: a macro played through SetValue, the frame access of
// the data model, the built-in reader.
#include "engine/gui/EngineStart.h"

#include "EngineHomeFixture.h"
#include "engine/data/DataLoad.h"
#include "engine/data/FrameAccess.h"
#include "engine/frame/FrameStack.h"
#include "engine/macro/MacroInterpreter.h"
#include "engine/macro/MacroKeywords.h"
#include "engine/templates/FrameTemplates.h"
#include "engine/style/SetValue.h"
#include "engine/startup/Startup.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

using EngineStartTest = EngineHomeTest;

TEST_F(EngineStartTest, CommandLineMacroRunsThroughTheInstalledServices) {
  // The macro's style command reaches the real handler behind SetValue.
  std::ofstream(Root / "run.mcr") << "#!MC 750\n$!INTERFACE ENABLEINTERRUPTS = NO\n";
  GlobalStyle.Interface.EnableInterrupts = true;
  const char *argv[] = {"zynaris", "run.mcr"};
  InstallEngineServices();
  ASSERT_TRUE(StartEngine(2, argv));
  EXPECT_FALSE(GlobalStyle.Interface.EnableInterrupts);
  ASSERT_NE(CurFrame, nullptr);
  EXPECT_EQ(Frames().CurrentFrame(), CurFrame);
  ASSERT_GE(NumDataSetReaders, 1);
  EXPECT_STREQ(DataSetReaders[0].Name, "ZYNARIS");
}

TEST_F(EngineStartTest, StartKeepsWhatTheApplicationInstalledOverTheServices) {
  // The application wraps the framework's report services after installing
  // them; the start must not put the plain ones back.
  static int wrapped = 0;
  wrapped = 0;
  InstallEngineServices();
  ErrorReportServices_s reports = InstallErrorReportServices(ErrorReportServices_s{});
  reports.ModalBegin = [] { ++wrapped; };
  InstallErrorReportServices(reports);
  std::ofstream(Root / "run.mcr") << "#!MC 750\n";
  const char *argv[] = {"zynaris", "run.mcr"};
  ASSERT_TRUE(StartEngine(2, argv));
  const ErrorReportServices_s now = InstallErrorReportServices(ErrorReportServices_s{});
  ASSERT_TRUE(now.ModalBegin);
  const int before = wrapped;
  now.ModalBegin();
  EXPECT_EQ(wrapped, before + 1);
}

TEST_F(EngineStartTest, StartKeepsTheFrameStacksRedrawServices) {
  // Frames pushed, popped, deleted or fitted to the paper are drawn again
  // through these services after the start, as before it.
  static int redrawn = 0;
  redrawn = 0;
  InstallEngineServices();
  FrameStackServices_s services = GetFrameStackServices();
  services.RedrawWholePage = [] { ++redrawn; };
  InstallFrameStackServices(std::move(services));
  std::ofstream(Root / "run.mcr") << "#!MC 750\n";
  const char *argv[] = {"zynaris", "run.mcr"};
  ASSERT_TRUE(StartEngine(2, argv));
  GetFrameStackServices().RedrawWholePage();
  EXPECT_EQ(redrawn, 1);
}

} // namespace
