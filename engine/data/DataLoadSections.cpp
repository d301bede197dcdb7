// Reading the files of a load into the new data set: each file's header
// again, then its zone data sections, keeping the chosen zones and
// variables on the IJK skip grid; and the expansion of one-variable data
// sets (see DataLoadSections.h). Each zone data section is read and
// checked by ReadZoneSection (BinaryZoneSection.cpp).
#include "engine/data/DataLoadSections.h"

#include "engine/base/ErrorReport.h"
#include "engine/base/HeapString.h"
#include "engine/base/MacroHeader.h"
#include "engine/base/Paths.h"
#include "engine/data/BinaryDataFile.h"
#include "engine/data/BinaryIO.h"
#include "engine/data/BinaryZoneSection.h"
#include "engine/data/DataLoadVarNames.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

namespace {

bool Fail(const char *Message) {
  ReportError(Message);
  return false;
}

// One file being read into the data set.
struct FileReader {
  FILE *File;
  int16_t Version;
  DataSet_s *DataSet;
  const DataSetLoadInfo_t &Info;
  std::vector<int32_t> VarMap; // file variable -> data-set variable, or -1
  int32_t NumFileVars = 0;
  LoadStatusScope *Status = nullptr;
};

// Variables of the data set that the file did not give the zone get values
// of 0, so that every zone has an array for every variable.
bool FillMissingVariables(DataSet_s *DataSet, int32_t Zone) {
  int32_t numPoints = static_cast<int32_t>(GetZoneNumPoints(&DataSet->Zones[Zone]));
  for (int32_t v = GetNextMember(DataSet->EnabledVars, BAD_SET_VALUE); v != BAD_SET_VALUE;
       v = GetNextMember(DataSet->EnabledVars, v)) {
    if (GetFieldDataPtr(DataSet, Zone, v))
      continue;
    FieldData_pa zeros = AllocFieldData(numPoints, FieldDataType_Float, true);
    if (!zeros)
      return false;
    ZeroFieldData(zeros);
    SetFieldDataPtr(DataSet, Zone, v, zeros);
  }
  return true;
}

// Reads the data section of the file's zone record Spec as zone Zone of the
// load; FirstOfFile tells whether it is the file's first zone.
bool ReadZone(FileReader &In, const ZoneSpec_t &Spec, int32_t Zone, bool FirstOfFile) {
  const Set_s *zones = In.Info.ZonesToRead;
  bool wanted = !zones || InSet(zones, Zone);
  bool previousLoaded = !zones || (Zone > 0 && InSet(zones, Zone - 1));
  // A stop noticed while the previous zone was read ends the read here.
  if (In.Status->Stopped())
    return false;
  In.Status->Zone(Spec, Zone);
  DataSetZoneTarget target(In.DataSet, Zone, Spec, In.VarMap.data(), wanted, FirstOfFile,
                           previousLoaded, In.Status);
  if (!ReadZoneSection(In.File, In.Version, In.NumFileVars, Spec, In.DataSet->IJKSkip, target))
    return false;
  return !target.Added() || FillMissingVariables(In.DataSet, Zone);
}

// ---- Files ----------------------------------------------------------------------------

// The variable map of a file: by position file variable i is data-set
// variable i when the load reads it; by name the names decide.
void SetupVarMap(FileReader &In, const BinaryHeader_s &Header, const StringList_s *VarNames) {
  In.NumFileVars = Header.NumVars;
  In.VarMap.assign(In.NumFileVars, -1);
  if (!In.Info.IncludeData)
    return;
  if (In.Info.VarLoadMode == VarLoadMode_ByPosition) {
    for (int32_t f = 0; f < In.NumFileVars; ++f)
      if (IsVarEnabled(In.DataSet, f))
        In.VarMap[f] = f;
    return;
  }
  MapFileVarsByName(VarNames, In.DataSet->EnabledVars, Header.VarNames.get(), In.NumFileVars,
                    In.VarMap.data(), nullptr);
}

// The title, annotations and custom labels of a file's header go to the
// data set and the lists as the load asks. A file with zones numbers its
// annotations' zones among its own: FirstZone, the load's number of its
// first zone, moves them to the load's numbers. (Annotations of a file
// without zones name the zones of the data set they are read into.)
bool KeepHeaderRecords(DataSet_s *DataSet, BinaryHeader_s &Header, int32_t FirstZone,
                       std::vector<DataFileText_s> *Texts, std::vector<DataFileGeom_s> *Geoms) {
  if (!Header.Zones.empty()) {
    for (DataFileText_s &text : Header.Texts)
      if (text.Zone >= 0)
        text.Zone += FirstZone;
    for (DataFileGeom_s &geom : Header.Geoms)
      if (geom.Zone >= 0)
        geom.Zone += FirstZone;
  }
  const DataSetLoadInfo_t &info = DataSet->LoadInfo;
  if (Header.Title) {
    const std::string title = JoinedDataSetTitle(DataSet->Title, Header.Title.get());
    if (!SetDataSetTitle(&DataSet->Title, title.c_str())) {
      ReportError("Cannot allocate enough memory for this operation.");
      return false;
    }
  }
  if (info.IncludeText)
    for (DataFileText_s &text : Header.Texts)
      Texts->push_back(std::move(text));
  if (info.IncludeGeom)
    for (DataFileGeom_s &geom : Header.Geoms)
      Geoms->push_back(std::move(geom));
  if (info.IncludeCustomLabels)
    for (OwnedStringList &labels : Header.CustomLabels)
      if (DataSet->NumCustomLabels < MaxCustomLabelSets)
        DataSet->CustomLabels[DataSet->NumCustomLabels++] = labels.release();
  return true;
}

// Reads one file. *Zone is the load's number of the file's first zone and
// is advanced past its zones; LastZone is the highest zone to read.
bool ReadOneFile(DataSet_s *DataSet, const LoadedFile_t &File, const StringList_s *VarNames,
                 std::vector<DataFileText_s> *Texts, std::vector<DataFileGeom_s> *Geoms,
                 int32_t *Zone, int32_t LastZone, LoadStatusScope &Status) {
  if (VerboseFlag)
    WriteLogLine(DebugLogStream(), "Reading File: %s", File.FileName ? File.FileName : "");
  UniqueHeapString name(DupString(File.ConvertedFileName ? File.ConvertedFileName : File.FileName));
  FILE *opened = nullptr;
  int16_t version = 0;
  if (!name)
    return Fail("Cannot allocate enough memory for this operation.");
  // A file that the header pass read may have changed since.
  if (!OpenBinaryDataFileOfLoad(&opened, name.get(), &version, "Corrupt input file"))
    return false;
  std::unique_ptr<FILE, int (*)(FILE *)> file(opened, std::fclose);
  Status.File(File.FileName);
  BinaryHeader_s header;
  if (!ReadBinaryHeader(file.get(), version, &header))
    return false;
  // The header pass read the same records without a word.
  ReportHeaderWarnings(header);
  Status.HeaderRecords(static_cast<int32_t>(header.Texts.size()),
                       static_cast<int32_t>(header.Geoms.size()));
  if (!KeepHeaderRecords(DataSet, header, *Zone, Texts, Geoms))
    return false;
  // The file may have changed since the header pass counted its zones.
  if (header.Zones.size() != static_cast<size_t>(File.NumZones))
    return Fail("Corrupt input file");
  const DataSetLoadInfo_t &info = DataSet->LoadInfo;
  FileReader in{file.get(), version, DataSet, info, {}, 0, &Status};
  SetupVarMap(in, header, VarNames);
  int32_t first = *Zone;
  *Zone += File.NumZones;
  if (!info.IncludeData)
    return true;
  if (!CheckZoneSectionsFit(file.get(), File.NumZones, header.NumVars))
    return false;
  // Zones after the last one to read are not read at all.
  int32_t numToRead = std::min<int32_t>(File.NumZones, LastZone - first + 1);
  for (int32_t z = 0; z < numToRead; ++z)
    if (!ReadZone(in, header.Zones[z], first + z, z == 0))
      return false;
  return numToRead < File.NumZones || CheckEndAfterLastZone(file.get());
}

// Adds the variables of the load to the data set, named from VarNames.
bool AddLoadVariables(DataSet_s *DataSet, const StringList_s *VarNames) {
  const Set_s *vars = DataSet->LoadInfo.VarsToRead;
  for (int32_t v = GetNextMember(vars, BAD_SET_VALUE); v != BAD_SET_VALUE;
       v = GetNextMember(vars, v)) {
    const char *name = v < StringListCount(VarNames) ? VarNames->Items[v] : nullptr;
    if (!AddVarToDataSet(DataSet, v, name, true))
      return false;
  }
  return true;
}

} // namespace

Boolean_t ReadZoneDataSections(DataSet_s *DataSet, const LoadedFile_t *Files,
                               const StringList_s *VarNames, std::vector<DataFileText_s> *Texts,
                               std::vector<DataFileGeom_s> *Geoms) {
  const DataSetLoadInfo_t &info = DataSet->LoadInfo;
  int32_t lastZone = MaxDataSetZones;
  if (info.IncludeData) {
    if (!AddLoadVariables(DataSet, VarNames))
      return false;
    if (info.ZonesToRead)
      lastZone = GetPrevMember(info.ZonesToRead, BAD_SET_VALUE);
  }
  int32_t zone = 0;
  // The status is up while the files are read and down on every way out.
  LoadStatusScope status;
  for (const LoadedFile_t *file = Files; file; file = file->Next.get())
    if (!ReadOneFile(DataSet, *file, VarNames, Texts, Geoms, &zone, lastZone, status))
      return false;
  if (DataSet->NumVars == 1 && DataSet->NumZones > 0 && IsVarEnabled(DataSet, 0))
    return ExpandOneVariableDataSet(DataSet);
  return true;
}

// ---- One-variable data sets ---------------------------------------------------------

namespace {

// The number of index variables (1, 2 or 3) the zones call for, and the
// largest size among them; 0 after reporting zones that cannot be expanded.
int32_t IndexDimension(const DataSet_s *DataSet, int32_t *Largest) {
  int32_t dimension = 1;
  bool first = true;
  *Largest = 0;
  for (int32_t z = GetNextMember(DataSet->EnabledZones, BAD_SET_VALUE); z != BAD_SET_VALUE;
       z = GetNextMember(DataSet->EnabledZones, z)) {
    const ZoneSpec_t &zone = DataSet->Zones[z];
    *Largest = std::max({*Largest, zone.IMax, zone.JMax, zone.KMax});
    if (zone.IMax == 1) {
      ReportError("Cannot expand 1-Variable datafile.  IMax = 1 for one of the zones.");
      return 0;
    }
    if (!first && ((zone.JMax == 1 && dimension > 1) || (zone.KMax == 1 && dimension == 3))) {
      ReportError("Cannot expand 1-variable datafile.  Zones must be all I-Ordered, all "
                  "IJ-Ordered, or all IJK-Ordered.");
      return 0;
    }
    first = false;
    if (zone.JMax > 1)
      dimension = std::max(dimension, 2);
    if (zone.KMax > 1) {
      if (zone.JMax == 1) {
        ReportError("KMax cannot be > 1 if JMax == 1 in a one variable dataset");
        return 0;
      }
      dimension = 3;
    }
  }
  return dimension;
}

bool HasFiniteElementZone(const DataSet_s *DataSet) {
  for (int32_t z = GetNextMember(DataSet->EnabledZones, BAD_SET_VALUE); z != BAD_SET_VALUE;
       z = GetNextMember(DataSet->EnabledZones, z))
    if (DataSet->Zones[z].Type != ZoneType_Ordered)
      return true;
  return false;
}

// Variables 0 .. Dimension-1 of the zone hold i+1, j+1, k+1 of each point.
bool FillIndexVariables(DataSet_s *DataSet, int32_t Zone, int32_t Dimension, FieldDataType_e Type) {
  const ZoneSpec_t &zone = DataSet->Zones[Zone];
  int32_t numPoints = static_cast<int32_t>(GetZoneNumPoints(&zone));
  for (int32_t d = 0; d < Dimension; ++d) {
    FieldData_pa values = AllocFieldData(numPoints, Type, true);
    if (!values)
      return false;
    for (int32_t p = 0; p < numPoints; ++p) {
      int32_t i = p % zone.IMax;
      int32_t j = (p / zone.IMax) % zone.JMax;
      int32_t k = p / (zone.IMax * zone.JMax);
      SetFieldDataValue(values, p, (d == 0 ? i : d == 1 ? j : k) + 1);
    }
    SetFieldDataPtr(DataSet, Zone, d, values);
  }
  return true;
}

} // namespace

Boolean_t ExpandOneVariableDataSet(DataSet_s *DataSet) {
  if (HasFiniteElementZone(DataSet)) {
    ReportWarning("Unusual DataFile - One variable with FE Structure");
    return true;
  }
  int32_t largest = 0;
  int32_t dimension = IndexDimension(DataSet, &largest);
  if (dimension == 0)
    return false;
  FieldDataType_e type = largest < 256     ? FieldDataType_Byte
                         : largest < 32766 ? FieldDataType_ShortInt
                                           : FieldDataType_Float;
  UniqueHeapString valueName(GetVarName(DataSet, 0));
  for (int32_t v = 1; v <= dimension; ++v)
    if (!AddVarToDataSet(DataSet, v, "", true))
      return false;
  static constexpr const char *IndexNames[] = {"I", "J", "K"};
  if (!SetVarName(DataSet, dimension, valueName.get()))
    return Fail("Cannot allocate enough memory for this operation.");
  for (int32_t d = 0; d < dimension; ++d)
    if (!SetVarName(DataSet, d, IndexNames[d]))
      return Fail("Cannot allocate enough memory for this operation.");
  for (int32_t z = GetNextMember(DataSet->EnabledZones, BAD_SET_VALUE); z != BAD_SET_VALUE;
       z = GetNextMember(DataSet->EnabledZones, z)) {
    FieldData_pa values = GetFieldDataPtr(DataSet, z, 0);
    ClearFieldDataPtr(DataSet, z, 0);
    SetFieldDataPtr(DataSet, z, dimension, values);
    if (!FillIndexVariables(DataSet, z, dimension, type))
      return false;
  }
  return true;
}
