// Template pieces shared by the common dialogs built from the standard
// controls: one control of a template, and the modal frame in the "MS Sans
// Serif" 8 font that every common dialog uses. Internal to the window system.
#pragma once

#include "platform/win/Win.h"

#include <string>

namespace win::detail {

inline DialogItemTemplate Control(int Id, const char *Class, const std::string &Text, DWORD Style,
                                  int X, int Y, int Cx, int Cy) {
  DialogItemTemplate I;
  I.Id = Id;
  I.ClassName = Class;
  I.Text = Text;
  I.Style = Style | WS_VISIBLE;
  I.X = X;
  I.Y = Y;
  I.Cx = Cx;
  I.Cy = Cy;
  return I;
}

inline DialogTemplate StandardFrame(const std::string &Caption, int Cx, int Cy) {
  DialogTemplate T;
  T.Caption = Caption;
  T.Style = WS_POPUP | WS_CAPTION | DS_MODALFRAME | DS_SETFONT;
  T.FontFace = "MS Sans Serif";
  T.PointSize = 8;
  T.X = 20;
  T.Y = 20;
  T.Cx = Cx;
  T.Cy = Cy;
  return T;
}

} // namespace win::detail
