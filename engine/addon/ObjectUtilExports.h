// The add-on interface's small tools: texts and geometries by id, the
// engine's strings, string lists and sets, and conversions between the
// coordinate systems and text units. Strings, lists and sets made here
// belong to the add-on until it frees them with the matching export; every
// address an add-on passes back is looked up in the registry first
// (RefRegistry.h), so a forged or freed one ends in the assertion report.
#pragma once

#include "engine/ZynTypes.h"
#include "engine/addon/AddOnFrame.h"
#include "engine/base/Set.h"
#include "engine/base/StringList.h"

#include <cstdint>

// A string the engine hands to an add-on: entered in the registry, so that
// ZynUtilStringDealloc accepts it. NULL stays NULL.
char *HandOutString(char *String);
// Frees a string the engine handed out, and the id by which an automation
// client names it; anything else (an add-on's own text, a string freed
// before) is left alone.
void ReleaseHandedOutString(char *String);

// VALID_REF of a string list an add-on passes: one the engine made and has
// not freed, in a sound state.
Boolean_t IsLiveStringList(const StringList_s *List);
