// The work area: mouse and key input turned into events, the drawing
// targets and the back buffer on headless windows, the cursor kinds and
// the paper dimensions.
#include "GuiFixture.h"

#include "engine/frame/FrameStack.h"
#include "engine/frame/PaperView.h"
#include "engine/frame/Transform.h"
#include "engine/graphics/ScreenDriver.h"
#include "engine/gui/WorkArea.h"
#include "platform/gdi/Gdi.h"

#include <string>
#include <vector>

namespace {

// Registers a plain host window class for each case and afterwards resets the global work area,
// screen driver, paper view, frame stack and transform, so that no case sees the state of another.
class WorkAreaTest : public GuiTest {
protected:
  void SetUp() override {
    GuiTest::SetUp();
    // Headless mode lets the cases create windows and read their pixels without a display.
    win::SetRunMode(win::RunMode::Headless);
    win::WNDCLASS wc;
    wc.lpfnWndProc = win::DefWindowProc;
    wc.lpszClassName = "WorkAreaHost";
    win::RegisterClass(&wc);
  }
  void TearDown() override {
    ResetWorkArea();
    ResetScreenDriver();
    // The work area's drawing services, installed by some cases, and the
    // metrics a work area of the host's size set.
    ResetPaperView();
    ResetFrameStack();
    ResetTransform();
    GuiTest::TearDown();
  }
  // The host is the parent of the work area, which takes its size: a host of 40 by 30 gives a
  // client width of 40.
  win::HWND Host(int Width, int Height) {
    return win::CreateWindowEx(0, "WorkAreaHost", "", win::WS_VISIBLE, 0, 0, Width, Height,
                               win::HWND(), 0, win::HINSTANCE(), nullptr);
  }
  std::vector<std::string> Events;
  // Writes each event as "x,y bButton eEvent" plus the modifiers; the unnamed sixth argument is
  // not recorded. The sink holds this fixture's pointer, so it must not be called after the
  // fixture is gone.
  MouseInput::Sink Recorder() {
    return [this](int32_t X, int32_t Y, int32_t Button, int32_t Event, Boolean_t Shift, Boolean_t,
                  Boolean_t Ctrl) {
      Events.push_back(std::to_string(X) + "," + std::to_string(Y) + " b" + std::to_string(Button) +
                       " e" + std::to_string(Event) + (Shift ? " shift" : "") +
                       (Ctrl ? " ctrl" : ""));
    };
  }
};

// Packs X into the low and Y into the high 16 bits, as mouse messages carry them. X must not be
// negative, since its sign bits would spill into Y.
win::LPARAM At(int X, int Y) {
  return win::LPARAM(uint32_t(X) | (uint32_t(Y) << 16));
}

TEST_F(WorkAreaTest, ButtonsAndKeysBecomeEvents) {
  const win::HWND window = Host(50, 50);
  // With true the right button is reported as 3 and the middle one as 2; the false case further
  // down swaps them. The event codes are 0 press, 1 release, 2 double click, 3 move with no
  // button, 4 move with a button held and 5 key.
  MouseInput three(Recorder(), true);
  three.Handle(window, win::WM_RBUTTONDOWN, 0, At(1, 2));
  three.Handle(window, win::WM_LBUTTONDOWN, 0, At(3, 4)); // a second button is ignored
  three.Handle(window, win::WM_LBUTTONUP, 0, At(3, 4));   // and so is its release
  three.Handle(window, win::WM_MOUSEMOVE, win::MK_CONTROL, At(5, 6));
  three.Handle(window, win::WM_MOUSEMOVE, win::MK_CONTROL, At(5, 6)); // no repeat
  // This message carries no position, so the release is reported at the last one seen, 5,6.
  three.Handle(window, win::WM_KILLFOCUS, 0, 0);                      // releases the held button
  three.Handle(window, win::WM_MOUSEMOVE, win::MK_SHIFT, At(7, 8));
  three.Handle(window, win::WM_MBUTTONDBLCLK, 0, At(7, 8));
  three.Handle(window, win::WM_KEYDOWN, win::VK_DELETE, 0);
  // A key message has no modifier bits in its parameter, so Shift is set in the key state. It
  // turns Delete from 127 into 128, and is cleared again before the next key.
  win::SetKeyState(win::VK_SHIFT, true);
  three.Handle(window, win::WM_KEYDOWN, win::VK_DELETE, 0);
  win::SetKeyState(win::VK_SHIFT, false);
  three.Handle(window, win::WM_CHAR, 'a', 0);
  EXPECT_EQ(Events,
            (std::vector<std::string>{"1,2 b3 e0", "5,6 b3 e4 ctrl", "5,6 b3 e1", "7,8 b0 e3 shift",
                                      "7,8 b2 e2", "7,8 b127 e5", "7,8 b128 e5", "7,8 b97 e5"}));
  // Both recorders append to the same list, so it is emptied before the two-button input starts.
  Events.clear();
  MouseInput two(Recorder(), false);
  two.Handle(window, win::WM_RBUTTONDOWN, 0, At(1, 1));
  two.Handle(window, win::WM_RBUTTONUP, 0, At(1, 1));
  two.Handle(window, win::WM_MBUTTONDOWN, 0, At(1, 1));
  EXPECT_EQ(Events, (std::vector<std::string>{"1,1 b2 e0", "1,1 b2 e1", "1,1 b3 e0"}));
}

TEST_F(WorkAreaTest, BufferModeTwoWithoutBackBufferDrawsToTheWindow) {
  // Set before the work area is created, because creation already chooses the drawing targets from
  // it: mode 2 draws to the back buffer alone.
  DoubleBufferMode = 2;
  ASSERT_TRUE(CreateWorkArea(Host(40, 30)));
  EXPECT_EQ(WorkAreaClientWidth, 40);
  EXPECT_FALSE(ScreenTargets.OutputToWindow);
  EXPECT_TRUE(ScreenTargets.OutputToBackBuffer);
  // A work area without room gets no back buffer.
  win::MoveWindow(WorkAreaWindow(), 0, 0, 0, 0, false);
  // Selecting the target again after the resize makes the driver notice that there is no area
  // left, and drawing falls back to the window.
  ASSERT_TRUE(SelectDrawingTarget(DrawingTarget_WorkArea, true));
  EXPECT_TRUE(ScreenTargets.OutputToWindow);
  EXPECT_FALSE(ScreenTargets.OutputToBackBuffer);
  EXPECT_FALSE(SelectDrawingTarget(DrawingTarget_FirstDrawArea, true)) << "no draw area";
}

TEST_F(WorkAreaTest, BackBufferRectangleReachesTheWindow) {
  ASSERT_TRUE(CreateWorkArea(Host(40, 30)));
  DrawToBackBuffer();
  gdi::HBRUSH red = gdi::CreateSolidBrush(gdi::RGB(255, 0, 0));
  win::RECT all{0, 0, 40, 30};
  // Only the back buffer is painted red, so red in the window can come only from the copy under
  // test.
  gdi::FillRect(ScreenTargets.BackBuffer, &all, red);
  gdi::DeleteObject(red);
  auto windowPixel = [] {
    gdi::HDC dc = win::GetDC(WorkAreaWindow());
    const gdi::COLORREF c = gdi::GetPixel(dc, 5, 5);
    win::ReleaseDC(WorkAreaWindow(), dc);
    return c;
  };
  const gdi::COLORREF before = windowPixel();
  ShowBackBufferRect(0, 0, 0, 10, true);
  EXPECT_EQ(windowPixel(), before) << "width 0 copies nothing";
  // The arguments are left, top, width and height: from -5 the copy reaches 15, which covers the
  // probed pixel 5,5 although part of the rectangle lies outside the window.
  ShowBackBufferRect(-5, -5, 20, 20, true);
  EXPECT_EQ(windowPixel(), gdi::RGB(255, 0, 0));
}

TEST_F(WorkAreaTest, AFlushedRectangleReachesTheWindowWithItsLastRowAndColumn) {
  // Installs the work area's drawing functions as the services that the flush below is called
  // through.
  InstallWorkAreaDrawing();
  ASSERT_TRUE(CreateWorkArea(Host(40, 30)));
  DrawToBackBuffer();
  gdi::HBRUSH red = gdi::CreateSolidBrush(gdi::RGB(255, 0, 0));
  win::RECT all{0, 0, 40, 30};
  gdi::FillRect(ScreenTargets.BackBuffer, &all, red);
  gdi::DeleteObject(red);
  // A frame from 2.6 to 10.4: its border is drawn on pixels 3 and 10.
  const Rect_s frame{2.6, 2.6, 10.4, 10.4};
  // The edges round to 3 and 10. A copy only 10 - 3 = 7 pixels wide would stop at pixel 9 and lose
  // the border's last row and column, so the copy must include one more.
  GetWorkAreaServices().ShowBackBuffer(&frame);
  gdi::HDC dc = win::GetDC(WorkAreaWindow());
  for (int at : {3, 10})
    EXPECT_EQ(gdi::GetPixel(dc, at, at), gdi::RGB(255, 0, 0)) << at;
  EXPECT_NE(gdi::GetPixel(dc, 12, 12), gdi::RGB(255, 0, 0)) << "outside the rectangle";
  win::ReleaseDC(WorkAreaWindow(), dc);
}

TEST_F(WorkAreaTest, CursorKindsOfMouseModes) {
  // Each pair is a mouse mode and its expected cursor kind. Modes 12 and 29 lie just outside the
  // run from 13 to 28 and get kind 1.
  const std::pair<int32_t, int32_t> cases[] = {{2, 2},  {3, 5},  {4, 3},  {5, 6}, {13, 6}, {14, 4},
                                               {19, 4}, {20, 6}, {28, 6}, {1, 1}, {12, 1}, {29, 1}};
  for (auto [mode, kind] : cases)
    EXPECT_EQ(CursorKindForMouseMode(mode), kind) << mode;
}

TEST_F(WorkAreaTest, PaperDimensionsInLandscape) {
  InitFactoryGlobalStyle();
  // Works on a copy, so the changed clip offset does not reach the factory style.
  PaperStyle_s paper = FactoryGlobalStyle.Paper;
  paper.PaperSize = Paper_Letter;
  paper.OrientPortrait = false;
  // Turning the sheet moves its top edge to the left: the 0.3 set here is expected as the left
  // margin, and 8.5 by 11 becomes 11 by 8.5.
  PaperSizeInfoOf(paper, Paper_Letter)->TopHardClipOffset = 0.3;
  double width, height, left, right, top, bottom;
  ASSERT_TRUE(GetPaperDimensions(paper, &width, &height, &left, &right, &top, &bottom));
  EXPECT_EQ(width, 11);
  EXPECT_EQ(height, 8.5);
  EXPECT_EQ(left, 0.3);
  // A paper size number that has no entry must make the call return false.
  paper.PaperSize = 6;
  EXPECT_FALSE(GetPaperDimensions(paper, &width, &height, nullptr, nullptr, nullptr, nullptr));
}

} // namespace
