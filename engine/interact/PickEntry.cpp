/*
 * Keeps the single global list of picked objects with its count, and packs an axis letter and
 * number into one SubIndex that the axis getters split again.
 */
#include "engine/interact/PickEntry.h"

#include "engine/gui/MouseDispatch.h"

PickListEntry_t PickObjects[MaxNumPickObjects];
int16_t NumPickObjects = 0;

PickListEntry_t MakePickEntry(int32_t Kind, intptr_t Object, int32_t SubIndex) {
  PickListEntry_t e;
  e.ObjectType = Kind;
  e.Object = Object;
  e.SubIndex = SubIndex;
  return e;
}

PickListEntry_t MakeAxisPickEntry(int32_t Part, char Letter, int32_t Number) {
  // Letter 'Y' with number 2 packs to 0x00020059; the uint8_t cast keeps a negative char out of
  // the number's bits.
  return MakePickEntry(PickObject_Axis, Part,
                       int32_t(uint32_t(uint8_t(Letter)) | (uint32_t(Number & 0xFFFF) << 16)));
}

char PickedAxisLetter(const PickListEntry_t &Entry) {
  return char(Entry.SubIndex & 0xFFFF);
}

int32_t PickedAxisNumber(const PickListEntry_t &Entry) {
  return int32_t(uint32_t(Entry.SubIndex) >> 16);
}

int32_t PickedAxisPart(const PickListEntry_t &Entry) {
  return int32_t(Entry.Object);
}

Boolean_t PickInSelectMode() {
  return CurrentMouseMode == Mouse_Select;
}

Boolean_t PickInAdjustMode() {
  return CurrentMouseMode == Mouse_Adjust;
}
