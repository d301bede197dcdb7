// Starting the visualization engine on a data file and a macro file that a
// plot has written: the one place that knows where the engine's host
// executable lies, asks the user for it when it is missing and remembers
// the answer in the profile. The engine runs on its own; pluvex neither waits
// for it nor keeps a handle, the two meet only through files.
#pragma once

#include "app/analysis/EngineProcess.h"

#include <functional>
#include <string>

class CPluvexDoc;

// What a launch plots (its first argument).
enum EnginePlotKind : int {
  FlowResultPlot = 1,   // the four flow result plots
  CurrentPlumePlot = 2, // the Gaussian plume of the current species
  AllPlumesPlot = 3,    // every Gaussian plume of the transport option
  TransportResultPlot = 4,
};

// Makes sure the engine executable can be opened, asking the user for it
// until it can or the user gives up, then plots:
// - kind 1: starts the engine on DataFile with MacroFile;
// - kind 4: writes the boundary geometry file, then starts the engine on
//   DataFile with MacroFile, or with the user's myTRANSP.MCR when the
//   project asks for the user's own macros;
// - kinds 2 and 3: writes the boundary geometry file and hands over to the
//   plume plot installed with SetPlumePlotter, by default the plume plots
//   of GaussPlots.h;
// - any other kind: nothing after the executable check.
// Both file names are full paths or names relative to the project
// directory, the working directory of the engine.
void launchEnginePlot(CPluvexDoc &Doc, int Kind, const std::string &DataFile,
                      const std::string &MacroFile);

// The current-plume (kind 2) and all-plumes (kind 3) plots, which check the
// plumes, write their own data and macro files and start the engine with
// startEngine. Tests install their own; returns the previous.
using PlumePlotter = std::function<void(CPluvexDoc &Doc, int Kind, const std::string &DataFile,
                                        const std::string &MacroFile)>;
PlumePlotter SetPlumePlotter(PlumePlotter Plotter);

// The plume plots of the site map: kind 2 the current species, kind 3
// every species of the option (TEMP/gaus2d.plt with TEMP/gaus.mcr).
void plotGaussianPlume(CPluvexDoc &Doc, int Kind, int Species);
