// Reading a binary data file into plain arrays for an add-on, without
// loading it into a data set: the header information (version, title,
// names, zone sizes and types, user records) and, unless only the header
// is asked for, every variable of every zone as doubles and the
// connectivity of finite-element zones as 0-based node numbers. The add-on
// export with its argument checks is in engine/addon.
#pragma once

#include "engine/ZynTypes.h"
#include "engine/base/StringList.h"

#include <cstdint>

// Reads FName. Each output may be NULL when GetHeaderInfoOnly; VarNames
// may always be NULL. What the function allocates (lists, and malloc'd
// arrays: NumPtsI/J/K and ZoneType of NumZones entries; NodeMap of NumZones
// node arrays, NULL for ordered zones; VDataBase of NumZones x NumVars value
// arrays, entry Zone * NumVars + Var) belongs to the caller. With
// RawDataspaceAllocated the caller has allocated NodeMap, VDataBase and
// every array in them; a NULL value array is skipped. A file without zones
// gives 0 zones and 0 variables and no arrays. FALSE after reporting (a
// file the binary reader refuses: without a message); on failure the data
// arrays this call allocated are freed, the header outputs stay.
Boolean_t AddOnReadBinaryData(Boolean_t GetHeaderInfoOnly, const char *FName, int16_t *IVersion,
                              char **DataSetTitle, int16_t *NumZones, int16_t *NumVars,
                              StringList_pa *VarNames, StringList_pa *ZoneNames, int32_t **NumPtsI,
                              int32_t **NumPtsJ, int32_t **NumPtsK, int32_t **ZoneType,
                              StringList_pa *UserRec, Boolean_t RawDataspaceAllocated,
                              int32_t ***NodeMap, double ***VDataBase);
