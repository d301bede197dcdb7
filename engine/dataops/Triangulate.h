// Triangulation of the scattered points of source zones of a 2D frame into
// one finite-element triangle zone, optionally honouring boundary zones
// (I-ordered polylines whose segments become triangle edges and beyond
// which no triangles remain). Points are inserted one at a time and each
// insertion is followed by local edge flips that maximise the smaller
// triangle quality; thin outer triangles are peeled by the keep factor.
#pragma once

#include "engine/ZynTypes.h"
#include "engine/base/Set.h"
#include "engine/data/FieldData.h"

#include <cstdint>
#include <vector>

// SourceZones NULL means all zones; BoundaryZones NULL none;
// NumCoincidentPts may be NULL.
Boolean_t Triangulate(const Set_s *SourceZones, Boolean_t UseBoundary, const Set_s *BoundaryZones,
                      Boolean_t IncludeBoundaryPts, int32_t *NumCoincidentPts,
                      double TriangleKeepFactor);

// The type of each variable of the new zone: the widest type any of Zones
// holds it in (double, float, 32-bit, 16-bit, byte, bit; others count as
// float). FALSE when out of memory.
Boolean_t SetupTriangulationFieldTypes(std::vector<FieldDataType_e> *Types, const Set_s *Zones);
