// The main window: the engine start on the first activation only, the quit
// path behind every way of closing, the nesting of disabled states, the
// status help of the menu cursor and the routing of add-on commands.
#include "MainWindowFixture.h"

#include "engine/gui/Help.h"
#include "engine/gui/StateChange.h"
#include "engine/gui/WorkArea.h"

namespace {

// CountingStart captures nothing, so its count and its answer live at file scope and outlast a
// test. A test that relies on one of them has to set it first.
int Starts = 0;
Boolean_t StartResult = true;
Boolean_t CountingStart() {
  Starts++;
  return StartResult;
}

// The quit message waiting in the queue, if any.
std::optional<win::WPARAM> PendingQuit() {
  // Messages ahead of the quit are removed and dropped without being dispatched, so pump first if
  // their effect matters. The quit itself is removed too: a second call gives nullopt unless
  // another quit was posted.
  win::MSG m;
  while (win::PeekMessage(&m, win::HWND(), 0, 0, win::PM_REMOVE))
    if (m.message == win::WM_QUIT)
      return m.wParam;
  return std::nullopt;
}

TEST_F(MainWindowTest, OnlyTheFirstActivationStartsTheEngine) {
  Starts = 0;
  StartResult = true;
  SetMainWindowEngineStart(CountingStart);
  // Three activations follow, two by call and one by posted message, and the count of 1 shows that
  // a single one reached the start. FirstShowCommand has to keep this first command, because the
  // later ones ask for SW_SHOW.
  Main->ActivateFrame(win::SW_SHOWMAXIMIZED);
  EXPECT_EQ(Main->FirstShowCommand(), win::SW_SHOWMAXIMIZED);
  // The engine start shows the window, not the first activation.
  EXPECT_FALSE(win::IsWindowVisible(MainWindow));
  Main->ActivateFrame(win::SW_SHOW);
  // A posted message is handled only when the queue is pumped, so the count is read after
  // PumpPending.
  win::PostMessage(MainWindow, FrameActivationMessage, win::SW_SHOW, 0);
  win::PumpPending();
  EXPECT_EQ(Starts, 1);
  EXPECT_TRUE(win::IsWindowVisible(MainWindow));
  EXPECT_EQ(PendingQuit(), std::nullopt);
}

TEST_F(MainWindowTest, AFailedStartPostsTheQuitWithStatusOne) {
  StartResult = false;
  SetMainWindowEngineStart(CountingStart);
  Main->ActivateFrame(win::SW_SHOW);
  // Put back before the check, so that a later test using CountingStart does not inherit the
  // failure. The quit is found without pumping, which means that the start already ran inside
  // ActivateFrame.
  StartResult = true;
  EXPECT_EQ(PendingQuit(), 1u);
}

TEST_F(MainWindowTest, EveryWayOfClosingAsksAndARefusalKeepsTheEngineRunning) {
  const std::vector<std::pair<win::UINT, win::WPARAM>> closes = {
      {win::WM_SYSCOMMAND, win::SC_CLOSE}, {win::WM_CLOSE, 0}, {win::WM_COMMAND, 3176}};
  for (const auto &[message, wParam] : closes) {
    // The refusal is scripted anew for each way of closing. SendMessage returns after the window
    // has handled the message, so the checks below it see the final state.
    Recorder->Answer({false});
    win::SendMessage(MainWindow, message, wParam, 0);
    EXPECT_TRUE(win::IsWindow(MainWindow)) << message;
    EXPECT_FALSE(QuitPosted) << message;
  }
  // Three equal texts for three closes prove that each way asked exactly once. Asking twice on one
  // path, for instance WM_SYSCOMMAND passing on to WM_CLOSE with a question in both, would give
  // more.
  EXPECT_EQ(Recorder->Texts(), std::vector<std::string>(3, "Are you sure you want to quit?"));
  EXPECT_EQ(PendingQuit(), std::nullopt);
  Recorder->Answer({true});
  win::SendMessage(MainWindow, win::WM_SYSCOMMAND, win::SC_CLOSE, 0);
  EXPECT_TRUE(QuitPosted);
  // An accepted quit carries status 0, whereas a failed start carries 1.
  EXPECT_EQ(PendingQuit(), 0u);
}

TEST_F(MainWindowTest, TheSessionEndsOnlyWhenTheQuitWasAccepted) {
  Recorder->Answer({false});
  // The system reads 0 from WM_QUERYENDSESSION as a veto and nonzero as consent, so the result
  // must follow the user's answer and not merely whether the question was shown.
  EXPECT_EQ(win::SendMessage(MainWindow, WM_QUERYENDSESSION, 0, 0), 0);
  EXPECT_FALSE(QuitPosted);
  Recorder->Answer({true});
  EXPECT_EQ(win::SendMessage(MainWindow, WM_QUERYENDSESSION, 0, 0), 1);
  EXPECT_TRUE(QuitPosted);
}

TEST_F(MainWindowTest, OnlyTheLastEnableEnablesTheWindow) {
  // The disables are counted: 0, 1, 2, then back to 1 after the first enable, which leaves the
  // window disabled. Only the second enable brings the count to 0 and the window back.
  EnableAllDialogs(false);
  EnableAllDialogs(false);
  EnableAllDialogs(true);
  EXPECT_FALSE(win::IsWindowEnabled(MainWindow));
  // An enable from outside while a box is still up is undone at once.
  win::EnableWindow(MainWindow, true);
  EXPECT_FALSE(win::IsWindowEnabled(MainWindow));
  EnableAllDialogs(true);
  EXPECT_TRUE(win::IsWindowEnabled(MainWindow));
  EXPECT_EQ(Main->DisableCount(), 0);
  // Enabling at 0 keeps the count at 0.
  Main->EnableWindowNested(true);
  EXPECT_EQ(Main->DisableCount(), 0);
  // This disable checks the clamp by its effect. Had the enable at 0 taken the count to -1, this
  // call would only bring it to 0 and the window would stay enabled.
  Main->EnableWindowNested(false);
  EXPECT_FALSE(win::IsWindowEnabled(MainWindow));
}

TEST_F(MainWindowTest, ModalBroadcastsDisableAndEnableTheWindow) {
  StateChangeServices_s services;
  // The broadcast code becomes the enable flag: ModalEnd gives true, and ModalBegin, like any
  // other code, gives false. Begin and end must therefore come in pairs, or the nesting count does
  // not return to 0.
  services.EnableDialogsForModalState = [](StateChange_e Code) {
    EnableAllDialogs(Code == StateChange_ModalEnd);
  };
  InstallStateChangeServices(services);
  BroadcastStateChange(StateChange_ModalBegin, 0);
  EXPECT_FALSE(win::IsWindowEnabled(MainWindow));
  BroadcastStateChange(StateChange_ModalEnd, 0);
  EXPECT_TRUE(win::IsWindowEnabled(MainWindow));
}

// A modeless engine dialog owned by the main window, with its own nesting
// count of being disabled.
class NestedDialog : public RegisteredWindow_c {
public:
  explicit NestedDialog(win::HWND Owner) {
    // The window needs an owner and the popup style, since the system looks among a window's owned
    // pop-ups for the last active one. It is registered once it exists, so that EnableAllDialogs
    // can reach it.
    m_window = win::CreateWindowEx(0, "Static", "Details", win::WS_POPUP | win::WS_VISIBLE, 10, 10,
                                   100, 50, Owner, 0, win::HINSTANCE(), nullptr);
    RegisterDialogWindow(Number, this);
  }
  ~NestedDialog() override {
    // Unregistered before the window goes, so that the registry never holds an entry whose window
    // is already destroyed.
    UnregisterDialogWindow(Number, this);
    win::DestroyWindow(m_window);
  }
  win::HWND Window() const override { return m_window; }
  RegisteredKind_e Kind() const override { return RegisteredKind_e::Dialog; }
  void EnableWindowNested(Boolean_t Enable) override {
    // A disable adds 1 and an enable takes 1 away; the window accepts input at 0 or below. Two
    // disables and one enable give 1, still disabled. There is no clamp, so one enable too many
    // would show as -1 in the test's check of Count.
    Count += Enable ? -1 : 1;
    win::EnableWindow(m_window, Count <= 0);
  }
  static constexpr int32_t Number = 45;
  int32_t Count = 0;

private:
  win::HWND m_window;
};

TEST_F(MainWindowTest, MessageBoxBelongsToTheLastActivePopupAndPausesBufferedDrawing) {
  // The fixture's recorder would answer the box itself. It goes first, so that the box takes the
  // real reporting path down to the window layer's handler.
  Recorder.reset();
  InstallGuiErrorReporting();
  GuiServices_s gui;
  gui.MainWindow = [] { return MainWindow; };
  InstallGuiServices(gui);
  StateChangeServices_s changes;
  changes.EnableDialogsForModalState = [](StateChange_e Code) {
    EnableAllDialogs(Code == StateChange_ModalEnd);
  };
  InstallStateChangeServices(changes);
  win::ShowWindow(MainWindow, win::SW_SHOW);
  NestedDialog details(MainWindow);
  win::SetActiveWindow(details.Window());
  win::SetActiveWindow(MainWindow); // the dialog stays the last active pop-up

  // The defaults are the opposite of what is expected, so the test also fails when the handler is
  // not called at all.
  struct Seen {
    win::HWND Owner;
    bool OwnerEnabled = false, MainEnabled = true, Buffered = true;
  } seen;
  auto old = win::SetMessageBoxHandler(
      [&](win::HWND Owner, const std::string &, const std::string &, unsigned) {
        seen.Owner = Owner;
        // The states have to be read while the box is up; by the time ShowMessageBox returns, they
        // have been put back.
        seen.OwnerEnabled = win::IsWindowEnabled(Owner);
        seen.MainEnabled = win::IsWindowEnabled(MainWindow);
        seen.Buffered = BufferedDrawing;
        return 1;
      });
  // Switched on beforehand so that both halves show: off while the box is up, and on again after
  // it.
  BufferedDrawing = true;
  EXPECT_TRUE(ShowMessageBox("Check the details.", MessageBox_Warning));
  win::SetMessageBoxHandler(old);
  EXPECT_EQ(seen.Owner, details.Window());
  EXPECT_TRUE(seen.OwnerEnabled);
  EXPECT_FALSE(seen.MainEnabled);
  EXPECT_FALSE(seen.Buffered);
  EXPECT_TRUE(BufferedDrawing);
  // A count of 0 shows that the disables and enables around the box balanced out for the owner as
  // well, although it had to stay enabled during the box.
  EXPECT_EQ(details.Count, 0);
  EXPECT_TRUE(win::IsWindowEnabled(details.Window()));
  EXPECT_TRUE(win::IsWindowEnabled(MainWindow));
  BufferedDrawing = false;
}

TEST_F(MainWindowTest, TheMenuCursorSetsTheStatusHelpId) {
  // Packs the message as the system does: item in the low word, flags in the high word, menu
  // handle in lParam. For a plain item the low word is the command id, for a popup it is the
  // position in the given menu.
  auto select = [&](win::UINT Item, win::UINT Flags, win::HMENU Menu) {
    win::SendMessage(MainWindow, win::WM_MENUSELECT, win::MAKEWPARAM(Item, Flags),
                     static_cast<win::LPARAM>(Menu.Id));
  };
  select(3158, 0, PopupWith(3158));
  EXPECT_EQ(CurStatusHelpId, MenuCommandId(3158));
  EXPECT_EQ(MenuStatusHelpActive, 1);
  // The Data popup (position 7 of the bar): its first command follows four
  // submenus.
  select(7, win::MF_POPUP, Bar());
  EXPECT_EQ(CurStatusHelpId, MenuPopupId(3292));
  // A popup of nothing but submenus and separators.
  win::HMENU bare = win::CreatePopupMenu();
  win::AppendMenu(bare, win::MF_POPUP, win::CreatePopupMenu().Id, "Sub");
  win::AppendMenu(bare, win::MF_SEPARATOR, 0, nullptr);
  win::HMENU holder = win::CreateMenu();
  win::AppendMenu(holder, win::MF_POPUP, bare.Id, "Bare");
  // With no command to name the popup by, the help id falls back to a fixed value instead of
  // keeping the Data popup's id from the step before.
  select(0, win::MF_POPUP, holder);
  EXPECT_EQ(CurStatusHelpId, static_cast<ControlId_t>(0x01FE0000));
  // Flags of 0xFFFF with a null menu are the system's sign that the menu has closed.
  select(0, 0xFFFF, win::HMENU());
  EXPECT_EQ(CurStatusHelpId, 0);
  EXPECT_EQ(MenuStatusHelpActive, 0);
  // Destroying a menu destroys its submenus too, so this one call also frees bare and the popup
  // inside it.
  win::DestroyMenu(holder);
}

TEST_F(MainWindowTest, StatusBarFollowsTheStatusLineSetting) {
  Main->SetStatusPaneText(0, "Ready");
  EXPECT_EQ(Main->StatusPaneText(0), "Ready");
  GlobalStyle.Interface.ShowStatusLine = false;
  UpdateStatusBarVisibility();
  EXPECT_FALSE(Main->StatusBarVisible());
  GlobalStyle.Interface.ShowStatusLine = true;
  UpdateStatusBarVisibility();
  EXPECT_TRUE(Main->StatusBarVisible());
}

} // namespace

namespace {

TEST_F(MainWindowTest, PlainMouseMovesShowTheHintOfTheControlUnderThem) {
  const win::HWND bar = win::GetDlgItem(MainWindow, static_cast<int>(afx::AFX_IDW_STATUS_BAR));
  ASSERT_TRUE(bar);
  // The id is built from the dialog number and the child's control id. The main window itself
  // counts as item 0, as the last check of this test shows.
  const ControlId_t barId = MakeControlId(MainWindowDialogNumber, 0, afx::AFX_IDW_STATUS_BAR);
  win::MSG move;
  move.hwnd = bar;
  move.message = win::WM_MOUSEMOVE;
  // A drag or an open menu keeps what is shown.
  move.wParam = win::MK_LBUTTON;
  EXPECT_EQ(FilterHostMessage(0, &move), 0);
  EXPECT_EQ(CurStatusHelpId, 0);
  move.wParam = 0;
  // Stands in for an open menu. It must be cleared again before the next move, which is the first
  // one allowed to change the help id.
  MenuStatusHelpActive = 1;
  FilterHostMessage(0, &move);
  EXPECT_EQ(CurStatusHelpId, 0);
  MenuStatusHelpActive = 0;
  EXPECT_EQ(FilterHostMessage(0, &move), 0);
  EXPECT_EQ(CurStatusHelpId, barId);
  move.hwnd = MainWindow;
  FilterHostMessage(0, &move);
  EXPECT_EQ(CurStatusHelpId, MakeControlId(MainWindowDialogNumber, 0, 0));
}

} // namespace

namespace {

TEST_F(MainWindowTest, TrackingTheMenuShowsTheHelpOfTheItemUnderTheCursor) {
  std::vector<ControlId_t> seen;
  // The callback runs inside the menu's own loop, so it sees the help id while the menu is open.
  // The nested pump lets Down take effect before the second reading, and Escape closes the menu so
  // that the outer PumpPending can return.
  Session->OnModal([&](win::testing::Driver &Loop) {
    seen.push_back(CurStatusHelpId);
    win::PostMessage(Loop.Window(), win::WM_KEYDOWN, win::VK_DOWN, 1);
    win::PumpPending();
    seen.push_back(CurStatusHelpId);
    win::PostMessage(Loop.Window(), win::WM_KEYDOWN, win::VK_ESCAPE, 1);
  });
  win::ShowWindow(MainWindow, win::SW_SHOW);
  win::SetKeyState(static_cast<int>(win::VK_MENU), true);
  win::PostMessage(MainWindow, win::WM_SYSKEYDOWN, 'F', 1);
  win::SetKeyState(static_cast<int>(win::VK_MENU), false);
  win::PumpPending();
  // Alt+F opens File on its first item; Down moves to the next.
  EXPECT_EQ(seen, (std::vector<ControlId_t>{MenuCommandId(3152), MenuCommandId(3153)}));
  EXPECT_EQ(CurStatusHelpId, 0);
  EXPECT_EQ(MenuStatusHelpActive, 0);
}

} // namespace
