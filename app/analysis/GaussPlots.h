// The Gaussian-plume plots the launcher runs for kinds 2 and 3 once the
// engine was found (PlotLauncher.h): the plume checks, the data file
// (GaussResultFiles.h) with its macro (GaussPlotMacro.h), and the engine start.
#pragma once

#include <string>

class CPluvexDoc;

// What the launcher runs for kinds 2 and 3 once the engine was found: the
// plume checks, the data and macro files and the engine start.
void plotCurrentGaussianPlume(CPluvexDoc &Doc, const std::string &DataFile,
                              const std::string &MacroFile);
void plotAllGaussianPlumes(CPluvexDoc &Doc, const std::string &DataFile,
                           const std::string &MacroFile);
