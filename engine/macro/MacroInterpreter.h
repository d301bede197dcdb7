// The macro interpreter: runs the loaded main list and macro-function
// bodies on the call levels and loop stack of MacroRunState.h, carries
// out the control commands itself and hands every action and SetValue
// command to ExecuteCompressedCommand. Before a file runs, its IF, LOOP and
// WHILE blocks are checked for matching ends. The macro viewer drives the
// same interpreter to pause, single-step and resume.
#pragma once

#include "engine/ZynTypes.h"
#include "engine/base/HeapString.h"
#include "engine/macro/MacroFile.h"
#include "engine/macro/MacroLoader.h"
#include "engine/macro/MacroRunState.h"

#include <cstdint>

// ---- Module state ----------------------------------------------------------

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

void PauseMacro(Boolean_t Refresh);
// Leaves the suspended interface state and redraws the work area.
void FinishMacroRun();

// Checks that every IF, LOOP and WHILE of the main list and of each
// function has its end; reports the first that has not.
Boolean_t CheckMacroFlow();

// Makes the macro error report's traceback and listing read the call
// levels and the loaded lists (engine start-up and tests).
void InstallMacroProgramView();

// Frees the call levels' parameters and resets every flag and stack
// (tests and engine shut-down).
void ResetMacroInterpreter();
