// The no-flow boundary: a line through two clicked points cut at the grid
// boundary (E1, E2), the region on the side of the inactive point (a
// polygon of the two ends and the grid corners on that side), the cells the
// line crosses, the inactive-cell array with INACT.DAT, and the check that
// no river, lake, well, monitor point or the reference head lies in the
// region. The mouse actions that place the points are here too.
#pragma once

#include "app/edit/EditState.h"

#include <functional>

// E1 and E2 of the line through A and B; 1, or 0 after the message when the
// line does not cross the grid boundary twice. A line through a grid corner
// counts that corner once.
int findPt4AndPt5(ProjectState &Doc);
// The logical points of E1 and E2 on the view's current mapping.
void mapNoFlowEnds(ProjectState &Doc);
// The region polygon on I's side (world vertices and their logical
// points); 1 when I lies inside the polygon built (by its world position).
int buildNoFlowPolygon(ProjectState &Doc);
// TRUE when the world point lies inside the region polygon or on its
// edges (its world vertices: the map's zoom does not change the answer).
bool pointInNoFlowRegion(const ProjectState &Doc, double X, double Y);
// The cells the line from E1 to E2 crosses, in order.
void computeBoundaryLineCells(ProjectState &Doc);
// The inactive cells (the line's cells and those whose centre lies on I's
// side) into the document's array and the region cell lists, and
// INACT.DAT in the project directory. FALSE after the message when the
// file cannot be written (the array is filled all the same).
bool writeInactiveCellFile(ProjectState &Doc);
// The region cell lists of a project just read or emptied (m_noFlowValid
// set): gathered again from the region's geometry, or emptied without a
// complete region.
void refreshNoFlowRegionCells(ProjectState &Doc);

// Reports progress of the region check (percent); FALSE when the user
// cancelled.
using NoFlowProgress = std::function<bool(int Percent)>;
// 1 when the complete region holds no feature cell, well, monitor point or
// reference head; 0 after the message, the region undone completely (or,
// when cancelled, after "Verification terminated." with nothing undone).
int validateNoFlowRegion(EditContext &C, const NoFlowProgress &Progress = {});

// Mouse actions at the last logical mouse position (sub-modes 103 and 104).
void placeBoundaryLineStart(EditContext &C);
void placeBoundaryLineEnd(EditContext &C);
void placeInactivePoint(EditContext &C);
// The palette's line and point buttons: undo a complete line (point) and
// start placing a new one.
void onNoFlowLineButton(EditContext &C);
void onNoFlowPointButton(EditContext &C);
