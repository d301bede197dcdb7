// The in-process batch runs of the engine's fuzz targets (see
// EngineFuzzHost.h).
#include "EngineFuzzHost.h"

#include "engine/action/LayoutActions.h"
#include "engine/action/MacroRecord.h"
#include "engine/action/MacroRunActions.h"
#include "engine/base/ErrorReport.h"
#include "engine/data/Converter.h"
#include "engine/data/DataLoad.h"
#include "engine/data/DataLoadFrame.h"
#include "engine/data/Lock.h"
#include "engine/framecore/FrameCore.h"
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
#include "engine/gui/testing/EngineHubsReset.h"
#include "engine/interact/Interaction.h"
#include "engine/interact/PasteBuffer.h"
#include "engine/interact/PickList.h"
#include "engine/interact/testing/StartedEngineReset.h"
#include "engine/macro/MacroInterpreter.h"
#include "engine/templates/FrameTemplates.h"
#include "engine/style/SetValue.h"
#include "engine/startup/Startup.h"
#include "engine/settings/StyleCore.h"
#include "platform/win/Win.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace fuzz {
namespace {

// The engine home, made once in the scratch root. It holds the engine's
// font but no configuration file: the engine then starts on its factory
// settings, which are what the build's configuration file holds, and each
// input is spared reading it.
void PrepareEngineHome() {
  static const bool done = [] {
    const fs::path home = HomeFolder();
    fs::copy_file(ZYN_FONT_FILE, home / "zynaris.fnt", fs::copy_options::overwrite_existing);
    setenv("ZYN75HOME", home.c_str(), 1);
    unsetenv("ZYNADDONFILE");
    return true;
  }();
  (void)done;
}

// The engine's mop-up, as at the end of a host's run, then every hub the
// start fills back to its start values.
void StopEngine() {
  ResetStartedEngine();
  ResetEngineHomeState();
  ResetGuiHubs();
}

void WriteFiles(const BatchRun &Run) {
  for (const auto &[name, bytes] : Run.Files)
    WriteWorkFile(name, bytes);
  WriteWorkFile("run.mcr", Run.Macro);
}

// Starts the engine in batch mode on run.mcr of the current folder.
Boolean_t StartBatchEngine(const std::function<void()> &Configure) {
  win::SetRunMode(win::RunMode::Batch);
  InstallEngineServices();
  InstallInteraction();
  if (Configure)
    Configure();
  const char *argv[] = {"zynaris", "-b", "run.mcr"};
  return StartEngine(3, argv);
}

// For looking into an input by hand: with ZYN_FUZZ_SHOW_LOG set, the
// engine's batch log from byte From on goes to standard error. Returns the
// log's length.
long ShowLogOnRequest(long From) {
  if (!std::getenv("ZYN_FUZZ_SHOW_LOG"))
    return From;
  if (BatchLogFile)
    std::fflush(BatchLogFile);
  std::ifstream log("batch.log", std::ios::binary);
  log.seekg(From);
  const std::string text{std::istreambuf_iterator<char>(log), {}};
  std::fwrite(text.data(), 1, text.size(), stderr);
  return From + static_cast<long>(text.size());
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

const char *const VolumeDataFile = "VARIABLES = \"X\" \"Y\" \"Z\" \"P\"\n"
                                   "ZONE T=\"Box\", I=3, J=3, K=2, F=BLOCK\n"
                                   "0 1 2 0 1 2 0 1 2 0 1 2 0 1 2 0 1 2\n"
                                   "0 0 0 1 1 1 2 2 2 0 0 0 1 1 1 2 2 2\n"
                                   "0 0 0 0 0 0 0 0 0 1 1 1 1 1 1 1 1 1\n"
                                   "1 2 3 4 5 6 7 8 9 9 8 7 6 5 4 3 2 1\n";

const char *const LoadBaseDataMacro = "#!MC 750\n$!READDATASET '\"base.plt\"'\n";

const std::string &BaseDataFileBinary() {
  // Converted once, by the engine's converter, in a folder of its own.
  static const std::string bytes = [] {
    const WorkFolderScope inWorkFolder;
    WriteWorkFile("base.dat", BaseDataFile);
    const char *args[] = {"base.dat", "base.plt"};
    if (!ConvertToBinaryDataFile(2, args, nullptr)) {
      std::fprintf(stderr, "fuzz: the base data file does not convert\n");
      std::abort();
    }
    std::ifstream in("base.plt", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }();
  return bytes;
}

void RunEngineBatch(const BatchRun &Run) {
  PrepareEngineHome();
  const WorkFolderScope inWorkFolder;
  WriteFiles(Run);
  const Boolean_t started = StartBatchEngine(Run.Configure);
  if (started && Run.AfterMacro)
    Run.AfterMacro();
  StopEngine();
  ShowLogOnRequest(0);
}

void RunOnNewLayout(const BatchRun &Run) {
  PrepareEngineHome();
  static long logStart = 0;
  static const Boolean_t started = [] {
    const WorkFolderScope inWorkFolder;
    WriteFiles(BatchRun{});
    return StartBatchEngine(nullptr);
  }();
  if (!started)
    return;
  // The engine's log stays open in the work folder, which keeps what the
  // earlier inputs left; the input's files are written over theirs.
  const WorkFolderScope inWorkFolder(false);
  WriteFiles(Run);
  Action_NewLayout();
  Action_RunMacro("run.mcr");
  if (Run.AfterMacro)
    Run.AfterMacro();
  logStart = ShowLogOnRequest(logStart);
}

} // namespace fuzz
