// The engine's main window made from the engine's resources under the
// headless display, without an engine start; engine message boxes are
// recorded and answered from a script.
#pragma once

#include "GuiFixture.h"
#include "engine/action/ActionServices.h"
#include "engine/base/testing/MessageRecorder.h"
#include "engine/data/DataLoadFrame.h"
#include "engine/framecore/FrameCore.h"
#include "engine/gui/AppState.h"
#include "engine/gui/DialogRegistry.h"
#include "engine/gui/EngineApp.h"
#include "engine/gui/MainMenu.h"
#include "engine/gui/MainWindow.h"
#include "platform/win/TestDriver.h"

#include <memory>

class MainWindowTest : public GuiTest {
protected:
  void SetUp() override {
    GuiTest::SetUp();
    Session = std::make_unique<win::testing::HeadlessSession>();
    ResetAllHere();
    afx::AfxSetResourceHandle(RegisterEngineResources());
    Main = std::make_unique<CQZMainWnd>();
    ASSERT_TRUE(Main->LoadFrame(MainMenuResource, "Zynaris"));
    MainWindow = Main->GetSafeHwnd();
    Recorder = std::make_unique<MessageRecorder>();
    // Quitting asks the engine to quit, as the start installs it.
    ActionServices_s actions = GetActionServices();
    actions.RequestQuit = [] { QuitEngine(true); };
    ActionsBefore = InstallActionServices(std::move(actions));
  }
  void TearDown() override {
    InstallActionServices(ActionsBefore);
    Recorder.reset();
    Main.reset();
    CurFrame = nullptr;
    ResetAllHere();
    Session.reset();
    GuiTest::TearDown();
  }
  static void ResetAllHere() {
    ResetDialogRegistry();
    ResetMainWindowState();
    ResetMainMenu();
    ResetEngineApp();
    ResetFrameAnnotations();
  }

  win::HMENU Bar() const { return win::GetMenu(Main->GetSafeHwnd()); }
  // The popup of the bar (or of Parent) whose first command is FirstId.
  win::HMENU PopupWith(uint32_t Id) const { return win::FindMenuHoldingCommand(Bar(), Id); }
  win::UINT ItemState(uint32_t Id) const { return win::GetMenuState(Bar(), Id, win::MF_BYCOMMAND); }
  bool Grayed(uint32_t Id) const { return (ItemState(Id) & win::MF_GRAYED) != 0; }
  // Opens the popup that holds Id, as the menu loop does.
  void OpenPopupOf(uint32_t Id) const {
    win::SendMessage(Main->GetSafeHwnd(), win::WM_INITMENUPOPUP,
                     static_cast<win::WPARAM>(PopupWith(Id).Id), 0);
  }

  std::unique_ptr<win::testing::HeadlessSession> Session;
  std::unique_ptr<CQZMainWnd> Main;
  std::unique_ptr<MessageRecorder> Recorder;
  ActionServices_s ActionsBefore;
};
