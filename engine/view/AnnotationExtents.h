// The extents of text and geometry annotations in a wanted coordinate
// system: what a sketch frame's axes are fitted to, and what the view fit
// widens the axes by. Annotations that cannot be drawn, or that are not in
// grid coordinates when grid extents are wanted, are skipped.
#pragma once

#include "engine/data/ValueLimits.h"
#include "engine/frame/Annotations.h"

struct Extents_s {
  double XMin = 1e150, YMin = 1e150, XMax = -1e150, YMax = -1e150;
};

Boolean_t AddTextToExtents(const TextRecord_s *Text, CoordSys_e CoordSys, Extents_s *Extents);
void AddTextsToExtents(CoordSys_e CoordSys, Extents_s *Extents);
// One point of a polyline geometry (anchor plus offsets); with BothSides
// the point before it too.
Boolean_t AddGeomPointToExtents(const GeomRecord_s *Geom, int32_t Point, Extents_s *Extents,
                                Boolean_t BothSides, CoordSys_e CoordSys);
Boolean_t AddGeomToExtents(const GeomRecord_s *Geom, CoordSys_e CoordSys, Extents_s *Extents);
void AddGeomsToExtents(CoordSys_e CoordSys, Extents_s *Extents);

// A GRID anchor with a coordinate that a logarithmic axis cannot show
// (outside 3D) cannot be drawn.
Boolean_t IsGeomAnchorDrawable(int32_t PositionCoordSys, double X, double Y);

// Makes these the sketch axes' annotation extents (DataRanges.h) and the 3D
// eye-space extents the 3D view's (engine start-up).
void InstallAnnotationAndThreeDExtents();
