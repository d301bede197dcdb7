// Zone extraction: new zones made from what the current frame shows, in
// two phases. Phase I writes the geometry and every enabled variable's
// values into a scratch file, counting per future zone (slot) what it will
// hold; phase II creates each zone once at its final size and reads the
// values back. This file has the scratch file, the stream zones and the
// phase II of polygon scratch files that iso-surfaces, slices
// (IsoSurfaces.h) and finite-element boundaries share.
#pragma once

#include "engine/ZynTypes.h"

#include <cstdint>
#include <vector>

enum ExtractKind_e : int32_t {
  ExtractKind_Slice = 0,
  ExtractKind_IsoSurface = 1,
  ExtractKind_FEBoundary = 2
};

// Value types of a scratch file.
constexpr int32_t ScratchValue_Float = 1;
constexpr int32_t ScratchValue_Double = 2;

// One slot's counters. Polygon files: the points written for the slot and
// its polygons; stream files: the rows of the streamtrace and its kind.
struct ScratchSlot_s {
  int64_t First = 0;
  int64_t Second = 0;
};

// Creates the scratch file exclusively in the engine's temporary directory
// with NumSlots + 1 cleared slots. "Cannot open scratch file to extract
// zones", "Cannot allocate temporary memory".
Boolean_t CreateExtractScratchFile(int32_t ValueType, int32_t NumSlots);
// Closes and removes the file and frees the slots; nothing when none is
// open.
void DisposeExtractScratchFile();
// The open scratch file's slots (empty when none is open) and path.
std::vector<ScratchSlot_s> &ExtractScratchSlots();
const char *ExtractScratchPath();

// Counts the polygon in Slot and writes its record head (slot, point
// count). FALSE after "Cannot write to temporary file".
Boolean_t WriteScratchPolygonHeader(int32_t Slot, int32_t NumPoints);
// One value in the file's value type; FALSE after "Cannot write to
// temporary file".
Boolean_t WriteScratchValue(double Value);
// Count values, as WriteScratchValue writes each.
Boolean_t WriteScratchValues(const double *Values, int32_t Count);
Boolean_t WriteScratchMarker(int16_t Marker);
// FALSE at the end of the file or on a short read.
Boolean_t ReadScratchValue(double *Value);

// The zones of the current frame's streamtraces; Concatenate joins runs of
// streams of one kind into one zone with pen-up markers in the value
// blanking variable.
Boolean_t CreateStreamZones(Boolean_t Concatenate);

// Phase II of a polygon scratch file: one finite-element quadrilateral
// zone per slot that has points, nodes closer than the merge tolerance
// shared. SourceZone (0-based) counts only for FE boundaries. A failure
// removes every zone it made.
Boolean_t BuildZonesFromCellScratch(ExtractKind_e Kind, int32_t NumSlots, int32_t SourceZone,
                                    const Boolean_t *CancelFlag);

// The title of an extracted zone into the new heap string *Name.
Boolean_t MakeExtractedZoneTitle(char **Name, ExtractKind_e Kind, int32_t Slot, int32_t SourceZone);
