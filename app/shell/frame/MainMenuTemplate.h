// The menu bar of the site application's main frame as data: the resource
// table builds the frame's menu from it, and the window tests open each of
// its items by its keys.
#pragma once

#include "platform/win/Menu.h"

#include <utility>
#include <vector>

namespace pluvex_menu {

using Item = win::MenuItemTemplate;

// Makes a plain entry: flags 0 and no child items. In Text, & marks the letter that picks the item
// while its menu is open, and the part after \t is only the shortcut shown at the right. That
// label binds no key, so changing it does not change what a keystroke does.
inline Item Command(const char *Text, unsigned Id) {
  return Item{Text, Id, 0, {}};
}
// A separator is told by its MF_SEPARATOR flag, with empty text and id 0. It is no command, so
// nothing can be routed from it.
inline Item Separator() {
  return Item{"", 0, win::MF_SEPARATOR, {}};
}
// Makes an entry that opens a submenu. It carries id 0 and flags 0 like no command here, and its
// content is the Items list, which may hold further popups. Items is taken by value and moved into
// the entry, so a nested list is not copied again at this step.
inline Item Popup(const char *Text, std::vector<Item> Items) {
  return Item{Text, 0, 0, std::move(Items)};
}

// Builds a fresh template on each call, so a caller may alter its copy without touching another's.
// The ids are what tie an item to its handler: 57603 and 57604, for instance, are the numbers
// PluvexApp.cpp binds to OnFileSave and OnFileSaveAs. Renumbering an item here without its handler
// disconnects the two.
inline win::MenuTemplate MainMenu() {
  win::MenuTemplate Menu;
  // Each command id occurs once in this tree, and a new item needs an unused one: two entries with
  // nearly the same text, 32998 under Options and 32997 under Transport inputs, are told apart by
  // id alone. The & letters need to differ only within one list; on the bar they are F, E, V, O,
  // W, T, P, A, R and H. The deepest commands lie three popups down, such as 32981 under Transport
  // inputs, Select TRANSPORT inputs, Initial Conditions.
  Menu.Items = {
      Popup("&File",
            {Command("&New\tCtrl+N", 57600), Command("&Open...\tCtrl+O", 57601),
             Command("&Close\tCtrl+C", 32805), Separator(),
             Command("Add DF&X overlay\tCtrl+X", 32911),
             Command("&RemoveDFXoverlay\tCtrl+R", 33017), Separator(),
             Command("&Save\tCtrl+S", 57603), Command("Save &As...", 57604), Separator(),
             Command("&Print...\tCtrl+P", 57607), Command("P&rint Setup...", 57606), Separator(),
             Item{"Recent File", 57616, win::MF_GRAYED, {}}, Separator(), Command("E&xit", 57665)}),
      Popup("&Edit", {Command("&Copy\tCtrl+C", 57634), Separator(),
                      Command("&Flow parameters\tCtrl+F", 32999), Command("&Title\tCtr+lT", 32910),
                      Separator(), Command("&Well parameters...\tCtrl+W", 32901),
                      Command("&River parameters...\tCtrl+R", 32884),
                      Command("L&ake parameters...\tCtrl+L", 32883),
                      Command("&Monitor parameters\tCtrl+M", 33024)}),
      Popup("&View", {Command("&Toolbar", 59392), Command("&Status Bar", 59393)}),
      Popup("&Options", {Command("&Select Units...\tCtrl+U", 32809),
                         Command("Select TRANSPORT option\tCtrl+R", 32998), Separator(),
                         Command("Change &Project Directory..\tCtrl+W", 32973), Separator(),
                         Popup("Update Software Links...",
                               {Command("Update &Zynaris Link...\tCtrl+T", 32828),
                                Command("&Update Word Processor Link...\tCtrl+U", 32897),
                                Command("Update &Spreadsheet Link...\tCtrl+S", 32900)}),
                         Separator(), Command("&Set Colors\tCtrl+S", 33016),
                         Command("Show/Hide &Overlays\tCtrl+O", 33015),
                         Command("Turn &Plume Lines On/Off...\tCtrl+P", 32967)}),
      Popup("Flo&w inputs",
            {Command("&Grid...\tCtrl+G", 32793), Command("&Wells...\tCtrl+W", 32794),
             Popup("Properties", {Command("Aquifer &properties...\tCtrl+P", 32795),
                                  Command("&Saturated thickness...\tCtrl+S", 32895)}),
             Popup("&Boundary conditions...",
                   {Command("&No Flow / Bedrock...\tCtrl+N", 32811),
                    Command("&Rivers...\tCtrl+R", 32893), Command("&Lakes...\tCtrl+L", 32894),
                    Command("Re&charge...\tCtrl+C", 32803)}),
             Command("Regional &flow parameters...\tCtrl+F", 32806), Separator(),
             Command("&Head convergence criterion... \tCtrl+H", 32899)}),
      Popup(
          "&Transport inputs..",
          {Command("Select TRANSPORT &option...\tCtrl+O", 32997),
           Popup(
               "Select TRANSPORT inputs",
               {Command("Input &Parameters...\tCtrl+P", 32934),
                Popup("Initial Conditions",
                      {Command("&Background Concentration...", 32981), Command("&Plume...", 32982),
                       Command("Resolve Duplicate Plume Specifcations...", 33033)}),
                Popup("Boundary Conditions", {Command("&Constant Concentration", 32952),
                                              Command("&Default Inflow Concentrations", 32957)}),
                Command("&Concentration Compliance Pts...\tCtrl+C", 33022)})}),
      Popup("Re&ports", {Command("&Grid\tCtrl+G", 33003), Command("&Rivers\tCtrl+R", 32963),
                         Command("&Lakes\tCtrl+L", 32964), Command("&Noflow\tCtrl+N", 32965),
                         Command("&Plumes\tCtrl+P", 32966), Command("&Boundaries\tCtrl+B", 32962),
                         Command("&Flow\tCtrl+F", 32829), Separator(),
                         Command("Tran&sport Parameters\tCtrl+S", 33004),
                         Command("Transport &Ini. Cond.\tCtrl+I", 33005),
                         Command("Transport Bound. &Cond.\tCtrl+C", 33006), Separator(),
                         Command("&All...\tCtrl+A", 32831), Separator()}),
      Popup("&Analyze", {Command("&Flow...\tCTRL+F", 32837), Command("&Transport\tCTRL+T", 32839)}),
      Popup("&Results", {Command("Plot &Flow.Results..\tCtrl+F", 33018), Separator(),
                         Command("Plot &Plume Concs.", 32976), Command("Plot Mass.&Results", 32992),
                         Command("Concentration vs Time", 33023)}),
      Popup("&Help",
            {Command("&Help Topics", 57667), Separator(), Command("&About pluvex...", 57664)}),
  };
  return Menu;
}

} // namespace pluvex_menu
