// A binary data file read into plain arrays for an add-on (see
// AddOnReadBinary.h). The header comes from the binary reader; the zone
// data sections (layout in BinaryDataFile.cpp) are read here into doubles.
#include "engine/data/AddOnReadBinary.h"

#include "engine/base/ErrorReport.h"
#include "engine/base/HeapString.h"
#include "engine/data/BinaryDataFile.h"
#include "engine/data/BinaryIO.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <sys/stat.h>
#include <sys/types.h>
#include <vector>

namespace {

constexpr const char *RawDataMessage = "Invalid raw data section of binary file";
constexpr const char *PointDataMessage = "Binary datafile corrupted!";

bool Fail(const char *Message) {
  ReportError(Message);
  return false;
}

// ---- Header outputs --------------------------------------------------------------------

StringList_pa NewListOf(const StringList_s *Source) {
  return Source ? StringListCopy(Source) : StringListAlloc();
}

// A malloc'd array of one field of every zone record.
template <class Field>
int32_t *ZoneArray(const std::vector<ZoneSpec_t> &Zones, Field Get) {
  auto *array = static_cast<int32_t *>(std::malloc(Zones.size() * sizeof(int32_t)));
  for (size_t z = 0; array && z < Zones.size(); ++z)
    array[z] = Get(Zones[z]);
  return array;
}

void HandOutHeader(const BinaryHeader_s &Header, int16_t Version, int16_t *IVersion,
                   char **DataSetTitle, int16_t *NumZones, int16_t *NumVars,
                   StringList_pa *VarNames, StringList_pa *ZoneNames, int32_t **NumPtsI,
                   int32_t **NumPtsJ, int32_t **NumPtsK, int32_t **ZoneType,
                   StringList_pa *UserRec) {
  const std::vector<ZoneSpec_t> &zones = Header.Zones;
  bool hasZones = !zones.empty();
  *IVersion = Version;
  *DataSetTitle = DupString(Header.Title ? Header.Title.get() : "");
  *NumZones = static_cast<int16_t>(zones.size());
  *NumVars = static_cast<int16_t>(Header.NumVars);
  if (VarNames)
    *VarNames = hasZones ? NewListOf(Header.VarNames.get()) : nullptr;
  if (ZoneNames) {
    *ZoneNames = nullptr;
    if (hasZones && (*ZoneNames = StringListAlloc()))
      for (const ZoneSpec_t &zone : zones)
        StringListAppendString(*ZoneNames, zone.Name);
  }
  auto fill = [&](int32_t **Out, auto Get) {
    if (Out)
      *Out = hasZones ? ZoneArray(zones, Get) : nullptr;
  };
  fill(NumPtsI, [](const ZoneSpec_t &Z) { return Z.IMax; });
  fill(NumPtsJ, [](const ZoneSpec_t &Z) { return Z.JMax; });
  fill(NumPtsK, [](const ZoneSpec_t &Z) { return Z.KMax; });
  fill(ZoneType, [](const ZoneSpec_t &Z) { return static_cast<int32_t>(Z.Type); });
  if (UserRec)
    *UserRec = NewListOf(Header.UserRecords.get());
}

// ---- Zone data -----------------------------------------------------------------------------

struct ArrayReader {
  FILE *File;
  int16_t Version;
  const BinaryHeader_s &Header;
  bool Allocate; // the arrays are this call's to allocate
  int32_t **NodeMap;
  double **VDataBase;
  int32_t NumVars;

  double *&Values(int32_t Zone, int32_t Var) { return VDataBase[size_t(Zone) * NumVars + Var]; }

  static int64_t PointsOf(const ZoneSpec_t &Zone) {
    if (Zone.IMax == 0 || Zone.JMax == 0 || Zone.KMax == 0)
      return 0;
    return Zone.Type == ZoneType_Ordered ? int64_t(Zone.IMax) * Zone.JMax * Zone.KMax : Zone.IMax;
  }

  bool ReadShared(int32_t Zone, std::vector<bool> *Shared) {
    Shared->assign(NumVars, false);
    if (Version < 46)
      return true;
    Boolean_t ok = true;
    int32_t count = ReadBinaryInt(File, Version, INT_MIN + 1, INT_MAX, &ok);
    if (ok && (count < 0 || count > NumVars))
      return Fail(DataFileCorruptedMessage);
    for (int32_t i = 0; i < count && ok; ++i) {
      int32_t var = ReadBinaryInt(File, Version, INT_MIN + 1, INT_MAX, &ok);
      if (ok && (var < 1 || var > NumVars))
        return Fail(DataFileCorruptedMessage);
      if (ok)
        (*Shared)[var - 1] = true;
    }
    if (!ok)
      return Fail(DataFileCorruptedMessage);
    if (count > 0 && Zone == 0)
      return Fail("Cannot dup vars for zone 1");
    return true;
  }

  bool ReadTypes(std::vector<FieldDataType_e> *Types) {
    Types->assign(NumVars, FieldDataType_Float);
    if (Version < 70)
      return true;
    Boolean_t ok = true;
    for (FieldDataType_e &type : *Types)
      type = static_cast<FieldDataType_e>(ReadBinaryInt(File, Version, 1, 6, &ok));
    return ok ? true : Fail("Invalid data type - binary input file corrupted");
  }

  bool AllocateValues(int32_t Zone, int64_t Points) {
    for (int32_t v = 0; v < NumVars && Points > 0; ++v)
      if (!(Values(Zone, v) = static_cast<double *>(std::malloc(size_t(Points) * sizeof(double)))))
        return Fail("Cannot allocate space for field data");
    return true;
  }

  // A shared variable takes the values of the zone before, which must have
  // as many points.
  bool CopyShared(int32_t Zone, int32_t Var, int64_t Points) {
    double *dest = Values(Zone, Var);
    const double *source = Values(Zone - 1, Var);
    if (!dest)
      return true;
    if (!source || PointsOf(Header.Zones[Zone - 1]) != Points)
      return Fail(DataFileCorruptedMessage);
    std::memcpy(dest, source, size_t(Points) * sizeof(double));
    return true;
  }

  // The values of one variable of a BLOCK section into Dest (NULL: skipped).
  bool ReadVariableBlock(double *Dest, FieldDataType_e Type, int64_t Points) {
    Boolean_t ok = true;
    if (!Dest || Type == FieldDataType_Double) {
      ReadValueBlock(File, Dest != nullptr, Dest, Type, 0, static_cast<int32_t>(Points), &ok);
      return ok;
    }
    ResetBitCursor();
    for (int64_t i = 0; i < Points && ok; ++i)
      Dest[i] = ReadBinaryValue(File, Type, -1e150, 1e150, &ok);
    return ok;
  }

  int64_t SectionBytes(const std::vector<bool> &Shared, const std::vector<FieldDataType_e> &Types,
                       int64_t Points, bool Block) const {
    int64_t bytes = 0;
    int64_t bits = 0;
    for (int32_t v = 0; v < NumVars; ++v) {
      if (Shared[v])
        continue;
      if (Types[v] == FieldDataType_Bit)
        Block ? bytes += (Points + 7) / 8 : bits += Points;
      else
        bytes += BinaryValueSize(Types[v]) * Points;
    }
    return bytes + bits / 8;
  }

  bool ReadBlock(int32_t Zone, const std::vector<bool> &Shared,
                 const std::vector<FieldDataType_e> &Types, int64_t Points) {
    for (int32_t v = 0; v < NumVars; ++v) {
      if (Points == 0)
        continue;
      bool ok = Shared[v] ? CopyShared(Zone, v, Points)
                          : ReadVariableBlock(Values(Zone, v), Types[v], Points);
      if (!ok)
        return Shared[v] ? false : Fail(RawDataMessage);
    }
    return true;
  }

  bool ReadPoints(int32_t Zone, const std::vector<bool> &Shared,
                  const std::vector<FieldDataType_e> &Types, int64_t Points) {
    for (int32_t v = 0; v < NumVars; ++v)
      if (Shared[v] && Values(Zone, v) &&
          (!Values(Zone - 1, v) || PointsOf(Header.Zones[Zone - 1]) != Points))
        return Fail(DataFileCorruptedMessage);
    ResetBitCursor();
    Boolean_t ok = true;
    for (int64_t p = 0; p < Points && ok; ++p) {
      for (int32_t v = 0; v < NumVars && ok; ++v) {
        double *dest = Values(Zone, v);
        if (Shared[v]) {
          if (dest)
            dest[p] = Values(Zone - 1, v)[p];
          continue;
        }
        double value = ReadBinaryValue(File, Types[v], -1e150, 1e150, &ok);
        if (ok && dest)
          dest[p] = value;
      }
    }
    return ok ? true : Fail(PointDataMessage);
  }

  bool ReadConnectivity(int32_t Zone, const ZoneSpec_t &Spec) {
    Boolean_t ok = true;
    int32_t share = Version >= 62 ? ReadBinaryInt(File, Version, 0, 1, &ok) : 0;
    if (!ok)
      return Fail(DataFileCorruptedMessage);
    int64_t count = int64_t(Spec.JMax) * Spec.KMax;
    if (!share && count * 4 > RemainingFileBytes(File))
      return Fail(DataFileCorruptedMessage);
    if (Allocate && !(NodeMap[Zone] = static_cast<int32_t *>(
                          std::malloc(size_t(std::max<int64_t>(count, 1)) * sizeof(int32_t)))))
      return Fail("Cannot allocate space for connectivity list");
    int32_t *nodes = NodeMap[Zone];
    if (share) {
      if (Zone == 0)
        return Fail("Must include previous zone if duplicating connectivity list");
      const ZoneSpec_t &previous = Header.Zones[Zone - 1];
      if (previous.Type == ZoneType_Ordered || !NodeMap[Zone - 1])
        return Fail("Datafile incorrectly uses FECONNECT for FEZONE when previous zone is not FE");
      if (int64_t(previous.JMax) * previous.KMax != count || previous.IMax > Spec.IMax)
        return Fail(DataFileCorruptedMessage);
      if (nodes)
        std::memcpy(nodes, NodeMap[Zone - 1], size_t(count) * sizeof(int32_t));
      return true;
    }
    ReadValueBlock(File, nodes != nullptr, nodes, FieldDataType_LongInt, 0, int32_t(count), &ok);
    if (!ok)
      return Fail(DataFileCorruptedMessage);
    for (int64_t i = 0; nodes && i < count; ++i) {
      if (nodes[i] < 1 || nodes[i] > Spec.IMax)
        return Fail(DataFileCorruptedMessage);
      --nodes[i];
    }
    return true;
  }

  bool ReadZone(int32_t Zone) {
    const ZoneSpec_t &spec = Header.Zones[Zone];
    std::vector<bool> shared;
    std::vector<FieldDataType_e> types;
    if (!ReadShared(Zone, &shared) || !ReadTypes(&types))
      return false;
    int64_t points = PointsOf(spec);
    if (SectionBytes(shared, types, points, spec.IsBlock) > RemainingFileBytes(File))
      return Fail(spec.IsBlock ? RawDataMessage : PointDataMessage);
    if (Allocate && !AllocateValues(Zone, points))
      return false;
    bool ok = spec.IsBlock ? ReadBlock(Zone, shared, types, points)
                           : ReadPoints(Zone, shared, types, points);
    return ok && (spec.Type == ZoneType_Ordered || points == 0 || ReadConnectivity(Zone, spec));
  }

  // Every zone data section in order: one per zone record, no more.
  bool ReadAll() {
    int32_t numZones = static_cast<int32_t>(Header.Zones.size());
    int32_t zone = 0;
    for (;; ++zone) {
      Boolean_t ok = true;
      double marker = ReadBinaryValue(File, FieldDataType_Float, -HUGE_VAL, HUGE_VAL, &ok);
      if (!ok)
        break; // the end of the file
      if (marker != 299)
        return Fail("Corrupt input file");
      if (zone >= numZones || !ReadZone(zone))
        return zone >= numZones ? Fail(DataFileCorruptedMessage) : false;
    }
    return zone == numZones ? true : Fail(DataFileCorruptedMessage);
  }

  void FreeAll(int32_t NumZones) {
    for (int32_t z = 0; z < NumZones; ++z) {
      for (int32_t v = 0; v < NumVars; ++v)
        std::free(Values(z, v));
      std::free(NodeMap[z]);
    }
  }
};

} // namespace

Boolean_t AddOnReadBinaryData(Boolean_t GetHeaderInfoOnly, const char *FName, int16_t *IVersion,
                              char **DataSetTitle, int16_t *NumZones, int16_t *NumVars,
                              StringList_pa *VarNames, StringList_pa *ZoneNames, int32_t **NumPtsI,
                              int32_t **NumPtsJ, int32_t **NumPtsK, int32_t **ZoneType,
                              StringList_pa *UserRec, Boolean_t RawDataspaceAllocated,
                              int32_t ***NodeMap, double ***VDataBase) {
  UniqueHeapString name(DupString(FName));
  FILE *opened = nullptr;
  int16_t version = 0;
  if (!name || !OpenBinaryDataFile(&opened, name.get(), &version))
    return false;
  std::unique_ptr<FILE, int (*)(FILE *)> file(opened, std::fclose);
  BinaryHeader_s header;
  if (!ReadBinaryHeader(file.get(), version, &header))
    return false;
  HandOutHeader(header, version, IVersion, DataSetTitle, NumZones, NumVars, VarNames, ZoneNames,
                NumPtsI, NumPtsJ, NumPtsK, ZoneType, UserRec);
  int32_t numZones = static_cast<int32_t>(header.Zones.size());
  if (GetHeaderInfoOnly || numZones == 0)
    return true;

  int32_t numVars = header.NumVars;
  if (!RawDataspaceAllocated) {
    *VDataBase = static_cast<double **>(
        std::calloc(size_t(numZones) * std::max(numVars, 1), sizeof(double *)));
    if (!*VDataBase)
      return Fail("Cannot allocate space for field data");
    *NodeMap = static_cast<int32_t **>(std::calloc(size_t(numZones), sizeof(int32_t *)));
    if (!*NodeMap) {
      std::free(*VDataBase);
      *VDataBase = nullptr;
      return Fail("Cannot allocate space for nodemap");
    }
  }
  ArrayReader reader{file.get(), version,    header, !RawDataspaceAllocated,
                     *NodeMap,   *VDataBase, numVars};
  if (reader.ReadAll())
    return true;
  if (!RawDataspaceAllocated) {
    reader.FreeAll(numZones);
    std::free(*VDataBase);
    std::free(*NodeMap);
    *VDataBase = nullptr;
    *NodeMap = nullptr;
  }
  return false;
}
