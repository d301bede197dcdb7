// ASCII zone headers, values and annotation records of written data files
// (see DataWriteAscii.h).
#include "engine/data/DataWriteAscii.h"
#include "engine/datawriter/ZoneHeaderRanges.h"

#include "engine/base/ErrorReport.h"
#include "engine/base/NumberText.h"
#include "engine/data/AsciiAnnotation.h"
#include "engine/data/BinaryIO.h"
#include "engine/data/ConverterOutput.h"
#include "engine/data/ValueLimits.h"
#include "engine/settings/StyleCore.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace {

constexpr double RadiansToDegrees = 180.0 / 3.14159265358979323846;

// The numbers of annotation records, with the digits that the converter
// reads back as the values held: as they are, in percent of the frame, in
// degrees.
std::string Plain(double Value) {
  return RoundTripNumberText(Value);
}
std::string Percent(double Fraction) {
  return RoundTripNumberText(Fraction, Fraction * 100, AnnotationFraction);
}
std::string Degrees(double Radians) {
  return RoundTripNumberText(Radians, Radians * RadiansToDegrees, AnnotationRadians);
}
// A place or size, in percent when Scale says so (100).
std::string Scaled(double Value, double Scale) {
  return Scale == 100 ? Percent(Value) : Plain(Value);
}
// A coordinate of a geometry, as the converter stores it in Type: a
// single-precision record holds the nearest float, so a float's own fewest
// digits read back (7.3, not 7.3000001907348633), as layouts write them.
std::string Coordinate(double Value, double Scale, FieldDataType_e Type) {
  auto Held = [Type](double V) {
    return Type == FieldDataType_Float && std::fabs(V) <= std::numeric_limits<float>::max()
               ? static_cast<double>(static_cast<float>(V))
               : V;
  };
  const double Stored = Held(Value);
  return RoundTripNumberText(Stored, Stored * Scale, [Scale, Type, Held](double Read) {
    return Held(ConvertTypedValue(Scale == 100 ? AnnotationFraction(Read) : Read, Type));
  });
}

// A printf that tells whether it wrote.
template <class... Args>
bool Put(FILE *File, const char *Format, Args... Values) {
  return std::fprintf(File, Format, Values...) >= 0;
}

bool PutAsciiText(FILE *File, const char *Text) {
  return std::fputs(Text, File) >= 0;
}

// A word of Words for Index, or Fallback outside the table.
template <size_t N>
const char *WordOf(const char *const (&Words)[N], int32_t Index, const char *Fallback) {
  return Index >= 0 && Index < static_cast<int32_t>(N) ? Words[Index] : Fallback;
}

// The nearest whole number, halves toward zero as the values were stored.
long RoundedValue(double Value) {
  return static_cast<long>(Value < 0 ? Value - 0.499 : Value + 0.499);
}

bool WriteColorWord(FILE *File, int32_t Color) {
  static constexpr const char *Words[] = {"BLACK ", "RED ",    "GREEN ",  "BLUE ",
                                          "CYAN ",  "YELLOW ", "PURPLE ", "WHITE "};
  if (Color < 0)
    return true;
  if (Color < 8)
    return PutAsciiText(File, Words[Color]);
  return Put(File, "CUST%1d ", static_cast<int>(Color - 7));
}

constexpr int32_t CoordSysFrame = 1;

// The position of a text or geometry: coordinate system, zone, colour,
// scope and anchor point (in percent of the frame for frame coordinates).
bool WriteAnnotationPosition(FILE *File, int32_t PosCoordMode, int32_t Zone, int32_t Color,
                             int32_t Scope, double X, double Y, const double *Z) {
  const char *system = PosCoordMode == CoordSysFrame ? "FRAME"
                       : PosCoordMode == 2           ? "FRAMEOFFSET"
                                                     : "GRID";
  double scale = PosCoordMode == CoordSysFrame ? 100 : 1;
  bool ok = Put(File, "CS=%s", system);
  if (Zone >= 0)
    ok = ok && Put(File, "\nZN=%d", static_cast<int>(Zone + 1));
  ok = ok && PutAsciiText(File, "\nC=") && WriteColorWord(File, Color);
  ok = ok && Put(File, "\nS=%s", Scope == 1 ? "LOCAL" : "GLOBAL");
  ok = ok && Put(File, "\nX=%s,Y=%s", Scaled(X, scale).c_str(), Scaled(Y, scale).c_str());
  return ok && (Z ? Put(File, ",Z=%s\n", Plain(*Z).c_str()) : PutAsciiText(File, "\n"));
}

} // namespace

Boolean_t WriteAsciiZoneHeader(FILE *File, const DataSet_s *DataSet, int32_t Zone,
                               Boolean_t PointFormat) {
  const ZoneSpec_t &zone = DataSet->Zones[Zone];
  if (!PutAsciiText(File, "ZONE T=") || !WriteDataString(File, zone.Name, false))
    return false;
  if (zone.Type == ZoneType_Ordered) {
    int32_t sizes[3] = {zone.IMax, zone.JMax, zone.KMax};
    if (zone.IMax > 0)
      ShapeForAsciiZone(sizes);
    return Put(File, " I=%ld, J=%ld, K=%ld,F=%s", long(sizes[0]), long(sizes[1]), long(sizes[2]),
               PointFormat ? "POINT\n" : "BLOCK\n");
  }
  static constexpr const char *ElementWords[] = {"Triangle\n", "Quadrilateral\n", "Tetrahedron\n",
                                                 "Brick\n"};
  return Put(File, " N=%ld, E=%ld,F=%s ET=%s", long(zone.IMax), long(zone.JMax),
             PointFormat ? "FEPOINT" : "FEBLOCK", WordOf(ElementWords, zone.Type - 1, "\n"));
}

Boolean_t WriteAsciiPlaceholderZone(FILE *File) {
  return PutAsciiText(File, "ZONE T=ZOMBIE I=0 J=0 K=0 F=BLOCK\n");
}

Boolean_t WriteAsciiValue(FILE *File, const FieldData_s *Values, int32_t Index, int Precision) {
  double value = GetFieldDataValue(Values, Index);
  switch (GetFieldDataType(Values)) {
  case FieldDataType_Float:
  case FieldDataType_Double:
    return Put(File, " %.*E", Precision, value);
  case FieldDataType_LongInt:
    return Put(File, " %*ld", Precision, RoundedValue(value));
  case FieldDataType_ShortInt:
    return Put(File, " %6ld", RoundedValue(value));
  case FieldDataType_Byte:
    return Put(File, " %3ld", RoundedValue(value));
  case FieldDataType_Bit:
    return Put(File, " %c", value != 0 ? '1' : '0');
  default:
    return false;
  }
}

// ---- Text --------------------------------------------------------------------------

namespace {

constexpr int32_t UnitsFrame = 1;
constexpr int32_t UnitsPoint = 2;

bool HasGridPositionAndPointHeight(const DataFileText_s &Text) {
  return Text.PosCoordMode == 0 && Text.FontHeightUnits == UnitsPoint;
}

// A height in points as percent of the frame's height, through the frame's
// conversion of a value typed with the "PT" suffix (which gives the Y
// direction's sign). FALSE when the frame offers none.
bool PointsToFramePercent(double Points, double *Percent) {
  InputSuffixCallback_pf convert = FrameYSizeLimits.SuffixCallback;
  double value = Points;
  if (!convert || !convert(&value, "PT"))
    return false;
  *Percent = std::fabs(value);
  return true;
}

} // namespace

Boolean_t CheckAsciiTextRecords(const std::vector<DataFileText_s> &Texts) {
  double percent = 0;
  for (const DataFileText_s &text : Texts) {
    if (HasGridPositionAndPointHeight(text) && !PointsToFramePercent(text.FontHeight, &percent)) {
      ReportError("Cannot use POINT height units for text positioned using GRID coordinates.");
      return false;
    }
  }
  return true;
}

Boolean_t WriteAsciiTextRecord(FILE *File, const DataFileText_s &Text) {
  return WriteAsciiTextRecord(File, Text, Text.Zone);
}

Boolean_t WriteAsciiTextRecord(FILE *File, const DataFileText_s &Text, int32_t Zone) {
  static constexpr const char *UnitWords[] = {"GRID\n", "FRAME\n", "POINT\n"};
  static constexpr const char *AnchorWords[] = {"LEFT\n",     "CENTER\n",     "RIGHT\n",
                                                "MIDLEFT\n",  "MIDCENTER\n",  "MIDRIGHT\n",
                                                "HEADLEFT\n", "HEADCENTER\n", "HEADRIGHT\n"};
  static constexpr const char *FontWords[] = {"HELV",         "HELV-BOLD",   "GREEK",
                                              "MATH",         "USER-DEF",    "TIMES",
                                              "TIMES-ITALIC", "TIMES-BOLD",  "TIMES-ITALIC-BOLD",
                                              "COURIER",      "COURIER-BOLD"};
  int32_t units = Text.FontHeightUnits;
  std::string height = units == UnitsFrame ? Percent(Text.FontHeight) : Plain(Text.FontHeight);
  if (HasGridPositionAndPointHeight(Text)) {
    double percent = 0.0;
    if (!PointsToFramePercent(Text.FontHeight, &percent))
      return false;
    height = Plain(percent);
    units = UnitsFrame;
  }
  bool ok = PutAsciiText(File, "TEXT\n") &&
            WriteAnnotationPosition(File, Text.PosCoordMode, Zone, Text.TextColor, Text.Scope,
                                    Text.XPos, Text.YPos, nullptr);
  ok = ok && Put(File, "HU=%s", WordOf(UnitWords, units, "GRID\n"));
  ok = ok && Put(File, "LS=%s ", Plain(Text.LineSpacing).c_str());
  ok = ok && Put(File, "AN=%s", WordOf(AnchorWords, Text.Anchor, "LEFT\n"));
  if (Text.BoxType == 1)
    ok = ok && PutAsciiText(File, "BX=Filled ");
  else if (Text.BoxType == 2)
    ok = ok && PutAsciiText(File, "BX=Hollow ");
  ok = ok && Put(File, "BXM=%s ", Percent(Text.BoxMargin).c_str());
  ok = ok && Put(File, "LT=%s ", Percent(Text.BoxLineThickness).c_str());
  ok = ok && PutAsciiText(File, "BXO=") && WriteColorWord(File, Text.BoxColor);
  ok = ok && PutAsciiText(File, "BXF=") && WriteColorWord(File, Text.BoxFillColor);
  ok = ok && Put(File, "\nF=%s", WordOf(FontWords, Text.BFont, "HELV"));
  ok = ok && Put(File, "\nH=%s A=%s", height.c_str(), Degrees(Text.Angle).c_str());
  ok = ok && PutAsciiText(File, "\nMFC=") &&
       WriteDataString(File, Text.MacroFunctionCommand.get(), false);
  return ok && PutAsciiText(File, "T=") && WriteDataString(File, Text.Text.get(), false);
}

// ---- Geometry ------------------------------------------------------------------------

namespace {

// What one GEOMETRY record of the ASCII language may hold.
constexpr size_t MaxAsciiPolylines = 50;
constexpr size_t MaxAsciiPolylinePoints = 6000;

// Arrowhead attachments: 1 at the beginning, 2 at the end, 3 both.
constexpr int32_t ArrowAtBeginning = 1;
constexpr int32_t ArrowAtEnd = 2;

bool IsLineGeom(const DataFileGeom_s &Geom) {
  return Geom.GeomType == DataFileGeom_LineSegs || Geom.GeomType == DataFileGeom_LineSegs3D;
}

// The first point of the first segment: the sizes of the other shapes.
double SizeX(const DataFileGeom_s &Geom) {
  return Geom.Segments.empty() || Geom.Segments[0].X.empty() ? 0 : Geom.Segments[0].X[0];
}
double SizeY(const DataFileGeom_s &Geom) {
  return Geom.Segments.empty() || Geom.Segments[0].Y.empty() ? 0 : Geom.Segments[0].Y[0];
}
// A size of a rectangle, square, circle or ellipse, read back as its
// coordinates are.
std::string Size(const DataFileGeom_s &Geom, double Value, double Scale) {
  return Coordinate(Value, Scale, FieldDataType_e(Geom.DataType));
}

// Points First .. First + Count - 1 of a polyline.
struct PolylinePiece {
  const DataFileGeomSegment_s *Segment;
  size_t First;
  size_t Count;
};

// The polylines of one GEOMETRY record and its arrowhead attachment.
struct GeomRecordPart {
  std::vector<PolylinePiece> Pieces;
  int32_t Attachment;
};

// A polyline of more than Capacity points: pieces of Capacity points, each
// starting at the last point of the one before, one record each.
void CutPolyline(const DataFileGeomSegment_s &Segment, size_t Capacity, int32_t Attachment,
                 std::vector<GeomRecordPart> *Parts) {
  const size_t points = Segment.X.size();
  const size_t step = std::max<size_t>(Capacity - 1, 1);
  for (size_t first = 0;; first += step) {
    size_t count = std::min(Capacity, points - first);
    int32_t attachment = 0;
    if (first == 0)
      attachment |= Attachment & ArrowAtBeginning;
    if (first + count == points)
      attachment |= Attachment & ArrowAtEnd;
    Parts->push_back({{{&Segment, first, count}}, attachment});
    if (first + count == points)
      break;
  }
}

// The records a polyline geometry is written as: whole polylines packed in
// order while a record has room, longer ones cut (see DataWriteAscii.h).
std::vector<GeomRecordPart> SplitPolylines(const DataFileGeom_s &Geom) {
  const int64_t limit = GlobalStyle.Limits.MaxPtsInALine;
  const size_t capacity =
      static_cast<size_t>(std::clamp<int64_t>(limit, 1, int64_t(MaxAsciiPolylinePoints)));
  std::vector<GeomRecordPart> parts;
  size_t pointsInLast = 0;
  bool lastIsOpen = false; // the last part may take more whole polylines
  for (const DataFileGeomSegment_s &segment : Geom.Segments) {
    const size_t points = segment.X.size();
    if (points > capacity) {
      CutPolyline(segment, capacity, Geom.ArrowheadAttachment, &parts);
      lastIsOpen = false;
      continue;
    }
    if (!lastIsOpen || pointsInLast + points > capacity ||
        parts.back().Pieces.size() == MaxAsciiPolylines) {
      parts.push_back({{}, Geom.ArrowheadAttachment});
      pointsInLast = 0;
      lastIsOpen = true;
    }
    parts.back().Pieces.push_back({&segment, 0, points});
    pointsInLast += points;
  }
  return parts;
}

bool WriteLineStyle(FILE *File, const DataFileGeom_s &Geom, int32_t Attachment) {
  static constexpr const char *PatternWords[] = {"L=SOLID\n",  "L=DASHED\n",   "L=DASHDOT\n",
                                                 "L=DOTTED\n", "L=LONGDASH\n", "L=DASHDOTDOT\n"};
  bool ok = PutAsciiText(File, WordOf(PatternWords, Geom.LinePattern, "L=SOLID\n"));
  ok = ok && Put(File, "PL=%s\n", Percent(Geom.PatternLength).c_str());
  ok = ok && Put(File, "LT=%s\n", Percent(Geom.LineThickness).c_str());
  if (Geom.GeomType == DataFileGeom_Circle || Geom.GeomType == DataFileGeom_Ellipse)
    ok = ok && Put(File, "EP=%ld\n", long(Geom.NumEllipsePts));
  if (IsLineGeom(Geom)) {
    static constexpr const char *StyleWords[] = {"AST=PLAIN\n", "AST=FILLED\n", "AST=HOLLOW\n"};
    static constexpr const char *AttachWords[] = {"", "AAT=BEGINNING\n", "AAT=END\n", "AAT=BOTH\n"};
    ok = ok && PutAsciiText(File, WordOf(StyleWords, Geom.ArrowheadStyle, "AST=PLAIN\n"));
    ok = ok && PutAsciiText(File, WordOf(AttachWords, Attachment, ""));
    if (Attachment > 0 && Attachment <= 3) {
      ok = ok && Put(File, "ASZ=%s\n", Percent(Geom.ArrowheadSize).c_str());
      ok = ok && Put(File, "AAN=%s\n", Degrees(Geom.ArrowheadAngle).c_str());
    }
  }
  if (Geom.IsFilled)
    ok = ok && PutAsciiText(File, "FC=") && WriteColorWord(File, Geom.FillColor);
  return ok;
}

bool WriteGeomShape(FILE *File, const DataFileGeom_s &Geom, double Scale) {
  // The sizes of the other shapes are read in single precision, clamped to
  // 1e36, unless the record says otherwise (polylines give their type after
  // the shape).
  if (!IsLineGeom(Geom) && Geom.DataType != FieldDataType_Float &&
      !WriteValueTypeWord(File, FieldDataType_e(Geom.DataType), false, true))
    return false;
  switch (Geom.GeomType) {
  case DataFileGeom_Rectangle:
    return Put(File, "T=Rectangle %s %s\n", Size(Geom, SizeX(Geom), Scale).c_str(),
               Size(Geom, SizeY(Geom), Scale).c_str());
  case DataFileGeom_Square:
    return Put(File, "T=Square %s\n", Size(Geom, SizeX(Geom), Scale).c_str());
  case DataFileGeom_Circle:
    return Put(File, "T=Circle %s\n", Size(Geom, SizeX(Geom), Scale).c_str());
  case DataFileGeom_Ellipse:
    return Put(File, "T=Ellipse %s %s\n", Size(Geom, SizeX(Geom), Scale).c_str(),
               Size(Geom, SizeY(Geom), Scale).c_str());
  case DataFileGeom_LineSegs3D:
    return PutAsciiText(File, "T=Line3D\n");
  default:
    return PutAsciiText(File, "T=Line\n");
  }
}

bool WriteGeomSegments(FILE *File, const DataFileGeom_s &Geom,
                       const std::vector<PolylinePiece> &Pieces, double Scale) {
  bool threeD = Geom.GeomType == DataFileGeom_LineSegs3D;
  bool ok = WriteValueTypeWord(File, Geom.DataType, false, true) &&
            Put(File, "%d\n", static_cast<int>(Pieces.size()));
  for (const PolylinePiece &piece : Pieces) {
    const DataFileGeomSegment_s &segment = *piece.Segment;
    ok = ok && Put(File, "%ld\n", long(piece.Count));
    for (size_t p = piece.First; p < piece.First + piece.Count && ok; ++p) {
      double y = p < segment.Y.size() ? segment.Y[p] : 0;
      const FieldDataType_e type = FieldDataType_e(Geom.DataType);
      ok = Put(File, "%s %s", Coordinate(segment.X[p], Scale, type).c_str(),
               Coordinate(y, Scale, type).c_str());
      if (threeD)
        ok = ok && Put(File, " %s\n",
                       Coordinate(p < segment.Z.size() ? segment.Z[p] : 0.0, 1, type).c_str());
      else
        ok = ok && PutAsciiText(File, "\n");
    }
  }
  return ok;
}

// One GEOMETRY record: header, style, shape and, for polylines, Pieces.
bool WriteGeomRecord(FILE *File, const DataFileGeom_s &Geom, int32_t Zone, int32_t Attachment,
                     const std::vector<PolylinePiece> &Pieces) {
  double scale = Geom.PosCoordMode == CoordSysFrame ? 100 : 1;
  bool ok = PutAsciiText(File, "GEOMETRY\nF=POINT\n") &&
            WriteAnnotationPosition(File, Geom.PosCoordMode, Zone, Geom.Color, Geom.Scope,
                                    Geom.XPos, Geom.YPos, &Geom.ZPos);
  ok = ok && PutAsciiText(File, "MFC=") && WriteDataString(File, Geom.MacroFunctionCommand.get(), false);
  ok = ok && WriteLineStyle(File, Geom, Attachment) && WriteGeomShape(File, Geom, scale);
  return ok && (!IsLineGeom(Geom) || WriteGeomSegments(File, Geom, Pieces, scale));
}

} // namespace

Boolean_t WriteAsciiGeometryRecord(FILE *File, const DataFileGeom_s &Geom) {
  return WriteAsciiGeometryRecord(File, Geom, Geom.Zone);
}

Boolean_t WriteAsciiGeometryRecord(FILE *File, const DataFileGeom_s &Geom, int32_t Zone) {
  std::vector<GeomRecordPart> parts;
  if (IsLineGeom(Geom))
    parts = SplitPolylines(Geom);
  if (parts.empty())
    return WriteGeomRecord(File, Geom, Zone, Geom.ArrowheadAttachment, {});
  for (const GeomRecordPart &part : parts)
    if (!WriteGeomRecord(File, Geom, Zone, part.Attachment, part.Pieces))
      return false;
  return true;
}

Boolean_t WriteAsciiCustomLabelsRecord(FILE *File, const StringList_s *Labels) {
  if (!PutAsciiText(File, "CUSTOMLABELS = \n"))
    return false;
  for (int32_t i = 0; i < StringListCount(Labels); ++i)
    if (!WriteDataString(File, Labels->Items[i], false))
      return false;
  return true;
}
