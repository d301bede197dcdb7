// The one range of each field of the text and geometry records, in the
// units the records store (fractions of the frame, radians): the numeric
// fields, the enumerated and integer ones (coordinate system, colours,
// fonts, units ...), positions by their coordinate system, heights by
// their units and a geometry's shape values (sizes and points) by its
// coordinate system and data type. Every road a value takes shares these: the macro and dialog
// setters of DEFAULTTEXT, DEFAULTGEOM and the attach commands take only
// values within them (the attach commands check the whole record once it
// is made), the streaming writer's records and the engine's data-file
// writers refuse a record holding a value outside them, and the ASCII
// reader refuses such a value in a file. So a value that is taken is
// written and read back, whatever the writer.
//
// Where the readers of the two file forms once differed the narrower range
// holds: ellipse points 3..360 and line spacing 0..5 (the ASCII reader's).
// Binary files may hold the wider values of older writers (ellipse points
// 2..720, line spacing 0..50, positions and heights to 1e150, colours to
// 255, frame-offset positions, height units that do not suit the
// position); the binary reader brings those into range with a warning that
// names the field, rather than refusing the file.
#pragma once

#include "engine/addonapi/ZynAddOnTypes.h"
#include "engine/datawriter/FiniteValues.h"

#include <cstdint>

enum class AnnotationRecord { Geometry, Text };

// The fields of the two records (a text's colour is its Color).
enum class AnnotationField {
  None,
  PosCoordMode,
  Scope,
  XPos,
  YPos,
  ZPos,
  Zone,
  Color,
  FillColor,
  IsFilled,
  GeomType,
  LinePattern,
  PatternLength,
  LineThickness,
  NumEllipsePts,
  ArrowheadStyle,
  ArrowheadAttachment,
  ArrowheadSize,
  ArrowheadAngle,
  DataType,
  BFont,
  FontHeightUnits,
  FontHeight,
  BoxType,
  BoxMargin,
  BoxLineThickness,
  BoxColor,
  BoxFillColor,
  Angle,
  LineSpacing,
  Anchor,
  // Every X (Y, Z) value of a geometry's shape: the size of a square, the
  // radius of a circle, the width (height) of a rectangle, an axis of an
  // ellipse, the offsets of a polyline's points from the anchor.
  ShapeX,
  ShapeY,
  ShapeZ,
};

constexpr bool IsShapeField(AnnotationField Field) {
  return Field == AnnotationField::ShapeX || Field == AnnotationField::ShapeY ||
         Field == AnnotationField::ShapeZ;
}

struct AnnotationFieldRange {
  AnnotationRecord Record;
  const char *Name;      // in messages: "arrowhead size"
  const char *Option;    // the option path under $!ATTACHGEOM or $!ATTACHTEXT
  const char *AsciiWord; // the parameter of the ASCII data file's record
  double Min, Max;       // stored units
  double Scale;          // shown value = stored value x Scale (100 percent, degrees)
  bool Integer;
  int32_t Offset; // integers: shown value = stored value + Offset
  AnnotationField Field = AnnotationField::None;
  // The range holds only while the record's field WhenField is WhenValue
  // (a position by coordinate system, a height by its units) and AndField
  // is AndValue (a grid shape value by its data type); None: always.
  AnnotationField WhenField = AnnotationField::None;
  int32_t WhenValue = 0;
  AnnotationField AndField = AnnotationField::None;
  int32_t AndValue = 0;

  constexpr AnnotationFieldRange Of(AnnotationField F) const {
    AnnotationFieldRange r = *this;
    r.Field = F;
    return r;
  }
  constexpr AnnotationFieldRange When(AnnotationField F, int32_t Value) const {
    AnnotationFieldRange r = *this;
    r.WhenField = F;
    r.WhenValue = Value;
    return r;
  }
  constexpr AnnotationFieldRange And(AnnotationField F, int32_t Value) const {
    AnnotationFieldRange r = *this;
    r.AndField = F;
    r.AndValue = Value;
    return r;
  }
};

constexpr double AnnotationPercent = 100.0;
constexpr double AnnotationDegrees = 57.29577951308232;
// Any number: the magnitude text numbers are limited to.
constexpr double AnnotationHugeValue = 1e150;
// A grid position: what a float holds, the engine's grid limits
// (engine/data/ValueLimits.h, GridLimits).
constexpr double AnnotationGridMax = 3.40282347e38;
// The largest zone number a binary file may hold (0-based); -1 is no zone.
// The records keep to the zones a data set may have (32700, the last
// 32699), as the setters do; the binary reader brings a larger one in.
constexpr int32_t AnnotationMaxZone = 32700;
constexpr int32_t AnnotationLastZone = AnnotationMaxZone - 1;
// The colours a record may name: BLACK .. WHITE and CUST1 .. CUST8, the
// colours the macro language and the ASCII data file have words for.
constexpr int32_t AnnotationLastColor = 15;

// The values of a geometry's shape (sizes, polyline points), kept in the
// geometry's data type: a data file holds a single-precision value within
// plus or minus 1e36 and a double within 1e150, and reads a smaller
// magnitude than Tiny as 0. A grid geometry's
// shape values keep to the bound of its data type, a frame geometry's to
// the frame (the shape rows of the table below), on every road.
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
// The largest float not above the single-precision bound (the float 1e36
// is stored as): of the values a float holds, the same ones lie within
// either.
constexpr double SingleGeometryValueMax = 9.9999996169031625e35;
static_assert(double(float(SingleValueFileBound)) == SingleGeometryValueMax);
constexpr GeometryValueBound DoubleGeometryValueBound{AnnotationHugeValue, 1e-150};

namespace annotationrange {

using enum AnnotationRecord;
using F = AnnotationField;

// A real field and an integer (or enumerated) one.
constexpr AnnotationFieldRange Real(AnnotationRecord Record, F Field, const char *Name,
                                    const char *Option, const char *AsciiWord, double Min,
                                    double Max, double Scale = 1) {
  return AnnotationFieldRange{Record, Name, Option, AsciiWord, Min, Max, Scale, false, 0}.Of(
      Field);
}
constexpr AnnotationFieldRange Whole(AnnotationRecord Record, F Field, const char *Name,
                                     const char *Option, const char *AsciiWord, int32_t Min,
                                     int32_t Max, int32_t Offset = 0) {
  return AnnotationFieldRange{Record,     Name, Option, AsciiWord, double(Min), double(Max),
                              1,          true, Offset}
      .Of(Field);
}

constexpr int32_t GridSys = 0, FrameSys = 1;
constexpr int32_t LineSegs3DType = 5;
constexpr int32_t GridUnits = 0, FrameUnits = 1, PointUnits = 2;

// Geometry: the enumerated and integer fields first (the ranges of the
// later rows depend on them).
inline constexpr AnnotationFieldRange GeomCoordSys =
    Whole(Geometry, F::PosCoordMode, "position coordinate system", "POSITIONCOORDSYS", "CS", 0, 1);
// A 3D geometry is placed in the grid only.
inline constexpr AnnotationFieldRange Geom3DCoordSys =
    Whole(Geometry, F::PosCoordMode, "position coordinate system of a 3D geometry",
          "POSITIONCOORDSYS", "CS", 0, 0)
        .When(F::GeomType, LineSegs3DType);
inline constexpr AnnotationFieldRange GeomScope =
    Whole(Geometry, F::Scope, "scope", "SCOPE", "S", 0, 1);
inline constexpr AnnotationFieldRange GeomColor =
    Whole(Geometry, F::Color, "color", "COLOR", "C", 0, AnnotationLastColor);
inline constexpr AnnotationFieldRange GeomFillColor =
    Whole(Geometry, F::FillColor, "fill color", "FILLCOLOR", "FC", 0, AnnotationLastColor);
inline constexpr AnnotationFieldRange GeomIsFilled =
    Whole(Geometry, F::IsFilled, "fill flag", "ISFILLED", "FC", 0, 1);
inline constexpr AnnotationFieldRange GeomType =
    Whole(Geometry, F::GeomType, "geometry type", "GEOMTYPE", "T", 0, LineSegs3DType);
inline constexpr AnnotationFieldRange LinePattern =
    Whole(Geometry, F::LinePattern, "line pattern", "LINEPATTERN", "L", 0, 5);
inline constexpr AnnotationFieldRange ArrowheadStyle =
    Whole(Geometry, F::ArrowheadStyle, "arrowhead style", "ARROWHEADSTYLE", "AST", 0, 2);
inline constexpr AnnotationFieldRange ArrowheadAttachment = Whole(
    Geometry, F::ArrowheadAttachment, "arrowhead attachment", "ARROWHEADATTACHMENT", "AAT", 0, 3);
inline constexpr AnnotationFieldRange GeomDataType =
    Whole(Geometry, F::DataType, "data type", "DATATYPE", "DT", 1, 2);
inline constexpr AnnotationFieldRange GeomZone =
    Whole(Geometry, F::Zone, "zone", "ZONE", "ZN", -1, AnnotationLastZone, 1);
inline constexpr AnnotationFieldRange EllipsePoints =
    Whole(Geometry, F::NumEllipsePts, "number of ellipse points", "NUMELLIPSEPTS", "EP", 3, 360);
// Positions: grid positions within what a float holds, frame positions
// within the frame (fractions, shown in percent).
inline constexpr AnnotationFieldRange GeomX =
    Real(Geometry, F::XPos, "X position", "XYZPOS X", "X", -AnnotationGridMax, AnnotationGridMax)
        .When(F::PosCoordMode, GridSys);
inline constexpr AnnotationFieldRange GeomY =
    Real(Geometry, F::YPos, "Y position", "XYZPOS Y", "Y", -AnnotationGridMax, AnnotationGridMax)
        .When(F::PosCoordMode, GridSys);
inline constexpr AnnotationFieldRange GeomZ =
    Real(Geometry, F::ZPos, "Z position", "XYZPOS Z", "Z", -AnnotationGridMax, AnnotationGridMax)
        .When(F::PosCoordMode, GridSys);
inline constexpr AnnotationFieldRange GeomFrameX =
    Real(Geometry, F::XPos, "X position", "XYZPOS X", "X", 0, 1, AnnotationPercent)
        .When(F::PosCoordMode, FrameSys);
inline constexpr AnnotationFieldRange GeomFrameY =
    Real(Geometry, F::YPos, "Y position", "XYZPOS Y", "Y", 0, 1, AnnotationPercent)
        .When(F::PosCoordMode, FrameSys);
inline constexpr AnnotationFieldRange GeomFrameZ =
    Real(Geometry, F::ZPos, "Z position", "XYZPOS Z", "Z", 0, 1, AnnotationPercent)
        .When(F::PosCoordMode, FrameSys);
inline constexpr AnnotationFieldRange PatternLength =
    Real(Geometry, F::PatternLength, "pattern length", "PATTERNLENGTH", "PL", 0.0001, 1,
         AnnotationPercent);
inline constexpr AnnotationFieldRange LineThickness =
    Real(Geometry, F::LineThickness, "line thickness", "LINETHICKNESS", "LT", 1e-06, 1,
         AnnotationPercent);
inline constexpr AnnotationFieldRange ArrowheadSize = Real(
    Geometry, F::ArrowheadSize, "arrowhead size", "ARROWHEADSIZE", "ASZ", 0, 0.5, AnnotationPercent);
// 1 to 90 degrees, the bounds a hair wide so that both read back.
inline constexpr AnnotationFieldRange ArrowheadAngle =
    Real(Geometry, F::ArrowheadAngle, "arrowhead angle", "ARROWHEADANGLE", "AAN",
         0.017453292419943294, 1.5707963268948966, AnnotationDegrees);
// Shape values: in the grid within the bound of the data type, in the
// frame fractions of the frame's
// width (X) or height (Y) either way, shown in percent (a polyline's point
// is an offset from the anchor, which lies within the frame). A 3D line
// lies in the grid, so Z values have grid rows only.
constexpr int32_t SingleType = FieldDataType_Float, DoubleType = FieldDataType_Double;
constexpr AnnotationFieldRange GridShape(F Field, const char *Name, int32_t Type) {
  const double max = Type == SingleType ? SingleGeometryValueBound.Max : DoubleGeometryValueBound.Max;
  return Real(Geometry, Field, Name, "RAWDATA", "T", -max, max)
      .When(F::PosCoordMode, GridSys)
      .And(F::DataType, Type);
}
inline constexpr AnnotationFieldRange GridShapeX = GridShape(F::ShapeX, "shape X value", SingleType);
inline constexpr AnnotationFieldRange GridShapeY = GridShape(F::ShapeY, "shape Y value", SingleType);
inline constexpr AnnotationFieldRange GridShapeZ = GridShape(F::ShapeZ, "shape Z value", SingleType);
inline constexpr AnnotationFieldRange GridDoubleShapeX =
    GridShape(F::ShapeX, "shape X value", DoubleType);
inline constexpr AnnotationFieldRange GridDoubleShapeY =
    GridShape(F::ShapeY, "shape Y value", DoubleType);
inline constexpr AnnotationFieldRange GridDoubleShapeZ =
    GridShape(F::ShapeZ, "shape Z value", DoubleType);
inline constexpr AnnotationFieldRange FrameShapeX =
    Real(Geometry, F::ShapeX, "shape X value", "RAWDATA", "T", -1, 1, AnnotationPercent)
        .When(F::PosCoordMode, FrameSys);
inline constexpr AnnotationFieldRange FrameShapeY =
    Real(Geometry, F::ShapeY, "shape Y value", "RAWDATA", "T", -1, 1, AnnotationPercent)
        .When(F::PosCoordMode, FrameSys);

// Text.
inline constexpr AnnotationFieldRange TextCoordSys =
    Whole(Text, F::PosCoordMode, "position coordinate system", "POSITIONCOORDSYS", "CS", 0, 1);
inline constexpr AnnotationFieldRange TextScope = Whole(Text, F::Scope, "scope", "SCOPE", "S", 0, 1);
inline constexpr AnnotationFieldRange TextColor =
    Whole(Text, F::Color, "color", "COLOR", "C", 0, AnnotationLastColor);
inline constexpr AnnotationFieldRange Font =
    Whole(Text, F::BFont, "font", "TEXTSHAPE FONT", "F", 0, 10);
// The height units suit the position: GRID or FRAME in the grid, FRAME or
// POINT in the frame.
inline constexpr AnnotationFieldRange GridTextUnits =
    Whole(Text, F::FontHeightUnits, "height units", "TEXTSHAPE SIZEUNITS", "HU", GridUnits,
          FrameUnits)
        .When(F::PosCoordMode, GridSys);
inline constexpr AnnotationFieldRange FrameTextUnits =
    Whole(Text, F::FontHeightUnits, "height units", "TEXTSHAPE SIZEUNITS", "HU", FrameUnits,
          PointUnits)
        .When(F::PosCoordMode, FrameSys);
inline constexpr AnnotationFieldRange BoxType =
    Whole(Text, F::BoxType, "box type", "BOX BOXTYPE", "BX", 0, 2);
inline constexpr AnnotationFieldRange BoxColor =
    Whole(Text, F::BoxColor, "box color", "BOX COLOR", "BXO", 0, AnnotationLastColor);
inline constexpr AnnotationFieldRange BoxFillColor =
    Whole(Text, F::BoxFillColor, "box fill color", "BOX FILLCOLOR", "BXF", 0, AnnotationLastColor);
inline constexpr AnnotationFieldRange Anchor =
    Whole(Text, F::Anchor, "anchor", "ANCHOR", "AN", 0, 8);
inline constexpr AnnotationFieldRange TextZone =
    Whole(Text, F::Zone, "zone", "ZONE", "ZN", -1, AnnotationLastZone, 1);
inline constexpr AnnotationFieldRange TextX =
    Real(Text, F::XPos, "X position", "XYPOS X", "X", -AnnotationGridMax, AnnotationGridMax)
        .When(F::PosCoordMode, GridSys);
inline constexpr AnnotationFieldRange TextY =
    Real(Text, F::YPos, "Y position", "XYPOS Y", "Y", -AnnotationGridMax, AnnotationGridMax)
        .When(F::PosCoordMode, GridSys);
inline constexpr AnnotationFieldRange TextFrameX =
    Real(Text, F::XPos, "X position", "XYPOS X", "X", 0, 1, AnnotationPercent)
        .When(F::PosCoordMode, FrameSys);
inline constexpr AnnotationFieldRange TextFrameY =
    Real(Text, F::YPos, "Y position", "XYPOS Y", "Y", 0, 1, AnnotationPercent)
        .When(F::PosCoordMode, FrameSys);
// One turn either way, a hair wide.
inline constexpr AnnotationFieldRange TextAngle =
    Real(Text, F::Angle, "angle", "ANGLE", "A", -6.283185307279586, 6.283185307279586,
         AnnotationDegrees);
inline constexpr AnnotationFieldRange LineSpacing =
    Real(Text, F::LineSpacing, "line spacing", "LINESPACING", "LS", 0, 5);
inline constexpr AnnotationFieldRange BoxMargin =
    Real(Text, F::BoxMargin, "box margin", "BOX MARGIN", "BXM", 0, 20, AnnotationPercent);
inline constexpr AnnotationFieldRange BoxLineThickness =
    Real(Text, F::BoxLineThickness, "box line thickness", "BOX LINETHICKNESS", "LT", 1e-06, 1,
         AnnotationPercent);
// The height, by its units: grid units, fractions of the frame's height
// (shown in percent), points.
inline constexpr AnnotationFieldRange TextHeightGrid =
    Real(Text, F::FontHeight, "height", "TEXTSHAPE HEIGHT", "H", 0, AnnotationHugeValue)
        .When(F::FontHeightUnits, GridUnits);
inline constexpr AnnotationFieldRange TextHeightFrame =
    Real(Text, F::FontHeight, "height", "TEXTSHAPE HEIGHT", "H", 0, 2, AnnotationPercent)
        .When(F::FontHeightUnits, FrameUnits);
inline constexpr AnnotationFieldRange TextHeightPoint =
    Real(Text, F::FontHeight, "height", "TEXTSHAPE HEIGHT", "H", 0.5, 2500)
        .When(F::FontHeightUnits, PointUnits);

// The whole table, for the checks of a record and for whoever goes over
// every field. A row that depends on another field comes after that
// field's own rows, so that a record brought into range row by row meets
// each condition settled.
inline constexpr const AnnotationFieldRange *All[] = {
    &GeomType,      &GeomCoordSys,    &Geom3DCoordSys, &GeomScope,    &GeomColor,
    &GeomFillColor, &GeomIsFilled,    &LinePattern,   &ArrowheadStyle, &ArrowheadAttachment,
    &GeomDataType,  &GeomZone,        &EllipsePoints, &GeomX,         &GeomY,
    &GeomZ,         &GeomFrameX,      &GeomFrameY,    &GeomFrameZ,    &PatternLength,
    &LineThickness, &ArrowheadSize,   &ArrowheadAngle, &GridShapeX,   &GridShapeY,
    &GridShapeZ,    &GridDoubleShapeX, &GridDoubleShapeY, &GridDoubleShapeZ, &FrameShapeX,
    &FrameShapeY,   &TextCoordSys,    &TextScope,
    &TextColor,     &Font,            &GridTextUnits, &FrameTextUnits, &BoxType,
    &BoxColor,      &BoxFillColor,    &Anchor,        &TextZone,      &TextX,
    &TextY,         &TextFrameX,      &TextFrameY,    &TextAngle,     &LineSpacing,
    &BoxMargin,     &BoxLineThickness, &TextHeightGrid, &TextHeightFrame, &TextHeightPoint};

// The row of a shape value of Field (ShapeX, ShapeY, ShapeZ) for a
// geometry in CoordSys of DataType; NULL where none applies (a Z value in
// the frame, a system of no row).
constexpr const AnnotationFieldRange *ShapeRowOf(AnnotationField Field, int32_t CoordSys,
                                                 int32_t DataType) {
  for (const AnnotationFieldRange *row : All)
    if (row->Field == Field && row->WhenValue == CoordSys &&
        (row->AndField == AnnotationField::None || row->AndValue == DataType))
      return row;
  return nullptr;
}

} // namespace annotationrange

// A real field keeps no magnitude below what text numbers keep (1e-150):
// such a value is 0 on every road, as the macro language reads it.
constexpr double AnnotationTinyValue = 1e-150;
constexpr double KeptAnnotationValue(double Value) {
  return (Value < 0 ? -Value : Value) < AnnotationTinyValue ? 0.0 : Value;
}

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
// the float holds it, a data file's single precision does not (the float
// of Value lies beyond the bound).
constexpr bool KeepsGeometryInDouble(double Value) {
  const double magnitude = Value < 0 ? -Value : Value;
  return magnitude <= SingleGeometryCarriedMax && double(float(magnitude)) > SingleGeometryValueMax;
}
// A geometry of DataType may be given Value from a file or macro: within the
// bound of its data type, or for single precision one a float holds (then
// kept in double precision). A value that is not a number may not.
constexpr bool IsGeometryValueTaken(double Value, FieldDataType_e DataType) {
  return DataType == FieldDataType_Double ? IsWithinGeometryValueBound(Value, DataType)
                                          : Value >= -SingleGeometryCarriedMax &&
                                                Value <= SingleGeometryCarriedMax;
}

// Value limited to Row, the range of a shape value of a geometry of
// DataType (annotationrange::ShapeRowOf; a value that is not a number is
// left to the caller), then kept as above: what the add-on setters store.
constexpr double LimitToShapeRange(double Value, const AnnotationFieldRange &Row,
                                   FieldDataType_e DataType) {
  return KeptGeometryValue(BringIntoAnnotationRange(Value, Row), DataType);
}
