// Writing a data set as a binary or ASCII data file (see DataWrite.h): the
// choice of what to write, the file written beside its target, the head
// and records, and the zone data of both forms. The ASCII pieces are in
// DataWriteAscii.cpp; the binary layout is described in BinaryDataFile.cpp.
#include "engine/data/DataWrite.h"

#include "engine/base/ErrorReport.h"
#include "engine/base/Files.h"
#include "engine/base/HeapString.h"
#include "engine/base/Paths.h"
#include "engine/data/BinaryDataFile.h"
#include "engine/data/BinaryIO.h"
#include "engine/data/DataLoadFrame.h"
#include "engine/data/DataWriteAscii.h"
#include "engine/data/FiniteData.h"
#include "engine/data/VarNameAlt.h"
#include "engine/data/ZoneVarEdit.h"
#include "engine/datawriter/AddOnWriterCore.h"
#include "platform/os/Os.h"
#include "platform/os/ReplacementFile.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr double ZoneMarker = 299;
constexpr double EndOfHeaderMarker = 357;

// ---- What is written ---------------------------------------------------------------

struct SetOwner {
  Set_pa Set = nullptr;
  ~SetOwner() { DeallocSet(&Set); }
};

// The choices of one write once resolved against the data set.
struct WriteJob {
  FILE *File = nullptr;
  const DataSet_s *DataSet = nullptr; // NULL without data
  const FrameAnnotations_s *Annotations = nullptr;
  Boolean_t IncludeText, IncludeGeom, IncludeCustomLabels;
  Boolean_t Binary, PointFormat, KeepNumbering;
  // The records' attachments name zones (not the XY maps of an XY frame).
  bool RecordsAttachToZones = true;
  int Precision;
  const Set_s *Zones = nullptr;
  const Set_s *Vars = nullptr;

  int32_t NumVarsWritten() const {
    if (!DataSet)
      return 0;
    return KeepNumbering ? DataSet->NumVars : MemberCount(Vars);
  }
  // The variable numbers whose slot is written: every number with
  // KeepNumbering, else the members of the set.
  bool VarWritten(int32_t Var) const { return KeepNumbering || InSet(Vars, Var); }
  bool ZoneWritten(int32_t Zone) const { return KeepNumbering || InSet(Zones, Zone); }
  // The zone a text or geometry attached to Zone (-1 none) is attached to
  // in the file. Without KeepNumbering the file numbers its zones anew, so
  // the record takes its zone's place among them; a record of a zone left
  // out of the file has none to go with and stays out too (nullopt).
  // Records written without data, and those attached to XY maps, keep
  // their number.
  std::optional<int32_t> FileZone(int32_t Zone) const {
    if (Zone < 0 || !DataSet || KeepNumbering || !RecordsAttachToZones)
      return Zone;
    if (!InSet(Zones, Zone))
      return std::nullopt;
    int32_t place = 0;
    for (int32_t z = GetNextMember(Zones, BAD_SET_VALUE); z != BAD_SET_VALUE && z < Zone;
         z = GetNextMember(Zones, z))
      ++place;
    return place;
  }
};

bool WriteMarker(FILE *File, double Marker) {
  return WriteBinaryValue(File, Marker, FieldDataType_Float);
}

bool PutText(FILE *File, const char *Text) {
  return std::fputs(Text, File) >= 0;
}

// ---- Head and records --------------------------------------------------------------

bool WriteVarNames(const WriteJob &Job) {
  for (int32_t v = 0; v < Job.DataSet->NumVars; ++v) {
    if (!Job.VarWritten(v))
      continue;
    UniqueHeapString name(GetNameAlias(Job.DataSet->VarNames, v, 0));
    if (!WriteDataString(Job.File, name ? name.get() : "", Job.Binary))
      return false;
  }
  return true;
}

bool WriteHead(const WriteJob &Job, const DataSet_s *FrameDataSet) {
  if (Job.Binary) {
    const char *title = FrameDataSet ? FrameDataSet->Title : " ";
    if (!WriteMagicAndVersion(Job.File) || !WriteDataString(Job.File, title, true) ||
        !WriteBinaryInt32(Job.File, Job.NumVarsWritten()))
      return false;
    return !Job.DataSet || WriteVarNames(Job);
  }
  if (!Job.DataSet)
    return true;
  // Quoted as every string of the file, so that a title with a double
  // quote or the codes 128 to 159 reads back whole.
  if (Job.DataSet->Title &&
      !PutText(Job.File, ("TITLE     = " + QuotedDataString(Job.DataSet->Title) + "\n").c_str()))
    return false;
  return PutText(Job.File, "VARIABLES = ") && WriteVarNames(Job);
}

bool WriteRecords(const WriteJob &Job) {
  for (size_t t = 0; Job.IncludeText && t < Job.Annotations->Texts.size(); ++t) {
    const DataFileText_s &text = Job.Annotations->Texts[t];
    const std::optional<int32_t> zone = Job.FileZone(text.Zone);
    if (zone && !(Job.Binary ? WriteBinaryTextRecord(Job.File, &text, *zone)
                             : WriteAsciiTextRecord(Job.File, text, *zone)))
      return false;
  }
  for (size_t g = 0; Job.IncludeGeom && g < Job.Annotations->Geoms.size(); ++g) {
    const DataFileGeom_s &geom = Job.Annotations->Geoms[g];
    const std::optional<int32_t> zone = Job.FileZone(geom.Zone);
    if (zone && !(Job.Binary ? WriteBinaryGeometryRecord(Job.File, &geom, *zone)
                             : WriteAsciiGeometryRecord(Job.File, geom, *zone)))
      return false;
  }
  const DataSet_s *labels = CurrentFrameDataSet();
  for (int32_t l = 0; Job.IncludeCustomLabels && l < labels->NumCustomLabels; ++l) {
    const StringList_s *set = labels->CustomLabels[l];
    if (!(Job.Binary ? WriteBinaryCustomLabelsRecord(Job.File, set)
                     : WriteAsciiCustomLabelsRecord(Job.File, set)))
      return false;
  }
  return true;
}

bool WriteBinaryZoneHeader(FILE *File, const DataSet_s *DataSet, int32_t Zone) {
  const ZoneSpec_t &zone = DataSet->Zones[Zone];
  bool ordered = zone.Type == ZoneType_Ordered;
  return WriteMarker(File, ZoneMarker) && WriteDataString(File, zone.Name, true) &&
         WriteBinaryInt32(File, ordered ? 0 : 2) && WriteBinaryInt32(File, -1) &&
         WriteBinaryInt32(File, zone.IMax) && WriteBinaryInt32(File, zone.JMax) &&
         WriteBinaryInt32(File, ordered ? zone.KMax : zone.Type - 1);
}

bool WriteBinaryPlaceholderZone(FILE *File) {
  return WriteMarker(File, ZoneMarker) && WriteDataString(File, "ZOMBIE", true) &&
         WriteBinaryInt32(File, 0) && WriteBinaryInt32(File, -1) && WriteBinaryInt32(File, 0) &&
         WriteBinaryInt32(File, 0) && WriteBinaryInt32(File, 0);
}

// ---- Zone data -----------------------------------------------------------------------

// The array written for variable Var of the zone: NULL for a variable
// outside the set, a zone that is not written, or a missing array (all of
// them written as bytes of 0).
const FieldData_s *WrittenArray(const WriteJob &Job, int32_t Zone, int32_t Var) {
  if (!IsZoneEnabled(Job.DataSet, Zone) || !InSet(Job.Vars, Var))
    return nullptr;
  return GetFieldDataPtr(Job.DataSet, Zone, Var);
}

bool WriteTypes(const WriteJob &Job, int32_t Zone) {
  if (!Job.Binary && !PutText(Job.File, "DT=("))
    return false;
  for (int32_t v = 0; v < Job.DataSet->NumVars; ++v) {
    if (!Job.VarWritten(v))
      continue;
    const FieldData_s *values = WrittenArray(Job, Zone, v);
    FieldDataType_e type = values ? GetFieldDataType(values) : FieldDataType_Byte;
    if (!WriteValueTypeWord(Job.File, type, Job.Binary, false))
      return false;
  }
  return Job.Binary || PutText(Job.File, ")\n");
}

// One value of variable Var at Index in ASCII; " 0" for a variable written
// without values.
bool WriteAsciiPointValue(const WriteJob &Job, const FieldData_s *Values, int32_t Index) {
  return Values ? WriteAsciiValue(Job.File, Values, Index, Job.Precision) : PutText(Job.File, " 0");
}

bool WriteBlockValues(const WriteJob &Job, int32_t Zone, int32_t NumPoints) {
  static const char Zeros[4096] = {};
  int32_t perLine = 80 / (Job.Precision + 5);
  for (int32_t v = 0; v < Job.DataSet->NumVars; ++v) {
    if (!Job.VarWritten(v))
      continue;
    const FieldData_s *values = WrittenArray(Job, Zone, v);
    if (values && values->Count != NumPoints)
      return false;
    if (Job.Binary) {
      if (values) {
        if (!WriteValueBlock(Job.File, const_cast<FieldData_pa>(values), 0, NumPoints))
          return false;
        continue;
      }
      for (int64_t left = NumPoints; left > 0; left -= int64_t(sizeof Zeros)) {
        size_t n = static_cast<size_t>(std::min<int64_t>(left, sizeof Zeros));
        if (std::fwrite(Zeros, 1, n, Job.File) != n)
          return false;
      }
      continue;
    }
    for (int32_t p = 0; p < NumPoints; ++p) {
      if (!WriteAsciiPointValue(Job, values, p))
        return false;
      if (((p + 1) % perLine == 0 || p == NumPoints - 1) && !PutText(Job.File, "\n"))
        return false;
    }
  }
  return true;
}

bool WritePointValues(const WriteJob &Job, int32_t Zone, int32_t NumPoints) {
  std::vector<const FieldData_s *> arrays;
  for (int32_t v = 0; v < Job.DataSet->NumVars; ++v) {
    if (!Job.VarWritten(v))
      continue;
    const FieldData_s *values = WrittenArray(Job, Zone, v);
    if (values && values->Count != NumPoints)
      return false;
    arrays.push_back(values);
  }
  for (int32_t p = 0; p < NumPoints; ++p) {
    for (const FieldData_s *values : arrays)
      if (!WriteAsciiPointValue(Job, values, p))
        return false;
    if (!PutText(Job.File, "\n"))
      return false;
  }
  return true;
}

bool WriteConnectivity(const WriteJob &Job, int32_t Zone) {
  const NodeMap_s *map = GetZoneNodeMap(Job.DataSet, Zone);
  if (!map)
    return false;
  const int32_t *nodes = GetNodeMapNodesPtr(map);
  if (Job.Binary && !WriteBinaryInt32(Job.File, 0))
    return false;
  for (int32_t e = 0; e < map->NumElements; ++e) {
    for (int32_t n = 0; n < map->PtsPerElement; ++n) {
      int32_t node = nodes[int64_t(e) * map->PtsPerElement + n] + 1;
      bool ok = Job.Binary ? WriteBinaryInt32(Job.File, node)
                           : std::fprintf(Job.File, " %ld", long(node)) >= 0;
      if (!ok)
        return false;
    }
    if (!Job.Binary && !PutText(Job.File, "\n"))
      return false;
  }
  return true;
}

// The data of one zone: in binary files its data section (after the
// marker), in ASCII files the type list and the values.
bool WriteZoneData(const WriteJob &Job, int32_t Zone) {
  if (Job.Binary && !WriteBinaryInt32(Job.File, 0))
    return false;
  if (!WriteTypes(Job, Zone))
    return false;
  if (!IsZoneEnabled(Job.DataSet, Zone))
    return true;
  const ZoneSpec_t &zone = Job.DataSet->Zones[Zone];
  int32_t numPoints = static_cast<int32_t>(GetZoneNumPoints(&zone));
  bool point = !Job.Binary && Job.PointFormat;
  if (!(point ? WritePointValues(Job, Zone, numPoints) : WriteBlockValues(Job, Zone, numPoints)))
    return false;
  return zone.Type == ZoneType_Ordered || WriteConnectivity(Job, Zone);
}

bool WriteZones(const WriteJob &Job) {
  for (int32_t z = 0; z < Job.DataSet->NumZones; ++z) {
    if (!Job.ZoneWritten(z))
      continue;
    bool inSet = InSet(Job.Zones, z);
    bool ok;
    if (Job.Binary)
      ok = inSet ? WriteBinaryZoneHeader(Job.File, Job.DataSet, z)
                 : WriteBinaryPlaceholderZone(Job.File);
    else
      ok = inSet ? WriteAsciiZoneHeader(Job.File, Job.DataSet, z, Job.PointFormat) &&
                       WriteZoneData(Job, z)
                 : WriteAsciiPlaceholderZone(Job.File);
    if (!ok)
      return false;
  }
  if (!Job.Binary)
    return true;
  if (!WriteMarker(Job.File, EndOfHeaderMarker))
    return false;
  for (int32_t z = 0; z < Job.DataSet->NumZones; ++z)
    if (Job.ZoneWritten(z) && (!WriteMarker(Job.File, ZoneMarker) || !WriteZoneData(Job, z)))
      return false;
  return true;
}

bool WriteWholeFile(const WriteJob &Job, const DataSet_s *FrameDataSet) {
  if (!WriteHead(Job, FrameDataSet) || !WriteRecords(Job))
    return false;
  if (Job.DataSet)
    return WriteZones(Job);
  return !Job.Binary || WriteMarker(Job.File, EndOfHeaderMarker);
}

// Every value the job writes is finite and, in a text or geometry record,
// within its field's range (FiniteData.h), in a variable within its type's
// bound (IsStorableFieldValue): what is written loads again as itself.
// Else the first value that is not is reported and nothing may be written.
bool WrittenValuesFinite(const WriteJob &Job) {
  for (size_t t = 0; Job.IncludeText && t < Job.Annotations->Texts.size(); ++t)
    if (auto bad = FirstUnwritableAnnotationValue(Job.Annotations->Texts[t])) {
      ReportUnwritableAnnotationValue(*bad, "text " + std::to_string(t + 1) + " of the frame");
      return false;
    }
  for (size_t g = 0; Job.IncludeGeom && g < Job.Annotations->Geoms.size(); ++g)
    if (auto bad = FirstUnwritableAnnotationValue(Job.Annotations->Geoms[g])) {
      ReportUnwritableAnnotationValue(*bad, "geometry " + std::to_string(g + 1) + " of the frame");
      return false;
    }
  if (!Job.DataSet)
    return true;
  for (int32_t z = GetNextMember(Job.Zones, BAD_SET_VALUE); z != BAD_SET_VALUE;
       z = GetNextMember(Job.Zones, z)) {
    if (!IsZoneEnabled(Job.DataSet, z))
      continue;
    const int64_t numPoints = GetZoneNumPoints(&Job.DataSet->Zones[z]);
    for (int32_t v = GetNextMember(Job.Vars, BAD_SET_VALUE); v != BAD_SET_VALUE;
         v = GetNextMember(Job.Vars, v)) {
      const FieldData_s *values = GetFieldDataPtr(Job.DataSet, z, v);
      const int64_t count = values ? std::min<int64_t>(numPoints, values->Count) : 0;
      const int64_t at = FirstNonFiniteFieldValue(values, count);
      // A single-precision value beyond what the data file readers keep (a
      // binary file brought it) would read back changed.
      const int64_t beyond = at < 0 ? FirstUnstorableFieldValue(values, count) : -1;
      if (at < 0 && beyond < 0)
        continue;
      UniqueHeapString name(GetVarName(Job.DataSet, v));
      const std::string where = "variable " + std::to_string(v + 1) + " (" +
                                (name ? name.get() : "") + ") of zone " + std::to_string(z + 1) +
                                ", point " + std::to_string((at < 0 ? beyond : at) + 1);
      if (at >= 0) {
        ReportNonFiniteValue(GetFieldDataValue(values, static_cast<int32_t>(at)), where);
        return false;
      }
      const double value = GetFieldDataValue(values, static_cast<int32_t>(beyond));
      const double bound = FieldValueBoundOf(GetFieldDataType(values));
      char text[512];
      std::snprintf(text, sizeof text,
                    "Cannot write the value %.9G of %s: it must lie within %G to %G.", value,
                    where.c_str(), -bound, bound);
      ReportError(text);
      return false;
    }
  }
  return true;
}

// A written zone holds a written variable of type BIT.
bool WritesBitValues(const WriteJob &Job) {
  for (int32_t z = GetNextMember(Job.Zones, BAD_SET_VALUE); z != BAD_SET_VALUE;
       z = GetNextMember(Job.Zones, z))
    for (int32_t v = GetNextMember(Job.Vars, BAD_SET_VALUE); v != BAD_SET_VALUE;
         v = GetNextMember(Job.Vars, v))
      if (GetFieldDataType(GetFieldDataPtr(Job.DataSet, z, v)) == FieldDataType_Bit)
        return true;
  return false;
}

} // namespace

Boolean_t WriteDataSetFile(const char *WriteFileName, Boolean_t NoOverwriteQuery,
                           Boolean_t IncludeText, Boolean_t IncludeGeom,
                           Boolean_t IncludeCustomLabels, Boolean_t IncludeData,
                           const Set_s *ZonesToWrite, const Set_s *VarsToWrite,
                           Boolean_t WriteBinary, Boolean_t UsePointFormat, int16_t AsciiPrecision,
                           Boolean_t KeepNumbering) {
  if (!WriteBinary && (AsciiPrecision < 0 || AsciiPrecision > 50)) {
    ReportError("Invalid ASCII precision valid in dataset write");
    return false;
  }
  DataSet_s *dataSet = CurrentFrameDataSet();
  IncludeData = IncludeData && dataSet;
  SetOwner zones;
  SetOwner vars;
  if (IncludeData && (!SetupSourceZoneSet(ZonesToWrite, &zones.Set, -1, true) ||
                      !SetupVarSet(VarsToWrite, &vars.Set, false)))
    return false;
  static const FrameAnnotations_s NoAnnotations;
  const FrameAnnotations_s &annotations =
      CurrentFrame() ? GetFrameAnnotations(CurrentFrame()) : NoAnnotations;
  IncludeText = IncludeText && !annotations.Texts.empty();
  IncludeGeom = IncludeGeom && !annotations.Geoms.empty();
  IncludeCustomLabels = IncludeCustomLabels && dataSet && dataSet->NumCustomLabels > 0;
  if (!IncludeText && !IncludeGeom && !IncludeCustomLabels && !IncludeData) {
    ReportError("Nothing to write out");
    return false;
  }

  if (!WriteBinary && IncludeText && !CheckAsciiTextRecords(annotations.Texts))
    return false;

  WriteJob job;
  job.DataSet = IncludeData ? dataSet : nullptr;
  job.Annotations = &annotations;
  job.IncludeText = IncludeText;
  job.IncludeGeom = IncludeGeom;
  job.IncludeCustomLabels = IncludeCustomLabels;
  job.Binary = WriteBinary;
  job.PointFormat = UsePointFormat;
  job.KeepNumbering = KeepNumbering;
  job.RecordsAttachToZones = !CurrentFrame() || Frames().GetFrameMode(CurrentFrame()) != Frame_XY;
  job.Precision = AsciiPrecision;
  job.Zones = zones.Set;
  job.Vars = vars.Set;
  if (!WrittenValuesFinite(job))
    return false;

  os::ReplacementFile file;
  if (!OpenReplacementChecked(WriteFileName, NoOverwriteQuery, &file))
    return false;
  job.File = file.Stream();
  if (!WriteWholeFile(job, dataSet) || !file.Commit()) {
    file.Abandon();
    ReportFileIOError();
    return false;
  }

  bool warnBits = !WriteBinary && UsePointFormat && job.DataSet && WritesBitValues(job);
  bool whole = job.DataSet && job.NumVarsWritten() == dataSet->NumVars &&
               EqualSets(zones.Set, dataSet->EnabledZones) &&
               EqualSets(vars.Set, dataSet->EnabledVars);
  if (whole) {
    ResetLoadInfoToFile(dataSet, WriteFileName);
    if (!warnBits)
      dataSet->RequiresSaving = false;
  }
  if (warnBits)
    ReportWarning("An ASCII file in POINT format was written with one or more variables with a "
                  "datatype of BIT. This file cannot be read back in to Zynaris. You must use "
                  "BLOCK format when BIT data types are used if you want to be able to read the "
                  "file back into Zynaris.");
  return true;
}
