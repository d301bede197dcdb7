// The macro reader and interpreter: the input is the batch macro of an
// engine run in a throw-away folder that holds a small 2D data file
// (base.dat) and a small volume (vol.dat). Commands that would start a process,
// load code, wait for a person or run long are stripped at the action
// dispatcher (skipped as done, so the rest of the macro still runs), and so
// is a command that writes files unless every name in it stays in the
// folder; the settings that name a program or a folder the engine writes are
// refused.
#include "support/EngineFuzzHost.h"

#include "engine/macro/MacroKeywords.h"
#include "engine/macro/SetValueInterface.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string_view>

namespace {

constexpr MacroActionCommand_e Stripped[] = {
    // Processes, code and prompts.
    MacroAction_SYSTEM, MacroAction_LOADADDON, MacroAction_ADDONCOMMAND, MacroAction_LAUNCHDIALOG,
    MacroAction_DROPDIALOG, MacroAction_GETUSERINPUT, MacroAction_PROMPTFORYESNO,
    MacroAction_PROMPTFORFILENAME, MacroAction_PROMPTFORTEXTSTRING, MacroAction_PAUSE,
    MacroAction_DELAY,
    // Printing (a spooler is a program) and animations (a picture file per
    // step, each a full redraw).
    MacroAction_PRINT, MacroAction_ANIMATEZONES, MacroAction_ANIMATEXYMAPS,
    MacroAction_ANIMATECONTOURLEVELS, MacroAction_ANIMATEIJKPLANES, MacroAction_ANIMATEIJKBLANKING,
    MacroAction_ANIMATESTREAM};

// Commands that write files under names the macro gives (the export file's
// name is the refused EXPORTFNAME, so it is the default one in the folder).
constexpr MacroActionCommand_e Writers[] = {
    MacroAction_WRITEDATASET,        MacroAction_WRITECOLORMAP,  MacroAction_SAVELAYOUT,
    MacroAction_WRITESTYLESHEET,     MacroAction_EXPORT,         MacroAction_WRITECURVEINFO,
    MacroAction_EXTRACTFROMPOLYLINE, MacroAction_EXTRACTFROMGEOM};

// Settings whose value is a program, its arguments or a folder or file the
// engine writes.
constexpr MacroOption_e RefusedOptions[] = {MacroOption_TEMPFILEPATH,       MacroOption_KELVOARGS,
                                            MacroOption_UNIXHELPBROWSERCMD, MacroOption_PRINTFNAME,
                                            MacroOption_EXPORTFNAME,        MacroOption_SPOOLER};

// A writer stays in the run's folder when its command (compressed, its
// macro variables replaced) names no other folder: no separator, no drive
// and no "..".
bool StaysInFolder(const char *CommandText) {
  const std::string_view text = CommandText ? CommandText : "";
  return text.find_first_of("/\\:") == std::string_view::npos &&
         text.find("..") == std::string_view::npos;
}

bool IsStripped(int32_t Action, const char *CommandText) {
  if (std::find(std::begin(Writers), std::end(Writers), Action) != std::end(Writers))
    return !StaysInFolder(CommandText);
  return std::find(std::begin(Stripped), std::end(Stripped), Action) != std::end(Stripped);
}

bool IsRefused(std::initializer_list<ArbParam_t> Path) {
  for (ArbParam_t word : Path)
    if (std::find(std::begin(RefusedOptions), std::end(RefusedOptions), word) !=
        std::end(RefusedOptions))
      return true;
  return false;
}

void GuardCommands() {
  MacroActionDispatcher run = InstallMacroActionDispatcher(nullptr);
  InstallMacroActionDispatcher([run](const char **Cursor, int32_t Line, const char *CommandText,
                                     int32_t Action, RawData_pa RawData, Boolean_t AllowDuplicates,
                                     int32_t FrameBase) -> Boolean_t {
    if (IsStripped(Action, CommandText))
      return true;
    return run(Cursor, Line, CommandText, Action, RawData, AllowDuplicates, FrameBase);
  });
  SetValueInterface_s setValue = InstallSetValueInterface({});
  SetValueInterface_s guarded = setValue;
  guarded.SetValue = [set = setValue.SetValue](ControlId_t Field, double DValue, ArbParam_t IValue,
                                               AssignOp_e Op, int32_t P1, ArbParam_t P2,
                                               ArbParam_t P3, ArbParam_t P4, ArbParam_t P5,
                                               ArbParam_t P6, Boolean_t OkToRecord) {
    if (IsRefused({P1, P2, P3, P4, P5, P6}))
      return SetValue_InvalidCommand;
    return set(Field, DValue, IValue, Op, P1, P2, P3, P4, P5, P6, OkToRecord);
  };
  InstallSetValueInterface(guarded);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size) {
  fuzz::BatchRun run;
  run.Files = {{"base.dat", fuzz::BaseDataFile}, {"vol.dat", fuzz::VolumeDataFile}};
  run.Macro = std::string(fuzz::InputText(Data, Size));
  run.Configure = GuardCommands;
  fuzz::RunEngineBatch(run);
  return 0;
}
