// The window's menu bar, choosing a menu command, and the accelerator tables
// that translate keys into commands (see Menu.h).
#include "platform/win/WinInternal.h"

namespace win {

namespace {

// The order of Entries matters: TranslateAccelerator acts on the first match and stops.
struct AcceleratorTable {
  std::vector<ACCEL> Entries;
};

gdi::HandleTable<AcceleratorTable> &Accelerators() {
  static gdi::HandleTable<AcceleratorTable> Table(
      static_cast<gdi::HandleKind>(AcceleratorHandleKind));
  return Table;
}

// The match is exact, so an entry with FCONTROL alone does not fire while Shift is down too.
// GetKeyState returns a negative value for a key that is down.
bool ModifiersMatch(BYTE Virt) {
  auto Down = [](UINT Key) { return GetKeyState(static_cast<int>(Key)) < 0; };
  return Down(VK_SHIFT) == ((Virt & FSHIFT) != 0) && Down(VK_CONTROL) == ((Virt & FCONTROL) != 0) &&
         Down(VK_MENU) == ((Virt & FALT) != 0);
}

// Lets the window set the states of the bar and of the submenu holding Id;
// the holder, or NULL when the window's menu has no such item.
HMENU InitMenusFor(HWND Window, UINT Id) {
  HMENU Bar = GetMenu(Window);
  HMENU Holder = FindMenuHoldingCommand(Bar, Id);
  if (!Holder)
    return nullptr;
  // Without a matching item no message is sent at all. The handler may destroy the window, hence
  // the check before the second message, and callers check again.
  SendMessage(Window, WM_INITMENU, static_cast<WPARAM>(Bar.Id), 0);
  if (Holder != Bar && IsWindow(Window))
    SendMessage(Window, WM_INITMENUPOPUP, static_cast<WPARAM>(Holder.Id), 0);
  return Holder;
}

} // namespace

bool SetMenu(HWND Handle, HMENU MenuHandle) {
  Window *W = FindWindow(Handle);
  // A null menu is accepted and takes the bar away. The menu replaced here is not destroyed.
  if (!W || (W->Style & WS_CHILD) || (MenuHandle && !IsMenu(MenuHandle)))
    return false;
  // Measured before the assignment, since the height is compared across it. Swapping one bar for
  // another sends no WM_SIZE.
  bool Had = MenuBarHeight(*W) != 0;
  W->Menu = MenuHandle;
  // The bar takes its height from the client area, or gives it back.
  if (Had != (MenuBarHeight(*W) != 0)) {
    SIZE Client = ClientSize(*W);
    SendMessage(Handle, WM_SIZE, SIZE_RESTORED,
                MAKELPARAM(static_cast<unsigned>(Client.cx), static_cast<unsigned>(Client.cy)));
    InvalidateRect(Handle, nullptr, true);
  }
  DrawMenuBar(Handle);
  return true;
}

HMENU GetMenu(HWND Handle) {
  Window *W = FindWindow(Handle);
  // The stored handle may name a menu destroyed since SetMenu, so it is checked on each read.
  return W && IsMenu(W->Menu) ? W->Menu : HMENU();
}

bool DrawMenuBar(HWND Handle) {
  Window *W = FindWindow(Handle);
  if (!W)
    return false;
  if (MenuBarHeight(*W))
    PaintMenuBar(Handle);
  return true;
}

bool ChooseMenuCommand(HWND Window, UINT Id) {
  HMENU Holder = InitMenusFor(Window, Id);
  if (!Holder || !IsWindow(Window))
    return false;
  // The state is read after the messages, so that what the window's handlers just set counts. If
  // they removed the item, GetMenuState returns all bits set and the command is refused.
  if (GetMenuState(Holder, Id, MF_BYCOMMAND) & (MF_GRAYED | MF_DISABLED))
    return false;
  SendMessage(Window, WM_COMMAND, MAKEWPARAM(Id, 0), 0);
  return true;
}

// ---- Accelerators -------------------------------------------------------------

HACCEL CreateAcceleratorTable(const ACCEL *Entries, int Count) {
  if (!Entries || Count <= 0)
    return nullptr;
  auto Table = std::make_shared<AcceleratorTable>();
  // The entries are copied, so the caller's array need not outlive the call.
  Table->Entries.assign(Entries, Entries + Count);
  return HACCEL(Accelerators().Add(std::move(Table)));
}

bool DestroyAcceleratorTable(HACCEL Table) {
  return Accelerators().Remove(Table.Id);
}

HACCEL LoadAccelerators(HINSTANCE Module, int Id) {
  const std::vector<ACCEL> *Entries = FindAcceleratorTemplate(Module, Id);
  // An empty resource also gives NULL, because CreateAcceleratorTable refuses a count of 0.
  return Entries ? CreateAcceleratorTable(Entries->data(), static_cast<int>(Entries->size()))
                 : HACCEL();
}

bool TranslateAccelerator(HWND Window, HACCEL Handle, const MSG *Message) {
  AcceleratorTable *Table = Accelerators().Find(Handle.Id);
  if (!Table || !Message || !IsWindow(Window))
    return false;
  bool Key = Message->message == WM_KEYDOWN || Message->message == WM_SYSKEYDOWN;
  bool Char = Message->message == WM_CHAR || Message->message == WM_SYSCHAR;
  if (!Key && !Char)
    return false;
  for (const ACCEL &Entry : Table->Entries) {
    bool Virtual = (Entry.fVirt & FVIRTKEY) != 0;
    // Past the check above a message is either a key or a character, so one comparison pairs
    // virtual-key entries with key messages and the rest with characters.
    if (Virtual != Key || Entry.key != Message->wParam)
      continue;
    // Character entries match on the character alone, without looking at the modifiers.
    if (Virtual && !ModifiersMatch(Entry.fVirt))
      continue;
    // A command whose menu item is disabled is swallowed.
    if (HMENU Holder = InitMenusFor(Window, Entry.cmd);
        Holder && (GetMenuState(Holder, Entry.cmd, MF_BYCOMMAND) & (MF_GRAYED | MF_DISABLED)))
      return true;
    // A command that is in no menu has no holder and is sent as well. The 1 in the high word marks
    // an accelerator, where a menu choice has 0: command 100 gives 0x10064.
    if (IsWindow(Window))
      SendMessage(Window, WM_COMMAND, MAKEWPARAM(Entry.cmd, 1), 0);
    return true;
  }
  return false;
}

} // namespace win
