// Resets every hub of the window framework around each test.
#pragma once

#include "engine/gui/testing/EngineHubsReset.h"

#include <gtest/gtest.h>

class GuiTest : public ::testing::Test {
protected:
  void SetUp() override { ResetAll(); }
  void TearDown() override { ResetAll(); }
  static void ResetAll() { ResetGuiHubs(); }
};
