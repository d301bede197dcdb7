// Deleting zones of the current frame's data set, with everything that
// refers to zone numbers kept in step: the pick list, and in every frame
// that shows the data set its attached texts and geometries, XY maps, zone
// styles, active zones and IJK-blanking zone. The frame layer does the
// whole job in order; the data model only removes the slot.
#pragma once

#include "engine/ZynTypes.h"
#include "engine/base/Set.h"

// Deletes Zone ("delete zone"): refuses a zone that does not exist and the
// only zone of the data set. With Notify the data set's frames are
// invalidated and the removal of Zone is broadcast.
Boolean_t DeleteZone(int32_t Zone, Boolean_t Notify);
// Deletes the members of ZoneSet from the highest down, stopping at the
// first failure; then invalidates the frames and broadcasts the removal of
// the set whatever the outcome. An empty set is refused.
Boolean_t DeleteZones(const Set_s *ZoneSet);
