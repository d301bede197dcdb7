// Tests of property sheets and pages driven through the headless display:
// tabs made by the sheet, pages made when first shown, a page that refuses
// to be left, OK, Apply and Cancel, and a screenshot of a sheet.
#include "AfxTestSupport.h"

#include "platform/afx/PropertySheet.h"
#include "platform/afx/SheetTestDriver.h"
#include "platform/win/TestDriver.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace afx;
using win::testing::Driver;
using win::testing::HeadlessSession;
namespace Sheets = afx::testing;

namespace {

constexpr int IdcValue = 1001;
constexpr int IdcFlag = 1002;

// Every page uses the same control numbers, so a test reaches a field through a Driver on the
// page's own window. The ampersand in "&Flag" makes F the letter that acts with Alt.
win::DialogTemplate PageTemplate(const std::string &Caption, int Cx, int Cy) {
  win::DialogTemplate T = afxtest::CaptionedDialog(Caption, Cx, Cy);
  T.Items.push_back({0xFFFF, "Static", Caption + " value:", win::WS_VISIBLE, 0, 6, 8, 60, 10});
  T.Items.push_back(
      {IdcValue, "Edit", "", win::WS_VISIBLE | win::WS_TABSTOP | win::WS_BORDER, 0, 70, 6, 60, 12});
  T.Items.push_back({IdcFlag, "Button", "&Flag",
                     win::WS_VISIBLE | win::WS_TABSTOP | win::BS_AUTOCHECKBOX, 0, 6, 24, 60, 12});
  return T;
}

win::HINSTANCE SheetModule() {
  win::ResourceTable Table;
  Table.Dialogs[100] = PageTemplate("General", 160, 60);
  Table.Dialogs[101] = PageTemplate("Sorption", 180, 70);
  Table.Dialogs[102] = PageTemplate("Decay", 150, 50);
  return win::RegisterResources("sheet_test", std::move(Table));
}

// A page that counts what the sheet asks of it and exchanges one integer
// and one check box.
class CountingPage : public CPropertyPage {
public:
  // The template number is not checked here. One that the module lacks, such as 999, shows up only
  // when a sheet tries to make the page.
  explicit CountingPage(int Template) : CPropertyPage(Template, SheetModule()) {}

  // The call is counted even when the page refuses. The base class is then skipped, because &&
  // stops at the false flag.
  bool OnSetActive() override {
    ++SetActive;
    return AllowShow && CPropertyPage::OnSetActive();
  }
  // A refusal by AllowLeave skips the base class, so the fields are not read and no message box
  // appears. With the flag set, the base class reads the fields and refuses text that does not
  // convert.
  bool OnKillActive() override {
    ++KillActive;
    return AllowLeave && CPropertyPage::OnKillActive();
  }
  bool OnApply() override {
    ++Applied;
    return CPropertyPage::OnApply();
  }
  // Only counts. The values are already in the members by then, since the page's fields are read
  // when it is left or OK is pressed.
  void OnOK() override { ++Oks; }
  void OnCancel() override { ++Cancels; }
  // The same two lines work in both directions, filling the controls from the members or reading
  // them back, as pDX says.
  void DoDataExchange(CDataExchange *pDX) override {
    DDX_Text(pDX, IdcValue, Value);
    DDX_Check(pDX, IdcFlag, Flag);
  }

  int Value = 0;
  int Flag = 0;
  // Switches a test flips, even while the sheet is up, to make the page refuse to be shown or
  // left.
  bool AllowShow = true;
  bool AllowLeave = true;
  int SetActive = 0, KillActive = 0, Applied = 0, Oks = 0, Cancels = 0;
};

// Three pages on one sheet, with values 7, 8 and 9 set before any window exists. A page copies its
// value into the field when it is made, so a later assignment would not show.
struct Fixture {
  Fixture() {
    AfxSetResourceHandle(SheetModule());
    Sheet.AddPage(&General);
    Sheet.AddPage(&Sorption);
    Sheet.AddPage(&Decay);
    General.Value = 7;
    Sorption.Value = 8;
    Decay.Value = 9;
  }
  // The order of the members matters at the end: they are destroyed in reverse, the sheet before
  // the pages it points to and the session last.
  HeadlessSession Session;
  CountingPage General{100}, Sorption{101}, Decay{102};
  CPropertySheet Sheet{"Transport Parameters"};
};

} // namespace

TEST(PropertySheet, TabsSwitchPagesMadeWhenFirstShown) {
  Fixture F;
  F.Sheet.SetTitle("Option 1 Single Constituent");
  std::string Shot;
  F.Session.OnModal([&](Driver &D) {
    EXPECT_EQ(D.Caption(), "Option 1 Single Constituent");
    EXPECT_EQ(Sheets::TabCount(D), 3);
    EXPECT_EQ(Sheets::ActiveTab(D), 0);
    EXPECT_TRUE(win::IsWindowVisible(F.General.m_hWnd));
    EXPECT_FALSE(F.Sorption.m_hWnd); // not made until shown
    EXPECT_EQ(Driver(F.General.m_hWnd).Text(IdcValue), "7");
    EXPECT_TRUE(Driver(F.General.m_hWnd).Focused(IdcValue));
    EXPECT_FALSE(D.Enabled(ID_APPLY_NOW));

    Sheets::ClickTab(D, 1);
    EXPECT_EQ(Sheets::ActiveTab(D), 1);
    EXPECT_EQ(F.Sheet.GetActiveIndex(), 1);
    EXPECT_EQ(F.Sheet.GetActivePage(), &F.Sorption);
    EXPECT_FALSE(win::IsWindowVisible(F.General.m_hWnd));
    EXPECT_TRUE(win::IsWindowVisible(F.Sorption.m_hWnd));
    EXPECT_EQ(Driver(F.Sorption.m_hWnd).Text(IdcValue), "8");
    // The page lies below the tab strip, inside the sheet.
    win::RECT Page, Tabs;
    // Both rectangles are in screen coordinates, so they can be compared although the two windows
    // differ in place and parent.
    win::GetWindowRect(F.Sorption.m_hWnd, &Page);
    win::GetWindowRect(Sheets::TabStrip(D), &Tabs);
    EXPECT_GE(Page.top, Tabs.bottom);
    // The typed 12 reaches Sorption.Value when the next tab click leaves this page, before OK is
    // pressed.
    Driver(F.Sorption.m_hWnd).Type(IdcValue, "12");
    Shot = D.Screenshot("property_sheet_sorption");

    Sheets::ClickTab(D, 0); // back: the page is not made again
    // Once for the first showing and once for the return.
    EXPECT_EQ(F.General.SetActive, 2);
    D.Click(win::IDOK);
  });
  EXPECT_EQ(F.Sheet.DoModal(), win::IDOK);
  EXPECT_EQ(F.Sorption.Value, 12);
  // OK asks the pages made, not the one never shown.
  EXPECT_EQ(F.General.Oks, 1);
  EXPECT_EQ(F.Sorption.Oks, 1);
  EXPECT_EQ(F.Decay.Oks, 0);
  EXPECT_EQ(F.Decay.SetActive, 0);
  // The file is looked for only if Screenshot gave a path.
  if (!Shot.empty()) {
    EXPECT_TRUE(std::filesystem::exists(Shot));
  }
}

// Alt and a letter typed in a sheet reach the shown page's controls, as a
// plain dialog's: "&Flag" checks the page's box, and only the shown page's.
TEST(PropertySheet, TheShownPagesLettersActFromTheSheet) {
  Fixture F;
  F.Session.OnModal([&](Driver &D) {
    auto AltF = [] {
      // Read anew at each call, because the tab click between the two calls moves the focus to
      // another page.
      const win::HWND Focus = win::GetFocus();
      // A posted key message does not change the key state, so Alt has to be marked as held
      // separately. It stays so until PumpPending has handled the messages, or the F would arrive
      // without Alt.
      win::SetKeyState(static_cast<int>(win::VK_MENU), true);
      win::PostMessage(Focus, win::WM_SYSKEYDOWN, 'F', 1);
      win::PostMessage(Focus, win::WM_SYSKEYUP, 'F', 1);
      win::PumpPending();
      win::SetKeyState(static_cast<int>(win::VK_MENU), false);
    };
    AltF();
    EXPECT_EQ(Driver(F.General.m_hWnd).Checked(IdcFlag), win::BST_CHECKED);
    EXPECT_TRUE(Driver(F.General.m_hWnd).Focused(IdcFlag));
    Sheets::ClickTab(D, 1);
    AltF();
    EXPECT_EQ(Driver(F.Sorption.m_hWnd).Checked(IdcFlag), win::BST_CHECKED);
    // A second click would have cleared this automatic check box, so its being still checked shows
    // that the second Alt+F went to Sorption alone.
    EXPECT_EQ(Driver(F.General.m_hWnd).Checked(IdcFlag), win::BST_CHECKED)
        << "the hidden page's box was clicked";
    D.Click(win::IDOK);
  });
  EXPECT_EQ(F.Sheet.DoModal(), win::IDOK);
  EXPECT_EQ(F.General.Flag, win::BST_CHECKED);
  EXPECT_EQ(F.Sorption.Flag, win::BST_CHECKED);
}

TEST(PropertySheet, PageThatRefusesToBeLeftStaysActive) {
  Fixture F;
  // Has no answers scripted, so each box gets its default and its text is kept for the check at
  // the end.
  afxtest::ScriptedBoxes Boxes;
  F.Session.OnModal([&](Driver &D) {
    Driver Page(F.General.m_hWnd);
    // Not an integer, so the exchange fails when the page is to be left. The tab click and the OK
    // below each bring up one message.
    Page.Type(IdcValue, "abc");
    Sheets::ClickTab(D, 2);
    EXPECT_EQ(Sheets::ActiveTab(D), 0);
    EXPECT_FALSE(F.Decay.m_hWnd);
    D.Click(win::IDOK); // OK is refused too
    EXPECT_TRUE(win::IsWindow(D.Window()));
    EXPECT_EQ(F.General.Oks, 0);

    // The text is valid now, so the next refusal comes from AllowLeave alone and adds no third
    // message.
    Page.Type(IdcValue, "42");
    F.General.AllowLeave = false; // the page's own rule
    Sheets::ClickTab(D, 2);
    EXPECT_EQ(Sheets::ActiveTab(D), 0);
    F.General.AllowLeave = true;
    Sheets::ClickTab(D, 2);
    EXPECT_EQ(Sheets::ActiveTab(D), 2);
    D.Click(win::IDCANCEL);
  });
  EXPECT_EQ(F.Sheet.DoModal(), win::IDCANCEL);
  EXPECT_EQ(Boxes.Texts,
            (std::vector<std::string>{"Please enter an integer.", "Please enter an integer."}));
  // Stored when the page was finally left for the third tab. Cancel does not take it back.
  EXPECT_EQ(F.General.Value, 42);
  // Cancel goes to every page made, General too, though it is no longer the one shown.
  EXPECT_EQ(F.General.Cancels, 1);
  EXPECT_EQ(F.Decay.Cancels, 1);
  EXPECT_EQ(F.Sorption.Cancels, 0); // never made
  EXPECT_EQ(F.General.Oks + F.Decay.Oks, 0);
}

TEST(PropertySheet, PageThatRefusesToShowKeepsTheOldOne) {
  Fixture F;
  F.Sorption.AllowShow = false;
  F.Session.OnModal([&](Driver &D) {
    Sheets::ClickTab(D, 1);
    EXPECT_EQ(Sheets::ActiveTab(D), 0);
    EXPECT_TRUE(win::IsWindowVisible(F.General.m_hWnd));
    // The refusal holds for a call in code as well as for a click, and the caller learns of it
    // from the result.
    EXPECT_FALSE(F.Sheet.SetActivePage(&F.Sorption));
    EXPECT_TRUE(F.Sheet.SetActivePage(2));
    EXPECT_EQ(Sheets::ActiveTab(D), 2);
    // Three pages have indexes 0 to 2, so 3 is turned down without disturbing the page shown.
    EXPECT_FALSE(F.Sheet.SetActivePage(3));
    D.Click(win::IDOK);
  });
  EXPECT_EQ(F.Sheet.DoModal(), win::IDOK);
}

TEST(PropertySheet, StartPageAndOkOfEveryPageMade) {
  Fixture F;
  // Called before the sheet has a window, this picks the page to open with.
  EXPECT_TRUE(F.Sheet.SetActivePage(2));
  F.Session.OnModal([&](Driver &D) {
    EXPECT_EQ(Sheets::ActiveTab(D), 2);
    EXPECT_FALSE(F.General.m_hWnd);
    Driver(F.Decay.m_hWnd).Click(IdcFlag);
    D.PressKey(win::VK_RETURN); // the default button
  });
  EXPECT_EQ(F.Sheet.DoModal(), win::IDOK);
  EXPECT_EQ(F.Decay.Flag, win::BST_CHECKED);
  // OK has the shown page left once, which stores its check box before OnOK is called.
  EXPECT_EQ(F.Decay.KillActive, 1);
  EXPECT_EQ(F.Decay.Oks, 1);
  EXPECT_EQ(F.General.Oks, 0);
}

TEST(PropertySheet, ApplyFollowsModifiedPages) {
  Fixture F;
  F.Session.OnModal([&](Driver &D) {
    EXPECT_FALSE(D.Enabled(ID_APPLY_NOW));
    Sheets::ClickTab(D, 1);
    F.Sorption.SetModified();
    EXPECT_TRUE(D.Enabled(ID_APPLY_NOW));
    Driver(F.Sorption.m_hWnd).Type(IdcValue, "30");
    D.Click(ID_APPLY_NOW);
    // Apply reads the fields although the page stays shown, so the value is there before any tab
    // change or OK.
    EXPECT_EQ(F.Sorption.Value, 30);
    EXPECT_EQ(F.Sorption.Applied, 1);
    EXPECT_EQ(F.General.Applied, 0); // not modified
    EXPECT_FALSE(D.Enabled(ID_APPLY_NOW));
    EXPECT_TRUE(win::IsWindow(D.Window())); // Apply does not close
    // The button follows the marks of all pages. General is hidden here, and with its mark taken
    // back no modified page is left.
    F.General.SetModified();
    F.General.SetModified(false);
    EXPECT_FALSE(D.Enabled(ID_APPLY_NOW));
    D.Click(win::IDCANCEL);
  });
  EXPECT_EQ(F.Sheet.DoModal(), win::IDCANCEL);
}

TEST(PropertySheet, PageModifiedAsItIsMadeEnablesApply) {
  struct EagerPage : CountingPage {
    EagerPage() : CountingPage(101) {}
    bool OnInitDialog() override {
      CPropertyPage::OnInitDialog();
      // Runs while the tab click is still making the page, so the sheet has to take the mark
      // before the page is fully shown.
      SetModified();
      return true;
    }
  };
  Fixture F;
  // Declared after the fixture and so destroyed before its sheet, which must cope with a page that
  // goes first.
  EagerPage Eager;
  F.Sheet.AddPage(&Eager);
  F.Session.OnModal([&](Driver &D) {
    EXPECT_FALSE(D.Enabled(ID_APPLY_NOW));
    // The fixture's pages hold indexes 0 to 2, so the added one is 3.
    Sheets::ClickTab(D, 3);
    EXPECT_TRUE(D.Enabled(ID_APPLY_NOW));
    D.Click(win::IDCANCEL);
  });
  EXPECT_EQ(F.Sheet.DoModal(), win::IDCANCEL);
}

TEST(PropertySheet, NoApplyButtonWhenAskedAndBadSheetsRefused) {
  {
    Fixture F;
    // Set before DoModal, because the buttons are made together with the sheet's window. The
    // button is then absent, not merely disabled.
    F.Sheet.m_psh.dwFlags |= PSH_NOAPPLYNOW;
    F.Session.OnModal([&](Driver &D) {
      EXPECT_FALSE(win::GetDlgItem(D.Window(), ID_APPLY_NOW));
      EXPECT_TRUE(D.Visible(win::IDCANCEL));
      D.Click(win::IDCANCEL);
    });
    EXPECT_EQ(F.Sheet.DoModal(), win::IDCANCEL);
  }
  // The block above has ended the fixture's session before this one begins.
  HeadlessSession Session;
  CPropertySheet Empty("Empty");
  // Without pages no sheet opens and DoModal returns -1 at once, so no modal handler is needed to
  // close anything.
  EXPECT_EQ(Empty.DoModal(), -1);
  // SheetModule has no template 999, so the page cannot be made. The modal and the modeless way
  // both report it.
  CountingPage Missing(999);
  CPropertySheet Broken("Broken");
  Broken.AddPage(&Missing);
  EXPECT_EQ(Broken.DoModal(), -1);
  EXPECT_FALSE(Broken.Create());
}

TEST(PropertySheet, ModelessSheetAndPagesOutlivedBySheet) {
  HeadlessSession Session;
  AfxSetResourceHandle(SheetModule());
  CPropertySheet Sheet("Modeless");
  {
    CountingPage Page(100);
    Sheet.AddPage(&Page);
    ASSERT_TRUE(Sheet.Create());
    Driver D(Sheet.GetSafeHwnd());
    EXPECT_EQ(Sheets::TabCount(D), 1);
    EXPECT_TRUE(win::IsWindowVisible(Page.m_hWnd));
  }
  // The page is gone: the sheet forgets it and OK does not touch it.
  EXPECT_EQ(Sheet.GetPage(0), nullptr);
  // The only page is already destroyed, so any use of the old pointer here would touch freed stack
  // memory.
  Sheet.PressOK();
  EXPECT_TRUE(Sheet.DestroyWindow());
}

namespace {

// A wizard page that sets the buttons as it is shown and may refuse Next.
class WizardPage : public CountingPage {
public:
  WizardPage(int Template, win::DWORD Buttons) : CountingPage(Template), m_buttons(Buttons) {}
  // Buttons belong to the sheet, not the page, so each page sets its own as it is shown. GetSheet
  // has a result only after AddPage.
  bool OnSetActive() override {
    GetSheet()->SetWizardButtons(m_buttons);
    return CountingPage::OnSetActive();
  }
  // -1 keeps the wizard on this page, 0 lets it go on to the next one.
  intptr_t OnWizardNext() override { return RefuseNext ? -1 : 0; }
  bool RefuseNext = false;

private:
  win::DWORD m_buttons;
};

} // namespace

TEST(PropertySheet, WizardWalksItsPagesWithBackNextAndFinish) {
  HeadlessSession Session;
  AfxSetResourceHandle(SheetModule());
  // The order of adding is the order of walking, and each page offers just the buttons that make
  // sense at its place.
  WizardPage First(100, PSWIZB_NEXT), Second(101, PSWIZB_BACK | PSWIZB_NEXT),
      Last(102, PSWIZB_BACK | PSWIZB_FINISH);
  CPropertySheet Wizard("Wizard");
  for (WizardPage *Page : {&First, &Second, &Last})
    Wizard.AddPage(Page);
  Wizard.SetWizardMode();
  Session.OnModal([&](Driver &D) {
    EXPECT_FALSE(win::GetDlgItem(D.Window(), AFX_IDC_TAB_CONTROL)) << "a wizard has no tabs";
    EXPECT_FALSE(D.Enabled(ID_WIZBACK));
    EXPECT_TRUE(D.Enabled(ID_WIZNEXT));
    D.Screenshot("property_sheet_wizard_first");
    D.Click(ID_WIZNEXT);
    EXPECT_EQ(Wizard.GetActivePage(), &Second);
    EXPECT_EQ(First.KillActive, 1);
    Second.RefuseNext = true;
    D.Click(ID_WIZNEXT);
    EXPECT_EQ(Wizard.GetActivePage(), &Second);
    D.Click(ID_WIZBACK);
    EXPECT_EQ(Wizard.GetActivePage(), &First);
    // The count also covers the Next refused above: a page that returns -1 from OnWizardNext is
    // not asked to be left.
    EXPECT_EQ(Second.KillActive, 0) << "Back does not validate the page";
    // Second still refuses Next, but that concerns leaving it, not arriving from First.
    D.Click(ID_WIZNEXT);
    Second.RefuseNext = false;
    D.Click(ID_WIZNEXT);
    EXPECT_EQ(Wizard.GetActivePage(), &Last);
    EXPECT_TRUE(win::IsWindowVisible(D.Item(ID_WIZFINISH)));
    EXPECT_FALSE(win::IsWindowVisible(D.Item(ID_WIZNEXT)));
    D.Screenshot("property_sheet_wizard");
    D.Click(ID_WIZFINISH);
  });
  // The wizard ends with the number of its Finish button, not with IDOK.
  EXPECT_EQ(Wizard.DoModal(), ID_WIZFINISH);
}

TEST(PropertySheet, PagesSwappedWhileTheSheetIsUp) {
  Fixture F;
  CountingPage Extra{100};
  F.Session.OnModal([&](Driver &D) {
    Sheets::ClickTab(D, 1);
    // A new page is added and shown, then the old ones go, windows and all.
    F.Sheet.AddPage(&Extra);
    EXPECT_TRUE(F.Sheet.SetActivePage(3));
    // The handle is kept aside because the page is about to lose its window.
    const win::HWND Old = F.Sorption.m_hWnd;
    // Removed from the highest index down, since a removal shifts the pages behind it. Extra moves
    // from index 3 to 0 and stays active throughout.
    for (int I = 2; I >= 0; --I)
      F.Sheet.RemovePage(I);
    EXPECT_FALSE(win::IsWindow(Old));
    EXPECT_EQ(F.Sheet.GetPageCount(), 1);
    EXPECT_EQ(F.Sheet.GetActivePage(), &Extra);
    EXPECT_EQ(F.General.GetSheet(), nullptr);
    EXPECT_EQ(Sheets::TabCount(D), 1);
    D.Click(win::IDCANCEL);
  });
  EXPECT_EQ(F.Sheet.DoModal(), win::IDCANCEL);
}
