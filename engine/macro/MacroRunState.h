// The state of a macro run: the stack of call levels, each with its current
// command and parameters, and the stack of running loops. The interpreter
// moves through them; the loader rewinds them after a load; the variables
// read the innermost loop counter; the macro viewer shows and edits them.
#pragma once

#include "engine/ZynTypes.h"
#include "engine/base/HeapString.h"
#include "engine/macro/MacroFile.h"
#include "engine/macro/MacroProgram.h"

#include <cstdint>

// Level 0 is the main macro; levels 1 .. MaxNestedMacroCalls are calls.
constexpr int32_t NumMacroCallLevels = MaxNestedMacroCalls + 2;

struct MacroCallLevel_s {
  // The command to run next at this level; NULL ends the level. Below the
  // running level it is the RUNMACROFUNCTION that made the call.
  MacroCommandNode_s *CurrentCommand = nullptr;
  MacroFunction_s *Function = nullptr; // NULL at level 0
  UniqueHeapString Parameters[MaxMacroFunctionParams];
  int32_t ParameterCount = 0;
  // The top of the loop stack when the level began: loops the level leaves
  // open are dropped when it ends, so its caller's loops stay in step.
  int32_t LoopBase = -1;
};

struct MacroLoopEntry_s {
  int32_t Count = 0;   // passes to run
  int32_t Step = 1;    // always 1
  int32_t Counter = 1; // the current pass, from 1
};

// ---- Module state ----------------------------------------------------------

// -1 while a file loads, 0 in the main macro, n in the n-th nested call.
extern int32_t CurrentMacroCallLevel;
// TRUE while the configuration file is read and run: only style settings
// and macro variables are allowed.
extern Boolean_t MacroConfigFileMode;
// The call levels, the loop stack and the index of its innermost running
// loop (-1 when empty).
extern MacroCallLevel_s MacroCallLevels[NumMacroCallLevels];
extern MacroLoopEntry_s MacroLoopStack[MaxNestedLoops];
extern int32_t MacroLoopTop;

// ---- Rewinding -------------------------------------------------------------

// Level 0 at the first command of the main list, no parameters, no
// function, the loop stack empty.
void RewindMainMacro();
// Current level 0, loop stack empty.
void ResetMacroCallStack();
// Every level empty with its parameters freed, current level 0, loop stack
// empty.
void ClearMacroCallLevels();

// ---- Reading ---------------------------------------------------------------

// The counter of the innermost running LOOP; FALSE outside any loop.
Boolean_t GetMacroLoopCounter(int32_t *Counter);

// The call levels and the loop stack as the macro viewer and its variables
// dialog show and edit them: Level 0 .. NumMacroCallLevels - 1; the depth of
// the innermost running loop, -1 when none; the loop at a depth 0 ..
// MaxNestedLoops - 1 (the outermost at 0).
MacroCallLevel_s &GetMacroCallLevel(int32_t Level);
int32_t GetMacroLoopDepth();
MacroLoopEntry_s &GetMacroLoop(int32_t Depth);
