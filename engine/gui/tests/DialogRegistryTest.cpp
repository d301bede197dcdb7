// The dialog registry: ids resolved through a two-page test sheet in the
// plot-attribute sheet's place, the main menu's sub-items, launch and drop
// with the extra engine lock, and the add-on items of the main menu.
#include "MainWindowFixture.h"

#include "engine/data/DataLoad.h"
#include "engine/data/DataSet.h"
#include "engine/data/Lock.h"
#include "platform/afx/PropertySheet.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

// Drives the dialog table with small window objects that register themselves under a number, then
// checks what the id calls do to windows, menus, LockCount and the recorded message boxes. The two
// helper classes enter the table in their constructor and leave it in their destructor, so the
// scope of a local object is also the life of its entry. Launchers are plain functions, and what
// they saw is kept in namespace variables that outlive a test. Tests that make CurFrame point at
// their own frame set it back to null before they end.
constexpr int PageOneTemplate = 9001, PageTwoTemplate = 9002;
constexpr int PageOneField = 101, PageTwoField = 201;

// The single edit control carries Field as its number, so the two pages share no control number
// and a test can tell from the id alone which page it means.
win::DialogTemplate PageTemplate(const char *Caption, int Field) {
  win::DialogTemplate t;
  t.Caption = Caption;
  t.Style = win::WS_POPUP | win::WS_CAPTION;
  t.Cx = 120;
  t.Cy = 40;
  t.Items.push_back(
      win::DialogItem(Field, "Edit", "", win::WS_TABSTOP | win::WS_BORDER, 6, 6, 60, 12));
  return t;
}

// Both page templates go into one table, because the sheet's constructor calls this once for each
// page and each call hands over a complete table under the same name.
win::HINSTANCE TestPages() {
  win::ResourceTable table;
  table.Dialogs[PageOneTemplate] = PageTemplate("Mesh", PageOneField);
  table.Dialogs[PageTwoTemplate] = PageTemplate("Contour", PageTwoField);
  return win::RegisterResources("registry_test", std::move(table));
}

// A two-page property sheet registered as the plot-attribute sheet.
class RegisteredTestSheet : public afx::CPropertySheet, public RegisteredWindow_c {
public:
  // The pages are members and AddPage gets their addresses, so they live exactly as long as the
  // sheet object. Registering comes last, when both pages are in place; the sheet's window does
  // not exist yet and is made by the test's call of Create.
  RegisteredTestSheet()
      : afx::CPropertySheet("Plot Attributes"), One(PageOneTemplate, TestPages()),
        Two(PageTwoTemplate, TestPages()) {
    AddPage(&One);
    AddPage(&Two);
    RegisterDialogWindow(PlotAttrSheetDialogNumber, this);
  }
  // The entry goes in the destructor body, before the pages and the base sheet are torn down, so
  // the table does not keep a pointer to a sheet that is half gone.
  ~RegisteredTestSheet() override { UnregisterDialogWindow(PlotAttrSheetDialogNumber, this); }
  win::HWND Window() const override { return m_hWnd; }
  RegisteredKind_e Kind() const override { return RegisteredKind_e::Sheet; }
  // Gives a null handle when no page is active, and GetSafeHwnd gives one too for a page whose
  // window has not been made.
  win::HWND ActivePageWindow() const override {
    afx::CPropertyPage *page = GetActivePage();
    return page ? page->GetSafeHwnd() : win::HWND();
  }
  afx::CPropertyPage One, Two;
};

// A bare dialog window registered under a number, counting its drops.
class TestDialog : public RegisteredWindow_c {
public:
  // The popup is made without WS_VISIBLE, so a new dialog is in the table but not up until
  // something shows it. Its children are numbered 7 (OK), 8 (the combo box) and 9 (Apply), and the
  // tests build their control ids from these numbers. MainWindow is the owner and must exist
  // first. Registering is the last step, so the table gets an object whose Window() already
  // answers.
  TestDialog(int32_t Number, DialogMode_e Mode) : m_number(Number), m_mode(Mode) {
    m_window = win::CreateWindowEx(0, "Static", "Test dialog", win::WS_POPUP, 0, 0, 100, 50,
                                   MainWindow, 0, win::HINSTANCE(), nullptr);
    win::CreateWindowEx(0, "Button", "OK", win::WS_CHILD | win::WS_VISIBLE, 0, 0, 40, 20, m_window,
                        7, win::HINSTANCE(), nullptr);
    win::CreateWindowEx(0, "ComboBox", "", win::WS_CHILD | win::WS_VISIBLE | win::CBS_DROPDOWNLIST,
                        0, 20, 80, 60, m_window, 8, win::HINSTANCE(), nullptr);
    win::CreateWindowEx(0, "Button", "Apply", win::WS_CHILD | win::WS_VISIBLE, 50, 0, 40, 20,
                        m_window, 9, win::HINSTANCE(), nullptr);
    RegisterDialogWindow(Number, this);
  }
  // DestroyDialog may have destroyed the window earlier, as the drop of a conserved modeless
  // dialog does, so the window is tested before it is destroyed here. The table entry goes in
  // either case.
  ~TestDialog() override {
    UnregisterDialogWindow(m_number, this);
    if (win::IsWindow(m_window))
      win::DestroyWindow(m_window);
  }
  win::HWND Window() const override { return m_window; }
  RegisteredKind_e Kind() const override { return RegisteredKind_e::Dialog; }
  DialogMode_e Mode() const override { return m_mode; }
  // Counts and leaves the window standing, so a test can tell a modal dialog that was ended from a
  // modeless one that was destroyed.
  void EndWithOk() override { EndedWithOk++; }
  void DestroyDialog() override { win::DestroyWindow(m_window); }
  int EndedWithOk = 0;

private:
  int32_t m_number;
  DialogMode_e m_mode;
  win::HWND m_window;
};

using DialogRegistryTest = MainWindowTest;

// An id resolves against the active page only. With page 0 active, field 101 is valid and 201 is
// not; after the switch to page 1 it is the other way round.
TEST_F(DialogRegistryTest, ControlOnTheHiddenPageOfThePlotAttributeSheetIsInvalid) {
  RegisteredTestSheet sheet;
  ASSERT_TRUE(sheet.Create(MainWindow));
  // Both pages made, the first one active again.
  ASSERT_TRUE(sheet.SetActivePage(1));
  ASSERT_TRUE(sheet.SetActivePage(0));
  // Shows that the second page has its window, so the invalid id below comes from the page being
  // hidden and not from a page that was never made.
  ASSERT_TRUE(sheet.Two.GetSafeHwnd());
  const ControlId_t onOne = MakeControlId(PlotAttrSheetDialogNumber, 0, PageOneField);
  const ControlId_t onTwo = MakeControlId(PlotAttrSheetDialogNumber, 0, PageTwoField);
  EXPECT_TRUE(DlgIdIsValid(onOne));
  EXPECT_FALSE(DlgIdIsValid(onTwo));
  EXPECT_EQ(DlgIdToWindow(onOne), sheet.One.GetDlgItem(PageOneField));
  // A write through an invalid id is dropped without a sign, although the edit control exists. The
  // same call with "12" arrives once its page is active.
  DlgPutText(onTwo, "ignored");
  EXPECT_EQ(win::GetWindowTextString(sheet.Two.GetDlgItem(PageTwoField)), "");

  ASSERT_TRUE(sheet.SetActivePage(1));
  EXPECT_FALSE(DlgIdIsValid(onOne));
  EXPECT_TRUE(DlgIdIsValid(onTwo));
  DlgPutText(onTwo, "12");
  EXPECT_EQ(win::GetWindowTextString(sheet.Two.GetDlgItem(PageTwoField)), "12");
  // Ends the window while the sheet and its table entry are still whole; the destructor body does
  // no more than unregister.
  sheet.DestroyWindow();
}

TEST_F(DialogRegistryTest, MenuSubItemsAreValidWhileTheMainWindowExists) {
  // 9999 is in no menu: valid all the same, and the menu operations change
  // nothing.
  for (ControlId_t id : {MenuCommandId(3158), MenuPopupId(3266), MenuCommandId(9999)})
    EXPECT_TRUE(DlgIdIsValid(id)) << std::hex << id;
  DlgSetSensitivity(MenuCommandId(9999), false);
  DlgSetSensitivity(MenuPopupId(3266), false);
  // A popup entry has no command number to look it up by, so its grayed state is read by position:
  // item 0 of the menu that holds command 3292.
  win::HMENU data = PopupWith(3292);
  EXPECT_TRUE(win::GetMenuState(data, 0, win::MF_BYPOSITION) & win::MF_GRAYED);
  // The number 3158 is a menu item only in the form MenuCommandId gives it. As an ordinary control
  // of the main window the same number finds nothing.
  EXPECT_FALSE(DlgIdIsValid(MakeControlId(MainWindowDialogNumber, 0, 3158)));
  EXPECT_FALSE(DlgIdIsValid(MakeControlId(157, 0, 0)));
  Main.reset();
  EXPECT_FALSE(DlgIdIsValid(MenuCommandId(3158)));
}

// The record of the latest launcher call. It carries over from test to test, so a test that checks
// the count sets it to 0 first.
int LauncherCalls = 0;
RegisteredWindow_c *LauncherParent = nullptr;
DialogMode_e LauncherMode = DialogMode_Modeless;
// Notes the call but makes no window, so to the registry this is a launch that leaves no dialog
// behind.
void CountingLauncher(RegisteredWindow_c *Parent, DialogMode_e Mode) {
  LauncherCalls++;
  LauncherParent = Parent;
  LauncherMode = Mode;
}

// Nothing is registered under 40 at first, so the first call goes to the launcher. Once TestDialog
// has entered itself there, the second call only shows its window and the count stays at 1.
TEST_F(DialogRegistryTest, ShowOrCreateShowsAnExistingDialogWithoutItsLauncher) {
  LauncherCalls = 0;
  const ControlId_t parent = MakeControlId(MainWindowDialogNumber, 0, 0);
  DlgShowOrCreate(parent, MakeControlId(40, 0, 0), CountingLauncher, DialogMode_Modeless);
  EXPECT_EQ(LauncherCalls, 1);
  // The launcher gets the registered object that the parent id resolves to, here the main window's
  // own, and not the id.
  EXPECT_EQ(LauncherParent, Main.get());
  EXPECT_EQ(LauncherMode, DialogMode_Modeless);

  TestDialog dialog(40, DialogMode_Modeless);
  // Being registered is not enough to be up: the window is still hidden at this point, and the
  // call below shows it.
  EXPECT_FALSE(DlgIsUp(MakeControlId(40, 0, 0)));
  DlgShowOrCreate(parent, MakeControlId(40, 0, 0), CountingLauncher, DialogMode_Modeless);
  EXPECT_EQ(LauncherCalls, 1);
  EXPECT_TRUE(DlgIsUp(MakeControlId(40, 0, 0)));
  EXPECT_EQ(LockCount, 0);
}

// The extra lock belongs to the dialog and not to the call, so two launches and one drop take
// LockCount through 1, 1 and 0. With a lock for each launch, the single drop would leave the count
// at 1 and the engine locked.
TEST_F(DialogRegistryTest, ADialogLaunchedTwiceHoldsOneExtraLockUntilItsDrop) {
  TestDialog dialog(50, DialogMode_ModelessLocked);
  const ControlId_t parent = MakeControlId(MainWindowDialogNumber, 0, 0);
  const ControlId_t id = MakeControlId(50, 0, 0);
  DlgLaunch(parent, id, CountingLauncher, DialogMode_ModelessLocked);
  EXPECT_EQ(LockCount, 1);
  DlgLaunch(parent, id, CountingLauncher, DialogMode_ModelessLocked);
  EXPECT_EQ(LockCount, 1);
  DlgDrop(id);
  EXPECT_EQ(LockCount, 0);
  EXPECT_FALSE(DlgIsUp(id));
  // A drop of a dialog that is not up releases nothing.
  DlgDrop(MakeControlId(51, 0, 0));
  EXPECT_EQ(LockCount, 0);
}

// A launcher that makes the dialog it is asked for, modeless, and keeps it.
std::unique_ptr<TestDialog> LaunchedDialog;
// Makes number 52 whatever it was asked for, so it fits only ids built with 52. LaunchedDialog
// owns the result until the test resets it, which has to happen while the main window still
// exists.
void MakingLauncher(RegisteredWindow_c *, DialogMode_e Mode) {
  LaunchedDialog = std::make_unique<TestDialog>(52, Mode);
}

// The extra lock is given back when the dialog is dropped or goes away. A launch that leaves no
// dialog has neither to come, so it must end with the count at 0.
TEST_F(DialogRegistryTest, ALockedLaunchThatLeavesNoDialogKeepsNoLock) {
  const ControlId_t parent = MakeControlId(MainWindowDialogNumber, 0, 0);
  const ControlId_t id = MakeControlId(52, 0, 0);
  // No launcher, and a launcher that makes nothing: no dialog, no drop to
  // come.
  DlgLaunch(parent, id, nullptr, DialogMode_ModelessLocked);
  EXPECT_EQ(LockCount, 0);
  DlgLaunch(parent, id, CountingLauncher, DialogMode_ModelessLocked);
  EXPECT_EQ(LockCount, 0);
  // A dialog that goes without a drop gives its lock back as it goes.
  DlgLaunch(parent, id, MakingLauncher, DialogMode_ModelessLocked);
  EXPECT_EQ(LockCount, 1);
  LaunchedDialog.reset();
  EXPECT_EQ(LockCount, 0);
  // The lock went back when the dialog did, so this late drop must not release it a second time
  // and take the count below 0.
  DlgDrop(id);
  EXPECT_EQ(LockCount, 0);
}

TEST_F(DialogRegistryTest, DropEndsAModalDialogAndDestroysAConservedModelessOne) {
  GlobalStyle.Interface.ConserveInterfaceResources = true;
  TestDialog modal(60, DialogMode_Modal), modeless(61, DialogMode_Modeless);
  // No launcher is needed for a dialog that is already registered. Showing it as modal takes one
  // lock, which the drop gives back.
  DlgShowOrCreate(0, MakeControlId(60, 0, 0), nullptr, DialogMode_Modal);
  EXPECT_EQ(LockCount, 1);
  DlgDrop(MakeControlId(60, 0, 0));
  EXPECT_EQ(modal.EndedWithOk, 1);
  EXPECT_EQ(LockCount, 0);
  // This dialog was never shown, yet with the conserve option on its drop destroys the window.
  DlgDrop(MakeControlId(61, 0, 0));
  EXPECT_FALSE(win::IsWindow(modeless.Window()));
}

// A child window maps to its dialog's number with its own control number, 7 here, while the dialog
// and the main window themselves map to control 0. A null window gives 0, which therefore stands
// for no id.
TEST_F(DialogRegistryTest, WindowsMapBackToTheirIds) {
  TestDialog dialog(70, DialogMode_Modeless);
  const win::HWND ok = win::GetDlgItem(dialog.Window(), 7);
  EXPECT_EQ(WindowToDlgId(ok), MakeControlId(70, 0, 7));
  EXPECT_EQ(WindowToDlgId(dialog.Window()), MakeControlId(70, 0, 0));
  EXPECT_EQ(WindowToDlgId(MainWindow), MakeControlId(MainWindowDialogNumber, 0, 0));
  EXPECT_EQ(WindowToDlgId(win::HWND()), 0);
  DlgSetSensitivity(MakeControlId(70, 0, 7), false);
  EXPECT_FALSE(win::IsWindowEnabled(ok));
  DlgSetTitle(MakeControlId(70, 0, 0), "Renamed");
  EXPECT_EQ(win::GetWindowTextString(dialog.Window()), "Renamed");
}

TEST_F(DialogRegistryTest, FocusMovesTheDefaultButtonLookBetweenPushButtons) {
  TestDialog dialog(72, DialogMode_Modeless);
  win::ShowWindow(dialog.Window(), win::SW_SHOW);
  // The button type is a value held in the low style bits and not a set of flags, so the style is
  // masked before it is compared.
  auto type = [&](int Id) {
    return win::GetWindowLongPtr(win::GetDlgItem(dialog.Window(), Id), win::GWL_STYLE) &
           win::BS_TYPEMASK;
  };
  // Focus starts on 7 so that the move to 9 has a default button to take the look from. Moving
  // back then checks the other direction.
  DlgSetFocus(MakeControlId(72, 0, 7));
  DlgSetFocus(MakeControlId(72, 0, 9));
  EXPECT_EQ(win::GetFocus(), win::GetDlgItem(dialog.Window(), 9));
  EXPECT_EQ(type(9), static_cast<intptr_t>(win::BS_DEFPUSHBUTTON));
  EXPECT_EQ(type(7), static_cast<intptr_t>(win::BS_PUSHBUTTON));
  DlgSetFocus(MakeControlId(72, 0, 7));
  EXPECT_EQ(type(7), static_cast<intptr_t>(win::BS_DEFPUSHBUTTON));
  EXPECT_EQ(type(9), static_cast<intptr_t>(win::BS_PUSHBUTTON));
}

// The add-on commands run from 3418 to 3618, which makes 3618 - 3418 + 1 = 201 of them. The last
// id handed out therefore carries 3618, and the next request is refused.
TEST_F(DialogRegistryTest, AddOnMenuOptionsRunOutAfterTwoHundredAndOne) {
  // The callbacks capture nothing, so they can only count in a static, which is set to 0 again in
  // case the test runs more than once in a process.
  static int calls = 0;
  calls = 0;
  ControlId_t id = 0;
  for (int i = 0; i < 201; i++)
    ASSERT_TRUE(AddMenuOption(
        MenuCommandId(3325), "Add-on", 'A', [] { calls++; }, &id))
        << i;
  EXPECT_EQ(id, static_cast<ControlId_t>(0x01FF0000 + 3618));
  EXPECT_FALSE(AddMenuOption(
      MenuCommandId(3325), "One more", 'O', [] {}, &id));
  win::HMENU tools = PopupWith(3325);
  char text[64];
  win::GetMenuString(tools, 3418, text, sizeof text, win::MF_BYCOMMAND);
  EXPECT_STREQ(text, "&Add-on");
  // The first and the last command each reach their callback once, so both ends of the range are
  // covered and calls becomes 2.
  win::SendMessage(MainWindow, win::WM_COMMAND, 3418, 0);
  win::SendMessage(MainWindow, win::WM_COMMAND, 3618, 0);
  EXPECT_EQ(calls, 2);
  // An id past the table is not an add-on command.
  win::SendMessage(MainWindow, win::WM_COMMAND, 3619, 0);
  EXPECT_EQ(calls, 2);
  // A command in no popup gets nothing.
  EXPECT_FALSE(AddMenuSeparator(MenuCommandId(9999)));
  EXPECT_TRUE(AddMenuSeparator(MenuCommandId(3152)));
}

std::vector<std::string> ComboEntries(win::HWND Combo) {
  std::vector<std::string> entries;
  const auto count = win::SendMessage(Combo, win::CB_GETCOUNT, 0, 0);
  for (intptr_t i = 0; i < count; i++) {
    // CB_GETLBTEXT copies the whole entry without being told the size of the buffer, so entries
    // have to stay below 100 characters.
    char text[100] = {};
    win::SendMessage(Combo, win::CB_GETLBTEXT, static_cast<win::WPARAM>(i),
                     reinterpret_cast<win::LPARAM>(text));
    entries.push_back(text);
  }
  return entries;
}

TEST_F(DialogRegistryTest, OptionMenusListZonesAndReaders) {
  TestDialog dialog(80, DialogMode_Modeless);
  const ControlId_t combo = MakeControlId(80, 0, 8);
  const win::HWND box = win::GetDlgItem(dialog.Window(), 8);
  ASSERT_TRUE(box);
  ASSERT_TRUE(DlgIdIsValid(combo));

  RegisterDataSetReader(ConvertAsciiDataFile, nullptr, "ZYNARIS", nullptr, nullptr, "dat");
  RegisterDataSetReader(ConvertAsciiDataFile, nullptr, "A reader with a long name", nullptr,
                        nullptr, "x");
  // Readers are listed in the order they were registered, with an entry for all files after them.
  // Names are cut to 20 characters: the second has 25 and loses " name".
  DlgOptionMenuFillWithSet(combo, nullptr, SetList_Readers);
  EXPECT_EQ(ComboEntries(box),
            (std::vector<std::string>{"ZYNARIS", "A reader with a long", "All DataFiles"}));
  // The reader list belongs to the engine and not to this test, so it is emptied before another
  // test can see these two.
  FreeDataSetReaders();

  DataSet_s data;
  data.Zones.resize(2);
  data.NumZones = 2;
  data.Zones[0].Name = strdup("Heads");
  Frame_s frame;
  frame.DataSet = &data;
  CurFrame = &frame;
  Set_pa zones = AllocSet(false);
  AddToSet(zones, 0, false);
  AddToSet(zones, 1, false);
  // Set members count from 0 and labels from 1, so member 1 is the entry "2 :  ", where the zone
  // has no name to show. Passing -1 further down leaves nothing selected.
  DlgOptionMenuSelectSetMember(combo, zones, 1, SetList_Zones);
  EXPECT_EQ(ComboEntries(box), (std::vector<std::string>{"1 : Heads", "2 :  "}));
  EXPECT_EQ(DlgOptionMenuGet(combo), 1);
  DlgOptionMenuSelectSetMember(combo, zones, -1, SetList_Zones);
  EXPECT_EQ(DlgOptionMenuGet(combo), -1);
  DeallocSet(&zones);
  // CurFrame points at a local frame and must let go of it before the frame and its data set leave
  // scope.
  CurFrame = nullptr;
}

// A kind whose family registered entry points goes to them, after the
// checks of the kind; the others keep the launcher of their number.
TEST_F(DialogRegistryTest, DialogKindsGoToTheirFamilysEntryPoints) {
  static std::vector<std::string> calls;
  calls.clear();
  RegisterDialogKindEntries(DialogKind_MacroViewer, {[] { calls.push_back("launch viewer"); },
                                                     [] { calls.push_back("drop viewer"); }});
  RegisterDialogKindEntries(DialogKind_PlotAttributes, {[] { calls.push_back("launch sheet"); },
                                                        [] { calls.push_back("drop sheet"); }});
  EXPECT_TRUE(LaunchDialogByKind(DialogKind_MacroViewer));
  EXPECT_TRUE(DropDialogByKind(DialogKind_MacroViewer));
  EXPECT_FALSE(LaunchDialogByKind(DialogKind_PlotAttributes)); // no frame with data
  EXPECT_TRUE(DropDialogByKind(DialogKind_PlotAttributes));
  EXPECT_TRUE(LaunchDialogByKind(DialogKind_QuickMacroPanel));
  // "launch sheet" is absent because the check for a frame with data comes before the entry point,
  // while the drop has no such check. The quick macro panel has no launcher, and its launch still
  // returns true with a message box as the only sign.
  EXPECT_EQ(calls, (std::vector<std::string>{"launch viewer", "drop viewer", "drop sheet"}));
  EXPECT_EQ(Recorder->Texts(),
            (std::vector<std::string>{
                "Cannot Launch plot attributes dialog: The current frame does not have an "
                "attached dataset",
                "Quick Macro Panel is not available in this version of Zynaris."}));
}

TEST_F(DialogRegistryTest, PlotAttributesNeedAFieldFrameWithData) {
  LauncherCalls = 0;
  Frame_s frame;
  DataSet_s data;
  CurFrame = &frame;
  EXPECT_FALSE(LaunchDialogByKind(DialogKind_PlotAttributes));
  frame.DataSet = &data;
  frame.FrameMode = Frame_Sketch;
  EXPECT_FALSE(LaunchDialogByKind(DialogKind_PlotAttributes));
  frame.FrameMode = Frame_TwoD;
  // The frame now passes both checks, but no launcher is registered, so this launch returns true
  // and puts up the third message. After the registration below, the same call reaches the
  // launcher instead.
  EXPECT_TRUE(LaunchDialogByKind(DialogKind_PlotAttributes));
  RegisterDialogLauncher(PlotAttrSheetDialogNumber, CountingLauncher);
  EXPECT_TRUE(LaunchDialogByKind(DialogKind_PlotAttributes));
  // CountingLauncher made no window, so the drop returns true even with no dialog to take down.
  EXPECT_TRUE(DropDialogByKind(DialogKind_PlotAttributes));
  CurFrame = nullptr;
  EXPECT_EQ(Recorder->Texts(),
            (std::vector<std::string>{
                "Cannot Launch plot attributes dialog: The current frame does not have an "
                "attached dataset",
                "Cannot launch plot attributes dialog when current frame is a sketch frame",
                "Plot Attributes is not available in this version of Zynaris."}));
  EXPECT_EQ(LauncherCalls, 1);
  EXPECT_EQ(LauncherMode, DialogMode_Modeless);
  EXPECT_EQ(LockCount, 0);
}

TEST(MenuTextWithMnemonic, AmpersandsAreDoubledAndTheFirstMnemonicMarked) {
  struct Case {
    const char *Text;
    char Mnemonic;
    const char *Expected;
  };
  // In "a&&&b" the first two ampersands are the literal one, doubled, and the third marks the b.
  // Lower case 'a' marks the second letter of "Save as", while 'A' passes over that letter and
  // marks the last word.
  const Case cases[] = {
      {"a&b", 'b', "a&&&b"},
      {"Save as", 'a', "S&ave as"},
      {"Save As", 'A', "Save &As"}, // exact case
      {"Open", 'x', "Open"},        // a mnemonic that does not occur adds nothing
      {"", 'x', ""},
  };
  for (const Case &c : cases)
    EXPECT_EQ(MenuTextWithMnemonic(c.Text, c.Mnemonic), c.Expected) << c.Text;
}

TEST(DialogRegistryBatch, NothingIsLaunchedInBatchMode) {
  LauncherCalls = 0;
  BatchModeFlag = true;
  DlgLaunch(0, MakeControlId(40, 0, 0), CountingLauncher, DialogMode_Modeless);
  // The flag is global and goes back before the checks, so later tests do not run in batch mode.
  BatchModeFlag = false;
  EXPECT_EQ(LauncherCalls, 0);
  EXPECT_EQ(LockCount, 0);
}

} // namespace
