// The engine-home fixtures (engine/gui/testing) and a headless work-area
// test that starts the engine on a user's macro.
#pragma once

#include "engine/gui/testing/EngineHomeFixture.h"
#include "engine/graphics/testing/PictureCompare.h"
#include "platform/os/Os.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <vector>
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

// The EPS file Eps rasterised by Ghostscript at Dpi into Name in the build
// folder (kept for people to look at); its pixels, empty when it failed.
inline std::vector<gdi::COLORREF> RasteriseEps(const std::filesystem::path &Eps,
                                               const std::string &Name, int Dpi, int *Width,
                                               int *Height) {
  const std::string page = std::string(std::getenv("ZYN_BUILD_DIR")) + "/" + Name;
  const std::optional<int> status = os::RunProcess(
      {"gs", "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-dEPSCrop", "-sDEVICE=png16m",
       "-r" + std::to_string(Dpi), "-sOutputFile=" + page, Eps.string()});
  EXPECT_EQ(status, std::optional<int>(0)) << Eps;
  return picturetest::ReadPng(page, Width, Height);
}
