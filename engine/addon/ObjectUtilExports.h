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
// Frees a string the engine handed out; anything else (an add-on's own text,
// a string freed before) is left alone.
void ReleaseHandedOutString(char *String);

ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilTextIsValid(int32_t TID);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilGeomIsValid(int32_t GID);
ZYN_ADDON_EXPORT void ZynUtilTextDelete(int32_t TID);
ZYN_ADDON_EXPORT void ZynUtilGeomDelete(int32_t GID);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilPickText(int32_t TID);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilPickGeom(int32_t GID);

ZYN_ADDON_EXPORT char *ZynUtilStringAlloc(int32_t Size, const char *DebugInfo);
ZYN_ADDON_EXPORT void ZynUtilStringDealloc(char **S);

ZYN_ADDON_EXPORT StringList_pa ZynUtilStringListAlloc();
ZYN_ADDON_EXPORT void ZynUtilStringListDealloc(StringList_pa *StringList);
ZYN_ADDON_EXPORT void ZynUtilStringListClear(StringList_pa StringList);
ZYN_ADDON_EXPORT void ZynUtilStringListRemoveString(StringList_pa StringList, int32_t StringNumber);
ZYN_ADDON_EXPORT void ZynUtilStringListRemoveStrings(StringList_pa StringList, int32_t StringNumber,
                                                     int32_t Count);
ZYN_ADDON_EXPORT int32_t ZynUtilStringListGetCount(StringList_pa StringList);
ZYN_ADDON_EXPORT char *ZynUtilStringListGetString(StringList_pa StringList, int32_t StringNumber);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilStringListAppendString(StringList_pa StringList,
                                                            const char *String);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilStringListSetString(StringList_pa StringList,
                                                         int32_t StringNumber, const char *String);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilStringListInsertString(StringList_pa StringList,
                                                            int32_t StringNumber,
                                                            const char *String);
ZYN_ADDON_EXPORT StringList_pa ZynUtilStringListCopy(StringList_pa StringList);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilStringListAppend(StringList_pa Target, StringList_pa Source);
ZYN_ADDON_EXPORT char *ZynUtilStringListToNLString(StringList_pa StringList);
ZYN_ADDON_EXPORT StringList_pa ZynUtilStringListFromNLString(const char *String);

ZYN_ADDON_EXPORT Set_pa ZynUtilSetAlloc(ZynBoolean_t ShowErr);
ZYN_ADDON_EXPORT void ZynUtilSetDealloc(Set_pa *Set);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilSetCopy(Set_pa DstSet, Set_pa SrcSet, ZynBoolean_t ShowErr);
ZYN_ADDON_EXPORT void ZynUtilSetClear(Set_pa Set);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilSetAddMember(Set_pa Set, int32_t Member, ZynBoolean_t ShowErr);
ZYN_ADDON_EXPORT void ZynUtilSetRemoveMember(Set_pa Set, int32_t Member);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilSetIsMember(Set_pa Set, int32_t Member);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilSetIsEqual(Set_pa Set1, Set_pa Set2);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilSetIsEmpty(Set_pa Set);
ZYN_ADDON_EXPORT int32_t ZynUtilSetGetMemberCount(Set_pa Set);
ZYN_ADDON_EXPORT int32_t ZynUtilSetGetMember(Set_pa Set, int32_t Position);
ZYN_ADDON_EXPORT int32_t ZynUtilSetGetPosition(Set_pa Set, int32_t Member);
ZYN_ADDON_EXPORT int32_t ZynUtilSetGetNextMember(Set_pa Set, int32_t Member);

ZYN_ADDON_EXPORT double ZynUtilConvertXPosition(int32_t OldCoordSys, int32_t NewCoordSys,
                                                double OldX);
ZYN_ADDON_EXPORT double ZynUtilConvertYPosition(int32_t OldCoordSys, int32_t NewCoordSys,
                                                double OldY);
ZYN_ADDON_EXPORT double ZynUtilConvertXDimension(int32_t OldCoordSys, int32_t NewCoordSys,
                                                 double OldSize);
ZYN_ADDON_EXPORT double ZynUtilConvertYDimension(int32_t OldCoordSys, int32_t NewCoordSys,
                                                 double OldSize);
ZYN_ADDON_EXPORT double ZynUtilConvertUnits(int32_t OldUnits, int32_t NewUnits, double OldSize);
