// The handles that mark picked objects: small squares drawn in XOR, so that
// drawing an object's handles a second time removes them. Every drawing on
// the work area is framed by an erase and a redraw of all handles
// (Begin/EndWorkAreaDrawing), so the plot is never drawn over them.
#pragma once

#include "engine/ZynTypes.h"

#include <cstdint>

struct PickListEntry_t;

// One handle centred at (X, Y): with ClipToFrame only inside the current
// frame, else inside the work area grown by a half handle. PointMark (data
// points, geometry points, axis ends ...) in adjust mode is a filled square
// with a filled ring one pixel wider, which XOR leaves as a one-pixel ring.
void DrawPickHandle(double X, double Y, Boolean_t ClipToFrame, Boolean_t PointMark);
// The corners of a screen rectangle (and with Midpoints its edge middles),
// never two handles on one spot: a box too narrow or too flat to tell the
// corners apart gets fewer.
void DrawBoxPickHandles(double X1, double Y1, double X2, double Y2, Boolean_t Midpoints,
                        Boolean_t ClipToFrame);
// Toggles the handles of one entry; nothing while a work-area drawing is
// open (its end draws all handles again).
void DrawPickedObjectHandles(const PickListEntry_t &Entry);
// Toggles the handles of every entry; nothing while printing.
void DrawAllPickHandles();
