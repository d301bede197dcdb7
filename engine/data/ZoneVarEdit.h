// Zone and variable editing of the current frame's data set: the operations
// that keep frames, picks and listeners consistent while zones and
// variables change. So far only the resolution of the zone and variable
// sets that data operations and the data-file writer work on.
#pragma once

#include "engine/ZynTypes.h"
#include "engine/base/Set.h"

#include <cstdint>

// The source zones of a data operation: *Result becomes a new copy of
// Requested, whose members must all be existing zones of the current data
// set ("Zones requested are not all available"), or of all existing zones
// when Requested is NULL. An empty result fails ("No source zones were
// specified"). DestZone (unless -1) is removed from the result; when that
// empties it: "Source Zone is same as destination zone". Messages only with
// ShowErr; on failure *Result is NULL.
Boolean_t SetupSourceZoneSet(const Set_s *Requested, Set_pa *Result, int32_t DestZone,
                             Boolean_t ShowErr);

// The same for variables ("Vars requested are not all available", "No
// variables were specified"). With NonCoordinateOnly the current frame's
// axis variables (3D: X, Y, Z; other modes: the 2D X and Y) are removed, and
// an emptied result fails ("Only non-coordinate variables can be operated
// on"). Messages are always reported; on failure *Result is NULL.
Boolean_t SetupVarSet(const Set_s *Requested, Set_pa *Result, Boolean_t NonCoordinateOnly);
