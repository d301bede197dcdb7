// The checks that a grid cell belongs to at most one boundary feature: a
// cell may not be both a river and a lake cell, a pumping well may not sit
// in a river or lake cell, and a constant-concentration cell may not lie in
// a river, a lake or an extraction well's cell. The editing handlers test
// single cells and points; the flow-input check and Analyze Transport test
// whole features and show the message that names the offending cell.
// Plume lines never take part. "River or lake" below means a feature of
// kind 0 or 1; its cells are the perimeter list and, for a lake, also the
// interior list.
#pragma once

#include "app/document/ProjectState.h"
#include "app/edit/FeatureConflicts.h" // checkFeatureOverlap

// 1 when the logical point lies inside the visible grid and, once the
// no-flow region is complete, outside its boundary-line and inactive cells
// (the zoom and drill sub-modes may point anywhere in the grid).
int isPointEditable(const ProjectState &Doc, int32_t X, int32_t Y);

// 1 when the cell (the point's cell) is a cell of a river or lake other
// than Feature; 0 also when Feature is a plume line.
int cellInOtherFeature(const ProjectState &Doc, int32_t Col, int32_t Row,
                       const CSiteFeature &Feature);
int pointCellInOtherFeature(const ProjectState &Doc, int32_t X, int32_t Y,
                            const CSiteFeature &Feature);
// 1 after the message when the well's cell is a cell of the feature.
int wellInFeature(const CWellRecord &Well, const CSiteFeature &Feature);
// 1 after the message for the first well (in list order) in a cell of the
// feature, else 0.
int checkWellsAgainstFeature(const ProjectState &Doc, const CSiteFeature &Feature);

// 1 when the cell (the point's cell) is a cell of any river or lake.
int cellInRiverOrLake(const ProjectState &Doc, int32_t Col, int32_t Row);
int pointInRiverOrLake(const ProjectState &Doc, int32_t X, int32_t Y);
// 1 when the cell is a river or lake cell or the cell of an extraction well
// (rate > 0); with Report set, after the message.
int cellIsConstantConflict(const ProjectState &Doc, int32_t Col, int32_t Row, int Report);
int pointIsConstantConflict(const ProjectState &Doc, int32_t X, int32_t Y, int Report);
// 1 after the message for the first constant-concentration cell of the
// current option that conflicts, else 0.
int findConstantCellConflict(const ProjectState &Doc);
// 1 after the message when a constant-concentration cell of the current
// option is a cell of the river or lake Feature; 0 for a plume line.
int constantCellsOverlapFeature(const ProjectState &Doc, const CSiteFeature &Feature);
