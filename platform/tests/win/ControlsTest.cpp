// Tests of the standard controls, driven as a user drives them: push
// buttons and their BN_CLICKED, check boxes, automatic radio groups by
// WS_GROUP, single-line fields (typing, selection, limit, notifications),
// list boxes and drop-down combo boxes; and that a control paints itself.
#include "WinTestSupport.h"

#include <climits>

using namespace wintest;

namespace {

using Strings = std::vector<std::string>;

// Notes the notifications the test dialog receives: "id code" each.
intptr_t NoteCommands(HWND, UINT Message, WPARAM WParam, LPARAM) {
  if (Message == WM_COMMAND)
    Notes().push_back(std::to_string(LOWORD(WParam)) + " " + std::to_string(HIWORD(WParam)));
  return Message == WM_INITDIALOG;
}

class ControlsTest : public WinTest {
protected:
  void SetUp() override {
    WinTest::SetUp();
    Dialog = OpenTestDialog(
        "Controls", 200, 160,
        {
            DialogItem(1, "Button", "OK", BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, 140, 5, 50, 14),
            DialogItem(10, "Button", "&Check", BS_AUTOCHECKBOX | WS_TABSTOP, 5, 5, 60, 10),
            DialogItem(20, "Button", "One", BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 5, 20, 40,
                       10),
            DialogItem(21, "Button", "Two", BS_AUTORADIOBUTTON, 5, 30, 40, 10),
            DialogItem(22, "Button", "Three", BS_AUTORADIOBUTTON, 5, 40, 40, 10),
            DialogItem(30, "Button", "Alone", BS_AUTORADIOBUTTON | WS_GROUP, 5, 50, 40, 10),
            DialogItem(40, "Edit", "", ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | WS_GROUP, 60, 20,
                       60, 12),
            DialogItem(50, "ListBox", "", LBS_NOTIFY | WS_BORDER | WS_VSCROLL | WS_TABSTOP, 60, 40,
                       60, 40),
            DialogItem(60, "ComboBox", "", CBS_DROPDOWNLIST | WS_TABSTOP, 60, 90, 60, 60),
            DialogItem(70, "Static", "ug/L && ug/kg", SS_LEFT, 5, 110, 80, 10),
            DialogItem(80, "Button", "Group", BS_GROUPBOX, 130, 40, 60, 50),
        },
        NoteCommands);
    ASSERT_TRUE(Dialog);
  }

  HWND Dialog;
};

TEST_F(ControlsTest, PushButtonClickNotifiesTheParentOnlyWhenReleasedInside) {
  win::testing::Driver D(Dialog);
  D.Click(1);
  EXPECT_EQ(Notes(), (Strings{"1 0"}));
  // Pressed, dragged off, released outside: no click.
  Notes().clear();
  HWND Ok = D.Item(1);
  PostMessage(Ok, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
  PostMessage(Ok, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(500, 5));
  PostMessage(Ok, WM_LBUTTONUP, 0, MAKELPARAM(500, 5));
  PumpPending();
  EXPECT_TRUE(Notes().empty());
  // Space on the focused button clicks it; a disabled one ignores input.
  D.PressKey(VK_SPACE);
  EXPECT_EQ(Notes(), (Strings{"1 0"}));
  EnableWindow(Ok, false);
  PostMessage(Ok, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
  PostMessage(Ok, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
  PumpPending();
  EXPECT_EQ(Notes().size(), 1u);
}

// A double click is two clicks; radio, owner-drawn and BS_NOTIFY buttons
// also report the second press as BN_DOUBLECLICKED (5).
TEST(ButtonDoubleClick, OnlyNotifyingButtonsReportIt) {
  const struct {
    DWORD Style;
    Strings Expected;
  } Cases[] = {
      {BS_PUSHBUTTON, {"7 0", "7 0"}},
      {BS_AUTOCHECKBOX, {"7 0", "7 0"}},
      {BS_PUSHBUTTON | BS_NOTIFY, {"7 0", "7 5", "7 0"}},
      {BS_OWNERDRAW, {"7 0", "7 5", "7 0"}},
      {BS_AUTORADIOBUTTON, {"7 0", "7 5", "7 0"}},
  };
  for (const auto &Case : Cases) {
    SCOPED_TRACE("style " + std::to_string(Case.Style));
    win::testing::HeadlessSession Session;
    Notes().clear();
    HWND Dialog = OpenTestDialog(
        "Buttons", 100, 40,
        {DialogItem(7, "Button", "Pick", Case.Style | WS_TABSTOP, 5, 5, 50, 14)}, NoteCommands);
    ASSERT_TRUE(Dialog);
    win::testing::Driver(Dialog).DoubleClick(7);
    EXPECT_EQ(Notes(), Case.Expected);
    DestroyWindow(Dialog);
  }
}

TEST_F(ControlsTest, CheckBoxesToggleAndRadioGroupsEndAtTheNextGroupStyle) {
  win::testing::Driver D(Dialog);
  D.Click(10);
  EXPECT_TRUE(D.Checked(10));
  D.Click(10);
  EXPECT_FALSE(D.Checked(10));
  CheckDlgButton(Dialog, 30, BST_CHECKED);
  D.Click(21);
  EXPECT_EQ(IsDlgButtonChecked(Dialog, 21), BST_CHECKED);
  D.Click(22);
  EXPECT_FALSE(D.Checked(21));
  EXPECT_TRUE(D.Checked(22));
  EXPECT_TRUE(D.Checked(30)); // another group
  EXPECT_EQ(Notes(), (Strings{"10 0", "10 0", "21 0", "22 0"}));
  CheckRadioButton(Dialog, 20, 22, 20);
  EXPECT_TRUE(D.Checked(20));
  EXPECT_FALSE(D.Checked(22));
}

TEST_F(ControlsTest, FieldsTypeReplaceTheSelectionAndNotify) {
  win::testing::Driver D(Dialog);
  D.Type(40, "12.5");
  EXPECT_EQ(D.Text(40), "12.5");
  EXPECT_EQ(std::count(Notes().begin(), Notes().end(), "40 768"), 4); // EN_CHANGE per character
  // Typing again replaces the whole text (it is selected on the way in).
  D.Type(40, "7");
  EXPECT_EQ(D.Text(40), "7");
  HWND Field = D.Item(40);
  EXPECT_TRUE(SendMessage(Field, EM_GETMODIFY, 0, 0));
  // Backspace, caret keys and Delete.
  SetWindowText(Field, "abcd");
  SendMessage(Field, EM_SETSEL, 2, 2);
  PostMessage(Field, WM_CHAR, '\b', 0);
  PostMessage(Field, WM_KEYDOWN, VK_HOME, 0);
  PostMessage(Field, WM_KEYDOWN, VK_DELETE, 0);
  PumpPending();
  EXPECT_EQ(D.Text(40), "cd");
  // The limit stops typing and says so.
  SendMessage(Field, EM_LIMITTEXT, 3, 0);
  Notes().clear();
  D.Type(40, "12345");
  EXPECT_EQ(D.Text(40), "123");
  EXPECT_NE(std::find(Notes().begin(), Notes().end(), "40 1281"), Notes().end()); // EN_MAXTEXT
  DWORD Start = 9, End = 9;
  SendMessage(Field, EM_SETSEL, 0, -1);
  SendMessage(Field, EM_GETSEL, reinterpret_cast<WPARAM>(&Start), reinterpret_cast<LPARAM>(&End));
  EXPECT_EQ(Start, 0u);
  EXPECT_EQ(End, 3u);
  SendMessage(Field, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>("x"));
  EXPECT_EQ(D.Text(40), "x");
  // Read-only fields refuse typing; leaving a field says so.
  SendMessage(Field, EM_SETREADONLY, 1, 0);
  Notes().clear();
  D.Type(40, "y");
  EXPECT_EQ(D.Text(40), "x");
  SetFocus(D.Item(50));
  EXPECT_NE(std::find(Notes().begin(), Notes().end(), "40 512"), Notes().end()); // EN_KILLFOCUS
}

// A short text typed over a long, scrolled one shows from its start: what
// the field shows is what it shows once Home and End have brought the view
// back. The long text itself shows its end, where the caret is.
TEST_F(ControlsTest, TextTypedOverAScrolledSelectionShowsFromItsStart) {
  win::testing::Driver D(Dialog);
  HWND Field = D.Item(40);
  RECT Client;
  GetClientRect(Field, &Client);
  const std::string Long = "/home/engineer/projects/site1/monitoring/2026/utm.dat";
  D.Type(40, Long);
  const auto LongTyped = win::testing::PaintedFace(Field, Client, 2);
  D.PressKey(VK_HOME);
  EXPECT_TRUE(win::testing::PaintedFace(Field, Client, 2) != LongTyped) << "the long text scrolled";
  for (const std::string Short : {"utm.dat", "u"}) {
    D.Type(40, Long);
    D.Type(40, Short); // over the whole text, selected on the way in
    ASSERT_EQ(D.Text(40), Short);
    const auto Typed = win::testing::PaintedFace(Field, Client, 2);
    D.PressKey(VK_HOME);
    D.PressKey(VK_END);
    EXPECT_TRUE(win::testing::PaintedFace(Field, Client, 2) == Typed)
        << "\"" << Short << "\" shows scrolled";
  }
}

TEST_F(ControlsTest, MultiLineFieldsKeepLinesWithCrLf) {
  HWND Edit = CreateWindowEx(0, "Edit", "", WS_CHILD | WS_VISIBLE | ES_MULTILINE, 0, 0, 80, 60,
                             Dialog, 90, nullptr, nullptr);
  win::testing::Driver D(Dialog);
  D.Type(90, "1.5\n2.5\r\nx");
  EXPECT_EQ(D.Text(90), "1.5\r\n2.5\r\nx");
  EXPECT_EQ(SendMessage(Edit, EM_GETLINECOUNT, 0, 0), 3);
  char Line[16] = {};
  Line[0] = sizeof Line;
  EXPECT_EQ(SendMessage(Edit, EM_GETLINE, 1, reinterpret_cast<LPARAM>(Line)), 3);
  EXPECT_EQ(std::string(Line, 3), "2.5");
  EXPECT_EQ(SendMessage(Edit, EM_LINEINDEX, 2, 0), 10);
  // Without ES_WANTRETURN, Enter goes to the dialog's default button.
  PostMessage(Edit, WM_KEYDOWN, VK_RETURN, 0);
  PumpPending();
  EXPECT_EQ(Notes().back(), "1 0");
  SetWindowLongPtr(Edit, GWL_STYLE, GetWindowLongPtr(Edit, GWL_STYLE) | ES_WANTRETURN);
  PostMessage(Edit, WM_KEYDOWN, VK_RETURN, 0);
  PumpPending();
  EXPECT_EQ(D.Text(90), "1.5\r\n2.5\r\nx\r\n");
}

TEST_F(ControlsTest, MultiLineFieldsAnswerLineQueries) {
  HWND Edit = CreateWindowEx(0, "Edit", "1.5\r\n2.5\r\nx", WS_CHILD | WS_VISIBLE | ES_MULTILINE, 0,
                             0, 80, 60, Dialog, 90, nullptr, nullptr);
  SendMessage(Edit, EM_SETSEL, 7, 7); // the caret in the second line
  struct Case {
    UINT Message;
    intptr_t Arg;
    LRESULT Expected;
  };
  const Case Cases[] = {
      {EM_LINEINDEX, 0, 0},     {EM_LINEINDEX, 2, 10},    {EM_LINEINDEX, 3, -1},
      {EM_LINEINDEX, -1, 5},    {EM_LINEFROMCHAR, 4, 0},  {EM_LINEFROMCHAR, 5, 1},
      {EM_LINEFROMCHAR, 11, 2}, {EM_LINEFROMCHAR, -1, 1}, {EM_LINELENGTH, 0, 3},
      {EM_LINELENGTH, 6, 3},    {EM_LINELENGTH, 10, 1},   {EM_LINELENGTH, 99, 1},
  };
  for (const Case &C : Cases)
    EXPECT_EQ(SendMessage(Edit, C.Message, static_cast<WPARAM>(C.Arg), 0), C.Expected)
        << C.Message << " " << C.Arg;

  // A line is cut to the buffer's size; no line or no buffer copies nothing.
  char Line[8] = "";
  Line[0] = 2;
  EXPECT_EQ(SendMessage(Edit, EM_GETLINE, 1, reinterpret_cast<LPARAM>(Line)), 2);
  EXPECT_EQ(std::string(Line, 2), "2.");
  EXPECT_EQ(SendMessage(Edit, EM_GETLINE, 3, reinterpret_cast<LPARAM>(Line)), 0);
  EXPECT_EQ(SendMessage(Edit, EM_GETLINE, 0, 0), 0);
}

TEST_F(ControlsTest, ListBoxesSelectByClickAndKeysAndNotify) {
  win::testing::Driver D(Dialog);
  HWND List = D.Item(50);
  for (const char *Text : {"10", "20", "30", "40", "50", "60", "70"})
    SendMessage(List, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Text));
  EXPECT_EQ(D.Selection(50), -1);
  D.SelectEntry(50, 6); // scrolled into view first
  EXPECT_EQ(D.Selection(50), 6);
  D.SelectEntry(50, "30", true);
  EXPECT_EQ(D.Selection(50), 2);
  EXPECT_EQ(Notes(), (Strings{"50 4", "50 1", "50 1", "50 2"})); // SETFOCUS, SELCHANGE x2, DBLCLK
  D.PressKey(VK_DOWN);
  EXPECT_EQ(D.Selection(50), 3);
  char Text[8];
  EXPECT_EQ(SendMessage(List, LB_GETTEXT, 3, reinterpret_cast<LPARAM>(Text)), 2);
  EXPECT_STREQ(Text, "40");
  EXPECT_EQ(SendMessage(List, LB_GETTEXT, 7, reinterpret_cast<LPARAM>(Text)), LB_ERR);
  EXPECT_EQ(SendMessage(List, LB_SETCURSEL, 9, 0), LB_ERR);
  EXPECT_EQ(D.Selection(50), -1);
  EXPECT_EQ(SendMessage(List, LB_DELETESTRING, 0, 0), 6);
  EXPECT_EQ(SendMessage(List, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                        reinterpret_cast<LPARAM>("70")),
            5);
  SendMessage(List, LB_RESETCONTENT, 0, 0);
  EXPECT_TRUE(D.Entries(50).empty());
}

// A list box with the focus shows it even where nothing is selected: on its
// first row shown, and on the first row of an empty list.
TEST_F(ControlsTest, AFocusedListShowsItsFocusWithoutASelection) {
  win::testing::Driver D(Dialog);
  HWND List = D.Item(50);
  auto Picture = [&] {
    PumpPending();
    POINT At;
    auto Pixels = GetWindowSurface(List, &At);
    RECT R;
    GetClientRect(List, &R);
    std::vector<COLORREF> Shown;
    for (int Y = 0; Y < R.bottom; ++Y)
      for (int X = 0; X < R.right; ++X)
        Shown.push_back(Pixels->Pixel(At.x + X, At.y + Y));
    return Shown;
  };
  for (bool Empty : {true, false}) {
    SendMessage(List, LB_RESETCONTENT, 0, 0);
    if (!Empty)
      for (const char *Text : {"10", "20", "30"})
        SendMessage(List, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Text));
    SetFocus(D.Item(1));
    const std::vector<COLORREF> Unfocused = Picture();
    SetFocus(List);
    EXPECT_NE(Picture(), Unfocused) << (Empty ? "empty list" : "list without a selection");
    EXPECT_EQ(D.Selection(50), -1);
  }
}

// The parent of an owner-drawn list: notes each WM_DRAWITEM as
// "item state top".
intptr_t NoteDrawItems(HWND, UINT Message, WPARAM, LPARAM LParam) {
  if (Message == WM_DRAWITEM) {
    const auto *Item = reinterpret_cast<const DRAWITEMSTRUCT *>(LParam);
    Notes().push_back(std::to_string(Item->itemID) + " " + std::to_string(Item->itemState) + " " +
                      std::to_string(Item->rcItem.top));
    return 1;
  }
  return Message == WM_INITDIALOG;
}

TEST_F(ControlsTest, ExtendedListsSelectSeveralItemsAndLetTheParentDrawThem) {
  HWND Parent = OpenTestDialog("Grid", 100, 100, {}, NoteDrawItems);
  HWND List = CreateWindowEx(
      0, "ListBox", "", WS_CHILD | WS_VISIBLE | LBS_NOTIFY | LBS_EXTENDEDSEL | LBS_OWNERDRAWFIXED,
      0, 0, 80, 60, Parent, 92, nullptr, nullptr);
  SendMessage(List, LB_SETITEMHEIGHT, 0, 12);
  for (int I = 0; I < 8; ++I)
    SendMessage(List, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("X"));
  EXPECT_EQ(SendMessage(List, LB_GETITEMHEIGHT, 0, 0), 12);

  // Plain click: that item alone; shift: the run from the anchor; control:
  // one more toggled.
  auto Click = [&](int Item, WPARAM Keys) {
    SendMessage(List, WM_LBUTTONDOWN, MK_LBUTTON | Keys, MAKELPARAM(5, Item * 12 + 3));
    SendMessage(List, WM_LBUTTONUP, 0, MAKELPARAM(5, Item * 12 + 3));
  };
  auto Selected = [&] {
    std::vector<int> Items(8);
    const auto N = SendMessage(List, LB_GETSELITEMS, 8, reinterpret_cast<LPARAM>(Items.data()));
    Items.resize(static_cast<size_t>(N));
    return Items;
  };
  Click(1, 0);
  Click(3, MK_SHIFT);
  EXPECT_EQ(Selected(), (std::vector<int>{1, 2, 3}));
  Click(0, MK_CONTROL);
  EXPECT_EQ(SendMessage(List, LB_GETSELCOUNT, 0, 0), 4);
  Click(2, 0);
  EXPECT_EQ(Selected(), std::vector<int>{2});

  // By message: -1 stands for every item; a bad index is refused.
  SendMessage(List, LB_SETSEL, 1, -1);
  EXPECT_EQ(SendMessage(List, LB_GETSELCOUNT, 0, 0), 8);
  SendMessage(List, LB_SETSEL, 0, 5);
  EXPECT_EQ(SendMessage(List, LB_GETSEL, 5, 0), 0);
  EXPECT_EQ(SendMessage(List, LB_SETSEL, 1, 8), LB_ERR);

  // The visible rows are drawn by the parent, selected ones marked.
  SendMessage(List, LB_SETSEL, 0, -1);
  SendMessage(List, LB_SETSEL, 1, 1);
  Notes().clear();
  UpdateWindow(List);
  ASSERT_GE(Notes().size(), 5u);
  EXPECT_EQ(Notes()[0].substr(0, 2), "0 ");
  EXPECT_EQ(Notes()[1].substr(0, 4), "1 1 ");
}

TEST_F(ControlsTest, MultipleSelectionListsMarkAndUnmarkLinesByClickAndMessage) {
  HWND List = CreateWindowEx(0, "ListBox", "", WS_CHILD | WS_VISIBLE | LBS_MULTIPLESEL, 0, 0, 60,
                             60, Dialog, 92, nullptr, nullptr);
  for (const char *Text : {"a", "b", "c"})
    SendMessage(List, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Text));
  win::testing::Driver D(Dialog);
  auto Marks = [&] {
    Strings Out;
    for (WPARAM I = 0; I < 3; ++I)
      Out.push_back(std::to_string(SendMessage(List, LB_GETSEL, I, 0)));
    return Out;
  };
  D.SelectEntry(92, 0);
  D.SelectEntry(92, 2);
  EXPECT_EQ(Marks(), (Strings{"1", "0", "1"}));
  D.SelectEntry(92, 0); // a second click unmarks
  EXPECT_EQ(Marks(), (Strings{"0", "0", "1"}));
  EXPECT_EQ(SendMessage(List, LB_SETSEL, 1, -1), 0);
  EXPECT_EQ(Marks(), (Strings{"1", "1", "1"}));
  SendMessage(List, LB_SETSEL, 0, 1);
  EXPECT_EQ(Marks(), (Strings{"1", "0", "1"}));
  EXPECT_EQ(SendMessage(List, LB_SETSEL, 1, 7), LB_ERR);
}

TEST_F(ControlsTest, SortedListsInsertInOrderIgnoringCase) {
  HWND List = CreateWindowEx(0, "ListBox", "", WS_CHILD | LBS_SORT, 0, 0, 50, 50, Dialog, 91,
                             nullptr, nullptr);
  for (const char *Text : {"b", "C", "a"})
    SendMessage(List, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Text));
  EXPECT_EQ(win::testing::Driver(Dialog).Entries(91), (Strings{"a", "b", "C"}));
}

TEST_F(ControlsTest, DropDownListsPickFromTheirListAndByKeys) {
  win::testing::Driver D(Dialog);
  HWND Combo = D.Item(60);
  for (const char *Text : {"Feet", "Meters"})
    SendMessage(Combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Text));
  EXPECT_EQ(SendMessage(Combo, CB_SETCURSEL, 0, 0), 0);
  EXPECT_EQ(D.Text(60), "Feet");
  EXPECT_TRUE(Notes().empty()); // setting by message does not notify
  D.SelectEntry(60, "Meters");
  EXPECT_EQ(D.Selection(60), 1);
  EXPECT_EQ(D.Text(60), "Meters");
  EXPECT_EQ(SendMessage(Combo, CB_GETDROPPEDSTATE, 0, 0), 0);
  EXPECT_EQ(Notes(), (Strings{"60 3", "60 7", "60 1", "60 9", "60 8"}));
  // A key on the closed list chooses as a pick does: the change is
  // confirmed (CBN_SELENDOK) for a dialog that acts on confirmed choices.
  Notes().clear();
  D.PressKey(VK_UP);
  EXPECT_EQ(D.Selection(60), 0);
  EXPECT_EQ(Notes(), (Strings{"60 1", "60 9"}));
  Notes().clear();
  D.PressKey(VK_UP); // already the first: no change, nothing to confirm
  EXPECT_TRUE(Notes().empty());
  char Text[16];
  EXPECT_EQ(SendMessage(Combo, CB_GETLBTEXT, 1, reinterpret_cast<LPARAM>(Text)), 6);
  EXPECT_STREQ(Text, "Meters");
  EXPECT_EQ(SendMessage(Combo, CB_GETLBTEXT, 2, reinterpret_cast<LPARAM>(Text)), CB_ERR);
}

// The dropped list holds the mouse: the press that dropped it, dragged onto
// a row and released there, picks the row; a release off the rows leaves
// the list open; a press off the list closes it without a pick. (The
// window system sends every mouse message to the list while it holds the
// mouse, in the list's client pixels.)
TEST_F(ControlsTest, DroppedListsTakeTheMouseUntilTheyClose) {
  win::testing::Driver D(Dialog);
  HWND Combo = D.Item(60);
  for (const char *Text : {"Feet", "Meters", "Miles"})
    SendMessage(Combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Text));
  SendMessage(Combo, CB_SETCURSEL, 0, 0);
  auto Mouse = [](UINT Message, POINT At) {
    HWND Holder = GetCapture();
    ASSERT_TRUE(Holder) << "no window holds the mouse";
    PostMessage(Holder, Message, Message == WM_LBUTTONUP ? 0 : MK_LBUTTON,
                MAKELPARAM(static_cast<unsigned>(At.x), static_cast<unsigned>(At.y)));
    PumpPending();
  };
  auto RowCentre = [](HWND List, int Row) {
    RECT R;
    SendMessage(List, LB_GETITEMRECT, static_cast<WPARAM>(Row), reinterpret_cast<LPARAM>(&R));
    return POINT{(R.left + R.right) / 2, (R.top + R.bottom) / 2};
  };
  PostMessage(Combo, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
  PumpPending();
  COMBOBOXINFO Info;
  ASSERT_TRUE(GetComboBoxInfo(Combo, &Info) && Info.hwndList);
  EXPECT_EQ(GetCapture(), Info.hwndList);
  const HWND List = Info.hwndList;
  Mouse(WM_MOUSEMOVE, RowCentre(List, 2));
  EXPECT_EQ(SendMessage(List, LB_GETCURSEL, 0, 0), 2) << "the row under the pointer is marked";
  Notes().clear();
  Mouse(WM_LBUTTONUP, RowCentre(List, 2));
  EXPECT_EQ(D.Selection(60), 2);
  EXPECT_EQ(Notes(), (Strings{"60 1", "60 9", "60 8"}));
  EXPECT_FALSE(GetCapture());

  // Dropped by a click: the release on the field leaves it open; a press
  // below it closes it and picks nothing.
  PostMessage(Combo, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
  PumpPending();
  ASSERT_TRUE(GetComboBoxInfo(Combo, &Info) && Info.hwndList);
  Mouse(WM_LBUTTONUP, POINT{5, -10});
  EXPECT_EQ(SendMessage(Combo, CB_GETDROPPEDSTATE, 0, 0), 1);
  Notes().clear();
  Mouse(WM_LBUTTONDOWN, POINT{5, 400});
  EXPECT_EQ(SendMessage(Combo, CB_GETDROPPEDSTATE, 0, 0), 0);
  EXPECT_EQ(D.Selection(60), 2);
  EXPECT_EQ(Notes(), (Strings{"60 8"}));
}

// Clicks on rows of an extended-selection list: a plain click selects one
// row, Ctrl toggles one, Shift selects the run from the last clicked row.
TEST_F(ControlsTest, ExtendedListsSelectRunsAndSingleRows) {
  HWND List = CreateWindowEx(0, "ListBox", "", WS_CHILD | WS_VISIBLE | LBS_EXTENDEDSEL, 0, 0, 60,
                             120, Dialog, 92, nullptr, nullptr);
  for (const char *Text : {"1", "2", "3", "4", "5"})
    SendMessage(List, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Text));
  auto click = [&](int Row, WPARAM Keys) {
    RECT R;
    SendMessage(List, LB_GETITEMRECT, static_cast<WPARAM>(Row), reinterpret_cast<LPARAM>(&R));
    SendMessage(List, WM_LBUTTONDOWN, MK_LBUTTON | Keys, MAKELPARAM(R.left + 2, R.top + 2));
    SendMessage(List, WM_LBUTTONUP, Keys, MAKELPARAM(R.left + 2, R.top + 2));
  };
  auto selected = [&] {
    std::vector<int> rows;
    for (int I = 0; I < 5; ++I)
      if (SendMessage(List, LB_GETSEL, static_cast<WPARAM>(I), 0) > 0)
        rows.push_back(I);
    return rows;
  };
  click(1, 0);
  click(3, MK_SHIFT);
  EXPECT_EQ(selected(), (std::vector<int>{1, 2, 3}));
  click(2, MK_CONTROL);
  EXPECT_EQ(selected(), (std::vector<int>{1, 3}));
  click(4, 0);
  EXPECT_EQ(selected(), (std::vector<int>{4}));
  SendMessage(List, LB_SETSEL, 1, -1);
  EXPECT_EQ(selected(), (std::vector<int>{0, 1, 2, 3, 4}));
  SendMessage(List, LB_DELETESTRING, 0, 0);
  SendMessage(List, LB_SETSEL, 0, 1);
  EXPECT_EQ(SendMessage(List, LB_GETSEL, 0, 0), 1) << "the marks move with their items";
  EXPECT_EQ(SendMessage(List, LB_GETSEL, 1, 0), 0);
}

// An editable combo box: its text is its field's, typed, picked or stepped
// to with the arrow keys.
TEST_F(ControlsTest, EditableCombosTakeTypedTextAndPickedItems) {
  HWND Combo = CreateWindowEx(0, "ComboBox", "", WS_CHILD | WS_VISIBLE | CBS_DROPDOWN, 0, 0, 60, 80,
                              Dialog, 93, nullptr, nullptr);
  for (const char *Text : {"1 ", "2 "})
    SendMessage(Combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Text));
  HWND Field = GetDlgItem(Combo, 1001);
  ASSERT_TRUE(Field);
  SetWindowText(Combo, "2.5");
  EXPECT_EQ(GetWindowTextString(Field), "2.5");
  win::testing::Driver(Combo).Type(1001, "7");
  EXPECT_EQ(GetWindowTextString(Combo), "7");
  win::testing::Driver(Dialog).SelectEntry(93, 1);
  EXPECT_EQ(GetWindowTextString(Combo), "2 ");
  // Up and Down in the field step through the list as on a closed
  // drop-down list: the change is confirmed, the entry shows in the field.
  SetFocus(Field);
  const struct {
    UINT Key;
    const char *Text;
  } Steps[] = {{VK_UP, "1 "}, {VK_DOWN, "2 "}};
  for (const auto &Step : Steps) {
    Notes().clear();
    win::testing::Driver(Dialog).PressKey(Step.Key);
    EXPECT_EQ(GetWindowTextString(Field), Step.Text);
    EXPECT_EQ(Notes(), (Strings{"93 1", "93 9"}));
  }
  EXPECT_EQ(GetFocus(), Field);
  EnableWindow(Combo, false);
  EXPECT_FALSE(IsWindowEnabled(Field));
}

// F4 drops an editable combo box's list on the item its field names, the
// blanks that line up a preset's digits aside: "90" is " 90", "7" is "7 ".
TEST_F(ControlsTest, AnEditableComboOpensOnTheItemItsFieldNames) {
  HWND Combo = CreateWindowEx(0, "ComboBox", "", WS_CHILD | WS_VISIBLE | CBS_DROPDOWN, 0, 0, 60, 80,
                              Dialog, 94, nullptr, nullptr);
  for (const char *Text : {" 45", " 90", "-90", "7 "})
    SendMessage(Combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Text));
  const struct {
    const char *Shown;
    LRESULT Item;
  } Cases[] = {{"90", 1}, {" 90", 1}, {"-90", 2}, {"7", 3}, {"9", -1}, {"", -1}};
  for (const auto &C : Cases) {
    SetWindowText(Combo, C.Shown);
    SetFocus(Combo);
    win::testing::Driver(Dialog).PressKey(VK_F1 + 3); // F4
    COMBOBOXINFO Info;
    ASSERT_TRUE(GetComboBoxInfo(Combo, &Info) && Info.hwndList) << C.Shown;
    EXPECT_EQ(SendMessage(Info.hwndList, LB_GETCURSEL, 0, 0), C.Item) << '"' << C.Shown << '"';
    win::testing::Driver(Dialog).PressKey(VK_ESCAPE);
    ASSERT_FALSE(SendMessage(Combo, CB_GETDROPPEDSTATE, 0, 0));
  }
}

// Indices at the ends of an int (and -1) given to a list box and a drop-down
// list are refused or kept in the list; the lists paint and take their keys
// after them.
TEST_F(ControlsTest, ListsGivenIndicesAtTheLimitsOfAnIntStayInTheirItems) {
  win::testing::Driver D(Dialog);
  for (int Id : {50, 60})
    for (const char *Text : {"one", "two", "three", "four", "five", "six", "seven", "eight"})
      SendDlgItemMessage(Dialog, Id, Id == 50 ? LB_ADDSTRING : CB_ADDSTRING, 0,
                         reinterpret_cast<LPARAM>(Text));
  const WPARAM Limits[] = {static_cast<WPARAM>(INT_MIN), static_cast<WPARAM>(INT_MAX),
                           static_cast<WPARAM>(-1), static_cast<WPARAM>(UINT_MAX)};
  for (WPARAM Index : Limits) {
    SCOPED_TRACE(static_cast<long long>(static_cast<intptr_t>(Index)));
    RECT R{};
    EXPECT_EQ(SendDlgItemMessage(Dialog, 50, LB_SETCURSEL, Index, 0), LB_ERR);
    SendDlgItemMessage(Dialog, 50, LB_SETTOPINDEX, Index, 0);
    SendDlgItemMessage(Dialog, 50, LB_SETHORIZONTALEXTENT, Index, 0);
    EXPECT_EQ(SendDlgItemMessage(Dialog, 50, LB_GETTEXTLEN, Index, 0), LB_ERR);
    EXPECT_EQ(SendDlgItemMessage(Dialog, 50, LB_GETITEMRECT, Index, reinterpret_cast<LPARAM>(&R)),
              LB_ERR);
    SendDlgItemMessage(Dialog, 60, CB_SETCURSEL, Index, 0);
    UpdateWindow(Dialog);
    PumpPending();
    for (int Id : {50, 60}) {
      SetFocus(D.Item(Id));
      for (UINT Key : {VK_END, VK_NEXT, VK_DOWN, VK_HOME, VK_PRIOR, VK_UP, VK_DOWN}) {
        D.PressKey(Key);
        const LRESULT Cur =
            SendDlgItemMessage(Dialog, Id, Id == 50 ? LB_GETCURSEL : CB_GETCURSEL, 0, 0);
        EXPECT_GE(Cur, 0) << Id << ", key " << Key;
        EXPECT_LT(Cur, 8) << Id << ", key " << Key;
      }
      const LRESULT Top = SendDlgItemMessage(Dialog, 50, LB_GETTOPINDEX, 0, 0);
      EXPECT_GE(Top, 0);
      EXPECT_LT(Top, 8);
    }
  }
}

TEST_F(ControlsTest, ControlsPaintThemselves) {
  win::testing::Driver D(Dialog);
  CheckDlgButton(Dialog, 10, BST_CHECKED);
  PumpPending();
  POINT Origin;
  auto Pixels = GetWindowSurface(D.Item(1), &Origin);
  // The default button's black frame and its face.
  EXPECT_EQ(Pixels->Pixel(Origin.x, Origin.y), gdi::RGB(0, 0, 0));
  EXPECT_EQ(Pixels->Pixel(Origin.x + 3, Origin.y + 5), GetSysColor(COLOR_BTNFACE));
  // Some black text pixels inside the button and the static's text.
  auto HasInk = [&](HWND Control) {
    POINT At;
    GetWindowSurface(Control, &At);
    RECT R;
    GetClientRect(Control, &R);
    for (int Y = 0; Y < R.bottom; ++Y)
      for (int X = 2; X < R.right - 2; ++X)
        if (Pixels->Pixel(At.x + X, At.y + Y) == gdi::RGB(0, 0, 0) && Y > 2 && Y < R.bottom - 2)
          return true;
    return false;
  };
  EXPECT_TRUE(HasInk(D.Item(1)));
  EXPECT_TRUE(HasInk(D.Item(70)));
  EXPECT_EQ(D.Text(70), "ug/L && ug/kg");
  EXPECT_FALSE(D.Screenshot("controls").empty());
}

} // namespace
