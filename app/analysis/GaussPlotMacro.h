// The Gaussian-plume plot macro TEMP/gaus.mcr (flooded contours of one
// species, or contour lines of every species of the option, over the
// boundary cells and the DXF overlay), and the flood cut-off it shares with
// the plume-layout macros. The plume plots that write and start it are
// GaussPlots.h.
#pragma once

#include <string>

class CPluvexDoc;
struct ProjectState;

// The edge concentration of the species' first generated centre line of
// the current option; 1 / the concentration factor when there is none,
// 0 without features.
double plumeEdgeConcentration(const ProjectState &Doc, int Species);
// The lower flood cut-off (internal units). Mode "CURRENT": the edge
// concentration, at most 1e30. Mode "ONE": the same for a plume generated
// from drawn lines, 0 for any other plume state.
float plumeFloodCutoff(const ProjectState &Doc, const std::string &Mode, int Species);

// Writes TEMP/gaus.mcr for mode "CURRENT" (one species; CutoffFlag 1 puts
// the cut-off at 0) or "ALL". FALSE after a message box.
bool writeGaussMacro(CPluvexDoc &Doc, const std::string &Mode, int Species, int CutoffFlag);
