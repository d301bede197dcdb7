// The dialog registry: resolution of ids, launch and drop, the nested
// enabling of all dialogs and the dialogs by kind (see DialogRegistry.h).
// The control operations and the add-on menu items are in
// DialogControls.cpp.
#include "engine/gui/DialogRegistry.h"

#include "engine/base/ErrorReport.h"
#include "engine/data/FrameAccess.h"
#include "engine/data/Lock.h"
#include "engine/framecore/FrameCore.h"
#include "engine/gui/PrintSetupWindow.h"
#include "engine/gui/StateChange.h"
#include "engine/settings/StyleCore.h"
#include "platform/win/Win.h"

#include <cstdio>
#include <iterator>

// Keeps the table of live dialog objects by number and resolves ids, launches, drops and enabling
// through it. A dialog registers itself when made and unregisters when it goes; between the two,
// an id leads to its entry and from there to a window or child control. Launching either shows the
// registered dialog or calls a launcher, and modal and locked modeless dialogs hold one extra
// engine lock, tracked per number, until they are dropped or gone. Launch and drop by kind sit on
// top, checking the current frame first where a dialog needs field data.
DialogRegistry_s DialogRegistry;

namespace {

DialogLauncher_pf Launchers[DialogRegistrySize] = {};
// Whether the launch of a dialog of mode 0 or 2 took its extra engine lock;
// it is taken once per dialog life and released by the drop.
Boolean_t ExtraLockHeld[DialogRegistrySize] = {};

// Negative numbers cast to uint32_t turn into huge values (-1 becomes 4294967295), so the upper
// bound rejects them too.
Boolean_t NumberInRange(uint32_t Number) {
  return Number >= 1 && Number <= static_cast<uint32_t>(MaxDialogNumber);
}

// The id's top byte can reach 255, so 0 and 157 to 255 must be refused before the table is
// indexed.
RegisteredWindow_c *EntryOf(ControlId_t Id) {
  const uint32_t number = DialogNumberOfId(Id);
  return NumberInRange(number) ? DialogRegistry.Window[number] : nullptr;
}

// An entry can be registered while its window is not there, so both are tested before window calls
// are made.
Boolean_t HasWindow(const RegisteredWindow_c *Entry) {
  return Entry && win::IsWindow(Entry->Window());
}

// The child with the control id, in the dialog or (for the plot-attribute
// sheet) in its active page.
win::HWND ChildOf(ControlId_t Id, const RegisteredWindow_c *Entry) {
  const int control = static_cast<int>(ControlOfId(Id));
  win::HWND child = win::GetDlgItem(Entry->Window(), control);
  if (!child && DialogNumberOfId(Id) == PlotAttrSheetDialogNumber)
    if (win::HWND page = Entry->ActivePageWindow())
      child = win::GetDlgItem(page, control);
  return child;
}

// A plain modeless dialog leaves the engine unlocked while it is up, so it takes no extra lock.
Boolean_t UsesExtraLock(DialogMode_e Mode) {
  return Mode == DialogMode_Modal || Mode == DialogMode_ModelessLocked;
}

// Clearing the flag first makes a second call do nothing, so the unregister, the drop and the end
// of a launch can all call this and the lock is still given back once.
void ReleaseExtraLock(uint32_t Number) {
  if (!ExtraLockHeld[Number])
    return;
  ExtraLockHeld[Number] = false;
  LockOff();
}

// The drop of a valid dialog, by class.
void DropByKind(RegisteredWindow_c *Entry) {
  // Matters only for modeless plain dialogs: when set they are destroyed on a drop, otherwise they
  // stay hidden for the next launch. Modeless sheets are destroyed either way.
  const Boolean_t conserve = GlobalStyle.Interface.ConserveInterfaceResources;
  switch (Entry->Kind()) {
  case RegisteredKind_e::Dialog:
    if (Entry->Mode() == DialogMode_Modal)
      Entry->EndWithOk();
    else if (conserve && win::IsWindow(Entry->Window()))
      Entry->DestroyDialog();
    break;
  case RegisteredKind_e::FileDialog:
    Entry->CancelFileDialog();
    break;
  case RegisteredKind_e::Sheet:
    if (Entry->Mode() == DialogMode_Modal)
      Entry->EndWithOk();
    else if (win::IsWindow(Entry->Window()))
      Entry->DestroyDialog();
    break;
  default:
    break;
  }
}

} // namespace

// The table keeps a plain pointer and later calls go through it, so the object must unregister
// before it is deleted. A second registration under the same number replaces the first.
Boolean_t RegisterDialogWindow(int32_t DialogNumber, RegisteredWindow_c *Window) {
  if (!NumberInRange(static_cast<uint32_t>(DialogNumber)))
    return false;
  DialogRegistry.Window[DialogNumber] = Window;
  return true;
}

// The pointer comparison protects a successor: if a new dialog has already registered under this
// number, the late unregister of the old one leaves the entry and its lock alone.
void UnregisterDialogWindow(int32_t DialogNumber, const RegisteredWindow_c *Window) {
  if (NumberInRange(static_cast<uint32_t>(DialogNumber)) &&
      DialogRegistry.Window[DialogNumber] == Window) {
    DialogRegistry.Window[DialogNumber] = nullptr;
    // A dialog that goes without being dropped gives back its launch's lock.
    ReleaseExtraLock(static_cast<uint32_t>(DialogNumber));
  }
}

// Only forgets the entries; it closes no windows and deletes no dialog objects.
void ClearDialogRegistry() {
  DialogRegistry = DialogRegistry_s();
}

// The sub-item part of the id is ignored. The entry's window is used without checking that it
// still exists, so callers needing that ask DlgIdIsValid first.
win::HWND DlgIdToWindow(ControlId_t Id) {
  RegisteredWindow_c *entry = EntryOf(Id);
  if (!entry)
    return win::HWND();
  if (ControlOfId(Id) == 0)
    return entry->Window();
  return ChildOf(Id, entry);
}

RegisteredWindow_c *DlgIdToDialog(ControlId_t Id) {
  RegisteredWindow_c *entry = EntryOf(Id);
  if (!entry || entry->Kind() != RegisteredKind_e::Page)
    return entry;
  // A page yields its sheet, the page window's parent.
  const ControlId_t sheet = WindowToDlgId(win::GetParent(entry->Window()));
  return sheet ? EntryOf(sheet) : nullptr;
}

Boolean_t DlgIdIsValid(ControlId_t Id) {
  RegisteredWindow_c *entry = EntryOf(Id);
  if (!HasWindow(entry))
    return false;
  // Menu sub-items have no child window to look for, so a live dialog is enough to make such an id
  // valid.
  const uint32_t sub = SubItemOfId(Id);
  if (ControlOfId(Id) == 0 || sub == MenuPopupSubItem || sub == MenuCommandSubItem)
    return true;
  return bool(ChildOf(Id, entry));
}

Boolean_t DlgExists(ControlId_t Id) {
  return DlgIdIsValid(Id);
}

ControlId_t WindowToDlgId(win::HWND Window) {
  // The work area is asked for first, so that its own id wins over whatever the walk up the
  // parents would find.
  if (Window && Window == Gui().WorkAreaWindow())
    return Gui().WorkAreaControlId();
  win::HWND below;
  for (win::HWND w = Window; w && win::IsWindow(w); below = w, w = win::GetParent(w)) {
    for (int32_t n = 1; n <= MaxDialogNumber; n++) {
      const RegisteredWindow_c *entry = DialogRegistry.Window[n];
      if (!entry || entry->Window() != w)
        continue;
      // The registered window itself gets control 0. Otherwise below is the child just under it on
      // the path, so a window nested inside control 20 of dialog 3 yields 0x03000014. The variable
      // is read only after at least one step up, when the loop has set it.
      const uint32_t control = w == Window ? 0 : static_cast<uint32_t>(win::GetDlgCtrlID(below));
      return MakeControlId(static_cast<uint32_t>(n), 0, control);
    }
  }
  return 0;
}

void EnableAllDialogs(Boolean_t Enable) {
  if (RegisteredWindow_c *main = DialogRegistry.Window[MainWindowDialogNumber])
    main->EnableWindowNested(Enable);
  // Number 1 is left out here. Entries without a live window are skipped, and so are pages, which
  // lie inside a sheet that is handled itself.
  for (int32_t n = 2; n <= MaxDialogNumber; n++) {
    RegisteredWindow_c *entry = DialogRegistry.Window[n];
    if (!HasWindow(entry))
      continue;
    const RegisteredKind_e kind = entry->Kind();
    if (kind == RegisteredKind_e::Dialog || kind == RegisteredKind_e::FileDialog ||
        kind == RegisteredKind_e::Sheet)
      entry->EnableWindowNested(Enable);
  }
  if (PrintSetupDialogUp())
    EnablePrintSetupDialogNested(Enable);
}

// Gives the client area, without borders or title bar. For an invalid id the outputs are left
// untouched, so callers should set them beforehand; either pointer may be null.
void DlgGetControlSize(ControlId_t Id, int32_t *Width, int32_t *Height) {
  if (!DlgIdIsValid(Id))
    return;
  win::RECT r;
  win::GetClientRect(DlgIdToWindow(Id), &r);
  if (Width)
    *Width = r.right - r.left;
  if (Height)
    *Height = r.bottom - r.top;
}

// ---- Launch and drop ------------------------------------------------------------

void RegisterDialogLauncher(int32_t DialogNumber, DialogLauncher_pf Launcher) {
  if (NumberInRange(static_cast<uint32_t>(DialogNumber)))
    Launchers[DialogNumber] = Launcher;
}

DialogLauncher_pf FindDialogLauncher(int32_t DialogNumber) {
  return NumberInRange(static_cast<uint32_t>(DialogNumber)) ? Launchers[DialogNumber] : nullptr;
}

void ReportDialogNotAvailable(const char *Name) {
  // A longer text is cut off by snprintf to fit, still terminated.
  char message[200];
  std::snprintf(message, sizeof message, "%s is not available in this version of Zynaris.",
                Name ? Name : "requested");
  ReportError(message);
}

void DlgLaunch(ControlId_t Parent, ControlId_t DialogId, DialogLauncher_pf Launcher,
               DialogMode_e Mode) {
  // The suspended interface is tested here and not in DlgShowOrCreate, which a direct caller can
  // therefore use while the interface is suspended.
  if (InterfaceSuspended || BatchModeFlag)
    return;
  LockOn();
  DlgShowOrCreate(Parent, DialogId, Launcher, Mode);
  LockOff();
}

void DlgShowOrCreate(ControlId_t Parent, ControlId_t DialogId, DialogLauncher_pf Launcher,
                     DialogMode_e Mode) {
  if (BatchModeFlag)
    return;
  const uint32_t number = DialogNumberOfId(DialogId);
  if (!NumberInRange(number))
    return;
  LockOn();
  // The flag keeps repeated launches from stacking locks: launching a locked modeless dialog that
  // is already up takes no second one, so a single drop is enough to release it.
  if (UsesExtraLock(Mode) && !ExtraLockHeld[number]) {
    LockOn();
    ExtraLockHeld[number] = true;
  }
  // This is the state before the launch. The launcher may register or unregister a dialog, so the
  // test after it reads the table again and does not reuse entry.
  RegisteredWindow_c *entry = DialogRegistry.Window[number];
  if (HasWindow(entry)) {
    win::ShowWindow(entry->Window(), win::SW_SHOW);
    win::SetActiveWindow(entry->Window());
  } else if (Launcher) {
    Launcher(DlgIdToDialog(Parent), Mode);
  }
  // No dialog up now (no launcher, a launcher that made none, or a modal
  // dialog that has ended): no drop will come to release the extra lock.
  if (!HasWindow(DialogRegistry.Window[number]))
    ReleaseExtraLock(number);
  // Balances only this function's own lock. For a locked modeless dialog now up, the extra one
  // stays held after the return.
  LockOff();
}

void DlgDrop(ControlId_t DialogId) {
  LockOn();
  // Taken from the id up front, since the entry may be unregistered, and its object gone, once
  // DropByKind returns.
  const uint32_t number = DialogNumberOfId(DialogId);
  if (DlgIdIsValid(DialogId)) {
    RegisteredWindow_c *entry = DialogRegistry.Window[number];
    win::ShowWindow(entry->Window(), win::SW_HIDE);
    DropByKind(entry);
    // If the drop already unregistered the dialog, the lock was released there and this does
    // nothing. It is needed for dialogs that are merely hidden and stay registered.
    ReleaseExtraLock(number);
  }
  LockOff();
}

Boolean_t DlgIsUp(ControlId_t Id) {
  // A valid menu sub-item can have no window of its own, and then it counts as not up.
  return DlgIdIsValid(Id) && win::IsWindowVisible(DlgIdToWindow(Id));
}

void DlgActivate(ControlId_t Id) {
  if (DlgIdIsValid(Id))
    win::SetActiveWindow(DlgIdToWindow(Id));
}

void DlgSetTitle(ControlId_t Id, const char *Title) {
  if (Title && DlgIdIsValid(Id))
    win::SetWindowText(DlgIdToWindow(Id), Title);
}

// ---- Dialogs by kind ------------------------------------------------------------

namespace {

// The highest number that NumberInRange accepts.
constexpr int32_t ColorMapDialogNumber = 156;

// The dialogs that $!LAUNCHDIALOG opens; number 0 for those whose family
// launches them through its own entry (not registered here yet).
struct DialogByKind_s {
  int32_t Number;
  DialogMode_e Mode;
  const char *Name;
  Boolean_t NeedsFieldData; // data set required, sketch frames refused
  const char *Operation;    // for the data-set error
  // This text and Operation are read only when NeedsFieldData is true, so the other rows can leave
  // them null.
  const char *SketchRefusal;
};

// COLORMAP, EQUATION, MACROVIEWER, PLOTATTRIBUTES, QUICKEDIT, QUICKMACROPANEL.
constexpr DialogByKind_s DialogsByKind[] = {
    {ColorMapDialogNumber, DialogMode_Modeless, "ColorMap", false, nullptr, nullptr},
    {0, DialogMode_Modeless, "Specify Equations", true, "Launch data equation dialog",
     "Cannot launch data equation dialog when current frame is a sketch frame"},
    {0, DialogMode_Modeless, "Macro Viewer", false, nullptr, nullptr},
    {PlotAttrSheetDialogNumber, DialogMode_Modeless, "Plot Attributes", true,
     "Launch plot attributes dialog",
     "Cannot launch plot attributes dialog when current frame is a sketch frame"},
    {0, DialogMode_Modeless, "Quick Edit", false, nullptr, nullptr},
    {0, DialogMode_Modeless, "Quick Macro Panel", false, nullptr, nullptr},
};

// Runs parallel to DialogsByKind: the same Kind indexes both, so a row's position is its public
// number, from 0 for the color map to 5 for the quick macro panel. Reordering rows would change
// what callers open.
DialogKindEntries_s KindEntries[std::size(DialogsByKind)];

Boolean_t KindInRange(int32_t Kind) {
  return Kind >= 0 && Kind < static_cast<int32_t>(std::size(DialogsByKind));
}

// Reports the error itself, so the caller just returns. A true result also guarantees that
// CurFrame is not null.
Boolean_t CurFrameHasDataSet(const char *Operation) {
  if (CurFrame && CurFrame->DataSet)
    return true;
  char message[200];
  std::snprintf(message, sizeof message,
                "Cannot %s: The current frame does not have an attached dataset", Operation);
  ReportError(message);
  return false;
}

} // namespace

void RegisterDialogKindEntries(int32_t Kind, DialogKindEntries_s Entries) {
  if (KindInRange(Kind))
    KindEntries[Kind] = Entries;
}

// False means only that the field data check refused the launch. An unknown kind and a dialog
// without a launcher both return true, the latter after an error report.
Boolean_t LaunchDialogByKind(int32_t Kind) {
  if (!KindInRange(Kind))
    return true;
  const DialogByKind_s &d = DialogsByKind[Kind];
  if (d.NeedsFieldData) {
    if (!CurFrameHasDataSet(d.Operation))
      return false;
    // Reads CurFrame without a null test, relying on the data set check just before it; keep that
    // order.
    if (CurFrame->FrameMode == Frame_Sketch) {
      ReportError(d.SketchRefusal);
      return false;
    }
  }
  // A family's own entry takes precedence over a registered launcher, but the frame checks above
  // apply to both.
  if (KindEntries[Kind].Launch) {
    KindEntries[Kind].Launch();
    return true;
  }
  // Rows with number 0 find no launcher here, so without a launch entry they end in the
  // not-available report.
  DialogLauncher_pf launcher = FindDialogLauncher(d.Number);
  if (!launcher) {
    ReportDialogNotAvailable(d.Name);
    return true;
  }
  DlgLaunch(MakeControlId(MainWindowDialogNumber, 0, 0),
            MakeControlId(static_cast<uint32_t>(d.Number), 0, 0), launcher, d.Mode);
  return true;
}

Boolean_t DropDialogByKind(int32_t Kind) {
  if (!KindInRange(Kind))
    return true;
  // For a row with number 0 and no drop entry, the id built below is 0, which DlgDrop finds
  // invalid and ignores.
  if (KindEntries[Kind].Drop)
    KindEntries[Kind].Drop();
  else
    DlgDrop(MakeControlId(static_cast<uint32_t>(DialogsByKind[Kind].Number), 0, 0));
  return true;
}

// Kind entries and launchers go as well as windows, so the dialog families have to register again
// before anything can be launched by kind.
void ResetDialogRegistry() {
  ClearDialogRegistry();
  for (DialogKindEntries_s &e : KindEntries)
    e = DialogKindEntries_s();
  for (int32_t n = 0; n < DialogRegistrySize; n++) {
    Launchers[n] = nullptr;
    ExtraLockHeld[n] = false;
  }
}
