// The engine's binary data file above the byte level: title and variables,
// the header records (zones, custom labels, user records; text and geometry
// are in BinaryAnnotation.h), the zone data sections, and a whole file read
// into a new data set or written from one. The loader's choice of zones and
// variables, name matching and skipping belong to the load, not here.
//
// Every count, size and node number read is checked before it sizes memory
// or indexes an array; a corrupt or truncated file is reported and leaves
// every existing data set as it was.
#pragma once

#include "engine/ZynTypes.h"
#include "engine/base/HeapString.h"
#include "engine/base/StringList.h"
#include "engine/data/BinaryAnnotation.h"
#include "engine/data/BinaryIO.h"
#include "engine/data/DataSet.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

// Owns a string list in C++ code.
struct StringListOwnerDeleter {
  void operator()(StringList_pa List) const { StringListDealloc(&List); }
};
using OwnedStringList = std::unique_ptr<StringList_s, StringListOwnerDeleter>;

// The header of one binary data file: everything before the zone data.
struct BinaryHeader_s {
  UniqueHeapString Title;
  int32_t NumVars = 0; // 0 for a file without zones
  OwnedStringList VarNames;
  std::vector<ZoneSpec_t> Zones; // one per zone record, in order; names owned
  std::vector<DataFileText_s> Texts;
  std::vector<DataFileGeom_s> Geoms;
  std::vector<OwnedStringList> CustomLabels; // the first 10 sets
  OwnedStringList UserRecords;               // NULL when the file has none
  // The warnings of values brought into today's range (ReadGeometryRecord):
  // a load reads a header twice, and tells them once (ReportHeaderWarnings).
  std::vector<std::string> Warnings;

  BinaryHeader_s() = default;
  BinaryHeader_s(const BinaryHeader_s &) = delete;
  BinaryHeader_s &operator=(const BinaryHeader_s &) = delete;
  ~BinaryHeader_s();
};

// ---- Header ------------------------------------------------------------------
// Each reads from the stream's position in a file of Version (a record's
// marker already read) and returns FALSE when what it reads is invalid.

// The title, NumVars and the variable names. Title and VarNames may be NULL
// to read and drop them. "Out of space while allocating var names" when the
// list cannot be had.
Boolean_t ReadTitleAndVarNames(FILE *File, int16_t Version, char **Title, int32_t *NumVars,
                               StringList_pa *VarNames);
// A zone record into *ZoneSpec (the name a new heap string). Reports
// "Datafile is corrupted" for sizes that do not make a zone (or exceed
// 2147483646 points) and "Datafile corrupted: Invalid element type for FE
// DataSet".
Boolean_t ReadZoneHeader(FILE *File, int16_t Version, ZoneSpec_t *ZoneSpec);
// One custom-label set into a new list (*Labels NULL: read and dropped).
Boolean_t ReadCustomLabelsRecord(FILE *File, int16_t Version, StringList_pa *Labels);
// One user record into a new heap string (Text NULL: read and dropped).
Boolean_t ReadUserRecord(FILE *File, int16_t Version, char **Text);
// The whole header, from just after the version information to the end
// marker. On failure reports "Invalid header in binary datafile" and leaves
// *Header empty.
Boolean_t ReadBinaryHeader(FILE *File, int16_t Version, BinaryHeader_s *Header);
// Reports the header's Warnings, each once, in the order they were met.
void ReportHeaderWarnings(const BinaryHeader_s &Header);
// The message of a header that cannot be read, and of a file a load cannot
// read a header from.
inline constexpr const char *InvalidHeaderMessage = "Invalid header in binary datafile";

// ---- Zone data -------------------------------------------------------------------

// The data section of zone record Zone of Header, read into zone slot Zone of
// DataSet, which already holds the file's variables 0..NumVars-1. A zone
// without points (an empty placeholder) is read but not added. Shared
// variables and connectivity are copied from zone Zone-1 of DataSet. The
// section itself is read by ReadZoneSection (BinaryZoneSection.h), as in
// every reader of the format.
Boolean_t ReadZoneDataSection(FILE *File, int16_t Version, const BinaryHeader_s *Header,
                              int32_t Zone, DataSet_s *DataSet);

// ---- Whole files -------------------------------------------------------------------

// Reads FileName into a new data set: title, variables, every zone with its
// values and connectivity (empty placeholder zones stay holes), and the
// custom labels. The text, geometry and user records go to *Annotations when
// it is given (the header's other members are left empty there). Bytes after
// the last zone data section make the file corrupt. NULL, after
// reporting, when the file cannot be read; a file that is not a binary data
// file is reported as corrupt, since this reader has no converter to hand it
// to.
DataSet_s *ReadBinaryDataSet(const char *FileName, BinaryHeader_s *Annotations);

// Writes DataSet (NULL: annotations only) with the text, geometry and user
// records of Annotations (may be NULL) as a version 75 file: every zone and
// variable number is kept, a missing zone written as the placeholder
// "ZOMBIE", a missing variable as bytes of 0.
Boolean_t WriteBinaryDataSet(FILE *File, const DataSet_s *DataSet,
                             const BinaryHeader_s *Annotations);

// The pieces of WriteBinaryDataSet, each with its marker.
Boolean_t WriteBinaryZoneRecord(FILE *File, const DataSet_s *DataSet, int32_t Zone);
Boolean_t WriteBinaryZoneData(FILE *File, const DataSet_s *DataSet, int32_t Zone);
Boolean_t WriteBinaryCustomLabelsRecord(FILE *File, const StringList_s *Labels);
Boolean_t WriteBinaryUserRecord(FILE *File, const char *Text);
