// The markers the editing workers draw and erase by inverting the screen
// (drawing twice gives the screen back): the point marker, the crosshair
// across the visible grid, and the rubber lines.
#pragma once

#include "app/edit/EditState.h"

// A marker at the logical point when it is editable: size 1 a circle of
// radius 20 and a cross of arms 40, size 2 radius 40 and arms 80, size 3 a
// horizontal and a vertical line across the visible grid rectangle. Drawn
// with the inverting raster operation; nothing without a device context.
void drawInvertedMarker(EditContext &C, int32_t X, int32_t Y, int Size);
// An inverted line between two logical points.
void drawInvertedLine(EditContext &C, LogicalPoint From, LogicalPoint To);
