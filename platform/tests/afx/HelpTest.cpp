// Tests of help requests: WinHelp's record and presenter, the framework's
// WinHelp on the application's help file, and F1 reaching the top-level
// dialog or property sheet as WM_COMMAND ID_HELP whatever control has the
// focus.
#include "AfxTestSupport.h"

#include "platform/afx/CmdTarget.h"
#include "platform/afx/PropertySheet.h"
#include "platform/win/TestDriver.h"

#include <gtest/gtest.h>

using namespace afx;
using win::testing::Driver;
using win::testing::HeadlessSession;

namespace {

constexpr int IdcRecharge = 1001;
constexpr int IdcNotes = 1002;

// Registers the same two fields twice, as dialog 300 with an OK button and as property page 301
// without one.
win::HINSTANCE RechargeModule() {
  win::ResourceTable Table;
  win::DialogTemplate T = afxtest::CaptionedDialog("Recharge", 160, 90);
  T.Items.push_back(
      {IdcRecharge, "Edit", "", win::WS_VISIBLE | win::WS_TABSTOP | win::WS_BORDER, 0, 6, 6, 60, 12});
  // A multi-line field wants every key, F1 still goes to the dialog.
  T.Items.push_back(
      {IdcNotes, "Edit", "",
       win::WS_VISIBLE | win::WS_TABSTOP | win::WS_BORDER | win::ES_MULTILINE | win::ES_WANTRETURN,
       0, 6, 24, 100, 30});
  // The button has to be the last item added, because pop_back below takes it off again for the
  // page.
  T.Items.push_back(afxtest::DefaultOkButton(100, 70));
  // The table gets its own copy, so the later changes to T do not reach dialog 300.
  Table.Dialogs[300] = T;
  T.Caption = "PAGE3";
  T.Items.pop_back(); // a page has no OK of its own
  Table.Dialogs[301] = T;
  return win::RegisterResources("help_test", std::move(Table));
}

// Sets the application's help file for one scope and puts the former path back at its end, also
// when a failed ASSERT leaves the test early. The path is shared by the whole process, so it would
// otherwise leak into later tests.
struct HelpFile {
  explicit HelpFile(const std::string &Path) : m_old(AfxGetHelpFilePath()) {
    AfxSetHelpFilePath(Path);
  }
  ~HelpFile() { AfxSetHelpFilePath(m_old); }
  // Filled in the initializer list, before the constructor's body sets the new path.
  std::string m_old;
};

} // namespace

TEST(Help, RequestsAreRecordedAndRefusedWithoutFileOrKnownCommand) {
  HeadlessSession Session;
  struct Case {
    const char *File;
    win::UINT Command;
    bool Accepted;
  } Cases[] = {
      {"/opt/pluvex/KRVA_Q2V.HLP", win::HELP_CONTEXT, true},
      {"/opt/pluvex/KRVA_Q2V.HLP", win::HELP_CONTENTS, true},
      {"/opt/pluvex/KRVA_Q2V.HLP", win::HELP_QUIT, true},
      {"/opt/pluvex/KRVA_Q2V.HLP", 0x7777, false},
      {"", win::HELP_CONTEXT, false},
      {nullptr, win::HELP_CONTEXT, false},
  };
  // Grows only with accepted requests: 1, 2, 3, then 3 for each of the refused rows. A refused
  // request that was recorded all the same would show as a size too large.
  size_t Recorded = 0;
  for (const Case &C : Cases) {
    // A null pointer cannot be printed as text, so the trace needs a substitute for the last row.
    SCOPED_TRACE(C.File ? C.File : "(null)");
    EXPECT_EQ(win::WinHelp(nullptr, C.File, C.Command, 142), C.Accepted);
    Recorded += C.Accepted;
    ASSERT_EQ(Session.HelpRequests().size(), Recorded);
    if (C.Accepted) {
      EXPECT_EQ(Session.HelpRequests().back().File, C.File);
      EXPECT_EQ(Session.HelpRequests().back().Command, C.Command);
      EXPECT_EQ(Session.HelpRequests().back().Data, 142u);
    }
  }
  // All three accepted requests carried 142, but only the HELP_CONTEXT one counts as a context.
  // HELP_CONTENTS and HELP_QUIT are left out.
  EXPECT_EQ(Session.HelpContexts(), (std::vector<win::ULONG_PTR>{142}));
}

TEST(Help, PresenterShowsTheRequestAndDecidesTheResult) {
  HeadlessSession Session;
  std::vector<win::ULONG_PTR> Shown;
  bool Works = false;
  // The presenter holds references to Shown and Works, so setting Works to true later changes what
  // this same presenter returns.
  win::HelpPresenter Old = win::SetHelpPresenter([&](const win::HelpRequest &R) {
    Shown.push_back(R.Data);
    return Works;
  });
  EXPECT_FALSE(win::WinHelp(nullptr, "a.hlp", win::HELP_CONTEXT, 1));
  Works = true;
  EXPECT_TRUE(win::WinHelp(nullptr, "a.hlp", win::HELP_CONTEXT, 2));
  // The old presenter has to return before Shown and Works go out of scope, or a later request
  // would call a lambda with dangling references.
  win::SetHelpPresenter(std::move(Old));
  // A request that could not be shown was still made.
  EXPECT_EQ(Shown, (std::vector<win::ULONG_PTR>{1, 2}));
  EXPECT_EQ(Session.HelpContexts(), Shown);
}

TEST(Help, F1InADialogReachesItsHandlerTableWhereverTheFocusIs) {
  HeadlessSession Session;
  HelpFile File("/opt/pluvex/KRVA_Q2V.HLP");
  CCmdDialog Dlg(300, {}, RechargeModule());
  int Asked = 0;
  // The handler both counts the key and asks for help, which ties the number of F1 presses to the
  // number of recorded requests.
  Dlg.OnCommandId(ID_HELP, [&] {
    ++Asked;
    Dlg.WinHelp(141);
  });
  Session.OnModal([&](Driver &D) {
    // One press from the single-line field and one from the multi-line field, hence two calls and
    // two requests for context 141.
    win::SetFocus(D.Item(IdcRecharge));
    D.PressF1();
    win::SetFocus(D.Item(IdcNotes));
    D.PressF1();
    EXPECT_EQ(D.Text(IdcNotes), ""); // the key reached no field
    D.Click(win::IDOK);
  });
  EXPECT_EQ(Dlg.DoModal(), win::IDOK);
  EXPECT_EQ(Asked, 2);
  // The size is asserted first because the next line indexes the list.
  ASSERT_EQ(Session.HelpRequests().size(), 2u);
  EXPECT_EQ(Session.HelpRequests()[0].File, "/opt/pluvex/KRVA_Q2V.HLP");
  EXPECT_EQ(Session.HelpContexts(), (std::vector<win::ULONG_PTR>{141, 141}));
}

TEST(Help, WithoutAHelpFileNothingIsAsked) {
  HeadlessSession Session;
  HelpFile File("");
  CDialog Dlg(300, {}, RechargeModule());
  Session.OnModal([&](Driver &D) {
    // Asked while the dialog is up, so a missing window cannot be the reason for the refusal.
    EXPECT_FALSE(Dlg.WinHelp(138));
    D.Click(win::IDOK);
  });
  Dlg.DoModal();
  EXPECT_TRUE(Session.HelpRequests().empty());
}

TEST(Help, F1InAPropertyPageGoesToTheSheetFirst) {
  HeadlessSession Session;
  HelpFile File("/opt/pluvex/KRVA_Q2V.HLP");
  AfxSetResourceHandle(RechargeModule());
  CCmdTarget Owner;
  CPropertyPage Page(301, RechargeModule());
  CPropertySheet Sheet("Transport Parameters");
  Sheet.AddPage(&Page);
  Sheet.SetRouteTarget(&Owner);
  std::vector<std::string> Asked;
  // This handler must stay silent. Though the page could answer, "page" does not appear in the
  // expected list.
  Page.OnCommandId(ID_HELP, [&] { Asked.push_back("page"); });
  Owner.OnCommandId(ID_HELP, [&] { Asked.push_back("owner"); });
  Session.OnModal([&](Driver &D) {
    D.PressF1(); // the sheet has no handler yet: the route reaches the owner
    // Added while the sheet is running. From now on the sheet answers itself and the route no
    // longer gets as far as the owner.
    Sheet.OnCommandId(ID_HELP, [&] {
      Asked.push_back("sheet");
      Sheet.WinHelp(143);
    });
    Driver(Page.m_hWnd).Type(IdcRecharge, "5");
    D.PressF1();
    D.Click(win::IDCANCEL);
  });
  EXPECT_EQ(Sheet.DoModal(), win::IDCANCEL);
  EXPECT_EQ(Asked, (std::vector<std::string>{"owner", "sheet"}));
  // F1 was pressed twice, but only the sheet's handler calls WinHelp, so a single context is
  // recorded.
  EXPECT_EQ(Session.HelpContexts(), (std::vector<win::ULONG_PTR>{143}));
}
