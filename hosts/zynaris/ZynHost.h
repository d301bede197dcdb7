// The zynaris host: owns the process, loads the engine library, hands it the
// command line through the information procedure and runs the message loop
// through the engine's entry points. The executable and the tests that drive
// the engine in process share this code; each exports its own QzInfoProc
// (usually one that calls HostInfo) and optionally QzMsgBoxProc.
#pragma once

#include <string>

namespace host {

// What the information procedure hands the engine.
void SetHostCommandLine(int Argc, char **Argv, int ShowCommand);
// The body of the host's QzInfoProc: writes the three values and returns 3.
int HostInfo(int *ShowCommand, int *Argc, char ***Argv);

// libzyn.so in the host's library folder: <bin>/../lib/zynaris/libzyn.so.
std::string EngineLibraryPath();

// Loads the engine library, starts it and runs the loop until the quit
// message. The exit status: the engine's exit code for the quit message's
// code (1 after a run that reported an error); 1 when the library cannot be
// loaded or refuses to start.
int RunEngineHost(const std::string &LibraryPath);

} // namespace host
