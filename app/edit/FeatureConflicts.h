// Conflicts of the site features: a river or lake running through a cell
// twice, on the no-flow region, over another river or lake or a well, and
// constant-concentration cells on rivers, lakes and extraction wells; the
// cell tests the editing workers ask before they place anything, and the
// editable area of the map.
#pragma once

#include "app/document/ProjectState.h"
#include "app/edit/EditState.h"

#include <cstdint>

// The no-flow region is in force: both line points, the inactive point.
bool noFlowRegionComplete(const ProjectState &Doc);

// 0 outside the visible grid rectangle, and (outside the zoom modes, with a
// complete no-flow region) in one of the region's cells; 1 otherwise.
int isPointEditable(const ProjectState &Doc, const EditState &State, int32_t X, int32_t Y);

// TRUE when (Row, Col) is a perimeter cell of the feature, or for a lake
// one of its interior cells.
bool featureHoldsCell(const CSiteFeature &Feature, int32_t Row, int32_t Col);

// 0 for a plume line; else 1 when the point's cell belongs to another river
// or lake.
int cellHoldsOtherFeature(const ProjectState &Doc, int32_t X, int32_t Y,
                          const CSiteFeature &Feature);
// 1 when the point's cell belongs to any river or lake.
int cellHoldsRiverOrLake(const ProjectState &Doc, int32_t X, int32_t Y);

// 1 when the point's cell holds a river or lake cell or an extraction well
// (after the message when Report).
int constantCellConflicts(const ProjectState &Doc, int32_t X, int32_t Y, int Report);
// 1 after the message for the first constant-concentration cell of the
// current option on a river, lake or extraction well.
int checkConstantConcentrationCells(const ProjectState &Doc);
// 1 after the message for the first constant-concentration cell of the
// current option on the river or lake.
int checkFeatureAgainstConstantCells(const ProjectState &Doc, const CSiteFeature &Feature);
// 0 after the message when a cell of the river or lake belongs to another.
int checkFeatureOverlap(const ProjectState &Doc, const CSiteFeature &Feature);
// 1 after the message for the first well on the river's or lake's cells.
int checkWellsInFeature(const ProjectState &Doc, const CSiteFeature &Feature);
// 0 after the message when a cell of the feature lies on the no-flow line.
int checkFeatureOnNoFlowCells(const ProjectState &Doc, const CSiteFeature &Feature);
// 0 after the message when the river or lake visits a cell again other
// than by turning back at a point (or a lake closing on its first cell);
// the allowed repeats are marked -1.
int checkFeatureSelfIntersection(CSiteFeature &Feature, int MarkAlways);
