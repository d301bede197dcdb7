// Tests of the idle step: it runs where a loop would begin to wait, once per
// stretch of input (a repaint does not start it again), before a modal
// window's test handler, and it lets the framework's update handlers set a
// dialog's controls.
#include "AfxTestSupport.h"

#include "platform/afx/CmdTarget.h"
#include "platform/win/TestDriver.h"

#include <gtest/gtest.h>

using namespace afx;
using win::testing::Driver;
using win::testing::HeadlessSession;

namespace {

constexpr int IdcIdleRecompute = 1003;

win::HINSTANCE AnalysisModule() {
  win::ResourceTable Table;
  win::DialogTemplate T = afxtest::CaptionedDialog("Analysis", 160, 60);
  T.Items.push_back(
      {IdcIdleRecompute, "Button", "Recompute", win::WS_VISIBLE | win::WS_TABSTOP, 0, 6, 6, 60, 14});
  T.Items.push_back(afxtest::DefaultOkButton(100, 40));
  Table.Dialogs[300] = T;
  return win::RegisterResources("idle_test", std::move(Table));
}

} // namespace

TEST(IdleStep, RunsOnceWhenTheQueueEmptiesAfterInput) {
  HeadlessSession Session;
  int Runs = 0;
  win::WNDCLASS Class;
  Class.lpszClassName = "IdleTestWindow";
  Class.lpfnWndProc = win::DefWindowProc;
  win::RegisterClass(&Class);
  win::HWND Window =
      win::CreateWindowEx(0, "IdleTestWindow", "idle", win::WS_POPUP | win::WS_VISIBLE, 0, 0, 50,
                          50, nullptr, 0, nullptr, nullptr);
  int Id = win::AddIdleHandler([&] {
    ++Runs;
    win::InvalidateRect(Window, nullptr, true); // a repaint follows
  });
  win::PumpPending();
  EXPECT_EQ(Runs, 1);
  win::PumpPending(); // nothing new: the repaint alone does not count
  EXPECT_EQ(Runs, 1);
  win::PostMessage(Window, win::WM_USER, 0, 0);
  win::PumpPending();
  EXPECT_EQ(Runs, 2);
  win::RemoveIdleHandler(Id);
  win::PostMessage(Window, win::WM_USER, 0, 0);
  win::PumpPending();
  EXPECT_EQ(Runs, 2);
}

TEST(IdleStep, UpdateHandlersSetTheControlsBeforeTheUserActs) {
  HeadlessSession Session;
  CCmdDialog Dlg(300, {}, AnalysisModule());
  bool Busy = true;
  Dlg.OnUpdateCommandUI(IdcIdleRecompute, [&](CCmdUI *Ui) { Ui->Enable(!Busy); });
  int Id = win::AddIdleHandler([&] {
    if (win::IsWindow(Dlg.m_hWnd))
      UpdateDialogControls(Dlg.m_hWnd, &Dlg);
  });
  Session.OnModal([&](Driver &D) {
    EXPECT_FALSE(D.Enabled(IdcIdleRecompute));
    Busy = false;
    D.PressKey(win::VK_TAB); // any input: the next idle step sees the change
    EXPECT_TRUE(D.Enabled(IdcIdleRecompute));
    D.Click(win::IDOK);
  });
  EXPECT_EQ(Dlg.DoModal(), win::IDOK);
  win::RemoveIdleHandler(Id);
}
