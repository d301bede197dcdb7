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
    // The frame header shows the date by default: the pictures keep the
    // header with the frame's name only, so that they are the same every day.
    const std::string header = "#!MC 750\n";
    std::ofstream(Root / "plot.mcr")
        << (Macro.rfind(header, 0) == 0
                ? header + "$!GLOBALFRAME FRAMEHEADERFORMAT = '&(FrameName)'\n" +
                      Macro.substr(header.size())
                : Macro);
    const char *argv[] = {"zynaris", "plot.mcr"};
    InstallEngineServices();
    ASSERT_TRUE(StartEngine(2, argv));
    ASSERT_NE(CurFrame, nullptr);
  }
  // Run, then redraws the current frame on a headless work area, its texts
  // in the stroke fonts or in the device fonts the screen draws by default.
  void RunAndRedraw(const std::string &Name, const std::string &Data, const std::string &Macro,
                    bool StrokeFonts = true) {
    Run(Name, Data, Macro);
    if (HasFatalFailure())
      return;
    Surface = HeadlessWorkArea();
    GlobalStyle.Interface.UseStrokeFontsOnScreen = StrokeFonts;
    ASSERT_TRUE(RedrawFrame(true, false, false, false));
  }

  std::shared_ptr<gdi::Surface> Surface;
};
