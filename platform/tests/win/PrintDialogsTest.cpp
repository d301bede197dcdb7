// Tests of the print and print set-up dialogs: stock calls answered by the
// script (OK with the File Printer, Cancel, an unknown printer), the
// default printer without a dialog, the print dialog run for real with a
// hook and with its page range checked, and the set-up dialog with a
// caller's template and hook.
#include "WinTestSupport.h"

#include "platform/win/PrintDialogs.h"

using namespace wintest;

namespace {

using Strings = std::vector<std::string>;
using win::testing::Driver;

// The tests fill a PRINTDLG, call PrintDlg and check the record and PrintDlgExtendedError. The
// user's part is played in one of two ways: a script set with SetPrintDialogScript answers a query
// in place of the dialog, or a handler given to Session.OnModal works the controls of a dialog
// that really opens. Either has to be in place before PrintDlg is called, since the call returns
// only when the answer is in. The script is cleared around each test so that none carries over,
// and the hook tests reset the shared g_hook themselves.
class PrintDialogsTest : public WinTest {
protected:
  void SetUp() override {
    WinTest::SetUp();
    SetPrintDialogScript({});
  }
  void TearDown() override {
    SetPrintDialogScript({});
    // A returned printer DC belongs to the caller, so the fixture deletes the one left in Request,
    // also when an assertion ended the test early.
    if (Request.hDC)
      gdi::DeleteDC(Request.hDC);
    WinTest::TearDown();
  }

  PRINTDLG Request;
};

TEST_F(PrintDialogsTest, StockPrintDialogAnsweredByScriptReturnsAPrinterDC) {
  std::vector<PrintDialogQuery> Queries;
  // The script refers to the local Queries, which is gone once the test body ends; TearDown clears
  // the script before another test can call it.
  SetPrintDialogScript([&](const PrintDialogQuery &Query) -> std::optional<PrintDialogAnswer> {
    Queries.push_back(Query);
    return PrintDialogAnswer{"File Printer"};
  });
  Request.Flags = PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOPAGENUMS | PD_NOSELECTION | PD_RETURNDC;
  Request.nFromPage = Request.nToPage = Request.nMinPage = Request.nMaxPage = 1;
  ASSERT_TRUE(PrintDlg(&Request));

  ASSERT_EQ(Queries.size(), 1u);
  EXPECT_FALSE(Queries[0].Setup);
  EXPECT_EQ(Queries[0].Printer, "File Printer");
  EXPECT_EQ(Queries[0].MaxPage, 1);
  // Request.Flags is read after the call, so this also shows that PrintDlg left the flags as they
  // were.
  EXPECT_EQ(Queries[0].Flags, Request.Flags);
  ASSERT_TRUE(Request.hDC);
  EXPECT_TRUE(print::IsPrinterDC(Request.hDC));
  EXPECT_EQ(gdi::GetDeviceCaps(Request.hDC, gdi::HORZRES), 4800);
  // Asserted, not just expected, because the lines below dereference both.
  ASSERT_TRUE(Request.hDevNames && Request.hDevMode);
  EXPECT_EQ(Request.hDevNames->Device, "File Printer");
  EXPECT_EQ(Request.hDevNames->Output, "FILE:");
  EXPECT_STREQ(Request.hDevMode->dmDeviceName, "File Printer");
  EXPECT_EQ(Request.nCopies, 1);
  EXPECT_EQ(PrintDlgExtendedError(), 0u);
}

TEST_F(PrintDialogsTest, ScriptedCancelAndUnknownPrinterFail) {
  struct Case {
    std::optional<PrintDialogAnswer> Answer;
    unsigned Error;
  };
  // Both cases make PrintDlg return false; only the extended error tells them apart, and 0 means
  // the user cancelled.
  const Case Cases[] = {
      {std::nullopt, 0},
      {PrintDialogAnswer{"Plotter"}, PDERR_PRINTERNOTFOUND},
  };
  for (const Case &C : Cases) {
    SetPrintDialogScript([&](const PrintDialogQuery &) { return C.Answer; });
    PRINTDLG R;
    // A DC is asked for, so its absence below is due to the failure and not to a missing flag.
    R.Flags = PD_RETURNDC;
    EXPECT_FALSE(PrintDlg(&R));
    EXPECT_FALSE(R.hDC);
    EXPECT_FALSE(R.hDevNames);
    EXPECT_EQ(PrintDlgExtendedError(), C.Error);
  }
}

TEST_F(PrintDialogsTest, ScriptedSetupChangesPaperAndOrientation) {
  SetPrintDialogScript([](const PrintDialogQuery &Query) -> std::optional<PrintDialogAnswer> {
    EXPECT_TRUE(Query.Setup);
    PrintDialogAnswer A;
    A.Orientation = print::DMORIENT_LANDSCAPE;
    A.PaperSize = print::DMPAPER_A4;
    return A;
  });
  Request.Flags = PD_PRINTSETUP;
  ASSERT_TRUE(PrintDlg(&Request));
  EXPECT_FALSE(Request.hDC);
  ASSERT_TRUE(Request.hDevMode);
  EXPECT_EQ(Request.hDevMode->dmOrientation, print::DMORIENT_LANDSCAPE);
  EXPECT_EQ(Request.hDevMode->dmPaperSize, print::DMPAPER_A4);
  // The answer gave only the paper number; the form name has to be filled in to match it.
  EXPECT_STREQ(Request.hDevMode->dmFormName, "A4");
  // A device context made from the choice has the chosen page.
  HDC Dc =
      print::CreateDC(nullptr, Request.hDevNames->Device.c_str(), nullptr, Request.hDevMode.get());
  // 7016 is the long side of A4 at 600 dots per inch: 297 mm / 25.4 * 600 = 7015.7. Upright, the
  // width would come from the 210 mm side, about 4961.
  EXPECT_EQ(gdi::GetDeviceCaps(Dc, gdi::PHYSICALWIDTH), 7016);
  gdi::DeleteDC(Dc);
}

TEST_F(PrintDialogsTest, ReturnDefaultShowsNothing) {
  Request.Flags = PD_RETURNDEFAULT;
  ASSERT_TRUE(PrintDlg(&Request)); // no script, no modal handler: no dialog
  ASSERT_TRUE(Request.hDevNames);
  EXPECT_EQ(Request.hDevNames->Device, "File Printer");
  EXPECT_EQ(Request.hDevNames->wDefault, print::DN_DEFAULTPRN);
  EXPECT_FALSE(Request.hDC);
  // Only into an empty record.
  EXPECT_FALSE(PrintDlg(&Request));
  // The first call left its hDevNames in Request, so the same record is no longer empty.
  EXPECT_EQ(PrintDlgExtendedError(), PDERR_RETDEFFAILURE);
}

struct HookLog {
  // Holds WM_INITDIALOG as itself, but for a WM_COMMAND the id of the control that sent it.
  std::vector<UINT> Messages;
  LPARAM InitParam = 0;
};
// The hook is a plain function and cannot carry state of its own, so its log is global.
HookLog g_hook;

intptr_t RecordingPrintHook(HWND, UINT Message, WPARAM WParam, LPARAM LParam) {
  if (Message == WM_INITDIALOG)
    g_hook.InitParam = LParam;
  // LOWORD drops the notification code, so a control that sends several notifications shows up as
  // the same id several times.
  if (Message == WM_INITDIALOG || Message == WM_COMMAND)
    g_hook.Messages.push_back(Message == WM_COMMAND ? LOWORD(WParam) : Message);
  // Nonzero for WM_INITDIALOG leaves the initial focus to the dialog; 0 for the rest lets the
  // dialog handle the message itself.
  return Message == WM_INITDIALOG ? 1 : 0;
}

TEST_F(PrintDialogsTest, PrintDialogWithHookRunsForReal) {
  g_hook = HookLog{};
  SetPrintDialogScript([](const PrintDialogQuery &) -> std::optional<PrintDialogAnswer> {
    ADD_FAILURE() << "a dialog with a hook is not scripted";
    return std::nullopt;
  });
  // PD_NOSELECTION is what greys the selection button below; PD_NOPAGENUMS is left out so that the
  // page range can be chosen.
  Request.Flags = PD_RETURNDC | PD_NOSELECTION | PD_ENABLEPRINTHOOK;
  Request.lpfnPrintHook = RecordingPrintHook;
  Request.nFromPage = Request.nMinPage = 1;
  Request.nToPage = Request.nMaxPage = 3;
  Session.OnModal([](Driver &D) {
    EXPECT_EQ(D.Caption(), "Print");
    EXPECT_EQ(D.Entries(IDC_PRINT_PRINTER), (Strings{"File Printer"}));
    EXPECT_EQ(D.Selection(IDC_PRINT_PRINTER), 0);
    EXPECT_TRUE(D.Checked(IDC_PRINT_ALL));
    EXPECT_FALSE(D.Enabled(IDC_PRINT_SELECTION));
    EXPECT_TRUE(D.Enabled(IDC_PRINT_PAGES));
    EXPECT_EQ(D.Text(IDC_PRINT_FROM), "1");
    EXPECT_EQ(D.Text(IDC_PRINT_TO), "3");
    EXPECT_EQ(D.Text(IDC_PRINT_COPIES), "1");
    D.Screenshot("print-dialog");
    D.Click(IDC_PRINT_PAGES);
    D.Type(IDC_PRINT_FROM, "2");
    D.Type(IDC_PRINT_COPIES, "2");
    D.Click(IDOK);
  });
  ASSERT_TRUE(PrintDlg(&Request));
  // The hook gets the caller's own record through LParam, not a copy.
  EXPECT_EQ(g_hook.InitParam, reinterpret_cast<LPARAM>(&Request));
  ASSERT_FALSE(g_hook.Messages.empty());
  EXPECT_EQ(g_hook.Messages.front(), WM_INITDIALOG);
  EXPECT_EQ(g_hook.Messages.back(), static_cast<UINT>(IDOK));
  EXPECT_TRUE(print::IsPrinterDC(Request.hDC));
  // The mask leaves out the other flags; choosing the page range must set PD_PAGENUMS alone of
  // these two.
  EXPECT_EQ(Request.Flags & (PD_PAGENUMS | PD_SELECTION), PD_PAGENUMS);
  EXPECT_EQ(Request.nFromPage, 2);
  // The last page was not typed, so it keeps the 3 that came in.
  EXPECT_EQ(Request.nToPage, 3);
  EXPECT_EQ(Request.nCopies, 2);
}

TEST_F(PrintDialogsTest, PagesOutsideTheRangeAreRefused) {
  Request.Flags = PD_RETURNDC;
  Request.nFromPage = Request.nToPage = Request.nMinPage = Request.nMaxPage = 1;
  Session.OnModal([this](Driver &D) {
    D.Click(IDC_PRINT_PAGES);
    D.Type(IDC_PRINT_TO, "5");
    // The box opens inside the click on OK, so its answer has to be set up before that click.
    Session.AnswerMessageBox(IDOK);
    D.Click(IDOK);
    // The refused OK leaves the dialog open, with the focus on the field at fault.
    EXPECT_TRUE(D.Focused(IDC_PRINT_TO));
    // The page is put back to 1 as well, so that the next OK gets past the page check and fails on
    // the copies.
    D.Type(IDC_PRINT_COPIES, "0");
    D.Type(IDC_PRINT_TO, "1");
    Session.AnswerMessageBox(IDOK);
    D.Click(IDOK);
    // Both OKs were refused, so Cancel is what ends the dialog and makes PrintDlg return false.
    D.Click(IDCANCEL);
  });
  EXPECT_FALSE(PrintDlg(&Request));
  EXPECT_FALSE(Request.hDC);
  EXPECT_EQ(Session.BoxTexts,
            (Strings{"This value is not within the page range.\nEnter a number between 1 and 1.",
                     "Enter a number of copies between 1 and 9999."}));
}

// A set-up template of the caller's own: the standard printer controls and
// one control of its own, no orientation or paper.
DialogTemplate CallerSetupTemplate() {
  auto Item = [](int Id, const char *Class, const char *Text, DWORD Style, int Y) {
    DialogItemTemplate I;
    I.Id = Id;
    I.ClassName = Class;
    I.Text = Text;
    I.Style = Style | WS_VISIBLE | WS_TABSTOP;
    I.X = 6;
    I.Y = Y;
    I.Cx = 120;
    I.Cy = 12;
    return I;
  };
  DialogTemplate T;
  T.Caption = "Print Setup";
  T.Style = WS_POPUP | WS_CAPTION | DS_MODALFRAME;
  T.Cx = 200;
  T.Cy = 120;
  // A group runs from one WS_GROUP control to the next, so the two radio buttons form one and
  // checking either clears the other.
  T.Items = {
      Item(IDC_SETUP_DEFAULT, "Button", "&Default Printer", BS_AUTORADIOBUTTON | WS_GROUP, 6),
      Item(IDC_SETUP_SPECIFIC, "Button", "Specific &Printer:", BS_AUTORADIOBUTTON, 20),
      Item(IDC_SETUP_PRINTER, "ComboBox", "", CBS_DROPDOWNLIST | WS_VSCROLL | WS_GROUP, 34),
      Item(3406, "Button", "Own check box", BS_AUTOCHECKBOX | WS_GROUP, 52),
      Item(IDOK, "Button", "OK", BS_DEFPUSHBUTTON | WS_GROUP, 70),
      Item(IDCANCEL, "Button", "Cancel", BS_PUSHBUTTON, 88),
  };
  return T;
}

TEST_F(PrintDialogsTest, SetupWithCallerTemplateAndHookRunsForReal) {
  g_hook = HookLog{};
  // The template comes from a module's resources, by number.
  ResourceTable Table;
  Table.Dialogs[3404] = CallerSetupTemplate();
  Request.hInstance = RegisterResources("printdialogtest", Table);
  // The print template and print hook flags are set with neither supplied: a set-up call has to go
  // by its own pair.
  Request.Flags = PD_PRINTSETUP | PD_ENABLESETUPTEMPLATE | PD_ENABLESETUPHOOK |
                  PD_ENABLEPRINTTEMPLATE | PD_ENABLEPRINTHOOK;
  Request.nSetupTemplateId = 3405; // no such template
  // No modal handler is set yet, so this call must fail before a dialog opens. The same record is
  // then used again with the right number.
  EXPECT_FALSE(PrintDlg(&Request));
  EXPECT_EQ(PrintDlgExtendedError(), PDERR_SETUPFAILURE);
  Request.nSetupTemplateId = 3404;
  Request.lpfnSetupHook = RecordingPrintHook;
  Session.OnModal([](Driver &D) {
    EXPECT_EQ(D.Caption(), "Print Setup");
    EXPECT_TRUE(D.Checked(IDC_SETUP_DEFAULT));
    EXPECT_FALSE(D.Enabled(IDC_SETUP_PRINTER));
    EXPECT_FALSE(GetDlgItem(D.Window(), IDC_SETUP_PAPER)); // the caller's template only
    D.Click(IDC_SETUP_SPECIFIC);
    EXPECT_TRUE(D.Enabled(IDC_SETUP_PRINTER));
    D.SelectEntry(IDC_SETUP_PRINTER, "File Printer");
    D.Click(3406);
    D.Click(IDOK);
  });
  ASSERT_TRUE(PrintDlg(&Request));
  // The combo box's own notifications aside, the hook saw every command.
  std::erase(g_hook.Messages, static_cast<UINT>(IDC_SETUP_PRINTER));
  // Each click gives one entry, in the order the driver made them, with WM_INITDIALOG ahead of
  // them all.
  EXPECT_EQ(g_hook.Messages, (std::vector<UINT>{WM_INITDIALOG, IDC_SETUP_SPECIFIC, 3406, IDOK}));
  ASSERT_TRUE(Request.hDevNames);
  EXPECT_EQ(Request.hDevNames->Device, "File Printer");
  // The caller's template has no paper control, so the paper stays at the default.
  EXPECT_EQ(Request.hDevMode->dmPaperSize, print::DMPAPER_LETTER);
  EXPECT_FALSE(Request.hDC);
}

TEST_F(PrintDialogsTest, StockSetupDialogCancelKeepsTheRecord) {
  Request.Flags = PD_PRINTSETUP;
  Session.OnModal([](Driver &D) {
    EXPECT_EQ(D.Entries(IDC_SETUP_PAPER).size(), 41u);
    EXPECT_EQ(D.Selection(IDC_SETUP_PAPER), 0); // Letter
    EXPECT_TRUE(D.Checked(IDC_SETUP_PORTRAIT));
    D.Screenshot("print-setup-dialog");
    // A change is made before cancelling, to show that it does not reach the record.
    D.Click(IDC_SETUP_LANDSCAPE);
    D.Click(IDCANCEL);
  });
  EXPECT_FALSE(PrintDlg(&Request));
  EXPECT_FALSE(Request.hDevMode);
  EXPECT_EQ(PrintDlgExtendedError(), 0u);
}

} // namespace
