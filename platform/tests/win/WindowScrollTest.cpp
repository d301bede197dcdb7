// Tests of window scroll bars: the bars of a plain window (shown, hidden or
// disabled by their range, the client area around them, clicks reported as
// WM_VSCROLL / WM_HSCROLL), and their use by list boxes (top index,
// horizontal extent, LBS_DISABLENOSCROLL) and multi-line fields (the first
// line shown following the caret with ES_AUTOVSCROLL).
#include "WinTestSupport.h"

using namespace wintest;

namespace {

using Strings = std::vector<std::string>;

// "<V|H> <code> <pos>" for each scroll message a logging window gets.
Strings &Scrolls() {
  static Strings List;
  return List;
}

struct BarState {
  bool Shown;
  bool Disabled;
};

BarState StateOf(HWND Window, int Bar) {
  SCROLLBARINFO Info;
  EXPECT_TRUE(GetScrollBarInfo(Window, Bar == SB_VERT ? OBJID_VSCROLL : OBJID_HSCROLL, &Info));
  return {!(Info.rgstate[0] & STATE_SYSTEM_INVISIBLE),
          (Info.rgstate[0] & STATE_SYSTEM_UNAVAILABLE) != 0};
}

RECT Client(HWND Window) {
  RECT R;
  GetClientRect(Window, &R);
  return R;
}

class WindowScrollTest : public WinTest {
protected:
  void SetUp() override {
    WinTest::SetUp();
    Scrolls().clear();
    Log().Hook = [](HWND, UINT Message, WPARAM WParam, LPARAM) -> std::optional<LRESULT> {
      if (Message == WM_VSCROLL || Message == WM_HSCROLL)
        Scrolls().push_back(std::string(Message == WM_VSCROLL ? "V " : "H ") +
                            std::to_string(LOWORD(WParam)) + " " + std::to_string(HIWORD(WParam)));
      return std::nullopt;
    };
  }
};

TEST_F(WindowScrollTest, RangeShowsHidesOrDisablesTheBarAndTheClientAreaFollows) {
  HWND View = Make("view", nullptr, 0, {0, 0, 200, 100}, WS_VISIBLE | WS_VSCROLL | WS_HSCROLL);
  // Both bars at first, range 0 to 100.
  EXPECT_EQ(Client(View).right, 200 - GetSystemMetrics(SM_CXVSCROLL));
  EXPECT_EQ(Client(View).bottom, 100 - GetSystemMetrics(SM_CYHSCROLL));
  int Min = -1, Max = -1;
  EXPECT_TRUE(GetScrollRange(View, SB_VERT, &Min, &Max));
  EXPECT_EQ(Max, 100);

  Watch({WM_SIZE});
  // A page that covers the range leaves nothing to scroll: the bar goes.
  SCROLLINFO Info;
  Info.fMask = SIF_RANGE | SIF_PAGE;
  Info.nMax = 9;
  Info.nPage = 10;
  SetScrollInfo(View, SB_HORZ, &Info, true);
  EXPECT_FALSE(StateOf(View, SB_HORZ).Shown);
  EXPECT_FALSE(GetWindowLongPtr(View, GWL_STYLE) & WS_HSCROLL);
  EXPECT_EQ(Client(View).bottom, 100);
  EXPECT_EQ(Entries(), (Strings{"view 5"}));
  // With SIF_DISABLENOSCROLL it stays, disabled.
  Info.fMask |= SIF_DISABLENOSCROLL;
  SetScrollInfo(View, SB_HORZ, &Info, true);
  EXPECT_TRUE(StateOf(View, SB_HORZ).Shown);
  EXPECT_TRUE(StateOf(View, SB_HORZ).Disabled);
  // Something to scroll again: shown and enabled.
  Info.nMax = 49;
  SetScrollInfo(View, SB_HORZ, &Info, true);
  EXPECT_TRUE(StateOf(View, SB_HORZ).Shown);
  EXPECT_FALSE(StateOf(View, SB_HORZ).Disabled);

  // The position stays within the range less the page.
  EXPECT_EQ(SetScrollPos(View, SB_HORZ, 70, true), 0);
  EXPECT_EQ(GetScrollPos(View, SB_HORZ), 40);
  EXPECT_EQ(SetScrollPos(View, SB_HORZ, -5, true), 40);
  EXPECT_EQ(GetScrollPos(View, SB_HORZ), 0);

  // An empty range hides a bar; ShowScrollBar brings both back.
  EXPECT_TRUE(SetScrollRange(View, SB_VERT, 3, 3, true));
  EXPECT_FALSE(StateOf(View, SB_VERT).Shown);
  EXPECT_EQ(Client(View).right, 200);
  EXPECT_TRUE(ShowScrollBar(View, SB_BOTH, false));
  EXPECT_EQ(Client(View).bottom, 100);
  EXPECT_TRUE(ShowScrollBar(View, SB_BOTH, true));
  EXPECT_TRUE(StateOf(View, SB_VERT).Shown && StateOf(View, SB_HORZ).Shown);
  EXPECT_FALSE(ShowScrollBar(View, 9, true));
  EXPECT_FALSE(SetScrollRange(HWND(), SB_VERT, 0, 5, true));
}

TEST_F(WindowScrollTest, ClicksOnTheBarsReachTheWindowAsScrollCodes) {
  HWND View = Make("view", nullptr, 0, {0, 0, 200, 150}, WS_VISIBLE | WS_VSCROLL);
  SCROLLINFO Info;
  Info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  Info.nMax = 99;
  Info.nPage = 10;
  Info.nPos = 50;
  SetScrollInfo(View, SB_VERT, &Info, true);
  win::testing::Driver D(View);
  Watch({WM_LBUTTONDOWN, WM_LBUTTONUP});
  D.ClickScrollBar(View, SB_VERT, SB_LINEDOWN);
  D.ClickScrollBar(View, SB_VERT, SB_LINEUP);
  D.ClickScrollBar(View, SB_VERT, SB_PAGEUP);
  D.ClickScrollBar(View, SB_VERT, SB_PAGEDOWN);
  EXPECT_EQ(Scrolls(),
            (Strings{"V 1 0", "V 8 0", "V 0 0", "V 8 0", "V 2 0", "V 8 0", "V 3 0", "V 8 0"}));
  // The window's procedure never sees the clicks on its bar.
  EXPECT_TRUE(Entries().empty());

  // Dragging the thumb to the end tracks, then sets the position.
  Scrolls().clear();
  SCROLLBARINFO Bar;
  GetScrollBarInfo(View, OBJID_VSCROLL, &Bar);
  POINT Thumb{(Bar.rcScrollBar.left + Bar.rcScrollBar.right) / 2,
              Bar.rcScrollBar.top + (Bar.xyThumbTop + Bar.xyThumbBottom) / 2};
  POINT End{Thumb.x, Bar.rcScrollBar.bottom};
  ScreenToClient(View, &Thumb);
  ScreenToClient(View, &End);
  PostMessage(View, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(Thumb.x, Thumb.y));
  PostMessage(View, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(End.x, End.y));
  PostMessage(View, WM_LBUTTONUP, 0, MAKELPARAM(End.x, End.y));
  PumpPending();
  EXPECT_EQ(Scrolls(), (Strings{"V 5 90", "V 4 90", "V 8 0"}));
  EXPECT_TRUE(Entries().empty());
  // The window sets the position itself; until then the bar keeps it.
  EXPECT_EQ(GetScrollPos(View, SB_VERT), 50);

  // A click in the client area is the window's.
  PostMessage(View, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(Thumb.x - 20, Thumb.y));
  PumpPending();
  EXPECT_EQ(Entries(), (Strings{"view 513"}));
  EXPECT_TRUE(Scrolls().size() == 3u);
}

class ListScrollTest : public WinTest {
protected:
  HWND MakeList(DWORD Style) {
    DialogTemplate T;
    T.Caption = "Log";
    T.Style = WS_POPUP | WS_VISIBLE | DS_SETFONT;
    T.FontFace = "MS Sans Serif";
    T.PointSize = 8;
    T.Cx = 200;
    T.Cy = 120;
    DialogItemTemplate L;
    L.Id = 50;
    L.ClassName = "ListBox";
    L.Style = Style | WS_VISIBLE | WS_BORDER;
    L.X = 5;
    L.Y = 5;
    L.Cx = 100;
    L.Cy = 60;
    T.Items = {L};
    Dialog = CreateDialogIndirectParam(nullptr, &T, nullptr, nullptr, 0);
    EXPECT_TRUE(Dialog);
    return GetDlgItem(Dialog, 50);
  }
  static void Add(HWND List, int Count) {
    for (int I = 0; I < Count; ++I)
      SendMessage(List, LB_ADDSTRING, 0,
                  reinterpret_cast<LPARAM>(("line " + std::to_string(I)).c_str()));
  }
  static int Top(HWND List) { return static_cast<int>(SendMessage(List, LB_GETTOPINDEX, 0, 0)); }

  HWND Dialog;
};

TEST_F(ListScrollTest, VerticalBarShowsOnlyWhenItemsOverflowAndScrollsTheTopIndex) {
  HWND List = MakeList(LBS_NOTIFY | WS_VSCROLL);
  EXPECT_FALSE(StateOf(List, SB_VERT).Shown);
  Add(List, 2);
  EXPECT_FALSE(StateOf(List, SB_VERT).Shown);
  Add(List, 30);
  ASSERT_TRUE(StateOf(List, SB_VERT).Shown);
  int Rows = Client(List).bottom / static_cast<int>(SendMessage(List, LB_GETITEMHEIGHT, 0, 0));

  win::testing::Driver D(Dialog);
  D.ClickScrollBar(50, SB_VERT, SB_LINEDOWN);
  EXPECT_EQ(Top(List), 1);
  EXPECT_EQ(GetScrollPos(List, SB_VERT), 1);
  D.ClickScrollBar(50, SB_VERT, SB_PAGEDOWN);
  EXPECT_GT(Top(List), 1 + Rows - 2);
  D.ClickScrollBar(50, SB_VERT, SB_LINEUP);
  D.ClickScrollBar(50, SB_VERT, SB_PAGEUP);
  EXPECT_EQ(Top(List), 0);

  // The top index goes as far as the list scrolls: the last page stays full.
  EXPECT_EQ(SendMessage(List, LB_SETTOPINDEX, 31, 0), 0);
  int Last = Top(List);
  EXPECT_LT(Last, 31);
  EXPECT_GE(Last + Rows, 31);
  EXPECT_EQ(GetScrollPos(List, SB_VERT), Last);
  EXPECT_EQ(SendMessage(List, LB_SETTOPINDEX, 99, 0), LB_ERR);
  // A row shown at the top is the one a click there picks.
  SendMessage(List, LB_SETTOPINDEX, 5, 0);
  RECT Row;
  SendMessage(List, LB_GETITEMRECT, 5, reinterpret_cast<LPARAM>(&Row));
  D.SelectEntry(50, 5);
  EXPECT_EQ(D.Selection(50), 5);
  EXPECT_EQ(Top(List), 5);

  SendMessage(List, LB_RESETCONTENT, 0, 0);
  EXPECT_FALSE(StateOf(List, SB_VERT).Shown);
  EXPECT_EQ(Top(List), 0);
}

TEST_F(ListScrollTest, HorizontalExtentScrollsAndDisableNoScrollKeepsBothBars) {
  HWND List = MakeList(LBS_NOTIFY | WS_VSCROLL | WS_HSCROLL | LBS_DISABLENOSCROLL);
  // Empty: both bars are there, disabled.
  for (int Bar : {SB_HORZ, SB_VERT}) {
    EXPECT_TRUE(StateOf(List, Bar).Shown) << Bar;
    EXPECT_TRUE(StateOf(List, Bar).Disabled) << Bar;
  }
  Add(List, 3);
  SendMessage(List, LB_SETHORIZONTALEXTENT, 500, 0);
  EXPECT_EQ(SendMessage(List, LB_GETHORIZONTALEXTENT, 0, 0), 500);
  EXPECT_FALSE(StateOf(List, SB_HORZ).Disabled);
  EXPECT_TRUE(StateOf(List, SB_VERT).Disabled); // three lines fit
  int Min = -1, Max = -1;
  GetScrollRange(List, SB_HORZ, &Min, &Max);
  EXPECT_EQ(Max, 499);

  win::testing::Driver D(Dialog);
  D.ClickScrollBar(50, SB_HORZ, SB_LINEDOWN);
  EXPECT_EQ(GetScrollPos(List, SB_HORZ), 8);
  int Width = Client(List).right - 4; // inside the border
  D.ClickScrollBar(50, SB_HORZ, SB_PAGEDOWN);
  EXPECT_EQ(GetScrollPos(List, SB_HORZ), 8 + Width);
  // No further than the extent less the width shown.
  SendMessage(List, WM_HSCROLL, SB_BOTTOM, 0);
  EXPECT_EQ(GetScrollPos(List, SB_HORZ), 500 - Width);
  // An extent narrower than the list leaves nothing to scroll.
  SendMessage(List, LB_SETHORIZONTALEXTENT, 20, 0);
  EXPECT_TRUE(StateOf(List, SB_HORZ).Disabled);
  EXPECT_EQ(GetScrollPos(List, SB_HORZ), 0);
  EXPECT_FALSE(D.Screenshot("list-box-scroll-bars").empty());
}

TEST_F(ListScrollTest, HorizontalExtentWithoutTheStyleShowsNoBar) {
  HWND List = MakeList(LBS_NOTIFY | WS_VSCROLL);
  SendMessage(List, LB_SETHORIZONTALEXTENT, 500, 0);
  EXPECT_FALSE(StateOf(List, SB_HORZ).Shown);
}

TEST_F(WindowScrollTest, MultiLineFieldFollowsTheCaretDownItsLines) {
  DialogTemplate T;
  T.Caption = "Notes";
  T.Style = WS_POPUP | WS_VISIBLE | DS_SETFONT;
  T.FontFace = "MS Sans Serif";
  T.PointSize = 8;
  T.Cx = 200;
  T.Cy = 120;
  DWORD Multi = WS_VISIBLE | WS_BORDER | WS_VSCROLL | ES_MULTILINE | ES_WANTRETURN;
  T.Items = {{42, "Edit", "", Multi | ES_AUTOVSCROLL, 0, 5, 5, 80, 40},
             {43, "Edit", "", Multi, 0, 100, 5, 80, 40}};
  HWND Dialog = CreateDialogIndirectParam(nullptr, &T, nullptr, nullptr, 0);
  ASSERT_TRUE(Dialog);
  HWND Follows = GetDlgItem(Dialog, 42), Stays = GetDlgItem(Dialog, 43);
  auto First = [](HWND Edit) {
    return static_cast<int>(SendMessage(Edit, EM_GETFIRSTVISIBLELINE, 0, 0));
  };
  // A field's bar is there from the start, disabled while the lines fit.
  EXPECT_TRUE(StateOf(Follows, SB_VERT).Shown);
  EXPECT_TRUE(StateOf(Follows, SB_VERT).Disabled);

  win::testing::Driver D(Dialog);
  std::string Text;
  for (int I = 0; I < 12; ++I)
    Text += "value " + std::to_string(I) + "\r\n";
  Text += "last";
  D.Type(42, Text);
  D.Type(43, Text);
  EXPECT_EQ(SendMessage(Follows, EM_GETLINECOUNT, 0, 0), 13);
  EXPECT_GT(First(Follows), 0);
  EXPECT_EQ(GetScrollPos(Follows, SB_VERT), First(Follows));
  EXPECT_FALSE(StateOf(Follows, SB_VERT).Disabled);
  EXPECT_EQ(First(Stays), 0); // without ES_AUTOVSCROLL the view stays
  int Bottom = First(Follows);

  D.ClickScrollBar(42, SB_VERT, SB_LINEUP);
  EXPECT_EQ(First(Follows), Bottom - 1);
  D.ClickScrollBar(43, SB_VERT, SB_PAGEDOWN);
  EXPECT_GT(First(Stays), 0);
  SendMessage(Stays, EM_LINESCROLL, 0, 100);
  EXPECT_EQ(First(Stays), Bottom); // no further than the last full page
  SendMessage(Stays, EM_LINESCROLL, 0, -100);
  EXPECT_EQ(First(Stays), 0);
  // Typing at the end brings the caret's line back into view.
  SendMessage(Follows, EM_SETSEL, 0, 0);
  EXPECT_EQ(First(Follows), 0);
  SetWindowText(Follows, "");
  EXPECT_TRUE(StateOf(Follows, SB_VERT).Disabled);
}

} // namespace
