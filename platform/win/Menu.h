// Menus and accelerators: menus as item lists (commands, separators,
// submenus) with their enabled and checked states and texts, built in code
// or from a module's resources, a window's menu bar (drawn above its client
// area, SM_CYMENU high), pop-up menus, and accelerator tables that turn keys
// into WM_COMMAND. MenuTracking.cpp draws and runs them.
#pragma once

#include "platform/PlatformApi.h"
#include "platform/win/Resources.h"
#include "platform/win/WinTypes.h"

#include <string>

namespace win {

// Item flags (AppendMenu, ModifyMenu, GetMenuState) and how an item is
// named (MF_BYCOMMAND: by its command id, searched through submenus too;
// MF_BYPOSITION: by its place).
constexpr UINT MF_STRING = 0x0000;
constexpr UINT MF_ENABLED = 0x0000;
constexpr UINT MF_UNCHECKED = 0x0000;
constexpr UINT MF_BYCOMMAND = 0x0000;
constexpr UINT MF_GRAYED = 0x0001;
constexpr UINT MF_DISABLED = 0x0002;
constexpr UINT MF_CHECKED = 0x0008;
constexpr UINT MF_POPUP = 0x0010;
constexpr UINT MF_UNHILITE = 0x0000;
constexpr UINT MF_HILITE = 0x0080; // the item under the menu cursor of an open menu
constexpr UINT MF_BYPOSITION = 0x0400;
constexpr UINT MF_SEPARATOR = 0x0800;

PLATFORM_API HMENU CreateMenu();
PLATFORM_API HMENU CreatePopupMenu();
// Destroys the menu and its submenus.
PLATFORM_API bool DestroyMenu(HMENU Menu);
PLATFORM_API bool IsMenu(HMENU Menu);
// With MF_POPUP, IdOrPopup is a submenu (an HMENU id), which the menu then
// owns; otherwise the command id.
PLATFORM_API bool AppendMenu(HMENU Menu, UINT Flags, uintptr_t IdOrPopup, const char *Text);
// A command or separator put before the item named by Position (by
// position: at the end when Position is the item count).
PLATFORM_API bool InsertMenu(HMENU Menu, UINT Position, UINT Flags, uintptr_t Id, const char *Text);
// Replaces an item's text, flags and id (not a submenu's).
PLATFORM_API bool ModifyMenu(HMENU Menu, UINT Position, UINT Flags, uintptr_t Id, const char *Text);
PLATFORM_API bool DeleteMenu(HMENU Menu, UINT Position, UINT Flags);
PLATFORM_API int GetMenuItemCount(HMENU Menu);
// The command id at Position; -1 for a submenu or a bad position.
PLATFORM_API UINT GetMenuItemID(HMENU Menu, int Position);
PLATFORM_API HMENU GetSubMenu(HMENU Menu, int Position);
// The item's flags (MF_GRAYED, MF_CHECKED, MF_POPUP ...); -1 when there is
// no such item.
PLATFORM_API UINT GetMenuState(HMENU Menu, UINT Position, UINT Flags);
// Copies at most MaxCount - 1 bytes of the item's text and a zero; returns
// the bytes copied (0 when there is no such item).
PLATFORM_API int GetMenuString(HMENU Menu, UINT Position, char *Buffer, int MaxCount, UINT Flags);
// MF_ENABLED, MF_GRAYED or MF_DISABLED; returns the previous state, or -1.
PLATFORM_API UINT EnableMenuItem(HMENU Menu, UINT Position, UINT Flags);
// MF_CHECKED or MF_UNCHECKED; returns the previous state, or -1.
PLATFORM_API UINT CheckMenuItem(HMENU Menu, UINT Position, UINT Flags);
// MF_HILITE or MF_UNHILITE: marks the item the menu cursor is on (the menu
// loop does, so that GetMenuState tells it); FALSE when there is no such
// item.
PLATFORM_API bool HiliteMenuItem(HWND Window, HMENU Menu, UINT Position, UINT Flags);
// The submenu that holds the command Id (Menu itself when it is a direct
// item), or NULL.
PLATFORM_API HMENU FindMenuHoldingCommand(HMENU Menu, UINT Id);

// A copy of the module's menu resource; NULL when there is none.
PLATFORM_API HMENU LoadMenu(HINSTANCE Module, int Id);

// A top-level window's menu bar; the window owns it (DestroyWindow destroys
// it). SetMenu returns FALSE for a child window.
PLATFORM_API bool SetMenu(HWND Window, HMENU Menu);
PLATFORM_API HMENU GetMenu(HWND Window);
PLATFORM_API bool DrawMenuBar(HWND Window);

// A click on the bar (WM_NCLBUTTONDOWN with HTMENU and a screen point), Alt
// and the letter an item marks with "&", or F10 open the bar's pop-up
// (DefWindowProc): WM_INITMENU goes to the window, WM_INITMENUPOPUP before
// each pop-up opens, so update handlers grey and check items as they show.
// WM_MENUSELECT tells the window the item under the menu cursor (a command:
// its id and state flags; a submenu: its place and MF_POPUP; lParam the
// menu holding it) and, with flags 0xFFFF and no menu, that the menus
// closed.
// In the menu loop the mouse (move, button up on an item; a click outside
// leaves) and the keys (Up, Down, Home, End, Left, Right, Enter, Escape,
// letters) choose; a pop-up opened by a key (the bar's by Alt and a letter,
// TrackPopupMenu while a key is handled) opens with its first item under
// the menu cursor; the chosen command is posted as WM_COMMAND (MAKEWPARAM(Id, 0), 0).
// The loop is modal: modal handlers (tests) run with its window.
constexpr UINT TPM_LEFTALIGN = 0x0000;
constexpr UINT TPM_CENTERALIGN = 0x0004;
constexpr UINT TPM_RIGHTALIGN = 0x0008;
constexpr UINT TPM_NONOTIFY = 0x0080;
constexpr UINT TPM_RETURNCMD = 0x0100;
// Shows Menu with its top left (TPM_CENTERALIGN: its top middle,
// TPM_RIGHTALIGN: its top right) at the screen point and runs the loop. With
// TPM_RETURNCMD returns the command chosen (0: none) and posts nothing;
// otherwise posts WM_COMMAND to Owner (unless TPM_NONOTIFY) and returns
// whether one was chosen.
PLATFORM_API int TrackPopupMenu(HMENU Menu, UINT Flags, int X, int Y, int Reserved, HWND Owner,
                                const RECT *Ignored);
// The screen rectangle of item Item (by position) of Window's bar, or of
// an open pop-up menu.
PLATFORM_API bool GetMenuItemRect(HWND Window, HMENU Menu, UINT Item, RECT *Rect);
// The window an open pop-up menu shows in (NULL when it is not open), for
// tests that look at its pixels. The window answers MN_GETHMENU with its
// menu.
PLATFORM_API HWND MenuWindowOf(HMENU Menu);
constexpr UINT MN_GETHMENU = 0x01E1;

// Choosing a command as a click on its item would: the window gets
// WM_INITMENU (the bar) and WM_INITMENUPOPUP (the submenu that holds the
// item), so that it can set the states; then, when the item is enabled,
// WM_COMMAND (MAKEWPARAM(Id, 0), 0). FALSE when the window's menu has no
// such item or it is disabled.
PLATFORM_API bool ChooseMenuCommand(HWND Window, UINT Id);

// ---- Accelerators -------------------------------------------------------------
constexpr BYTE FVIRTKEY = 0x01; // key is a virtual key, else a character
constexpr BYTE FNOINVERT = 0x02;
constexpr BYTE FSHIFT = 0x04;
constexpr BYTE FCONTROL = 0x08;
constexpr BYTE FALT = 0x10;

PLATFORM_API HACCEL CreateAcceleratorTable(const ACCEL *Entries, int Count);
PLATFORM_API bool DestroyAcceleratorTable(HACCEL Table);
// A copy of the module's accelerator resource; NULL when there is none.
PLATFORM_API HACCEL LoadAccelerators(HINSTANCE Module, int Id);
// A key message (WM_KEYDOWN, WM_SYSKEYDOWN, or WM_CHAR for a character
// entry) that matches an entry with the modifiers now down becomes
// WM_COMMAND (MAKEWPARAM(cmd, 1), 0) sent to Window; a command whose menu
// item is disabled is swallowed without one. TRUE when the message matched.
PLATFORM_API bool TranslateAccelerator(HWND Window, HACCEL Table, const MSG *Message);

} // namespace win
