// The variable-name matching of a load and the checks of a load against the
// current data set, which the data pass, the zone data sections and the
// read-data dialogs share.
#pragma once

#include "engine/addonapi/ZynAddOnTypes.h"

#include "engine/ZynTypes.h"
#include "engine/base/Set.h"
#include "engine/base/StringList.h"
#include "engine/data/DataSet.h"
#include "engine/data/LoadInfo.h"

#include <cstdint>

// The variable names of a load into *Names (a new list; NULL, TRUE, when no
// file has zones). By position: the first file with zones' names, as many as
// the smallest variable count of those files. By name: the first file's
// names that occur (ignoring case) in every other file with zones;
// *AllShared tells whether all were kept. FALSE when out of memory.
Boolean_t GetCommonVarNames(const DataSetLoadInfo_t *LoadInfo, StringList_pa *Names,
                            Boolean_t *AllShared);

// FALSE (reported) for a missing list, or when an alternative name of one
// entry also names a later entry.
Boolean_t CheckVarNamesUnique(const StringList_s *Names);

// Whether the load fits the current data set when it is appended or
// replaces it (only for loads with data). *Reload asks for the current data
// set to be read again with the new names; *AddVars for the names beyond
// its variables to be added to it. FALSE (reported) when it does not fit.
Boolean_t CheckAppendCompatibility(const DataSetLoadInfo_t *LoadInfo, const StringList_s *VarNames,
                                   const ZoneSpec_t *ZoneSpecs, ReadDataOption_e ReadDataOption,
                                   Boolean_t *Reload, Boolean_t *AddVars);

// Compares, for each file of the current data set's load that still has a
// zone in it, the variable mapping by the current names with the mapping
// by NewNames. *Remaps (with the 0-based file and file variable of the
// first difference) when they differ; *AddsVars when they agree and
// NewNames is longer than the current names. FALSE (reported) when out of
// memory.
Boolean_t CheckNewVarNamesOfLoad(const StringList_s *NewNames, Boolean_t *Remaps,
                                 Boolean_t *AddsVars, int32_t *File, int32_t *Var);

// *NeedsReload: the current data set has no unsaved changes and NewNames
// map some file of its load, with zones still in it, differently from its
// present names, so that the files must be read again. FALSE (reported
// "Error allocating memory for new data load") when out of memory.
Boolean_t VarListNeedsReload(const StringList_s *NewNames, Boolean_t *NeedsReload);

// Maps the NumFileVars variables of a file (FileVarNames) to the data-set
// variables named in DataSetVarNames that are members of DataSetVars (NULL:
// all): for each data-set variable in order and each alternative of its
// name in order, the first unmapped file variable of that name (ignoring
// case) is mapped to it. FileVarMap[f] receives the data-set variable of
// file variable f, or -1; VarFound (may be NULL, one entry per name) tells
// which data-set variables were found.
void MapFileVarsByName(const StringList_s *DataSetVarNames, const Set_s *DataSetVars,
                       const StringList_s *FileVarNames, int32_t NumFileVars, int32_t *FileVarMap,
                       Boolean_t *VarFound);

// Indices 0, S, 2S, ... of N, and the last one: how many points of a
// dimension of N points a skip of S keeps (0 for N 0).
int32_t ZoneSkipCount(int32_t N, int32_t S);
