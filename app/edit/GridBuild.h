// A uniform grid from the document's grid definition (columns, rows and
// extents): its row and column lines, the full view rounded to nice steps,
// and the mapping of every zoom slot.
#pragma once

#include "app/document/ProjectState.h"

// Rebuilds the lines (every refinement is lost), empties the results that
// belong to the old cells and lays the site map out on the full view.
void rebuildUniformGrid(ProjectState &Doc);
