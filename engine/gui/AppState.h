// What the engine application shares with the framework's windows: the
// command line handed over by the host, the main window, whether the
// graphics started, the edit field being typed in, and the quit. The
// application (EngineApp.h) sets them up; the windows below it read them
// here.
#pragma once

#include "engine/ZynTypes.h"
#include "platform/win/WinTypes.h"

#include <cstdint>

extern int HostArgc;
extern char **HostArgv;
extern int HostShowCommand;
// Set once the graphics start of the engine start has succeeded.
extern Boolean_t GraphicsStarted;
extern win::HWND MainWindow;

// Registers a window class whose procedure lies in the engine library, and
// keeps its name for UnregisterEngineWindowClasses. True when the class is
// registered, now or by an earlier call of this start.
bool RegisterEngineWindowClass(const win::WNDCLASS &Class);
// Unregisters every class RegisterEngineWindowClass registered. The library
// may be unloaded and loaded again in one process: a class left behind
// would hand the next start's windows to a procedure no longer there.
void UnregisterEngineWindowClasses();

// What the opening banner does for a command line: "-b" before any
// "-datasetreader" means no banner.
enum class BannerDecision_e { Show, None };
BannerDecision_e DecideOpeningBanner(int Argc, const char *const *Argv);

// The first call posts the quit message (exit code 0 for success, 1
// otherwise); later calls do nothing.
void QuitEngine(Boolean_t Success);

// The edit field being typed in and the flag that suppresses its commit
// protocol (set by the engine's edit controls).
extern win::HWND ActiveEditWindow;
extern uint8_t EditCommitInProgress;
constexpr uint32_t EditCommitMessage = 1075;
// Query 3 writes the addresses of ActiveEditWindow and EditCommitInProgress
// and the commit message; any other query writes nothing. Always 3.
int EngineEditControlInfo(int Query, intptr_t *EditWindow, intptr_t *CommitFlag,
                          intptr_t *CommitMessage);
