// Zooming to a rectangle marked with the mouse and scrolling a zoomed
// window over the full view: the checks of the rectangle, the scroll-bar
// positions of a window, and the scroll steps of the bars and keys.
#pragma once

#include "app/edit/EditState.h"
#include "app/sitemap/ViewMapping.h"

// The result of a zoom rectangle's checks.
enum class ZoomBoxCheck { Accepted, TooSmall, SpanTooSmall, TooDeep };

// The rectangle of the zoom drag (sub-mode 5 normalised, 6 the drill
// square): refused after its message when narrower or lower than 10
// logical units, when its world span is below 1 unit, or when the grid
// would map beyond the drawing limit.
ZoomBoxCheck checkZoomBox(ProjectState &Doc, int32_t Mode, ZoomMarks &Marks,
                          const int32_t (&Drill)[4]);

// The positions (-100 .. 100) of the two bars for the current window.
void setZoomScrollPositions(const ProjectState &Doc, EditState &State);

// One scroll action of a bar (Vertical or horizontal) with its code and
// thumb position. TRUE when the window moved (the mapping is then updated);
// Hide is set when the bar's window spans the full view.
bool scrollZoomedWindow(ProjectState &Doc, EditState &State, bool Vertical, unsigned Code,
                        int Position, bool &Hide);
