// Index ranges, plane choices and cell faces: the conventions by which
// drawing, probing and extraction walk the cells of a zone; the zone shape
// tests; and the index step of a frame traced at reduced density. A range's
// start, end and skip may count from the end of the zone; the functions read
// the current-zone context (Lock.h) and the current frame, and keep no
// state. IndexRange_t and the walk over a range are in IndexSteps.h.
#pragma once

#include "engine/addonapi/ZynAddOnTypes.h"

#include "engine/ZynTypes.h"
#include "engine/data/IndexSteps.h"

#include <cstdint>

struct DataSet_s;
struct Frame_s;

// The PLANES setting of a zone style, which families of index planes are
// drawn, is an IJKPlanes_e (engine/addonapi/ZynAddOnTypes.h, shared with add-ons).

// Turns a stored range (Range NULL: the whole range) into 0-based bounds
// within 0..Count-1 and a step of at least 1. A negative Start or End counts
// from the end (-1 is the last index); a negative Skip counts from Count + 1.
// Start is clamped first, then End is kept at or above it, so the result is
// never empty and the return value is always TRUE.
Boolean_t NormalizeIndexRange(const IndexRange_t *Range, IndexRange_t *Result, int32_t Count);

// The bounds of Zone of Frame in Direction (0 I, 1 J, 2 K): the zone
// style's range of that direction normalised against CurIMax, CurJMax or
// CurKMax, so the zone must be current (a zone without a style gives the
// whole range); 0..0 step 1 for a finite-element zone. FALSE when the zone
// is not active in Frame; another Direction reports "INTERNAL ERR: Bad call
// to GetFinalIndexRange2" and gives FALSE.
Boolean_t GetFinalIndexRange2(const Frame_s *Frame, int32_t Zone, int32_t Direction,
                              IndexRange_t *Result);

// Whether a PLANES setting draws I-, J- or K-planes. A volume setting counts
// as K-planes outside 3D frames (there it is drawn as the zone's K-plane).
Boolean_t PlanesIncludeI(int32_t Planes);
Boolean_t PlanesIncludeJ(int32_t Planes);
Boolean_t PlanesIncludeK(int32_t Planes);

// The plane directions (0 I, 1 J, 2 K) a PLANES setting visits: First,
// First + Step, ... up to Last. An unknown setting reports an internal error
// and sets nothing.
void SetupPlanesToUse(int32_t Planes, int32_t *First, int32_t *Last, int32_t *Step);

// The four nodes of one cell face of the current zone, in drawing order.
// Ordered zones: Cell is the 0-based number of the cell's base point and
// Plane the direction the face is normal to (8, volume, counts as 2 outside
// 3D frames); a direction of one point collapses the face. Finite-element
// zones: Cell is the element and Plane the face of a brick or tetrahedron.
// Values the function does not accept leave N0..N3 unset.
void GetCellIndicies(Boolean_t IsFE, int32_t Plane, int32_t Cell, int32_t *N0, int32_t *N1,
                     int32_t *N2, int32_t *N3);

// Faces of one element of a tetrahedron (4) or brick (6) zone; other zones
// report an internal error and give 0.
int32_t GetFEVolumeFaceCount(const DataSet_s *DataSet, int32_t Zone);

// An ordered zone with more than one point in each of I, J and K.
Boolean_t ZoneIsOrderedVolume(const DataSet_s *DataSet, int32_t Zone);

// The current zone is ordered and has one point in two of its directions.
Boolean_t CurZoneIsLinear();

// Zone of a 2D or 3D frame is drawn as a volume: a tetrahedron or brick zone,
// or an ordered zone whose style's CELLTYPE is volume. FALSE without a frame
// or data set, in other frame modes, and for a zone that does not exist.
Boolean_t ZoneIsVolume(const Frame_s *Frame, int32_t Zone);

// Some active zone of the current frame is a tetrahedron or brick zone, or an
// ordered volume: by its style's CELLTYPE (UseCellType) or by having more
// than one point in each of I, J and K. FALSE without a data set.
Boolean_t AnyActiveZoneIsVolume(Boolean_t UseCellType);

// ---- Tracing -----------------------------------------------------------------
//
// While a frame is dragged or rotated it is traced: drawn with every
// Skip-th index only, Skip chosen so that the estimated cell count fits the
// part of the frame the data covers.

// The estimated number of cells drawn with a step of Skip (at least 1) over
// the active zones of the current frame, each made current in turn:
// finite-element zones (nodes per element - 1) x elements / Skip; ordered
// zones with Ni = IMax / Skip + 2 (Nj, Nk alike) the six boundary faces
// 2 (Ni Nj + Nk (Nj + Ni)) for face-plane and volume cells, else per plane
// direction of PLANES the planes in the style's range times Nj Ni (K), Nk Ni
// (J) or Nk Nj (I). Zones without a style count nothing.
int64_t CountTraceCells(int32_t Skip);

// The index step for tracing the current frame. The ratio of the data's
// width to the plot's (2D: the X axis' data extent over its range; 3D: the
// data's eye-space X extent over the width of the eye window; 100 at once
// when that width is 0; another mode reports "Invalid call to
// GetTraceIndexSkip" and takes 1) times the trace density (INTERFACE
// ROTATION MAXROTATELINES) is the target, at most 10000, at least 100 (100
// when the ratio is not positive). Skip grows from 1 while the count is above
// the target, stopping at the first step whose count is at most the target
// or no lower than the previous one.
int32_t GetTraceIndexSkip();
