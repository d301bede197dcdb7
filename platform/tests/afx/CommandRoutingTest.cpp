// Tests of command routing: handler tables, the route from a target to the
// next (page, sheet, owner), update handlers through CCmdUI, and button
// clicks in a dialog and in a property page reaching the owner.
#include "AfxTestSupport.h"

#include "platform/afx/CmdTarget.h"
#include "platform/afx/PropertySheet.h"
#include "platform/win/TestDriver.h"

#include <gtest/gtest.h>

using namespace afx;
using win::testing::Driver;
using win::testing::HeadlessSession;

namespace {

constexpr int IdcRecompute = 1003;
constexpr int IdcShowGrid = 1004;
constexpr int IdcStatus = 1005;

win::HINSTANCE CommandsModule() {
  win::ResourceTable Table;
  win::DialogTemplate T = afxtest::CaptionedDialog("Commands", 160, 80);
  T.Items.push_back(
      {IdcRecompute, "Button", "Recompute", win::WS_VISIBLE | win::WS_TABSTOP, 0, 6, 6, 60, 14});
  T.Items.push_back({IdcShowGrid, "Button", "Grid",
                     win::WS_VISIBLE | win::WS_TABSTOP | win::BS_CHECKBOX, 0, 6, 24, 60, 12});
  T.Items.push_back({IdcStatus, "Static", "", win::WS_VISIBLE, 0, 6, 40, 100, 10});
  T.Items.push_back(afxtest::DefaultOkButton(100, 60));
  Table.Dialogs[300] = T;
  T.Caption = "Page";
  T.Items.pop_back(); // a page has no OK of its own
  Table.Dialogs[301] = T;
  return win::RegisterResources("command_test", std::move(Table));
}

} // namespace

TEST(CommandRouting, TablesAndRoute) {
  CCmdTarget Owner, Sheet, Page;
  Page.SetRouteTarget(&Sheet);
  Sheet.SetRouteTarget(&Owner);
  std::vector<std::string> Ran;
  Owner.OnCommandId(10, [&] { Ran.push_back("owner 10"); });
  Owner.OnCommandId(11, [&] { Ran.push_back("owner 11"); });
  Sheet.OnCommandId(11, [&] { Ran.push_back("sheet 11"); });
  Page.OnCommandId(12, [&] { Ran.push_back("page 12 (first)"); });
  Page.OnCommandId(12, [&] { Ran.push_back("page 12"); }); // replaces

  EXPECT_TRUE(Page.OnCmdMsg(10));
  EXPECT_TRUE(Page.OnCmdMsg(11)); // the nearest handler wins
  EXPECT_TRUE(Page.OnCmdMsg(12));
  EXPECT_FALSE(Page.OnCmdMsg(13));
  EXPECT_FALSE(Owner.OnCmdMsg(12)); // routes run one way
  EXPECT_EQ(Ran, (std::vector<std::string>{"owner 10", "sheet 11", "page 12"}));

  // Update handlers are a table of their own.
  Owner.OnUpdateCommandUI(10, [](CCmdUI *Ui) {
    Ui->Enable(false);
    Ui->SetCheck(1);
    Ui->SetText("Ten");
  });
  CCmdUI Ten(10), Eleven(11);
  EXPECT_TRUE(Page.OnCmdMsg(10, &Ten));
  EXPECT_EQ(Ten.m_enabled, false);
  EXPECT_EQ(Ten.m_check, 1);
  EXPECT_EQ(Ten.m_text, "Ten");
  EXPECT_FALSE(Page.OnCmdMsg(11, &Eleven)); // 11 has a command handler only
  EXPECT_FALSE(Eleven.m_enabled.has_value());
  EXPECT_EQ(Ran.size(), 3u);

  // A route that comes back to where it started ends there.
  Owner.SetRouteTarget(&Page);
  EXPECT_FALSE(Page.OnCmdMsg(99));
  EXPECT_TRUE(Owner.OnCmdMsg(12));
}

namespace {

class CommandDialog : public CCmdDialog {
public:
  CommandDialog() : CCmdDialog(300, {}, CommandsModule()) {}
};

} // namespace

TEST(CommandRouting, DialogClicksReachOwnerAndControlsFollowUpdates) {
  HeadlessSession Session;
  CCmdTarget Owner;
  CommandDialog Dialog;
  Dialog.SetRouteTarget(&Owner);
  int Recomputed = 0;
  bool Grid = true;
  Owner.OnCommandId(IdcRecompute, [&] { ++Recomputed; });
  Owner.OnUpdateCommandUI(IdcRecompute, [&](CCmdUI *Ui) { Ui->Enable(Recomputed < 2); });
  Owner.OnUpdateCommandUI(IdcShowGrid, [&](CCmdUI *Ui) { Ui->SetCheck(Grid ? 1 : 0); });
  Owner.OnUpdateCommandUI(
      IdcStatus, [&](CCmdUI *Ui) { Ui->SetText(("runs: " + std::to_string(Recomputed)).c_str()); });
  Session.OnModal([&](Driver &D) {
    UpdateDialogControls(D.Window(), &Dialog);
    EXPECT_TRUE(D.Checked(IdcShowGrid));
    EXPECT_EQ(D.Text(IdcStatus), "runs: 0");
    D.Click(IdcRecompute);
    D.Click(IdcRecompute);
    EXPECT_EQ(Recomputed, 2);
    Grid = false;
    UpdateDialogControls(D.Window(), &Dialog);
    EXPECT_FALSE(D.Enabled(IdcRecompute));
    EXPECT_FALSE(D.Checked(IdcShowGrid));
    EXPECT_EQ(D.Text(IdcStatus), "runs: 2");
    EXPECT_TRUE(D.Enabled(win::IDOK)); // no update handler: left alone
    D.Click(win::IDOK);                // the dialog's own OK still closes it
  });
  EXPECT_EQ(Dialog.DoModal(), win::IDOK);
}

TEST(CommandRouting, PageClicksGoThroughSheetToOwner) {
  HeadlessSession Session;
  CCmdTarget Owner;
  CPropertyPage Page(301, CommandsModule());
  CPropertySheet Sheet("Sheet");
  Sheet.AddPage(&Page);
  Sheet.SetRouteTarget(&Owner);
  std::vector<std::string> Ran;
  Owner.OnCommandId(IdcRecompute, [&] { Ran.push_back("owner"); });
  Owner.OnCommandId(IdcShowGrid, [&] { Ran.push_back("owner grid"); });
  Sheet.OnCommandId(IdcShowGrid, [&] { Ran.push_back("sheet grid"); });
  Session.OnModal([&](Driver &D) {
    Driver PageDriver(Page.m_hWnd);
    PageDriver.Click(IdcRecompute);
    PageDriver.Click(IdcShowGrid);
    EXPECT_EQ(Ran, (std::vector<std::string>{"owner", "sheet grid"}));
    D.Click(win::IDOK);
  });
  EXPECT_EQ(Sheet.DoModal(), win::IDOK);
}
