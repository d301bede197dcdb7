// What the window framework's services read of the style record and ask of
// the layers that are built later (dialog registry, main window, status
// bar, interaction, help table). Each stand-in answers as an engine without
// that window or table would; the layers install their own.
#pragma once

#include "engine/ZynTypes.h"
#include "platform/win/WinTypes.h"

#include <functional>
#include <string>

using ControlId_t = int32_t;

// Interface settings of the global style record read here.
struct GuiSettings_s {
  Boolean_t EnableInterrupts = true;      // ENABLEINTERRUPTS
  Boolean_t BeepOnFrameInterrupt = false; // BEEPONFRAMEINTERRUPT
  Boolean_t ShowStatusLine = true;        // SHOWSTATUSLINE
  Boolean_t ShowContinuousStatus = true;  // SHOWCONTINUOUSSTATUS
  Boolean_t ShowCoordinates = true;       // SHOWCOORDINATES
  int32_t MouseButton2Mode = 0;           // MOUSEBUTTON2MODE
  int32_t MouseButton3Mode = 0;           // MOUSEBUTTON3MODE
};
extern GuiSettings_s GuiSettings;

struct GuiServices_s {
  // The main window's status-bar panes: 0 messages and hints, 1 and 2 the
  // coordinates. The stand-in keeps the texts (StatusPaneText).
  std::function<void(int32_t Pane, const char *Text)> SetStatusPane;
  std::function<Boolean_t()> MainWindowExists;
  // The graphics have been started (InitGraphics ran).
  std::function<Boolean_t()> GraphicsStarted;
  std::function<Boolean_t()> IsSketchFrame;
  std::function<Boolean_t()> IsXYFrame;
  // The window of a registered control; a null handle when it is not up.
  std::function<win::HWND(ControlId_t Id)> WindowOfControl;
  std::function<win::HWND()> WorkAreaWindow;
  std::function<ControlId_t()> WorkAreaControlId;
  // The hint and the help topic of the first status-hint row of an id.
  std::function<Boolean_t(ControlId_t Id, std::string *Hint)> StatusHintOfId;
  std::function<Boolean_t(ControlId_t Id, int32_t *Topic)> HelpTopicOfId;
  // The sidebar tool button of a mouse mode, for help on the work area.
  std::function<ControlId_t(int32_t MouseMode)> SidebarButtonOfMode;
  std::function<void(Boolean_t Begin)> MainWindowWaitCursor;
  // Launches an information dialog (110 About, 109 add-ons).
  std::function<void(int32_t Dialog)> LaunchInfoDialog;
  // The engine home directory's help folder.
  std::function<std::string()> HelpFolder;
  std::function<win::HWND()> MainWindow;
  // Starts the web browser on a location; FALSE when it cannot be started.
  std::function<Boolean_t(const std::string &Location)> StartBrowser;
};

GuiServices_s InstallGuiServices(GuiServices_s Services);
const GuiServices_s &Gui();

// The texts the stand-in status bar holds.
const std::string &StatusPaneText(int32_t Pane);

// Settings, services and the stand-in panes back to their start (tests).
void ResetGuiServices();
