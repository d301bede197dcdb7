// The conductance and stage of every cell a river crosses, spread from the
// values given at its points segment by segment along the cell centres.
#pragma once

#include "app/document/ProjectState.h"

// 1 when every segment was filled (the river's per-cell data are then
// current), 0 after its message (data messages only outside ReportMode).
int calculateRiverConductanceAndStage(ProjectState &Doc, CSiteFeature &River, bool ReportMode);
