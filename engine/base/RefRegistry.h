// The objects the engine hands to add-ons by address: sets, string lists,
// strings, value arrays and node maps. Sets, string lists, value arrays and
// node maps are entered by their allocators and leave when freed; a string is
// entered by the export that hands it out and leaves when the add-on frees
// it. The add-on interface tests an address it is
// given against this registry, so a forged or freed address is refused
// before it is read.
#pragma once

#include "engine/ZynTypes.h"

enum RefKind_e : int32_t {
  RefKind_Set = 0,
  RefKind_StringList,
  RefKind_String,
  RefKind_FieldData,
  RefKind_NodeMap,
  RefKind_Count
};

void RegisterRef(RefKind_e Kind, const void *Ref);
// A reference that is not registered is ignored.
void UnregisterRef(RefKind_e Kind, const void *Ref);
Boolean_t IsRegisteredRef(RefKind_e Kind, const void *Ref);
