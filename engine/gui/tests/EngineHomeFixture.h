// A window-framework test that starts the engine: each test runs in a fresh
// scratch folder that is also its home and engine home (with the engine's
// font, which start-up reads), and every hub the start fills is reset after.
#pragma once

#include "GuiFixture.h"
#include "engine/data/DataLoad.h"
#include "engine/frame/FrameStack.h"
#include "engine/macro/MacroInterpreter.h"
#include "engine/style/FrameTemplates.h"
#include "engine/style/SetValue.h"
#include "engine/style/Startup.h"

#include <cstdlib>
#include <filesystem>

class EngineHomeTest : public GuiTest {
protected:
  void SetUp() override {
    GuiTest::SetUp();
    Old = std::filesystem::current_path();
    char pattern[] = "/tmp/zyn_enginehome_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    Root = pattern;
    std::filesystem::current_path(Root);
    setenv("HOME", Root.c_str(), 1);
    setenv("ZYN75HOME", Root.c_str(), 1);
    std::filesystem::copy_file(ZYN_FONT_FILE, Root / "zynaris.fnt");
    unsetenv("ZYNADDONFILE");
  }
  void TearDown() override {
    std::filesystem::current_path(Old);
    ResetEngineStartup();
    ResetFrameStack();
    ResetFrameTemplates();
    ResetSetValue();
    ResetMacroInterpreter();
    FreeDataSetReaders();
    std::filesystem::remove_all(Root);
    GuiTest::TearDown();
  }

  std::filesystem::path Old, Root;
};
