// The least the dialog classes, custom controls and value entry need of the
// dialog registry and the main window: the window a ControlId_t names, the
// registry entry a dialog stores itself in, the saved positions of modeless
// dialogs and the main window. The stand-in keeps its own table of 157
// entries; the dialog registry installs the real lookups.
#pragma once

#include "engine/ZynTypes.h"
#include "engine/gui/GuiServices.h"
#include "platform/win/Win.h"

#include <functional>
#include <string>

constexpr int32_t MaxDialogNumber = 156;

// How a dialog is launched: modal (the launcher runs its loop under the
// engine lock), modeless (hidden rather than destroyed on a drop), or
// modeless holding the engine lock until dropped.
enum DialogMode_e : int32_t {
  DialogMode_Modal = 0,
  DialogMode_Modeless = 1,
  DialogMode_ModelessLocked = 2
};

// The parts of a ControlId_t.
constexpr int32_t DialogNumberOfId(ControlId_t Id) {
  return static_cast<int32_t>(static_cast<uint32_t>(Id) >> 24);
}
constexpr int32_t SubItemOfId(ControlId_t Id) {
  return static_cast<int32_t>((static_cast<uint32_t>(Id) >> 16) & 0xFF);
}
constexpr int32_t ControlOfId(ControlId_t Id) {
  return static_cast<int32_t>(static_cast<uint32_t>(Id) & 0xFFFF);
}
constexpr ControlId_t MakeControlId(int32_t Dialog, int32_t SubItem, int32_t Control) {
  return static_cast<ControlId_t>((static_cast<uint32_t>(Dialog) << 24) |
                                  (static_cast<uint32_t>(SubItem & 0xFF) << 16) |
                                  static_cast<uint32_t>(Control & 0xFFFF));
}

// A dialog class's launcher: for mode 0 it runs the dialog modally, for
// the other modes it makes it on the heap.
using DialogLauncher_pf = void (*)(win::HWND Parent, DialogMode_e Mode);

struct DialogHost_s {
  // DlgLaunch: shows the dialog when it is up, else calls the launcher
  // with the parent's window.
  std::function<void(ControlId_t Parent, ControlId_t Dialog, DialogLauncher_pf Launcher,
                     DialogMode_e Mode)>
      Launch;
  // DlgDrop.
  std::function<void(ControlId_t Dialog)> Drop;
  // DlgIsUp: the id is valid and its window visible.
  std::function<Boolean_t(ControlId_t Id)> IsUp;
  // The window of an id (the dialog for control 0, else its control; the
  // button box itself for a sub-item); NULL when it is not up.
  std::function<win::HWND(ControlId_t Id)> IdToWindow;
  // A dialog stores its window under its number when it is made and
  // clears the entry when it goes.
  std::function<void(int32_t Number, win::HWND Dialog)> StoreDialog;
  std::function<void(int32_t Number)> ClearDialog;
  // The remembered screen rectangle of a modeless dialog; FALSE when none.
  std::function<Boolean_t(int32_t Number, win::RECT *Rect)> GetSavedPosition;
  std::function<void(int32_t Number, const win::RECT &Rect)> SetSavedPosition;
  // The id of a window (WindowToDlgId); 0 when it is no engine window.
  std::function<ControlId_t(win::HWND Window)> WindowToId;
  std::function<win::HWND()> MainWindow;
};

DialogHost_s InstallDialogHost(DialogHost_s Host);

// The launchers of the dialog classes by dialog number, registered by the
// dialog families; NULL for a number without one.
void SetDialogLauncher(int32_t Number, DialogLauncher_pf Launcher);
DialogLauncher_pf DialogLauncherOf(int32_t Number);
const DialogHost_s &DialogHost();
void ResetDialogHost();

// Shorthands on DialogHost().IdToWindow.
win::HWND ControlWindow(ControlId_t Id);
std::string ControlText(ControlId_t Id);
// A null text empties the control; nothing for an id that is not up.
void SetControlText(ControlId_t Id, const char *Text);
