// Mouse cursors: the stock shapes by their numbers, the cursor a window
// class asks for, and the one shown now. The display back end shows the
// current cursor over the window under the pointer; headless it is only
// remembered.
#pragma once

#include "platform/PlatformApi.h"
#include "platform/win/WinTypes.h"

namespace win {

constexpr int IDC_ARROW = 32512;
constexpr int IDC_IBEAM = 32513;
constexpr int IDC_WAIT = 32514;
constexpr int IDC_CROSS = 32515;
constexpr int IDC_UPARROW = 32516;
constexpr int IDC_SIZENWSE = 32642;
constexpr int IDC_SIZENESW = 32643;
constexpr int IDC_SIZEWE = 32644;
constexpr int IDC_SIZENS = 32645;
constexpr int IDC_SIZEALL = 32646;
constexpr int IDC_NO = 32648;
constexpr int IDC_HAND = 32649;
constexpr int IDC_APPSTARTING = 32650;
constexpr int IDC_HELP = 32651;

// A stock cursor (Module NULL) by its IDC_ number; NULL for an unknown
// number. Modules have no cursors of their own yet: they get the arrow.
PLATFORM_API HCURSOR LoadCursor(HINSTANCE Module, int Id);
// Makes Cursor the one shown (NULL: none); returns the one shown before.
PLATFORM_API HCURSOR SetCursor(HCURSOR Cursor);
PLATFORM_API HCURSOR GetCursor();
// The IDC_ number of a cursor; 0 for NULL or a stale handle.
PLATFORM_API int CursorId(HCURSOR Cursor);

} // namespace win
