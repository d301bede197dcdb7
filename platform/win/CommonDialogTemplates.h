// Template pieces shared by the common dialogs built from the standard
// controls: the modal frame in the "MS Sans Serif" 8 font that every common
// dialog uses (their controls come from DialogItem, Resources.h). Internal to
// the window system.
#pragma once

#include "platform/win/Win.h"

#include <string>

namespace win::detail {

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
