// The main menu: its resource (menu and accelerators 3407), the routing of
// every command to the callback of its popup with an action code, the
// update of a popup's enabled and checked items when it opens, and the quit
// path. Commands reach actions, dialogs (through the dialog registry), the
// mouse mode or a style value; the operations of layers not built yet are
// registered here by those layers, and until then the command tells the
// user it is not available.
#pragma once

#include "engine/StateChangeCodes.h"
#include "engine/ZynTypes.h"
#include "engine/gui/MainMenuResource.h"
#include "platform/win/Menu.h"

#include <functional>
#include <string>
#include <vector>

// The one-line handler of a main-menu command (3152 to 3339): the popup's
// callback with the command's action code. FALSE for an id that is not a
// main-menu command.
Boolean_t RunMainMenuCommand(uint32_t Command);
// WM_INITMENUPOPUP: the popup's update code, dispatched on its first
// command id.
void UpdateMainMenuPopup(win::HMENU Popup);

// The quit path (Exit, Ctrl+Q, the system close, WM_CLOSE, the end of the
// session): the add-ons, then the user, then the quit. TRUE when the quit
// was accepted.
Boolean_t RunQuitPath();

// The callbacks, each taking one action code (an update code or a command
// code).
// The axis variables (X, Y and in 3D Z) chosen in the variable dialog and
// assigned, then a redraw; FALSE when cancelled.
Boolean_t AssignAxisVariables();
// The vector variables (U, V and in 3D W) chosen and assigned; the vector
// length is reset when one changed. NotDefined words the question for
// variables that are missing. FALSE when cancelled.
Boolean_t ChooseVectorVariables(Boolean_t NotDefined);
// TRUE when the vector variables are valid or the user has chosen them.
Boolean_t EnsureVectorVariables();

void FileMenuCallback(int32_t Code);
void EditMenuCallback(int32_t Code);
void ViewMenuCallback(int32_t Code);
void AxisMenuCallback(int32_t Code);
void FieldMenuCallback(int32_t Code);
void XYMenuCallback(int32_t Code);
void StyleMenuCallback(int32_t Code);
void DataMenuCallback(int32_t Code);
void FrameMenuCallback(int32_t Code);
void WorkspaceMenuCallback(int32_t Code);
void ToolsMenuCallback(int32_t Code);

// What the menu asks of layers that are built later. Empty members get
// stand-ins: the questions answer as an engine without that layer would
// (no picks, no streamtraces, nothing to interpolate ...), the quit is the
// engine's own.
struct MainMenuServices_s {
  // Every add-on's quit query; FALSE when one refused.
  std::function<Boolean_t()> QueryToMopupAddOns;
  std::function<void()> DropPercentDone;
  // The quit action: StateChange_Quitting, the end of a recording ($!Quit),
  // then the quit message.
  std::function<void()> ActionQuit;
  // The layout's file name ("" when it was never opened or saved) and
  // whether the layout holds anything.
  std::function<std::string()> LayoutFileName;
  std::function<Boolean_t()> LayoutHasContent;
  std::function<Boolean_t()> CanSelectAll;
  std::function<Boolean_t()> CanCopyPickedObjects;
  std::function<Boolean_t()> CanPastePickedObjects;
  std::function<Boolean_t()> CanClearPicked;
  std::function<Boolean_t()> CanPushOrPopPicked;
  std::function<Boolean_t()> IsFramePicked;
  std::function<Boolean_t()> IsSinglePolylinePicked;
  std::function<Boolean_t()> ViewPasteMatchesFrame;
  std::function<Boolean_t()> CanInterpolate;
  std::function<Boolean_t()> CanSmooth;
  std::function<Boolean_t()> HasSurfaceZone;
  std::function<Boolean_t()> HasOrderedZone;
  std::function<Boolean_t()> HasFEZone;
  // A 3D frame with an active zone drawn as a volume.
  std::function<Boolean_t()> HasActiveVolumeZone;
  std::function<Boolean_t()> VectorVariablesValid;
  std::function<int32_t()> NumStreamtraces;
  // Asks before the current layout is replaced; FALSE when the user cancels.
  std::function<Boolean_t()> ConfirmLayoutClear;
  // Opens a layout file (no other data, no append).
  std::function<void(const char *Layout)> OpenLayout;
};
MainMenuServices_s InstallMainMenuServices(MainMenuServices_s Services);

// The operation of a command code that belongs to another layer (a file
// dialog, a sheet, a pick action ...). A code without one tells the user
// that the command is not available.
void RegisterMainMenuOperation(int32_t Code, std::function<void()> Operation);

// At engine start, for the layout file the last run remembered: a separator
// and an item of its name (its last 20 characters after "..." when longer)
// at the end of the File popup, which opens that layout again.
void AddRememberedLayoutItem(const std::string &LayoutFile);

// After frame, style, data-set and layout changes: the Field and XY popups
// follow the current frame's mode (grey without a data set).
void UpdateMenusForStateChange(StateChange_e Code, ArbParam_t CallData);

// The services and operations back to their start (tests).
void ResetMainMenu();
