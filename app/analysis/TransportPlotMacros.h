// The engine macros a finished transport run writes into the project's TEMP
// folder: the XY plots of its result series (TM: mass in the aquifer, TMP:
// mass pumped out, WC: well concentrations, MC: monitor-point
// concentrations) and the plume layouts that animate its concentration
// fields. The result commands replay them later.
#pragma once

#include <string>

class CPluvexDoc;

enum class XYPlot { TM, TMP, WC, MC };

// Writes the XY macro of a plot for the current option (Species 1..4 picks
// the option 2 species, ignored otherwise) into TEMP. FALSE after a
// message when it could not be written.
bool writeXYPlotMacro(CPluvexDoc &Doc, XYPlot Plot, int Species);

// The plume-layout macro of a species of the current option on transpN.plt;
// S is NK, K is NDISS (option 2's variable numbering).
bool writePlumeLayoutMacroFor(CPluvexDoc &Doc, int Species, int S, int K);

// Every XY and plume-layout macro of the current option; the WC macros only
// with extraction wells and the MC macros only with monitor points.
void writeTransportPlotMacros(CPluvexDoc &Doc, int NK, int NDISS);
