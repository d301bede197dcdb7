// A uniform grid from the document's grid definition (columns, rows and
// extents): its row and column lines, the full view rounded to nice steps,
// and the mapping of every zoom slot.
#pragma once

#include "app/document/ProjectState.h"

// Empties every grid line, world and logical, so that the site map is no
// longer drawn.
void clearGridLines(ProjectState &Doc);
// Rebuilds the lines (every refinement is lost), empties the results that
// belong to the old cells and lays the site map out on the full view.
void rebuildUniformGrid(ProjectState &Doc);
