// Template building for the dialogs of this family: controls in dialog units, a modal or modeless
// frame with OK/Cancel or Close and Help, and the option lists they fill
// their drop-down lists from (OptionsMenu).
#pragma once

#include "engine/dialogs/pattern/TemplateFrame.h"
#include "platform/win/Resources.h"

#include <initializer_list>
#include <vector>

namespace outputdlg {

struct Items {
  std::vector<win::DialogItemTemplate> List;
  void Label(int Id, const char *Text, int X, int Y, int W);
  void Field(int Id, int X, int Y, int W);
  void Menu(int Id, int X, int Y, int W);
  void Check(int Id, const char *Text, int X, int Y, int W);
  void Radio(int Id, const char *Text, int X, int Y, int W, bool First);
  void Group(int Id, const char *Text, int X, int Y, int W, int H);
  void Spinner(int Id, int X, int Y);
  void Button(int Id, const char *Text, int X, int Y, int W);
  void List_(int Id, int X, int Y, int W, int H);
  // OK, Cancel and Help in a row from X.
  void OkCancelHelp(int X, int Y);
  // Close and Help in a row from X.
  void CloseHelp(int X, int Y);
};

win::DialogTemplate Frame(const char *Caption, int Cx, int Cy, Items I);

} // namespace outputdlg
