// The data pass of a load: the variable names and checks, the reload of the
// current data set when appended names remap its variables, reading the
// files into a new data set, and handing it to the current frame (see
// DataLoadPass.h). Reading itself is in DataLoadSections.cpp.
#include "engine/data/DataLoadPass.h"

#include "engine/base/ErrorReport.h"
#include "engine/base/HeapString.h"
#include "engine/data/BinaryDataFile.h"
#include "engine/data/DataLoad.h"
#include "engine/data/DataLoadFrame.h"
#include "engine/data/DataLoadSections.h"
#include "engine/data/LoadInfoChecks.h"

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

namespace {

constexpr const char *LoadMemoryMessage = "Error allocating memory for new data load";

DataSet_s *CurrentDataSet() {
  return CurrentFrameDataSet();
}

// VarsToRead becomes every position of the name list.
bool ReadAllNamedVars(DataSetLoadInfo_t *LoadInfo, const StringList_s *Names) {
  if (!LoadInfo->VarsToRead && !(LoadInfo->VarsToRead = AllocSet(true)))
    return false;
  ClearSet(LoadInfo->VarsToRead);
  for (int32_t v = 0; v < StringListCount(Names); ++v)
    if (!AddToSet(LoadInfo->VarsToRead, v, true))
      return false;
  return true;
}

// Step one of the data pass: the variable names of the load (computed into
// *Computed when the caller gave none) and the variables to read.
bool PrepareVariables(DataSetLoadInfo_t *LoadInfo, const StringList_s *VarNames,
                      OwnedStringList *Computed, const StringList_s **Names) {
  *Names = VarNames;
  if (!LoadInfo->IncludeData)
    return true;
  if (!VarNames) {
    StringList_pa common = nullptr;
    if (!GetCommonVarNames(LoadInfo, &common, nullptr)) {
      ReportError(LoadMemoryMessage);
      return false;
    }
    // Files without a name in common have no variable to load by name.
    if (StringListCount(common) == 0)
      StringListDealloc(&common);
    Computed->reset(common);
    *Names = common;
  }
  bool byName = LoadInfo->VarLoadMode == VarLoadMode_ByName;
  if ((byName || !LoadInfo->VarsToRead) && !ReadAllNamedVars(LoadInfo, *Names))
    return false;
  return !byName || CheckVarNamesUnique(*Names);
}

// Loads the current data set's files again with the new variable names, in
// place of the current data set. Its files that are not binary data files
// are converted again: the files converted when it was loaded went with
// that load.
bool ReloadCurrentDataSet(const StringList_s *Names, FrameMode_e InitialFrameMode) {
  DataSet_s *current = CurrentDataSet();
  DataSetLoadInfo_t info;
  if (!CopyLoadInfo(&info, &current->LoadInfo)) {
    ReportError(LoadMemoryMessage);
    return false;
  }
  if (!ConvertFilesIfNeeded(info.ReaderNum, &info))
    return false;
  std::vector<ZoneSpec_t> zones(std::max<int32_t>(current->NumZones, 1));
  std::vector<UniqueHeapString> names;
  for (int32_t z = 0; z < current->NumZones; ++z) {
    zones[z] = current->Zones[z];
    zones[z].Name = DupString(current->Zones[z].Name);
    names.emplace_back(zones[z].Name);
    zones[z].Aux1 = -1;
    zones[z].Aux2 = 0;
  }
  int32_t skip[3] = {current->IJKSkip[0], current->IJKSkip[1], current->IJKSkip[2]};
  return LoadDataSetFiles(&info, skip, zones.data(), Names, ReadDataOption_ReplaceData, false,
                          InitialFrameMode, true);
}

// The names of Names beyond the current data set's variables become new
// variables of it, with values of 0 in every zone. Added records what was
// added, so that a failed load can take it back.
bool AddVarsToCurrentDataSet(DataSet_s *Current, const StringList_s *Names,
                             std::vector<int32_t> *Added) {
  for (int32_t v = Current->NumVars; v < StringListCount(Names); ++v) {
    if (!AddVarToDataSet(Current, v, Names->Items[v], true))
      return false;
    Added->push_back(v);
    for (int32_t z = GetNextMember(Current->EnabledZones, BAD_SET_VALUE); z != BAD_SET_VALUE;
         z = GetNextMember(Current->EnabledZones, z)) {
      int64_t points = GetZoneNumPoints(&Current->Zones[z]);
      FieldData_pa zeros = AllocFieldData(static_cast<int32_t>(points), FieldDataType_Float, true);
      if (!zeros)
        return false;
      ZeroFieldData(zeros);
      SetFieldDataPtr(Current, z, v, zeros);
    }
  }
  return true;
}

void RemoveAddedVars(DataSet_s *Current, const std::vector<int32_t> &Added) {
  for (auto v = Added.rbegin(); v != Added.rend(); ++v)
    RemoveVarFromDataSet(Current, *v);
}

// The custom labels of a load without zones go to the current data set:
// appended while it holds fewer than 10 sets, or in place of its own.
void MoveCustomLabels(DataSet_s *From, DataSet_s *To, ReadDataOption_e ReadDataOption) {
  if (ReadDataOption != ReadDataOption_AppendData) {
    FreeCustomLabelLists(MaxCustomLabelSets, To->CustomLabels);
    To->NumCustomLabels = 0;
  }
  for (int32_t l = 0; l < From->NumCustomLabels; ++l) {
    if (To->NumCustomLabels < MaxCustomLabelSets) {
      To->CustomLabels[To->NumCustomLabels++] = From->CustomLabels[l];
      From->CustomLabels[l] = nullptr;
    }
  }
}

// Annotations read with the load's zones, numbered as the load numbers
// them, take the numbers those zones get in the data set: Collapse packs
// the load's zones (a record of a zone not read goes, as its zone did), and
// the appended zones follow Offset zones already there.
void RenumberLoadAnnotations(const DataSet_s *Loaded, bool Collapse, int32_t Offset,
                             FrameAnnotations_s &Annotations) {
  auto renumber = [&](auto &Records) {
    auto from = Records.begin();
    auto to = Records.begin();
    for (; from != Records.end(); ++from) {
      if (from->Zone >= 0 && Collapse) {
        if (!IsZoneEnabled(Loaded, from->Zone))
          continue;
        int32_t place = 0;
        for (int32_t z = GetNextMember(Loaded->EnabledZones, BAD_SET_VALUE);
             z != BAD_SET_VALUE && z < from->Zone; z = GetNextMember(Loaded->EnabledZones, z))
          ++place;
        from->Zone = place;
      }
      if (from->Zone >= 0)
        from->Zone += Offset;
      if (to != from)
        *to = std::move(*from);
      ++to;
    }
    Records.erase(to, Records.end());
  };
  renumber(Annotations.Texts);
  renumber(Annotations.Geoms);
}

// The loaded data set (with zones) goes to the frame, its annotations
// renumbered with its zones; variables added to the current data set for
// it are taken back when that fails.
bool HandOver(UniqueDataSet DataSet, const StringList_s *Names, Boolean_t AddVars,
              ReadDataOption_e ReadDataOption, Boolean_t ResetStyle, FrameMode_e InitialFrameMode,
              FrameAnnotations_s &Annotations) {
  DataSet_s *current = CurrentDataSet();
  if (!DataSet->LoadInfo.CollapseZonesAndVars && ReadDataOption == ReadDataOption_AppendData &&
      current && current->LoadInfo.CollapseZonesAndVars)
    DataSet->LoadInfo.CollapseZonesAndVars = true;
  const bool appended = ReadDataOption == ReadDataOption_AppendData && current;
  RenumberLoadAnnotations(DataSet.get(), DataSet->LoadInfo.CollapseZonesAndVars,
                          appended ? current->NumZones : 0, Annotations);
  if (DataSet->LoadInfo.CollapseZonesAndVars)
    CompactDataSet(DataSet.get());
  std::vector<int32_t> added;
  if (AddVars && current && !AddVarsToCurrentDataSet(current, Names, &added)) {
    RemoveAddedVars(current, added);
    return false;
  }
  DataSet_s *handed = DataSet.release();
  if (AttachLoadedDataSet(&handed, ReadDataOption, ResetStyle, InitialFrameMode))
    return true;
  if (current && CurrentDataSet() == current)
    RemoveAddedVars(current, added);
  return false;
}

} // namespace

Boolean_t LoadDataSetFiles(DataSetLoadInfo_t *LoadInfo, const int32_t *IJKSkip,
                           const ZoneSpec_t *ZoneSpecs, const StringList_s *VarNames,
                           ReadDataOption_e ReadDataOption, Boolean_t ResetStyle,
                           FrameMode_e InitialFrameMode, Boolean_t IsReload) {
  if (!LoadInfo)
    return false;
  if (!CurrentDataSet()) {
    ReadDataOption = ReadDataOption_NewData;
    ResetStyle = false;
  }
  OwnedStringList computedNames;
  const StringList_s *names = nullptr;
  if (!PrepareVariables(LoadInfo, VarNames, &computedNames, &names))
    return false;

  Boolean_t reload = false;
  Boolean_t addVars = false;
  if (!IsReload && ZoneSpecs && ReadDataOption != ReadDataOption_NewData) {
    if (!CheckAppendCompatibility(LoadInfo, names, ZoneSpecs, ReadDataOption, &reload, &addVars))
      return false;
    if (reload && !ReloadCurrentDataSet(names, InitialFrameMode))
      return false;
  }

  UniqueDataSet dataSet(AllocDataSet(nullptr, true));
  if (!dataSet)
    return false;
  if (!CopyLoadInfo(&dataSet->LoadInfo, LoadInfo)) {
    ReportError(LoadMemoryMessage);
    return false;
  }
  // The load's converted files belong to its owner, who deletes them.
  DropConvertedFileNames(&dataSet->LoadInfo);
  for (int d = 0; d < 3; ++d)
    dataSet->IJKSkip[d] = IJKSkip ? std::max(IJKSkip[d], 1) : 1;

  FrameAnnotations_s annotations;
  bool ok = ReadZoneDataSections(dataSet.get(), LoadInfo->FileList.get(), names, &annotations.Texts,
                                 &annotations.Geoms);
  if (!ok || IsEmpty(dataSet->EnabledZones)) {
    DataSet_s *current = CurrentDataSet();
    if (ok && dataSet->NumCustomLabels > 0 && current)
      MoveCustomLabels(dataSet.get(), current, ReadDataOption);
  } else {
    ok = HandOver(std::move(dataSet), names, addVars, ReadDataOption, ResetStyle, InitialFrameMode,
                  annotations);
  }

  if (ok && CurrentDataSet()) {
    Boolean_t collapsible = IsLoadInfoCollapsible(CurrentDataSet());
    LoadInfo->CollapseZonesAndVars = collapsible;
    CurrentDataSet()->LoadInfo.CollapseZonesAndVars = collapsible;
  }
  // The data set is in place by now: a record that cannot be made has
  // reported why, and the load stands.
  if (ok && CurrentFrame())
    AddFrameAnnotations(CurrentFrame(), annotations);
  // The load shows what it read, its texts and geometries with it; the
  // reload of the current data set leaves that to the load that asked for it.
  if (ok && !IsReload)
    RedrawAfterLoad(ReadDataOption);
  return ok;
}
