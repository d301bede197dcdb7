// GEOMETRY, TEXT, CUSTOMLABELS and USERREC records of the ASCII data file
// (see AsciiAnnotation.h). Geometry and text records are gathered whole and
// written by the binary file's own record writers (BinaryAnnotation.h). A
// record the loader would refuse is refused here: the numeric fields keep
// the one range of each (engine/datawriter/AnnotationRanges.h), a geometry
// holds at most 50 polylines of 6000 points and no more points in all than
// the engine's MaxPtsInALine limit, and a custom-label record 1 to 5000
// labels.
#include "engine/data/AsciiAnnotation.h"

#include "engine/base/ErrorReport.h"
#include "engine/base/HeapString.h"
#include "engine/base/TextScan.h"
#include "engine/data/AsciiDataFile.h"
#include "engine/data/BinaryAnnotation.h"
#include "engine/data/BinaryDataFile.h"
#include "engine/data/ConverterError.h"
#include "engine/data/ConverterOutput.h"
#include "engine/data/FiniteData.h"
#include "engine/datawriter/AnnotationRanges.h"
#include "engine/settings/StyleCore.h"

#include <cmath>
#include <cstring>
#include <string>

namespace {

// Parses geometry, text, custom-label and user records from a token stream and writes each one to
// the binary header stream. A record reader starts on the record's keyword, steps past it and
// leaves the first token after the record as the current one. Geometry and text parameters are
// gathered in the units of the file, in any order, and converted once the whole record is known,
// because the meaning of a position depends on the coordinate system. The finished record is
// checked against the field ranges before it is written. There is no error return: refusals go
// through ReportConvertError, and the lines after such a call are written for accepted input.
constexpr double AnnotationDegreesToRadians = 0.017453292519943295;
constexpr int32_t MaxPolylines = 50;
constexpr int32_t MaxPolylinePoints = 6000;
constexpr int32_t MaxCustomLabels = 5000;
namespace range = annotationrange;

// Coordinate systems as written in the file; WINDOW (frame fractions) and
// "not given" are converted to FRAME before the record is written.
enum AsciiCoordSys : int32_t {
  // GRID and FRAME have the same numbers as the record's PosCoordMode, 0 and 1.
  Coord_Grid = 0,
  Coord_Frame = 1,
  // Does not reach the record: both record readers write 1 (FRAME) for it.
  Coord_Window = 3,
  // Kept apart from FRAME so that the record readers can tell a missing CS from a given one and
  // look for old 0-1 coordinates.
  Coord_Unset = -1
};

// The numbers in these keyword tables go into the binary record, and AsciiAnnotationWords hands
// out the same tables, so changing a number changes the files written. CoordSys is the exception,
// since it is reduced to 0 or 1 first.
constexpr AsciiKeyword CoordSysWords[] = {
    {"GRID", Coord_Grid}, {"FRAME", Coord_Frame}, {"WINDOW", Coord_Window}};
constexpr AsciiKeyword ScopeWords[] = {{"GLOBAL", 0}, {"LOCAL", 1}};
// These values also index the list of type names in PrintGeometryHeader.
constexpr AsciiKeyword GeomTypeWords[] = {
    {"LINE", DataFileGeom_LineSegs},   {"RECTANGLE", DataFileGeom_Rectangle},
    {"SQUARE", DataFileGeom_Square},   {"CIRCLE", DataFileGeom_Circle},
    {"ELLIPSE", DataFileGeom_Ellipse}, {"LINE3D", DataFileGeom_LineSegs3D}};
constexpr AsciiKeyword LinePatternWords[] = {{"SOLID", 0},  {"DASHED", 1},   {"DASHDOT", 2},
                                             {"DOTTED", 3}, {"LONGDASH", 4}, {"DASHDOTDOT", 5}};
constexpr AsciiKeyword ArrowStyleWords[] = {{"PLAIN", 0}, {"FILLED", 1}, {"HOLLOW", 2}};
constexpr AsciiKeyword ArrowAttachWords[] = {
    {"NONE", 0}, {"BEGINNING", 1}, {"END", 2}, {"BOTH", 3}};
// SINGLE and FLOAT are two spellings of one type.
constexpr AsciiKeyword GeomDataTypeWords[] = {{"SINGLE", FieldDataType_Float},
                                              {"FLOAT", FieldDataType_Float},
                                              {"DOUBLE", FieldDataType_Double}};
constexpr AsciiKeyword AnchorWords[] = {{"LEFT", 0},     {"CENTER", 1},     {"RIGHT", 2},
                                        {"MIDLEFT", 3},  {"MIDCENTER", 4},  {"MIDRIGHT", 5},
                                        {"HEADLEFT", 6}, {"HEADCENTER", 7}, {"HEADRIGHT", 8}};
// The text record reader compares these numbers directly: 0 and 2 are refused with some coordinate
// systems, and 1 makes the height a percentage.
constexpr AsciiKeyword HeightUnitWords[] = {{"GRID", 0}, {"FRAME", 1}, {"POINT", 2}};
constexpr AsciiKeyword FontWords[] = {
    {"HELV", 0},         {"HELV-BOLD", 1},    {"GREEK", 2},
    {"MATH", 3},         {"USER-DEF", 4},     {"TIMES", 5},
    {"TIMES-ITALIC", 6}, {"TIMES-BOLD", 7},   {"TIMES-ITALIC-BOLD", 8},
    {"COURIER", 9},      {"COURIER-BOLD", 10}};
constexpr AsciiKeyword BoxWords[] = {{"NOBOX", 0}, {"FILLED", 1}, {"HOLLOW", 2}};

// Shared by the geometry and text parameter readers, so that both report the same mistake in the
// same words.
constexpr const char *MissingCoordSysEquals = "Missing equals sign in CoordSys assignment";
constexpr const char *InvalidCoordSys = "Invalid CoordSys, Need GRID or FRAME";
constexpr const char *MissingScopeEquals = "Missing equals sign in scope assignment";
constexpr const char *InvalidScope = "Invalid Scope, Need GLOBAL or LOCAL";
constexpr const char *MissingColorEquals = "Missing Equals Sign in Color Assignment";
constexpr const char *InvalidColor = "Invalid Color";
constexpr const char *NotAString = "Expecting a character string";

// A real parameter of its field's one range (AnnotationRanges.h), given in
// shown units (percent, degrees) and checked as stored: so every value a
// writer writes for a stored value within the range reads back.
double ReadRangeParameter(AsciiTokenizer &Tokens, const AnnotationFieldRange &Range) {
  // Expects the parameter name as the current token and leaves the token after the value. The
  // check uses the converted value, but the number is returned as typed: for a percent field, 4 is
  // checked as 0.04 and returned as 4. The caller must convert it when it builds the record.
  if (!Tokens.ExpectEqualsSign(false))
    ReportConvertError("Missing an Equals sign", true);
  if (Tokens.Token != Token_Value)
    ReportConvertError("Expecting a value", true);
  // Taken before GetNextToken below, which replaces the current token.
  double value = Tokens.TokenValue;
  // A magnitude below what the records keep is 0.
  double stored = KeptAnnotationValue(Range.Scale == AnnotationPercent   ? AnnotationFraction(value)
                                      : Range.Scale == AnnotationDegrees ? AnnotationRadians(value)
                                                                         : value);
  if (!IsWithinAnnotationRange(stored, Range))
    ReportConvertError("Value out of Range", true);
  Tokens.GetNextToken(false, true);
  return value;
}

// A record, made whole, must hold every field within the range that
// applies to it (AnnotationRanges.h): so every writer writes it in a form
// every reader takes.
template <typename Record>
void RefuseFieldOutOfRange(Record &R) {
  // Changes the record as well as checking it: the values are first brought to the form the
  // records keep, so that the check sees what would be written.
  KeepAnnotationValues(&R);
  const auto bad = FirstAnnotationFieldOutOfRange(R);
  if (!bad)
    return;
  const AnnotationFieldRange &row = *bad->Range;
  char text[256];
  // Scale and Offset turn stored values back into the units of the file. With a scale of 100 and
  // an offset of 0, a stored 1.5 is shown as 150, and the limits are shown the same way.
  std::snprintf(text, sizeof text, "Value out of Range: the %s %G of a %s must lie within %G to %G",
                row.Name, bad->Value * row.Scale + row.Offset,
                row.Record == AnnotationRecord::Text ? "text" : "geometry",
                row.Min * row.Scale + row.Offset, row.Max * row.Scale + row.Offset);
  ReportConvertError(text, true);
}

// ZN: a zone number from 1, kept from 0 (-1 for none).
int32_t ReadZoneParameter(AsciiTokenizer &Tokens) {
  // ZN=3 becomes 2. ZN=0 becomes -1, the same as a record without ZN.
  int32_t zone = ReadIntParameter(Tokens);
  if (zone - 1 > range::GeomZone.Max)
    ReportConvertError("Value out of Range", true);
  return zone - 1;
}

int32_t ReadColorParameter(AsciiTokenizer &Tokens) {
  return ReadKeywordParameter(Tokens, AsciiColorWords, MissingColorEquals, InvalidColor);
}

// A number of the data of a record.
double ReadDataValue(AsciiTokenizer &Tokens, const char *Message) {
  // Uses the current token and then steps on, so successive calls read successive numbers. Message
  // lets the caller name the coordinate that is wrong.
  if (Tokens.Token != Token_Value)
    ReportConvertError(Message, true);
  double value = Tokens.TokenValue;
  Tokens.GetNextToken(false, true);
  return value;
}

// Count values of a block, with the messages of a block of zone values.
void ReadGeometryValueBlock(AsciiTokenizer &Tokens, int32_t Count, std::vector<double> *Values) {
  // Appends to Values, starting with the current token, and leaves the token after the last value
  // as the current one.
  for (int32_t n = 0; n < Count; ++n) {
    if (Tokens.Token != Token_Value) {
      // A file that ends too early gets a message of its own, separate from a token that is not a
      // number.
      if (Tokens.Token != Token_EndOfFile)
        ReportConvertError("Bad Value", true);
      char text[128];
      // Counts the value just missed as well: when 7 of 10 values were read, n is 7 and the
      // message asks for 3 more.
      std::snprintf(text, sizeof text, "Unexpected End of file.  Need to process %ld more values.",
                    static_cast<long>(Count - n));
      ReportConvertError(text, false);
    }
    Values->push_back(Tokens.TokenValue);
    Tokens.GetNextToken(false, true);
  }
}

const char *ColorLine(int32_t Color) {
  static constexpr const char *Lines[] = {
      "BLACK\n", "RED\n",   "GREEN\n", "BLUE\n",  "CYAN\n",  "YELLOW\n", "PURPLE\n", "WHITE\n",
      "CUST1\n", "CUST2\n", "CUST3\n", "CUST4\n", "CUST5\n", "CUST6\n",  "CUST7\n",  "CUST8\n"};
  // The bounds test keeps the lookup inside the 16 names; any other number prints as question
  // marks.
  return Color >= 0 && Color < 16 ? Lines[Color] : "????";
}

const char *CoordSysLine(int32_t CoordSys) {
  switch (CoordSys) {
  case Coord_Grid:
    return "GRID\n";
  case Coord_Frame:
    return "FRAME\n";
  case Coord_Window:
    return "WINDOW\n";
  // Coord_Unset ends up here, so the debug print of a record without CS shows question marks.
  default:
    return "????\n";
  }
}

UniqueHeapString HeapCopy(const std::string &Text,
                          const char *Message = "Out of heap space for strings!") {
  // An empty Text still gives a string, not NULL, so a record without MFC carries an empty macro
  // command.
  UniqueHeapString copy(DupString(Text.c_str()));
  if (!copy)
    ReportConvertError(Message, false);
  return copy;
}

// ---- GEOMETRY ------------------------------------------------------------------------

struct AsciiGeometry {
  // The initial values of this struct are what a record gets when it leaves the parameter out.
  // They are in the units of the file and go through the same conversion as typed values.
  double X = 0, Y = 0, Z = 0;
  int32_t Zone = -1;
  int32_t CoordSys = Coord_Unset;
  int32_t Scope = 0;
  int32_t Color = 0;
  int32_t FillColor = 0;
  // Has no parameter of its own: giving FC, whatever the colour, turns it on.
  bool IsFilled = false;
  int32_t EllipsePoints = 72;
  // Percent, as are the line thickness and the arrowhead size; 4 is stored as 0.04.
  double PatternLength = 4;
  double LineThickness = 0.1;
  int32_t ArrowStyle = 0;
  int32_t ArrowAttachment = 0;
  double ArrowSize = 5;
  // Degrees; 20 is stored as about 0.349 radians.
  double ArrowAngle = 20;
  FieldDataType_e DataType = FieldDataType_Float;
  int32_t Type = DataFileGeom_LineSegs;
  int32_t LinePattern = 0;
  // True when all X values come first, then all Y, then all Z; false when each point's coordinates
  // stand together.
  bool BlockOrder = false;
  std::string MacroCommand;
  // One entry per polyline. The other shapes use a single entry with one point, whose X and Y are
  // sizes and not a position.
  std::vector<DataFileGeomSegment_s> Segments;
};

// Handles one name and its value. The current token is the name on entry; the reader called in
// each branch consumes the equals sign and the value, so the next name or the start of the data is
// current afterwards. A parameter given twice keeps its last value.
void ReadGeometryParameter(AsciiTokenizer &Tokens, AsciiGeometry *Geom) {
  // A copy, because reading the value replaces TokenText.
  const std::string name = Tokens.TokenText;
  auto is = [&name](const char *Name) { return ustrcmp(name.c_str(), Name) == 0; };
  if (is("X")) {
    // Positions and heights: within the widest range of any coordinate
    // system or units here; the record's own once it is whole.
    Geom->X = ReadRangeParameter(Tokens, range::GeomX);
  } else if (is("Y")) {
    Geom->Y = ReadRangeParameter(Tokens, range::GeomY);
  } else if (is("Z")) {
    Geom->Z = ReadRangeParameter(Tokens, range::GeomZ);
  } else if (is("ZN")) {
    Geom->Zone = ReadZoneParameter(Tokens);
  } else if (is("CS") || is("M")) {
    // CS and M are two names for the same parameter here; in a text record M can do more.
    Geom->CoordSys =
        ReadKeywordParameter(Tokens, CoordSysWords, MissingCoordSysEquals, InvalidCoordSys);
  } else if (is("S")) {
    Geom->Scope = ReadKeywordParameter(Tokens, ScopeWords, MissingScopeEquals, InvalidScope);
  } else if (is("C")) {
    Geom->Color = ReadColorParameter(Tokens);
  } else if (is("FC")) {
    Geom->FillColor = ReadColorParameter(Tokens);
    Geom->IsFilled = true;
  } else if (is("EP")) {
    Geom->EllipsePoints = ReadIntParameter(Tokens);
    // Checked here and not through ReadRangeParameter, because it is a whole number and has a
    // message of its own.
    if (!IsWithinAnnotationRange(Geom->EllipsePoints, range::EllipsePoints))
      ReportConvertError("Invalid number of ellipse points", true);
  } else if (is("PL")) {
    Geom->PatternLength = ReadRangeParameter(Tokens, range::PatternLength);
  } else if (is("LT")) {
    Geom->LineThickness = ReadRangeParameter(Tokens, range::LineThickness);
  } else if (is("AST")) {
    Geom->ArrowStyle =
        ReadKeywordParameter(Tokens, ArrowStyleWords, "Missing equals sign in Arrowhead assignment",
                             "Invalid Arrowhead style, Need PLAIN, FILLED, or HOLLOW");
  } else if (is("AAT")) {
    Geom->ArrowAttachment = ReadKeywordParameter(Tokens, ArrowAttachWords,
                                                 "Missing equals sign in Arrowhead assignment",
                                                 "Invalid Arrowhead attachment");
  } else if (is("ASZ")) {
    Geom->ArrowSize = ReadRangeParameter(Tokens, range::ArrowheadSize);
  } else if (is("AAN")) {
    Geom->ArrowAngle = ReadRangeParameter(Tokens, range::ArrowheadAngle);
  } else if (is("DT")) {
    Geom->DataType = static_cast<FieldDataType_e>(ReadKeywordParameter(
        Tokens, GeomDataTypeWords, "Missing Equals Sign in Data Type Assignment",
        "Only allowed to use LONGINT, SHORTINT,\nBYTE and BIT data types with zone\nfield data"));
  } else if (is("T")) {
    Geom->Type = ReadKeywordParameter(
        Tokens, GeomTypeWords, "Missing Equals Sign in geometry type assignment",
        "Invalid geometry Type, Need LINE,RECTANGLE\n,SQUARE,ELLIPSE, CIRCLE, or LINE3D");
  } else if (is("L")) {
    Geom->LinePattern = ReadKeywordParameter(
        Tokens, LinePatternWords, "Missing Equals Sign in line type assignment",
        "Invalid Line Type, Need SOLID,DASHED,DASHDOT,DASHDOTDOT,LONGDASH or DOTTED");
  } else if (is("F")) {
    int32_t packing =
        ReadKeywordParameter(Tokens, AsciiPackingWords, "Missing Equals sign for Format Specifier",
                             "Invalid Format, Need POINT, BLOCK, FEPOINT, or FEBLOCK");
    // Just Packing_Block selects block order; every other word in the table means point order.
    Geom->BlockOrder = packing == Packing_Block;
  } else if (is("MFC")) {
    Geom->MacroCommand =
        ReadTextParameter(Tokens, "Missing Equals sign in Text Assignment", NotAString);
  } else {
    ReportConvertError("Bad Identifier in Geometry header", true);
  }
}

// One polyline: its point count, then its points in point or block order.
void ReadPolyline(AsciiTokenizer &Tokens, AsciiGeometry *Geom, int DebugLevel) {
  // Appends one segment to Geom. The type and the packing must be final by now, which holds
  // because all parameters come before the data.
  constexpr const char *BadCount = "Geometry segment has invalid number of points";
  if (Tokens.Token != Token_Value)
    ReportConvertError(BadCount, true);
  int32_t numPts = ValueToInt(Tokens.TokenValue);
  // The limit for a single polyline. The limit for the whole geometry is tested separately below.
  if (numPts < 1 || numPts > MaxPolylinePoints)
    ReportConvertError(BadCount, true);
  // Adds the points of the polylines already read, so the limit holds for the geometry as a whole.
  // With a limit of 3000, a polyline of 600 points after one of 2500 makes 3100 and is refused
  // before its points are read.
  int64_t total = numPts;
  for (const DataFileGeomSegment_s &before : Geom->Segments)
    total += static_cast<int64_t>(before.X.size());
  if (total > GlobalStyle.Limits.MaxPtsInALine)
    ReportConvertError("Geometry too big: more than " +
                           std::to_string(GlobalStyle.Limits.MaxPtsInALine) +
                           " points (increase $!Limits MaxPtsInALine)",
                       true);
  Tokens.GetNextToken(false, true);
  if (DebugLevel >= 1)
    std::printf("NumPts = %ld\n", static_cast<long>(numPts));
  // Decides how many numbers each point takes. Reading two for a LINE3D would take Z values for
  // the X of later points.
  const bool is3D = Geom->Type == DataFileGeom_LineSegs3D;
  DataFileGeomSegment_s segment;
  if (Geom->BlockOrder) {
    static constexpr const char *Reading[] = {"Reading X\n", "Reading Y\n", "Reading Z\n"};
    std::vector<double> *axes[] = {&segment.X, &segment.Y, &segment.Z};
    // For two-dimensional lines the loop stops after Y, and segment.Z stays empty.
    for (int a = 0; a < (is3D ? 3 : 2); ++a) {
      if (DebugLevel >= 1)
        std::printf("%s", Reading[a]);
      ReadGeometryValueBlock(Tokens, numPts, axes[a]);
    }
  } else {
    for (int32_t p = 0; p < numPts; ++p) {
      // Each call consumes a token, so these statements must stay in the order X, Y, Z.
      segment.X.push_back(ReadDataValue(Tokens, "Bad value for X in Geometry"));
      segment.Y.push_back(ReadDataValue(Tokens, "Bad value for Y Geometry"));
      if (is3D)
        segment.Z.push_back(ReadDataValue(Tokens, "Bad value for Z Geometry"));
    }
  }
  Geom->Segments.push_back(std::move(segment));
}

// Reads the data part, whose form depends on the type, and leaves at least one segment with at
// least one point. LooksLikeWindowCoordinates counts on that.
void ReadGeometryData(AsciiTokenizer &Tokens, AsciiGeometry *Geom, int DebugLevel) {
  constexpr const char *NotASize = "Expecting a value";
  switch (Geom->Type) {
  case DataFileGeom_Rectangle:
  case DataFileGeom_Ellipse: {
    DataFileGeomSegment_s size;
    size.X.push_back(ReadDataValue(Tokens, NotASize));
    size.Y.push_back(ReadDataValue(Tokens, NotASize));
    Geom->Segments.push_back(std::move(size));
    return;
  }
  case DataFileGeom_Square:
  case DataFileGeom_Circle: {
    DataFileGeomSegment_s size;
    size.X.push_back(ReadDataValue(Tokens, NotASize));
    // A square or circle has one size in the file. The 0 keeps X and Y equally long, as they are
    // for the other shapes.
    size.Y.push_back(0);
    Geom->Segments.push_back(std::move(size));
    return;
  }
  default:
    break;
  }
  // Written as a negated comparison so that a value that is not a number fails it too.
  if (Tokens.Token != Token_Value || !(Tokens.TokenValue < 32000))
    ReportConvertError("Bad value for Number of Polylines in Geometry", true);
  // The count is cut to a whole number before it is tested: 2.9 means 2 polylines, and 0.5 becomes
  // 0 and is refused.
  double count = std::trunc(Tokens.TokenValue);
  if (count < 1)
    ReportConvertError("Geometry has invalid number of polylines.", true);
  if (count > MaxPolylines)
    ReportConvertError(
        "Geometry has too many polylines.\nUse separate geometries for each polyline.", true);
  Tokens.GetNextToken(false, true);
  if (DebugLevel >= 1)
    std::printf("NumSegments = %ld\n", static_cast<long>(count));
  // The count lies between 1 and 50 here, so the conversion to an integer loses nothing.
  for (int32_t s = 0; s < static_cast<int32_t>(count); ++s)
    ReadPolyline(Tokens, Geom, DebugLevel);
}

// Geometries of files older than the frame coordinate system gave their
// sizes in frame fractions (0..1).
bool LooksLikeWindowCoordinates(const AsciiGeometry &Geom) {
  // Needs the data to have been read; front() on an empty list would be undefined.
  const DataFileGeomSegment_s &first = Geom.Segments.front();
  auto small = [](double V) { return std::fabs(V) < 1; };
  switch (Geom.Type) {
  case DataFileGeom_Rectangle:
  case DataFileGeom_Ellipse:
    // Both sizes must be below 1, so an ellipse of 0.5 by 20 is taken as percent.
    return small(first.X[0]) && small(first.Y[0]);
  case DataFileGeom_Square:
  case DataFileGeom_Circle:
    return small(first.X[0]);
  default:
    // For lines the X of the first point decides. A 0 there fits either kind of coordinates and
    // does not count as a sign of the old form: 0.3 gives true, 0 and 12 give false.
    return first.X[0] != 0 && small(first.X[0]);
  }
}

// Prints the parameters as typed, before the data is read and before any conversion.
void PrintGeometryHeader(const AsciiGeometry &Geom) {
  static constexpr const char *Types[] = {"LINE\n",   "RECTANGLE\n", "SQUARE\n",
                                          "CIRCLE\n", "ELLIPSE\n",   "LINE3D\n"};
  static constexpr const char *Styles[] = {"PLAIN\n", "FILLED\n", "HOLLOW\n"};
  static constexpr const char *Attachments[] = {"NONE\n", "BEGINNING\n", "END\n", "BOTH\n"};
  std::printf("\nGEOM HEADER: X= %G\n", Geom.X);
  std::printf("             Y= %G\n", Geom.Y);
  std::printf("             Z= %d\n", static_cast<int>(Geom.Zone + 1));
  std::printf("             C= %s", ColorLine(Geom.Color));
  std::printf("             S= %s", Geom.Scope == 0 ? "GLOBAL\n" : "LOCAL\n");
  std::printf("            CS= %s", CoordSysLine(Geom.CoordSys));
  std::printf("             L= %d\n", static_cast<int>(Geom.LinePattern));
  // The lookups here and in the next two lines have no bounds test; they rely on the numbers
  // coming from the keyword tables or from the initial values of AsciiGeometry.
  std::printf("             T= %s", Types[Geom.Type]);
  std::printf("           AST= %s", Styles[Geom.ArrowStyle]);
  std::printf("           AAT= %s", Attachments[Geom.ArrowAttachment]);
  std::printf("           ASZ= %G\n", Geom.ArrowSize);
  std::printf("           AAN= %G\n", Geom.ArrowAngle);
  std::printf("           MFC= %s\n", Geom.MacroCommand.c_str());
}

} // namespace

// Gives the keywords that the ASCII file accepts for a field, or an empty span for a field that is
// not written as a word. The spans view tables that last as long as the program, so a caller may
// keep them.
std::span<const AsciiKeyword> AsciiAnnotationWords(AnnotationRecord Record,
                                                   AnnotationField Field) {
  using enum AnnotationField;
  const bool text = Record == AnnotationRecord::Text;
  switch (Field) {
  case PosCoordMode:
    return CoordSysWords;
  case Scope:
    return ScopeWords;
  // All colour fields share the list that ReadColorParameter reads with.
  case Color:
  case FillColor:
  case BoxColor:
  case BoxFillColor:
    return AsciiColorWords;
  case GeomType:
    return GeomTypeWords;
  case LinePattern:
    return LinePatternWords;
  case ArrowheadStyle:
    return ArrowStyleWords;
  case ArrowheadAttachment:
    return ArrowAttachWords;
  case DataType:
    return GeomDataTypeWords;
  case BFont:
    return FontWords;
  case FontHeightUnits:
    return HeightUnitWords;
  case BoxType:
    return BoxWords;
  case Anchor:
    // Anchor words exist for texts alone. Both branches name the span type because the conditional
    // operator needs a common type.
    return text ? std::span<const AsciiKeyword>(AnchorWords) : std::span<const AsciiKeyword>();
  default:
    return {};
  }
}

// Used for the range check and again when the record is built, so both work from the same
// converted number. 4 becomes 0.04.
double AnnotationFraction(double Percent) {
  return Percent * 0.01;
}

// The counterpart of AnnotationFraction for angles: 180 becomes pi.
double AnnotationRadians(double Degrees) {
  return Degrees * AnnotationDegreesToRadians;
}

// geometry := GEOMETRY { name "=" value } data, the data by type: two sizes
// (RECTANGLE, ELLIPSE), one size (SQUARE, CIRCLE), or polylines (LINE,
// LINE3D): count { points x y [z] }.
void ReadAsciiGeometryRecord(AsciiTokenizer &Tokens, FILE *Header, int DebugLevel) {
  AsciiGeometry geom;
  Tokens.GetNextToken(false, true);
  // Names are words and the data starts with a number, so the first token that is not a word ends
  // the parameters.
  while (Tokens.Token == Token_Word)
    ReadGeometryParameter(Tokens, &geom);
  // A three-dimensional line is placed in grid coordinates whatever CS says. This comes before the
  // sign test below, so such a line may have a negative origin.
  if (geom.Type == DataFileGeom_LineSegs3D)
    geom.CoordSys = Coord_Grid;
  // Covers a missing CS and WINDOW as well as FRAME, since all of these end up as frame positions.
  if (geom.CoordSys != Coord_Grid && (geom.X < 0 || geom.Y < 0))
    ReportConvertError("Geometry origins may not be negative in frame mode.", true);
  if (DebugLevel >= 1)
    PrintGeometryHeader(geom);
  // Must come before the scale is chosen, because the test for old coordinates looks at the sizes
  // just read.
  ReadGeometryData(Tokens, &geom, DebugLevel);

  // The factor from file values to stored ones. It stays 1 for GRID, and for WINDOW, which is
  // already in fractions.
  double scale = 1;
  switch (geom.CoordSys) {
  case Coord_Unset:
    // Without CS the values are percent unless both the shape and its origin look like fractions.
    // A circle of size 0.2 at 0.5, 0.5 is kept as it is, with a warning; the same circle with size
    // 5 is read as percent and placed at 0.005, 0.005. An origin left at 0 fails the test and also
    // means percent.
    if (LooksLikeWindowCoordinates(geom) && geom.X > 0 && geom.X < 1 && geom.Y > 0 && geom.Y < 1)
      ConvertWarning("Geometry appears to use old WINDOW coordinates of 0-1", false);
    else
      scale = 0.01;
    break;
  case Coord_Frame:
    scale = 0.01;
    break;
  default:
    break;
  }
  const bool grid = geom.CoordSys == Coord_Grid;
  // The comparisons are on the stored values: X=120 in FRAME gives 1.2 and is refused. The negated
  // form also refuses a value that is not a number.
  if (!grid &&
      !(geom.X * scale >= 0 && geom.X * scale <= 1 && geom.Y * scale >= 0 && geom.Y * scale <= 1))
    ReportConvertError("FRAME mode Geometry is anchored outside of frame", true);

  DataFileGeom_s record;
  // A missing CS and WINDOW become FRAME here, which is right because the scale has already turned
  // their values into fractions.
  record.PosCoordMode = grid ? 0 : 1;
  record.Scope = geom.Scope;
  record.XPos = geom.X * scale;
  record.YPos = geom.Y * scale;
  record.ZPos = geom.Z;
  record.Zone = geom.Zone;
  record.Color = geom.Color;
  record.FillColor = geom.FillColor;
  record.IsFilled = geom.IsFilled;
  record.GeomType = geom.Type;
  record.LinePattern = geom.LinePattern;
  record.PatternLength = AnnotationFraction(geom.PatternLength);
  record.LineThickness = AnnotationFraction(geom.LineThickness);
  record.NumEllipsePts = geom.EllipsePoints;
  record.ArrowheadStyle = geom.ArrowStyle;
  record.ArrowheadAttachment = geom.ArrowAttachment;
  record.ArrowheadSize = AnnotationFraction(geom.ArrowSize);
  record.ArrowheadAngle = AnnotationRadians(geom.ArrowAngle);
  record.MacroFunctionCommand = HeapCopy(geom.MacroCommand);
  record.DataType = geom.DataType;
  // Empties geom.Segments; from here on the points must be taken from the record.
  record.Segments = std::move(geom.Segments);
  // The shape's values are checked as the data type keeps them (a float
  // rounded), before any is clamped: one outside its range is refused.
  for (DataFileGeomSegment_s &segment : record.Segments)
    for (std::vector<double> *axis : {&segment.X, &segment.Y, &segment.Z})
      for (double &value : *axis) {
        // The shape is scaled by the same factor as its origin, so that the two stay in one
        // coordinate system.
        value = KeptGeometryValue(value * scale, geom.DataType);
        // Rounds to what a float holds, so 0.1 becomes about 0.1000000015. A magnitude above the
        // limit is not rounded, and the range check below sees it unchanged.
        if (geom.DataType == FieldDataType_Float && std::fabs(value) <= SingleGeometryCarriedMax)
          value = double(float(value));
      }
  RefuseFieldOutOfRange(record);
  for (DataFileGeomSegment_s &segment : record.Segments)
    for (std::vector<double> *axis : {&segment.X, &segment.Y, &segment.Z})
      for (double &value : *axis)
        value = ConvertTypedValue(value, geom.DataType);
  if (!WriteBinaryGeometryRecord(Header, &record))
    ReportConvertWriteError();
}

// ---- TEXT --------------------------------------------------------------------------------

namespace {

// The parameters of one text in the units of the file, starting with the values that a record gets
// when it leaves them out. ReadAsciiTextRecord converts them once all have been read.
struct AsciiText {
  std::string Text;
  std::string MacroCommand;
  double X = 0, Y = 0;
  int32_t CoordSys = Coord_Unset;
  int32_t Scope = 0;
  int32_t Anchor = 0;
  int32_t HeightUnits = 1; // FRAME
  // Percent of the frame as long as HeightUnits is FRAME, so the default is stored as 0.03.
  double Height = 3;
  int32_t Font = 1; // HELV-BOLD
  int32_t Color = 0;
  double Angle = 0;
  double LineSpacing = 1;
  int32_t Box = 0;
  // Number 7 is WHITE in the list of ColorLine, and the outline's 0 is BLACK.
  int32_t BoxFill = 7;
  int32_t BoxOutline = 0;
  // Percent, like the box line thickness below: 10 is stored as 0.1.
  double BoxMargin = 10;
  double BoxLineThickness = 0.4;
  int32_t Zone = -1;
};

// Works like ReadGeometryParameter, from name to the token after the value, but several names mean
// something else here: T is the text itself and not a type, F is the font and not the packing, and
// LT is the line of the box.
void ReadTextRecordParameter(AsciiTokenizer &Tokens, AsciiText *Text) {
  const std::string name = Tokens.TokenText;
  auto is = [&name](const char *Name) { return ustrcmp(name.c_str(), Name) == 0; };
  if (is("T")) {
    Text->Text = ReadTextParameter(Tokens, "Missing Equals sign in Text Assignment", NotAString);
  } else if (is("MFC")) {
    Text->MacroCommand =
        ReadTextParameter(Tokens, "Missing Equals sign in Text Assingment", NotAString);
  } else if (is("X")) {
    Text->X = ReadRangeParameter(Tokens, range::TextX);
  } else if (is("Y")) {
    Text->Y = ReadRangeParameter(Tokens, range::TextY);
  } else if (is("CS") || is("M")) {
    // M and CS set the position alike, but a name that is exactly "M" with the value GRID also
    // sets the height units to GRID. The order in the file then matters: an HU after it overrides
    // the units, and an HU before it is replaced.
    Text->CoordSys =
        ReadKeywordParameter(Tokens, CoordSysWords, MissingCoordSysEquals, InvalidCoordSys);
    // The old upper-case "M" placed the text and sized it in one go.
    if (name == "M" && Text->CoordSys == Coord_Grid)
      Text->HeightUnits = 0;
  } else if (is("S")) {
    Text->Scope = ReadKeywordParameter(Tokens, ScopeWords, MissingScopeEquals, InvalidScope);
  } else if (is("AN")) {
    Text->Anchor =
        ReadKeywordParameter(Tokens, AnchorWords, "Missing equals sign in text anchor assignment",
                             "Invalid text anchor position");
  } else if (is("HU")) {
    Text->HeightUnits =
        ReadKeywordParameter(Tokens, HeightUnitWords, MissingScopeEquals,
                             "Invalid character height units, Need GRID, FRAME, or POINT");
  } else if (is("H")) {
    // HU may still follow, so the final units are not known yet. The range that fits them is
    // applied to the finished record.
    Text->Height = ReadRangeParameter(Tokens, range::TextHeightGrid);
  } else if (is("F")) {
    Text->Font =
        ReadKeywordParameter(Tokens, FontWords, "Missing an Equals sign", "Invalid Font Type");
  } else if (is("C")) {
    Text->Color = ReadColorParameter(Tokens);
  } else if (is("A")) {
    Text->Angle = ReadRangeParameter(Tokens, range::TextAngle);
  } else if (is("LS")) {
    Text->LineSpacing = ReadRangeParameter(Tokens, range::LineSpacing);
  } else if (is("BX")) {
    Text->Box =
        ReadKeywordParameter(Tokens, BoxWords, "Missing an Equals sign", "Invalid Box Type");
  } else if (is("BXF")) {
    Text->BoxFill = ReadColorParameter(Tokens);
  } else if (is("BXO")) {
    Text->BoxOutline = ReadColorParameter(Tokens);
  } else if (is("BXM")) {
    Text->BoxMargin = ReadRangeParameter(Tokens, range::BoxMargin);
  } else if (is("LT")) {
    Text->BoxLineThickness = ReadRangeParameter(Tokens, range::BoxLineThickness);
  } else if (is("ZN")) {
    Text->Zone = ReadZoneParameter(Tokens);
  } else {
    ReportConvertError("Bad Identifier in Text header", true);
  }
}

// Prints the parameters as typed, before any conversion. The unit lookup relies on HeightUnits
// being 0 to 2, as HeightUnitWords gives it.
void PrintTextHeader(const AsciiText &Text) {
  static constexpr const char *Units[] = {"GRID\n", "FRAME\n", "POINT\n"};
  std::printf("\nTEXT HEADER: X= %G\n", Text.X);
  std::printf("             Y= %G\n", Text.Y);
  std::printf("             F= %d\n", static_cast<int>(Text.Font));
  std::printf("            HU= %s", Units[Text.HeightUnits]);
  std::printf("             H= %G\n", Text.Height);
  std::printf("             A= %G\n", Text.Angle);
  std::printf("            ZN= %d\n", static_cast<int>(Text.Zone + 1));
  std::printf("             C= %s", ColorLine(Text.Color));
  std::printf("             S= %s", Text.Scope == 0 ? "GLOBAL\n" : "LOCAL\n");
  std::printf("            CS= %s", CoordSysLine(Text.CoordSys));
  std::printf("           MFC= %s\n", Text.MacroCommand.c_str());
  std::printf("             T= %s", Text.Text.c_str());
}

} // namespace

// text := TEXT { name "=" value }
void ReadAsciiTextRecord(AsciiTokenizer &Tokens, FILE *Header, int DebugLevel) {
  AsciiText text;
  Tokens.GetNextToken(false, true);
  while (Tokens.Token == Token_Word)
    ReadTextRecordParameter(Tokens, &text);
  // The units and the coordinate system can come in any order, so pairs that do not go together
  // can be refused only after the last parameter.
  if (text.CoordSys == Coord_Grid && text.HeightUnits == 2)
    ReportConvertError("Cannot use POINT height units for text positioned using GRID coordinates.",
                       true);
  if (text.CoordSys == Coord_Frame && text.HeightUnits == 0)
    ReportConvertError("Cannot use GRID height units for text positioned using FRAME coordinates.",
                       true);
  if (DebugLevel >= 1)
    PrintTextHeader(text);

  // Stays 1 for GRID and WINDOW, whose values are stored as typed.
  double scale = 1;
  if (text.CoordSys == Coord_Frame) {
    scale = 0.01;
  } else if (text.CoordSys == Coord_Unset) {
    // Both coordinates must lie strictly between 0 and 1 to be taken as fractions. X=0.5, Y=0.5 is
    // kept with a warning, while X=50, Y=0.5 is read as percent and becomes 0.5, 0.005.
    if (text.X > 0 && text.X < 1 && text.Y > 0 && text.Y < 1)
      ConvertWarning("TEXT appears to use old WINDOW coordinates of 0-1", false);
    else
      scale = 0.01;
  }
  // A warning where a geometry would be refused, because a text outside the frame is moved to its
  // edge further down.
  if (text.CoordSys == Coord_Frame && (text.X * scale > 1 || text.Y * scale > 1))
    ConvertWarning("FRAME mode Text appears to be anchored outside of frame", false);

  DataFileText_s record;
  record.PosCoordMode = text.CoordSys == Coord_Grid ? 0 : 1;
  record.Scope = text.Scope;
  record.XPos = text.X * scale;
  record.YPos = text.Y * scale;
  record.BFont = text.Font;
  record.FontHeightUnits = text.HeightUnits;
  // Only FRAME units are a percentage: 3 becomes 0.03, while a height of 14 points stays 14.
  record.FontHeight = text.HeightUnits == 1 ? AnnotationFraction(text.Height) : text.Height;
  record.BoxType = text.Box;
  record.BoxMargin = AnnotationFraction(text.BoxMargin);
  record.BoxLineThickness = AnnotationFraction(text.BoxLineThickness);
  // BXO gives the colour of the box itself and BXF the colour of its fill.
  record.BoxColor = text.BoxOutline;
  record.BoxFillColor = text.BoxFill;
  record.Angle = AnnotationRadians(text.Angle);
  record.LineSpacing = text.LineSpacing;
  record.Anchor = text.Anchor;
  record.Zone = text.Zone;
  record.TextColor = text.Color;
  record.MacroFunctionCommand = HeapCopy(text.MacroCommand);
  record.Text = HeapCopy(text.Text);
  // A text placed in the frame but outside it is placed at the frame's
  // edge, and the user told so.
  for (const AnnotationFieldRange *row : {&range::TextFrameX, &range::TextFrameY})
    if (AnnotationRangeApplies(record, *row)) {
      // Rows that do not apply to this record, as judged by AnnotationRangeApplies, are passed
      // over and their values left as they are.
      const double value = AnnotationFieldValue(record, row->Field);
      const double kept = BringIntoAnnotationRange(value, *row);
      // A difference means that the value was moved. For a row of 0 to 1 with a scale of 100,
      // X=120 is stored as 1.2, moved to 1 and reported as 120 read as 100.
      if (kept != value) {
        char message[256];
        std::snprintf(message, sizeof message,
                      "The %s %G of a text is outside %G to %G and is read as %G", row->Name,
                      value * row->Scale, row->Min * row->Scale, row->Max * row->Scale,
                      kept * row->Scale);
        ReportWarning(message);
        // Must happen before RefuseFieldOutOfRange, which would otherwise refuse the record for
        // the value just reported.
        SetAnnotationFieldValue(&record, row->Field, kept);
      }
    }
  // Catches the fields that are not moved, and checks the height against the range for its own
  // units.
  RefuseFieldOutOfRange(record);
  if (!WriteBinaryTextRecord(Header, &record))
    ReportConvertWriteError();
}

// ---- CUSTOMLABELS and USERREC ----------------------------------------------------------

// labels := CUSTOMLABELS ["="] { string | word }
void ReadAsciiCustomLabelsRecord(AsciiTokenizer &Tokens, FILE *Header, int DebugLevel) {
  Tokens.GetNextToken(false, true);
  // The equals sign is optional, so it is skipped when it is there.
  if (Tokens.Token == Token_Equals)
    Tokens.GetNextToken(false, true);
  OwnedStringList labels(StringListAlloc());
  if (!labels)
    ReportConvertError("Unable to allocate memory for custom axis labels", true);
  // Quoted strings and bare words both count as labels. The first token of another kind ends the
  // list and stays current for the caller.
  while (Tokens.Token == Token_String || Tokens.Token == Token_Word) {
    // Tested before the label is added, so the 5000th label is accepted and the 5001st refused.
    if (StringListCount(labels.get()) >= MaxCustomLabels)
      ReportConvertError("Too many custom axis labels", true);
    if (!StringListAppendString(labels.get(), Tokens.TokenText.c_str()))
      ReportConvertError("Unable to allocate memory for custom axis labels", true);
    Tokens.GetNextToken(false, true);
  }
  // Can be tested only after the loop, since a record with no label at all does not enter it.
  if (labels->Count == 0)
    ReportConvertError("CUSTOMLABELS needs at least one label", true);
  if (DebugLevel >= 1) {
    std::printf("\nCUSTOMLABEL HEADER: N= %d\n", static_cast<int>(labels->Count));
    // The debug print numbers the labels from 0.
    for (int32_t n = 0; n < labels->Count; ++n)
      std::printf("Label %2d: %s\n", static_cast<int>(n), labels->Items[n]);
  }
  if (!WriteBinaryCustomLabelsRecord(Header, labels.get()))
    ReportConvertWriteError();
}

// userrec := USERREC ["="] string
void ReadAsciiUserRecord(AsciiTokenizer &Tokens, FILE *Header, int DebugLevel) {
  Tokens.GetNextToken(false, true);
  if (Tokens.Token == Token_Equals)
    Tokens.GetNextToken(false, true);
  // A bare word is refused here, unlike in a custom-label record.
  if (Tokens.Token != Token_String)
    ReportConvertError("Expecting a string", true);
  // An owned copy of the token's text, with a message that names this record if the memory runs
  // out.
  UniqueHeapString text = HeapCopy(Tokens.TokenText, "Memory Alloc Error in USERREC");
  if (DebugLevel >= 1)
    std::printf("\nUSERREC = %s\n", text.get());
  if (!WriteBinaryUserRecord(Header, text.get()))
    ReportConvertWriteError();
  // Steps past the string so that the caller continues with the next record. The other record
  // readers do this while reading their last value.
  Tokens.GetNextToken(false, true);
}
