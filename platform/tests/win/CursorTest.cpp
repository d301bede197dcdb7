// Mouse cursors: stock cursors by number, and the cursor the window under
// the pointer asks for through WM_SETCURSOR (its class's, unless a parent
// sets one first).
#include "WinTestSupport.h"

#include "platform/win/Cursor.h"

using namespace wintest;

namespace {

class CursorTest : public WinTest {};

LRESULT CrossProc(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam) {
  return DefWindowProc(Window, Message, WParam, LParam);
}

// The cursor shown after the pointer moved over Window.
int ShapeOver(HWND Window) {
  SetCursor(nullptr);
  SendMessage(Window, WM_SETCURSOR, static_cast<WPARAM>(Window.Id),
              MAKELPARAM(static_cast<unsigned>(HTCLIENT), WM_MOUSEMOVE));
  return CursorId(GetCursor());
}

TEST_F(CursorTest, WindowsShowTheCursorTheirClassAsksFor) {
  EXPECT_EQ(CursorId(LoadCursor(nullptr, IDC_WAIT)), IDC_WAIT);
  EXPECT_EQ(LoadCursor(nullptr, IDC_WAIT), LoadCursor(nullptr, IDC_WAIT));
  EXPECT_FALSE(LoadCursor(nullptr, 12345));

  WNDCLASS Class;
  Class.lpszClassName = "CrossWindow";
  Class.lpfnWndProc = CrossProc;
  Class.hCursor = LoadCursor(nullptr, IDC_CROSS);
  ASSERT_TRUE(RegisterClass(&Class));
  HWND Map = CreateWindowEx(0, "CrossWindow", "", WS_VISIBLE, 0, 0, 200, 100, nullptr, 0, nullptr,
                            nullptr);
  HWND Field =
      CreateWindowEx(0, "Edit", "", WS_CHILD | WS_VISIBLE, 5, 5, 80, 20, Map, 1, nullptr, nullptr);
  HWND Button = CreateWindowEx(0, "Button", "OK", WS_CHILD | WS_VISIBLE, 5, 40, 80, 20, Map, 2,
                               nullptr, nullptr);
  EXPECT_EQ(ShapeOver(Map), IDC_CROSS);
  EXPECT_EQ(ShapeOver(Field), IDC_IBEAM);
  EXPECT_EQ(ShapeOver(Button), IDC_ARROW);
  // A parent that answers TRUE sets the cursor for its children.
  Log().Hook = [](HWND, UINT Message, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (Message != WM_SETCURSOR)
      return std::nullopt;
    SetCursor(LoadCursor(nullptr, IDC_WAIT));
    return 1;
  };
  HWND Busy = Make("busy", nullptr, 0, {0, 0, 100, 80}, WS_VISIBLE);
  HWND Inside =
      CreateWindowEx(0, "Edit", "", WS_CHILD | WS_VISIBLE, 5, 5, 80, 20, Busy, 1, nullptr, nullptr);
  EXPECT_EQ(ShapeOver(Inside), IDC_WAIT);
}

} // namespace
