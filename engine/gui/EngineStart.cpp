// The engine's start-up entry (see EngineStart.h).
#include "engine/gui/EngineStart.h"

#include "engine/action/ActionDispatch.h"
#include "engine/action/OutputActions.h"
#include "engine/data/DataLoad.h"
#include "engine/data/ValueLimits.h"
#include "engine/frame/FrameCore.h"
#include "engine/frame/FrameStyleHooks.h"
#include "engine/frame/Redraw.h"
#include "engine/graphics/GraphicsLayer.h"
#include "engine/graphics/ScreenDriver.h"
#include "engine/gui/EngineApp.h"
#include "engine/gui/GuiErrorReport.h"
#include "engine/gui/PrintJob.h"
#include "engine/gui/StatusHints.h"
#include "engine/gui/ValueEntry.h"
#include "engine/macro/MacroExpander.h"
#include "engine/macro/MacroInterpreter.h"
#include "engine/style/SetValue.h"
#include "engine/style/Startup.h"

#include <string_view>

namespace {

constexpr const char *BuiltInReaderName = "ZYNARIS";
Boolean_t StockObjectsCreated = false;

void RegisterBuiltInDataSetReader() {
  for (int32_t i = 0; i < NumDataSetReaders; i++)
    if (DataSetReaders[i].Name && std::string_view(DataSetReaders[i].Name) == BuiltInReaderName)
      return;
  RegisterDataSetReader(ConvertAsciiDataFile, nullptr, BuiltInReaderName, nullptr, nullptr, "dat");
}

} // namespace

void InstallEngineServices() {
  InstallFrameCoreAccess();
  InstallStyleSetValue();
  InstallRedrawDriver();
  InstallFrameStyleHooks();
  InstallGuiErrorReporting();
  InstallMacroCommandExpander();
  InstallMacroProgramView();
  InstallActionLayer();
  InstallOutputJobs(RunPrintJob, ExportPicture);
  InitValueLimits(FrameXSuffixToPercent, FrameYSuffixToPercent);
  InstallStatusHints();
  if (!StockObjectsCreated)
    StockObjectsCreated = MSWinCreateStockObjects();
  RegisterBuiltInDataSetReader();
}

Boolean_t StartEngine(int Argc, const char *const *Argv) {
  InstallEngineServices();
  GraphicsStarted = false;
  if (!InitEngineStartup(Argc, Argv))
    return false;
  if (!InitGraphics(Argc, const_cast<char **>(Argv)))
    return false;
  GraphicsStarted = true;
  LoadQuickMacroFile();
  LoadAddOnsAtStartup();
  ProcessCommandLineFiles();
  return true;
}
