// Editing the points of rivers, lakes and plume lines once they exist:
// removing a whole river or lake, removing a point, moving a point by
// dragging, inserting a point on a segment. A point command stays armed
// until its first completed action. Removing a record from the feature list
// goes through removeFeatureRecord, which forgets every pointer to it.
#pragma once

#include "app/edit/EditState.h"

#include <cstdint>
#include <functional>
#include <list>

// The feature at a place of the list, or nullptr.
CSiteFeature *featureAt(ProjectState &Doc, int32_t Index);
// Takes the record out of the feature list; the current feature and the
// plume boundary-line table no longer point at it.
void removeFeatureRecord(ProjectState &Doc, const CSiteFeature *Feature);

// The feature kind a point mode works on (0 river, 1 lake, 2-4 the plume
// side's line), or -1 when the mode has none (a plume side outside 0-2).
int featureKindOfMode(const EditState &State, int32_t Mode);

// What a point mode does with a point of a river, lake or plume line.
enum PointCommand_e { PointNone, PointRemove, PointMove, PointAdd };
PointCommand_e pointCommandOfMode(int32_t Mode);

// Runs the point command of Mode with the feature kind it works on, when
// the mode is armed (its point edit mode is Mode) and has a kind: Remove,
// Add or Move by the command. FALSE when Mode is no point command.
bool runPointCommand(const EditState &State, int32_t Mode, const std::function<void(int)> &Remove,
                     const std::function<void(int)> &Add, const std::function<void(int)> &Move);

// Arms a point or feature mode from its palette command (111-127).
void enterFeatureEditMode(EditContext &C, int32_t Mode);

struct NearestPoint {
  int32_t FeatureIndex = -1; // none
  int32_t PointIndex = -1;
  int32_t Distance = 0; // logical units, truncated
};
// The point of a feature of kind K nearest to the logical position (the
// first of equal distances); plume lines only of the current option and
// species.
NearestPoint findNearestFeaturePoint(ProjectState &Doc, int32_t X, int32_t Y, int K);

struct SegmentFoot {
  double X = 0, Y = 0; // world
  double Distance = 0; // world units
  int32_t InsertIndex = 1;
};
// The foot of the cursor (world) on the segments next to point Nearest: the
// nearest point of each segment (the projection clamped to the segment;
// the end point itself for a segment without length).
SegmentFoot findNearestSegmentFoot(const CSiteFeature &Feature, int32_t Nearest, double MX,
                                   double MY);

// Mouse moves of the point modes (trackers: markers only, no change).
void trackRemovePoint(EditContext &C, int K);
void trackMovePoint(EditContext &C, int K);
void trackAddPoint(EditContext &C, int K);
// Clicks of the point modes, at the last logical mouse position.
void removeNearestFeaturePoint(EditContext &C, int K);
void pickOrDropPoint(EditContext &C);
void dropMovedPoint(EditContext &C);
void insertFeaturePoint(EditContext &C, int K);
void removeFeatureAtCell(EditContext &C, int K);
// Invalidates (erasing) the part of the view a feature covers: the grid
// lines around its cells, 100 logical units more on every side (its
// markers and its name).
void invalidateFeatureRect(EditContext &C, CSiteFeature &Feature);
// TRUE when the moved (or inserted) point may go to the cell of the last
// mouse position: no other point of the feature is in that cell (Strict),
// or it is the cell where the drag started.
bool isMoveTargetFree(EditContext &C, const CSiteFeature &Feature, bool Strict);
