// Top-most placement without moving, text laid out in a box (measured and
// drawn, with and without word breaks and '&' prefixes), push buttons and
// check boxes whose text wraps with BS_MULTILINE, and trackbar ticks.
#include "WinTestSupport.h"
#include "platform/win/CommonControls.h"

using namespace wintest;

namespace {

// Each test makes real windows, works them through window and text calls, and checks either the
// geometry that comes back or the pixels on the window's surface. InkRows and TickColumns do the
// pixel part. They read the surface as it stands, so the tests finish drawing first: by releasing
// the DC they drew through, or with UpdateWindow and PumpPending for controls.
class PlacementAndTextTest : public WinTest {};

// The rows of a window's client area, edges of 3 pixels left out, that
// hold dark ink.
int InkRows(HWND Window) {
  POINT Origin;
  auto Pixels = GetWindowSurface(Window, &Origin);
  RECT R;
  GetClientRect(Window, &R);
  int rows = 0;
  // In a client area 60 pixels high Y runs from 3 to 56; one of 6 pixels or less has no rows to
  // scan and gives 0. Only pure black counts, so text drawn in another colour is not seen.
  for (int Y = 3; Y < R.bottom - 3; ++Y)
    for (int X = 3; X < R.right - 3; ++X)
      if (Pixels->Pixel(Origin.x + X, Origin.y + Y) == gdi::RGB(0, 0, 0)) {
        ++rows;
        break;
      }
  return rows;
}

TEST_F(PlacementAndTextTest, TopmostIsSetAndClearedWithoutMovingTheWindow) {
  HWND W =
      CreateWindowEx(0, "Static", "top", WS_POPUP, 30, 40, 100, 50, nullptr, 0, nullptr, nullptr);
  ASSERT_TRUE(W);
  // The zeros are ignored because of SWP_NOMOVE and SWP_NOSIZE. The window was created without
  // WS_VISIBLE, so SWP_SHOWWINDOW is what makes it visible.
  ASSERT_TRUE(SetWindowPos(W, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW));
  EXPECT_TRUE(GetWindowLongPtr(W, GWL_EXSTYLE) & WS_EX_TOPMOST);
  EXPECT_TRUE(IsWindowVisible(W));
  RECT R;
  GetWindowRect(W, &R);
  EXPECT_EQ(R.left, 30);
  EXPECT_EQ(R.top, 40);
  EXPECT_EQ(R.right - R.left, 100);
  // Without SWP_NOMOVE the position 5, 6 does apply, while the zero size is still ignored.
  ASSERT_TRUE(SetWindowPos(W, HWND_NOTOPMOST, 5, 6, 0, 0, SWP_NOSIZE));
  EXPECT_FALSE(GetWindowLongPtr(W, GWL_EXSTYLE) & WS_EX_TOPMOST);
  GetWindowRect(W, &R);
  EXPECT_EQ(R.left, 5);
  EXPECT_EQ(R.bottom - R.top, 50);
  DestroyWindow(W);
  // W is now a stale handle, and the call has to report failure for it.
  EXPECT_FALSE(SetWindowPos(W, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE));
}

TEST_F(PlacementAndTextTest, DrawTextMeasuresBreaksAndShowsAmpersands) {
  HWND W = CreateWindowEx(0, "Static", "", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, 0,
                          nullptr, nullptr);
  HDC Dc = GetDC(W);
  SIZE Word, Amp;
  gdi::GetTextExtentPoint32(Dc, "alpha", 5, &Word);
  gdi::GetTextExtentPoint32(Dc, "a&b", 3, &Amp);
  struct Case {
    const char *Text;
    UINT Format;
    int Width; // of the box going in; 0: measure
    int Lines;
    int Right;
  };
  const int line = Word.cy;
  // "\r\n" is one break, but a lone '\n' and a lone '\r' are one each, which gives three lines. In
  // the word-break case the box holds one word but not two, and it keeps its own width instead of
  // shrinking to the text.
  const Case cases[] = {
      {"alpha", DT_CALCRECT, 0, 1, Word.cx},
      {"alpha\r\nalpha", DT_CALCRECT, 0, 2, Word.cx},
      {"alpha\nalpha\ralpha", DT_CALCRECT, 0, 3, Word.cx},
      {"alpha alpha", DT_CALCRECT | DT_WORDBREAK, Word.cx + 2, 2, Word.cx + 2},
      {"a&b", DT_CALCRECT | DT_NOPREFIX, 0, 1, Amp.cx},
  };
  for (const Case &c : cases) {
    // The box starts away from 0, 0 and with no height, so the checks compare extents and the
    // height must come from DrawText.
    RECT R{10, 20, 10 + c.Width, 20};
    EXPECT_EQ(DrawText(Dc, c.Text, -1, &R, c.Format), c.Lines * line) << c.Text;
    EXPECT_EQ(R.bottom - R.top, c.Lines * line) << c.Text;
    EXPECT_EQ(R.right - R.left, c.Right) << c.Text;
  }
  RECT Prefixed{0, 0, 0, 0};
  DrawText(Dc, "a&b", -1, &Prefixed, DT_CALCRECT);
  EXPECT_LT(Prefixed.right, Amp.cx) << "without DT_NOPREFIX the '&' is not shown";
  // InkRows counts only pure black, so the text colour is set before drawing.
  gdi::SetTextColor(Dc, gdi::RGB(0, 0, 0));
  RECT Box{0, 0, Word.cx + 2, 100};
  DrawText(Dc, "alpha alpha", -1, &Box, DT_WORDBREAK);
  ReleaseDC(W, Dc);
  // A single line cannot ink more rows than its height, so a larger count needs a second line.
  EXPECT_GT(InkRows(W), line) << "two lines of ink";
  DestroyWindow(W);
}

TEST_F(PlacementAndTextTest, MultiLineButtonsWrapTheirText) {
  HWND Parent = CreateWindowEx(0, "Static", "", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, 0,
                               nullptr, nullptr);
  const DWORD kinds[] = {BS_PUSHBUTTON, BS_AUTOCHECKBOX};
  for (DWORD kind : kinds) {
    HWND One = CreateWindowEx(0, "Button", "wrap these words", WS_CHILD | WS_VISIBLE | kind, 0, 0,
                              70, 60, Parent, 1, nullptr, nullptr);
    HWND Many =
        CreateWindowEx(0, "Button", "wrap these words", WS_CHILD | WS_VISIBLE | kind | BS_MULTILINE,
                       100, 0, 70, 60, Parent, 2, nullptr, nullptr);
    UpdateWindow(Parent);
    PumpPending();
    // The two buttons share text, size and kind, so the extra rows come from the wrapped text.
    EXPECT_GT(InkRows(Many), InkRows(One) + 4) << kind;
    DestroyWindow(One);
    DestroyWindow(Many);
  }
  DestroyWindow(Parent);
}

// The columns with a tick in rows First..Last of a trackbar.
std::vector<int> TickColumns(HWND Bar, int First, int Last) {
  POINT Origin;
  auto Pixels = GetWindowSurface(Bar, &Origin);
  RECT R;
  GetClientRect(Bar, &R);
  std::vector<int> columns;
  for (int X = 0; X < R.right; ++X) {
    bool tick = true;
    // Both ends are included, and one pixel of another colour rules the column out.
    for (int Y = First; Y <= Last; ++Y)
      tick = tick && Pixels->Pixel(Origin.x + X, Origin.y + Y) == GetSysColor(COLOR_BTNTEXT);
    if (tick)
      columns.push_back(X);
  }
  return columns;
}

TEST_F(PlacementAndTextTest, TrackbarTicksGoAboveOrBelowTheChannel) {
  InitCommonControls();
  HWND Parent = CreateWindowEx(0, "Static", "", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, 0,
                               nullptr, nullptr);
  struct Case {
    DWORD Style;
    bool Top, Bottom;
  };
  const Case cases[] = {{TBS_AUTOTICKS | TBS_TOP, true, false},
                        {TBS_AUTOTICKS, false, true},
                        {TBS_TOP, false, false}};
  for (const Case &c : cases) {
    HWND Bar = CreateWindowEx(0, "msctls_trackbar32", "", WS_CHILD | WS_VISIBLE | c.Style, 0, 0,
                              118, 30, Parent, 1, nullptr, nullptr);
    // The range 0 to 4 has five positions, hence the five ticks expected below.
    SendMessage(Bar, TBM_SETRANGE, 1, MAKELPARAM(0, 4));
    UpdateWindow(Parent);
    PumpPending();
    // The bar is 30 pixels high, so these rows lie close to its top and bottom edges.
    const std::vector<int> top = TickColumns(Bar, 1, 4), bottom = TickColumns(Bar, 25, 28);
    EXPECT_EQ(top.size(), c.Top ? 5u : 0u) << c.Style;
    EXPECT_EQ(bottom.size(), c.Bottom ? 5u : 0u) << c.Style;
    DestroyWindow(Bar);
  }
  DestroyWindow(Parent);
}

} // namespace
