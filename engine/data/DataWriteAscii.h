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

// "ZONE T=" with the quoted name, then the sizes, packing and element type.
Boolean_t WriteAsciiZoneHeader(FILE *File, const DataSet_s *DataSet, int32_t Zone,
                               Boolean_t PointFormat);
// The placeholder line of a zone that is not written.
Boolean_t WriteAsciiPlaceholderZone(FILE *File);
// One value of the array, with a blank in front: floating point with
// Precision significant digits, integers rounded to the nearest whole
// number (int32 in a field of Precision characters).
Boolean_t WriteAsciiValue(FILE *File, const FieldData_s *Values, int32_t Index, int Precision);
Boolean_t WriteAsciiTextRecord(FILE *File, const DataFileText_s &Text);
Boolean_t WriteAsciiGeometryRecord(FILE *File, const DataFileGeom_s &Geom);
Boolean_t WriteAsciiCustomLabelsRecord(FILE *File, const StringList_s *Labels);
