// Please Wait (dialog 111) in the started engine: a Cancel click while a
// long operation polls for interrupts, and a Cancel that reaches the dialog.
#include "EngineDialogFixture.h"

#include "engine/gui/HelpTopics.h"
#include "engine/gui/Interrupts.h"

namespace {

using PleaseWaitTest = EngineDialogTest;

win::HWND PleaseWait() {
  return DlgIdToWindow(MakeControlId(111, 0, 0));
}

TEST_F(PleaseWaitTest, CancelDuringALongOperationSetsTheInterruptFlagAndTheEndDropsIt) {
  LaunchPleaseWait("Working...");
  ASSERT_TRUE(DlgIsUp(MakeControlId(111, 0, 0)));
  win::testing::Driver wait(PleaseWait());
  EXPECT_EQ(wait.Caption(), "Please Wait");
  EXPECT_EQ(wait.Text(3634), "Working...");
  wait.Screenshot("please-wait");
  // The operation polls between its steps; the click is waiting in the queue.
  EXPECT_FALSE(CheckForInterrupt(nullptr));
  win::PostMessage(wait.Item(win::IDCANCEL), win::WM_LBUTTONDOWN, win::MK_LBUTTON, 0);
  EXPECT_TRUE(CheckForInterrupt(nullptr));
  DropPleaseWait(); // the operation stops and ends
  EXPECT_FALSE(DlgIsUp(MakeControlId(111, 0, 0)));
  EXPECT_EQ(InterruptButtonCount(), 0);
  EXPECT_FALSE(IsZynarisLocked());
}

TEST_F(PleaseWaitTest, ACancelThatReachesTheDialogDropsItAndAnotherLaunchMakesItAnew) {
  LaunchPleaseWait("Working...");
  const win::HWND first = PleaseWait();
  win::testing::Driver(first).Click(win::IDCANCEL);
  EXPECT_FALSE(win::IsWindow(first));
  EXPECT_EQ(InterruptButtonCount(), 0);
  LaunchPleaseWait("Again");
  ASSERT_TRUE(DlgIsUp(MakeControlId(111, 0, 0)));
  EXPECT_EQ(win::testing::Driver(PleaseWait()).Text(3634), "Again");
  EXPECT_EQ(InterruptButtonCount(), 1);
  DropPleaseWait();
}

} // namespace
