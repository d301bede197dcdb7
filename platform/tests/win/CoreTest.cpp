// Tests of the window core: the tree and its destruction order, stale ids,
// relations, texts, visibility, enabling and geometry; synchronous sends
// and the queue (peek filters, removal, WM_QUIT posted again by nested
// loops, the order of filters, pre-translate hooks and dispatch); focus and
// capture messages; painting order and drawing outside paint messages;
// timers on the manual clock.
#include "WinTestSupport.h"

#include <cstdlib>

#include "platform/os/Os.h"

#include <gtest/gtest-spi.h>

using namespace wintest;

namespace {

using Strings = std::vector<std::string>;

// The message itself is dropped because the caller needs just the result: false for WM_QUIT and,
// in the test that uses this, for a loop that has nothing to wait for.
bool GetOneMessage() {
  MSG M;
  return GetMessage(&M, nullptr, 0, 0);
}

TEST_F(WinTest, DestroySendsDestroyDownAndNcDestroyUpAndMakesIdsStale) {
  HWND Top = Make("top");
  HWND Child = Make("child", Top, 10);
  HWND Grandchild = Make("grandchild", Child, 11);
  Watch({WM_DESTROY, WM_NCDESTROY});
  EXPECT_TRUE(DestroyWindow(Top));
  // WM_DESTROY runs from the parent down, so a parent still has its children while it handles the
  // message. WM_NCDESTROY runs back up, so a window's own comes after those of its descendants.
  EXPECT_EQ(Entries(), (Strings{"top DESTROY", "child DESTROY", "grandchild DESTROY",
                                "grandchild NCDESTROY", "child NCDESTROY", "top NCDESTROY"}));
  for (HWND Gone : {Top, Child, Grandchild})
    EXPECT_FALSE(IsWindow(Gone));
  // A stale id fails everywhere, even after its slot is reused.
  HWND Reused = Make("reused");
  // The new window may take the freed slot, so an id must tell more than the slot number, or the
  // old handle would now reach the new window.
  EXPECT_NE(Reused, Top);
  EXPECT_FALSE(SetWindowText(Top, "x"));
  EXPECT_EQ(SendMessage(Top, WM_USER, 0, 0), 0);
  // Posting to a stale id fails at the call itself, not later when the queue is pumped.
  EXPECT_FALSE(PostMessage(Child, WM_USER, 0, 0));
  EXPECT_FALSE(DestroyWindow(Top));
}

TEST_F(WinTest, AChildMovesUnderAnotherParentAndGoesWithIt) {
  HWND Top = Make("top");
  HWND First = Make("first", Top, 10);
  HWND Second = Make("second", Top, 11);
  HWND Moved = Make("moved", First, 12);
  // SetParent answers with the previous parent; a null answer means the move was refused.
  EXPECT_EQ(SetParent(Moved, Second), First);
  EXPECT_EQ(GetParent(Moved), Second);
  EXPECT_EQ(GetDlgItem(Second, 12), Moved);
  EXPECT_FALSE(GetDlgItem(First, 12));
  // Not under itself or its own child; not a top-level window.
  EXPECT_FALSE(SetParent(Second, Moved));
  EXPECT_FALSE(SetParent(Top, Second));
  // Destruction follows the present tree: Moved goes with Second, while First, under which it was
  // created, stays.
  EXPECT_TRUE(DestroyWindow(Second));
  EXPECT_FALSE(IsWindow(Moved));
  EXPECT_TRUE(IsWindow(First));
}

TEST_F(WinTest, DestroyingAnOwnerDestroysTheWindowsItOwns) {
  HWND Owner = Make("owner");
  // Without WS_CHILD the parent argument names an owner. The window stays top-level, and its tie
  // to Owner is read with GW_OWNER.
  HWND Owned = CreateWindowEx(0, "LoggingWindow", "owned", WS_POPUP, 0, 0, 10, 10, Owner, 0,
                              nullptr, nullptr);
  EXPECT_EQ(GetWindow(Owned, GW_OWNER), Owner);
  DestroyWindow(Owner);
  EXPECT_FALSE(IsWindow(Owned));
}

TEST_F(WinTest, CreateFailsForUnknownClassesAndRefusedCreation) {
  EXPECT_FALSE(
      CreateWindowEx(0, "NoSuchClass", "", WS_POPUP, 0, 0, 1, 1, nullptr, 0, nullptr, nullptr));
  // The class is known here; creation fails because WS_CHILD needs a parent and none is given.
  EXPECT_FALSE(
      CreateWindowEx(0, "LoggingWindow", "", WS_CHILD, 0, 0, 1, 1, nullptr, 0, nullptr, nullptr));
  // A value from the hook is taken as the answer to the message, and nullopt leaves the message to
  // its usual handling. Answering -1 to WM_CREATE refuses the window.
  Log().Hook = [](HWND, UINT Message, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (Message == WM_CREATE)
      return -1;
    return std::nullopt;
  };
  Watch({WM_DESTROY, WM_NCDESTROY});
  EXPECT_FALSE(
      CreateWindowEx(0, "LoggingWindow", "", WS_POPUP, 0, 0, 1, 1, nullptr, 0, nullptr, nullptr));
  // The refused window still gets WM_DESTROY and WM_NCDESTROY, one entry each, so cleanup done in
  // those handlers also runs for a window that was never handed to its creator.
  EXPECT_EQ(Entries().size(), 2u);
}

TEST_F(WinTest, RelationsTextsAndClassNamesIgnoringCase) {
  HWND Top = Make("top");
  // The class name is written in lower case on purpose. For a child window the menu argument, here
  // 7, is its control id.
  HWND A =
      CreateWindowEx(0, "loggingwindow", "first", WS_CHILD, 0, 0, 5, 5, Top, 7, nullptr, nullptr);
  HWND B = Make("b", Top, 8);
  EXPECT_EQ(GetParent(A), Top);
  EXPECT_EQ(GetDlgItem(Top, 8), B);
  EXPECT_FALSE(GetDlgItem(Top, 9));
  EXPECT_EQ(GetDlgCtrlID(A), 7);
  // Children are linked in the order of their creation: the first one made is GW_CHILD, and the
  // next follows it.
  EXPECT_EQ(GetWindow(Top, GW_CHILD), A);
  EXPECT_EQ(GetWindow(A, GW_HWNDNEXT), B);
  EXPECT_TRUE(IsChild(Top, B));
  EXPECT_FALSE(IsChild(B, Top));

  EXPECT_TRUE(SetWindowText(A, "a longer text"));
  char Buffer[6];
  // Six bytes hold five characters and the closing zero. The result counts the characters copied
  // without the zero, while the full length stays 13.
  EXPECT_EQ(GetWindowText(A, Buffer, sizeof Buffer), 5);
  EXPECT_STREQ(Buffer, "a lon");
  EXPECT_EQ(GetWindowTextLength(A), 13);
  EXPECT_EQ(GetWindowTextString(A), "a longer text");
}

TEST_F(WinTest, VisibilityEnablingAndGeometry) {
  HWND Top = Make("top", nullptr, 0, {100, 50, 400, 250}, 0);
  HWND Child = Make("child", Top, 1, {10, 20, 60, 40});
  EXPECT_FALSE(IsWindowVisible(Child)); // its parent is hidden
  // ShowWindow returns whether the window was visible before the call, not whether it worked:
  // false the first time, true the second.
  EXPECT_FALSE(ShowWindow(Top, SW_SHOW));
  EXPECT_TRUE(IsWindowVisible(Child));
  EXPECT_TRUE(ShowWindow(Top, SW_SHOW));

  // EnableWindow returns whether the window was disabled before: false for the enabled child, then
  // true once it has been disabled.
  EXPECT_FALSE(EnableWindow(Child, false));
  EXPECT_FALSE(IsWindowEnabled(Child));
  EXPECT_TRUE(EnableWindow(Child, true));

  RECT R;
  ASSERT_TRUE(GetWindowRect(Child, &R));
  // The child's rectangle is relative to its parent at (100, 50): 100+10, 50+20, 100+60 and 50+40.
  // The client rectangle below starts at zero and keeps the size of 50 x 20.
  EXPECT_EQ(R, (RECT{110, 70, 160, 90}));
  ASSERT_TRUE(GetClientRect(Child, &R));
  EXPECT_EQ(R, (RECT{0, 0, 50, 20}));
  POINT P{5, 5};
  ClientToScreen(Child, &P);
  // The child's origin on the screen is (110, 70), so (5, 5) becomes (115, 75). Taken back through
  // Top at (100, 50), that is (15, 25).
  EXPECT_EQ(P, (POINT{115, 75}));
  ScreenToClient(Top, &P);
  EXPECT_EQ(P, (POINT{15, 25}));

  ASSERT_TRUE(MoveWindow(Top, 0, 0, 120, 90, true));
  EXPECT_EQ(GetWindowSurface(Top)->Width(), 120);
  GetWindowRect(Child, &R);
  // Moving the parent to (0, 0) leaves the child's place within it alone, so screen and parent
  // coordinates now agree.
  EXPECT_EQ(R, (RECT{10, 20, 60, 40}));
}

TEST_F(WinTest, WindowLongsAndSubclassing) {
  HWND Top = Make("top");
  SetWindowLongPtr(Top, GWLP_USERDATA, 1234);
  EXPECT_EQ(GetWindowLongPtr(Top, GWLP_USERDATA), 1234);
  EXPECT_TRUE(GetWindowLongPtr(Top, GWL_STYLE) & WS_VISIBLE);
  // Sub must convert to a plain function pointer, so it cannot capture; it reaches the former
  // procedure through this static.
  static WNDPROC Old;
  Old = reinterpret_cast<WNDPROC>(GetWindowLongPtr(Top, GWLP_WNDPROC));
  WNDPROC Sub = [](HWND W, UINT M, WPARAM Wp, LPARAM Lp) -> LRESULT {
    if (M == WM_USER)
      return 99;
    return CallWindowProc(Old, W, M, Wp, Lp);
  };
  EXPECT_EQ(SetWindowLongPtr(Top, GWLP_WNDPROC, reinterpret_cast<intptr_t>(Sub)),
            reinterpret_cast<intptr_t>(Old));
  EXPECT_EQ(SendMessage(Top, WM_USER, 0, 0), 99);
  // Messages that Sub does not answer go on to the former procedure, which returns the length of
  // "top".
  EXPECT_EQ(SendMessage(Top, WM_GETTEXTLENGTH, 0, 0), 3);
  EXPECT_EQ(GetWindowLongPtr(Top, 64), 0); // no extra memory there
}

TEST_F(WinTest, SendIsSynchronousAndPostWaitsForThePump) {
  HWND Top = Make("top");
  Watch({WM_USER});
  SendMessage(Top, WM_USER, 0, 0);
  EXPECT_EQ(Entries().size(), 1u);
  PostMessage(Top, WM_USER, 0, 0);
  EXPECT_EQ(Entries().size(), 1u);
  EXPECT_TRUE(PumpPending());
  EXPECT_EQ(Entries().size(), 2u);
}

TEST_F(WinTest, PeekFiltersByWindowAndKindAndRemovesOnlyWhenAsked) {
  HWND A = Make("a");
  HWND B = Make("b");
  PumpPending(); // the first paints
  PostMessage(A, WM_USER, 1, 0);
  PostMessage(B, WM_USER + 1, 2, 0);
  PostMessage(A, WM_USER + 2, 3, 0);
  MSG M;
  // The filter on B passes over A's earlier message, and the range 0 to 0 admits every kind.
  // Nothing is removed, so B's message turns up again at the end.
  ASSERT_TRUE(PeekMessage(&M, B, 0, 0, PM_NOREMOVE));
  EXPECT_EQ(M.wParam, 2u);
  // A range of one kind takes the third message ahead of the two posted before it; those keep
  // their order.
  ASSERT_TRUE(PeekMessage(&M, nullptr, WM_USER + 2, WM_USER + 2, PM_REMOVE));
  EXPECT_EQ(M.wParam, 3u);
  EXPECT_FALSE(PeekMessage(&M, nullptr, WM_USER + 2, WM_USER + 2, PM_REMOVE));
  ASSERT_TRUE(PeekMessage(&M, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(M.wParam, 1u);
  ASSERT_TRUE(PeekMessage(&M, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(M.wParam, 2u);
  EXPECT_FALSE(PeekMessage(&M, nullptr, 0, 0, PM_REMOVE));
}

TEST_F(WinTest, MouseButtonKeyStatesFollowTheMessagesAsTheyAreTaken) {
  HWND A = Make("a");
  PumpPending();
  // A click whose release is queued before the press is handled: on the
  // press the button reads down, on the release up, whatever came after.
  PostMessage(A, WM_LBUTTONDOWN, MK_LBUTTON, 0);
  PostMessage(A, WM_LBUTTONUP, 0, 0);
  PostMessage(A, WM_RBUTTONDOWN, MK_RBUTTON | MK_SHIFT, 0);
  MSG M;
  ASSERT_TRUE(PeekMessage(&M, nullptr, 0, 0, PM_NOREMOVE));
  // A key that is down has the high bit set, so its state reads as a negative number.
  EXPECT_GE(GetKeyState(VK_LBUTTON), 0) << "peeking takes nothing";
  ASSERT_TRUE(PeekMessage(&M, nullptr, 0, 0, PM_REMOVE));
  EXPECT_LT(GetKeyState(VK_LBUTTON), 0);
  ASSERT_TRUE(PeekMessage(&M, nullptr, 0, 0, PM_REMOVE));
  EXPECT_GE(GetKeyState(VK_LBUTTON), 0);
  ASSERT_TRUE(PeekMessage(&M, nullptr, 0, 0, PM_REMOVE));
  EXPECT_LT(GetKeyState(VK_RBUTTON), 0);
  EXPECT_GE(GetKeyState(VK_LBUTTON), 0);
  // No release was posted for the right button, so its state is cleared here and does not reach
  // later tests.
  SetKeyState(VK_RBUTTON, false);
}

TEST_F(WinTest, QuitComesAfterPostedMessagesPassesEveryFilterAndIsPostedAgainByNestedLoops) {
  HWND Top = Make("top");
  PumpPending();
  // The quit is asked for first, yet WM_USER is taken before it: WM_QUIT waits until the posted
  // messages are gone.
  PostQuitMessage(3);
  PostMessage(Top, WM_USER, 0, 0);
  MSG M;
  ASSERT_TRUE(PeekMessage(&M, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(M.message, WM_USER);
  // WM_QUIT matches neither the window nor the range asked for, but comes through all the same.
  // PM_NOREMOVE leaves it for the pump below.
  ASSERT_TRUE(PeekMessage(&M, Top, WM_USER, WM_USER, PM_NOREMOVE));
  EXPECT_EQ(M.message, WM_QUIT);
  // A nested loop meets the quit, stops, and leaves it for the outer loop.
  EXPECT_FALSE(PumpPending());
  // GetMessage returns false on WM_QUIT and takes it for good. The exit code 3 has survived being
  // posted again.
  EXPECT_FALSE(GetMessage(&M, nullptr, 0, 0));
  EXPECT_EQ(M.wParam, 3u);
  EXPECT_FALSE(PeekMessage(&M, nullptr, 0, 0, PM_REMOVE));
}

TEST_F(WinTest, PumpRunsFiltersThenPreTranslateThenTranslateAndDispatch) {
  HWND Top = Make("top");
  PumpPending();
  Strings Order;
  // A filter or hook that returns true ends the message's journey; later stages do not see it.
  AddMessageFilter([&](MSG &M) {
    Order.push_back("filter");
    return M.wParam == 1;
  });
  int Hook = AddPreTranslateHook([&](MSG &M) {
    Order.push_back("pretranslate");
    return M.wParam == 2;
  });
  Watch({WM_KEYDOWN, WM_CHAR});
  for (WPARAM Which : {1u, 2u})
    PostMessage(Top, WM_KEYDOWN, Which, 0);
  PostMessage(Top, WM_KEYDOWN, 'A', 0);
  PumpPending();
  // Key 1 stops at the filter, giving one entry. Key 2 stops at the hook, giving two. The 'A'
  // passes both, and the WM_CHAR made from it passes both again: 1+2+2+2 makes seven.
  EXPECT_EQ(Order, (Strings{"filter", "filter", "pretranslate", "filter", "pretranslate", "filter",
                            "pretranslate"}));
  // The key went through, and its character was posted and pumped too.
  EXPECT_EQ(Entries(), (Strings{"top KEYDOWN", "top CHAR"}));
  RemoveMessageHook(Hook);
  Order.clear();
  PostMessage(Top, WM_USER, 5, 0);
  PumpPending();
  // Removing the hook leaves the filter in place, so it still sees the message.
  EXPECT_EQ(Order, (Strings{"filter"}));
}

TEST_F(WinTest, FocusMovesWithKillBeforeSetAndSkipsDisabledWindows) {
  HWND Top = Make("top");
  HWND A = Make("a", Top, 1);
  HWND B = Make("b", Top, 2);
  Watch({WM_SETFOCUS, WM_KILLFOCUS});
  // Shown, the window became active and took the focus itself.
  EXPECT_EQ(SetFocus(A), Top);
  EXPECT_EQ(SetFocus(B), A);
  EXPECT_EQ(GetFocus(), B);
  // Each move tells the loser before the winner. The watch began after creation, so Top's own gain
  // of focus is not listed.
  EXPECT_EQ(Entries(), (Strings{"top KILLFOCUS", "a SETFOCUS", "a KILLFOCUS", "b SETFOCUS"}));
  EnableWindow(A, false);
  // A refused SetFocus returns null and leaves the focus with B.
  EXPECT_FALSE(SetFocus(A));
  EXPECT_EQ(GetFocus(), B);
  // Disabling or destroying the focus window takes the focus away.
  EnableWindow(B, false);
  EXPECT_NE(GetFocus(), B);
  EnableWindow(B, true);
  SetFocus(B);
  DestroyWindow(B);
  EXPECT_EQ(GetFocus(), Top);
}

TEST_F(WinTest, CaptureChangesAreAnnounced) {
  HWND A = Make("a");
  HWND B = Make("b");
  Watch({WM_CAPTURECHANGED});
  SetCapture(A);
  EXPECT_EQ(SetCapture(B), A);
  EXPECT_EQ(GetCapture(), B);
  ReleaseCapture();
  EXPECT_FALSE(GetCapture());
  // The message goes to the window that loses the capture: A when B takes it, B when it is
  // released.
  EXPECT_EQ(Entries(), (Strings{"a CAPTURECHANGED", "b CAPTURECHANGED"}));
}

TEST_F(WinTest, PaintComesWhenTheQueueIsEmptyParentsFirst) {
  HWND Top = Make("top");
  HWND Child = Make("child", Top, 1, {10, 10, 30, 30});
  Watch({WM_PAINT, WM_USER});
  // The windows have not been painted yet, so their first paints are still due when this message
  // is posted; it goes ahead of them.
  PostMessage(Top, WM_USER, 0, 0);
  PumpPending();
  EXPECT_EQ(Entries(), (Strings{"top USER", "top PAINT", "child PAINT"}));
  // Painting validated them; invalidating the child alone paints only it.
  Entries().clear();
  InvalidateRect(Child, nullptr, false);
  PumpPending();
  EXPECT_EQ(Entries(), (Strings{"child PAINT"}));
  // Hidden windows are not painted.
  Entries().clear();
  // Hiding the child uncovers part of Top, which is why Top paints. The child's own invalidation
  // shows no effect while it is hidden.
  ShowWindow(Child, SW_HIDE);
  InvalidateRect(Child, nullptr, false);
  PumpPending();
  EXPECT_EQ(Entries(), (Strings{"top PAINT"}));
}

TEST_F(WinTest, ChildrenUnderAParentsGrownUpdateRectanglePaintAgain) {
  // Left and Right sit in opposite corners, so the smallest rectangle over both is the whole (0,
  // 0)-(200, 100), and Middle lies inside it though nothing invalidated it directly.
  HWND Top = Make("top", nullptr, 0, {0, 0, 200, 100});
  HWND Left = Make("left", Top, 1, {0, 0, 20, 20});
  HWND Middle = Make("middle", Top, 2, {90, 40, 110, 60});
  HWND Right = Make("right", Top, 3, {180, 80, 200, 100});
  (void)Middle;
  PumpPending();
  Watch({WM_PAINT});
  // Two controls hidden far apart: the parent paints the rectangle over
  // both, so the label between them paints after it.
  ShowWindow(Left, SW_HIDE);
  ShowWindow(Right, SW_HIDE);
  PumpPending();
  EXPECT_EQ(Entries(), (Strings{"top PAINT", "middle PAINT"}));
}

TEST_F(WinTest, PaintingErasesWithTheClassBrushAndDrawsOnThePersistentSurface) {
  HWND Top = Make("top", nullptr, 0, {0, 0, 40, 30});
  HWND Child = Make("child", Top, 1, {10, 10, 30, 20});
  auto Pixels = GetWindowSurface(Top);
  // A marker colour fills the surface before the first paint, so finding the window colour
  // afterwards proves that painting erased it.
  Pixels->Fill(gdi::RGB(1, 2, 3));
  PumpPending();
  EXPECT_EQ(Pixels->Pixel(0, 0), GetSysColor(COLOR_WINDOW));
  // A client device context draws at any time, clipped to the child.
  HDC Dc = GetDC(Child);
  // The rectangle reaches far past the child on each side, so only clipping keeps the red inside.
  // Right and bottom edges are exclusive: (29, 19) is the child's last pixel, and (30, 19) belongs
  // to Top.
  RECT All{-100, -100, 100, 100};
  HBRUSH Red = gdi::CreateSolidBrush(gdi::RGB(255, 0, 0));
  gdi::FillRect(Dc, &All, Red);
  ReleaseDC(Child, Dc);
  gdi::DeleteObject(Red);
  EXPECT_EQ(Pixels->Pixel(10, 10), gdi::RGB(255, 0, 0));
  EXPECT_EQ(Pixels->Pixel(29, 19), gdi::RGB(255, 0, 0));
  EXPECT_EQ(Pixels->Pixel(30, 19), GetSysColor(COLOR_WINDOW));
  EXPECT_EQ(Pixels->Pixel(9, 10), GetSysColor(COLOR_WINDOW));
  // BeginPaint is clipped to what was invalidated.
  RECT Part{0, 0, 5, 5};
  InvalidateRect(Top, &Part, true);
  // The marker goes on after the invalidation and before the paint. Erasing then covers just the 5
  // x 5 part, up to pixel (4, 4), and leaves the marker at (5, 5).
  Pixels->Fill(gdi::RGB(1, 2, 3));
  PumpPending();
  EXPECT_EQ(Pixels->Pixel(4, 4), GetSysColor(COLOR_WINDOW));
  EXPECT_EQ(Pixels->Pixel(5, 5), gdi::RGB(1, 2, 3));
}

TEST_F(WinTest, TimersFireOnThePlatformClockAndStopWhenKilled) {
  // The clock now stands still until the test or a waiting GetMessage moves it on. It is switched
  // back at the end because other tests share it.
  os::UseManualClock(true);
  HWND Top = Make("top");
  // The first paints are taken here; otherwise the peek below would find one although the timer is
  // not due.
  PumpPending();
  Watch({WM_TIMER});
  ASSERT_TRUE(SetTimer(Top, 7, 100, nullptr));
  MSG M;
  EXPECT_FALSE(PeekMessage(&M, nullptr, 0, 0, PM_REMOVE));
  os::AdvanceClock(100);
  ASSERT_TRUE(PeekMessage(&M, nullptr, 0, 0, PM_NOREMOVE));
  EXPECT_EQ(M.message, WM_TIMER);
  EXPECT_EQ(M.wParam, 7u);
  PumpPending();
  EXPECT_EQ(Entries().size(), 1u);
  EXPECT_FALSE(PeekMessage(&M, nullptr, 0, 0, PM_NOREMOVE)); // rescheduled
  // GetMessage sleeps on the clock until the timer is due.
  int64_t Before = os::NowMilliseconds();
  // This timer message is taken but not dispatched, so the window procedure never logs it and the
  // count of entries stays at one to the end.
  ASSERT_TRUE(GetMessage(&M, nullptr, 0, 0));
  EXPECT_EQ(M.message, WM_TIMER);
  EXPECT_EQ(os::NowMilliseconds() - Before, 100);
  EXPECT_TRUE(KillTimer(Top, 7));
  EXPECT_FALSE(KillTimer(Top, 7));
  // A timer procedure runs instead of the window procedure.
  static int Calls = 0;
  // The procedure is a plain function pointer without captures, so it counts in a static. It runs
  // when the pump dispatches the message.
  SetTimer(Top, 8, 10, [](HWND, UINT, uintptr_t, DWORD) { ++Calls; });
  os::AdvanceClock(10);
  PumpPending();
  EXPECT_EQ(Calls, 1);
  EXPECT_EQ(Entries().size(), 1u);
  os::UseManualClock(false);
}

TEST_F(WinTest, ALoopWithNothingToDoFailsTheTestNamingTheWindow) {
  HWND Top = Make("Main window");
  SetActiveWindow(Top);
  // Pending paints must be gone first, or GetMessage would return one of them instead of finding
  // nothing to wait for.
  PumpPending();
  static bool Got;
  // The macro catches the failure that GetMessage reports and passes if its text contains this
  // string; without the macro, that failure would count against this test.
  EXPECT_NONFATAL_FAILURE(Got = GetOneMessage(),
                          "the loop of window \"Main window\" has nothing to do");
  EXPECT_FALSE(Got);
}

TEST(WinRunMode, InteractiveStartNeedsADisplayOrTheHeadlessSetting) {
  std::string Error;
  const char *Display = std::getenv("DISPLAY");
  // The value is copied because the pointer from getenv may no longer hold once the variable is
  // unset.
  std::string Saved = Display ? Display : "";
  unsetenv("DISPLAY");
  setenv("PLATFORM_DISPLAY", "x11", 1);
  // With x11 asked for and no DISPLAY, the choice fails, and the error text must name the setting
  // that helps.
  EXPECT_FALSE(ChooseInteractiveRunMode(&Error));
  EXPECT_NE(Error.find("PLATFORM_DISPLAY=headless"), std::string::npos);
  setenv("PLATFORM_DISPLAY", "headless", 1);
  EXPECT_TRUE(ChooseInteractiveRunMode(&Error));
  EXPECT_EQ(GetRunMode(), RunMode::Headless);
  unsetenv("PLATFORM_DISPLAY");
  // A null pointer means DISPLAY was not set at the start, so it stays unset instead of becoming
  // an empty string.
  if (Display)
    setenv("DISPLAY", Saved.c_str(), 1);
}

} // namespace
