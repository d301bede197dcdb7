/*
 * Builds dialog and menu templates in memory, as values that the caller goes on to fill and
 * register. A frame comes first with its size set, then the caller's fields, then the button row,
 * which is placed from that size. The menu builders all end in the one that numbers the entries.
 */
#include "engine/dialogs/pattern/TemplateFrame.h"

#include "engine/gui/DialogBase.h"
#include "platform/win/Win.h"

win::DialogTemplate PopupDialogFrame(const char *Caption, int Cx, int Cy) {
  win::DialogTemplate t;
  t.Caption = Caption;
  t.Style = win::WS_POPUP | win::WS_CAPTION | win::WS_SYSMENU | win::WS_VISIBLE | win::DS_SETFONT;
  t.FontFace = "MS Sans Serif";
  t.PointSize = 8;
  t.Cx = Cx;
  t.Cy = Cy;
  return t;
}

void AddCreateCloseHelpButtons(win::DialogTemplate *T, int Create) {
  using win::DialogItem;
  // Needs Cy already set: buttons 14 high leave 6 units below them.
  const int y = T->Cy - 20;
  T->Items.push_back(DialogItem(Create, "Button", "Create", win::BS_DEFPUSHBUTTON | win::WS_TABSTOP,
                                6, y, 50, 14));
  T->Items.push_back(DialogItem(win::IDOK, "Button", "Close", win::BS_PUSHBUTTON | win::WS_TABSTOP,
                                T->Cx - 112, y, 50, 14));
  // With Cx 200, Close starts at 88 and Help at 144, ending at 194. Below Cx 168, Close would
  // overlap Create.
  T->Items.push_back(DialogItem(HelpButtonControl, "Button", "Help",
                                win::BS_PUSHBUTTON | win::WS_TABSTOP, T->Cx - 56, y, 50, 14));
}

win::MenuTemplate OptionsMenu(const char *const *Entries, size_t Count, const char *PopupText,
                              win::UINT FirstId) {
  win::MenuItemTemplate popup;
  popup.Text = PopupText;
  win::UINT id = FirstId;
  // Entry i gets the id FirstId + i, so the order of the entries decides their ids.
  for (size_t i = 0; i < Count; i++)
    popup.Popup.push_back({Entries[i], id++, 0, {}});
  win::MenuTemplate menu;
  menu.Items.push_back(popup);
  return menu;
}

win::MenuTemplate OptionsMenu(std::initializer_list<const char *> Entries, const char *PopupText,
                              win::UINT FirstId) {
  return OptionsMenu(Entries.begin(), Entries.size(), PopupText, FirstId);
}

win::MenuTemplate ColorOptionsMenu(const char *PopupText, win::UINT FirstId) {
  // Counting from 1, White is 8 and Custom 1 is 9; reordering the names would change what each id
  // selects.
  return OptionsMenu({"Black", "Red", "Green", "Blue", "Cyan", "Yellow", "Purple", "White",
                      "Custom 1", "Custom 2", "Custom 3", "Custom 4", "Custom 5", "Custom 6",
                      "Custom 7", "Custom 8"},
                     PopupText, FirstId);
}
