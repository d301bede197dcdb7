// The one range of each numeric field of the text and geometry records, in
// the units the records store (fractions of the frame, radians). Every road
// a value takes shares these: the macro and dialog setters of DEFAULTTEXT,
// DEFAULTGEOM and the attach commands take only values within them, the
// streaming writer's records and the engine's data-file writers refuse a
// record holding a value outside them, and the binary and ASCII readers
// refuse such a value in a file. So a value that is taken is written and
// read back, whatever the writer.
//
// Where the readers of the two file forms once differed the narrower range
// holds: ellipse points 3..360 and line spacing 0..5 (the ASCII reader's).
// Binary files may hold the wider values of older writers (ellipse points
// 2..720, line spacing 0..50); the binary reader brings those into range
// (ReadLegacy* below) rather than refusing the file.
#pragma once

#include "engine/addonapi/ZynAddOnTypes.h"
#include "engine/datawriter/FiniteValues.h"

#include <cstdint>

enum class AnnotationRecord { Geometry, Text };

struct AnnotationFieldRange {
  AnnotationRecord Record;
  const char *Name;      // in messages: "arrowhead size"
  const char *Option;    // the option path under $!ATTACHGEOM or $!ATTACHTEXT
  const char *AsciiWord; // the parameter of the ASCII data file's record
  double Min, Max;       // stored units
  double Scale;          // shown value = stored value x Scale (100 percent, degrees)
  bool Integer;
  int32_t Offset; // integers: shown value = stored value + Offset
};

constexpr double AnnotationPercent = 100.0;
constexpr double AnnotationDegrees = 57.29577951308232;
// Any position: the magnitude text numbers are limited to.
constexpr double AnnotationHugeValue = 1e150;
// The largest zone number a file may hold (0-based); -1 is no zone. The
// setters keep to the zones a data set may have (32700, the last 32699).
constexpr int32_t AnnotationMaxZone = 32700;

namespace annotationrange {

using enum AnnotationRecord;

// Geometry.
inline constexpr AnnotationFieldRange GeomX{
    Geometry, "X position", "XYZPOS X", "X", -AnnotationHugeValue, AnnotationHugeValue,
    1,        false,        0};
inline constexpr AnnotationFieldRange GeomY{
    Geometry, "Y position", "XYZPOS Y", "Y", -AnnotationHugeValue, AnnotationHugeValue,
    1,        false,        0};
inline constexpr AnnotationFieldRange GeomZ{
    Geometry, "Z position", "XYZPOS Z", "Z", -AnnotationHugeValue, AnnotationHugeValue,
    1,        false,        0};
inline constexpr AnnotationFieldRange GeomZone{Geometry,          "zone", "ZONE", "ZN", -1,
                                               AnnotationMaxZone, 1,      true,   1};
inline constexpr AnnotationFieldRange PatternLength{
    Geometry, "pattern length", "PATTERNLENGTH", "PL", 0.0001, 1, AnnotationPercent, false, 0};
inline constexpr AnnotationFieldRange LineThickness{
    Geometry, "line thickness", "LINETHICKNESS", "LT", 1e-06, 1, AnnotationPercent, false, 0};
inline constexpr AnnotationFieldRange EllipsePoints{
    Geometry, "number of ellipse points", "NUMELLIPSEPTS", "EP", 3, 360, 1, true, 0};
inline constexpr AnnotationFieldRange ArrowheadSize{
    Geometry, "arrowhead size", "ARROWHEADSIZE", "ASZ", 0, 0.5, AnnotationPercent, false, 0};
// 1 to 90 degrees, the bounds a hair wide so that both read back.
inline constexpr AnnotationFieldRange ArrowheadAngle{Geometry,
                                                     "arrowhead angle",
                                                     "ARROWHEADANGLE",
                                                     "AAN",
                                                     0.017453292419943294,
                                                     1.5707963268948966,
                                                     AnnotationDegrees,
                                                     false,
                                                     0};

// Text.
inline constexpr AnnotationFieldRange TextX{
    Text, "X position", "XYPOS X", "X", -AnnotationHugeValue, AnnotationHugeValue, 1, false, 0};
inline constexpr AnnotationFieldRange TextY{
    Text, "Y position", "XYPOS Y", "Y", -AnnotationHugeValue, AnnotationHugeValue, 1, false, 0};
inline constexpr AnnotationFieldRange TextZone{Text, "zone", "ZONE", "ZN", -1, AnnotationMaxZone,
                                               1,    true,   1};
// One turn either way, a hair wide.
inline constexpr AnnotationFieldRange TextAngle{
    Text,  "angle", "ANGLE", "A", -6.283185307279586, 6.283185307279586, AnnotationDegrees,
    false, 0};
inline constexpr AnnotationFieldRange LineSpacing{
    Text, "line spacing", "LINESPACING", "LS", 0, 5, 1, false, 0};
inline constexpr AnnotationFieldRange BoxMargin{Text, "box margin",      "BOX MARGIN", "BXM", 0,
                                                20,   AnnotationPercent, false,        0};
inline constexpr AnnotationFieldRange BoxLineThickness{
    Text, "box line thickness", "BOX LINETHICKNESS", "LT", 1e-06, 1, AnnotationPercent, false, 0};
// Every unit's heights lie within this; the setters narrow it per unit.
inline constexpr AnnotationFieldRange TextHeight{
    Text, "height", "TEXTSHAPE HEIGHT", "H", 0, AnnotationHugeValue, 1, false, 0};

// The whole table, for the checks of a record and for whoever goes over
// every field.
inline constexpr const AnnotationFieldRange *All[] = {
    &GeomX,         &GeomY,         &GeomZ,          &GeomZone,   &PatternLength,   &LineThickness,
    &EllipsePoints, &ArrowheadSize, &ArrowheadAngle, &TextX,      &TextY,           &TextZone,
    &TextAngle,     &LineSpacing,   &BoxMargin,      &TextHeight, &BoxLineThickness};

} // namespace annotationrange

// Value lies within Range (a value that is not a number does not).
constexpr bool IsWithinAnnotationRange(double Value, const AnnotationFieldRange &Range) {
  return Value >= Range.Min && Value <= Range.Max;
}

// The wider ranges older writers left in binary files, and the value such a
// file's field is brought to.
constexpr int32_t LegacyMinEllipsePoints = 2;
constexpr int32_t LegacyMaxEllipsePoints = 720;
constexpr double LegacyMaxLineSpacing = 50;
constexpr double BringIntoAnnotationRange(double Value, const AnnotationFieldRange &Range) {
  return Value < Range.Min ? Range.Min : Value > Range.Max ? Range.Max : Value;
}

// The values of a geometry's shape (sizes, polyline points), kept in the
// geometry's data type: a data file holds a single-precision value within
// plus or minus 1e36 and a double within 1e150 (beyond, the converter clamps
// it), and reads a smaller magnitude than Tiny as 0. Every road that makes a
// shape value keeps to the bound of its data type, so that the value is
// written and read back by either file form and by a layout: the add-on
// setters limit one to it, the Geometry dialog and a magnification refuse
// one beyond it, and the data writers refuse to write one. A value below
// Tiny is kept as 0.
//
// Layouts and binary files may hold single-precision values beyond 1e36
// that a float carries (up to 3.40282347e38, far shapes drawn before the
// bound): the macro reader and the binary reader keep such a geometry in
// double precision, its values as they were (KeepsGeometryInDouble), and
// refuse only a value no float holds.
struct GeometryValueBound {
  double Max;
  double Tiny;
};
constexpr GeometryValueBound SingleGeometryValueBound{SingleValueFileBound, 1e-36};
constexpr GeometryValueBound DoubleGeometryValueBound{AnnotationHugeValue, 1e-150};

// The bound of DataType: double precision's for FieldDataType_Double, else
// single precision's (the only other type a geometry has).
constexpr const GeometryValueBound &GeometryValueBoundOf(FieldDataType_e DataType) {
  return DataType == FieldDataType_Double ? DoubleGeometryValueBound : SingleGeometryValueBound;
}
// Value lies within plus or minus the bound of DataType (a value that is
// not a number does not).
constexpr bool IsWithinGeometryValueBound(double Value, FieldDataType_e DataType) {
  return Value >= -GeometryValueBoundOf(DataType).Max && Value <= GeometryValueBoundOf(DataType).Max;
}
// Value as a geometry of DataType keeps it: a magnitude below Tiny is 0.
constexpr double KeptGeometryValue(double Value, FieldDataType_e DataType) {
  return (Value < 0 ? -Value : Value) < GeometryValueBoundOf(DataType).Tiny ? 0.0 : Value;
}
// Value limited to the bound of DataType (a value that is not a number is
// left to the caller), then kept as above.
constexpr double LimitToGeometryValueBound(double Value, FieldDataType_e DataType) {
  const double max = GeometryValueBoundOf(DataType).Max;
  return KeptGeometryValue(Value > max ? max : Value < -max ? -max : Value, DataType);
}

// The largest magnitude a single-precision geometry's value may have been
// given: what a float holds.
constexpr double SingleGeometryCarriedMax = 3.40282347e38;
// A single-precision geometry holding Value is kept in double precision:
// the float holds it, a data file's single precision does not.
constexpr bool KeepsGeometryInDouble(double Value) {
  const double magnitude = Value < 0 ? -Value : Value;
  return magnitude > SingleGeometryValueBound.Max && magnitude <= SingleGeometryCarriedMax;
}
// A geometry of DataType may be given Value from a file or macro: within the
// bound of its data type, or for single precision one a float holds (then
// kept in double precision). A value that is not a number may not.
constexpr bool IsGeometryValueTaken(double Value, FieldDataType_e DataType) {
  return DataType == FieldDataType_Double ? IsWithinGeometryValueBound(Value, DataType)
                                          : Value >= -SingleGeometryCarriedMax &&
                                                Value <= SingleGeometryCarriedMax;
}
