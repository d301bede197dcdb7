// Building a geometry with the mouse: the geometry under construction
// takes its style from the global style's DEFAULTGEOM and its shape from
// the mouse tool, gathers polyline points click by click, and becomes a
// new record of the current frame when committed. Drawing is in
// GeomDrawing.h.
#pragma once

#include "engine/frame/Annotations.h"

#include <cstdint>

// The geometry being built; its arrays hold LIMITS MAXPTSINALINE points in
// the coordinate system of DEFAULTGEOM, as offsets from the first point.
extern GeomRecord_s GeomUnderConstruction;

// A mouse click as the construction sees it: device units and whether the
// position snaps to the grid.
struct GeomMouseEvent_s {
  double X = 0.0;
  double Y = 0.0;
  Boolean_t Snap = false;
};

// Empties the construction for a new shape Form (a GeomForm_e); with
// EraseFirst its feedback is erased first.
void ResetGeomUnderConstruction(int32_t Form, Boolean_t EraseFirst);
// Adds the click as the next point of the last polyline (a click less than
// 3 device units from the previous one in both directions is ignored). At
// the point limit "Too many points in polyline" is reported, and at the
// point limit or when a polyline beyond the last one the record holds would
// start, the geometry is committed with what it has.
void AddPolylinePointAtMouse(const GeomMouseEvent_s &Event);
// Turns the construction into a new record: through the attach-geometry
// action (ThroughAction) or appended to *Ring. FALSE when the geometry is
// not valid (too few points, zero size) or memory ran out ("Out of space
// when creating new Geometry Record"). The construction is reset either
// way.
Boolean_t CommitGeomUnderConstruction(Boolean_t ThroughAction, GeomRecord_s **Ring);

// Frees the arrays and forgets the construction (tests and shut-down).
void ResetGeomConstruction();
