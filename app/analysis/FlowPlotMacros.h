// The engine macros of the four flow result plots (water-level line and
// shaded contours, pore-velocity vectors, capture zones) and the plots
// themselves: each writes its macro into the project's TEMP folder and
// starts the engine on HEAD.PLT with it. The dialog that offers them is
// FlowResultsDlg.h; the files' common layout is in FlowPlotMacros.cpp.
#pragma once

#include <string>

class CPluvexDoc;
struct ProjectState;

enum class FlowPlot { LineContours, ShadedContours, Vectors, CaptureZone };

// The macro file of a plot, an absolute path: TEMP/flow-lin.mcr,
// flow-shd.mcr, flow-vec.mcr or flow-cap.mcr in the project directory.
std::string flowPlotMacroPath(FlowPlot Plot);
// The data file every flow plot reads, an absolute path: head.plt in the
// project directory.
std::string flowPlotDataPath();

// The wells among the first NWELL of the flow results whose rate QW is
// above 0 (extraction).
int countExtractionWells(const ProjectState &Doc);

// Writes the macro of one plot and stores its path in MacroPath. FALSE,
// after a message box, when the porosity is 0 (vectors), when the logical
// grid lines do not belong to the current mapping (capture zone with an
// extracting well), when a value the
// macro names cannot be written into it, or when the file cannot be
// created; nothing is written then.
bool writeFlowPlotMacro(CPluvexDoc &Doc, FlowPlot Plot, std::string &MacroPath);

// Writes the plot's macro and starts the engine on the data file with it.
void plotFlowResults(CPluvexDoc &Doc, FlowPlot Plot);
