// The move and resize feedback of a select or adjust drag of picked
// objects: how far the objects may go (the move limits), the displacement
// of the first object's edge (snapped, never past a limit) that every
// picked object takes, the XOR outlines at the displaced place, and the
// release that applies it through the pick action (MAGNIFY, SHIFT).
#pragma once

#include "engine/data/ValueLimits.h"
#include "engine/gui/MouseDispatch.h"

// Largest displacements in pixels: right, left, down, up.
struct MoveLimits_s {
  double Right = 0.0, Left = 0.0, Down = 0.0, Up = 0.0;
};
extern MoveLimits_s MoveLimits;

// At the first step of a move or resize drag, for the cursor kind shown.
void PrepareMoveLimits();
// The displacement (dx, dy pixels) of the first picked object's edges for
// the cursor kind, in CoordSys.
void ComputeMoveDelta(double DX, double DY, double *DXOut, double *DYOut, CoordSys_e CoordSys);
// The outline routine of move and resize drags.
void PickedObjectsOutline(const MouseEvent_t &Event, int32_t Mode);
// The release of a move or resize drag that was not cancelled.
void FinishPickDrag(const MouseEvent_t &Event);
