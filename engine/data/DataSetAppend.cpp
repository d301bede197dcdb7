// Appending one data set to another.
#include "engine/data/DataSetAppend.h"

#include "engine/base/ErrorReport.h"
#include "engine/base/HeapString.h"
#include "engine/data/DataSet.h"
#include "engine/data/LoadInfoChecks.h"

#include <cstdlib>

namespace {

// Hands the contents of one data set over to another by moving pointers, so value arrays, node
// maps and label lists are not copied. AppendDataSet runs its checks, builds the new title and
// reserves capacity, then moves the zones behind Target's last slot, and after them the labels,
// the variable names and the load information. Pointers handed over are cleared in Source, because
// both records free what they hold. The zone counts are read before the moves, which change them.
constexpr const char *InvalidAppendMessage = "Invalid DataSets for Concatonation.";

// Moves zone Zone of Source to slot TargetZone of Target (capacity already
// ensured), with its value arrays and node map.
Boolean_t MoveZoneToDataSet(DataSet_s *Target, int32_t TargetZone, DataSet_s *Source, int32_t Zone,
                            Boolean_t ShowErr) {
  if (!AddZoneToDataSet(Target, TargetZone, &Source->Zones[Zone], ShowErr))
    return false;
  for (int32_t v = GetNextMember(Source->EnabledVars, BAD_SET_VALUE); v != BAD_SET_VALUE;
       v = GetNextMember(Source->EnabledVars, v)) {
    SetFieldDataPtr(Target, TargetZone, v, GetFieldDataPtr(Source, Zone, v));
    // Without this, removing the zone below would free an array that Target now owns.
    ClearFieldDataPtr(Source, Zone, v);
  }
  Target->NodeMaps[TargetZone] = Source->NodeMaps[Zone];
  Source->NodeMaps[Zone] = nullptr;
  // Frees only what stayed behind, such as the name and work arrays. Pack is false because closing
  // the gap would shift higher zones down while the caller still steps through them by number.
  RemoveZoneFromDataSet(Source, Zone, false);
  return true;
}

void AppendFileList(DataSetLoadInfo_t &Target, DataSetLoadInfo_t &Source) {
  if (!Target.FileList) {
    Target.FileList = std::move(Source.FileList);
    return;
  }
  LoadedFile_t *last = Target.FileList.get();
  while (last->Next)
    last = last->Next.get();
  last->Next = std::move(Source.FileList);
}

// Merges Source's file list into Target's, renumbering the zones to read
// after the zones of Target's files.
void MergeFileLists(DataSetLoadInfo_t &Target, DataSetLoadInfo_t &Source, int32_t SourceNumZones) {
  // A missing ZonesToRead stands for all zones, so with none on either side there is nothing to
  // renumber.
  if (!Target.ZonesToRead && !Source.ZonesToRead) {
    AppendFileList(Target, Source);
    return;
  }
  // Must be counted before Source's files join the list. With Target files of 3 and 2 zones the
  // offset is 5, and Source's zones 0 and 2 become 5 and 7.
  int32_t zonesBefore = 0;
  for (const LoadedFile_t *file = Target.FileList.get(); file; file = file->Next.get())
    zonesBefore += file->NumZones;
  if (!Target.ZonesToRead) {
    Target.ZonesToRead = AllocSet(false);
    for (int32_t z = 0; z < zonesBefore; ++z)
      AddToSet(Target.ZonesToRead, z, false);
  }
  if (Source.ZonesToRead) {
    for (int32_t z = GetNextMember(Source.ZonesToRead, BAD_SET_VALUE); z != BAD_SET_VALUE;
         z = GetNextMember(Source.ZonesToRead, z))
      AddToSet(Target.ZonesToRead, zonesBefore + z, false);
  } else {
    for (int32_t z = 0; z < SourceNumZones; ++z)
      AddToSet(Target.ZonesToRead, zonesBefore + z, false);
  }
  AppendFileList(Target, Source);
}

void MergeLoadInfo(DataSet_s *Target, DataSet_s *Source, Boolean_t TargetHadZones,
                   int32_t SourceNumZones) {
  DataSetLoadInfo_t &target = Target->LoadInfo;
  DataSetLoadInfo_t &source = Source->LoadInfo;
  if (target.VarLoadMode != source.VarLoadMode) {
    if (!TargetHadZones && SourceNumZones > 0)
      target.VarLoadMode = source.VarLoadMode;
    else if (TargetHadZones && SourceNumZones > 0)
      MarkDataSetModified(Target);
  } else if (!Target->RequiresSaving) {
    MergeFileLists(target, source, SourceNumZones);
  }
  FreeLoadInfo(&source);
}

} // namespace

Boolean_t AppendDataSet(DataSet_s *Target, DataSet_s *Source, Boolean_t ShowErr) {
  // Every test comes before the first change, so a refused append leaves
  // both data sets as they were. Appending a data set to itself is refused.
  if (!Target || !Source || Target == Source) {
    if (ShowErr)
      ReportError(InvalidAppendMessage);
    return false;
  }
  const Boolean_t collapseNeeded =
      Target->LoadInfo.CollapseZonesAndVars != Source->LoadInfo.CollapseZonesAndVars;
  if (collapseNeeded && !IsLoadInfoCollapsible(Target) && !CheckLoadInfoCounts(Target) &&
      !CheckLoadInfoSets(Target)) {
    if (ShowErr)
      ReportError("Invalid DataSets for Concatonation. Existing dataset cannot be collapsed.");
    return false;
  }
  // Arrays move by variable number, so both sides must use the same numbers. Label sets of 6 and 5
  // are refused, since 11 exceeds the 10 slots.
  if (Target->NumVars != Source->NumVars || !EqualSets(Target->EnabledVars, Source->EnabledVars) ||
      Target->NumCustomLabels + Source->NumCustomLabels > MaxCustomLabelSets) {
    if (ShowErr)
      ReportError(InvalidAppendMessage);
    return false;
  }
  // The title is the files' titles joined, as when the files are read
  // together: a layout, which names them together, gives the same title.
  UniqueHeapString title;
  if (Source->Title) {
    char *joined = nullptr;
    if (!SetDataSetTitle(&joined, JoinedDataSetTitle(Target->Title, Source->Title).c_str())) {
      if (ShowErr)
        ReportError("Unable to append new dataset. Out of memory.");
      return false;
    }
    title.reset(joined);
  }
  // Holes in Source are kept: with NumZones 3 on both sides, Source zones 0 and 2 land in slots 3
  // and 5, so room for 6 is needed.
  const int32_t targetZones = Target->NumZones;
  const int32_t sourceZones = Source->NumZones;
  if (!ExpandDataSet(Target, targetZones + sourceZones, Target->NumVars, false)) {
    if (ShowErr)
      ReportError("Unable to append new dataset. Out of memory.");
    return false;
  }
  // Set only once ExpandDataSet has succeeded, so that running out of memory there leaves the flag
  // as it was.
  if (collapseNeeded)
    Target->LoadInfo.CollapseZonesAndVars = true;

  for (int32_t z = GetNextMember(Source->EnabledZones, BAD_SET_VALUE); z != BAD_SET_VALUE;
       z = GetNextMember(Source->EnabledZones, z))
    if (!MoveZoneToDataSet(Target, targetZones + z, Source, z, ShowErr))
      return false;
  Target->RangesStale = true;

  for (int32_t l = 0; l < Source->NumCustomLabels; ++l) {
    Target->CustomLabels[Target->NumCustomLabels++] = Source->CustomLabels[l];
    Source->CustomLabels[l] = nullptr;
  }
  Source->NumCustomLabels = 0;

  // Tested before MergeLoadInfo, which may change Target's mode and frees Source's load
  // information. If the copy fails, Target keeps its own names.
  if (Target->LoadInfo.VarLoadMode == VarLoadMode_ByName &&
      Source->LoadInfo.VarLoadMode == VarLoadMode_ByName) {
    StringList_pa names = Source->VarNames ? StringListCopy(Source->VarNames) : nullptr;
    if (names || !Source->VarNames) {
      StringListDealloc(&Target->VarNames);
      Target->VarNames = names;
    }
  }
  MergeLoadInfo(Target, Source, targetZones > 0, sourceZones);
  if (title) {
    std::free(Target->Title);
    Target->Title = title.release();
  }
  return true;
}
