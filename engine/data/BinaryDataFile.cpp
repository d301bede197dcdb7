// The binary data file above the byte level: header records, zone data
// sections and whole files (see BinaryDataFile.h). Text and geometry records
// are in BinaryAnnotation.cpp, the primitives in BinaryIO.cpp.
#include "engine/data/BinaryDataFile.h"

#include "engine/base/ErrorReport.h"
#include "engine/base/Files.h"
#include "engine/base/MacroHeader.h"
#include "engine/base/Paths.h"
#include "engine/base/Processes.h"
#include "engine/data/BinaryIO.h"
#include "engine/data/BinaryZoneSection.h"
#include "engine/datawriter/ZoneHeaderRanges.h"

#include <algorithm>
#include <cinttypes>
#include <cmath>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <sys/types.h>

namespace zr = zoneheaderrange;

BinaryHeader_s::~BinaryHeader_s() {
  for (ZoneSpec_t &zone : Zones)
    std::free(zone.Name);
}

namespace {

constexpr int32_t BinaryMaxCustomLabels = 5000;
constexpr int32_t MaxCustomLabelLength = 49;
constexpr int32_t MaxUserRecordLength = 500;

// Header record markers.
constexpr double ZoneMarker = 299;
constexpr double EndOfHeaderMarker = 357;
constexpr double GeometryMarker = 399;
constexpr double TextMarker = 499;
constexpr double CustomLabelsMarker = 599;
constexpr double UserRecordMarker = 699;

// Zone formats of a zone record.
enum ZoneFormat_e : int32_t {
  ZoneFormat_Block = 0,
  ZoneFormat_Point = 1,
  ZoneFormat_FEBlock = 2,
  ZoneFormat_FEPoint = 3
};

// Reads a marker: a float32 in 0..1000.
double ReadMarker(FILE *File, Boolean_t *Ok) {
  return ReadBinaryValue(File, FieldDataType_Float, 0, 1000, Ok);
}

Boolean_t WriteMarker(FILE *File, double Marker) {
  return WriteBinaryValue(File, Marker, FieldDataType_Float);
}

// Reads one string, trimmed; NULL Result reads and drops it.
Boolean_t ReadTrimmedString(FILE *File, int16_t Version, int32_t MaxLen, char **Result) {
  char *text = nullptr;
  if (!ReadBinaryString(File, Version, MaxLen, &text, Result != nullptr))
    return false;
  if (Result) {
    TrimWhiteSpace(text);
    *Result = text;
  }
  return true;
}

} // namespace

// ---- Title and variables ---------------------------------------------------------

// Right after the version information:
//
//   field     | encoding                 | values
//   ----------+--------------------------+---------------------------------------
//   Title     | string                   | at most 256 characters (80 before 63)
//   NumVars   | integer                  | 0..32700
//   VarNames  | NumVars strings          | at most 64 characters (5 before 63)
//
// Strings and integers are encoded as BinaryIO.cpp shows; all are trimmed.
Boolean_t ReadTitleAndVarNames(FILE *File, int16_t Version, char **Title, int32_t *NumVars,
                               StringList_pa *VarNames) {
  int32_t titleLength = Version < 63 ? 80 : 256;
  int32_t nameLength = Version < 63 ? 5 : 64;
  UniqueHeapString title;
  char *text = nullptr;
  if (!ReadTrimmedString(File, Version, titleLength, Title ? &text : nullptr))
    return false;
  title.reset(text);
  Boolean_t ok = true;
  int32_t numVars = ReadBinaryInt(File, Version, 0, MaxBinaryFileVars, &ok);
  if (!ok)
    return false;
  OwnedStringList names;
  if (VarNames) {
    names.reset(StringListAlloc());
    if (!names) {
      ReportError("Out of space while allocating var names");
      return false;
    }
  }
  for (int32_t v = 0; v < numVars; ++v) {
    char *name = nullptr;
    if (!ReadTrimmedString(File, Version, nameLength, VarNames ? &name : nullptr))
      return false;
    UniqueHeapString owned(name);
    if (names && !StringListAppendString(names.get(), name)) {
      ReportError("Out of space while allocating var names");
      return false;
    }
  }
  if (Title)
    *Title = title.release();
  if (VarNames)
    *VarNames = names.release();
  *NumVars = numVars;
  return true;
}

// ---- Zone records ---------------------------------------------------------------------

namespace {

// The sizes of a zone record make a zone: all 0 (an empty placeholder), or
// a header within the zone header's range table (ZoneHeaderValid; a
// finite-element zone gives its element type in place of KMax).
bool ZoneSizesAreValid(const ZoneSpec_t &Zone, int32_t Format, int32_t ElementType) {
  if (Zone.IMax == 0 && Zone.JMax == 0 && (Zone.KMax == 0 || Zone.Type != ZoneType_Ordered))
    return true;
  return ZoneHeaderValid(Format, Zone.IMax, Zone.JMax,
                         Zone.Type == ZoneType_Ordered ? Zone.KMax : ElementType);
}

} // namespace

// Zone record, version 75 (offsets from the marker; integers int32):
//
//   offset | size | field      | values                       | versions
//   -------+------+------------+------------------------------+---------------------------
//        0 |    4 | marker 299 | float32                      |
//        4 | 4n+4 | ZoneName   | string, at most 64           | at most 10 before 63
//    8+4n  |    4 | ZoneFormat | 0 BLOCK, 1 POINT, 2 FEBLOCK, |
//          |      |            | 3 FEPOINT                    |
//   12+4n  |    4 | Color      | -1 (none: 253 kept) .. 18    | from 63; before 70 15..22
//          |      |            |                              | mean value - 7
//          |    4 | (ignored)  | float32                      | before 60 only
//   16+4n  |    4 | IMax       | 0..2147483646                | finite element: nodes
//   20+4n  |    4 | JMax       | 0..2147483646                | finite element: elements
//   24+4n  |    4 | KMax       | 0..2147483646                | from 60 (else 1); finite
//          |      |            |                              | element from 61: element
//          |      |            |                              | type 0 triangle, 1 quad,
//          |      |            |                              | 2 tetrahedron, 3 brick;
//          |      |            |                              | before 61 always quads
//
// Example, the ordered zone "Z" of 2 x 3 x 1 points:
//   00 80 95 43  5A 00 00 00  00 00 00 00  00 00 00 00  FF FF FF FF
//   02 00 00 00  03 00 00 00  01 00 00 00
Boolean_t ReadZoneHeader(FILE *File, int16_t Version, ZoneSpec_t *ZoneSpec) {
  InitZoneSpec(ZoneSpec);
  char *name = nullptr;
  if (!ReadTrimmedString(File, Version, Version < 63 ? 10 : int32_t(zr::MaxTitleLength), &name))
    return false;
  UniqueHeapString ownedName(name);
  Boolean_t ok = true;
  int32_t format = ReadBinaryInt(File, Version, int32_t(zr::Format.Min), int32_t(zr::Format.Max), &ok);
  if (Version >= 63) {
    int32_t color = ReadBinaryInt(File, Version, -1, 18, &ok);
    if (Version < 70 && color >= 15 && color <= 22)
      color -= 7;
    if (color != -1)
      ZoneSpec->Color = static_cast<int16_t>(color);
  }
  if (Version < 60)
    ReadBinaryValue(File, FieldDataType_Float, -HUGE_VAL, HUGE_VAL, &ok);
  // 0 only in an empty placeholder (ZoneSizesAreValid).
  ZoneSpec->IMax = ReadBinaryInt(File, Version, 0, int32_t(zr::IMax.Max), &ok);
  ZoneSpec->JMax = ReadBinaryInt(File, Version, 0, int32_t(zr::JMax.Max), &ok);
  ZoneSpec->KMax = Version >= 60 ? ReadBinaryInt(File, Version, 0, int32_t(zr::KMax.Max), &ok) : 1;
  if (!ok)
    return false;
  ZoneSpec->IsBlock = format == ZoneFormat_Block || format == ZoneFormat_FEBlock;
  int32_t elementType = 0;
  if (format == ZoneFormat_FEBlock || format == ZoneFormat_FEPoint) {
    elementType = Version >= 61 ? ZoneSpec->KMax : ZoneType_FEQuad - 1;
    if (!zr::Within(elementType, zr::ElementType)) {
      ReportError("Datafile corrupted: Invalid element type for FE DataSet");
      return false;
    }
    ZoneSpec->Type = static_cast<ZoneType_e>(elementType + 1);
    ZoneSpec->KMax = GetPtsPerElement(ZoneSpec->Type);
  }
  if (!ZoneSizesAreValid(*ZoneSpec, format, elementType)) {
    ReportError(DataFileCorruptedMessage);
    return false;
  }
  ZoneSpec->Name = ownedName.release();
  return true;
}

Boolean_t WriteBinaryZoneRecord(FILE *File, const DataSet_s *DataSet, int32_t Zone) {
  if (!IsZoneEnabled(DataSet, Zone)) {
    return WriteMarker(File, ZoneMarker) && WriteDataString(File, "ZOMBIE", true) &&
           WriteBinaryInt32(File, ZoneFormat_Block) && WriteBinaryInt32(File, -1) &&
           WriteBinaryInt32(File, 0) && WriteBinaryInt32(File, 0) && WriteBinaryInt32(File, 0);
  }
  const ZoneSpec_t &zone = DataSet->Zones[Zone];
  bool ordered = zone.Type == ZoneType_Ordered;
  return WriteMarker(File, ZoneMarker) && WriteDataString(File, zone.Name, true) &&
         WriteBinaryInt32(File, ordered ? ZoneFormat_Block : ZoneFormat_FEBlock) &&
         WriteBinaryInt32(File, -1) && WriteBinaryInt32(File, zone.IMax) &&
         WriteBinaryInt32(File, zone.JMax) &&
         WriteBinaryInt32(File, ordered ? zone.KMax : zone.Type - 1);
}

// ---- Custom labels and user records ------------------------------------------------

// Custom-label record:  marker 599 (float32) | Count, integer 1..5000 | Count
// strings of at most 49 characters, trimmed.
// User record:          marker 699 (float32) | one string of at most 500.
//
// Example, the labels "a" and "b":
//   00 C0 15 44  02 00 00 00  61 00 00 00  00 00 00 00  62 00 00 00  00 00 00 00
Boolean_t ReadCustomLabelsRecord(FILE *File, int16_t Version, StringList_pa *Labels) {
  Boolean_t ok = true;
  int32_t count = ReadBinaryInt(File, Version, 1, BinaryMaxCustomLabels, &ok);
  OwnedStringList list;
  if (ok && Labels) {
    list.reset(StringListAlloc());
    if (!list) {
      ReportError("Cannot allocate memory for Custom Labels.");
      return false;
    }
  }
  for (int32_t i = 0; i < count && ok; ++i) {
    char *label = nullptr;
    ok = ReadTrimmedString(File, Version, MaxCustomLabelLength, Labels ? &label : nullptr);
    UniqueHeapString owned(label);
    if (!ok || !list)
      continue;
    if (!StringListAppendString(list.get(), label)) {
      ReportError("Cannot allocate memory for Custom Label.");
      return false;
    }
    if (VerboseFlag)
      WriteLogLine(DebugLogStream(), "Label %d: %s", i + 1, label);
  }
  if (!ok) {
    ReportError("Invalid custom axis label record in binary datafile");
    return false;
  }
  if (Labels)
    *Labels = list.release();
  return true;
}

Boolean_t ReadUserRecord(FILE *File, int16_t Version, char **Text) {
  if (ReadBinaryString(File, Version, MaxUserRecordLength, Text, Text != nullptr))
    return true;
  ReportError("Invalid USERREC record in binary datafile");
  return false;
}

Boolean_t WriteBinaryCustomLabelsRecord(FILE *File, const StringList_s *Labels) {
  int32_t count = StringListCount(Labels);
  if (!WriteMarker(File, CustomLabelsMarker) || !WriteBinaryInt32(File, count))
    return false;
  for (int32_t i = 0; i < count; ++i)
    if (!WriteDataString(File, Labels->Items[i], true))
      return false;
  return true;
}

Boolean_t WriteBinaryUserRecord(FILE *File, const char *Text) {
  return WriteMarker(File, UserRecordMarker) && WriteDataString(File, Text, true);
}

// ---- The whole header ----------------------------------------------------------------

namespace {

// One header record after its marker, kept in Header.
bool ReadHeaderRecord(FILE *File, int16_t Version, double Marker, BinaryHeader_s *Header) {
  if (Marker == ZoneMarker) {
    if (Header->Zones.size() >= static_cast<size_t>(MaxDataSetZones))
      return false;
    ZoneSpec_t zone;
    if (!ReadZoneHeader(File, Version, &zone))
      return false;
    Header->Zones.push_back(zone);
    return true;
  }
  if (Marker == GeometryMarker) {
    DataFileGeom_s geom;
    if (!ReadGeometryRecord(File, Version, &geom, &Header->Warnings))
      return false;
    if (VerboseFlag)
      WriteLogLine(DebugLogStream(), "GEOMETRY: NumSegs = %d",
                   static_cast<int>(geom.Segments.size()));
    Header->Geoms.push_back(std::move(geom));
    return true;
  }
  if (Marker == TextMarker) {
    DataFileText_s text;
    if (!ReadTextRecord(File, Version, &text, &Header->Warnings))
      return false;
    Header->Texts.push_back(std::move(text));
    return true;
  }
  if (Marker == CustomLabelsMarker) {
    // Sets beyond the tenth are read and dropped.
    bool keep = Header->CustomLabels.size() < static_cast<size_t>(MaxCustomLabelSets);
    StringList_pa labels = nullptr;
    if (!ReadCustomLabelsRecord(File, Version, keep ? &labels : nullptr))
      return false;
    if (keep)
      Header->CustomLabels.emplace_back(labels);
    return true;
  }
  if (Marker == UserRecordMarker) {
    char *text = nullptr;
    if (!ReadUserRecord(File, Version, &text))
      return false;
    UniqueHeapString owned(text);
    if (!Header->UserRecords)
      Header->UserRecords.reset(StringListAlloc());
    return Header->UserRecords && StringListAppendString(Header->UserRecords.get(), text);
  }
  return false;
}

bool ReadHeaderRecords(FILE *File, int16_t Version, BinaryHeader_s *Header) {
  char *title = nullptr;
  StringList_pa names = nullptr;
  if (!ReadTitleAndVarNames(File, Version, &title, &Header->NumVars, &names))
    return false;
  Header->Title.reset(title);
  Header->VarNames.reset(names);
  for (;;) {
    Boolean_t ok = true;
    double marker = ReadMarker(File, &ok);
    if (!ok)
      return false;
    if (marker == EndOfHeaderMarker)
      break;
    if (!ReadHeaderRecord(File, Version, marker, Header))
      return false;
  }
  // The variables of a file without zones are of no use.
  if (Header->Zones.empty()) {
    Header->NumVars = 0;
    Header->VarNames.reset();
  }
  return true;
}

} // namespace

// The file after the version information (offsets of a file with magic):
//
//   offset | size | content
//   -------+------+--------------------------------------------------------------
//       12 |      | title and variables (ReadTitleAndVarNames)
//          |      | header records, each begun by its float32 marker, in any order
//          |      | and number: 299 zone, 399 geometry, 499 text, 599 custom
//          |      | labels, 699 user record
//          |    4 | marker 357, end of header
//          |      | one zone data section per zone record, in the same order
void ReportHeaderWarnings(const BinaryHeader_s &Header) {
  for (const std::string &warning : Header.Warnings)
    ReportWarning(warning.c_str());
}

Boolean_t ReadBinaryHeader(FILE *File, int16_t Version, BinaryHeader_s *Header) {
  if (ReadHeaderRecords(File, Version, Header))
    return true;
  for (ZoneSpec_t &zone : Header->Zones)
    std::free(zone.Name);
  Header->Zones.clear();
  Header->Title.reset();
  Header->NumVars = 0;
  Header->VarNames.reset();
  Header->Texts.clear();
  Header->Geoms.clear();
  Header->CustomLabels.clear();
  Header->UserRecords.reset();
  Header->Warnings.clear();
  ReportError(InvalidHeaderMessage);
  return false;
}

// ---- Zone data sections -----------------------------------------------------------------

// The zones of a whole file are all wanted and read without a skip; the
// section layout and its checks are in BinaryZoneSection.cpp.
Boolean_t ReadZoneDataSection(FILE *File, int16_t Version, const BinaryHeader_s *Header,
                              int32_t Zone, DataSet_s *DataSet) {
  const ZoneSpec_t &spec = Header->Zones[Zone];
  DataSetZoneTarget target(DataSet, Zone, spec, nullptr, true, Zone == 0, true);
  return ReadZoneSection(File, Version, Header->NumVars, spec, nullptr, target);
}

namespace {

// The node numbers of the map, 1-based, through a buffer.
bool WriteNodeNumbers(FILE *File, const NodeMap_s *Map) {
  const int32_t *nodes = GetNodeMapNodesPtr(Map);
  int64_t count = int64_t(Map->NumElements) * Map->PtsPerElement;
  constexpr int64_t ChunkSize = 16384;
  std::vector<uint32_t> chunk;
  for (int64_t start = 0; start < count; start += ChunkSize) {
    int64_t n = std::min(ChunkSize, count - start);
    chunk.resize(n);
    for (int64_t i = 0; i < n; ++i) {
      uint32_t number = static_cast<uint32_t>(nodes[start + i] + 1);
      chunk[i] = BinaryWriteSwapBytes ? __builtin_bswap32(number) : number;
    }
    if (std::fwrite(chunk.data(), 4, n, File) != static_cast<size_t>(n))
      return false;
  }
  return true;
}

} // namespace

// The layout of a zone data section is drawn above ReadZoneSection
// (BinaryZoneSection.cpp); the engine writer shares nothing and writes BLOCK
// order only.
Boolean_t WriteBinaryZoneData(FILE *File, const DataSet_s *DataSet, int32_t Zone) {
  bool enabled = IsZoneEnabled(DataSet, Zone);
  int64_t numPoints = enabled ? GetZoneNumPoints(&DataSet->Zones[Zone]) : 0;
  int32_t numVars = DataSet->NumVars;
  std::vector<FieldData_pa> arrays(numVars, nullptr);
  for (int32_t v = 0; v < numVars && enabled; ++v)
    arrays[v] = GetFieldDataPtr(DataSet, Zone, v);
  if (!WriteMarker(File, ZoneMarker) || !WriteBinaryInt32(File, 0))
    return false;
  for (FieldData_pa values : arrays)
    if (!WriteValueTypeWord(File, values ? GetFieldDataType(values) : FieldDataType_Byte, true,
                            false))
      return false;
  static const char Zeros[4096] = {};
  for (FieldData_pa values : arrays) {
    if (values) {
      if (values->Count != numPoints ||
          !WriteValueBlock(File, values, 0, static_cast<int32_t>(numPoints)))
        return false;
      continue;
    }
    // A variable without values is written as bytes of 0.
    for (int64_t left = numPoints; left > 0; left -= sizeof Zeros) {
      size_t n = static_cast<size_t>(std::min<int64_t>(left, sizeof Zeros));
      if (std::fwrite(Zeros, 1, n, File) != n)
        return false;
    }
  }
  NodeMap_pa map = enabled ? GetZoneNodeMap(DataSet, Zone) : nullptr;
  if (!enabled || DataSet->Zones[Zone].Type == ZoneType_Ordered)
    return true;
  if (!map || !WriteBinaryInt32(File, 0))
    return false;
  return WriteNodeNumbers(File, map);
}

// ---- Whole files ------------------------------------------------------------------------

namespace {

struct CheckedFileCloser {
  void operator()(FILE *File) const { CloseFileChecked(&File); }
};
using CheckedFile = std::unique_ptr<FILE, CheckedFileCloser>;

// Gives the data set the file's variables and reads every zone data section.
bool ReadZonesInto(FILE *File, int16_t Version, const BinaryHeader_s &Header, DataSet_s *DataSet) {
  int32_t numZones = static_cast<int32_t>(Header.Zones.size());
  if (numZones == 0)
    return true;
  if (!ExpandDataSet(DataSet, numZones, std::max(Header.NumVars, 1), true))
    return false;
  for (int32_t v = 0; v < Header.NumVars; ++v) {
    UniqueHeapString name(StringListGetString(Header.VarNames.get(), v));
    if (!AddVarToDataSet(DataSet, v, name ? name.get() : "", true))
      return false;
  }
  for (int32_t z = 0; z < numZones; ++z)
    if (!ReadZoneDataSection(File, Version, &Header, z, DataSet))
      return false;
  return CheckEndAfterLastZone(File);
}

} // namespace

DataSet_s *ReadBinaryDataSet(const char *FileName, BinaryHeader_s *Annotations) {
  UniqueHeapString name(DupString(FileName));
  FILE *opened = nullptr;
  if (!name || !OpenFileChecked(&opened, name.get(), true, false, false, true, false))
    return nullptr;
  CheckedFile file(opened);
  int16_t version = GetBinaryFileVersion(file.get());
  if (version == 0)
    ReportError(DataFileCorruptedMessage);
  if (version <= 0 || (version > 71 && version != BinaryFileVersionWritten))
    return nullptr;
  BinaryHeader_s header;
  if (!ReadBinaryHeader(file.get(), version, &header))
    return nullptr;
  ReportHeaderWarnings(header);
  if (!CheckZoneSectionsFit(file.get(), static_cast<int32_t>(header.Zones.size()), header.NumVars))
    return nullptr;
  UniqueDataSet dataSet(AllocDataSet(header.Title.get(), true));
  if (!dataSet || !ReadZonesInto(file.get(), version, header, dataSet.get()))
    return nullptr;
  for (OwnedStringList &labels : header.CustomLabels)
    dataSet->CustomLabels[dataSet->NumCustomLabels++] = labels.release();
  if (Annotations) {
    Annotations->Texts = std::move(header.Texts);
    Annotations->Geoms = std::move(header.Geoms);
    Annotations->UserRecords = std::move(header.UserRecords);
  }
  return dataSet.release();
}

namespace {

// Alternative 0 of a variable's name (the text before the first line feed);
// "" for a variable that does not exist.
std::string WrittenVarName(const DataSet_s *DataSet, int32_t Var) {
  if (!IsVarEnabled(DataSet, Var))
    return "";
  UniqueHeapString name(GetVarName(DataSet, Var));
  if (!name)
    return "";
  std::string text = name.get();
  return text.substr(0, text.find('\n'));
}

bool WriteHead(FILE *File, const DataSet_s *DataSet) {
  const char *title = DataSet ? (DataSet->Title ? DataSet->Title : "") : " ";
  int32_t numVars = DataSet ? DataSet->NumVars : 0;
  if (!WriteMagicAndVersion(File) || !WriteDataString(File, title, true) ||
      !WriteBinaryInt32(File, numVars))
    return false;
  for (int32_t v = 0; v < numVars; ++v)
    if (!WriteDataString(File, WrittenVarName(DataSet, v).c_str(), true))
      return false;
  return true;
}

bool WriteAnnotations(FILE *File, const BinaryHeader_s *Annotations) {
  if (!Annotations)
    return true;
  for (const DataFileText_s &text : Annotations->Texts)
    if (!WriteBinaryTextRecord(File, &text))
      return false;
  for (const DataFileGeom_s &geom : Annotations->Geoms)
    if (!WriteBinaryGeometryRecord(File, &geom))
      return false;
  return true;
}

} // namespace

// Example, the whole file of title "T", one variable "X" and the ordered
// zone "Z" of 2 x 1 x 1 points holding 1.5 and -2 as floats:
//   23 21 5A 59  56 37 35 20  01 00 00 00                   magic, "V75 ", 1
//   54 00 00 00  00 00 00 00                                title
//   01 00 00 00  58 00 00 00  00 00 00 00                   NumVars, "X"
//   00 80 95 43  5A 00 00 00  00 00 00 00  00 00 00 00      zone record
//   FF FF FF FF  02 00 00 00  01 00 00 00  01 00 00 00
//   00 80 B2 43                                             end of header
//   00 80 95 43  00 00 00 00  01 00 00 00  00 00 C0 3F      zone data
//   00 00 00 C0
Boolean_t WriteBinaryDataSet(FILE *File, const DataSet_s *DataSet,
                             const BinaryHeader_s *Annotations) {
  if (!WriteHead(File, DataSet) || !WriteAnnotations(File, Annotations))
    return false;
  for (int32_t i = 0; DataSet && i < DataSet->NumCustomLabels; ++i)
    if (!WriteBinaryCustomLabelsRecord(File, DataSet->CustomLabels[i]))
      return false;
  int32_t numUserRecords = Annotations ? StringListCount(Annotations->UserRecords.get()) : 0;
  for (int32_t i = 0; i < numUserRecords; ++i)
    if (!WriteBinaryUserRecord(File, Annotations->UserRecords->Items[i]))
      return false;
  int32_t numZones = DataSet ? DataSet->NumZones : 0;
  for (int32_t z = 0; z < numZones; ++z)
    if (!WriteBinaryZoneRecord(File, DataSet, z))
      return false;
  if (!WriteMarker(File, EndOfHeaderMarker))
    return false;
  for (int32_t z = 0; z < numZones; ++z)
    if (!WriteBinaryZoneData(File, DataSet, z))
      return false;
  return true;
}
