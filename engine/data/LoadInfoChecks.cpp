// The tests that decide whether a partially read data set may be collapsed.
#include "engine/data/LoadInfoChecks.h"

#include "engine/data/DataSet.h"

#include <algorithm>

// Compares what the load information records about the files with what the data set now holds,
// without changing either. Two tests add up zones and take the smallest variable count along the
// file list; the others look for gaps in the sets of zones and variables. Variables matter only in
// by-position mode, and a null data set fails each test.
Boolean_t CheckLoadInfoCounts(const DataSet_s *DataSet) {
  if (!DataSet)
    return false;
  if (DataSet->RequiresSaving)
    return true;
  int64_t zoneSum = 0;
  int32_t fewestVars = 0;
  Boolean_t anyFile = false;
  for (const LoadedFile_t *file = DataSet->LoadInfo.FileList.get(); file; file = file->Next.get()) {
    zoneSum += file->NumZones;
    // The first file's count replaces the starting 0, which would otherwise win every minimum:
    // files with 5 and 3 variables give 3.
    fewestVars = anyFile ? std::min<int32_t>(fewestVars, file->NumVars) : file->NumVars;
    anyFile = true;
  }
  if (zoneSum != DataSet->NumZones)
    return false;
  return DataSet->LoadInfo.VarLoadMode != VarLoadMode_ByPosition || fewestVars == DataSet->NumVars;
}

Boolean_t CheckLoadInfoSets(const DataSet_s *DataSet) {
  if (!DataSet)
    return false;
  const DataSetLoadInfo_t &info = DataSet->LoadInfo;
  if (SetHasGaps(info.ZonesToRead))
    return false;
  return info.VarLoadMode != VarLoadMode_ByPosition || !SetHasGaps(info.VarsToRead);
}

Boolean_t DataSetHoldsAllFileData(const DataSet_s *DataSet) {
  if (!DataSet)
    return false;
  if (DataSet->RequiresSaving)
    return true;
  int64_t zoneSum = 0;
  // -1 means no file seen yet; with an empty list std::max below turns it into 0.
  int32_t fewestVars = -1;
  for (const LoadedFile_t *file = DataSet->LoadInfo.FileList.get(); file; file = file->Next.get()) {
    zoneSum += file->NumZones;
    fewestVars = fewestVars < 0 ? file->NumVars : std::min<int32_t>(fewestVars, file->NumVars);
  }
  if (MemberCount(DataSet->EnabledZones) != zoneSum)
    return false;
  return DataSet->LoadInfo.VarLoadMode != VarLoadMode_ByPosition ||
         MemberCount(DataSet->EnabledVars) == std::max(fewestVars, 0);
}

Boolean_t DataSetSelectionsGapless(const DataSet_s *DataSet) {
  return CheckLoadInfoSets(DataSet);
}

Boolean_t IsLoadInfoCollapsible(const DataSet_s *DataSet) {
  if (!DataSet)
    return false;
  const DataSetLoadInfo_t &info = DataSet->LoadInfo;
  // The selection from the files must have a hole that the enabled sets lack, as with ZonesToRead
  // {0, 2} and EnabledZones {0, 1}.
  if (info.VarLoadMode == VarLoadMode_ByPosition)
    return (SetHasGaps(info.ZonesToRead) || SetHasGaps(info.VarsToRead)) &&
           !SetHasGaps(DataSet->EnabledZones) && !SetHasGaps(DataSet->EnabledVars);
  return SetHasGaps(info.ZonesToRead) && !SetHasGaps(DataSet->EnabledZones);
}
