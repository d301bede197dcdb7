// Iso-surface and slice zones: the cells of the 3D volume zones cut by each
// contour level (one finite-element zone per level) or by the slicing
// plane (one zone), through the cell cutter of the renderer in phase I and
// the shared phase II of ExtractZones.h.
#pragma once

#include "engine/ZynTypes.h"
#include "engine/render/IsoCut.h"

#include <cstdint>

Boolean_t CreateIsoZones();
Boolean_t CreateSliceZone();

// Cuts one cell of the current zone by the slicing plane (distances in the
// zone's work array 6) into scratch slot 0; FALSE when a write failed.
Boolean_t SliceCell(int32_t Cell, int32_t Zone, Boolean_t IsFE);

// One polygon into the polygon scratch file; two points or fewer give the
// grazing warning instead.
Boolean_t EmitCutPolygon(const CutEdge_s *Edges, const int32_t *Order, int32_t Slot, int32_t Zone,
                         int32_t NumPoints);
// The values of every enabled variable of Zone at one edge point.
Boolean_t WriteEdgePointValues(int32_t Zone, const CutEdge_s &Edge);
