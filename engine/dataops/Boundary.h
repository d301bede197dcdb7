// The boundary of a finite-element zone: the edges of a triangle or
// quadrilateral zone, or the faces of a tetrahedron or brick zone, that
// belong to one element only, found by sorting every element's faces so
// that shared faces become neighbours. The new zone is built from a
// polygon scratch file like the other extracted zones.
#pragma once

#include "engine/ZynTypes.h"

#include <cstdint>
#include <functional>
#include <vector>

// One face (or edge) of an element.
struct FaceRecord_s {
  int32_t Element;
  int16_t Face;
};

// The nodes of a record's face in the current zone (SetupCurZone): four
// for a volume zone, two (the edge) otherwise. Returns how many.
int32_t FaceRecordNodes(const FaceRecord_s &Record, Boolean_t IsVolume, int32_t Nodes[4]);

// -1, 0 or 1 by the records' node sets in the current zone. An edge of two
// equal nodes compares equal to anything.
int32_t CompareFaceRecords(const FaceRecord_s &A, const FaceRecord_s &B, Boolean_t IsVolume);
// Sorts Records[First..Last] by CompareFaceRecords.
void SortFaceRecords(std::vector<FaceRecord_s> &Records, Boolean_t IsVolume, int32_t First,
                     int32_t Last);

// Receives one boundary polygon: its nodes (4 for a volume zone; for an
// edge its two nodes with the second repeated) and the element it bounds.
// FALSE stops the walk.
using BoundaryPolygonSink = std::function<Boolean_t(const int32_t *Nodes, int32_t NumNodes)>;

// Phases I to III on the current zone Zone: the faces of the contributing
// elements, sorted, then those that belong to one element (or, without
// RemoveBlankedSurfaces, shared faces with one visible element) handed to
// Sink. FALSE when cancelled, out of memory (reported) or stopped by Sink.
Boolean_t FindFEBoundaryFaces(int32_t Zone, Boolean_t RemoveBlankedSurfaces, Boolean_t *Cancel,
                              const BoundaryPolygonSink &Sink);

// SourceZone is 0-based.
Boolean_t CreateFEBoundaryZone(int32_t SourceZone, Boolean_t RemoveBlankedSurfaces);
