/*
 * Drives the custom dialog controls inside small dialogs built in memory and checks what they
 * post, draw and lay out. The fixture registers string resources and the spinner's window class,
 * then each test builds a dialog with Make and attaches control objects to its items by id. What
 * the controls post to the dialog reaches Received through RecordingProc once PumpPending has run,
 * so a test pumps before it looks. The mouse key state and the clock are simulated and shared
 * between tests, and TearDown puts them back.
 */
#include "DialogFixture.h"

#include "engine/gui/CustomControls.h"
#include "engine/gui/EngineApp.h"
#include "engine/gui/FrameworkResources.h"
#include "platform/gdi/Recording.h"
#include "platform/os/Os.h"
#include "platform/win/CommonControls.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Global because a window procedure is a plain function without access to the fixture. Entries are
// in order of arrival, each with its WPARAM.
std::vector<std::pair<win::UINT, win::WPARAM>> Received;

intptr_t RecordingProc(win::HWND, win::UINT Message, win::WPARAM WParam, win::LPARAM) {
  // Keeping three messages leaves creation, focus and paint traffic out of the counts. The 0
  // returned below tells the dialog manager to go on with its default handling.
  if (Message == EditCommitRequest || Message == SpinnerUpMessage || Message == SpinnerDownMessage)
    Received.emplace_back(Message, WParam);
  return 0;
}

class CustomControlsTest : public DialogTest {
protected:
  // All this has to be in place before a test calls Make: the spinner's class must exist when the
  // dialog creates an item of class CQZSpinner.
  void SetUp() override {
    DialogTest::SetUp();
    Received.clear();
    win::InitCommonControls();
    RegisterSpinnerWindowClass();
    win::ResourceTable table;
    AddFrameworkResources(&table);
    // The string numbered like a button box's control id gives its buttons per row: 3 for box 500,
    // 1 for box 501. None is added for 502, where Setup is expected to fail.
    table.Strings[500] = "3";
    table.Strings[501] = "1";
    win::RegisterResources("libzyn", std::move(table));
  }
  // Resets what outlives a window. A fatal assertion midway through the spinner test would
  // otherwise leave the button down and the clock stopped for the next test.
  void TearDown() override {
    win::SetKeyState(static_cast<int>(win::VK_LBUTTON), false);
    os::UseManualClock(false);
    DialogTest::TearDown();
  }
  // Keeps the new dialog in Dialog, which the tests use as the parent. Positions are in dialog
  // units; with the system font's 8 by 16 base a unit is 2 pixels both ways (8/4 and 16/8).
  win::HWND Make(std::vector<win::DialogItemTemplate> Items) {
    win::DialogTemplate t;
    t.Caption = "Controls";
    t.Style = win::WS_POPUP | win::WS_CAPTION | win::WS_VISIBLE;
    t.Cx = 300;
    t.Cy = 200;
    t.Items = std::move(Items);
    Dialog = win::CreateDialogIndirectParam({}, &t, {}, RecordingProc, 0);
    return Dialog;
  }
  size_t Count(win::UINT Message) const {
    return static_cast<size_t>(std::count_if(Received.begin(), Received.end(),
                                             [&](const auto &m) { return m.first == Message; }));
  }
  win::HWND Dialog;
};

TEST_F(CustomControlsTest, LeavingAnEditPostsOneCommitUnlessItIsHidden) {
  Make({win::DialogItem(20, "Edit", "", win::WS_TABSTOP, 4, 4, 80, 12),
        win::DialogItem(21, "Edit", "", win::WS_TABSTOP, 4, 20, 80, 12),
        win::DialogItem(22, "Edit", "", win::WS_TABSTOP, 4, 36, 80, 12)});
  CQZEdit first, hidden;
  ASSERT_TRUE(first.SubclassDlgItem(20, Dialog));
  ASSERT_TRUE(hidden.SubclassDlgItem(22, Dialog));
  // The focus is parked on the plain edit 21 and the queue drained, so nothing from the
  // preparation is counted below.
  win::SetFocus(win::GetDlgItem(Dialog, 21));
  win::PumpPending();
  Received.clear();
  win::SetFocus(first.m_hWnd);
  EXPECT_EQ(ActiveEditWindow, first.m_hWnd);
  win::SetFocus(win::GetDlgItem(Dialog, 21));
  win::PumpPending();
  // The WPARAM names the field that was left. ActiveEditWindow is empty again because the plain
  // edit 21 does not claim it.
  EXPECT_EQ(Received, (decltype(Received){{EditCommitRequest, 20}}));
  EXPECT_FALSE(ActiveEditWindow);
  Received.clear();
  win::ShowWindow(hidden.m_hWnd, win::SW_HIDE);
  // The message is sent by hand to a hidden field; the pump then gives a wrongly posted commit the
  // chance to arrive before the count.
  win::SendMessage(hidden.m_hWnd, win::WM_KILLFOCUS, 0, 0);
  win::PumpPending();
  EXPECT_EQ(Count(EditCommitRequest), 0u);
}

TEST_F(CustomControlsTest, ButtonBoxesAreLaidOutFromTheirStrings) {
  Make({win::DialogItem(500, "ToolbarWindow32", "", 0, 10, 10, 200, 100),
        win::DialogItem(3340, "ToolbarWindow32", "", 0, 10, 120, 200, 40),
        win::DialogItem(502, "ToolbarWindow32", "", 0, 10, 170, 100, 20),
        win::DialogItem(501, "ToolbarWindow32", "", 0, 150, 170, 100, 20)});
  static const int ids[7] = {1, 2, 3, 4, 5, 6, 7};
  CQZBMButtonBox box;
  // Seven buttons at 3 a row make rows of 3, 3 and 1. HitTest and TB_GETITEMRECT count buttons
  // from 0, while CheckButton and GetPressedButton use the ids in the array, 1 to 7.
  ASSERT_TRUE(box.Setup(500, Dialog, ids, 7, false));
  win::RECT r;
  ASSERT_TRUE(
      win::SendMessage(box.m_hWnd, win::TB_GETITEMRECT, 4, reinterpret_cast<win::LPARAM>(&r)));
  EXPECT_EQ(r.right - r.left, 24);
  EXPECT_EQ(r.bottom - r.top, 22);
  EXPECT_EQ(win::SendMessage(box.m_hWnd, win::TB_GETROWS, 0, 0), 3); // 7 buttons, 3 a row
  ASSERT_TRUE(
      win::SendMessage(box.m_hWnd, win::TB_GETITEMRECT, 3, reinterpret_cast<win::LPARAM>(&r)));
  EXPECT_EQ(r.left, 2); // the fourth button starts the second row
  // r still holds the rectangle of item 3, so a point just inside its corner must give 3.
  EXPECT_EQ(box.HitTest({r.left + 1, r.top + 1}), 3);
  EXPECT_EQ(box.HitTest({-5, -5}), -1);

  win::RECT place, placed;
  CQZBMButtonBox left;
  ASSERT_TRUE(left.Setup(3340, Dialog, ids, 4, false));
  win::GetWindowRect(left.m_hWnd, &placed);
  win::RECT dialogRect;
  win::GetWindowRect(Dialog, &dialogRect);
  place = {10 * 8 / 4, 120 * 16 / 8, 0, 0}; // dialog units of the system font
  EXPECT_EQ(placed.left - dialogRect.left, place.left);

  CQZBMButtonBox missing;
  EXPECT_FALSE(missing.Setup(502, Dialog, ids, 2, false));
  CQZBMButtonBox single;
  ASSERT_TRUE(single.Setup(501, Dialog, ids, 1, false));
  EXPECT_EQ(win::SendMessage(single.m_hWnd, win::TB_BUTTONCOUNT, 0, 0), 1);

  // The buttons exclude each other: checking 2 releases 5. Counting over all ids finds a second
  // pressed button that GetPressedButton alone would not show. Its 0 means none, so 0 cannot serve
  // as a button id.
  box.CheckButton(5, true);
  box.CheckButton(2, true);
  int pressed = 0;
  for (int i = 0; i < 7; i++)
    pressed += win::SendMessage(box.m_hWnd, win::TB_ISBUTTONPRESSED, ids[i], 0) == 1;
  EXPECT_EQ(pressed, 1);
  EXPECT_EQ(box.GetPressedButton(), 2);
  box.CheckButton(2, false);
  EXPECT_EQ(box.GetPressedButton(), 0);
}

TEST_F(CustomControlsTest, ValueScrollBarsShowTheirValueInTheBuddy) {
  Make({win::DialogItem(30, "ScrollBar", "", win::SBS_HORZ, 4, 4, 100, 10),
        win::DialogItem(31, "Static", "", 0, 110, 4, 40, 10)});
  CQZValueScrollBar bar;
  // Positions are whole numbers, and m_decimals places the point for display: 150 reads 1.50. For
  // -7 the whole part is 0, so the sign must not be taken from it.
  bar.m_decimals = 2;
  ASSERT_TRUE(bar.SubclassDlgItem(30, Dialog, 31));
  bar.SetRange(-500, 500, true);
  bar.SetPosition(150, true);
  EXPECT_EQ(win::GetWindowTextString(win::GetDlgItem(Dialog, 31)), "1.50");
  bar.SetPosition(-7, true);
  EXPECT_EQ(win::GetWindowTextString(win::GetDlgItem(Dialog, 31)), "-0.07");
  // The end of a scroll moves nothing and answers true; a step answers false. A page is 10
  // positions, so -7 goes to 3.
  EXPECT_TRUE(bar.OnScroll(win::SB_ENDSCROLL, 0));
  EXPECT_EQ(bar.GetPosition(), -7);
  EXPECT_FALSE(bar.OnScroll(win::SB_PAGEDOWN, 0));
  EXPECT_EQ(bar.GetPosition(), 3);
  bar.OnScroll(win::SB_BOTTOM, 0);
  EXPECT_EQ(bar.GetPosition(), 500);
  bar.SetPosition(9999, false);
  EXPECT_EQ(bar.GetPosition(), 500);
  EXPECT_EQ(CQZValueScrollBar::FormatValue(-5, 1), "-0.5");
  EXPECT_EQ(CQZValueScrollBar::FormatValue(42, 0), "42");
  // Steps from the ends of a range that takes a whole int stay in it.
  bar.SetRange(INT32_MIN, INT32_MAX, true);
  // SB_TOP comes first to put the bar at INT32_MIN, where a plain subtraction in the next two
  // steps would overflow. The second loop does the same at INT32_MAX.
  for (win::UINT code : {win::SB_TOP, win::SB_LINEUP, win::SB_PAGEUP})
    bar.OnScroll(code, 0);
  EXPECT_EQ(bar.GetPosition(), INT32_MIN);
  for (win::UINT code : {win::SB_BOTTOM, win::SB_LINEDOWN, win::SB_PAGEDOWN})
    bar.OnScroll(code, 0);
  EXPECT_EQ(bar.GetPosition(), INT32_MAX);
  bar.OnScroll(win::SB_PAGEUP, 0);
  EXPECT_EQ(bar.GetPosition(), INT32_MAX - 10);
  win::EnableWindow(bar.m_hWnd, false);
  EXPECT_FALSE(win::IsWindowVisible(win::GetDlgItem(Dialog, 31)));
}

TEST_F(CustomControlsTest, AHeldSpinnerRepeatsAfter200AndThenEvery50Milliseconds) {
  Make({win::DialogItem(40, "Edit", "", win::WS_TABSTOP, 4, 4, 40, 12),
        win::DialogItem(41, "CQZSpinner", "", 0, 0, 0, 8, 12)});
  CQZSpinner spinner;
  ASSERT_TRUE(spinner.SubclassDlgItem(41, Dialog, 40));
  win::RECT r;
  win::GetClientRect(spinner.m_hWnd, &r);
  // 8 by 12 dialog units are 16 by 24 pixels, so the halves meet at y = 12: the press at y = 3
  // steps up, the later move to y = 20 steps down.
  EXPECT_EQ(r.bottom, 24);
  EXPECT_EQ(r.right, 16);
  os::UseManualClock(true);
  win::SetKeyState(static_cast<int>(win::VK_LBUTTON), true);
  win::SendMessage(spinner.m_hWnd, win::WM_LBUTTONDOWN, win::MK_LBUTTON, win::MAKELPARAM(5, 3));
  EXPECT_EQ(win::GetFocus(), win::GetDlgItem(Dialog, 40)); // the value stays editable
  // Pumping after every 10 ms delivers each step before the next falls due. The last comes in the
  // final round, at 1000 ms: (1000 - 200) / 50 = 16 repeats.
  for (int t = 0; t < 1000; t += 10) {
    os::AdvanceClock(10);
    win::PumpPending();
  }
  EXPECT_EQ(Count(SpinnerUpMessage), 18u); // at once, at 200 ms, then 16 at 50 ms
  // Off the spinner the steps pause; back on the lower half they go down.
  win::SendMessage(spinner.m_hWnd, win::WM_MOUSEMOVE, win::MK_LBUTTON, win::MAKELPARAM(50, 3));
  for (int t = 0; t < 200; t += 10) {
    os::AdvanceClock(10);
    win::PumpPending();
  }
  EXPECT_EQ(Received.size(), 18u);
  win::SendMessage(spinner.m_hWnd, win::WM_MOUSEMOVE, win::MK_LBUTTON, win::MAKELPARAM(5, 20));
  // 50 ms are enough for a step down, so coming back does not start the 200 ms delay again.
  os::AdvanceClock(50);
  win::PumpPending();
  EXPECT_EQ(Count(SpinnerDownMessage), 1u);
  win::SetKeyState(static_cast<int>(win::VK_LBUTTON), false);
  win::SendMessage(spinner.m_hWnd, win::WM_LBUTTONUP, 0, win::MAKELPARAM(5, 20));
  EXPECT_EQ(spinner.m_pressed, 0);
  EXPECT_EQ(spinner.m_interval, 0);
  // 500 ms would hold ten more repeats; the total must stay at 18 up and 1 down.
  os::AdvanceClock(500);
  win::PumpPending();
  EXPECT_EQ(Received.size(), 19u);
}

TEST_F(CustomControlsTest, MultilineCaptions) {
  EXPECT_EQ(CQZMultilineButton::CaptionLines("Redraw\\All"),
            (std::vector<std::string>{"Redraw", "All"}));
  EXPECT_EQ(CQZMultilineButton::CaptionLines("Redraw"), (std::vector<std::string>{"Redraw"}));
  Make({win::DialogItem(3365, "Button", "Redraw\\All", win::BS_OWNERDRAW, 4, 4, 40, 20)});
  CQZMultilineButton button;
  ASSERT_TRUE(button.SubclassDlgItem(3365, Dialog));
  win::InvalidateRect(Dialog, nullptr, true);
  win::testing::Driver(Dialog).Screenshot("multiline-button");
}

// The captions' '&' prefixes are taken as the standard buttons take them.
TEST_F(CustomControlsTest, MultilineCaptionsTakeAmpersandPrefixes) {
  // A single & is dropped and && gives one &. In &&&Go the first two give the & and the third
  // marks the G, leaving &Go.
  struct Case {
    const char *Caption;
    std::vector<std::string> Drawn;
  } cases[] = {
      {"&Remove Selected\\Levels", {"Remove Selected", "Levels"}},
      {"<< &Add Level", {"<< Add Level"}},
      {"Save && Print\\&&&Go", {"Save & Print", "&Go"}},
      {"Plain", {"Plain"}},
  };
  Make({win::DialogItem(3365, "Button", "", win::BS_OWNERDRAW, 4, 4, 80, 24)});
  CQZMultilineButton button;
  ASSERT_TRUE(button.SubclassDlgItem(3365, Dialog));
  for (const Case &c : cases) {
    win::SetWindowText(button.m_hWnd, c.Caption);
    // DrawItem gets a recording device context, so the drawn lines can be read back from its
    // TextOut calls in drawing order.
    auto log = std::make_shared<gdi::CallLog>();
    win::HDC dc = gdi::CreateRecordingDC(log);
    button.DrawItem(dc, ButtonDrawState_s{});
    gdi::DeleteDC(dc);
    std::vector<std::string> drawn;
    for (const gdi::GdiCall &call : log->Calls)
      if (call.Name == "TextOut")
        drawn.push_back(call.Text);
    EXPECT_EQ(drawn, c.Drawn) << c.Caption;
  }
}

} // namespace

namespace {

TEST_F(CustomControlsTest, MenuButtonsAndCombosTakeTheSizePresetNames) {
  win::ResourceTable table;
  AddFrameworkResources(&table);
  win::MenuTemplate sizes;
  sizes.Items.push_back(
      {"Sizes", 0, 0, {{"a", 601, 0, {}}, {"b", 602, 0, {}}, {"c", 603, 0, {}}, {"d", 604, 0, {}}, {"e", 605, 0, {}}}});
  table.Menus[600] = sizes;
  win::RegisterResources("libzyn", std::move(table));
  Make({win::DialogItem(50, "Button", "Size", win::BS_PUSHBUTTON, 4, 4, 40, 14),
        win::DialogItem(51, "ComboBox", "", win::CBS_DROPDOWNLIST, 4, 24, 60, 60)});
  // The size name functions take a control id, not a window, so the dialog must be registered
  // under 77 before they are called.
  RegisterPlainWindow(77, Dialog);
  CQZMenuButton button;
  ASSERT_TRUE(button.SubclassDlgItem(50, Dialog, 600));
  DlgMenuButtonSetSizeNames(MakeControlId(77, 0, 50), SizeKind_Names);
  char text[32];
  win::GetMenuString(win::GetSubMenu(button.m_menu, 0), 4, text, sizeof text, win::MF_BYPOSITION);
  EXPECT_STREQ(text, "Huge");
  // The new names replace the texts and leave the command ids alone: the fifth entry reads Huge
  // and is still 605.
  EXPECT_EQ(win::GetMenuItemID(win::GetSubMenu(button.m_menu, 0), 4), 605u);
  win::HWND combo = win::GetDlgItem(Dialog, 51);
  ASSERT_TRUE(FillComboFromMenuResource(combo, 600));
  DlgOptionMenuSetSizeNames(MakeControlId(77, 0, 51), SizeKind_Names);
  EXPECT_EQ(win::testing::Driver(Dialog).Entries(51),
            (std::vector<std::string>{"Tiny", "Small", "Medium", "Large", "Huge"}));
  EXPECT_FALSE(FillComboFromMenuResource(combo, 999));
}

} // namespace

namespace {

// A click on a menu button pops its menu up centred under the button.
TEST_F(CustomControlsTest, AMenuButtonsMenuOpensCentredUnderIt) {
  win::ResourceTable table;
  AddFrameworkResources(&table);
  win::MenuTemplate menu;
  menu.Items.push_back(
      {"Pick", 0, 0, {{"Select by Name...", 701, 0, {}}, {"Edit Name...", 702, 0, {}}}});
  table.Menus[700] = menu;
  win::RegisterResources("libzyn", std::move(table));
  Make({win::DialogItem(50, "Button", "Map\\Name", win::BS_OWNERDRAW, 40, 4, 60, 22)});
  CQZMenuButton button;
  ASSERT_TRUE(button.SubclassDlgItem(50, Dialog, 700));
  win::RECT under{}, popup{};
  win::GetWindowRect(button.GetSafeHwnd(), &under);
  // The menu runs its own loop inside the SendMessage below, so the handler has to be set before
  // the click. It measures the open menu and posts Escape, which ends that loop.
  Session->OnModal([&](win::testing::Driver &Loop) {
    win::HWND shown = win::MenuWindowOf(win::GetSubMenu(button.m_menu, 0));
    ASSERT_TRUE(shown);
    win::GetWindowRect(shown, &popup);
    win::PostMessage(Loop.Window(), win::WM_KEYDOWN, win::VK_ESCAPE, 0);
  });
  win::SetKeyState(static_cast<int>(win::VK_LBUTTON), true);
  win::SendMessage(button.GetSafeHwnd(), win::WM_LBUTTONDOWN, win::MK_LBUTTON, 0);
  // left + right is twice the centre, so a difference of 1 is half a pixel, as when the two widths
  // differ by an odd number.
  EXPECT_LE(std::abs((popup.left + popup.right) - (under.left + under.right)), 1)
      << "the menu spans " << popup.left << ".." << popup.right << ", the button " << under.left
      << ".." << under.right;
  EXPECT_EQ(popup.top, under.bottom);
}

// Space, Enter, Alt+Down and F4 at a focused menu button open its menu
// through the dialog's keyboard handling, as a click does: Enter does not go
// to the dialog's default button.
TEST_F(CustomControlsTest, KeysOpenAFocusedMenuButtonsMenu) {
  win::ResourceTable table;
  AddFrameworkResources(&table);
  win::MenuTemplate menu;
  menu.Items.push_back({"Pick", 0, 0, {{"Activate", 701, 0, {}}, {"Deactivate", 702, 0, {}}}});
  table.Menus[700] = menu;
  win::RegisterResources("libzyn", std::move(table));
  // OK is the default button, the one a dialog presses on Enter unless the focused control claims
  // the key.
  Make({win::DialogItem(50, "Button", "Zone\\Show", win::BS_OWNERDRAW | win::WS_TABSTOP, 40, 4, 60,
                        22),
        win::DialogItem(win::IDOK, "Button", "OK", win::BS_DEFPUSHBUTTON | win::WS_TABSTOP, 40, 40,
                        50, 14)});
  CQZMenuButton button;
  ASSERT_TRUE(button.SubclassDlgItem(50, Dialog, 700));
  struct Key {
    const char *Name;
    win::UINT Message;
    win::WPARAM Code;
  };
  // Alt+Down arrives as WM_SYSKEYDOWN because Alt is held. F4 is three codes after F1.
  for (const Key &K :
       {Key{"Space", win::WM_KEYDOWN, win::VK_SPACE}, Key{"Enter", win::WM_KEYDOWN, win::VK_RETURN},
        Key{"Alt+Down", win::WM_SYSKEYDOWN, win::VK_DOWN},
        Key{"F4", win::WM_KEYDOWN, win::VK_F1 + 3}}) {
    SCOPED_TRACE(K.Name);
    win::SetFocus(button.GetSafeHwnd());
    bool opened = false;
    Session->OnModal([&](win::testing::Driver &Loop) {
      opened = static_cast<bool>(win::MenuWindowOf(win::GetSubMenu(button.m_menu, 0)));
      win::PostMessage(Loop.Window(), win::WM_KEYDOWN, win::VK_ESCAPE, 0);
    });
    win::MSG typed{};
    typed.hwnd = button.GetSafeHwnd();
    typed.message = K.Message;
    typed.wParam = K.Code;
    EXPECT_TRUE(win::IsDialogMessage(Dialog, &typed));
    EXPECT_TRUE(opened) << "the key opened no menu";
    if (!opened)
      win::ClearModalHandlers(); // not left for the next key
    EXPECT_EQ(win::GetFocus(), button.GetSafeHwnd());
  }
}

TEST_F(CustomControlsTest, AComboEditKeepsTypedTextAndCommitsForItsCombo) {
  Make({win::DialogItem(60, "Static", "", 0, 4, 4, 80, 14),
        win::DialogItem(61, "Edit", "", win::WS_TABSTOP, 4, 30, 80, 12)});
  // A static control plays the combo window. The inner edit has to exist before SubclassDlgItem,
  // which attaches m_edit to it.
  win::HWND holder = win::GetDlgItem(Dialog, 60);
  // A drop-down combo's parts: the combo window and its edit field 1001.
  win::CreateWindowEx(0, "Edit", "", win::WS_CHILD | win::WS_VISIBLE | win::WS_TABSTOP, 0, 0, 60,
                      12, holder, 1001, {}, nullptr);
  CQZCombo combo;
  ASSERT_TRUE(combo.SubclassDlgItem(60, Dialog));
  EXPECT_EQ(combo.m_edit.m_owner, &combo);
  win::SetWindowText(combo.m_edit.m_hWnd, "12.5");
  // The field ignores a request to empty it, so the earlier text is still there.
  win::SetWindowText(combo.m_edit.m_hWnd, "");
  EXPECT_EQ(win::GetWindowTextString(combo.m_edit.m_hWnd), "12.5");
  win::SetFocus(combo.m_edit.m_hWnd);
  // The combo counts as the active field, not its inner edit, and the commit below likewise
  // carries 60 and not 1001.
  EXPECT_EQ(ActiveEditWindow, combo.m_hWnd);
  win::PumpPending();
  Received.clear();
  EditCommitInProgress = 1; // not tested by the combo's field
  win::SetFocus(win::GetDlgItem(Dialog, 61));
  win::PumpPending();
  EditCommitInProgress = 0;
  EXPECT_EQ(Received, (decltype(Received){{EditCommitRequest, 60}}));
  EXPECT_FALSE(ActiveEditWindow);
}

} // namespace
