// The percent-done panel as long operations drive it: through the engine's
// percent-done interface, with the panel in the headless display.
#include "DialogFixture.h"

#include "engine/data/Lock.h"
#include "engine/dialogs/data/PercentDone.h"
#include "engine/graphics/GraphicsServices.h"
#include "engine/gui/Interrupts.h"
#include "platform/win/CommonControls.h"

namespace {

// A namespace variable, not a fixture member, because the hook that raises it is a lambda without
// captures. It is set to 0 before each test.
int Pumps = 0;

class PercentDoneTest : public DialogTest {
protected:
  void SetUp() override {
    DialogTest::SetUp();
    win::InitCommonControls(); // as the engine's start does
    ResetPercentDone();
    ResetPercentDoneDialog();
    InstallPercentDoneDialog();
    // Every paint pump asks whether the interface is up: count them.
    Pumps = 0;
    // Installing a table hands back the one it replaces, so an empty table goes in just to get the
    // current one. The second install below is needed to put the other services back along with
    // the changed entry.
    GraphicsInterfaceServices_s graphics =
        InstallGraphicsInterfaceServices(GraphicsInterfaceServices_s{});
    graphics.InterfaceUp = [] {
      Pumps++;
      return Boolean_t(false);
    };
    InstallGraphicsInterfaceServices(graphics);
    // As the application does: interrupt buttons are found by their ids.
    GuiServices_s gui = InstallGuiServices(GuiServices_s{});
    gui.WindowOfControl = DlgIdToWindow;
    InstallGuiServices(gui);
  }
  void TearDown() override {
    // Closes the panel for a test that stopped at a failed ASSERT or never drops it itself. It
    // also runs after tests that have already dropped theirs, so a drop with nothing launched has
    // to be harmless.
    DropPercentDone();
    ResetPercentDone();
    ResetPercentDoneDialog();
    DialogTest::TearDown();
  }
  // Looked up afresh on each call, so it gives null once the panel is closed; the tests rely on
  // that.
  static win::HWND Panel() { return DlgIdToWindow(MakeControlId(PercentDoneDialogNumber, 0, 0)); }
  static std::string Text(int Id) { return win::GetWindowTextString(win::GetDlgItem(Panel(), Id)); }
  static bool Visible(int Id) { return win::IsWindowVisible(win::GetDlgItem(Panel(), Id)); }
};

TEST_F(PercentDoneTest, WithWaitDialogsOffNothingShowsAndTheFlagIsCleared) {
  GlobalStyle.Interface.ShowWaitDialogs = false;
  // Starts true so that the launch clearing it can be seen.
  Boolean_t stop = true;
  const int32_t lock = LockCount;
  LaunchPercentDone(&stop, PercentDoneOwner_MainWindow, "Kriging...", true);
  CheckPercentDone(50);
  SetPercentDoneStatus("Phase II", true);
  EXPECT_FALSE(stop);
  EXPECT_FALSE(Panel());
  EXPECT_EQ(InterruptButtonCount(), 0);
  EXPECT_EQ(Pumps, 0);
  // The drop still pairs with the launch that showed nothing, and must not release a lock that was
  // never taken.
  DropPercentDone();
  EXPECT_EQ(LockCount, lock);
}

TEST_F(PercentDoneTest, ThePanelShowsTheLabelAndTheScaleOnlyWhenAsked) {
  // The second pass launches again after a drop, so the hidden scale also shows that nothing of
  // the first panel's layout carries over.
  for (Boolean_t scale : {true, false}) {
    SCOPED_TRACE(scale);
    const int32_t lock = LockCount;
    Boolean_t stop = true;
    LaunchPercentDone(&stop, PercentDoneOwner_MainWindow, "Creating Slice Zone\nPhase I", scale);
    ASSERT_TRUE(Panel());
    EXPECT_FALSE(stop);
    EXPECT_EQ(win::GetWindowTextString(Panel()), "Working");
    EXPECT_EQ(Text(PercentDoneLabelControl), "Creating Slice Zone\nPhase I");
    EXPECT_EQ(Text(PercentDoneValueControl), "0");
    for (int id : {PercentDoneScaleControl, PercentDoneMinLabelControl, PercentDoneMaxLabelControl})
      EXPECT_EQ(Visible(id), scale) << id;
    EXPECT_TRUE(Visible(PercentDoneValueControl));
    EXPECT_TRUE(Visible(win::IDCANCEL));
    EXPECT_EQ(LockCount, lock + 1);
    win::testing::Driver(Panel()).Screenshot(scale ? "percent-done" : "percent-done-no-scale");
    DropPercentDone();
    EXPECT_FALSE(Panel());
    EXPECT_EQ(LockCount, lock);
  }
}

TEST_F(PercentDoneTest, TheScaleIsClampedAndAnUnchangedValueCostsNothing) {
  Boolean_t stop = false;
  LaunchPercentDone(&stop, PercentDoneOwner_MainWindow, "Interpolating...", true);
  struct Case {
    int32_t Percent;
    const char *Shown;
    int PumpsAdded;
  };
  // The order matters, as each case starts from the value the one before it left: 150 stops at
  // 100, -5 at 0, and the second 40 finds 40 already shown, so it adds no pump.
  const Case cases[] = {{150, "100", 1}, {-5, "0", 1}, {40, "40", 1}, {40, "40", 0}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.Percent);
    // Only the difference is compared, since the launch may have pumped too.
    const int before = Pumps;
    CheckPercentDone(c.Percent);
    EXPECT_EQ(Text(PercentDoneValueControl), c.Shown);
    EXPECT_EQ(Pumps - before, c.PumpsAdded);
  }
  SetPercentDoneStatus("Phase II", false);
  EXPECT_EQ(Text(PercentDoneLabelControl), "Phase II");
  EXPECT_EQ(Text(PercentDoneValueControl), "0");
  EXPECT_FALSE(Visible(PercentDoneScaleControl));
}

// A click on Cancel reaches a running operation only through the interrupt
// poll; after the drop the same click does nothing.
TEST_F(PercentDoneTest, CancelDuringTheInterruptPollSetsTheCallersFlag) {
  // Starting from the installed table keeps the window lookup that SetUp put there, by which the
  // Cancel button is found.
  GuiServices_s gui = InstallGuiServices(GuiServices_s{});
  gui.GraphicsStarted = [] { return Boolean_t(true); };
  InstallGuiServices(gui);
  Boolean_t stop = false;
  LaunchPercentDone(&stop, PercentDoneOwner_Smooth, "Smoothing...", true);
  win::HWND cancel = win::GetDlgItem(Panel(), win::IDCANCEL);
  EXPECT_FALSE(CheckForInterrupt(nullptr));
  EXPECT_FALSE(stop);
  // Posted, not sent: the click waits in the queue until the poll below takes it out.
  win::PostMessage(cancel, win::WM_LBUTTONDOWN, win::MK_LBUTTON, 0);
  CheckForInterrupt(nullptr);
  EXPECT_TRUE(stop);
  DropPercentDone();
  // Cleared by hand so that a late write through the dropped pointer would show.
  stop = false;
  EXPECT_EQ(InterruptButtonCount(), 0);
  EXPECT_FALSE(PollPercentDone());
  EXPECT_FALSE(stop);
}

// Nested launches come only from add-ons: they are counted, Cancel stops
// the innermost operation, and only the outermost drop closes the panel.
TEST_F(PercentDoneTest, NestedLaunchesAreCountedAndCancelBindsTheInnermost) {
  const int32_t lock = LockCount;
  Boolean_t outer = false, inner = true;
  LaunchPercentDone(&outer, PercentDoneOwner_MainWindow, "Outer", true);
  LaunchPercentDone(&inner, PercentDoneOwner_MainWindow, "Inner", true);
  EXPECT_FALSE(inner);
  // The inner launch binds its own flag but leaves the outer label, and takes no second lock.
  EXPECT_EQ(Text(PercentDoneLabelControl), "Outer");
  EXPECT_EQ(LockCount, lock + 1);
  win::PostMessage(win::GetDlgItem(Panel(), win::IDCANCEL), win::WM_LBUTTONDOWN, win::MK_LBUTTON,
                   0);
  EXPECT_TRUE(PollPercentDone());
  EXPECT_TRUE(inner);
  EXPECT_FALSE(outer);
  DropPercentDone();
  ASSERT_TRUE(Panel());
  // The earlier click was used up by the inner operation, so the outer one does not see it, though
  // its button is still registered.
  EXPECT_FALSE(PollPercentDone());
  EXPECT_EQ(InterruptButtonCount(), 1);
  DropPercentDone();
  EXPECT_FALSE(Panel());
  EXPECT_EQ(InterruptButtonCount(), 0);
  EXPECT_EQ(LockCount, lock);
}

} // namespace
