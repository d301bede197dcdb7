// The engine application: the banner decision, the entry points the host
// calls, the quit and the mop-up.
#include "engine/gui/EngineApp.h"

#include "GuiFixture.h"
#include "engine/action/MacroRecord.h"
#include "engine/gui/DialogRegistry.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include <vector>

namespace {

// Tests the calls a host makes into the engine, from the banner choice through message handling to
// quit and mop-up, mostly by setting engine globals and reading what the calls leave in them. The
// application state is reset before and after each test, inside the base fixture's own set-up and
// tear-down, because those globals outlive a test. Host messages are tried on two paths: callbacks
// that a test registers, and the filter that asks the parent of the active edit control to commit.
// Each mop-up test leaves one thing behind, such as a window, a recording, a lock or a registered
// dialog, and checks what becomes of it.
class EngineAppTest : public GuiTest {
protected:
  void SetUp() override {
    GuiTest::SetUp();
    ResetEngineApp();
  }
  void TearDown() override {
    ResetEngineApp();
    GuiTest::TearDown();
  }
};

// Either case of -b suppresses the banner at any position after index 0, unless the reader option
// comes before it. In "zynaris -datasetreader -b" it comes too late and the banner shows.
TEST(EngineBanner, BatchOptionBeforeTheReaderOptionSuppressesTheBanner) {
  struct Case {
    std::vector<const char *> Args;
    BannerDecision_e Expected;
  };
  const Case cases[] = {
      {{"zynaris", "-b", "x.mcr"}, BannerDecision_e::None},
      {{"zynaris", "-B", "x.mcr"}, BannerDecision_e::None},
      {{"zynaris", "x.mcr", "-b"}, BannerDecision_e::None},
      {{"zynaris", "-datasetreader", "-b"}, BannerDecision_e::Show},
      {{"zynaris", "-DataSetReader", "R", "-b", "x.mcr"}, BannerDecision_e::Show},
      {{"zynaris", "-p", "x.mcr"}, BannerDecision_e::Show},
      {{"-b"}, BannerDecision_e::Show}, // index 0 is the host, not an argument
  };
  for (const Case &c : cases)
    EXPECT_EQ(DecideOpeningBanner(static_cast<int>(c.Args.size()), c.Args.data()), c.Expected)
        << c.Args.back();
}

TEST_F(EngineAppTest, EditControlInfoAnswersOnlyQueryThree) {
  // The value -7 marks the outputs as untouched. Both queries return 3, so only the outputs tell
  // whether a query was answered.
  intptr_t window = -7, flag = -7, message = -7;
  EXPECT_EQ(EngineEditControlInfo(2, &window, &flag, &message), 3);
  EXPECT_EQ(window, -7);
  EXPECT_EQ(flag, -7);
  EXPECT_EQ(message, -7);
  EXPECT_EQ(EngineEditControlInfo(3, &window, &flag, &message), 3);
  // The host gets the addresses of the engine's variables and not their values, so it can read the
  // current state later. The third output is the message number that asks a parent to commit, as
  // used in the commit test below.
  EXPECT_EQ(window, reinterpret_cast<intptr_t>(&ActiveEditWindow));
  EXPECT_EQ(flag, reinterpret_cast<intptr_t>(&EditCommitInProgress));
  EXPECT_EQ(message, 1075);
}

TEST_F(EngineAppTest, OnlyTheFirstQuitPostsTheQuitMessage) {
  QuitEngine(false);
  QuitEngine(true);
  win::MSG m;
  ASSERT_TRUE(win::PeekMessage(&m, win::HWND(), 0, 0, win::PM_REMOVE));
  EXPECT_EQ(m.message, win::WM_QUIT);
  EXPECT_EQ(m.wParam, 1u);
  EXPECT_FALSE(win::PeekMessage(&m, win::HWND(), 0, 0, win::PM_REMOVE));
}

Boolean_t FirstCallback(win::MSG *M) {
  return M->message == 1;
}
// Raises wParam on each run, whether or not it consumes the message, so a test can see from the
// message that it ran.
Boolean_t SecondCallback(win::MSG *M) {
  M->wParam++;
  return M->message == 2;
}

TEST_F(EngineAppTest, PreTranslateCallbacksRunNewestFirstUntilOneConsumes) {
  ASSERT_TRUE(AddPreTranslateCallback(FirstCallback));
  ASSERT_TRUE(AddPreTranslateCallback(SecondCallback));
  win::MSG m;
  m.message = 2;
  EXPECT_EQ(PreTranslateHostMessage(&m), 1);
  EXPECT_EQ(m.wParam, 1u); // the newest ran first and ended the walk
  // The newest callback declines message 1 and the walk goes on to the older one, which takes it.
  // Message 3 is declined by both and gives 0.
  m.message = 1;
  EXPECT_EQ(PreTranslateHostMessage(&m), 1);
  m.message = 3;
  EXPECT_EQ(PreTranslateHostMessage(&m), 0);
  FreePreTranslateCallbacks();
  m.message = 1;
  EXPECT_EQ(PreTranslateHostMessage(&m), 0);
}

TEST_F(EngineAppTest, CommitOnLeaveSwallowsTheMessageWhenTheParentCommits) {
  // The window procedure is a lambda without captures, so the count and the answer it gives have
  // to be static.
  static int commits = 0;
  static win::LRESULT answer = 1;
  commits = 0;
  win::WNDCLASS wc;
  wc.lpszClassName = "CommitParent";
  wc.lpfnWndProc = [](win::HWND W, win::UINT Msg, win::WPARAM WP, win::LPARAM LP) {
    if (Msg == 1075) {
      EXPECT_EQ(WP, 12u);
      commits++;
      return answer;
    }
    return win::DefWindowProc(W, Msg, WP, LP);
  };
  ASSERT_TRUE(win::RegisterClass(&wc));
  win::HWND parent = win::CreateWindowEx(0, "CommitParent", "", win::WS_VISIBLE, 0, 0, 100, 100,
                                         win::HWND(), 0, win::HINSTANCE(), nullptr);
  win::HWND edit = win::CreateWindowEx(0, "Edit", "", win::WS_CHILD | win::WS_VISIBLE, 0, 0, 50, 20,
                                       parent, 12, win::HINSTANCE(), nullptr);
  ActiveEditWindow = edit;
  win::MSG tab;
  tab.message = win::WM_KEYDOWN;
  tab.wParam = win::VK_TAB;
  win::MSG letter = tab;
  letter.wParam = 'A';
  EXPECT_EQ(FilterHostMessage(0, &tab), 1);
  EXPECT_EQ(FilterHostMessage(0, &letter), 0);
  answer = 0;
  EXPECT_EQ(FilterHostMessage(0, &tab), 0);
  EditCommitInProgress = 1;
  EXPECT_EQ(FilterHostMessage(0, &tab), 0);
  // Only two of the four calls ask the parent: the first Tab, which it accepts, and the Tab it
  // answers with 0, which passes through. The letter does not leave the field, and a commit
  // already in progress is not started again.
  EXPECT_EQ(commits, 2);
}

TEST_F(EngineAppTest, MopUpWithoutFramesOrGraphicsStillDestroysTheMainWindow) {
  win::WNDCLASS wc;
  wc.lpszClassName = "MainStandIn";
  wc.lpfnWndProc = win::DefWindowProc;
  win::RegisterClass(&wc); // classes outlive the windows: an earlier test may have it
  MainWindow = win::CreateWindowEx(0, "MainStandIn", "Zynaris", 0, 0, 0, 100, 100, win::HWND(), 0,
                                   win::HINSTANCE(), nullptr);
  // Keeps the handle, so the check after the mop-up does not depend on what becomes of MainWindow.
  win::HWND main = MainWindow;
  ASSERT_TRUE(win::IsWindow(main));
  EngineMopUp();
  EXPECT_FALSE(win::IsWindow(main));
  EXPECT_FALSE(GraphicsStarted);
}

TEST_F(EngineAppTest, MopUpEndsARunningRecordingWithItsClosingCommands) {
  const std::string path = std::string(std::getenv("TMPDIR")) + "/rec.mcr";
  ASSERT_TRUE(StartMacroRecording(path.c_str()));
  EngineMopUp();
  EXPECT_FALSE(MacroRecordingActive);
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  const std::string macro = text.str();
  // A search from position 0 backwards can match only at the very start, so this tests how the
  // file begins.
  EXPECT_EQ(macro.rfind("#!MC ", 0), 0u) << macro;
  // The closing command with its line end is 7 characters. On a shorter text the unsigned
  // subtraction below would wrap and substr would throw.
  ASSERT_GE(macro.size(), 7u);
  EXPECT_EQ(macro.substr(macro.size() - 7), "$!Quit\n") << macro;
}

TEST_F(EngineAppTest, MopUpReportsALockLeftOnAndGoesOn) {
  std::vector<std::string> boxes;
  SetMessageBoxHandler([&](const char *Text, const char *, MessageBoxType_e) {
    boxes.push_back(Text);
    return Boolean_t(true);
  });
  win::WNDCLASS wc;
  wc.lpszClassName = "LockMainStandIn";
  wc.lpfnWndProc = win::DefWindowProc;
  ASSERT_TRUE(win::RegisterClass(&wc));
  MainWindow = win::CreateWindowEx(0, "LockMainStandIn", "Zynaris", 0, 0, 0, 100, 100, win::HWND(),
                                   0, win::HINSTANCE(), nullptr);
  const win::HWND main = MainWindow;
  // Set by hand to look like two locks that were never released. The mop-up reports them in one
  // box and still destroys the window.
  LockCount = 2;
  EngineMopUp();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0], "Mismatched Lock/Unlocks, LockCount = 2.  Possible Addon Locking problem.\n");
  EXPECT_FALSE(win::IsWindow(main));

  // A balanced lock says nothing.
  boxes.clear();
  LockCount = 0;
  // The window is already gone by now, so this second mop-up also has to cope with nothing left to
  // destroy.
  EngineMopUp();
  EXPECT_TRUE(boxes.empty());
}

TEST_F(EngineAppTest, MopUpClearsTheDialogRegistry) {
  struct StandIn : RegisteredWindow_c {
    win::HWND Window() const override { return win::HWND(); }
    RegisteredKind_e Kind() const override { return RegisteredKind_e::Dialog; }
  } dialog;
  // The entry points at a local object whose Window() is null, so the mop-up has to clear entries
  // that have no window to destroy.
  ASSERT_TRUE(RegisterDialogWindow(5, &dialog));
  DialogRegistry.PositionSaved[5] = 1;
  DialogRegistry.SavedRect[5] = win::RECT{1, 2, 3, 4};
  EngineMopUp();
  EXPECT_EQ(DialogRegistry.Window[5], nullptr);
  EXPECT_EQ(DialogRegistry.PositionSaved[5], 0);
  EXPECT_EQ(DialogRegistry.SavedRect[5].right, 0);
}

} // namespace
