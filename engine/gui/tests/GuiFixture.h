// Resets every hub of the window framework around each test.
#pragma once

#include "engine/base/ErrorReport.h"
#include "engine/data/Lock.h"
#include "engine/graphics/GraphicsServices.h"
#include "engine/gui/GuiErrorReport.h"
#include "engine/gui/GuiServices.h"
#include "engine/gui/Help.h"
#include "engine/gui/Interrupts.h"
#include "engine/gui/MouseDispatch.h"
#include "engine/gui/StateChange.h"
#include "engine/gui/StatusLine.h"
#include "engine/style/StyleCore.h"
#include "platform/win/Win.h"

#include <gtest/gtest.h>

class GuiTest : public ::testing::Test {
protected:
  void SetUp() override { ResetAll(); }
  void TearDown() override { ResetAll(); }
  static void ResetAll() {
    ResetStateChange();
    ResetMouseDispatch();
    ResetStatusLine();
    ResetInterrupts();
    ResetHelp();
    ResetGuiServices();
    ResetGraphicsServices();
    ResetErrorReport();
    ResetStyleCore();
    ResetLockAndCurZone();
    win::ResetWindowSystem();
  }
};
