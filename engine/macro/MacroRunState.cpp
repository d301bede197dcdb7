/*
 * Holds the call levels and the loop stack of a macro run and puts them back to a starting state.
 * Level pointers refer to commands and functions owned by the program lists, so they must be reset
 * before those are freed. The accessors return references into the arrays, so edits act on the run
 * itself.
 */
#include "engine/macro/MacroRunState.h"

#include "engine/macro/SetValueInterface.h"

#include <cassert>

int32_t CurrentMacroCallLevel = 0;
Boolean_t MacroConfigFileMode = false;
MacroCallLevel_s MacroCallLevels[NumMacroCallLevels];
MacroLoopEntry_s MacroLoopStack[MaxNestedLoops];
int32_t MacroLoopTop = -1;

void RewindMainMacro() {
  for (MacroCallLevel_s &level : MacroCallLevels) {
    level.CurrentCommand = nullptr;
    level.Function = nullptr;
  }
  MacroCallLevel_s &main = MacroCallLevels[0];
  for (UniqueHeapString &parameter : main.Parameters)
    parameter.reset();
  main.ParameterCount = 0;
  main.CurrentCommand = MainMacroCommands.get();
  main.LoopBase = -1;
  CurrentMacroCallLevel = 0;
  MacroLoopTop = -1;
  const MacroEngineServices_s &services = GetMacroEngineServices();
  // Comes after the resets, so the viewer and the dialog are refreshed from the rewound state.
  if (services.IsMacroViewerUp())
    services.ResetMacroViewerListing();
  services.RefreshMacroVariablesDialog(false);
}

void ResetMacroCallStack() {
  CurrentMacroCallLevel = 0;
  MacroLoopTop = -1;
}

void ClearMacroCallLevels() {
  for (MacroCallLevel_s &level : MacroCallLevels) {
    level.CurrentCommand = nullptr;
    level.Function = nullptr;
    for (UniqueHeapString &parameter : level.Parameters)
      parameter.reset();
    level.ParameterCount = 0;
    level.LoopBase = -1;
  }
  ResetMacroCallStack();
}

Boolean_t GetMacroLoopCounter(int32_t *Counter) {
  // Counter is left untouched when no loop runs.
  if (MacroLoopTop < 0)
    return false;
  *Counter = MacroLoopStack[MacroLoopTop].Counter;
  return true;
}

MacroCallLevel_s &GetMacroCallLevel(int32_t Level) {
  assert(Level >= 0 && Level < NumMacroCallLevels && "call level within the stack");
  return MacroCallLevels[Level];
}

int32_t GetMacroLoopDepth() {
  return MacroLoopTop;
}

MacroLoopEntry_s &GetMacroLoop(int32_t Depth) {
  assert(Depth >= 0 && Depth < MaxNestedLoops && "loop depth within the stack");
  return MacroLoopStack[Depth];
}
