// An interaction test: the engine started as the application starts it
// (engine services, then the interaction layer) in a fresh scratch folder
// that is its home and engine home, a plain macro run for the page, and a
// headless work area of Width x Height pixels that shows the whole paper
// (HeadlessWorkAreaTest).
// The messages reported and the state changes broadcast are recorded.
#pragma once

#include "engine/base/ErrorReport.h"
#include "engine/base/testing/MessageRecorder.h"
#include "engine/data/DataLoad.h"
#include "engine/data/Lock.h"
#include "engine/frame/FrameStack.h"
#include "engine/frame/PaperView.h"
#include "engine/frame/Transform.h"
#include "engine/graphics/GraphicsLayer.h"
#include "engine/graphics/GraphicsServices.h"
#include "engine/graphics/ScreenDriver.h"
#include "engine/gui/DialogRegistry.h"
#include "engine/gui/EngineStart.h"
#include "engine/gui/GuiErrorReport.h"
#include "engine/gui/GuiServices.h"
#include "engine/gui/MouseDispatch.h"
#include "engine/gui/StateChange.h"
#include "engine/gui/StatusLine.h"
#include "engine/gui/testing/EngineHomeFixture.h"
#include "engine/interact/Interaction.h"
#include "engine/interact/MouseCursor.h"
#include "engine/interact/PickGeometry.h"
#include "engine/interact/PickList.h"
#include "engine/macro/MacroInterpreter.h"
#include "engine/startup/Startup.h"
#include "engine/style/SetValue.h"
#include "engine/templates/FrameTemplates.h"
#include "platform/gdi/Png.h"
#include "platform/win/Win.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

class InteractTest : public HeadlessWorkAreaTest {
protected:
  void SetUp() override {
    HeadlessWorkAreaTest::SetUp();
    ResetPaperView();
    Broadcasts().clear();
    AddStateChangeListener([](StateChange_e Code, ArbParam_t) { Broadcasts().push_back(Code); });
  }
  void TearDown() override {
    Messages.reset();
    ResetPickList();
    ResetMouseCursor();
    ClearDialogRegistry();
    HeadlessWorkAreaTest::TearDown();
    ResetPaperView();
    // A batch start sizes the work area as its own.
    WorkAreaMetrics = WorkAreaMetrics_s{};
  }

  static std::vector<StateChange_e> &Broadcasts() {
    static std::vector<StateChange_e> codes;
    return codes;
  }

  // A 5 x 5 zone over 0..4 in X and Y, named Name.
  void WriteZone(const std::string &Name = "grid") {
    std::ofstream out(Root / "grid.dat");
    out << "VARIABLES = X Y P\nZONE T=\"" << Name << "\", I=5, J=5, F=POINT\n";
    for (int j = 0; j < 5; j++)
      for (int i = 0; i < 5; i++)
        out << i << " " << j << " " << i + j << "\n";
  }

  // Starts the engine on a macro of Lines, with the interaction installed
  // as the application installs it, and the headless work area.
  void StartWith(const std::string &Lines) {
    std::ofstream(Root / "run.mcr") << "#!MC 750\n" << Lines;
    const char *argv[] = {"zynaris", "run.mcr"};
    InstallEngineServices();
    InstallInteraction();
    GuiServices_s gui;
    gui.MainWindowExists = [] { return Boolean_t(true); };
    InstallGuiServices(gui);
    // After the framework's reporting is installed, which shows boxes.
    Messages = std::make_unique<MessageRecorder>();
    ASSERT_TRUE(StartEngine(2, argv));
    ASSERT_NE(CurFrame, nullptr);
    // The scratch home has no configuration file; nothing else is said.
    std::erase_if(Messages->Boxes, [](const RecordedBox &B) {
      return B.Text == "Configuration file is missing.  Using factory defaults.";
    });
    ASSERT_EQ(MessageTexts(), std::vector<std::string>{});
    Surface = HeadlessWorkArea();
    CurrentMouseMode = Mouse_Select;
  }
  std::vector<std::string> MessageTexts() const {
    return Messages ? Messages->Texts() : std::vector<std::string>{};
  }

  // Runs macro lines as a user's macro.
  Boolean_t Run(const std::string &Lines) {
    const auto path = Root / "step.mcr";
    std::ofstream(path) << "#!MC 750\n" << Lines;
    return ProcessMacroFile(path.c_str(), false);
  }

  // The headless work area with the rulers and the frame transform set up
  // for it.
  std::shared_ptr<gdi::Surface> HeadlessWorkArea() {
    auto surface = HeadlessWorkAreaTest::HeadlessWorkArea();
    ComputeRulerGeometry();
    SetupFrameTransform();
    return surface;
  }

  // Writes the surface to screenshots/<Name>.png in the build folder.
  void SaveScreenshot(const std::string &Name) {
    const char *build = std::getenv("ZYN_BUILD_DIR");
    if (!build)
      return;
    const auto folder = std::filesystem::path(build) / "screenshots";
    std::filesystem::create_directories(folder);
    std::string error;
    EXPECT_TRUE(gdi::SavePng(*Surface, (folder / (Name + ".png")).string(), &error)) << error;
  }

  // Paper inches to screen units of the current view.
  static double SX(double X) { return PaperToScreenX(X); }
  static double SY(double Y) { return PaperToScreenY(Y); }

  std::shared_ptr<gdi::Surface> Surface;
  std::unique_ptr<MessageRecorder> Messages;
};
