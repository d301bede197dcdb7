// What the tests of the style dialogs share: the engine's dialog fixture
// with the style dialogs reset after each test, macros played as a user
// writes them, the driver of an open dialog, the spinner press and the
// recording started and stopped through the Record dialog and the count of
// a word in a recorded macro.
#pragma once

#include "EngineDialogFixture.h"

#include "engine/action/MacroRunActions.h"
#include "engine/dialogs/macro/MacroRecording.h"
#include "engine/dialogs/style/StyleDialogs.h"
#include "engine/interact/PickEntry.h"
#include "engine/interact/PickList.h"

#include <fstream>
#include <string>

class StyleDialogTest : public EngineDialogTest {
protected:
  // A fixture that drops dialogs of its own does so first, then calls this.
  void TearDown() override {
    ResetStyleDialogs();
    EngineDialogTest::TearDown();
  }

  void Play(const std::string &Text) {
    std::ofstream(Root / "step.mcr") << "#!MC 750\n" << Text;
    ASSERT_TRUE(Action_RunMacro((Root / "step.mcr").string().c_str()))
        << testing::PrintToString(BoxTexts());
  }

  // Chooses a menu command that opens dialog Number.
  void Open(unsigned MenuItem, int32_t Number) {
    ChooseMenuCommand(MenuItem);
    ASSERT_TRUE(DlgIsUp(MakeControlId(Number, 0, 0))) << testing::PrintToString(BoxTexts());
  }
  static bool IsUp(int32_t Number) { return DlgIsUp(MakeControlId(Number, 0, 0)); }
  // Object of pick kind Kind picked, and opened as Object Details opens
  // it: in dialog Number.
  void OpenPicked(int32_t Kind, const void *Object, int32_t Number) {
    EXPECT_TRUE(AddPickedObject(MakePickEntry(Kind, reinterpret_cast<intptr_t>(Object))));
    OpenPickedObjectDialog();
    EXPECT_TRUE(IsUp(Number)) << testing::PrintToString(BoxTexts());
  }
  static win::testing::Driver Dialog(int32_t Number) {
    return win::testing::Driver(DlgIdToWindow(MakeControlId(Number, 0, 0)));
  }

  // Types into the field of an editable combo box.
  static void TypeInCombo(const win::testing::Driver &Dialog, int Combo, const std::string &Text) {
    win::testing::Driver(Dialog.Item(Combo)).Type(1001, Text);
  }

  // Presses the upper or lower half of a spinner.
  static void Spin(win::HWND Spinner, bool Up) {
    const int y = Up ? 2 : 14;
    win::SetKeyState(static_cast<int>(win::VK_LBUTTON), true);
    win::SendMessage(Spinner, win::WM_LBUTTONDOWN, win::MK_LBUTTON, win::MAKELPARAM(3, y));
    win::SetKeyState(static_cast<int>(win::VK_LBUTTON), false);
    win::SendMessage(Spinner, win::WM_LBUTTONUP, 0, win::MAKELPARAM(3, y));
  }

  // A recording into RecordFile started through the Record dialog, and
  // stopped by its Stop button.
  void StartRecording() {
    std::filesystem::remove(RecordFile);
    Session->OnModal([](win::testing::Driver &d) {
      d.Type(win::IDC_FILE_NAME, "record.mcr");
      d.Click(win::IDOK);
    });
    ChooseMenuCommand(3168);
    ASSERT_TRUE(MacroRecordingActive);
  }
  void StopRecording() {
    win::testing::Driver(DlgIdToWindow(MakeControlId(105, 0, 0))).Click(3081);
  }

  // How often Word stands in Text.
  static int Count(const std::string &Text, const std::string &Word) {
    int n = 0;
    for (size_t at = Text.find(Word); at != std::string::npos; at = Text.find(Word, at + 1))
      n++;
    return n;
  }
};

class StylePanelTest : public StyleDialogTest {
protected:
  void TearDown() override {
    for (int32_t number = 83; number <= 90; number++)
      if (DlgExists(MakeControlId(number, 0, 0)))
        DlgDrop(MakeControlId(number, 0, 0));
    ResetMacroDialogs();
    StyleDialogTest::TearDown();
  }
};
