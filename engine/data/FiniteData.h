// The engine's side of the rule that data files hold finite values only
// (engine/datawriter/FiniteValues.h): finding a value that is not finite in
// a field-data array or an annotation record, and the messages that refuse
// a write or a load because of it.
#pragma once

#include "engine/ZynTypes.h"
#include "engine/data/BinaryAnnotation.h"
#include "engine/data/FieldData.h"
#include "engine/datawriter/AnnotationRanges.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The index of the first of the Count values of Values that is not finite;
// -1 when every one is (always for integer and bit arrays).
int64_t FirstNonFiniteFieldValue(const FieldData_s *Values, int64_t Count);

// The first position, size or coordinate of the record that is not finite;
// none when every one is.
std::optional<double> FirstNonFiniteAnnotationValue(const DataFileGeom_s &Geom);
std::optional<double> FirstNonFiniteAnnotationValue(const DataFileText_s &Text);

// A record's numeric field whose value lies outside its one range
// (engine/datawriter/AnnotationRanges.h): a file holding it would not load.
struct AnnotationValueOutOfRange {
  const AnnotationFieldRange *Range; // NULL for a coordinate of a geometry
  double Value;
  // A coordinate's bound: that of the geometry's data type.
  double Max = AnnotationHugeValue;
};
// The value of Field in a record (integers as doubles; of a shape field its
// first value); NaN for a field the record has not.
double AnnotationFieldValue(const DataFileGeom_s &Geom, AnnotationField Field);
double AnnotationFieldValue(const DataFileText_s &Text, AnnotationField Field);
// Sets Field of a record to Value (an integer field takes it truncated);
// FALSE for a field the record has not.
bool SetAnnotationFieldValue(DataFileGeom_s *Geom, AnnotationField Field, double Value);
bool SetAnnotationFieldValue(DataFileText_s *Text, AnnotationField Field, double Value);
// Every value of a shape field (annotation ShapeX, ShapeY, ShapeZ) of the
// geometry, of every segment; none for another field.
std::vector<double *> AnnotationShapeValues(DataFileGeom_s *Geom, AnnotationField Field);
// Every real field of the record kept as the records keep it: a magnitude
// below AnnotationTinyValue as 0 (KeptAnnotationValue).
void KeepAnnotationValues(DataFileGeom_s *Geom);
void KeepAnnotationValues(DataFileText_s *Text);
// Range is a row of the record's kind whose condition the record meets
// (a frame position's row for a record placed in the frame).
bool AnnotationRangeApplies(const DataFileGeom_s &Geom, const AnnotationFieldRange &Range);
bool AnnotationRangeApplies(const DataFileText_s &Text, const AnnotationFieldRange &Range);
// The first field of the record outside the row of the table that applies
// to it (annotationrange::All, in order); none when every one is within.
// The coordinates of a geometry are not looked at.
std::optional<AnnotationValueOutOfRange> FirstAnnotationFieldOutOfRange(const DataFileGeom_s &Geom);
std::optional<AnnotationValueOutOfRange> FirstAnnotationFieldOutOfRange(const DataFileText_s &Text);
// The first such field of the record, or a coordinate of a geometry beyond
// the bound of its data type (GeometryValueBoundOf); none when every one is
// within.
std::optional<AnnotationValueOutOfRange> FirstAnnotationValueOutOfRange(const DataFileGeom_s &Geom);
std::optional<AnnotationValueOutOfRange> FirstAnnotationValueOutOfRange(const DataFileText_s &Text);
// The first value of the record that a data file cannot hold: not finite,
// or outside its range.
std::optional<AnnotationValueOutOfRange> FirstUnwritableAnnotationValue(const DataFileGeom_s &Geom);
std::optional<AnnotationValueOutOfRange> FirstUnwritableAnnotationValue(const DataFileText_s &Text);
// "<Option's last word>" Value Out of Range.  Value must be within the
// range:  <min> to <max>: the setters' message for Range.
std::string AnnotationRangeMessage(const AnnotationFieldRange &Range);
// Reports that the value of What ("geometry 2 of the frame") cannot be
// written: "Cannot write the arrowhead size 60 of geometry 2 of the frame:
// it must lie within 0 to 50." (in shown units), or the message of
// ReportNonFiniteValue for a value that is not finite.
void ReportUnwritableAnnotationValue(const AnnotationValueOutOfRange &Bad, const std::string &What);

// Reports that Value, found at Where ("variable 3 (C) of zone 1, point 5"),
// cannot be written: "Cannot write a value that is not a number (<Where>):
// data files hold finite values only." ("an infinite value" for one).
void ReportNonFiniteValue(double Value, const std::string &Where);

// Reports that Value, found at Where in a binary data file ("variable 3 of
// zone 1, point 5"), is not loaded: "Cannot load a value that is not a
// number (<Where>): data files hold finite values only." ("an infinite
// value" for one).
void ReportNonFiniteValueLoaded(double Value, const std::string &Where);
