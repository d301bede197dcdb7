// The engine's start-up entry: installs the engine's services into one
// another in one explicit step (nothing installs itself when the library
// loads), then runs the start-up sequence for a command line.
#pragma once

#include "engine/ZynTypes.h"

#include <functional>

// Installs the frame access of the data model, SetValue into the macro
// language, the redraw driver into the frame stack, the framework's error
// reporting, the macro command expander and program view, the graphics
// stock objects and the built-in data-set reader (reader 0). Called once at
// start-up, before what the application installs over these services (a
// second call would put the plain services back).
void InstallEngineServices();

// The start-up hook of the layers above the window framework (the
// interaction layer): libzyn.cpp and in-process test hosts fill it before
// the start. The application runs it after the framework installed its own
// services, so what it installs replaces their stand-ins. Empty by default.
void SetUpperLayerInstaller(void (*Install)());
void RunUpperLayerInstaller();

// Starts the engine for the command line: the defaults, configuration
// file and first frame, the graphics (setting GraphicsStarted), then
// ShowMainWindow (when given; the window shows and paints before anything
// is loaded), then the quick macros, the start-up add-ons and the files the
// command line names. The services must have been installed
// (InstallEngineServices) once before. FALSE when start-up failed and the
// program must end.
Boolean_t StartEngine(int Argc, const char *const *Argv,
                      const std::function<void()> &ShowMainWindow = {});
