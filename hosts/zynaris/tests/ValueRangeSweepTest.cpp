// Every numeric field of the text and geometry records keeps one range from
// setter to writer to reader (engine/datawriter/AnnotationRanges.h). For
// each numeric row of that table in the grid and in grid units, its
// smallest and its largest value are set by the macro setters
// ($!ATTACHGEOM, $!ATTACHTEXT, the road of the dialogs' DEFAULTGEOM and
// DEFAULTTEXT too) and by the add-on writer (ZynUtilZynGeo, ZynUtilZynTxt);
// the values just outside are refused by both. What was taken is written by
// every writer that carries it (layout, stylesheet, binary and ASCII data
// files) and must read back as itself. The engine is started once, as the
// host starts it. The enumerated fields, frame positions and the other
// units' heights, and values of every kind, are the generated sweep's
// (AnnotationFieldSweepTest.cpp).
//
// Zones: the macro setters take -1, no zone, as a value of its own; their
// bounds are swept apart from it.
#include "StartedWorkArea.h"

#include "engine/addon/AddOnDataFile.h"
#include "engine/addonapi/ZynAddOn.h"
#include "engine/data/DataLoadFrame.h"
#include "engine/data/FiniteData.h"
#include "engine/data/ValueLimits.h"
#include "engine/datawriter/AddOnWriterCore.h"
#include "engine/datawriter/AnnotationRanges.h"
#include "engine/framecore/FrameCore.h"
#include "engine/style/ValueRanges.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace valuerangesweep {

namespace r = annotationrange;
using redrawtable::StartedWorkArea;

// The field of a record a row ranges.
double FieldOf(const DataFileGeom_s &G, const AnnotationFieldRange *Row) {
  return AnnotationFieldValue(G, Row->Field);
}

double FieldOf(const DataFileText_s &T, const AnnotationFieldRange *Row) {
  return AnnotationFieldValue(T, Row->Field);
}

// The rows this sweep sets through each setter: the numeric fields in the
// grid and in grid units (the enumerated fields, frame positions, the
// other units' heights and the shape values are the generated sweep's,
// AnnotationFieldSweepTest.cpp).
bool IsSwept(const AnnotationFieldRange *Row) {
  const bool numeric = !Row->Integer || Row == &r::GeomZone || Row == &r::TextZone ||
                       Row == &r::EllipsePoints;
  return numeric && !IsShapeField(Row->Field) &&
         (Row->WhenField == AnnotationField::None || Row->WhenValue == 0);
}

bool IsPosition(const AnnotationFieldRange *Row) {
  return Row->Field == AnnotationField::XPos || Row->Field == AnnotationField::YPos ||
         Row->Field == AnnotationField::ZPos;
}
bool IsZone(const AnnotationFieldRange *Row) {
  return Row == &r::GeomZone || Row == &r::TextZone;
}

// The bounds the macro setter keeps, in stored units: the row's own, but
// for the rows named at the top.
void SetterBounds(const AnnotationFieldRange *Row, double *Min, double *Max) {
  *Min = Row->Min, *Max = Row->Max;
  if (IsPosition(Row)) {
    const InputSpec *grid = GetPositionLimits(CoordSys_Grid, true);
    *Min = grid->Min, *Max = grid->Max;
  } else if (Row == &r::TextHeightGrid) {
    const InputSpec *grid = GetTextHeightRange(Units_Grid);
    *Min = grid->Min, *Max = grid->Max;
  } else if (IsZone(Row)) {
    // The zones a data set may have; -1, no zone, is a value of its own.
    *Min = ZoneOrVarRange.Min, *Max = ZoneOrVarRange.Max;
  }
}

// Stored value to the macro's shown value and back.
double Shown(const AnnotationFieldRange *Row, double Stored) {
  return Stored * Row->Scale + Row->Offset;
}

std::string Number(double Value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.17G", Value);
  return text;
}

// "BOX MARGIN" = 3 as the macro writes it: BOX {MARGIN = 3}.
std::string Assignment(const std::string &Path, const std::string &Value) {
  const size_t blank = Path.find(' ');
  if (blank == std::string::npos)
    return Path + " = " + Value;
  return Path.substr(0, blank) + " {" + Path.substr(blank + 1) + " = " + Value + "}";
}

// The command that attaches one record whose row's field is Value (shown).
std::string AttachCommand(const AnnotationFieldRange *Row, const std::string &Value) {
  const std::string set = Assignment(Row->Option, Value);
  const std::string attach = IsZone(Row) ? " ATTACHTOZONE = YES" : "";
  if (Row->Record == AnnotationRecord::Text) {
    return "$!ATTACHTEXT POSITIONCOORDSYS = GRID TEXTSHAPE {SIZEUNITS = GRID}" + attach + " " +
           set + " TEXT = 'ranged'\n";
  }
  if (Row == &r::EllipsePoints)
    return "$!ATTACHGEOM POSITIONCOORDSYS = GRID GEOMTYPE = CIRCLE " + set + attach +
           " RAWDATA\n1\n";
  // Only a 3D geometry has a Z position of its own.
  if (Row == &r::GeomZ)
    return "$!ATTACHGEOM GEOMTYPE = LINESEGS3D " + set + " RAWDATA\n1\n2\n0 0 0\n1 1 1\n";
  return "$!ATTACHGEOM POSITIONCOORDSYS = GRID GEOMTYPE = LINESEGS ARROWHEADATTACHMENT = ATEND " +
         set + attach + " RAWDATA\n1\n2\n0 0\n1 1\n";
}

// One taken value: the row and the stored value its record holds.
struct Taken {
  const AnnotationFieldRange *Row;
  double Stored;
};

// The rows' fields of the current frame's records, in order.
std::vector<double> FrameFields(const std::vector<Taken> &Geoms, const std::vector<Taken> &Texts) {
  const FrameAnnotations_s &a = GetFrameAnnotations(CurFrame);
  std::vector<double> fields;
  for (size_t i = 0; i < Geoms.size() && i < a.Geoms.size(); ++i)
    fields.push_back(FieldOf(a.Geoms[i], Geoms[i].Row));
  for (size_t i = 0; i < Texts.size() && i < a.Texts.size(); ++i)
    fields.push_back(FieldOf(a.Texts[i], Texts[i].Row));
  fields.push_back(double(a.Geoms.size()));
  fields.push_back(double(a.Texts.size()));
  return fields;
}

std::vector<double> Expected(const std::vector<Taken> &Geoms, const std::vector<Taken> &Texts) {
  std::vector<double> fields;
  for (const Taken &t : Geoms)
    fields.push_back(t.Stored);
  for (const Taken &t : Texts)
    fields.push_back(t.Stored);
  fields.push_back(double(Geoms.size()));
  fields.push_back(double(Texts.size()));
  return fields;
}

class ValueRangeSweep : public StartedWorkArea {
protected:
  std::string File(const char *Name) const { return (Root / Name).string(); }
};

// Every row through the macro setters and every writer.
TEST_F(ValueRangeSweep, MacroSettersWritersAndReadersShareEachRange) {
  Play("$!READDATASET '\"grid.dat\"'\n");
  std::vector<Taken> geoms, texts;
  for (const AnnotationFieldRange *row : r::All) {
    if (!IsSwept(row))
      continue;
    double min = 0, max = 0;
    SetterBounds(row, &min, &max);
    std::vector<double> inside = {min, max};
    if (IsZone(row))
      inside.push_back(-1);
    for (double stored : inside) {
      const double shown = IsZone(row) && stored < 0 ? -1 : Shown(row, stored);
      EXPECT_TRUE(Runs(AttachCommand(row, Number(shown))))
          << row->Option << " = " << Number(shown) << " refused: " << LastBox();
      (row->Record == AnnotationRecord::Geometry ? geoms : texts).push_back({row, stored});
    }
    // Just outside the setter's bounds.
    const double step = row->Integer ? 1 : std::max(std::fabs(min), std::fabs(max)) * 1e-6;
    for (double stored : {min - (min == 0 && !row->Integer ? 1e-9 : step), max + step}) {
      // The macro language reads no number beyond 1e150: it takes 1e150.
      if (std::fabs(Shown(row, stored)) > ValueHuge)
        continue;
      const std::string shown = Number(Shown(row, stored));
      EXPECT_FALSE(Runs(AttachCommand(row, shown))) << row->Option << " = " << shown << " taken";
    }
  }
  ASSERT_EQ(FrameFields(geoms, texts), Expected(geoms, texts)) << "as set";

  // Each writer, then the same records read back.
  Play("$!SAVELAYOUT \"page.lay\"\n");
  for (const redrawtable::AnnotationWriter &w : redrawtable::AnnotationWriters) {
    Play("$!OPENLAYOUT \"page.lay\"\n");
    EXPECT_TRUE(Runs(w.Write)) << w.Name << ": " << LastBox();
    EXPECT_TRUE(Runs(w.Read)) << w.Name << ": " << LastBox();
    EXPECT_EQ(FrameFields(geoms, texts), Expected(geoms, texts)) << w.Name;
  }
}

// The values of the reports: those a setter took and no reader would take
// are refused with the setter's message; those every setter takes come
// back from every writer (a thickness of 0.0001 % from an ASCII data file,
// no zone from a layout and a stylesheet).
TEST_F(ValueRangeSweep, ReportedValuesAreRefusedOrReadBack) {
  Play("$!READDATASET '\"grid.dat\"'\n");
  const std::string line = "$!ATTACHGEOM POSITIONCOORDSYS = GRID GEOMTYPE = LINESEGS ";
  const std::string data = " RAWDATA\n1\n2\n0 0\n1 1\n";
  Play(line + "LINETHICKNESS = 0.0001" + data + line + "ZONE = -1 ATTACHTOZONE = YES" + data +
       "$!ATTACHTEXT ZONE = -1 ATTACHTOZONE = YES TEXT = 'none'\n");
  auto fields = [] {
    const FrameAnnotations_s &a = GetFrameAnnotations(CurFrame);
    std::vector<double> f;
    for (const DataFileGeom_s &g : a.Geoms)
      f.insert(f.end(), {g.LineThickness, double(g.Zone)});
    for (const DataFileText_s &t : a.Texts)
      f.push_back(t.Zone);
    return f;
  };
  const std::vector<double> set = fields();
  ASSERT_EQ(set, (std::vector<double>{1e-06, -1, 0.001, -1, -1}));
  Play("$!SAVELAYOUT \"page.lay\"\n");
  const std::string reads[] = {
      "$!OPENLAYOUT \"page.lay\"\n",
      "$!WRITESTYLESHEET \"r.sty\" INCLUDETEXT = YES INCLUDEGEOM = YES\n$!NEWLAYOUT\n"
      "$!READDATASET '\"grid.dat\"'\n$!READSTYLESHEET \"r.sty\" INCLUDETEXT = YES "
      "INCLUDEGEOM = YES\n",
      "$!WRITEDATASET \"r.plt\" BINARY = YES\n$!NEWLAYOUT\n$!READDATASET '\"r.plt\"'\n",
      "$!WRITEDATASET \"r.dat\" BINARY = NO\n$!NEWLAYOUT\n$!READDATASET '\"r.dat\"'\n",
  };
  for (const std::string &read : reads) {
    Play("$!OPENLAYOUT \"page.lay\"\n");
    EXPECT_TRUE(Runs(read)) << read << LastBox();
    EXPECT_EQ(fields(), set) << read;
  }
  const std::string refused[] = {
      line + "ARROWHEADATTACHMENT = ATEND ARROWHEADSIZE = 60" + data,
      "$!ATTACHGEOM POSITIONCOORDSYS = GRID GEOMTYPE = CIRCLE NUMELLIPSEPTS = 361 RAWDATA\n1\n",
      "$!ATTACHGEOM POSITIONCOORDSYS = GRID GEOMTYPE = CIRCLE NUMELLIPSEPTS = 720 RAWDATA\n1\n",
      "$!ATTACHTEXT LINESPACING = 5.5 TEXT = 'r'\n",
      // The Quick Edit palette's road, on every geometry.
      "$!PICK ADDALL SELECTGEOMS = YES\n$!PICK EDIT ARROWHEADSIZE = 60\n",
      "$!PICK ADDALL SELECTGEOMS = YES\n$!PICK EDIT PATTERNLENGTH = 0\n",
  };
  for (const std::string &command : refused) {
    EXPECT_FALSE(Runs(command)) << command;
    EXPECT_NE(LastBox().find("Value Out of Range"), std::string::npos) << LastBox();
  }
  EXPECT_EQ(fields(), set) << "a refused command attached nothing";
}

// The add-on writer takes each row's bounds and refuses what lies outside,
// and the file it finishes loads with the values it took.
TEST_F(ValueRangeSweep, AddOnWriterSharesEachRange) {
  Play("$!READDATASET '\"grid.dat\"'\n");
  ZynUtilLockOn();
  const std::string name = File("addon.plt");
  int32_t debug = 0, isDouble = 1;
  ASSERT_EQ(ZynUtilZynIni(const_cast<char *>("ranges"), const_cast<char *>("X Y"),
                          const_cast<char *>(name.c_str()), nullptr, &debug, &isDouble),
            0);

  // A record with every field at its default and Row's field at Stored
  // (given in the add-on's units: percent, degrees, 0-based zones).
  auto geom = [](const AnnotationFieldRange *Row, double Stored) {
    double pos[3] = {0, 0, 0};
    int32_t coords = 0, attach = 1, type = Row == &r::EllipsePoints ? 3 : 0, pattern = 0;
    int16_t zone = 0, color = 0, fill = 0, points = 72;
    char filled = 0;
    double patternLength = 2, thickness = 0.1, size = 5, angle = 12;
    int32_t style = 0, attachment = 2, scope = 0, segments = 1, segPts[1] = {2};
    float x[2] = {0, 1}, y[2] = {0, 1}, z[2] = {0, 0};
    const double shown = Stored * Row->Scale;
    if (Row == &r::GeomX)
      pos[0] = shown;
    else if (Row == &r::GeomY)
      pos[1] = shown;
    else if (Row == &r::GeomZ)
      pos[2] = shown;
    else if (Row == &r::GeomZone)
      zone = int16_t(Stored);
    else if (Row == &r::PatternLength)
      patternLength = shown;
    else if (Row == &r::LineThickness)
      thickness = shown;
    else if (Row == &r::EllipsePoints)
      points = int16_t(Stored);
    else if (Row == &r::ArrowheadSize)
      size = shown;
    else if (Row == &r::ArrowheadAngle)
      angle = shown;
    return ZynUtilZynGeo(&pos[0], &pos[1], &pos[2], &coords, &attach, &zone, &color, &fill, &filled,
                         &type, &pattern, &patternLength, &thickness, &points, &style, &attachment,
                         &size, &angle, &scope, &segments, segPts, x, y, z, nullptr);
  };
  auto text = [](const AnnotationFieldRange *Row, double Stored) {
    double x = 0, y = 0, height = 1, margin = 20, thickness = 0.1, angle = 0, spacing = 1;
    int32_t coords = 0, attach = 1, font = 0, units = 0, box = 0, anchor = 0, scope = 0;
    int16_t zone = 0, boxColor = 0, boxFill = 7, color = 0;
    const double shown = Stored * Row->Scale;
    if (Row == &r::TextX)
      x = shown;
    else if (Row == &r::TextY)
      y = shown;
    else if (Row == &r::TextZone)
      zone = int16_t(Stored);
    else if (Row == &r::TextAngle)
      angle = shown;
    else if (Row == &r::LineSpacing)
      spacing = shown;
    else if (Row == &r::BoxMargin)
      margin = shown;
    else if (Row == &r::BoxLineThickness)
      thickness = shown;
    else if (Row == &r::TextHeightGrid)
      height = shown;
    return ZynUtilZynTxt(&x, &y, &coords, &attach, &zone, &font, &units, &height, &box, &margin,
                         &thickness, &boxColor, &boxFill, &angle, &anchor, &spacing, &color, &scope,
                         const_cast<char *>("ranged"), nullptr);
  };

  std::vector<Taken> geoms, texts;
  for (const AnnotationFieldRange *row : r::All) {
    if (!IsSwept(row))
      continue;
    const bool isGeom = row->Record == AnnotationRecord::Geometry;
    for (double stored : {row->Min, row->Max}) {
      EXPECT_EQ(isGeom ? geom(row, stored) : text(row, stored), 0)
          << row->Name << " " << Number(stored) << " refused";
      (isGeom ? geoms : texts).push_back({row, stored});
    }
    // Just outside, and far outside (1e300, an angle of 0 or a full turn
    // and a degree).
    const double step =
        row->Integer ? 1 : std::max(std::fabs(row->Min), std::fabs(row->Max)) * 1e-6;
    std::vector<double> outside = {row->Min - (row->Min == 0 && !row->Integer ? 1e-9 : step),
                                   row->Max + step};
    if (!row->Integer)
      outside.insert(outside.end(), {1e300, -1e300});
    for (double stored : outside)
      EXPECT_EQ(isGeom ? geom(row, stored) : text(row, stored), -1)
          << row->Name << " " << Number(stored) << " taken";
  }
  ASSERT_EQ(ZynUtilZynEnd(), 0);
  ZynUtilLockOff();

  Play("$!NEWLAYOUT\n$!READDATASET '\"addon.plt\"'\n");
  EXPECT_EQ(FrameFields(geoms, texts), Expected(geoms, texts));
}

// A geometry holding a value outside its range (as the setters took before
// their ranges were the readers') is refused by both data-file writers with
// a message, and the file that was there stays as it was: writing over
// one's data file never makes it unopenable.
TEST_F(ValueRangeSweep, RefusedWriteLeavesTheFileThatWasThere) {
  Play("$!READDATASET '\"grid.dat\"'\n");
  Play("$!WRITEDATASET \"kept.plt\" BINARY = YES\n");
  const std::string before = [&] {
    std::ifstream in(File("kept.plt"), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }();
  // A geometry the setter took before its range was the readers'.
  Play("$!ATTACHGEOM POSITIONCOORDSYS = GRID GEOMTYPE = LINESEGS RAWDATA\n1\n2\n0 0\n1 1\n");
  ASSERT_TRUE(CurFrame->GeomList);
  CurFrame->GeomList->ArrowheadSize = 0.6;
  for (const char *binary : {"YES", "NO"}) {
    EXPECT_FALSE(Runs(std::string("$!WRITEDATASET \"kept.plt\" INCLUDEGEOM = YES BINARY = ") +
                      binary + "\n"));
    EXPECT_NE(LastBox().find("arrowhead size 60"), std::string::npos) << LastBox();
    std::ifstream in(File("kept.plt"), std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), before) << binary;
  }
}

} // namespace valuerangesweep
