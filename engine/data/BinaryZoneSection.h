// One zone data section of the binary data file, read and checked in one
// place for every reader of the format: the whole-file reader, the engine's
// load and the add-on read into arrays. A reader hands ReadZoneSection a
// target that owns the memory of the values and node numbers and knows the
// zones read before; every count and node number is checked here, before
// the target is asked for memory. The byte layout is in BinaryZoneSection.cpp.
#pragma once

#include "engine/ZynTypes.h"
#include "engine/data/DataSet.h"
#include "engine/data/LoadStatus.h"

#include <cstdint>
#include <cstdio>
#include <vector>

// Where the values of one variable of a zone go: a field-data array or an
// array of doubles of Count values; neither when the values are not kept.
struct ZoneColumn_s {
  FieldData_pa Field = nullptr;
  double *Doubles = nullptr;
  int64_t Count = 0;

  bool Exists() const { return Field || Doubles; }
};

// The connectivity of the zone before, which a zone that shares it copies.
struct ZoneNodes_s {
  const int32_t *Nodes = nullptr;
  int64_t Count = 0; // node numbers, elements x nodes per element
  int32_t Type = ZoneType_Ordered;
};

// The sizes of a section's zone in the file and, after the IJK skip, in
// memory. MemPoints is 0 only for an empty placeholder zone.
struct ZoneSectionSizes_s {
  int64_t FilePoints = 0;
  int32_t MemI = 0, MemJ = 0, MemK = 0;
  int64_t MemPoints = 0;
};

// The head of a section: which variables the zone shares with the zone
// before, and the value type of every variable in the file.
struct ZoneSectionHead_s {
  std::vector<bool> Shared;
  std::vector<FieldDataType_e> Types;
};

// The memory a zone's section is read into. The reader calls nothing of it
// for an empty placeholder zone.
class ZoneSectionTarget {
public:
  virtual ~ZoneSectionTarget() = default;

  // The number of the zone (from 0) as the reader's messages name it.
  virtual int32_t ZoneNumber() const = 0;

  // The message that refuses variables shared with the zone before; NULL
  // when this zone may share them.
  virtual const char *RefuseSharedVariables() const = 0;
  // Whether the values of file variable Var are kept.
  virtual bool KeepsVariable(int32_t Var) const = 0;
  // The same variable in the zone before, which a shared variable copies;
  // a column that does not exist when there is none.
  virtual ZoneColumn_s PreviousColumn(int32_t Var) const = 0;
  // Makes the zone and the columns of its kept variables, MemPoints values
  // each. Called once the section's head is read and its size checked
  // against the file. FALSE after reporting when memory cannot be had.
  virtual bool MakeColumns(const ZoneSectionSizes_s &Sizes, const ZoneSectionHead_s &Head) = 0;
  // The column MakeColumns made for Var.
  virtual ZoneColumn_s Column(int32_t Var) const = 0;

  // Whether the zone's node numbers are kept.
  virtual bool KeepsNodes() const = 0;
  // The connectivity of the zone before into *Previous; the message that
  // refuses sharing it when the zone may not.
  virtual const char *PreviousNodes(ZoneNodes_s *Previous) const = 0;
  // Room for Count node numbers of the zone; NULL after reporting when
  // memory cannot be had.
  virtual int32_t *MakeNodes(int64_t Count) = 0;

  // Progress: a BLOCK section starts on file variable Var; a POINT section
  // has read Count points (every LoadStatusPointInterval points). FALSE
  // from PointsRead ends the read without a message: the user stopped it.
  virtual void VariableStarted(int32_t /*Var*/) {}
  virtual bool PointsRead(int64_t /*Count*/) { return true; }
};

// Reads the data section of the zone Spec (its record in the header) of a
// file of Version with NumVars variables into Target. Skip holds the I, J
// and K skip of ordered zones (NULL: every point). FALSE after reporting.
Boolean_t ReadZoneSection(FILE *File, int16_t Version, int32_t NumVars, const ZoneSpec_t &Spec,
                          const int32_t *Skip, ZoneSectionTarget &Target);

// Every zone data section holds at least four bytes per variable (a value
// type, a shared-variable number or a float32 value), so the rest of a file
// cannot hold more zones times variables than a quarter of its bytes; every
// reader checks this before it sizes a table by that product. Files of a few
// empty placeholder zones are let through by a slack. Reports a corrupted
// file.
Boolean_t CheckZoneSectionsFit(FILE *File, int32_t NumZones, int32_t NumVars);

// After the last zone data section the file ends; anything more is reported
// as a corrupted file.
Boolean_t CheckEndAfterLastZone(FILE *File);

// A section read into zone Zone of a data set, whose variable VarMap[v]
// receives file variable v (VarMap NULL: the same number). A zone that is
// not wanted is read and dropped. A zone may share variables unless it is
// the first of its file or PreviousLoaded is FALSE (the zone before was
// left out of the load); it may share connectivity unless it is zone 0 or
// PreviousLoaded is FALSE.
class DataSetZoneTarget : public ZoneSectionTarget {
public:
  DataSetZoneTarget(DataSet_s *DataSet, int32_t Zone, const ZoneSpec_t &Spec, const int32_t *VarMap,
                    bool Wanted, bool FirstOfFile, bool PreviousLoaded,
                    LoadStatusScope *Status = nullptr)
      : DataSet(DataSet), Zone(Zone), Spec(Spec), VarMap(VarMap), Wanted(Wanted),
        FirstOfFile(FirstOfFile), PreviousLoaded(PreviousLoaded), Status(Status) {}

  // Whether the zone was added to the data set.
  bool Added() const { return ZoneAdded; }

  int32_t ZoneNumber() const override { return Zone; }
  const char *RefuseSharedVariables() const override;
  bool KeepsVariable(int32_t Var) const override;
  ZoneColumn_s PreviousColumn(int32_t Var) const override;
  bool MakeColumns(const ZoneSectionSizes_s &Sizes, const ZoneSectionHead_s &Head) override;
  ZoneColumn_s Column(int32_t Var) const override;
  bool KeepsNodes() const override { return Wanted; }
  const char *PreviousNodes(ZoneNodes_s *Previous) const override;
  int32_t *MakeNodes(int64_t Count) override;
  void VariableStarted(int32_t Var) override;
  bool PointsRead(int64_t Count) override;

private:
  int32_t DataSetVar(int32_t Var) const { return VarMap ? VarMap[Var] : Var; }
  static ZoneColumn_s ColumnOf(FieldData_pa Field);

  DataSet_s *DataSet;
  int32_t Zone;
  const ZoneSpec_t &Spec;
  const int32_t *VarMap;
  bool Wanted;
  bool FirstOfFile;
  bool PreviousLoaded;
  LoadStatusScope *Status;
  bool ZoneAdded = false;
};
