// The geometry exports: attributes clamped into their stored ranges, the
// creators (shapes, arcs, polylines) from the factory-default geometry,
// polyline points by polyline and index, sizes in the add-on's units, and
// the checks that end the process.
#include "AnnotationExportsFixture.h"

#include "MessageRecorder.h"
#include "engine/datawriter/AnnotationRanges.h"
#include "engine/frame/Annotations.h"

#include <climits>
#include <cmath>
#include <string>
#include <vector>

namespace annotation_exports_test {
namespace {

// The exports know a geometry by its id and use the add-on's units. The helpers go past them to
// the stored record, so a test can compare what was stored with what an add-on reads back.
class GeomExportsTest : public AnnotationExportsTest {
protected:
  // Looks in the current frame only. The exports pass ids as signed numbers and the record lookup
  // takes them unsigned, hence the cast.
  static GeomRecord_s *Record(int32_t GID) { return GeomRecordInFrame(uint32_t(GID), CurFrame); }
  // Index is 0-based and runs on through all polylines of the geometry. The value is the stored
  // one: an offset from the anchor, and a fraction of the frame for a geometry in frame
  // coordinates.
  static double X(int32_t GID, int32_t Index) {
    return GetFieldDataValue(Record(GID)->GeomData.XGeomData, Index);
  }
  static double Y(int32_t GID, int32_t Index) {
    return GetFieldDataValue(Record(GID)->GeomData.YGeomData, Index);
  }
  // A grid line from (0, 0) to (1, 1): one polyline of two points. Returns its id, or 0 if none
  // was made.
  static int32_t Line() { return ZynUtilGeom2DLineSegmentCreate(0, 0, 0, 1, 1); }
};

TEST_F(GeomExportsTest, AttributeSettersClampIntoTheStoredRange) {
  // Set acts on a new line and Read fetches one number back, from the record or through the
  // export. Where the two differ in units, the row's name tells which is meant.
  struct Row {
    const char *Name;
    std::function<void(int32_t)> Set;
    std::function<double(int32_t)> Read; // stored or as the add-on sees it
    double Expected;
  };
  // The zone row checks two things with one number: the export gives 3 back and the record holds
  // the 0-based 2, so 3 x 10 + 2 = 32.
  const Row rows[] = {
      {"arrowhead angle 0 stored", [](int32_t G) { ZynUtilGeomArrowheadSetAngle(G, 0); },
       [](int32_t G) { return Record(G)->ArrowheadAngle; }, annotationrange::ArrowheadAngle.Min},
      {"arrowhead angle 120 stored", [](int32_t G) { ZynUtilGeomArrowheadSetAngle(G, 120); },
       [](int32_t G) { return Record(G)->ArrowheadAngle; }, annotationrange::ArrowheadAngle.Max},
      {"arrowhead size 80 read", [](int32_t G) { ZynUtilGeomArrowheadSetSize(G, 80); },
       [](int32_t G) { return ZynUtilGeomArrowheadGetSize(G); }, 50},
      {"line thickness 0 read", [](int32_t G) { ZynUtilGeomSetLineThickness(G, 0); },
       [](int32_t G) { return ZynUtilGeomGetLineThickness(G); }, 0.0001},
      {"pattern length 0 read", [](int32_t G) { ZynUtilGeomSetPatternLength(G, 0); },
       [](int32_t G) { return ZynUtilGeomGetPatternLength(G); }, 0.01},
      {"zone 3", [](int32_t G) { ZynUtilGeomSetZoneOrMap(G, 3); },
       [](int32_t G) { return double(ZynUtilGeomGetZoneOrMap(G) * 10 + Record(G)->Zone); }, 32},
      {"fill colour 15", [](int32_t G) { ZynUtilGeomSetFillColor(G, 15); },
       [](int32_t G) { return double(ZynUtilGeomGetFillColor(G)); }, 15},
      {"arrowheads at both ends", [](int32_t G) { ZynUtilGeomArrowheadSetAttach(G, 3); },
       [](int32_t G) { return double(ZynUtilGeomArrowheadGetAttach(G)); }, 3},
      {"GRID anchor of a 2D line has no Z",
       [](int32_t G) { ZynUtilGeomSetXYZAnchorPos(G, 1e39, 2, 7); },
       [](int32_t G) {
         // Starts at -1 so that the expected 0 has to be written by the export. The anchor's x of
         // 1e39 does not fit a float and is held at the largest one, and the Z of 7 is dropped for
         // a 2D line.
         double x, y, z = -1;
         ZynUtilGeomGetXYZAnchorPos(G, &x, &y, &z);
         EXPECT_DOUBLE_EQ(x, FloatRangeMax);
         EXPECT_DOUBLE_EQ(y, 2);
         return z;
       },
       0},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.Name);
    // A new line for each row, so that a value set by one row cannot make another pass.
    const int32_t gid = Line();
    ASSERT_NE(gid, 0);
    row.Set(gid);
    EXPECT_DOUBLE_EQ(row.Read(gid), row.Expected);
  }
}

TEST_F(GeomExportsTest, EllipsePointsServeCirclesAndEllipsesAndClamp) {
  const int32_t circle = ZynUtilGeomCircleCreate(0, 0, 0, 1);
  // Too many points are cut to the limit without a stop, whereas fewer than 3 end the process (see
  // BadArgumentsEndTheProcess).
  ZynUtilGeomEllipseSetNumPoints(circle, 1000);
  // The most points a data file's readers take.
  EXPECT_EQ(ZynUtilGeomEllipseGetNumPoints(circle), 360);
  const int32_t ellipse = ZynUtilGeomEllipseCreate(0, 0, 0, 2, 1);
  // The smallest number accepted, so it has to be kept as it is.
  ZynUtilGeomEllipseSetNumPoints(ellipse, 3);
  EXPECT_EQ(ZynUtilGeomEllipseGetNumPoints(ellipse), 3);
}

TEST_F(GeomExportsTest, WalkEndsForwardAndRingsBackward) {
  // The walk goes in order of creation. Going forward it ends with 0 after the last, but going
  // back from the first it arrives at the last. A backward loop must therefore stop at the
  // geometry it started from, as it will not meet a 0.
  const int32_t a = Line(), b = Line(), c = Line();
  EXPECT_EQ(ZynUtilGeomGetNext(a), b);
  EXPECT_EQ(ZynUtilGeomGetNext(c), 0);
  EXPECT_EQ(ZynUtilGeomGetPrev(a), c);
}

TEST_F(GeomExportsTest, CreatorsStartFromTheFactoryGeometry) {
  GlobalStyle.DefaultGeom.Color = 4; // the user's current defaults differ
  GlobalStyle.DefaultGeom.LineThickness = 0.5;
  // Coordinate system 1 is the frame, where the add-on gives percentages and the record keeps
  // fractions: the anchor (20, 30) is stored as (0.2, 0.3) and the size 10 as 0.1.
  const int32_t gid = ZynUtilGeomSquareCreate(1, 20, 30, 10);
  ASSERT_NE(gid, 0);
  const GeomRecord_s *geom = Record(gid);
  const DefaultGeomStyle_s &factory = FactoryGlobalStyle.DefaultGeom;
  EXPECT_EQ(geom->GeomType, GeomForm_Square);
  EXPECT_EQ(geom->Color, factory.Color);
  EXPECT_EQ(geom->LineThickness, factory.LineThickness);
  EXPECT_EQ(geom->ArrowheadAngle, factory.ArrowheadAngle);
  EXPECT_DOUBLE_EQ(geom->XYZPos.X, 0.2);
  EXPECT_DOUBLE_EQ(geom->XYZPos.Y, 0.3);
  // The corner offsets are kept in single precision, unlike the anchor, so the expected value is
  // 0.1f and not 0.1. The size read back carries the same rounding.
  EXPECT_DOUBLE_EQ(X(gid, 0), 0.1f);
  EXPECT_DOUBLE_EQ(Y(gid, 0), 0.1f);
  EXPECT_DOUBLE_EQ(ZynUtilGeomSquareGetSize(gid), double(0.1f) * 100);
  // Creators put the geometry into the current frame and leave the other one alone.
  EXPECT_EQ(CountGeoms(OtherFrame->GeomList), 0);
}

TEST_F(GeomExportsTest, FrameSizesAreClampedToTheFrameButKeepTheirSign) {
  // The limit is on the magnitude, at 100 percent of the frame: 150 becomes 100 and, further down,
  // -250 becomes -100. The sign is kept because it tells on which side of the anchor the rectangle
  // lies.
  const int32_t gid = ZynUtilGeomRectangleCreate(1, 10, 10, 150, -30);
  double width = 0, height = 0;
  ZynUtilGeomRectangleGetSize(gid, &width, &height);
  EXPECT_DOUBLE_EQ(width, 100);
  EXPECT_DOUBLE_EQ(height, double(-0.3f) * 100);
  ZynUtilGeomRectangleSetSize(gid, -250, 40);
  ZynUtilGeomRectangleGetSize(gid, &width, &height);
  EXPECT_DOUBLE_EQ(width, -100);
  EXPECT_DOUBLE_EQ(height, double(0.4f) * 100);
}

TEST_F(GeomExportsTest, ArcsHaveOnePointPerWholeDegreeAndEndTwiceAtTheEndAngle) {
  struct Row {
    double Start, End;
    int32_t Points;
    double LastX, LastY;
  };
  // The number of points is the whole degrees covered plus 2. From 0 to 90 that is 92. From 350 to
  // 10 the arc passes through 0 and covers 20 degrees, which gives 22. Equal angles cover none and
  // leave the 2 end points.
  const Row rows[] = {
      {0, 90, 92, 0, 1},
      {350, 10, 22, 0.984807753012208, 0.17364817766693033},
      {45, 45, 2, 0.7071067811865476, 0.7071067811865476},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.Start);
    const int32_t gid = ZynUtilGeomArcCreate(0, 0, 0, 1, row.Start, row.End);
    ASSERT_EQ(ZynUtilGeomPolyGetPointCount(gid), row.Points);
    // The last two points are both at the end angle, so each of them is compared with the same
    // position.
    for (int32_t index : {row.Points - 1, row.Points}) {
      double x = 0, y = 0;
      ZynUtilGeom2DPolylineGetPoint(gid, index, &x, &y);
      EXPECT_NEAR(x, row.LastX, 1e-6) << index;
      EXPECT_NEAR(y, row.LastY, 1e-6) << index;
    }
  }
  double x = 0, y = 0;
  // Point 2 is one step from the start. The factor turns the radians of atan2 into degrees, and
  // the angle must come out as 1.
  ZynUtilGeom2DPolylineGetPoint(ZynUtilGeomArcCreate(0, 0, 0, 1, 0, 90), 2, &x, &y);
  EXPECT_NEAR(std::atan2(y, x) * 57.29577951308232, 1.0, 1e-5); // one degree further
}

TEST_F(GeomExportsTest, MultiPolylinePointsAreAddressedByPolylineAndIndex) {
  // The points of both polylines lie one after another in the same arrays: polyline 1 has offsets
  // 0 and 1, polyline 2 has offsets 2 to 4.
  int32_t counts[] = {2, 3};
  const int32_t gid = ZynUtilGeom2DMPolyCreate(0, 2, counts);
  ASSERT_NE(gid, 0);
  EXPECT_EQ(ZynUtilGeomMPolyGetPolylineCnt(gid), 2);
  EXPECT_EQ(ZynUtilGeomMPolyGetPointCount(gid, 2), 3);
  for (int32_t i = 0; i < 5; i++) // all at the anchor
    EXPECT_EQ(X(gid, i) * 10 + Y(gid, i), 0.0) << i;
  // The fourth values lie beyond the three points of polyline 2. The number read comes from the
  // geometry, as the call passes no length, so an add-on's arrays must be at least that long.
  const double xs[] = {1, 2, 3, 99}, ys[] = {4, 5, 6, 99};
  ZynUtilGeom2DMPolySetPolyline(gid, 2, xs, ys); // reads three values of each
  EXPECT_EQ(X(gid, 1), 0.0);                     // polyline 1 untouched
  EXPECT_EQ(X(gid, 4), 3.0);
  EXPECT_EQ(Y(gid, 2), 4.0);
  double x = 0, y = 0;
  // The first point of polyline 2 is (1, 4), and 1 x 10 + 4 = 14 checks both coordinates at once.
  ZynUtilGeom2DMPolyGetPoint(gid, 2, 1, &x, &y);
  EXPECT_EQ(x * 10 + y, 14.0);
  ZynUtilGeom2DPolylineGetPoint(gid, 2, &x, &y); // the first polyline
  EXPECT_EQ(x * 10 + y, 0.0);
  // Grid values keep within a single-precision geometry's bound, the
  // magnitude a data file gives back.
  ZynUtilGeom2DMPolySetPoint(gid, 1, 2, 1e39, -1e39);
  // The bound goes through float because the stored value did. Compared as a double it could
  // differ in its last digits.
  EXPECT_DOUBLE_EQ(X(gid, 1), double(float(SingleGeometryValueBound.Max)));
  EXPECT_DOUBLE_EQ(Y(gid, 1), -double(float(SingleGeometryValueBound.Max)));
}

TEST_F(GeomExportsTest, ThreeDPointsAreKeptAndMarkTheSort) {
  int32_t counts[] = {2};
  const int32_t gid = ZynUtilGeom3DMPolyCreate(1, counts);
  // Cleared after the creation, so that the mark found below can only come from setting the point.
  CurFrame->Marks.ThreeDSortNeeded = false;
  ZynUtilGeom3DPolylineSetPoint(gid, 2, 1, 2, -5e30);
  EXPECT_TRUE(CurFrame->Marks.ThreeDSortNeeded);
  double x = 0, y = 0, z = 0;
  ZynUtilGeom3DMPolyGetPoint(gid, 1, 2, &x, &y, &z);
  EXPECT_EQ(x, 1.0);
  EXPECT_EQ(y, 2.0);
  // The value fits a float and is not cut to a bound, only rounded to single precision.
  EXPECT_DOUBLE_EQ(z, double(-5e30f));
}

// Counts whose sum passes the 32-bit range used to wrap to a small array
// that the counts then ran past; now the allocation fails with its message.
TEST_F(GeomExportsTest, MultiPolylineCountsThatOverflowGiveNoGeometry) {
  // The sum is 2 x 2147483647 + 4 = 4294967298, which is 2 more than 32 bits can count. Cut to 32
  // bits it would look like a request for just 2 points.
  int32_t counts[] = {INT32_MAX, INT32_MAX, 4};
  MessageRecorder recorder;
  EXPECT_EQ(ZynUtilGeom2DMPolyCreate(0, 3, counts), 0);
  EXPECT_EQ(ZynUtilGeom3DMPolyCreate(3, counts), 0);
  // A creation that fails must not leave a half-made geometry in the frame's list.
  EXPECT_EQ(CountGeoms(CurFrame->GeomList), 0);
  // One message for each of the two calls.
  const std::vector<std::string> expected(2, "Cannot allocate enough memory for this operation.");
  EXPECT_EQ(recorder.Texts(), expected);
}

using GeomExportsDeathTest = GeomExportsTest;

TEST_F(GeomExportsDeathTest, BadArgumentsEndTheProcess) {
  // A valid geometry with one polyline of two points. The cases that use it therefore fail only
  // for the wrong polyline, point or type they ask for.
  const int32_t line = Line();
  // Besides the explanation, each case names the condition whose check has to fail, so a stop by
  // some other check does not pass.
  const StopCase cases[] = {
      {"3D polyline to FRAME",
       [] { ZynUtilGeomSetPositionCoordSys(ZynUtilGeom3DLineSegmentCreate(0, 0, 0, 1, 1, 1), 1); },
       "Geom->GeomType!=GeomForm_LineSegs3D", "Invalid polyline argument"},
      {"2 ellipse points",
       [] { ZynUtilGeomEllipseSetNumPoints(ZynUtilGeomCircleCreate(0, 0, 0, 1), 2); },
       "NumEllipsePts >= 3", "Invalid ellipse point number argument."},
      {"arrowhead on a rectangle",
       [] { ZynUtilGeomArrowheadSetAngle(ZynUtilGeomRectangleCreate(0, 0, 0, 1, 1), 10); },
       "GeomGetType(GID) == GeomForm_LineSegs || GeomGetType(GID) == GeomForm_LineSegs3D",
       "Invalid polyline form."},
      {"51 polylines",
       [] {
         // Each count is 2, the fewest points a polyline may have, so that only the number of
         // polylines is at fault.
         int32_t counts[51];
         for (int32_t &c : counts)
           c = 2;
         ZynUtilGeom2DMPolyCreate(0, 51, counts);
       },
       "1 <= NumPolys && NumPolys <= MaxGeoSegments", "Invalid polyline number."},
      {"a polyline of one point",
       [] {
         // The first count is valid and the second is not, so the check has to reach every
         // polyline.
         int32_t counts[] = {2, 1};
         ZynUtilGeom3DMPolyCreate(2, counts);
       },
       "NumPointsInPolylines[Poly] >= 2", "Invalid number of points in polyline."},
      {"arc from 360.5", [] { ZynUtilGeomArcCreate(0, 0, 0, 1, 360.5, 10); },
       "StartAngle >= 0.0 && StartAngle <= 360.0", "Invalid Start Angle argument."},
      {"arc of radius 0", [] { ZynUtilGeomArcCreate(0, 0, 0, 0, 0, 10); }, "Radius > 0.0",
       "Invalid Radius argument."},
      {"point count of two polylines",
       [] {
         // The export that takes no polyline number serves geometries of a single polyline. For
         // two it stops and does not pick one or add them up.
         int32_t counts[] = {2, 3};
         ZynUtilGeomPolyGetPointCount(ZynUtilGeom2DMPolyCreate(0, 2, counts));
       },
       "GeomMPolyGetPolylineCnt(GID) == 1", "Invalid polyline type."},
      {"polyline 3 of 1", [line] { ZynUtilGeomMPolyGetPointCount(line, 3); },
       "1 <= PolyNum && PolyNum <= GeomMPolyGetPolylineCnt(GID)", "Invalid polyline number."},
      {"point 3 of 2",
       [line] {
         double x, y;
         ZynUtilGeom2DPolylineGetPoint(line, 3, &x, &y);
       },
       "1 <= PointIndex && PointIndex <= GeomPolyGetPointCount(GID)", "Invalid point index."},
      {"3D point of a 2D line", [line] { ZynUtilGeom3DPolylineSetPoint(line, 1, 0, 0, 0); },
       "GeomGetType(GID) == GeomForm_LineSegs3D", "Invalid geometry type."},
      {"radius of a square",
       [] { ZynUtilGeomCircleGetRadius(ZynUtilGeomSquareCreate(0, 0, 0, 1)); },
       "GeomGetType(GID) == GeomForm_Circle", "Invalid geometry type."},
      {"circle of radius 0", [] { ZynUtilGeomCircleCreate(0, 0, 0, 0); }, "Radius != 0.0",
       "Invalid circle radius."},
      {"rectangle in PAPER", [] { ZynUtilGeomRectangleCreate(3, 0, 0, 1, 1); },
       "VALID_GEOM_COORDSYS(PositionCoordSys)", "Invalid PositionCoordSys argument."},
      {"colour of a geometry of another frame",
       [this] {
         // The record is real and has an id, but it hangs in the other frame. Ids are valid only
         // within the current frame, so the export has to refuse it.
         GeomRecord_s *geom = AllocGeomRecord(true);
         AddGeomToList(geom, &OtherFrame->GeomList);
         ZynUtilGeomGetColor(int32_t(GeomRecordId(geom)));
       },
       "GeomIsValid(GID)", "Invalid geometry color argument."},
  };
  for (const StopCase &c : cases)
    ExpectStop(c);
}

} // namespace
} // namespace annotation_exports_test
