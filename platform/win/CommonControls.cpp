// The registration of every common control class, and the copy of a
// control's text into a caller's buffer. The controls are ProgressBar.cpp,
// StatusBar.cpp, TabControl.cpp, ToolBar.cpp (with its tool tips) and
// ScrollBar.cpp (with the trackbar); each keeps its data beside the window
// record and paints itself through gdi.
#include "platform/win/CommonControls.h"
#include "platform/win/WinInternal.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace win {

WNDPROC ScrollBarWindowProc();
WNDPROC TrackbarWindowProc();
WNDPROC ProgressWindowProc();
WNDPROC StatusBarWindowProc();
WNDPROC TabControlWindowProc();
WNDPROC ToolbarWindowProc();
WNDPROC TooltipWindowProc();

// Copies Text into a caller's buffer of Size bytes (terminated, cut to
// fit); returns the bytes copied.
int CopyOut(const std::string &Text, char *Buffer, size_t Size) {
  if (!Buffer || Size == 0)
    return 0;
  size_t N = std::min(Text.size(), Size - 1);
  std::memcpy(Buffer, Text.data(), N);
  Buffer[N] = '\0';
  return static_cast<int>(N);
}

void InitCommonControls() {
  struct Entry {
    const char *Name;
    WNDPROC Proc;
  };
  const Entry Classes[] = {
      {"ScrollBar", ScrollBarWindowProc()},        {"msctls_progress32", ProgressWindowProc()},
      {"msctls_trackbar32", TrackbarWindowProc()}, {"msctls_statusbar32", StatusBarWindowProc()},
      {"SysTabControl32", TabControlWindowProc()}, {"ToolbarWindow32", ToolbarWindowProc()},
      {"tooltips_class32", TooltipWindowProc()},
  };
  for (const Entry &E : Classes) {
    WNDCLASS Class;
    Class.lpszClassName = E.Name;
    Class.lpfnWndProc = E.Proc;
    Class.style = CS_DBLCLKS;
    RegisterClass(&Class); // FALSE once registered: nothing to do
  }
}

} // namespace win
