// Conflicts of the site features. A grid cell belongs to at most one
// boundary feature: a cell may not be both a river and a lake cell, a
// pumping well may not sit in a river or lake cell, and a constant-
// concentration cell may not lie in a river, a lake or an extraction well's
// cell. The editing workers test single cells and points before they place
// anything; the flow-input check, Analyze Transport and the end of a feature
// edit test whole features and show the message that names the offending
// cell. Also here: a river or lake on the no-flow region or running through
// a cell twice, and the editable area of the map.
//
// Plume lines never take part. "River or lake" means a feature of kind 0 or
// 1; its cells are the perimeter list and, for a lake, also the interior
// list. A cell list is a row list and a column list read in step; a list
// whose two halves differ in length is read as far as both go. The point
// tests find the point's cell quietly: a point off the grid is in no cell.
#pragma once

#include "app/document/ProjectState.h"
#include "app/document/SiteCells.h"
#include "app/edit/EditState.h"

#include <cstdint>

// 1 when the logical point lies inside the visible grid and, outside the
// zoom and drill sub-modes with a complete no-flow region, outside the
// region's boundary-line and inactive cells.
int isPointEditable(const ProjectState &Doc, const EditState &State, int32_t X, int32_t Y);

// featureHoldsCell (a cell of a river or lake) is the one in SiteCells.h.

// 1 when the cell (the point's cell) is a cell of a river or lake other
// than Feature; 0 also when Feature is a plume line.
int cellInOtherFeature(const ProjectState &Doc, int32_t Col, int32_t Row,
                       const CSiteFeature &Feature);
int pointCellInOtherFeature(const ProjectState &Doc, int32_t X, int32_t Y,
                            const CSiteFeature &Feature);
// 0 after the message when a cell of the river or lake is a cell of another
// river or lake, else 1 (always for a plume line).
int checkFeatureOverlap(const ProjectState &Doc, const CSiteFeature &Feature);
// 1 after the message when the well's cell is a cell of the river or lake.
int wellInFeature(const ProjectState &Doc, const CWellRecord &Well, const CSiteFeature &Feature);
// 1 after the message for the first well (in list order) in a cell of the
// river or lake, else 0.
int checkWellsAgainstFeature(const ProjectState &Doc, const CSiteFeature &Feature);

// 1 when the cell is a cell of any river or lake.
int cellInRiverOrLake(const ProjectState &Doc, int32_t Col, int32_t Row);
// 1 when the cell is a river or lake cell or the cell of an extraction well
// (rate > 0); with Report set, after the message.
int cellIsConstantConflict(const ProjectState &Doc, int32_t Col, int32_t Row, int Report);
// 1 after the message for the first constant-concentration cell of the
// current option that conflicts, else 0.
int findConstantCellConflict(const ProjectState &Doc);
// 1 after the message when a constant-concentration cell of the current
// option is a cell of the river or lake Feature; 0 for a plume line.
int constantCellsOverlapFeature(const ProjectState &Doc, const CSiteFeature &Feature);

// 0 after the message when a cell of the feature lies on the no-flow line.
int checkFeatureOnNoFlowCells(const ProjectState &Doc, const CSiteFeature &Feature);
// 0 after the message when the river or lake visits a cell again other
// than by turning back at a point (or a lake closing on its first cell);
// the allowed repeats are marked -1.
int checkFeatureSelfIntersection(CSiteFeature &Feature, int MarkAlways);
