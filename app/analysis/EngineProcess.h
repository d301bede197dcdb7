// Starting the engine's host executable on the files a plot has written:
// its path (kept in the profile), the argument vector and the project
// directory it starts in, every path in it absolute. Finding the
// executable when it is missing is the launcher's (PlotLauncher.h).
#pragma once

#include <functional>
#include <string>
#include <vector>

// The engine's host executable; loaded from the profile (section "SETTINGS",
// key "zynaris exe") at start-up and replaced when the user picks another.
extern std::string EngineExecutablePath;
inline constexpr const char *EngineProfileSection = "SETTINGS";
inline constexpr const char *EngineProfileKey = "zynaris exe";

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
// The path of Name in the project directory's Folder (TEMP, FL_OUT,
// TR_OUT), made when missing: a new project has none of them until a
// command writes into one.
std::string projectFolderFile(const std::string &Folder, const std::string &Name);

// Starts a program from its argument vector (the executable first) in a
// working directory, without waiting. The default goes through the
// platform's process start; tests install a recorder. Returns the previous.
using EngineStarter =
    std::function<bool(const std::vector<std::string> &Argv, const std::string &WorkingDirectory)>;
EngineStarter SetEngineStarter(EngineStarter Starter);
