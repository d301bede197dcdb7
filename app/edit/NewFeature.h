// Drawing a new river, lake or plume line with the mouse: the feature is
// created at the end of the feature list, each left click adds a point in
// a new cell, a rubber segment follows the mouse, and the right click (or
// a click near a lake's first point, or the mouse entering another river
// or lake) finishes it: its cells are walked, its checks run and its data
// dialog opens.
#pragma once

#include "app/edit/EditState.h"

// Creates the feature of the kind (0 river, 1 lake, 2-4 plume lines) and
// enters the drawing mode.
void startNewFeature(EditContext &C, int Kind);
// Left click, mouse move and right click of the drawing mode.
void addFeaturePoint(EditContext &C);
void trackFeatureLine(EditContext &C);
void finishFeatureLine(EditContext &C);
