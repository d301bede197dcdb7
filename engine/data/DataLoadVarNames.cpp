// Variable names of a load: the common names of its files, the uniqueness
// and append checks against the current data set, and the mapping of a
// file's variables to data-set variables by name (see DataLoadPass.h).
#include "engine/data/DataLoadVarNames.h"

#include "engine/base/ErrorReport.h"
#include "engine/base/HeapString.h"
#include "engine/base/TextScan.h"
#include "engine/data/IndexRange.h"
#include "engine/data/LoadInfoChecks.h"
#include "engine/data/VarNameAlt.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// ---- Name alternatives ------------------------------------------------------------
// An entry of a variable-name list holds the alternatives of one name
// separated by line feeds.

std::vector<std::string> AlternativesOf(const char *Item) {
  // A null item gives no alternatives, so it can match nothing, while an empty string gives one
  // empty alternative. "P\nPressure" gives "P" and "Pressure", and a trailing line feed adds an
  // empty last entry.
  std::vector<std::string> alternatives;
  if (!Item)
    return alternatives;
  const char *start = Item;
  for (const char *p = Item;; ++p) {
    // The terminator also closes an alternative, so the piece after the last line feed is stored
    // before the loop ends.
    if (*p == '\n' || *p == '\0') {
      alternatives.emplace_back(start, p);
      if (*p == '\0')
        break;
      start = p + 1;
    }
  }
  return alternatives;
}

// Covers a missing list and an index past its end, since a file may have more variables than
// names.
const char *ItemOf(const StringList_s *List, int32_t Index) {
  return List && Index >= 0 && Index < List->Count ? List->Items[Index] : nullptr;
}

const DataSet_s *VarNamesDataSet() {
  return CurrentFrameDataSet();
}

// The first file of the load that has zones.
const LoadedFile_t *FirstFileWithZones(const DataSetLoadInfo_t *LoadInfo) {
  // Files without zones take no part in name matching, and a file with zones but no name list
  // cannot serve as the reference either.
  for (const LoadedFile_t *file = LoadInfo->FileList.get(); file; file = file->Next.get())
    if (file->NumZones > 0 && file->VarNames)
      return file;
  return nullptr;
}

bool NameInList(const char *Name, const StringList_s *List) {
  for (int32_t i = 0; i < StringListCount(List); ++i)
    if (ustrcmp(List->Items[i], Name) == 0)
      return true;
  return false;
}

} // namespace

// ---- Common names ------------------------------------------------------------------

Boolean_t GetCommonVarNames(const DataSetLoadInfo_t *LoadInfo, StringList_pa *Names,
                            Boolean_t *AllShared) {
  if (!LoadInfo || !Names)
    return false;
  *Names = nullptr;
  // Set before the early return below, so a load without zones reports all names as shared
  // together with a null list.
  if (AllShared)
    *AllShared = true;
  const LoadedFile_t *first = FirstFileWithZones(LoadInfo);
  if (!first)
    return true;
  StringList_pa names = StringListAlloc();
  if (!names)
    return false;
  // By position the names are not compared, only counted: files with 5, 3 and 4 names give the
  // first 3 names of the first file, and allShared stays true.
  bool byPosition = LoadInfo->VarLoadMode == VarLoadMode_ByPosition;
  int32_t fewest = StringListCount(first->VarNames);
  for (const LoadedFile_t *file = first; file; file = file->Next.get())
    if (file->NumZones > 0)
      fewest = std::min<int32_t>(fewest, StringListCount(file->VarNames));
  bool allShared = true;
  int32_t count = byPosition ? fewest : StringListCount(first->VarNames);
  for (int32_t i = 0; i < count; ++i) {
    const char *name = first->VarNames->Items[i];
    bool keep = true;
    // The search may start after the first file, because the files before it were passed over for
    // lack of zones or names. It stops at the first file that misses the name.
    for (const LoadedFile_t *file = first->Next.get(); file && keep && !byPosition;
         file = file->Next.get())
      keep = file->NumZones == 0 || NameInList(name, file->VarNames);
    if (!keep) {
      allShared = false;
      continue;
    }
    if (!StringListAppendString(names, name)) {
      // *Names is still null here, so the caller has nothing to free after a failure.
      StringListDealloc(&names);
      return false;
    }
  }
  *Names = names;
  if (AllShared)
    *AllShared = allShared;
  return true;
}

// Each alternative is compared with later entries only, which covers every pair of entries once
// from the earlier side and never sets an entry against itself. With "X\nLon" followed by
// "Y\nLon", the "Lon" of the first entry is the one reported, and the check ends there.
Boolean_t CheckVarNamesUnique(const StringList_s *Names) {
  if (!Names) {
    ReportError("The specified DataFiles have no matching variable names.  Please reload the "
                "files using the Load DataFile Options dialog to associate variable names.");
    return false;
  }
  for (int32_t i = 0; i < Names->Count; ++i) {
    for (const std::string &alternative : AlternativesOf(Names->Items[i])) {
      for (int32_t j = i + 1; j < Names->Count; ++j) {
        if (!NameMatchesAlias(alternative.c_str(), Names->Items[j]))
          continue;
        std::string message =
            "Invalid variable name list, the variable: \"" + alternative +
            "\" is referenced more than once.\n\nTo load the variables by name you must remove "
            "duplicates from the \"Load DataFile Option\" dialog's list of variables to load or "
            "load the variables by position.\n\nTo access the \"Load DataFile Options\" dialog "
            "press the \"OK\" button, then select the \"Specify Options\" toggle in the \"Load  "
            "DataFile\" dialog and reload the file.";
        ReportError(message.c_str());
        return false;
      }
    }
  }
  return true;
}

// ---- Mapping by name ---------------------------------------------------------------

void MapFileVarsByName(const StringList_s *DataSetVarNames, const Set_s *DataSetVars,
                       const StringList_s *FileVarNames, int32_t NumFileVars, int32_t *FileVarMap,
                       Boolean_t *VarFound) {
  // In the map, -1 also marks a file variable as still free, so it has to be filled in before any
  // matching starts.
  std::fill(FileVarMap, FileVarMap + NumFileVars, -1);
  int32_t numNames = StringListCount(DataSetVarNames);
  for (int32_t v = 0; v < numNames; ++v) {
    // Cleared before the membership test, so variables outside DataSetVars are reported as not
    // found.
    if (VarFound)
      VarFound[v] = false;
    if (DataSetVars && !InSet(DataSetVars, v))
      continue;
    bool found = false;
    // The order of the alternatives outranks the order in the file. For the name "P\nPressure" and
    // a file with "Pressure" at 0 and "P" at 1, file variable 1 is mapped and 0 stays free for a
    // later data-set variable.
    for (const std::string &alternative : AlternativesOf(DataSetVarNames->Items[v])) {
      for (int32_t f = 0; f < NumFileVars && !found; ++f) {
        // A file variable that is already mapped is passed over, so two data-set variables cannot
        // share it. A missing file name counts as an empty one.
        if (FileVarMap[f] == -1 && ustrcmp(ItemOf(FileVarNames, f) ? ItemOf(FileVarNames, f) : "",
                                           alternative.c_str()) == 0) {
          FileVarMap[f] = v;
          found = true;
        }
      }
      if (found)
        break;
    }
    if (VarFound)
      VarFound[v] = found;
  }
}

// ---- Checks against the current data set -------------------------------------------

namespace {

constexpr const char *VarNamesMemoryMessage = "Error allocating memory for new data load";

// TRUE when one of the file's zones (load zone numbers First .. First+Count-1)
// is still a zone of the data set.
bool FileHasZoneInDataSet(const DataSet_s *DataSet, int32_t First, int32_t Count) {
  for (int32_t z = First; z < First + Count; ++z)
    if (IsZoneEnabled(DataSet, z))
      return true;
  return false;
}

// A null set stands for all variables. It equals only another null set, even if the other set
// happens to list every variable.
bool SameVarSets(const Set_s *A, const Set_s *B) {
  if (!A || !B)
    return A == B;
  return EqualSets(A, B);
}

bool CheckAppendByPosition(const DataSetLoadInfo_t *LoadInfo, const DataSet_s *Current) {
  const DataSetLoadInfo_t &current = Current->LoadInfo;
  if (!SameVarSets(LoadInfo->VarsToRead, current.VarsToRead)) {
    ReportError("You must load the same variables when appending datasets and referencing "
                "variables by position.");
    return false;
  }
  if (LoadInfo->CollapseZonesAndVars && !IsLoadInfoCollapsible(Current) &&
      !CheckLoadInfoCounts(Current) && !CheckLoadInfoSets(Current)) {
    ReportError("Not allowed to collapse zones and vars when the existing dataset was partially "
                "read.");
    return false;
  }
  // Positions count from the start of the file, so the highest variable read decides, not how many
  // are read: for the set {0, 2, 5} a file needs 6 variables.
  int32_t needed =
      current.VarsToRead ? GetPrevMember(current.VarsToRead, BAD_SET_VALUE) + 1 : Current->NumVars;
  for (const LoadedFile_t *file = LoadInfo->FileList.get(); file; file = file->Next.get()) {
    if (file->NumZones == 0 || file->NumVars >= needed)
      continue;
    std::string message = "Cannot append data because variables are referenced by position and "
                          "datafile does not contain enough variables.Datafile where conflict "
                          "occurs is:\n";
    message += file->FileName ? file->FileName : "";
    // Only ever shortens the message; a long file name loses its end.
    message.resize(std::min<size_t>(message.size(), 198));
    ReportError(message.c_str());
    return false;
  }
  return true;
}

bool CheckAppendByName(const StringList_s *VarNames, const DataSet_s *Current) {
  if (StringListCount(VarNames) < Current->NumVars) {
    ReportError("Cannot append dataset: Not enough variable names supplied in instructions for "
                "appended dataset");
    return false;
  }
  for (int32_t v = 0; v < Current->NumVars; ++v) {
    // GetVarName hands back a string to be freed here. It is null for a disabled variable slot,
    // and such holes pass without a check.
    UniqueHeapString name(GetVarName(Current, v));
    const char *entry = ItemOf(VarNames, v);
    if (!name || (entry && std::strstr(entry, name.get())))
      continue;
    char message[160];
    std::snprintf(message, sizeof message,
                  "Cannot append dataset: Variable names supplied for variable %d are not a "
                  "superset of the existing names",
                  static_cast<int>(v + 1));
    ReportError(message);
    return false;
  }
  return true;
}

} // namespace

Boolean_t CheckAppendCompatibility(const DataSetLoadInfo_t *LoadInfo, const StringList_s *VarNames,
                                   const ZoneSpec_t * /*ZoneSpecs*/,
                                   ReadDataOption_e ReadDataOption, Boolean_t *Reload,
                                   Boolean_t *AddVars) {
  // Both answers are cleared first, so every early return below leaves them at "nothing to do".
  if (Reload)
    *Reload = false;
  if (AddVars)
    *AddVars = false;
  const DataSet_s *current = VarNamesDataSet();
  if (!LoadInfo || !LoadInfo->IncludeData || !current)
    return true;
  if (LoadInfo->VarLoadMode == VarLoadMode_ByPosition)
    return CheckAppendByPosition(LoadInfo, current);
  if (!CheckAppendByName(VarNames, current))
    return false;
  // From here on only appending matters; for the other options the names fit and no reload or
  // added variables are asked for.
  if (ReadDataOption != ReadDataOption_AppendData)
    return true;
  Boolean_t remaps = false;
  Boolean_t addsVars = false;
  int32_t file = -1;
  int32_t var = -1;
  if (!CheckNewVarNamesOfLoad(VarNames, &remaps, &addsVars, &file, &var))
    return false;
  // A changed mapping asks for a reload only while the current data set has no unsaved changes.
  // With unsaved changes neither flag is set.
  if (Reload)
    *Reload = remaps && !current->RequiresSaving;
  if (AddVars)
    *AddVars = !remaps && addsVars;
  return true;
}

Boolean_t CheckNewVarNamesOfLoad(const StringList_s *NewNames, Boolean_t *Remaps,
                                 Boolean_t *AddsVars, int32_t *File, int32_t *Var) {
  *Remaps = false;
  *AddsVars = false;
  *File = -1;
  *Var = -1;
  const DataSet_s *current = VarNamesDataSet();
  if (!current)
    return true;
  int32_t fileNumber = 0;
  int32_t firstZone = 0;
  for (const LoadedFile_t *file = current->LoadInfo.FileList.get(); file;
       file = file->Next.get(), ++fileNumber) {
    int32_t numZones = file->NumZones;
    int32_t zoneStart = firstZone;
    // Advanced before the file can be skipped, because zone numbers run on through all files:
    // after files of 3 and 2 zones the third one starts at zone 5.
    firstZone += numZones;
    if (file->NumVars <= 0 || !FileHasZoneInDataSet(current, zoneStart, numZones))
      continue;
    std::vector<int32_t> byCurrent;
    std::vector<int32_t> byNew;
    try {
      byCurrent.resize(file->NumVars);
      byNew.resize(file->NumVars);
    } catch (const std::bad_alloc &) {
      ReportError(VarNamesMemoryMessage);
      return false;
    }
    // The present mapping leaves out disabled variables, while the new names are all taken as
    // wanted. A file variable that now belongs to no data-set variable therefore shows up as a
    // difference when a new name claims it.
    MapFileVarsByName(current->VarNames, current->EnabledVars, file->VarNames, file->NumVars,
                      byCurrent.data(), nullptr);
    MapFileVarsByName(NewNames, nullptr, file->VarNames, file->NumVars, byNew.data(), nullptr);
    for (int32_t f = 0; f < file->NumVars; ++f) {
      // The first difference settles the answer and ends the search, so *AddsVars can become true
      // only after all compared files agree.
      if (byCurrent[f] == byNew[f])
        continue;
      *Remaps = true;
      *File = fileNumber;
      *Var = f;
      return true;
    }
  }
  *AddsVars = StringListCount(NewNames) > StringListCount(current->VarNames);
  return true;
}

int32_t ZoneSkipCount(int32_t N, int32_t S) {
  // For N = 10 and S = 4 the indices are 0, 4, 8 and 9, so 4 points; for N = 9 they are 0, 4 and
  // 8, where the last point already lies on the skip and is not counted twice.
  return static_cast<int32_t>(IndexSteps(0, N - 1, S, IndexWalkEnd::ThroughLast).Count());
}

Boolean_t VarListNeedsReload(const StringList_s *NewNames, Boolean_t *NeedsReload) {
  *NeedsReload = false;
  const DataSet_s *current = VarNamesDataSet();
  // With unsaved changes the names are not even compared, and the answer stays FALSE.
  if (!current || current->RequiresSaving)
    return true;
  Boolean_t remaps = false, addsVars = false;
  int32_t file = -1, var = -1;
  if (!CheckNewVarNamesOfLoad(NewNames, &remaps, &addsVars, &file, &var))
    return false;
  *NeedsReload = remaps;
  return true;
}
