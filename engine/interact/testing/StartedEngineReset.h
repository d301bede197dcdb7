// Ends an engine started in the test process as a host's run ends (the
// engine's mop-up), and lets go of what the running engine held: macro
// recording, the main window with its menus and dialogs, value entry, the
// pick list and paste buffer, the annotations read with the data, the upper
// layer's installer and the current frame. What the start built from the
// engine home and the window framework's hubs are reset apart
// (engine/gui/testing/EngineHubsReset.h).
#pragma once

#include "engine/action/MacroRecord.h"
#include "engine/data/DataLoadFrame.h"
#include "engine/framecore/FrameCore.h"
#include "engine/gui/DialogRegistry.h"
#include "engine/gui/EngineApp.h"
#include "engine/gui/EngineStart.h"
#include "engine/gui/MainMenu.h"
#include "engine/gui/MainWindow.h"
#include "engine/gui/ValueEntry.h"
#include "engine/interact/MouseCursor.h"
#include "engine/interact/PasteBuffer.h"
#include "engine/interact/PickList.h"

inline void ResetStartedEngine() {
  ResetMacroRecording();
  EngineMopUp();
  ResetEngineApp();
  ResetDialogRegistry();
  ResetValueEntry();
  ResetMainWindowState();
  ResetMainMenu();
  ResetPickList();
  ResetMouseCursor();
  // The buffer's file goes with the engine; what it held must go too.
  ResetPasteBufferState();
  ResetFrameAnnotations();
  SetUpperLayerInstaller(nullptr);
  CurFrame = nullptr;
}
