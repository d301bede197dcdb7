// The ASCII side of writing data files: zone header lines, single values,
// and the text, geometry and custom-label records in the subset of the
// ASCII data-file language that the engine writes. WriteDataSetFile
// (DataWrite.h) puts them together; each returns FALSE when a write fails.
#pragma once

#include "engine/ZynTypes.h"
#include "engine/base/StringList.h"
#include "engine/data/BinaryAnnotation.h"
#include "engine/data/DataSet.h"

#include <cstdio>
#include <vector>

// "ZONE T=" with the quoted name, then the sizes, packing and element type.
Boolean_t WriteAsciiZoneHeader(FILE *File, const DataSet_s *DataSet, int32_t Zone,
                               Boolean_t PointFormat);
// The placeholder line of a zone that is not written.
Boolean_t WriteAsciiPlaceholderZone(FILE *File);
// One value of the array, with a blank in front: floating point with
// Precision significant digits, integers rounded to the nearest whole
// number (int32 in a field of Precision characters).
Boolean_t WriteAsciiValue(FILE *File, const FieldData_s *Values, int32_t Index, int Precision);

// Texts and geometries are written so that the converter and the loader
// take them back:
// - A text positioned in GRID coordinates whose height is in points (which
//   the ASCII language refuses) gets its height in FRAME units, converted
//   with the frame's own unit conversion (the Y size field's point suffix).
//   Without such a conversion it cannot be written: CheckAsciiTextRecords
//   reports "Cannot use POINT height units for text positioned using GRID
//   coordinates." for it, and the write must not begin.
// - A polyline geometry with more points in all than the loader's
//   MaxPtsInALine limit (or than 6000 in one polyline, or more than 50
//   polylines) is written as several GEOMETRY records with the same
//   position and style. Whole polylines are packed into records in order;
//   a polyline longer than a record holds is cut into pieces of one record
//   each that share their joining points, the first piece keeping the
//   arrowhead at the beginning and the last the one at the end.
Boolean_t CheckAsciiTextRecords(const std::vector<DataFileText_s> &Texts);
// Zone, where given, is the zone the record is attached to in the file (-1
// none) in place of its own, as for the binary records.
Boolean_t WriteAsciiTextRecord(FILE *File, const DataFileText_s &Text);
Boolean_t WriteAsciiTextRecord(FILE *File, const DataFileText_s &Text, int32_t Zone);
Boolean_t WriteAsciiGeometryRecord(FILE *File, const DataFileGeom_s &Geom);
Boolean_t WriteAsciiGeometryRecord(FILE *File, const DataFileGeom_s &Geom, int32_t Zone);
Boolean_t WriteAsciiCustomLabelsRecord(FILE *File, const StringList_s *Labels);
