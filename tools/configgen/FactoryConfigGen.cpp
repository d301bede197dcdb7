// zyn_configgen <file>: writes the engine's factory configuration file, every
// value at its factory setting, with the engine's own configuration writer
// (the one behind "Save Configuration" with "Include Factory Defaults"). The
// build puts it into the engine home, where start-up finds it.
#include "engine/action/ActionDispatch.h"
#include "engine/action/GlobalStyleWriters.h"
#include "engine/frame/FrameStack.h"
#include "engine/frame/PaperView.h"
#include "engine/macro/MacroExpander.h"
#include "engine/style/SetValue.h"
#include "engine/startup/Startup.h"
#include "engine/settings/StyleCore.h"

#include <cstdio>

int main(int Argc, char **Argv) {
  if (Argc != 2) {
    std::fprintf(stderr, "usage: zyn_configgen <configuration file>\n");
    return 2;
  }
  // The records as start-up has them before it reads a configuration.
  if (!InitStartupDefaults()) {
    std::fprintf(stderr, "zyn_configgen: the engine's defaults could not be set up\n");
    return 1;
  }
  FitPaperToWorkArea(GlobalStyle.Paper.PaperSize, &GlobalStyle.Paper, true);
  InstallMacroCommandExpander();
  InstallActionLayer();
  InstallStyleSetValue();
  if (!CreateNewFrame(nullptr, false)) {
    std::fprintf(stderr, "zyn_configgen: no frame could be created\n");
    return 1;
  }
  // A new file, not a merge into the one an earlier build wrote.
  std::remove(Argv[1]);
  StartupNames.ConfigFileName = Argv[1];
  if (!WriteConfigurationFile(true)) {
    std::fprintf(stderr, "zyn_configgen: %s could not be written\n", Argv[1]);
    return 1;
  }
  return 0;
}
