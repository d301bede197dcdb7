// The Gaussian-plume run of the analysis dialog (mode 2): checks the plume
// of the current option and species, builds the generator's arrays from its
// three lines and the grid, writes them to IGAUSSM.DAT, runs GAUSSPLUME and
// keeps the field in the centre line's record. The result files and plots
// of a generated plume are GaussResultFiles.h and GaussPlotMacro.h.
#pragma once

#include "app/analysis/AnalysisRunState.h"

#include <cstdint>

struct ProjectState;

// Runs the generation for the dialog's document. 0 when the plume data were
// refused (after a message box); 1 otherwise, with both error words set to
// 1 when the generation failed.
int runGaussianPlume(AnalysisRunState &Dlg, int32_t *err1, int32_t *err2);
