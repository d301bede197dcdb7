// The resource registry: each module registers one table when it loads
// (dialog templates, string tables, menus, accelerators), looked up by
// module and number. A
// dialog template is data: caption, style, font, and per control its id,
// class name, text, style bits and rectangle in dialog units.
#pragma once

#include "platform/PlatformApi.h"
#include "platform/win/WinConstants.h"
#include "platform/win/WinTypes.h"

#include <map>
#include <string>
#include <vector>

namespace win {

struct DialogItemTemplate {
  int Id = -1;
  std::string ClassName; // "Button", "Edit", "Static", "ListBox", "ComboBox" ...
  std::string Text;
  DWORD Style = 0; // WS_CHILD is implied
  DWORD ExStyle = 0;
  int X = 0; // dialog units
  int Y = 0;
  int Cx = 0;
  int Cy = 0;
};

// One control of a template, shown when the dialog opens (WS_VISIBLE is
// added to Style); the rectangle is in dialog units. Every template builder
// of the platform and of its programs makes its controls here.
inline DialogItemTemplate DialogItem(int Id, const char *ClassName, const std::string &Text,
                                     DWORD Style, int X, int Y, int Cx, int Cy) {
  DialogItemTemplate item;
  item.Id = Id;
  item.ClassName = ClassName;
  item.Text = Text;
  item.Style = Style | WS_VISIBLE;
  item.X = X;
  item.Y = Y;
  item.Cx = Cx;
  item.Cy = Cy;
  return item;
}

struct DialogTemplate {
  std::string Caption;
  DWORD Style = 0;
  DWORD ExStyle = 0;
  int X = 0; // dialog units, from the owner's top left
  int Y = 0;
  int Cx = 0;
  int Cy = 0;
  std::string FontFace; // with DS_SETFONT
  int PointSize = 0;
  std::vector<DialogItemTemplate> Items;
};

// A menu: items in order; an item with Popup entries opens a submenu, one
// with neither text nor id is a separator. Flags are MF_GRAYED, MF_CHECKED...
struct MenuItemTemplate {
  std::string Text;
  UINT Id = 0;
  UINT Flags = 0;
  std::vector<MenuItemTemplate> Popup;
};
struct MenuTemplate {
  std::vector<MenuItemTemplate> Items;
};

// One accelerator: the key (a virtual key with FVIRTKEY, else a character),
// the modifiers (FSHIFT, FCONTROL, FALT) and the command it sends.
struct ACCEL {
  BYTE fVirt = 0;
  WORD key = 0;
  WORD cmd = 0;
};

struct ResourceTable {
  std::map<int, DialogTemplate> Dialogs;
  std::map<int, std::string> Strings;
  std::map<int, MenuTemplate> Menus;
  std::map<int, std::vector<ACCEL>> Accelerators;
};

// Registers (or replaces) the table of a module by name; returns the
// module's handle.
PLATFORM_API HINSTANCE RegisterResources(const std::string &Module, ResourceTable Table);
PLATFORM_API HINSTANCE GetModuleHandle(const std::string &Module);
// NULL when the module or the dialog is unknown.
PLATFORM_API const DialogTemplate *FindDialogTemplate(HINSTANCE Module, int Id);
// The numbers of the module's dialog templates, in order (none for an
// unknown module).
PLATFORM_API std::vector<int> DialogTemplateIds(HINSTANCE Module);
PLATFORM_API const MenuTemplate *FindMenuTemplate(HINSTANCE Module, int Id);
PLATFORM_API const std::vector<ACCEL> *FindAcceleratorTemplate(HINSTANCE Module, int Id);
// Copies the string into Buffer (at most MaxCount - 1 bytes and a zero);
// returns its length, 0 when there is none.
PLATFORM_API int LoadString(HINSTANCE Module, UINT Id, char *Buffer, int MaxCount);

} // namespace win
