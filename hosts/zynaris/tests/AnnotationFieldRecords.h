// The records of the generated sweep of the text and geometry records
// (AnnotationFieldSweepTest.cpp) and of its fuzz target: a record in which
// a row of the range table applies, its field at a drawn value, and the
// record as each road says it (the macro's attach command in the words of
// the macro's keyword tables, the ASCII data file's record in the reader's
// own words); the fields of a frame's records for comparing them.
#pragma once

#include "engine/data/AsciiAnnotation.h"
#include "engine/data/DataLoadFrame.h"
#include "engine/data/FiniteData.h"
#include "engine/datawriter/AnnotationRanges.h"
#include "engine/framecore/FrameCore.h"
#include "engine/macro/MacroKeywords.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace annotationfieldrecords {

namespace r = annotationrange;
using F = AnnotationField;

// ---- Records -------------------------------------------------------------------------

inline bool IsGeometry(const AnnotationFieldRange &Row) {
  return Row.Record == AnnotationRecord::Geometry;
}

// The row of the table that ranges Field of the record (its condition met);
// NULL when none does (a coordinate system outside every row).
template <typename Record>
const AnnotationFieldRange *RowOf(const Record &R, F Field) {
  for (const AnnotationFieldRange *row : r::All)
    if (row->Field == Field && AnnotationRangeApplies(R, *row))
      return row;
  return nullptr;
}

template <typename Record>
double FieldValue(const Record &R, F Field) {
  return AnnotationFieldValue(R, Field);
}

// Every field a record of its kind has, in the table's enumeration.
template <typename Record>
std::vector<F> FieldsOf(const Record &R) {
  std::vector<F> fields;
  for (int f = int(F::PosCoordMode); f <= int(F::ShapeZ); ++f)
    if (!std::isnan(AnnotationFieldValue(R, F(f))))
      fields.push_back(F(f));
  return fields;
}

inline DataFileText_s BaseText() {
  DataFileText_s t;
  t.PosCoordMode = 0;
  t.Scope = 0;
  t.XPos = t.YPos = 0.5;
  t.BFont = 1;
  t.FontHeightUnits = 0;
  t.FontHeight = 1; // within every unit's range
  t.BoxType = 0;
  t.BoxMargin = 0.1;
  t.BoxLineThickness = 0.001;
  t.BoxColor = 0;
  t.BoxFillColor = 7;
  t.Angle = 0;
  t.LineSpacing = 1;
  t.Anchor = 0;
  t.Zone = -1;
  t.TextColor = 0;
  t.Text.reset(strdup("ranged"));
  return t;
}

// The macro and stylesheets attach no record equal to one the frame holds:
// every record of the sweep is told apart by its text or, for a geometry,
// by a coordinate of its shape, its mark (Serial, counted for every put;
// within the frame for a geometry placed in it).
inline int Serial = 0;
inline std::string TextOf() {
  return "ranged " + std::to_string(Serial);
}
// Within the frame, so that it lies within range in either system.
inline double MarkCoordinate() {
  return 0.05 + std::fmod(Serial * 1e-3, 0.9);
}

// The shape of a geometry of its type, in stored units: a line from the
// anchor, the sizes of the other shapes; the mark in its last value.
inline void ShapeFor(DataFileGeom_s *G) {
  const double mark = MarkCoordinate();
  switch (G->GeomType) {
  case DataFileGeom_Rectangle:
  case DataFileGeom_Ellipse:
    G->Segments = {{{0.001}, {mark}, {}}};
    break;
  case DataFileGeom_Square:
  case DataFileGeom_Circle:
    G->Segments = {{{mark}, {0}, {}}};
    break;
  case DataFileGeom_LineSegs3D:
    G->Segments = {{{0, 0.01}, {0, 0.01}, {0, mark}}};
    break;
  default:
    G->Segments = {{{0, 0.01}, {0, mark}, {}}};
    break;
  }
}

inline DataFileGeom_s BaseGeom() {
  DataFileGeom_s g;
  g.PosCoordMode = 0;
  g.Scope = 0;
  g.XPos = g.YPos = g.ZPos = 0.5;
  g.Zone = -1;
  g.GeomType = DataFileGeom_LineSegs;
  g.PatternLength = 0.02;
  g.LineThickness = 0.001;
  g.NumEllipsePts = 72;
  g.ArrowheadSize = 0.05;
  g.ArrowheadAngle = 0.2;
  g.DataType = FieldDataType_Float;
  ShapeFor(&g);
  return g;
}

// The record in which Row applies (its coordinate system, units or type
// set, and what the writers need to write the field: a circle for ellipse
// points, an arrowhead for its style and sizes, a fill for its colour).
inline DataFileText_s TextFor(const AnnotationFieldRange &Row, double Value) {
  DataFileText_s t = BaseText();
  if (Row.WhenField == F::PosCoordMode) {
    t.PosCoordMode = Row.WhenValue;
    t.FontHeightUnits = Row.WhenValue == 1 ? 1 : 0;
  } else if (Row.WhenField == F::FontHeightUnits) {
    t.FontHeightUnits = Row.WhenValue;
    t.PosCoordMode = Row.WhenValue == 2 ? 1 : 0;
  }
  if (Row.Field == F::PosCoordMode)
    t.FontHeightUnits = 1; // suits either system
  SetAnnotationFieldValue(&t, Row.Field, Value);
  return t;
}

inline DataFileGeom_s GeomFor(const AnnotationFieldRange &Row, double Value) {
  DataFileGeom_s g = BaseGeom();
  if (Row.WhenField != F::None)
    SetAnnotationFieldValue(&g, Row.WhenField, Row.WhenValue);
  if (Row.AndField != F::None)
    SetAnnotationFieldValue(&g, Row.AndField, Row.AndValue);
  if (Row.Field == F::NumEllipsePts)
    g.GeomType = DataFileGeom_Circle;
  // Only a 3D line has a Z position of its own.
  if (Row.Field == F::ZPos && Row.WhenValue == 0)
    g.GeomType = DataFileGeom_LineSegs3D;
  if (Row.Field == F::ArrowheadStyle || Row.Field == F::ArrowheadSize ||
      Row.Field == F::ArrowheadAngle)
    g.ArrowheadAttachment = 2;
  if (Row.Field == F::FillColor)
    g.IsFilled = true;
  // A rectangle has an X and a Y size, a 3D line Z values; the mark moves
  // to the X size when the Y size is swept.
  if (Row.Field == F::ShapeX || Row.Field == F::ShapeY)
    g.GeomType = DataFileGeom_Rectangle;
  if (Row.Field == F::ShapeZ)
    g.GeomType = DataFileGeom_LineSegs3D;
  if (!IsShapeField(Row.Field))
    SetAnnotationFieldValue(&g, Row.Field, Value);
  ShapeFor(&g);
  if (Row.Field == F::ShapeY)
    std::swap(g.Segments[0].X[0], g.Segments[0].Y[0]);
  if (IsShapeField(Row.Field))
    AnnotationShapeValues(&g, Row.Field).front()[0] = Value;
  return g;
}

// A geometry's field that its shape does not use: the writers leave it out
// (a Z position but of a 3D line, the arrowheads but of a line with some,
// ellipse points but of a circle or ellipse, a fill colour without a fill).
inline bool Unused(const DataFileGeom_s &G, F Field) {
  const bool line = G.GeomType == DataFileGeom_LineSegs || G.GeomType == DataFileGeom_LineSegs3D;
  switch (Field) {
  case F::ZPos:
    return G.GeomType != DataFileGeom_LineSegs3D;
  case F::ArrowheadStyle:
  case F::ArrowheadAttachment:
    return !line;
  case F::ArrowheadSize:
  case F::ArrowheadAngle:
    return !line || G.ArrowheadAttachment == 0;
  case F::NumEllipsePts:
    return G.GeomType != DataFileGeom_Circle && G.GeomType != DataFileGeom_Ellipse;
  case F::FillColor:
    return !G.IsFilled;
  // A square's or circle's one value is its X.
  case F::ShapeY:
    return G.GeomType == DataFileGeom_Square || G.GeomType == DataFileGeom_Circle;
  default:
    return false;
  }
}
inline bool Unused(const DataFileText_s &, F) {
  return false;
}

// A record's fields, for comparing what a frame holds; 0 for those unused.
template <typename Record>
std::vector<double> FieldsValues(const Record &R) {
  std::vector<double> values;
  for (F field : FieldsOf(R))
    values.push_back(Unused(R, field) ? 0 : FieldValue(R, field));
  return values;
}

inline std::vector<std::vector<double>> FrameRecords() {
  const FrameAnnotations_s &a = GetFrameAnnotations(CurFrame);
  std::vector<std::vector<double>> all;
  for (const DataFileText_s &t : a.Texts)
    all.push_back(FieldsValues(t));
  for (const DataFileGeom_s &g : a.Geoms)
    all.push_back(FieldsValues(g));
  all.push_back({double(a.Texts.size()), double(a.Geoms.size())});
  return all;
}

// The first record and field where Read differs from Held, all digits;
// "" when they are the same. A value shown in percent or degrees may come
// back as its neighbour where no text of the shown value gives it back
// (os::ScaledRoundTripText): a few units of the last digit.
inline std::string Difference(const std::vector<std::vector<double>> &Read,
                       const std::vector<std::vector<double>> &Held) {
  if (Read.size() != Held.size())
    return std::to_string(Read.size()) + " records read, " + std::to_string(Held.size()) + " held";
  for (size_t r = 0; r < Read.size(); ++r)
    for (size_t f = 0; f < Read[r].size() && f < Held[r].size(); ++f)
      if (!(Read[r][f] == Held[r][f]) &&
          !(std::fabs(Read[r][f] - Held[r][f]) <= std::fabs(Held[r][f]) * 1e-15)) {
        char text[160];
        std::snprintf(text, sizeof text, "record %zu field %zu read %.17G, held %.17G", r, f,
                      Read[r][f], Held[r][f]);
        return text;
      }
  return "";
}

// ---- Values as each road says them ------------------------------------------------

inline std::string Number(double Value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.17G", Value);
  return text;
}

// Field's value as shown by the row that ranges it (percent, degrees,
// 1-based zones); the stored value when no row does.
template <typename Record>
double Shown(const Record &R, F Field) {
  const AnnotationFieldRange *row = RowOf(R, Field);
  const double value = FieldValue(R, Field);
  return row ? value * row->Scale + row->Offset : value;
}

// An enumerated field is given by a word; integers and reals by a number.
inline bool IsEnumerated(F Field) {
  return Field != F::Zone && Field != F::NumEllipsePts;
}

// The macro word of an enumerated value (the keyword tables of the macro
// language), the number where it has none.
inline std::string MacroValue(const AnnotationFieldRange &AnyRow, double Value) {
  if (!AnyRow.Integer || !IsEnumerated(AnyRow.Field))
    return Number(Value);
  if (AnyRow.Field == F::IsFilled)
    return Value == 0 ? "NO" : Value == 1 ? "YES" : Number(Value);
  const std::string option = AnyRow.Option;
  const std::string last = option.substr(option.rfind(' ') + 1);
  MacroKeywordKind_e kind;
  int32_t number = -1;
  const char *word = nullptr;
  if (LookUpMacroKeyword(last.c_str(), &kind, &number) &&
      EnumValueToString(int32_t(Value), number, &word))
    return word;
  return Number(Value);
}

// Any row of Field of the record's kind (for its option and words).
inline const AnnotationFieldRange &AnyRowOf(AnnotationRecord Record, F Field) {
  for (const AnnotationFieldRange *row : r::All)
    if (row->Record == Record && row->Field == Field)
      return *row;
  std::abort(); // every field of a record has a row
}

template <typename Record>
std::string Macro(const Record &R, F Field) {
  const AnnotationRecord kind =
      std::is_same_v<Record, DataFileText_s> ? AnnotationRecord::Text : AnnotationRecord::Geometry;
  const AnnotationFieldRange &row = AnyRowOf(kind, Field);
  return row.Integer && IsEnumerated(Field) ? MacroValue(row, FieldValue(R, Field))
                                            : Number(Shown(R, Field));
}

inline std::string ZoneOption(int32_t Zone) {
  return Zone == -1 ? "" : " ZONE = " + std::to_string(Zone + 1) + " ATTACHTOZONE = YES";
}

inline std::string MacroCommand(const DataFileText_s &T) {
  return "$!ATTACHTEXT POSITIONCOORDSYS = " + Macro(T, F::PosCoordMode) +
         " TEXTSHAPE {SIZEUNITS = " + Macro(T, F::FontHeightUnits) + " FONT = " +
         Macro(T, F::BFont) + "} TEXTSHAPE {HEIGHT = " + Macro(T, F::FontHeight) +
         "} XYPOS {X = " + Macro(T, F::XPos) + " Y = " + Macro(T, F::YPos) +
         "} SCOPE = " + Macro(T, F::Scope) + " COLOR = " + Macro(T, F::Color) +
         " BOX {BOXTYPE = " + Macro(T, F::BoxType) + " MARGIN = " + Macro(T, F::BoxMargin) +
         " LINETHICKNESS = " + Macro(T, F::BoxLineThickness) + " COLOR = " +
         Macro(T, F::BoxColor) + " FILLCOLOR = " + Macro(T, F::BoxFillColor) +
         "} ANGLE = " + Macro(T, F::Angle) + " LINESPACING = " + Macro(T, F::LineSpacing) +
         " ANCHOR = " + Macro(T, F::Anchor) + ZoneOption(T.Zone) + " TEXT = '" + TextOf() +
         "'\n";
}

// The coordinates of a geometry, as the macro's RAWDATA and the ASCII
// record give them (X and Y in percent in the frame).
inline std::string ShapeData(const DataFileGeom_s &G) {
  const double scale = G.PosCoordMode == 1 ? 100 : 1;
  const DataFileGeomSegment_s &s = G.Segments.at(0);
  switch (G.GeomType) {
  case DataFileGeom_Rectangle:
  case DataFileGeom_Ellipse:
    return Number(s.X[0] * scale) + " " + Number(s.Y[0] * scale) + "\n";
  case DataFileGeom_Square:
  case DataFileGeom_Circle:
    return Number(s.X[0] * scale) + "\n";
  default: {
    std::string text = "1\n" + std::to_string(s.X.size()) + "\n";
    for (size_t p = 0; p < s.X.size(); ++p)
      text += Number(s.X[p] * scale) + " " + Number(s.Y[p] * scale) +
              (G.GeomType == DataFileGeom_LineSegs3D ? " " + Number(s.Z[p]) : "") + "\n";
    return text;
  }
  }
}

inline std::string MacroCommand(const DataFileGeom_s &G) {
  return "$!ATTACHGEOM GEOMTYPE = " + Macro(G, F::GeomType) +
         " POSITIONCOORDSYS = " + Macro(G, F::PosCoordMode) + " XYZPOS {X = " +
         Macro(G, F::XPos) + " Y = " + Macro(G, F::YPos) + " Z = " + Macro(G, F::ZPos) +
         "} SCOPE = " + Macro(G, F::Scope) + " COLOR = " + Macro(G, F::Color) +
         " FILLCOLOR = " + Macro(G, F::FillColor) + " ISFILLED = " + Macro(G, F::IsFilled) +
         " LINEPATTERN = " + Macro(G, F::LinePattern) + " PATTERNLENGTH = " +
         Macro(G, F::PatternLength) + " LINETHICKNESS = " + Macro(G, F::LineThickness) +
         " NUMELLIPSEPTS = " + Macro(G, F::NumEllipsePts) + " ARROWHEADSTYLE = " +
         Macro(G, F::ArrowheadStyle) + " ARROWHEADATTACHMENT = " +
         Macro(G, F::ArrowheadAttachment) + " ARROWHEADSIZE = " + Macro(G, F::ArrowheadSize) +
         " ARROWHEADANGLE = " + Macro(G, F::ArrowheadAngle) + ZoneOption(G.Zone) +
         (G.DataType == FieldDataType_Double ? " DATATYPE = DOUBLE" : "") + " RAWDATA\n" +
         ShapeData(G);
}

// The ASCII word of an enumerated value (the reader's own words), the
// number where it has none.
template <typename Record>
std::string Ascii(const Record &R, F Field) {
  const AnnotationRecord kind =
      std::is_same_v<Record, DataFileText_s> ? AnnotationRecord::Text : AnnotationRecord::Geometry;
  const double value = FieldValue(R, Field);
  for (const AsciiKeyword &word : AsciiAnnotationWords(kind, Field))
    if (word.Code == value)
      return word.Word;
  return Number(AnyRowOf(kind, Field).Integer ? value : Shown(R, Field));
}

inline constexpr const char *DataHead = "VARIABLES = \"X\" \"Y\"\nZONE I=2, J=2, F=POINT\n0 0\n1 0\n0 1\n1 1\n";

inline std::string AsciiFile(const DataFileText_s &T) {
  return std::string(DataHead) + "TEXT CS=" + Ascii(T, F::PosCoordMode) + " HU=" +
         Ascii(T, F::FontHeightUnits) + " H=" + Ascii(T, F::FontHeight) + " X=" +
         Ascii(T, F::XPos) + " Y=" + Ascii(T, F::YPos) + " S=" + Ascii(T, F::Scope) +
         " C=" + Ascii(T, F::Color) + " F=" + Ascii(T, F::BFont) + " A=" + Ascii(T, F::Angle) +
         " LS=" + Ascii(T, F::LineSpacing) + " BX=" + Ascii(T, F::BoxType) + " BXM=" +
         Ascii(T, F::BoxMargin) + " LT=" + Ascii(T, F::BoxLineThickness) + " BXO=" +
         Ascii(T, F::BoxColor) + " BXF=" + Ascii(T, F::BoxFillColor) + " AN=" +
         Ascii(T, F::Anchor) + (T.Zone == -1 ? "" : " ZN=" + std::to_string(T.Zone + 1)) +
         " T=\"" + TextOf() + "\"\n";
}

inline std::string AsciiFile(const DataFileGeom_s &G) {
  // The Z of a geometry is given as stored, whatever its system.
  return std::string(DataHead) + "GEOMETRY CS=" + Ascii(G, F::PosCoordMode) +
         " X=" + Ascii(G, F::XPos) + " Y=" + Ascii(G, F::YPos) + " Z=" + Number(G.ZPos) +
         " S=" + Ascii(G, F::Scope) + " C=" + Ascii(G, F::Color) +
         (G.IsFilled ? " FC=" + Ascii(G, F::FillColor) : "") + " L=" + Ascii(G, F::LinePattern) +
         " PL=" + Ascii(G, F::PatternLength) + " LT=" + Ascii(G, F::LineThickness) +
         " EP=" + Ascii(G, F::NumEllipsePts) + " AST=" + Ascii(G, F::ArrowheadStyle) +
         " AAT=" + Ascii(G, F::ArrowheadAttachment) + " ASZ=" + Ascii(G, F::ArrowheadSize) +
         " AAN=" + Ascii(G, F::ArrowheadAngle) +
         (G.Zone == -1 ? "" : " ZN=" + std::to_string(G.Zone + 1)) +
         " DT=" + Ascii(G, F::DataType) + " T=" + Ascii(G, F::GeomType) + "\n" +
         ShapeData(G);
}


} // namespace annotationfieldrecords
