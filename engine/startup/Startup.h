// Engine start-up: the defaults, the engine home, the two passes over the
// command line, the configuration and quick-macro files, the add-ons named
// by the add-on list and the command line, and what the command line asks
// to be opened once the main window is up.
//
// Start-up files under their default names ("zynaris.cfg", "zynaris.mcr",
// "zynaris.add") are looked for in the user's home and then in the engine
// home, never in the start directory: the engine is often started inside a
// folder that came from someone else. A name given on the command line is
// used as given (made absolute against the start directory).
#pragma once

#include "engine/addonapi/ZynAddOnTypes.h"

#include "engine/ZynTypes.h"

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

// Library kinds of the add-on loader: LibraryType_e (engine/addonapi/ZynAddOnTypes.h, shared with
// add-ons).

// The actions start-up hands work to; each stand-in does nothing and
// succeeds, except that the macro and list files are played by the macro
// interpreter.
struct StartupActions_s {
  // Empties the add-on list and the add-on callback lists.
  std::function<void()> InitAddOnLists;
  // Loads, registers and initialises an add-on (reports its own failures).
  std::function<Boolean_t(const char *Name, const char *InitFunction, LibraryType_e Kind)>
      LoadAddOn;
  // Reads one data set into the current frame with the named reader; the
  // instructions are blank-separated quoted items.
  std::function<Boolean_t(const char *ReaderName, const char *Instructions)> ReadDataSet;
  // Opens a layout; Instructions (NULL for none) replace its data loads.
  std::function<Boolean_t(const char *Layout, const char *Instructions)> OpenLayout;
  std::function<Boolean_t(const char *File)> LoadColorMap;
  std::function<Boolean_t(const char *File)> ReadStylesheet;
  // Plays a macro file (resets the call stack first).
  std::function<Boolean_t(const char *File)> RunMacroFile;
  // Shows the engine's About box.
  std::function<void()> ShowAboutBox;
  std::function<void()> LaunchQuickMacroPanel;
  std::function<void()> Quit;
  // TRUE when a quit was asked for while the files were processed.
  std::function<Boolean_t()> QuitRequested;
};
// Installs Actions (empty members get the stand-ins); returns the old set.
StartupActions_s InstallStartupActions(StartupActions_s Actions);

// What the command line named, after ParseCommandLine.
struct StartupNames_s {
  std::string ConfigFileName = "zynaris.cfg";
  std::string QuickMacroFileName = "zynaris.mcr";
  std::string FontFileName = "zynaris.fnt";
  Boolean_t ConfigFileGiven = false;
  Boolean_t QuickMacroFileGiven = false;
  std::string ReaderName = "ZYNARIS";
  std::string ReaderInstructions;
  std::string LayoutFile;
  std::string MacroFile;
  std::string ColorMapFile;
  std::string StylesheetFile;
  std::string AddOnListFile;
  std::vector<std::string> DllAddOns;
  std::vector<std::string> ActiveXAddOns;
  Boolean_t UseStandardAddOns = true;
  Boolean_t MaximizeWindow = false;
  Boolean_t ShowQuickMacroPanel = false;
  Boolean_t OpenMacroViewer = false;
  Boolean_t BatchRequested = false;
};
extern StartupNames_s StartupNames;

// The engine's scratch file, open from start-up to the end; NULL before.
extern FILE *ScratchFile;

// The version text of the batch log and the About box.
constexpr const char *EngineVersionText = "7.5-1-2";

// Builds every default, reads the configuration file, parses the command
// line and creates the first frame. FALSE when start-up must end.
Boolean_t InitEngineStartup(int Argc, const char *const *Argv);
// Its first steps: the factory style records and templates, the value
// ranges and the default names, with no configuration read (also for the
// build's writing of the factory configuration file).
Boolean_t InitStartupDefaults();
// The first pass: -qm, -nostdaddons, -c, -h. Clears *Status after a
// missing name.
void PreScanCommandLine(int Argc, const char *const *Argv, Boolean_t *Status);
// The second pass, every option; FALSE at the first refusal.
Boolean_t ParseCommandLine(int Argc, const char *const *Argv);
// Looks for a start-up file: a name given by the user as given; a default
// name in the user's home, then in the engine home. On success *Name is the
// path found.
Boolean_t FindStartupFile(std::string *Name, Boolean_t GivenByUser);

// Opens a new "qza" file in the temporary directory as the scratch file
// ("Unable to write to TEMP directory. ..." and FALSE when it cannot).
Boolean_t OpenScratchFile();

// The paper as the configuration file and the command line left it: kept
// once start-up has read them, and put back into the live PAPER (colour,
// transparency, orientation, grid, ruler and paper flags, size, spacings
// and the region shown) when the page is cleared to a new layout.
void SaveStartupPaper();
void RestoreStartupPaper();

void LoadConfigurationFile();
void LoadQuickMacroFile();
void LoadAddOnsAtStartup();
void ProcessCommandLineFiles();

// Frees the names, closes the batch and debug logs and puts the start-up
// state back to its start values (tests and shut-down).
void ResetEngineStartup();
