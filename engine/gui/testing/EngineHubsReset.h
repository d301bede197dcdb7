// Puts the engine's hubs back to their start values between tests (and
// between the runs of an in-process host): those of the window framework,
// and those that starting the engine in an engine home fills.
#pragma once

#include "engine/action/LayoutFiles.h"
#include "engine/base/ErrorReport.h"
#include "engine/data/DataLoad.h"
#include "engine/data/Lock.h"
#include "engine/frame/FrameStack.h"
#include "engine/graphics/GraphicsServices.h"
#include "engine/gui/GuiErrorReport.h"
#include "engine/gui/GuiServices.h"
#include "engine/gui/Help.h"
#include "engine/gui/Interrupts.h"
#include "engine/gui/MouseDispatch.h"
#include "engine/gui/StateChange.h"
#include "engine/gui/StatusLine.h"
#include "engine/macro/MacroInterpreter.h"
#include "engine/templates/FrameTemplates.h"
#include "engine/style/SetValue.h"
#include "engine/startup/Startup.h"
#include "engine/settings/StyleCore.h"
#include "platform/win/Win.h"

// Every hub of the window framework, and the windows of the process.
inline void ResetGuiHubs() {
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

// What the start of the engine reads from its home and builds: the start-up
// settings, the frames, the frame templates, the value tables, the macro
// interpreter and the data readers.
inline void ResetEngineHomeState() {
  ResetEngineStartup();
  ResetFrameStack();
  ResetFrameTemplates();
  ResetSetValue();
  ResetMacroInterpreter();
  FreeDataSetReaders();
  CurrentLayoutFileName.clear();
}
