// The commands of pluvex's menu bar, from the main frame's menu table, and
// the keys that reach each one.
#pragma once

#include "app/shell/frame/MainMenuTemplate.h"

#include "platform/tests/display/XPeer.h"

#include <X11/X.h>
#include <X11/keysym.h>

#include <cctype>
#include <string>
#include <vector>

namespace pluvextest {

// A command of the menu bar: its path ("Flow inputs > Grid..."), the bar
// item's letter and, at each level below, how many items (separators
// aside) come before it: the keys that reach it are Alt and the letter,
// then Down that many times (a menu opened by a key opens on its first
// item) and Right into a submenu, Enter on the command.
struct MenuCommandPath {
  std::string Name;
  KeySym Letter = 0;
  std::vector<int> Downs;
};

inline std::string ShownText(const std::string &Text) {
  std::string Shown;
  for (char C : Text.substr(0, Text.find('\t')))
    if (C != '&')
      Shown += C;
  return Shown;
}

inline void CollectCommands(const std::vector<win::MenuItemTemplate> &Items,
                            const MenuCommandPath &Outer, std::vector<MenuCommandPath> &Out) {
  int Place = 0;
  for (const win::MenuItemTemplate &Item : Items) {
    if (Item.Flags & win::MF_SEPARATOR)
      continue;
    MenuCommandPath Path = Outer;
    Path.Name += " > " + ShownText(Item.Text);
    Path.Downs.push_back(Place++);
    if (Item.Popup.empty())
      Out.push_back(Path);
    else
      CollectCommands(Item.Popup, Path, Out);
  }
}

// Every command of the main frame's menu bar, from its menu table.
inline std::vector<MenuCommandPath> MenuCommands() {
  std::vector<MenuCommandPath> Out;
  for (const win::MenuItemTemplate &Title : pluvex_menu::MainMenu().Items) {
    MenuCommandPath Top;
    Top.Name = ShownText(Title.Text);
    const size_t Mark = Title.Text.find('&');
    Top.Letter =
        static_cast<KeySym>(std::tolower(static_cast<unsigned char>(Title.Text[Mark + 1])));
    CollectCommands(Title.Popup, Top, Out);
  }
  return Out;
}

// The command named Name ("Flow inputs > Grid..."); one with no name when
// the menus have none.
inline MenuCommandPath MenuCommandNamed(const std::string &Name) {
  for (const MenuCommandPath &Command : MenuCommands())
    if (Command.Name == Name)
      return Command;
  return {};
}

// Types the keys that reach Command into the window that has the keyboard.
inline void TypeMenuKeys(Display *Peer, const MenuCommandPath &Command) {
  displaytest::RealKey(Peer, Command.Letter, {XK_Alt_L});
  for (size_t Level = 0; Level < Command.Downs.size(); ++Level) {
    for (int Down = 0; Down < Command.Downs[Level]; ++Down)
      displaytest::RealKey(Peer, XK_Down);
    displaytest::RealKey(Peer, Level + 1 < Command.Downs.size() ? XK_Right : XK_Return);
  }
}

} // namespace pluvextest
