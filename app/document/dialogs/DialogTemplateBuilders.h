// Builders for the site program's dialog templates, on the platform's
// DialogItem: controls in dialog units of the "MS Sans Serif" 8 font,
// labels, fields, groups, radio and check buttons, push buttons in a row at
// the bottom right, and the modal frame every input dialog uses.
#pragma once

#include "platform/win/Win.h"

#include <initializer_list>

namespace pluvex_templates {

using namespace win;

inline constexpr int IDC_STATIC = -1;
constexpr int ButtonCx = 50;
constexpr int ButtonCy = 14;
constexpr int FieldCy = 12;

inline DialogItemTemplate Label(const char *Text, int X, int Y, int Cx, int Cy = 10,
                                int Id = IDC_STATIC) {
  return DialogItem(Id, "Static", Text, SS_LEFT, X, Y, Cx, Cy);
}
inline DialogItemTemplate Field(int Id, int X, int Y, int Cx) {
  return DialogItem(Id, "Edit", "", WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, X, Y, Cx, FieldCy);
}
inline DialogItemTemplate MultiLineField(int Id, int X, int Y, int Cx, int Cy) {
  return DialogItem(Id, "Edit", "",
                    WS_BORDER | WS_TABSTOP | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL |
                        ES_WANTRETURN,
                    X, Y, Cx, Cy);
}
inline DialogItemTemplate Group(const char *Text, int X, int Y, int Cx, int Cy,
                                int Id = IDC_STATIC) {
  return DialogItem(Id, "Button", Text, BS_GROUPBOX | WS_GROUP, X, Y, Cx, Cy);
}
// The first button of a radio group starts the group and takes the tab stop.
inline DialogItemTemplate Radio(int Id, const char *Text, int X, int Y, int Cx,
                                bool First = false) {
  return DialogItem(Id, "Button", Text, BS_AUTORADIOBUTTON | (First ? WS_GROUP | WS_TABSTOP : 0), X,
                    Y, Cx, 10);
}
inline DialogItemTemplate Check(int Id, const char *Text, int X, int Y, int Cx) {
  return DialogItem(Id, "Button", Text, BS_AUTOCHECKBOX | WS_GROUP | WS_TABSTOP, X, Y, Cx, 10);
}
inline DialogItemTemplate Push(int Id, const char *Text, int X, int Y, bool Default = false) {
  return DialogItem(Id, "Button", Text,
                    (Default ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON) | WS_GROUP | WS_TABSTOP, X, Y,
                    ButtonCx, ButtonCy);
}
// A push button of its own size, placed where it stands.
inline DialogItemTemplate Push(int Id, const char *Text, int X, int Y, int Cx, int Cy) {
  return DialogItem(Id, "Button", Text, BS_PUSHBUTTON | WS_GROUP | WS_TABSTOP, X, Y, Cx, Cy);
}
// A button that shows a picture named after its caption. The pictures
// illustrate and do nothing when pressed, and they show no focus: Tab passes
// them by.
inline DialogItemTemplate PictureButton(int Id, const char *Text, int X, int Y, int Cx, int Cy) {
  return DialogItem(Id, "Button", Text, BS_OWNERDRAW | BS_BITMAP, X, Y, Cx, Cy);
}
inline DialogItemTemplate List(int Id, int X, int Y, int Cx, int Cy) {
  return DialogItem(Id, "ListBox", "", LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP, X, Y, Cx,
                    Cy);
}

// Buttons in a row ending at the dialog's bottom right corner.
inline void ButtonRow(DialogTemplate &T, std::initializer_list<DialogItemTemplate> Buttons) {
  int X = T.Cx - 7 - static_cast<int>(Buttons.size()) * (ButtonCx + 5) + 5;
  for (DialogItemTemplate B : Buttons) {
    B.X = X;
    B.Y = T.Cy - 7 - ButtonCy;
    T.Items.push_back(B);
    X += ButtonCx + 5;
  }
}

inline DialogTemplate Dialog(const char *Caption, int Cx, int Cy) {
  DialogTemplate T;
  T.Caption = Caption;
  T.Style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
  T.FontFace = "MS Sans Serif";
  T.PointSize = 8;
  T.Cx = Cx;
  T.Cy = Cy;
  return T;
}

} // namespace pluvex_templates
