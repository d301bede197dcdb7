// Menus and accelerator tables in their handle tables, the window's menu
// bar, choosing a command, and the translation of keys (see Menu.h).
#include "platform/win/WinInternal.h"

#include <cstring>

namespace win {

namespace {

struct MenuItem {
  std::string Text;
  UINT Id = 0;
  UINT Flags = 0; // MF_GRAYED, MF_DISABLED, MF_CHECKED, MF_POPUP, MF_SEPARATOR
  HMENU Popup;
};

struct Menu {
  std::vector<MenuItem> Items;
};

struct AcceleratorTable {
  std::vector<ACCEL> Entries;
};

gdi::HandleTable<Menu> &Menus() {
  static gdi::HandleTable<Menu> Table(static_cast<gdi::HandleKind>(MenuHandleKind));
  return Table;
}

gdi::HandleTable<AcceleratorTable> &Accelerators() {
  static gdi::HandleTable<AcceleratorTable> Table(
      static_cast<gdi::HandleKind>(AcceleratorHandleKind));
  return Table;
}

Menu *FindMenu(HMENU Handle) {
  return Menus().Find(Handle.Id);
}

constexpr UINT StateFlags = MF_GRAYED | MF_DISABLED | MF_CHECKED;
constexpr UINT NotFound = static_cast<UINT>(-1);

// The item named by Position: by place, or by command id through the
// submenus (depth first); *Holder is the menu it sits in.
MenuItem *FindItem(HMENU Handle, UINT Position, UINT Flags, HMENU *Holder = nullptr) {
  Menu *M = FindMenu(Handle);
  if (!M)
    return nullptr;
  if (Flags & MF_BYPOSITION) {
    if (Position >= M->Items.size())
      return nullptr;
    if (Holder)
      *Holder = Handle;
    return &M->Items[Position];
  }
  for (MenuItem &Item : M->Items) {
    if (Item.Flags & MF_POPUP) {
      if (MenuItem *Found = FindItem(Item.Popup, Position, Flags, Holder))
        return Found;
    } else if (!(Item.Flags & MF_SEPARATOR) && Item.Id == Position) {
      if (Holder)
        *Holder = Handle;
      return &Item;
    }
  }
  return nullptr;
}

HMENU BuildMenu(const std::vector<MenuItemTemplate> &Items, bool Popup) {
  HMENU Handle = Popup ? CreatePopupMenu() : CreateMenu();
  for (const MenuItemTemplate &T : Items) {
    if (!T.Popup.empty())
      AppendMenu(Handle, (T.Flags & StateFlags) | MF_POPUP, BuildMenu(T.Popup, true).Id,
                 T.Text.c_str());
    else if (T.Text.empty() && T.Id == 0)
      AppendMenu(Handle, MF_SEPARATOR, 0, nullptr);
    else
      AppendMenu(Handle, T.Flags & StateFlags, T.Id, T.Text.c_str());
  }
  return Handle;
}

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
  SendMessage(Window, WM_INITMENU, static_cast<WPARAM>(Bar.Id), 0);
  if (Holder != Bar && IsWindow(Window))
    SendMessage(Window, WM_INITMENUPOPUP, static_cast<WPARAM>(Holder.Id), 0);
  return Holder;
}

} // namespace

HMENU CreateMenu() {
  return HMENU(Menus().Add(std::make_shared<Menu>()));
}

HMENU CreatePopupMenu() {
  return CreateMenu();
}

bool DestroyMenu(HMENU Handle) {
  Menu *M = FindMenu(Handle);
  if (!M)
    return false;
  std::vector<MenuItem> Items = std::move(M->Items);
  Menus().Remove(Handle.Id);
  for (const MenuItem &Item : Items)
    if (Item.Flags & MF_POPUP)
      DestroyMenu(Item.Popup);
  return true;
}

bool IsMenu(HMENU Handle) {
  return FindMenu(Handle) != nullptr;
}

bool AppendMenu(HMENU Handle, UINT Flags, uintptr_t IdOrPopup, const char *Text) {
  Menu *M = FindMenu(Handle);
  if (!M)
    return false;
  MenuItem Item;
  Item.Flags = Flags & (StateFlags | MF_POPUP | MF_SEPARATOR);
  if (Flags & MF_POPUP) {
    Item.Popup = HMENU(static_cast<uint32_t>(IdOrPopup));
    if (!FindMenu(Item.Popup) || Item.Popup == Handle)
      return false;
  } else {
    Item.Id = static_cast<UINT>(IdOrPopup);
  }
  if (!(Flags & MF_SEPARATOR))
    Item.Text = Text ? Text : "";
  M->Items.push_back(std::move(Item));
  return true;
}

bool InsertMenu(HMENU Handle, UINT Position, UINT Flags, uintptr_t Id, const char *Text) {
  HMENU Holder = Handle;
  MenuItem *Before = FindItem(Handle, Position, Flags, &Holder);
  Menu *M = FindMenu(Holder);
  if (!M || (Flags & MF_POPUP))
    return false;
  MenuItem Item;
  Item.Flags = Flags & (StateFlags | MF_SEPARATOR);
  Item.Id = static_cast<UINT>(Id);
  if (!(Flags & MF_SEPARATOR))
    Item.Text = Text ? Text : "";
  // Past the last item (by position) the item is appended.
  const size_t At = Before ? static_cast<size_t>(Before - M->Items.data()) : M->Items.size();
  if (!Before && (!(Flags & MF_BYPOSITION) || Holder != Handle))
    return false;
  M->Items.insert(M->Items.begin() + static_cast<std::ptrdiff_t>(At), std::move(Item));
  return true;
}

bool ModifyMenu(HMENU Handle, UINT Position, UINT Flags, uintptr_t Id, const char *Text) {
  MenuItem *Item = FindItem(Handle, Position, Flags);
  if (!Item || (Flags & MF_POPUP))
    return false;
  Item->Flags = (Item->Flags & MF_POPUP) | (Flags & (StateFlags | MF_SEPARATOR));
  if (!(Item->Flags & MF_POPUP))
    Item->Id = static_cast<UINT>(Id);
  Item->Text = (Flags & MF_SEPARATOR) || !Text ? "" : Text;
  return true;
}

bool DeleteMenu(HMENU Handle, UINT Position, UINT Flags) {
  HMENU Holder;
  MenuItem *Item = FindItem(Handle, Position, Flags, &Holder);
  if (!Item)
    return false;
  Menu *M = FindMenu(Holder);
  HMENU Popup = (Item->Flags & MF_POPUP) ? Item->Popup : HMENU();
  M->Items.erase(M->Items.begin() + (Item - M->Items.data()));
  if (Popup)
    DestroyMenu(Popup);
  return true;
}

int GetMenuItemCount(HMENU Handle) {
  Menu *M = FindMenu(Handle);
  return M ? static_cast<int>(M->Items.size()) : -1;
}

UINT GetMenuItemID(HMENU Handle, int Position) {
  MenuItem *Item =
      Position < 0 ? nullptr : FindItem(Handle, static_cast<UINT>(Position), MF_BYPOSITION);
  return Item && !(Item->Flags & MF_POPUP) ? Item->Id : NotFound;
}

HMENU GetSubMenu(HMENU Handle, int Position) {
  MenuItem *Item =
      Position < 0 ? nullptr : FindItem(Handle, static_cast<UINT>(Position), MF_BYPOSITION);
  return Item && (Item->Flags & MF_POPUP) ? Item->Popup : HMENU();
}

UINT GetMenuState(HMENU Handle, UINT Position, UINT Flags) {
  MenuItem *Item = FindItem(Handle, Position, Flags);
  return Item ? Item->Flags : NotFound;
}

int GetMenuString(HMENU Handle, UINT Position, char *Buffer, int MaxCount, UINT Flags) {
  MenuItem *Item = FindItem(Handle, Position, Flags);
  if (!Item || !Buffer || MaxCount <= 0)
    return 0;
  size_t Count = std::min(Item->Text.size(), static_cast<size_t>(MaxCount - 1));
  std::memcpy(Buffer, Item->Text.data(), Count);
  Buffer[Count] = '\0';
  return static_cast<int>(Count);
}

UINT EnableMenuItem(HMENU Handle, UINT Position, UINT Flags) {
  MenuItem *Item = FindItem(Handle, Position, Flags);
  if (!Item)
    return NotFound;
  UINT Old = Item->Flags & (MF_GRAYED | MF_DISABLED);
  Item->Flags = (Item->Flags & ~(MF_GRAYED | MF_DISABLED)) | (Flags & (MF_GRAYED | MF_DISABLED));
  return Old;
}

UINT CheckMenuItem(HMENU Handle, UINT Position, UINT Flags) {
  MenuItem *Item = FindItem(Handle, Position, Flags);
  if (!Item)
    return NotFound;
  UINT Old = Item->Flags & MF_CHECKED;
  Item->Flags = (Item->Flags & ~MF_CHECKED) | (Flags & MF_CHECKED);
  return Old;
}

HMENU FindMenuHoldingCommand(HMENU Handle, UINT Id) {
  HMENU Holder;
  return FindItem(Handle, Id, MF_BYCOMMAND, &Holder) ? Holder : HMENU();
}

HMENU LoadMenu(HINSTANCE Module, int Id) {
  const MenuTemplate *T = FindMenuTemplate(Module, Id);
  return T ? BuildMenu(T->Items, false) : HMENU();
}

bool SetMenu(HWND Handle, HMENU MenuHandle) {
  Window *W = FindWindow(Handle);
  if (!W || (W->Style & WS_CHILD) || (MenuHandle && !IsMenu(MenuHandle)))
    return false;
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
  Table->Entries.assign(Entries, Entries + Count);
  return HACCEL(Accelerators().Add(std::move(Table)));
}

bool DestroyAcceleratorTable(HACCEL Table) {
  return Accelerators().Remove(Table.Id);
}

HACCEL LoadAccelerators(HINSTANCE Module, int Id) {
  const std::vector<ACCEL> *Entries = FindAcceleratorTemplate(Module, Id);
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
    if (Virtual != Key || Entry.key != Message->wParam)
      continue;
    if (Virtual && !ModifiersMatch(Entry.fVirt))
      continue;
    // A command whose menu item is disabled is swallowed.
    if (HMENU Holder = InitMenusFor(Window, Entry.cmd);
        Holder && (GetMenuState(Holder, Entry.cmd, MF_BYCOMMAND) & (MF_GRAYED | MF_DISABLED)))
      return true;
    if (IsWindow(Window))
      SendMessage(Window, WM_COMMAND, MAKEWPARAM(Entry.cmd, 1), 0);
    return true;
  }
  return false;
}

} // namespace win
