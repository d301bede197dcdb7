// The application's start-up settings: the executable and install folders,
// the engine executable and the project directory read from the profile,
// and the recent-file list restored at start and written back at exit.
// The path globals themselves are ProjectDirectory and InstallDirectory
// (app/document/ShellServices.h) and EngineExecutablePath
// (app/analysis/PlotLauncher.h); this file sets them.
#pragma once

#include <string>

// The folder of the running executable (set at start-up).
extern std::string ExeDirectory;

inline constexpr const char *PluvexProfileKey = "KRVA_Q2V";
inline constexpr const char *RecentFileSection = "My Recent File List";

// The install folder for an executable folder: the folder itself, or its
// parent when its last component is a build folder named DEBUG or RELEASE
// (in any letter case). In the install layout (which the build tree
// mirrors) the executables lie in <prefix>/bin and the program's own files
// in <prefix>/share/pluvex, which is then the install folder. Only a whole
// last component counts, and the names keep their case.
std::string installDirectoryFromExe(const std::string &ExeDir);

// The engine host the program starts when the profile names none: bin/zynaris
// of the install folder, which in the install layout is the executable
// folder's zynaris beside pluvex.
std::string defaultEnginePath(const std::string &ExeDir);

// The project directory of an empty profile: pluvex/Project1 in the user's
// data folder ($XDG_DATA_HOME, else ~/.local/share).
std::string defaultProjectDirectory();

// Reads the settings into the path globals, in the order of the start-up:
// install folder and help file from ExeDir, the profile file, the engine
// executable (written back when the profile had none) and the project
// directory (created when missing; when it cannot be entered the default
// project directory is taken for this run, with a message).
// FALSE, after the message, when not even the default can be entered. The
// current directory is the same afterwards.
bool loadStartupSettings(const std::string &ExeDir);

// Adds the stored recent files to the application's list, oldest first, so
// that FILE1 ends first; empty entries are skipped.
void restoreRecentFiles();
// Writes the application's list as FILE1 .. FILE4 (empty slots as "").
void saveRecentFiles();
