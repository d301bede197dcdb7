// The engine's start-up entry: installs the engine's services into one
// another in one explicit step (nothing installs itself when the library
// loads), then runs the start-up sequence for a command line.
#pragma once

#include "engine/ZynTypes.h"

// Installs the frame access of the data model, SetValue into the macro
// language, the redraw driver into the frame stack, the framework's error
// reporting, the macro command expander and program view, the graphics
// stock objects and the built-in data-set reader (reader 0). Calling it
// again changes nothing.
void InstallEngineServices();

// Installs the services and starts the engine for the command line: the
// defaults, configuration file and first frame, the graphics (setting
// GraphicsStarted), then the quick macros, the
// start-up add-ons and the files the command line names. FALSE when
// start-up failed and the program must end.
Boolean_t StartEngine(int Argc, const char *const *Argv);
