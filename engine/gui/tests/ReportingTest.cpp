/*
 * Exercises what the engine tells the user and how it notices the user while it is busy: message
 * boxes, interrupt polling, the status line and help. Tests install small service lambdas that
 * capture their locals and then check what reached them, or read the texts a MessageRecorder
 * collected. State changes go through Note into the shared Codes list, which SetUp empties.
 * Interrupt flags, registered buttons and the message queue are shared state as well, so tests
 * reset or drain them between steps.
 */
#include "GuiFixture.h"
#include "MessageRecorder.h"
#include "platform/display/Presenter.h"
#include "platform/os/Os.h"

#include <string>
#include <vector>

namespace {

std::vector<int> Codes;
void Note(StateChange_e Code, ArbParam_t) {
  Codes.push_back(Code);
}

class ReportingTest : public GuiTest {
protected:
  void SetUp() override {
    GuiTest::SetUp();
    Codes.clear();
    InstallGuiErrorReporting();
    AddStateChangeListener(Note);
  }
};

TEST_F(ReportingTest, BoxesAreBracketedByModalBeginAndEndUnderTheLock) {
  MessageRecorder boxes;
  bool lockedDuringBox = false;
  // Installed after the recorder, so that this handler gets the box; the lock can only be observed
  // while the box is up.
  SetMessageBoxHandler([&](const char *, const char *, MessageBoxType_e) {
    lockedDuringBox = IsZynarisLocked();
    return true;
  });
  EXPECT_TRUE(ShowMessageBox("Saved.", MessageBox_Information));
  EXPECT_TRUE(lockedDuringBox);
  EXPECT_FALSE(IsZynarisLocked());
  // 13 is the modal begin and 14 the end; exactly one of each, in this order, must surround the
  // box.
  EXPECT_EQ(Codes, (std::vector<int>{13, 14}));
  EXPECT_EQ(MessageBoxShown, 1);
}

TEST_F(ReportingTest, BoxesThatShowNothing) {
  MessageRecorder boxes;
  // An unknown kind gives false and shows no box, yet still broadcasts begin and end, so listeners
  // that disable windows get their matching enable.
  EXPECT_FALSE(ShowMessageBox("odd", static_cast<MessageBoxType_e>(7)));
  EXPECT_EQ(Codes, (std::vector<int>{13, 14}));
  Codes.clear();
  // With pauses off the answer is true at once, without a broadcast. The recorder has seen both
  // calls, so its empty list covers the unknown kind too.
  GlobalStyle.Interface.EnablePauses = false;
  EXPECT_TRUE(ShowMessageBox("paused", MessageBox_Information));
  EXPECT_TRUE(Codes.empty());
  EXPECT_TRUE(boxes.Boxes.empty());
}

TEST_F(ReportingTest, AskAreYouSureAndRangeErrors) {
  MessageRecorder boxes;
  boxes.Answer({false});
  EXPECT_FALSE(AskAreYouSure("delete all frames?"));
  // The limits are multiplied by the factor for display: 0.5 and 2.0 times 100 give 50 to 200.
  InputSpec spec{InputKind_Double, 0.5, 2.0, 100.0, nullptr};
  ReportRangeError(spec);
  // The upper limit of 10.7 is shown as 10, cut and not rounded, since 11 would lie outside the
  // range.
  InputSpec whole{1, 1.0, 10.7, 1.0, nullptr};
  ReportRangeError(whole);
  // A field that shows 0-based numbers 1-based gives its range as shown.
  InputSpec shown{InputKind_Short, 0.0, 32699.0, 1.0, nullptr, 1};
  ReportRangeError(shown);
  EXPECT_EQ(boxes.Texts(),
            (std::vector<std::string>{
                "Are you sure you want to delete all frames?",
                "Value Out of Range.  Value must be within the range:  50 to 200",
                "Value Out of Range.  Value must be within the range:  1 to 10",
                "Value Out of Range.  Value must be within the range:  1 to 32700"}));
  EXPECT_EQ(boxes.Boxes[0].Kind, MessageBox_OkCancelQuestion);
}

// ---- Interrupts ------------------------------------------------------------------

TEST_F(ReportingTest, InterruptButtonTableHoldsFourDistinctButtons) {
  MessageRecorder boxes;
  // The flags start true so that clearing them on registration is visible.
  Boolean_t flags[6] = {true, true, true, true, true, true};
  RegisterInterruptButton(10, &flags[0]);
  // The same id again takes no second place in the table. The loop then adds 12, 13 and 14, which
  // fills it, and 15 is refused with the message.
  RegisterInterruptButton(10, &flags[1]);
  EXPECT_EQ(InterruptButtonCount(), 1);
  for (int i = 2; i < 6; ++i)
    RegisterInterruptButton(10 + i, &flags[i]);
  EXPECT_EQ(InterruptButtonCount(), 4);
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{
                               "Internal Err: Attempt to register too many interrupt buttons"});
  EXPECT_FALSE(flags[5]); // cleared even when refused
  // Removing an id that is not registered changes nothing; removing 12 leaves three.
  UnregisterInterruptButton(99);
  UnregisterInterruptButton(12);
  EXPECT_EQ(InterruptButtonCount(), 3);
}

// Without registered buttons polling only peeks: the host's loop takes the
// message later.
void DrainQueue() {
  win::MSG message;
  while (win::PeekMessage(&message, win::HWND(), 0, 0, win::PM_REMOVE)) {
  }
}

TEST_F(ReportingTest, ShiftAloneDoesNotInterruptButAKeyDoes) {
  win::PostMessage(win::HWND(), win::WM_KEYDOWN, win::VK_SHIFT, 0);
  EXPECT_FALSE(CheckForInterrupt(nullptr));
  // The poll left the Shift key in the queue, so it is drained before the next case.
  DrainQueue();
  win::PostMessage(win::HWND(), win::WM_KEYDOWN, 'A', 0);
  EXPECT_TRUE(CheckForInterrupt(nullptr));
  DrainQueue();
  InterruptFlag = false;
  // With marking off, the same key no longer interrupts. The flag is cleared first, so the earlier
  // hit cannot affect the result.
  SetInterruptMarking(false);
  win::PostMessage(win::HWND(), win::WM_KEYDOWN, 'A', 0);
  EXPECT_FALSE(CheckForInterrupt(nullptr));
}

TEST_F(ReportingTest, ClickOnARegisteredButtonSetsItsFlagAndReports) {
  MessageRecorder boxes;
  win::HWND cancel = win::CreateWindowEx(0, "Button", "Cancel", 0, 0, 0, 60, 20, win::HWND(), 0,
                                         win::HINSTANCE(), nullptr);
  ASSERT_TRUE(cancel);
  GuiServices_s services;
  // Only id 5 has a window. Id 6 resolves to a null window, so the click must not set its flag.
  services.WindowOfControl = [&](ControlId_t id) { return id == 5 ? cancel : win::HWND(); };
  InstallGuiServices(services);
  Boolean_t stop = false, other = false;
  RegisterInterruptButton(5, &stop);
  RegisterInterruptButton(6, &other);
  win::PostMessage(cancel, 0x0201 /* left button down */, 1, 0);
  EXPECT_TRUE(CheckForInterrupt("Stopped by the user."));
  EXPECT_TRUE(stop);
  EXPECT_FALSE(other);
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Stopped by the user."});
  win::MSG left;
  // With buttons registered the poll removes the click it acts on, so nothing may be left in the
  // queue.
  EXPECT_FALSE(win::PeekMessage(&left, win::HWND(), 0, 0, win::PM_NOREMOVE));
  win::DestroyWindow(cancel);
}

// A pending quit is no interrupt, whether the poll takes what it finds
// (interrupt buttons registered) or leaves it, and it stays pending with
// its exit code for the loop that ends on it; a key ahead of it still
// interrupts.
TEST_F(ReportingTest, PendingQuitIsNoInterruptAndStaysPending) {
  Boolean_t stop = false;
  for (const Boolean_t buttons : {false, true}) {
    SCOPED_TRACE(buttons ? "with an interrupt button" : "without interrupt buttons");
    if (buttons)
      RegisterInterruptButton(5, &stop);
    InterruptFlag = false;
    // The system hands out a quit only when no other posted message is waiting, so the key posted
    // after it is still found first.
    win::PostQuitMessage(7);
    EXPECT_FALSE(CheckForInterrupt(nullptr));
    win::PostMessage(win::HWND(), win::WM_KEYDOWN, 'A', 0);
    EXPECT_TRUE(CheckForInterrupt(nullptr));
    win::MSG message;
    if (!buttons) { // the poll left the key where it was
      ASSERT_TRUE(win::PeekMessage(&message, win::HWND(), win::WM_KEYDOWN, win::WM_KEYDOWN,
                                   win::PM_REMOVE));
      EXPECT_EQ(message.message, win::WM_KEYDOWN);
    }
    // GetMessage returns false only for the quit, and taking it here leaves the queue empty for
    // the second pass. The 7 shows that the exit code survived the polls.
    EXPECT_FALSE(win::GetMessage(&message, win::HWND(), 0, 0));
    EXPECT_EQ(message.wParam, 7u);
  }
  // The registration points to a local flag, so it must end before the test does.
  UnregisterInterruptButton(5);
  InterruptFlag = false;
}

// Long operations poll thousands of times a second: polls read the input
// and present the screen once for all the kinds of input they take, and
// only once in 20 ms; the queue itself they see at every poll.
TEST_F(ReportingTest, PollsPresentTheScreenOnlyOnAClock) {
  // The destructor gives the real clock back even when a check leaves the test early.
  struct ManualClock {
    ManualClock() { os::UseManualClock(true); }
    ~ManualClock() { os::UseManualClock(false); }
  } clock;
  const auto presents = [] { return display::ActivePresenter().Work().Presents; };
  // Makes the first poll due. The 100 polls then share one present, 19 ms more bring none, and the
  // 20th millisecond brings the second.
  os::AdvanceClock(20);
  const uint64_t before = presents();
  for (int poll = 0; poll < 100; ++poll)
    EXPECT_FALSE(CheckForInterrupt(nullptr));
  EXPECT_EQ(presents() - before, 1u);
  os::AdvanceClock(19);
  EXPECT_FALSE(CheckForInterrupt(nullptr));
  EXPECT_EQ(presents() - before, 1u);
  os::AdvanceClock(1);
  EXPECT_FALSE(CheckForInterrupt(nullptr));
  EXPECT_EQ(presents() - before, 2u);
  win::PostMessage(win::HWND(), win::WM_KEYDOWN, 'A', 0);
  // Still within the same 20 ms: the key is seen at once although nothing is presented.
  EXPECT_TRUE(CheckForInterrupt(nullptr));
  EXPECT_EQ(presents() - before, 2u);
  DrainQueue();
  InterruptFlag = false;
}

// ---- Status line --------------------------------------------------------------------

TEST_F(ReportingTest, CoordinatePanesAreWrittenOnlyWhenTheyChange) {
  int writes = 0;
  GuiServices_s services;
  std::string panes[3];
  services.SetStatusPane = [&](int32_t pane, const char *text) {
    ++writes;
    panes[pane] = text;
  };
  InstallGuiServices(services);
  ShowStatusCoordinates(true, 1.5, true, -2.0, CoordSys_Frame);
  ShowStatusCoordinates(true, 1.5, true, -2.0, CoordSys_Frame);
  // Two writes, one for each coordinate pane; the second, equal call adds none.
  EXPECT_EQ(writes, 2);
  // Frame coordinates are shown as percent, so 1.5 becomes +150. Screen coordinates are shown as
  // they are but rounded, so 10.6 below becomes 11.
  EXPECT_EQ(panes[1], "FX=+150        ");
  EXPECT_EQ(panes[2], "FY=-200        ");
  ShowStatusCoordinates(true, 10.6, false, 0.0, CoordSys_Screen);
  EXPECT_EQ(panes[1], "W=11          ");
  ClearStatusCoordinates();
  EXPECT_EQ(panes[1], "");
}

TEST_F(ReportingTest, HintsFollowTheSettingsAndTheMode) {
  SetStatusLineText(StatusHint_Help, "hint");
  EXPECT_EQ(StatusPaneText(0), "hint");
  GuiSettings.ShowContinuousStatus = false;
  SetStatusLineText(StatusHint_Help, "hint");
  // A switched-off hint is replaced by one blank, so the earlier text does not stay on the line.
  EXPECT_EQ(StatusPaneText(0), " ");
  GuiSettings.ShowContinuousStatus = true;

  CurrentMouseMode = Mouse_Probe;
  ShowMouseModeHint();
  EXPECT_EQ(StatusPaneText(0), "Select position to display data. Use <Cntrl> for nearest point.");
  CurrentMouseMode = Mouse_XRotate;
  ShowMouseModeHint();
  EXPECT_EQ(StatusPaneText(0), "Drag to rotate about the X-Axis.  Press X,Y,Z,S,R,T to switch");
  // An override text wins over the hint of the current mode.
  MouseModeHintOverride = "Pick a point for the add-on.";
  ShowMouseModeHint();
  EXPECT_EQ(StatusPaneText(0), "Pick a point for the add-on.");
}

TEST_F(ReportingTest, WorkingStatusNestsAndCutsLongTexts) {
  ShowWorkingStatus("reading", true);
  ShowWorkingStatus(std::string(200, 'x').c_str(), true);
  EXPECT_EQ(StatusPaneText(0).size(), 79u);
  // Two begins need two ends, so the status is still busy after the first one. The third end is
  // one too many and must leave it idle.
  ShowWorkingStatus(nullptr, false);
  EXPECT_TRUE(WorkingBusy);
  ShowWorkingStatus(nullptr, false);
  ShowWorkingStatus(nullptr, false);
  EXPECT_FALSE(WorkingBusy);
  EXPECT_EQ(StatusPaneText(0), " ");
}

// ---- Help ----------------------------------------------------------------------------

TEST_F(ReportingTest, HelpTopicsGoToTheHelpFileOrTheBrowser) {
  std::vector<std::string> browsed;
  GuiServices_s services;
  services.HelpFolder = [] { return std::string("/home/zyn/help"); };
  services.StartBrowser = [&](const std::string &location) {
    browsed.push_back(location);
    return true;
  };
  InstallGuiServices(services);
  win::ClearHelpRequests();
  ShowHelpTopic(1025);
  // Topic 1025 opens the contents page, while this one is passed on as a context number in Data.
  ShowHelpTopic(2836);
  ASSERT_EQ(win::HelpRequests().size(), 2u);
  EXPECT_EQ(win::HelpRequests()[0].File, "/home/zyn/help/zyn75.hlp");
  EXPECT_EQ(win::HelpRequests()[0].Command, win::HELP_CONTENTS);
  EXPECT_EQ(win::HelpRequests()[1].Command, win::HELP_CONTEXT);
  EXPECT_EQ(win::HelpRequests()[1].Data, 2836u);

  ShowHelpFile("www.example.com/manual", false, 0);
  ShowHelpFile("intro.html", false, 0);
  EXPECT_EQ(browsed, (std::vector<std::string>{"http://www.example.com/manual",
                                               "file:///home/zyn/help/intro.html"}));
}

TEST_F(ReportingTest, HelpBrowserThatCannotStartIsReported) {
  MessageRecorder boxes;
  GuiServices_s services;
  services.StartBrowser = [](const std::string &) { return false; };
  InstallGuiServices(services);
  ShowHelpFile("intro.html", false, 0);
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{
                               "Error executing browser launch command for help information"});
}

} // namespace
