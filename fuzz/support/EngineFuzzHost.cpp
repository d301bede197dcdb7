// The in-process batch host of the engine's fuzz targets (see
// EngineFuzzHost.h). The process is its own zynaris host: it exports the
// host's information procedure, which hands the engine "-b run.mcr".
#include "EngineFuzzHost.h"

#include "engine/action/MacroRecord.h"
#include "engine/base/ErrorReport.h"
#include "engine/data/DataLoad.h"
#include "engine/data/DataLoadFrame.h"
#include "engine/data/Lock.h"
#include "engine/dialogs/EngineDialogs.h"
#include "engine/frame/FrameCore.h"
#include "engine/frame/FrameStack.h"
#include "engine/graphics/GraphicsServices.h"
#include "engine/gui/DialogRegistry.h"
#include "engine/gui/EngineApp.h"
#include "engine/gui/EngineStart.h"
#include "engine/gui/GuiServices.h"
#include "engine/gui/Help.h"
#include "engine/gui/Interrupts.h"
#include "engine/gui/MainMenu.h"
#include "engine/gui/MainWindow.h"
#include "engine/gui/MouseDispatch.h"
#include "engine/gui/StateChange.h"
#include "engine/gui/StatusLine.h"
#include "engine/gui/ValueEntry.h"
#include "engine/interact/Interaction.h"
#include "engine/interact/PasteBuffer.h"
#include "engine/interact/PickList.h"
#include "engine/macro/MacroInterpreter.h"
#include "engine/style/FrameTemplates.h"
#include "engine/style/SetValue.h"
#include "engine/style/Startup.h"
#include "engine/style/StyleCore.h"
#include "hosts/zynaris/ZynHost.h"
#include "platform/win/Win.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

extern "C" __attribute__((visibility("default"))) int QzInfoProc(int *ShowCommand, int *Argc,
                                                                 char ***Argv) {
  return host::HostInfo(ShowCommand, Argc, Argv);
}

// Only a failed load shows a host box; the start then fails and the input
// ends there.
extern "C" __attribute__((visibility("default"))) int QzMsgBoxProc(win::HWND, const char *,
                                                                   const char *, unsigned) {
  return 1;
}

namespace fuzz {
namespace {

// The engine home, made once in the scratch root.
void PrepareEngineHome() {
  static const bool done = [] {
    const fs::path home = HomeFolder();
    fs::copy_file(ZYN_FONT_FILE, home / "zynaris.fnt", fs::copy_options::overwrite_existing);
    fs::copy_file(ZYN_CONFIG_FILE, home / "zynaris.cfg", fs::copy_options::overwrite_existing);
    setenv("ZYN75HOME", home.c_str(), 1);
    unsetenv("ZYNADDONFILE");
    return true;
  }();
  (void)done;
}

std::function<void()> CurrentConfigure;

// The layers above the window framework, installed as libzyn's start-up
// installs them; the add-on interface is left out, since no input may load
// code.
void InstallUpperLayersForFuzzing() {
  InstallInteraction();
  InstallEngineDialogs();
  if (CurrentConfigure)
    CurrentConfigure();
}

// The host's loop on the engine's own entry points, until the engine quits.
void RunHostLoop() {
  const int filter =
      win::AddMessageFilter([](win::MSG &M) { return FilterHostMessage(0, &M) != 0; });
  const int pre =
      win::AddPreTranslateHook([](win::MSG &M) { return PreTranslateHostMessage(&M) != 0; });
  win::RunMessageLoop();
  win::RemoveMessageHook(pre);
  win::RemoveMessageHook(filter);
}

// The engine's shut-down as the host does it, then every hub the start fills
// back to its start values.
void StopEngine() {
  ResetMacroRecording();
  EngineMopUp();
  ResetEngineApp();
  ResetDialogRegistry();
  ResetValueEntry();
  ResetMainWindowState();
  ResetMainMenu();
  ResetPickList();
  ResetPasteBufferState();
  ResetFrameAnnotations();
  SetUpperLayerInstaller(nullptr);
  CurFrame = nullptr;
  ResetEngineStartup();
  ResetFrameStack();
  ResetFrameTemplates();
  ResetSetValue();
  ResetMacroInterpreter();
  FreeDataSetReaders();
  ResetStateChange();
  ResetMouseDispatch();
  ResetStatusLine();
  ResetInterrupts();
  ResetHelp();
  ResetGuiServices();
  ResetGraphicsServices();
  ResetErrorReport();
  ResetStyleCore();
  ResetLockAndCurZone();
  win::ResetWindowSystem();
}

} // namespace

const char *const BaseDataFile = "TITLE = \"Base\"\n"
                                 "VARIABLES = \"X\" \"Y\" \"H\"\n"
                                 "ZONE T=\"Grid\", I=3, J=2, F=POINT\n"
                                 "0 0 10\n1 0 11\n2 0 12\n"
                                 "0 1 13\n1 1 14\n2 1 15\n"
                                 "ZONE T=\"Tri\", N=3, E=1, F=FEPOINT, ET=TRIANGLE\n"
                                 "0 0 1\n1 0 2\n0 1 3\n"
                                 "1 2 3\n";

const char *const LoadBaseDataMacro = "#!MC 750\n$!READDATASET '\"base.dat\"'\n";

void RunEngineBatch(const BatchRun &Run) {
  PrepareEngineHome();
  FreshWorkFolder();
  for (const auto &[name, bytes] : Run.Files)
    WriteWorkFile(name, bytes);
  WriteWorkFile("run.mcr", Run.Macro);
  static char program[] = "zynaris", batch[] = "-b", macro[] = "run.mcr";
  static char *argv[] = {program, batch, macro, nullptr};
  host::SetHostCommandLine(3, argv, win::SW_SHOWNORMAL);
  CurrentConfigure = Run.Configure;
  SetUpperLayerInstaller(InstallUpperLayersForFuzzing);
  if (LoadEngineForHost()) {
    RunHostLoop();
    if (Run.AfterMacro)
      Run.AfterMacro();
  }
  StopEngine();
  CurrentConfigure = nullptr;
  // For looking into an input by hand: the engine's log of the run.
  if (std::getenv("ZYN_FUZZ_SHOW_LOG"))
    if (FILE *log = std::fopen("batch.log", "rb")) {
      char buffer[4096];
      for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, log)) > 0;)
        std::fwrite(buffer, 1, n, stderr);
      std::fclose(log);
    }
}

} // namespace fuzz
