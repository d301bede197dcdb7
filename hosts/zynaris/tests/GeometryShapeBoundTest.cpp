// The shape values of a geometry (sizes, polyline points) keep to the bound
// of its data type (engine/datawriter/AnnotationRanges.h) on the roads other
// than the macro language, on the engine started as the host starts it:
// every add-on export that creates a shape or sets its values limits a value
// beyond the bound to it and keeps a tiny one as 0, and the geometries it
// made are written by every writer (layout, binary and ASCII data file) and
// read back as they were; the add-on data-file writer refuses a shape value
// beyond the bound; the Geometry dialog's size fields refuse one with a
// message and keep the size they had.
#include "StartedWorkArea.h"

#include "engine/addon/AddOnDataFile.h"
#include "engine/addonapi/ZynAddOn.h"
#include "engine/data/DataLoadFrame.h"
#include "engine/datawriter/AnnotationRanges.h"
#include "engine/frame/Transform.h"
#include "engine/framecore/FrameCore.h"
#include "engine/interact/PickList.h"
#include "engine/dialogs/style/GeomDialog.h"
#include "engine/gui/MouseDispatch.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace geometryshapebound {

using redrawtable::StartedWorkArea;

// Values at the bound, just and far beyond it either way, and tiny.
constexpr double Values[] = {1e36,  -1e36,  1.0000001e36, -1.0000001e36, 1e37,
                             1e300, -1e300, 1e-300,       -1e-300};

// The value a single-precision geometry keeps of V.
double Kept(double V) {
  return double(float(LimitToGeometryValueBound(V, FieldDataType_Float)));
}

// One export that takes a shape value: it is called with V in that value
// (on a fresh geometry where it sets one) and the value is read back
// through the add-on's getter.
struct Row {
  const char *Export;
  std::function<double(double V)> SetAndRead;
  bool PositiveOnly = false; // the export refuses a value below 0 as a bad argument
};

double Point2D(int32_t GID, int32_t Index, bool Y) {
  double x = 0, y = 0;
  ZynUtilGeom2DPolylineGetPoint(GID, Index, &x, &y);
  return Y ? y : x;
}
double Point3DZ(int32_t GID, int32_t Index) {
  double x = 0, y = 0, z = 0;
  ZynUtilGeom3DPolylineGetPoint(GID, Index, &x, &y, &z);
  return z;
}
int32_t Polyline2D() {
  double x[] = {0, 1}, y[] = {0, 1};
  return ZynUtilGeom2DPolylineCreate(CoordSys_Grid, x, y, 2);
}
int32_t Polyline3D() {
  double x[] = {0, 1}, y[] = {0, 1}, z[] = {0, 1};
  return ZynUtilGeom3DPolylineCreate(x, y, z, 2);
}
double Width(int32_t GID) {
  double w = 0, h = 0;
  ZynUtilGeomRectangleGetSize(GID, &w, &h);
  return w;
}
double VAxis(int32_t GID) {
  double h = 0, v = 0;
  ZynUtilGeomEllipseGetSize(GID, &h, &v);
  return v;
}

// Every export of the add-on interface that creates a geometry with shape
// values or sets them (ZynUtilGeom2DMPolyCreate and ZynUtilGeom3DMPolyCreate
// take point counts only: their points start at the anchor). The geometry
// exports that take other numbers are Exclusions.
const std::vector<Row> &Rows() {
  static const std::vector<Row> rows = {
      {"ZynUtilGeomRectangleCreate",
       [](double V) { return Width(ZynUtilGeomRectangleCreate(CoordSys_Grid, 1, 1, V, 1)); }},
      {"ZynUtilGeomSquareCreate",
       [](double V) {
         return ZynUtilGeomSquareGetSize(ZynUtilGeomSquareCreate(CoordSys_Grid, 1, 1, V));
       }},
      {"ZynUtilGeomCircleCreate",
       [](double V) {
         return ZynUtilGeomCircleGetRadius(ZynUtilGeomCircleCreate(CoordSys_Grid, 1, 1, V));
       }},
      {"ZynUtilGeomEllipseCreate",
       [](double V) { return VAxis(ZynUtilGeomEllipseCreate(CoordSys_Grid, 1, 1, 1, V)); }},
      // The first point of an arc from 0 degrees lies one radius to the right.
      {"ZynUtilGeomArcCreate",
       [](double V) {
         return Point2D(ZynUtilGeomArcCreate(CoordSys_Grid, 0, 0, V, 0, 90), 1, false);
       },
       true},
      {"ZynUtilGeom2DLineSegmentCreate",
       [](double V) {
         return Point2D(ZynUtilGeom2DLineSegmentCreate(CoordSys_Grid, 0, 0, V, 1), 2, false);
       }},
      {"ZynUtilGeom3DLineSegmentCreate",
       [](double V) { return Point3DZ(ZynUtilGeom3DLineSegmentCreate(0, 0, 0, 1, 1, V), 2); }},
      {"ZynUtilGeom2DPolylineCreate",
       [](double V) {
         double x[] = {0, 1}, y[] = {0, V};
         return Point2D(ZynUtilGeom2DPolylineCreate(CoordSys_Grid, x, y, 2), 2, true);
       }},
      {"ZynUtilGeom3DPolylineCreate",
       [](double V) {
         double x[] = {0, 1}, y[] = {0, 1}, z[] = {0, V};
         return Point3DZ(ZynUtilGeom3DPolylineCreate(x, y, z, 2), 2);
       }},
      {"ZynUtilGeom2DMPolySetPoint",
       [](double V) {
         const int32_t id = Polyline2D();
         ZynUtilGeom2DMPolySetPoint(id, 1, 2, 1, V);
         return Point2D(id, 2, true);
       }},
      {"ZynUtilGeom2DPolylineSetPoint",
       [](double V) {
         const int32_t id = Polyline2D();
         ZynUtilGeom2DPolylineSetPoint(id, 2, V, 1);
         return Point2D(id, 2, false);
       }},
      {"ZynUtilGeom2DMPolySetPolyline",
       [](double V) {
         const int32_t id = Polyline2D();
         const double x[] = {0, V}, y[] = {0, 1};
         ZynUtilGeom2DMPolySetPolyline(id, 1, x, y);
         return Point2D(id, 2, false);
       }},
      {"ZynUtilGeom3DMPolySetPoint",
       [](double V) {
         const int32_t id = Polyline3D();
         ZynUtilGeom3DMPolySetPoint(id, 1, 2, 1, 1, V);
         return Point3DZ(id, 2);
       }},
      {"ZynUtilGeom3DPolylineSetPoint",
       [](double V) {
         const int32_t id = Polyline3D();
         ZynUtilGeom3DPolylineSetPoint(id, 2, 1, 1, V);
         return Point3DZ(id, 2);
       }},
      {"ZynUtilGeom3DMPolySetPolyline",
       [](double V) {
         const int32_t id = Polyline3D();
         const double x[] = {0, 1}, y[] = {0, 1}, z[] = {0, V};
         ZynUtilGeom3DMPolySetPolyline(id, 1, x, y, z);
         return Point3DZ(id, 2);
       }},
      {"ZynUtilGeomCircleSetRadius",
       [](double V) {
         const int32_t id = ZynUtilGeomCircleCreate(CoordSys_Grid, 1, 1, 1);
         ZynUtilGeomCircleSetRadius(id, V);
         return ZynUtilGeomCircleGetRadius(id);
       }},
      {"ZynUtilGeomSquareSetSize",
       [](double V) {
         const int32_t id = ZynUtilGeomSquareCreate(CoordSys_Grid, 1, 1, 1);
         ZynUtilGeomSquareSetSize(id, V);
         return ZynUtilGeomSquareGetSize(id);
       }},
      {"ZynUtilGeomRectangleSetSize",
       [](double V) {
         const int32_t id = ZynUtilGeomRectangleCreate(CoordSys_Grid, 1, 1, 1, 1);
         ZynUtilGeomRectangleSetSize(id, V, 1);
         return Width(id);
       }},
      {"ZynUtilGeomEllipseSetSize",
       [](double V) {
         const int32_t id = ZynUtilGeomEllipseCreate(CoordSys_Grid, 1, 1, 1, 1);
         ZynUtilGeomEllipseSetSize(id, 1, V);
         return VAxis(id);
       }},
  };
  return rows;
}

// The geometry exports that take a number but no shape value, with the
// reason.
const std::map<std::string, std::string> &Exclusions() {
  static const std::map<std::string, std::string> exclusions = {
      {"ZynUtilGeomSetXYZAnchorPos", "the anchor: a position of its own range"},
      {"ZynUtilGeomSetPatternLength", "a style value of its own range"},
      {"ZynUtilGeomSetLineThickness", "a style value of its own range"},
      {"ZynUtilGeomArrowheadSetSize", "a style value of its own range"},
      {"ZynUtilGeomArrowheadSetAngle", "a style value of its own range"},
  };
  return exclusions;
}

// The geometry exports of the add-on interface's declarations that take a
// double and are no getters.
std::set<std::string> GeometryExportsTakingDoubles() {
  std::ifstream in(ZYN_ADDON_HEADER);
  std::string text((std::istreambuf_iterator<char>(in)), {});
  text = std::regex_replace(text, std::regex(R"(/\*[\s\S]*?\*/|//[^\n]*)"), " ");
  text = std::regex_replace(text, std::regex(R"(\s+)"), " ");
  const std::regex declaration(R"(ZYN_ADDON_EXPORT [^;(]*?\b(ZynUtilGeom\w+) ?\(([^)]*)\) ?;)");
  std::set<std::string> names;
  for (std::sregex_iterator i(text.begin(), text.end(), declaration), end; i != end; ++i)
    if (std::regex_search((*i)[2].str(), std::regex(R"(\bdouble\b)")) &&
        (*i)[1].str().find("Get") == std::string::npos)
      names.insert((*i)[1].str());
  return names;
}

// Every shape value of every geometry of the current frame, in order, as a
// data file carries them: a square's or circle's size, a rectangle's or
// ellipse's two, a polyline's points (with Z in 3D).
std::vector<double> ShapeValues() {
  std::vector<double> values;
  for (const DataFileGeom_s &g : GetFrameAnnotations(CurFrame).Geoms) {
    const bool two = g.GeomType == DataFileGeom_Rectangle || g.GeomType == DataFileGeom_Ellipse;
    const bool one = g.GeomType == DataFileGeom_Square || g.GeomType == DataFileGeom_Circle;
    for (const DataFileGeomSegment_s &s : g.Segments) {
      if (one || two) {
        values.push_back(s.X.empty() ? NAN : s.X[0]);
        if (two)
          values.push_back(s.Y.empty() ? NAN : s.Y[0]);
        continue;
      }
      for (const std::vector<double> *axis : {&s.X, &s.Y, &s.Z})
        if (axis != &s.Z || g.GeomType == DataFileGeom_LineSegs3D)
          values.insert(values.end(), axis->begin(), axis->end());
    }
  }
  return values;
}

std::string Number(double Value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.17G", Value);
  return text;
}

using GeometryShapeBound = StartedWorkArea;

TEST_F(GeometryShapeBound, AddOnShapeExportsLimitToTheBoundAndEveryWriterGivesItBack) {
  // Every geometry export taking a number is a row or an exclusion.
  std::set<std::string> rowed;
  for (const Row &row : Rows())
    rowed.insert(row.Export);
  const std::set<std::string> exports = GeometryExportsTakingDoubles();
  ASSERT_GT(exports.size(), 10u) << "the declarations were not read";
  for (const std::string &name : exports)
    EXPECT_TRUE(rowed.count(name) || Exclusions().count(name))
        << name << " takes a number and has neither a row nor an exclusion";
  for (const std::string &name : rowed)
    EXPECT_TRUE(exports.count(name)) << name << " is a row but no such export takes a number";

  Play("$!READDATASET '\"grid.dat\"'\n$!FRAMEMODE = TWOD\n");
  ZynUtilLockOn();
  for (const Row &row : Rows())
    for (double v : Values) {
      if (row.PositiveOnly && v < 0)
        continue;
      EXPECT_EQ(row.SetAndRead(v), Kept(v)) << row.Export << " " << Number(v);
    }
  ZynUtilLockOff();
  const std::vector<double> set = ShapeValues();
  ASSERT_FALSE(set.empty());

  const struct {
    const char *Name, *Write, *Read;
  } writers[] = {
      {"layout", "$!SAVELAYOUT \"shapes.lay\"\n", "$!OPENLAYOUT \"shapes.lay\"\n"},
      {"binary data file", "$!WRITEDATASET \"shapes.plt\" BINARY = YES\n",
       "$!NEWLAYOUT\n$!READDATASET '\"shapes.plt\"'\n"},
      {"ASCII data file", "$!WRITEDATASET \"shapes.dat\" BINARY = NO\n",
       "$!NEWLAYOUT\n$!READDATASET '\"shapes.dat\"'\n"},
  };
  // Every file written from the geometries as the add-on made them.
  for (const auto &w : writers)
    EXPECT_TRUE(Runs(w.Write)) << w.Name << ": " << LastBox();
  for (const auto &w : writers) {
    EXPECT_TRUE(Runs(w.Read)) << w.Name << ": " << LastBox();
    EXPECT_EQ(ShapeValues(), set) << w.Name;
  }
}

// The add-on data-file writer takes single-precision shape values; one
// beyond 1e36 would not come back from the file and is refused.
TEST_F(GeometryShapeBound, AddOnDataFileWriterRefusesAShapeValueBeyondTheBound) {
  Play("$!READDATASET '\"grid.dat\"'\n");
  ZynUtilLockOn();
  const std::string name = (Root / "addon.plt").string();
  int32_t debug = 0, isDouble = 0;
  ASSERT_EQ(ZynUtilZynIni(const_cast<char *>("shapes"), const_cast<char *>("X Y"),
                          const_cast<char *>(name.c_str()), nullptr, &debug, &isDouble),
            0);
  auto circle = [](float Radius) {
    double pos[3] = {0, 0, 0}, patternLength = 2, thickness = 0.1, size = 5, angle = 12;
    int32_t coords = 0, attach = 0, type = 3, pattern = 0, style = 0, attachment = 0, scope = 0,
            segments = 1, segPts[1] = {1};
    int16_t zone = 0, color = 0, fill = 0, points = 72;
    char filled = 0;
    float x[1] = {Radius}, y[1] = {0}, z[1] = {0};
    return ZynUtilZynGeo(&pos[0], &pos[1], &pos[2], &coords, &attach, &zone, &color, &fill, &filled,
                         &type, &pattern, &patternLength, &thickness, &points, &style, &attachment,
                         &size, &angle, &scope, &segments, segPts, x, y, z, nullptr);
  };
  EXPECT_EQ(circle(1e36f), 0);
  EXPECT_EQ(circle(-1e36f), 0);
  for (float beyond : {1.0000001e36f, -1.0000001e36f, 3e38f})
    EXPECT_EQ(circle(beyond), -1) << beyond;
  ASSERT_EQ(ZynUtilZynEnd(), 0);
  ZynUtilLockOff();
  Play("$!NEWLAYOUT\n$!READDATASET '\"addon.plt\"'\n");
  EXPECT_EQ(ShapeValues(), (std::vector<double>{1e36f, -1e36f}));
}

// A grid circle's radius typed into the Geometry dialog: beyond the bound
// it is refused with a message and the radius stays; at the bound it is
// taken.
TEST_F(GeometryShapeBound, GeometryDialogRefusesASizeBeyondTheBound) {
  constexpr int GeomDialogNumber = 72, XField = 2052, RadiusField = 2089;
  Play("$!READDATASET '\"grid.dat\"'\n$!FRAMEMODE = TWOD\n"
       "$!ATTACHGEOM POSITIONCOORDSYS = GRID GEOMTYPE = CIRCLE XYZPOS {X = 2 Y = 1.5} "
       "RAWDATA\n1\n$!REDRAWALL\n");
  SetupFrameTransform();
  const double px = TransformXCoord(CoordSys_Grid, CoordSys_Paper, 3);
  const double py = TransformYCoord(CoordSys_Grid, CoordSys_Paper, 1.5);
  const win::POINT at = PaperToPixel(px, py);
  WorkArea().MouseDoubleClick(at.x, at.y);
  win::PumpPending();
  ASSERT_EQ(NumPickObjects, 1) << "the double click picked nothing";
  win::testing::Driver D = Dialog(GeomDialogNumber);
  for (const char *beyond : {"1.0000001e36", "-1e37", "3e38"}) {
    const size_t boxes = BoxTexts().size();
    D.Type(RadiusField, beyond);
    D.Click(XField);
    win::PumpPending();
    EXPECT_GT(BoxTexts().size(), boxes) << beyond << " taken without a word";
    EXPECT_EQ(ShapeValues(), (std::vector<double>{1})) << beyond;
  }
  D.Type(RadiusField, "1e36");
  D.Click(XField);
  win::PumpPending();
  D.Click(win::IDOK);
  win::PumpPending();
  EXPECT_EQ(ShapeValues(), (std::vector<double>{1e36f})) << LastBox();
}

// Picked geometries magnified: a magnification that would take a shape
// value beyond the bound of its data type is refused with a message and
// changes nothing; one that keeps within it is taken.
TEST_F(GeometryShapeBound, MagnifyingPickedGeometriesKeepsToTheBound) {
  Play("$!READDATASET '\"grid.dat\"'\n$!FRAMEMODE = TWOD\n"
       "$!ATTACHGEOM POSITIONCOORDSYS = GRID GEOMTYPE = RECTANGLE RAWDATA\n1 1e35\n"
       "$!ATTACHGEOM POSITIONCOORDSYS = GRID GEOMTYPE = LINESEGS DATATYPE = DOUBLE RAWDATA\n"
       "1\n2\n0 0\n1 1e35\n");
  const std::vector<double> set = ShapeValues();
  for (const char *factor : {"10.0000001", "40"}) {
    EXPECT_FALSE(
        Runs(std::string("$!PICK ADDALL SELECTGEOMS = YES\n$!PICK MAGNIFY MAG = ") + factor + "\n"))
        << factor;
    EXPECT_NE(LastBox().find("Cannot magnify"), std::string::npos) << LastBox();
    EXPECT_EQ(ShapeValues(), set) << factor;
  }
  EXPECT_TRUE(Runs("$!PICK ADDALL SELECTGEOMS = YES\n$!PICK MAGNIFY MAG = 2\n")) << LastBox();
  EXPECT_EQ(ShapeValues(), (std::vector<double>{2, double(2 * 1e35f), 0, 2, 0, 2e35}));
}

// A single-precision geometry holding a shape value beyond the bound (as
// the setters took before they kept to it) is refused by both data-file
// writers with a message, and the file that was there stays as it was.
TEST_F(GeometryShapeBound, DataWritersRefuseAShapeValueBeyondTheBound) {
  Play("$!READDATASET '\"grid.dat\"'\n$!WRITEDATASET \"kept.plt\" BINARY = YES\n"
       "$!WRITEDATASET \"kept.dat\" BINARY = NO\n"
       "$!ATTACHGEOM POSITIONCOORDSYS = GRID GEOMTYPE = LINESEGS RAWDATA\n1\n2\n0 0\n1 1\n");
  const auto read = [&](const char *Name) {
    std::ifstream in(Root / Name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  const std::string binary = read("kept.plt"), ascii = read("kept.dat");
  ASSERT_TRUE(CurFrame->GeomList);
  SetFieldDataValue(CurFrame->GeomList->GeomData.YGeomData, 1, 3e38);
  for (const char *name : {"kept.plt", "kept.dat"}) {
    const bool isBinary = std::string(name) == "kept.plt";
    EXPECT_FALSE(Runs(std::string("$!WRITEDATASET \"") + name +
                      "\" BINARY = " + (isBinary ? "YES" : "NO") + "\n"))
        << name;
    EXPECT_NE(LastBox().find("Cannot write the shape Y value 3E+38 of geometry 1 of the frame: "
                             "it must lie within -1E+36 to 1E+36."),
              std::string::npos)
        << LastBox();
    EXPECT_EQ(read(name), isBinary ? binary : ascii) << name;
  }
}

// $!ATTACHGEOM RAWDATA (and so a layout) for every shape of both data
// types, with a value no geometry of its type holds (beyond a float's range
// for single precision, beyond the bound for double) and far beyond it
// either way: refused with the reader's message, and nothing is attached.
TEST_F(GeometryShapeBound, MacroRawDataRefusesAShapeValueBeyondTheBound) {
  Play("$!READDATASET '\"grid.dat\"'\n$!FRAMEMODE = TWOD\n");
  const struct {
    const char *Type;
    std::string (*RawData)(const std::string &V);
  } shapes[] = {
      {"CIRCLE", [](const std::string &V) { return V; }},
      {"SQUARE", [](const std::string &V) { return V; }},
      {"RECTANGLE", [](const std::string &V) { return "1 " + V; }},
      {"ELLIPSE", [](const std::string &V) { return V + " 1"; }},
      {"LINESEGS", [](const std::string &V) { return "1\n2\n0 0\n1 " + V; }},
      {"LINESEGS3D", [](const std::string &V) { return "1\n2\n0 0 0\n1 1 " + V; }},
  };
  const struct {
    const char *Option, *Beyond;
  } types[] = {{"", "3.5e38"}, {" DATATYPE = DOUBLE", "1.0000000000001e150"}};
  for (const auto &t : types)
    for (const auto &s : shapes)
      for (const std::string &v : {std::string(t.Beyond), std::string("-") + t.Beyond,
                                   std::string("1e300"), std::string("-1e300")}) {
        const std::string what = std::string(s.Type) + t.Option + ": " + v;
        EXPECT_FALSE(Runs(std::string("$!ATTACHGEOM POSITIONCOORDSYS = GRID GEOMTYPE = ") + s.Type +
                          t.Option + " RAWDATA\n" + s.RawData(v) + "\n"))
            << what;
        EXPECT_NE(LastBox().find("Invalid RAWDATA value"), std::string::npos)
            << what << ": " << LastBox();
      }
  EXPECT_EQ(GetFrameAnnotations(CurFrame).Geoms.size(), 0u);
}

// A square placed in the frame: its size is a share of the frame, -100 %
// to 100 %, on every road. The ASCII data file, $!ATTACHGEOM and the
// add-on data-file writer refuse a size beyond it (the reader naming the
// value); the add-on setters bring it to the frame's edge; a size within
// it reads back as it was, and the layout saved from it is saved again
// the same.
TEST_F(GeometryShapeBound, AFrameSquaresSizeHasOneRangeOnEveryRoad) {
  const auto read = [&](const char *Name) {
    std::ifstream in(Root / Name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  const auto squares = [] {
    std::vector<double> sizes;
    for (const DataFileGeom_s &g : GetFrameAnnotations(CurFrame).Geoms)
      if (g.PosCoordMode == 1)
        sizes.push_back(g.Segments.at(0).X.at(0));
    return sizes;
  };
  const std::string head = "VARIABLES = \"X\" \"Y\"\nZONE I=2, J=1, F=POINT\n0 0\n1 1\n";
  for (const char *beyond : {"1E+150", "1E+37", "100.001", "-150"}) {
    SCOPED_TRACE(beyond);
    Play("$!NEWLAYOUT\n$!READDATASET '\"grid.dat\"'\n");
    WriteText(Root / "square.dat",
              head + "GEOMETRY CS=FRAME X=10 Y=10 T=SQUARE\n" + beyond + "\n");
    EXPECT_FALSE(Runs("$!READDATASET '\"square.dat\"'\n"));
    EXPECT_NE(LastBox().find(std::string("the shape X value ")), std::string::npos) << LastBox();
    EXPECT_FALSE(Runs(std::string("$!ATTACHGEOM POSITIONCOORDSYS = FRAME GEOMTYPE = SQUARE "
                                  "XYZPOS {X = 10 Y = 10} RAWDATA\n") +
                      beyond + "\n"));
    EXPECT_NE(LastBox().find("RAWDATA"), std::string::npos) << LastBox();
    EXPECT_TRUE(squares().empty());
  }

  // The add-on data-file writer takes sizes in percent.
  ZynUtilLockOn();
  const std::string name = (Root / "addon.plt").string();
  int32_t debug = 0, isDouble = 0;
  ASSERT_EQ(ZynUtilZynIni(const_cast<char *>("square"), const_cast<char *>("X Y"),
                          const_cast<char *>(name.c_str()), nullptr, &debug, &isDouble),
            0);
  auto square = [](float Size) {
    double pos[3] = {10, 10, 0}, patternLength = 2, thickness = 0.1, size = 5, angle = 12;
    int32_t coords = 1, attach = 0, type = 2, pattern = 0, style = 0, attachment = 0, scope = 0,
            segments = 1, segPts[1] = {1};
    int16_t zone = 0, color = 0, fill = 0, points = 72;
    char filled = 0;
    float x[1] = {Size}, y[1] = {0}, z[1] = {0};
    return ZynUtilZynGeo(&pos[0], &pos[1], &pos[2], &coords, &attach, &zone, &color, &fill, &filled,
                         &type, &pattern, &patternLength, &thickness, &points, &style, &attachment,
                         &size, &angle, &scope, &segments, segPts, x, y, z, nullptr);
  };
  for (float beyond : {1e37f, 100.001f, -150.0f})
    EXPECT_EQ(square(beyond), -1) << beyond;
  EXPECT_EQ(square(37.3f), 0);
  int32_t i = 2, j = 1, k = 1, n = 4;
  float values[4] = {0, 1, 0, 1};
  ASSERT_EQ(ZynUtilZynZne(const_cast<char *>("z"), &i, &j, &k, const_cast<char *>("BLOCK"),
                          nullptr),
            0);
  ASSERT_EQ(ZynUtilZynDat(&n, values, &isDouble), 0);
  ASSERT_EQ(ZynUtilZynEnd(), 0);
  ZynUtilLockOff();

  // The setters bring a size to the frame's edge.
  Play("$!NEWLAYOUT\n$!READDATASET '\"grid.dat\"'\n");
  ZynUtilLockOn();
  const int32_t gid = ZynUtilGeomSquareCreate(CoordSys_Frame, 10, 10, 1e150);
  EXPECT_EQ(ZynUtilGeomSquareGetSize(gid), 100);
  ZynUtilGeomSquareSetSize(gid, -1e37);
  EXPECT_EQ(ZynUtilGeomSquareGetSize(gid), -100);
  ZynUtilLockOff();

  // Within the range: every road gives the size back, and a layout saved
  // from it saves again the same.
  Play("$!NEWLAYOUT\n");
  WriteText(Root / "square.dat", head + "GEOMETRY CS=FRAME X=10 Y=10 T=SQUARE\n63.7\n");
  EXPECT_TRUE(Runs("$!READDATASET '\"square.dat\"'\n$!READDATASET '\"addon.plt\"' "
                   "READDATAOPTION = APPEND\n$!ATTACHGEOM POSITIONCOORDSYS = FRAME "
                   "GEOMTYPE = SQUARE XYZPOS {X = 20 Y = 20} RAWDATA\n99.99\n"))
      << LastBox();
  const std::vector<double> expected = {double(0.637f), double(0.373f), double(0.9999f)};
  EXPECT_EQ(squares(), expected);
  EXPECT_TRUE(Runs("$!SAVELAYOUT \"first.lay\"\n$!OPENLAYOUT \"first.lay\"\n"
                   "$!SAVELAYOUT \"second.lay\"\n"))
      << LastBox();
  EXPECT_EQ(squares(), expected);
  EXPECT_EQ(read("first.lay"), read("second.lay"));
}

// A single-precision grid geometry given a value beyond the bound that a
// float holds ($!ATTACHGEOM, as a layout gives it) is kept in double
// precision with the value as written, not rounded to a float; the layout
// saved says DATATYPE = DOUBLE with that value, and is saved again the same.
TEST_F(GeometryShapeBound, FarSingleShapeIsKeptInDoubleAsWritten) {
  const auto read = [&](const char *Name) {
    std::ifstream in(Root / Name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  const struct {
    const char *Written;
    double Value;
  } cases[] = {{"1E+37", 1e37}, {"-1E+37", -1e37}, {"3E+38", 3e38}, {"1.5E+36", 1.5e36}};
  for (const auto &c : cases) {
    Play("$!NEWLAYOUT\n$!READDATASET '\"grid.dat\"'\n$!FRAMEMODE = TWOD\n");
    ASSERT_TRUE(Runs(std::string("$!ATTACHGEOM POSITIONCOORDSYS = GRID GEOMTYPE = SQUARE "
                                 "RAWDATA\n") +
                     c.Written + "\n"))
        << c.Written << ": " << LastBox();
    EXPECT_EQ(ShapeValues(), (std::vector<double>{c.Value})) << c.Written;
    EXPECT_TRUE(Runs("$!SAVELAYOUT \"far1.lay\"\n$!OPENLAYOUT \"far1.lay\"\n"
                     "$!SAVELAYOUT \"far2.lay\"\n"))
        << c.Written << ": " << LastBox();
    const std::string first = read("far1.lay");
    EXPECT_NE(first.find("DATATYPE = DOUBLE"), std::string::npos) << first;
    EXPECT_NE(first.find(std::string("RAWDATA\n") + c.Written + " \n"), std::string::npos) << first;
    EXPECT_EQ(first, read("far2.lay")) << c.Written;
    EXPECT_EQ(ShapeValues(), (std::vector<double>{c.Value})) << c.Written;
  }
}

// A value of -0 (or a tiny magnitude) is stored as 0 on every road that
// stores a real: the layout writes 0 the first time and is saved again the
// same.
TEST_F(GeometryShapeBound, MinusZeroIsStoredAsZeroOnEveryRoad) {
  const auto read = [&](const char *Name) {
    std::ifstream in(Root / Name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  const struct {
    const char *Road;
    std::string (*Command)(const std::string &V);
    bool InDataFile = true; // the value is written to the data file too
  } roads[] = {
      {"frame place",
       [](const std::string &V) {
         return "$!CREATENEWFRAME XYPOS {X = " + V + " Y = " + V + "} WIDTH = 3 HEIGHT = 3\n";
       },
       false},
      {"frame layout place",
       [](const std::string &V) { return "$!FRAMELAYOUT XYPOS {X = " + V + " Y = " + V + "}\n"; }},
      {"grid text height",
       [](const std::string &V) {
         return "$!ATTACHTEXT POSITIONCOORDSYS = GRID ANCHORPOS {X = 1 Y = 1} TEXTSHAPE "
                "{SIZEUNITS = GRID HEIGHT = " +
                V + "} TEXT = 'a'\n";
       }},
      {"grid text place",
       [](const std::string &V) {
         return "$!ATTACHTEXT POSITIONCOORDSYS = GRID ANCHORPOS {X = " + V + " Y = " + V +
                "} TEXT = 'a'\n";
       }},
      {"grid geometry place",
       [](const std::string &V) {
         return "$!ATTACHGEOM POSITIONCOORDSYS = GRID GEOMTYPE = SQUARE ANCHORPOS {X = " + V +
                " Y = " + V + "} RAWDATA\n1\n";
       }},
  };
  for (const auto &r : roads)
    for (const char *v : {"-0", "-1E-200"}) {
      Play("$!NEWLAYOUT\n$!READDATASET '\"grid.dat\"'\n$!FRAMEMODE = TWOD\n");
      if (!Runs(r.Command(v))) {
        EXPECT_NE(LastBox(), "") << r.Road << " " << v << ": refused without a word";
        continue;
      }
      std::remove((Root / "zero.dat").string().c_str());
      EXPECT_TRUE(Runs(std::string(r.InDataFile ? "$!WRITEDATASET \"zero.dat\" BINARY = NO\n" : "") +
                       "$!SAVELAYOUT \"zero1.lay\"\n$!OPENLAYOUT \"zero1.lay\"\n"
                       "$!SAVELAYOUT \"zero2.lay\"\n"))
          << r.Road << " " << v << ": " << LastBox();
      const std::string first = read("zero1.lay");
      // -0 or the tiny value written anywhere (not a number such as -0.05).
      const std::regex signedZero("(^|[^0-9.])-0($|[^0-9.E])|E-200");
      for (const char *name : {"zero1.lay", "zero.dat"})
        EXPECT_FALSE(std::regex_search(read(name), signedZero))
            << r.Road << " " << v << " in " << name << ": " << read(name);
      EXPECT_EQ(first, read("zero2.lay")) << r.Road << " " << v;
    }
}

// A grid square placed from the Geometry dialog of the square tool with a
// size beyond the single-precision bound is kept in double precision with
// the size as typed, as $!ATTACHGEOM keeps it: every data file takes it and
// the layout saved is saved again the same.
TEST_F(GeometryShapeBound, DialogPlacedFarSquareIsKeptInDoubleAsTyped) {
  constexpr int GeomDialogNumber = 72, XField = 2052, GridRadio = 2059, SquareSizeField = 2106,
                PlaceButton = 2107;
  const auto read = [&](const char *Name) {
    std::ifstream in(Root / Name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  Play("$!READDATASET '\"grid.dat\"'\n$!FRAMEMODE = TWOD\n");
  SetMouseMode(Mouse_Square);
  LaunchGeomDialog(true);
  win::testing::Driver D = Dialog(GeomDialogNumber);
  D.Click(GridRadio);
  win::PumpPending();
  D.Type(SquareSizeField, "1E+37");
  D.Click(XField);
  win::PumpPending();
  D.Click(PlaceButton);
  win::PumpPending();
  ASSERT_EQ(ShapeValues(), (std::vector<double>{1e37})) << LastBox();
  EXPECT_TRUE(Runs("$!WRITEDATASET \"far.dat\" BINARY = NO\n"
                   "$!WRITEDATASET \"far.plt\" BINARY = YES\n"
                   "$!SAVELAYOUT \"dfar1.lay\"\n$!OPENLAYOUT \"dfar1.lay\"\n"
                   "$!SAVELAYOUT \"dfar2.lay\"\n"))
      << LastBox();
  const std::string first = read("dfar1.lay");
  EXPECT_NE(first.find("DATATYPE = DOUBLE"), std::string::npos) << first;
  EXPECT_NE(first.find("RAWDATA\n1E+37 \n"), std::string::npos) << first;
  EXPECT_EQ(first, read("dfar2.lay"));
  EXPECT_EQ(ShapeValues(), (std::vector<double>{1e37}));
}

} // namespace geometryshapebound
