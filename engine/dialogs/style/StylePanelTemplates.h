// Building blocks of the frame-wide style panels' templates: labelled
// fields, lists and combo boxes in dialog units, the panel and OK/Cancel
// frames, and the option menus (colours, fonts, number formats) that lists
// fill from when they are bound. Layout is data; nothing here runs at
// dialog time.
#pragma once

#include "engine/dialogs/pattern/TemplateFrame.h"
#include "engine/gui/DialogBase.h"
#include "platform/win/Resources.h"

#include <initializer_list>
#include <utility>
#include <vector>

namespace stylepanel {

// The window styles of a panel and of its usual controls.
constexpr win::DWORD PanelStyle =
    win::WS_POPUP | win::WS_CAPTION | win::WS_SYSMENU | win::WS_VISIBLE | win::DS_SETFONT;
constexpr win::DWORD FieldStyle = win::WS_BORDER | win::ES_AUTOHSCROLL | win::WS_TABSTOP;
constexpr win::DWORD ListStyle = win::CBS_DROPDOWNLIST | win::WS_VSCROLL | win::WS_TABSTOP;
constexpr win::DWORD EditComboStyle = win::CBS_DROPDOWN | win::WS_VSCROLL | win::WS_TABSTOP;
constexpr win::DWORD CheckStyle = win::BS_AUTOCHECKBOX | win::WS_TABSTOP;
constexpr win::DWORD RadioStyle = win::BS_AUTORADIOBUTTON | win::WS_TABSTOP;
constexpr win::DWORD ButtonStyle = win::BS_PUSHBUTTON | win::WS_TABSTOP;
constexpr win::DWORD DefaultButtonStyle = win::BS_DEFPUSHBUTTON | win::WS_TABSTOP;

// A menu resource whose popup lists Items, in order, as option-menu entries.
inline win::MenuTemplate OptionMenu(std::initializer_list<const char *> Items) {
  return OptionsMenu(Items);
}

inline win::MenuTemplate ColorMenu() {
  return ColorOptionsMenu();
}
inline win::MenuTemplate FontMenu() {
  return OptionMenu({"Courier", "Courier Bold", "Helvetica", "Helvetica Bold", "Times",
                     "Times Bold", "Times Italic", "Tms Italic Bld", "Greek", "Math",
                     "User Defined"});
}
// The eight text fonts, without Greek, Math and User Defined.
inline win::MenuTemplate TextFontMenu() {
  return OptionMenu({"Courier", "Courier Bold", "Helvetica", "Helvetica Bold", "Times",
                     "Times Bold", "Times Italic", "Tms Italic Bld"});
}
inline win::MenuTemplate FormatMenu() {
  return OptionMenu({"Integer", "Float", "Exponent", "Best Float", "Superscript", "Custom"});
}

// Template items in dialog units.
struct Items {
  std::vector<win::DialogItemTemplate> List;
  void Label(int Id, const char *Text, int X, int Y, int W, win::DWORD Align = win::SS_RIGHT) {
    List.push_back(win::DialogItem(Id, "Static", Text, Align, X, Y + 2, W, 9));
  }
  void Field(int Id, int X, int Y, int W) {
    List.push_back(win::DialogItem(
        Id, "Edit", "", win::WS_BORDER | win::ES_AUTOHSCROLL | win::WS_TABSTOP, X, Y, W, 12));
  }
  void Menu(int Id, int X, int Y, int W) {
    List.push_back(win::DialogItem(Id, "ComboBox", "",
                                   win::CBS_DROPDOWNLIST | win::WS_VSCROLL | win::WS_TABSTOP, X, Y,
                                   W, 100));
  }
  // DropH is the height of the open list.
  void Combo(int Id, int X, int Y, int W, int DropH = 90) {
    List.push_back(win::DialogItem(
        Id, "ComboBox", "", win::CBS_DROPDOWN | win::WS_VSCROLL | win::WS_TABSTOP, X, Y, W, DropH));
  }
  void Check(int Id, const char *Text, int X, int Y, int W) {
    List.push_back(
        win::DialogItem(Id, "Button", Text, win::BS_AUTOCHECKBOX | win::WS_TABSTOP, X, Y, W, 10));
  }
  void Radio(int Id, const char *Text, int X, int Y, int W, bool First) {
    List.push_back(win::DialogItem(
        Id, "Button", Text, win::BS_AUTORADIOBUTTON | win::WS_TABSTOP | (First ? win::WS_GROUP : 0),
        X, Y, W, 10));
  }
  void Group(int Id, const char *Text, int X, int Y, int W, int H) {
    List.push_back(win::DialogItem(Id, "Button", Text, win::BS_GROUPBOX, X, Y, W, H));
  }
  // A push button drawn by a CQZMultilineButton.
  void MultilineButton(int Id, const char *Text, int X, int Y, int W, int H) {
    List.push_back(
        win::DialogItem(Id, "Button", Text, win::BS_OWNERDRAW | win::WS_TABSTOP, X, Y, W, H));
  }
  void Spinner(int Id, int X, int Y) {
    List.push_back(win::DialogItem(Id, "CQZSpinner", "", 0, X, Y - 2, 10, 16));
  }
  void CloseHelp(int X, int Y) {
    List.push_back(win::DialogItem(win::IDOK, "Button", "Close",
                                   win::BS_DEFPUSHBUTTON | win::WS_TABSTOP, X, Y, 60, 14));
    List.push_back(win::DialogItem(HelpButtonControl, "Button", "Help",
                                   win::BS_PUSHBUTTON | win::WS_TABSTOP, X + 68, Y, 60, 14));
  }
  void OkCancelHelp(int X, int Y) {
    List.push_back(win::DialogItem(win::IDOK, "Button", "OK",
                                   win::BS_DEFPUSHBUTTON | win::WS_TABSTOP, X, Y, 50, 14));
    List.push_back(win::DialogItem(win::IDCANCEL, "Button", "Cancel",
                                   win::BS_PUSHBUTTON | win::WS_TABSTOP, X + 56, Y, 50, 14));
    List.push_back(win::DialogItem(HelpButtonControl, "Button", "Help",
                                   win::BS_PUSHBUTTON | win::WS_TABSTOP, X + 112, Y, 50, 14));
  }
};

// A panel of Cx by Cy dialog units with its caption and font, and no
// items yet.
inline win::DialogTemplate Panel(const char *Caption, int Cx, int Cy) {
  win::DialogTemplate t;
  t.Caption = Caption;
  t.Style = PanelStyle;
  t.FontFace = "MS Sans Serif";
  t.PointSize = 8;
  t.Cx = Cx;
  t.Cy = Cy;
  return t;
}

inline win::DialogTemplate Panel(const char *Caption, int Cx, int Cy, Items I) {
  win::DialogTemplate t = Panel(Caption, Cx, Cy);
  t.Items = std::move(I.List);
  return t;
}

} // namespace stylepanel
