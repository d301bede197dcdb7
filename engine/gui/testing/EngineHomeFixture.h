// A window-framework test that starts the engine: each test runs in a fresh
// scratch folder that is also its home and engine home (with the engine's
// font, which start-up reads), and every hub the start fills is reset after;
// and such a test that draws on a headless work area.
#pragma once

#include "engine/data/DataLoad.h"
#include "engine/frame/FrameStack.h"
#include "engine/frame/PaperView.h"
#include "engine/frame/Redraw.h"
#include "engine/frame/Transform.h"
#include "engine/graphics/GraphicsLayer.h"
#include "engine/graphics/GraphicsServices.h"
#include "engine/graphics/ScreenDriver.h"
#include "engine/gui/EngineStart.h"
#include "engine/gui/testing/GuiFixture.h"
#include "engine/macro/MacroInterpreter.h"
#include "engine/startup/Startup.h"
#include "engine/style/SetValue.h"
#include "engine/templates/FrameTemplates.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>

class EngineHomeTest : public GuiTest {
protected:
  void SetUp() override {
    GuiTest::SetUp();
    Old = std::filesystem::current_path();
    char pattern[] = "/tmp/zyn_enginehome_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    Root = pattern;
    std::filesystem::current_path(Root);
    for (auto &[name, value] : KeptEnvironment) {
      const char *now = std::getenv(name);
      value = now ? std::optional<std::string>(now) : std::nullopt;
    }
    setenv("HOME", Root.c_str(), 1);
    setenv("ZYN75HOME", Root.c_str(), 1);
    std::filesystem::copy_file(ZYN_FONT_FILE, Root / "zynaris.fnt");
    unsetenv("ZYNADDONFILE");
    // The start creates the screen driver's stock objects once a process;
    // a test before may have freed them.
    ResetScreenDriver();
    MSWinCreateStockObjects();
    // A test before (a print job, a window) may have shown a page whose
    // paper the first redraw here would take as changed.
    ResetPaperView();
  }
  void TearDown() override {
    std::filesystem::current_path(Old);
    ResetEngineHomeState();
    // The start fits the paper view and the transforms to the work area.
    ResetPaperView();
    ResetTransform();
    std::filesystem::remove_all(Root);
    // Programs started after the test find their home as before it, not
    // the folder just removed.
    for (const auto &[name, value] : KeptEnvironment) {
      if (value)
        setenv(name, value->c_str(), 1);
      else
        unsetenv(name);
    }
    GuiTest::TearDown();
  }

  std::filesystem::path Old, Root;

private:
  std::pair<const char *, std::optional<std::string>> KeptEnvironment[3] = {
      {"HOME", std::nullopt}, {"ZYN75HOME", std::nullopt}, {"ZYNADDONFILE", std::nullopt}};
};

// An engine-home test that draws on a headless work area of Width x Height
// pixels; the graphics layer has no stroke fonts but those the start loads.
class HeadlessWorkAreaTest : public EngineHomeTest {
protected:
  static constexpr int Width = 640, Height = 480;

  void SetUp() override {
    EngineHomeTest::SetUp();
    for (StrokeFont_s &font : StrokeFonts)
      font = StrokeFont_s{};
    // A batch run before (an export) leaves the printer's resolution and
    // its ruler bands in the work-area metrics.
    WorkAreaMetrics = WorkAreaMetrics_s{};
    WorkAreaGeometry = WorkAreaGeometry_s{};
  }
  void TearDown() override {
    GlobalStyle.Interface.UseStrokeFontsOnScreen = false;
    MSWinSetDrawingTargets(ScreenTargets_s());
    if (Dc)
      gdi::DeleteDC(Dc);
    EngineHomeTest::TearDown();
  }

  // A white surface the screen driver draws on, showing the whole paper.
  std::shared_ptr<gdi::Surface> HeadlessWorkArea() {
    WorkAreaMetrics.Width = Width;
    WorkAreaMetrics.Height = Height;
    GetGraphicsFrameServices().SetDeviceSize(Width, Height);
    GlobalStyle.Interface.UseStrokeFontsOnScreen = true;
    auto surface = std::make_shared<gdi::Surface>(Width, Height, gdi::RGB(255, 255, 255));
    Dc = gdi::CreateSurfaceDC(surface);
    ScreenTargets_s t;
    t.Window = Dc;
    t.OutputToWindow = true;
    MSWinSetDrawingTargets(t);
    return surface;
  }

  gdi::HDC Dc = 0;
};
