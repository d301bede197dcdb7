// Reading one zone data section of the binary data file for every reader
// (see BinaryZoneSection.h), and the target that reads it into a data set.
// The zone records that describe the sections are read in BinaryDataFile.cpp.
#include "engine/data/BinaryZoneSection.h"

#include "engine/base/ErrorReport.h"
#include "engine/data/BinaryIO.h"
#include "engine/data/DataLoadVarNames.h"
#include "engine/data/FieldData.h"
#include "engine/data/FiniteData.h"
#include "engine/datawriter/FiniteValues.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

namespace {

constexpr const char *CorruptInputMessage = "Corrupt input file";
constexpr const char *RawDataMessage = "Invalid raw data section of binary file";
constexpr const char *PointDataMessage = "Binary datafile corrupted!";
constexpr const char *DataTypeMessage = "Invalid data type - binary input file corrupted";
constexpr double ZoneMarker = 299;
// The values a section may hold; beyond them it is corrupt.
constexpr double ValueLimit = 1e150;

bool Fail(const char *Message) {
  ReportError(Message);
  return false;
}

// Every node number lies within the zone's nodes (0-based).
bool NodesWithin(const int32_t *Nodes, int64_t Count, int32_t NumNodes) {
  return std::all_of(Nodes, Nodes + Count, [&](int32_t n) { return n >= 0 && n < NumNodes; });
}

class SectionReader {
public:
  SectionReader(FILE *File, int16_t Version, int32_t NumVars, const ZoneSpec_t &Spec,
                const int32_t *Skip, ZoneSectionTarget &Target)
      : File(File), Version(Version), NumVars(NumVars), Spec(Spec), Target(Target),
        Ordered(Spec.Type == ZoneType_Ordered) {
    for (int d = 0; d < 3; ++d)
      this->Skip[d] = Skip && Ordered ? std::max(Skip[d], 1) : 1;
    ComputeSizes();
  }

  bool Read() {
    if (!ReadMarker() || !ReadSharedVariables() || !ReadValueTypes())
      return false;
    if (Sizes.MemPoints == 0)
      return true; // an empty placeholder holds no values and no connectivity
    if (ValueBytes() > RemainingFileBytes(File))
      return Fail(Spec.IsBlock ? RawDataMessage : PointDataMessage);
    if (!CheckSharedSources() || !Target.MakeColumns(Sizes, Head))
      return false;
    bool values = Spec.IsBlock ? ReadBlockSection() : ReadPointSection();
    return values && ReadConnectivity();
  }

private:
  void ComputeSizes() {
    bool empty = Spec.IMax == 0 || Spec.JMax == 0 || Spec.KMax == 0;
    if (empty)
      return;
    if (!Ordered) {
      Sizes.FilePoints = Sizes.MemPoints = Spec.IMax;
      Sizes.MemI = Spec.IMax;
      Sizes.MemJ = Spec.JMax;
      Sizes.MemK = Spec.KMax;
      return;
    }
    Sizes.FilePoints = int64_t(Spec.IMax) * Spec.JMax * Spec.KMax;
    Sizes.MemI = ZoneSkipCount(Spec.IMax, Skip[0]);
    Sizes.MemJ = ZoneSkipCount(Spec.JMax, Skip[1]);
    Sizes.MemK = ZoneSkipCount(Spec.KMax, Skip[2]);
    Sizes.MemPoints = int64_t(Sizes.MemI) * Sizes.MemJ * Sizes.MemK;
  }

  bool SkipIsOne() const { return Skip[0] == 1 && Skip[1] == 1 && Skip[2] == 1; }

  // Index in memory of file index N of a dimension of Size points, or -1
  // when the skip drops it: every Skip-th index and the last are kept.
  static int32_t KeptIndex(int32_t N, int32_t Size, int32_t Skip) {
    if (N % Skip == 0)
      return N / Skip;
    return N == Size - 1 ? ZoneSkipCount(Size, Skip) - 1 : -1;
  }

  bool ReadMarker() {
    Boolean_t ok = true;
    double marker = ReadBinaryValue(File, FieldDataType_Float, 0, 1000, &ok);
    return ok && marker == ZoneMarker ? true : Fail(CorruptInputMessage);
  }

  // A count 0..NumVars and as many 1-based variable numbers.
  bool ReadSharedVariables() {
    Head.Shared.assign(NumVars, false);
    if (Version < 46)
      return true;
    Boolean_t ok = true;
    int32_t count = ReadBinaryInt(File, Version, 0, NumVars, &ok);
    for (int32_t i = 0; i < count && ok; ++i) {
      int32_t var = ReadBinaryInt(File, Version, 1, NumVars, &ok);
      if (ok)
        Head.Shared[var - 1] = true;
    }
    if (!ok)
      return Fail(DataFileCorruptedMessage);
    const char *refusal = nullptr;
    if (count > 0 && Sizes.MemPoints > 0 && (refusal = Target.RefuseSharedVariables()))
      return Fail(refusal);
    return true;
  }

  bool ReadValueTypes() {
    Head.Types.assign(NumVars, FieldDataType_Float);
    if (Version < 70)
      return true;
    Boolean_t ok = true;
    for (FieldDataType_e &type : Head.Types)
      type = static_cast<FieldDataType_e>(ReadBinaryInt(File, Version, 1, 6, &ok));
    return ok ? true : Fail(DataTypeMessage);
  }

  // The fewest bytes that the values of the section take. A BLOCK section
  // pads each bit variable to whole bytes; a POINT section packs the bits of
  // all variables in turn.
  int64_t ValueBytes() const {
    int64_t bytes = 0;
    int64_t bits = 0;
    for (int32_t v = 0; v < NumVars; ++v) {
      if (Head.Shared[v])
        continue;
      if (Head.Types[v] == FieldDataType_Bit && !Spec.IsBlock)
        bits += Sizes.FilePoints;
      else
        bytes += FieldValueBytes(Head.Types[v], Sizes.FilePoints);
    }
    return bytes + bits / 8;
  }

  // A kept shared variable needs the same variable in the zone before, with
  // as many points; checked before any memory is made for the zone.
  bool CheckSharedSources() const {
    for (int32_t v = 0; v < NumVars; ++v) {
      if (!Head.Shared[v] || !Target.KeepsVariable(v))
        continue;
      ZoneColumn_s source = Target.PreviousColumn(v);
      if (!source.Exists() || source.Count != Sizes.MemPoints)
        return Fail(DataFileCorruptedMessage);
    }
    return true;
  }

  ZoneColumn_s KeptColumn(int32_t Var) const {
    return Target.KeepsVariable(Var) ? Target.Column(Var) : ZoneColumn_s{};
  }

  static void Store(const ZoneColumn_s &Column, int64_t Index, double Value) {
    if (Column.Field)
      SetFieldDataValue(Column.Field, static_cast<int32_t>(Index), Value);
    else
      Column.Doubles[Index] = Value;
  }

  static void CopyValue(const ZoneColumn_s &Dest, const ZoneColumn_s &Source, int64_t Index) {
    if (Dest.Field)
      CopyFieldDataValue(Dest.Field, static_cast<int32_t>(Index), Source.Field,
                         static_cast<int32_t>(Index));
    else
      Dest.Doubles[Index] = Source.Doubles[Index];
  }

  static void CopyColumn(const ZoneColumn_s &Dest, const ZoneColumn_s &Source) {
    if (Dest.Field)
      CopyFieldDataRange(Dest.Field, 0, 1, Source.Field, 0, -1, 1);
    else
      std::memcpy(Dest.Doubles, Source.Doubles, size_t(Dest.Count) * sizeof(double));
  }

  // The memory index of file point (I, J, K), or -1 when the skip drops it.
  int64_t MemIndex(int32_t I, int32_t J, int32_t K) const {
    int32_t mi = KeptIndex(I, Spec.IMax, Skip[0]);
    int32_t mj = KeptIndex(J, Spec.JMax, Skip[1]);
    int32_t mk = KeptIndex(K, Spec.KMax, Skip[2]);
    if (mi < 0 || mj < 0 || mk < 0)
      return -1;
    return mi + int64_t(mj) * Sizes.MemI + int64_t(mk) * Sizes.MemI * Sizes.MemJ;
  }

  // Where a value lies in the file, for a message: the variable, the zone
  // and the point, counted from 1 (points in file order, I fastest).
  std::string PlaceOf(int32_t Var, int64_t FilePoint) const {
    return "variable " + std::to_string(Var + 1) + " of zone " +
           std::to_string(Target.ZoneNumber() + 1) + ", point " + std::to_string(FilePoint + 1);
  }

  // A data set holds finite values only (FiniteData.h), whatever road a
  // value takes in: one that is not finite is refused with its place.
  bool RefuseNonFinite(double Value, int32_t Var, int64_t FilePoint) {
    ReportNonFiniteValueLoaded(Value, PlaceOf(Var, FilePoint));
    ValueRefused = true;
    return false;
  }

  // One value of file variable Var at FilePoint; Ok FALSE when it cannot be
  // read, is not finite (reported here) or lies beyond the values a section
  // holds.
  double ReadValue(FieldDataType_e Type, int32_t Var, int64_t FilePoint, Boolean_t *Ok) {
    const double value = ReadBinaryValueAsStored(File, Type, Ok);
    if (!*Ok)
      return 0;
    if (!std::isfinite(value))
      *Ok = RefuseNonFinite(value, Var, FilePoint);
    else if (std::fabs(value) > ValueLimit)
      *Ok = false;
    return *Ok ? value : 0;
  }

  // The values of Var that a block read put into Column as they were
  // stored: every one must be finite.
  bool BlockValuesFinite(const ZoneColumn_s &Column, int32_t Var) {
    int64_t at = -1;
    if (Column.Field)
      at = FirstNonFiniteFieldValue(Column.Field, Column.Count);
    else
      at = FirstNonFiniteValue(Column.Doubles, Column.Count);
    if (at < 0)
      return true;
    const double value = Column.Field ? GetFieldDataValue(Column.Field, static_cast<int32_t>(at))
                                      : Column.Doubles[at];
    return RefuseNonFinite(value, Var, at);
  }

  // All file values of one variable one by one, keeping those on the skip
  // grid of an ordered zone.
  bool ReadValueByValue(const ZoneColumn_s &Column, FieldDataType_e Type, int32_t Var) {
    ResetBitCursor();
    Boolean_t ok = true;
    if (!Ordered) {
      for (int32_t p = 0; p < Spec.IMax && ok; ++p) {
        double value = ReadValue(Type, Var, p, &ok);
        if (ok)
          Store(Column, p, value);
      }
      return ok;
    }
    int64_t point = 0;
    for (int32_t k = 0; k < Spec.KMax && ok; ++k)
      for (int32_t j = 0; j < Spec.JMax && ok; ++j)
        for (int32_t i = 0; i < Spec.IMax && ok; ++i, ++point) {
          double value = ReadValue(Type, Var, point, &ok);
          int64_t index = MemIndex(i, j, k);
          if (ok && index >= 0)
            Store(Column, index, value);
        }
    return ok;
  }

  bool ReadBlockVariable(int32_t Var) {
    FieldDataType_e type = Head.Types[Var];
    ZoneColumn_s column = KeptColumn(Var);
    if (Head.Shared[Var]) {
      if (column.Exists())
        CopyColumn(column, Target.PreviousColumn(Var));
      return true;
    }
    Boolean_t ok = true;
    int32_t memEnd = static_cast<int32_t>(Sizes.MemPoints) - 1;
    bool whole = !Ordered || SkipIsOne();
    // Values stored in the file as the column keeps them are read as one
    // block, then checked; any other values one by one.
    bool block = whole && (column.Field ? GetFieldDataType(column.Field) == type
                                        : type == FieldDataType_Double);
    if (!column.Exists())
      ReadValueBlock(File, false, nullptr, type, 0, static_cast<int32_t>(Sizes.FilePoints), &ok);
    else if (block && column.Field)
      ReadValueRange(File, column.Field, true, type, 0, memEnd, &ok);
    else if (block)
      ReadValueBlock(File, true, column.Doubles, type, 0, memEnd + 1, &ok);
    else
      ok = ReadValueByValue(column, type, Var);
    if (ok && block && column.Exists()) {
      // Read as they lay in the file: tiny magnitudes are kept as 0, as
      // every value read one by one (SetFieldDataValue) and every text
      // reader keeps them.
      if (column.Field)
        FlushTinyFieldValues(column.Field, column.Count);
      return BlockValuesFinite(column, Var);
    }
    if (ok)
      return true;
    return ValueRefused ? false : Fail(RawDataMessage);
  }

  bool ReadBlockSection() {
    for (int32_t v = 0; v < NumVars; ++v) {
      Target.VariableStarted(v);
      if (!ReadBlockVariable(v))
        return false;
    }
    return true;
  }

  // One point of a POINT section: every variable's value at the point.
  // Index is -1 for a point the skip drops.
  bool ReadPoint(const std::vector<ZoneColumn_s> &Columns, const std::vector<ZoneColumn_s> &Sources,
                 int64_t Index, int64_t FilePoint) {
    Boolean_t ok = true;
    for (int32_t v = 0; v < NumVars && ok; ++v) {
      bool keep = Columns[v].Exists() && Index >= 0;
      if (Head.Shared[v]) {
        if (keep)
          CopyValue(Columns[v], Sources[v], Index);
        continue;
      }
      double value = ReadValue(Head.Types[v], v, FilePoint, &ok);
      if (ok && keep)
        Store(Columns[v], Index, value);
    }
    return ok;
  }

  bool ReadPointSection() {
    std::vector<ZoneColumn_s> columns(NumVars);
    std::vector<ZoneColumn_s> sources(NumVars);
    for (int32_t v = 0; v < NumVars; ++v) {
      columns[v] = KeptColumn(v);
      if (Head.Shared[v] && columns[v].Exists())
        sources[v] = Target.PreviousColumn(v);
    }
    ResetBitCursor();
    int64_t read = 0;
    if (!Ordered) {
      for (int32_t p = 0; p < Spec.IMax; ++p)
        if (!ReadNextPoint(columns, sources, p, &read))
          return false;
      return true;
    }
    for (int32_t k = 0; k < Spec.KMax; ++k)
      for (int32_t j = 0; j < Spec.JMax; ++j)
        for (int32_t i = 0; i < Spec.IMax; ++i)
          if (!ReadNextPoint(columns, sources, MemIndex(i, j, k), &read))
            return false;
    return true;
  }

  // One point, then the progress report that may stop the read.
  bool ReadNextPoint(const std::vector<ZoneColumn_s> &Columns,
                     const std::vector<ZoneColumn_s> &Sources, int64_t Index, int64_t *Read) {
    if (!ReadPoint(Columns, Sources, Index, *Read))
      return ValueRefused ? false : Fail(PointDataMessage);
    return ++*Read % LoadStatusPointInterval != 0 || Target.PointsRead(*Read);
  }

  // The connectivity of the zone before, checked against this zone's
  // elements and nodes before any memory is made for the copy.
  bool CopyPreviousNodes(int64_t Count) {
    if (!Target.KeepsNodes())
      return true;
    ZoneNodes_s previous;
    if (const char *refusal = Target.PreviousNodes(&previous))
      return Fail(refusal);
    if (previous.Count != Count || previous.Type != Spec.Type ||
        !NodesWithin(previous.Nodes, Count, Spec.IMax))
      return Fail(DataFileCorruptedMessage);
    int32_t *nodes = Target.MakeNodes(Count);
    if (!nodes)
      return false;
    std::copy(previous.Nodes, previous.Nodes + Count, nodes);
    return true;
  }

  // Count 1-based node numbers, each within the zone's nodes, kept 0-based.
  bool ReadNodeNumbers(int64_t Count) {
    if (Count > INT32_MAX || Count * 4 > RemainingFileBytes(File))
      return Fail(DataFileCorruptedMessage);
    int32_t *nodes = nullptr;
    if (Target.KeepsNodes() && !(nodes = Target.MakeNodes(Count)))
      return false;
    Boolean_t ok = true;
    ReadValueBlock(File, nodes != nullptr, nodes, FieldDataType_LongInt, 0,
                   static_cast<int32_t>(Count), &ok);
    if (!ok)
      return Fail(DataFileCorruptedMessage);
    for (int64_t i = 0; nodes && i < Count; ++i) {
      if (nodes[i] < 1 || nodes[i] > Spec.IMax)
        return Fail(DataFileCorruptedMessage);
      --nodes[i];
    }
    return true;
  }

  bool ReadConnectivity() {
    if (Ordered)
      return true;
    Boolean_t ok = true;
    int32_t share = Version >= 62 ? ReadBinaryInt(File, Version, 0, 1, &ok) : 0;
    if (!ok)
      return Fail(DataFileCorruptedMessage);
    int64_t count = int64_t(Spec.JMax) * Spec.KMax;
    return share ? CopyPreviousNodes(count) : ReadNodeNumbers(count);
  }

  FILE *File;
  int16_t Version;
  int32_t NumVars;
  const ZoneSpec_t &Spec;
  ZoneSectionTarget &Target;
  bool Ordered;
  int32_t Skip[3] = {1, 1, 1};
  ZoneSectionSizes_s Sizes;
  ZoneSectionHead_s Head;
  bool ValueRefused = false; // a value that is not finite was reported
};

} // namespace

// Zone data section, version 75 (integers int32):
//
//   field             | size          | values
//   ------------------+---------------+-----------------------------------------------
//   marker 299        | 4             | float32
//   NumShared         | 4             | 0..NumVars                  (from 46, else 0)
//   Shared            | 4 x NumShared | 1-based variables whose values are those of
//                     |               | the zone before; they have no values here
//   ValueType         | 4 x NumVars   | 1 float32, 2 float64, 3 int32, 4 int16,
//                     |               | 5 byte, 6 bit          (from 70, else all 1)
//   values            |               | BLOCK: per variable not shared, its N values;
//                     |               | POINT: per point, one value per variable not
//                     |               | shared. N = IMax JMax KMax (ordered) or IMax
//                     |               | (finite element), I fastest. Bits are packed
//                     |               | eight to a byte, least significant first
//   ShareConnectivity | 4             | finite element, from 62 (else 0): 1 reuses
//                     |               | the connectivity of the zone before
//   connectivity      | 4 x JMax x n  | finite element without ShareConnectivity:
//                     |               | 1-based int32 node numbers, element by element
//
// An empty placeholder zone (sizes 0, whatever its format) ends after the
// value types: it has no values, no ShareConnectivity and no connectivity.
//
// Example, an ordered zone of 2 x 1 x 1 points with one float variable
// holding 1.5 and -2:
//   00 80 95 43  00 00 00 00  01 00 00 00  00 00 C0 3F  00 00 00 C0
Boolean_t ReadZoneSection(FILE *File, int16_t Version, int32_t NumVars, const ZoneSpec_t &Spec,
                          const int32_t *Skip, ZoneSectionTarget &Target) {
  return SectionReader(File, Version, NumVars, Spec, Skip, Target).Read();
}

Boolean_t CheckZoneSectionsFit(FILE *File, int32_t NumZones, int32_t NumVars) {
  int64_t cells = int64_t(NumZones) * std::max(NumVars, 1);
  if (cells <= RemainingFileBytes(File) / 4 + 65536)
    return true;
  ReportError(DataFileCorruptedMessage);
  return false;
}

Boolean_t CheckEndAfterLastZone(FILE *File) {
  if (std::fgetc(File) == EOF)
    return true;
  ReportError(DataFileCorruptedMessage);
  return false;
}

// ---- Into a data set -------------------------------------------------------------------

void DataSetZoneTarget::VariableStarted(int32_t Var) {
  if (Status)
    Status->Var(Wanted && KeepsVariable(Var), Var);
}

bool DataSetZoneTarget::PointsRead(int64_t Count) {
  return !Status || Status->PointsRead(Count);
}

const char *DataSetZoneTarget::RefuseSharedVariables() const {
  if (Wanted && (FirstOfFile || Zone == 0 || !PreviousLoaded))
    return "Must include previous zone in datafile if duplicating variables";
  return nullptr;
}

bool DataSetZoneTarget::KeepsVariable(int32_t Var) const {
  return Wanted && DataSetVar(Var) >= 0;
}

ZoneColumn_s DataSetZoneTarget::ColumnOf(FieldData_pa Field) {
  ZoneColumn_s column;
  column.Field = Field;
  column.Count = Field ? Field->Count : 0;
  return column;
}

ZoneColumn_s DataSetZoneTarget::PreviousColumn(int32_t Var) const {
  if (Zone == 0)
    return {};
  return ColumnOf(GetFieldDataPtr(DataSet, Zone - 1, DataSetVar(Var)));
}

bool DataSetZoneTarget::MakeColumns(const ZoneSectionSizes_s &Sizes,
                                    const ZoneSectionHead_s &Head) {
  if (!Wanted)
    return true;
  ZoneSpec_t reduced = Spec;
  reduced.IMax = Sizes.MemI;
  reduced.JMax = Sizes.MemJ;
  reduced.KMax = Sizes.MemK;
  if (!AddZoneToDataSet(DataSet, Zone, &reduced, true))
    return false;
  ZoneAdded = true;
  for (int32_t v = 0; v < static_cast<int32_t>(Head.Types.size()); ++v) {
    if (!KeepsVariable(v))
      continue;
    FieldData_pa values =
        AllocFieldData(static_cast<int32_t>(Sizes.MemPoints), Head.Types[v], true);
    if (!values)
      return false;
    SetFieldDataPtr(DataSet, Zone, DataSetVar(v), values);
  }
  return true;
}

ZoneColumn_s DataSetZoneTarget::Column(int32_t Var) const {
  return ColumnOf(GetFieldDataPtr(DataSet, Zone, DataSetVar(Var)));
}

const char *DataSetZoneTarget::PreviousNodes(ZoneNodes_s *Previous) const {
  if (Zone == 0 || !PreviousLoaded)
    return "Must include previous zone if duplicating connectivity list";
  const NodeMap_s *map = GetZoneNodeMap(DataSet, Zone - 1);
  if (!map)
    return "Datafile incorrectly uses FECONNECT for FEZONE when previous zone is not FE";
  Previous->Nodes = GetNodeMapNodesPtr(map);
  Previous->Count = int64_t(map->NumElements) * map->PtsPerElement;
  Previous->Type = map->ElementType;
  return nullptr;
}

int32_t *DataSetZoneTarget::MakeNodes(int64_t /*Count: JMax elements of the zone's type*/) {
  NodeMap_pa map = AllocNodeMap(Spec.JMax, Spec.Type, NodeMapStorageKind, true);
  if (!map)
    return nullptr;
  SetZoneNodeMap(DataSet, Zone, map);
  return GetNodeMapNodesPtr(map);
}
