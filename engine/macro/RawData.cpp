// Reading and writing RAWDATA blocks. The reader walks the file with a
// small cursor that counts every line feed it consumes, so the line numbers
// of the commands after a block stay right; every message is a load-time
// macro error naming the line of the command.
#include "engine/macro/RawData.h"
#include "engine/base/NumberText.h"

#include "engine/data/ValueLimits.h"
#include "engine/datawriter/AnnotationRanges.h"
#include "engine/macro/MacroError.h"
#include "engine/macro/MacroKeywords.h"
#include "engine/settings/StyleCore.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Characters of one line of add-on command text.
constexpr int MaxAddOnTextLine = 2000;

constexpr const char *AllocErrorMessage = "Error allocating raw data";
constexpr const char *CountErrorMessage = "I/O Error While Processing Raw Data in Macro File";

void ReportRawDataError(const char *Message, int32_t Line) {
  ReportMacroError(Message, Line, nullptr, false);
}

// A read position in the block that counts the line feeds it consumes.
class RawDataInput {
public:
  RawDataInput(FILE *File, int32_t Line) : File(File), Line(Line) {}

  // Skips blanks, tabs, carriage returns and line feeds; the next character
  // (not consumed), or EOF.
  int SkipWhiteSpace() {
    int c;
    while ((c = std::getc(File)) == ' ' || c == '\t' || c == '\r' || c == '\n')
      Consumed(c);
    if (c != EOF)
      std::ungetc(c, File);
    return c;
  }

  // Consumes the rest of the current line and its line feed.
  void SkipRestOfLine() {
    int c;
    while ((c = std::getc(File)) != EOF && c != '\n') {
    }
    if (c == '\n')
      Consumed(c);
  }

  // A "%ld" integer after white space.
  Boolean_t ReadInteger(long *Value) {
    if (SkipWhiteSpace() == EOF)
      return false;
    return std::fscanf(File, "%ld", Value) == 1;
  }

  // A "%le" value after white space; Name says which value in the messages.
  // "nan" and "inf" read as numbers but are none, and are refused as every
  // number of a macro is.
  Boolean_t ReadValue(const char *Name, double *Value) {
    char message[128];
    if (SkipWhiteSpace() == EOF) {
      std::snprintf(message, sizeof message, "EOF when looking for Raw Data\nValue: %s", Name);
      ReportRawDataError(message, Line);
      return false;
    }
    if (std::fscanf(File, "%le", Value) != 1 || !IsEntryNumber(*Value)) {
      std::snprintf(message, sizeof message, "Invalid RAWDATA value for: %s", Name);
      ReportRawDataError(message, Line);
      return false;
    }
    return true;
  }

  // The count of kinds 0 to 3, with white space after it.
  Boolean_t ReadCount(long *Count) {
    if (!ReadInteger(Count)) {
      ReportRawDataError(CountErrorMessage, Line);
      return false;
    }
    SkipWhiteSpace();
    return true;
  }

  FILE *File;
  int32_t Line;
  int32_t LinesConsumed = 0;

private:
  void Consumed(int C) {
    if (C == '\n')
      ++LinesConsumed;
  }
};

// Entries of Count elements of T for a block whose limit is Limit; NULL
// (reported) for a count outside 1..Limit or when memory runs out.
template <class T>
T *AllocEntries(long Count, int32_t Limit, int32_t Line) {
  T *entries = nullptr;
  if (Count >= 1 && Count <= Limit)
    entries = static_cast<T *>(std::malloc(sizeof(T) * static_cast<size_t>(Count)));
  if (!entries)
    ReportRawDataError(AllocErrorMessage, Line);
  return entries;
}

// Reads the count line and allocates that many entries into *Entries, the
// count within 1 .. Limit; the block takes the count. FALSE after reporting.
template <typename T>
bool ReadEntries(RawDataInput &In, RawDataBlock_s *Block, T **Entries, int32_t Limit) {
  long count;
  if (!In.ReadCount(&count))
    return false;
  *Entries = AllocEntries<T>(count, Limit, In.Line);
  if (!*Entries)
    return false;
  Block->Count = static_cast<int32_t>(count);
  return true;
}

Boolean_t ReadContourLevels(RawDataInput &In, RawDataBlock_s *Block) {
  if (!ReadEntries(In, Block, &Block->Data.ContourLevels, GlobalStyle.Limits.MaxNumContourLevels))
    return false;
  for (int32_t i = 0; i < Block->Count; ++i)
    if (!In.ReadValue("Contour Level", &Block->Data.ContourLevels[i]))
      return false;
  return true;
}

// Each entry: "%d %d %d\n", every value 0..255.
Boolean_t ReadColorMap(RawDataInput &In, RawDataBlock_s *Block) {
  if (!ReadEntries(In, Block, &Block->Data.ColorMap, MaxRawColorMapEntries))
    return false;
  char message[128];
  for (int32_t n = 0; n < Block->Count; ++n) {
    long rgb[3];
    for (long &value : rgb) {
      if (!In.ReadInteger(&value)) {
        std::snprintf(message, sizeof message,
                      "I/O Error trying to read Color Map RGB Entry number %d\n",
                      static_cast<int>(n));
        ReportRawDataError(message, In.Line);
        return false;
      }
    }
    for (long value : rgb) {
      if (value < 0 || value > 255) {
        std::snprintf(message, sizeof message,
                      "RGB value out of range in Color Map Entry number %d\n", static_cast<int>(n));
        ReportRawDataError(message, In.Line);
        return false;
      }
    }
    Block->Data.ColorMap[n] = {static_cast<int16_t>(rgb[0]), static_cast<int16_t>(rgb[1]),
                               static_cast<int16_t>(rgb[2])};
    In.SkipWhiteSpace();
  }
  return true;
}

Boolean_t ReadXYPairs(RawDataInput &In, RawDataBlock_s *Block) {
  if (!ReadEntries(In, Block, &Block->Data.XYPairs, GlobalStyle.Limits.MaxPtsInALine))
    return false;
  for (int32_t i = 0; i < Block->Count; ++i) {
    RawXYPair_s &pair = Block->Data.XYPairs[i];
    if (!In.ReadValue("X-Value", &pair.X) || !In.ReadValue("Y-Value", &pair.Y))
      return false;
  }
  return true;
}

Boolean_t ReadXYZTriples(RawDataInput &In, RawDataBlock_s *Block) {
  if (!ReadEntries(In, Block, &Block->Data.XYZTriples, GlobalStyle.Limits.MaxPtsInALine))
    return false;
  for (int32_t i = 0; i < Block->Count; ++i) {
    RawXYZTriple_s &triple = Block->Data.XYZTriples[i];
    if (!In.ReadValue("X", &triple.X) || !In.ReadValue("Y", &triple.Y) ||
        !In.ReadValue("Z", &triple.Z))
      return false;
  }
  return true;
}

// ---- Geometry --------------------------------------------------------------

// The values of a geometry as the text gives them, before they go into
// arrays of the block's field-data type.
struct ScratchGeometry {
  int16_t NumGeoSegments = 0;
  int32_t NumSegPts[MaxRawGeomPolylines] = {};
  std::vector<double> X, Y, Z;
};

// geometry := count-line { points-line { point-line } }    (LINESEGS, LINESEGS3D)
// Anything after the count or a point's values on its line is ignored.
Boolean_t ReadPolylines(RawDataInput &In, Boolean_t Is3D, ScratchGeometry *Geom) {
  long numSegments;
  if (!In.ReadInteger(&numSegments) || numSegments < 1 || numSegments > MaxRawGeomPolylines) {
    ReportRawDataError("Bad NumGeoSegments value for Geometry Raw Data", In.Line);
    return false;
  }
  In.SkipRestOfLine();
  Geom->NumGeoSegments = static_cast<int16_t>(numSegments);
  long total = 0;
  for (int32_t s = 0; s < numSegments; ++s) {
    long numPts;
    if (!In.ReadInteger(&numPts) || numPts <= 0 ||
        numPts > GlobalStyle.Limits.MaxPtsInALine - total) {
      ReportRawDataError("Bad NumSegPts value for Geometry Raw Data", In.Line);
      return false;
    }
    In.SkipRestOfLine();
    Geom->NumSegPts[s] = static_cast<int32_t>(numPts);
    total += numPts;
    for (long p = 0; p < numPts; ++p) {
      double x, y, z = 0;
      if (!In.ReadValue("Polyline X-Value", &x) || !In.ReadValue("Polyline Y-Value", &y) ||
          (Is3D && !In.ReadValue("Polyline Z-Value", &z)))
        return false;
      In.SkipRestOfLine();
      Geom->X.push_back(x);
      Geom->Y.push_back(y);
      if (Is3D)
        Geom->Z.push_back(z);
    }
  }
  return true;
}

Boolean_t ReadGeometryValues(RawDataInput &In, int32_t GeomType, ScratchGeometry *Geom) {
  double x, y;
  switch (GeomType) {
  case RawGeom_LineSegs:
  case RawGeom_LineSegs3D:
    return ReadPolylines(In, GeomType == RawGeom_LineSegs3D, Geom);
  case RawGeom_Rectangle:
  case RawGeom_Ellipse:
    if (!In.ReadValue("X-Value", &x) || !In.ReadValue("Y-Value", &y))
      return false;
    break;
  case RawGeom_Square:
  case RawGeom_Circle:
    if (!In.ReadValue("X-Value", &x))
      return false;
    y = x;
    break;
  default:
    // No shape of that number exists to read values for.
    ReportRawDataError(AllocErrorMessage, In.Line);
    return false;
  }
  Geom->NumGeoSegments = 1;
  Geom->NumSegPts[0] = 1;
  Geom->X = {x};
  Geom->Y = {y};
  return true;
}

// The values as given, in double precision (a magnitude below the tiny
// bound of DataType as 0): rounded to DataType only once they are made
// fractions of the frame where the geometry lies in it.
FieldData_pa CoordArray(const std::vector<double> &Values, FieldDataType_e DataType) {
  FieldData_pa array =
      AllocFieldData(static_cast<int32_t>(Values.size()), FieldDataType_Double, false);
  if (array)
    for (size_t i = 0; i < Values.size(); ++i)
      SetFieldDataValue(array, static_cast<int32_t>(i), KeptGeometryValue(Values[i], DataType));
  return array;
}

void FreeGeometry(RawGeometry_s *Geom) {
  if (!Geom)
    return;
  DeallocPtr(&Geom->X);
  DeallocPtr(&Geom->Y);
  DeallocPtr(&Geom->Z);
  std::free(Geom);
}

// The block's geometry with coordinate arrays of DataType; NULL when memory
// runs out or DataType is no storage type.
RawGeometry_s *MakeGeometry(const ScratchGeometry &Scratch, int32_t GeomType,
                            FieldDataType_e DataType) {
  if (DataType < FieldDataType_Float || DataType > FieldDataType_Bit)
    return nullptr;
  auto *geom = static_cast<RawGeometry_s *>(std::calloc(1, sizeof(RawGeometry_s)));
  if (!geom)
    return nullptr;
  geom->NumGeoSegments = Scratch.NumGeoSegments;
  std::memcpy(geom->NumSegPts, Scratch.NumSegPts, sizeof geom->NumSegPts);
  geom->GeomType = GeomType;
  geom->DataType = DataType;
  geom->X = CoordArray(Scratch.X, DataType);
  geom->Y = CoordArray(Scratch.Y, DataType);
  Boolean_t is3D = GeomType == RawGeom_LineSegs3D;
  if (is3D)
    geom->Z = CoordArray(Scratch.Z, DataType);
  if (!geom->X || !geom->Y || (is3D && !geom->Z)) {
    FreeGeometry(geom);
    return nullptr;
  }
  return geom;
}

// Refuses the first value of Scratch a geometry of DataType may not be
// given (IsGeometryValueTaken, AnnotationRanges.h): written to a data file
// it would not come back.
Boolean_t GeometryValuesTaken(const RawDataInput &In, const ScratchGeometry &Scratch,
                              FieldDataType_e DataType) {
  for (const auto *values : {&Scratch.X, &Scratch.Y, &Scratch.Z})
    for (double v : *values)
      if (!IsGeometryValueTaken(v, DataType)) {
        const double bound = DataType == FieldDataType_Double
                                 ? GeometryValueBoundOf(DataType).Max
                                 : SingleGeometryCarriedMax;
        const std::string message =
            "Invalid RAWDATA value for: Geometry value " + RoundTripNumberText(v) +
            "\n(must lie within " + RoundTripNumberText(-bound) + " to " +
            RoundTripNumberText(bound) +
            (DataType == FieldDataType_Double ? " in double precision)" : " in single precision)");
        ReportRawDataError(message.c_str(), In.Line);
        return false;
      }
  return true;
}

// A single-precision geometry holding a value beyond the bound a data file
// keeps (a layout's far shape) is kept in double precision, its values as
// they were written (not rounded to floats: the layout then written says
// DATATYPE = DOUBLE with the same values, and saves again the same).
FieldDataType_e KeptDataType(ScratchGeometry *Scratch, FieldDataType_e DataType) {
  if (DataType != FieldDataType_Float)
    return DataType;
  bool wide = false;
  for (const auto *values : {&Scratch->X, &Scratch->Y, &Scratch->Z})
    for (double v : *values)
      wide = wide || KeepsGeometryInDouble(v);
  if (!wide)
    return DataType;
  for (auto *values : {&Scratch->X, &Scratch->Y, &Scratch->Z})
    for (double &v : *values)
      v = KeptGeometryValue(v, FieldDataType_Float);
  return FieldDataType_Double;
}

Boolean_t ReadGeometry(RawDataInput &In, int32_t GeomType, FieldDataType_e DataType,
                       RawDataBlock_s *Block) {
  ScratchGeometry scratch;
  if (!ReadGeometryValues(In, GeomType, &scratch) || !GeometryValuesTaken(In, scratch, DataType))
    return false;
  Block->Data.Geometry = MakeGeometry(scratch, GeomType, KeptDataType(&scratch, DataType));
  if (!Block->Data.Geometry) {
    ReportRawDataError(AllocErrorMessage, In.Line);
    return false;
  }
  return true;
}

// ---- Add-on command text ---------------------------------------------------

// True for the line that starts the next command: "$!" after blanks.
Boolean_t StartsNextCommand(const char *Line) {
  while (*Line == ' ' || *Line == '\t')
    ++Line;
  return Line[0] == '$' && Line[1] == '!';
}

// Appends Line without its line end and without a comment; a line that is
// only a comment adds nothing.
void AppendTextLine(std::string &Text, char *Line) {
  size_t length = std::strcspn(Line, "\r\n");
  Line[length] = '\0';
  const char *first = Line + std::strspn(Line, " \t");
  if (*first == '#')
    return;
  Line[std::strcspn(Line, "#")] = '\0';
  Text += Line;
  Text += '\n';
}

// Text lines up to the next "$!" line, which is given back to the file.
Boolean_t ReadAddOnText(RawDataInput &In, RawDataBlock_s *Block) {
  std::string text;
  char line[MaxAddOnTextLine + 1];
  for (;;) {
    long position = std::ftell(In.File);
    if (!std::fgets(line, sizeof line, In.File))
      break;
    if (StartsNextCommand(line)) {
      if (position < 0 || std::fseek(In.File, position, SEEK_SET) != 0) {
        ReportRawDataError(CountErrorMessage, In.Line);
        return false;
      }
      break;
    }
    if (std::strchr(line, '\n'))
      ++In.LinesConsumed;
    AppendTextLine(text, line);
  }
  if (!text.empty() && text.back() == '\n')
    text.pop_back();
  Block->Data.Text = static_cast<char *>(std::malloc(text.size() + 1));
  if (!Block->Data.Text) {
    ReportRawDataError(AllocErrorMessage, In.Line);
    return false;
  }
  std::memcpy(Block->Data.Text, text.c_str(), text.size() + 1);
  return true;
}

// ---- Choosing the kind -----------------------------------------------------

// Moves *P past a quoted string, a parenthesised text or a macro variable
// starting there; FALSE when none starts at *P.
Boolean_t SkipEnclosedText(const char **P) {
  const char *p = *P;
  char c = *p;
  if (c == '"' || c == '\'') {
    for (++p; *p && *p != c; ++p)
      if (p[0] == '\\' && p[1] == c && p[2] != '\0')
        ++p;
  } else if (c == '(') {
    int depth = 0;
    while (*p) {
      if (*p == '"' || *p == '\'') {
        SkipEnclosedText(&p);
        continue;
      }
      if (*p == '(')
        ++depth;
      else if (*p == ')' && --depth == 0)
        break;
      ++p;
    }
  } else if (c == '|') {
    p = std::strchr(p + 1, '|');
    if (!p)
      p = *P + std::strlen(*P);
  } else {
    return false;
  }
  *P = *p ? p + 1 : p;
  return true;
}

// The number given to Option in the compressed command ("@n=v"); FALSE when
// the option is absent or its value is not a number (a macro variable).
Boolean_t FindCompressedOptionValue(const char *Compressed, int32_t Option, int32_t *Value) {
  for (const char *p = Compressed; *p;) {
    if (SkipEnclosedText(&p))
      continue;
    if (*p++ != CompressedOptionPrefix || !std::isdigit(static_cast<unsigned char>(*p)))
      continue;
    char *end;
    long number = std::strtol(p, &end, 10);
    p = end;
    if (number != Option || *p != '=')
      continue;
    ++p;
    if (!std::isdigit(static_cast<unsigned char>(*p)))
      return false;
    *Value = static_cast<int32_t>(std::strtol(p, nullptr, 10));
    return true;
  }
  return false;
}

} // namespace

void FreeRawData(RawData_pa *Block) {
  if (!Block || !*Block)
    return;
  if ((*Block)->Kind == RawData_Geometry)
    FreeGeometry((*Block)->Data.Geometry);
  else
    std::free((*Block)->Data.Entries);
  std::free(*Block);
  *Block = nullptr;
}

Boolean_t ReadRawData(FILE *File, int32_t *LineCount, int32_t Line, RawDataKind_e Kind,
                      int32_t GeomType, FieldDataType_e DataType, RawData_pa *Block) {
  *Block = nullptr;
  UniqueRawData block(static_cast<RawDataBlock_s *>(std::calloc(1, sizeof(RawDataBlock_s))));
  if (!block) {
    ReportRawDataError(AllocErrorMessage, Line);
    return false;
  }
  block->Kind = Kind;
  RawDataInput in(File, Line);
  Boolean_t ok = false;
  switch (Kind) {
  case RawData_ContourLevels:
    ok = ReadContourLevels(in, block.get());
    break;
  case RawData_ColorMap:
    ok = ReadColorMap(in, block.get());
    break;
  case RawData_XYPairs:
    ok = ReadXYPairs(in, block.get());
    break;
  case RawData_XYZTriples:
    ok = ReadXYZTriples(in, block.get());
    break;
  case RawData_Geometry:
    ok = ReadGeometry(in, GeomType, DataType, block.get());
    break;
  case RawData_AddOnText:
    ok = ReadAddOnText(in, block.get());
    break;
  }
  *LineCount += in.LinesConsumed;
  if (ok)
    *Block = block.release();
  return ok;
}

Boolean_t ReadCommandRawData(FILE *File, const char *Compressed, RawData_pa *Block,
                             int32_t *LineCount, int32_t Line, int32_t MajorAction) {
  *Block = nullptr;
  int32_t geomType = RawGeom_LineSegs;
  int32_t dataType = FieldDataType_Float;
  FindCompressedOptionValue(Compressed, MacroOption_GEOMTYPE, &geomType);
  FindCompressedOptionValue(Compressed, MacroOption_DATATYPE, &dataType);

  RawDataKind_e kind;
  switch (MajorAction) {
  case MacroAction_RAWCOLORMAP:
    kind = RawData_ColorMap;
    break;
  case MacroAction_ATTACHGEOM:
    kind = RawData_Geometry;
    break;
  case MacroAction_CREATESIMPLEXYZONE:
  case MacroAction_STREAMTRACE:
    kind = RawData_XYPairs;
    break;
  case MacroAction_CONTOURLEVELS:
    kind = RawData_ContourLevels;
    break;
  case MacroAction_EXTRACTFROMPOLYLINE:
    kind = RawData_XYZTriples;
    break;
  case MacroAction_ADDONCOMMAND:
    kind = RawData_AddOnText;
    break;
  default:
    ReportRawDataError("Unexpected RAWDATA", Line);
    return false;
  }
  return ReadRawData(File, LineCount, Line, kind, geomType, static_cast<FieldDataType_e>(dataType),
                     Block);
}

// ---- Writing ---------------------------------------------------------------

Boolean_t WriteRawDoubleList(FILE *File, int32_t Count, const double *Values) {
  Boolean_t ok = std::fprintf(File, "%ld\n", static_cast<long>(Count)) > 0;
  for (int32_t i = 0; i < Count && ok; ++i)
    ok = std::fprintf(File, "%s\n", RoundTripNumberText(Values[i]).c_str()) > 0;
  return ok;
}

Boolean_t WriteRawXYPairs(FILE *File, int32_t Count, const RawXYPair_s *Pairs) {
  Boolean_t ok = std::fprintf(File, "%ld\n", static_cast<long>(Count)) > 0;
  for (int32_t i = 0; i < Count && ok; ++i)
    ok = std::fprintf(File, "%s %s\n", RoundTripNumberText(Pairs[i].X).c_str(),
                      RoundTripNumberText(Pairs[i].Y).c_str()) > 0;
  return ok;
}

Boolean_t WriteRawXYZTriples(FILE *File, int32_t Count, const RawXYZTriple_s *Triples) {
  Boolean_t ok = std::fprintf(File, "%ld\n", static_cast<long>(Count)) > 0;
  for (int32_t i = 0; i < Count && ok; ++i)
    ok = std::fprintf(File, "%s %s %s\n", RoundTripNumberText(Triples[i].X).c_str(),
                      RoundTripNumberText(Triples[i].Y).c_str(),
                      RoundTripNumberText(Triples[i].Z).c_str()) > 0;
  return ok;
}

Boolean_t WriteRawTextLine(FILE *File, const char *Text) {
  return std::fprintf(File, "%s\n", Text ? Text : "") > 0;
}

namespace {

// A coordinate, times Factor, as the reader takes it back: read in double
// precision, divided by Factor, then kept in the array's own type. A
// single-precision value is written from the float nearest its shown value
// that gives it back, where one does.
Boolean_t WriteGeomValue(FILE *File, const FieldData_s *Values, int32_t Index, double Factor) {
  const double value = GetFieldDataValue(Values, Index);
  const Boolean_t single = GetFieldDataType(Values) == FieldDataType_Float;
  const auto stored = [single](double V) { return single ? double(float(V)) : V; };
  const auto readBack = [&](double Read) { return stored(Read / Factor); };
  double shown = value * Factor;
  if (single) {
    const float nearest = float(shown);
    for (float f :
         {nearest, std::nextafter(nearest, HUGE_VALF), std::nextafter(nearest, -HUGE_VALF)})
      if (readBack(f) == value) {
        shown = f;
        break;
      }
  }
  return std::fprintf(File, "%s ", RoundTripNumberText(value, shown, readBack).c_str()) > 0;
}

// True when the arrays hold every point the counts name.
Boolean_t GeometryIsWhole(const RawGeometry_s *Geom, Boolean_t Is3D) {
  if (!Geom->X || !Geom->Y || (Is3D && !Geom->Z))
    return false;
  if (Geom->NumGeoSegments < 1 || Geom->NumGeoSegments > MaxRawGeomPolylines)
    return false;
  int64_t total = 0;
  for (int32_t s = 0; s < Geom->NumGeoSegments; ++s) {
    if (Geom->NumSegPts[s] < 0)
      return false;
    total += Geom->NumSegPts[s];
  }
  return total <= Geom->X->Count && total <= Geom->Y->Count && (!Is3D || total <= Geom->Z->Count);
}

} // namespace

Boolean_t WriteRawGeometry(FILE *File, const RawGeometry_s *Geom, int32_t PositionCoordSys) {
  // Frame coordinates are held as fractions of the frame and written as percent.
  double factor = (PositionCoordSys == 1 || PositionCoordSys == 2) ? 100.0 : 1.0;
  Boolean_t is3D = Geom->GeomType == RawGeom_LineSegs3D;
  switch (Geom->GeomType) {
  case RawGeom_Square:
  case RawGeom_Circle:
    return Geom->X && Geom->X->Count >= 1 && WriteGeomValue(File, Geom->X, 0, factor) &&
           std::fputc('\n', File) != EOF;
  case RawGeom_Rectangle:
  case RawGeom_Ellipse:
    return Geom->X && Geom->Y && Geom->X->Count >= 1 && Geom->Y->Count >= 1 &&
           WriteGeomValue(File, Geom->X, 0, factor) && WriteGeomValue(File, Geom->Y, 0, factor) &&
           std::fputc('\n', File) != EOF;
  case RawGeom_LineSegs:
  case RawGeom_LineSegs3D:
    break;
  default:
    return false;
  }
  if (!GeometryIsWhole(Geom, is3D))
    return false;
  Boolean_t ok = std::fprintf(File, "%ld\n", static_cast<long>(Geom->NumGeoSegments)) > 0;
  int32_t point = 0;
  for (int32_t s = 0; s < Geom->NumGeoSegments && ok; ++s) {
    ok = std::fprintf(File, "%ld\n", static_cast<long>(Geom->NumSegPts[s])) > 0;
    for (int32_t p = 0; p < Geom->NumSegPts[s] && ok; ++p, ++point) {
      ok = WriteGeomValue(File, Geom->X, point, factor) &&
           WriteGeomValue(File, Geom->Y, point, factor) &&
           (!is3D || WriteGeomValue(File, Geom->Z, point, 1.0)) && std::fputc('\n', File) != EOF;
    }
  }
  return ok;
}
