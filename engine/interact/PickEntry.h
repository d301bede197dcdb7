// The picked-object entry, the storage of the pick list and the packing of
// the entry's fields. Adding, removing and the rules of the list are in
// PickList.h.
#pragma once

#include "engine/ZynTypes.h"

#include <cstdint>

// One picked object. Object holds, by kind: the frame, geometry, text or
// contour-label record (1, 4, 5, 7; not owned); the axis part (2: 0 grid
// area, 1 axis line, 2 axis title); a 0-based number (12 streamtrace, 13
// termination-line point, 15 zone, 16 XY mapping); else 0. SubIndex: the
// 0-based point (4, 15, 16; -1 for none) or, for kind 2, the axis letter in
// the low 16 bits and the 0-based axis number in the high 16 bits.
struct PickListEntry_t {
  int32_t ObjectType = PickObject_None;
  intptr_t Object = 0;
  int32_t SubIndex = 0;
  double PositionX = 0.0;
  double PositionY = 0.0;
};

// The bound the add-on queries check; the list itself stops one short.
constexpr int32_t MaxNumPickObjects = 1500;

extern PickListEntry_t PickObjects[MaxNumPickObjects];
extern int16_t NumPickObjects;

// Entry builders for the kinds whose fields are packed.
PickListEntry_t MakePickEntry(int32_t Kind, intptr_t Object, int32_t SubIndex = 0);
PickListEntry_t MakeAxisPickEntry(int32_t Part, char Letter, int32_t Number);
char PickedAxisLetter(const PickListEntry_t &Entry);
int32_t PickedAxisNumber(const PickListEntry_t &Entry);
int32_t PickedAxisPart(const PickListEntry_t &Entry);
// The current mouse mode is select (1) or adjust (2).
Boolean_t PickInSelectMode();
Boolean_t PickInAdjustMode();
