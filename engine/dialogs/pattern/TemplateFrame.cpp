#include "engine/dialogs/pattern/TemplateFrame.h"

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

win::MenuTemplate OptionsMenu(std::initializer_list<const char *> Entries) {
  win::MenuItemTemplate popup;
  popup.Text = "Options";
  win::UINT id = 1;
  for (const char *text : Entries)
    popup.Popup.push_back({text, id++, 0, {}});
  win::MenuTemplate menu;
  menu.Items.push_back(popup);
  return menu;
}
