// A test dialog in the headless display, stored in the dialog table under a
// number, with the framework's hubs reset around each test.
#pragma once

#include "GuiFixture.h"
#include "MessageRecorder.h"

#include "engine/gui/DialogWindows.h"
#include "engine/gui/ValueEntry.h"
#include "platform/win/TestDriver.h"

#include <memory>
#include <vector>

// The modal begin and end broadcasts seen since a test cleared the list, for
// tests that add NoteBroadcast as a state-change listener.
inline std::vector<int> Broadcasts;
inline void NoteBroadcast(StateChange_e Code, ArbParam_t) {
  if (Code == StateChange_ModalBegin || Code == StateChange_ModalEnd)
    Broadcasts.push_back(Code);
}

class DialogTest : public GuiTest {
protected:
  void SetUp() override {
    GuiTest::SetUp();
    Session = std::make_unique<win::testing::HeadlessSession>();
    ResetDialogRegistry();
    ResetValueEntry();
    Recorder = std::make_unique<MessageRecorder>();
  }
  void TearDown() override {
    Recorder.reset();
    ResetDialogRegistry();
    ResetValueEntry();
    Session.reset();
    GuiTest::TearDown();
  }

  static intptr_t PlainProc(win::HWND, win::UINT, win::WPARAM, win::LPARAM) { return 0; }

  // A modeless dialog with the given controls, stored as dialog Number.
  win::HWND MakeDialog(int32_t Number, std::vector<win::DialogItemTemplate> Items) {
    win::DialogTemplate t;
    t.Caption = "Test";
    t.Style = win::WS_POPUP | win::WS_CAPTION | win::WS_VISIBLE;
    t.Cx = 300;
    t.Cy = 200;
    t.Items = std::move(Items);
    win::HWND dialog = win::CreateDialogIndirectParam({}, &t, {}, PlainProc, 0);
    RegisterPlainWindow(Number, dialog);
    return dialog;
  }

  // The engine's message boxes of the test.
  std::vector<std::string> BoxTexts() const { return Recorder->Texts(); }

  std::unique_ptr<win::testing::HeadlessSession> Session;
  std::unique_ptr<MessageRecorder> Recorder;
};
