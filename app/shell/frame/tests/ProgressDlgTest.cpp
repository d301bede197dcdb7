// The progress dialog under the headless display: the percent text, Cancel
// seen once, the owner disabled while it is up (and left disabled when it
// already was), and the two seconds of 100% on closing.
#include "app/shell/frame/ProgressDlg.h"

#include "app/document/dialogs/PluvexResources.h"

#include "platform/os/Os.h"
#include "platform/win/TestDriver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Opens the progress dialog over an owner window and checks its label, bar, Cancel and closing.
// The session member exists before SetUp creates the owner, and the manual clock lets the closing
// wait be compared to the exact millisecond. For the paint test, RecordPaint takes the place of
// the label's window procedure and notes the text at each paint.
class ProgressDlgTest : public ::testing::Test {
protected:
  void SetUp() override {
    RegisterPluvexResources({AddProgressTemplates});
    os::UseManualClock(true);
    Owner = win::CreateWindowEx(0, "Static", "Owner", win::WS_POPUP | win::WS_VISIBLE, 0, 0, 400,
                                300, {}, {}, {}, nullptr);
    ASSERT_TRUE(win::IsWindow(Owner));
  }
  void TearDown() override { os::UseManualClock(false); }

  win::testing::HeadlessSession Session;
  win::HWND Owner;
};

TEST_F(ProgressDlgTest, PercentTextFollowsThePosition) {
  CProgressDlg Dlg;
  ASSERT_TRUE(Dlg.Create(Owner));
  win::testing::Driver D(Dlg.m_hWnd);
  EXPECT_EQ(D.Caption(), "Validating integrity of No Flow region");
  // The label's text before the first SetPos, spaced unlike the "0%" that SetPos writes.
  EXPECT_EQ(D.Text(IDC_PROGRESS_PERCENT), " 0 %");
  EXPECT_FALSE(win::IsWindowEnabled(Owner));
  for (auto [Position, Text] : {std::pair{0, "0%"}, {57, "57%"}, {100, "100%"}}) {
    Dlg.SetPos(Position);
    EXPECT_EQ(D.Text(IDC_PROGRESS_PERCENT), Text);
    EXPECT_EQ(win::SendMessage(Dlg.GetDlgItem(IDC_PROGRESS_BAR), win::PBM_GETPOS, 0, 0), Position);
  }
  D.Screenshot("progress-dialog");
}

TEST_F(ProgressDlgTest, CancelIsReportedOnce) {
  CProgressDlg Dlg;
  ASSERT_TRUE(Dlg.Create(Owner));
  Dlg.SetPos(10);
  win::testing::Driver(Dlg.m_hWnd).Click(win::IDCANCEL);
  Dlg.SetPos(20);
  // The click is remembered across the later SetPos. Reading it clears it, so the second call
  // gives false. The window stays up, and closing it is left to the caller.
  EXPECT_TRUE(Dlg.CheckCancelButton());
  EXPECT_FALSE(Dlg.CheckCancelButton());
  EXPECT_TRUE(win::IsWindow(Dlg.m_hWnd));
}

TEST_F(ProgressDlgTest, ClosingShowsFullForTwoSecondsAndFreesTheOwner) {
  CProgressDlg Dlg;
  ASSERT_TRUE(Dlg.Create(Owner));
  Dlg.SetPos(30);
  // Taken while the dialog exists, so that afterwards the handle shows that the child window went
  // too.
  const win::HWND Percent = Dlg.GetDlgItem(IDC_PROGRESS_PERCENT);
  const int64_t Start = os::NowMilliseconds();
  ASSERT_TRUE(Dlg.DestroyWindow());
  EXPECT_EQ(os::NowMilliseconds() - Start, 2000);
  EXPECT_FALSE(win::IsWindow(Percent));
  EXPECT_TRUE(win::IsWindowEnabled(Owner));

  // An owner that was disabled before stays disabled.
  win::EnableWindow(Owner, false);
  {
    CProgressDlg Second;
    ASSERT_TRUE(Second.Create(Owner));
  }
  EXPECT_FALSE(win::IsWindowEnabled(Owner));
}

// The texts the percent label painted, recorded by a subclass.
std::vector<std::string> PaintedPercents;
win::WNDPROC PercentProc = nullptr;
win::LRESULT RecordPaint(win::HWND Window, win::UINT Message, win::WPARAM WParam,
                         win::LPARAM LParam) {
  if (Message == win::WM_PAINT)
    PaintedPercents.push_back(win::GetWindowTextString(Window));
  // The label's own procedure still has to run, or the label would not be painted.
  return win::CallWindowProc(PercentProc, Window, Message, WParam, LParam);
}

TEST_F(ProgressDlgTest, ClosingPaintsTheFullBarAndTheDialogIsCentredOnItsOwner) {
  win::MoveWindow(Owner, 200, 100, 400, 300, true);
  CProgressDlg Dlg;
  ASSERT_TRUE(Dlg.Create(Owner));
  win::RECT Box;
  win::GetWindowRect(Dlg.m_hWnd, &Box);
  // The owner's centre is 200 + 400 / 2 = 400 across and 100 + 300 / 2 = 250 down, give or take 1
  // for integer halving.
  EXPECT_NEAR((Box.left + Box.right) / 2, 400, 1);
  EXPECT_NEAR((Box.top + Box.bottom) / 2, 250, 1);
  Dlg.SetPos(95);
  // Works off the paint still due for 95% before recording starts, so that it is not counted with
  // those of the closing.
  win::PumpPending();
  const win::HWND Percent = Dlg.GetDlgItem(IDC_PROGRESS_PERCENT);
  PaintedPercents.clear();
  PercentProc = reinterpret_cast<win::WNDPROC>(win::SetWindowLongPtr(
      Percent, win::GWLP_WNDPROC, reinterpret_cast<intptr_t>(&RecordPaint)));
  ASSERT_TRUE(Dlg.DestroyWindow());
  // The two seconds show "100%", not the last position the loop set.
  EXPECT_EQ(PaintedPercents, std::vector<std::string>{"100%"});
}

TEST(WaitSecondsTest, NothingToWaitForReturnsAtOnce) {
  os::UseManualClock(true);
  const int64_t Start = os::NowMilliseconds();
  EXPECT_EQ(waitSeconds(0), 1);
  EXPECT_EQ(waitSeconds(-3), 1);
  EXPECT_EQ(os::NowMilliseconds(), Start);
  os::UseManualClock(false);
}

} // namespace
