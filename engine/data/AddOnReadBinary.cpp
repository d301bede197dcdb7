// A binary data file read into plain arrays for an add-on (see
// AddOnReadBinary.h). The header comes from the binary reader and every
// zone data section from the section reader (BinaryZoneSection.h), which
// this file gives arrays of doubles and node numbers to fill.
#include "engine/data/AddOnReadBinary.h"

#include "engine/base/ErrorReport.h"
#include "engine/base/HeapString.h"
#include "engine/data/BinaryDataFile.h"
#include "engine/data/BinaryIO.h"
#include "engine/data/BinaryZoneSection.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

// Reads a binary data file into plain arrays that an add-on can own. The file is opened and its
// header read first, and the header outputs are handed out before any zone data is touched.
// ReadAllZones then makes one ArrayZoneTarget per zone, which tells the section reader where
// values and node numbers go. The NodeMap and VDataBase tables are the shared state: a zone that
// repeats variables or connectivity finds them in the entries of the zone before it. A failed read
// frees what this call allocated and leaves the caller's own arrays alone.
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
  // A failed allocation is not reported here: the loop is skipped and the caller receives NULL.
  auto *array = static_cast<int32_t *>(std::malloc(Zones.size() * sizeof(int32_t)));
  for (size_t z = 0; array && z < Zones.size(); ++z)
    array[z] = Get(Zones[z]);
  return array;
}

// Everything handed out is a copy or a fresh array, because Header is destroyed when
// AddOnReadBinaryData returns.
void HandOutHeader(const BinaryHeader_s &Header, int16_t Version, int16_t *IVersion,
                   char **DataSetTitle, int16_t *NumZones, int16_t *NumVars,
                   StringList_pa *VarNames, StringList_pa *ZoneNames, int32_t **NumPtsI,
                   int32_t **NumPtsJ, int32_t **NumPtsK, int32_t **ZoneType,
                   StringList_pa *UserRec) {
  const std::vector<ZoneSpec_t> &zones = Header.Zones;
  // Without zones the name lists and the size arrays come back NULL; the user record list is made
  // in either case.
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
  // For a finite-element zone IMax is the node count, and JMax * KMax is the length of its node
  // list (see PreviousNodes).
  fill(NumPtsI, [](const ZoneSpec_t &Z) { return Z.IMax; });
  fill(NumPtsJ, [](const ZoneSpec_t &Z) { return Z.JMax; });
  fill(NumPtsK, [](const ZoneSpec_t &Z) { return Z.KMax; });
  fill(ZoneType, [](const ZoneSpec_t &Z) { return static_cast<int32_t>(Z.Type); });
  if (UserRec)
    *UserRec = NewListOf(Header.UserRecords.get());
}

// ---- Zone data -----------------------------------------------------------------------------

// The points of a zone: the nodes of a finite-element zone; 0 for an empty
// placeholder.
int64_t PointsOf(const ZoneSpec_t &Zone) {
  // Tested before the type, so a finite-element zone with 8 nodes but a JMax of 0 also has no
  // points.
  if (Zone.IMax == 0 || Zone.JMax == 0 || Zone.KMax == 0)
    return 0;
  // The first factor is widened so that the product is formed in 64 bits: 2000 x 2000 x 2000 is
  // 8,000,000,000.
  return Zone.Type == ZoneType_Ordered ? int64_t(Zone.IMax) * Zone.JMax * Zone.KMax : Zone.IMax;
}

// The arrays of one zone, as a target of the zone section reader: values as
// doubles, node numbers in a plain array. With Allocate FALSE the caller's
// arrays are filled and a NULL array is skipped in the file.
class ArrayZoneTarget : public ZoneSectionTarget {
public:
  ArrayZoneTarget(const std::vector<ZoneSpec_t> &Zones, int32_t Zone, int32_t NumVars,
                  bool Allocate, int32_t **NodeMap, double **VDataBase)
      : Zones(Zones), Zone(Zone), NumVars(NumVars), Allocate(Allocate), NodeMap(NodeMap),
        VDataBase(VDataBase) {}

  int32_t ZoneNumber() const override { return Zone; }
  // NULL means that sharing is accepted. The first zone has nothing before it to share; the
  // message counts zones from 1, Zone from 0.
  const char *RefuseSharedVariables() const override {
    return Zone == 0 ? "Cannot dup vars for zone 1" : nullptr;
  }
  // When allocating, a NULL entry just means that the array is not made yet, so Allocate is tested
  // first.
  bool KeepsVariable(int32_t Var) const override { return Allocate || Values(Zone, Var); }
  ZoneColumn_s PreviousColumn(int32_t Var) const override {
    return Zone == 0 ? ZoneColumn_s{} : ColumnOf(Zone - 1, Var);
  }
  // Does nothing when the caller supplied the arrays. If one allocation fails, the arrays already
  // made stay in the table, where FreeAllZones finds them.
  bool MakeColumns(const ZoneSectionSizes_s &Sizes, const ZoneSectionHead_s &) override {
    for (int32_t v = 0; v < NumVars && Allocate; ++v)
      if (!(Values(Zone, v) =
                static_cast<double *>(std::malloc(size_t(Sizes.MemPoints) * sizeof(double)))))
        return Fail("Cannot allocate space for field data");
    return true;
  }
  ZoneColumn_s Column(int32_t Var) const override { return ColumnOf(Zone, Var); }

  bool KeepsNodes() const override { return Allocate || NodeMap[Zone]; }
  const char *PreviousNodes(ZoneNodes_s *Previous) const override {
    if (Zone == 0)
      return "Must include previous zone if duplicating connectivity list";
    const ZoneSpec_t &previous = Zones[Zone - 1];
    if (previous.Type == ZoneType_Ordered || !NodeMap[Zone - 1])
      return "Datafile incorrectly uses FECONNECT for FEZONE when previous zone is not FE";
    Previous->Nodes = NodeMap[Zone - 1];
    Previous->Count = int64_t(previous.JMax) * previous.KMax;
    Previous->Type = previous.Type;
    return nullptr;
  }
  int32_t *MakeNodes(int64_t Count) override {
    if (Allocate &&
        !(NodeMap[Zone] = static_cast<int32_t *>(std::malloc(size_t(Count) * sizeof(int32_t)))))
      Fail("Cannot allocate space for connectivity list");
    return NodeMap[Zone];
  }

private:
  // Returns the table entry by reference so that MakeColumns can store into it. Entries run by
  // zone, then by variable: with 5 variables, variable 1 of zone 2 is entry 11.
  double *&Values(int32_t Z, int32_t Var) const { return VDataBase[size_t(Z) * NumVars + Var]; }
  ZoneColumn_s ColumnOf(int32_t Z, int32_t Var) const {
    ZoneColumn_s column;
    column.Doubles = Values(Z, Var);
    column.Count = PointsOf(Zones[Z]);
    return column;
  }

  const std::vector<ZoneSpec_t> &Zones;
  int32_t Zone;
  int32_t NumVars;
  bool Allocate;
  int32_t **NodeMap;
  double **VDataBase;
};

// Every zone data section in order, one per zone record, and nothing after.
bool ReadAllZones(FILE *File, int16_t Version, const BinaryHeader_s &Header, bool Allocate,
                  int32_t **NodeMap, double **VDataBase) {
  int32_t numZones = static_cast<int32_t>(Header.Zones.size());
  // Zones must be read in file order, since a zone may take columns or nodes from the one before
  // it.
  for (int32_t z = 0; z < numZones; ++z) {
    ArrayZoneTarget target(Header.Zones, z, Header.NumVars, Allocate, NodeMap, VDataBase);
    if (!ReadZoneSection(File, Version, Header.NumVars, Header.Zones[z], nullptr, target))
      return false;
  }
  return CheckEndAfterLastZone(File);
}

// Entries that were not reached are still NULL from calloc, and free ignores NULL, so a partly
// filled table can be passed. The two tables themselves are left to the caller.
void FreeAllZones(int32_t NumZones, int32_t NumVars, int32_t **NodeMap, double **VDataBase) {
  for (int32_t z = 0; z < NumZones; ++z) {
    for (int32_t v = 0; v < NumVars; ++v)
      std::free(VDataBase[size_t(z) * NumVars + v]);
    std::free(NodeMap[z]);
  }
}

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
  // Closes the file on every return from here on.
  std::unique_ptr<FILE, int (*)(FILE *)> file(opened, std::fclose);
  BinaryHeader_s header;
  if (!ReadBinaryHeader(file.get(), version, &header))
    return false;
  ReportHeaderWarnings(header);
  // Comes before the data is read, so after a later failure the caller still has header outputs to
  // free.
  HandOutHeader(header, version, IVersion, DataSetTitle, NumZones, NumVars, VarNames, ZoneNames,
                NumPtsI, NumPtsJ, NumPtsK, ZoneType, UserRec);
  int32_t numZones = static_cast<int32_t>(header.Zones.size());
  if (GetHeaderInfoOnly || numZones == 0)
    return true;

  int32_t numVars = header.NumVars;
  if (!CheckZoneSectionsFit(file.get(), numZones, numVars))
    return false;
  // calloc gives the NULL entries that FreeAllZones relies on. Counting at least one variable per
  // zone avoids a request for 0 bytes, where a NULL result would look like a failure.
  if (!RawDataspaceAllocated) {
    *VDataBase = static_cast<double **>(
        std::calloc(size_t(numZones) * std::max(numVars, 1), sizeof(double *)));
    if (!*VDataBase)
      return Fail("Cannot allocate space for field data");
    *NodeMap = static_cast<int32_t **>(std::calloc(size_t(numZones), sizeof(int32_t *)));
    if (!*NodeMap) {
      // Reset as well as freed, so that the caller is not left with a dangling pointer.
      std::free(*VDataBase);
      *VDataBase = nullptr;
      return Fail("Cannot allocate space for nodemap");
    }
  }
  if (ReadAllZones(file.get(), version, header, !RawDataspaceAllocated, *NodeMap, *VDataBase))
    return true;
  if (!RawDataspaceAllocated) {
    // The arrays go first, because the tables hold the pointers to them.
    FreeAllZones(numZones, numVars, *NodeMap, *VDataBase);
    std::free(*VDataBase);
    std::free(*NodeMap);
    *VDataBase = nullptr;
    *NodeMap = nullptr;
  }
  return false;
}
