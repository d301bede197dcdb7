// A uniform grid from the document's grid definition (columns, rows and
// extents): its row and column lines, the full view rounded to nice steps,
// and the mapping of every zoom slot.
#pragma once

#include "app/document/ProjectState.h"

// Empties every grid line, world and logical, so that the site map is no
// longer drawn.
void clearGridLines(ProjectState &Doc);
// Rebuilds the lines (every refinement is lost), empties the results that
// belong to the old cells, lays the site map out on the full view and moves
// every site item to its cell of the new grid (relocateSiteCells).
void rebuildUniformGrid(ProjectState &Doc);
// After the grid lines changed: the cell of each well, monitor point and
// constant-concentration point from its position (row and column 0 when it
// lies outside the grid), the cells of every river, lake and plume line, and
// those of a complete no-flow region (with INACT.DAT written again), from
// the ends of its line that findPt4AndPt5 found on the grid's extent.
void relocateSiteCells(ProjectState &Doc);
