// The engine application: the check that a zynaris host loaded the library,
// the command line handed over by the host, the bare main window whose first
// activation starts the engine, the host's message-loop entry points, the
// quit and the mop-up at the end.
#pragma once

#include "engine/ZynTypes.h"
#include "engine/gui/AppState.h"
#include "platform/win/WinTypes.h"

#include <cstdint>

// The host's information procedure: writes the show command, the argument
// count and the argument vector (index 0 is the host) and returns 3.
using QzInfoProc_pf = int (*)(int *ShowCommand, int *Argc, char ***Argv);
constexpr int HostInfoProcResult = 3;

// The load: finds the host's information procedure, takes the command line
// from it and builds the application. FALSE (after the "Zynaris Load Error"
// box) when the library must not stay loaded.
Boolean_t LoadEngineForHost();
// Chooses the run mode, creates the main window and arranges the engine
// start for its first activation. FALSE when there is no main window.
Boolean_t InitEngineApp();
// The engine start at the first activation of the main window; posts the
// quit message with exit code 1 when it fails.
Boolean_t StartEngineForHost();

// The host's entry points. Non-zero: the message is handled.
int FilterHostMessage(int Code, win::MSG *Message);
int PreTranslateHostMessage(win::MSG *Message);
using PreTranslateCallback_pf = Boolean_t (*)(win::MSG *Message);
// Newest first; FALSE when out of memory.
Boolean_t AddPreTranslateCallback(PreTranslateCallback_pf Callback);
void FreePreTranslateCallbacks();

// Releases the engine at the end: frames, graphics, main window, start-up
// state and logs.
void EngineMopUp();

// The process's exit code after the host's loop ended with QuitCode: that
// code when it is not 0, else 1 when the run failed (a batch run or the
// command line's files and -p macro reported an error, or the macro
// failed), else 0. The loop can end without a quit message of the engine's
// (a headless run with nothing more to do), so the run's outcome is
// decided here.
int EngineExitCode(int QuitCode);

// The application's state back to its start values (tests).
void ResetEngineApp();
