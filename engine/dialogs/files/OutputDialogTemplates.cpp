// Template building shared by the layout, stylesheet, printing and export
// dialogs (see OutputDialogTemplates.h).
#include "engine/dialogs/files/OutputDialogTemplates.h"

#include "engine/dialogs/pattern/TemplateFrame.h"
#include "engine/gui/DialogBase.h"
#include "platform/win/Win.h"

#include <utility>

namespace outputdlg {

// Builds dialog templates one control at a time: each method of Items appends a control with the
// styles and height usual for its kind, and Frame moves the finished list into a popup frame. The
// order of the calls is the order of the controls, which Windows also uses for tabbing and radio
// groups. Positions are in dialog units, and a caller can give one Y to a whole row, since labels
// are shifted down by 2 and spinners up by 2 to line up with a field 12 high.
void Items::Label(int Id, const char *Text, int X, int Y, int W) {
  List.push_back(win::DialogItem(Id, "Static", Text, win::SS_LEFT, X, Y + 2, W, 9));
}

void Items::Field(int Id, int X, int Y, int W) {
  List.push_back(win::DialogItem(
      Id, "Edit", "", win::WS_BORDER | win::ES_AUTOHSCROLL | win::WS_TABSTOP, X, Y, W, 12));
}

// The height of 100 covers the opened list, as Windows counts it into the size of a drop-down
// combo box.
void Items::Menu(int Id, int X, int Y, int W) {
  List.push_back(win::DialogItem(
      Id, "ComboBox", "", win::CBS_DROPDOWNLIST | win::WS_VSCROLL | win::WS_TABSTOP, X, Y, W, 100));
}

void Items::Check(int Id, const char *Text, int X, int Y, int W) {
  List.push_back(
      win::DialogItem(Id, "Button", Text, win::BS_AUTOCHECKBOX | win::WS_TABSTOP, X, Y, W, 10));
}

// First must be true for the opening button of each set: the group style is what keeps automatic
// radio buttons of separate sets from clearing one another.
void Items::Radio(int Id, const char *Text, int X, int Y, int W, bool First) {
  List.push_back(win::DialogItem(
      Id, "Button", Text, win::BS_AUTORADIOBUTTON | win::WS_TABSTOP | (First ? win::WS_GROUP : 0),
      X, Y, W, 10));
}

void Items::Group(int Id, const char *Text, int X, int Y, int W, int H) {
  List.push_back(win::DialogItem(Id, "Button", Text, win::BS_GROUPBOX, X, Y, W, H));
}

void Items::Spinner(int Id, int X, int Y) {
  List.push_back(win::DialogItem(Id, "CQZSpinner", "", 0, X, Y - 2, 10, 16));
}

void Items::Button(int Id, const char *Text, int X, int Y, int W) {
  List.push_back(
      win::DialogItem(Id, "Button", Text, win::BS_PUSHBUTTON | win::WS_TABSTOP, X, Y, W, 14));
}

void Items::List_(int Id, int X, int Y, int W, int H) {
  List.push_back(win::DialogItem(Id, "ListBox", "",
                                 win::WS_BORDER | win::WS_VSCROLL | win::WS_HSCROLL |
                                     win::LBS_NOTIFY | win::WS_TABSTOP,
                                 X, Y, W, H));
}

// The buttons are 50 wide and 56 apart, so the row takes 162 units from X.
void Items::OkCancelHelp(int X, int Y) {
  List.push_back(win::DialogItem(win::IDOK, "Button", "OK", win::BS_DEFPUSHBUTTON | win::WS_TABSTOP,
                                 X, Y, 50, 14));
  Button(win::IDCANCEL, "Cancel", X + 56, Y, 50);
  Button(HelpButtonControl, "Help", X + 112, Y, 50);
}

void Items::CloseHelp(int X, int Y) {
  List.push_back(win::DialogItem(win::IDOK, "Button", "Close",
                                 win::BS_DEFPUSHBUTTON | win::WS_TABSTOP, X, Y, 50, 14));
  Button(HelpButtonControl, "Help", X + 56, Y, 50);
}

// Items comes by value so that its list can be moved; the assignment replaces whatever list the
// frame had.
win::DialogTemplate Frame(const char *Caption, int Cx, int Cy, Items I) {
  win::DialogTemplate t = PopupDialogFrame(Caption, Cx, Cy);
  t.Items = std::move(I.List);
  return t;
}

} // namespace outputdlg
