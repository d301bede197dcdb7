/*
 * Checks how the dialog and sheet base classes open, close, lock and disable their windows, and
 * which texts and help topics the helpers around them give. The fixture registers a small template
 * that tests open as a modal or modeless dialog; sheets get page templates of their own. State
 * changes are collected in Broadcasts and page switches in Activated, so a test can compare the
 * whole sequence. A modal dialog runs its loop inside DoModal, so whatever must happen while it is
 * up is handed to Session->OnModal beforehand.
 */
#include "DialogFixture.h"

#include "engine/data/Lock.h"
#include "engine/gui/DialogBase.h"
#include "engine/gui/FrameworkResources.h"
#include "engine/gui/HelpTopics.h"
#include "engine/settings/StyleCore.h"

namespace {

// The least a dialog needs: there are no controls to attach, and true reports that as success.
class PlainDialog : public CQZBaseDialog {
public:
  using CQZBaseDialog::CQZBaseDialog;

protected:
  Boolean_t SubclassControls() override { return true; }
};

constexpr int TestTemplate = 9001;

class DialogBaseTest : public DialogTest {
protected:
  // Help topics and broadcasts are shared state and start afresh for each test. The template has
  // no WS_VISIBLE, so the modeless tests show their dialogs themselves.
  void SetUp() override {
    DialogTest::SetUp();
    ResetHelpTopics();
    Broadcasts.clear();
    AddStateChangeListener(NoteBroadcast);
    win::ResourceTable table;
    AddFrameworkResources(&table);
    win::DialogTemplate t;
    t.Caption = "Plain";
    t.Style = win::WS_POPUP | win::WS_CAPTION;
    t.Cx = 120;
    t.Cy = 60;
    // WS_GROUP on OK ends the radio group begun by item 10, so 10 and 11 exclude each other and OK
    // stays out of it.
    t.Items = {
        win::DialogItem(10, "Button", "One",
                        win::BS_AUTORADIOBUTTON | win::WS_TABSTOP | win::WS_GROUP, 4, 4, 50, 10),
        win::DialogItem(11, "Button", "Two", win::BS_AUTORADIOBUTTON, 4, 16, 50, 10),
        win::DialogItem(win::IDOK, "Button", "OK",
                        win::BS_PUSHBUTTON | win::WS_TABSTOP | win::WS_GROUP, 60, 40, 40, 14)};
    table.Dialogs[TestTemplate] = t;
    win::RegisterResources("libzyn", std::move(table));
  }
  void TearDown() override {
    ResetHelpTopics();
    DialogTest::TearDown();
  }
};

TEST_F(DialogBaseTest, AModalDialogBroadcastsItsEndOnceAndNestsItsDisabling) {
  PlainDialog dialog(TestTemplate, {}, 112);
  Session->OnModal([&](win::testing::Driver &d) {
    EXPECT_EQ(Broadcasts, (std::vector<int>{StateChange_ModalBegin}));
    EXPECT_EQ(ControlWindow(MakeControlId(112, 0, 0)), d.Window());
    // Disabling is counted: two calls with false and one with true leave one outstanding, so the
    // window stays disabled until the next true. A direct EnableWindow does not change the count.
    dialog.EnableWindowNested(false);
    dialog.EnableWindowNested(false);
    dialog.EnableWindowNested(true);
    EXPECT_FALSE(win::IsWindowEnabled(d.Window()));
    win::EnableWindow(d.Window(), true); // a stray enable keeps the nesting
    EXPECT_FALSE(win::IsWindowEnabled(d.Window()));
    dialog.EnableWindowNested(true);
    EXPECT_TRUE(win::IsWindowEnabled(d.Window()));
    // The dialog is first hidden and then ended, yet the list checked after DoModal must hold a
    // single ModalEnd.
    win::ShowWindow(d.Window(), win::SW_HIDE);
    dialog.EndDialogNotify(win::IDOK);
  });
  EXPECT_EQ(dialog.DoModal(), win::IDOK);
  EXPECT_EQ(Broadcasts, (std::vector<int>{StateChange_ModalBegin, StateChange_ModalEnd}));
  EXPECT_FALSE(ControlWindow(MakeControlId(112, 0, 0)));
}

// Points at a dialog on LaunchPlain's stack, so it is valid while DoModal runs and is cleared
// right after.
PlainDialog *Running = nullptr;
void LaunchPlain(RegisteredWindow_c *Parent, DialogMode_e) {
  PlainDialog dialog(TestTemplate, ParentWindow(Parent), 113);
  Running = &dialog;
  dialog.DoModal();
  Running = nullptr;
}

TEST_F(DialogBaseTest, AModalDialogLaunchedThroughTheRegistryHoldsTheLockWhileUp) {
  const ControlId_t id = MakeControlId(113, 0, 0);
  const int32_t before = LockCount;
  Session->OnModal([&](win::testing::Driver &d) {
    EXPECT_EQ(DlgIdToDialog(id), Running);
    EXPECT_TRUE(DlgIsUp(id));
    EXPECT_EQ(WindowToDlgId(d.Window()), id);
    EXPECT_EQ(LockCount, before + 3); // the launch, the show and the dialog's own
    d.Click(win::IDOK);               // closed by the user, not dropped
  });
  // The launch returns when the modal dialog has ended. By then the three locks must be released
  // and the id must find no dialog.
  DlgLaunch(MakeControlId(1, 0, 0), id, LaunchPlain, DialogMode_Modal);
  EXPECT_EQ(LockCount, before);
  EXPECT_FALSE(DlgIdToDialog(id));

  // This run is closed by the program rather than by a click. It must release the locks and
  // announce its end in the same way, hence two equal pairs of broadcasts.
  Session->OnModal([&](win::testing::Driver &) { DlgDrop(id); });
  DlgLaunch(MakeControlId(1, 0, 0), id, LaunchPlain, DialogMode_Modal);
  EXPECT_EQ(LockCount, before);
  EXPECT_EQ(Broadcasts, (std::vector<int>{StateChange_ModalBegin, StateChange_ModalEnd,
                                          StateChange_ModalBegin, StateChange_ModalEnd}));
}

TEST_F(DialogBaseTest, ModelessDialogsComeBackWhereTheyWere) {
  // Made with new because a modeless dialog deletes itself with its window; the pointer must not
  // be used after DestroyWindow.
  auto *dialog = new PlainDialog(DialogMode_Modeless, TestTemplate, 60);
  ASSERT_TRUE(dialog->CreateModeless({}));
  win::HWND window = dialog->m_hWnd;
  win::ShowWindow(window, win::SW_SHOW);
  win::CheckDlgButton(window, 11, 1);
  win::MoveWindow(window, 33, 44, 200, 100, true);
  win::ShowWindow(window, win::SW_HIDE);
  EXPECT_TRUE(Broadcasts.empty());
  dialog->DestroyWindow(); // deletes itself
  // A new object with the same number 60 opens where the first was left, so the place is kept
  // outside the object.
  auto *again = new PlainDialog(DialogMode_Modeless, TestTemplate, 60);
  ASSERT_TRUE(again->CreateModeless({}));
  win::RECT r;
  win::GetWindowRect(again->m_hWnd, &r);
  EXPECT_EQ(r.left, 33);
  EXPECT_EQ(r.top, 44);
  again->DestroyWindow();
  // The locked kind announces itself as a modal dialog does. The list was empty until now, so both
  // entries come from this dialog.
  auto *locked = new PlainDialog(DialogMode_ModelessLocked, TestTemplate, 61);
  ASSERT_TRUE(locked->CreateModeless({}));
  win::ShowWindow(locked->m_hWnd, win::SW_SHOW);
  locked->DestroyWindow();
  EXPECT_EQ(Broadcasts, (std::vector<int>{StateChange_ModalBegin, StateChange_ModalEnd}));
}

TEST_F(DialogBaseTest, FirstFocusSkipsUncheckedRadioButtons) {
  auto *dialog = new PlainDialog(DialogMode_Modeless, TestTemplate, 62);
  ASSERT_TRUE(dialog->CreateModeless({}));
  win::CheckDlgButton(dialog->m_hWnd, 11, 1);
  // Item 10 comes first and has the tab stop in the template, but it is unchecked, so the focus
  // goes to the checked 11.
  EXPECT_EQ(FirstFocusControl(dialog->m_hWnd), win::GetDlgItem(dialog->m_hWnd, 11));
  dialog->DestroyWindow();
}

TEST_F(DialogBaseTest, ContextHelpOfThePlotAttributePages) {
  bool xy = false;
  GuiServices_s services;
  // The service holds xy by reference, so changing the variable switches the answer without
  // installing the services again. Frame kind and page then choose the topic: 1353 gives 2540 on
  // field page 1 and 2762 on XY page 2.
  services.IsXYFrame = [&] { return xy; };
  InstallGuiServices(std::move(services));
  PlotAttrFieldPage = 1;
  ShowContextHelp(1353);
  xy = true;
  PlotAttrXYPage = 2;
  ShowContextHelp(1353);
  ShowContextHelp(1265);
  ShowContextHelp(5400);
  ShowContextHelp(1082); // the read-data options sheet is not up
  // Five requests leave four contexts, so one of them opens no help.
  EXPECT_EQ(Session->HelpContexts(), (std::vector<win::ULONG_PTR>{2540, 2762, 2724, 1082}));
  EXPECT_EQ(ContextHelpTopic(1056), 1056);
}

TEST_F(DialogBaseTest, AboutAddOnsListsPathsAndAddOns) {
  EXPECT_EQ(AboutAddOnsText("/opt/zynaris", "", {}),
            "Zynaris Path: /opt/zynaris\nLibZyn Path: Not available\n\nNo Add-Ons Available.");
  // The two add-ons differ in their optional parts: an empty initializer is shown as InitZynAddOn,
  // and the one with an empty full path gets no line for it.
  AddOnSummary_s panel{"Panels", "1.0", "Team", true, "panelo.so", "/lib/panelo.so", ""};
  AddOnSummary_s auto_{"Automation", "2", "Team", false, "zynax", "", "InitAuto"};
  EXPECT_EQ(
      AboutAddOnsText("h", "l", {panel, auto_}),
      "Zynaris Path: h\nLibZyn Path: l\n\n"
      "Panels\n    Version: 1.0\n    Author: Team\n    Type: Standard V7\n"
      "    Library: panelo.so\n    Full Path: /lib/panelo.so\n    Initializer: InitZynAddOn\n\n"
      "Automation\n    Version: 2\n    Author: Team\n    Type: ActiveX V7\n"
      "    Library: zynax\n    Initializer: InitAuto\n\n");
}

TEST_F(DialogBaseTest, InformationDialogsAndPleaseWait) {
  LaunchInfoDialog(110);
  win::HWND about = ControlWindow(MakeControlId(110, 0, 0));
  ASSERT_TRUE(about);
  EXPECT_EQ(win::GetWindowTextString(win::GetDlgItem(about, 3624)), "Zynaris Version: 7.5-1-2");
  EXPECT_EQ(win::GetWindowTextString(win::GetDlgItem(about, 3623)), "        for MS-WINDOWS");
  AboutZynarisDialogCallback(5);
  EXPECT_FALSE(win::IsWindow(about));
  LaunchInfoDialog(109);
  win::HWND addOns = ControlWindow(MakeControlId(109, 0, 0));
  ASSERT_TRUE(addOns);
  std::string text = win::GetWindowTextString(win::GetDlgItem(addOns, 3620));
  // The path after the prefix depends on the machine, so the start alone is compared.
  // AboutAddOnsText writes \n while the control holds \r\n, so line ends are converted on the way.
  EXPECT_EQ(text.rfind("Zynaris Path: ", 0), 0u);
  EXPECT_NE(text.find("\r\n\r\nNo Add-Ons Available."), std::string::npos);
  win::testing::Driver(addOns).Screenshot("about-add-ons");
  AboutAddOnsDialogCallback(5);

  LaunchPleaseWait("Please wait while print commands are generated.");
  win::HWND wait = ControlWindow(MakeControlId(111, 0, 0));
  ASSERT_TRUE(wait);
  EXPECT_EQ(win::GetWindowTextString(win::GetDlgItem(wait, 3634)),
            "Please wait while print commands are generated.");
  EXPECT_EQ(InterruptButtonCount(), 1);
  DropPleaseWait();
  EXPECT_EQ(InterruptButtonCount(), 0);
  // With wait dialogs turned off there is no window, but DropPleaseWait is still called, and the
  // engine must end up unlocked.
  GlobalStyle.Interface.ShowWaitDialogs = false;
  LaunchPleaseWait("Working");
  EXPECT_FALSE(ControlWindow(MakeControlId(111, 0, 0)));
  DropPleaseWait();
  EXPECT_FALSE(IsZynarisLocked());
}

} // namespace

namespace {

// Who was told of a page switch, in order: "sheet" for the sheet's hook, otherwise the page's
// name.
std::vector<std::string> Activated;

class TestPage : public CQZBasePage {
public:
  TestPage(int Template, std::string Name) : CQZBasePage(Template), m_name(std::move(Name)) {}

protected:
  void CreatePageControls() override {}
  void OnPageShown() override { Activated.push_back(m_name); }

private:
  std::string m_name;
};

class BaseTestSheet : public CQZBaseSheet {
public:
  BaseTestSheet() : CQZBaseSheet("Sheet", {}, 10, 0) {}
  void OnPageActivate(CQZBasePage *) override { Activated.push_back("sheet"); }
};

TEST_F(DialogBaseTest, SheetsSwitchPagesAndNestTheirDisabling) {
  win::ResourceTable table;
  AddFrameworkResources(&table);
  for (int id : {9101, 9102}) {
    win::DialogTemplate page;
    page.Caption = id == 9101 ? "First" : "Second";
    page.Style = win::WS_CHILD;
    page.Cx = 100;
    page.Cy = 60;
    page.Items = {win::DialogItem(20 + id % 10, "Button", "B", win::WS_TABSTOP, 4, 4, 40, 14)};
    table.Dialogs[id] = page;
  }
  win::RegisterResources("libzyn", std::move(table));
  // Page templates are looked up through this process-wide handle, so it is set before the sheet
  // is created and reset at the end.
  afx::AfxSetResourceHandle(win::GetModuleHandle("libzyn"));
  Activated.clear();
  // The sheet is given plain pointers; declared before it, the pages outlive it.
  TestPage first(9101, "first"), second(9102, "second");
  BaseTestSheet sheet;
  sheet.AddPage(&first);
  sheet.AddPage(&second);
  ASSERT_TRUE(sheet.CreateModeless({}, DialogMode_Modeless));
  EXPECT_EQ(ControlWindow(MakeControlId(10, 0, 0)), sheet.m_hWnd);
  EXPECT_TRUE(sheet.SelectPage(1));
  EXPECT_EQ(sheet.GetActiveIndex(), 1);
  // Creating the sheet already activates the first page, which accounts for the first pair. In
  // each pair the sheet's hook runs before the page's.
  EXPECT_EQ(Activated, (std::vector<std::string>{"sheet", "first", "sheet", "second"}));
  sheet.EnableWindowNested(false);
  sheet.EnableWindowNested(false);
  sheet.EnableWindowNested(true);
  EXPECT_FALSE(win::IsWindowEnabled(sheet.m_hWnd));
  EXPECT_TRUE(sheet.SelectPage(0)); // a disabled sheet stays disabled
  EXPECT_FALSE(win::IsWindowEnabled(sheet.m_hWnd));
  sheet.EnableWindowNested(true);
  EXPECT_TRUE(win::IsWindowEnabled(sheet.m_hWnd));
  sheet.DestroyWindow();
  EXPECT_TRUE(Broadcasts.empty());
  afx::AfxSetResourceHandle({});
}

// The read-data options sheet (91) answers its Help with the topic of the
// page it shows.
class ReadDataOptionsSheet : public CQZBaseSheet {
public:
  ReadDataOptionsSheet() : CQZBaseSheet("Options", {}, 91, 0) {}
};

TEST_F(DialogBaseTest, ContextHelpOfTheReadDataOptionsFollowsItsPage) {
  win::ResourceTable table;
  for (int id : {9101, 9102, 9103}) {
    win::DialogTemplate page;
    page.Style = win::WS_CHILD;
    page.Cx = 100;
    page.Cy = 60;
    table.Dialogs[id] = page;
  }
  win::RegisterResources("libzyn", std::move(table));
  afx::AfxSetResourceHandle(win::GetModuleHandle("libzyn"));
  TestPage first(9101, "first"), second(9102, "second"), third(9103, "third");
  ReadDataOptionsSheet sheet;
  for (TestPage *page : {&first, &second, &third})
    sheet.AddPage(page);
  ASSERT_TRUE(sheet.CreateModeless({}, DialogMode_Modeless));
  // The topic is 2920 plus the index of the page shown, so page 2 gives 2922. Once the sheet is
  // gone, 1082 comes back unchanged.
  EXPECT_EQ(ContextHelpTopic(1082), 2920);
  ASSERT_TRUE(sheet.SelectPage(2));
  EXPECT_EQ(ContextHelpTopic(1082), 2922);
  sheet.DestroyWindow();
  EXPECT_EQ(ContextHelpTopic(1082), 1082);
  afx::AfxSetResourceHandle({});
}

} // namespace

namespace {

// A sheet launched as the engine launches them: on the heap, handed to its
// window, with the Close and Help row.
class ClosingSheet : public CQZBaseSheet {
public:
  ClosingSheet(int *Closes, bool *Deleted)
      : CQZBaseSheet(9100, "Sheet", {}, 10, 0), m_closes(Closes), m_deleted(Deleted) {}
  ~ClosingSheet() override { *m_deleted = true; }

protected:
  void CreateSheetControls() override { CreateCloseAndHelp(1151); }
  // Counting without destroying the window lets the test send two close requests to the same
  // sheet.
  void OnCloseSheet() override { ++*m_closes; }

private:
  int *m_closes;
  bool *m_deleted;
};

// Gives the child's window rectangle in Parent's client coordinates, so that positions in the
// layout checks can be compared with each other and with the client size.
win::RECT ChildRect(win::HWND Parent, win::HWND Child) {
  win::RECT r{};
  win::GetWindowRect(Child, &r);
  win::POINT a{r.left, r.top}, b{r.right, r.bottom};
  win::ScreenToClient(Parent, &a);
  win::ScreenToClient(Parent, &b);
  return {a.x, a.y, b.x, b.y};
}

TEST_F(DialogBaseTest, SheetsGetEvenTabsTheirPageWidthAndACloseAndHelpRow) {
  win::ResourceTable table;
  AddFrameworkResources(&table);
  for (int id : {9101, 9102}) {
    win::DialogTemplate page;
    page.Caption = id == 9101 ? "Top" : "A much longer tab";
    page.Style = win::WS_CHILD;
    page.Cx = 100;
    page.Cy = 60;
    table.Dialogs[id] = page;
  }
  table.Strings[9100] = "150"; // the page width in dialog units
  win::RegisterResources("libzyn", std::move(table));
  afx::AfxSetResourceHandle(win::GetModuleHandle("libzyn"));
  auto first = std::make_unique<TestPage>(9101, "first");
  auto second = std::make_unique<TestPage>(9102, "second");
  int closes = 0;
  bool deleted = false;
  // CreateSelfDeleting takes the sheet over. The raw pointer taken below stays valid until the
  // window is destroyed; the pages remain the test's own.
  auto made = std::make_unique<ClosingSheet>(&closes, &deleted);
  made->AddPage(first.get());
  made->AddPage(second.get());
  ClosingSheet *sheet = made.get();
  ASSERT_TRUE(CQZBaseSheet::CreateSelfDeleting(std::move(made), {}, DialogMode_Modeless));
  const win::HWND w = sheet->m_hWnd;

  const win::HWND tabs = win::GetDlgItem(w, afx::AFX_IDC_TAB_CONTROL);
  win::RECT tab0{}, tab1{};
  win::SendMessage(tabs, afx::TCM_GETITEMRECT, 0, reinterpret_cast<win::LPARAM>(&tab0));
  win::SendMessage(tabs, afx::TCM_GETITEMRECT, 1, reinterpret_cast<win::LPARAM>(&tab1));
  // The captions differ greatly in length, so equal widths show that the tabs are not sized by
  // their own text.
  EXPECT_EQ(tab0.right - tab0.left, tab1.right - tab1.left);
  EXPECT_EQ(tab1.left, tab0.right);

  const win::RECT page = ChildRect(w, first->GetSafeHwnd());
  // 150 units come from string 9100 and replace the 100 of the page templates. 22 units is the
  // height expected under the page for the button row.
  win::RECT units{0, 0, 150, 22};
  win::MapDialogRect(w, &units);
  EXPECT_EQ(page.right - page.left, units.right);
  // The tab strip keeps its 4 units over the page.
  win::RECT strip{0, 0, 104, 0}, pageUnits{0, 0, 100, 0};
  // The 4 units are found as 104 less 100 after mapping; mapped on their own they could round to
  // another number of pixels.
  win::MapDialogRect(w, &strip);
  win::MapDialogRect(w, &pageUnits);
  const win::RECT t = ChildRect(w, tabs);
  EXPECT_EQ(t.right - t.left - (page.right - page.left), strip.right - pageUnits.right);
  win::RECT client;
  win::GetClientRect(w, &client);
  EXPECT_EQ(client.bottom - page.bottom, units.bottom);

  EXPECT_FALSE(win::GetDlgItem(w, win::IDCANCEL));
  const win::HWND close = win::GetDlgItem(w, win::IDOK);
  const win::HWND help = win::GetDlgItem(w, HelpButtonControl);
  ASSERT_TRUE(close && help);
  char text[32] = {};
  win::GetWindowText(close, text, sizeof text);
  EXPECT_STREQ(text, "Close");
  EXPECT_TRUE(win::IsWindowVisible(close) && win::IsWindowEnabled(close));
  win::RECT size{0, 0, 50, 14};
  win::MapDialogRect(w, &size);
  const win::RECT c = ChildRect(w, close), h = ChildRect(w, help);
  EXPECT_EQ(c.right - c.left, size.right);
  EXPECT_EQ(h.bottom - h.top, size.bottom);
  EXPECT_GE(c.top, page.bottom);
  EXPECT_LE(c.bottom, client.bottom);
  // Three equal gaps across the sheet (one pixel of rounding).
  EXPECT_NEAR(c.left, h.left - c.right, 1);
  EXPECT_NEAR(c.left, client.right - h.right, 1);

  win::SendMessage(w, win::WM_COMMAND, win::MAKEWPARAM(HelpButtonControl, win::BN_CLICKED),
                   static_cast<win::LPARAM>(help.Id));
  EXPECT_EQ(Session->HelpContexts().size(), 1u);
  // The Close button, which has the id IDOK, and WM_CLOSE both lead to OnCloseSheet, giving 2. The
  // object lives on until DestroyWindow below, which deletes it and clears its id.
  win::SendMessage(w, win::WM_COMMAND, win::MAKEWPARAM(win::IDOK, win::BN_CLICKED),
                   static_cast<win::LPARAM>(close.Id));
  win::SendMessage(w, win::WM_CLOSE, 0, 0);
  EXPECT_EQ(closes, 2);
  EXPECT_FALSE(deleted);

  win::DestroyWindow(w);
  EXPECT_TRUE(deleted);
  EXPECT_FALSE(ControlWindow(MakeControlId(10, 0, 0)));
  afx::AfxSetResourceHandle({});
}

} // namespace
