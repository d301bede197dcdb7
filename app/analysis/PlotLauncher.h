// Starting the visualization engine on a data file and a macro file that a
// plot has written: the one place that knows where the engine's host
// executable lies, asks the user for it when it is missing and remembers
// the answer in the profile. The engine runs on its own; pluvex neither waits
// for it nor keeps a handle, the two meet only through files.
#pragma once

#include <functional>
#include <string>
#include <vector>

class CPluvexDoc;

// What a launch plots (its first argument).
enum EnginePlotKind : int {
  FlowResultPlot = 1,   // the four flow result plots
  CurrentPlumePlot = 2, // the Gaussian plume of the current species
  AllPlumesPlot = 3,    // every Gaussian plume of the transport option
  TransportResultPlot = 4,
};

// The engine's host executable; loaded from the profile (section "SETTINGS",
// key "zynaris exe") at start-up and replaced when the user picks another.
extern std::string EngineExecutablePath;
inline constexpr const char *EngineProfileSection = "SETTINGS";
inline constexpr const char *EngineProfileKey = "zynaris exe";

// Makes sure the engine executable can be opened, asking the user for it
// until it can or the user gives up, then plots:
// - kind 1: starts the engine on DataFile with MacroFile;
// - kind 4: writes the boundary geometry file, then starts the engine on
//   DataFile with MacroFile, or with the user's myTRANSP.MCR when the
//   project asks for the user's own macros;
// - kinds 2 and 3: writes the boundary geometry file and hands over to the
//   plume plot installed with SetPlumePlotter, by default the plume plots
//   of GaussPlotMacro.h;
// - any other kind: nothing after the executable check.
// Both file names are full paths or names relative to the project
// directory, the working directory of the engine.
void launchEnginePlot(CPluvexDoc &Doc, int Kind, const std::string &DataFile,
                      const std::string &MacroFile);

// Starts the engine as a plot does: the executable, DataFile, "-p",
// MacroFile, in the project directory, each path made absolute with
// engineFilePath. FALSE when it could not be started (nobody is told: the
// engine reports its own failures).
bool startEngine(const std::string &DataFile, const std::string &MacroFile);

// The project directory as an absolute path, a relative one taken against
// the current directory. The engine starts there, and every path handed to
// it (arguments and macro contents) is absolute, so that none is read
// against another folder than the one it was written for.
std::string absoluteProjectDirectory();
// Name as the engine gets it: unchanged when absolute, else taken in the
// project directory.
std::string engineFilePath(const std::string &Name);

// Starts a program from its argument vector (the executable first) in a
// working directory, without waiting. The default goes through the
// platform's process start; tests install a recorder. Returns the previous.
using EngineStarter =
    std::function<bool(const std::vector<std::string> &Argv, const std::string &WorkingDirectory)>;
EngineStarter SetEngineStarter(EngineStarter Starter);

// The current-plume (kind 2) and all-plumes (kind 3) plots, which check the
// plumes, write their own data and macro files and start the engine with
// startEngine. Tests install their own; returns the previous.
using PlumePlotter = std::function<void(CPluvexDoc &Doc, int Kind, const std::string &DataFile,
                                        const std::string &MacroFile)>;
PlumePlotter SetPlumePlotter(PlumePlotter Plotter);
