// The macro interpreter: runs the loaded main list and macro-function
// bodies with a stack of call levels and a stack of loop counters, carries
// out the control commands itself and hands every action and SetValue
// command to ExecuteCompressedCommand. Before a file runs, its IF, LOOP and
// WHILE blocks are checked for matching ends. The macro viewer drives the
// same interpreter to pause, single-step and resume.
#pragma once

#include "engine/ZynTypes.h"
#include "engine/base/HeapString.h"
#include "engine/macro/MacroFile.h"
#include "engine/macro/MacroLoader.h"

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
// A pause or the end was requested (QUIT, single step, the viewer).
extern Boolean_t MacroStopRequested;
// The macro viewer asks the run to pause before its next command.
extern Boolean_t MacroPauseRequested;
// Set while CallMacroFunction runs one function for the action layer.
extern Boolean_t MacroFunctionCallActive;
// Set by the command-line option that starts macros paused.
extern Boolean_t MacroStartPaused;
// The path ProcessMacroFile was last asked to remember; NULL when none.
extern char *RememberedMacroPath;

// ---- Running ---------------------------------------------------------------

// Loads Path and runs it. TRUE when it ran, or when the flow check stopped
// it after reporting; FALSE when loading or running failed.
Boolean_t ProcessMacroFile(const char *Path, Boolean_t RememberPath);

// Runs from the current command. Rewind starts over from the main list;
// SingleStep runs one command; RunUntilReturn stops when the current level
// returns (CallMode: when the level below it is reached, without moving
// that level past its call). FALSE when a command failed.
Boolean_t RunMacroCommands(Boolean_t Rewind, Boolean_t SingleStep, Boolean_t RunUntilReturn,
                           Boolean_t CallMode);

// Runs one macro function to its end, with ParameterText as its "(...)"
// list ("" or NULL for none).
Boolean_t CallMacroFunction(const char *Name, const char *ParameterText);
// Enters the function Name at a new call level.
Boolean_t PushMacroFunctionCall(const char *Name, const char *ParameterText);

// Level 0 at the first command of the main list, no parameters, no
// function, the loop stack empty.
void RewindMainMacro();
// Current level 0, loop stack empty.
void ResetMacroCallStack();
void PauseMacro(Boolean_t Refresh);
// Leaves the suspended interface state and redraws the work area.
void FinishMacroRun();

// Checks that every IF, LOOP and WHILE of the main list and of each
// function has its end; reports the first that has not.
Boolean_t CheckMacroFlow();

// The counter of the innermost running LOOP; FALSE outside any loop.
Boolean_t GetMacroLoopCounter(int32_t *Counter);

// The call levels and the loop stack as the macro viewer and its variables
// dialog show and edit them: Level 0 .. NumMacroCallLevels - 1; the depth of
// the innermost running loop, -1 when none; the loop at a depth 0 ..
// MaxNestedLoops - 1 (the outermost at 0).
MacroCallLevel_s &GetMacroCallLevel(int32_t Level);
int32_t GetMacroLoopDepth();
MacroLoopEntry_s &GetMacroLoop(int32_t Depth);

// Makes the macro error report's traceback and listing read the call
// levels and the loaded lists (engine start-up and tests).
void InstallMacroProgramView();

// Frees the call levels' parameters and resets every flag and stack
// (tests and engine shut-down).
void ResetMacroInterpreter();
