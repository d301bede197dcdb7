// The generated round trip of the text and geometry records: for every row
// of the records' range table (engine/datawriter/AnnotationRanges.h), the
// values of AnnotationFieldDraws.h (each row's edges and values drawn from
// the whole range of the field's type, per seed) go through every road that
// stores a record: the attach commands of the macro language, the ASCII and
// the binary data-file readers and the add-on data-file writer. A road takes
// a value within the row's range as it is and refuses, with a message and
// changing nothing, one outside it (the binary reader may instead bring it
// into range with a warning naming the field, as it reads older files).
// Whatever a road took is then written by every writer (layout, stylesheet,
// binary and ASCII data file) and must read back whole, every field the
// same. The rows, the fields and the records' enumerated words come from the
// program's own tables, so a field given a row goes through the sweep at
// once; what a road cannot say is a named exception below.
//
// The engine is started once for the whole sweep.
#include "AnnotationFieldDraws.h"
#include "AnnotationFieldRecords.h"
#include "StartedWorkArea.h"

#include "engine/addonapi/ZynAddOn.h"
#include "engine/data/AsciiAnnotation.h"
#include "engine/data/DataLoadFrame.h"
#include "engine/data/FiniteData.h"
#include "engine/macro/MacroKeywords.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace annotationfieldsweep {

namespace r = annotationrange;
using F = AnnotationField;
using redrawtable::StartedWorkArea;
using namespace annotationfieldrecords;

// The seeds make test runs and the values drawn per row and seed besides
// the row's edges.
constexpr uint64_t Seeds[] = {20261218, 7};
constexpr int DrawsPerRow = 4;

enum class Road { Macro, Ascii, Binary, AddOn };
constexpr Road Roads[] = {Road::Macro, Road::Ascii, Road::Binary, Road::AddOn};
const char *NameOf(Road R) {
  switch (R) {
  case Road::Macro:
    return "macro";
  case Road::Ascii:
    return "ASCII data file";
  case Road::Binary:
    return "binary data file";
  default:
    return "add-on writer";
  }
}

// ---- The add-on writer ---------------------------------------------------------------

// A value in the add-on's units (percent, degrees, 0-based zones).
template <typename Record>
double AddOnValue(const Record &R, F Field) {
  const AnnotationFieldRange *row = RowOf(R, Field);
  return FieldValue(R, Field) * (row ? row->Scale : 1);
}

int32_t AddOnWrite(const DataFileText_s &T) {
  double x = AddOnValue(T, F::XPos), y = AddOnValue(T, F::YPos);
  int32_t coords = T.PosCoordMode, attach = T.Zone != -1, font = T.BFont,
          units = T.FontHeightUnits, box = T.BoxType, anchor = T.Anchor, scope = T.Scope;
  int16_t zone = int16_t(T.Zone == -1 ? 0 : T.Zone), boxColor = int16_t(T.BoxColor),
          boxFill = int16_t(T.BoxFillColor), color = int16_t(T.TextColor);
  double height = AddOnValue(T, F::FontHeight), margin = AddOnValue(T, F::BoxMargin),
         thickness = AddOnValue(T, F::BoxLineThickness), angle = AddOnValue(T, F::Angle),
         spacing = T.LineSpacing;
  return ZynUtilZynTxt(&x, &y, &coords, &attach, &zone, &font, &units, &height, &box, &margin,
                       &thickness, &boxColor, &boxFill, &angle, &anchor, &spacing, &color, &scope,
                       const_cast<char *>(TextOf().c_str()), nullptr);
}

int32_t AddOnWrite(const DataFileGeom_s &G) {
  double pos[3] = {AddOnValue(G, F::XPos), AddOnValue(G, F::YPos), AddOnValue(G, F::ZPos)};
  int32_t coords = G.PosCoordMode, attach = G.Zone != -1, type = G.GeomType,
          pattern = G.LinePattern, style = G.ArrowheadStyle, attachment = G.ArrowheadAttachment,
          scope = G.Scope, segments = 1, segPts[1] = {2};
  int16_t zone = int16_t(G.Zone == -1 ? 0 : G.Zone), color = int16_t(G.Color),
          fill = int16_t(G.FillColor), points = int16_t(G.NumEllipsePts);
  char filled = char(G.IsFilled);
  double patternLength = AddOnValue(G, F::PatternLength),
         thickness = AddOnValue(G, F::LineThickness), size = AddOnValue(G, F::ArrowheadSize),
         angle = AddOnValue(G, F::ArrowheadAngle);
  // The shape in the add-on's units (X and Y in percent in the frame).
  const DataFileGeomSegment_s &shape = G.Segments.at(0);
  const double scale = G.PosCoordMode == 1 ? 100 : 1;
  segPts[0] = int32_t(shape.X.size());
  std::vector<float> x, y, z;
  for (size_t p = 0; p < shape.X.size(); ++p) {
    x.push_back(float(shape.X[p] * scale));
    y.push_back(float(shape.Y[p] * scale));
    z.push_back(p < shape.Z.size() ? float(shape.Z[p]) : 0.0f);
  }
  return ZynUtilZynGeo(&pos[0], &pos[1], &pos[2], &coords, &attach, &zone, &color, &fill, &filled,
                       &type, &pattern, &patternLength, &thickness, &points, &style, &attachment,
                       &size, &angle, &scope, &segments, segPts, x.data(), y.data(), z.data(),
                       nullptr);
}

// Opens a file of the add-on writer, two variables.
void AddOnOpen(const std::string &Path) {
  int32_t debug = 0, isDouble = 0;
  ASSERT_EQ(ZynUtilZynIni(const_cast<char *>("sweep"), const_cast<char *>("X Y"),
                          const_cast<char *>(Path.c_str()), nullptr, &debug, &isDouble),
            0);
}

// Writes a zone of 2 points and ends the file.
void AddOnClose() {
  int32_t i = 2, j = 1, k = 1, n = 4, isDouble = 0;
  float values[4] = {0, 1, 0, 1};
  ASSERT_EQ(ZynUtilZynZne(const_cast<char *>("z"), &i, &j, &k, const_cast<char *>("BLOCK"),
                          nullptr),
            0);
  ASSERT_EQ(ZynUtilZynDat(&n, values, &isDouble), 0);
  ASSERT_EQ(ZynUtilZynEnd(), 0);
}

// ---- The binary file -------------------------------------------------------------------

// The offset of each field from its record's marker in a file of version
// 75 and whether it is a float64 (else int32) or a float32 (a shape value
// of the single-precision geometries the add-on writer writes: a
// rectangle's sizes, a 3D line's first Z).
struct FieldPlace {
  F Field;
  size_t Offset;
  bool Real;
  bool Single = false;
};
constexpr FieldPlace TextPlaces[] = {
    {F::PosCoordMode, 4, false}, {F::Scope, 8, false},           {F::XPos, 12, true},
    {F::YPos, 20, true},         {F::BFont, 28, false},          {F::FontHeightUnits, 32, false},
    {F::FontHeight, 36, true},   {F::BoxType, 44, false},        {F::BoxMargin, 48, true},
    {F::BoxLineThickness, 56, true}, {F::BoxColor, 64, false},   {F::BoxFillColor, 68, false},
    {F::Angle, 72, true},        {F::LineSpacing, 80, true},     {F::Anchor, 88, false},
    {F::Zone, 92, false},        {F::Color, 96, false}};
constexpr FieldPlace GeomPlaces[] = {
    {F::PosCoordMode, 4, false},   {F::Scope, 8, false},           {F::XPos, 12, true},
    {F::YPos, 20, true},           {F::ZPos, 28, true},            {F::Zone, 36, false},
    {F::Color, 40, false},         {F::FillColor, 44, false},      {F::IsFilled, 48, false},
    {F::GeomType, 52, false},      {F::LinePattern, 56, false},    {F::PatternLength, 60, true},
    {F::LineThickness, 68, true},  {F::NumEllipsePts, 76, false},  {F::ArrowheadStyle, 80, false},
    {F::ArrowheadAttachment, 84, false}, {F::ArrowheadSize, 88, true},
    {F::ArrowheadAngle, 96, true}, {F::DataType, 108, false},
    {F::ShapeX, 112, true, true},  {F::ShapeY, 116, true, true},   {F::ShapeZ, 136, true, true}};

template <size_t N>
std::optional<FieldPlace> PlaceOf(const FieldPlace (&Places)[N], F Field) {
  for (const FieldPlace &p : Places)
    if (p.Field == Field)
      return p;
  return std::nullopt;
}

// Field of the first record with Marker in Bytes set to Value.
bool Patch(std::string *Bytes, float Marker, const FieldPlace &Place, double Value) {
  char marker[4];
  std::memcpy(marker, &Marker, 4);
  // After the magic, the version and the byte-order word.
  const size_t at = Bytes->find(std::string(marker, 4), 12);
  if (at == std::string::npos || at + Place.Offset + 8 > Bytes->size())
    return false;
  if (Place.Single) {
    const float single = float(Value);
    std::memcpy(&(*Bytes)[at + Place.Offset], &single, 4);
  } else if (Place.Real) {
    std::memcpy(&(*Bytes)[at + Place.Offset], &Value, 8);
  } else {
    const int32_t whole = int32_t(Value);
    std::memcpy(&(*Bytes)[at + Place.Offset], &whole, 4);
  }
  return true;
}

// ---- The sweep -----------------------------------------------------------------------

// Why a road cannot put a value in as the row means it, or "" when it can.
std::string Exception(Road R, const AnnotationFieldRange &Row, double Value, double Shown) {
  const bool text = R == Road::Macro || R == Road::Ascii;
  if (text && std::fabs(Shown) > 1e150)
    return "text numbers beyond 1e150 are read as 1e150";
  if (Row.Field == F::DataType && R == Road::Macro)
    return "the RAWDATA block gives the data type of its values";
  if (Row.Field == F::DataType && R == Road::AddOn)
    return "the add-on writer writes single precision only";
  if ((Row.Field == F::DataType || Row.Field == F::GeomType) && R == Road::Binary &&
      Value != Row.Min && IsWithinAnnotationRange(Value, Row))
    return "another type changes the coordinates that follow the patched field";
  if (R == Road::Ascii && Row.Integer && !IsEnumerated(Row.Field) && Shown < 0)
    return "an integer parameter of the ASCII language counts by its magnitude";
  if (Row.Field == F::IsFilled && R == Road::Ascii && Value != 0 && Value != 1)
    return "the ASCII record gives a fill by its FC colour alone";
  if (Row.Field == F::IsFilled && R == Road::AddOn)
    return "the add-on writer's fill is a flag: any non-zero character fills";
  if (Row.Field == F::PosCoordMode && R == Road::Ascii && Value == 3)
    return "CS=WINDOW, the old word of frame fractions, is read as FRAME";
  if (&Row == &r::Geom3DCoordSys && R == Road::Ascii)
    return "the ASCII record of a 3D line is placed in the grid whatever its CS";
  if (Row.Field == F::Zone && R == Road::Macro && Value == -2)
    return "the macro's ZONE = -1 stands for no zone";
  if (Row.Field == F::Zone && R == Road::AddOn && Value == -1)
    return "the add-on gives no zone by AttachToZone";
  if (Row.AndField == F::DataType && Row.AndValue == FieldDataType_Double &&
      (R == Road::Binary || R == Road::AddOn))
    return "the add-on writer, which makes the binary road's file, writes single precision only";
  if (Row.AndField == F::DataType && Row.AndValue == FieldDataType_Float &&
      (R == Road::Macro || R == Road::Binary) && KeepsGeometryInDouble(Value))
    return "a single-precision geometry beyond 1E+36 (a far shape of an older layout or file) "
           "is kept in double precision";
  return "";
}

// A value as a record of its kind keeps it: a real magnitude below 1e-150
// as 0; a shape value in its geometry's data type (a float rounded, a
// magnitude below its tiny bound as 0).
template <typename Record>
double Kept(const AnnotationFieldRange &Row, const Record &R, double Given) {
  if (Row.Integer)
    return Given;
  if (!IsShapeField(Row.Field))
    return KeptAnnotationValue(Given);
  const auto type = FieldDataType_e(FieldValue(R, F::DataType));
  const bool single = type == FieldDataType_Float && std::fabs(Given) <= SingleGeometryCarriedMax;
  return KeptGeometryValue(single ? double(float(Given)) : Given, type);
}

// The value lies within a hair of a limit of a row shown in other units:
// the unit conversion of a text road may take it either way.
bool NearLimit(const AnnotationFieldRange &Row, double Value) {
  if (Row.Integer || Row.Scale == 1)
    return false;
  for (double limit : {Row.Min, Row.Max})
    if (std::fabs(Value - limit) <= std::max(std::fabs(limit), 1e-300) * 1e-12)
      return true;
  return false;
}

class AnnotationFieldSweep : public StartedWorkArea {
protected:
  std::string File(const std::string &Name) const { return (Root / Name).string(); }

  // Runs Text as a macro; TRUE when it ran (warnings or not).
  bool Ran(const std::string &Text) {
    WriteText(Root / "step.mcr", "#!MC 750\n" + Text);
    return Action_RunMacro((Root / "step.mcr").string().c_str());
  }

  // The frame's records before a put and the boxes so far.
  struct Before {
    std::vector<std::vector<double>> Records;
    size_t Boxes;
  };
  Before Snapshot() const { return {FrameRecords(), BoxTexts().size()}; }

  // Puts Intended in through Road; TRUE when a record was attached. The
  // outcome must be the row's: taken as it is when within the range,
  // refused with a message (nothing changed) when not, or, where a reader
  // brings values in, taken within range with a warning naming the field.
  template <typename Make>
  void Put(Road R, const AnnotationFieldRange &Row, double Given, Make MakeRecord, int *Puts) {
    using Record = decltype(MakeRecord(0.0));
    const double given = FieldValue(MakeRecord(Given), Row.Field);
    const std::string exception = Exception(R, Row, given, given * Row.Scale + Row.Offset);
    if (!exception.empty())
      return;
    ++*Puts;
    ++Serial;
    const Record Intended = MakeRecord(Given);
    const Before before = Snapshot();
    const bool isText = std::is_same_v<Record, DataFileText_s>;
    bool ran = false;
    switch (R) {
    case Road::Macro:
      ran = Ran(MacroCommand(Intended));
      break;
    case Road::Ascii:
      WriteText(Root / "case.dat", AsciiFile(Intended));
      ran = Ran("$!READDATASET '\"case.dat\"'\n");
      break;
    case Road::Binary: {
      const std::string base = File("base.plt");
      ZynUtilLockOn();
      AddOnOpen(base);
      const Record valid = MakeRecord(Row.Min);
      const int32_t wrote = AddOnWrite(valid);
      AddOnClose();
      ZynUtilLockOff();
      ASSERT_EQ(wrote, 0) << Row.Name << ": the binary road's base record";
      std::ifstream in(base, std::ios::binary);
      std::string bytes((std::istreambuf_iterator<char>(in)), {});
      const auto place = isText ? PlaceOf(TextPlaces, Row.Field) : PlaceOf(GeomPlaces, Row.Field);
      ASSERT_TRUE(place) << Row.Name << ": no place in the binary record";
      ASSERT_TRUE(Patch(&bytes, isText ? 499.0f : 399.0f, *place, given));
      WriteText(Root / "case.plt", bytes);
      ran = Ran("$!READDATASET '\"case.plt\"'\n");
      break;
    }
    case Road::AddOn: {
      ZynUtilLockOn();
      AddOnOpen(File("addon.plt"));
      const int32_t wrote = AddOnWrite(Intended);
      AddOnClose();
      ZynUtilLockOff();
      ran = wrote == 0 && Ran("$!READDATASET '\"addon.plt\"'\n");
      if (wrote != 0) {
        // The writer says no word: its -1 is its refusal.
        const double value = Kept(Row, Intended, given);
        EXPECT_FALSE(IsWithinAnnotationRange(value, Row) && !NearLimit(Row, value))
            << NameOf(R) << " refused the " << Row.Name << " " << Number(value);
        EXPECT_EQ(FrameRecords(), before.Records);
        return;
      }
      break;
    }
    }
    // Every road keeps a real magnitude below 1e-150 as 0, a shape value as
    // its data type keeps it.
    const double value = Kept(Row, Intended, given);
    const std::vector<std::vector<double>> after = FrameRecords();
    const std::string what = std::string(NameOf(R)) + ", " + (isText ? "text " : "geometry ") +
                             Row.Name + " " + Number(value);
    const bool within = IsWithinAnnotationRange(value, Row);
    if (!ran || after == before.Records) {
      EXPECT_TRUE(!within || NearLimit(Row, value)) << what << " refused: " << LastBox();
      EXPECT_GT(BoxTexts().size(), before.Boxes) << what << " refused without a word";
      EXPECT_EQ(after, before.Records) << what << " refused but changed the frame";
      return;
    }
    // Taken: one record more, the field as given or brought into range.
    const FrameAnnotations_s &a = GetFrameAnnotations(CurFrame);
    ASSERT_EQ(after.size(), before.Records.size() + 1) << what;
    double stored = 0;
    if constexpr (std::is_same_v<Record, DataFileText_s>) {
      ASSERT_FALSE(a.Texts.empty());
      stored = FieldValue(a.Texts.back(), Row.Field);
      EXPECT_FALSE(FirstAnnotationFieldOutOfRange(a.Texts.back())) << what;
    } else {
      ASSERT_FALSE(a.Geoms.empty());
      stored = FieldValue(a.Geoms.back(), Row.Field);
      EXPECT_FALSE(FirstAnnotationFieldOutOfRange(a.Geoms.back())) << what;
    }
    // A single-precision shape value in percent may come back as the
    // neighbouring float.
    const double tolerance =
        IsShapeField(Row.Field) && FieldValue(Intended, F::DataType) == FieldDataType_Float &&
                Row.Scale != 1
            ? 1.2e-7
            : 1e-12;
    const bool same = stored == value ||
                      (Row.Scale != 1 && std::fabs(stored - value) <=
                                             std::max(std::fabs(value), 1e-300) * tolerance);
    const bool mayBringIn = R == Road::Binary || (R == Road::Ascii && (&Row == &r::TextFrameX ||
                                                                        &Row == &r::TextFrameY));
    if (within || NearLimit(Row, value)) {
      EXPECT_TRUE(same || NearLimit(Row, value)) << what << " taken as " << Number(stored);
    } else {
      EXPECT_TRUE(mayBringIn) << what << " taken (as " << Number(stored) << ")";
      const std::vector<std::string> boxes = BoxTexts();
      bool named = false;
      for (size_t b = before.Boxes; b < boxes.size(); ++b)
        named = named || boxes[b].find(Row.Name) != std::string::npos;
      EXPECT_TRUE(named) << what << " brought in to " << Number(stored) << " without a word";
    }
  }

  // Every writer writes the frame's records and reads them back whole.
  void RoundTrip(const std::string &Rows) {
    Play("$!READDATASET '\"grid.dat\"'\n$!SAVELAYOUT \"page.lay\"\n");
    const std::vector<std::vector<double>> held = FrameRecords();
    for (const redrawtable::AnnotationWriter &w : redrawtable::AnnotationWriters) {
      Play("$!OPENLAYOUT \"page.lay\"\n");
      EXPECT_TRUE(Runs(w.Write)) << Rows << ", " << w.Name << ": " << LastBox();
      EXPECT_TRUE(Runs(w.Read)) << Rows << ", " << w.Name << ": " << LastBox();
      EXPECT_EQ(Difference(FrameRecords(), held), "") << Rows << ", " << w.Name;
    }
    Play("$!NEWLAYOUT\n$!READDATASET '\"grid.dat\"'\n");
  }
};

TEST_F(AnnotationFieldSweep, EveryFieldOnEveryRoadTakenAsItIsOrRefusedAndReadBackByEveryWriter) {
  Play("$!NEWLAYOUT\n$!READDATASET '\"grid.dat\"'\n");
  for (uint64_t seed : Seeds) {
    std::mt19937_64 random(seed);
    int values = 0, puts = 0;
    for (const AnnotationFieldRange *row : r::All) {
      std::vector<double> draws = annotationdraws::EdgeValues(*row);
      const std::vector<double> drawn = annotationdraws::DrawnValues(*row, random, DrawsPerRow);
      draws.insert(draws.end(), drawn.begin(), drawn.end());
      for (double value : draws) {
        ++values;
        for (Road road : Roads) {
          if (IsGeometry(*row))
            Put(road, *row, value, [row](double V) { return GeomFor(*row, V); }, &puts);
          else
            Put(road, *row, value, [row](double V) { return TextFor(*row, V); }, &puts);
          if (HasFatalFailure())
            return;
        }
      }
      RoundTrip(std::string("seed ") + std::to_string(seed) + ", " +
                (IsGeometry(*row) ? "geometry " : "text ") + row->Name);
    }
    std::cout << "seed " << seed << ": " << values << " values, " << puts << " puts\n";
  }
}

// The tiny edge of the fields shown in percent or degrees: a value whose
// stored form lies below 1e-150 while its shown form does not is 0 on
// every road (refused where 0 lies outside the field's range), as the
// data-file readers keep it, and reads back so from every writer.
TEST_F(AnnotationFieldSweep, StoredValueBelowTheTinyBoundIsZeroOnEveryRoad) {
  constexpr double Stored = 5e-152;
  Play("$!NEWLAYOUT\n$!READDATASET '\"grid.dat\"'\n");
  int puts = 0;
  for (const AnnotationFieldRange *row : r::All) {
    if (row->Integer || row->Scale == 1)
      continue;
    ASSERT_GT(Stored * row->Scale, AnnotationTinyValue) << row->Name;
    for (Road road : Roads) {
      if (IsGeometry(*row))
        Put(road, *row, Stored, [row](double V) { return GeomFor(*row, V); }, &puts);
      else
        Put(road, *row, Stored, [row](double V) { return TextFor(*row, V); }, &puts);
      if (HasFatalFailure())
        return;
    }
    RoundTrip(std::string("tiny ") + (IsGeometry(*row) ? "geometry " : "text ") + row->Name);
  }
  EXPECT_GT(puts, 0);

  // The add-on setters, in the add-on's units.
  Play("$!NEWLAYOUT\n$!READDATASET '\"grid.dat\"'\n");
  ZynUtilLockOn();
  double xs[2] = {10, 20}, ys[2] = {10, 20};
  const int32_t gid = ZynUtilGeom2DPolylineCreate(1, xs, ys, 2);
  const int32_t tid = ZynUtilTextCreate(1, 10, 10, 1, 5, "tiny");
  ASSERT_GT(gid, 0);
  ASSERT_GT(tid, 0);
  struct Setter {
    const char *Name;
    void (*Set)(int32_t, double);
    double (*Get)(int32_t);
    const AnnotationFieldRange *Row;
    bool Text;
  };
  const Setter setters[] = {
      {"ZynUtilGeomArrowheadSetSize", ZynUtilGeomArrowheadSetSize, ZynUtilGeomArrowheadGetSize,
       &r::ArrowheadSize, false},
      {"ZynUtilTextBoxSetMargin", ZynUtilTextBoxSetMargin, ZynUtilTextBoxGetMargin, &r::BoxMargin,
       true},
      {"ZynUtilTextSetAngle", ZynUtilTextSetAngle, ZynUtilTextGetAngle, &r::TextAngle, true},
      {"ZynUtilTextSetHeight", ZynUtilTextSetHeight, ZynUtilTextGetHeight, &r::TextHeightFrame,
       true},
  };
  for (const Setter &s : setters) {
    const int32_t id = s.Text ? tid : gid;
    s.Set(id, Stored * s.Row->Scale);
    EXPECT_EQ(s.Get(id), 0.0) << s.Name;
  }
  ZynUtilLockOff();
  const FrameAnnotations_s &a = GetFrameAnnotations(CurFrame);
  ASSERT_FALSE(a.Geoms.empty());
  ASSERT_FALSE(a.Texts.empty());
  for (const Setter &s : setters)
    EXPECT_EQ(s.Text ? FieldValue(a.Texts.back(), s.Row->Field)
                     : FieldValue(a.Geoms.back(), s.Row->Field),
              0.0)
        << s.Name << ", the stored value";
}

// A grid geometry switched to the frame whose shape would be larger than
// the frame, or whose anchor would lie outside it, is converted into the
// frame's range: the record is one that every writer writes and reads back.
TEST_F(AnnotationFieldSweep, GridGeometrySwitchedToTheFrameIsConvertedInRange) {
  Play("$!NEWLAYOUT\n$!READDATASET '\"grid.dat\"'\n");
  ZynUtilLockOn();
  double xs[3] = {-1e6, 0, 1e6}, ys[3] = {1e6, 0, -1e6};
  const int32_t ids[] = {ZynUtilGeomSquareCreate(0, 0, 0, 1e6),
                         ZynUtilGeomRectangleCreate(0, -1e6, 1e6, 1e6, 2e6),
                         ZynUtilGeomCircleCreate(0, 0.5, 0.5, 1e6),
                         ZynUtilGeom2DPolylineCreate(0, xs, ys, 3)};
  for (int32_t gid : ids) {
    ASSERT_GT(gid, 0);
    ZynUtilGeomSetPositionCoordSys(gid, 1);
    EXPECT_EQ(ZynUtilGeomGetPositionCoordSys(gid), 1);
  }
  ZynUtilLockOff();
  const FrameAnnotations_s &a = GetFrameAnnotations(CurFrame);
  ASSERT_EQ(a.Geoms.size(), std::size(ids));
  for (const DataFileGeom_s &g : a.Geoms) {
    EXPECT_FALSE(FirstAnnotationFieldOutOfRange(g)) << "geometry type " << g.GeomType;
    for (const DataFileGeomSegment_s &segment : g.Segments)
      for (const std::vector<double> *values : {&segment.X, &segment.Y})
        for (double v : *values)
          EXPECT_TRUE(IsWithinAnnotationRange(v, r::FrameShapeX))
              << "geometry type " << g.GeomType << ": shape value " << v;
  }
  RoundTrip("grid geometries switched to the frame");
}

// The reported records: a text 0.2 or 3000 points high, 201 % of the frame
// high, a text or a geometry at a grid position beyond what a float holds.
// The ASCII reader refuses each, saying which value; the binary reader
// brings it into range, saying so; either way what loads is written to a
// layout that opens whole, a second frame and its text included.
TEST_F(AnnotationFieldSweep, ReportedFileRecordsAreRefusedOrBroughtInAndTheLayoutOpensWhole) {
  struct Case {
    const char *Ascii;
    const AnnotationFieldRange *Row;
    double Stored;
    const char *Message; // of the ASCII reader
  };
  const Case cases[] = {
      {"TEXT CS=FRAME HU=POINT H=0.2 X=10 Y=10 T=\"small\"", &r::TextHeightPoint, 0.2,
       "the height 0.2 of a text must lie within 0.5 to 2500"},
      {"TEXT CS=FRAME HU=POINT H=3000 X=10 Y=10 T=\"large\"", &r::TextHeightPoint, 3000,
       "the height 3000 of a text must lie within 0.5 to 2500"},
      {"TEXT CS=FRAME HU=FRAME H=201 X=10 Y=10 T=\"tall\"", &r::TextHeightFrame, 2.01,
       "the height 201 of a text must lie within 0 to 200"},
      {"TEXT CS=GRID HU=GRID H=1 X=1E39 Y=0 T=\"far\"", &r::TextX, 1e39, "Value out of Range"},
      {"GEOMETRY CS=GRID X=1E39 Y=0 T=LINE\n1\n2\n0 0\n1 1", &r::GeomX, 1e39,
       "Value out of Range"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.Ascii);
    Play("$!NEWLAYOUT\n$!READDATASET '\"grid.dat\"'\n");
    const std::vector<std::vector<double>> before = FrameRecords();
    WriteText(Root / "case.dat", std::string(DataHead) + c.Ascii + "\n");
    EXPECT_FALSE(Runs("$!READDATASET '\"case.dat\"'\n"));
    EXPECT_NE(LastBox().find(c.Message), std::string::npos) << LastBox();
    EXPECT_EQ(FrameRecords(), before);

    // The same record in a binary file, as older writers left it.
    ++Serial;
    ZynUtilLockOn();
    AddOnOpen(File("base.plt"));
    const bool isText = c.Row->Record == AnnotationRecord::Text;
    const int32_t wrote = isText ? AddOnWrite(TextFor(*c.Row, c.Row->Min))
                                 : AddOnWrite(GeomFor(*c.Row, c.Row->Min));
    AddOnClose();
    ZynUtilLockOff();
    ASSERT_EQ(wrote, 0);
    std::ifstream in(File("base.plt"), std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    const auto place = isText ? PlaceOf(TextPlaces, c.Row->Field) : PlaceOf(GeomPlaces, c.Row->Field);
    ASSERT_TRUE(place && Patch(&bytes, isText ? 499.0f : 399.0f, *place, c.Stored));
    WriteText(Root / "case.plt", bytes);
    Play("$!NEWLAYOUT\n");
    EXPECT_FALSE(Runs("$!READDATASET '\"case.plt\"'\n"));
    EXPECT_NE(LastBox().find(std::string("The ") + c.Row->Name), std::string::npos) << LastBox();
    Play("$!CREATENEWFRAME\n$!READDATASET '\"grid.dat\"'\n$!ATTACHTEXT TEXT = 'second'\n");
    EXPECT_TRUE(Runs("$!SAVELAYOUT \"case.lay\"\n")) << LastBox();
    const std::vector<std::vector<double>> second = FrameRecords();
    // The layout reads the data file again, which warns again.
    EXPECT_TRUE(Ran("$!OPENLAYOUT \"case.lay\"\n")) << LastBox();
    EXPECT_EQ(LastBox().find("Portions of the layout may be missing"), std::string::npos);
    EXPECT_EQ(FrameRecords(), second) << "the second frame";
  }
}

// The add-on writer refuses what the readers refuse: integer and
// enumerated fields outside their ranges, a GRID text in POINT units, a
// FRAME height of 1.0000001E+150.
TEST_F(AnnotationFieldSweep, AddOnWriterRefusesWhatTheReadersRefuse) {
  struct Case {
    const AnnotationFieldRange *Row;
    double Value;
  };
  const Case cases[] = {
      {&r::TextColor, 99},        {&r::TextCoordSys, 2},    {&r::GridTextUnits, 2},
      {&r::TextHeightFrame, 1.0000001e148}, {&r::Font, 11}, {&r::BoxType, 3},
      {&r::Anchor, 9},            {&r::TextScope, 2},       {&r::BoxColor, 16},
      {&r::GeomColor, 99},        {&r::GeomCoordSys, 2},    {&r::LinePattern, 6},
      {&r::ArrowheadStyle, 3},    {&r::ArrowheadAttachment, 4}, {&r::GeomScope, 2},
      {&r::GeomFillColor, -1},    {&r::GeomType, 6},
  };
  ZynUtilLockOn();
  AddOnOpen(File("refused.plt"));
  for (const Case &c : cases) {
    const bool isText = c.Row->Record == AnnotationRecord::Text;
    EXPECT_EQ(isText ? AddOnWrite(TextFor(*c.Row, c.Value)) : AddOnWrite(GeomFor(*c.Row, c.Value)),
              -1)
        << c.Row->Name << " " << c.Value;
    EXPECT_EQ(isText ? AddOnWrite(TextFor(*c.Row, c.Row->Max)) : AddOnWrite(GeomFor(*c.Row, c.Row->Max)),
              0)
        << c.Row->Name << " " << c.Row->Max;
  }
  AddOnClose();
  ZynUtilLockOff();
  EXPECT_TRUE(Runs("$!NEWLAYOUT\n$!READDATASET '\"refused.plt\"'\n$!SAVELAYOUT \"a.lay\"\n"
                   "$!WRITEDATASET \"a.dat\" BINARY = NO\n$!OPENLAYOUT \"a.lay\"\n"
                   "$!READDATASET '\"a.dat\"'\n"))
      << LastBox();
}

// Every field of both records has a row of the table, every row a field of
// its record and a place in the binary record.
TEST(AnnotationFieldTable, EveryFieldHasARowAndEveryRowAField) {
  const DataFileText_s text = BaseText();
  const DataFileGeom_s geom = BaseGeom();
  for (const AnnotationFieldRange *row : r::All) {
    const bool isText = row->Record == AnnotationRecord::Text;
    EXPECT_FALSE(std::isnan(isText ? FieldValue(TextFor(*row, row->Min), row->Field)
                                   : FieldValue(GeomFor(*row, row->Min), row->Field)))
        << row->Name << " names no field of its record";
    EXPECT_TRUE(isText ? bool(PlaceOf(TextPlaces, row->Field))
                       : bool(PlaceOf(GeomPlaces, row->Field)))
        << row->Name;
  }
  for (F field : FieldsOf(text))
    EXPECT_NE(RowOf(text, field), nullptr) << "text field " << int(field) << " has no row";
  for (F field : FieldsOf(geom))
    EXPECT_NE(RowOf(geom, field), nullptr) << "geometry field " << int(field) << " has no row";
}

} // namespace annotationfieldsweep
