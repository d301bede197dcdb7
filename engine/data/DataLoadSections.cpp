// Reading the files of a load into the new data set: each file's header
// again, then its zone data sections, keeping the chosen zones and
// variables on the IJK skip grid; and the expansion of one-variable data
// sets (see DataLoadSections.h). The byte layout of a zone data section is
// described in BinaryDataFile.cpp.
#include "engine/data/DataLoadSections.h"

#include "engine/base/ErrorReport.h"
#include "engine/base/HeapString.h"
#include "engine/base/MacroHeader.h"
#include "engine/base/Paths.h"
#include "engine/data/BinaryDataFile.h"
#include "engine/data/BinaryIO.h"
#include "engine/data/DataLoadPass.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <sys/types.h>

namespace {

constexpr const char *RawDataMessage = "Invalid raw data section of binary file";
constexpr const char *PointDataMessage = "Binary datafile corrupted!";
constexpr double ZoneMarker = 299;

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
  const int32_t *Skip;         // I, J, K
  std::vector<int32_t> VarMap; // file variable -> data-set variable, or -1
  int32_t NumFileVars = 0;
};

// One zone data section being read: the zone's file sizes, its sizes in
// memory and the shared variables and value types of the section.
struct ZoneReader {
  FileReader &In;
  const ZoneSpec_t &Spec; // as the file gives it
  int32_t Zone;           // number over all files of the load
  bool FirstOfFile;
  bool Wanted;
  bool Ordered;
  int32_t MemI = 0, MemJ = 0, MemK = 0;
  int64_t FilePoints = 0;
  int64_t MemPoints = 0;
  std::vector<bool> Shared;
  std::vector<FieldDataType_e> Types;

  ZoneReader(FileReader &In, const ZoneSpec_t &Spec, int32_t Zone, bool FirstOfFile, bool Wanted)
      : In(In), Spec(Spec), Zone(Zone), FirstOfFile(FirstOfFile), Wanted(Wanted),
        Ordered(Spec.Type == ZoneType_Ordered) {}

  bool SkipIsOne() const { return In.Skip[0] == 1 && In.Skip[1] == 1 && In.Skip[2] == 1; }

  void ComputeSizes() {
    Ordered = Spec.Type == ZoneType_Ordered;
    if (Ordered) {
      FilePoints = int64_t(Spec.IMax) * Spec.JMax * Spec.KMax;
      MemI = ZoneSkipCount(Spec.IMax, In.Skip[0]);
      MemJ = ZoneSkipCount(Spec.JMax, In.Skip[1]);
      MemK = ZoneSkipCount(Spec.KMax, In.Skip[2]);
      MemPoints = int64_t(MemI) * MemJ * MemK;
    } else {
      FilePoints = Spec.IMax;
      MemI = Spec.IMax;
      MemJ = Spec.JMax;
      MemK = Spec.KMax;
      MemPoints = Spec.JMax > 0 ? Spec.IMax : 0;
    }
  }

  // Index in memory of file index N of a dimension of Size points, or -1
  // when the skip drops it.
  static int32_t KeptIndex(int32_t N, int32_t Size, int32_t Skip) {
    if (N % Skip == 0)
      return N / Skip;
    return N == Size - 1 ? ZoneSkipCount(Size, Skip) - 1 : -1;
  }

  bool AddZone() {
    ZoneSpec_t reduced = Spec;
    reduced.IMax = MemI;
    reduced.JMax = MemJ;
    reduced.KMax = MemK;
    return AddZoneToDataSet(In.DataSet, Zone, &reduced, true);
  }

  bool ReadMarker() {
    Boolean_t ok = true;
    double marker = ReadBinaryValue(In.File, FieldDataType_Float, 0, 1000, &ok);
    return ok && marker == ZoneMarker ? true : Fail("Corrupt input file");
  }

  bool PreviousZoneLoaded() const {
    return !In.Info.ZonesToRead || InSet(In.Info.ZonesToRead, Zone - 1);
  }

  // The shared-variable list: a count and 1-based variable numbers, each
  // within the file's variables.
  bool ReadSharedVariables() {
    Shared.assign(In.NumFileVars, false);
    if (In.Version < 46)
      return true;
    Boolean_t ok = true;
    int32_t numShared = ReadBinaryInt(In.File, In.Version, INT_MIN + 1, INT_MAX, &ok);
    if (ok && (numShared < 0 || numShared > In.NumFileVars))
      return Fail(DataFileCorruptedMessage);
    for (int32_t i = 0; i < numShared && ok; ++i) {
      int32_t var = ReadBinaryInt(In.File, In.Version, INT_MIN + 1, INT_MAX, &ok);
      if (ok && (var < 1 || var > In.NumFileVars))
        return Fail(DataFileCorruptedMessage);
      if (ok)
        Shared[var - 1] = true;
    }
    if (!ok)
      return false;
    bool sharing = numShared > 0;
    if (sharing && Wanted && (FirstOfFile || Zone == 0 || !PreviousZoneLoaded()))
      return Fail("Must include previous zone in datafile if duplicating variables");
    return true;
  }

  bool ReadValueTypes() {
    Types.assign(In.NumFileVars, FieldDataType_Float);
    if (In.Version < 70)
      return true;
    Boolean_t ok = true;
    for (FieldDataType_e &type : Types)
      type = static_cast<FieldDataType_e>(ReadBinaryInt(In.File, In.Version, 1, 6, &ok));
    return ok ? true : Fail("Invalid data type - binary input file corrupted");
  }

  // The fewest bytes that the values of the section take.
  int64_t ValueBytes() const {
    int64_t bytes = 0;
    int64_t bits = 0;
    for (int32_t v = 0; v < In.NumFileVars; ++v) {
      if (Shared[v])
        continue;
      // A BLOCK section pads each bit variable to whole bytes; a POINT
      // section packs the bits of all variables in turn.
      if (Types[v] == FieldDataType_Bit && !Spec.IsBlock)
        bits += FilePoints;
      else
        bytes += BinaryBlockBytes(Types[v], FilePoints);
    }
    return bytes + bits / 8;
  }

  int32_t MappedVar(int32_t FileVar) const { return Wanted ? In.VarMap[FileVar] : -1; }

  // A new array of the zone's memory points for file variable V, stored
  // for its data-set variable.
  FieldData_pa NewArray(int32_t V) {
    FieldData_pa values = AllocFieldData(static_cast<int32_t>(MemPoints), Types[V], true);
    if (values)
      SetFieldDataPtr(In.DataSet, Zone, In.VarMap[V], values);
    return values;
  }

  // The same data-set variable in the zone before, which a shared variable
  // takes its values from; it must have as many points.
  const FieldData_s *SharedSource(int32_t V) const {
    const FieldData_s *source = GetFieldDataPtr(In.DataSet, Zone - 1, In.VarMap[V]);
    return source && source->Count == MemPoints ? source : nullptr;
  }

  // Reads all file values of an ordered zone one by one, keeping those on
  // the skip grid.
  bool ReadSkipped(FieldData_pa Values, FieldDataType_e Type) {
    ResetBitCursor();
    Boolean_t ok = true;
    for (int32_t k = 0; k < Spec.KMax && ok; ++k) {
      int32_t mk = KeptIndex(k, Spec.KMax, In.Skip[2]);
      for (int32_t j = 0; j < Spec.JMax && ok; ++j) {
        int32_t mj = KeptIndex(j, Spec.JMax, In.Skip[1]);
        for (int32_t i = 0; i < Spec.IMax && ok; ++i) {
          double value = ReadBinaryValue(In.File, Type, -1e150, 1e150, &ok);
          int32_t mi = KeptIndex(i, Spec.IMax, In.Skip[0]);
          if (ok && mi >= 0 && mj >= 0 && mk >= 0)
            SetFieldDataValue(Values, mi + mj * MemI + mk * MemI * MemJ, value);
        }
      }
    }
    return ok;
  }

  bool ReadBlockVariable(int32_t V) {
    if (MappedVar(V) < 0) {
      Boolean_t ok = true;
      if (!Shared[V])
        ReadValueBlock(In.File, false, nullptr, Types[V], 0, static_cast<int32_t>(FilePoints), &ok);
      return ok ? true : Fail(RawDataMessage);
    }
    FieldData_pa values = NewArray(V);
    if (!values)
      return false;
    if (Shared[V]) {
      const FieldData_s *source = SharedSource(V);
      if (!source)
        return Fail(DataFileCorruptedMessage);
      CopyFieldDataRange(values, 0, 1, source, 0, -1, 1);
      return true;
    }
    Boolean_t ok = true;
    if (!Ordered || SkipIsOne())
      ReadValueRange(In.File, values, true, Types[V], 0, static_cast<int32_t>(MemPoints) - 1, &ok);
    else
      ok = ReadSkipped(values, Types[V]);
    return ok ? true : Fail(RawDataMessage);
  }

  bool ReadBlockSection() {
    if (ValueBytes() > RemainingFileBytes(In.File))
      return Fail(RawDataMessage);
    for (int32_t v = 0; v < In.NumFileVars; ++v)
      if (!ReadBlockVariable(v))
        return false;
    return true;
  }

  // One point of a POINT section: every variable's value at the point.
  // MemIndex is -1 for a point the skip drops.
  bool ReadPoint(const std::vector<FieldData_pa> &Arrays,
                 const std::vector<const FieldData_s *> &Sources, int32_t MemIndex) {
    Boolean_t ok = true;
    for (int32_t v = 0; v < In.NumFileVars && ok; ++v) {
      if (Shared[v]) {
        if (Arrays[v] && MemIndex >= 0)
          CopyFieldDataValue(Arrays[v], MemIndex, Sources[v], MemIndex);
        continue;
      }
      double value = ReadBinaryValue(In.File, Types[v], -1e150, 1e150, &ok);
      if (ok && Arrays[v] && MemIndex >= 0)
        SetFieldDataValue(Arrays[v], MemIndex, value);
    }
    return ok;
  }

  bool ReadPointSection() {
    if (MemPoints == 0)
      return true;
    if (ValueBytes() > RemainingFileBytes(In.File))
      return Fail(PointDataMessage);
    std::vector<FieldData_pa> arrays(In.NumFileVars, nullptr);
    std::vector<const FieldData_s *> sources(In.NumFileVars, nullptr);
    for (int32_t v = 0; v < In.NumFileVars; ++v) {
      if (MappedVar(v) < 0)
        continue;
      if (Shared[v] && !(sources[v] = SharedSource(v)))
        return Fail(DataFileCorruptedMessage);
      if (!(arrays[v] = NewArray(v)))
        return false;
    }
    ResetBitCursor();
    if (!Ordered) {
      for (int32_t p = 0; p < Spec.IMax; ++p)
        if (!ReadPoint(arrays, sources, p))
          return Fail(PointDataMessage);
      return true;
    }
    for (int32_t k = 0; k < Spec.KMax; ++k) {
      int32_t mk = KeptIndex(k, Spec.KMax, In.Skip[2]);
      for (int32_t j = 0; j < Spec.JMax; ++j) {
        int32_t mj = KeptIndex(j, Spec.JMax, In.Skip[1]);
        for (int32_t i = 0; i < Spec.IMax; ++i) {
          int32_t mi = KeptIndex(i, Spec.IMax, In.Skip[0]);
          bool kept = mi >= 0 && mj >= 0 && mk >= 0;
          if (!ReadPoint(arrays, sources, kept ? mi + mj * MemI + mk * MemI * MemJ : -1))
            return Fail(PointDataMessage);
        }
      }
    }
    return true;
  }

  // Every node number of Map lies within this zone's nodes.
  bool NodesWithinZone(const NodeMap_s *Map) const {
    const int32_t *nodes = GetNodeMapNodesPtr(Map);
    int64_t count = int64_t(Map->NumElements) * Map->PtsPerElement;
    return std::all_of(nodes, nodes + count, [this](int32_t n) { return n >= 0 && n < Spec.IMax; });
  }

  bool CopyPreviousConnectivity() {
    if (Zone == 0 || !PreviousZoneLoaded())
      return Fail("Must include previous zone if duplicating connectivity list");
    const NodeMap_s *previous = GetZoneNodeMap(In.DataSet, Zone - 1);
    if (!previous)
      return Fail("Datafile incorrectly uses FECONNECT for FEZONE when previous zone is not FE");
    if (previous->NumElements != Spec.JMax || previous->ElementType != Spec.Type ||
        !NodesWithinZone(previous))
      return Fail(DataFileCorruptedMessage);
    NodeMap_pa map = AllocNodeMap(Spec.JMax, Spec.Type, NodeMapStorageKind, true);
    if (!map)
      return false;
    CopyNodeMap(map, previous);
    SetZoneNodeMap(In.DataSet, Zone, map);
    return true;
  }

  // JMax x nodes-per-element 1-based node numbers, each within the zone's
  // nodes, stored 0-based.
  bool ReadNodeNumbers() {
    int64_t count = int64_t(Spec.JMax) * Spec.KMax;
    if (count * 4 > RemainingFileBytes(In.File) || count > INT32_MAX)
      return Fail(DataFileCorruptedMessage);
    Boolean_t ok = true;
    if (!Wanted) {
      ReadValueBlock(In.File, false, nullptr, FieldDataType_LongInt, 0, int32_t(count), &ok);
      return ok ? true : Fail(DataFileCorruptedMessage);
    }
    NodeMap_pa map = AllocNodeMap(Spec.JMax, Spec.Type, NodeMapStorageKind, true);
    if (!map)
      return false;
    SetZoneNodeMap(In.DataSet, Zone, map);
    int32_t *nodes = GetNodeMapNodesPtr(map);
    ReadValueBlock(In.File, true, nodes, FieldDataType_LongInt, 0, int32_t(count), &ok);
    if (!ok)
      return Fail(DataFileCorruptedMessage);
    for (int64_t i = 0; i < count; ++i) {
      if (nodes[i] < 1 || nodes[i] > Spec.IMax)
        return Fail(DataFileCorruptedMessage);
      --nodes[i];
    }
    return true;
  }

  bool ReadConnectivity() {
    if (Ordered || MemPoints == 0)
      return true;
    Boolean_t ok = true;
    int32_t share = In.Version >= 62 ? ReadBinaryInt(In.File, In.Version, 0, 1, &ok) : 0;
    if (!ok)
      return Fail(DataFileCorruptedMessage);
    if (share == 0)
      return ReadNodeNumbers();
    return !Wanted || CopyPreviousConnectivity();
  }

  // Variables of the data set that this file did not give the zone get
  // values of 0, so that every zone has an array for every variable.
  bool FillMissingVariables() {
    DataSet_s *dataSet = In.DataSet;
    for (int32_t v = GetNextMember(dataSet->EnabledVars, BAD_SET_VALUE); v != BAD_SET_VALUE;
         v = GetNextMember(dataSet->EnabledVars, v)) {
      if (GetFieldDataPtr(dataSet, Zone, v))
        continue;
      FieldData_pa zeros =
          AllocFieldData(static_cast<int32_t>(MemPoints), FieldDataType_Float, true);
      if (!zeros)
        return false;
      ZeroFieldData(zeros);
      SetFieldDataPtr(dataSet, Zone, v, zeros);
    }
    return true;
  }

  bool Read() {
    ComputeSizes();
    Wanted = Wanted && MemPoints > 0;
    if (Wanted && !AddZone())
      return false;
    if (!ReadMarker() || !ReadSharedVariables() || !ReadValueTypes())
      return false;
    bool values = Spec.IsBlock ? ReadBlockSection() : ReadPointSection();
    if (!values || !ReadConnectivity())
      return false;
    return !Wanted || FillMissingVariables();
  }
};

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
// data set and the lists as the load asks.
bool KeepHeaderRecords(DataSet_s *DataSet, BinaryHeader_s &Header,
                       std::vector<DataFileText_s> *Texts, std::vector<DataFileGeom_s> *Geoms) {
  const DataSetLoadInfo_t &info = DataSet->LoadInfo;
  if (Header.Title) {
    std::string title = DataSet->Title ? std::string(DataSet->Title) + " | " : std::string();
    title += Header.Title.get();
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
                 int32_t *Zone, int32_t LastZone) {
  if (VerboseFlag)
    std::fprintf(DebugLogStream(), "Reading File: %s\n", File.FileName ? File.FileName : "");
  UniqueHeapString name(DupString(File.ConvertedFileName ? File.ConvertedFileName : File.FileName));
  FILE *opened = nullptr;
  int16_t version = 0;
  if (!name || !OpenBinaryDataFile(&opened, name.get(), &version))
    return false;
  std::unique_ptr<FILE, int (*)(FILE *)> file(opened, std::fclose);
  BinaryHeader_s header;
  if (!ReadBinaryHeader(file.get(), version, &header) ||
      !KeepHeaderRecords(DataSet, header, Texts, Geoms))
    return false;
  // The file may have changed since the header pass counted its zones.
  if (header.Zones.size() != static_cast<size_t>(File.NumZones))
    return Fail("Corrupt input file");
  const DataSetLoadInfo_t &info = DataSet->LoadInfo;
  FileReader in{file.get(), version, DataSet, info, DataSet->IJKSkip, {}, 0};
  SetupVarMap(in, header, VarNames);
  int32_t first = *Zone;
  *Zone += File.NumZones;
  if (!info.IncludeData)
    return true;
  for (int32_t z = 0; z < File.NumZones && first + z <= LastZone; ++z) {
    int32_t number = first + z;
    bool wanted = !info.ZonesToRead || InSet(info.ZonesToRead, number);
    ZoneReader reader(in, header.Zones[z], number, z == 0, wanted);
    if (!reader.Read())
      return false;
  }
  return true;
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
  for (const LoadedFile_t *file = Files; file; file = file->Next.get())
    if (!ReadOneFile(DataSet, *file, VarNames, Texts, Geoms, &zone, lastZone))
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
