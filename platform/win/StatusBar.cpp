// The status bar: its parts and their texts, painted along the bottom of
// its parent in the GUI font.
#include "platform/win/CommonControls.h"
#include "platform/win/ControlDraw.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace win {

namespace {

// ---- Status bar ------------------------------------------------------------

constexpr size_t MaxStatusParts = 256;

struct StatusPart {
  // An edge in client coordinates, not a width.
  int Right = -1; // -1: to the right edge
  std::string Text;
  // The SBT_ bits exactly where SB_SETTEXT carries them, in bits 8 to 15, so they can be tested
  // without shifting.
  UINT Type = 0;
};

struct Status : WindowState {
  // Starts with one part across the whole bar, so text for part 0 is accepted before any
  // SB_SETPARTS. As SB_SETPARTS refuses a count of zero, the list never becomes empty.
  std::vector<StatusPart> Parts{StatusPart{}};
};

void PaintStatus(HWND Bar) {
  PaintScope Scope(Bar);
  HDC Dc = Scope.Dc();
  RECT R = Scope.Client();
  Status &S = StateFor<Status>(Bar);
  FillSolid(Dc, R, GetSysColor(COLOR_BTNFACE));
  int Left = 0;
  for (const StatusPart &Part : S.Parts) {
    // In a bar 300 wide, edges 100, 200 and -1 give boxes 0 to 100, 102 to 200 and 202 to 300. An
    // edge of 400 would be cut to 300.
    int Right = Part.Right < 0 ? R.right : std::min(Part.Right, static_cast<int>(R.right));
    RECT Box{Left, R.top + 2, Right, R.bottom};
    // In a bar only 80 wide, a first edge of 100 is cut to 80 and the next part would run from 82
    // to 80, so it is skipped.
    if (!IsEmpty(Box)) {
      if (Part.Type & SBT_POPOUT)
        RaisedEdge(Dc, Box);
      else if (!(Part.Type & SBT_NOBORDERS))
        SunkenEdge(Dc, Box);
      RECT TextBox{Box.left + 4, Box.top, Box.right - 2, Box.bottom};
      TextLayout Layout;
      Layout.VerticalCenter = true;
      // An ampersand in a status text is shown as it is, not turned into an underline.
      Layout.Prefix = false;
      DrawTextIn(Dc, Part.Text, TextBox, Layout, GetSysColor(COLOR_BTNTEXT));
    }
    Left = Right + 2;
  }
}

LRESULT StatusProc(HWND Bar, UINT Message, WPARAM WParam, LPARAM LParam) {
  Status &S = StateFor<Status>(Bar);
  switch (Message) {
  case WM_CREATE:
    // The bar writes in the GUI font unless it is given another.
    SendMessage(Bar, WM_SETFONT, static_cast<WPARAM>(gdi::GetStockObject(gdi::DEFAULT_GUI_FONT).Id),
                0);
    return 0;
  case WM_PAINT:
    PaintStatus(Bar);
    return 0;
  case WM_ERASEBKGND:
    return 1;
  case SB_SETPARTS: {
    size_t Count = WParam;
    if (Count == 0 || Count > MaxStatusParts || !LParam)
      return 0;
    const int *Edges = reinterpret_cast<const int *>(LParam);
    // Parts that remain keep their text and type, added ones start blank, and those past the new
    // count are lost.
    S.Parts.resize(Count);
    for (size_t I = 0; I < Count; ++I)
      S.Parts[I].Right = Edges[I];
    InvalidateRect(Bar, nullptr, true);
    return 1;
  }
  case SB_GETPARTS: {
    // Copies no more edges than the caller has room for, yet returns the full number of parts. A
    // null LParam therefore just asks for the count.
    size_t Count = std::min<size_t>(WParam, S.Parts.size());
    if (int *Edges = reinterpret_cast<int *>(LParam))
      for (size_t I = 0; I < Count; ++I)
        Edges[I] = S.Parts[I].Right;
    return static_cast<LRESULT>(S.Parts.size());
  }
  case SB_SETTEXT: {
    // WParam packs two values: 0x0202 means part 2 with type 0x0200. One byte reaches index 255,
    // which matches the limit of 256 parts.
    size_t Index = WParam & 0xFF;
    if (Index >= S.Parts.size())
      return 0;
    S.Parts[Index].Text = LParam ? reinterpret_cast<const char *>(LParam) : "";
    S.Parts[Index].Type = static_cast<UINT>(WParam & 0xFF00);
    InvalidateRect(Bar, nullptr, true);
    return 1;
  }
  case SB_GETTEXT:
  case SB_GETTEXTLENGTH: {
    if (WParam >= S.Parts.size())
      return 0;
    const StatusPart &Part = S.Parts[WParam];
    if (Message == SB_GETTEXT) {
      if (char *Buffer = reinterpret_cast<char *>(LParam)) {
        // The caller's buffer holds the text and its terminating zero.
        std::memcpy(Buffer, Part.Text.c_str(), Part.Text.size() + 1);
      }
    }
    // Length in the low word, type in the high word: "Ready" with type 0x0200 gives 0x02000005.
    return static_cast<LRESULT>(MAKELONG(static_cast<unsigned>(Part.Text.size()), Part.Type));
  }
  case WM_SIZE:
    // Parts that run to the right edge, or were cut off by it, change with the width, so the whole
    // bar is redrawn.
    InvalidateRect(Bar, nullptr, true);
    return 0;
  default:
    return DefWindowProc(Bar, Message, WParam, LParam);
  }
}

} // namespace

WNDPROC StatusBarWindowProc() {
  return StatusProc;
}

} // namespace win
