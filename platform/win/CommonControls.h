// The common controls beside the standard ones: scroll bar, progress bar,
// trackbar, status bar, tab control and tool bar. InitCommonControls
// registers their classes; the messages, styles and notification codes
// below keep the values programs of the platform use.
#pragma once

#include "platform/PlatformApi.h"
#include "platform/win/Win.h"

namespace win {

// Registers "ScrollBar", "msctls_progress32", "msctls_trackbar32",
// "msctls_statusbar32", "SysTabControl32" and "ToolbarWindow32" (again is
// harmless).
PLATFORM_API void InitCommonControls();

// ---- WM_NOTIFY -------------------------------------------------------------
struct NMHDR {
  HWND hwndFrom;
  uintptr_t idFrom = 0;
  UINT code = 0;
};

// ---- Scroll bar ------------------------------------------------------------
constexpr DWORD SBS_HORZ = 0x0000;
constexpr DWORD SBS_VERT = 0x0001;

constexpr UINT SBM_SETPOS = 0x00E0;
constexpr UINT SBM_GETPOS = 0x00E1;
constexpr UINT SBM_SETRANGE = 0x00E2;
constexpr UINT SBM_GETRANGE = 0x00E3;
constexpr UINT SBM_SETRANGEREDRAW = 0x00E6;
constexpr UINT SBM_SETSCROLLINFO = 0x00E9;
constexpr UINT SBM_GETSCROLLINFO = 0x00EA;

// WM_HSCROLL / WM_VSCROLL codes (LOWORD of wParam).
constexpr UINT SB_LINEUP = 0;
constexpr UINT SB_LINELEFT = 0;
constexpr UINT SB_LINEDOWN = 1;
constexpr UINT SB_LINERIGHT = 1;
constexpr UINT SB_PAGEUP = 2;
constexpr UINT SB_PAGELEFT = 2;
constexpr UINT SB_PAGEDOWN = 3;
constexpr UINT SB_PAGERIGHT = 3;
constexpr UINT SB_THUMBPOSITION = 4;
constexpr UINT SB_THUMBTRACK = 5;
constexpr UINT SB_TOP = 6;
constexpr UINT SB_LEFT = 6;
constexpr UINT SB_BOTTOM = 7;
constexpr UINT SB_RIGHT = 7;
constexpr UINT SB_ENDSCROLL = 8;

// Which bar SetScrollInfo / GetScrollInfo mean.
constexpr int SB_HORZ = 0;
constexpr int SB_VERT = 1;
constexpr int SB_CTL = 2;
constexpr int SB_BOTH = 3;

constexpr UINT SIF_RANGE = 0x0001;
constexpr UINT SIF_PAGE = 0x0002;
constexpr UINT SIF_POS = 0x0004;
constexpr UINT SIF_DISABLENOSCROLL = 0x0008;
constexpr UINT SIF_TRACKPOS = 0x0010;
constexpr UINT SIF_ALL = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_TRACKPOS;

struct SCROLLINFO {
  UINT cbSize = sizeof(SCROLLINFO);
  UINT fMask = 0;
  int nMin = 0;
  int nMax = 0;
  UINT nPage = 0;
  int nPos = 0;
  int nTrackPos = 0;
};

// Bar SB_CTL: a "ScrollBar" control; SB_HORZ, SB_VERT: the window's own
// bars (range 0 to 100 until set). Setting a window bar's range or page
// shows the bar when there is something to scroll and hides it otherwise;
// with SIF_DISABLENOSCROLL it stays, disabled. SetScrollInfo returns the
// new position (kept within the range less the page).
PLATFORM_API int SetScrollInfo(HWND Window, int Bar, const SCROLLINFO *Info, bool Redraw);
PLATFORM_API bool GetScrollInfo(HWND Window, int Bar, SCROLLINFO *Info);
// Returns the old position.
PLATFORM_API int SetScrollPos(HWND Window, int Bar, int Pos, bool Redraw);
PLATFORM_API int GetScrollPos(HWND Window, int Bar);
// Min equal to Max hides a window bar.
PLATFORM_API bool SetScrollRange(HWND Window, int Bar, int Min, int Max, bool Redraw);
PLATFORM_API bool GetScrollRange(HWND Window, int Bar, int *Min, int *Max);
// Bar SB_HORZ, SB_VERT or SB_BOTH (the style bits follow), or SB_CTL.
PLATFORM_API bool ShowScrollBar(HWND Window, int Bar, bool Show);

constexpr LONG OBJID_VSCROLL = -5;
constexpr LONG OBJID_HSCROLL = -6;
constexpr DWORD STATE_SYSTEM_UNAVAILABLE = 0x0001;
constexpr DWORD STATE_SYSTEM_INVISIBLE = 0x8000;
// Where a window bar lies: its rectangle on the screen, the length of an
// arrow button and the thumb's extent along the bar (from the bar's start).
struct SCROLLBARINFO {
  DWORD cbSize = sizeof(SCROLLBARINFO);
  RECT rcScrollBar;
  int dxyLineButton = 0;
  int xyThumbTop = 0;
  int xyThumbBottom = 0;
  int reserved = 0;
  DWORD rgstate[6] = {}; // [0]: the bar's state
};
// Object OBJID_HSCROLL or OBJID_VSCROLL.
PLATFORM_API bool GetScrollBarInfo(HWND Window, LONG Object, SCROLLBARINFO *Info);

// ---- Progress bar ----------------------------------------------------------
constexpr UINT PBM_SETRANGE = WM_USER + 1;
constexpr UINT PBM_SETPOS = WM_USER + 2;
constexpr UINT PBM_DELTAPOS = WM_USER + 3;
constexpr UINT PBM_SETSTEP = WM_USER + 4;
constexpr UINT PBM_STEPIT = WM_USER + 5;
constexpr UINT PBM_SETRANGE32 = WM_USER + 6;
constexpr UINT PBM_GETRANGE = WM_USER + 7;
constexpr UINT PBM_GETPOS = WM_USER + 8;

// ---- Trackbar --------------------------------------------------------------
constexpr DWORD TBS_HORZ = 0x0000;
constexpr DWORD TBS_AUTOTICKS = 0x0001;
constexpr DWORD TBS_VERT = 0x0002;
// Tick marks above a horizontal trackbar (below is the default).
constexpr DWORD TBS_TOP = 0x0004;

constexpr UINT TBM_GETPOS = WM_USER;
constexpr UINT TBM_GETRANGEMIN = WM_USER + 1;
constexpr UINT TBM_GETRANGEMAX = WM_USER + 2;
constexpr UINT TBM_SETPOS = WM_USER + 5;
constexpr UINT TBM_SETRANGE = WM_USER + 6;
constexpr UINT TBM_SETRANGEMIN = WM_USER + 7;
constexpr UINT TBM_SETRANGEMAX = WM_USER + 8;
constexpr UINT TBM_SETPAGESIZE = WM_USER + 21;
constexpr UINT TBM_GETPAGESIZE = WM_USER + 22;
constexpr UINT TBM_SETLINESIZE = WM_USER + 23;
constexpr UINT TBM_GETLINESIZE = WM_USER + 24;

// WM_HSCROLL / WM_VSCROLL codes of a trackbar.
constexpr UINT TB_LINEUP = 0;
constexpr UINT TB_LINEDOWN = 1;
constexpr UINT TB_PAGEUP = 2;
constexpr UINT TB_PAGEDOWN = 3;
constexpr UINT TB_THUMBPOSITION = 4;
constexpr UINT TB_THUMBTRACK = 5;
constexpr UINT TB_TOP = 6;
constexpr UINT TB_BOTTOM = 7;
constexpr UINT TB_ENDTRACK = 8;

// ---- Status bar ------------------------------------------------------------
constexpr UINT SB_SETTEXT = WM_USER + 1;
constexpr UINT SB_GETTEXT = WM_USER + 2;
constexpr UINT SB_GETTEXTLENGTH = WM_USER + 3;
constexpr UINT SB_SETPARTS = WM_USER + 4;
constexpr UINT SB_GETPARTS = WM_USER + 6;

constexpr UINT SBT_NOBORDERS = 0x0100;
constexpr UINT SBT_POPOUT = 0x0200;

// ---- Tab control -----------------------------------------------------------
constexpr UINT TCM_FIRST = 0x1300;
constexpr UINT TCM_GETITEMCOUNT = TCM_FIRST + 4;
constexpr UINT TCM_GETITEM = TCM_FIRST + 5;
constexpr UINT TCM_SETITEM = TCM_FIRST + 6;
constexpr UINT TCM_INSERTITEM = TCM_FIRST + 7;
constexpr UINT TCM_DELETEITEM = TCM_FIRST + 8;
constexpr UINT TCM_DELETEALLITEMS = TCM_FIRST + 9;
constexpr UINT TCM_GETCURSEL = TCM_FIRST + 11;
constexpr UINT TCM_SETCURSEL = TCM_FIRST + 12;

constexpr UINT TCIF_TEXT = 0x0001;
constexpr UINT TCIF_IMAGE = 0x0002;
constexpr UINT TCIF_PARAM = 0x0008;

constexpr UINT TCN_FIRST = 0U - 550U;
constexpr UINT TCN_SELCHANGE = TCN_FIRST - 1;
constexpr UINT TCN_SELCHANGING = TCN_FIRST - 2;

struct TCITEM {
  UINT mask = 0;
  DWORD dwState = 0;
  DWORD dwStateMask = 0;
  char *pszText = nullptr;
  int cchTextMax = 0;
  int iImage = -1;
  LPARAM lParam = 0;
};

// ---- Tool bar --------------------------------------------------------------
constexpr UINT TB_ENABLEBUTTON = WM_USER + 1;
constexpr UINT TB_CHECKBUTTON = WM_USER + 2;
constexpr UINT TB_PRESSBUTTON = WM_USER + 3;
constexpr UINT TB_HIDEBUTTON = WM_USER + 4;
constexpr UINT TB_ISBUTTONENABLED = WM_USER + 9;
constexpr UINT TB_ISBUTTONCHECKED = WM_USER + 10;
constexpr UINT TB_ADDBUTTONS = WM_USER + 20;
constexpr UINT TB_BUTTONCOUNT = WM_USER + 24;
// wParam: the button's index; lParam: a TBBUTTON that receives its command,
// state and style. FALSE for an index out of range.
constexpr UINT TB_GETBUTTON = WM_USER + 23;
constexpr UINT TB_BUTTONSTRUCTSIZE = WM_USER + 30;
constexpr UINT TB_ISBUTTONPRESSED = WM_USER + 12;
// wParam: the image count; lParam: a TBADDBITMAP. Returns the first image's
// index. Images are placeholders: the bar paints each command's glyph.
constexpr UINT TB_ADDBITMAP = WM_USER + 19;
// wParam: the button's index.
constexpr UINT TB_DELETEBUTTON = WM_USER + 22;
// wParam: the button's index; lParam: a RECT in the bar's client pixels.
constexpr UINT TB_GETITEMRECT = WM_USER + 29;
// lParam: MAKELONG(width, height) of every button, or of every image.
constexpr UINT TB_SETBUTTONSIZE = WM_USER + 31;
constexpr UINT TB_SETBITMAPSIZE = WM_USER + 32;
// wParam: MAKEWPARAM(rows, larger); lParam: a RECT that receives the
// bounding rectangle of the buttons. The buttons are laid out in rows of
// ceiling(count / rows), one row per line.
constexpr UINT TB_SETROWS = WM_USER + 39;
constexpr UINT TB_GETROWS = WM_USER + 40;
constexpr UINT TB_GETBUTTONSIZE = WM_USER + 58;

// The platform's own: a button's glyph (wParam its command; lParam a
// std::vector<std::string> of rows, one letter per pixel: '.' the face,
// k black, w white, g grey, l light grey, r red, b blue, c cyan, y yellow,
// n brown, e green, p purple), drawn grey while the button is disabled; its tool tip
// (lParam the text), shown under the button while the mouse rests on it
// (at most 5 seconds); and the tip's pop-up window while one shows (0
// otherwise).
constexpr UINT TB_SETGLYPH = 0xC100;
constexpr UINT TB_SETTIPTEXT = 0xC101;
constexpr UINT TB_GETTIPWINDOW = 0xC102;

constexpr BYTE TBSTATE_CHECKED = 0x01;
constexpr BYTE TBSTATE_PRESSED = 0x02;
constexpr BYTE TBSTATE_ENABLED = 0x04;
constexpr BYTE TBSTATE_HIDDEN = 0x08;

constexpr BYTE TBSTYLE_BUTTON = 0x00;
constexpr BYTE TBSTYLE_SEP = 0x01;
constexpr BYTE TBSTYLE_CHECK = 0x02;
constexpr BYTE TBSTYLE_GROUP = 0x04;
constexpr BYTE TBSTYLE_CHECKGROUP = TBSTYLE_GROUP | TBSTYLE_CHECK;

struct TBADDBITMAP {
  HINSTANCE hInst;
  uintptr_t nID = 0;
};

struct TBBUTTON {
  int iBitmap = 0;
  int idCommand = 0;
  BYTE fsState = 0;
  BYTE fsStyle = 0;
  uintptr_t dwData = 0;
  intptr_t iString = 0;
};

} // namespace win
