// The engine-home fixtures (engine/gui/testing) and a headless work-area
// test that starts the engine on a user's macro.
#pragma once

#include "engine/gui/testing/EngineHomeFixture.h"

#include <fstream>
#include <memory>
#include <string>

// A headless work-area test that starts the engine through the command line
// on a user's macro.
class MacroPlotTest : public HeadlessWorkAreaTest {
protected:
  // Starts the engine on Macro with the data file Name holding Data.
  void Run(const std::string &Name, const std::string &Data, const std::string &Macro) {
    std::ofstream(Root / Name) << Data;
    std::ofstream(Root / "plot.mcr") << Macro;
    const char *argv[] = {"zynaris", "plot.mcr"};
    InstallEngineServices();
    ASSERT_TRUE(StartEngine(2, argv));
    ASSERT_NE(CurFrame, nullptr);
  }
  // Run, then redraws the current frame on a headless work area.
  void RunAndRedraw(const std::string &Name, const std::string &Data, const std::string &Macro) {
    Run(Name, Data, Macro);
    Surface = HeadlessWorkArea();
    ASSERT_TRUE(RedrawFrame(true, false, false, false));
  }

  std::shared_ptr<gdi::Surface> Surface;
};
