// Menus in their handle table: building, changing and reading their items
// (see Menu.h). The window's menu bar, choosing a command and the
// accelerators are MenuCommands.cpp.
#include "platform/win/Menu.h"

#include "platform/gdi/HandleTable.h"

#include <cstring>

namespace win {

namespace {

// A command uses Id and leaves Popup null; an MF_POPUP item uses Popup and leaves Id at 0.
struct MenuItem {
  std::string Text;
  UINT Id = 0;
  UINT Flags = 0; // MF_GRAYED, MF_DISABLED, MF_CHECKED, MF_POPUP, MF_SEPARATOR
  HMENU Popup;
};

// FindItem hands out pointers into Items, so such a pointer holds until the next insert or erase
// in that menu.
struct Menu {
  std::vector<MenuItem> Items;
};

gdi::HandleTable<Menu> &Menus() {
  static gdi::HandleTable<Menu> Table(static_cast<gdi::HandleKind>(MenuHandleKind));
  return Table;
}

Menu *FindMenu(HMENU Handle) {
  return Menus().Find(Handle.Id);
}

// State bits a caller may set when adding or modifying an item. MF_HILITE is left out:
// HiliteMenuItem alone changes it.
constexpr UINT StateFlags = MF_GRAYED | MF_DISABLED | MF_CHECKED;
// All bits are set, so a missing item's state tested for MF_GRAYED or MF_DISABLED reads as
// disabled.
constexpr UINT NotFound = static_cast<UINT>(-1);

// The item named by Position: by place, or by command id through the
// submenus (depth first); *Holder is the menu it sits in.
MenuItem *FindItem(HMENU Handle, UINT Position, UINT Flags, HMENU *Holder = nullptr) {
  Menu *M = FindMenu(Handle);
  if (!M)
    return nullptr;
  // MF_BYCOMMAND is 0 and cannot be tested for; the absence of MF_BYPOSITION means a search by id.
  if (Flags & MF_BYPOSITION) {
    if (Position >= M->Items.size())
      return nullptr;
    if (Holder)
      *Holder = Handle;
    return &M->Items[Position];
  }
  for (MenuItem &Item : M->Items) {
    // A submenu item never matches by id itself; its contents are searched before the next
    // sibling. With duplicate ids the first one met in that order wins.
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

// Recurses so that a submenu is in the table before its parent's item is appended, as AppendMenu
// refuses an unknown popup handle. An entry without submenu, text and id becomes a separator.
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

} // namespace

HMENU CreateMenu() {
  return HMENU(Menus().Add(std::make_shared<Menu>()));
}

// Bars and pop-ups are stored alike; nothing in the table tells them apart.
HMENU CreatePopupMenu() {
  return CreateMenu();
}

bool DestroyMenu(HMENU Handle) {
  Menu *M = FindMenu(Handle);
  if (!M)
    return false;
  // The items are taken out first, because M must not be used once its entry is removed. Removing
  // the entry before the recursion also means that a submenu leading back to this handle finds
  // nothing and stops.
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
  // Drops lookup bits such as MF_BYPOSITION, which say nothing about the item itself.
  Item.Flags = Flags & (StateFlags | MF_POPUP | MF_SEPARATOR);
  if (Flags & MF_POPUP) {
    Item.Popup = HMENU(static_cast<uint32_t>(IdOrPopup));
    // A submenu must already exist and cannot be the menu it is added to. On failure nothing has
    // been appended yet.
    if (!FindMenu(Item.Popup) || Item.Popup == Handle)
      return false;
  } else {
    Item.Id = static_cast<UINT>(IdOrPopup);
  }
  // A null text becomes an empty one, since a std::string cannot be built from a null pointer.
  if (!(Flags & MF_SEPARATOR))
    Item.Text = Text ? Text : "";
  M->Items.push_back(std::move(Item));
  return true;
}

bool InsertMenu(HMENU Handle, UINT Position, UINT Flags, uintptr_t Id, const char *Text) {
  HMENU Holder = Handle;
  // By command, the item may sit in a submenu, and Holder then becomes that submenu. When nothing
  // is found, Holder keeps its starting value, Handle.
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
  // An unknown command id fails, while any position past the end appends: with 3 items, Position 1
  // gives At 1 and Position 7 gives At 3.
  if (!Before && (!(Flags & MF_BYPOSITION) || Holder != Handle))
    return false;
  M->Items.insert(M->Items.begin() + static_cast<std::ptrdiff_t>(At), std::move(Item));
  return true;
}

bool ModifyMenu(HMENU Handle, UINT Position, UINT Flags, uintptr_t Id, const char *Text) {
  MenuItem *Item = FindItem(Handle, Position, Flags);
  if (!Item || (Flags & MF_POPUP))
    return false;
  // The item stays a submenu and stays highlighted if it was, while state and separator bits come
  // from the caller. Old flags 0x90 with MF_BYPOSITION | MF_CHECKED (0x408) give 0x98.
  Item->Flags = (Item->Flags & (MF_POPUP | MF_HILITE)) | (Flags & (StateFlags | MF_SEPARATOR));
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
  // The submenu handle is copied before the erase, after which Item no longer points at the
  // deleted item. Reaching a submenu here takes MF_BYPOSITION.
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
  // One byte is kept for the zero: "Open" with MaxCount 3 copies "Op" and returns 2. MaxCount is
  // known to be positive here, so the subtraction cannot go below 0. When the lookup fails, Buffer
  // is left untouched.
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
  // Both bits are replaced together, so MF_ENABLED (0) clears them and the other flags survive. A
  // checked, disabled item (0x0A) given MF_GRAYED becomes 0x09, and 0x02 is returned.
  Item->Flags = (Item->Flags & ~(MF_GRAYED | MF_DISABLED)) | (Flags & (MF_GRAYED | MF_DISABLED));
  return Old;
}

UINT CheckMenuItem(HMENU Handle, UINT Position, UINT Flags) {
  MenuItem *Item = FindItem(Handle, Position, Flags);
  if (!Item)
    return NotFound;
  // The result is MF_CHECKED or 0, which keeps it distinct from NotFound.
  UINT Old = Item->Flags & MF_CHECKED;
  Item->Flags = (Item->Flags & ~MF_CHECKED) | (Flags & MF_CHECKED);
  return Old;
}

bool HiliteMenuItem(HWND, HMENU Handle, UINT Position, UINT Flags) {
  MenuItem *Item = FindItem(Handle, Position, Flags & MF_BYPOSITION);
  if (!Item)
    return false;
  Item->Flags = (Item->Flags & ~MF_HILITE) | (Flags & MF_HILITE);
  return true;
}

HMENU FindMenuHoldingCommand(HMENU Handle, UINT Id) {
  HMENU Holder;
  // Holder is written just when the item is found, so it is read in that case alone.
  return FindItem(Handle, Id, MF_BYCOMMAND, &Holder) ? Holder : HMENU();
}

HMENU LoadMenu(HINSTANCE Module, int Id) {
  // Each call builds a new menu, so changes to one loaded menu do not show in another.
  const MenuTemplate *T = FindMenuTemplate(Module, Id);
  return T ? BuildMenu(T->Items, false) : HMENU();
}

} // namespace win
