// The fixture of the engine's dialog tests: the engine started in the test
// process as the host starts it (main window, menus, every dialog family
// installed) on the headless display, in a scratch folder that is home and
// engine home, with a small 2D data file loaded by a macro, a record file name to hand
// and the engine's message boxes recorded and answered from a script.
// Modal dialogs are driven through Session->OnModal.
#pragma once

#include "EngineHomeFixture.h"
#include "engine/action/MacroRecord.h"
#include "engine/action/MacroRunActions.h"
#include "engine/base/testing/MessageRecorder.h"
#include "engine/data/DataLoadFrame.h"
#include "engine/dialogs/EngineDialogs.h"
#include "engine/framecore/FrameCore.h"
#include "engine/gui/DialogRegistry.h"
#include "engine/gui/EngineApp.h"
#include "engine/gui/EngineStart.h"
#include "engine/gui/MainMenu.h"
#include "engine/gui/MainWindow.h"
#include "engine/gui/ValueEntry.h"
#include "engine/interact/Interaction.h"
#include "engine/interact/PasteBuffer.h"
#include "engine/interact/PickList.h"
#include "engine/interact/testing/StartedEngineReset.h"
#include "hosts/zynaris/ZynHost.h"
#include "platform/os/ReplacementFile.h"
#include "platform/win/CommonDialogs.h"
#include "platform/win/TestDriver.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class EngineDialogTest : public EngineHomeTest {
public:
  // Boxes shown through the host's QzMsgBoxProc before the recorder took
  // over (a failed start).
  static std::vector<std::string> &HostBoxes() {
    static std::vector<std::string> boxes;
    return boxes;
  }

protected:
  void SetUp() override {
    EngineHomeTest::SetUp();
    setenv("PLATFORM_DISPLAY", "headless", 1);
    Session = std::make_unique<win::testing::HeadlessSession>();
    HostBoxes().clear();
    std::filesystem::copy_file(ZYN_CONFIG_FILE, Root / "zynaris.cfg");
    WriteDataFile();
    RecordFile = (Root / "record.mcr").string();
    Arguments = {"zynaris", "-p", "load.mcr"};
    for (const std::string &extra : ExtraArguments())
      Arguments.push_back(extra);
    for (std::string &argument : Arguments)
      Argv.push_back(argument.data());
    Argv.push_back(nullptr);
    host::SetHostCommandLine(static_cast<int>(Arguments.size()), Argv.data(), win::SW_SHOWNORMAL);
    SetUpperLayerInstaller(UpperLayerInstaller());
    ASSERT_TRUE(LoadEngineForHost());
    // The first activation of the main window starts the engine.
    win::PumpPending();
    if (ExtraArguments().empty()) {
      ASSERT_TRUE(CurFrame && CurFrame->DataSet)
          << "the data file did not load: " << testing::PrintToString(HostBoxes());
    }
    Recorder = std::make_unique<MessageRecorder>();
    // The host's filter: leaving a field (a click elsewhere) commits it.
    Filter = win::AddMessageFilter([](win::MSG &M) { return FilterHostMessage(0, &M) != 0; });
  }

  void TearDown() override {
    win::RemoveMessageHook(Filter);
    Recorder.reset();
    ResetStartedEngine();
    Session.reset();
    unsetenv("PLATFORM_DISPLAY");
    EngineDialogTest::HostBoxes().clear();
    EngineHomeTest::TearDown();
  }

  // The layers above the framework: interaction and the engine's dialogs.
  using Installer_pf = void (*)();
  virtual Installer_pf UpperLayerInstaller() const {
    return [] {
      InstallInteraction();
      InstallEngineDialogs();
    };
  }

  // Options after "-p load.mcr" on the engine's command line; with any, the
  // test checks the start itself.
  virtual std::vector<std::string> ExtraArguments() const { return {}; }

  // X, Y and a head H on a 3 x 2 grid, and the macro that loads it.
  void WriteDataFile() {
    WriteText(Root / "load.mcr", "#!MC 750\n$!READDATASET '\"heads.dat\"'\n");
    WriteText(Root / "heads.dat", "TITLE = \"Heads\"\n"
                                  "VARIABLES = \"X\" \"Y\" \"H\"\n"
                                  "ZONE I=3, J=2, F=POINT\n"
                                  "0 0 10\n1 0 11\n2 0 12\n"
                                  "0 1 13\n1 1 14\n2 1 15\n");
  }

  // The example project's flow results and model boundary in Root
  // (FL_OUT/HEAD.DAT, TEMP/BDY.DAT) and its plot macro FLOW-LIN.MCR in
  // MacroDir, a folder of Root.
  void CopyFlowExample(const std::filesystem::path &MacroDir) {
    namespace fs = std::filesystem;
    const fs::path example = fs::path(ZYN_EXAMPLES_DIR) / "site1";
    fs::create_directories(Root / "FL_OUT");
    fs::create_directories(Root / "TEMP");
    fs::copy_file(example / "FL_OUT" / "HEAD.DAT", Root / "FL_OUT" / "HEAD.DAT");
    fs::copy_file(example / "TEMP" / "BDY.DAT", Root / "TEMP" / "BDY.DAT");
    fs::copy_file(example / "TEMP" / "FLOW-LIN.MCR", MacroDir / "FLOW-LIN.MCR");
  }

  // Text as the whole content of File, replaced through the platform's
  // replacement file.
  static void WriteText(const std::filesystem::path &File, std::string_view Text) {
    os::ReplacementFile Out;
    ASSERT_TRUE(Out.Open(File.string())) << File;
    std::fwrite(Text.data(), 1, Text.size(), Out.Stream());
    ASSERT_TRUE(Out.Commit()) << File;
  }

  // The text of the record file; empty when there is none.
  std::string RecordedText() const {
    std::ifstream in(RecordFile);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  // Runs Text as the macro file step.mcr in Root; a failed run shows the
  // engine's message boxes.
  void RunMacroText(const std::string &Text) {
    WriteText(Root / "step.mcr", Text);
    ASSERT_TRUE(Action_RunMacro((Root / "step.mcr").string().c_str()))
        << testing::PrintToString(BoxTexts());
  }

  // A driver on the window of dialog Number, which must be up.
  static win::testing::Driver Dialog(int32_t Number) {
    const ControlId_t id = MakeControlId(static_cast<uint32_t>(Number), 0, 0);
    EXPECT_TRUE(DlgIsUp(id)) << Number;
    return win::testing::Driver(DlgIdToWindow(id));
  }

  // Closes dialog Number as a user does (Escape), or drops it when Escape
  // leaves it up; the dialog's own close lets go of what it holds.
  static void CloseDialog(int32_t Number) {
    const ControlId_t id = MakeControlId(static_cast<uint32_t>(Number), 0, 0);
    if (DlgIsUp(id))
      win::testing::Driver(DlgIdToWindow(id)).PressKey(win::VK_ESCAPE);
    if (DlgIsUp(id))
      DlgDrop(id);
    win::PumpPending();
  }

  // Chooses a main-menu command as the menu loop does.
  void ChooseMenuCommand(unsigned Id) { win::testing::Driver(MainWindow).ChooseMenuCommand(Id); }

  // The engine's message boxes of the test.
  std::vector<std::string> BoxTexts() const { return Recorder->Texts(); }

  std::unique_ptr<win::testing::HeadlessSession> Session;
  std::unique_ptr<MessageRecorder> Recorder;
  std::string RecordFile;
  int Filter = 0;
  std::vector<std::string> Arguments;
  std::vector<char *> Argv;
};
