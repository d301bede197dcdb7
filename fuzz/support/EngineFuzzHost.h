// The engine's fuzz targets run the engine in batch mode in process, in the
// scratch folders of FuzzScratch.h: an input runs as a batch macro (and
// whatever the target does next) either in an engine started for it alone
// and then shut down and reset with the functions the engine keeps for its
// tests (RunEngineBatch), or on a new layout of an engine that the process
// started once (RunOnNewLayout); either way every input starts from the
// same state and runs repeat. The engine starts through its start-up entry,
// as the host's first activation of the main window starts it, but without
// the main window: creating and first painting it would take most of a
// second per input under the sanitizers, and batch runs show no window. No
// add-on list is read and the add-on interface is not installed.
#pragma once

#include "FuzzScratch.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace fuzz {

// A small data file with an ordered 3 x 2 zone and a triangle zone of three
// nodes, variables X, Y and H, for the targets that need a data set.
extern const char *const BaseDataFile;
// A 3 x 3 x 2 volume, variables X, Y, Z, P, for macros that work in 3D.
extern const char *const VolumeDataFile;
// The base data file as a binary data file (converted once per process),
// and a batch macro that loads it as "base.plt".
const std::string &BaseDataFileBinary();
extern const char *const LoadBaseDataMacro;

struct BatchRun {
  // Files (name, bytes) written into the fresh work folder.
  std::vector<std::pair<std::string, std::string>> Files;
  // Written as "run.mcr" and run with -b.
  std::string Macro = "#!MC 750\n";
  // Runs once the layers above the window framework are installed (as
  // libzyn installs them, less the add-on interface), before the macro.
  std::function<void()> Configure;
  // Runs after the batch macro, the engine still up.
  std::function<void()> AfterMacro;
};

// Starts the engine in batch mode on Run's macro, then runs AfterMacro, then
// shuts the engine down and resets it: for inputs that may change any of the
// engine's settings (macros, layouts, stylesheets, colour maps).
void RunEngineBatch(const BatchRun &Run);

// Runs Run's macro (as a macro file, after the engine's New Layout, which
// deletes every frame and data set and starts again from one empty frame),
// then AfterMacro, in an engine that the process started once in batch mode
// (Configure is not used): for inputs that change nothing but the page, data
// files and equations. Starting the engine for every input would make these
// targets three to four times slower.
void RunOnNewLayout(const BatchRun &Run);

// Both copy the engine's batch log of the input to standard error when
// ZYN_FUZZ_SHOW_LOG is set.

} // namespace fuzz
