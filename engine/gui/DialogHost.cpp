// The stand-in dialog table (see DialogHost.h).
#include "engine/gui/DialogHost.h"

#include "engine/base/ErrorReport.h"
#include "engine/data/Lock.h"
#include "engine/gui/DialogBase.h"
#include "engine/gui/StateChange.h"
#include "engine/style/StyleCore.h"

#include <array>

namespace {

// Supplies each entry of the dialog host with a default that works from a small in-memory table,
// so callers can use the host before any registry installs its own lookups. A dialog stores its
// window under its number, and the id lookups, launch, drop and visibility tests read that table.
// Callers reach these through DialogHost(), which fills the empty entries on first use. Launchers
// are kept in a separate array that the host entries do not consult.
struct Entry {
  win::HWND Window;
  Boolean_t HasSavedPosition = false;
  win::RECT SavedPosition{};
};

// Indexed directly by dialog number, 1 to 156; slot 0 stays unused because the lookups reject
// number 0.
std::array<Entry, MaxDialogNumber + 1> Table;
std::array<DialogLauncher_pf, MaxDialogNumber + 1> Launchers{};
DialogHost_s Host;
bool Filled = false;

// Splits the id into dialog and control. Id 0x03000014 gives dialog 3, control 20, so the result
// is that child of dialog 3. A number out of range or a window that no longer exists gives a null
// handle.
win::HWND StandInWindow(ControlId_t Id) {
  int32_t number = DialogNumberOfId(Id);
  if (number < 1 || number > MaxDialogNumber)
    return {};
  win::HWND dialog = Table[static_cast<size_t>(number)].Window;
  if (!dialog && number == 1)
    dialog = Gui().MainWindow();
  if (!dialog || !win::IsWindow(dialog))
    return {};
  int32_t control = ControlOfId(Id);
  return control == 0 ? dialog : win::GetDlgItem(dialog, control);
}

ControlId_t StandInWindowToId(win::HWND Window) {
  win::HWND below;
  // Walks up the parents to the nearest stored dialog. For a window nested deeper, the id names
  // the ancestor directly below the dialog, because below trails one step behind w.
  for (win::HWND w = Window; w && win::IsWindow(w); below = w, w = win::GetParent(w))
    for (int32_t n = 1; n <= MaxDialogNumber; n++)
      if (Table[static_cast<size_t>(n)].Window == w)
        return MakeControlId(n, 0, w == Window ? 0 : win::GetDlgCtrlID(below));
  return 0;
}

template <typename F, typename G>
void Fill(F &Member, G StandIn) {
  // An entry the installer has set is kept; only empty ones take the default.
  if (!Member)
    Member = StandIn;
}

// The stand-in DlgLaunch and DlgDrop: the launch holds the engine lock
// while the dialog is made (and a modal one runs); the drop is the
// window's own.
void StandInLaunch(ControlId_t Parent, ControlId_t Dialog, DialogLauncher_pf Launcher,
                   DialogMode_e Mode) {
  if (BatchModeFlag || InterfaceSuspended)
    return;
  // The mask strips sub-item and control, so 0x03020014 becomes 0x03000000 and the dialog itself
  // is shown, not a control in it.
  if (win::HWND up = StandInWindow(Dialog & static_cast<ControlId_t>(0xFF000000))) {
    win::ShowWindow(up, win::SW_SHOW);
    win::SetActiveWindow(up);
    return;
  }
  LockOn();
  if (Launcher)
    Launcher(StandInWindow(Parent), Mode);
  LockOff();
}

void StandInDrop(ControlId_t Dialog) {
  win::HWND window = StandInWindow(Dialog);
  if (CQZEngineWindow *object = window ? EngineWindowOf(window) : nullptr)
    object->Drop(GlobalStyle.Interface.ConserveInterfaceResources);
}

void FillStandIns(DialogHost_s &H) {
  Fill(H.Launch, StandInLaunch);
  Fill(H.Drop, StandInDrop);
  Fill(H.IsUp, [](ControlId_t Id) -> Boolean_t {
    win::HWND w = StandInWindow(Id);
    return w && win::IsWindowVisible(w);
  });
  Fill(H.IdToWindow, StandInWindow);
  Fill(H.StoreDialog, [](int32_t Number, win::HWND Dialog) {
    if (Number >= 1 && Number <= MaxDialogNumber)
      Table[static_cast<size_t>(Number)].Window = Dialog;
  });
  Fill(H.ClearDialog, [](int32_t Number) {
    if (Number >= 1 && Number <= MaxDialogNumber)
      Table[static_cast<size_t>(Number)].Window = win::HWND();
  });
  // Rect is written only when a position was saved, so the caller's value survives a false return.
  Fill(H.GetSavedPosition, [](int32_t Number, win::RECT *Rect) -> Boolean_t {
    if (Number < 1 || Number > MaxDialogNumber ||
        !Table[static_cast<size_t>(Number)].HasSavedPosition)
      return false;
    *Rect = Table[static_cast<size_t>(Number)].SavedPosition;
    return true;
  });
  Fill(H.SetSavedPosition, [](int32_t Number, const win::RECT &Rect) {
    if (Number >= 1 && Number <= MaxDialogNumber) {
      Table[static_cast<size_t>(Number)].HasSavedPosition = true;
      Table[static_cast<size_t>(Number)].SavedPosition = Rect;
    }
  });
  Fill(H.WindowToId, StandInWindowToId);
  Fill(H.MainWindow, [] { return Gui().MainWindow(); });
}

} // namespace

// After the swap NewHost holds the previous host, which the caller can keep and install again
// later.
DialogHost_s InstallDialogHost(DialogHost_s NewHost) {
  FillStandIns(NewHost);
  std::swap(NewHost, Host);
  Filled = true;
  return NewHost;
}

const DialogHost_s &DialogHost() {
  if (!Filled) {
    FillStandIns(Host);
    Filled = true;
  }
  return Host;
}

void SetDialogLauncher(int32_t Number, DialogLauncher_pf Launcher) {
  if (Number >= 1 && Number <= MaxDialogNumber)
    Launchers[static_cast<size_t>(Number)] = Launcher;
}

DialogLauncher_pf DialogLauncherOf(int32_t Number) {
  return Number >= 1 && Number <= MaxDialogNumber ? Launchers[static_cast<size_t>(Number)]
                                                  : nullptr;
}

// With Filled false, the next DialogHost() call puts the defaults back into the emptied host.
void ResetDialogHost() {
  Table = {};
  Launchers = {};
  Host = DialogHost_s();
  Filled = false;
}

win::HWND ControlWindow(ControlId_t Id) {
  return DialogHost().IdToWindow(Id);
}

std::string ControlText(ControlId_t Id) {
  win::HWND w = ControlWindow(Id);
  return w ? win::GetWindowTextString(w) : std::string();
}

void SetControlText(ControlId_t Id, const char *Text) {
  if (win::HWND w = ControlWindow(Id))
    win::SetWindowText(w, Text ? Text : "");
}
