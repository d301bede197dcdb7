// Tests of the common controls in a dialog under the headless driver: the
// scroll bar's range, position and WM_HSCROLL / WM_VSCROLL codes from clicks
// and keys, the progress bar, the trackbar, the status bar's parts, the tab
// control's WM_NOTIFY selection changes and the tool bar's commands; and a
// screenshot of the dialog holding them all.
#include "WinTestSupport.h"

#include "platform/win/CommonControls.h"

#include <climits>
#include <functional>
#include <set>

using namespace wintest;

namespace {

using Strings = std::vector<std::string>;

enum : int {
  HScroll = 10,
  VScroll = 11,
  ProgressId = 20,
  TrackId = 30,
  StatusId = 40,
  TabId = 50,
  ToolId = 60,
};

bool &VetoTabChange() {
  static bool Veto = false;
  return Veto;
}

// Notes what the dialog receives: "H code pos id", "V code pos id",
// "N code id" and "C command".
intptr_t NoteControlMessages(HWND Dialog, UINT Message, WPARAM WParam, LPARAM LParam) {
  switch (Message) {
  case WM_INITDIALOG:
    return 1;
  case WM_HSCROLL:
  case WM_VSCROLL:
    Notes().push_back(std::string(Message == WM_HSCROLL ? "H " : "V ") +
                      std::to_string(LOWORD(WParam)) + " " + std::to_string(HIWORD(WParam)) + " " +
                      std::to_string(GetDlgCtrlID(HWND(static_cast<uint32_t>(LParam)))));
    return 1;
  case WM_NOTIFY: {
    auto *Header = reinterpret_cast<const NMHDR *>(LParam);
    Notes().push_back("N " + std::to_string(static_cast<int>(Header->code)) + " " +
                      std::to_string(Header->idFrom));
    SetWindowLongPtr(Dialog, DWLP_MSGRESULT,
                     Header->code == TCN_SELCHANGING && VetoTabChange() ? 1 : 0);
    return 1;
  }
  case WM_COMMAND:
    Notes().push_back("C " + std::to_string(LOWORD(WParam)));
    return 1;
  default:
    return 0;
  }
}

class CommonControlsTest : public WinTest {
protected:
  void SetUp() override {
    WinTest::SetUp();
    InitCommonControls();
    VetoTabChange() = false;
    Dialog = OpenTestDialog(
        "Common controls", 220, 170,
        {
            DialogItem(TabId, "SysTabControl32", "", WS_TABSTOP, 5, 20, 150, 60),
            DialogItem(ToolId, "ToolbarWindow32", "", 0, 0, 0, 220, 14),
            DialogItem(HScroll, "ScrollBar", "", SBS_HORZ | WS_TABSTOP, 5, 85, 150, 10),
            DialogItem(VScroll, "ScrollBar", "", SBS_VERT | WS_TABSTOP, 200, 20, 10, 100),
            DialogItem(ProgressId, "msctls_progress32", "", 0, 5, 100, 150, 10),
            DialogItem(TrackId, "msctls_trackbar32", "", TBS_HORZ | WS_TABSTOP, 5, 115, 150, 20),
            DialogItem(StatusId, "msctls_statusbar32", "", 0, 0, 158, 220, 12),
        },
        NoteControlMessages);
    ASSERT_TRUE(Dialog);
  }

  LRESULT Send(int Id, UINT Message, WPARAM WParam = 0, LPARAM LParam = 0) {
    return SendDlgItemMessage(Dialog, Id, Message, WParam, LParam);
  }
  void Click(int Id, int X, int Y) {
    HWND Control = GetDlgItem(Dialog, Id);
    PostMessage(Control, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(X, Y));
    PostMessage(Control, WM_LBUTTONUP, 0, MAKELPARAM(X, Y));
    PumpPending();
  }
  RECT Client(int Id) {
    RECT R;
    GetClientRect(GetDlgItem(Dialog, Id), &R);
    return R;
  }

  HWND Dialog;
};

TEST_F(CommonControlsTest, ScrollBarKeepsItsPositionInRangeAndPage) {
  EXPECT_EQ(Send(HScroll, SBM_SETRANGE, 0, 50), 0);
  EXPECT_EQ(Send(HScroll, SBM_SETPOS, 30, 1), 0);
  EXPECT_EQ(Send(HScroll, SBM_GETPOS), 30);
  EXPECT_EQ(Send(HScroll, SBM_SETPOS, 99, 1), 30);
  EXPECT_EQ(Send(HScroll, SBM_GETPOS), 50);
  EXPECT_EQ(Send(HScroll, SBM_SETPOS, static_cast<WPARAM>(-5), 1), 50);
  EXPECT_EQ(Send(HScroll, SBM_GETPOS), 0);

  // With a page the last position is max - page + 1.
  HWND Bar = GetDlgItem(Dialog, HScroll);
  SCROLLINFO Info;
  Info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  Info.nMin = 0;
  Info.nMax = 99;
  Info.nPage = 10;
  Info.nPos = 95;
  EXPECT_EQ(SetScrollInfo(Bar, SB_CTL, &Info, true), 90);
  SCROLLINFO Back;
  Back.fMask = SIF_ALL;
  ASSERT_TRUE(GetScrollInfo(Bar, SB_CTL, &Back));
  EXPECT_EQ(Back.nMin, 0);
  EXPECT_EQ(Back.nMax, 99);
  EXPECT_EQ(Back.nPage, 10U);
  EXPECT_EQ(Back.nPos, 90);
  EXPECT_EQ(Back.nTrackPos, 90);
  // A reversed range is taken as empty, not as a crash or a negative span.
  Info.fMask = SIF_RANGE;
  Info.nMin = 10;
  Info.nMax = 5;
  EXPECT_EQ(SetScrollInfo(Bar, SB_CTL, &Info, true), 10);

  // Only a scroll bar control has SB_CTL values; a bad bar or handle fails.
  EXPECT_FALSE(GetScrollInfo(Bar, 7, &Back));
  EXPECT_FALSE(GetScrollInfo(HWND(), SB_HORZ, &Back));
  EXPECT_FALSE(GetScrollInfo(GetDlgItem(Dialog, ProgressId), SB_CTL, &Back));
  EXPECT_EQ(SetScrollInfo(Bar, SB_CTL, nullptr, true), 0);
  EXPECT_TRUE(Notes().empty()); // messages do not notify
}

TEST_F(CommonControlsTest, ScrollBarClicksReportCodesToTheParent) {
  Send(HScroll, SBM_SETRANGE, 0, 100);
  Send(HScroll, SBM_SETPOS, 50, 1);
  RECT R = Client(HScroll);
  int Arrow = R.bottom;
  struct Case {
    int X;
    UINT Code;
  } Cases[] = {
      {1, SB_LINELEFT},
      {R.right - 1, SB_LINERIGHT},
      {Arrow + 1, SB_PAGELEFT},
      {R.right - Arrow - 2, SB_PAGERIGHT},
  };
  for (const Case &C : Cases) {
    Notes().clear();
    Click(HScroll, C.X, R.bottom / 2);
    EXPECT_EQ(Notes(), (Strings{"H " + std::to_string(C.Code) + " 0 10", "H 8 0 10"})) << C.X;
  }
  // The parent moves the bar: a click alone leaves the position.
  EXPECT_EQ(Send(HScroll, SBM_GETPOS), 50);

  // The vertical bar reports WM_VSCROLL.
  Notes().clear();
  Click(VScroll, Client(VScroll).right / 2, 1);
  EXPECT_EQ(Notes(), (Strings{"V 0 0 11", "V 8 0 11"}));
}

TEST_F(CommonControlsTest, ScrollBarThumbDragTracksThenSetsPosition) {
  Send(HScroll, SBM_SETRANGE, 0, 100);
  HWND Bar = GetDlgItem(Dialog, HScroll);
  RECT R = Client(HScroll);
  int Arrow = R.bottom;
  // The thumb sits right after the left arrow at position 0.
  PostMessage(Bar, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(Arrow + 2, R.bottom / 2));
  PostMessage(Bar, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(R.right, R.bottom / 2));
  PostMessage(Bar, WM_LBUTTONUP, 0, MAKELPARAM(R.right, R.bottom / 2));
  PumpPending();
  EXPECT_EQ(Notes(), (Strings{"H 5 100 10", "H 4 100 10", "H 8 0 10"}));
  EXPECT_EQ(GetCapture(), HWND());
  EXPECT_EQ(Send(HScroll, SBM_GETPOS), 0);
}

TEST_F(CommonControlsTest, ScrollBarKeysReportCodes) {
  win::testing::Driver D(Dialog);
  SetFocus(GetDlgItem(Dialog, HScroll));
  struct Case {
    UINT Key;
    UINT Code;
  } Cases[] = {{VK_LEFT, SB_LINEUP},   {VK_UP, SB_LINEUP},    {VK_RIGHT, SB_LINEDOWN},
               {VK_DOWN, SB_LINEDOWN}, {VK_PRIOR, SB_PAGEUP}, {VK_NEXT, SB_PAGEDOWN},
               {VK_HOME, SB_TOP},      {VK_END, SB_BOTTOM}};
  for (const Case &C : Cases) {
    Notes().clear();
    D.PressKey(C.Key);
    EXPECT_EQ(Notes(), (Strings{"H " + std::to_string(C.Code) + " 0 10", "H 8 0 10"})) << C.Key;
  }
}

TEST_F(CommonControlsTest, ProgressBarRangePositionAndStep) {
  EXPECT_EQ(Send(ProgressId, PBM_GETPOS), 0);
  EXPECT_EQ(Send(ProgressId, PBM_SETRANGE, 0, MAKELPARAM(0, 50)), MAKELONG(0, 100));
  EXPECT_EQ(Send(ProgressId, PBM_SETPOS, 20), 0);
  EXPECT_EQ(Send(ProgressId, PBM_SETPOS, 80), 20);
  EXPECT_EQ(Send(ProgressId, PBM_GETPOS), 50); // clamped to the range
  EXPECT_EQ(Send(ProgressId, PBM_SETSTEP, 15), 10);
  Send(ProgressId, PBM_SETPOS, 30);
  EXPECT_EQ(Send(ProgressId, PBM_STEPIT), 30);
  EXPECT_EQ(Send(ProgressId, PBM_GETPOS), 45);
  // Past the end it starts again from the beginning.
  Send(ProgressId, PBM_STEPIT);
  EXPECT_EQ(Send(ProgressId, PBM_GETPOS), 10);
  EXPECT_EQ(Send(ProgressId, PBM_GETRANGE, 1), 0);
  EXPECT_EQ(Send(ProgressId, PBM_GETRANGE, 0), 50);
  EXPECT_TRUE(Notes().empty());
}

TEST_F(CommonControlsTest, TrackbarMovesItselfAndNotifies) {
  Send(TrackId, TBM_SETRANGE, 1, MAKELPARAM(0, 20));
  Send(TrackId, TBM_SETPOS, 1, 10);
  EXPECT_EQ(Send(TrackId, TBM_GETPOS), 10);
  Send(TrackId, TBM_SETPOS, 1, 40);
  EXPECT_EQ(Send(TrackId, TBM_GETPOS), 20);
  EXPECT_EQ(Send(TrackId, TBM_GETRANGEMIN), 0);
  EXPECT_EQ(Send(TrackId, TBM_GETRANGEMAX), 20);
  Send(TrackId, TBM_SETPOS, 1, 10);
  Send(TrackId, TBM_SETPAGESIZE, 0, 5);

  win::testing::Driver D(Dialog);
  SetFocus(GetDlgItem(Dialog, TrackId));
  struct Case {
    UINT Key;
    UINT Code;
    int Pos;
  } Cases[] = {{VK_RIGHT, TB_LINEDOWN, 11}, {VK_LEFT, TB_LINEUP, 10}, {VK_NEXT, TB_PAGEDOWN, 15},
               {VK_PRIOR, TB_PAGEUP, 10},   {VK_END, TB_BOTTOM, 20},  {VK_RIGHT, TB_LINEDOWN, 20},
               {VK_HOME, TB_TOP, 0}};
  for (const Case &C : Cases) {
    Notes().clear();
    D.PressKey(C.Key);
    EXPECT_EQ(Notes(), (Strings{"H " + std::to_string(C.Code) + " 0 30", "H 8 0 30"})) << C.Key;
    EXPECT_EQ(Send(TrackId, TBM_GETPOS), C.Pos) << C.Key;
  }

  // A click on the channel right of the thumb pages forward.
  Notes().clear();
  RECT R = Client(TrackId);
  Click(TrackId, R.right - 3, R.bottom / 2);
  EXPECT_EQ(Notes(), (Strings{"H 3 0 30", "H 8 0 30"}));
  EXPECT_EQ(Send(TrackId, TBM_GETPOS), 5);
}

// Ranges at the limits of an int, and wider than 2^31 - 1: the trackbar
// (with ticks, as a dialog builder's scale makes it) and the scroll bar
// paint, take their keys and follow a drag to both ends of the range, a
// trackbar's page aside; a scroll bar keeps a page wider than INT_MAX.
TEST_F(CommonControlsTest, RangesAtTheLimitsOfAnIntPaintAndAnswerKeysAndDrags) {
  struct Range {
    int Min, Max;
  };
  const Range Ranges[] = {{INT_MIN, INT_MAX},
                          {-1100000000, 1100000000},
                          {INT_MIN, 0},
                          {0, INT_MAX},
                          {INT_MAX - 1, INT_MAX},
                          {INT_MIN, INT_MIN + 1},
                          {-2000000000, 2000000000}};
  HWND Ticked = CreateWindowEx(0, "msctls_trackbar32", "",
                               WS_CHILD | WS_VISIBLE | WS_TABSTOP | TBS_AUTOTICKS | TBS_TOP, 5, 140,
                               200, 30, Dialog, 31, nullptr, nullptr);
  ASSERT_TRUE(Ticked);
  HWND Bar = GetDlgItem(Dialog, HScroll);
  win::testing::Driver D(Dialog);
  auto Drag = [](HWND Control, int FromX, int ToX, bool Release) {
    RECT R;
    GetClientRect(Control, &R);
    PostMessage(Control, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(FromX, R.bottom / 2));
    PostMessage(Control, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(ToX, R.bottom / 2));
    if (Release)
      PostMessage(Control, WM_LBUTTONUP, 0, MAKELPARAM(ToX, R.bottom / 2));
    PumpPending();
  };
  for (const Range &G : Ranges) {
    const std::string Name = std::to_string(G.Min) + " to " + std::to_string(G.Max);
    SendMessage(Ticked, TBM_SETRANGEMIN, 0, G.Min);
    SendMessage(Ticked, TBM_SETRANGEMAX, 0, G.Max);
    SendMessage(Ticked, TBM_SETPOS, 1, G.Min / 2 + G.Max / 2);
    UpdateWindow(Dialog);
    PumpPending();
    // The ticks along the top: one per pixel of the track at most.
    RECT R;
    GetClientRect(Ticked, &R);
    POINT Origin;
    auto Pixels = GetWindowSurface(Ticked, &Origin);
    int Ticks = 0;
    for (int X = 0; X < R.right; ++X)
      Ticks += Pixels->Pixel(Origin.x + X, Origin.y + 2) == GetSysColor(COLOR_BTNTEXT);
    EXPECT_GT(Ticks, 1) << Name;
    EXPECT_LE(Ticks, R.right) << Name;

    SetFocus(Ticked);
    const long long Fifth = std::max(1LL, (static_cast<long long>(G.Max) - G.Min) / 5);
    struct Step {
      UINT Key;
      long long Pos;
    } Steps[] = {{VK_HOME, G.Min},  {VK_LEFT, G.Min},
                 {VK_PRIOR, G.Min}, {VK_NEXT, std::min<long long>(G.Min + Fifth, G.Max)},
                 {VK_END, G.Max},   {VK_RIGHT, G.Max},
                 {VK_NEXT, G.Max},  {VK_PRIOR, std::max<long long>(G.Max - Fifth, G.Min)},
                 {VK_END, G.Max}};
    for (const Step &S : Steps) {
      D.PressKey(S.Key);
      EXPECT_EQ(SendMessage(Ticked, TBM_GETPOS, 0, 0), S.Pos) << Name << ", key " << S.Key;
    }
    // From the thumb at the end to the other end and back, with a page of
    // half the range (a trackbar's page steps it, it does not shorten it).
    for (long long Page : {0LL, std::clamp<long long>(
                                    (static_cast<long long>(G.Max) - G.Min) / 2, 1, INT_MAX)}) {
      SendMessage(Ticked, TBM_SETPAGESIZE, 0, static_cast<LPARAM>(Page));
      D.PressKey(VK_END);
      ASSERT_EQ(SendMessage(Ticked, TBM_GETPOS, 0, 0), G.Max) << Name;
      Drag(Ticked, R.right - 9, 0, true);
      EXPECT_EQ(SendMessage(Ticked, TBM_GETPOS, 0, 0), G.Min) << Name << ", page " << Page;
      Drag(Ticked, 9, R.right, true);
      EXPECT_EQ(SendMessage(Ticked, TBM_GETPOS, 0, 0), G.Max) << Name << ", page " << Page;
    }
    SendMessage(Ticked, TBM_SETPAGESIZE, 0, 0);

    // The scroll bar leaves its position to its owner: the drag shows where
    // the thumb stands.
    SendMessage(Bar, SBM_SETRANGE, static_cast<WPARAM>(G.Min), G.Max);
    SendMessage(Bar, SBM_SETPOS, static_cast<WPARAM>(G.Min), 1);
    UpdateWindow(Dialog);
    PumpPending();
    RECT B;
    GetClientRect(Bar, &B);
    const int Arrow = std::min<int>(B.bottom, B.right / 2);
    SCROLLINFO Info;
    Info.fMask = SIF_TRACKPOS;
    Drag(Bar, Arrow + Arrow / 2, B.right, false);
    SendMessage(Bar, SBM_GETSCROLLINFO, 0, reinterpret_cast<LPARAM>(&Info));
    EXPECT_EQ(Info.nTrackPos, G.Max) << Name;
    PostMessage(Bar, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(0, B.bottom / 2));
    PumpPending();
    SendMessage(Bar, SBM_GETSCROLLINFO, 0, reinterpret_cast<LPARAM>(&Info));
    EXPECT_EQ(Info.nTrackPos, G.Min) << Name;
    PostMessage(Bar, WM_LBUTTONUP, 0, MAKELPARAM(0, B.bottom / 2));
    // The widest page paints and keeps the position in the range.
    Info.fMask = SIF_PAGE | SIF_POS;
    Info.nPage = UINT_MAX;
    Info.nPos = G.Max;
    SendMessage(Bar, SBM_SETSCROLLINFO, 1, reinterpret_cast<LPARAM>(&Info));
    UpdateWindow(Dialog);
    PumpPending();
    Info.fMask = SIF_PAGE | SIF_POS;
    SendMessage(Bar, SBM_GETSCROLLINFO, 0, reinterpret_cast<LPARAM>(&Info));
    EXPECT_GE(Info.nPos, G.Min) << Name;
    EXPECT_LE(Info.nPos, G.Max) << Name;
    EXPECT_GT(Info.nPage, 0u) << Name;
    // A page wider than INT_MAX is kept whole: the thumb goes from the
    // range's start to its end less the page.
    const long long Width = static_cast<long long>(G.Max) - G.Min + 1;
    const long long Page = std::min<long long>(3000000000LL, Width);
    Info.fMask = SIF_PAGE | SIF_POS;
    Info.nPage = 3000000000u;
    Info.nPos = G.Max;
    SendMessage(Bar, SBM_SETSCROLLINFO, 1, reinterpret_cast<LPARAM>(&Info));
    Info.fMask = SIF_PAGE | SIF_POS;
    SendMessage(Bar, SBM_GETSCROLLINFO, 0, reinterpret_cast<LPARAM>(&Info));
    EXPECT_EQ(Info.nPage, static_cast<UINT>(Page)) << Name;
    const long long Last = std::max<long long>(G.Min, G.Max - (Page - 1));
    EXPECT_EQ(Info.nPos, Last) << Name;
    if (Last > G.Min) {
      Info.fMask = SIF_TRACKPOS;
      Drag(Bar, B.right - Arrow - 2, 0, false);
      SendMessage(Bar, SBM_GETSCROLLINFO, 0, reinterpret_cast<LPARAM>(&Info));
      EXPECT_EQ(Info.nTrackPos, G.Min) << Name;
      PostMessage(Bar, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(B.right, B.bottom / 2));
      PumpPending();
      SendMessage(Bar, SBM_GETSCROLLINFO, 0, reinterpret_cast<LPARAM>(&Info));
      EXPECT_EQ(Info.nTrackPos, Last) << Name;
      PostMessage(Bar, WM_LBUTTONUP, 0, MAKELPARAM(B.right, B.bottom / 2));
      PumpPending();
    }
    Info.fMask = SIF_PAGE;
    Info.nPage = 0;
    SendMessage(Bar, SBM_SETSCROLLINFO, 0, reinterpret_cast<LPARAM>(&Info));
  }
}

TEST_F(CommonControlsTest, StatusBarPartsAndTexts) {
  int Edges[] = {60, 120, -1};
  EXPECT_EQ(Send(StatusId, SB_SETPARTS, 3, reinterpret_cast<LPARAM>(Edges)), 1);
  int Back[3] = {};
  EXPECT_EQ(Send(StatusId, SB_GETPARTS, 3, reinterpret_cast<LPARAM>(Back)), 3);
  EXPECT_EQ(Back[1], 120);
  EXPECT_EQ(Send(StatusId, SB_SETTEXT, 1, reinterpret_cast<LPARAM>("Ready")), 1);
  EXPECT_EQ(Send(StatusId, SB_SETTEXT, 2 | SBT_POPOUT, reinterpret_cast<LPARAM>("12 rows")), 1);
  char Text[32] = {};
  EXPECT_EQ(Send(StatusId, SB_GETTEXT, 1, reinterpret_cast<LPARAM>(Text)), MAKELONG(5, 0));
  EXPECT_STREQ(Text, "Ready");
  EXPECT_EQ(Send(StatusId, SB_GETTEXTLENGTH, 2), MAKELONG(7, SBT_POPOUT));
  EXPECT_EQ(Send(StatusId, SB_GETTEXTLENGTH, 0), 0);
  // A part that does not exist is refused.
  EXPECT_EQ(Send(StatusId, SB_SETTEXT, 3, reinterpret_cast<LPARAM>("x")), 0);
  EXPECT_EQ(Send(StatusId, SB_GETTEXT, 7, reinterpret_cast<LPARAM>(Text)), 0);
  EXPECT_EQ(Send(StatusId, SB_SETPARTS, 0, reinterpret_cast<LPARAM>(Edges)), 0);
  EXPECT_EQ(Send(StatusId, SB_SETPARTS, 1000, reinterpret_cast<LPARAM>(Edges)), 0);
}

TEST_F(CommonControlsTest, TabControlSelectionNotifiesOnlyForUserChanges) {
  const char *Names[] = {"General", "Units", "Display"};
  for (int I = 0; I < 3; ++I) {
    TCITEM Tab;
    Tab.mask = TCIF_TEXT;
    Tab.pszText = const_cast<char *>(Names[I]);
    EXPECT_EQ(Send(TabId, TCM_INSERTITEM, static_cast<WPARAM>(I), reinterpret_cast<LPARAM>(&Tab)),
              I);
  }
  EXPECT_EQ(Send(TabId, TCM_GETITEMCOUNT), 3);
  EXPECT_EQ(Send(TabId, TCM_GETCURSEL), 0);
  EXPECT_EQ(Send(TabId, TCM_SETCURSEL, 2), 0);
  EXPECT_EQ(Send(TabId, TCM_GETCURSEL), 2);
  EXPECT_EQ(Send(TabId, TCM_SETCURSEL, 5), -1);
  EXPECT_TRUE(Notes().empty());

  char Text[4] = {};
  TCITEM Get;
  Get.mask = TCIF_TEXT;
  Get.pszText = Text;
  Get.cchTextMax = sizeof Text;
  EXPECT_EQ(Send(TabId, TCM_GETITEM, 0, reinterpret_cast<LPARAM>(&Get)), 1);
  EXPECT_STREQ(Text, "Gen"); // cut to the buffer

  // A click on the first tab's header; the left arrow goes back too.
  const std::string Changing = "N " + std::to_string(static_cast<int>(TCN_SELCHANGING)) + " 50";
  const std::string Change = "N " + std::to_string(static_cast<int>(TCN_SELCHANGE)) + " 50";
  Click(TabId, 6, 8);
  EXPECT_EQ(Send(TabId, TCM_GETCURSEL), 0);
  EXPECT_EQ(Notes(), (Strings{Changing, Change}));

  win::testing::Driver D(Dialog);
  Notes().clear();
  D.PressKey(VK_RIGHT);
  EXPECT_EQ(Send(TabId, TCM_GETCURSEL), 1);
  EXPECT_EQ(Notes(), (Strings{Changing, Change}));

  // The parent can refuse the change.
  VetoTabChange() = true;
  Notes().clear();
  D.PressKey(VK_RIGHT);
  EXPECT_EQ(Send(TabId, TCM_GETCURSEL), 1);
  EXPECT_EQ(Notes(), (Strings{Changing}));
}

TEST_F(CommonControlsTest, ToolbarButtonsSendCommands) {
  TBBUTTON Buttons[4];
  Buttons[0].idCommand = 101;
  Buttons[0].fsState = TBSTATE_ENABLED;
  Buttons[1].fsStyle = TBSTYLE_SEP;
  Buttons[2].idCommand = 102;
  Buttons[2].fsState = TBSTATE_ENABLED;
  Buttons[2].fsStyle = TBSTYLE_CHECK;
  Buttons[3].idCommand = 103;
  Buttons[3].fsState = TBSTATE_ENABLED;
  Send(ToolId, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON));
  EXPECT_EQ(Send(ToolId, TB_ADDBUTTONS, 4, reinterpret_cast<LPARAM>(Buttons)), 1);
  EXPECT_EQ(Send(ToolId, TB_BUTTONCOUNT), 4);

  // Buttons are 22 pixels wide from x = 2; the separator is 8.
  const int First = 10, Check = 2 + 22 + 8 + 10, Third = 2 + 22 + 8 + 22 + 10;
  Click(ToolId, First, 10);
  EXPECT_EQ(Notes(), (Strings{"C 101"}));

  Notes().clear();
  Click(ToolId, Check, 10);
  EXPECT_EQ(Notes(), (Strings{"C 102"}));
  EXPECT_EQ(Send(ToolId, TB_ISBUTTONCHECKED, 102), 1);
  EXPECT_EQ(Send(ToolId, TB_CHECKBUTTON, 102, MAKELPARAM(0, 0)), 1);
  EXPECT_EQ(Send(ToolId, TB_ISBUTTONCHECKED, 102), 0);

  // A disabled button sends nothing; the separator is not a button.
  Notes().clear();
  EXPECT_EQ(Send(ToolId, TB_ENABLEBUTTON, 103, MAKELPARAM(0, 0)), 1);
  EXPECT_EQ(Send(ToolId, TB_ISBUTTONENABLED, 103), 0);
  Click(ToolId, Third, 10);
  Click(ToolId, 2 + 22 + 4, 10);
  EXPECT_TRUE(Notes().empty());
  EXPECT_EQ(Send(ToolId, TB_ENABLEBUTTON, 999, MAKELPARAM(1, 0)), 0);

  // Pressed on one button and released on another: no command.
  HWND Bar = GetDlgItem(Dialog, ToolId);
  PostMessage(Bar, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(First, 10));
  PostMessage(Bar, WM_LBUTTONUP, 0, MAKELPARAM(Check, 10));
  PumpPending();
  EXPECT_TRUE(Notes().empty());
}

// A check group with the focus: the focus comes to the checked button, the
// arrow keys pass over a disabled one, and Space presses the one marked.
TEST_F(CommonControlsTest, ToolbarWithTheFocusIsWorkedWithTheArrowsAndSpace) {
  TBBUTTON Buttons[3];
  for (int I = 0; I < 3; ++I) {
    Buttons[I].idCommand = 201 + I;
    Buttons[I].fsState = I == 1 ? 0 : TBSTATE_ENABLED;
    Buttons[I].fsStyle = TBSTYLE_CHECKGROUP;
  }
  Buttons[0].fsState |= TBSTATE_CHECKED;
  Send(ToolId, TB_ADDBUTTONS, 3, reinterpret_cast<LPARAM>(Buttons));
  HWND Bar = GetDlgItem(Dialog, ToolId);
  SetFocus(Bar);
  auto Press = [&](UINT Key) {
    PostMessage(Bar, WM_KEYDOWN, Key, 1);
    PumpPending();
  };
  Press(VK_RIGHT);
  Press(VK_SPACE);
  EXPECT_EQ(Notes(), (Strings{"C 203"}));
  EXPECT_EQ(Send(ToolId, TB_ISBUTTONCHECKED, 203), 1);
  EXPECT_EQ(Send(ToolId, TB_ISBUTTONCHECKED, 201), 0);
  Notes().clear();
  Press(VK_RIGHT); // already the last
  Press(VK_LEFT);
  Press(VK_SPACE);
  EXPECT_EQ(Notes(), (Strings{"C 201"}));
  EXPECT_EQ(GetFocus(), Bar);
}

// The black pixels of a picture, relative to the top left of their box.
std::set<std::pair<int, int>> InkOf(const std::function<COLORREF(int, int)> &Pixel, int Width,
                                    int Height) {
  std::set<std::pair<int, int>> Ink;
  int Left = Width, Top = Height;
  for (int Y = 0; Y < Height; ++Y)
    for (int X = 0; X < Width; ++X)
      if (Pixel(X, Y) == gdi::RGB(0, 0, 0)) {
        Ink.insert({X, Y});
        Left = std::min(Left, X);
        Top = std::min(Top, Y);
      }
  std::set<std::pair<int, int>> Shifted;
  for (const auto &[X, Y] : Ink)
    Shifted.insert({X - Left, Y - Top});
  return Shifted;
}

TEST_F(CommonControlsTest, ToolbarTipShowsItsWholeTextInTheFontItWasSizedFor) {
  TBBUTTON Button;
  Button.idCommand = 101;
  Button.fsState = TBSTATE_ENABLED;
  Send(ToolId, TB_ADDBUTTONS, 1, reinterpret_cast<LPARAM>(&Button));
  Send(ToolId, TB_SETTIPTEXT, 101, reinterpret_cast<LPARAM>("Open"));
  Send(ToolId, WM_MOUSEMOVE, 0, MAKELPARAM(10, 10));
  const HWND Tip(static_cast<uint32_t>(Send(ToolId, TB_GETTIPWINDOW)));
  ASSERT_TRUE(IsWindowVisible(Tip));
  UpdateWindow(Tip);
  win::testing::Driver(Tip).Screenshot("toolbar-tip");
  POINT Origin;
  auto Shown = GetWindowSurface(Tip, &Origin);
  ASSERT_TRUE(Shown);
  RECT Box;
  GetClientRect(Tip, &Box);
  // Inside the tip's black frame: the text alone.
  const auto TipInk =
      InkOf([&](int X, int Y) { return Shown->Pixel(Origin.x + 1 + X, Origin.y + 1 + Y); },
            Box.right - 2, Box.bottom - 2);

  // The same text drawn in the GUI font on a surface of its own.
  auto Own = std::make_shared<gdi::Surface>(100, 40, gdi::RGB(255, 255, 255));
  const HDC Dc = gdi::CreateSurfaceDC(Own);
  gdi::SelectObject(Dc, gdi::GetStockObject(gdi::DEFAULT_GUI_FONT));
  gdi::SetBkMode(Dc, gdi::TRANSPARENT);
  gdi::TextOut(Dc, 10, 10, "Open", 4);
  gdi::SIZE Extent;
  gdi::GetTextExtentPoint32(Dc, "Open", 4, &Extent);
  gdi::DeleteDC(Dc);
  const auto Expected = InkOf([&](int X, int Y) { return Own->Pixel(X, Y); }, 100, 40);

  EXPECT_FALSE(Expected.empty());
  EXPECT_EQ(TipInk, Expected) << "the tip does not show \"Open\" in the GUI font";
  EXPECT_EQ(Box.right, Extent.cx + 8);
}

TEST_F(CommonControlsTest, DialogOfCommonControlsPaints) {
  Send(HScroll, SBM_SETRANGE, 0, 100);
  Send(HScroll, SBM_SETPOS, 40, 1);
  Send(VScroll, SBM_SETRANGE, 0, 10);
  Send(ProgressId, PBM_SETPOS, 60);
  Send(TrackId, TBM_SETPOS, 1, 70);
  int Edges[] = {100, -1};
  Send(StatusId, SB_SETPARTS, 2, reinterpret_cast<LPARAM>(Edges));
  Send(StatusId, SB_SETTEXT, 0, reinterpret_cast<LPARAM>("Ready"));
  for (const char *Name : {"General", "Units"}) {
    TCITEM Tab;
    Tab.mask = TCIF_TEXT;
    Tab.pszText = const_cast<char *>(Name);
    Send(TabId, TCM_INSERTITEM, 99, reinterpret_cast<LPARAM>(&Tab));
  }
  TBBUTTON Buttons[2];
  Buttons[0].idCommand = 1;
  Buttons[0].fsState = TBSTATE_ENABLED | TBSTATE_CHECKED;
  Buttons[1].idCommand = 2;
  Send(ToolId, TB_ADDBUTTONS, 2, reinterpret_cast<LPARAM>(Buttons));
  EnableWindow(GetDlgItem(Dialog, VScroll), false);

  // Tiny and empty controls paint too.
  MoveWindow(GetDlgItem(Dialog, VScroll), 400, 40, 3, 0, true);
  InvalidateRect(Dialog, nullptr, true);
  win::testing::Driver D(Dialog);
  D.Screenshot("common_controls");
  MoveWindow(GetDlgItem(Dialog, VScroll), 300, 30, 16, 150, true);
  std::string Path = D.Screenshot("common_controls");
  if (!Path.empty()) {
    EXPECT_TRUE(std::filesystem::exists(Path));
  }
  // The progress bar's filled part is drawn in the highlight colour.
  POINT Origin;
  auto Pixels = GetWindowSurface(GetDlgItem(Dialog, ProgressId), &Origin);
  ASSERT_TRUE(Pixels);
  EXPECT_EQ(Pixels->Pixel(Origin.x + 4, Origin.y + Client(ProgressId).bottom / 2),
            GetSysColor(COLOR_HIGHLIGHT));
}

// A scroll bar's track shows on the dialog's face: its pixels alternate
// between the highlight and the scroll bar colour, which is the face's.
TEST_F(CommonControlsTest, AScrollBarsTrackShowsOnTheFace) {
  ASSERT_EQ(GetSysColor(COLOR_SCROLLBAR), GetSysColor(COLOR_BTNFACE));
  Send(HScroll, SBM_SETRANGE, 0, 100);
  Send(HScroll, SBM_SETPOS, 0, 1);
  UpdateWindow(Dialog);
  POINT Origin;
  auto Pixels = GetWindowSurface(GetDlgItem(Dialog, HScroll), &Origin);
  ASSERT_TRUE(Pixels);
  const RECT Bar = Client(HScroll);
  // Past the thumb at the start, before the right arrow, along the middle.
  const int Y = Origin.y + Bar.bottom / 2, X = Origin.x + Bar.right - Bar.bottom - 8;
  const COLORREF Left = Pixels->Pixel(X, Y), Right = Pixels->Pixel(X + 1, Y);
  EXPECT_NE(Left, Right);
  for (COLORREF Shown : {Left, Right})
    EXPECT_TRUE(Shown == GetSysColor(COLOR_BTNHIGHLIGHT) || Shown == GetSysColor(COLOR_SCROLLBAR))
        << std::hex << Shown;
  EXPECT_EQ(Pixels->Pixel(X, Y + 1), Right);
}

} // namespace
