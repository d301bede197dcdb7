// Geometry and text records of the binary data file: the layout of each, its
// reader for every accepted version (older encodings brought to the current
// meaning field by field) and its writer of version 75.
#include "engine/data/BinaryAnnotation.h"

#include "engine/base/ErrorReport.h"
#include "engine/base/InputSpec.h"
#include "engine/data/BinaryIO.h"
#include "engine/data/FiniteData.h"
#include "engine/datawriter/AnnotationRanges.h"
#include "engine/settings/StyleCore.h"
#include "platform/os/NumberText.h"

#include <algorithm>
#include <cstdio>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

namespace {

namespace range = annotationrange;

constexpr double Huge = 1e150;
constexpr double Pi = 3.14159265358979323846;
constexpr int32_t MaxMacroFunctionCommand = 12000;

// A value of the file in the range's unit, in the fewest digits that read
// back: a float's own where the file held a float (7.3, not 7.3000001907).
std::string ShownText(double Value, double Scale) {
  if (std::fabs(Value) <= std::numeric_limits<float>::max()) {
    const float single = static_cast<float>(Value);
    if (static_cast<double>(single) == Value)
      return os::ScaledRoundTripText(single, Scale);
  }
  return os::ScaledRoundTripText(Value, Scale);
}

// A value an older writer left beyond today's range, brought within it; the
// user is told of the change, which the data set keeps once saved: at once,
// or by the reader of the file's header through Warnings.
double BroughtIntoRange(double Value, const AnnotationFieldRange &Range,
                        std::vector<std::string> *Warnings) {
  const double kept = BringIntoAnnotationRange(Value, Range);
  if (kept != Value) {
    const std::string message =
        std::string("The ") + Range.Name + " " + ShownText(Value, Range.Scale) + " of a " +
        (Range.Record == AnnotationRecord::Text ? "text" : "geometry") +
        " in the data file is outside " + ShownText(Range.Min, Range.Scale) + " to " +
        ShownText(Range.Max, Range.Scale) + " and is read as " + ShownText(kept, Range.Scale) + ".";
    if (Warnings)
      Warnings->push_back(message);
    else
      ReportWarning(message.c_str());
  }
  return kept;
}

// Every value of a shape field brought into Range, the first one outside it
// told of (a polyline may hold many).
void BringShapeIntoRange(DataFileGeom_s *Geom, const AnnotationFieldRange &Range,
                         std::vector<std::string> *Warnings) {
  bool told = false;
  for (double *v : AnnotationShapeValues(Geom, Range.Field))
    if (!IsWithinAnnotationRange(*v, Range)) {
      *v = told ? BringIntoAnnotationRange(*v, Range) : BroughtIntoRange(*v, Range, Warnings);
      *v = KeptGeometryValue(*v, Geom->DataType);
      told = true;
    }
}

// Every field of a record read within the range that applies to it (the
// table's rows in order, so that a position meets its coordinate system
// settled), the others brought into it with a warning each; a magnitude
// below what the records keep is 0.
template <typename Record>
void BringFieldsIntoRange(Record *R, std::vector<std::string> *Warnings) {
  KeepAnnotationValues(R);
  for (const AnnotationFieldRange *row : range::All)
    if (AnnotationRangeApplies(*R, *row)) {
      if constexpr (std::is_same_v<Record, DataFileGeom_s>)
        if (IsShapeField(row->Field)) {
          BringShapeIntoRange(R, *row, Warnings);
          continue;
        }
      const double value = AnnotationFieldValue(*R, row->Field);
      if (!IsWithinAnnotationRange(value, *row))
        SetAnnotationFieldValue(R, row->Field, BroughtIntoRange(value, *row, Warnings));
    }
}

// Reads the fields of one record of Version; after a failed read every
// further read does nothing (the shared ok flag).
struct RecordReader {
  FILE *File;
  int16_t Version;
  Boolean_t Ok = true;

  int32_t Int(int32_t Min, int32_t Max) { return ReadBinaryInt(File, Version, Min, Max, &Ok); }
  // A magnitude below 1e-150 is 0, as the readers of a text take it
  // (LimitTypedNumber): written to a layout or an ASCII file it reads back.
  double Real(double Min, double Max) {
    FieldDataType_e type = Version >= 70 ? FieldDataType_Double : FieldDataType_Float;
    return LimitTypedNumber(ReadBinaryValue(File, type, Min, Max, &Ok));
  }
  // A field of the one range of its kind (AnnotationRanges.h), a magnitude
  // below what the records keep read as 0.
  double Real(const AnnotationFieldRange &Range) { return Real(Range.Min, Range.Max, Range.Max); }
  // A real within Min .. Max once kept (KeptAnnotationValue).
  double Real(double Min, double Max, double) {
    const double value = KeptAnnotationValue(Real(-Huge, Huge));
    if (!(value >= Min && value <= Max))
      Ok = false;
    return Ok ? value : 0;
  }
  int32_t Int(const AnnotationFieldRange &Range) {
    return Int(static_cast<int32_t>(Range.Min), static_cast<int32_t>(Range.Max));
  }
  void SkipFloat32() { ReadBinaryValue(File, FieldDataType_Float, -HUGE_VAL, HUGE_VAL, &Ok); }
  // A colour number; before 70 the numbers 15..22 stood for 8..15.
  int32_t Color() {
    int32_t color = Int(0, 255);
    return Version < 70 && color >= 15 && color <= 22 ? color - 7 : color;
  }
  // The zone a record is attached to, 0-based, -1 when none.
  int32_t Zone() {
    if (Version < 47)
      return -1;
    if (Version >= 70)
      return Int(-1, AnnotationMaxZone);
    int32_t zone = Int(0, AnnotationMaxZone + 1);
    return zone > 0 ? zone - 1 : -1; // 1-based before 70, 0 for none
  }
  void String(int32_t MaxLen, UniqueHeapString *Result) {
    char *text = nullptr;
    if (Ok && !ReadBinaryString(File, Version, MaxLen, &text, true))
      Ok = false;
    Result->reset(text);
  }
  // A macro function command; an empty one is none.
  void Command(UniqueHeapString *Result) {
    String(MaxMacroFunctionCommand, Result);
    if (*Result && !**Result)
      Result->reset();
  }
  double Value(FieldDataType_e Type) { return ReadBinaryValue(File, Type, -Huge, Huge, &Ok); }
  // A shape value: a magnitude below the tiny bound of Type is 0
  // (AnnotationRanges.h).
  double ShapeValue(FieldDataType_e Type) { return KeptGeometryValue(Value(Type), Type); }
};

// Writes the fields of one record of version 75; after a failed write every
// further write does nothing.
struct RecordWriter {
  FILE *File;
  Boolean_t Ok = true;

  void Marker(double Marker) { Ok = Ok && WriteBinaryValue(File, Marker, FieldDataType_Float); }
  void Int(int32_t Value) { Ok = Ok && WriteBinaryInt32(File, Value); }
  void Real(double Value) { Ok = Ok && WriteBinaryValue(File, Value, FieldDataType_Double); }
  void String(const UniqueHeapString &Text) { Ok = Ok && WriteDataString(File, Text.get(), true); }
  void Values(const std::vector<double> &Values, FieldDataType_e Type) {
    for (double value : Values)
      Ok = Ok && WriteBinaryValue(File, value, Type);
  }
};

// Brings a shape number of an older version to the current numbering.
// Before 42 the field combined the line pattern with the shape; before 49
// shape 2 was a filled rectangle; before 70 the square did not exist.
void ConvertOldGeomType(int16_t Version, DataFileGeom_s *Geom) {
  if (Version < 42) {
    Geom->LinePattern = Geom->GeomType % 2;
    Geom->GeomType = Geom->GeomType / 10;
  }
  if (Version < 49 && Geom->GeomType == 2) {
    Geom->GeomType = DataFileGeom_Rectangle;
    Geom->IsFilled = true;
  }
  if (Version < 70 && Geom->GeomType > 1)
    Geom->GeomType += 1;
}

bool IsSizedShape(int32_t GeomType) {
  return GeomType == DataFileGeom_Rectangle || GeomType == DataFileGeom_Square ||
         GeomType == DataFileGeom_Circle || GeomType == DataFileGeom_Ellipse;
}

bool HasTwoSizes(int32_t GeomType) {
  return GeomType == DataFileGeom_Rectangle || GeomType == DataFileGeom_Ellipse;
}

enum class CoordResult { Ok, Invalid, TooBig };

// The polylines: NumSegments, then per segment NumPts and its X, Y (and Z
// for LineSegs3D) values. The point count is checked against the limit
// before anything is allocated.
CoordResult ReadSegments(RecordReader &In, DataFileGeom_s *Geom) {
  int32_t numSegments = In.Int(1, MaxGeoSegments);
  int64_t totalPoints = 0;
  bool is3D = Geom->GeomType == DataFileGeom_LineSegs3D;
  for (int32_t s = 0; s < numSegments && In.Ok; ++s) {
    int32_t numPts = In.Int(1, MaxBinaryIndex);
    if (!In.Ok)
      break;
    totalPoints += numPts;
    if (totalPoints > GlobalStyle.Limits.MaxPtsInALine)
      return CoordResult::TooBig;
    DataFileGeomSegment_s segment;
    for (std::vector<double> *axis : {&segment.X, &segment.Y, &segment.Z}) {
      if (axis == &segment.Z && !is3D)
        break;
      axis->resize(numPts);
      for (double &value : *axis)
        value = In.ShapeValue(Geom->DataType);
    }
    Geom->Segments.push_back(std::move(segment));
  }
  return In.Ok ? CoordResult::Ok : CoordResult::Invalid;
}

CoordResult ReadCoordinates(RecordReader &In, DataFileGeom_s *Geom) {
  if (In.Version >= 50 && IsSizedShape(Geom->GeomType)) {
    DataFileGeomSegment_s size;
    size.X.push_back(In.ShapeValue(Geom->DataType));
    size.Y.push_back(HasTwoSizes(Geom->GeomType) ? In.ShapeValue(Geom->DataType) : 0.0);
    Geom->Segments.push_back(std::move(size));
    return In.Ok ? CoordResult::Ok : CoordResult::Invalid;
  }
  CoordResult result = ReadSegments(In, Geom);
  if (result != CoordResult::Ok || In.Version >= 50 || Geom->GeomType != DataFileGeom_Rectangle)
    return result;
  // Before 50 a rectangle was drawn as a polyline; its third point holds the
  // width and height.
  DataFileGeomSegment_s &first = Geom->Segments.front();
  if (first.X.size() < 3)
    return CoordResult::Invalid;
  DataFileGeomSegment_s size;
  size.X.push_back(first.X[2]);
  size.Y.push_back(first.Y[2]);
  Geom->Segments.assign(1, std::move(size));
  return CoordResult::Ok;
}

} // namespace

// Geometry record, version 75 (offsets from the marker; integers int32, reals
// float64). The ranges of the fields are those of every road
// (engine/datawriter/AnnotationRanges.h); the writers write no record that
// holds a value outside them. What the reader takes beyond them (the
// "values" column: positions and heights to 1e150, colours to 255,
// FRAMEOFFSET, units that do not suit the position) older writers left; it
// is brought into range with a warning (BringFieldsIntoRange). Older versions, where the "versions" column says so, leave a
// field out (it takes the default shown) or encode it otherwise: integers
// are float32 before 64, reals float32 before 70.
//
//   offset | size | field               | values                    | versions
//   -------+------+---------------------+---------------------------+-----------------------
//        0 |    4 | marker 399          | float32                   |
//        4 |    4 | PosCoordMode        | 0..2 GRID FRAME FRAMEOFFS |
//        8 |    4 | Scope               | 0..1 GLOBAL LOCAL         |
//       12 |    8 | XPos                | -1e150..1e150             |
//       20 |    8 | YPos                | -1e150..1e150             |
//       28 |    8 | ZPos                | -1e150..1e150             | from 45, else 0
//       36 |    4 | Zone                | -1..32700, 0-based, -1 no | from 47; 1-based (0 no)
//          |      |                     |                           | before 70
//       40 |    4 | Color               | 0..255                    | before 70 15..22 mean -7
//       44 |    4 | FillColor           | 0..255                    | from 48, else = Color
//       48 |    4 | IsFilled            | 0..1                      | from 48, else 0
//       52 |    4 | GeomType            | 0..5 (see ConvertOld...)  |
//       56 |    4 | LinePattern         | 0..5                      | from 42
//       60 |    8 | PatternLength       | 0.0001..1                 | from 70, else 0.02
//       68 |    8 | LineThickness       | 0.000001..1               | from 70, else 0.001
//       76 |    4 | NumEllipsePts       | 3..360 (2..720 taken, put | from 70, else 72
//          |      |                     | within 3..360)            |
//       80 |    4 | ArrowheadStyle      | 0..2                      | from 70, else 0
//       84 |    4 | ArrowheadAttachment | 0..3                      | from 70, else 0
//       88 |    8 | ArrowheadSize       | 0..0.5                    | from 70, else 0.05
//       96 |    8 | ArrowheadAngle      | radians, 1..90 degrees    | from 70, else 12 degrees
//      104 |  4n+4| MacroFunctionCommand| string, at most 12000     | from 75
//          |   12 | (ignored)           | three float32             | before 41 only
//   108+4n |    4 | DataType            | 1 float32, 2 float64      | from 70, else 1
//   112+4n |      | coordinates         | in DataType:              |
//          |      |   square, circle    |   one size                | from 50
//          |      |   rectangle, ellipse|   two sizes               | from 50
//          |      |   other shapes      |   NumSegments (1..50), per segment NumPts, its X,
//          |      |                     |   Y (and Z for LineSegs3D) values; at most 3000
//          |      |                     |   points in all. Before 50 every shape; a
//          |      |                     |   rectangle's size is its third point
Boolean_t ReadGeometryRecord(FILE *File, int16_t Version, DataFileGeom_s *Geom,
                             std::vector<std::string> *Warnings) {
  RecordReader in{File, Version};
  Geom->PosCoordMode = in.Int(0, 2);
  Geom->Scope = in.Int(0, 1);
  // Positions as the file may hold them; brought into the range of their
  // coordinate system below.
  Geom->XPos = in.Real(-Huge, Huge);
  Geom->YPos = in.Real(-Huge, Huge);
  Geom->ZPos = Version >= 45 ? in.Real(-Huge, Huge) : 0.0;
  Geom->Zone = in.Zone();
  Geom->Color = in.Color();
  Geom->FillColor = Version >= 48 ? in.Color() : Geom->Color;
  Geom->IsFilled = Version >= 48 ? in.Int(0, 1) != 0 : false;
  Geom->GeomType = in.Int(0, 5);
  if (Version >= 42)
    Geom->LinePattern = in.Int(0, 5);
  if (Version >= 70) {
    Geom->PatternLength = in.Real(range::PatternLength);
    Geom->LineThickness = in.Real(range::LineThickness);
    // Older writers took 2 to 720 points.
    Geom->NumEllipsePts = static_cast<int32_t>(BroughtIntoRange(
        in.Int(LegacyMinEllipsePoints, LegacyMaxEllipsePoints), range::EllipsePoints, Warnings));
    Geom->ArrowheadStyle = in.Int(0, 2);
    Geom->ArrowheadAttachment = in.Int(0, 3);
    Geom->ArrowheadSize = in.Real(range::ArrowheadSize);
    Geom->ArrowheadAngle = in.Real(range::ArrowheadAngle);
  }
  if (Version >= 75)
    in.Command(&Geom->MacroFunctionCommand);
  if (Version < 41)
    for (int i = 0; i < 3; ++i)
      in.SkipFloat32();
  Geom->DataType = static_cast<FieldDataType_e>(Version >= 70 ? in.Int(1, 2) : 1);
  ConvertOldGeomType(Version, Geom);
  CoordResult coordinates = CoordResult::Invalid;
  if (in.Ok && Geom->GeomType <= DataFileGeom_LineSegs3D)
    coordinates = ReadCoordinates(in, Geom);
  // Single-precision values beyond the bound a data file keeps (far shapes
  // of older writers): the geometry is kept in double precision, its values
  // as they are.
  if (coordinates == CoordResult::Ok && Geom->DataType == FieldDataType_Float)
    for (const DataFileGeomSegment_s &segment : Geom->Segments)
      for (const std::vector<double> *axis : {&segment.X, &segment.Y, &segment.Z})
        for (double v : *axis)
          if (KeepsGeometryInDouble(v))
            Geom->DataType = FieldDataType_Double;
  if (coordinates == CoordResult::Ok)
    BringFieldsIntoRange(Geom, Warnings);
  if (coordinates == CoordResult::TooBig)
    ReportError("Geometry too big");
  else if (coordinates != CoordResult::Ok)
    ReportError("Invalid geometry record in binary datafile");
  return coordinates == CoordResult::Ok;
}

Boolean_t WriteBinaryGeometryRecord(FILE *File, const DataFileGeom_s *Geom) {
  return WriteBinaryGeometryRecord(File, Geom, Geom->Zone);
}

Boolean_t WriteBinaryGeometryRecord(FILE *File, const DataFileGeom_s *Geom, int32_t Zone) {
  // A record the reader would refuse is not written at all.
  if (FirstUnwritableAnnotationValue(*Geom))
    return false;
  RecordWriter out{File};
  out.Marker(399);
  out.Int(Geom->PosCoordMode);
  out.Int(Geom->Scope);
  out.Real(Geom->XPos);
  out.Real(Geom->YPos);
  out.Real(Geom->ZPos);
  out.Int(Zone);
  out.Int(Geom->Color);
  out.Int(Geom->FillColor);
  out.Int(Geom->IsFilled ? 1 : 0);
  out.Int(Geom->GeomType);
  out.Int(Geom->LinePattern);
  out.Real(Geom->PatternLength);
  out.Real(Geom->LineThickness);
  out.Int(Geom->NumEllipsePts);
  out.Int(Geom->ArrowheadStyle);
  out.Int(Geom->ArrowheadAttachment);
  out.Real(Geom->ArrowheadSize);
  out.Real(Geom->ArrowheadAngle);
  out.String(Geom->MacroFunctionCommand);
  out.Int(Geom->DataType);
  if (Geom->Segments.empty())
    return false;
  const DataFileGeomSegment_s &first = Geom->Segments.front();
  if (IsSizedShape(Geom->GeomType)) {
    if (first.X.empty() || first.Y.empty())
      return false;
    out.Values({first.X[0]}, Geom->DataType);
    if (HasTwoSizes(Geom->GeomType))
      out.Values({first.Y[0]}, Geom->DataType);
    return out.Ok;
  }
  out.Int(static_cast<int32_t>(Geom->Segments.size()));
  for (const DataFileGeomSegment_s &segment : Geom->Segments) {
    out.Int(static_cast<int32_t>(segment.X.size()));
    out.Values(segment.X, Geom->DataType);
    out.Values(segment.Y, Geom->DataType);
    if (Geom->GeomType == DataFileGeom_LineSegs3D)
      out.Values(segment.Z, Geom->DataType);
  }
  return out.Ok;
}

namespace {

// The text of a record before 70: TextLength integers, one per character.
void ReadOldText(RecordReader &In, int32_t TextLength, DataFileText_s *Text) {
  std::vector<char> chars;
  for (int32_t i = 0; i < TextLength && In.Ok; ++i) {
    int32_t code = In.Int(0, 1000);
    if (In.Ok && static_cast<int32_t>(chars.size()) < GlobalStyle.Limits.MaxChrsInTextLabels)
      chars.push_back(code >= 1 && code <= 255 ? static_cast<char>(code) : '?');
  }
  if (!In.Ok)
    return;
  char *text = static_cast<char *>(std::malloc(chars.size() + 1));
  if (!text) {
    In.Ok = false;
    return;
  }
  std::copy(chars.begin(), chars.end(), text);
  text[chars.size()] = '\0';
  Text->Text.reset(text);
}

} // namespace

// Text record, version 75 (offsets from the marker; integers int32, reals
// float64; older encodings as for geometries).
//
//   offset | size | field               | values                    | versions
//   -------+------+---------------------+---------------------------+-----------------------
//        0 |    4 | marker 499          | float32                   |
//        4 |    4 | PosCoordMode        | 0..2                      |
//        8 |    4 | Scope               | 0..1                      |
//       12 |    8 | XPos                | -1e150..1e150             |
//       20 |    8 | YPos                | -1e150..1e150             |
//       28 |    4 | BFont               | 0..10                     | from 41, else 0
//          |    4 | (ignored)           | real                      | before 43 only
//       32 |    4 | FontHeightUnits     | 0..2 GRID FRAME POINT     | from 70, else FRAME
//          |      |                     |                           | unless PosCoordMode GRID
//       36 |    8 | FontHeight          | 0..1e150                  |
//       44 |    4 | BoxType             | 0..2 NONE FILLED HOLLOW   | from 48, else 0; before
//          |      |                     |                           | 70 1 and 2 exchanged
//       48 |    8 | BoxMargin           | 0..20                     | from 48, else 0
//       56 |    8 | BoxLineThickness    | 0.000001..1               | from 70, else 0.01
//       64 |    4 | BoxColor            | 0..255                    | from 48, else 7
//       68 |    4 | BoxFillColor        | 0..255                    | from 48, else 0
//       72 |    8 | Angle               | radians, one turn either  | from 70; before an
//          |      |                     | way                       | integer -720..720 degrees
//       80 |    8 | LineSpacing         | 0..5 (up to 50 taken, put | from 70, else 1
//          |      |                     | within 0..5)              |
//       88 |    4 | Anchor              | 0..8                      | from 70, else 0
//       92 |    4 | Zone                | as for geometries         | from 47
//       96 |    4 | TextColor           | 0..255                    |
//          |    4 | TextLength          | 0..5000                   | before 70 only
//      100 |  4n+4| MacroFunctionCommand| string, at most 12000     | from 75
//   104+4n |  4m+4| Text                | string, at most 1023 kept | from 70; before,
//          |      |                     |                           | TextLength integers
//          |      |                     |                           | 0..1000
Boolean_t ReadTextRecord(FILE *File, int16_t Version, DataFileText_s *Text,
                         std::vector<std::string> *Warnings) {
  RecordReader in{File, Version};
  Text->PosCoordMode = in.Int(0, 2);
  Text->Scope = in.Int(0, 1);
  Text->XPos = in.Real(-Huge, Huge);
  Text->YPos = in.Real(-Huge, Huge);
  Text->BFont = Version >= 41 ? in.Int(0, 10) : 0;
  if (Version < 43)
    in.Real(-HUGE_VAL, HUGE_VAL);
  if (Version >= 70)
    Text->FontHeightUnits = in.Int(0, 2);
  else
    Text->FontHeightUnits = Text->PosCoordMode != 0 ? 1 : 0;
  Text->FontHeight = in.Real(-Huge, Huge);
  if (Version >= 48) {
    Text->BoxType = in.Int(0, 2);
    if (Version < 70 && Text->BoxType != 0)
      Text->BoxType = 3 - Text->BoxType;
    Text->BoxMargin = in.Real(range::BoxMargin);
  }
  if (Version >= 70)
    Text->BoxLineThickness = in.Real(range::BoxLineThickness);
  if (Version >= 48) {
    Text->BoxColor = in.Color();
    Text->BoxFillColor = in.Color();
  }
  if (Version >= 70) {
    Text->Angle = in.Real(range::TextAngle);
    // Older writers took line spacings up to 50.
    Text->LineSpacing = BroughtIntoRange(in.Real(0, LegacyMaxLineSpacing, LegacyMaxLineSpacing),
                                         range::LineSpacing, Warnings);
    Text->Anchor = in.Int(0, 8);
  } else {
    // Old angles run to two turns either way; within one turn they look the
    // same and stay within what a file of today may hold.
    Text->Angle = std::fmod(in.Int(-720, 720), 360.0) * Pi / 180.0;
  }
  Text->Zone = in.Zone();
  Text->TextColor = in.Color();
  int32_t textLength = Version < 70 ? in.Int(0, 5000) : 0;
  if (Version >= 75)
    in.Command(&Text->MacroFunctionCommand);
  if (Version >= 70)
    in.String(GlobalStyle.Limits.MaxChrsInTextLabels, &Text->Text);
  else
    ReadOldText(in, textLength, Text);
  if (!in.Ok)
    ReportError("Invalid text record in binary datafile");
  else
    BringFieldsIntoRange(Text, Warnings);
  return in.Ok;
}

Boolean_t WriteBinaryTextRecord(FILE *File, const DataFileText_s *Text) {
  return WriteBinaryTextRecord(File, Text, Text->Zone);
}

Boolean_t WriteBinaryTextRecord(FILE *File, const DataFileText_s *Text, int32_t Zone) {
  if (FirstUnwritableAnnotationValue(*Text))
    return false;
  RecordWriter out{File};
  out.Marker(499);
  out.Int(Text->PosCoordMode);
  out.Int(Text->Scope);
  out.Real(Text->XPos);
  out.Real(Text->YPos);
  out.Int(Text->BFont);
  out.Int(Text->FontHeightUnits);
  out.Real(Text->FontHeight);
  out.Int(Text->BoxType);
  out.Real(Text->BoxMargin);
  out.Real(Text->BoxLineThickness);
  out.Int(Text->BoxColor);
  out.Int(Text->BoxFillColor);
  out.Real(Text->Angle);
  out.Real(Text->LineSpacing);
  out.Int(Text->Anchor);
  out.Int(Zone);
  out.Int(Text->TextColor);
  out.String(Text->MacroFunctionCommand);
  out.String(Text->Text);
  return out.Ok;
}
